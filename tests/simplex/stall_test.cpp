// Stall monitor and tolerance caps: the stall-limit and period tables, the
// reference and its renewal, perturbation started after a stall (the limit
// doubling at each restart, not at the first start), the wait under a
// perturbation, and the tightening of the caps after a run.
#include <gtest/gtest.h>

#include <math.h>

#include "problem/lp_solget.h"
#include "spx_test_env.h"

namespace {

struct LimitCase {
  int method;  // solution kind, 0 for none
  int rows;
  int nr;
  int perlim;
  int32_t stall_limit;
  int64_t period;
};

TEST(StallMonitor, StallLimitAndPeriodTables) {
  const LimitCase cases[] = {
      {1, 12000, 5, 0, 900, 2000},   {1, 999, 5, 0, 400, 501},      {1, 40000, 5, 0, 2600, 2000},
      {1, 39999, 5, 0, 2100, 2000},  {2, 10, 800, 0, 50, 501},      {2, 10, 1000, 0, 100, 501},
      {9, 999, 5, 0, 50, 501},       {0, 1000, 5, 0, 100, 501},     {2, 10, 800, 7, 7, 501},
      {1, 4999, 5, 0, 500, 501},     {1, 5000, 5, 0, 600, 1000},    {1, 9999, 5, 0, 700, 1000},
      {1, 10000, 5, 0, 900, 2000},   {1, 49999, 5, 0, 2600, 2000},  {1, 50000, 5, 0, 2600, 10000},
      {1, 99999, 5, 0, 2600, 10000}, {1, 100000, 5, 0, 2600, 20000},
  };
  SpxEnv e;
  int status = 0;
  vrnlp* lp = lp_create(e.env, &status, "tables");
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
  vrnlpdata* d = lp->data;
  const int32_t rows = d->rows, nr = d->icols;
  for (const LimitCase& c : cases) {
    lp->sol->kind = c.method;
    d->rows = c.rows;
    d->icols = c.nr;
    e.env->params->perlim = c.perlim;
    vrnprogress rec;
    progress_rec_init(&rec, e.env, lp);
    EXPECT_EQ(rec.stall_limit, c.stall_limit) << c.method << " " << c.rows << " " << c.nr;
    EXPECT_EQ(rec.period, c.period) << c.rows;
    EXPECT_EQ(rec.rate, 1e-6);
    EXPECT_EQ(rec.ref_phase, 0);
  }
  d->rows = rows;
  d->icols = nr;
  lp_free(e.env, &lp);
}

// A dual run (method 2) on a small model, the iteration count and the
// objective set by the test.
struct StallFixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  vrnprogress* rec = nullptr;
  StallFixture() {
    Model m;
    m.obj = {1.0, 1.0};
    m.rhs = {1.0};
    m.sense = "L";
    m.cols = {{1.0}, {1.0}};
    m.lb = {0.0, 0.0};
    m.ub = {1.0, 1.0};
    lp = m.load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    give_basis(e, lp, VRN_SOL_DUAL, {2}, {0, 0, 1});
    give_dual_state(e, lp);
    rec = &lp->dual->progress;
    lp->sol->objective = 10.0;
    for (int j = 0; j < 3; ++j) lp->sol->dj[j] = 0.0;
  }
  ~StallFixture() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  int at(int64_t iter) {
    lp->sol->counters[VRN_SOLCNT_SIMPLEX] = iter;
    return stall_monitor(rec, e.env, lp);
  }
};

TEST(StallMonitor, PhaseChangeRenewsTheReferenceOnly) {
  StallFixture f;
  EXPECT_EQ(f.at(1), 0);
  EXPECT_EQ(f.rec->ref_phase, 2);
  EXPECT_EQ(f.rec->ref_iter, 1);
  EXPECT_EQ(f.rec->ref_obj, 10.0 + 1e-10);  // dual phase 2: sense * obj + 1e-10
  f.lp->dual->phase = 1;
  // The recomputation at the period's end finds the phase-1 objective the
  // running value says: one dual infeasibility of 10.
  f.lp->sol->dj[0] = -10.0;
  EXPECT_EQ(f.at(500), 0);  // far beyond the stall limit, but the phase changed
  EXPECT_EQ(f.rec->ref_iter, 500);
  EXPECT_EQ(f.rec->ref_obj, 10.0 - 1e-10);
  EXPECT_FALSE(lp_perturbation_in_force(f.lp));
}

TEST(StallMonitor, PerturbsAfterAStallAndDoublesTheLimitOnRestarts) {
  StallFixture f;
  vrndualstate* ds = f.lp->dual;
  ASSERT_EQ(f.at(1), 0);
  EXPECT_EQ(f.at(51), 0);  // within the 50 iterations tolerated
  EXPECT_FALSE(lp_perturbation_in_force(f.lp));
  // The return is the status of the duals' recomputation that follows the
  // start; the start itself is what is checked here.
  (void)f.at(52);
  EXPECT_EQ(ds->perturb.count, 1);
  EXPECT_EQ(f.rec->stall_limit, 50);  // the first start keeps the limit
  EXPECT_EQ(SpxEnv::take(f.e.results), "Perturbation started.\n");
  ds->perturb.perturbed = 0;
  f.rec->ref_iter = 100;
  (void)f.at(151);
  EXPECT_EQ(ds->perturb.count, 2);
  EXPECT_EQ(f.rec->stall_limit, 100);
  ds->perturb.perturbed = 0;
  f.rec->ref_iter = 200;
  (void)f.at(301);
  EXPECT_EQ(ds->perturb.count, 3);
  EXPECT_EQ(f.rec->stall_limit, 200);
  EXPECT_EQ(SpxEnv::take(f.e.results), "Reperturbation started.\nReperturbation started.\n");
}

TEST(StallMonitor, WaitsAPeriodUnderAPerturbation) {
  StallFixture f;
  ASSERT_EQ(f.at(1), 0);
  f.lp->dual->perturb.perturbed = 1;
  const double tol = f.lp->dual->tol_feas;
  EXPECT_EQ(f.at(1 + 501), 0);  // the period (501 below 5000 rows) not yet passed
  EXPECT_EQ(f.lp->dual->tol_feas, tol);
  EXPECT_EQ(f.lp->dual->perturb.count, 0);
}

TEST(StallMonitor, ProgressBeyondTheMarginRenewsTheReference) {
  StallFixture f;
  ASSERT_EQ(f.at(1), 0);
  f.lp->sol->objective = 11.0;  // dual phase 2 goes upwards
  EXPECT_EQ(f.at(60), 0);
  EXPECT_EQ(f.rec->ref_iter, 60);
  EXPECT_EQ(f.rec->ref_obj, 11.0 + 1e-10);
  EXPECT_FALSE(lp_perturbation_in_force(f.lp));
}

struct TightenCase {
  int64_t mark;
  int64_t iter;
  double cap_before;
  double cap_after;
};

TEST(ToleranceCaps, TighteningAfterASolve) {
  const TightenCase cases[] = {
      {100, 250, 1e-6, 1e-6 / 10},   {100, 1100, 1e-6, 1e-6 / 100},
      {100, 5100, 1e-6, fmax(1e-6 / 1000, 1e-9)},
      {100, 150, 1e-6, 1e-6},        {99, 5100, 1e-6, 1e-6},        {100, 200, 1e-6, 1e-6},
      {100, 201, 1e-6, 1e-6 / 10},
      {100, 250, 5e-9, 1e-9},        {100, 250, 5e-10, 5e-10},
  };
  for (const TightenCase& c : cases) {
    StallFixture f;
    vrnlpdata* d = f.lp->data;
    d->tol_cap_dual = c.cap_before;
    d->tol_cap_primal = 0.5;
    f.lp->sol->counters[VRN_SOLCNT_SIMPLEX] = c.iter;
    tol_tighten_after_solve(c.mark, f.e.env, f.lp);
    EXPECT_EQ(d->tol_cap_dual, c.cap_after) << c.mark << " " << c.iter << " " << c.cap_before;
    EXPECT_EQ(d->tol_cap_primal, 0.5);  // a dual-only run tightens the dual cap
  }
  StallFixture f;
  vrnlpdata* d = f.lp->data;
  give_primal_state(f.e, f.lp);
  f.lp->sol->counters[VRN_SOLCNT_SIMPLEX] = 250;
  tol_tighten_after_solve(100, f.e.env, f.lp);
  EXPECT_EQ(d->tol_cap_primal, 1e-6 / 10);
  EXPECT_EQ(d->tol_cap_dual, 1e-6);
  // A reset request switches tightening off and restores the parameters.
  f.lp->work->reset_caps = 1;
  f.e.env->params->p1050 = 2e-6;
  tol_tighten_after_solve(100, f.e.env, f.lp);
  EXPECT_EQ(d->tol_tighten, 0);
  EXPECT_EQ(d->tol_cap_primal, 2e-6);
}

TEST(ToleranceCaps, FollowTheParametersAndTheFirstEnd) {
  StallFixture f;
  vrnlpdata* d = f.lp->data;
  d->tol_cap_primal = 1e-8;  // tightened by an earlier run
  int64_t mark = 5;
  tol_refresh_from_params(&mark, f.e.env, f.lp);
  EXPECT_EQ(mark, -1);
  EXPECT_EQ(d->tol_cap_primal, 1e-8);  // the parameter did not change
  f.e.env->params->p1050 = 3e-7;
  tol_refresh_from_params(&mark, f.e.env, f.lp);
  EXPECT_EQ(d->tol_cap_primal, 3e-7);
  EXPECT_EQ(d->tol_seen_primal, 3e-7);
  tol_note_first_iteration(&mark, 40);
  tol_note_first_iteration(&mark, 90);
  EXPECT_EQ(mark, 40);
}

}  // namespace
