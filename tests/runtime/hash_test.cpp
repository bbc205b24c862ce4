#include "runtime/hash.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "test_allocator.h"

namespace {

// Int keys land in bucket key mod count, so tests can place keys in one
// bucket on purpose; the counter shows when entries are rehashed.
struct IntKeys {
  int hash_calls = 0;
};
int int_hash(void* user, const vrnhashkey* cell, int nbuckets) {
  ++static_cast<IntKeys*>(user)->hash_calls;
  return cell->i32 % nbuckets;
}
int int_equal(void*, const vrnhashkey* a, const vrnhashkey* b) { return a->i32 == b->i32; }

int str_hash(void*, const vrnhashkey* cell, int nbuckets) {
  unsigned h = 0;
  for (const char* s = static_cast<const char*>(cell->ptr); *s != '\0'; ++s) h = h * 31u + *s;
  return static_cast<int>(h % static_cast<unsigned>(nbuckets));
}
int str_equal(void*, const vrnhashkey* a, const vrnhashkey* b) {
  return strcmp(static_cast<const char*>(a->ptr), static_cast<const char*>(b->ptr)) == 0;
}

class HashTest : public ::testing::Test {
 protected:
  void TearDown() override {
    hash_free(alloc.get(), &table);
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(alloc.live, 0);
  }
  void make(int capacity) {
    int status = -1;
    table = hash_create(alloc.get(), &keys, int_hash, int_equal, capacity, 7, &status);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(status, 0);
  }
  void insert_range(int first, int end) {  // id i gets key 1000 + i
    for (int i = first; i < end; ++i)
      ASSERT_EQ(hash_insert_int(alloc.get(), table, 1000 + i, i), 0);
  }
  // Every used entry sits in its own bucket's list exactly once, lists are
  // linked both ways and hold only used entries; returns the used count.
  int check_lists() {
    int linked = 0;
    for (int b = 0; b < table->nbuckets; ++b) {
      const vrnhashentry* prev = nullptr;
      for (const vrnhashentry* e = table->buckets[b]; e != nullptr; prev = e, e = e->next) {
        EXPECT_EQ(e->prev, prev);
        EXPECT_EQ(e->bucket, b);
        EXPECT_EQ(e->id, e - table->entries);
        ++linked;
      }
    }
    int used = 0;
    for (int i = 0; i < table->capacity; ++i) used += table->entries[i].id == i;
    EXPECT_EQ(linked, used);
    return used;
  }

  TestAllocator alloc;
  IntKeys keys;
  vrnhash* table = nullptr;
};

struct BucketCase {
  int64_t capacity;
  int buckets;
};
constexpr BucketCase kBucketCases[] = {
    {0, 1021},
    {2917, 1021},
    {2918, 8191},
    {100000, 65521},
    {23402, 8191},
    {23403, 65521},
    {2147483647, 1073741788},
};

TEST(HashBuckets, CountIsFirstTableValueAboveCapacityShare) {
  for (const BucketCase& c : kBucketCases) {
    EXPECT_EQ(hash_bucket_count(c.capacity), c.buckets) << "capacity " << c.capacity;
  }
}

TEST_F(HashTest, CreateSetsBucketsTagAndFreeEntries) {
  make(2918);
  EXPECT_EQ(table->nbuckets, 8191);
  EXPECT_EQ(table->capacity, 2918);
  EXPECT_EQ(table->tag, 7);
  EXPECT_EQ(check_lists(), 0);
  EXPECT_EQ(hash_find_int(table, 1000), -1);
  EXPECT_EQ(hash_find_int(nullptr, 1000), -1);
}

TEST_F(HashTest, GrowthDoublesOrReachesTheId) {
  struct Case {
    int capacity, id, grown;
  };
  constexpr Case kCases[] = {{0, 0, 1}, {4, 5, 8}, {4, 20, 21}};
  for (const Case& c : kCases) {
    make(c.capacity);
    if (c.capacity > 0) insert_range(0, c.capacity);
    ASSERT_EQ(hash_insert_int(alloc.get(), table, 1000 + c.id, c.id), 0);
    EXPECT_EQ(table->capacity, c.grown) << "insert " << c.id << " at capacity " << c.capacity;
    for (int i = 0; i < c.capacity; ++i) EXPECT_EQ(hash_find_int(table, 1000 + i), i);
    EXPECT_EQ(hash_find_int(table, 1000 + c.id), c.id);
    EXPECT_EQ(check_lists(), c.capacity + 1);
    hash_free(alloc.get(), &table);
  }
}

TEST_F(HashTest, GrowthPastBucketStepRehashesEveryUsedEntry) {
  make(2000);
  insert_range(0, 2000);
  keys.hash_calls = 0;
  ASSERT_EQ(hash_insert_int(alloc.get(), table, 3000, 2000), 0);
  EXPECT_EQ(table->capacity, 4000);
  EXPECT_EQ(table->nbuckets, 8191);
  EXPECT_EQ(keys.hash_calls, 2001);  // 2000 rehashed + the new key
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(hash_find_int(table, 1000 + i), i);
    EXPECT_EQ(table->entries[i].bucket, (1000 + i) % 8191);
  }
  EXPECT_EQ(check_lists(), 2001);
}

TEST_F(HashTest, IdOfIntMaxNeedingGrowthIsRefused) {
  make(4);
  insert_range(0, 2);
  EXPECT_EQ(hash_insert_int(alloc.get(), table, 5, 2147483647), VRNERR_LIMITS_TOO_BIG);
  EXPECT_EQ(hash_reserve(alloc.get(), table, 2147483647), VRNERR_LIMITS_TOO_BIG);
  EXPECT_EQ(hash_move(alloc.get(), table, 0, 2147483647), VRNERR_LIMITS_TOO_BIG);
  EXPECT_EQ(table->capacity, 4);
  EXPECT_EQ(hash_find_int(table, 1000), 0);
  EXPECT_EQ(check_lists(), 2);
}

TEST_F(HashTest, RemoveAndTruncate) {
  make(8);
  insert_range(0, 6);
  hash_remove(table, 4);
  EXPECT_EQ(hash_find_int(table, 1004), -1);
  EXPECT_EQ(table->entries[4].id, -1);
  hash_remove(table, 4);  // already free: nothing happens
  EXPECT_EQ(check_lists(), 5);
  hash_truncate(table, 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(hash_find_int(table, 1000 + i), i < 3 ? i : -1);
  EXPECT_EQ(check_lists(), 3);
}

TEST_F(HashTest, EqualKeysFindTheLaterEntry) {
  make(8);
  ASSERT_EQ(hash_insert_int(alloc.get(), table, 42, 3), 0);
  ASSERT_EQ(hash_insert_int(alloc.get(), table, 42, 1), 0);
  EXPECT_EQ(hash_find_int(table, 42), 1);
  hash_remove(table, 1);
  EXPECT_EQ(hash_find_int(table, 42), 3);
}

// Three keys in one bucket let moves and re-keys hit the head, middle and
// tail of a list.
TEST_F(HashTest, MoveKeepsListPlaceAndGrows) {
  make(8);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(hash_insert_int(alloc.get(), table, 5 + 1021 * i, i), 0);
  ASSERT_EQ(table->buckets[5], &table->entries[2]);  // list: 2, 1, 0
  ASSERT_EQ(hash_move(alloc.get(), table, 1, 6), 0);
  EXPECT_EQ(table->entries[2].next, &table->entries[6]);
  EXPECT_EQ(table->entries[6].next, &table->entries[0]);
  ASSERT_EQ(hash_move(alloc.get(), table, 2, 9), 0);  // the head, with growth
  EXPECT_EQ(table->capacity, 16);
  EXPECT_EQ(table->buckets[5], &table->entries[9]);
  EXPECT_EQ(table->entries[2].id, -1);
  EXPECT_EQ(hash_find_int(table, 5 + 2042), 9);
  EXPECT_EQ(hash_find_int(table, 5 + 1021), 6);
  EXPECT_EQ(hash_find_int(table, 5), 0);
  EXPECT_EQ(check_lists(), 3);
}

TEST_F(HashTest, RekeyRelinksOnlyWhenTheBucketChanges) {
  make(8);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(hash_insert_int(alloc.get(), table, 5 + 1021 * i, i), 0);
  hash_rekey_int(table, 5 + 1021 * 5, 1);  // same bucket: stays in the middle
  EXPECT_EQ(table->entries[2].next, &table->entries[1]);
  EXPECT_EQ(hash_find_int(table, 5 + 1021), -1);
  EXPECT_EQ(hash_find_int(table, 5 + 1021 * 5), 1);
  hash_rekey_int(table, 77, 1);  // other bucket
  EXPECT_EQ(table->entries[1].bucket, 77);
  EXPECT_EQ(table->buckets[77], &table->entries[1]);
  EXPECT_EQ(hash_find_int(table, 77), 1);
  EXPECT_EQ(check_lists(), 3);
}

TEST(HashStrings, SetKeyFollowsAMovedName) {
  TestAllocator alloc;
  int status = -1;
  vrnhash* t = hash_create(alloc.get(), nullptr, str_hash, str_equal, 0, 0, &status);
  ASSERT_EQ(status, 0);
  std::string first = "row_a", moved = "row_a", other = "col_b";
  ASSERT_EQ(hash_insert(alloc.get(), t, first.c_str(), 0), 0);
  ASSERT_EQ(hash_insert(alloc.get(), t, other.c_str(), 1), 0);
  hash_set_key(t, moved.c_str(), 0);
  first = "xxxxx";  // the old buffer is no longer looked at
  EXPECT_EQ(hash_find(t, "row_a"), 0);
  EXPECT_EQ(t->entries[0].key.ptr, moved.c_str());
  EXPECT_EQ(hash_find(t, "col_b"), 1);
  hash_free(alloc.get(), &t);
  EXPECT_EQ(alloc.live, 0);
}

TEST(HashMemory, CreateFailureLeavesNothing) {
  IntKeys keys;
  for (int k = 1;; ++k) {
    TestAllocator alloc;
    alloc.arm(k, false);
    int status = -1;
    vrnhash* t = hash_create(alloc.get(), &keys, int_hash, int_equal, 10, 0, &status);
    if (alloc.injected == 0) {
      ASSERT_NE(t, nullptr);
      hash_free(alloc.get(), &t);
      break;
    }
    EXPECT_EQ(t, nullptr) << "k=" << k;
    EXPECT_EQ(status, VRNERR_NO_MEMORY);
    EXPECT_EQ(alloc.live, 0) << "k=" << k;
  }
  int status = -1;
  TestAllocator alloc;
  EXPECT_EQ(hash_create(alloc.get(), &keys, int_hash, int_equal, -1, 0, &status), nullptr);
  EXPECT_EQ(status, VRNERR_NO_MEMORY);
}

TEST_F(HashTest, FailedEntryGrowthChangesNothing) {
  make(2000);
  insert_range(0, 2000);
  alloc.arm(1, false);
  EXPECT_EQ(hash_insert_int(alloc.get(), table, 3000, 2000), VRNERR_NO_MEMORY);
  alloc.disarm();
  EXPECT_EQ(table->capacity, 2000);
  EXPECT_EQ(table->nbuckets, 1021);
  EXPECT_EQ(hash_find_int(table, 3000), -1);
  EXPECT_EQ(check_lists(), 2000);
}

TEST_F(HashTest, FailedRehashKeepsOldBucketsUntilReserveCompletesIt) {
  make(2000);
  insert_range(0, 2000);
  alloc.arm(2, false);  // the entry array grows, the bucket array does not
  EXPECT_EQ(hash_insert_int(alloc.get(), table, 3000, 2000), VRNERR_NO_MEMORY);
  alloc.disarm();
  EXPECT_EQ(table->capacity, 4000);
  EXPECT_EQ(table->nbuckets, 1021);
  EXPECT_EQ(hash_find_int(table, 3000), -1);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(hash_find_int(table, 1000 + i), i);
  EXPECT_EQ(check_lists(), 2000);
  ASSERT_EQ(hash_reserve(alloc.get(), table, 10), 0);
  EXPECT_EQ(table->nbuckets, 8191);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(hash_find_int(table, 1000 + i), i);
  EXPECT_EQ(check_lists(), 2000);
}

}  // namespace
