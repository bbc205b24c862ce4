// The pending-additions cache: defaults of pending columns, growth of its
// parts, the flush test, edits of pending entries, and flushes that fail at
// every allocation and must leave the problem as it was with the additions
// still pending.
#include <gtest/gtest.h>

#include "lp_test_env.h"
#include "params/params.h"
#include "problem/lp_cache.h"
#include "problem/names.h"

namespace {

// A problem of 3 columns and 2 rows: x0 + x1 (row 0), x1 + x2 (row 1).
vrnlp* make_lp(LpEnv& e) {
  int status = -1;
  vrnlp* lp = lp_create(e.env, &status, "p");
  const double obj[3] = {1, 2, 3}, lb[3] = {0, 0, 0}, ub[3] = {5, 5, 5};
  const double rhs[2] = {4, 6};
  const char sense[2] = {'L', 'G'};
  const int64_t beg[3] = {0, 1, 3};
  const int32_t cnt[3] = {1, 2, 1}, ind[4] = {0, 0, 1, 1};
  const double val[4] = {1, 1, 1, 1};
  EXPECT_EQ(lp_copylp(e.env, lp, 3, 2, 1, obj, rhs, sense, beg, cnt, ind, val, lb, ub, nullptr,
                      nullptr, nullptr),
            0);
  return lp;
}

TEST(LpCache, PendingColumnsTakeDefaultsAndCount) {
  LpEnv e;
  vrnlp* lp = make_lp(e);
  ASSERT_EQ(cache_new_cols(e.env, lp, 3, nullptr, nullptr, nullptr, "BIC", nullptr), 0);
  ASSERT_EQ(cache_new_cols(e.env, lp, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  const vrnlpcache* c = lp->data->cache;
  EXPECT_EQ(c->snap_cols, 3);
  EXPECT_EQ(c->snap_nz, 4);
  EXPECT_EQ(c->ub[0], 1.0);
  EXPECT_EQ(c->ub[1], 1e20);
  EXPECT_EQ(c->ub[3], 1e20);
  EXPECT_EQ(c->ctype[3], 'C');
  // Growth: the first allocation is max(2n, n + 100), at least 100.
  EXPECT_EQ(c->col_cap, 103);
  EXPECT_EQ(lp_num_cols(lp), 7);
  EXPECT_EQ(lp->data->cols, 3);
  EXPECT_EQ(cache_num_bin(lp), 1);
  EXPECT_EQ(cache_num_int(lp), 1);
  EXPECT_EQ(c->colnames, nullptr) << "no names given, none kept";
  ASSERT_EQ(lp_flush_pending(e.env, lp), 0);
  EXPECT_EQ(lp->data->cols, 7);
  EXPECT_FALSE(cache_holds(lp));
  EXPECT_EQ(lp->data->ub[3], 1.0);
  EXPECT_EQ(lp->type, VRN_PROB_MILP);
  EXPECT_EQ(lp->data->noncont, 2);
  lp_free(e.env, &lp);
}

TEST(LpCache, DefaultNamesFollowTheStoredColumns) {
  LpEnv e;
  vrnlp* lp = make_lp(e);
  ASSERT_EQ(lp_sync_colnames(e.env, lp), 0);
  const char* none[2] = {nullptr, nullptr};
  ASSERT_EQ(cache_new_cols(e.env, lp, 2, nullptr, nullptr, nullptr, nullptr, none), 0);
  const char* named[1] = {"y"};
  ASSERT_EQ(cache_new_cols(e.env, lp, 1, nullptr, nullptr, nullptr, nullptr, named), 0);
  ASSERT_EQ(lp_flush_pending(e.env, lp), 0);
  EXPECT_STREQ(names_get(lp->data->colnames, 3), "x4");
  EXPECT_STREQ(names_get(lp->data->colnames, 4), "x5");
  EXPECT_STREQ(names_get(lp->data->colnames, 5), "y");
  lp_free(e.env, &lp);
}

TEST(LpCache, OutgrownAfterMoreThanTenOrTheProblemsSize) {
  LpEnv e;
  vrnlp* lp = make_lp(e);
  ASSERT_EQ(cache_new_cols(e.env, lp, 10, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_FALSE(cache_outgrown(lp->data->cache));
  ASSERT_EQ(cache_new_cols(e.env, lp, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(cache_outgrown(lp->data->cache));
  lp_free(e.env, &lp);
}

TEST(LpCache, EditsOfPendingEntries) {
  LpEnv e;
  vrnlp* lp = make_lp(e);
  const double lb[2] = {-3, -3};
  ASSERT_EQ(cache_new_cols(e.env, lp, 2, nullptr, lb, nullptr, "SS", nullptr), 0);
  ASSERT_EQ(cache_set_type(e.env, lp, 3, 'C'), 0);
  ASSERT_EQ(cache_set_type(e.env, lp, 4, 'N'), 0);
  EXPECT_EQ(lp->data->cache->lb[0], 0.0);
  EXPECT_EQ(lp->data->cache->lb[1], -3.0);
  EXPECT_EQ(cache_set_obj(e.env, lp, 2, 1.0), 1200) << "a stored column is not pending";
  ASSERT_EQ(cache_new_rows(e.env, lp, 1, nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(cache_set_sense(e.env, lp, 2, 'L'), 0);
  ASSERT_EQ(cache_set_rhs(e.env, lp, 2, 9.0), 0);
  const int32_t idx[1] = {2};
  const char* name[1] = {"r"};
  ASSERT_EQ(cache_change_row_names(e.env, lp, 1, idx, name), 0);
  ASSERT_EQ(lp_flush_pending(e.env, lp), 0);
  EXPECT_EQ(lp->data->sense[2], 'L');
  EXPECT_EQ(lp->data->rhs[2], 9.0);
  EXPECT_STREQ(names_get(lp->data->rownames, 2), "r");
  EXPECT_STREQ(names_get(lp->data->rownames, 0), "c1");
  lp_free(e.env, &lp);
}

TEST(LpCache, SecondBlockOfRowListsBecomesTriplets) {
  LpEnv e;
  vrnlp* lp = make_lp(e);
  const int64_t beg[1] = {0};
  const int32_t ind[2] = {0, 2};
  const double val[2] = {1, 2};
  ASSERT_EQ(cache_new_rows(e.env, lp, 2, nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(cache_new_row_nzs(e.env, lp, 2, 1, 2, beg, ind, val), 0);
  EXPECT_EQ(lp->data->cache->form, VRN_CACHE_ROWLISTS);
  EXPECT_EQ(lp->data->cache->nz_cap, 502) << "max(2e, e + 500)";
  ASSERT_EQ(cache_new_row_nzs(e.env, lp, 3, 1, 2, beg, ind, val), 0);
  EXPECT_EQ(lp->data->cache->form, VRN_CACHE_TRIPLETS);
  EXPECT_EQ(lp->data->cache->nnz, 4);
  ASSERT_EQ(lp_flush_pending(e.env, lp), 0);
  double v = 0;
  ASSERT_EQ(lp_get_coef(e.env, lp, 3, 2, &v), 0);
  EXPECT_EQ(v, 2.0);
  int st = -1;
  EXPECT_EQ(lp_get_numnz(e.env, lp, &st), 8);
  lp_free(e.env, &lp);
}

// Every allocation of a flush fails in turn: a failed flush leaves the model
// as it was and everything still pending; the last run succeeds.
TEST(LpCache, FailedFlushRemovesWhatItAppended) {
  LpEnv e;
  for (int64_t k = 1;; ++k) {
    vrnlp* lp = make_lp(e);
    ASSERT_EQ(lp_sync_rownames(e.env, lp), 0);
    ASSERT_EQ(cache_new_cols(e.env, lp, 2, nullptr, nullptr, nullptr, "IB", nullptr), 0);
    const char* rn[1] = {"new"};
    ASSERT_EQ(cache_new_rows(e.env, lp, 1, nullptr, "R", nullptr, rn), 0);
    const int32_t r[3] = {2, 0, 2}, c[3] = {4, 3, 0};
    const double v[3] = {1, 2, 3};
    ASSERT_EQ(cache_new_nzs_by_nz(e.env, lp, 3, r, c, v), 0);
    e.alloc.arm(k, false);
    const int rc = lp_cache_flush(e.env, lp, 1);
    e.alloc.disarm();
    const int64_t injected = e.alloc.injected;
    const vrnlpdata* d = lp->data;
    if (rc != 0) {
      EXPECT_EQ(rc, 1001);
      EXPECT_EQ(d->cols, 3) << k;
      EXPECT_EQ(d->rows, 2) << k;
      EXPECT_EQ(d->ctype, nullptr) << k;
      EXPECT_EQ(lp->type, VRN_PROB_LP) << k;
      EXPECT_EQ(names_count(d->rownames), 2) << k;
      EXPECT_TRUE(cache_holds(lp)) << k;
      EXPECT_EQ(lp_num_cols(lp), 5);
      ASSERT_EQ(lp_flush_pending(e.env, lp), 0);
    }
    double x = 0;
    ASSERT_EQ(lp_get_coef(e.env, lp, 2, 4, &x), 0);
    EXPECT_EQ(x, 1.0);
    ASSERT_EQ(lp_get_coef(e.env, lp, 0, 3, &x), 0);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(d->rows, 3);
    EXPECT_EQ(d->icols, 6) << "the new ranged row's range column";
    lp_free(e.env, &lp);
    if (injected == 0) break;
  }
}

}  // namespace
