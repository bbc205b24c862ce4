// The row-wise copy of the partial L: after every append its rows hold
// exactly the L entries of the steps taken (checked against the L columns
// read back by row), a call with nothing new changes nothing, a rebuild
// reserves two spare slots per row and 30 % spare capacity, and a failed
// rebuild leaves the entries as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "factor_lu2_admit_core.h"

namespace {

using lu2test::Core;
using lu2test::Ops;
using EntryLu2Lrows = std::tuple<int32_t, int32_t, double>;  // row, step, multiplier

// The L entries of the steps taken, by row then step.
std::vector<EntryLu2Lrows> l_by_rows(const Core& x) {
  std::vector<EntryLu2Lrows> out;
  for (int32_t s = 0; s < x.st.k; ++s) {
    const int32_t n = x.colcnt[x.f->step_col[s]] - 1;
    for (int32_t t = 0; t < n; ++t) {
      out.emplace_back(x.f->rf_ind[x.f->lbeg[s] + t], s, x.f->rf_val[x.f->lbeg[s] + t]);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<EntryLu2Lrows> copy_by_rows(const Core& x) {
  std::vector<EntryLu2Lrows> out;
  for (int32_t r = 0; r < x.m; ++r) {
    EXPECT_LE(x.lr.cnt[r], x.lr.room[r]) << "row " << r;
    EXPECT_LE(x.lr.beg[r] + x.lr.room[r], x.lr.used) << "row " << r;
    for (int64_t t = x.lr.beg[r]; t < x.lr.beg[r] + x.lr.cnt[r]; ++t) {
      out.emplace_back(r, x.lr.step[t], x.lr.val[t]);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Rows whose storage overlaps another's would have lost entries already;
// this also checks that no two rows share a slot.
void expect_disjoint(const Core& x) {
  std::vector<char> used(static_cast<size_t>(x.lr.capacity), 0);
  EXPECT_LE(x.lr.used, x.lr.capacity);
  for (int32_t r = 0; r < x.m; ++r) {
    for (int64_t t = x.lr.beg[r]; t < x.lr.beg[r] + x.lr.cnt[r]; ++t) {
      EXPECT_EQ(used[t], 0) << "slot " << t;
      used[t] = 1;
    }
  }
}

// Dense-ish candidates on m rows so that L columns are long and rows of
// the copy fill up and move between appends.
ftest::Matrix lrows_matrix(int32_t m, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> val(0.5, 2.0);
  ftest::Matrix a;
  a.m = m;
  for (int32_t j = 0; j < m; ++j) {
    ftest::Column c;
    for (int32_t r = 0; r < m; ++r) {
      if (r == j || gen() % 3 != 0) {
        c.rows.push_back(r);
        c.vals.push_back(val(gen) + (r == j ? 3.0 : 0.0));
      }
    }
    a.cols.push_back(c);
  }
  return a;
}

class Lu2LrowsAppend : public ::testing::TestWithParam<std::vector<int32_t>> {};

// The pivots are taken in groups (the parameter: steps per append); after
// each append the copy equals L by rows, and a second call changes nothing.
TEST_P(Lu2LrowsAppend, RowsEqualLAfterEveryAppend) {
  ftest::FactorEnv e;
  const int32_t m = 7;
  Core x(e, lrows_matrix(m, 11), m, m, 400, 400);
  int32_t s = 0;
  for (int32_t group : GetParam()) {
    for (int32_t g = 0; g < group; ++g, ++s) x.pivot(s, s);
    ASSERT_EQ(Ops::lrows_append(x.st), 0);
    EXPECT_EQ(x.lr.steps, x.st.k);
    EXPECT_EQ(copy_by_rows(x), l_by_rows(x));
    EXPECT_EQ(x.lr.total, static_cast<int64_t>(l_by_rows(x).size()));
    expect_disjoint(x);
    const varno::Lu2Lrows before = x.lr;
    const std::vector<int64_t> beg = x.lr_beg;
    const std::vector<int32_t> cnt = x.lr_cnt, room = x.lr_room;
    ASSERT_EQ(Ops::lrows_append(x.st), 0);
    EXPECT_EQ(x.lr.steps, before.steps);
    EXPECT_EQ(x.lr.used, before.used);
    EXPECT_EQ(x.lr.capacity, before.capacity);
    EXPECT_EQ(x.lr.total, before.total);
    EXPECT_EQ(x.lr.step, before.step);
    EXPECT_EQ(x.lr_beg, beg);
    EXPECT_EQ(x.lr_cnt, cnt);
    EXPECT_EQ(x.lr_room, room);
  }
}

INSTANTIATE_TEST_SUITE_P(Groups, Lu2LrowsAppend,
                         ::testing::Values(std::vector<int32_t>{6}, std::vector<int32_t>{1, 1, 1, 1, 1, 1},
                                           std::vector<int32_t>{2, 1, 3}, std::vector<int32_t>{0, 3, 0, 3}));

// The first append of an empty copy rebuilds it: rows reserve their count
// plus 2, the arrays 1.3 times the rows plus 2 per row.
TEST(Lu2Lrows, RebuildReservesSpare) {
  ftest::FactorEnv e;
  const int32_t m = 6;
  Core x(e, lrows_matrix(m, 5), m, m, 400, 400);
  for (int32_t s = 0; s < 3; ++s) x.pivot(s, s);
  ASSERT_EQ(Ops::lrows_append(x.st), 0);
  const int64_t total = static_cast<int64_t>(l_by_rows(x).size());
  ASSERT_GT(total, 0);
  EXPECT_EQ(x.lr.capacity, static_cast<int64_t>((2.0 * m + static_cast<double>(total)) * 1.3));
  int64_t sum = 0;
  for (int32_t r = 0; r < m; ++r) {
    EXPECT_EQ(x.lr.room[r], x.lr.cnt[r] + 2);
    EXPECT_EQ(x.lr.beg[r], sum);
    sum += x.lr.room[r];
  }
  EXPECT_EQ(x.lr.used, sum);
}

// A rebuild that cannot allocate: 1001, counts, total and steps unchanged;
// the next append places everything.
TEST(Lu2Lrows, FailedRebuildLeavesTheCopyAsItWas) {
  const int32_t m = 7;
  const ftest::Matrix mat = lrows_matrix(m, 11);
  for (int32_t fail : {1, 2}) {
    ftest::FactorEnv e;
    Core x(e, mat, m, m, 400, 400);
    x.pivot(0, 0);
    ASSERT_EQ(Ops::lrows_append(x.st), 0);
    for (int32_t s = 1; s < 6; ++s) x.pivot(s, s);
    const std::vector<EntryLu2Lrows> old = copy_by_rows(x);
    const int64_t total = x.lr.total;
    e.alloc.arm(fail, false);
    ASSERT_EQ(Ops::lrows_append(x.st), 1001);
    EXPECT_EQ(e.alloc.injected, 1);
    e.alloc.disarm();
    EXPECT_EQ(x.lr.steps, 1);
    EXPECT_EQ(x.lr.total, total);
    EXPECT_EQ(copy_by_rows(x), old);
    ASSERT_EQ(Ops::lrows_append(x.st), 0);
    EXPECT_EQ(copy_by_rows(x), l_by_rows(x));
    expect_disjoint(x);
  }
}

}  // namespace
