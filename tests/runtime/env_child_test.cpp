// Child environments: what a child shares with and takes from its parent,
// the workers' children of a parallel run, and freeing them (also after an
// allocation failure part-way).
#include <gtest/gtest.h>
#include <string.h>

#include "params/limit.h"
#include "params/params.h"
#include "runtime/env.h"
#include "runtime/env_child.h"
#include "runtime/team.h"
#include "runtime/ticks.h"
#include "test_allocator.h"

namespace {

int legacy_cb(vrnenv*, void*, int, void*) { return 0; }

struct Parent {
  TestAllocator alloc;
  vrnenv* env = nullptr;
  Parent() {
    int status = -1;
    env = env_create(&status, 1, 1, nullptr, alloc.get());
    EXPECT_EQ(status, 0);
  }
  ~Parent() {
    env_destroy(&env);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  int32_t get(vrnenv* e, int id) {
    int32_t v = 0;
    EXPECT_EQ(param_get_int(e, id, &v), 0);
    return v;
  }
  uint64_t count(vrnenv* e) { return thr_count_load(e->tickctx->current); }
};

TEST(EnvChild, WorkerChildrenTakeTheirIndexSeedAndOneThread) {
  Parent p;
  ASSERT_EQ(param_set_int(p.env, VRN_PARAM_THREADS, 4), 0);
  ASSERT_EQ(param_set_int(p.env, VRN_PARAM_CLOCKTYPE, 0), 0);
  ASSERT_EQ(param_set_int(p.env, VRN_PARAM_RANDOMSEED, 1000), 0);
  ASSERT_EQ(param_set_int(p.env, VRN_PARAM_MIPDISPLAY, 4), 0);
  p.env->mipparams->info_callback.func = legacy_cb;
  thr_count_store(p.env->tickctx->current, 500);
  vrnchildren* kids = nullptr;
  ASSERT_EQ(env_create_children(p.env, 3, &kids), 0);
  ASSERT_NE(kids, nullptr);
  EXPECT_EQ(p.count(p.env), 500u + 4 * 3);
  EXPECT_EQ(p.env->list_count, 3);
  for (int i = 0; i < 3; ++i) {
    vrnenv* c = kids->items[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(c->parent, p.env);
    EXPECT_EQ(c->worker_index, i);
    EXPECT_EQ(p.get(c, VRN_PARAM_THREADS), 1);
    EXPECT_EQ(p.get(c, VRN_PARAM_RANDOMSEED), 1000 + i);
    EXPECT_EQ(p.get(c, VRN_PARAM_CLOCKTYPE), 2);
    EXPECT_EQ(p.get(c, VRN_PARAM_MIPDISPLAY), 4);  // display levels are the parent's
    // Only worker 0 keeps the callbacks that must run once per search.
    EXPECT_EQ(c->context_level, i == 0 ? 0 : 2);
    EXPECT_EQ(c->mipparams->info_callback.func != nullptr, i == 0);
    EXPECT_EQ(c->allocator, p.env->allocator);
    EXPECT_NE(c->chan_error, nullptr);
    EXPECT_NE(c->tickctx->current, p.env->tickctx->current);
    EXPECT_EQ(p.count(c), 500u);
  }
  ticks_charge(kids->items[1]->tickctx->current, 900);
  ticks_charge(kids->items[2]->tickctx->current, 300);
  env_free_children(p.env, &kids);
  EXPECT_EQ(kids, nullptr);
  EXPECT_EQ(p.env->list_count, 0);
  EXPECT_EQ(p.count(p.env), 1400u + 3);  // the furthest child's count, one unit per child
  env_free_children(p.env, &kids);       // NULL does nothing
}

struct CallbackCase {
  const char* name;
  int keep;
  int32_t level;
  bool kept;
};
class EnvChildCallbacks : public ::testing::TestWithParam<CallbackCase> {};

TEST_P(EnvChildCallbacks, AreKeptOrRemoved) {
  Parent p;
  p.env->params->lp_callback = {legacy_cb, &p};
  p.env->mipparams->mip_callback = {legacy_cb, &p};
  int status = -1;
  vrnenv* c = env_create_child(p.env, GetParam().keep, 0, 0, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(c->context_level, GetParam().level);
  EXPECT_EQ(c->params->lp_callback.func != nullptr, GetParam().kept);
  EXPECT_EQ(c->mipparams->mip_callback.func != nullptr, GetParam().kept);
  // The data-check warning counters die with the parent: a child never holds
  // them, or closing the parent first would leave it a freed block.
  ASSERT_NE(p.env->params->warning_handler.handle, nullptr);
  EXPECT_EQ(c->params->warning_handler.func, nullptr);
  EXPECT_EQ(c->params->warning_handler.handle, nullptr);
  EXPECT_EQ(c->chan_error, nullptr);  // no channels of its own
  env_free_child(p.env, &c);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(p.env->list_count, 0);
}
constexpr CallbackCase kCallbackCases[] = {{"Kept", 1, 0, true}, {"Removed", 0, 2, false}};
INSTANTIATE_TEST_SUITE_P(Cases, EnvChildCallbacks, ::testing::ValuesIn(kCallbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnvChild, SharesCounterMutexAndLimitsOfItsParent) {
  Parent p;
  pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
  p.env->env_mutex = &mutex;
  p.env->subproblem_depth = 2;
  ASSERT_EQ(param_set_int(p.env, VRN_PARAM_RANDOMSEED, 77), 0);
  limit_set_ticklimit(p.env, 123456);
  p.env->limit_top->deadline = 5000.0;
  int status = -1;
  vrnenv* c = env_create_child_plain(p.env, 1, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(c->context_level, 2);
  EXPECT_EQ(c->env_mutex, &mutex);
  EXPECT_EQ(c->subproblem_depth, 2);
  EXPECT_EQ(c->random_seed, 77u);
  EXPECT_EQ(c->random_state, 77u);
  EXPECT_STREQ(c->params->cpumask, "badmask");
  EXPECT_EQ(limit_get_ticklimit(c), 123456u);
  EXPECT_EQ(c->limit_top->deadline, 5000.0);
  EXPECT_EQ(c->tickctx->current, p.env->tickctx->current);  // charges the parent's counter
  c->lock_wait_seconds = 1.5;
  c->run_flags = 2;
  env_free_child(p.env, &c);
  EXPECT_EQ(p.env->lock_wait_seconds, 1.5);
  EXPECT_EQ(p.env->run_flags & 2, 2);
  // A child still listed when its parent is destroyed goes with it (the
  // fixture checks that nothing leaks).
  ASSERT_NE(env_create_child(p.env, 1, 1, 1, &status), nullptr);
}

TEST(EnvChild, FailedAllocationLeavesNoChildBehind) {
  for (int k = 1;; ++k) {
    Parent p;
    vrnchildren* kids = nullptr;
    p.alloc.arm(k, false);
    const int rc = env_create_children(p.env, 2, &kids);
    p.alloc.disarm();
    const bool injected = p.alloc.injected > 0;
    if (rc != 0) {
      EXPECT_EQ(rc, 1001) << "k=" << k;
      EXPECT_EQ(kids, nullptr);
      EXPECT_EQ(p.env->list_count, 0) << "k=" << k;
    } else {
      env_free_children(p.env, &kids);
    }
    if (!injected) break;
  }
}

TEST(EnvChild, ToleranceCopyTakesOnlyTolerances) {
  Parent p;
  int status = -1;
  vrnenv* c = env_create_child_plain(p.env, 0, &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(param_set_dbl(p.env, VRN_PARAM_EPGAP, 0.25), 0);
  ASSERT_EQ(param_set_dbl(p.env, VRN_PARAM_NETEPRHS, 1e-3), 0);
  ASSERT_EQ(param_set_int(p.env, VRN_PARAM_MIPDISPLAY, 5), 0);
  env_copy_tolerances(c, p.env);
  double v = 0.0;
  EXPECT_EQ(param_get_dbl(c, VRN_PARAM_EPGAP, &v), 0);
  EXPECT_EQ(v, 0.25);
  EXPECT_EQ(param_get_dbl(c, VRN_PARAM_NETEPRHS, &v), 0);
  EXPECT_EQ(v, 1e-3);
  EXPECT_NE(p.get(c, VRN_PARAM_MIPDISPLAY), 5);
}

}  // namespace
