#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include "runtime/mem.h"
#include "test_allocator.h"

namespace {

// Hands out raw blocks 'skew' bytes past a 16-byte boundary, so the block
// layer sees every possible raw address. The skew and size are kept below
// the raw block, where the layer never writes.
struct SkewAllocator {
  vrnallocator rec;
  size_t skew = 0;
  int64_t calls = 0;
  int64_t live = 0;

  SkewAllocator() : rec{&rec, do_malloc, do_calloc, nullptr, do_realloc, do_free} {}

  static SkewAllocator* of(vrnallocator* s) { return reinterpret_cast<SkewAllocator*>(s); }
  static unsigned char* base_of(void* raw) {
    auto* r = static_cast<unsigned char*>(raw);
    return r - 32 - r[-1];
  }
  static void* do_malloc(vrnallocator* s, size_t size) {
    SkewAllocator* a = of(s);
    ++a->calls;
    auto* base = static_cast<unsigned char*>(aligned_alloc(16, (size + 48 + 15) / 16 * 16));
    memcpy(base, &size, sizeof size);
    unsigned char* raw = base + 32 + a->skew;
    raw[-1] = static_cast<unsigned char>(a->skew);
    ++a->live;
    return raw;
  }
  static void* do_calloc(vrnallocator* s, size_t n, size_t size) {
    void* p = do_malloc(s, n * size);
    memset(p, 0, n * size);
    return p;
  }
  static void* do_realloc(vrnallocator* s, void* p, size_t size) {
    size_t old;
    memcpy(&old, base_of(p), sizeof old);
    void* q = do_malloc(s, size);
    memcpy(q, p, old < size ? old : size);
    do_free(s, p);
    return q;
  }
  static void do_free(vrnallocator* s, void* p) {
    --of(s)->live;
    free(base_of(p));
  }
};

uintptr_t addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(MemBlock, EveryRawAddressGivesAnAlignedBlockWithItsDistance) {
  SkewAllocator sa;
  for (size_t skew = 0; skew < 16; ++skew) {
    sa.skew = skew;
    auto* p = static_cast<unsigned char*>(mem_malloc(&sa.rec, 40));
    ASSERT_NE(p, nullptr);
    const size_t want = skew == 0 ? 16 : 16 - skew;
    EXPECT_EQ(addr(p) % 16, 0u) << "skew " << skew;
    EXPECT_EQ(p[-1], want) << "skew " << skew;
    memset(p, 0xAB, 40);
    mem_free(&sa.rec, p);
  }
  EXPECT_EQ(sa.live, 0);
}

TEST(MemBlock, ReallocToAnotherAlignmentKeepsTheContents) {
  SkewAllocator sa;
  sa.skew = 0;
  auto* p = static_cast<unsigned char*>(mem_malloc(&sa.rec, 100));
  for (int i = 0; i < 100; ++i) p[i] = static_cast<unsigned char>(i);
  for (size_t skew : {5u, 11u, 0u}) {
    sa.skew = skew;
    p = static_cast<unsigned char*>(mem_realloc(&sa.rec, p, 100 + skew));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(addr(p) % 16, 0u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], i) << "skew " << skew;
  }
  mem_free_null(&sa.rec, &p);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(sa.live, 0);
}

TEST(MemBlock, NullArgumentsCallNoSlot) {
  SkewAllocator sa;
  EXPECT_EQ(mem_realloc(&sa.rec, nullptr, 64), nullptr);
  void* p = nullptr;
  mem_free_null(&sa.rec, &p);
  mem_free(&sa.rec, nullptr);
  EXPECT_EQ(sa.calls, 0);
  // Sizes that cannot carry the header fail before any slot is asked.
  EXPECT_EQ(mem_malloc(&sa.rec, SIZE_MAX - 3), nullptr);
  EXPECT_EQ(mem_calloc(&sa.rec, SIZE_MAX / 2, 3), nullptr);
  EXPECT_EQ(mem_malloc_aligned(&sa.rec, 64, SIZE_MAX - 10), nullptr);
  EXPECT_EQ(sa.calls, 0);
}

TEST(MemBlock, FailedReallocLeavesTheOldBlock) {
  TestAllocator ta;
  auto* p = static_cast<int*>(mem_malloc(ta.get(), 4 * sizeof(int)));
  p[3] = 77;
  ta.arm(1, false);
  EXPECT_EQ(mem_realloc(ta.get(), p, 1000), nullptr);
  EXPECT_EQ(ta.injected, 1);
  EXPECT_EQ(p[3], 77);
  mem_free_null(ta.get(), &p);
  EXPECT_EQ(ta.live, 0);
}

TEST(MemBlock, CallocZeroesThePayload) {
  TestAllocator ta;
  auto* p = static_cast<unsigned char*>(mem_calloc(ta.get(), 37, 3));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 111; ++i) ASSERT_EQ(p[i], 0);
  mem_free(ta.get(), p);
  EXPECT_EQ(ta.live, 0);
}

TEST(MemBlock, AlignedBlocksHonourTheAlignmentAndFreeNormally) {
  SkewAllocator sa;
  for (size_t align : {1u, 16u, 32u, 64u, 128u}) {
    for (size_t skew : {0u, 1u, 9u}) {
      sa.skew = skew;
      auto* p = static_cast<unsigned char*>(mem_malloc_aligned(&sa.rec, align, 24));
      ASSERT_NE(p, nullptr);
      const size_t a = align < 16 ? 16 : align;
      EXPECT_EQ(addr(p) % a, 0u);
      EXPECT_GE(p[-1], 1);
      EXPECT_LE(p[-1], a);
      mem_free(&sa.rec, p);
    }
  }
  EXPECT_EQ(mem_malloc_aligned(&sa.rec, 256, 8), nullptr);
  EXPECT_EQ(mem_malloc_aligned(&sa.rec, 48, 8), nullptr);
  EXPECT_EQ(sa.live, 0);
}

TEST(MemBlock, ReallocOfAWidelyAlignedBlockStaysInBounds) {
  TestAllocator ta;
  auto* p = static_cast<unsigned char*>(mem_malloc_aligned(ta.get(), 128, 64));
  for (int i = 0; i < 64; ++i) p[i] = static_cast<unsigned char>(i + 1);
  p = static_cast<unsigned char*>(mem_realloc(ta.get(), p, 64));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], i + 1);
  mem_free(ta.get(), p);
  EXPECT_EQ(ta.live, 0);
}

struct SizeCase {
  const char* name;
  uint64_t start;
  uint64_t size;
  int64_t count;
  int ok;
  uint64_t total;
};
constexpr SizeCase kSizeCases[] = {
    {"no elements add nothing", 0, 8, 0, 1, 0},
    {"one byte rounds to sixteen", 0, 1, 1, 1, 16},
    {"three doubles round to thirty-two", 0, 8, 3, 1, 32},
    {"adds to the running total", 100, 4, 5, 1, 132},
    {"a negative count overflows", 0, 8, -1, 0, UINT64_MAX},
    {"a product past the top overflows", 0, 1ull << 40, 1ll << 30, 0, UINT64_MAX},
    {"the sum past the top overflows", UINT64_MAX - 32, 1, 17, 0, UINT64_MAX},
    {"an overflowed total fails at once", UINT64_MAX, 1, 0, 0, UINT64_MAX},
};

TEST(MemSizeAdd, Cases) {
  for (const SizeCase& c : kSizeCases) {
    uint64_t t = c.start;
    EXPECT_EQ(mem_size_add(&t, 1, c.size, c.count), c.ok) << c.name;
    EXPECT_EQ(t, c.total) << c.name;
  }
}

TEST(MemSizeAdd, SeveralPairsAndAnIntCount) {
  uint64_t t = 0;
  const int n = 5;
  EXPECT_EQ(mem_size_add(&t, 3, sizeof(double), n, sizeof(int), n, 1, 33), 1);
  EXPECT_EQ(t, 48u + 32u + 48u);
  const int negative = -2;
  EXPECT_EQ(mem_size_add(&t, 2, 8, 1, 4, negative), 0);
  EXPECT_EQ(t, UINT64_MAX);
  EXPECT_EQ(mem_size_add(&t, 1, 8, 1), 0);
  EXPECT_EQ(t, UINT64_MAX);
}

TEST(MemAllocRecords, CountingWrapperForwardsAndCountsFailures) {
  TestAllocator ta;
  ta.rec.calloc = nullptr;  // a zeroed request must never reach the client's calloc
  vrnallocrec wrap;
  mem_alloc_init_counting(&wrap, ta.get());
  EXPECT_EQ(wrap.fns.self, &wrap.fns);
  auto* z = static_cast<unsigned char*>(mem_calloc(&wrap.fns, 10, 10));
  ASSERT_NE(z, nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(z[i], 0);
  z = static_cast<unsigned char*>(mem_realloc(&wrap.fns, z, 300));
  ASSERT_NE(z, nullptr);
  ta.arm(1, true);
  EXPECT_EQ(mem_malloc(&wrap.fns, 8), nullptr);
  EXPECT_EQ(mem_calloc(&wrap.fns, 2, 8), nullptr);
  EXPECT_EQ(mem_realloc(&wrap.fns, z, 600), nullptr);
  ta.disarm();
  EXPECT_EQ(mem_alloc_take_failures(&wrap.fns), 3u);
  EXPECT_EQ(mem_alloc_take_failures(&wrap.fns), 0u);
  mem_free(&wrap.fns, z);
  EXPECT_EQ(ta.live, 0);
}

TEST(MemAllocRecords, SystemAndDefaultRecordsServeBlocks) {
  vrnallocrec sys;
  mem_alloc_init_system(&sys);
  for (vrnallocator* a : {&sys.fns, mem_default_allocator}) {
    EXPECT_EQ(a->self, a);
    void* p = mem_calloc(a, 3, 5);
    ASSERT_NE(p, nullptr);
    p = mem_realloc(a, p, 4096);
    ASSERT_NE(p, nullptr);
    mem_free_null(a, &p);
    void* q = a->memalign(a, 64, 10);
    EXPECT_EQ(addr(q) % 64, 0u);
    a->free(a, q);
  }
  EXPECT_EQ(mem_alloc_take_failures(&sys.fns), 0u);
}

}  // namespace
