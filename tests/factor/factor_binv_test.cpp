// Rows of the basis inverse: the pivot row through the kept row spike
// (plain and counted) against the dense reference, the spike computed once
// per column, and the row of the last pivot added into a dense vector,
// alike whether the basis was reached by an update or a factorisation.
#include <gtest/gtest.h>

#include <vector>

#include "factor_test_env.h"
#include "factor_update_env.h"

namespace {

using namespace varno;
using ftest::UpdateFix;

std::vector<long double> unit(int32_t m, int32_t i) {
  std::vector<long double> e(m, 0.0L);
  e[i] = 1.0L;
  return e;
}

std::vector<double> densify(const vrnsvec& v, int32_t m) {
  std::vector<double> d(m, 0.0);
  for (int32_t t = 0; t < v.length; ++t) d[v.indices[t]] += v.values[t];
  return d;
}

class PivotRow : public ::testing::TestWithParam<int> {};  // updates made first

TEST_P(PivotRow, MatchesTheReferenceAndKeepsTheSpike) {
  UpdateFix fx(ftest::with_extra_columns(ftest::random_basis(200, 51, 0.3), 200, 52), 1, 51);
  for (int k = 0; k < GetParam(); ++k) ASSERT_EQ(fx.pivot(), 0);
  const int32_t m = fx.m;
  ftest::DenseRef ref(fx.lp, fx.head());
  auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(fx.lp->factor);
  std::vector<int32_t> oi(m), oi2(m);
  std::vector<double> ov(m), ov2(m);
  for (int32_t r : {0, m / 3, m - 1}) {
    const std::vector<long double> row = ref.solve_t(unit(m, r));
    const double tol = 1e-11 * fmax(1.0, ftest::max_abs(row));
    detclock c1{0, 0}, c2{0, 0}, c3{0, 0};
    vrnsvec out{0, oi.data(), ov.data()};
    factor_btran_pivot_row(fx.lp->factor, &out, r, &c1);
    const std::vector<double> y = densify(out, m);
    for (int32_t i = 0; i < m; ++i) ASSERT_NEAR(y[i], static_cast<double>(row[i]), tol) << r;
    for (int32_t t = 0; t < out.length; ++t) EXPECT_GT(fabs(out.values[t]), 1e-13);
    EXPECT_EQ(f->row_spike_col, r);
    // The kept spike is reused: the row spike costs nothing now.
    factor_row_spike(fx.lp->factor, r, &c2);
    EXPECT_EQ(c2.count, 0u);
    // The counted twin: the same row and spike; it reuses the spike too.
    int64_t used = 0;
    vrnsvec out2{0, oi2.data(), ov2.data()};
    factor_btran_pivot_row_counted(fx.lp->factor, &out2, r, &used, &c3);
    ASSERT_EQ(out2.length, out.length);
    for (int32_t t = 0; t < out.length; ++t) {
      EXPECT_EQ(out2.indices[t], out.indices[t]);
      EXPECT_EQ(out2.values[t], out.values[t]);
    }
    EXPECT_LT(c3.count, c1.count) << "the second call skips the spike";
    EXPECT_EQ(ftest::debug_check(fx.lp), "");
  }
  // Counted from scratch: the count covers the U rows, the update records
  // and the L entries used, so it is positive for a row with entries.
  f->row_spike.length = 0;
  int64_t used = 0;
  vrnsvec out{0, oi.data(), ov.data()};
  factor_btran_pivot_row_counted(fx.lp->factor, &out, m / 2, &used, fx.clock());
  EXPECT_GT(used, 0);
  EXPECT_EQ(ftest::debug_check(fx.lp), "");
}

INSTANTIATE_TEST_SUITE_P(Factor, PivotRow, ::testing::Values(0, 1, 25));

// y += x * row of the last pivot: from the newest record after an update,
// solved after a factorisation; the same y either way, the record count
// unchanged.
TEST(AddInverseRow, SameRowAfterAnUpdateOrAFactorisation) {
  for (int32_t m : {40, 300}) {  // the dense and the listed forms of L transposed
    UpdateFix fx(ftest::with_extra_columns(ftest::random_basis(m, 53, 0.25), m, 54), 1, 53);
    for (int k = 0; k < 12; ++k) ASSERT_EQ(fx.pivot(), 0);
    auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(fx.lp->factor);
    const int32_t r = fx.last_pos;
    const int32_t count = f->eta.count;
    std::vector<double> y(m, 0.5), y2(m, 0.5);
    factor_add_inverse_row(fx.lp->factor, y.data(), r, fx.clock(), 0.7);
    EXPECT_EQ(f->eta.count, count);
    EXPECT_EQ(ftest::debug_check(fx.lp), "");
    // Zero scale after an update adds zeros.
    std::vector<double> z(m, 0.5);
    factor_add_inverse_row(fx.lp->factor, z.data(), r, fx.clock(), 0.0);
    for (double v : z) EXPECT_EQ(v, 0.5);
    ASSERT_EQ(fx.refactor(), 0);
    ASSERT_EQ(f->updates, 0);
    factor_add_inverse_row(fx.lp->factor, y2.data(), r, fx.clock(), 0.7);
    EXPECT_EQ(ftest::debug_check(fx.lp), "");
    ftest::DenseRef ref(fx.lp, fx.head());
    const std::vector<long double> row = ref.solve_t(unit(m, r));
    const double tol = 1e-11 * fmax(1.0, ftest::max_abs(row));
    for (int32_t i = 0; i < m; ++i) {
      const double want = 0.5 + 0.7 * static_cast<double>(row[i]);
      EXPECT_NEAR(y[i], want, tol) << "after the update, row " << i;
      EXPECT_NEAR(y2[i], want, tol) << "after the factorisation, row " << i;
    }
  }
}

// An identity update adds no record; the row still comes from its entry.
TEST(AddInverseRow, IdentityUpdateLeavesTheCountAlone) {
  ftest::FactorEnv e;
  ftest::RefactorSlots slots;
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0, 1}, {2.0, 1.0}}};
  vrnlp* lp = e.problem(a);
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
  for (int32_t r = 0; r < 3; ++r) lp->sol->head[r] = ftest::slack_of(lp, r);
  double thr = 0.01;
  ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  lp->sol->head[1] = 0;
  ASSERT_EQ(factor_update_at(e.env, lp, 1, 0, ftest::slack_of(lp, 1), 1.0), 0);
  auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(lp->factor);
  ASSERT_EQ(f->eta.count, 0);
  std::vector<double> y(3, 0.0);
  factor_add_inverse_row(lp->factor, y.data(), 1, factor_clock(e.env), 2.0);
  EXPECT_EQ(f->eta.count, 0);
  // B = [e0 + ... ]: columns (slack 0, column 0, slack 2); row 1 of B^-1 is e1.
  EXPECT_EQ(y, (std::vector<double>{0.0, 2.0, 0.0}));
}

}  // namespace
