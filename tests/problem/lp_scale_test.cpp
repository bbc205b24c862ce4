// Scaling: the round trip restores every stored value bit for bit in both
// modes, the scaled data follow the factors, factors are limited and rounded
// as the edge cases below say, and memory shortage leaves the problem
// unscaled with a warning.
#include "problem/lp_scale.h"

#include <math.h>

#include "lp_copies_fixture.h"

namespace {

bool power_of_two(double v) {
  int e = 0;
  return v > 0.0 && frexp(v, &e) == 0.5;
}

struct ScaledProblem {
  ProblemEnv e;
  vrnenv* env = internal_env(e.env);
  VRNLP lp = VRNcreateprob(e.env, nullptr, "wide");
  ScaledProblem() {
    EXPECT_EQ(WideModel().load(e.env, lp), 0);
    give_start(env, lp);
  }
  ~ScaledProblem() { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }
};

class ScaleRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(ScaleRoundTrip, UnscalingRestoresEveryValueBitForBit) {
  ScaledProblem p;
  const ModelSnapshot before = ModelSnapshot::of(p.lp);
  const std::vector<double> start = start_values(p.lp);

  lp_scale(p.env, p.lp, GetParam());
  ASSERT_TRUE(lp_is_scaled(p.lp));
  const vrnlpdata* d = p.lp->data;
  EXPECT_EQ(d->scale_mode, GetParam());
  const double* r = d->rowscale_act;
  const double* c = d->colscale_act;
  for (int i = 0; i < d->rows; ++i) EXPECT_TRUE(power_of_two(r[i])) << "row " << i;
  for (int j = 0; j < d->icols; ++j) EXPECT_TRUE(power_of_two(c[j])) << "column " << j;
  // The scaled problem is the equivalent one the factors describe.
  const ModelSnapshot scaled = ModelSnapshot::of(p.lp);
  for (int j = 0, k = 0; j < d->icols; ++j) {
    for (int64_t q = d->matbeg[j]; q < d->matbeg[j] + d->matcnt[j]; ++q, ++k) {
      EXPECT_EQ(scaled.val[k], before.val[k] / (r[d->matind[q]] * c[j]));
    }
    EXPECT_EQ(scaled.obj[j], before.obj[j] / c[j]);
    if (before.lb[j] > -1e20) EXPECT_EQ(scaled.lb[j], before.lb[j] * c[j]);
    if (before.ub[j] < 1e20) EXPECT_EQ(scaled.ub[j], before.ub[j] * c[j]);
    EXPECT_EQ(p.lp->start->cprim[j], start[j] * c[j]);
  }
  EXPECT_EQ(scaled.lb[1], -1e20) << "an infinite bound keeps its value";
  EXPECT_EQ(scaled.rhs[2], 0.0);
  for (int i = 0; i < d->rows; ++i) EXPECT_EQ(scaled.rhs[i], before.rhs[i] / r[i]);
  EXPECT_FALSE(same_bits(scaled.val, before.val));

  lp_unscale(p.env, p.lp);
  EXPECT_FALSE(lp_is_scaled(p.lp));
  EXPECT_TRUE(lp_has_scale_factors(p.lp)) << "factors stay for a later re-application";
  expect_same_model(ModelSnapshot::of(p.lp), before);
  EXPECT_TRUE(same_bits(start_values(p.lp), start));

  // Same mode again: the kept factors are applied once more; the caller's
  // unscale then drops them.
  lp_scale(p.env, p.lp, GetParam());
  EXPECT_TRUE(same_bits(ModelSnapshot::of(p.lp).val, scaled.val));
  EXPECT_EQ(VRNunscaleprob(p.e.env, p.lp), 0);
  EXPECT_FALSE(lp_has_scale_factors(p.lp));
  EXPECT_EQ(d->scale_mode, -1);
  expect_same_model(ModelSnapshot::of(p.lp), before);
  EXPECT_TRUE(same_bits(start_values(p.lp), start));
}

INSTANTIATE_TEST_SUITE_P(Modes, ScaleRoundTrip, ::testing::Values(0, 1), [](const auto& info) {
  return info.param == 0 ? "Equilibration" : "Geometric";
});

struct RoundCase {
  double raw, stored;
};
constexpr RoundCase kRoundCases[] = {
    {3.0, 2.0},  {3.1, 4.0},  {0.7, 0.5},       {1.0, 1.0},           {1.5, 1.0},
    {0.75, 1.0}, {10.0, 8.0}, {1000.0, 1024.0}, {1e-3, 1.0 / 1024.0},
};

TEST(ScaleFactors, RoundToTheNearestPowerOfTwoWithinTheBand) {
  for (const RoundCase& c : kRoundCases) {
    EXPECT_EQ(lp_scale_round_factor(c.raw), c.stored) << c.raw;
  }
  for (double v : {1e300, 1e-300, 5e74, 3e-70}) {
    const double p = lp_scale_round_factor(v);
    const double clamped = fmin(fmax(v, 1e-75), 1e75);
    EXPECT_TRUE(power_of_two(p)) << v;
    EXPECT_GE(clamped / p, 0.75) << v;
    EXPECT_LE(clamped / p, 1.5) << v;
  }
  EXPECT_EQ(lp_scale_round_factor(NAN), 1.0);
}

struct LimitCase {
  const char* what;
  double s, l, u, limited;
};
constexpr double kFeas = 1e-6;
constexpr LimitCase kLimitCases[] = {
    {"factor at the infinity", 1e21, -1e20, 1e20, 1e19},
    {"finite upper bound pushed to the clamp", 1e3, 0.0, 1e18, 10.0},
    {"finite lower bound pushed to the clamp", 1e3, -1e18, 0.0, 10.0},
    {"bound range squeezed below 2e-10", 1e-12, 0.0, 1.0, 2.1000000000000002e-10},
    {"narrow range blown past the tolerance", 1e6, 0.0, 1e-9, kFeas / (2.1 * 1e-9)},
    {"narrow range within the tolerance", 10.0, 0.0, 1e-9, 10.0},
    {"fixed column", 1e6, 3.0, 3.0, 1e6},
    {"ordinary column", 4.0, -1.0, 1.0, 4.0},
};

TEST(ScaleFactors, ColumnLimits) {
  for (const LimitCase& c : kLimitCases) {
    EXPECT_EQ(lp_scale_limit_column_factor(c.s, c.l, c.u, kFeas), c.limited) << c.what;
  }
  // The limited factor of the [0, 1e18] column is stored as 8.
  EXPECT_EQ(lp_scale_round_factor(lp_scale_limit_column_factor(1e3, 0.0, 1e18, kFeas)), 8.0);
}

TEST(ScaleStates, WellScaledMatrixStaysUnscaledForGood) {
  ProblemEnv e;
  vrnenv* env = internal_env(e.env);
  VRNLP lp = VRNcreateprob(e.env, nullptr, "tame");
  SmallModel m;  // entries 1, 2, 3, -1
  ASSERT_EQ(m.load(e.env, lp), 0);
  EXPECT_FALSE(lp_matrix_needs_scaling(lp->data));
  lp_scale(env, lp, 0);
  EXPECT_EQ(lp->data->scale_mode, -2);
  EXPECT_FALSE(lp_has_scale_factors(lp));
  lp_scale(env, lp, 1);
  EXPECT_EQ(lp->data->scale_mode, -2);
  EXPECT_FALSE(lp_is_scaled(lp));
  // Removing the scaling forgets the verdict.
  EXPECT_EQ(VRNunscaleprob(e.env, lp), 0);
  EXPECT_EQ(lp->data->scale_mode, -1);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

TEST(ScaleStates, ProblemWithoutRowsLosesItsFactors) {
  ScaledProblem p;
  lp_scale(p.env, p.lp, 0);
  VRNLP empty = VRNcreateprob(p.e.env, nullptr, "no rows");
  const double obj[2] = {1.0, 2.0}, lb[2] = {0.0, 0.0}, ub[2] = {1.0, 1.0};
  ASSERT_EQ(VRNcopylp(p.e.env, empty, 2, 0, 1, obj, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, lb, ub, nullptr),
            0);
  ASSERT_EQ(lp_copy_scaling(p.env, empty, p.lp), 0);
  ASSERT_TRUE(lp_has_scale_factors(empty));
  EXPECT_EQ(empty->data->scale_mode, 0);
  EXPECT_FALSE(lp_is_scaled(empty)) << "copied factors are not applied";
  lp_scale(p.env, empty, 0);
  EXPECT_FALSE(lp_has_scale_factors(empty));
  EXPECT_EQ(empty->data->scale_mode, -1);
  EXPECT_EQ(VRNfreeprob(p.e.env, &empty), 0);
}

TEST(ScaleStates, DiscardingScaledDataUnscalesIt) {
  // A change that discards scaling (here the advanced-start reset) must not
  // leave scaled values behind without their factors.
  ScaledProblem p;
  const ModelSnapshot before = ModelSnapshot::of(p.lp);
  lp_scale(p.env, p.lp, 1);
  ASSERT_TRUE(lp_is_scaled(p.lp));
  lp_invalidate(p.env, p.lp, 67);
  EXPECT_FALSE(lp_has_scale_factors(p.lp));
  expect_same_model(ModelSnapshot::of(p.lp), before);
}

TEST(ScaleStates, RoomForNewRowsAndColumnsBringsFactorOne) {
  ScaledProblem p;
  lp_scale(p.env, p.lp, 1);
  ASSERT_TRUE(lp_is_scaled(p.lp));
  const vrnlpdata* d = p.lp->data;
  const int32_t old_cols = d->col_cap, old_rows = d->row_cap;
  ASSERT_EQ(lp_reserve(p.env, p.lp, old_cols + 50, old_rows + 50, d->nz_cap, 0), 0);
  ASSERT_TRUE(lp_is_scaled(p.lp));
  for (int32_t j = old_cols; j < d->col_cap; ++j) ASSERT_EQ(d->colscale_act[j], 1.0) << j;
  for (int32_t i = old_rows; i < d->row_cap; ++i) ASSERT_EQ(d->rowscale_act[i], 1.0) << i;
}

TEST(ScaleStates, RangeColumnBuiltWhileScaledUnscalesToItsRange) {
  ProblemEnv e;
  vrnenv* env = internal_env(e.env);
  WideModel m;
  m.sense[2] = 'R';
  const double rng[3] = {0.0, 0.0, 3.0};
  VRNLP lp = VRNcreateprob(e.env, nullptr, "ranged");
  ASSERT_EQ(VRNcopylp(e.env, lp, m.cols, m.rows, m.objsen, m.obj, m.rhs, m.sense, m.beg, m.cnt,
                      m.ind, m.val, m.lb, m.ub, rng),
            0);
  lp_scale(env, lp, 0);
  ASSERT_TRUE(lp_is_scaled(lp));
  ASSERT_NE(lp->data->rowscale_act[2], 1.0);
  ASSERT_EQ(lp_build_range_columns(env, lp), 0);
  const vrnlpdata* d = lp->data;
  ASSERT_EQ(d->icols, 5);
  EXPECT_EQ(d->colscale_act[4], 1.0 / d->rowscale_act[2]);
  lp_unscale(env, lp);
  EXPECT_EQ(d->ub[4], 3.0);
  EXPECT_EQ(d->matval[d->matbeg[4]], -1.0);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

void capture_lp_scale(void* handle, const char* text) {
  *static_cast<std::string*>(handle) += text;
}

TEST(ScaleStates, MemoryShortageLeavesTheProblemUnscaledWithAWarning) {
  for (int mode : {0, 1}) {
    for (int k = 1;; ++k) {
      ScaledProblem p;
      std::string warnings;
      ASSERT_EQ(VRNaddfuncdest(p.e.env, p.env->chan_warning, &warnings, capture_lp_scale), 0);
      const ModelSnapshot before = ModelSnapshot::of(p.lp);
      p.e.alloc.arm(k, false);
      lp_scale(p.env, p.lp, mode);
      p.e.alloc.disarm();
      if (p.e.alloc.injected == 0) {
        EXPECT_TRUE(lp_is_scaled(p.lp));
        break;
      }
      EXPECT_FALSE(lp_has_scale_factors(p.lp)) << "mode " << mode << " k=" << k;
      EXPECT_EQ(p.lp->data->scale_mode, -1);
      EXPECT_EQ(warnings, "Not enough memory to scale.\n");
      expect_same_model(ModelSnapshot::of(p.lp), before);
    }
  }
}

}  // namespace
