// Placing the coefficients of added rows and columns: rows that fit the gaps
// move nothing, a relayout spreads the free room evenly, a position given
// twice keeps its later value, zeros are never stored.
#include <gtest/gtest.h>

#include <vector>

#include "lp_test_env.h"
#include "params/params.h"
#include "problem/lp_add.h"
#include "problem/lp_cache.h"

namespace {

// n columns, each with one coefficient in the single row; nz capacity exact
// plus the given room.
vrnlp* make_lp(LpEnv& e, int32_t n, int64_t room) {
  EXPECT_EQ(param_set_long(e.env, 1048, room), 0);
  int status = -1;
  vrnlp* lp = lp_create(e.env, &status, "p");
  std::vector<double> obj(n, 1.0), lb(n, 0.0), ub(n, 1.0), val(n, 1.0);
  std::vector<int64_t> beg(n);
  std::vector<int32_t> cnt(n, 1), ind(n, 0);
  for (int32_t j = 0; j < n; ++j) beg[j] = j;
  const double rhs[1] = {1};
  const char sense[1] = {'L'};
  EXPECT_EQ(lp_copylp(e.env, lp, n, 1, 1, obj.data(), rhs, sense, beg.data(), cnt.data(),
                      ind.data(), val.data(), lb.data(), ub.data(), nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(param_set_long(e.env, 1048, -1), 0);
  return lp;
}

TEST(LpAdd, RelayoutSpreadsTheFreeRoom) {
  LpEnv e;
  vrnlp* lp = make_lp(e, 10, 111);
  vrnlpdata* d = lp->data;
  ASSERT_EQ(d->nz_cap, 121);
  ASSERT_EQ(lp_append_rows(e.env, lp, 1, nullptr, "L", nullptr, nullptr, 1), 0);
  std::vector<int64_t> beg(1, 0);
  std::vector<int32_t> ind(10);
  std::vector<double> val(10, 2.0);
  for (int32_t j = 0; j < 10; ++j) ind[j] = j;
  // Free room 121 - 10 new - 10 held = 101: 10 spare places per column.
  ASSERT_EQ(lp_insert_row_nonzeros(e.env, lp, 1, 1, 10, beg.data(), ind.data(), val.data(), 0), 0);
  for (int32_t j = 0; j < 9; ++j) {
    EXPECT_EQ(d->matcnt[j], 2);
    EXPECT_EQ(d->matbeg[j + 1] - (d->matbeg[j] + d->matcnt[j]), 10) << j;
    EXPECT_EQ(d->matind[d->matbeg[j] + 1], 1);
  }
  // A further row fits the gaps: nothing moves.
  const std::vector<int64_t> before(d->matbeg, d->matbeg + 10);
  const int64_t rbeg[1] = {0};
  const int32_t rind[3] = {0, 4, 9};
  const double rval[3] = {1, 0.0, 3};
  ASSERT_EQ(lp_addrows(e.env, lp, 0, 1, 3, nullptr, "G", rbeg, rind, rval, nullptr, nullptr), 0);
  EXPECT_FALSE(cache_holds(lp)) << "written in place";
  EXPECT_EQ(std::vector<int64_t>(d->matbeg, d->matbeg + 10), before);
  EXPECT_EQ(d->matcnt[0], 3);
  EXPECT_EQ(d->matcnt[4], 2) << "a zero is not stored";
  EXPECT_EQ(d->matind[d->matbeg[9] + 2], 2);
  EXPECT_EQ(d->matval[d->matbeg[9] + 2], 3.0);
  lp_free(e.env, &lp);
}

TEST(LpAdd, RepeatedPositionKeepsTheLaterValue) {
  LpEnv e;
  vrnlp* lp = make_lp(e, 8, 0);
  ASSERT_EQ(lp_append_rows(e.env, lp, 3, nullptr, nullptr, nullptr, nullptr, 1), 0);
  const int32_t r[3] = {3, 3, 1}, c[3] = {7, 7, 0};
  const double v[3] = {1.0, 2.0, 0.0};
  ASSERT_EQ(lp_merge_pending_nonzeros(e.env, lp, 3, r, c, v), 0);
  const vrnlpdata* d = lp->data;
  EXPECT_EQ(d->matcnt[7], 2);
  EXPECT_EQ(d->matcnt[0], 1) << "a zero is not stored";
  double x = 0;
  ASSERT_EQ(lp_get_coef(e.env, lp, 3, 7, &x), 0);
  EXPECT_EQ(x, 2.0);
  // Triplets replace stored coefficients and remove those set to zero.
  const int32_t r2[2] = {0, 0}, c2[2] = {1, 2};
  const double v2[2] = {5.0, 0.0};
  ASSERT_EQ(lp_apply_triplets(e.env, lp, 2, r2, c2, v2), 0);
  ASSERT_EQ(lp_get_coef(e.env, lp, 0, 1, &x), 0);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(d->matcnt[2], 0);
  lp_free(e.env, &lp);
}

TEST(LpAdd, NewColumnsMoveBuiltRangeColumnsUp) {
  LpEnv e;
  vrnlp* lp = make_lp(e, 2, 20);
  vrnlpdata* d = lp->data;
  ASSERT_EQ(lp_append_rows(e.env, lp, 1, nullptr, "R", nullptr, nullptr, 1), 0);
  d->rngval[1] = 4.0;
  ASSERT_EQ(lp_flush_pending(e.env, lp), 0);
  ASSERT_EQ(d->icols, 3);
  // Two empty columns appended behind the structural ones, the range column
  // built again behind them, then their coefficients placed.
  d->icols = d->cols;
  d->cols += 2;
  d->matbeg[2] = d->matbeg[3] = 2;
  d->matcnt[2] = d->matcnt[3] = 0;
  d->matbeg[4] = 2;
  d->matcnt[4] = 1;
  // The column ends are kept beside the counts: the room for the new
  // coefficients is measured from the end of the last column.
  if (d->matend != nullptr) {
    d->matend[2] = d->matend[3] = 2;
    d->matend[4] = 3;
  }
  d->matind[2] = 1;
  d->matval[2] = -1.0;
  d->icols = 5;
  const int64_t beg[2] = {0, 1};
  const int32_t ind[3] = {0, 0, 1};
  const double val[3] = {7, 8, 9};
  ASSERT_EQ(lp_place_new_col_nonzeros(e.env, lp, 2, 2, 3, beg, ind, val), 0);
  EXPECT_EQ(d->matbeg[4], 5);
  EXPECT_EQ(d->matind[5], 1);
  EXPECT_EQ(d->matval[5], -1.0);
  EXPECT_EQ(d->matcnt[3], 2);
  EXPECT_EQ(d->matval[d->matbeg[3] + 1], 9.0);
  lp_free(e.env, &lp);
}

// A stored start is completed: slacks of new rows from the start's values,
// reduced costs of new columns from its duals, statuses from the bounds.
TEST(LpAdd, StartCompletedForNewRowsAndColumns) {
  LpEnv e;
  vrnlp* lp = make_lp(e, 2, 20);
  vrnlpdata* d = lp->data;
  ASSERT_EQ(lp_start_alloc(e.env, lp), 0);
  vrnstart* s = lp->start;
  s->cprim = e.array<double>({2.0, 3.0}, d->col_cap);
  s->cdual = e.array<double>({0.0, 0.0}, d->col_cap);
  s->cstat = e.array<int32_t>({0, 0}, d->col_cap);
  s->rprim = e.array<double>({0.0}, d->row_cap);
  s->rdual = e.array<double>({0.5}, d->row_cap);
  const int64_t beg[1] = {0};
  const int32_t rind[2] = {0, 1};
  const double rval[2] = {1.0, 2.0}, rhs[1] = {10.0};
  ASSERT_EQ(lp_addrows(e.env, lp, 0, 1, 2, rhs, "G", beg, rind, rval, nullptr, nullptr), 0);
  ASSERT_TRUE(cache_holds(lp)) << "no row room: the row waits";
  ASSERT_EQ(lp_flush_pending(e.env, lp), 0);
  ASSERT_EQ(d->rows, 2);
  s = lp->start;
  EXPECT_EQ(s->rprim[1], -10.0 + 8.0);
  EXPECT_EQ(s->rdual[1], 0.0);
  const int32_t cind[1] = {0};
  const double cval[1] = {4.0}, obj[1] = {1.0}, lb[1] = {-1e18}, ub[1] = {1e18};
  ASSERT_EQ(lp_addcols(e.env, lp, 1, 1, obj, beg, cind, cval, lb, ub, nullptr), 0);
  ASSERT_EQ(d->cols, 3) << "written in place";
  EXPECT_EQ(s->cdual[2], 1.0 - 0.5 * 4.0);
  EXPECT_EQ(s->cstat[2], 3) << "free below 1e17 in both directions";
  lp_free(e.env, &lp);
}

}  // namespace
