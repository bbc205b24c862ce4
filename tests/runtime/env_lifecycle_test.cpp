// Opening and closing environments: the root environment's initial state,
// client allocators, allocation failures and the one-time initialisation.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "params/limit.h"
#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/lib.h"
#include "test_allocator.h"
#include "varno.h"

TEST(EnvLifecycle, RootEnvironmentStartsInItsDocumentedState) {
  int status = -1;
  VRNENV env = VRNopenVARNO(&status);
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(env->magic, varno::kEnvMagic);
  EXPECT_EQ(env->magic2, varno::kEnvMagic2);
  EXPECT_EQ(env->internal, env);
  EXPECT_EQ(env->self, env);
  EXPECT_EQ(env->recording, nullptr);
  EXPECT_EQ(env->parent, nullptr);
  EXPECT_EQ(env->chan_error, &env->channels[0]);
  EXPECT_EQ(env->chan_warning, &env->channels[1]);
  EXPECT_EQ(env->chan_results, &env->channels[2]);
  EXPECT_EQ(env->chan_log, &env->channels[3]);
  EXPECT_EQ(env->own_mutex, &env->own_mutex_storage);
  EXPECT_EQ(env->list_enabled, 1);
  EXPECT_EQ(env->run_depth, 0);
  EXPECT_EQ(env_is_usable(env), 1);
  int32_t seed_default = 0, lo = 0, hi = 0;
  ASSERT_EQ(param_info_int(env, 1124, &seed_default, &lo, &hi), 0);
  EXPECT_EQ(env->random_seed, static_cast<uint64_t>(static_cast<int64_t>(seed_default)));
  EXPECT_EQ(env->random_state, env->random_seed);
  EXPECT_STREQ(env->version, "12.10.0.0");
  EXPECT_STREQ(env_version(env), "12.10.0.0");
  EXPECT_NE(env->tickctx, nullptr);
  EXPECT_EQ(env->limit_top, &env->limit_base);
  EXPECT_NE(env->api_converter, nullptr);
  EXPECT_TRUE(env->cbctx.double_result != env->cbctx.double_result);  // NaN
  int number = 0;
  EXPECT_EQ(env_version_number(nullptr, &number), 0);
  EXPECT_EQ(number, 12100000);

  EXPECT_EQ(env_close(&env), 0);
  EXPECT_EQ(env, nullptr);
  EXPECT_EQ(env_close(&env), 0);  // already closed
  EXPECT_EQ(env_close(nullptr), 0);
}

TEST(EnvLifecycle, BaseLimitRecordCarriesTheLimitParameters) {
  int status = -1;
  VRNENV env = VRNopenVARNO(&status);
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(env->limit_top, &env->limit_base);
  EXPECT_EQ(env->limit_base.prev, nullptr);
  EXPECT_EQ(limit_time_budget(env), kLimitNone);  // both parameters default to none
  EXPECT_EQ(limit_tick_budget(env), kLimitNone);
  EXPECT_EQ(VRNcloseVARNO(&env), 0);
}

TEST(EnvLifecycle, StatusPointerIsOptional) {
  VRNENV env = VRNLopenVARNO(nullptr);
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(env_close(&env), 0);
}

TEST(EnvLifecycle, ForgedOrInvalidEnvironmentIsNotClosed) {
  vrnenv forged{};
  vrnenv* p = &forged;
  EXPECT_EQ(env_close(&p), 1002);
  EXPECT_EQ(p, &forged);
  EXPECT_EQ(env_version(&forged), nullptr);
  EXPECT_EQ(env_version(nullptr), nullptr);
}

TEST(EnvLifecycle, InsideAnInformationalCallbackCloseIsRefused) {
  VRNENV env = VRNopenVARNO(nullptr);
  ASSERT_NE(env, nullptr);
  env->context_level = 1;
  VRNENV same = env;
  EXPECT_EQ(env_close(&same), 1804);
  EXPECT_EQ(same, env);
  env->context_level = 0;
  EXPECT_EQ(env_close(&env), 0);
}

TEST(EnvLifecycle, EveryAllocationFailureFailsTheOpenCleanly) {
  for (int64_t k = 1;; ++k) {
    ASSERT_LT(k, 10000) << "the open never succeeded";
    TestAllocator ta;
    ta.arm(k, /*fail_from_k_on=*/false);
    int status = -1;
    VRNENV env = VRNSEopenVARNOallocator(ta.get(), &status);
    ta.disarm();
    if (env != nullptr) {
      EXPECT_EQ(status, 0) << "k=" << k;
      EXPECT_EQ(env_close(&env), 0);
      EXPECT_EQ(ta.live, 0) << "k=" << k;
      EXPECT_GT(k, 1);
      break;
    }
    EXPECT_EQ(status, 1001) << "k=" << k;
    EXPECT_EQ(ta.live, 0) << "leak at k=" << k;
  }
}

TEST(EnvLifecycle, FailedInitialisationRefusesEveryOpen) {
  VRNENV first = VRNopenVARNO(nullptr);  // runs the one-time initialisation
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(lib_global_init(), 0);
  globalInitResult = 1813;  // as left by a failed initialisation
  int status = 0;
  EXPECT_EQ(VRNopenVARNO(&status), nullptr);
  EXPECT_EQ(status, 1813);
  TestAllocator ta;
  EXPECT_EQ(VRNEopenVARNOallocator(ta.get(), &status), nullptr);
  EXPECT_EQ(status, 1813);
  EXPECT_EQ(ta.live, 0);
  globalInitResult = 0;
  EXPECT_EQ(env_close(&first), 0);
}

TEST(EnvLifecycle, FinalizeLeavesTheLibraryUsable) {
  VRNinitialize();
  EXPECT_EQ(sharedobject, 1);
  EXPECT_EQ(VRNfinalize(), 0);
  int status = -1;
  VRNENV env = VRNopenVARNO(&status);
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(env_close(&env), 0);
  sharedobject = 0;
}

TEST(EnvLifecycle, CloseReleasesTheLogFileAndEveryBlock) {
  TestAllocator ta;
  VRNENV env = VRNEopenVARNOallocator(ta.get(), nullptr);
  ASSERT_NE(env, nullptr);
  char path[] = "/tmp/vrnlogXXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_EQ(env_set_log_file(env, path, "w"), 0);
  EXPECT_NE(env->log_file, nullptr);
  EXPECT_EQ(env_close(&env), 0);
  EXPECT_EQ(ta.live, 0);
  unlink(path);
}
