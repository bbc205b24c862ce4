#include "runtime/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "runtime/env.h"
#include "test_allocator.h"

namespace {

// The two widths behind one interface so that every test runs on both.
struct IntWidth {
  using Heap = vrnheap;
  using Id = int;
  static Heap* create(vrnenv* e, Id c, int* s) { return heap_create(e, c, s); }
  static void free(vrnenv* e, Heap** h) { heap_free(e, h); }
  static int reserve(vrnenv* e, Heap* h, Id c) { return heap_reserve(e, h, c); }
  static int mem(const Heap* h) { return static_cast<int>(heap_mem(h)); }
  static void dump(const Heap* h, vrnheapitem* o, detclock* c) { heap_dump(h, o, c); }
  static constexpr int (*kInsert[3])(vrnenv*, Heap*, Id, double) = {heap_insert, heap_insert_up,
                                                                    heap_insert_tie};
  static constexpr void (*kUpdate[3])(Heap*, Id, double) = {heap_update, heap_update_up,
                                                            heap_update_tie};
  static constexpr void (*kRemove[3])(Heap*, Id, double) = {heap_remove, heap_remove,
                                                            heap_remove_tie};
  static constexpr int kItemBytes = 16;
};
struct LongWidth {
  using Heap = vrnlheap;
  using Id = int64_t;
  static Heap* create(vrnenv* e, Id c, int* s) { return heap_create_l(e, c, s); }
  static void free(vrnenv* e, Heap** h) { heap_free_l(e, h); }
  static int reserve(vrnenv* e, Heap* h, Id c) { return heap_reserve_l(e, h, c); }
  static int mem(const Heap* h) { return static_cast<int>(heap_mem_l(h)); }
  static void dump(const Heap* h, vrnheapitem* o, detclock* c) { heap_dump_l(h, o, c); }
  static constexpr int (*kInsert[3])(vrnenv*, Heap*, Id, double) = {heap_insert_l, heap_insert_up_l,
                                                                    heap_insert_tie_l};
  static constexpr void (*kUpdate[3])(Heap*, Id, double) = {heap_update_l, heap_update_up_l,
                                                            heap_update_tie_l};
  static constexpr void (*kRemove[3])(Heap*, Id, double) = {heap_remove_l, heap_remove_l,
                                                            heap_remove_tie_l};
  static constexpr int kItemBytes = 24;
};

enum { kStandard = 0, kTiesRise = 1, kKeyThenId = 2 };

template <class W>
class HeapTest : public ::testing::Test {
 protected:
  using Heap = typename W::Heap;
  using Id = typename W::Id;
  void SetUp() override { env.allocator = alloc.get(); }
  void TearDown() override {
    W::free(&env, &heap);
    EXPECT_EQ(heap, nullptr);
    EXPECT_EQ(alloc.live, 0);
  }
  void make(Id capacity) {
    int status = -1;
    heap = W::create(&env, capacity, &status);
    ASSERT_NE(heap, nullptr);
    ASSERT_EQ(status, 0);
  }
  // Positions match ids and no item is before its parent under the order.
  void check(int order) {
    for (int64_t i = 0; i < heap->count; ++i) {
      const Id x = heap->heap[i];
      ASSERT_EQ(heap->pos[x], i);
      if (i == 0) continue;
      const Id y = heap->heap[(i - 1) / 2];
      const double kx = heap->keys[x], ky = heap->keys[y];
      ASSERT_FALSE(kx < ky || (order == kKeyThenId && kx == ky && x < y)) << "position " << i;
    }
  }

  TestAllocator alloc;
  vrnenv env{};
  Heap* heap = nullptr;
};

using Widths = ::testing::Types<IntWidth, LongWidth>;
TYPED_TEST_SUITE(HeapTest, Widths);

TYPED_TEST(HeapTest, InsertUpdateRemoveKeepTheMinimumOnTop) {
  this->make(10);
  for (auto [id, key] : {std::pair{3, 5.0}, {1, 1.0}, {2, 3.0}}) {
    ASSERT_EQ(TypeParam::kInsert[kStandard](&this->env, this->heap, id, key), 0);
  }
  EXPECT_EQ(this->heap->heap[0], 1);
  TypeParam::kUpdate[kStandard](this->heap, 1, 9.0);
  EXPECT_EQ(this->heap->heap[0], 2);
  TypeParam::kRemove[kStandard](this->heap, 2, 1e75);
  EXPECT_EQ(this->heap->heap[0], 3);
  EXPECT_EQ(this->heap->pos[2], -1);
  EXPECT_EQ(this->heap->keys[2], 1e75);
  EXPECT_EQ(this->heap->count, 2);
  this->check(kStandard);
  TypeParam::kRemove[kStandard](this->heap, 1, 0.0);  // the last position
  EXPECT_EQ(this->heap->count, 1);
  EXPECT_EQ(this->heap->heap[0], 3);
  TypeParam::kRemove[kStandard](this->heap, 3, 0.0);  // the only item
  EXPECT_EQ(this->heap->count, 0);
}

TYPED_TEST(HeapTest, OrderDecidesWhichOfEqualKeysIsOnTop) {
  struct Case {
    int order, first, second, top;
  };
  constexpr Case kCases[] = {
      {kStandard, 4, 2, 4}, {kTiesRise, 4, 2, 2}, {kKeyThenId, 4, 2, 2}, {kKeyThenId, 2, 4, 2}};
  for (const Case& c : kCases) {
    this->make(8);
    ASSERT_EQ(TypeParam::kInsert[c.order](&this->env, this->heap, c.first, 1.5), 0);
    ASSERT_EQ(TypeParam::kInsert[c.order](&this->env, this->heap, c.second, 1.5), 0);
    EXPECT_EQ(this->heap->heap[0], c.top)
        << "order " << c.order << " inserting " << c.first << " then " << c.second;
    TypeParam::free(&this->env, &this->heap);
  }
}

// Random inserts, key changes and removals with many equal keys, against a
// plain set: after every step the heap is valid and its top is a minimum
// (the smallest id among equal keys under key then id).
TYPED_TEST(HeapTest, RandomOperationsMatchAReferenceSet) {
  for (int order : {kStandard, kTiesRise, kKeyThenId}) {
    this->make(0);
    std::mt19937 rng(12345 + order);
    std::set<std::pair<double, int>> ref;
    std::vector<double> key_of(200, 0.0);
    for (int step = 0; step < 3000; ++step) {
      const int id = static_cast<int>(rng() % 200);
      const double key = static_cast<double>(rng() % 7);
      const bool in = ref.count({key_of[id], id}) > 0;
      if (!in) {
        ASSERT_EQ(TypeParam::kInsert[order](&this->env, this->heap, id, key), 0);
        ref.insert({key, id});
        key_of[id] = key;
      } else if (rng() % 2 == 0) {
        TypeParam::kUpdate[order](this->heap, id, key);
        ref.erase({key_of[id], id});
        ref.insert({key, id});
        key_of[id] = key;
      } else {
        TypeParam::kRemove[order](this->heap, id, 1e75);
        ref.erase({key_of[id], id});
        key_of[id] = -1.0;  // never a live key
      }
      ASSERT_EQ(this->heap->count, static_cast<int64_t>(ref.size()));
      this->check(order);
      if (ref.empty()) continue;
      const auto top = this->heap->heap[0];
      ASSERT_EQ(this->heap->keys[top], ref.begin()->first);
      if (order == kKeyThenId) ASSERT_EQ(top, ref.begin()->second);
    }
    TypeParam::free(&this->env, &this->heap);
  }
}

TYPED_TEST(HeapTest, GrowthAddsAFifthPlusOne) {
  struct Case {
    int capacity, id, grown;
  };
  constexpr Case kCases[] = {{10, 10, 13}, {0, 0, 1}, {5, 100, 121}};
  for (const Case& c : kCases) {
    this->make(c.capacity);
    ASSERT_EQ(TypeParam::kInsert[kStandard](&this->env, this->heap, c.id, 2.0), 0);
    EXPECT_EQ(this->heap->capacity, c.grown) << "id " << c.id;
    EXPECT_EQ(this->heap->heap[0], c.id);
    TypeParam::free(&this->env, &this->heap);
  }
}

TYPED_TEST(HeapTest, EmptyHeapHoldsOneByteArraysAndMemCounts) {
  this->make(0);
  EXPECT_EQ(this->alloc.live, 4);
  EXPECT_EQ(this->heap->pos[0], 0);
  EXPECT_EQ(TypeParam::mem(this->heap), 0);
  ASSERT_EQ(TypeParam::reserve(&this->env, this->heap, 100), 0);
  EXPECT_EQ(TypeParam::mem(this->heap), 100 * TypeParam::kItemBytes);
  EXPECT_EQ(TypeParam::mem(nullptr), 0);
}

TYPED_TEST(HeapTest, DumpWritesPositionOrderAndChargesThreeUnitsEach) {
  this->make(10);
  for (int id = 0; id < 5; ++id) {
    ASSERT_EQ(TypeParam::kInsert[kStandard](&this->env, this->heap, id, 10.0 - id), 0);
  }
  vrnheapitem out[5];
  detclock clock{0, 0};
  TypeParam::dump(this->heap, out, &clock);
  EXPECT_EQ(clock.count, 15u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(out[i].id, this->heap->heap[i]);
    EXPECT_EQ(out[i].key, 10.0 - out[i].id);
  }
}

TYPED_TEST(HeapTest, CreateFailureLeavesNothing) {
  for (int k = 1;; ++k) {
    this->alloc.arm(k, false);
    int status = -1;
    this->heap = TypeParam::create(&this->env, 10, &status);
    if (this->alloc.injected == 0) break;
    EXPECT_EQ(this->heap, nullptr);
    EXPECT_EQ(status, VRNERR_NO_MEMORY);
    EXPECT_EQ(this->alloc.live, 0) << "k=" << k;
  }
  this->alloc.disarm();
  TypeParam::free(&this->env, &this->heap);
  int status = -1;
  EXPECT_EQ(TypeParam::create(&this->env, -1, &status), nullptr);
  EXPECT_EQ(status, VRNERR_NO_MEMORY);
}

TYPED_TEST(HeapTest, FailedGrowthLeavesTheHeapIntact) {
  for (int k = 1; k <= 3; ++k) {
    this->make(4);
    for (int id = 0; id < 4; ++id) {
      ASSERT_EQ(TypeParam::kInsert[kStandard](&this->env, this->heap, id, id), 0);
    }
    this->alloc.arm(k, false);
    EXPECT_EQ(TypeParam::kInsert[kStandard](&this->env, this->heap, 20, -1.0), VRNERR_NO_MEMORY);
    this->alloc.disarm();
    EXPECT_EQ(this->heap->capacity, 4);
    EXPECT_EQ(this->heap->count, 4);
    EXPECT_EQ(this->heap->heap[0], 0);
    this->check(kStandard);
    ASSERT_EQ(TypeParam::kInsert[kStandard](&this->env, this->heap, 20, -1.0), 0);
    EXPECT_EQ(this->heap->heap[0], 20);
    TypeParam::free(&this->env, &this->heap);
  }
}

// A shrink where one array shrank and another could not: the heap must not
// claim more ids than its smallest array holds.
TYPED_TEST(HeapTest, FailedShrinkClaimsOnlyWhatEveryArrayHolds) {
  this->make(100);
  this->alloc.arm(2, false);
  EXPECT_EQ(TypeParam::reserve(&this->env, this->heap, 10), VRNERR_NO_MEMORY);
  this->alloc.disarm();
  EXPECT_EQ(this->heap->capacity, 10);
  EXPECT_EQ(TypeParam::reserve(&this->env, this->heap, -1), VRNERR_NO_MEMORY);
  EXPECT_EQ(this->heap->capacity, 10);
}

TEST(HeapInt, LargestIdIsRefusedNotOverflowed) {
  TestAllocator alloc;
  vrnenv env{};
  env.allocator = alloc.get();
  int status = -1;
  vrnheap* h = heap_create(&env, 4, &status);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(heap_insert(&env, h, 2147483647, 1.0), VRNERR_NO_MEMORY);
  EXPECT_EQ(h->capacity, 4);
  EXPECT_EQ(h->count, 0);
  heap_free(&env, &h);
  heap_free(&env, &h);  // NULL pointer: nothing
  heap_free(nullptr, nullptr);
  EXPECT_EQ(alloc.live, 0);
}

TEST(HeapLong, BuildOverCallerArraysOrdersTheIdsInPlace) {
  int64_t ids[6] = {5, 0, 3, 1, 4, 2};
  double keys[6] = {4.0, 6.0, 1.0, 5.0, 2.0, 3.0};
  int64_t pos[6] = {};
  vrnlheap h{};
  heap_build_l(nullptr, &h, 6, ids, keys, pos);
  EXPECT_EQ(h.capacity, -1);
  EXPECT_EQ(h.count, 6);
  EXPECT_EQ(h.heap, ids);
  EXPECT_EQ(ids[0], 2);  // key 1.0
  std::vector<int64_t> sorted(ids, ids + 6);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int64_t>{0, 1, 2, 3, 4, 5}));
  std::vector<int64_t> popped;
  while (h.count > 0) {
    popped.push_back(h.heap[0]);
    heap_remove_l(&h, h.heap[0], 1e75);
  }
  EXPECT_EQ(popped, (std::vector<int64_t>{2, 4, 5, 0, 3, 1}));
  EXPECT_EQ(heap_mem_l(&h), 0);
  EXPECT_EQ(heap_reserve_l(nullptr, &h, 10), VRNERR_NO_MEMORY);  // caller arrays never resized
}

}  // namespace
