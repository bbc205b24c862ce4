// Transposition with merged repeats, the in-place merge of one sparse vector,
// and room made before an addition.
#include <gtest/gtest.h>

#include "lp_test_env.h"
#include "runtime/ticks.h"

namespace {

TEST(LpTranspose, RepeatsMergeIntoOneEntry) {
  LpEnv e;
  // Row 0 = {x1: 1, x2: 2, x1: 3}, row 1 = {x2: 5}, row 2 = {x1: 1, x1: -1}.
  const int64_t start[4] = {0, 3, 4, 6};
  const int32_t index[6] = {0, 1, 0, 1, 0, 0};
  const double value[6] = {1, 2, 3, 5, 1, -1};
  int64_t* ts = nullptr;
  int32_t *tc = nullptr, *ti = nullptr;
  double* tv = nullptr;
  ASSERT_EQ(sparse_transpose_merge(e.env, start, nullptr, index, value, 2, 3, 2, 6, &ts, &tc,
                                   &ti, &tv),
            0);
  EXPECT_EQ(tc[0], 2);
  EXPECT_EQ(ti[0], 0);
  EXPECT_EQ(tv[0], 4.0);
  EXPECT_EQ(ti[1], 2);
  EXPECT_EQ(tv[1], 0.0) << "a zero sum stays an entry";
  EXPECT_EQ(ts[1], 2);
  EXPECT_EQ(tc[1], 2);
  EXPECT_EQ(ti[2], 0);
  EXPECT_EQ(tv[2], 2.0);
  EXPECT_EQ(ti[3], 1);
  EXPECT_EQ(tv[3], 5.0);
  mem_free_null(e.env->allocator, &ts);
  mem_free_null(e.env->allocator, &tc);
  mem_free_null(e.env->allocator, &ti);
  mem_free_null(e.env->allocator, &tv);
}

TEST(LpTranspose, MergeOneVectorInPlace) {
  int32_t index[6] = {9, 3, 1, 3, 2, 9};
  double value[6] = {0, 1, 2, 3, 4, 0};
  int64_t map[10];
  for (int64_t& m : map) m = -1;
  EXPECT_EQ(svec_merge_duplicates(index, value, 1, 5, 0, map, default_tick_counter()), 3);
  const int32_t want_i[3] = {3, 1, 2};
  const double want_v[3] = {4, 2, 4};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(index[k], want_i[k]);
    EXPECT_EQ(value[k], want_v[k]);
  }
  for (int i : {1, 2, 3}) EXPECT_EQ(map[i], -1);
  int32_t plain[3] = {4, 5, 6};
  double pv[3] = {1, 2, 3};
  EXPECT_EQ(svec_merge_duplicates(plain, pv, 0, 3, 0, map, default_tick_counter()), 3);
  EXPECT_EQ(plain[2], 6);
}

TEST(LpTranspose, RoomForAnAdditionMakesWhatItBrings) {
  LpEnv e;
  int status = -1;
  vrnlp* lp = lp_create(e.env, &status, "p");
  const char* names[1] = {"a"};
  ASSERT_EQ(lp_reserve_for_add(e.env, lp, 10, 2, 1, 20, names, nullptr, names), 0);
  const vrnlpdata* d = lp->data;
  EXPECT_NE(d->colnames, nullptr);
  EXPECT_EQ(d->rownames, nullptr);
  EXPECT_NE(d->rngval, nullptr);
  EXPECT_NE(d->ctype, nullptr);
  EXPECT_GE(d->col_cap, 11);
  EXPECT_GE(d->row_cap, 2);
  EXPECT_GE(d->nz_cap, 21);
  const int32_t row_cap = d->row_cap;
  lp->data->rows = 1;
  EXPECT_EQ(lp_reserve_for_add(e.env, lp, 0, 2147483647, 0, 0, nullptr, nullptr, nullptr), 1810);
  EXPECT_EQ(d->row_cap, row_cap);
  lp->data->rows = 0;
  lp_free(e.env, &lp);
}

}  // namespace
