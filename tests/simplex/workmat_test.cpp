// The working matrix: every kind of working column read as one view and
// compared with the dense oracle's column, the logical column of each row
// sense, artificial columns added once per row and dropped all at once, the
// negated column combination and the reduced costs from a start's duals.
#include <gtest/gtest.h>

#include "dense_oracle.h"
#include "runtime/ticks.h"
#include "spx_test_env.h"

namespace {

// Rows L, G, E, R; a range of -3 puts the range column on [-3, 0].
Model sense_model() {
  Model m;
  m.obj = {1.0, 2.0};
  m.rhs = {4.0, 5.0, 6.0, 7.0};
  m.sense = "LGER";
  m.cols = {{1.0, 2.0, 0.0, 3.0}, {0.0, 4.0, 5.0, 6.0}};
  m.lb = {0.0, 0.0};
  m.ub = {1e30, 1e30};
  m.rng = {0.0, 0.0, 0.0, -3.0};
  return m;
}

std::vector<double> dense(const vrnworkcol& c, int m) {
  std::vector<double> v(m, 0.0);
  for (int e = 0; e < c.count; ++e) v[c.rows[e]] += c.values[e];
  return v;
}

TEST(WorkingMatrix, EveryColumnKindAgreesWithTheOracle) {
  SpxEnv e;
  VRNLP lp = sense_model().load(e);
  const vrnlpdata* d = lp->data;
  ASSERT_EQ(d->icols, 3);      // two structural columns and the range column
  ASSERT_EQ(d->slack_end, 5);  // slacks of rows 0 (L) and 1 (G)
  EXPECT_EQ(d->lb[2], -3.0);
  EXPECT_EQ(d->ub[2], 0.0);
  detclock* t = default_tick_counter();
  EXPECT_EQ(lp_row_logical_column(lp, 2, t), -1);  // 'E': none yet
  const int32_t art = spx_row_column_or_artificial(lp, 2, t);
  EXPECT_EQ(art, 5);
  EXPECT_EQ(spx_row_column_or_artificial(lp, 2, t), art);  // the same one, nothing added
  EXPECT_EQ(d->nvars, 6);
  const oracle::Working w = oracle::working_of(lp, {2});
  ASSERT_EQ(static_cast<int>(w.col.size()), d->nvars);
  for (int j = 0; j < d->nvars; ++j) {
    vrnworkcol c;
    lp_get_work_column(lp, j, &c);
    const std::vector<double> got = dense(c, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], static_cast<double>(w.col[j][i])) << j;
  }
  vrnworkcol c;
  EXPECT_EQ(lp_get_work_column(lp, 3, &c), 1);
  EXPECT_EQ(c.values[0], 1.0);   // 'L' slack
  lp_get_work_column(lp, 4, &c);
  EXPECT_EQ(c.values[0], -1.0);  // 'G' slack
  EXPECT_EQ(lp_row_logical_column(lp, 0, t), 3);
  EXPECT_EQ(lp_row_logical_column(lp, 1, t), 4);
  EXPECT_EQ(lp_row_logical_column(lp, 3, t), 2);  // the ranged row: its range column
  EXPECT_EQ(lp_row_logical_column(lp, 4, t), -1);
  EXPECT_EQ(spx_row_column_or_artificial(lp, -1, t), -1);
  EXPECT_EQ(spx_drop_artificials(lp), 5);
  EXPECT_EQ(d->nvars, d->slack_end);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

TEST(WorkingMatrix, ArtificialStatusStartsAtLowerBound) {
  SpxEnv e;
  VRNLP lp = sense_model().load(e);
  ASSERT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_DUAL), 0);
  lp->sol->stat[5] = 1;
  EXPECT_EQ(spx_add_artificial(lp, 2), 5);
  EXPECT_EQ(lp->sol->stat[5], 0);
  // Every row holds one logical column at most: with as many logical
  // columns as rows the list is full and nothing is added.
  while (lp->data->nvars - lp->data->icols < lp->data->rows) {
    ASSERT_GE(spx_add_artificial(lp, 0), 0);
  }
  const int32_t na = lp->data->nvars;
  EXPECT_EQ(spx_add_artificial(lp, 0), -1);
  EXPECT_EQ(lp->data->nvars, na);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// Columns 0 and 1 share row 1: one entry for it; the mark array ends zero.
TEST(WorkingMatrix, NegatedCombinationMergesSharedRows) {
  SpxEnv e;
  VRNLP lp = sense_model().load(e);
  int32_t xi[3] = {0, 1, 4};
  double xv[3] = {2.0, -1.0, 0.5};
  vrnsvec x{3, xi, xv};
  int32_t ri[8];
  double rv[8];
  vrnsvec r{0, ri, rv};
  int32_t mark[4] = {};
  detclock c{0, 0};
  const int64_t units = spx_neg_column_combination(lp, &r, &x, mark, &c);
  std::vector<double> got(4, 0.0);
  for (int k = 0; k < r.length; ++k) got[r.indices[k]] += r.values[k];
  EXPECT_EQ(r.length, 4);
  EXPECT_EQ(got, (std::vector<double>{-2.0, -(4.0 - 4.0 - 0.5), 5.0, -(6.0 - 6.0)}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mark[i], 0);
  EXPECT_EQ(units, 4 * (3 + 3 + 1) + 4 * 3 + 2 * 4);
  EXPECT_EQ(c.count, static_cast<uint64_t>(units));
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

TEST(WorkingMatrix, StartReducedCostsFromTheStartDuals) {
  SpxEnv e;
  VRNLP lp = sense_model().load(e);
  const double cdual[2] = {0.5, -0.25};
  const double rdual[4] = {1.0, 2.0, 3.0, 4.0};
  ASSERT_EQ(VRNcopystart(e.handle, lp, nullptr, nullptr, nullptr, nullptr, cdual, rdual), 0);
  ASSERT_EQ(spx_add_artificial(lp, 2), 5);
  ASSERT_EQ(spx_add_artificial(lp, 3), 6);
  give_basis(e, lp, VRN_SOL_DUAL, {0, 1, 5, 2}, {1, 1, 1, 0, 0, 1, 0});
  std::vector<double> out(7, 99.0);
  EXPECT_EQ(spx_start_reduced_costs(lp, out.data(), default_tick_counter()), 1);
  EXPECT_EQ(out, (std::vector<double>{0.5, -0.25, 4.0, -1.0, 2.0, -3.0, 99.0}));
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
