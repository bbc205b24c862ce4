#include <gtest/gtest.h>
#include <string.h>

#include "runtime/env.h"
#include "runtime/mem.h"
#include "test_allocator.h"

namespace {

struct CacheTest : ::testing::Test {
  TestAllocator ta;
  vrnenv env{};
  vrnblockcache* cache = nullptr;
  void SetUp() override {
    env.allocator = ta.get();
    ASSERT_EQ(mem_cache_create(&env, &cache), 0);
  }
  void TearDown() override {
    mem_cache_free(&env, &cache);
    EXPECT_EQ(cache, nullptr);
    EXPECT_EQ(ta.live, 0);
  }
};

TEST_F(CacheTest, AZeroedBlockGrowsAndItsAddedPartIsZero) {
  void* p = nullptr;
  ASSERT_EQ(mem_cache_get(&env, cache, &p, 50, 1), 0);
  auto* b = static_cast<unsigned char*>(p);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(b[i], 0);
  mem_cache_put(cache, &p);
  EXPECT_EQ(p, nullptr);
  const int64_t requests = ta.requests;
  ASSERT_EQ(mem_cache_get(&env, cache, &p, 100, 1), 0);
  EXPECT_EQ(ta.requests, requests + 1);  // one realloc, no new block
  b = static_cast<unsigned char*>(p);
  for (int i = 0; i < 112; ++i) ASSERT_EQ(b[i], 0);
  EXPECT_EQ(ta.live, 2);  // the record and one block
  mem_cache_put(cache, &p);
}

TEST_F(CacheTest, BlocksReturnToTheListTheyCameFrom) {
  void* plain = nullptr;
  void* zero = nullptr;
  ASSERT_EQ(mem_cache_get(&env, cache, &plain, 32, 0), 0);
  ASSERT_EQ(mem_cache_get(&env, cache, &zero, 32, 1), 0);
  memset(plain, 0x5A, 32);
  void* plain_was = plain;
  void* zero_was = zero;
  mem_cache_put(cache, &zero);
  mem_cache_put(cache, &plain);
  void* again = nullptr;
  ASSERT_EQ(mem_cache_get(&env, cache, &again, 16, 1), 0);
  EXPECT_EQ(again, zero_was);
  EXPECT_EQ(static_cast<unsigned char*>(again)[0], 0);
  mem_cache_put(cache, &again);
  ASSERT_EQ(mem_cache_get(&env, cache, &again, 16, 0), 0);
  EXPECT_EQ(again, plain_was);
  mem_cache_put(cache, &again);
  mem_cache_put(cache, &again);  // NULL: nothing
  mem_cache_clear(&env, cache);
  EXPECT_EQ(ta.live, 1);  // the record itself
}

TEST_F(CacheTest, FailuresClearTheOutputAndKeepTheCachedBlock) {
  void* p = nullptr;
  ASSERT_EQ(mem_cache_get(&env, cache, &p, 16, 0), 0);
  mem_cache_put(cache, &p);
  ta.arm(1, true);
  p = cache;
  EXPECT_EQ(mem_cache_get(&env, cache, &p, 4096, 0), 1001);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(mem_cache_get(&env, cache, &p, 16, 1), 1001);
  EXPECT_EQ(mem_cache_get(&env, cache, &p, UINT64_MAX, 0), 1001);
  ta.disarm();
  ASSERT_EQ(mem_cache_get(&env, cache, &p, 16, 0), 0);
  mem_cache_put(cache, &p);
}

}  // namespace
