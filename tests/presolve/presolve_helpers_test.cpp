// Helpers shared with the MIP side: a bound made infinite moves its part of
// the activities to the infinite counts (the record checker agrees), the
// plain transpose lists each row's columns in order, and the granularity
// operations do nothing without a record and round onto the grid with one.
#include <gtest/gtest.h>

#include "presolve_test_util.h"

namespace {

TEST(PresolveHelpers, ABoundMadeInfiniteMovesToTheInfiniteCounts) {
  PresolveEnv t;
  SyntheticRecord s(t.env, 2, 2, {2, -1, -3, 1}, {1, -2}, {4, 5}, {0, 0}, {0, 0}, "LG");
  vrnpresolveinfo* p = s.info;
  for (int32_t j = 0; j < 2; ++j) {
    const int64_t b = p->col_beg[j];
    const int32_t n = static_cast<int32_t>(p->col_end[j] - b);
    act_bound_made_infinite(p->col_ind + b, p->col_val + b, n, p->row_cnt, p->row_act,
                            default_tick_counter(), p->lb[j], +1);
    p->lb[j] = -1e20;
    EXPECT_EQ(check_presolve_record(p, 0.0), "") << "lower bound of column " << j;
    act_bound_made_infinite(p->col_ind + b, p->col_val + b, n, p->row_cnt, p->row_act,
                            default_tick_counter(), p->ub[j], -1);
    p->ub[j] = 1e20;
    EXPECT_EQ(check_presolve_record(p, 0.0), "") << "upper bound of column " << j;
  }
  EXPECT_EQ(p->row_act[0].n_inf_min, 2);
  EXPECT_EQ(p->row_act[1].n_inf_max, 2);
}

TEST(PresolveHelpers, TransposeWithEndsListsRowsInColumnOrder) {
  // 3 rows x 3 columns, column segments with a gap between them.
  const int64_t cb[3] = {0, 4, 6}, ce[3] = {2, 5, 9};
  const int32_t ri[9] = {2, 0, -1, -1, 2, -1, 1, 0, 2};
  const double v[9] = {1, 2, 0, 0, 3, 0, 4, 5, 6};
  int64_t rb[4], re[3];
  int32_t ci[6];
  double rv[6];
  sparse_transpose_ends(3, 3, cb, ce, ri, v, rb, re, ci, rv, default_tick_counter());
  EXPECT_EQ(rb[0], 0);
  EXPECT_EQ(rb[3], 6);
  const std::vector<std::vector<std::pair<int32_t, double>>> want = {
      {{0, 2}, {2, 5}}, {{2, 4}}, {{0, 1}, {1, 3}, {2, 6}}};
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_EQ(re[i] - rb[i], static_cast<int64_t>(want[i].size())) << "row " << i;
    for (size_t k = 0; k < want[i].size(); ++k) {
      EXPECT_EQ(ci[rb[i] + k], want[i][k].first);
      EXPECT_EQ(rv[rb[i] + k], want[i][k].second);
    }
  }
}

TEST(PresolveHelpers, GranularityOperationsAreNullSafeAndRoundOntoTheGrid) {
  PresolveEnv t;
  double l = 0.7, u = 3.7;
  EXPECT_EQ(gran_resize(t.env, nullptr, 5), 0);
  gran_set_from_type(nullptr, 0, 'I');
  gran_round_bounds(nullptr, 0, &l, &u, 1e-9);
  EXPECT_EQ(l, 0.7);
  EXPECT_EQ(u, 3.7);
  auto* g = static_cast<vrngranularity*>(mem_calloc(t.env->allocator, 1, sizeof(vrngranularity)));
  ASSERT_EQ(gran_resize(t.env, g, 3), 0);
  gran_set_from_type(g, 0, 'C');
  gran_set_from_type(g, 1, 'I');
  g->steps[2 * 2] = 1.0;  // step 1, offset 0.5
  g->steps[2 * 2 + 1] = 0.5;
  gran_round_bounds(g, 0, &l, &u, 1e-9);
  EXPECT_EQ(l, 0.7) << "a continuous column has no grid";
  gran_round_bounds(g, 1, &l, &u, 1e-9);
  EXPECT_EQ(l, 1.0);
  EXPECT_EQ(u, 3.0);
  l = 0.7, u = 3.7;
  gran_round_bounds(g, 2, &l, &u, 1e-9);
  EXPECT_EQ(l, 1.5);
  EXPECT_EQ(u, 3.5);
  l = 1.5 + 1e-12, u = 1e20;
  gran_round_bounds(g, 2, &l, &u, 1e-9);
  EXPECT_EQ(l, 1.5) << "within the tolerance of a grid point";
  EXPECT_EQ(u, 1e20) << "infinite bounds stay";
  ASSERT_EQ(gran_resize(t.env, g, 5), 0);
  EXPECT_EQ(g->steps[2 * 4], 0.0) << "new columns have no granularity";
  gran_free(t.env, &g);
  EXPECT_EQ(g, nullptr);
}

}  // namespace
