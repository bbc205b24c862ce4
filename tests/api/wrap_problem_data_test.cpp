// Loading a model and reading it back through the exported functions: zero
// coefficients and infinite bounds, the size-query convention of the matrix
// functions, pseudo-indices of single coefficients, bad arguments, and
// allocation failures that leave the problem as it was.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "problem/lp.h"
#include "problem_test_env.h"

namespace {

// A problem holding the small model, freed at the end of each test.
class WrapProblemData : public ::testing::Test {
 protected:
  void SetUp() override {
    lp = VRNcreateprob(e.env, nullptr, "small");
    ASSERT_EQ(m.load(e.env, lp), 0);
  }
  void TearDown() override { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }
  ProblemEnv e;
  SmallModel m;
  VRNLP lp = nullptr;
};

TEST_F(WrapProblemData, LoadDropsZerosAndClampsBounds) {
  EXPECT_EQ(VRNgetnumcols(e.env, lp), 2);
  EXPECT_EQ(VRNgetnumrows(e.env, lp), 3);
  EXPECT_EQ(VRNgetnumnz(e.env, lp), 4);
  EXPECT_EQ(VRNLgetnumnz(e.env, lp), 4);
  double lb[2], ub[2], obj[2], rhs[3], rng[3];
  char sense[3];
  ASSERT_EQ(VRNgetlb(e.env, lp, lb, 0, 1), 0);
  ASSERT_EQ(VRNgetub(e.env, lp, ub, 0, 1), 0);
  EXPECT_EQ(lb[0], -1e20);
  EXPECT_EQ(ub[0], 1e20);
  EXPECT_EQ(ub[1], 5.0);
  ASSERT_EQ(VRNgetobj(e.env, lp, obj, 0, 1), 0);
  EXPECT_EQ(obj[1], 2.0);
  ASSERT_EQ(VRNgetrhs(e.env, lp, rhs, 1, 2), 0);
  EXPECT_EQ(rhs[0], 5.0);
  ASSERT_EQ(VRNgetsense(e.env, lp, sense, 0, 2), 0);
  EXPECT_EQ(std::string(sense, 3), "LGR");
  ASSERT_EQ(VRNgetrngval(e.env, lp, rng, 0, 2), 0);
  EXPECT_EQ(rng[2], 2.0);
  EXPECT_EQ(VRNgetobjsen(e.env, lp), 1);
  EXPECT_EQ(e.take_errors(), "");
}

struct CoefCase {
  int i, j, status;
  double value;
};
constexpr CoefCase kCoefCases[] = {
    {-1, -1, 0, 0.0},   // objective offset
    {-1, 1, 0, 2.0},    // objective coefficient
    {2, -1, 0, 6.0},    // right-hand side
    {2, -2, 0, 2.0},    // range value
    {0, -2, 0, 0.0},
    {1, 0, 0, 0.0},     // the zero that was not stored
    {2, 0, 0, 2.0},
    {0, 1, 0, 3.0},
    {-1, -2, 1200, 0.0},
    {3, 0, 1200, 0.0},
    {0, 2, 1200, 0.0},
    {-2, 0, 1200, 0.0},
};

TEST_F(WrapProblemData, SingleCoefficientsAndPseudoIndices) {
  for (const CoefCase& c : kCoefCases) {
    double v = -99.0;
    EXPECT_EQ(VRNgetcoef(e.env, lp, c.i, c.j, &v), c.status) << c.i << "," << c.j;
    if (c.status == 0) EXPECT_EQ(v, c.value) << c.i << "," << c.j;
  }
  EXPECT_EQ(VRNgetcoef(e.env, lp, 0, 0, nullptr), 1004);
}

TEST_F(WrapProblemData, ColumnsFollowTheSizeQueryConvention) {
  e.take_errors();
  int nz = -1, beg[2] = {7, 7}, ind[4] = {-1, -1, -1, -1}, surplus = 9;
  double val[4] = {0, 0, 0, 0};
  EXPECT_EQ(VRNgetcols(e.env, lp, &nz, beg, nullptr, nullptr, 0, &surplus, 0, 1), 1207);
  EXPECT_EQ(surplus, -4);
  EXPECT_EQ(nz, 0);
  EXPECT_EQ(beg[0], 0);
  EXPECT_EQ(beg[1], 0);
  EXPECT_EQ(e.take_errors(), "") << "a size query is quiet";

  EXPECT_EQ(VRNgetcols(e.env, lp, &nz, beg, ind, val, 3, &surplus, 0, 1), 1207);
  EXPECT_EQ(nz, 3);
  EXPECT_EQ(surplus, -1);
  EXPECT_EQ(beg[1], 2);
  EXPECT_EQ(ind[2], 0);
  EXPECT_EQ(val[2], 3.0);
  EXPECT_EQ(ind[3], -1) << "nothing beyond the space";
  EXPECT_NE(e.take_errors().find("1207"), std::string::npos);

  long long lnz = 0, lbeg[2], lsurplus = 0;
  EXPECT_EQ(VRNLgetcols(e.env, lp, &lnz, lbeg, ind, val, 4, &lsurplus, 0, 1), 0);
  EXPECT_EQ(lnz, 4);
  EXPECT_EQ(lsurplus, 0);
  EXPECT_EQ(ind[1], 2);
  EXPECT_EQ(val[3], -1.0);
  EXPECT_EQ(VRNgetcols(e.env, lp, &nz, beg, ind, val, 4, nullptr, 0, 1), 1004);
}

TEST_F(WrapProblemData, RowsAreBuiltFromTheColumns) {
  int nz = -1, beg[3], ind[4] = {-1, -1, -1, -1}, surplus = 0;
  double val[4];
  EXPECT_EQ(VRNgetrows(e.env, lp, &nz, beg, ind, val, 3, &surplus, 0, 2), 1207);
  EXPECT_EQ(nz, 3);
  EXPECT_EQ(surplus, -1);
  EXPECT_EQ(beg[2], 3);
  EXPECT_EQ(ind[0], -1) << "rows write nothing unless all fits";
  ASSERT_EQ(VRNgetrows(e.env, lp, &nz, beg, ind, val, 4, &surplus, 0, 2), 0);
  const int want_beg[3] = {0, 2, 3}, want_ind[4] = {0, 1, 1, 0};
  const double want_val[4] = {1.0, 3.0, -1.0, 2.0};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(beg[k], want_beg[k]);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(ind[k], want_ind[k]);
    EXPECT_EQ(val[k], want_val[k]);
  }
  EXPECT_EQ(VRNgetrows(e.env, lp, &nz, beg, ind, val, 4, &surplus, 1, 1), 0);
  EXPECT_EQ(nz, 1);
  EXPECT_EQ(ind[0], 1);
}

TEST_F(WrapProblemData, RangesNameTheCallersFunction) {
  e.take_errors();
  double lb[3];
  EXPECT_EQ(VRNgetlb(e.env, lp, lb, -1, 0), 1200);
  std::string err = e.take_errors();
  EXPECT_NE(err.find("VRNgetlb: 'begin' value -1"), std::string::npos) << err;
  EXPECT_NE(err.find("1200"), std::string::npos);
  int nz, beg[3], ind[4], surplus;
  double val[4];
  EXPECT_EQ(VRNSgetcols(e.env, lp, &nz, beg, ind, val, 4, &surplus, 0, 2), 1200);
  EXPECT_NE(e.take_errors().find("VRNSgetcols: 'end' value 2"), std::string::npos);
  EXPECT_EQ(VRNgetobj(e.env, lp, nullptr, 1, 0), 0) << "an empty range needs no array";
  EXPECT_EQ(VRNgetlb(e.env, lp, nullptr, 1, 0), 1004);
}

TEST(WrapProblemLoad, BadArgumentsLeaveTheModel) {
  ProblemEnv e;
  ProblemEnv other;
  SmallModel m;
  VRNLP lp = VRNcreateprob(e.env, nullptr, "small");
  ASSERT_EQ(m.load(e.env, lp), 0);
  EXPECT_EQ(VRNcopylp(e.env, lp, -1, 3, 1, m.obj, m.rhs, m.sense, m.beg, m.cnt, m.ind, m.val,
                      m.lb, m.ub, nullptr),
            1003);
  EXPECT_EQ(VRNcopylp(e.env, lp, 2, 3, 1, nullptr, m.rhs, m.sense, m.beg, m.cnt, m.ind, m.val,
                      m.lb, m.ub, nullptr),
            1004);
  EXPECT_EQ(m.load(other.env, lp), 1806);
  // A record of this environment whose validity mark is gone.
  vrnlp stale{};
  stale.owner = lp->owner;
  EXPECT_EQ(m.load(e.env, &stale), 1009);
  EXPECT_EQ(VRNgetnumrows(other.env, lp), 0);
  EXPECT_EQ(VRNgetnumnz(e.env, lp), 4) << "the failed loads changed nothing";
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

// Structural faults are caught whatever the data-check setting; value faults
// only with it on.
struct LoadFault {
  const char* what;
  int datacheck;
  int status;
  const char* printed;  // part of the printed line, or NULL
};
constexpr LoadFault kLoadFaults[] = {
    {"row index", 0, 1203, "Row index 4 out of range"},
    {"begins", 0, 1226, "1226"},
    {"count", 0, 1227, "1227"},
    {"overlap", 0, 1228, "1228"},
    {"sense", 0, 1215, "1215"},
    {"nan", 0, 0, nullptr},
    {"nan", 1, 1225, "1225"},
    {"objsen", 0, 0, nullptr},
    {"objsen", 1, 1003, "1003"},
    {"duplicate", 0, 0, nullptr},
    {"duplicate", 1, 1222, "1222"},
};

TEST(WrapProblemLoad, StructuralChecksAlwaysRunValueChecksOnRequest) {
  for (const LoadFault& f : kLoadFaults) {
    ProblemEnv e;
    ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_DATACHECK, f.datacheck), 0);
    VRNLP lp = VRNcreateprob(e.env, nullptr, "p");
    SmallModel m;
    const std::string w = f.what;
    if (w == "row index") m.ind[4] = 4;
    if (w == "begins") m.beg[1] = -1;
    if (w == "count") m.cnt[1] = 4;
    if (w == "overlap") m.beg[1] = 2;
    if (w == "sense") m.sense[1] = 'X';
    if (w == "nan") m.obj[0] = __builtin_nan("");
    if (w == "objsen") m.objsen = 5;
    if (w == "duplicate") m.ind[1] = 0;
    EXPECT_EQ(m.load(e.env, lp), f.status) << w << " datacheck " << f.datacheck;
    const std::string err = e.take_errors();
    if (f.printed != nullptr) EXPECT_NE(err.find(f.printed), std::string::npos) << w << ": " << err;
    if (f.status != 0) {
      EXPECT_EQ(VRNgetnumcols(e.env, lp), 0) << w << ": the problem keeps its old model";
    }
    if (w == "objsen" && f.status == 0) EXPECT_EQ(VRNgetobjsen(e.env, lp), 1);
    EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
  }
}

TEST(WrapProblemLoad, NegativeSenseIsStoredAsMaximise) {
  ProblemEnv e;
  SmallModel m;
  m.objsen = -7;
  VRNLP lp = VRNcreateprob(e.env, nullptr, "p");
  ASSERT_EQ(m.load(e.env, lp), 0);
  EXPECT_EQ(VRNgetobjsen(e.env, lp), -1);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

// Every allocation of a load failing in turn: the call answers 1001 and the
// problem still holds the model it had; nothing leaks.
TEST(WrapProblemLoad, AllocationFailuresKeepTheOldModel) {
  for (bool persistent : {false, true}) {
    for (int k = 1;; ++k) {
      ProblemEnv e;
      SmallModel old_model;
      old_model.cols = 1;
      old_model.cnt[0] = 2;
      VRNLP lp = VRNcreateprob(e.env, nullptr, "p");
      ASSERT_EQ(old_model.load(e.env, lp), 0);
      SmallModel m;
      const char* cn[2] = {"a", "b"};
      const char* rn[3] = {"r0", "r1", "r2"};
      e.alloc.arm(k, persistent);
      const int rc = VRNcopylpwnames(e.env, lp, m.cols, m.rows, m.objsen, m.obj, m.rhs, m.sense,
                                     m.beg, m.cnt, m.ind, m.val, m.lb, m.ub, m.rng,
                                     const_cast<char**>(cn), const_cast<char**>(rn));
      const int64_t injected = e.alloc.injected;
      e.alloc.disarm();
      if (injected == 0) {
        ASSERT_EQ(rc, 0);
        EXPECT_EQ(VRNgetnumcols(e.env, lp), 2);
        EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
        break;
      }
      ASSERT_EQ(rc, 1001) << "k=" << k;
      EXPECT_NE(e.take_errors().find("1001"), std::string::npos);
      EXPECT_EQ(VRNgetnumcols(e.env, lp), 1) << "k=" << k;
      EXPECT_EQ(VRNgetnumnz(e.env, lp), 1) << "k=" << k;
      EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
    }
  }
}

}  // namespace

namespace {

TEST(WrapProblemLoad, EmptyModelsAndColumnsWithoutRows) {
  ProblemEnv e;
  VRNLP lp = VRNcreateprob(e.env, nullptr, "p");
  EXPECT_EQ(VRNcopylp(e.env, lp, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(VRNgetnumcols(e.env, lp), 0);
  const double obj[2] = {1, 2}, lb[2] = {0, 0}, ub[2] = {1, 1};
  ASSERT_EQ(VRNcopylp(e.env, lp, 2, 0, -1, obj, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, lb, ub, nullptr),
            0);
  EXPECT_EQ(VRNgetnumnz(e.env, lp), 0);
  int nz = -1, beg[2] = {5, 5}, surplus = -1;
  EXPECT_EQ(VRNgetcols(e.env, lp, &nz, beg, nullptr, nullptr, 0, &surplus, 0, 1), 0);
  EXPECT_EQ(surplus, 0);
  EXPECT_EQ(beg[1], 0);
  EXPECT_EQ(VRNgetobjsen(e.env, lp), -1);
  EXPECT_EQ(e.take_errors(), "");
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

}  // namespace

namespace {

// A fixed copy refuses to be loaded and answers queries for its source.
TEST_F(WrapProblemData, FixedCopyRefusesLoadsAndAnswersForItsSource) {
  VRNLP copy = VRNcreateprob(e.env, nullptr, "copy");
  copy->type = 3;
  copy->source = lp;
  EXPECT_EQ(m.load(e.env, copy), 1023);
  EXPECT_EQ(VRNgetnumcols(e.env, copy), 2);
  double rhs[3];
  ASSERT_EQ(VRNgetrhs(e.env, copy, rhs, 0, 2), 0);
  EXPECT_EQ(rhs[2], 6.0);
  copy->source = nullptr;
  EXPECT_EQ(VRNgetnumcols(e.env, copy), 0) << "a fixed copy without its source is no problem";
  EXPECT_NE(e.take_errors().find("1009"), std::string::npos);
  EXPECT_EQ(VRNfreeprob(e.env, &copy), 0);
}

}  // namespace
