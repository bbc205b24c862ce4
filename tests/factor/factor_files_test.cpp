// The LU's work files: the size arithmetic at its boundaries (pure
// functions), and compaction and growth on a real record.
#include <gtest/gtest.h>

#include <vector>

#include "factor/factor_impl.h"
#include "factor_test_env.h"
#include "runtime/mem.h"

namespace {

using namespace varno;

constexpr int64_t kMaxA = FactorCopyA::kStartMax;
constexpr int64_t kMaxB = FactorCopyB::kStartMax;

struct RowGrowCase {
  const char* name;
  int64_t cap, need, grow_limit, start_max, expect;
};

class RowGrowSize : public ::testing::TestWithParam<RowGrowCase> {};

TEST_P(RowGrowSize, Boundary) {
  const RowGrowCase& c = GetParam();
  EXPECT_EQ(factor_rowfile_grow_size(c.cap, c.need, c.grow_limit, c.start_max), c.expect);
}

const RowGrowCase kRowGrow[] = {
    {"Times13ThenNeed", 100, 5, FactorCopyA::kGrowLimit, kMaxA, 135},
    {"NeedBelowOneChangesNothing", 100, 0, FactorCopyA::kGrowLimit, kMaxA, 0},
    {"AtTheCopyBThresholdStillTimes13", 1651910497, 1, FactorCopyB::kGrowLimit, kMaxB,
     2147483647},
    {"PastTheStartMaximumChangesNothing", 1651910497, 2, FactorCopyB::kGrowLimit, kMaxB, 0},
    {"AboveTheThresholdOnlyTheNeed", 1651910498, 7, FactorCopyB::kGrowLimit, kMaxB, 1651910505},
    {"CopyAAboveItsThresholdOnlyTheNeed", 7100000000000000000LL, 3, FactorCopyA::kGrowLimit,
     kMaxA, 7100000000000000003LL},
    {"CopyAOverflowChangesNothing", kMaxA - 2, 3, FactorCopyA::kGrowLimit, kMaxA, 0},
};

INSTANTIATE_TEST_SUITE_P(Factor, RowGrowSize, ::testing::ValuesIn(kRowGrow),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FactorFiles, ColumnFileGrowthAndGap) {
  int64_t out = 0;
  ASSERT_EQ(factor_colfile_grow_size(100, 10, FactorCopyB::kGrowLimit, kMaxB, &out), 0);
  EXPECT_EQ(out, 130);
  ASSERT_EQ(factor_colfile_grow_size(100, 50, FactorCopyB::kGrowLimit, kMaxB, &out), 0);
  EXPECT_EQ(out, 150);
  EXPECT_EQ(factor_colfile_grow_size(2000000000, 10, FactorCopyB::kGrowLimit, kMaxB, &out), 0);
  EXPECT_EQ(out, 2000000010) << "1.3-fold does not fit: the need only";
  EXPECT_EQ(factor_colfile_grow_size(2147483600, 100, FactorCopyB::kGrowLimit, kMaxB, &out), 1001);
  ASSERT_EQ(factor_colfile_grow_size(2000000000, 0, FactorCopyB::kGrowLimit, kMaxB, &out), 0);
  EXPECT_EQ(out, 2000000000) << "never smaller than it was";
  // Gap: e = (100 + 40) / 2 = 70; need 5 < 30: (70 - 40) / 3 = 10.
  EXPECT_EQ(factor_colfile_gap(100, 40, 4, 5), 10);
  EXPECT_EQ(factor_colfile_gap(100, 40, 4, 30), 0);
  EXPECT_EQ(factor_colfile_gap(100, 40, 1, 0), 0) << "a single column gets no gap";
  EXPECT_EQ(factor_size_floor(9.3e18, kMaxA), -1);
  EXPECT_EQ(factor_size_floor(2147483647.0, kMaxB), 2147483647);
  EXPECT_EQ(factor_size_floor(2147483648.0, kMaxB), -1);
}

using EA = FactorEngine<FactorCopyA>;

struct FileTest : ::testing::Test {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  vrnfactor* f = nullptr;
  detclock clock{0, 0};
  void SetUp() override {
    ftest::Matrix a;
    a.m = 6;
    a.cols.resize(6);
    for (int j = 0; j < 6; ++j) a.cols[j] = {{j}, {1.0}};
    lp = e.problem(a);
    ASSERT_EQ(factor_create(e.env, lp), 0);
    f = lp->factor;
  }
  void make_file(int64_t cap) {
    ASSERT_TRUE(factor_detail::resize_array(f->alloc, &f->rf_ind, cap + 1));
    ASSERT_TRUE(factor_detail::resize_array(f->alloc, &f->rf_val, cap));
    f->lind = f->rf_ind;
    f->lval = f->rf_val;
    f->rf_cap = cap;
  }
};

TEST_F(FileTest, RowFileGrowthShiftsEveryNonzeroLStart) {
  make_file(20);
  // Three L columns at the top: slots 19..18 (pivot 0), 17 (pivot 1), none
  // for pivot 2, whose start stays 0.
  int64_t ltop = 16;
  for (int64_t t = 17; t < 20; ++t) {
    f->rf_ind[t] = static_cast<int32_t>(t);
    f->rf_val[t] = static_cast<double>(t) * 0.5;
  }
  f->lbeg[0] = 18;
  f->lbeg[1] = 17;
  f->lbeg[2] = 0;
  double fill = 2.0;
  int64_t cap = 20;
  ASSERT_EQ(EA::rowfile_grow(f->alloc, f, &cap, &ltop, 2, 4, &fill, 0, &clock), 0);
  EXPECT_EQ(cap, 30) << "1.3 * 20 + 4";
  const int64_t shift = 10;
  EXPECT_EQ(ltop, 16 + shift);
  EXPECT_EQ(f->lbeg[0], 18 + shift);
  EXPECT_EQ(f->lbeg[1], 17 + shift);
  EXPECT_EQ(f->lbeg[2], 0) << "a zero L start stays 0";
  for (int64_t t = 17; t < 20; ++t) {
    EXPECT_EQ(f->rf_ind[t + shift], t);
    EXPECT_EQ(f->rf_val[t + shift], static_cast<double>(t) * 0.5);
  }
  EXPECT_DOUBLE_EQ(fill, 2.0 * 30.0 / 21.0);
  EXPECT_EQ(f->lind, f->rf_ind);
  // With the no-growth flag the fill factor stays.
  ASSERT_EQ(EA::rowfile_grow(f->alloc, f, &cap, &ltop, 2, 1, &fill, 1, &clock), 0);
  EXPECT_DOUBLE_EQ(fill, 2.0 * 30.0 / 21.0);
  // A failed allocation changes nothing.
  e.alloc.arm(1, true);
  EXPECT_EQ(EA::rowfile_grow(f->alloc, f, &cap, &ltop, 2, 1, &fill, 0, &clock), 1001);
  e.alloc.disarm();
  EXPECT_EQ(cap, 40);
}

TEST_F(FileTest, RowFileCompressionKeepsRowsInOrder) {
  make_file(30);
  // Rows 2 and 0 with a free slot between and a stale block.
  const int32_t ind[] = {2, 4, 5, -1, -1, 0, 1, -1, 3};
  for (int t = 0; t < 9; ++t) {
    f->rf_ind[t] = ind[t];
    f->rf_val[t] = t;
  }
  f->row_cnt[2] = 2;
  f->row_beg[2] = 1;
  f->row_cnt[0] = 1;
  f->row_beg[0] = 6;
  f->rf_ind[7] = -1;
  f->rf_ind[8] = -1;
  int64_t used = 9;
  EA::rowfile_compress(f, &used, &clock);
  EXPECT_EQ(used, 5);
  EXPECT_EQ(f->row_beg[2], 1);
  EXPECT_EQ(f->row_beg[0], 4);
  EXPECT_EQ(f->rf_ind[3], 0);
  EXPECT_EQ(f->rf_ind[4], 1);
  EXPECT_EQ(f->rf_val[4], 6.0);
}

TEST_F(FileTest, ColumnFileCompressionSpreadsFreeRoom) {
  std::vector<int32_t> cf(101, -1);
  std::vector<int64_t> beg(6, 0);
  std::vector<int32_t> cnt(6, 0);
  // Columns 4 (rows 7, 8), 1 (row 9), 3 (rows 1, 2, 3) with free slots between.
  const int32_t layout[] = {-1, 4, 7, 8, -1, -1, 1, 9, -1, 3, 1, 2, 3};
  for (int t = 0; t < 13; ++t) cf[t] = layout[t];
  cnt[4] = 2, beg[4] = 2;
  cnt[1] = 1, beg[1] = 7;
  cnt[3] = 3, beg[3] = 10;
  int64_t used = 13;
  EA::colfile_compress(cf.data(), beg.data(), cnt.data(), 6, &used, 100, 0, &clock);
  // Compacted length 9, e = (100 + 9) / 2 = 54, gap = (54 - 9) / 2 = 22.
  EXPECT_EQ(used, 9 + 2 * 22);
  for (int p : {4, 1, 3}) {
    EXPECT_EQ(cf[beg[p] - 1], p);
    if (p != 3) {
      for (int64_t t = beg[p] + cnt[p]; t < beg[p] + cnt[p] + 22; ++t) EXPECT_EQ(cf[t], -1);
    }
  }
  EXPECT_EQ(cf[beg[4]], 7);
  EXPECT_EQ(cf[beg[4] + 1], 8);
  EXPECT_EQ(cf[beg[1]], 9);
  EXPECT_EQ(beg[3] + cnt[3], used) << "the last column ends at the used length";
  EXPECT_EQ(cf[beg[3] + 2], 3);
  // A single column: no gap.
  std::vector<int32_t> one(21, -1);
  one[3] = 2;
  one[4] = 5;
  std::vector<int64_t> b1(3, 0);
  std::vector<int32_t> c1{0, 0, 1};
  b1[2] = 4;
  int64_t u1 = 5;
  EA::colfile_compress(one.data(), b1.data(), c1.data(), 3, &u1, 20, 0, &clock);
  EXPECT_EQ(u1, 2);
  EXPECT_EQ(b1[2], 1);
}

}  // namespace
