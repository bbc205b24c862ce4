// Sparse list with position map: growth as a pure function, membership and
// slot moves keeping the map exact, the reductions, and failed growth.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "../problem/lp_test_env.h"
#include "runtime/ticks.h"
#include "sparse/sparse.h"

namespace {

// Every listed slot maps back, every other index maps to -1.
void expect_consistent(const vrnmapvec& v) {
  std::vector<int> seen(v.dimension, -1);
  for (int32_t s = 0; s < v.length; ++s) {
    ASSERT_EQ(v.position[v.indices[s]], s);
    ASSERT_EQ(seen[v.indices[s]], -1) << "index listed twice";
    seen[v.indices[s]] = s;
  }
  if (v.position == nullptr) return;
  for (int32_t i = 0; i < v.dimension; ++i) {
    if (seen[i] < 0) ASSERT_EQ(v.position[i], -1) << i;
  }
}

struct GrowthCase {
  int32_t old;
  int32_t next;
  int status;
};

TEST(MapVec, GrowthRule) {
  const GrowthCase cases[] = {
      {0, 32, 0},
      {32, 64, 0},
      {1073741823, 2147483646, 0},
      {1073741824, 2147483647, 0},
      {2147483646, 2147483647, 0},
      {2147483647, -7, 1001},
  };
  for (const GrowthCase& c : cases) {
    int32_t next = -7;
    EXPECT_EQ(mapvec_next_capacity(c.old, &next), c.status) << c.old;
    EXPECT_EQ(next, c.next) << c.old;
  }
}

TEST(MapVec, EdgeCases) {
  LpEnv e;
  detclock* t = default_tick_counter();
  vrnmapvec v;
  mapvec_init(&v, 100);
  EXPECT_EQ(mapvec_find(&v, 3), -1);   // no map yet
  EXPECT_EQ(mapvec_find(&v, -1), -1);
  ASSERT_EQ(mapvec_set(e.env, &v, 7, 1.0), 0);
  ASSERT_EQ(mapvec_set(e.env, &v, 7, 2.0), 0);  // same index: one entry, new value
  EXPECT_EQ(v.length, 1);
  EXPECT_EQ(v.values[mapvec_find(&v, 7)], 2.0);
  EXPECT_EQ(v.changes, 0);
  EXPECT_EQ(mapvec_find(&v, -1), -1);
  mapvec_remove(&v, 8);  // absent: nothing changes
  EXPECT_EQ(v.length, 1);
  EXPECT_EQ(v.changes, 0);
  EXPECT_EQ(mapvec_remove(&v, 7), 0);
  EXPECT_EQ(v.length, 0);
  EXPECT_EQ(v.position[7], -1);
  EXPECT_EQ(v.changes, 1);
  for (int32_t i = 0; i < 33; ++i) ASSERT_EQ(mapvec_set(e.env, &v, 99 - i, i), 0);
  EXPECT_EQ(v.capacity, 64);  // the 33rd distinct index doubles 32
  expect_consistent(v);
  mapvec_swap(&v, 4, 4);
  mapvec_swap(&v, 0, 32);
  expect_consistent(v);
  EXPECT_EQ(mapvec_dot(&v, std::vector<double>(100, 1.0).data(), 0, t), 0.0);
  EXPECT_EQ(mapvec_clear(&v, t), 33);
  EXPECT_EQ(v.changes, 34);
  expect_consistent(v);
  ASSERT_EQ(mapvec_set(e.env, &v, 5, 1.0), 0);  // refilled without new arrays
  EXPECT_EQ(v.capacity, 64);
  vrnmapvec copy;
  mapvec_init(&copy, 0);
  ASSERT_EQ(mapvec_copy(e.env, &copy, &v), 0);
  mapvec_remove(&copy, 6);  // in neither list
  EXPECT_EQ(copy.length, 1);
  expect_consistent(copy);
  mapvec_free(e.env, &copy);
  mapvec_free(e.env, &v);
}

// A random sequence of sets, removals and status filters against a std::map.
TEST(MapVec, RandomOperationsMatchAReferenceMap) {
  LpEnv e;
  std::mt19937 rng(7);
  vrnmapvec v;
  mapvec_init(&v, 50);
  std::map<int, double> ref;
  std::vector<int32_t> status(50, 3);
  for (int step = 0; step < 3000; ++step) {
    const int i = static_cast<int>(rng() % 50);
    switch (rng() % 5) {
      case 0:
      case 1:
        ASSERT_EQ(mapvec_set(e.env, &v, i, step), 0);
        ref[i] = step;
        break;
      case 2:
        mapvec_remove(&v, i);
        ref.erase(i);
        break;
      case 3:
        status[i] = static_cast<int32_t>(rng() % 4);
        break;
      default:
        if (step % 50 == 0) {
          mapvec_keep_status(&v, status.data(), default_tick_counter());
          for (auto it = ref.begin(); it != ref.end();) {
            it = status[it->first] != 3 ? ref.erase(it) : std::next(it);
          }
        }
    }
    ASSERT_EQ(v.length, static_cast<int32_t>(ref.size()));
    for (auto [k, x] : ref) ASSERT_EQ(v.values[mapvec_find(&v, k)], x);
  }
  expect_consistent(v);
  mapvec_free(e.env, &v);
}

TEST(MapVec, Reductions) {
  LpEnv e;
  detclock* t = default_tick_counter();
  vrnmapvec v;
  mapvec_init(&v, 6);
  ASSERT_EQ(mapvec_set(e.env, &v, 1, 2.0), 0);
  ASSERT_EQ(mapvec_set(e.env, &v, 4, -3.0), 0);
  ASSERT_EQ(mapvec_set(e.env, &v, 5, 0.5), 0);
  double y[6] = {10, 20, 30, 40, 50, 60};
  EXPECT_EQ(mapvec_dot(&v, y, 5, t), 2.0 * 20 - 3.0 * 50);
  const int32_t mark[6] = {0, 0, 0, 0, 1, 0};
  EXPECT_EQ(mapvec_argmax_abs_unmarked(&v, y, mark, t, 0.0), 2);    // y[5] = 60
  EXPECT_EQ(mapvec_argmax_abs_unmarked(&v, y, mark, t, 60.0), -1);  // must exceed the start
  const double lower[6] = {0, 19, 0, 0, 45, 0};
  const double upper[6] = {0, 21, 0, 0, 55, 100};
  // entry 4 (negative): |50 - 45|; entry 1: |21 - 20|; entry 5: |100 - 60|.
  const int32_t none[6] = {};
  EXPECT_EQ(mapvec_argmax_gap_unmarked(&v, y, upper, lower, none, t, 0.0), 2);
  const int32_t map[6] = {0, 1, 2, 3, 0, 9};  // entry 5 maps beyond n
  const double wpos[4] = {1, 10, 100, 1000}, wneg[4] = {-1, -10, -100, -1000};
  EXPECT_EQ(mapvec_signed_weight_sum(&v, map, 4, wpos, wneg, t), 10 * 2.0 + -1 * -3.0);
  const int32_t status[4] = {0, 3, 2, 1};
  // entry 1 (status 3): |2|; entry 4 (status 0, negative): +3.
  EXPECT_EQ(mapvec_infeas_sum(&v, map, status, 4, t), 5.0);
  EXPECT_EQ(mapvec_bound_value_sum(&v, map, status, 4, wpos, wneg, t), 1 * -3.0);
  mapvec_subtract_from_dense(&v, y, t);
  EXPECT_EQ(y[4], 53.0);
  mapvec_negate_dense(&v, y, t);
  EXPECT_EQ(y[1], -18.0);
  double z[10] = {};
  const int32_t translate[6] = {0, 9, 0, 0, 3, 2};
  mapvec_scatter_mapped(&v, z, translate, t);
  EXPECT_EQ(z[9], 2.0);
  EXPECT_EQ(z[3], -3.0);
  EXPECT_EQ(z[2], 0.5);
  mapvec_free(e.env, &v);
}

// The first append failing at each of its three allocations, a later growth
// failing at each reallocation, and a copy failing: 1001, entries kept.
TEST(MapVec, FailedAllocationsKeepTheList) {
  for (int k = 1; k <= 3; ++k) {
    LpEnv e;
    vrnmapvec v;
    mapvec_init(&v, 40);
    e.alloc.arm(k, false);
    EXPECT_EQ(mapvec_set(e.env, &v, 1, 1.0), 1001) << k;
    e.alloc.disarm();
    EXPECT_EQ(v.length, 0);
    EXPECT_EQ(v.capacity, 0);
    EXPECT_EQ(v.position, nullptr);
    EXPECT_EQ(mapvec_find(&v, 1), -1);
  }
  for (int k = 1; k <= 2; ++k) {
    LpEnv e;
    vrnmapvec v;
    mapvec_init(&v, 40);
    for (int i = 0; i < 32; ++i) ASSERT_EQ(mapvec_set(e.env, &v, i, i), 0);
    e.alloc.arm(k, false);
    EXPECT_EQ(mapvec_set(e.env, &v, 39, 1.0), 1001) << k;
    e.alloc.disarm();
    EXPECT_EQ(v.capacity, 32);
    EXPECT_EQ(v.length, 32);
    EXPECT_EQ(mapvec_find(&v, 39), -1);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(v.values[mapvec_find(&v, i)], i);
    vrnmapvec copy;
    mapvec_init(&copy, 0);
    e.alloc.arm(k, false);
    EXPECT_EQ(mapvec_copy(e.env, &copy, &v), 1001);
    e.alloc.disarm();
    EXPECT_EQ(copy.length, 0);
    EXPECT_EQ(copy.values, nullptr);
    mapvec_free(e.env, &v);
  }
}

}  // namespace
