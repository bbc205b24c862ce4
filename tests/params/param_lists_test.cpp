// Resetting to defaults, the fixed list and the listings of changed values.
#include <gtest/gtest.h>

#include "param_fixture.h"

namespace {

TEST(ParamDefaults, ResetKeepsTuningRunParametersOnlyWhenAsked) {
  ParamEnv pe;
  ASSERT_EQ(param_set_dbl(pe.env, 1039, 60), 0);
  ASSERT_EQ(param_set_int(pe.env, 1124, 5), 0);
  ASSERT_EQ(param_set_int(pe.env, 1067, 3), 0);
  ASSERT_EQ(param_reset_for_tuning(pe.env), 0);
  EXPECT_EQ(param_is_default(pe.env, 1039), 0);
  EXPECT_EQ(param_is_default(pe.env, 1124), 0);
  EXPECT_EQ(param_is_default(pe.env, 1067), 1);
  EXPECT_EQ(pe.env->random_state, 5u);
  ASSERT_EQ(param_api_setdefaults(pe.env), 0);
  EXPECT_EQ(param_is_default(pe.env, 1039), 1);
  EXPECT_EQ(param_is_default(pe.env, 1124), 1);
  EXPECT_EQ(pe.env->random_state, 201909284u);
  EXPECT_EQ(param_reset_for_tuning(nullptr), 1002);
}

bool screen_linked(const vrnchannel* c) {
  for (const vrnchnldest* d = c->head; d != nullptr; d = d->next)
    if (d == &c->screen) return true;
  return false;
}

TEST(ParamDefaults, ScreenOutputFollowsTheParameter) {
  ParamEnv pe;
  vrnenv* env = pe.env;
  EXPECT_FALSE(screen_linked(env->chan_results));
  ASSERT_EQ(param_set_int(env, 1035, 1), 0);
  EXPECT_TRUE(screen_linked(env->chan_results));
  EXPECT_TRUE(screen_linked(env->chan_warning));
  EXPECT_TRUE(screen_linked(env->chan_error));
  EXPECT_FALSE(screen_linked(env->chan_log));
  ASSERT_EQ(param_reset_for_tuning(env), 0);
  EXPECT_TRUE(screen_linked(env->chan_results)) << "tuning reset keeps screen output";
  ASSERT_EQ(param_api_setdefaults(env), 0);
  EXPECT_FALSE(screen_linked(env->chan_results));
  EXPECT_FALSE(screen_linked(env->chan_error));
}

TEST(ParamDefaults, BlockAllocationFailureLeavesNothing) {
  for (int k = 1; k <= 6; ++k) {
    ParamEnv pe;  // blocks made and freed by the fixture as usual
    param_blocks_free(pe.env);
    pe.client.arm(k, false);
    EXPECT_EQ(param_blocks_create(pe.env), 1001) << k;
    pe.client.disarm();
    EXPECT_EQ(pe.env->params, nullptr);
    EXPECT_EQ(pe.env->bendersparams, nullptr);
    ASSERT_EQ(param_blocks_create(pe.env), 0);  // the fixture frees these
  }
}

TEST(ParamLists, ChangedAndNondefaultListings) {
  ParamEnv pe;
  int count = -1, surplus = 1;
  EXPECT_EQ(param_list_changed(pe.env, &count, nullptr, 0, &surplus), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(surplus, 0);
  ASSERT_EQ(param_set_int(pe.env, 1067, 2), 0);
  ASSERT_EQ(param_set_dbl(pe.env, 1016, 1e-7), 0);
  ASSERT_EQ(param_set_int(pe.env, 1017, 1), 0);  // internal
  ASSERT_EQ(param_set_int(pe.env, 1053, 1), 0);  // never listed
  ASSERT_EQ(param_set_str(pe.env, 1064, "/tmp"), 0);
  EXPECT_EQ(param_list_changed(pe.env, &count, nullptr, 0, &surplus), 1207);
  EXPECT_EQ(surplus, -3);
  int ids[8] = {};
  EXPECT_EQ(param_list_changed(pe.env, &count, ids, 8, &surplus), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(ids[0], 1016);
  EXPECT_EQ(ids[1], 1064);
  EXPECT_EQ(ids[2], 1067);
  EXPECT_EQ(surplus, 5);
  EXPECT_EQ(param_list_nondefault(pe.env, &count, ids, 8, &surplus), 0);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(ids[1], 1017);
  // Fixed ids are left out of the changed list and kept by the reset.
  ASSERT_EQ(param_exclude(pe.env, 1067), 0);
  EXPECT_EQ(param_list_changed(pe.env, &count, ids, 8, &surplus), 0);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(param_set_defaults(pe.env, 1), 0);
  EXPECT_EQ(param_is_default(pe.env, 1067), 0);
  EXPECT_EQ(param_is_default(pe.env, 1064), 1);
}

TEST(ParamLists, FixedListGrowsAndFailsCleanly) {
  ParamEnv pe;
  for (int id = 1001; id < 1030; ++id) ASSERT_EQ(param_exclude(pe.env, id), 0);
  EXPECT_EQ(pe.env->excluded_count, 29);
  EXPECT_EQ(pe.env->excluded_cap, 32);
  EXPECT_EQ(param_id_excluded(pe.env, 1029), 1);
  EXPECT_EQ(param_id_excluded(pe.env, 1030), 0);
  for (int id = 1030; id < 1033; ++id) ASSERT_EQ(param_exclude(pe.env, id), 0);
  pe.client.arm(1, false);
  EXPECT_EQ(param_exclude(pe.env, 1033), 1001);
  pe.client.disarm();
  EXPECT_EQ(pe.env->excluded_count, 32);
  EXPECT_EQ(param_id_excluded(pe.env, 1033), 0);
}

}  // namespace
