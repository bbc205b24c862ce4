// The condition estimate: its edge cases (identity, no factor, the limit,
// an empty basis) and, on bases of known condition, an estimate between a
// hundredth of the true infinity-norm condition number and that number.
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "factor_test_env.h"
#include "factor_update_env.h"

namespace {

using namespace varno;
using ftest::UpdateFix;

// The infinity-norm condition number of the basis, from the dense reference.
double true_condition(vrnlp* lp, const std::vector<int32_t>& head) {
  const int32_t m = lp->data->rows;
  ftest::DenseRef ref(lp, head);
  std::vector<long double> rows_b(m, 0.0L), rows_inv(m, 0.0L);
  for (int32_t c = 0; c < m; ++c) {
    WorkColumn col{};
    factor_work_column(lp->data, head[c], &col);
    for (int32_t t = 0; t < col.cnt; ++t) rows_b[col.ind[t]] += fabsl(col.val[t]);
    // Column c of B^-1 adds to the row sums of |B^-1|.
    std::vector<long double> e(m, 0.0L);
    e[c] = 1.0L;
    const std::vector<long double> x = ref.solve(e);
    for (int32_t i = 0; i < m; ++i) rows_inv[i] += fabsl(x[i]);
  }
  long double nb = 0.0L, ni = 0.0L;
  for (int32_t i = 0; i < m; ++i) {
    nb = fmaxl(nb, rows_b[i]);
    ni = fmaxl(ni, rows_inv[i]);
  }
  return static_cast<double>(nb * ni);
}

// Columns scaled by 10^(-spread * j / m): condition numbers up to about
// 10^spread times the base's.
ftest::Matrix scaled_basis(int32_t m, uint32_t seed, double nucleus, double spread) {
  ftest::Matrix a = ftest::random_basis(m, seed, nucleus);
  for (int32_t j = 0; j < m; ++j) {
    const double s = pow(10.0, -spread * j / m);
    for (double& v : a.cols[j].vals) v *= s;
  }
  return a;
}

struct CondCase {
  const char* name;
  int32_t m;
  double nucleus, spread;
  int updates;
  uint32_t seed;
  int narrow;  // the copy index: A 0, B 1, C 2, D 3
};

class CondKnown : public ::testing::TestWithParam<CondCase> {};

TEST_P(CondKnown, EstimateLiesBelowAndNearTheTrueCondition) {
  const CondCase& c = GetParam();
  UpdateFix fx(ftest::with_extra_columns(scaled_basis(c.m, c.seed, c.nucleus, c.spread), c.m,
                                         c.seed + 1),
               c.narrow, c.seed);
  for (int k = 0; k < c.updates; ++k) ASSERT_EQ(fx.pivot(), 0);
  const double kappa = true_condition(fx.lp, fx.head());
  double est = 0.0;
  ASSERT_EQ(factor_condition_estimate(fx.e.env, fx.lp, &est, 1e37), 0);
  EXPECT_LE(est, kappa * (1.0 + 1e-8)) << "true " << kappa;
  EXPECT_GE(est, kappa / 100.0) << "true " << kappa;
  EXPECT_EQ(ftest::debug_check(fx.lp), "") << "the work vectors are clean";
}

const CondCase kCond[] = {
    {"Random100B", 100, 0.2, 0.0, 0, 81, 1},
    {"Spread6Random150A", 150, 0.3, 6.0, 0, 82, 0},
    {"Spread9Random120B", 120, 0.1, 9.0, 0, 83, 1},
    {"Spread4Updated120B", 120, 0.2, 4.0, 25, 84, 1},
    {"Triangular200B", 200, 0.0, 3.0, 0, 85, 1},
    {"Spread9Random120D", 120, 0.1, 9.0, 0, 83, 3},
    {"Spread4Updated120C", 120, 0.2, 4.0, 25, 84, 2},
};

INSTANTIATE_TEST_SUITE_P(Factor, CondKnown, ::testing::ValuesIn(kCond),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CondEdges, IdentityGivesOne) {
  for (const char* senses : {"LLLLL", "GGLLG"}) {
    ftest::Matrix a;
    a.m = 5;
    UpdateFix fx(a, 1, 86, nullptr, senses, {-1, -2, -3, -4, -5});
    double est = 0.0;
    ASSERT_EQ(factor_condition_estimate(fx.e.env, fx.lp, &est, 1e37), 0);
    EXPECT_EQ(est, 1.0) << senses;
  }
}

TEST(CondEdges, NoFactorEmptyBasisAndTheLimit) {
  ftest::FactorEnv e;
  ftest::Matrix a;
  a.m = 2;
  a.cols = {{{0, 1}, {1.0, 1.0}}, {{0, 1}, {1.0, 1.0 + 1e-12}}};
  vrnlp* lp = e.problem(a);
  double est = 0.0;
  EXPECT_EQ(factor_condition_estimate(e.env, lp, &est, 1e37), 1258) << "no record";
  EXPECT_EQ(est, -1.0);
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
  lp->sol->head[0] = 0;
  lp->sol->head[1] = 1;
  double thr = 0.01;
  ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-14), 0);
  ASSERT_EQ(factor_condition_estimate(e.env, lp, &est, 1e37), 0);
  EXPECT_GT(est, 1e11);
  EXPECT_LE(est, true_condition(lp, {0, 1}) * (1 + 1e-8));
  // A nearly singular basis under a small limit: 1e75 with status 0.
  ASSERT_EQ(factor_condition_estimate(e.env, lp, &est, 1e6), 0);
  EXPECT_EQ(est, 1e75);
  EXPECT_EQ(ftest::debug_check(lp), "");
  factor_invalidate(lp);
  EXPECT_EQ(factor_condition_estimate(e.env, lp, &est, 1e37), 1258) << "invalid record";
  EXPECT_EQ(est, -1.0);
  // No rows: norm(y) is held at 1e-13 and the estimate is 0.
  ftest::Matrix none;
  none.m = 0;
  vrnlp* empty = e.problem(none);
  ASSERT_EQ(lp_sol_alloc(e.env, empty, 1), 0);
  ASSERT_EQ(factor_lu(e.env, empty, &thr, 0, nullptr, 1e-11), 0);
  ASSERT_EQ(factor_condition_estimate(e.env, empty, &est, 1e37), 0);
  EXPECT_EQ(est, 0.0);
}

// Row 0 of B holds 1 and two entries of 2^-53: a double row sum rounds
// each addition back to 1, an extended one keeps 1 + 2^-52. The extended
// copies reach the true condition number (1 + 2^-52)^2 to the double; the
// double copies stay below it.
TEST(CondExtended, RowSumsKeepTheBitsADoubleSumRoundsAway) {
  const double e = ldexp(1.0, -53);
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0}, {1.0}}, {{0, 1}, {e, 1.0}}, {{0, 2}, {e, 1.0}}};
  for (int copy = 0; copy < 4; ++copy) {
    UpdateFix fx(a, copy, 88);
    const double kappa = true_condition(fx.lp, fx.head());
    ASSERT_EQ(kappa, 1.0 + ldexp(1.0, -51));
    double est = 0.0;
    ASSERT_EQ(factor_condition_estimate(fx.e.env, fx.lp, &est, 1e37), 0);
    if (copy >= 2) {
      EXPECT_EQ(est, kappa) << "copy " << copy;
    } else {
      EXPECT_LT(est, kappa) << "copy " << copy;
    }
    EXPECT_EQ(ftest::debug_check(fx.lp), "");
  }
}

TEST(CondEdges, FailedAllocationGives1001) {
  for (int copy : {1, 3}) {  // B, and D with extended work vectors
    ftest::Matrix a;
    a.m = 3;
    UpdateFix fx(a, copy, 87, nullptr, "LLL", {-1, -2, -3});
    double est = 0.0;
    fx.e.alloc.arm(1, false);
    EXPECT_EQ(factor_condition_estimate(fx.e.env, fx.lp, &est, 1e37), 1001);
    fx.e.alloc.disarm();
    EXPECT_EQ(est, -1.0);
    EXPECT_EQ(factor_condition_estimate(fx.e.env, fx.lp, &est, 1e37), 0);
    EXPECT_EQ(est, 1.0);
  }
}

}  // namespace
