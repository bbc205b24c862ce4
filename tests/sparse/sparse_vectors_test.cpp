// Packed and indexed sparse vectors: the edge cases of each kernel as one
// table, the dense/sparse walks against each other, the tick charges the
// callers rely on, and allocation failure at each allocation.
#include <gtest/gtest.h>
#include <math.h>

#include <functional>
#include <vector>

#include "../problem/lp_test_env.h"
#include "runtime/ticks.h"
#include "sparse/sparse.h"

namespace {

// A packed vector over owned arrays with the given entries.
struct PV {
  int32_t idx[16];
  double val[16];
  vrnsvec v;
  PV(std::initializer_list<std::pair<int32_t, double>> entries) {
    v = {0, idx, val};
    for (auto [i, x] : entries) svec_append(&v, i, x);
  }
  std::vector<std::pair<int32_t, double>> entries() const {
    std::vector<std::pair<int32_t, double>> out;
    for (int32_t k = 0; k < v.length; ++k) out.push_back({v.indices[k], v.values[k]});
    return out;
  }
};

// An indexed vector over owned arrays with the given dense values; the
// index is rebuilt unless count is given.
struct IV {
  std::vector<int32_t> idx;
  std::vector<double> val;
  vrnidxvec v;
  explicit IV(std::vector<double> dense) : idx(dense.size()), val(std::move(dense)) {
    v = {static_cast<int32_t>(val.size()), 0, idx.data(), val.data()};
    idxvec_rebuild_index(&v, default_tick_counter());
  }
};

uint64_t charged(const std::function<void(detclock*)>& body) {
  detclock c{0, 0};
  body(&c);
  return c.count;
}

using Entries = std::vector<std::pair<int32_t, double>>;

TEST(PackedVector, DeleteIndexRangeKeepsOrderAndShiftsIndicesAbove) {
  PV p{{1, 10.0}, {4, 40.0}, {7, 70.0}};
  const uint64_t units = charged([&](detclock* c) { svec_delete_index_range(&p.v, 3, 5, c); });
  EXPECT_EQ(p.entries(), (Entries{{1, 10.0}, {4, 70.0}}));
  EXPECT_EQ(units, 3u + 4u * 2u);
}

TEST(PackedVector, RenumberDropsDeletedAndMapsTheRest) {
  PV p{{0, 1.0}, {2, 2.0}, {3, 3.0}};
  const int32_t deleted[4] = {0, 0, -1, 0};
  const int32_t newnum[4] = {5, 9, 9, 1};
  svec_renumber(&p.v, deleted, newnum, default_tick_counter());
  EXPECT_EQ(p.entries(), (Entries{{5, 1.0}, {1, 3.0}}));
  PV q{{0, 1.0}, {3, 3.0}};
  const int32_t all[4] = {-1, -1, -1, -1};
  svec_renumber(&q.v, all, newnum, default_tick_counter());
  EXPECT_EQ(q.v.length, 0);
}

struct DropCase {
  const char* name;
  Entries in;
  double tol;
  Entries kept;
  double largest, smallest;
};

class DropSmall : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropSmall, KeepsEntriesAboveTheToleranceInOrder) {
  const DropCase& c = GetParam();
  PV p{};
  for (auto [i, x] : c.in) svec_append(&p.v, i, x);
  double smallest = -1.0;
  EXPECT_EQ(svec_drop_small(&p.v, &smallest, default_tick_counter(), c.tol), c.largest);
  EXPECT_EQ(smallest, c.smallest);
  EXPECT_EQ(p.entries(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropSmall,
    ::testing::Values(
        DropCase{"empty", {}, 0.0, {}, 0.0, 1e75},
        DropCase{"zeros_at_tol_0", {{0, 0.0}, {1, -0.0}, {2, -2.0}, {3, 1e-300}}, 0.0,
                 {{2, -2.0}, {3, 1e-300}}, 2.0, 1e-300},
        DropCase{"at_tol_is_dropped", {{4, 1e-9}, {2, 3.0}, {9, -1e-8}}, 1e-9,
                 {{2, 3.0}, {9, -1e-8}}, 3.0, 1e-8}),
    [](const auto& info) { return info.param.name; });

TEST(PackedVector, EmptyVectorAnswersAndSmallOperations) {
  PV p{};
  EXPECT_EQ(svec_max_index(&p.v, default_tick_counter()), -1);
  EXPECT_EQ(svec_max_abs(&p.v, default_tick_counter()), 0.0);
  double y[4] = {1, 1, 1, 1};
  EXPECT_EQ(charged([&](detclock* c) { svec_axpy_to_dense(y, &p.v, c, 2.0); }), 0u);
  PV q{{3, -2.0}, {0, 0.5}, {1, 4.0}};
  EXPECT_EQ(svec_max_index(&q.v, default_tick_counter()), 3);
  EXPECT_EQ(svec_max_abs(&q.v, default_tick_counter()), 4.0);
  EXPECT_EQ(svec_sumsq(&q.v, default_tick_counter()), 4.0 + 0.25 + 16.0);
  EXPECT_EQ(charged([&](detclock* c) { svec_axpy_to_dense(y, &q.v, c, 2.0); }), 9u);
  EXPECT_EQ(y[0], 2.0);
  EXPECT_EQ(y[1], 9.0);
  EXPECT_EQ(y[3], -3.0);
  EXPECT_EQ(svec_dot_dense(&q.v, y, default_tick_counter()), -2.0 * -3.0 + 0.5 * 2.0 + 4.0 * 9.0);
  svec_remove_at(&q.v, 0);
  EXPECT_EQ(q.entries(), (Entries{{1, 4.0}, {0, 0.5}}));
  svec_set_unit(&q.v, 6);
  EXPECT_EQ(q.entries(), (Entries{{6, 1.0}}));
  long double ly[8] = {};
  ly[6] = 1.0L;
  svec_axpy_to_dense_ext(ly, &q.v, default_tick_counter(), 1e-20);
  EXPECT_EQ(ly[6], 1.0L + 1e-20L);  // kept only in extended precision
}

TEST(PackedVector, BufferLayoutsStartValuesOn16Bytes) {
  EXPECT_EQ(svec_buffer_size(3), 16 + 32);
  EXPECT_EQ(svec_buffer_size(4), 16 + 32);
  EXPECT_EQ(svec_buffer_size(5), 32 + 48);
  EXPECT_EQ(svec_ext_buffer_size(3), 16 + 48);
  EXPECT_EQ(idxvec_buffer_size(0), 0);
  EXPECT_EQ(svec_buffer_size(-1), -1);
  alignas(16) char buffer[80];
  vrnsvec v;
  svec_init_on_buffer(&v, buffer, 5);
  EXPECT_EQ(reinterpret_cast<char*>(v.values) - buffer, 32);
  svec_init_on_buffer(&v, nullptr, 5);
  EXPECT_EQ(v.values, nullptr);
  vrnidxvec iv;
  idxvec_init_on_buffer(&iv, buffer, 5);
  EXPECT_EQ(iv.count, -1);
  EXPECT_EQ(reinterpret_cast<char*>(iv.values) - buffer, 32);
}

TEST(IndexedVector, RebuildListsNonZerosIgnoringTheSignOfZero) {
  IV v({0.0, -0.0, 3.0, NAN, 0.0});
  ASSERT_EQ(v.v.count, 2);
  EXPECT_EQ(v.idx[0], 2);
  EXPECT_EQ(v.idx[1], 3);
}

// count 0 charges and touches nothing; count -1 sweeps the dimension; a
// short list clears its positions at 2 units each.
TEST(IndexedVector, ClearChargesByItsWalk) {
  std::vector<double> val(9, 0.0);
  std::vector<int32_t> idx(9);
  vrnidxvec v{9, 0, idx.data(), val.data()};
  val[4] = 5.0;  // not listed: a clear of count 0 must not touch it
  EXPECT_EQ(charged([&](detclock* c) { idxvec_clear(&v, c); }), 0u);
  EXPECT_EQ(val[4], 5.0);
  v.count = -1;
  EXPECT_EQ(charged([&](detclock* c) { idxvec_clear(&v, c); }), 9u);
  EXPECT_EQ(val[4], 0.0);
  EXPECT_EQ(v.count, 0);
  idxvec_push(&v, 7, 1.0);
  idxvec_push(&v, 2, -1.0);
  EXPECT_EQ(charged([&](detclock* c) { idxvec_clear(&v, c); }), 4u);
  for (double x : val) EXPECT_EQ(x, 0.0);
  // three listed of nine is not below nine thirds: the whole array.
  idxvec_push(&v, 0, 1.0);
  idxvec_push(&v, 1, 1.0);
  idxvec_push(&v, 2, 1.0);
  EXPECT_EQ(charged([&](detclock* c) { idxvec_clear(&v, c); }), 9u);
}

TEST(IndexedVector, PartitionPutsMarkedFirst) {
  IV v({1, 2, 3, 4, 5, 6});
  const int32_t none[6] = {};
  EXPECT_EQ(idxvec_partition_marked(&v.v, none, default_tick_counter()), 0);
  EXPECT_EQ(v.idx, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  const int32_t all[6] = {1, 1, 1, 1, 1, 1};
  EXPECT_EQ(idxvec_partition_marked(&v.v, all, default_tick_counter()), 6);
  const int32_t some[6] = {0, 1, 0, 0, 1, 1};
  EXPECT_EQ(idxvec_partition_marked(&v.v, some, default_tick_counter()), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(some[v.idx[k]], 1);
  for (int k = 3; k < 6; ++k) EXPECT_EQ(some[v.idx[k]], 0);
}

// The same kernels over a listed vector and over the same values with an
// unknown pattern agree (the sums to rounding, the rest exactly).
TEST(IndexedVector, SparseAndDenseWalksAgree) {
  std::vector<double> dense(30, 0.0);
  dense[3] = 1.5;
  dense[17] = -4.0;
  dense[29] = 0.25;
  IV listed(dense);
  IV unknown(dense);
  unknown.v.count = -1;
  std::vector<double> y(30);
  for (int j = 0; j < 30; ++j) y[j] = 0.5 * j - 3.0;
  detclock* t = default_tick_counter();
  EXPECT_DOUBLE_EQ(idxvec_sumsq(&listed.v, t), idxvec_sumsq(&unknown.v, t));
  EXPECT_EQ(idxvec_max_abs(&listed.v, t), 4.0);
  EXPECT_EQ(idxvec_max_abs(&unknown.v, t), 4.0);
  EXPECT_DOUBLE_EQ(idxvec_dot_dense(&listed.v, y.data(), t), idxvec_dot_dense(&unknown.v, y.data(), t));
  std::vector<double> a = y, b = y;
  idxvec_axpy_to_dense(a.data(), &listed.v, t, -2.0);
  idxvec_axpy_to_dense(b.data(), &unknown.v, t, -2.0);
  EXPECT_EQ(a, b);
  idxvec_add_abs_to_dense(a.data(), &listed.v, t);
  idxvec_add_abs_to_dense(b.data(), &unknown.v, t);
  EXPECT_EQ(a, b);
  idxvec_copy_to_dense(a.data(), &listed.v, t);
  idxvec_copy_to_dense(b.data(), &unknown.v, t);
  EXPECT_EQ(a, dense);
  EXPECT_EQ(b, dense);
  idxvec_scale(&listed.v, t, 2.0);
  idxvec_scale(&unknown.v, t, 2.0);
  EXPECT_EQ(listed.val, unknown.val);
  EXPECT_EQ(charged([&](detclock* c) { idxvec_add_to_dense(a.data(), &listed.v, c); }), 9u);
  EXPECT_EQ(charged([&](detclock* c) { idxvec_add_to_dense(a.data(), &unknown.v, c); }), 60u);
}

// Every allocation of svec_alloc and idxvec_alloc failing in turn: 1001,
// the vector empty with no arrays, nothing leaked.
TEST(SparseAllocation, EachFailedAllocationLeavesAnEmptyVector) {
  for (int k = 1; k <= 2; ++k) {
    LpEnv e;
    vrnsvec s{5, reinterpret_cast<int32_t*>(8), reinterpret_cast<double*>(8)};
    e.alloc.arm(k, false);
    EXPECT_EQ(svec_alloc(e.env, &s, 10), 1001) << k;
    EXPECT_EQ(s.length, 0);
    EXPECT_EQ(s.indices, nullptr);
    EXPECT_EQ(s.values, nullptr);
    svec_free(e.env, &s);
    vrnidxvec v{};
    e.alloc.arm(k, false);
    EXPECT_EQ(idxvec_alloc(e.env, &v, 10), 1001) << k;
    EXPECT_EQ(v.dimension, 0);
    EXPECT_EQ(v.count, 0);
    EXPECT_EQ(v.indices, nullptr);
    EXPECT_EQ(v.values, nullptr);
    e.alloc.disarm();
  }
  LpEnv e;
  vrnsvec s;
  ASSERT_EQ(svec_alloc(e.env, &s, 0), 0);
  svec_free(e.env, &s);
  vrnidxvec v;
  ASSERT_EQ(idxvec_alloc(e.env, &v, 7), 0);
  EXPECT_EQ(v.dimension, 7);
  EXPECT_EQ(v.count, 0);
  for (int j = 0; j < 7; ++j) EXPECT_EQ(v.values[j], 0.0);
  idxvec_free(e.env, &v);
  svec_free(e.env, nullptr);
}

}  // namespace
