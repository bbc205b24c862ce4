#include <gtest/gtest.h>
#include <string.h>

#include <thread>
#include <vector>

#include "runtime/mem.h"
#include "test_allocator.h"

namespace {

struct PoolTest : ::testing::Test {
  TestAllocator ta;
  vrnblockpool* pool = nullptr;
  void make(uint64_t initial, int pow2) {
    ASSERT_EQ(mem_pool_create(ta.get(), &pool, initial, pow2), 0);
  }
  void TearDown() override {
    mem_pool_free(ta.get(), &pool);
    EXPECT_EQ(pool, nullptr);
    EXPECT_EQ(ta.live, 0);
  }
  uint64_t free_granules() const {
    uint64_t sum = 0;
    for (const vrnpoolfree* head : pool->free_lists)
      for (const vrnpoolfree* b = head; b != nullptr; b = b->next) sum += b->size;
    return sum;
  }
};

TEST_F(PoolTest, RequestsTakeWholeGranulesWithAHeader) {
  struct Case {
    uint64_t bytes;
    int pow2;
    uint64_t granules;
  };
  constexpr Case kCases[] = {{0, 0, 1}, {16, 0, 2}, {17, 0, 3}, {40, 1, 4}, {100, 1, 8}};
  for (const Case& c : kCases) {
    make(100, c.pow2);
    void* p = nullptr;
    ASSERT_EQ(mem_pool_alloc(ta.get(), pool, &p, c.bytes), 0);
    EXPECT_EQ(free_granules(), 1024 - c.granules) << c.bytes;
    mem_pool_free(ta.get(), &pool);
  }
}

TEST_F(PoolTest, ChunksStartAt1024GranulesAndDoubleUpToTheCap) {
  make(100, 0);
  void* p = nullptr;
  ASSERT_EQ(mem_pool_alloc(ta.get(), pool, &p, 10), 0);
  EXPECT_EQ(pool->chunks->size, 1024u);
  EXPECT_EQ(pool->next_chunk, 2048u);
  ASSERT_EQ(mem_pool_alloc(ta.get(), pool, &p, 1024 * 16), 0);
  EXPECT_EQ(pool->chunks->size, 2048u);
  ASSERT_EQ(mem_pool_alloc(ta.get(), pool, &p, (1u << 20) * 16), 0);
  EXPECT_EQ(pool->chunks->size, (1u << 20) + 1);
  EXPECT_EQ(pool->next_chunk, 1u << 20);
}

TEST_F(PoolTest, ReleasedBlocksAreReusedFirstFit) {
  make(0, 0);
  void* a = nullptr;
  void* b = nullptr;
  ASSERT_EQ(mem_pool_alloc(ta.get(), pool, &a, 100), 0);
  memset(a, 1, 100);
  void* was = a;
  mem_pool_release(pool, &a);
  EXPECT_EQ(a, nullptr);
  ASSERT_EQ(mem_pool_alloc(ta.get(), pool, &b, 100), 0);
  EXPECT_EQ(b, was);
  mem_pool_release(pool, &b);
  mem_pool_release(pool, &b);  // NULL: nothing
}

TEST_F(PoolTest, ReallocKeepsOrMovesTheContents) {
  make(0, 0);
  void* p = nullptr;
  ASSERT_EQ(mem_pool_realloc(ta.get(), pool, nullptr, &p, 20), 0);
  memcpy(p, "0123456789abcdefghi", 20);
  void* same = p;
  ASSERT_EQ(mem_pool_realloc(ta.get(), pool, p, &p, 30), 0);
  EXPECT_EQ(p, same);
  ASSERT_EQ(mem_pool_realloc(ta.get(), pool, p, &p, 200), 0);
  EXPECT_NE(p, same);
  EXPECT_STREQ(static_cast<char*>(p), "0123456789abcdefghi");
}

TEST_F(PoolTest, FailuresReportOutOfMemoryAndKeepTheOldBlock) {
  ta.arm(1, true);
  EXPECT_EQ(mem_pool_create(ta.get(), &pool, 0, 0), 1001);
  ta.arm(2, true);
  EXPECT_EQ(mem_pool_create(ta.get(), &pool, 0, 0), 1001);
  EXPECT_EQ(ta.live, 0);
  ta.disarm();
  make(0, 0);
  void* p = nullptr;
  ASSERT_EQ(mem_pool_alloc(ta.get(), pool, &p, 16), 0);
  strcpy(static_cast<char*>(p), "kept");
  ta.arm(1, true);
  void* q = p;
  EXPECT_EQ(mem_pool_realloc(ta.get(), pool, p, &q, 1u << 20), 1001);
  EXPECT_EQ(q, p);
  EXPECT_STREQ(static_cast<char*>(p), "kept");
  EXPECT_EQ(mem_pool_alloc(ta.get(), pool, &q, 1u << 20), 1001);
  EXPECT_EQ(q, nullptr);
  EXPECT_EQ(mem_pool_alloc(ta.get(), pool, &q, UINT64_MAX), 1001);
  ta.disarm();
}

TEST_F(PoolTest, ResetAndMergeReturnWholeChunks) {
  make(0, 0);
  vrnblockpool* other = nullptr;
  ASSERT_EQ(mem_pool_create(ta.get(), &other, 0, 0), 0);
  void* p = nullptr;
  for (int i = 0; i < 10; ++i) ASSERT_EQ(mem_pool_alloc(ta.get(), pool, &p, 64), 0);
  ASSERT_EQ(mem_pool_alloc(ta.get(), other, &p, 64), 0);
  mem_pool_reset(pool);
  EXPECT_EQ(free_granules(), 1024u);
  mem_pool_merge(pool, other);
  EXPECT_EQ(other->chunks, nullptr);
  EXPECT_EQ(free_granules(), 2048u - 5);
  ASSERT_EQ(mem_pool_alloc(ta.get(), other, &p, 64), 0);  // still usable
  mem_pool_merge(pool, pool);
  mem_pool_reset(nullptr);
  mem_pool_free(ta.get(), &other);
}

TEST_F(PoolTest, ThreadsShareOnePool) {
  make(0, 1);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < 2000; ++i) {
        void* p = nullptr;
        ASSERT_EQ(mem_pool_alloc(ta.get(), pool, &p, 8 + (i % 50)), 0);
        memset(p, t, 8);
        mem_pool_release(pool, &p);
      }
    });
  }
  for (std::thread& th : threads) th.join();
}

}  // namespace
