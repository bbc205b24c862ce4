// Special ordered sets through the exported functions: sets read back sorted
// by weight, bad input refused, column deletion renumbering members, set
// deletion, and allocation failures while adding leaving the sets as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mip/sos.h"
#include "problem/lp.h"
#include "problem_test_env.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

struct Sets {
  std::string types;
  std::vector<int> beg, ind;
  std::vector<double> wt;
};

class WrapSos : public ::testing::Test {
 protected:
  void SetUp() override {
    lp = VRNcreateprob(e.env, nullptr, "sos");
    ASSERT_EQ(VRNnewcols(e.env, lp, 5, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  }
  void TearDown() override { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }

  Sets read() {
    Sets s;
    const int n = VRNgetnumsos(e.env, lp);
    if (n == 0) return s;
    int nnz = 0, surplus = 0;
    s.types.assign(n, ' ');
    s.beg.assign(n, -1);
    const int rc = VRNgetsos(e.env, lp, &nnz, s.types.data(), s.beg.data(), nullptr, nullptr, 0,
                             &surplus, 0, n - 1);
    EXPECT_EQ(rc, surplus < 0 ? 1207 : 0);
    s.ind.assign(-surplus, 0);
    s.wt.assign(-surplus, 0.0);
    EXPECT_EQ(VRNgetsos(e.env, lp, &nnz, s.types.data(), s.beg.data(), s.ind.data(),
                        s.wt.data(), -surplus, &surplus, 0, n - 1),
              0);
    EXPECT_EQ(surplus, 0);
    return s;
  }

  ProblemEnv e;
  VRNLP lp = nullptr;
};

TEST_F(WrapSos, AddedSetsReadBackSortedFromTheFirstBegin) {
  // Members are taken from position 5 on; weights {3, 1, 2} come back sorted.
  const char types[] = {'1', '2'};
  const int beg[] = {5, 8};
  const int ind[] = {9, 9, 9, 9, 9, 0, 1, 2, 3, 4};
  const double wt[] = {0, 0, 0, 0, 0, 3, 1, 2, 5, 4};
  ASSERT_EQ(VRNaddsos(e.env, lp, 2, 10, types, beg, ind, wt, nullptr), 0);
  EXPECT_EQ(VRNgetprobtype(e.env, lp), 1);
  Sets s = read();
  EXPECT_EQ(s.types, "12");
  EXPECT_EQ(s.beg, (std::vector<int>{0, 3}));
  EXPECT_EQ(s.ind, (std::vector<int>{1, 2, 0, 4, 3}));
  EXPECT_EQ(s.wt, (std::vector<double>{1, 2, 3, 4, 5}));

  // The size query: 1207 without a message, types and zero begins.
  char t2[2] = {};
  int b2[2] = {7, 7}, nnz = 0, surplus = 0;
  EXPECT_EQ(VRNgetsos(e.env, lp, &nnz, t2, b2, nullptr, nullptr, 0, &surplus, 0, 1), 1207);
  EXPECT_EQ(surplus, -5);
  EXPECT_EQ(b2[0] + b2[1], 0);
  EXPECT_EQ(std::string(t2, 2), "12");
  EXPECT_EQ(e.take_errors(), "");

  // A clone carries the sets; the original keeps its own.
  int status = -1;
  VRNLP clone = VRNcloneprob(e.env, lp, &status);
  ASSERT_EQ(status, 0);
  VRNLP original = lp;
  lp = clone;
  Sets c = read();
  EXPECT_EQ(c.types, s.types);
  EXPECT_EQ(c.ind, s.ind);
  EXPECT_EQ(c.wt, s.wt);
  EXPECT_EQ(VRNfreeprob(e.env, &clone), 0);
  lp = original;

  // Replacing with no sets removes them; the problem stays a MIP.
  EXPECT_EQ(VRNcopysos(e.env, lp, 0, 0, types, beg, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(VRNgetnumsos(e.env, lp), 0);
  EXPECT_EQ(VRNgetprobtype(e.env, lp), 1);
}

TEST_F(WrapSos, BadInputIsRefusedAndEarlierSetsStay) {
  const char one[] = {'1'};
  const int beg0[] = {0};
  const int ind[] = {0, 1};
  const double wt[] = {1, 2};
  ASSERT_EQ(VRNaddsos(e.env, lp, 1, 2, one, beg0, ind, wt, nullptr), 0);
  const Sets before = read();

  struct Case {
    int numsos, numsosnz;
    const char* types;
    std::vector<int> beg, ind;
    std::vector<double> wt;
    int status;
  } cases[] = {
      {-1, 0, "1", {0}, {}, {}, 1003},
      {1, 2, nullptr, {0}, {0, 1}, {1, 2}, 1004},
      {1, 2, "1", {0}, {}, {}, 1004},
      {1, 2, "3", {0}, {0, 1}, {1, 2}, 3009},
      {1, 2, "1", {0}, {0, 5}, {1, 2}, 1201},
      {1, 2, "2", {0}, {0, 1}, {1, 1 + 1e-11}, 3010},
      {2, 2, "11", {1, 0}, {0, 1}, {1, 2}, 1226},
      {1, 2, "1", {3}, {0, 1}, {1, 2}, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(VRNaddsos(e.env, lp, c.numsos, c.numsosnz, c.types, c.beg.data(),
                        c.ind.empty() ? nullptr : c.ind.data(),
                        c.wt.empty() ? nullptr : c.wt.data(), nullptr),
              c.status);
    const Sets after = read();
    EXPECT_EQ(after.types, before.types);
    EXPECT_EQ(after.ind, before.ind);
    EXPECT_EQ(after.wt, before.wt);
  }
  // A failed replacement leaves no sets.
  const double same[] = {1, 1};
  EXPECT_EQ(VRNcopysos(e.env, lp, 1, 2, one, beg0, ind, same, nullptr), 3010);
  EXPECT_EQ(VRNgetnumsos(e.env, lp), 0);
  int begin_bad = 0;
  EXPECT_EQ(VRNgetsos(e.env, lp, nullptr, nullptr, &begin_bad, nullptr, nullptr, 0, nullptr, 0, 0),
            1004);
}

TEST_F(WrapSos, ColumnDeletionRenumbersAndDropsMembers) {
  const char types[] = {'1', '2', '1'};
  const int beg[] = {0, 3, 5};
  const int ind[] = {0, 2, 4, 1, 3, 4};
  const double wt[] = {1, 2, 3, 1, 2, 1};
  ASSERT_EQ(VRNaddsos(e.env, lp, 3, 6, types, beg, ind, wt, nullptr), 0);
  ASSERT_EQ(VRNdelcols(e.env, lp, 1, 2), 0);  // columns 3, 4 become 1, 2
  Sets s = read();
  EXPECT_EQ(s.beg, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(s.ind, (std::vector<int>{0, 2, 1, 2}));
  EXPECT_EQ(s.wt, (std::vector<double>{1, 3, 2, 1}));

  int marks[3] = {1, 0, 0};  // column 0 goes, 1 and 2 become 0 and 1
  ASSERT_EQ(VRNdelsetcols(e.env, lp, marks), 0);
  s = read();
  EXPECT_EQ(s.beg, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(s.ind, (std::vector<int>{1, 0, 1}));

  int delset[3] = {0, 1, 0};
  ASSERT_EQ(VRNdelsetsos(e.env, lp, delset), 0);
  EXPECT_EQ(delset[1], -1);
  EXPECT_EQ(delset[2], 1);
  s = read();
  EXPECT_EQ(s.types, "11");
  EXPECT_EQ(s.ind, (std::vector<int>{1, 1}));

  EXPECT_EQ(VRNdelsos(e.env, lp, 0, 2), 1200);
  EXPECT_EQ(VRNdelsos(e.env, lp, 0, 0), 0);
  s = read();
  EXPECT_EQ(s.types, "1");
  EXPECT_EQ(VRNdelsos(e.env, lp, 0, 0), 0);
  EXPECT_EQ(VRNgetnumsos(e.env, lp), 0);
}

TEST_F(WrapSos, FailedAllocationWhileAddingLeavesTheSetsAsBefore) {
  const char one[] = {'1'};
  const int beg0[] = {0};
  const int ind[] = {0, 1, 2};
  const double wt[] = {1, 2, 3};
  char* named[] = {const_cast<char*>("first")};
  ASSERT_EQ(VRNaddsos(e.env, lp, 1, 3, one, beg0, ind, wt, nullptr), 0);
  const Sets before = read();
  for (int64_t k = 1;; ++k) {
    e.alloc.arm(k, false);
    const int rc = VRNaddsos(e.env, lp, 1, 2, one, beg0, ind + 1, wt + 1, named);
    const bool injected = e.alloc.injected > 0;
    e.alloc.disarm();
    if (!injected) {
      ASSERT_EQ(rc, 0);
      break;
    }
    ASSERT_EQ(rc, 1001) << k;
    const Sets after = read();
    EXPECT_EQ(after.types, before.types);
    EXPECT_EQ(after.beg, before.beg);
    EXPECT_EQ(after.ind, before.ind);
  }
  EXPECT_EQ(VRNgetnumsos(e.env, lp), 2);
  e.take_errors();
}

TEST_F(WrapSos, NamesAreGivenLookedUpAndChanged) {
  const char types[] = {'1', '1'};
  const int beg[] = {0, 1};
  const int ind[] = {0, 1};
  const double wt[] = {1, 1};
  ASSERT_EQ(VRNaddsos(e.env, lp, 2, 2, types, beg, ind, wt, nullptr), 0);
  char* ptrs[2] = {};
  char buf[32] = {};
  int surplus = 0, index = -1;
  EXPECT_EQ(VRNgetsosname(e.env, lp, ptrs, buf, 32, &surplus, 0, 1), 1219);
  EXPECT_EQ(VRNgetsosindex(e.env, lp, "b", &index), 1219);

  // Adding a named set gives the earlier sets blank names.
  char* named[] = {const_cast<char*>("c")};
  ASSERT_EQ(VRNaddsos(e.env, lp, 1, 1, types, beg, ind + 1, wt, named), 0);
  const int idx[] = {1};
  char* renamed[] = {const_cast<char*>("b")};
  ASSERT_EQ(VRNEchgsosname(e.env, lp, 1, idx, renamed), 0);
  ASSERT_EQ(VRNgetsosname(e.env, lp, ptrs, buf, 32, &surplus, 1, 2), 0);
  EXPECT_STREQ(ptrs[0], "b");
  EXPECT_STREQ(ptrs[1], "c");
  EXPECT_EQ(VRNgetsosindex(e.env, lp, "c", &index), 0);
  EXPECT_EQ(index, 2);
  e.take_errors();
  EXPECT_EQ(VRNgetsosindex(e.env, lp, "zz", &index), 1210);
  EXPECT_EQ(e.take_errors(), "");

  // Deleting a set deletes its name.
  ASSERT_EQ(VRNdelsos(e.env, lp, 1, 1), 0);
  EXPECT_EQ(VRNgetsosindex(e.env, lp, "c", &index), 0);
  EXPECT_EQ(index, 1);
}

TEST_F(WrapSos, InfeasibilityAtAPoint) {
  // One set per case over the columns it names, all weights 1, 2, 3, 4.
  struct Case {
    char type;
    std::vector<double> x;
    double measure;
  } cases[] = {
      {'1', {0, 3, -5}, 3}, {'1', {0, 0, 7}, 0},     {'1', {4, 4, 0}, 4},
      {'2', {1, 0, 1}, 1},  {'2', {0, 2, 3, 0}, 0}, {'2', {1, 2, 3}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.measure);
    const int n = static_cast<int>(c.x.size());
    const int beg[] = {0};
    const int ind[] = {0, 1, 2, 3};
    const double wt[] = {1, 2, 3, 4};
    ASSERT_EQ(VRNcopysos(e.env, lp, 1, n, &c.type, beg, ind, wt, nullptr), 0);
    std::vector<double> x(5, 0.0);
    for (int j = 0; j < n; ++j) x[j] = c.x[j];
    double out = -1;
    ASSERT_EQ(VRNgetsosinfeas(e.env, lp, x.data(), &out, 0, 0), 0);
    EXPECT_EQ(out, c.measure);
  }
  EXPECT_EQ(VRNgetsosinfeas(e.env, lp, nullptr, nullptr, 0, 0), 1004);
  e.take_errors();
}

TEST_F(WrapSos, DuplicateGivesDefaultWeightsAndNamesDefaultToTheirNumber) {
  const char types[] = {'1', '2'};
  const int beg[] = {0, 2};
  const int ind[] = {3, 4, 0, 1, 2};
  const double wt[] = {5, 6, 7, 8, 9};
  ASSERT_EQ(VRNaddsos(e.env, lp, 2, 5, types, beg, ind, wt, nullptr), 0);
  char buf[24];
  EXPECT_STREQ(sos_name_or_default(lp, 0, buf, sizeof buf), "s1");
  EXPECT_FALSE(sos_has_names(lp));

  vrnenv* env = reinterpret_cast<vrnenv*>(e.env);
  vrnsos* source = lp->data->sos;
  double* keep = source->weights;
  source->weights = nullptr;  // as a reader leaves sets without weights
  vrnsos* copy = nullptr;
  const int rc = sos_duplicate(env, source, &copy);
  source->weights = keep;
  ASSERT_EQ(rc, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::vector<double>(copy->weights, copy->weights + 5),
            (std::vector<double>{1, 2, 1, 2, 3}));
  EXPECT_EQ(std::vector<int>(copy->members, copy->members + 5),
            (std::vector<int>{3, 4, 0, 1, 2}));
  sos_store_free(env, &copy);

  vrnsos empty{};
  copy = reinterpret_cast<vrnsos*>(&empty);
  EXPECT_EQ(sos_duplicate(env, &empty, &copy), 0);
  EXPECT_EQ(copy, nullptr);

  char ctype[5] = {'C', 'C', 'I', 'C', 'C'};
  sos_mark_members(ctype, source, nullptr);
  EXPECT_EQ(std::string(ctype, 5), "ccIcc");
}

}  // namespace
