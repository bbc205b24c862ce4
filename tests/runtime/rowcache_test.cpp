#include "runtime/rowcache.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <vector>

#include "runtime/env.h"
#include "test_allocator.h"

namespace {

class RowCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.allocator = alloc.get();
    ASSERT_EQ(rowcache_create(&env, &cache), 0);
    ASSERT_NE(cache, nullptr);
  }
  void TearDown() override {
    rowcache_free(&env, &cache);
    EXPECT_EQ(cache, nullptr);
    EXPECT_EQ(alloc.live, 0);
  }
  // Stores a row as the cache's user does; returns its number.
  int append(const std::vector<double>& k1, const std::vector<double>& k2) {
    const int r = cache->nrows;
    const int64_t s = cache->starts[r];
    for (size_t i = 0; i < k1.size(); ++i) {
      cache->key1[s + i] = k1[i];
      cache->key2[s + i] = k2[i];
      cache->values[s + i] = 0.0;
    }
    cache->starts[r + 1] = s + static_cast<int64_t>(k1.size());
    cache->results[r] = 0;
    cache->nrows = r + 1;
    cache->nentries = cache->starts[r + 1];
    return r;
  }
  int hash(int r, int nbuckets) {
    vrnhashkey cell{};
    cell.i32 = r;
    return rowcache_hash(cache, &cell, nbuckets);
  }
  int equal(int r, int s) {
    vrnhashkey a{}, b{};
    a.i32 = r;
    b.i32 = s;
    return rowcache_equal(cache, &a, &b);
  }

  TestAllocator alloc;
  vrnenv env{};
  vrnrowcache* cache = nullptr;
};

// The fold written out on the 64-bit patterns of the doubles.
int reference_hash(const std::vector<double>& k1, const std::vector<double>& k2, int nbuckets) {
  uint32_t h = 0;
  for (size_t i = 0; i < k1.size(); ++i) {
    uint64_t a, b;
    memcpy(&a, &k1[i], 8);
    memcpy(&b, &k2[i], 8);
    h = h * 31u + static_cast<uint32_t>(a);
    h = h * 31u + static_cast<uint32_t>(b);
    h = h * 31u + static_cast<uint32_t>(a >> 32);
    h = h * 31u + static_cast<uint32_t>(b >> 32);
  }
  return static_cast<int>(h % static_cast<uint32_t>(nbuckets));
}

TEST_F(RowCacheTest, CreateSetsCapacitiesAndTheHashTable) {
  EXPECT_EQ(cache->row_capacity, 10000);
  EXPECT_EQ(cache->entry_capacity, 100000);
  EXPECT_EQ(cache->nrows, 0);
  EXPECT_EQ(cache->starts[0], 0);
  EXPECT_EQ(cache->hash->user, cache);
  EXPECT_EQ(cache->hash->capacity, 100000);
  EXPECT_EQ(cache->hash->tag, 2);
}

TEST_F(RowCacheTest, HashFoldsBothKeyVectorsWordByWord) {
  const std::vector<double> k1 = {1.0, -2.5, 1e300}, k2 = {3.0, 0.125, -7.0};
  const int r = append(k1, k2);
  for (int nb : {1021, 65521}) EXPECT_EQ(hash(r, nb), reference_hash(k1, k2, nb));
}

TEST_F(RowCacheTest, EmptyRowsHashToZeroAndAreEqual) {
  const int r = append({}, {});
  const int s = append({}, {});
  EXPECT_EQ(hash(r, 1021), 0);
  EXPECT_EQ(hash(s, 1021), 0);
  EXPECT_EQ(equal(r, s), 1);
}

TEST_F(RowCacheTest, EqualityComparesLengthThenBothKeys) {
  const int base = append({1.0, 2.0}, {3.0, 4.0});
  struct Case {
    std::vector<double> k1, k2;
    int equal;
    const char* what;
  };
  const Case kCases[] = {
      {{1.0, 2.0}, {3.0, 4.0}, 1, "same keys"},
      {{1.0}, {3.0}, 0, "shorter row"},
      {{1.0, 2.0}, {3.0, 4.5}, 0, "second key differs"},
      {{1.0, 2.5}, {3.0, 4.0}, 0, "first key differs"},
      {{1.0, 2.0, 5.0}, {3.0, 4.0, 6.0}, 0, "longer row"},
  };
  for (const Case& c : kCases) EXPECT_EQ(equal(base, append(c.k1, c.k2)), c.equal) << c.what;
}

TEST_F(RowCacheTest, SignedZerosAreEqualButHashApart) {
  const int r = append({0.0}, {1.0});
  const int s = append({-0.0}, {1.0});
  EXPECT_EQ(equal(r, s), 1);
  EXPECT_EQ(hash(r, 1021), reference_hash({0.0}, {1.0}, 1021));
  EXPECT_EQ(hash(s, 1021), reference_hash({-0.0}, {1.0}, 1021));
  EXPECT_NE(hash(r, 1021), hash(s, 1021));
}

TEST_F(RowCacheTest, RowWithNanNeverMatchesAStoredCopy) {
  const int r = append({1.0, NAN}, {2.0, 2.0});
  const int s = append({1.0, NAN}, {2.0, 2.0});
  EXPECT_EQ(equal(r, s), 0);
  EXPECT_EQ(equal(r, r), 1);  // one stored row is itself
  ASSERT_EQ(hash_insert_int(alloc.get(), cache->hash, r, r), 0);
  EXPECT_EQ(hash_find_int(cache->hash, s), -1);
}

TEST_F(RowCacheTest, HashTableFindsAnEarlierEqualRow) {
  for (int i = 0; i < 50; ++i) {
    const int r = append({1.0 * i, 2.0}, {0.5, -1.0 * i});
    ASSERT_EQ(hash_insert_int(alloc.get(), cache->hash, r, r), 0);
  }
  const int probe = append({17.0, 2.0}, {0.5, -17.0});
  EXPECT_EQ(hash_find_int(cache->hash, probe), 17);
  const int missing = append({17.0, 2.0}, {0.5, 17.0});
  EXPECT_EQ(hash_find_int(cache->hash, missing), -1);
}

TEST(RowCacheMemory, EveryFailedAllocationLeavesNothing) {
  for (int k = 1;; ++k) {
    TestAllocator alloc;
    vrnenv env{};
    env.allocator = alloc.get();
    vrnrowcache* cache = reinterpret_cast<vrnrowcache*>(&env);  // must be cleared
    alloc.arm(k, false);
    const int rc = rowcache_create(&env, &cache);
    if (alloc.injected == 0) {
      ASSERT_EQ(rc, 0);
      rowcache_free(&env, &cache);
      EXPECT_EQ(alloc.live, 0);
      break;
    }
    EXPECT_EQ(rc, VRNERR_NO_MEMORY) << "k=" << k;
    EXPECT_EQ(cache, nullptr);
    EXPECT_EQ(alloc.live, 0) << "k=" << k;
  }
  rowcache_free(nullptr, nullptr);
}

}  // namespace
