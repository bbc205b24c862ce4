// Candidate compaction and completion with unit columns of the second
// procedure, on states built by hand with outcomes worked out from the
// rules: renumbering of candidates, rows, column blocks and steps, the
// counters U, V and W, artificial candidates that survive with their row's
// priority, the priority cut's boundary, the exclusion list, a slack stored
// both as a matrix column and by its row; failed allocations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factor/factor_cand_impl.h"
#include "factor/factor_internal.h"
#include "factor_test_env.h"
#include "simplex/simplex.h"

namespace {

using namespace varno;
using Lu2A = Lu2<FactorCopyA>;
using StA = Lu2State<FactorCopyA>;

// A row-file entry (candidate, value); a row is given by its entries and
// placed after a header slot.
struct EntryLu2Units {
  int32_t cand;
  double val;
};

// One hand-built state over a problem: every array owned here, the row file
// laid out row after row, each row behind its header slot.
struct UnitsFix {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  FactorRec<FactorCopyA> rec{};
  StA st{};
  int32_t m = 0, room = 0;
  std::vector<int64_t> row_beg, row_end, lbeg;
  std::vector<int32_t> row_cnt, rf_ind, pos_row, step_col, row_pos;
  std::vector<double> rf_val, inv_pivot, rowpri, colpri, drop_range;
  std::vector<int32_t> cand, rowdone, coldone, rpend, cf, colcnt, pending, rowmask;
  std::vector<int64_t> cf_beg;
  vrncandset* cset = nullptr;
  vrncandset* rset = nullptr;

  UnitsFix(const ftest::Matrix& a, const std::string& senses, int32_t room_) {
    lp = e.problem(a, senses);
    m = a.m;
    room = room_;
    row_beg.assign(m, 0);
    row_end.assign(m, 0);
    row_cnt.assign(m, 0);
    rf_ind.assign(64, -1);
    rf_val.assign(64, 0.0);
    pos_row.assign(m, -1);
    step_col.assign(m, -1);
    row_pos.assign(m, 9);
    lbeg.assign(m, 0);
    inv_pivot.assign(m, 0.0);
    rowpri.assign(m, 1.0);
    colpri.assign(static_cast<size_t>(lp->data->slack_end + m), 0.0);
    cand.assign(room, -1);
    rowdone.assign(m, 0);
    coldone.assign(room, 0);
    rpend.assign(m, 0);
    drop_range.assign(m, 0.0);
    cf.assign(32, -7);
    cf_beg.assign(room + 1, -1);
    colcnt.assign(room, 0);
    pending.assign(room, 0);
    rowmask.assign(m, 0);
    EXPECT_EQ(factor_cand_create(e.env, room, m, 'c', &cset), 0);
    EXPECT_EQ(factor_cand_create(e.env, m, room, 'r', &rset), 0);
    rec.row_beg = row_beg.data();
    rec.row_end = row_end.data();
    rec.row_cnt = row_cnt.data();
    rec.rf_ind = rf_ind.data();
    rec.rf_val = rf_val.data();
    rec.pos_row = pos_row.data();
    rec.step_col = step_col.data();
    rec.row_pos = row_pos.data();
    rec.lbeg = lbeg.data();
    rec.inv_pivot = inv_pivot.data();
    st.env = e.env;
    st.lp = lp;
    st.f = &rec;
    st.clock = factor_clock(e.env);
    st.m = m;
    st.room = room;
    st.cand = cand.data();
    st.rowpri = rowpri.data();
    st.colpri = colpri.data();
    st.rowmask = rowmask.data();
    st.rowdone = rowdone.data();
    st.coldone = coldone.data();
    st.rpend = rpend.data();
    st.drop_range = drop_range.data();
    st.cf = cf.data();
    st.cf_beg = cf_beg.data();
    st.cf_cap = 31;
    st.colcnt = colcnt.data();
    st.pending = pending.data();
    st.cset = cset;
    st.rset = rset;
  }
  ~UnitsFix() {
    factor_cand_free(e.env, &cset);
    factor_cand_free(e.env, &rset);
  }
  // Lays the rows out from slot 0: header (the row), then its entries.
  void rows(const std::vector<std::vector<EntryLu2Units>>& r) {
    int32_t at = 0;
    for (int32_t i = 0; i < m; ++i) {
      rf_ind[at++] = i;
      row_beg[i] = at;
      row_cnt[i] = static_cast<int32_t>(r[i].size());
      for (const EntryLu2Units& x : r[i]) {
        rf_ind[at] = x.cand;
        rf_val[at++] = x.val;
      }
    }
  }
  // Column block of candidate p at slot at: header, then its rows.
  void block(int32_t p, int32_t at, const std::vector<int32_t>& rws) {
    cf[at] = p;
    cf_beg[p] = at + 1;
    for (size_t t = 0; t < rws.size(); ++t) cf[at + 1 + t] = rws[t];
  }
  std::vector<EntryLu2Units> row(int32_t i) const {
    std::vector<EntryLu2Units> out;
    for (int32_t t = 0; t < row_cnt[i]; ++t) {
      out.push_back({rf_ind[row_beg[i] + t], rf_val[row_beg[i] + t]});
    }
    return out;
  }
};

bool operator==(const EntryLu2Units& a, const EntryLu2Units& b) {
  return a.cand == b.cand && a.val == b.val;
}
void PrintTo(const EntryLu2Units& x, std::ostream* os) {
  *os << "(" << x.cand << ", " << x.val << ")";
}

// ---- dropping empty candidates ----

// Three rows; variables 0 = rows {0, 1}, 1 = {1}, 2 = {0, 1, 2}, 3 = {2}.
// Candidates (2, 3, 0, 1); variable 0 (candidate 2) pivoted on row 0 at
// step 0, with count 0 (a pivoted candidate stays whatever its count).
ftest::Matrix drop_matrix() {
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0, 1}, {1.0, 1.0}}, {{1}, {1.0}}, {{0, 1, 2}, {1.0, 1.0, 1.0}}, {{2}, {1.0}}};
  return a;
}

struct DropCase {
  const char* name;
  int32_t count1;  // column count of candidate 1 (variable 3)
  int32_t pend;    // row with a pending flag, -1 for none
  std::vector<int32_t> cand, coldone, colcnt, step_col;
  std::vector<int64_t> cf_beg;
  std::vector<std::vector<EntryLu2Units>> rows;
  int64_t ucnt, bal;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class Lu2Drop : public ::testing::TestWithParam<DropCase> {};

TEST_P(Lu2Drop, RenumbersWhatIsKept) {
  const DropCase& c = GetParam();
  UnitsFix fx(drop_matrix(), "LLL", 5);
  fx.st.c = 4;
  fx.st.k = 1;
  for (int32_t p = 0; p < 4; ++p) fx.cand[p] = std::vector<int32_t>{2, 3, 0, 1}[p];
  fx.coldone[2] = 1;
  fx.rowdone[0] = 1;
  fx.step_col[0] = 2;
  fx.pos_row[0] = 0;
  fx.colcnt[0] = 2;
  fx.colcnt[1] = c.count1;
  fx.colcnt[3] = 1;
  fx.block(0, 0, {1, 2});
  fx.block(1, 3, std::vector<int32_t>(c.count1, 2));
  fx.block(3, 5 + c.count1, {1});
  // Row 0 holds the pivot and two U entries, row 2 only candidate 1.
  fx.rows({{{2, 2.0}, {1, 7.0}, {0, 1.0}}, {{0, 1.0}, {3, 4.0}}, {{1, 5.0}}});
  fx.st.ucnt = 100;
  fx.st.bal = 50;
  fx.st.act = 33;
  if (c.pend >= 0) fx.rpend[c.pend] = 1;
  const int64_t header1 = 3;
  ASSERT_EQ(Lu2A::drop_empty_columns(fx.st), 0);
  const int32_t c_after = static_cast<int32_t>(c.cand.size());
  EXPECT_EQ(fx.st.c, c_after);
  EXPECT_EQ(std::vector<int32_t>(fx.cand.begin(), fx.cand.begin() + c_after), c.cand);
  EXPECT_EQ(std::vector<int32_t>(fx.coldone.begin(), fx.coldone.begin() + 4), c.coldone);
  EXPECT_EQ(std::vector<int32_t>(fx.colcnt.begin(), fx.colcnt.begin() + 4), c.colcnt);
  EXPECT_EQ(std::vector<int64_t>(fx.cf_beg.begin(), fx.cf_beg.begin() + 4), c.cf_beg);
  EXPECT_EQ(fx.step_col[0], c.step_col[0]);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(fx.row(i), c.rows[i]) << "row " << i;
  EXPECT_EQ(fx.st.ucnt, c.ucnt);
  EXPECT_EQ(fx.st.bal, c.bal);
  EXPECT_EQ(fx.st.act, 33);
  EXPECT_EQ(fx.st.ucnt_copy[0], c.ucnt);
  EXPECT_EQ(fx.st.ucnt_copy[1], c.ucnt);
  // Headers: the kept unpivoted blocks carry their new numbers.
  for (int32_t p = 0; p < c_after; ++p) {
    if (c.coldone[p] == 0 && c.colcnt[p] > 0) EXPECT_EQ(fx.cf[c.cf_beg[p] - 1], p);
  }
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(fx.rpend[i], 0) << "row " << i;
  if (c.count1 == 0) {
    // The column set is rebuilt over the new numbers, pivoted ones left out.
    for (int32_t p = 0; p < c_after; ++p) {
      EXPECT_EQ(factor_cand_is_active(fx.cset, p), c.coldone[p] == 0) << "candidate " << p;
    }
    EXPECT_EQ(fx.cf[header1], -1);
    if (c.pend < 0) EXPECT_EQ(fx.rf_ind[fx.row_beg[2] - 1], -1) << "row 2 left empty";
    EXPECT_EQ(fx.rf_ind[fx.row_beg[0] + 2], -1) << "vacated tail";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lu2Drop,
    ::testing::Values(
        // Candidate 1 has an entry left: only the two copies of U change.
        DropCase{"NothingToDrop",
                 1,
                 -1,
                 {2, 3, 0, 1},
                 {0, 0, 1, 0},
                 {2, 1, 0, 1},
                 {2},
                 {1, 4, -1, 7},
                 {{{2, 2.0}, {1, 7.0}, {0, 1.0}}, {{0, 1.0}, {3, 4.0}}, {{1, 5.0}}},
                 100,
                 50},
        // Candidate 1 goes: 2 and 3 become 1 and 2; its two row entries go
        // (D = 2) and its column's length (1) leaves U: U = 99, V = 50 + 1 - 2.
        DropCase{"DropsAndRenumbers",
                 0,
                 -1,
                 {2, 0, 1},
                 {0, 1, 0, 0},
                 {2, 0, 1, 0},
                 {1},
                 {1, -1, 6, -1},
                 {{{1, 2.0}, {0, 1.0}}, {{0, 1.0}, {2, 4.0}}, {}},
                 99,
                 49},
        // Row 2's pending flag purges its dead entry first: only row 0's
        // entry counts as dropped by the rewrite (V = 50 + 1 - 1).
        DropCase{"PendingRowPurgedFirst",
                 0,
                 2,
                 {2, 0, 1},
                 {0, 1, 0, 0},
                 {2, 0, 1, 0},
                 {1},
                 {1, -1, 6, -1},
                 {{{1, 2.0}, {0, 1.0}}, {{0, 1.0}, {2, 4.0}}, {}},
                 99,
                 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lu2Drop, FailedAllocationChangesNothing) {
  UnitsFix fx(drop_matrix(), "LLL", 5);
  fx.st.c = 2;
  fx.cand[0] = 2;
  fx.cand[1] = 3;
  fx.colcnt[0] = 1;
  fx.st.ucnt = 4;
  fx.e.alloc.arm(1, true);
  EXPECT_EQ(Lu2A::drop_empty_columns(fx.st), 1001);
  fx.e.alloc.disarm();
  EXPECT_EQ(fx.st.c, 2);
  EXPECT_EQ(fx.cand[0], 2);
  EXPECT_EQ(fx.cand[1], 3);
  EXPECT_EQ(fx.st.ucnt, 4);
}

// ---- completion with unit columns ----

// Five rows "EGLEE": rows 1 and 2 have slacks (variables icols + 0 and + 1,
// coefficients -1 and +1). Variables 0 = rows {0, 2}, 1 = {2, 3},
// 2 = {3, 4}; artificial A0 of row 0 and A4 of row 4 exist on entry.
// Candidates (2, A0, 0, A4, 1): variable 0 pivoted on row 2 at step 0, A0 on
// row 0 at step 1; the others are dropped.
struct UnitCase {
  const char* name;
  int prio;
  double cut;
  std::vector<int32_t> excl;
  std::vector<int32_t> unit_rows;  // rows that get a unit, in order
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class Lu2Units : public ::testing::TestWithParam<UnitCase> {};

TEST_P(Lu2Units, KeepsPivotsAndCoversTheOpenRows) {
  const UnitCase& c = GetParam();
  ftest::Matrix a;
  a.m = 5;
  a.cols = {{{0, 2}, {1.0, 3.0}}, {{2, 3}, {2.0, 1.0}}, {{3, 4}, {1.0, 1.0}}};
  UnitsFix fx(a, "EGLEE", 6);
  vrnlpdata* d = fx.lp->data;
  const int32_t slack_end = d->slack_end, icols = d->icols;
  ASSERT_EQ(slack_end, icols + 2);
  const int32_t a0 = spx_add_artificial(fx.lp, 0), a4 = spx_add_artificial(fx.lp, 4);
  ASSERT_EQ(a0, slack_end);
  ASSERT_EQ(a4, slack_end + 1);
  fx.rowpri = {0.25, 0.5, 1.0, 2.0, 1.5};
  fx.st.c = 5;
  fx.st.k = 2;
  const std::vector<int32_t> cand_in = {2, a0, 0, a4, 1};
  for (int32_t p = 0; p < 5; ++p) fx.cand[p] = cand_in[p];
  fx.coldone[1] = fx.coldone[2] = 1;
  fx.rowdone[0] = fx.rowdone[2] = 1;
  fx.step_col[0] = 2;
  fx.pos_row[0] = 2;
  fx.step_col[1] = 1;
  fx.pos_row[1] = 0;
  fx.lbeg[0] = 95;
  fx.lbeg[1] = 93;
  fx.inv_pivot[0] = 1.0 / 3.0;
  fx.inv_pivot[1] = 1.0;
  fx.colcnt = {2, 0, 1, 1, 1, 0};
  fx.block(0, 0, {3, 4});
  fx.block(3, 3, {4});
  fx.block(4, 5, {3});
  fx.rows({{{1, 1.0}, {4, 0.5}},
           {},
           {{2, 3.0}, {4, 2.0}},
           {{0, 1.0}, {4, 1.0}},
           {{0, 1.0}, {3, 1.0}}});
  fx.st.act = 4;
  fx.st.ucnt = 20;
  fx.st.bal = 10;
  fx.st.work = 123.0;
  const std::vector<int32_t> excl = c.excl;
  int32_t out = -1;
  ASSERT_EQ(Lu2A::complete_with_units(fx.st, c.cut, c.prio, excl.empty() ? nullptr : excl.data(),
                                      static_cast<int32_t>(excl.size()), &out, 0),
            0);
  EXPECT_EQ(out, 2);
  // Kept: A0 (back as the first artificial, with row 0's priority) then
  // variable 0; their steps renumbered.
  EXPECT_EQ(fx.cand[0], slack_end);
  EXPECT_EQ(fx.colpri[slack_end], 0.25);
  EXPECT_EQ(fx.cand[1], 0);
  EXPECT_EQ(fx.step_col[0], 1);
  EXPECT_EQ(fx.step_col[1], 0);
  // Units in row order: the slack of row 1 (coefficient -1), else a new
  // artificial with the row's priority.
  const int32_t units = static_cast<int32_t>(c.unit_rows.size());
  int32_t next_art = slack_end + 1;
  for (int32_t u = 0; u < units; ++u) {
    const int32_t t = 2 + u, r = c.unit_rows[u];
    EXPECT_EQ(fx.pos_row[t], r);
    EXPECT_EQ(fx.step_col[t], t);
    EXPECT_EQ(fx.lbeg[t], 94) << "L top: step 1's start plus candidate 1's count";
    EXPECT_EQ(fx.colcnt[t], 1);
    EXPECT_EQ(fx.cf_beg[t], -1);
    EXPECT_EQ(fx.coldone[t], 1);
    EXPECT_EQ(fx.rowdone[r], 1);
    if (r == 1) {
      EXPECT_EQ(fx.cand[t], icols);
      EXPECT_EQ(fx.inv_pivot[t], -1.0);
    } else {
      EXPECT_EQ(fx.cand[t], next_art);
      EXPECT_EQ(d->slack_row[next_art - icols], r);
      EXPECT_EQ(fx.colpri[next_art], fx.rowpri[r]);
      EXPECT_EQ(fx.inv_pivot[t], 1.0);
      ++next_art;
    }
  }
  EXPECT_EQ(d->nvars, next_art);
  EXPECT_EQ(fx.st.k, 2 + units);
  EXPECT_EQ(fx.st.c, 2 + units);
  for (int32_t r : {1, 3, 4}) {
    const bool unit = std::find(c.unit_rows.begin(), c.unit_rows.end(), r) != c.unit_rows.end();
    EXPECT_EQ(fx.rowdone[r], unit ? 1 : 0) << "row " << r;
    EXPECT_EQ(factor_cand_is_active(fx.rset, r), !unit) << "row " << r;
  }
  // Counters: W loses the dropped counts (2 + 1 + 1), U their lengths
  // (2 + 1 + 2) and gains one per unit, V gains length minus count.
  EXPECT_EQ(fx.st.act, 0);
  EXPECT_EQ(fx.st.ucnt, 15 + units);
  EXPECT_EQ(fx.st.bal, 11);
  EXPECT_EQ(fx.st.work, 0.0);
  // Rows: open rows lose their blocks, pivoted rows keep the entries of
  // kept candidates and record their ends.
  EXPECT_EQ(fx.row(0), (std::vector<EntryLu2Units>{{0, 1.0}}));
  EXPECT_EQ(fx.row_end[0], fx.row_beg[0] + 1);
  EXPECT_EQ(fx.row(2), (std::vector<EntryLu2Units>{{1, 3.0}}));
  EXPECT_EQ(fx.row_end[2], fx.row_beg[2] + 1);
  EXPECT_EQ(fx.rf_ind[fx.row_beg[2] + 1], -1);
  for (int32_t r : {1, 3, 4}) {
    EXPECT_EQ(fx.row_beg[r], 0);
    EXPECT_EQ(fx.row_end[r], 0);
    EXPECT_EQ(fx.row_cnt[r], 0);
  }
  for (int32_t s = 7; s <= 14; ++s) EXPECT_EQ(fx.rf_ind[s], -1) << "slot " << s;
  // Dropped candidates' blocks are cleared.
  for (int32_t s = 0; s <= 6; ++s) EXPECT_EQ(fx.cf[s], -1) << "column slot " << s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lu2Units,
    ::testing::Values(UnitCase{"EveryOpenRow", 0, 0.0, {}, {1, 3, 4}},
                      // Row 4's priority equals the cut: not below it.
                      UnitCase{"CutAtRowFourKeepsIt", 1, 1.5, {}, {3, 4}},
                      UnitCase{"CutJustAboveRowFour", 1, 1.5000001, {}, {3}},
                      UnitCase{"ExcludedRowStaysOpen", 0, 0.0, {3}, {1, 4}},
                      UnitCase{"ExcludedAndCut", 1, 0.1, {1, 4}, {3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 1 has a one-entry column stored in the matrix (coefficient 2) and a
// slack stored by its row: the matrix column is its unit, with pivot 1 / 2;
// row 0 gets its slack. Nothing was pivoted: the L top is 0.
TEST(Lu2Units, MatrixColumnSlackBeatsTheRowSlack) {
  ftest::Matrix a;
  a.m = 2;
  a.cols = {{{0, 1}, {1.0, 1.0}}, {{1}, {2.0}}};
  UnitsFix fx(a, "LL", 4);
  vrnlpdata* d = fx.lp->data;
  const int32_t cols = d->cols;
  d->cols = 1;  // column 1 now counts as a slack stored as a matrix column
  fx.st.c = 0;
  fx.st.k = 0;
  int32_t out = -1;
  const int rc = Lu2A::complete_with_units(fx.st, 0.0, 0, nullptr, 0, &out, 0);
  d->cols = cols;
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(fx.st.c, 2);
  EXPECT_EQ(fx.cand[0], d->icols);
  EXPECT_EQ(fx.inv_pivot[0], 1.0);
  EXPECT_EQ(fx.cand[1], 1);
  EXPECT_EQ(fx.inv_pivot[1], 0.5);
  EXPECT_EQ(fx.pos_row[1], 1);
  EXPECT_EQ(fx.lbeg[0], 0);
  EXPECT_EQ(fx.lbeg[1], 0);
  EXPECT_EQ(d->nvars, d->slack_end) << "no artificial needed";
}

// A failed allocation changes nothing but the factorisation work.
TEST(Lu2Units, FailedAllocationChangesNothing) {
  ftest::Matrix a;
  a.m = 2;
  a.cols = {{{0, 1}, {1.0, 1.0}}};
  UnitsFix fx(a, "EE", 3);
  const int32_t art = spx_add_artificial(fx.lp, 1);
  fx.st.c = 2;
  fx.cand[0] = 0;
  fx.cand[1] = art;
  fx.colcnt = {2, 1, 0};
  fx.st.act = 3;
  fx.st.ucnt = 3;
  fx.st.bal = 5;
  fx.st.work = 9.0;
  fx.e.alloc.arm(1, true);
  const int rc = Lu2A::complete_with_units(fx.st, 0.0, 0, nullptr, 0, nullptr, 0);
  fx.e.alloc.disarm();
  ASSERT_EQ(rc, 1001);
  EXPECT_EQ(fx.st.c, 2);
  EXPECT_EQ(fx.cand[0], 0);
  EXPECT_EQ(fx.cand[1], art);
  EXPECT_EQ(fx.lp->data->nvars, art + 1);
  EXPECT_EQ(fx.st.act, 3);
  EXPECT_EQ(fx.st.ucnt, 3);
  EXPECT_EQ(fx.st.bal, 5);
  EXPECT_EQ(fx.st.work, 0.0);
}

}  // namespace
