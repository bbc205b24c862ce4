// Indicator constraints through the interface: adding, reading back (zero
// coefficients dropped, size queries), names, range deletion, the checks of
// the data-check parameter, renumbering when columns are deleted and the
// copy a clone carries.
#include <gtest/gtest.h>

#include <string>

#include "problem_test_env.h"

namespace {

struct IndEnv {
  ProblemEnv e;
  VRNLP lp = nullptr;
  explicit IndEnv(int ncols = 5) {
    lp = VRNcreateprob(e.env, nullptr, "ind");
    EXPECT_EQ(VRNnewcols(e.env, lp, ncols, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  }
  ~IndEnv() { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }
  // Reads constraint i: indicator column, complemented, sense, rhs, then the
  // entries as "col:val" pairs.
  std::string read(int i) {
    int indvar = -9, comp = -9, nz = -9, surplus = -9;
    double rhs = 0;
    char sense = '?';
    int ind[8];
    double val[8];
    const int rc = VRNgetindconstr(e.env, lp, &indvar, &comp, &nz, &rhs, &sense, ind, val, 8,
                                   &surplus, i);
    if (rc != 0) return "<" + std::to_string(rc) + ">";
    std::string s = std::to_string(indvar) + " " + std::to_string(comp) + " " + sense + " " +
                    std::to_string(static_cast<int>(rhs));
    for (int k = 0; k < nz; ++k) {
      s += " " + std::to_string(ind[k]) + ":" + std::to_string(static_cast<int>(val[k]));
    }
    return s;
  }
  int add(int indvar, int comp, int nz, const int* ind, const double* val, char sense,
          double rhs, const char* name) {
    return VRNaddindconstr(e.env, lp, indvar, comp, nz, rhs, sense, ind, val, name);
  }
  std::string name(int i) {
    char buf[32];
    long long surplus = 0;
    const int rc = VRNLgetindconstrname(e.env, lp, buf, sizeof buf, &surplus, i);
    return rc == 0 ? std::string(buf) : "<" + std::to_string(rc) + ">";
  }
};

const int kWrapIndicatorInd[] = {1, 2, 3};
const double kWrapIndicatorVal[] = {0.0, 2.0, -1.0};

TEST(WrapIndicator, AddReadNameAndDelete) {
  IndEnv p;
  EXPECT_EQ(VRNgetnumindconstrs(p.e.env, p.lp), 0);
  ASSERT_EQ(p.add(0, 0, 3, kWrapIndicatorInd, kWrapIndicatorVal, 'L', 4, nullptr), 0);
  ASSERT_EQ(p.add(4, 1, 2, kWrapIndicatorInd + 1, kWrapIndicatorVal + 1, 'G', 1, "second"), 0);
  ASSERT_EQ(p.add(-1, 0, 0, nullptr, nullptr, 'E', 0, "third"), 0);
  EXPECT_EQ(VRNgetnumindconstrs(p.e.env, p.lp), 3);
  EXPECT_EQ(VRNgetprobtype(p.e.env, p.lp), 1) << "general constraints make a MIP";
  EXPECT_EQ(p.read(0), "0 0 L 4 2:2 3:-1") << "the zero coefficient is not stored";
  EXPECT_EQ(p.read(1), "4 1 G 1 2:2 3:-1");
  EXPECT_EQ(p.read(2), "-1 0 E 0");
  EXPECT_EQ(p.read(3), "<1200>");
  EXPECT_EQ(p.name(0), "i1") << "an unnamed constraint reads with its default name";
  EXPECT_EQ(p.name(1), "second");

  int index = -5;
  EXPECT_EQ(VRNgetindconstrindex(p.e.env, p.lp, "third", &index), 0);
  EXPECT_EQ(index, 2);
  p.e.take_errors();
  EXPECT_EQ(VRNgetindconstrindex(p.e.env, p.lp, "none", &index), 1210);
  EXPECT_EQ(p.e.take_errors(), "") << "a name not found is not reported";

  // A size query: 1207 unreported with the room needed in the surplus.
  int surplus = 0, nz = -1;
  EXPECT_EQ(VRNgetindconstr(p.e.env, p.lp, nullptr, nullptr, &nz, nullptr, nullptr, nullptr,
                            nullptr, 0, &surplus, 1),
            1207);
  EXPECT_EQ(surplus, -2);
  EXPECT_EQ(p.e.take_errors(), "");

  EXPECT_EQ(VRNdelindconstrs(p.e.env, p.lp, 1, 0), 1200) << "an empty range is refused";
  EXPECT_EQ(VRNdelindconstrs(p.e.env, p.lp, 0, 0), 0);
  EXPECT_EQ(VRNgetnumindconstrs(p.e.env, p.lp), 2);
  EXPECT_EQ(p.name(0), "second") << "names move down with their constraints";
  EXPECT_EQ(p.read(1), "-1 0 E 0");
  EXPECT_EQ(VRNdelindconstrs(p.e.env, p.lp, 0, 1), 0);
  EXPECT_EQ(VRNgetnumindconstrs(p.e.env, p.lp), 0);
  EXPECT_EQ(p.name(0), "<1200>");
}

TEST(WrapIndicator, SeveralAtOnceTakeDefaultsForMissingArrays) {
  IndEnv p;
  const int indvar[] = {0, 4};
  const long long beg[] = {0, 1};
  const int ind[] = {1, 2, 3};
  const double val[] = {5, 6, 7};
  char* names[] = {const_cast<char*>("one"), nullptr};
  ASSERT_EQ(VRNLaddindconstraints(p.e.env, p.lp, 2, nullptr, indvar, nullptr, 3, nullptr,
                                  nullptr, beg, ind, val, names),
            0);
  EXPECT_EQ(p.read(0), "0 0 E 0 1:5") << "sense 'E' and rhs 0 by default";
  EXPECT_EQ(p.read(1), "4 0 E 0 2:6 3:7") << "the last runs to the total";
  EXPECT_EQ(p.name(0), "one");
  const int bad_beg[] = {2, 1};
  EXPECT_EQ(VRNaddindconstraints(p.e.env, p.lp, 2, nullptr, indvar, nullptr, 3, nullptr,
                                 nullptr, bad_beg, ind, val, nullptr),
            1226);
  EXPECT_EQ(VRNgetnumindconstrs(p.e.env, p.lp), 2);
}

TEST(WrapIndicator, DataChecksRefuseBadRowsAndAddNothing) {
  IndEnv p;
  ASSERT_EQ(VRNsetintparam(p.e.env, VRN_PARAM_DATACHECK, 1), 0);
  const int bad_col[] = {1, 7};
  const int twice[] = {1, 1};
  const double two[] = {1.0, 2.0};
  struct Case {
    int indvar;
    int nz;
    const int* ind;
    const double* val;
    char sense;
    int status;
  } cases[] = {
      {0, 2, bad_col, two, 'L', 1201},             // column outside the problem
      {9, 2, kWrapIndicatorInd, two, 'L', 1201},   // indicator column outside
      {0, 2, twice, two, 'L', 1222},               // a column twice
      {0, 2, kWrapIndicatorInd, two, 'R', 1003},   // ranged rows have no indicator form
      {0, 2, kWrapIndicatorInd, two, 'X', 1215},   // no sense at all
      {0, -1, kWrapIndicatorInd, two, 'L', 1003},  // negative count
      {0, 2, nullptr, two, 'L', 1004},             // missing array
  };
  for (const Case& c : cases) {
    EXPECT_EQ(p.add(c.indvar, 0, c.nz, c.ind, c.val, c.sense, 1, "x"), c.status)
        << c.indvar << " " << c.sense;
    EXPECT_NE(p.e.take_errors(), "");
  }
  EXPECT_EQ(VRNgetnumindconstrs(p.e.env, p.lp), 0);
  // Without data checking a range sense is stored, but columns are still
  // checked: they are renumbered later.
  ASSERT_EQ(VRNsetintparam(p.e.env, VRN_PARAM_DATACHECK, 0), 0);
  EXPECT_EQ(p.add(0, 0, 2, kWrapIndicatorInd, two, 'R', 1, nullptr), 0);
  EXPECT_EQ(p.add(0, 0, 2, bad_col, two, 'L', 1, nullptr), 1201);
  EXPECT_EQ(VRNgetnumindconstrs(p.e.env, p.lp), 1);
}

TEST(WrapIndicator, ColumnDeletionRenumbersAndCloneCopies) {
  IndEnv p(6);
  const int ind[] = {1, 3, 5};
  const double val[] = {1, 2, 3};
  ASSERT_EQ(p.add(4, 0, 3, ind, val, 'L', 1, "a"), 0);
  ASSERT_EQ(p.add(2, 1, 3, ind, val, 'G', 1, nullptr), 0);
  ASSERT_EQ(VRNdelcols(p.e.env, p.lp, 2, 3), 0);
  EXPECT_EQ(p.read(0), "2 0 L 1 1:1 3:3") << "columns above the range move down";
  EXPECT_EQ(p.read(1), "-1 1 G 1 1:1 3:3") << "a deleted indicator column is gone";
  int delstat[4] = {1, 0, 0, 0};
  ASSERT_EQ(VRNdelsetcols(p.e.env, p.lp, delstat), 0);
  EXPECT_EQ(p.read(0), "1 0 L 1 0:1 2:3");

  int status = -1;
  VRNLP copy = VRNcloneprob(p.e.env, p.lp, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(VRNgetnumindconstrs(p.e.env, copy), 2);
  int index = -1;
  EXPECT_EQ(VRNgetindconstrindex(p.e.env, copy, "a", &index), 0);
  EXPECT_EQ(index, 0);
  ASSERT_EQ(VRNdelindconstrs(p.e.env, p.lp, 0, 1), 0);
  EXPECT_EQ(VRNgetnumindconstrs(p.e.env, copy), 2) << "the clone holds its own copies";
  EXPECT_EQ(VRNfreeprob(p.e.env, &copy), 0);
}

}  // namespace
