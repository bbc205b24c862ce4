// Fixed columns and bound contradictions: which columns are fixed, the one
// warning of a contradiction, the removal moving fixed values into the
// right-hand side and the objective constant, the restore with its basic
// value correction, and the list kept for the next removal.
#include <gtest/gtest.h>

#include "runtime/ticks.h"
#include "spx_test_env.h"

namespace {

// Column 0 on [1, 1 - 1e-9] (fixed at 1), column 1 fixed at 3 with cost 2,
// column 2 free, column 3 on [0, 4]; rows L and G.
Model fixed_model() {
  Model m;
  m.obj = {1.0, 2.0, 0.0, 1.0};
  m.rhs = {10.0, 1.0};
  m.sense = "LG";
  m.cols = {{1.0, 2.0}, {1.0, 1.0}, {0.0, 1.0}, {1.0, 0.0}};
  m.lb = {1.0, 3.0, -1e30, 0.0};
  m.ub = {1.0 - 1e-9, 3.0, 1e30, 4.0};
  return m;
}

struct FixtureFixed {
  SpxEnv e;
  VRNLP lp = nullptr;
  explicit FixtureFixed(const Model& m) {
    lp = m.load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
  }
  ~FixtureFixed() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  int check() { return lp_check_bound_contradictions(e.env, lp, lp->work->flags); }
  int remove() {
    vrnlpdata* d = lp->data;
    return spx_remove_fixed_columns(e.env, lp, d->lb, d->ub, d->rhs, d->objoffset);
  }
};

TEST(FixedColumns, CheckFlagsFixedColumnsAndCounts) {
  FixtureFixed f(fixed_model());
  ASSERT_EQ(f.check(), 0);
  const vrnspxwork* w = f.lp->work;
  EXPECT_EQ(w->flags[0], 2);  // 1 - 1e-9 is within the tolerance: fixed, not contradictory
  EXPECT_EQ(w->flags[1], 2);
  EXPECT_EQ(w->flags[2], 0);
  EXPECT_EQ(w->flags[3], 0);
  EXPECT_EQ(w->removed_fixed, 2);
  EXPECT_EQ(w->free_cols, 1);
  EXPECT_EQ(w->unfixed_nz, 2 + 1 + 1);  // two slacks, columns 2 and 3
  EXPECT_EQ(w->flags_in_use, 1);
  EXPECT_EQ(SpxEnv::take(f.e.warnings), "");
  f.lp->work->flags[3] = 33;
  EXPECT_EQ(f.check(), 0);  // flags in use: nothing recomputed
  EXPECT_EQ(f.lp->work->flags[3], 33);
}

TEST(FixedColumns, ContradictionsWarnOnceForTheFirst) {
  Model m = fixed_model();
  m.lb[2] = 2.0;
  m.ub[2] = 1.0;
  m.lb[3] = 5.0;
  m.ub[3] = 4.0;
  FixtureFixed f(m);
  EXPECT_EQ(f.check(), 9022);
  EXPECT_EQ(SpxEnv::take(f.e.warnings), "Warning:  Bounds on 'x3' contradictory.\n");
  f.lp->work->flags_in_use = 0;
  f.lp->type = 4;  // a node problem: no warning
  EXPECT_EQ(f.check(), 9022);
  EXPECT_EQ(SpxEnv::take(f.e.warnings), "");
  f.lp->type = 0;
}

TEST(FixedColumns, ARangeColumnIsNamedByItsRow) {
  Model m = fixed_model();
  m.sense = "RG";
  m.rng = {0.0, 0.0};
  FixtureFixed f(m);
  ASSERT_EQ(f.lp->data->icols, 5);
  f.lp->data->lb[4] = 1.0;  // the range column [0, 0] made contradictory
  EXPECT_EQ(f.check(), 9022);
  EXPECT_EQ(SpxEnv::take(f.e.warnings), "Warning:  Bounds on 'c1' contradictory.\n");
  f.lp->data->lb[4] = 0.0;
  f.lp->work->flags_in_use = 0;
  EXPECT_EQ(f.check(), 0);
  EXPECT_EQ(f.lp->work->flags[4], 2);  // equal bounds: fixed like a structural column
}

TEST(FixedColumns, RemoveRestoreRemoveReusesTheList) {
  FixtureFixed f(fixed_model());
  vrnlpdata* d = f.lp->data;
  ASSERT_EQ(f.check(), 0);
  ASSERT_EQ(f.remove(), 0);
  const vrnspxwork* w = f.lp->work;
  EXPECT_EQ(w->fixed_cnt, 2);
  EXPECT_EQ(d->lb[0], 0.0);
  EXPECT_EQ(d->ub[1], 0.0);
  EXPECT_EQ(d->rhs[0], 10.0 - 1.0 - 3.0);
  EXPECT_EQ(d->rhs[1], 1.0 - 2.0 - 3.0);
  EXPECT_EQ(w->obj_const, 1.0 * 1.0 + 2.0 * 3.0);
  EXPECT_EQ(w->fixed_removed, 1);
  // Column 1 (fixed at 3) ended basic with value 0 in the working problem.
  give_basis(f.e, f.lp, VRN_SOL_DUAL, {1, 5}, {0, 1, 0, 0, 0, 1});
  f.lp->sol->xb[0] = 0.0;
  f.lp->sol->xb[1] = 0.5;
  const int32_t* list = w->fixed_ind;
  spx_restore_fixed_columns(f.lp, 0, default_tick_counter());
  EXPECT_EQ(d->lb[0], 1.0);
  EXPECT_EQ(d->ub[0], 1.0 - 1e-9);
  EXPECT_EQ(d->lb[1], 3.0);
  EXPECT_EQ(d->rhs[0], 10.0);
  EXPECT_EQ(d->rhs[1], 1.0);
  EXPECT_EQ(f.lp->sol->xb[0], 3.0);
  EXPECT_EQ(f.lp->sol->xb[1], 0.5);
  EXPECT_EQ(w->obj_const, d->objoffset);
  ASSERT_EQ(f.remove(), 0);
  EXPECT_EQ(w->fixed_ind, list);  // the same list, not collected again
  EXPECT_EQ(d->rhs[0], 6.0);
  EXPECT_EQ(d->lb[1], 0.0);
  EXPECT_EQ(w->obj_const, 7.0);
}

// A restore that must not correct: optimal status required for mode 1.
TEST(FixedColumns, RestoreCorrectsOnlyWhenTheModeAllows) {
  FixtureFixed f(fixed_model());
  ASSERT_EQ(f.check(), 0);
  ASSERT_EQ(f.remove(), 0);
  give_basis(f.e, f.lp, VRN_SOL_PRIMAL, {1, 5}, {0, 1, 0, 0, 0, 1});
  f.lp->status = 2;
  f.lp->sol->xb[0] = 0.0;
  spx_restore_fixed_columns(f.lp, 1, default_tick_counter());
  EXPECT_EQ(f.lp->sol->xb[0], 0.0);
  EXPECT_EQ(f.lp->data->lb[1], 3.0);
}

TEST(FixedColumns, NothingFixedStillMarksRemoved) {
  Model m = fixed_model();
  m.ub[0] = 2.0;
  m.ub[1] = 4.0;
  FixtureFixed f(m);
  ASSERT_EQ(f.check(), 0);
  ASSERT_EQ(f.remove(), 0);
  EXPECT_EQ(f.lp->work->fixed_removed, 1);
  EXPECT_EQ(f.lp->work->fixed_ind, nullptr);
}

TEST(FixedColumns, FailedAllocationLeavesTheBoundsAlone) {
  for (int k = 1; k <= 4; ++k) {
    FixtureFixed f(fixed_model());
    ASSERT_EQ(f.check(), 0);
    f.e.alloc.arm(k, false);
    EXPECT_EQ(f.remove(), 1001) << k;
    f.e.alloc.disarm();
    EXPECT_EQ(f.lp->work->fixed_removed, 0);
    EXPECT_EQ(f.lp->work->fixed_cap, 0);
    EXPECT_EQ(f.lp->work->fixed_ind, nullptr);
    EXPECT_EQ(f.lp->data->lb[1], 3.0);
    EXPECT_EQ(f.lp->data->rhs[0], 10.0);
  }
}

}  // namespace
