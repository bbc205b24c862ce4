// The second procedure's pivot search on tiny hand-built states, each
// outcome worked out by hand: singletons first, the column searched first
// on equal weight, ties of cost broken by the priority difference, the
// absolute tolerance over the relative test, masked rows and rows whose
// maximum is not above the tolerance, the two count bounds, the lines
// parked on the way, and the cases that end without a pivot.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "factor_lu2_fix.h"

namespace {

using lu2test::Lu2Fix;
using lu2test::Ops;
using lu2test::Row;
using lu2test::S;

struct SearchCaseLu2Search {
  std::string name;
  int32_t c;
  std::vector<Row> rows;
  std::vector<double> rowpri;
  std::vector<double> colpri;
  double tol;
  std::vector<int32_t> done_rows;
  std::vector<int32_t> dead;
  std::vector<int32_t> masked;       // masked when the sets are built (parked)
  std::vector<int32_t> mask_after;   // masked after the sets are built
  std::vector<int32_t> park_rows;    // lines in the removed lists beforehand
  std::vector<int32_t> park_cols;
  int status;
  int32_t row;                       // expected pivot (status 0)
  int32_t col;
  int32_t pos;                       // its offset in the row after the search
  std::vector<int32_t> removed_rows; // lines the search must have parked
  std::vector<int32_t> removed_cols;
  std::vector<std::pair<int32_t, std::vector<int32_t>>> blocks;  // blocks afterwards
};

void PrintTo(const SearchCaseLu2Search& k, std::ostream* os) { *os << k.name; }

class PivotSearch : public testing::TestWithParam<SearchCaseLu2Search> {};

TEST_P(PivotSearch, ChoosesByCostThenPriority) {
  const SearchCaseLu2Search& k = GetParam();
  Lu2Fix x(k.c, k.rows);
  x.tol = k.tol;
  x.done_rows = k.done_rows;
  x.dead = k.dead;
  x.masked = k.masked;
  if (!k.rowpri.empty()) x.rowpri = k.rowpri;
  if (!k.colpri.empty()) x.colpri = k.colpri;
  x.ready();
  if (!k.mask_after.empty()) {
    for (int32_t i : k.mask_after) x.mask[i] = 1;
    x.st.rowmask = x.mask.data();
  }
  for (int32_t i : k.park_rows) varno::factor_cand_remove(x.rset, i, x.row_cnt[i]);
  for (int32_t p : k.park_cols) varno::factor_cand_remove(x.cset, p, x.colcnt[p]);
  int32_t r = 7, p = 7;
  double v = 0.0;
  S pos = -7;
  const int got = Ops::pivot_search(x.st, &r, &p, &v, &pos);
  ASSERT_EQ(got, k.status);
  if (got == 0) {
    EXPECT_EQ(r, k.row);
    EXPECT_EQ(p, k.col);
    EXPECT_EQ(pos, x.row_beg[r] + k.pos);
    EXPECT_EQ(x.rf_ind[pos], p);
    EXPECT_EQ(v, x.rf_val[pos]);
    EXPECT_EQ(x.rpend[r], 0) << "the pivot row is refreshed";
    EXPECT_EQ(x.pending[p], 0) << "the pivot column is purged";
  } else {
    EXPECT_EQ(r, -1);
    EXPECT_EQ(p, -1);
  }
  for (int32_t i : k.removed_rows) EXPECT_TRUE(varno::factor_cand_is_removed(x.rset, i)) << i;
  for (int32_t q : k.removed_cols) EXPECT_TRUE(varno::factor_cand_is_removed(x.cset, q)) << q;
  for (const auto& [q, blk] : k.blocks) {
    EXPECT_EQ(x.block(q), blk) << "block of " << q;
    EXPECT_EQ(x.cf[x.cf_beg[q] + static_cast<S>(blk.size())], -1) << "tail of " << q;
  }
}

const Row kFull2{{0, 1.0}, {1, 1.0}};
const Row kABC{{0, 1.0}, {1, 1.0}, {2, 1.0}};

INSTANTIATE_TEST_SUITE_P(
    Lu2Search, PivotSearch,
    testing::Values(
        // Candidate 1 and row 1 head their count-2 lists with equal weight:
        // the column is searched and its count bound (1 >= 1) stops the
        // search there (row 1 first would give (1, 0)).
        SearchCaseLu2Search{"ColumnFirstOnEqualWeight",
                            2,
                            {kFull2, kFull2},
                            {0, 3},
                            {5, 1},
                            1e-9,
                            {},
                            {},
                            {},
                            {},
                            {},
                            {},
                            0,
                            0,
                            1,
                            1},
        // Equal costs and equal differences: the first one found stays.
        SearchCaseLu2Search{"EqualDifferenceKeepsFirst",
                            2,
                            {kFull2, kFull2},
                            {0, 0},
                            {1, 1},
                            1e-9,
                            {},
                            {},
                            {},
                            {},
                            {},
                            {},
                            0,
                            0,
                            1,
                            1},
        // Column singletons come before row singletons.
        SearchCaseLu2Search{"ColumnSingletonFirst",
                            2,
                            {{{0, 1}, {1, 1}}, {{1, 1}}},
                            {},
                            {},
                            1e-9,
                            {},
                            {},
                            {},
                            {},
                            {},
                            {},
                            0,
                            0,
                            0,
                            0},
        // The column singleton's row is masked: it is parked and the row
        // singleton is taken.
        SearchCaseLu2Search{"MaskedColumnSingletonParked",
                            2,
                            {{{0, 1}, {1, 1}}, {{1, 1}}},
                            {},
                            {},
                            1e-9,
                            {},
                            {},
                            {0},
                            {},
                            {},
                            {},
                            0,
                            1,
                            1,
                            0,
                            {},
                            {0}},
        // 5e-4 passes the relative test of row 0 (u x 2e-3) but not the
        // tolerance 1e-3: column 1's search takes row 1 although row 0 has
        // the better priority.
        SearchCaseLu2Search{"ToleranceInColumnSearch",
                            2,
                            {{{0, 2e-3}, {1, 5e-4}}, kFull2},
                            {-10, 0},
                            {},
                            1e-3,
                            {},
                            {},
                            {},
                            {},
                            {},
                            {},
                            0,
                            1,
                            1,
                            1},
        // Rows of count 2, columns of count 3: row 2 is searched first and
        // candidate 1's 5e-4 fails the tolerance (it would win on priority).
        SearchCaseLu2Search{"ToleranceInRowSearch",
                            2,
                            {kFull2, kFull2, {{0, 2e-3}, {1, 5e-4}}},
                            {},
                            {0, 10},
                            1e-3,
                            {},
                            {},
                            {},
                            {},
                            {},
                            {},
                            0,
                            2,
                            0,
                            0},
        // Row 2's maximum equals the tolerance: parked unscanned, although
        // its entries pass |v| >= t; row 1 is searched next.
        SearchCaseLu2Search{"RowMaximumAtToleranceParked",
                            2,
                            {kFull2, kFull2, {{0, 1e-3}, {1, 1e-3}}},
                            {0, 0, -10},
                            {0, 1},
                            1e-3,
                            {},
                            {},
                            {},
                            {},
                            {},
                            {},
                            0,
                            1,
                            1,
                            1,
                            {2}},
        // A masked row stays in the column's block but is not a pivot row.
        SearchCaseLu2Search{"MaskedRowSkippedInColumnSearch",
                            2,
                            {kFull2, kFull2},
                            {-10, 0},
                            {},
                            1e-9,
                            {},
                            {},
                            {0},
                            {},
                            {},
                            {},
                            0,
                            1,
                            1,
                            1,
                            {},
                            {},
                            {{1, {0, 1}}}},
        // A row masked after the sets were built is parked by a row search.
        SearchCaseLu2Search{"MaskedRowParkedInRowSearch",
                            2,
                            {kFull2, kFull2, kFull2},
                            {0, 0, -10},
                            {0, 1},
                            1e-9,
                            {},
                            {},
                            {},
                            {2},
                            {},
                            {},
                            0,
                            1,
                            1,
                            1,
                            {2}},
        // Candidate 1's open rows are masked (row 0) or have a maximum of
        // exactly t (row 1); its pivoted row 2 goes, the others stay; it is
        // parked with its count and the search goes on to row 4.
        SearchCaseLu2Search{"ColumnWithoutAcceptableEntryParked",
                            3,
                            {{{0, 1}, {1, 1}},
                             {{1, 1e-3}, {2, 1e-3}},
                             {{1, 1}},
                             {{0, 1}, {2, 1}},
                             {{0, 1}, {2, 1}}},
                            {},
                            {0, 0, 5},
                            1e-3,
                            {2},
                            {},
                            {0},
                            {},
                            {},
                            {},
                            0,
                            4,
                            2,
                            1,
                            {},
                            {1},
                            {{1, {0, 1}}}},
        // Column 0 (count 2) over rows of count 3 records cost 2; its bound
        // (n-1)^2 = 1 does not stop the search, and row 2 then wins the tie
        // of cost 2 by its larger priority difference.
        SearchCaseLu2Search{"ColumnBoundIsSquareOfCountLessOne",
                            3,
                            {kABC, kABC, {{1, 1}, {2, 1}}},
                            {},
                            {0, 5, 1},
                            1e-9,
                            {},
                            {},
                            {},
                            {},
                            {},
                            {},
                            0,
                            2,
                            1,
                            0},
        // Row 2 (count 2) records cost 2 and its bound n(n-1) = 2 stops the
        // search before row 1, which would win on priority.
        SearchCaseLu2Search{"RowBoundIsCountTimesCountLessOne",
                            2,
                            {kFull2, kFull2, kFull2},
                            {0, -5, 0},
                            {1, 2},
                            1e-9,
                            {},
                            {},
                            {},
                            {},
                            {},
                            {},
                            0,
                            2,
                            1,
                            1},
        // Column 1 records (0, 1) at cost 2 through row 0's stale count 3;
        // the row search of row 0 then drops the dead 9, recomputes that
        // cost as 1, and (0, 0) of cost 1 and an equal difference does not
        // replace it (against the stale cost 2 it would).
        SearchCaseLu2Search{"BestRowRefreshedCostRecomputed",
                            4,
                            {{{3, 9}, {0, 1}, {1, 1}}, kFull2},
                            {},
                            {5, 5, 0, 0},
                            1e-9,
                            {},
                            {3},
                            {1},
                            {},
                            {},
                            {0},
                            0,
                            0,
                            1,
                            1},
        // No entry reaches the tolerance: 1256 and every line searched is
        // parked.
        SearchCaseLu2Search{"NothingAcceptable",
                            2,
                            {{{0, 1e-12}, {1, 1e-12}}, {{0, 1e-12}, {1, 1e-12}}},
                            {},
                            {},
                            1e-9,
                            {},
                            {},
                            {},
                            {},
                            {},
                            {},
                            1256,
                            -1,
                            -1,
                            0,
                            {0, 1},
                            {0, 1}},
        // The only line left (candidate 3, count 3) holds acceptable entries
        // of cost 6 above its bound 4, and both sets end after it: 1256.
        SearchCaseLu2Search{"SingleLineAboveItsBound",
                            4,
                            {{{0, 1}, {1, 1}, {2, 1}, {3, 1}},
                             {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
                             {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
                            {},
                            {},
                            1e-9,
                            {},
                            {},
                            {},
                            {},
                            {0, 1, 2},
                            {0, 1, 2},
                            1256,
                            -1,
                            -1,
                            0}),
    [](const testing::TestParamInfo<SearchCaseLu2Search>& i) { return i.param.name; });

// The pivot row still holds a dropped candidate (9 in front): the search
// takes it by its stale layout, then refreshes it, and the pivot's slot
// follows the entry to its place in the purged row.
TEST(Lu2Search, PivotRowRefreshedAndSlotFollowed) {
  Lu2Fix x(3, {{{2, 9.0}, {0, 1.0}, {1, 1.0}}, kFull2});
  x.dead = {2};
  x.masked = {1};
  x.colpri = {0, 5, 0};
  x.ready();
  int32_t r = -1, p = -1;
  double v = 0.0;
  S pos = -1;
  ASSERT_EQ(Ops::pivot_search(x.st, &r, &p, &v, &pos), 0);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(v, 1.0);
  EXPECT_EQ(x.row(0), (Row{{0, 1.0}, {1, 1.0}}));
  EXPECT_EQ(pos, x.row_beg[0] + 1);
  EXPECT_EQ(x.rpend[0], 0);
}

// A pivot found by a row search: its column's block, not visited by the
// search, loses its pivoted row before the elimination reads it.
TEST(Lu2Search, PivotColumnPurged) {
  Lu2Fix x(2, {kFull2, kFull2, kFull2, {{1, 1.0}}});
  x.done_rows = {3};
  x.colpri = {0, 5};
  x.ready();
  ASSERT_EQ(x.pending[1], 1);
  const S b = x.cf_beg[1];
  int32_t r = -1, p = -1;
  double v = 0.0;
  S pos = -1;
  ASSERT_EQ(Ops::pivot_search(x.st, &r, &p, &v, &pos), 0);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(x.pending[1], 0);
  EXPECT_EQ(x.block(1), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(x.cf[b + 3], -1);
}

}  // namespace
