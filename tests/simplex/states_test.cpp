// The primal and dual simplex states: creation, reset in place, the sorted
// ratio test's limit, empty problems and allocation failures.
#include <gtest/gtest.h>

#include "simplex/primal_price.h"
#include "simplex/spx_state.h"
#include "spx_test_env.h"

namespace {

// Three columns, two rows; bounds and costs set per test.
Model three_columns(std::vector<double> lb, std::vector<double> ub, std::vector<double> obj) {
  Model m;
  m.obj = obj;
  m.rhs = {4.0, 2.0};
  m.sense = "LG";
  m.cols = {{1.0, 1.0}, {2.0, 0.0}, {0.0, 3.0}};
  m.lb = lb;
  m.ub = ub;
  return m;
}

Model boxed_model() { return three_columns({0, 0, 0}, {1, 2, 3}, {1.0, 2.0, 0.0}); }

TEST(DualState, ResetKeepsWorkingCostsOnlyUnderKeepCosts) {
  SpxEnv e;
  VRNLP lp = boxed_model().load(e);
  ASSERT_EQ(spx_init_dual_state(e.env, lp), 0);
  vrndualstate* ds = lp->dual;
  EXPECT_EQ(ds->cost[0], 1.0);
  EXPECT_EQ(ds->cost[3], 0.0);  // a slack
  double* arrays[] = {ds->cost, ds->signed_cost, ds->values};
  ds->cost[0] = 42.0;
  ds->keep_costs = 1;
  ds->phase = 2;
  ds->tol_opt = 5.0;
  ASSERT_EQ(spx_init_dual_state(e.env, lp), 0);
  EXPECT_EQ(lp->dual, ds);
  EXPECT_EQ(ds->cost, arrays[0]);
  EXPECT_EQ(ds->signed_cost, arrays[1]);
  EXPECT_EQ(ds->values, arrays[2]);
  EXPECT_EQ(ds->cost[0], 42.0);
  EXPECT_EQ(ds->keep_costs, 1);
  EXPECT_EQ(ds->phase, 0);
  EXPECT_EQ(ds->tol_opt, 0.0);
  EXPECT_EQ(ds->tol_p1_feas, 1e-7);
  EXPECT_EQ(ds->phase_mark, kSpxRefreshMark);
  EXPECT_EQ(ds->last_solve_mark, -1);
  EXPECT_EQ(ds->cand.mode, 2);
  // Change kind 58 clears the flag: the next reset reloads the objective.
  lp_invalidate(e.env, lp, 58);
  EXPECT_EQ(ds->keep_costs, 0);
  ASSERT_EQ(spx_init_dual_state(e.env, lp), 0);
  EXPECT_EQ(ds->cost[0], 1.0);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

TEST(DualState, ResetLeavesNoPositionRejected) {
  SpxEnv e;
  VRNLP lp = boxed_model().load(e);
  ASSERT_EQ(spx_init_dual_state(e.env, lp), 0);
  lp->dual->posflag[1] = 33;
  lp->dual->posflag[0] = 32;
  lp->dual->rejected = 1;
  ASSERT_EQ(spx_init_dual_state(e.env, lp), 0);
  EXPECT_EQ(lp->dual->rejected, 0);
  EXPECT_EQ(lp->dual->posflag[0], 0);
  EXPECT_EQ(lp->dual->posflag[1], 0);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

struct SortLimitCase {
  const char* name;
  int setting;               // internal parameter 1051
  std::vector<double> ub;    // of the three columns (lower bounds 0)
  std::vector<double> obj;
  bool advanced_start;       // VRN_PARAM_ADVIND 1 with a stored basis
  int64_t limit;
};

void PrintTo(const SortLimitCase& c, std::ostream* os) { *os << c.name; }

class SortLimit : public ::testing::TestWithParam<SortLimitCase> {};

TEST_P(SortLimit, AsTheSettingAndTheProblemSay) {
  const SortLimitCase& c = GetParam();
  SpxEnv e;
  VRNLP lp = three_columns({0, 0, 0}, c.ub, c.obj).load(e);
  ASSERT_EQ(param_set_int(e.env, 1051, c.setting), 0);
  ASSERT_EQ(param_set_int(e.env, 1001, c.advanced_start ? 1 : 0), 0);
  if (c.advanced_start) {
    const int cstat[] = {0, 0, 0}, rstat[] = {1, 1};
    ASSERT_EQ(VRNcopybase(e.handle, lp, cstat, rstat), 0);
  }
  EXPECT_EQ(spx_dual_sort_limit(e.env, lp), c.limit);
  ASSERT_EQ(spx_init_dual_state(e.env, lp), 0);
  EXPECT_EQ(lp->dual->sort_limit, c.limit);
  EXPECT_EQ(lp->dual->flip_setting, c.setting);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// Three boxed columns of five variables (two slacks): more than half boxed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortLimit,
    ::testing::Values(
        SortLimitCase{"flipping_forced", 2, {1, 1, 1}, {1, 2, 0}, false, kSpxNoSortLimit},
        SortLimitCase{"flipping_off", 0, {1, 1, 1}, {1, 2, 0}, false, 0},
        SortLimitCase{"flipping_on", 1, {1, 1, 1}, {1, 2, 0}, false, 0},
        SortLimitCase{"boxed_two_costs", -1, {1, 1, 1}, {1, 2, 0}, false, 2},
        SortLimitCase{"boxed_one_cost", -1, {1, 1, 1}, {0, 2, 0}, false, 0},
        SortLimitCase{"boxed_large_cost", -1, {1, 1, 1}, {1, 1e9, 0}, false, 0},
        SortLimitCase{"half_boxed", -1, {1, 1, 1e20}, {1, 2, 0}, false, 0},
        SortLimitCase{"advanced_start", -1, {1, 1, 1}, {1, 2, 0}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimalState, ReinitKeepsArraysAndRestartsTheRest) {
  SpxEnv e;
  VRNLP lp = boxed_model().load(e);
  ASSERT_EQ(spx_init_primal_state(e.env, lp), 0);
  vrnprimalstate* ps = lp->primal;
  EXPECT_EQ(ps->ub[2], 3.0);
  EXPECT_EQ(ps->rhs[1], 2.0);
  double* lb = ps->lb;
  ASSERT_EQ(primal_price_partial_setup(e.env, lp), 0);
  EXPECT_EQ(ps->list_buf, ps->partial->area);
  ps->phase = 2;
  ps->tol_feas = ps->tol_feas_sec2 = ps->tol_opt = 1e-3;
  ps->tol_p1_opt = 1e-3;
  ps->row_samples = ps->ftran_samples = ps->btran_samples = 7;
  ps->row_work = ps->btran_work_b = 2.5;
  ps->lb[0] = -9.0;
  ASSERT_EQ(spx_init_primal_state(e.env, lp), 0);
  EXPECT_EQ(lp->primal, ps);
  EXPECT_EQ(ps->lb, lb);
  EXPECT_EQ(ps->lb[0], -9.0);  // the caller refills
  EXPECT_EQ(ps->partial, nullptr);
  EXPECT_EQ(ps->list_buf, nullptr);
  EXPECT_EQ(ps->phase, 0);
  EXPECT_EQ(ps->tol_feas, 0.0);
  EXPECT_EQ(ps->tol_feas_sec2, 0.0);
  EXPECT_EQ(ps->tol_opt, 0.0);
  EXPECT_EQ(ps->tol_p1_opt, 1e-7);
  EXPECT_EQ(ps->row_samples + ps->ftran_samples + ps->btran_samples, 0);
  EXPECT_EQ(ps->row_work + ps->btran_work_b, 0.0);
  EXPECT_EQ(ps->refresh_mark, kSpxRefreshMark);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

TEST(States, EmptyProblemsGetMinimalArrays) {
  SpxEnv e;
  int status = 0;
  vrnlp* empty = lp_create(e.env, &status, "empty");
  ASSERT_EQ(status, 0);
  Model no_rows;
  no_rows.obj = {1.0};
  no_rows.cols = {{}};
  no_rows.lb = {0.0};
  no_rows.ub = {1.0};
  VRNLP cols_only = no_rows.load(e, "cols_only");
  Model no_cols;
  no_cols.rhs = {1.0};
  no_cols.sense = "L";
  VRNLP rows_only = no_cols.load(e, "rows_only");
  for (vrnlp* lp : {empty, static_cast<vrnlp*>(cols_only), static_cast<vrnlp*>(rows_only)}) {
    ASSERT_EQ(spx_init_dual_state(e.env, lp), 0);
    ASSERT_EQ(spx_init_primal_state(e.env, lp), 0);
    EXPECT_NE(lp->dual->cost, nullptr);
    EXPECT_NE(lp->dual->posflag, nullptr);
    EXPECT_NE(lp->primal->rhs, nullptr);
    EXPECT_NE(lp->primal->lb, nullptr);
    ASSERT_EQ(spx_init_dual_state(e.env, lp), 0);
    ASSERT_EQ(spx_init_primal_state(e.env, lp), 0);
  }
  lp_free(e.env, &empty);
  EXPECT_EQ(VRNfreeprob(e.handle, &cols_only), 0);
  EXPECT_EQ(VRNfreeprob(e.handle, &rows_only), 0);
}

TEST(States, OverflowingSizeGivesNoArray) {
  SpxEnv e;
  const int64_t before = e.alloc.live;
  EXPECT_EQ(spx_alloc_array(e.env, sizeof(double), INT64_MAX / 4, false), nullptr);
  EXPECT_EQ(spx_alloc_array(e.env, sizeof(double), -1, true), nullptr);
  EXPECT_EQ(e.alloc.live, before);
  void* one = spx_alloc_array(e.env, sizeof(double), 0, true);
  EXPECT_NE(one, nullptr);
  mem_free_null(e.env->allocator, &one);
}

// Counts whose byte sizes cannot be had: 1001 and no state.
TEST(States, SizesThatCannotBeHadGiveNoState) {
  SpxEnv e;
  VRNLP lp = boxed_model().load(e);
  vrnlpdata* d = lp->data;
  const int32_t icols = d->icols, end = d->slack_end;
  d->icols = d->slack_end = -5;
  EXPECT_EQ(spx_init_dual_state(e.env, lp), 1001);
  EXPECT_EQ(spx_init_primal_state(e.env, lp), 1001);
  d->icols = icols;
  d->slack_end = end;
  EXPECT_EQ(lp->dual, nullptr);
  EXPECT_EQ(lp->primal, nullptr);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// Each allocation of a creation failing in turn: 1001, no state attached,
// nothing leaked (the environment's destructor counts the blocks).
TEST(States, EveryAllocationFailureLeavesNoState) {
  for (int side = 0; side < 2; ++side) {
    for (int k = 1;; ++k) {
      SpxEnv e;
      VRNLP lp = boxed_model().load(e);
      e.alloc.arm(k, false);
      const int rc = side == 0 ? spx_init_dual_state(e.env, lp) : spx_init_primal_state(e.env, lp);
      const int64_t injected = e.alloc.injected;
      e.alloc.disarm();
      if (injected == 0) {
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
        break;
      }
      EXPECT_EQ(rc, 1001) << side << " " << k;
      EXPECT_EQ(lp->dual, nullptr);
      EXPECT_EQ(lp->primal, nullptr);
      EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
    }
  }
}

}  // namespace
