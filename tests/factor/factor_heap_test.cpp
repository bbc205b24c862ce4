// The int heap of the hypersparse solves: the edge cases of its contract and
// a randomised run against std::priority_queue in both orders.
#include <gtest/gtest.h>

#include <functional>
#include <queue>
#include <random>
#include <vector>

#include "factor_test_env.h"

namespace {

using varno::heap_int_create;
using varno::heap_int_free;
using varno::heap_int_max_pop;
using varno::heap_int_max_push;
using varno::heap_int_min_pop;
using varno::heap_int_min_push;

struct HeapTest : ::testing::Test {
  ftest::FactorEnv e;
  vrnintheap h{};
  vrnallocator* a() { return e.env->allocator; }
};

TEST_F(HeapTest, CapacityZeroTakesOneByteAndNegativeFails) {
  ASSERT_EQ(heap_int_create(a(), &h, 0), 0);
  EXPECT_EQ(h.capacity, 0);
  EXPECT_NE(h.items, nullptr);
  heap_int_free(a(), &h);
  heap_int_free(a(), &h);  // a second free finds no array
  EXPECT_EQ(h.items, nullptr);
  EXPECT_EQ(heap_int_create(a(), &h, -1), 1001);
  EXPECT_EQ(h.capacity, 0);
  EXPECT_EQ(h.items, nullptr);
}

TEST_F(HeapTest, SmallSequencesInBothOrders) {
  ASSERT_EQ(heap_int_create(a(), &h, 8), 0);
  heap_int_min_push(&h, 7);
  EXPECT_EQ(heap_int_min_pop(&h), 7);
  EXPECT_EQ(h.count, 0);
  for (int v : {5, 3, 3, 9}) heap_int_min_push(&h, v);
  std::vector<int> got;
  while (h.count > 0) got.push_back(heap_int_min_pop(&h));
  EXPECT_EQ(got, (std::vector<int>{3, 3, 5, 9}));
  got.clear();
  for (int v : {5, 3, 3, 9}) heap_int_max_push(&h, v);
  while (h.count > 0) got.push_back(heap_int_max_pop(&h));
  EXPECT_EQ(got, (std::vector<int>{9, 5, 3, 3}));
  heap_int_free(a(), &h);
}

TEST_F(HeapTest, RandomRunsAgreeWithPriorityQueue) {
  ASSERT_EQ(heap_int_create(a(), &h, 4000), 0);
  std::mt19937 gen(12345);
  for (int order = 0; order < 2; ++order) {
    std::priority_queue<int> maxq;
    std::priority_queue<int, std::vector<int>, std::greater<int>> minq;
    for (int step = 0; step < 20000; ++step) {
      const bool push = h.count == 0 || (h.count < 4000 && gen() % 3 != 0);
      if (push) {
        const int v = static_cast<int>(gen() % 50);  // many duplicates
        if (order == 0) {
          heap_int_min_push(&h, v);
          minq.push(v);
        } else {
          heap_int_max_push(&h, v);
          maxq.push(v);
        }
      } else if (order == 0) {
        ASSERT_EQ(heap_int_min_pop(&h), minq.top());
        minq.pop();
      } else {
        ASSERT_EQ(heap_int_max_pop(&h), maxq.top());
        maxq.pop();
      }
    }
    h.count = 0;
  }
  heap_int_free(a(), &h);
}

}  // namespace
