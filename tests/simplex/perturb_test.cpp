// Perturbation and shifting: sizes from VRN_PARAM_EPPER, the exact draws of
// the environment's generator (replayed here by the generator's own rule),
// the messages, removal giving back the problem's costs, bounds and
// right-hand sides bit for bit, and the shift rules.
#include <gtest/gtest.h>
#include <math.h>

#include "runtime/random.h"
#include "runtime/ticks.h"
#include "spx_test_env.h"

namespace {

// The environment's generator: x <- x a + c (mod 2^64), a draw is bits 32
// to 62 of the new state times 2^-31.
struct Draws {
  uint64_t x;
  double next() {
    x = x * 0x5851f42d4c957f2dULL + 0x14057b7ef767814fULL;
    return static_cast<double>((x >> 32) & 0x7fffffffULL) * 0x1p-31;
  }
};

// Rows L, G, E; x0 on [0, 4], x1 on [-1, 2], x2 on [0, inf), x3 free, x4
// on [1, 3]. Basic: x0, x3 and the 'G' slack (6); x1 at its upper bound, x2
// and the 'L' slack (5) at their lower bounds, x4 superbasic at 2.5.
Model pert_model(int objsen) {
  Model m;
  m.objsen = objsen;
  m.obj = {1.0, -2.0, 0.5, 3.0, 1.5};
  m.rhs = {5.0, 1.0, 2.0};
  m.sense = "LGE";
  m.cols = {{1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {2, 0, 1}};
  m.lb = {0.0, -1.0, 0.0, -1e30, 1.0};
  m.ub = {4.0, 2.0, 1e30, 1e30, 3.0};
  return m;
}

const std::vector<int> kPerturbStat = {1, 2, 0, 1, 3, 0, 1};

struct PertFixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  explicit PertFixture(int objsen = 1) {
    lp = pert_model(objsen).load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    give_basis(e, lp, VRN_SOL_DUAL, {0, 3, 6}, kPerturbStat);
    EXPECT_EQ(mapvec_set(e.env, &lp->sol->psb, 4, 2.5), 0);
    for (int j = 0; j < 7; ++j) lp->sol->dj[j] = 0.0;
    give_dual_state(e, lp);
    give_primal_state(e, lp);
  }
  ~PertFixture() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  Draws draws() const {
    uint64_t s = 0;
    env_rand_get_state(e.env, &s);
    return Draws{s};
  }
  uint64_t state() const {
    uint64_t s = 0;
    env_rand_get_state(e.env, &s);
    return s;
  }
};

class CostPerturbation : public ::testing::TestWithParam<int> {};

TEST_P(CostPerturbation, DrawsAndAmountsAndRemoval) {
  const int sense = GetParam();
  PertFixture f(sense);
  vrndualstate* ds = f.lp->dual;
  const vrnlpdata* d = f.lp->data;
  Draws dr = f.draws();
  // Nonbasic structural 1 (upper), 2 (lower), 4 (superbasic: drawn, unchanged),
  // then the nonbasic slack 5.
  double expect[7];
  for (int j = 0; j < 7; ++j) expect[j] = ds->cost[j];
  double correction = 0.0;
  for (int j : {1, 2, 4, 5}) {
    const double u1 = dr.next();
    const double u2 = dr.next();
    const double delta = (u1 + 0.01 * u2) * sense * 1e-6;
    if (kPerturbStat[j] == 2) {
      expect[j] -= delta;
      correction += d->ub[j] * delta;
    } else if (kPerturbStat[j] == 0) {
      expect[j] += delta;
      if (j < 5) correction -= d->lb[j] * delta;
    }
  }
  perturb_costs(&ds->perturb, f.e.env, f.lp);
  EXPECT_EQ(f.state(), dr.x) << "exactly eight draws";
  for (int j = 0; j < 7; ++j) EXPECT_EQ(ds->cost[j], expect[j]) << j;
  EXPECT_EQ(f.lp->work->obj_correction, correction);
  EXPECT_EQ(ds->perturb.perturbed, 1);
  EXPECT_EQ(ds->tol_opt_sec2, 1e-6 / 1000);  // the size below 1000 x the tolerance
  EXPECT_EQ(ds->tol_opt_sec1, 1e-6 / 1000);
  EXPECT_EQ(SpxEnv::take(f.e.results), "Perturbation started.\n");
  perturb_remove(nullptr, f.e.env, f.lp);
  EXPECT_EQ(SpxEnv::take(f.e.results), "Removing perturbation.\n");
  for (int j = 0; j < 5; ++j) EXPECT_EQ(ds->cost[j], d->obj[j]);
  for (int j = 5; j < 7; ++j) EXPECT_EQ(ds->cost[j], 0.0);
  EXPECT_EQ(f.lp->work->obj_correction, 0.0);
  EXPECT_EQ(ds->perturb.perturbed, 0);
  EXPECT_EQ(f.lp->work->obj_limit, 1e75);  // the upper limit, or minus the lower one
}

INSTANTIATE_TEST_SUITE_P(Senses, CostPerturbation, ::testing::Values(1, -1));

struct SizeCase {
  double epper;
  double sizes[3];
};

TEST(Perturbation, SizesFromTheParameter) {
  const SizeCase cases[] = {{1e-6, {1e-6, 1e-6 / 10, 1e-6 / 10 / 10}},
                            {1e-3, {1e-3, 1e-6, 1e-6 / 10}}};
  for (const SizeCase& c : cases) {
    PertFixture f;
    f.e.env->params->epper = c.epper;
    vrnperturb rec;
    perturb_rec_init(&rec, f.e.env);
    for (int k = 0; k < 3; ++k) {
      perturb_costs(&rec, f.e.env, f.lp);
      EXPECT_EQ(rec.magnitude, c.sizes[k]) << c.epper << " start " << k + 1;
      EXPECT_EQ(rec.count, k + 1);
    }
    EXPECT_EQ(SpxEnv::take(f.e.results),
              "Perturbation started.\nReperturbation started.\nReperturbation started.\n");
  }
}

TEST(Perturbation, BoundsOfBasicVariablesAndRemoval) {
  PertFixture f;
  vrnprimalstate* ps = f.lp->primal;
  const vrnlpdata* d = f.lp->data;
  f.lp->sol->kind = VRN_SOL_PRIMAL;
  Draws dr = f.draws();
  const double lo0 = 0.0 - dr.next() * 1e-6;
  const double up0 = 4.0 + dr.next() * 1e-6;
  const double rhs1 = 1.0 + -1.0 * dr.next() * 1e-6;  // the basic 'G' slack
  perturb_bounds(&ps->perturb, f.e.env, f.lp);
  EXPECT_EQ(f.state(), dr.x) << "x3 is free: no draw for it";
  EXPECT_EQ(ps->lb[0], lo0);
  EXPECT_EQ(ps->ub[0], up0);
  EXPECT_EQ(ps->lb[3], -1e20);
  EXPECT_EQ(ps->rhs[1], rhs1);
  EXPECT_EQ(ps->rhs[0], 5.0);
  EXPECT_EQ(ps->tol_feas_sec2, 1e-6 / 100);  // the size below 100 x the tolerance
  EXPECT_EQ(SpxEnv::take(f.e.results), "Perturbation started.\n");
  // A superbasic below its bound after the run becomes nonbasic there.
  f.lp->sol->psb.values[0] = 0.5;
  perturb_remove(nullptr, f.e.env, f.lp);
  EXPECT_EQ(SpxEnv::take(f.e.results), "Removing perturbation.\n");
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(ps->lb[j], d->lb[j]);
    EXPECT_EQ(ps->ub[j], d->ub[j]);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ps->rhs[i], d->rhs[i]);
  EXPECT_EQ(f.lp->sol->stat[4], 0);
  EXPECT_EQ(f.lp->sol->psb.length, 0);
  EXPECT_EQ(f.lp->work->obj_limit, -1e75);
}

TEST(Perturbation, ShiftRemovalMessagesAndTolerances) {
  PertFixture f;
  vrndualstate* ds = f.lp->dual;
  f.lp->sol->dj[2] = -5e-6;
  ASSERT_EQ(shift_cost_one(&ds->perturb, f.lp, 2), 1);
  const double d3 = ds->tol_opt_sec1;
  perturb_remove(nullptr, f.e.env, f.lp);
  EXPECT_EQ(SpxEnv::take(f.e.results), "Removing shift (1).\n");
  double lowered = d3;
  spx_tol_lower_coarse(&lowered);
  EXPECT_EQ(ds->tol_opt_sec1, lowered);
  EXPECT_EQ(ds->tol_opt_sec2, lowered);
  EXPECT_EQ(ds->perturb.shifts, 0);
  // The primal side prints the shift count only when no state is perturbed.
  f.lp->sol->kind = VRN_SOL_PRIMAL;
  f.lp->primal->perturb.shifts = 3;
  ds->perturb.perturbed = 1;
  perturb_remove(nullptr, f.e.env, f.lp);
  EXPECT_EQ(SpxEnv::take(f.e.results), "Removing perturbation.\n");
  f.e.env->params->simdisplay = 0;
  ds->perturb.perturbed = 0;
  perturb_remove(nullptr, f.e.env, f.lp);
  EXPECT_EQ(SpxEnv::take(f.e.results), "");
}

struct ShiftCase {
  double dj;
  double shift;  // 0: none
};

// D4 = 1e-6: d in [-D4, 0) stays; [-10 D4, -D4) gains 10 D4; below, 0.
TEST(Shifting, CostShiftsOfTheDualInfeasible) {
  const ShiftCase cases[] = {{-0.5e-6, 0.0}, {-5e-6, -10 * 1e-6}, {-3e-5, -3e-5}};
  for (const ShiftCase& c : cases) {
    PertFixture f;
    vrndualstate* ds = f.lp->dual;
    f.lp->sol->dj[2] = c.dj;
    const double cost = ds->cost[2];
    shift_costs(&ds->perturb, f.lp, default_tick_counter());
    EXPECT_EQ(f.lp->sol->dj[2], c.dj - c.shift) << c.dj;
    EXPECT_EQ(ds->cost[2], cost - c.shift) << c.dj;
    EXPECT_EQ(ds->perturb.shifts, c.shift == 0.0 ? 0 : 1);
  }
  PertFixture f;
  vrndualstate* ds = f.lp->dual;
  f.lp->sol->dj[2] = -2000.0;
  EXPECT_EQ(shift_cost_one(&ds->perturb, f.lp, 2), 0);  // beyond 1000: refused
  EXPECT_EQ(f.lp->sol->dj[2], -2000.0);
  perturb_rec_set_shifting(&ds->perturb, 0);
  f.lp->sol->dj[2] = -5e-6;
  shift_costs(&ds->perturb, f.lp, default_tick_counter());
  EXPECT_EQ(f.lp->sol->dj[2], -5e-6);
}

TEST(Shifting, BoundShiftsOfTheInfeasibleBasics) {
  PertFixture f;
  vrnprimalstate* ps = f.lp->primal;
  vrnspxsoln* s = f.lp->sol;
  // Position 0 (x0) above its upper bound 4, position 2 (the 'G' slack) below 0.
  s->xb[0] = 4.5;
  s->lbb[0] = 0.0;
  s->ubb[0] = 4.0;
  s->xb[1] = 0.0;
  s->lbb[1] = -1e20;
  s->ubb[1] = 1e20;
  s->xb[2] = -3e-6;
  s->lbb[2] = 0.0;
  s->ubb[2] = 1e20;
  shift_bounds(&ps->perturb, f.lp, default_tick_counter());
  EXPECT_EQ(s->ubb[0], 4.5);
  EXPECT_EQ(ps->ub[0], 4.5);
  EXPECT_EQ(s->xb[2], -3e-6 + 10 * 1e-6);  // at least ten times the tolerance
  EXPECT_EQ(ps->rhs[1], 1.0 + 10 * 1e-6 * -1.0);  // the slack's coefficient is -1
  EXPECT_EQ(ps->perturb.shifts, 2);
  s->xb[0] = 5000.0;
  EXPECT_EQ(shift_bound_one(&ps->perturb, f.lp, 0), 0);  // refused, still counted
  EXPECT_EQ(ps->perturb.shifts, 3);
}

TEST(Shifting, SuperbasicsOutsideTheirBoundsBecomeNonbasic) {
  PertFixture f;
  vrnprimalstate* ps = f.lp->primal;
  ps->lb[4] = 2.75;  // the superbasic at 2.5 now lies below its working bound
  shift_superbasics_to_bounds(&ps->perturb, f.lp, default_tick_counter());
  EXPECT_EQ(ps->lb[4], 2.5);
  EXPECT_EQ(f.lp->sol->stat[4], 0);
  EXPECT_EQ(f.lp->sol->psb.length, 0);
  EXPECT_EQ(ps->perturb.shifts, 1);
}

TEST(Perturbation, OneVariableExtensions) {
  PertFixture f;
  vrndualstate* ds = f.lp->dual;
  Draws dr = f.draws();
  const double delta = (dr.next() + 0.01 * dr.next()) * 1e-6;
  f.lp->sol->dj[2] = 0.25;
  perturb_cost_one(&ds->perturb, f.e.env, f.lp, 2);
  EXPECT_EQ(ds->cost[2], 0.5 + delta);
  EXPECT_EQ(f.lp->sol->dj[2], 0.25 + delta);
  perturb_cost_one(&ds->perturb, f.e.env, f.lp, 2);  // already perturbed: no draw
  EXPECT_EQ(f.state(), dr.x);
  vrnprimalstate* ps = f.lp->primal;
  const double lo = -1.0 - dr.next() * 1e-6;
  const double up = 2.0 + dr.next() * 1e-6;
  perturb_bounds_one(&ps->perturb, f.e.env, f.lp, 1);
  EXPECT_EQ(ps->lb[1], lo);
  EXPECT_EQ(ps->ub[1], up);
  perturb_bounds_one(&ps->perturb, f.e.env, f.lp, 1);
  EXPECT_EQ(f.state(), dr.x);
}

}  // namespace
