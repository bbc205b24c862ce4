#include <gtest/gtest.h>

#include "runtime/env.h"
#include "runtime/ticks.h"
#include "test_allocator.h"

namespace {

constexpr uint64_t kAll = ~uint64_t{0};

TEST(Ticks, CountToTicks) {
  EXPECT_EQ(ticks_of_count(kAll), 1e75);
  EXPECT_EQ(ticks_of_count(uint64_t{1} << 20), 1.0);
  EXPECT_EQ(ticks_of_count(uint64_t{1} << 63), 8796093022208.0);
  EXPECT_EQ(ticks_of_count(0), 0.0);
}

TEST(Ticks, TicksToCountSaturates) {
  EXPECT_EQ(ticks_to_count(1e75), kAll);
  EXPECT_EQ(ticks_to_count(0.5), 524288u);
  EXPECT_EQ(ticks_to_count(8796093022208.0), uint64_t{1} << 63);  // above 2^63 stays exact
  EXPECT_EQ(ticks_to_count(-1.0), 0u);
}

TEST(Ticks, AddScaled) {
  EXPECT_EQ(ticks_count_add_scaled(10, kAll - 5, 1.0), kAll);
  EXPECT_EQ(ticks_count_add_scaled(3, 7, 2.5), 14u);
  EXPECT_EQ(ticks_count_add_scaled(kAll, 0, 2.0), kAll);
  EXPECT_EQ(ticks_count_add_scaled(4, kAll - 5, 1.0), kAll - 1);
}

struct RoundCase {
  uint64_t in, narrow, wide;
};
constexpr RoundCase kRoundCases[] = {
    {99, 99, 99},           {100, 110, 110},        {999, 1000, 1000},
    {1000, 1100, 1100},     {9999, 10000, 10000},   {10000, 10100, 11000},
    {99999, 100000, 100000}, {100000, 100100, 110000}, {kAll - 10, kAll, kAll},
};

TEST(Ticks, RoundingGrid) {
  for (const RoundCase& c : kRoundCases) {
    EXPECT_EQ(ticks_round_count(c.in), c.narrow) << c.in;
    EXPECT_EQ(ticks_round_count_wide(c.in), c.wide) << c.in;
  }
}

TEST(Ticks, RoundBudget) {
  EXPECT_EQ(ticks_round_budget(1e75), 1e75);
  EXPECT_EQ(ticks_round_budget(100000.0 / 1048576.0), 110000.0 / 1048576.0);
  EXPECT_EQ(ticks_round_budget(50.0 / 1048576.0), 50.0 / 1048576.0);
  EXPECT_EQ(ticks_round_budget(17592186044416.0), 17592186044416.0);  // 2^64 counts: unchanged
}

TEST(Ticks, ChargeShiftsModulo64) {
  detclock c{0, 64 + 3};
  ticks_charge(&c, 5);
  EXPECT_EQ(c.count, 40u);
}

class TickEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.current = &clock;
    env.tickctx = &ctx;
  }
  detclock clock{uint64_t{3} << 20, 0};
  vrntickctx ctx{};
  vrnenv env{};
};

TEST_F(TickEnv, DeterministicTimeAddsOffset) {
  env.tick_offset = uint64_t{1} << 19;
  double t = -1;
  EXPECT_EQ(env_deterministic_time(&env, &t), 0);
  EXPECT_EQ(t, 3.5);
  EXPECT_EQ(env_deterministic_time(nullptr, &t), 1003);
  EXPECT_EQ(t, 0.0);
}

TEST_F(TickEnv, SuspendResumeRestoresAndDoesNotCharge) {
  double before = 0, during = -1, after = 0;
  env_deterministic_time(&env, &before);
  ticks_suspend(&env);
  ticks_suspend(&env);
  EXPECT_EQ(ctx.current, default_tick_counter());
  EXPECT_EQ(ctx.depth, 2);
  ticks_charge(ctx.current, 1000);
  EXPECT_EQ(env_deterministic_time(&env, &during), 1003);
  EXPECT_EQ(during, 0.0);
  ticks_resume(&env);
  EXPECT_EQ(ctx.current, default_tick_counter());
  ticks_resume(&env);
  EXPECT_EQ(ctx.current, &clock);
  EXPECT_EQ(ctx.depth, 0);
  env_deterministic_time(&env, &after);
  EXPECT_EQ(before, after);
}

TEST_F(TickEnv, NestingBeyondTheStackUnwindsSafely) {
  constexpr int kDeep = kTickStackDepth + 10;
  for (int i = 0; i < kDeep; ++i) ticks_suspend(&env);
  EXPECT_EQ(ctx.depth, kDeep);
  for (int i = 0; i < kDeep; ++i) ticks_resume(&env);
  EXPECT_EQ(ctx.current, &clock);
  ticks_resume(&env);  // unpaired: nothing to restore
  EXPECT_EQ(ctx.depth, 0);
  EXPECT_EQ(ctx.current, &clock);
}

TEST(TickClock, NewCopiesAndFreeClears) {
  TestAllocator a;
  const detclock from{12345, 7};
  detclock* c = ticks_clock_new(a.get(), &from);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % kTickClockBlock, 0u);
  EXPECT_EQ(c->count, 12345u);
  EXPECT_EQ(c->shift, 7);
  ticks_clock_free(a.get(), &c);
  EXPECT_EQ(c, nullptr);
  ticks_clock_free(a.get(), &c);  // NULL left alone
  EXPECT_EQ(a.live, 0);
  a.arm(1, true);
  EXPECT_EQ(ticks_clock_new(a.get(), nullptr), nullptr);
}

TEST(TickClock, ContextOwnsOrShares) {
  TestAllocator a;
  vrnenv env{};
  env.allocator = a.get();
  vrntickctx root{}, child{};
  ASSERT_EQ(ticks_ctx_init(&env, &root, nullptr), 0);
  ASSERT_NE(root.current, nullptr);
  EXPECT_EQ(root.owned, root.current);
  EXPECT_EQ(root.current->count, 0u);
  ASSERT_EQ(ticks_ctx_init(&env, &child, &root), 0);
  EXPECT_EQ(child.current, root.current);
  EXPECT_EQ(child.owned, nullptr);
  ticks_ctx_release(&env, &child);
  ticks_ctx_release(&env, &root);
  EXPECT_EQ(root.current, nullptr);
  EXPECT_EQ(a.live, 0);
  ticks_ctx_release(&env, nullptr);

  a.arm(1, true);
  root.depth = 5;
  EXPECT_EQ(ticks_ctx_init(&env, &root, nullptr), 1001);
  EXPECT_EQ(root.current, nullptr);
  EXPECT_EQ(root.depth, 0);
}

}  // namespace
