// Hiding periods: begin and end leave every column's entries and every
// right-hand side as before; inside a period the problem reads the matrix
// without the hidden rows; periods nest; scaling inside a period is undone
// exactly; an end without a period and allocation failures change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "problem/lp_scale.h"
#include "random_lp.h"
#include "simplex/hidden_rows.h"

namespace {

using Column = std::vector<std::pair<int, double>>;

// Every column's entries up to its end as the problem reads it, sorted.
std::vector<Column> columns(const vrnlp* lp, const int32_t* counts = nullptr) {
  const vrnlpdata* d = lp->data;
  std::vector<Column> c(d->icols);
  for (int j = 0; j < d->icols; ++j) {
    const int32_t n = counts != nullptr ? counts[j] : d->matcnt[j];
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + n; ++p) {
      c[j].push_back({d->matind[p], d->matval[p]});
    }
    std::sort(c[j].begin(), c[j].end());
  }
  return c;
}

std::vector<double> rhs(const vrnlp* lp) {
  return std::vector<double>(lp->data->rhs, lp->data->rhs + lp->data->rows);
}

// Rows put into the hidden set outside a period, as presolve leaves them.
void hide(SpxEnv& e, vrnlp* lp, const std::vector<int>& rows) {
  ASSERT_EQ(lp_hide_rows_begin(e.env, lp), 0);  // record and list room
  lp_hide_rows_end(e.env, lp);
  vrnhiddenrows* h = lp->data->hidden;
  for (int r : rows) {
    h->listpos[r] = h->count;
    h->rows[h->count++] = r;
  }
}

// Columns as they must read inside a period: without the hidden rows.
std::vector<Column> without(std::vector<Column> cols, const std::vector<int>& rows) {
  for (Column& c : cols) {
    c.erase(std::remove_if(c.begin(), c.end(),
                           [&](const auto& en) {
                             return std::find(rows.begin(), rows.end(), en.first) != rows.end();
                           }),
            c.end());
  }
  return cols;
}

struct FixtureHiddenRows {
  SpxEnv e;
  RandomLp gen;
  VRNLP lp = nullptr;
  explicit FixtureHiddenRows(uint32_t seed) : gen(seed) { lp = gen.make(7, 9, 0.5).load(e); }
  ~FixtureHiddenRows() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
};

TEST(HiddenRows, APeriodHidesTheRowsAndItsEndRestoresEverything) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    FixtureHiddenRows f(seed);
    const std::vector<int> rows = {1, 4};
    hide(f.e, f.lp, rows);
    const std::vector<Column> cols = columns(f.lp);
    const std::vector<double> b = rhs(f.lp);
    const std::vector<double> ranges(f.lp->data->rngval, f.lp->data->rngval + 7);
    ASSERT_EQ(lp_hide_rows_begin(f.e.env, f.lp), 0);
    EXPECT_TRUE(lp_rows_are_hidden(f.lp));
    EXPECT_EQ(columns(f.lp), without(cols, rows)) << seed;
    EXPECT_EQ(columns(f.lp, hidden_rows_own_counts(f.lp)), cols);
    for (int r = 0; r < 7; ++r) {
      const bool hidden = r == 1 || r == 4;
      EXPECT_EQ(f.lp->data->rhs[r], hidden ? 0.0 : b[r]);
      EXPECT_EQ(f.lp->data->rngval[r], ranges[r]);
      EXPECT_EQ(lp_row_is_hidden(f.lp, r), hidden ? 1 : 0);
    }
    int64_t *now = nullptr, *own = nullptr;
    EXPECT_EQ(hidden_rows_get_column_ends(f.lp, &now, &own), f.lp->data->matend);
    const int32_t* own_counts = hidden_rows_own_counts(f.lp);
    for (int j = 0; j < f.lp->data->icols; ++j) {
      EXPECT_EQ(now[j], f.lp->data->matbeg[j] + f.lp->data->matcnt[j]);
      EXPECT_EQ(own[j], f.lp->data->matbeg[j] + own_counts[j]);
    }
    lp_hide_rows_end(f.e.env, f.lp);
    EXPECT_FALSE(lp_rows_are_hidden(f.lp));
    EXPECT_EQ(columns(f.lp), cols);
    EXPECT_EQ(rhs(f.lp), b);
  }
}

TEST(HiddenRows, AColumnOfHiddenRowsOnlyIsEmptyInsideAPeriod) {
  SpxEnv e;
  Model m;
  m.obj = {1, 1};
  m.rhs = {1, 2, 3};
  m.sense = "LLL";
  m.cols = {{0, 5, 0}, {1, 2, 3}};
  m.lb = {0, 0};
  m.ub = {1, 1};
  VRNLP lp = m.load(e);
  hide(e, lp, {1});
  ASSERT_EQ(lp_hide_rows_begin(e.env, lp), 0);
  EXPECT_EQ(lp->data->matcnt[0], 0);
  EXPECT_EQ(lp->data->matend[0], lp->data->matbeg[0]);
  EXPECT_EQ(lp->data->matcnt[1], 2);
  lp_hide_rows_end(e.env, lp);
  EXPECT_EQ(lp->data->matcnt[0], 1);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

TEST(HiddenRows, NestedPeriodsRestoreAtTheLastEnd) {
  FixtureHiddenRows f(3);
  hide(f.e, f.lp, {2});
  const std::vector<Column> cols = columns(f.lp);
  const std::vector<double> b = rhs(f.lp);
  ASSERT_EQ(lp_hide_rows_begin(f.e.env, f.lp), 0);
  ASSERT_EQ(lp_hide_rows_begin(f.e.env, f.lp), 0);
  lp_hide_rows_end(f.e.env, f.lp);
  EXPECT_EQ(columns(f.lp), without(cols, {2}));
  EXPECT_EQ(f.lp->data->rhs[2], 0.0);
  lp_hide_rows_end(f.e.env, f.lp);
  EXPECT_EQ(columns(f.lp), cols);
  EXPECT_EQ(rhs(f.lp), b);
}

// A frame that leaves before it hid anything still closes "always": the
// end without a period must not count below zero, or the next period would
// skip its set-up and the hidden right-hand sides would be lost for good.
TEST(HiddenRows, AnEndWithoutAPeriodDoesNothing) {
  FixtureHiddenRows f(4);
  hide(f.e, f.lp, {0, 5});
  const std::vector<Column> cols = columns(f.lp);
  const std::vector<double> b = rhs(f.lp);
  EXPECT_DEBUG_DEATH(lp_hide_rows_end(f.e.env, f.lp), "nesting");
  EXPECT_EQ(f.lp->data->hidden->nesting, 0);
  ASSERT_EQ(lp_hide_rows_begin(f.e.env, f.lp), 0);
  EXPECT_EQ(f.lp->data->rhs[5], 0.0);
  lp_hide_rows_end(f.e.env, f.lp);
  EXPECT_EQ(columns(f.lp), cols);
  EXPECT_EQ(rhs(f.lp), b);
  EXPECT_EQ(f.lp->data->hidden->count, 2);
}

// Coefficients over many magnitudes, so that scaling moves them.
Model badly_scaled() {
  Model m;
  m.obj = {1, 2, 3};
  m.rhs = {1000, 2e-3, 30, 4e4};
  m.sense = "LGLE";
  m.cols = {{1e3, 2e-3, 0, 5e4}, {0, 4e-3, 7, 1e5}, {3e2, 0, 1e-2, 6e3}};
  m.lb = {0, 0, 0};
  m.ub = {1, 2, 3};
  return m;
}

class ScaledPeriod : public ::testing::TestWithParam<bool> {};

TEST_P(ScaledPeriod, ScalingInsideAPeriodIsUndoneExactly) {
  const bool unscale_inside = GetParam();
  SpxEnv e;
  VRNLP lp = badly_scaled().load(e);
  hide(e, lp, {1, 3});
  const std::vector<Column> cols = columns(lp);
  const std::vector<double> b = rhs(lp);
  ASSERT_EQ(lp_hide_rows_begin(e.env, lp), 0);
  lp_scale(e.env, lp, 0);
  ASSERT_TRUE(lp_is_scaled(lp));
  EXPECT_NE(columns(lp, hidden_rows_own_counts(lp)), cols);
  if (unscale_inside) lp_unscale(e.env, lp);
  lp_hide_rows_end(e.env, lp);
  if (!unscale_inside) lp_unscale(e.env, lp);
  EXPECT_EQ(columns(lp), cols);
  EXPECT_EQ(rhs(lp), b);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Order, ScaledPeriod, ::testing::Bool());

// Without a record before the call, a failing begin leaves none.
TEST(HiddenRows, AFailingFirstBeginLeavesNoRecord) {
  for (int k = 1;; ++k) {
    FixtureHiddenRows f(6);
    const std::vector<Column> cols = columns(f.lp);
    f.e.alloc.arm(k, false);
    const int rc = lp_hide_rows_begin(f.e.env, f.lp);
    const int64_t injected = f.e.alloc.injected;
    f.e.alloc.disarm();
    if (injected == 0) {
      ASSERT_EQ(rc, 0);
      lp_hide_rows_end(f.e.env, f.lp);
      break;
    }
    EXPECT_EQ(rc, 1001);
    EXPECT_EQ(f.lp->data->hidden, nullptr);
    EXPECT_EQ(columns(f.lp), cols);
  }
}

// Rows hidden before (by presolve or a copy) survive a failing begin: only
// the work block goes, the matrix is untouched, and a later period works.
TEST(HiddenRows, AFailingBeginKeepsTheHiddenRows) {
  for (int k = 1;; ++k) {
    FixtureHiddenRows f(8);
    hide(f.e, f.lp, {3, 6});
    lp_invalidate(f.e.env, f.lp, 19);  // the work block goes with rows added
    ASSERT_EQ(f.lp->data->hidden->work, nullptr);
    const std::vector<Column> cols = columns(f.lp);
    const std::vector<double> b = rhs(f.lp);
    f.e.alloc.arm(k, false);
    const int rc = lp_hide_rows_begin(f.e.env, f.lp);
    const int64_t injected = f.e.alloc.injected;
    f.e.alloc.disarm();
    if (injected == 0) {
      ASSERT_EQ(rc, 0);
      lp_hide_rows_end(f.e.env, f.lp);
      break;
    }
    EXPECT_EQ(rc, 1001);
    const vrnhiddenrows* h = f.lp->data->hidden;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 2);
    EXPECT_EQ(h->listpos[6], 1);
    EXPECT_EQ(h->nesting, 0);
    EXPECT_EQ(columns(f.lp), cols);
    EXPECT_EQ(rhs(f.lp), b);
    ASSERT_EQ(lp_hide_rows_begin(f.e.env, f.lp), 0);
    EXPECT_EQ(f.lp->data->rhs[3], 0.0);
    lp_hide_rows_end(f.e.env, f.lp);
    EXPECT_EQ(rhs(f.lp), b);
  }
}

TEST(HiddenRows, QueriesWithoutARecordAndFreeingInsideAPeriod) {
  FixtureHiddenRows f(9);
  int32_t count = -1;
  EXPECT_EQ(lp_get_hidden_rows(f.lp, &count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(lp_has_hidden_rows(f.lp));
  hide(f.e, f.lp, {0});
  EXPECT_TRUE(lp_has_hidden_rows(f.lp));
  EXPECT_EQ(lp_get_hidden_rows(f.lp, &count)[0], 0);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(lp_hide_rows_begin(f.e.env, f.lp), 0);
  // Freed while the period is open: the problem's own arrays come back.
}

}  // namespace

namespace {

// Rows added after rows were hidden: the per-row arrays grow, new rows are
// not hidden; a failing growth keeps the record with its rows.
TEST(HiddenRows, GrowingWithTheProblem) {
  for (bool fail : {false, true}) {
    FixtureHiddenRows f(12);
    hide(f.e, f.lp, {2, 5});
    const double rhs[] = {1.0, 2.0};
    const char sense[] = {'L', 'G'};
    ASSERT_EQ(VRNaddrows(f.e.handle, f.lp, 0, 2, 0, rhs, sense, nullptr, nullptr, nullptr, nullptr,
                         nullptr),
              0);
    ASSERT_EQ(lp_flush_pending(f.e.env, f.lp), 0);
    if (fail) f.e.alloc.arm(1, true);
    const int rc = hidden_rows_grow_rows(f.e.env, f.lp);
    const int rc_cols = hidden_rows_grow_columns(f.e.env, f.lp);
    f.e.alloc.disarm();
    const vrnhiddenrows* h = f.lp->data->hidden;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 2);
    EXPECT_EQ(h->listpos[5], 1);
    EXPECT_EQ(lp_row_is_hidden(f.lp, 8), 0);
    if (fail) {
      EXPECT_EQ(rc, 1001);
      EXPECT_EQ(rc_cols, 1001);
      EXPECT_EQ(h->work, nullptr);
      EXPECT_EQ(h->row_room, 7);
    } else {
      EXPECT_EQ(rc, 0);
      EXPECT_EQ(rc_cols, 0);
      EXPECT_EQ(h->row_room, 9);
      EXPECT_EQ(h->listpos[8], -1);
    }
    // A period works either way, with the new rows visible.
    ASSERT_EQ(lp_hide_rows_begin(f.e.env, f.lp), 0);
    EXPECT_EQ(f.lp->data->rhs[5], 0.0);
    EXPECT_EQ(f.lp->data->rhs[8], 2.0);
    lp_hide_rows_end(f.e.env, f.lp);
  }
}

}  // namespace
