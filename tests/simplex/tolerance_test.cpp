// Tolerance rules: the two ladders and the raise as tables compared with the
// formulas' own doubles, the Markowitz raise, and the residual fits against
// residuals computed by the dense oracle.
#include <gtest/gtest.h>
#include <math.h>

#include "dense_oracle.h"
#include "runtime/ticks.h"
#include "spx_test_env.h"

namespace {

struct Step {
  double in;
  double out;
};

void expect_steps(void (*rule)(double*), const std::vector<Step>& steps, const char* name) {
  for (const Step& s : steps) {
    double x = s.in;
    rule(&x);
    EXPECT_EQ(x, s.out) << name << " from " << s.in;
  }
}

TEST(Tolerances, FineLadder) {
  expect_steps(spx_tol_lower_fine,
               {{1e-5, fmax(1e-6, 1e-5 / 10)},
                {1.0000002e-6, 1e-6},
                {1e-6, fmax(1e-7, 1e-6 / 3.17)},
                {3e-7, 1e-7},
                {1e-7, fmax(1e-8, 1e-7 / 1.33)},
                {1e-8, fmax(1e-9, 1e-8 / 1.16)},
                {1.00002e-8, 1e-8},
                {1e-9, 0.9 * 1e-9 + 1e-11},
                {1e-10, 1e-10 / 1.01},
                {0.0, 0.0}},
               "fine");
  double x = 1e-9;
  spx_tol_lower_fine(&x);
  EXPECT_NEAR(x, 9.1e-10, 1e-24);
  x = 1e-6;
  spx_tol_lower_fine(&x);
  EXPECT_NEAR(x, 3.1546e-7, 1e-11);
  x = 1e-7;
  spx_tol_lower_fine(&x);
  EXPECT_NEAR(x, 7.5188e-8, 1e-12);
}

TEST(Tolerances, CoarseLadderAndRaise) {
  expect_steps(spx_tol_lower_coarse,
               {{1e-6, fmax(1e-7, 1e-6 / 10)},
                {1e-7, fmax(1e-9, 1e-7 / 4.64)},
                {1e-9, 0.5 * 1e-9 + 5e-12},
                {1e-11, 1e-11 / 1.01},
                {1.0001e-6, fmax(1e-7, 1.0001e-6 / 10)}},
               "coarse");
  expect_steps(spx_tol_raise,
               {{5e-5, fmin(1e-4, 2 * 5e-5)}, {2e-4, 2e-4 * 1.1}, {1e-6, 2 * 1e-6}, {9e-5, 1e-4}},
               "raise");
  double x = 1e-7;
  spx_tol_lower_coarse(&x);
  EXPECT_NEAR(x, 2.1552e-8, 1e-12);
}

TEST(Tolerances, MarkowitzRaise) {
  const Step steps[] = {{0.01, 0.1}, {0.1, 0.1 + 0.1}, {0.95, 0.99999}, {0.99999, 0.99999}};
  for (const Step& s : steps) {
    double t = s.in;
    EXPECT_EQ(spx_raise_markowitz_tol(&t), s.in);
    EXPECT_EQ(t, s.out) << s.in;
  }
  double t = 0.01;
  spx_raise_markowitz_tol(&t);
  spx_raise_markowitz_tol(&t);
  EXPECT_EQ(t, 0.2);
}

// A 2-row model with a basis of column 0 and the 'L' slack; the stored
// duals and basic values are perturbed so that the residuals are known.
struct ResidualFixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  ResidualFixture() {
    Model m;
    m.obj = {2.0, 1.0};
    m.rhs = {4.0, 3.0};
    m.sense = "LE";
    m.cols = {{1.0, 2.0}, {1.0, 1.0}};
    m.lb = {0.0, 0.0};
    m.ub = {10.0, 10.0};
    lp = m.load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    give_basis(e, lp, VRN_SOL_DUAL, {0, 2}, {1, 0, 1});
    const oracle::Working w = oracle::working_of(lp);
    const oracle::BasisValues b = oracle::basis_values(w, {0, 2}, {0, 0, 0}, w.cost);
    vrnspxsoln* s = lp->sol;
    for (int i = 0; i < 2; ++i) {
      s->xb[i] = static_cast<double>(b.xb[i]);
      s->pi[i] = static_cast<double>(b.pi[i]);
      s->cb[i] = static_cast<double>(w.cost[s->head[i]]);
      lp->work->vec[i] = lp->data->rhs[i];
    }
  }
  ~ResidualFixture() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
};

TEST(Tolerances, ResidualFitsOutsidePhaseOne) {
  ResidualFixture f;
  detclock* t = default_tick_counter();
  // Exact duals: nothing to fit, the tolerance stays.
  double tol = 1e-9;
  spx_dual_residual_tol(f.lp, &tol, t);
  EXPECT_EQ(tol, 1e-9);
  // Column 0 reads (1, 2): a dual off by 2.5e-8 in row 1 leaves c_B - a'pi
  // = -5e-8, doubled to 1e-7.
  f.lp->sol->pi[1] += 2.5e-8;
  spx_dual_residual_tol(f.lp, &tol, t);
  EXPECT_NEAR(tol, 1e-7, 1e-15);
  f.lp->sol->pi[1] += 1e-3;  // capped at 1e-6 (the old value is below 9.999999e-7)
  spx_dual_residual_tol(f.lp, &tol, t);
  EXPECT_EQ(tol, 1e-6);
  spx_dual_residual_tol(f.lp, &tol, t);  // ten times an old value of 1e-6
  EXPECT_EQ(tol, 10 * 1e-6);
  // Primal side: a basic value off by 1e-9 gives a residual of 2e-9 in the
  // rows of column 0 (1e-9 and 2e-9), doubled: 4e-9.
  double ptol = 1e-9;
  f.lp->sol->xb[0] += 1e-9;
  spx_primal_residual_tol(f.lp, &ptol, t);
  EXPECT_NEAR(ptol, 4e-9, 1e-15);
}

TEST(Tolerances, FirstFitInPhaseOneMayLower) {
  ResidualFixture f;
  auto* p = static_cast<vrnprimalstate*>(mem_calloc(f.e.env->allocator, 1, sizeof(vrnprimalstate)));
  f.lp->primal = p;
  p->phase = 1;
  double tol = 1e-6;
  spx_dual_residual_tol(f.lp, &tol, default_tick_counter());
  EXPECT_EQ(tol, 1e-10);  // exact duals: the first fit lowers to the floor
  EXPECT_EQ(p->residual_adjusted, 1);
  tol = 1e-6;
  spx_dual_residual_tol(f.lp, &tol, default_tick_counter());
  EXPECT_EQ(tol, 1e-6);  // later fits only raise
}

}  // namespace
