// Room in the column-wise matrix: the growth rule of the reservations,
// packing columns without gaps, finding a coefficient.
#include <gtest/gtest.h>

#include "lp_test_env.h"
#include "params/params.h"
#include "runtime/ticks.h"

namespace {

struct GrowthCase {
  int32_t col_cap;
  int64_t needed;
  int proportional;
  int32_t param;  // hidden column growth parameter
  int32_t want;
};
constexpr GrowthCase kGrowth[] = {
    {1000, 1001, 1, -1, 1301}, {1000, 1001, 1, 50, 1051}, {10, 500, 0, -1, 600},
    {600, 500, 0, -1, 600},    {10, 500, 1, 0, 500},
};

TEST(LpRoom, GrowthRuleOfTheColumnCapacity) {
  for (const GrowthCase& c : kGrowth) {
    LpEnv e;
    int status = -1;
    vrnlp* lp = lp_create(e.env, &status, "p");
    ASSERT_EQ(param_set_int(e.env, 1047, 0), 0);  // exact capacity for the set-up
    ASSERT_EQ(lp_reserve(e.env, lp, c.col_cap, 1, 1, 0), 0);
    ASSERT_EQ(lp->data->col_cap, c.col_cap);
    ASSERT_EQ(param_set_int(e.env, 1047, c.param), 0);
    ASSERT_EQ(lp_reserve(e.env, lp, c.needed, 1, 1, c.proportional), 0);
    EXPECT_EQ(lp->data->col_cap, c.want) << c.col_cap << " -> " << c.needed;
    EXPECT_EQ(lp->data->row_cap, 1);
    EXPECT_EQ(lp_reserve(e.env, lp, 1, -5, 1, 0), 1810);
    lp_free(e.env, &lp);
  }
}

TEST(LpRoom, SqueezeMovesColumnsDownInOrder) {
  LpEnv e;
  int status = -1;
  vrnlp* lp = lp_create(e.env, &status, "p");
  ASSERT_EQ(lp_reserve(e.env, lp, 3, 4, 20, 0), 0);
  vrnlpdata* d = lp->data;
  // Column 0 at 2..3, column 1 empty at 6, column 2 at 10..12.
  const int64_t beg[3] = {2, 6, 10};
  const int32_t cnt[3] = {2, 0, 3};
  for (int j = 0; j < 3; ++j) {
    d->matbeg[j] = beg[j];
    d->matcnt[j] = cnt[j];
  }
  for (int k = 0; k < 20; ++k) {
    d->matind[k] = k % 4;
    d->matval[k] = k;
  }
  d->cols = d->icols = 3;
  ASSERT_EQ(lp_rebuild_matend(e.env, lp), 0);
  lp_matrix_squeeze(d, default_tick_counter());
  const int64_t want_beg[3] = {0, 2, 2};
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(d->matbeg[j], want_beg[j]);
    EXPECT_EQ(d->matend[j], want_beg[j] + cnt[j]);
  }
  const double want_val[5] = {2, 3, 10, 11, 12};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(d->matval[k], want_val[k]);
  int found = -1;
  int64_t pos = -1;
  lp_find_coef(d, 3, 2, &found, &pos, default_tick_counter());
  EXPECT_EQ(found, 1);
  EXPECT_EQ(pos, 3);
  lp_find_coef(d, 0, 1, &found, &pos, default_tick_counter());
  EXPECT_EQ(found, 0);
  EXPECT_EQ(pos, 2);
  lp_free(e.env, &lp);
}

}  // namespace
