// Lazy purges and singleton pivot choices of the second procedure on tiny
// hand-built states: which entries a row refresh keeps and in which order,
// where the pivot's slot ends up, the priority and threshold rules of the
// two singleton choices, the dropped-entry range of purged rows, and the
// column-file purge that stops after the pending number of removals.
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "factor_lu2_fix.h"
#include "problem/lp.h"

namespace {

using lu2test::Lu2Fix;
using lu2test::Ops;
using lu2test::Row;
using lu2test::S;

bool in_count_list(varno::vrncandset* s, int32_t count, int32_t line) {
  for (varno::vrncountnode* n = s->heads[count]; n != nullptr; n = n->next) {
    if (n->tag == line) return true;
  }
  return false;
}

// What a singleton choice wrote: nothing (-1 row) or the pivot.
struct Choice {
  int got = 0;
  int32_t row = -1;
  int32_t col = -1;
  double val = 0.0;
  S pos = -1;
  double best = 0.0;
};

template <class Pick>
Choice choose(Pick&& pick, double best) {
  Choice c;
  c.best = best;
  c.got = pick(&c.row, &c.col, &c.val, &c.pos, &c.best);
  return c;
}

// want.row < 0: no choice, the score left as it came in.
void expect_choice(const Choice& got, const Choice& want) {
  EXPECT_EQ(got.got, want.row < 0 ? 0 : 1);
  EXPECT_EQ(got.row, want.row);
  EXPECT_EQ(got.best, want.best);
  if (want.row < 0) return;
  EXPECT_EQ(got.col, want.col);
  EXPECT_EQ(got.val, want.val);
  EXPECT_EQ(got.pos, want.pos);
}

// ---- row refresh ----

struct RefreshCase {
  std::string name;
  Row row;                    // row 0; row 1 is {(4, 1)}
  std::vector<int32_t> dead;  // dropped candidates
  bool flag_clear;            // the pending flag is cleared before the call
  int32_t pivcol;
  Row want;
  int32_t want_pos;           // offset from the row start, -1: not written
};

void PrintTo(const RefreshCase& k, std::ostream* os) { *os << k.name; }

class RowRefresh : public testing::TestWithParam<RefreshCase> {};

TEST_P(RowRefresh, KeepsLiveEntriesLargestFirst) {
  const RefreshCase& k = GetParam();
  Lu2Fix x(5, {k.row, {{4, 1.0}}});
  x.dead = k.dead;
  x.ready();
  if (k.flag_clear) x.rpend[0] = 0;
  const int32_t old = x.row_cnt[0];
  const S b = x.row_beg[0];
  S pos = 777;
  const uint64_t before = x.clock.count;
  Ops::row_refresh(x.st, 0, k.pivcol, &pos, x.rset);
  EXPECT_EQ(x.row(0), k.want);
  EXPECT_EQ(pos, k.want_pos < 0 ? 777 : b + k.want_pos);
  EXPECT_EQ(x.rpend[0], 0);
  const int32_t n = static_cast<int32_t>(k.want.size());
  for (S t = b + n; t < b + old; ++t) EXPECT_EQ(x.rf_ind[t], -1) << "freed slot " << t;
  EXPECT_EQ(x.rf_ind[b - 1], n == 0 ? -1 : 0);
  // The row sits in the list of its new count; an empty row is no longer
  // offered to the search.
  if (n > 0) EXPECT_TRUE(in_count_list(x.rset, n, 0));
  const std::vector<int32_t> act = Lu2Fix::active(x.rset);
  EXPECT_EQ(std::count(act.begin(), act.end(), 0), n > 0 ? 1 : 0);
  EXPECT_EQ(x.clock.count - before, k.flag_clear ? 0u : 3u * static_cast<uint64_t>(old));
}

INSTANTIATE_TEST_SUITE_P(
    Lu2Lines, RowRefresh,
    testing::Values(
        RefreshCase{"FlagClearLeavesRow", {{0, 1}, {1, 5}, {2, 2}}, {1}, true, 2,
                    {{0, 1}, {1, 5}, {2, 2}}, -1},
        RefreshCase{"DeadGoLargestFirst", {{0, 1}, {1, 5}, {2, -3}, {3, 2}}, {1}, false, 3,
                    {{2, -3}, {0, 1}, {3, 2}}, 2},
        RefreshCase{"PivotSwappedToFront", {{0, 9}, {1, 1}, {2, 4}}, {0}, false, 2,
                    {{2, 4}, {1, 1}}, 0},
        RefreshCase{"FrontLeavesForPivotSlot", {{0, 9}, {1, 1}, {2, 4}}, {0}, false, 1,
                    {{2, 4}, {1, 1}}, 1},
        RefreshCase{"EqualMagnitudeKeepsFirst", {{0, -2}, {1, 1}, {2, 2}}, {1}, false, -1,
                    {{0, -2}, {2, 2}}, -1},
        RefreshCase{"AllDeadEmptiesRow", {{0, 1}, {1, 2}}, {0, 1}, false, -1, {}, -1}),
    [](const testing::TestParamInfo<RefreshCase>& i) { return i.param.name; });

// ---- column singleton ----

struct ColSingleCase {
  std::string name;
  std::vector<double> vals;  // row 0's entries in candidates 0, 1, 2 (count 1 each)
  std::vector<double> pri;   // their column priorities
  double u;
  double tol;
  double best;               // score passed in
  bool masked;
  int32_t want;              // chosen candidate, -1 for none
};

void PrintTo(const ColSingleCase& k, std::ostream* os) { *os << k.name; }

class ColSingleton : public testing::TestWithParam<ColSingleCase> {};

TEST_P(ColSingleton, HighestPriorityAboveThreshold) {
  const ColSingleCase& k = GetParam();
  // Row 0 also holds candidate 3 (count 2) with a large entry that must not
  // set the threshold; row 2 is pivoted and still in candidate 0's block.
  Lu2Fix x(4, {{{0, k.vals[0]}, {3, 9.0}, {1, k.vals[1]}, {2, k.vals[2]}},
               {{3, 1.0}},
               {{0, 1.0}}});
  x.done_rows = {2};
  if (k.masked) x.masked = {0};
  x.u = k.u;
  x.tol = k.tol;
  x.colpri = {k.pri[0], k.pri[1], k.pri[2], 100.0};
  x.ready();
  ASSERT_EQ(x.pending[0], 1);
  const Choice got = choose(
      [&](int32_t* r, int32_t* p, double* v, S* pos, double* best) {
        return Ops::col_singleton_pivot(x.st, 0, r, p, v, pos, best);
      },
      k.best);
  EXPECT_EQ(x.pending[0], 0) << "the offered column is purged first";
  EXPECT_EQ(x.block(0), std::vector<int32_t>{0});
  Choice want{0, -1, -1, 0.0, -1, k.best};
  if (k.want >= 0) {
    want = {1, 0, k.want, k.vals[k.want], x.row_beg[0] + (k.want == 0 ? 0 : k.want + 1),
            k.pri[k.want]};
  }
  expect_choice(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Lu2Lines, ColSingleton,
    testing::Values(
        ColSingleCase{"LargestPriority", {1, 1, 1}, {1, 3, 2}, 0.5, 1e-9, -1e75, false, 1},
        ColSingleCase{"BelowRelativeThreshold", {4, 1, 3}, {1, 3, 2}, 0.5, 1e-9, -1e75, false, 2},
        ColSingleCase{"ThresholdReachedPasses", {4, 2, 3}, {1, 3, 2}, 0.5, 1e-9, -1e75, false, 1},
        // 5e-10 passes the relative test (u x A = 4e-11) but not the tolerance.
        ColSingleCase{"BelowTolerance", {4e-9, 5e-10, 3e-9}, {1, 3, 2}, 0.01, 1e-9, -1e75, false,
                      2},
        ColSingleCase{"AllBelowTolerance", {4e-10, 2e-10, 3e-10}, {1, 3, 2}, 0.01, 1e-9, -1e75,
                      false, -1},
        ColSingleCase{"MustExceedBest", {1, 1, 1}, {1, 3, 2}, 0.5, 1e-9, 3.0, false, -1},
        ColSingleCase{"ExceedsBest", {1, 1, 1}, {1, 3, 2}, 0.5, 1e-9, 2.5, false, 1},
        ColSingleCase{"TieKeepsRowOrder", {1, 1, 1}, {3, 3, 1}, 0.5, 1e-9, -1e75, false, 0},
        ColSingleCase{"MaskedRow", {1, 1, 1}, {1, 3, 2}, 0.5, 1e-9, -1e75, true, -1}),
    [](const testing::TestParamInfo<ColSingleCase>& i) { return i.param.name; });

// ---- row singleton ----

struct RowSingleCase {
  std::string name;
  std::vector<double> vals;  // the single entries of rows 0 .. 3 (candidate 0)
  std::vector<double> pri;   // their row priorities
  std::vector<int32_t> masked;
  double tol;
  double best;
  int32_t want;              // chosen row, -1 for none
};

void PrintTo(const RowSingleCase& k, std::ostream* os) { *os << k.name; }

class RowSingleton : public testing::TestWithParam<RowSingleCase> {};

TEST_P(RowSingleton, LowestPriorityAboveThreshold) {
  const RowSingleCase& k = GetParam();
  // Row 4 has count 2 and a large entry in candidate 0 that must not set
  // the threshold; row 5 is pivoted and still in candidate 0's block.
  std::vector<Row> rows;
  for (double v : k.vals) rows.push_back({{0, v}});
  rows.push_back({{0, 100.0}, {1, 1.0}});
  rows.push_back({{0, 1.0}});
  Lu2Fix x(2, rows);
  x.done_rows = {5};
  x.masked = k.masked;
  x.u = 0.5;
  x.tol = k.tol;
  x.ready();
  for (int32_t i = 0; i < 4; ++i) x.rowpri[i] = k.pri[i];
  x.rowpri[4] = -100.0;
  ASSERT_EQ(x.pending[0], 1);
  const Choice got = choose(
      [&](int32_t* r, int32_t* p, double* v, S* pos, double* best) {
        return Ops::row_singleton_pivot(x.st, 1, r, p, v, pos, best);
      },
      k.best);
  EXPECT_EQ(x.pending[0], 0) << "the row's column is purged first";
  Choice want{0, -1, -1, 0.0, -1, k.best};
  if (k.want >= 0) want = {1, k.want, 0, k.vals[k.want], x.row_beg[k.want], -k.pri[k.want]};
  expect_choice(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Lu2Lines, RowSingleton,
    testing::Values(
        RowSingleCase{"SmallestPriority", {1, 1, 1, 1}, {3, 1, 2, 5}, {}, 1e-9, -1e75, 1},
        RowSingleCase{"BelowRelativeThreshold", {4, 1, 3, 2}, {3, 1, 2, 5}, {}, 1e-9, -1e75, 2},
        // The masked row's 8 neither competes nor sets the threshold (else
        // nothing would pass 4).
        RowSingleCase{"MaskedRowLeftOut", {8, 1, 3, 2}, {0, 1, 2, 5}, {0}, 1e-9, -1e75, 2},
        RowSingleCase{"AllBelowTolerance", {1e-10, 1e-10, 1e-10, 1e-10}, {3, 1, 2, 5}, {}, 1e-9,
                      -1e75, -1},
        RowSingleCase{"MustExceedBest", {1, 1, 1, 1}, {3, 1, 2, 5}, {}, 1e-9, -1.0, -1},
        RowSingleCase{"ExceedsBest", {1, 1, 1, 1}, {3, 1, 2, 5}, {}, 1e-9, -1.5, 1},
        RowSingleCase{"TieKeepsColumnOrder", {1, 1, 1, 1}, {2, 1, 1, 5}, {}, 1e-9, -1e75, 1}),
    [](const testing::TestParamInfo<RowSingleCase>& i) { return i.param.name; });

// A row whose single entry belongs to a dropped candidate offers nothing.
TEST(Lu2Lines, RowSingletonOfDroppedColumn) {
  Lu2Fix x(2, {{{0, 1.0}}, {{1, 1.0}}});
  x.dead = {0};
  x.ready();
  const Choice got = choose(
      [&](int32_t* r, int32_t* p, double* v, S* pos, double* best) {
        return Ops::row_singleton_pivot(x.st, 0, r, p, v, pos, best);
      },
      -1e75);
  expect_choice(got, Choice{0, -1, -1, 0.0, -1, -1e75});
}

// ---- row-file purge of dropped candidates ----

TEST(Lu2Lines, RowfilePurgeDroppedKeepsLiveAndPivotedAndRecordsRange) {
  ftest::Matrix a;
  a.m = 1;
  for (int32_t j = 0; j < 4; ++j) a.cols.push_back({{0}, {1.0}});
  for (int with_cand = 0; with_cand < 2; ++with_cand) {
    Lu2Fix x(5, {{{0, 2.0}, {1, -3.0}, {2, 1e-11}, {4, 5.0}},  // 1, 2, 4 dropped
                 {{1, 0.5}, {3, 7.0}},                          // 3 pivoted, count 0
                 {{1, 1.0}, {0, 1.0}},                          // a pivoted row
                 {{1, 1.0}},                                    // ends empty
                 {{0, 4.0}, {3, 1.0}},                          // no flag
                 {{0, 1.0}, {3, 1.0}, {1, 1.0}}});              // masked
    x.st.lp = x.e.problem(a);
    vrnlpdata* d = x.st.lp->data;
    d->lb[1] = -2.0;
    d->ub[1] = 3.0;
    x.dead = {1, 2, 4};
    x.done_rows = {2};
    x.done_cands = {3};
    x.masked = {5};
    x.ready();
    x.cand[4] = d->cols + 7;  // not a structural column: no range
    x.colcnt[3] = 0;
    x.rpend[2] = 1;
    Ops::rowfile_purge_dropped(x.st, with_cand);
    EXPECT_EQ(x.row(0), (Row{{0, 2.0}}));
    EXPECT_EQ(x.row(1), (Row{{3, 7.0}}));
    EXPECT_EQ(x.row(2), (Row{{1, 1.0}, {0, 1.0}})) << "pivoted rows are left alone";
    EXPECT_EQ(x.row(3), Row{});
    EXPECT_EQ(x.rf_ind[x.row_beg[3] - 1], -1);
    EXPECT_EQ(x.row(4), (Row{{0, 4.0}, {3, 1.0}}));
    EXPECT_EQ(x.row(5), (Row{{0, 1.0}, {3, 1.0}}));
    for (int32_t i = 0; i < x.m; ++i) EXPECT_EQ(x.rpend[i], 0);
    const double w = 3.0 - (-2.0);
    const std::vector<double> range =
        with_cand ? std::vector<double>{w * 3.0, w * 0.5, 0.0, w * 1.0, 0.0, w * 1.0}
                  : std::vector<double>(6, 0.0);
    EXPECT_EQ(x.drop_range, range);
    // The row set is rebuilt from the new counts: the pivoted row left out,
    // the masked row parked, the emptied row at count 0.
    EXPECT_EQ(Lu2Fix::active(x.rset), (std::vector<int32_t>{1, 0, 4}));
    EXPECT_TRUE(varno::factor_cand_is_removed(x.rset, 5));
    EXPECT_TRUE(varno::factor_cand_is_removed(x.rset, 2));
    EXPECT_TRUE(in_count_list(x.rset, 0, 3));
  }
}

TEST(Lu2Lines, RowfilePurgeWithoutFlagsKeepsTheRowSet) {
  Lu2Fix x(2, {{{0, 1.0}, {1, 1.0}}, {{0, 1.0}, {1, 1.0}}});
  x.ready();
  varno::factor_cand_remove(x.rset, 1, 2);
  const uint64_t before = x.clock.count;
  Ops::rowfile_purge_dropped(x.st, 0);
  EXPECT_EQ(Lu2Fix::active(x.rset), std::vector<int32_t>{0});
  EXPECT_EQ(x.clock.count - before, 6u) << "3 per row, nothing rebuilt";
}

// ---- column-file purge ----

TEST(Lu2Lines, ColfilePurgeStopsAfterThePendingNumber) {
  // Rows 0 and 2 are pivoted. Candidate 2 claims one pending removal only
  // (its count says 3): the purge stops after one removal and row 2 waits
  // for a later purge.
  Lu2Fix x(4, {{{0, 1}, {1, 1}, {2, 1}},
               {{0, 1}, {2, 1}, {3, 1}},
               {{0, 1}, {1, 1}, {2, 1}},
               {{0, 1}, {2, 1}, {3, 1}}});
  x.done_rows = {0, 2};
  x.ready();
  x.pending[2] = 1;
  x.colcnt[2] = 3;
  const S b0 = x.cf_beg[0], b1 = x.cf_beg[1], b2 = x.cf_beg[2];
  const uint64_t before = x.clock.count;
  Ops::colfile_purge(x.st);
  EXPECT_EQ(x.block(0), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(x.cf[b0 + 2], -1);
  EXPECT_EQ(x.cf[b0 + 3], -1);
  EXPECT_EQ(x.cf_beg[1], -1) << "an emptied block is released";
  EXPECT_EQ(x.cf[b1 - 1], -1);
  EXPECT_EQ(x.cf[b1], -1);
  EXPECT_EQ(x.cf[b1 + 1], -1);
  EXPECT_EQ(x.block(2), (std::vector<int32_t>{3, 1, 2}));
  EXPECT_EQ(x.cf[b2 + 3], -1);
  EXPECT_EQ(x.block(3), (std::vector<int32_t>{1, 3}));
  for (int32_t p = 0; p < 4; ++p) EXPECT_EQ(x.pending[p], 0);
  // Entries examined: 4 in block 0 (row 3 again in the slot it moved to),
  // 2 in block 1, 1 in block 2; slots cleared 2, 2, 1; plus 1 per column.
  EXPECT_EQ(x.clock.count - before, 3u * 7u + 5u + 4u);
}

}  // namespace
