// The driver's shared services: the status map (with the dual-argument 1101
// kept), the dual choice for the simplex methods, the row-dual bounds by
// sense, the sign-constrained singletons that only a dual formation may use,
// and the progress call's LP callback.
#include <gtest/gtest.h>

#include <vector>

#include "presolve/presolve_driver.h"
#include "presolve_test_util.h"
#include "problem/lp.h"
#include "record_builder.h"

namespace {

struct StatusCase {
  int status, mip;
  int32_t reduce;
  int expected;
};

TEST(PresolveDriverServices, StatusMapTable) {
  const StatusCase cases[] = {
      {4, 0, 3, 1101},     {4, 0, 2, 1101},     {4, 0, 1, 1117},   {4, 0, 0, 1117},
      {2, 0, 3, 1118},     {3, 0, 3, 1117},     {11, 0, 3, 1123},  {25, 0, 3, 1124},
      {13, 0, 3, 1106},    {119, 1, 3, 1101},   {119, 0, 3, 119},  {131, 1, 3, 1124},
      {108, 1, 3, 1123},   {114, 1, 3, 1106},   {103, 1, 2, 1117}, {1001, 0, 3, 1001},
      {1101, 0, 2, 1101},  {1101, 0, 1, 1117},  {0, 0, 3, 0},
  };
  for (const StatusCase& c : cases) {
    EXPECT_EQ(presolve_final_status(c.status, c.mip, c.reduce), c.expected)
        << c.status << " mip " << c.mip << " reduce " << c.reduce;
  }
  EXPECT_EQ(presolve_status_to_error(4), 4);
  EXPECT_EQ(presolve_status_to_error(25), 1124);
}

// A record of counts only: what the dual choice reads.
struct CountsRecord {
  vrnpresolveinfo info{};
  std::vector<int32_t> row_cnt, col_cnt;
  std::vector<double> rhs;
  CountsRecord(int method, int32_t rows, int32_t cols, int32_t dead_rows = 0) {
    info.caller_method = method;
    info.n_rows = rows + dead_rows;
    info.n_cols = cols + 3;
    row_cnt.assign(static_cast<size_t>(info.n_rows), 2);
    for (int32_t i = rows; i < info.n_rows; ++i) row_cnt[static_cast<size_t>(i)] = -1;
    col_cnt.assign(static_cast<size_t>(info.n_cols), 1);
    // Three dead columns: only live lines count.
    col_cnt[0] = -1, col_cnt[1] = 0, col_cnt[2] = -1;
    rhs.assign(static_cast<size_t>(info.n_rows), 0.0);
    info.row_cnt = row_cnt.data();
    info.col_cnt = col_cnt.data();
    info.rhs = rhs.data();
  }
};

struct DualChoiceCase {
  const char* name;
  int method;
  int32_t rows, cols;
  int dynamicrows;
  int32_t first_rhs_len;  // -1: every right-hand side zero
  int expected;
};

TEST(PresolveDriverServices, DualChoiceOfTheSimplexMethods) {
  const DualChoiceCase cases[] = {
      {"dual, 5000 rows, 1250 columns", 2, 5000, 1250, 0, -1, 1},
      {"primal, the same sizes", 1, 5000, 1250, 0, -1, 1},
      {"4999 rows", 2, 4999, 1249, 0, -1, -1},
      {"1251 columns", 2, 5000, 1251, 0, -1, -1},
      {"dynamic rows, no right-hand side", 2, 5000, 1250, 1, -1, -1},
      {"dynamic rows, short first row", 2, 5000, 1250, 1, 625, -1},
      {"dynamic rows, long first row", 2, 5000, 1250, 1, 626, 1},
      {"dynamic rows ignored by the primal", 1, 5000, 1250, 1, -1, 1},
  };
  for (const DualChoiceCase& c : cases) {
    PresolveEnv t;
    ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_DYNAMICROWS, c.dynamicrows), 0);
    CountsRecord r(c.method, c.rows, c.cols, 7);
    if (c.first_rhs_len >= 0) {
      r.rhs[3] = 1.0, r.row_cnt[3] = c.first_rhs_len;
      r.rhs[9] = 2.0;  // a second row ends the scan whatever its length
      r.rhs[c.rows + 1] = 5.0;  // a dead row never counts
    }
    EXPECT_EQ(presolve_choose_dual(t.env, &r.info), 0) << c.name;
    EXPECT_EQ(r.info.dual_choice, c.expected) << c.name;
    EXPECT_EQ(t.results, c.expected == 1 ? "DUAL formed by presolve\n" : "") << c.name;
  }
}

TEST(PresolveDriverServices, DualChoiceLineFollowsTheMessageSwitchAndOtherMethodsAreRefused) {
  PresolveEnv t;
  ASSERT_EQ(VRNsetintparam(t.handle, kPresolveMessagesParam, 0), 0);
  // By default (-1) the dual simplex's dynamic-rows rule applies: every
  // right-hand side is zero here, so no dual.
  CountsRecord z(2, 5000, 1000);
  EXPECT_EQ(presolve_choose_dual(t.env, &z.info), 0);
  EXPECT_EQ(z.info.dual_choice, -1);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_DYNAMICROWS, 0), 0);
  CountsRecord r(2, 5000, 1000);
  EXPECT_EQ(presolve_choose_dual(t.env, &r.info), 0);
  EXPECT_EQ(r.info.dual_choice, 1);
  EXPECT_EQ(t.results, "");
  CountsRecord b(4, 5000, 1000);
  EXPECT_EQ(presolve_choose_dual(t.env, &b.info), 1811);
  EXPECT_EQ(b.info.dual_choice, 0);
}

TEST(PresolveDriverServices, RowDualBoundsBySenseAndObjectiveSense) {
  PresolveEnv t;
  const std::vector<double> d = {1, 1, 1, 1, 1, 1};
  for (double s : {1.0, -1.0}) {
    SyntheticRecord r(t.env, 3, 2, d, {0, 0}, {1, 1}, {1, 1}, {1, 1, 1}, "LGE");
    r.info->obj_sense = s;
    ASSERT_EQ(presolve_row_dual_bounds(t.env, r.info), 0);
    const double inf = 1e20;
    // Minimising: a 'L' row's dual is at most 0, a 'G' row's at least 0.
    EXPECT_EQ(r.info->row_dual_lo[0], s > 0 ? -inf : 0.0);
    EXPECT_EQ(r.info->row_dual_hi[0], s > 0 ? 0.0 : inf);
    EXPECT_EQ(r.info->row_dual_lo[1], s > 0 ? 0.0 : -inf);
    EXPECT_EQ(r.info->row_dual_hi[1], s > 0 ? inf : 0.0);
    EXPECT_EQ(r.info->row_dual_lo[2], -inf);
    EXPECT_EQ(r.info->row_dual_hi[2], inf);
  }
}

// min -x1 - 0.5 x2; x1 + x2 <= 1; x1 >= 0, x2 in [0, 5]. x1 is a
// sign-constrained singleton: fixing it at 0 is right only in the dual.
TEST(PresolveDriverServices, SingletonsBecomeRowDualBoundsOnlyWithTheDual) {
  PresolveEnv t;
  const std::vector<double> d = {1, 1};
  {
    SyntheticRecord r(t.env, 1, 2, d, {0, 0}, {1e20, 5}, {-1, -0.5}, {1}, "L");
    r.info->dual_choice = -1;  // no dual: no row-dual arrays, nothing done
    EXPECT_EQ(presolve_dual_singletons(t.env, r.info), 0);
    EXPECT_EQ(r.info->col_cnt[0], 1);
    EXPECT_EQ(r.info->red_records, nullptr);
    EXPECT_EQ(r.info->cols_removed, 0);
    // Arrays present but no dual formed: still nothing.
    ASSERT_EQ(presolve_row_dual_bounds(t.env, r.info), 0);
    EXPECT_EQ(presolve_dual_singletons(t.env, r.info), 0);
    EXPECT_EQ(r.info->col_cnt[0], 1);
  }
  {
    SyntheticRecord r(t.env, 1, 2, d, {0, 0}, {1e20, 5}, {-1, -0.5}, {1}, "L");
    r.info->dual_choice = 1;
    ASSERT_EQ(presolve_row_dual_bounds(t.env, r.info), 0);
    EXPECT_EQ(presolve_dual_singletons(t.env, r.info), 0);
    // Reduced cost -1 - y >= 0: y <= -1, tighter than the sense's y <= 0.
    EXPECT_EQ(r.info->row_dual_hi[0], -1.0);
    EXPECT_EQ(r.info->row_dual_lo[0], -1e20);
    EXPECT_LT(r.info->col_cnt[0], 0);
    ASSERT_NE(r.info->red_records, nullptr);
    EXPECT_EQ(r.info->red_records->kind, 20);
    EXPECT_EQ(r.info->red_records->index, 0);
    EXPECT_EQ(r.info->red_records->val_a, -1.0);
    EXPECT_EQ(check_presolve_record(r.info, 0.0), "");
    // x2 has a finite upper bound: not sign-constrained in this sense.
    EXPECT_EQ(r.info->col_cnt[1], 1);
  }
  {
    // A bound that does not tighten still fixes the column (kind 4).
    SyntheticRecord r(t.env, 1, 2, d, {0, 0}, {1e20, 5}, {2, -0.5}, {1}, "L");
    r.info->dual_choice = 1;
    ASSERT_EQ(presolve_row_dual_bounds(t.env, r.info), 0);
    EXPECT_EQ(presolve_dual_singletons(t.env, r.info), 0);
    EXPECT_EQ(r.info->row_dual_hi[0], 0.0);
    ASSERT_NE(r.info->red_records, nullptr);
    EXPECT_EQ(r.info->red_records->kind, 4);
  }
}

int progress_cb_where = -1;
int progress_cb(CVRNENVptr, void*, int where, void* handle) {
  progress_cb_where = where;
  return *static_cast<int*>(handle);
}

TEST(PresolveDriverServices, ProgressCallsTheLpCallbackAtLocationSeven) {
  PresolveEnv t;
  int status = -1;
  vrnlp* lp = lp_create(t.env, &status, "p");
  ASSERT_EQ(status, 0);
  vrntimer timer;
  timer_start(t.env, &timer);
  int answer = 0;
  ASSERT_EQ(VRNsetlpcallbackfunc(t.handle, progress_cb, &answer), 0);
  // Without a record nothing is called.
  EXPECT_EQ(presolve_log_progress(t.env, lp, &timer), 0);
  EXPECT_EQ(progress_cb_where, -1);
  ASSERT_NE(attach_presolve_record(t.env, lp, PresolveRecordParts{}), nullptr);
  EXPECT_EQ(presolve_log_progress(t.env, lp, &timer), 0);
  EXPECT_EQ(progress_cb_where, 7);
  answer = 1;
  EXPECT_EQ(presolve_log_progress(t.env, lp, &timer), 1106);
  ASSERT_EQ(VRNsetlpcallbackfunc(t.handle, nullptr, nullptr), 0);
  presolve_free(t.env, lp);
  lp_free(t.env, &lp);
}

}  // namespace
