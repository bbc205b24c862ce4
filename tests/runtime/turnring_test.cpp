// The turn ring: the turn starts at position 0, circulates in position order
// across threads, and every worker continues above the count of the worker
// that passed the turn to it.
#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

#include "runtime/env.h"
#include "runtime/team.h"
#include "runtime/ticks.h"
#include "runtime/turnring.h"
#include "test_allocator.h"

namespace {

struct EnvTurnring {
  TestAllocator* alloc;
  vrnenv* env = nullptr;
  explicit EnvTurnring(TestAllocator& a) : alloc(&a) {
    int status = -1;
    env = env_create(&status, 0, 1, nullptr, a.get());
    EXPECT_EQ(status, 0);
  }
  ~EnvTurnring() { env_destroy(&env); }
  uint64_t count() const { return thr_count_load(env->tickctx->current); }
  void set_count(uint64_t c) { thr_count_store(env->tickctx->current, c); }
};

bool waiting_at(vrnturnring* ring, int i) {
  pthread_mutex_lock(&ring->mutex);
  const bool w = ring->waiting_env[i] != nullptr;
  pthread_mutex_unlock(&ring->mutex);
  return w;
}

TEST(TurnRing, FirstWaitAtPositionZeroDoesNotBlock) {
  TestAllocator a;
  {
    EnvTurnring e(a);
    vrnturnring ring;
    e.set_count(40);
    ASSERT_EQ(turn_ring_init(e.env, &ring, 3), 0);
    EXPECT_EQ(e.count(), 43u);  // three positions set up
    turn_ring_wait(&ring, 0, e.env);
    EXPECT_EQ(e.count(), 44u);
    turn_ring_pass(&ring, 0, e.env);
    EXPECT_EQ(ring.last_count[0], 44u);
    ASSERT_EQ(turn_ring_destroy(e.env, &ring), 0);
    EXPECT_EQ(e.count(), 47u);
    EXPECT_EQ(ring.n, 0);
    EXPECT_EQ(turn_ring_destroy(e.env, &ring), 0);  // a second destroy finds nothing
  }
  EXPECT_EQ(a.live, 0);
}

// A worker at position 1 that arrives before position 0 passes blocks, and
// then continues one above the larger of its own and the passer's count.
struct EarlyCase {
  uint64_t waiter_count;
  uint64_t passer_count;
  uint64_t expected;
};
class TurnRingEarly : public ::testing::TestWithParam<EarlyCase> {};

TEST_P(TurnRingEarly, WaiterContinuesAboveThePasser) {
  TestAllocator a;
  {
    EnvTurnring passer(a), waiter(a);
    vrnturnring ring;
    ASSERT_EQ(turn_ring_init(passer.env, &ring, 3), 0);
    turn_ring_wait(&ring, 0, passer.env);
    uint64_t after = 0;
    std::thread t([&] {
      waiter.set_count(GetParam().waiter_count);
      turn_ring_wait(&ring, 1, waiter.env);
      after = waiter.count();
    });
    while (!waiting_at(&ring, 1)) sched_yield();
    passer.set_count(GetParam().passer_count);
    turn_ring_pass(&ring, 0, passer.env);
    t.join();
    EXPECT_EQ(after, GetParam().expected);
    EXPECT_GE(waiter.env->lock_wait_seconds, 0.0);
    turn_ring_destroy(passer.env, &ring);
  }
  EXPECT_EQ(a.live, 0);
}
constexpr EarlyCase kEarly[] = {{50, 100, 101}, {500, 100, 501}, {100, 100, 101}};
INSTANTIATE_TEST_SUITE_P(Counts, TurnRingEarly, ::testing::ValuesIn(kEarly));

TEST(TurnRing, TurnCirculatesInPositionOrderAcrossThreads) {
  constexpr int kPositions = 3;
  constexpr int kRounds = 200;
  TestAllocator a;
  {
    std::vector<std::unique_ptr<EnvTurnring>> envs;
    for (int i = 0; i < kPositions; ++i) envs.push_back(std::make_unique<EnvTurnring>(a));
    vrnturnring ring;
    ASSERT_EQ(turn_ring_init(envs[0]->env, &ring, kPositions), 0);
    std::vector<int> order;
    std::vector<uint64_t> counts;
    std::vector<std::thread> threads;
    for (int i = 0; i < kPositions; ++i) {
      threads.emplace_back([&, i] {
        EnvTurnring& e = *envs[i];
        for (int r = 0; r < kRounds; ++r) {
          ticks_charge(e.env->tickctx->current, static_cast<uint64_t>(7 * i + r % 5));
          turn_ring_wait(&ring, i, e.env);
          order.push_back(i);  // only the worker holding the turn writes
          counts.push_back(e.count());
          turn_ring_pass(&ring, i, e.env);
        }
      });
    }
    for (std::thread& t : threads) t.join();
    ASSERT_EQ(order.size(), static_cast<size_t>(kPositions * kRounds));
    for (size_t k = 0; k < order.size(); ++k) {
      ASSERT_EQ(order[k], static_cast<int>(k % kPositions)) << "turn " << k;
      if (k > 0) ASSERT_GT(counts[k], counts[k - 1]) << "turn " << k;
    }
    turn_ring_destroy(envs[0]->env, &ring);
  }
  EXPECT_EQ(a.live, 0);
}

TEST(TurnRing, FailedAllocationLeavesNothingBehind) {
  TestAllocator a;
  {
    EnvTurnring e(a);
    vrnturnring ring;
    a.arm(1, false);
    EXPECT_EQ(turn_ring_init(e.env, &ring, 4), 1001);
    a.disarm();
    EXPECT_EQ(ring.n, 0);
    EXPECT_EQ(ring.block, nullptr);
    EXPECT_EQ(turn_ring_init(e.env, &ring, 0), 1001);
  }
  EXPECT_EQ(a.live, 0);
}

}  // namespace
