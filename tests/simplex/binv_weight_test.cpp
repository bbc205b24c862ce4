// Dual pricing weights of supplied rows (VRNgetweight) against the dense
// oracle of the stored (internal, possibly scaled) basis: indicator 2 gives
// 1 + |B^-T a_B|^2, indicator 3 adds the tableau row a_N - w'N over the
// nonbasic columns and counts the row's own slack (2 + ...). Then the
// refusals and the mended ones (column index, count -1, NULL arrays).
#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "../solution/solution_test_env.h"
#include "dense_oracle.h"
#include "factor/factor.h"
#include "spx_test_env.h"

namespace {

struct Rows {
  std::vector<int> beg;
  std::vector<int> ind;
  std::vector<double> val;
};

// Row 0 general, row 1 zero, row 2 on nonbasic columns only, row 3 names
// column 1 twice (the later value counts).
Rows sample_rows() {
  return {{0, 3, 3, 5, 7}, {0, 2, 3, 2, 3, 1, 1}, {1.5, -2.0, 0.25, 1.0, 4.0, 5.0, 2.0}};
}

// The oracle weight of a row given as (column, value) pairs.
long double oracle_weight(const vrnlp* lp, const std::vector<std::pair<int, double>>& row,
                          int indicator) {
  const oracle::Working w = oracle::working_of(lp, {2});
  const std::vector<oracle::Vec> binv = oracle::inverse(w, kHead);
  const vrnlpdata* d = lp->data;
  oracle::Vec a(w.col.size(), 0.0L);
  for (const auto& [j, v] : row) a[j] = lp_is_scaled(lp) ? v / d->colscale_act[j] : v;
  oracle::Vec ab(kHead.size());
  std::vector<bool> basic(w.col.size(), false);
  for (size_t k = 0; k < kHead.size(); ++k) {
    ab[k] = a[kHead[k]];
    basic[kHead[k]] = true;
  }
  const oracle::Vec y = oracle::solve_transposed(binv, ab);
  long double sum = indicator == 2 ? 1.0L : 2.0L;
  for (long double v : y) sum += v * v;
  if (indicator == 2) return sum;
  for (int j = 0; j < w.ns; ++j) {
    if (basic[j]) continue;
    long double t = a[j];
    const bool fixed = j < w.nr && fabsl(w.upper[j] - w.lower[j]) < 1e-10L;
    if (!fixed) {
      for (int i = 0; i < w.m; ++i) t -= y[i] * w.col[j][i];
    }
    sum += t * t;
  }
  return sum;
}

class Weights : public ::testing::TestWithParam<int> {};

TEST_P(Weights, BothIndicatorsMatchTheOracle) {
  SpxEnv e;
  VRNLP lp = getter_model(1).load(e);
  scale_as_set(e, lp, GetParam());
  store_basis(e, lp, 2, false);
  double thr = 0.01;
  ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  const Rows r = sample_rows();
  const std::vector<std::vector<std::pair<int, double>>> as_pairs = {
      {{0, 1.5}, {2, -2.0}, {3, 0.25}}, {}, {{2, 1.0}, {3, 4.0}}, {{1, 2.0}}};
  for (int indicator : {2, 3}) {
    std::vector<double> weight(4, -1.0);
    ASSERT_EQ(VRNgetweight(e.handle, lp, 4, r.beg.data(), r.ind.data(), r.val.data(), weight.data(),
                           indicator),
              0);
    for (int k = 0; k < 4; ++k) {
      const double want = static_cast<double>(oracle_weight(lp, as_pairs[k], indicator));
      EXPECT_NEAR(weight[k], want, 1e-11 * want) << "indicator " << indicator << " row " << k;
    }
    // A zero row: its own slack alone (and, with 3, the slack's unit).
    EXPECT_EQ(weight[1], indicator == 2 ? 1.0 : 2.0);
    if (indicator == 2) EXPECT_EQ(weight[2], 1.0);
  }
  // The 64-bit family takes its begins as they are.
  const std::vector<long long> beg64(r.beg.begin(), r.beg.end());
  std::vector<double> w64(4), w32(4);
  ASSERT_EQ(VRNLgetweight(e.handle, lp, 4, beg64.data(), r.ind.data(), r.val.data(), w64.data(), 3),
            0);
  ASSERT_EQ(VRNgetweight(e.handle, lp, 4, r.beg.data(), r.ind.data(), r.val.data(), w32.data(), 3),
            0);
  EXPECT_EQ(w64, w32);
  EXPECT_EQ(SpxEnv::take(e.errors), "");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Scaling, Weights, ::testing::Values(-1, 0),
                         [](const auto& info) { return info.param == 0 ? "scaled" : "unscaled"; });

TEST(WeightRefusals, CountsIndicatorsFactorAndIndices) {
  SpxEnv e;
  VRNLP lp = getter_model(1).load(e);
  store_basis(e, lp, 2, false);
  const Rows r = sample_rows();
  std::vector<double> weight(4, -1.0);
  // No rows: a warning and success, nothing written.
  EXPECT_EQ(
      VRNgetweight(e.handle, lp, 0, r.beg.data(), r.ind.data(), r.val.data(), weight.data(), 2), 0);
  EXPECT_EQ(SpxEnv::take(e.warnings), "Warning:  No weights computed.\n");
  EXPECT_EQ(weight[0], -1.0);
  EXPECT_EQ(
      VRNgetweight(e.handle, lp, -1, r.beg.data(), r.ind.data(), r.val.data(), weight.data(), 2),
      1003);
  EXPECT_EQ(
      VRNgetweight(e.handle, lp, 1, r.beg.data(), r.ind.data(), r.val.data(), weight.data(), 1),
      1257);
  EXPECT_EQ(
      VRNgetweight(e.handle, lp, 1, r.beg.data(), r.ind.data(), r.val.data(), weight.data(), 2),
      1258);
  double thr = 0.01;
  ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  const std::vector<int> bad_ind = {0, 4};
  const std::vector<int> bad_beg = {0, 2};
  for (int indicator : {2, 3}) {
    EXPECT_EQ(VRNgetweight(e.handle, lp, 1, bad_beg.data(), bad_ind.data(), r.val.data(),
                           weight.data(), indicator),
              1200);
    EXPECT_EQ(
        VRNgetweight(e.handle, lp, 1, r.beg.data(), r.ind.data(), r.val.data(), nullptr, indicator),
        1004);
    EXPECT_EQ(VRNgetweight(e.handle, lp, 1, nullptr, r.ind.data(), r.val.data(), weight.data(),
                           indicator),
              1004);
  }
  SpxEnv::take(e.errors);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
