// The run frame: counters, run depth and run flags, inline and on a team;
// thread counts from the parameters and the processor count.
#include <gtest/gtest.h>

#include "params/params.h"
#include "runtime/runframe.h"
#include "run_env.h"

namespace {

struct SeenRunframe {
  int depth = -1;
  double det_time = -1;
};
SeenRunframe g_seen;

int body_work(vrnenv* env, vrnrundesc*) {
  g_seen.depth = env->run_depth;
  env_deterministic_time(env, &g_seen.det_time);
  ticks_charge(env->tickctx->current, 12345);
  return 0;
}

class RunFrame : public ::testing::TestWithParam<int> {};

TEST_P(RunFrame, CounterGrowsByExactlyTheBodysWork) {
  RunEnv e;
  detclock* outer = e.env->tickctx->current;
  outer->count = 1u << 20;  // one tick already spent
  outer->shift = 1;
  vrnrundesc desc{nullptr, 0};
  ASSERT_EQ(thr_parallel_run(e.env, &desc, body_work, GetParam(), 1), 0);
  EXPECT_EQ(outer->count, (1u << 20) + (12345u << 1));
  EXPECT_EQ(e.env->tick_offset, 0u);
  EXPECT_EQ(g_seen.depth, 1);
  EXPECT_EQ(e.env->run_depth, 0);
  EXPECT_GE(g_seen.det_time, 1.0);  // continued from the outer counter
  EXPECT_EQ(e.env->worker, nullptr);
}

TEST_P(RunFrame, AllocationFailureInTheBodySetsRunFlag) {
  RunEnv e;
  static TestAllocator* client;
  client = &e.client;
  auto body = [](vrnenv* env, vrnrundesc*) {
    client->arm(1, false);
    void* p = mem_malloc(env->allocator, 64);
    client->disarm();
    EXPECT_EQ(p, nullptr);
    return 0;  // the body recovered; the flag still records the failure
  };
  ASSERT_EQ(thr_parallel_run(e.env, nullptr, body, GetParam(), 0), 0);
  EXPECT_EQ(e.env->run_flags & 1, 1);
  ASSERT_EQ(thr_parallel_run(e.env, nullptr, body_work, GetParam(), 0), 0);
  EXPECT_EQ(e.env->run_flags & 1, 0);
}

INSTANTIATE_TEST_SUITE_P(InlineAndTeam, RunFrame, ::testing::Values(1, 3));

TEST(RunFrame, TeamRunSeesItsWorkerAndPausedObject) {
  RunEnv e;
  int object = 0;
  vrnrundesc desc{&object, 1};
  auto body = [](vrnenv* env, vrnrundesc*) {
    EXPECT_EQ(thr_team_threads(env), 4);
    EXPECT_EQ(thr_worker_index_env(env), 0);
    EXPECT_EQ(thr_team_free_threads(env), 3);
    EXPECT_EQ(thr_is_det_team(env), 1);
    return env->run_objects[0] != nullptr ? 7 : 0;
  };
  EXPECT_EQ(thr_parallel_run(e.env, &desc, body, 4, 1), 7);
  EXPECT_EQ(e.env->run_objects[0], nullptr);
  EXPECT_EQ(thr_worker_index_env(e.env), -1);
}

struct CountCase {
  const char* name;
  int cpus, threads, parallel, kind;
  int want, want_mode;
};
constexpr CountCase kCounts[] = {
    {"AutoOnEightProcessorsIsDeterministic", 8, 0, 0, 1, 8, 1},
    {"OneThreadIsSequential", 8, 1, 0, 1, 1, -1},
    {"KindZeroTakesEveryProcessor", 40, 0, 0, 0, 40, 1},
    {"KindOneCapsAtThirtyTwo", 40, 0, 0, 1, 32, 1},
    {"OpportunisticModeIsKept", 8, 4, -1, 1, 4, -1},
    {"UnknownKindIsOne", 8, 0, 0, 9, 1, -1},
};
class ThreadCount : public ::testing::TestWithParam<CountCase> {};
TEST_P(ThreadCount, FollowsParametersAndProcessors) {
  const CountCase& c = GetParam();
  RunEnv e;
  vrncpuconfig cfg = *thr_cpuconfig();
  cfg.ncpus = c.cpus;
  e.env->cpu = &cfg;
  e.env->params->threads = c.threads;
  e.env->params->parallelmode = c.parallel;
  int mode = 0;
  EXPECT_EQ(thr_count_for(e.env, c.kind, &mode), c.want);
  EXPECT_EQ(mode, c.want_mode);
}
INSTANTIATE_TEST_SUITE_P(Cases, ThreadCount, ::testing::ValuesIn(kCounts),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ThreadCount, LegacyMipCallbackGivesOneMipThread) {
  RunEnv e;
  e.env->mipparams->mip_callback.func = [](vrnenv*, void*, int, void*) { return 0; };
  EXPECT_EQ(thr_count_for(e.env, 3, nullptr), 1);
  EXPECT_EQ(thr_is_det_parallel(e.env), thr_num_cpus(e.env) > 1 ? 1 : 0);
}

}  // namespace
