#include <gtest/gtest.h>

#include <memory>

#include "params/params.h"
#include "runtime/cpu.h"
#include "runtime/env.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"
#include "msg_test_env.h"
#include "test_allocator.h"

namespace {

constexpr uint64_t kCountsPerTickInt = uint64_t{1} << 20;

// A zeroed environment with its parameter blocks at their defaults, its own
// processor configuration and a tick context charging `clock`.
class TimerEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    env->allocator = client.get();
    env->self = env;
    ASSERT_EQ(param_blocks_create(env), 0);
    ASSERT_EQ(param_set_defaults(env, 1), 0);
    env->cpu = &cfg;
    ctx.current = &clock;
    env->tickctx = &ctx;
  }
  void TearDown() override {
    param_blocks_free(env);
    EXPECT_EQ(client.live, 0);
  }
  void charge_ticks(uint64_t ticks) { clock.count += ticks * kCountsPerTickInt; }

  TestAllocator client;
  std::unique_ptr<vrnenv> rec = std::make_unique<vrnenv>();
  vrnenv* env = rec.get();
  vrncpuconfig cfg{8, 1, 0, 0};
  detclock clock{0, 0};
  vrntickctx ctx{};
};

struct ClockCase {
  int clocktype, threads, ncpus, uses_cpu;
};
constexpr ClockCase kClockCases[] = {
    {0, 1, 8, 1}, {0, 0, 8, 0}, {0, 0, 1, 1}, {0, 4, 1, 1},
    {1, 0, 8, 1}, {1, 4, 8, 1}, {2, 1, 1, 0}, {2, 0, 8, 0},
};

TEST_F(TimerEnv, ClockTypeChoosesTheClock) {
  for (const ClockCase& c : kClockCases) {
    ASSERT_EQ(param_set_int(env, 1006, c.clocktype), 0);
    ASSERT_EQ(param_set_int(env, 1067, c.threads), 0);
    cfg.ncpus = c.ncpus;
    EXPECT_EQ(timer_env_uses_cpu(env), c.uses_cpu)
        << c.clocktype << " " << c.threads << " " << c.ncpus;
  }
  EXPECT_EQ(timer_env_uses_cpu(nullptr), 0);
  double now = -1;
  EXPECT_EQ(timer_env_now(env, &now), 0);
  EXPECT_GE(now, 0.0);
}

TEST(Timer, WallDifferencesNeverNegative) {
  EXPECT_EQ(timer_diff(0, 1.0, 3.0), 0.0);
  EXPECT_EQ(timer_diff(1, 1.0, 3.0), -2.0);
  EXPECT_EQ(timer_diff(0, 3.0, 1.0), 2.0);
  EXPECT_EQ(timer_wall_since(timer_wall_now() + 1e6), 0.0);
}

TEST(Timer, ValidityTag) {
  vrntimer t;
  timer_init(&t);
  EXPECT_EQ(timer_is_valid(&t), 1);
  EXPECT_EQ(t.tag, 0x12DFA54);
  EXPECT_EQ(timer_is_running(&t), 0);
  timer_clear(&t);
  EXPECT_EQ(timer_is_valid(&t), 0);
  EXPECT_EQ(timer_is_valid(nullptr), 0);
}

TEST_F(TimerEnv, TicksCountOnlyWhileRunning) {
  charge_ticks(5);
  vrntimer t;
  timer_start(env, &t);
  EXPECT_EQ(timer_start_ticks(&t), 5.0);
  charge_ticks(2);
  EXPECT_EQ(timer_elapsed_ticks(env, &t), 2.0);
  timer_stop(env, &t);
  timer_stop(env, &t);  // second stop changes nothing
  charge_ticks(100);
  EXPECT_EQ(timer_elapsed_ticks(env, &t), 2.0);
  timer_resume(env, &t);
  charge_ticks(3);
  EXPECT_EQ(timer_elapsed_ticks(env, &t), 5.0);

  vrntimer snap;
  timer_snapshot(env, &snap, &t);
  EXPECT_EQ(timer_is_valid(&snap), 1);
  EXPECT_EQ(timer_is_running(&snap), 0);
  charge_ticks(1);
  EXPECT_EQ(timer_elapsed_ticks(env, &snap), 5.0);
  double acc[2] = {0.0, 1.0};
  timer_add_to(env, acc, &snap);
  EXPECT_EQ(acc[1], 6.0);
  EXPECT_GE(acc[0], 0.0);
}

TEST_F(TimerEnv, StopwatchOfASuspendedCounterKeepsNoTicks) {
  ticks_suspend(env);
  vrntimer t;
  timer_start(env, &t);
  ticks_resume(env);
  EXPECT_EQ(t.ticks, 1e100);
  charge_ticks(7);
  EXPECT_EQ(timer_elapsed_ticks(env, &t), 0.0);
  EXPECT_EQ(timer_start_ticks(&t), 0.0);
  timer_stop(env, &t);
  EXPECT_EQ(t.ticks, 1e100);
  EXPECT_GE(timer_elapsed(env, &t), 0.0);

  // A reading that fails later poisons the ticks for good.
  timer_start(env, &t);
  ticks_suspend(env);
  timer_stop(env, &t);
  ticks_resume(env);
  EXPECT_EQ(timer_elapsed_ticks(env, &t), 0.0);
}

TEST_F(TimerEnv, TicksDueWithANegativeIntervalEvery10000) {
  vrntimer t;
  timer_start(env, &t);
  EXPECT_EQ(timer_ticks_due(env, &t, -1.0), 0);
  charge_ticks(10000);
  EXPECT_EQ(timer_ticks_due(env, &t, -1.0), 1);
  EXPECT_EQ(timer_get_mark(&t), 10000.0);
  charge_ticks(9999);
  EXPECT_EQ(timer_ticks_due(env, &t, -1.0), 0);
  charge_ticks(1);
  EXPECT_EQ(timer_ticks_due(env, &t, -1.0), 1);
  EXPECT_EQ(timer_ticks_due(env, &t, 0.0), 1);
  timer_clear(&t);
  EXPECT_EQ(timer_ticks_due(env, &t, 0.0), 0);
}

TEST(Timer, StoppedElapsedNeverBelowZero) {
  vrntimer t;
  timer_init(&t);
  t.seconds = -3.0;
  t.ticks = -2.0;
  EXPECT_EQ(timer_elapsed(nullptr, &t), 0.0);
  EXPECT_EQ(timer_elapsed_ticks(nullptr, &t), 0.0);
  t.seconds = 1.5;
  vrntimer copy;
  timer_copy(&copy, &t);
  EXPECT_EQ(timer_elapsed(nullptr, &copy), 1.5);
}

// The message environment (parameter blocks at their defaults), its results
// channel routed into a capture.
struct PrintEnv {
  MsgEnv m;
  Capture out;
  vrnenv* env = m.env;
  PrintEnv() { m.capture(env->chan_results, &out); }
};

vrntimer stopped(double seconds, double ticks) {
  vrntimer t;
  timer_init(&t);
  t.seconds = seconds;
  t.ticks = ticks;
  return t;
}

TEST(TimerReport, ElapsedLines) {
  PrintEnv p;
  const vrntimer t = stopped(0.014, 1.234);
  timer_print(p.env, p.env->chan_results, "Presolve time = ", &t, -1, "iterations");
  EXPECT_EQ(p.out.text, "Presolve time = 0.01 sec. (1.23 ticks)\n");
  p.out.text.clear();
  timer_print(p.env, p.env->chan_results, "Elapsed time = ", &t, 17, "iterations");
  EXPECT_EQ(p.out.text, "Elapsed time = 0.01 sec. (1.23 ticks, 17 iterations)\n");
  p.out.text.clear();
  const vrntimer none = stopped(2.0, 1e100);
  timer_print(p.env, p.env->chan_results, "Barrier time = ", &none, -1, "");
  EXPECT_EQ(p.out.text, "Barrier time = 2.00 sec. (0.00 ticks)\n");
}

TEST(TimerReport, DeterministicTimeRateDividesByAtLeastAMillisecond) {
  PrintEnv p;
  const vrntimer zero = stopped(0.0, 1.5);
  timer_print_dettime(p.env, p.env->chan_results, &zero);
  EXPECT_EQ(p.out.text, "Deterministic time = 1.50 ticks  (1500.00 ticks/sec)\n");
  p.out.text.clear();
  const vrntimer two = stopped(2.0, 3.0);
  timer_print_dettime(p.env, p.env->chan_results, &two);
  EXPECT_EQ(p.out.text, "Deterministic time = 3.00 ticks  (1.50 ticks/sec)\n");
}

}  // namespace
