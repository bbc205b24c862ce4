// Final infeasibility measures of a basis in scaled and unscaled terms, the
// downgrade of status 1 to 5 with feasibility flags from the unscaled
// measures, and the degeneracy fractions.
#include <gtest/gtest.h>
#include <math.h>

#include "spx_test_env.h"

namespace {

// Rows 0 'L' (slack 3), 1 'E' (artificial 5), 2 'G' (slack 4); x0 on [0, 4],
// x1 on [0, inf), x2 free. Basis: x0, the artificial, slack 4.
Model measure_model() {
  Model m;
  m.obj = {1, 1, 1};
  m.rhs = {4, 1, 0};
  m.sense = "LEG";
  m.cols = {{1, 0, 1}, {1, 1, 0}, {0, 1, 1}};
  m.lb = {0, 0, -1e30};
  m.ub = {4, 1e30, 1e30};
  return m;
}

struct MeasureFixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  // Each violation is f times its base size; scaled: column factors
  // {0.25, 2, 1}, row factors {4, 0.5, 2}.
  MeasureFixture(double f, bool scaled, int status = 1, double dual_base = 1e-7) {
    lp = measure_model().load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    EXPECT_EQ(spx_add_artificial(lp, 1), 5);
    give_basis(e, lp, VRN_SOL_DUAL, {0, 5, 4}, {1, 0, 3, 0, 1, 1});
    lp->status = status;
    lp->work->free_cols = 1;
    vrnspxsoln* s = lp->sol;
    s->xb[0] = 4 + 5e-7 * f;  // above its upper bound
    s->xb[1] = 1e-8 * f;      // artificial off zero
    s->xb[2] = -3e-7 * f;     // slack below zero
    for (int j = 0; j < 6; ++j) s->dj[j] = 0;
    s->dj[1] = -dual_base * f;  // at its lower bound with a negative reduced cost
    s->dj[2] = 3e-7 * f;        // free, nonzero
    s->pi[0] = 2e-7 * f;        // the nonbasic 'L' slack's price
    if (scaled) {
      vrnlpdata* d = lp->data;
      d->colscale = test_array<double>(e, d->col_cap, 1.0);
      d->rowscale = test_array<double>(e, d->row_cap, 1.0);
      d->colscale[0] = 0.25;
      d->colscale[1] = 2;
      d->rowscale[0] = 4;
      d->rowscale[1] = 0.5;
      d->rowscale[2] = 2;
      d->colscale_act = d->colscale;
      d->rowscale_act = d->rowscale;
    }
  }
  ~MeasureFixture() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
};

struct MeasureCase {
  const char* name;
  double f;
  bool scaled;
  int status_in;
  double dual_base;
  int status_out;
  int pfeas, dfeas;
  double infeas[4];
};

// Scaled: primal max(5e-7, 1e-8, 3e-7) = 5e-7; unscaled max(5e-7 / 0.25,
// 1e-8 * 0.5, 3e-7 * 2) = 2e-6. Dual scaled max(1e-7, 3e-7, 2e-7) = 3e-7;
// unscaled max(1e-7 * 2, 3e-7 * 1, 2e-7 / 4) = 3e-7.
const MeasureCase kMeasureCases[] = {
    {"UnscaledPrimalBeyondTheToleranceDowngrades",
     1,
     true,
     1,
     1e-7,
     5,
     0,
     1,
     {2e-6, 5e-7, 3e-7, 3e-7}},
    {"WithinTheTolerancesStaysOptimal", 0.1, true, 1, 1e-7, 1, 1, 1, {2e-7, 5e-8, 3e-8, 3e-8}},
    {"OtherStatusesStayButGetTheNumbers", 1, true, 2, 1e-7, 2, 1, 1, {2e-6, 5e-7, 3e-7, 3e-7}},
    {"UnscaledProblemHasEqualPairs", 1, false, 1, 1e-7, 1, 1, 1, {5e-7, 5e-7, 3e-7, 3e-7}},
    {"UnscaledDualBeyondTheToleranceDowngrades",
     0.1,
     true,
     1,
     1e-5,
     5,
     1,
     0,
     {2e-7, 5e-8, 2e-6, 1e-6}},
};

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class FinalMeasures : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(FinalMeasures, NumbersStatusAndFlags) {
  const MeasureCase& c = GetParam();
  MeasureFixture fx(c.f, c.scaled, c.status_in, c.dual_base);
  const double pc = spx_final_infeasibilities(fx.e.env, fx.lp);
  const vrnspxsoln* s = fx.lp->sol;
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR(s->infeas[k], c.infeas[k], 1e-8 * c.infeas[k]) << k;  // 4 + 5e-7 keeps 9 digits
  EXPECT_EQ(pc, s->infeas[0]);
  EXPECT_EQ(fx.lp->status, c.status_out);
  EXPECT_EQ(s->primal_feasible, c.pfeas);
  EXPECT_EQ(s->dual_feasible, c.dfeas);
}

INSTANTIATE_TEST_SUITE_P(Table, FinalMeasures, ::testing::ValuesIn(kMeasureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FinalMeasuresDual, SuperbasicDistancesArePrimalViolations) {
  MeasureFixture fx(0, false);
  // Position 0 (x0 at 3) must still reach its lower bound: distance 3;
  // position 2 (slack 4 at 0.5) with a negative value: a slack adds nothing.
  fx.lp->sol->xb[0] = 3;
  fx.lp->sol->xb[2] = 0.5;
  ASSERT_EQ(mapvec_set(fx.e.env, &fx.lp->sol->dsb, 0, 1.0), 0);
  ASSERT_EQ(mapvec_set(fx.e.env, &fx.lp->sol->dsb, 2, -1.0), 0);
  spx_final_infeasibilities(fx.e.env, fx.lp);
  EXPECT_EQ(fx.lp->sol->infeas[1], 3.0);
  EXPECT_EQ(fx.lp->status, 5);
}

TEST(FinalMeasuresDual, NothingWithoutAReadyBasicSolution) {
  MeasureFixture fx(1, true);
  fx.lp->status = 0;
  EXPECT_EQ(spx_final_infeasibilities(fx.e.env, fx.lp), 0.0);
  EXPECT_EQ(fx.lp->sol->infeas[0], 0.0);
}

TEST(FinalMeasuresDual, DegeneracyFractions) {
  MeasureFixture fx(0, false);
  vrnspxsoln* s = fx.lp->sol;
  for (int i = 0; i < 3; ++i) {
    s->lbb[i] = 0;
    s->ubb[i] = 10;
  }
  s->xb[0] = 5e-7;  // at its lower bound within the tolerance
  s->xb[1] = 10;    // at its upper bound
  s->xb[2] = 3;
  EXPECT_DOUBLE_EQ(spx_primal_degeneracy_fraction(fx.e.env, fx.lp), 2.0 / 3);
  s->dj[0] = 5;
  s->dj[1] = 5;
  EXPECT_DOUBLE_EQ(spx_dual_degeneracy_fraction(fx.e.env, fx.lp), 3.0 / 5);
}

}  // namespace
