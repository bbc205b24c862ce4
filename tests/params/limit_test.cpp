// Limit stack and termination check: tick and time limits, terminate flags,
// pause callbacks on the first member only, and the MIP status mapping.
#include <gtest/gtest.h>


#include "../runtime/run_env.h"
#include "params/limit.h"
#include "params/term.h"
#include "runtime/runframe.h"
#include "runtime/timer.h"

namespace {

TEST(Limit, NoLimitsNeverStop) {
  RunEnv e;
  vrnlimit r;
  limit_push(e.env, &r, kLimitNone, kLimitNone);
  ticks_charge(e.env->tickctx->current, 1u << 30);
  EXPECT_EQ(term_check(e.env), 0);
  EXPECT_EQ(limit_pop(e.env), &r);
  EXPECT_EQ(limit_pop(e.env), nullptr);
}

TEST(Limit, ZeroTickLimitStopsACountingEnvironmentOnly) {
  RunEnv e;
  vrnlimit r;
  limit_push(e.env, &r, kLimitNone, 0.0);
  EXPECT_EQ(term_check(e.env), 25);
  EXPECT_EQ(limit_check_ticks(e.env), 25);
  ticks_suspend(e.env);
  EXPECT_EQ(term_check(e.env), 0);
  ticks_resume(e.env);
  limit_pop(e.env);
}

TEST(Limit, PastDeadlineStopsEvenWhileCountingIsSuspended) {
  RunEnv e;
  vrnlimit r;
  limit_push(e.env, &r, 0.0, kLimitNone);
  r.deadline = r.start_time - 1.0;
  EXPECT_EQ(term_check(e.env), 11);
  ticks_suspend(e.env);
  EXPECT_EQ(term_check(e.env), 11);
  ticks_resume(e.env);
  limit_pop(e.env);
}

TEST(Limit, PushedRecordsOnlyTighten) {
  RunEnv e;
  vrnlimit outer, inner;
  limit_push(e.env, &outer, 100.0, 50.0);
  limit_push(e.env, &inner, 1000.0, 10.0);
  EXPECT_NEAR(limit_time_budget(e.env), 100.0 - (inner.start_time - outer.start_time), 1e-6);
  EXPECT_DOUBLE_EQ(limit_tick_budget(e.env), 10.0);
  const double deadline = inner.deadline;
  limit_tighten(e.env, limit_time_budget(e.env), kLimitNone);  // not smaller by 1e-10
  EXPECT_EQ(inner.deadline, deadline);
  limit_pop(e.env);
  limit_pop(e.env);
}

TEST(Limit, TerminateFlagStopsAndAZeroFlagPassesOn) {
  RunEnv e;
  volatile int flag = 0;
  ASSERT_EQ(env_set_asyncterminate(e.env, &flag), 0);
  EXPECT_EQ(term_check(e.env), 0);
  flag = 1;
  EXPECT_EQ(term_check(e.env), 13);
  EXPECT_EQ(env_set_pyterminate(nullptr, &flag), VRNERR_NO_ENVIRONMENT);
}

// Members run at the same time: each thread counts its own calls, so one
// member's check cannot be charged to another.
thread_local int t_pause_calls = 0;
int count_pause(vrnenv*, void**, uint64_t, void*) {
  ++t_pause_calls;
  return 0;
}

TEST(Limit, OnlyTheFirstMemberCallsPauseCallbacks) {
  RunEnv e;
  int object = 0;
  env_set_pause_callback(e.env, count_pause, nullptr);
  vrnrundesc desc{&object, 1};
  static int calls_by_index[4];
  auto body = [](vrnenv* env, vrnrundesc*) {
    auto probe = [](vrnworker* m, void* p) {
      auto* env = static_cast<vrnenv*>(p);
      // A worker's check on the shared environment record as a child would do.
      const int pause = thr_worker_index(m) == 0;
      const int before = t_pause_calls;
      term_check_env(env, nullptr, pause, 1, m->clock);
      calls_by_index[thr_worker_index(m)] = t_pause_calls - before;
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(thr_team_post(env->worker, probe, env), 0);
    const int before = t_pause_calls;
    EXPECT_EQ(term_check(env), 0);
    calls_by_index[0] = t_pause_calls - before;
    return 0;
  };
  ASSERT_EQ(thr_parallel_run(e.env, &desc, body, 4, 0), 0);
  EXPECT_EQ(calls_by_index[0], 1);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(calls_by_index[i], 0) << "member " << i;
}

TEST(Limit, StopsMapToMipStatuses) {
  constexpr int kMap[][2] = {{11, 108}, {25, 132}, {13, 114}, {1, 1}};
  for (const auto& m : kMap) EXPECT_EQ(stat_limit_to_mip(m[0]), m[1]);
  EXPECT_EQ(stat_is_time_limit(25), 0);
  EXPECT_EQ(stat_is_dettime_limit(25), 1);
  EXPECT_EQ(stat_is_time_limit(1123), 1);
}

}  // namespace
