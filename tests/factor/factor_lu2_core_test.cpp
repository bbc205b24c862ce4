// The second procedure's singleton phases on tiny candidate lists: the
// pivot chosen among competing singletons by the priorities and the
// relative threshold, rows flagged by the driver never pivoted, rows outside
// the available mask left alone, and lists of logical columns factored
// completely by whichever phase runs first. Expected pivots, reciprocals and
// L entries are worked out by hand from the matrices.
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "factor/factor_arrays.h"
#include "factor/factor_cand_impl.h"
#include "factor_test_env.h"

namespace {

using namespace varno;
using A = FactorCopyA;
using St = Lu2State<A>;
using Ops = Lu2<A>;

// A state over the problem's record with the row file built for cand.
struct Fix {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  FactorRec<A>* f = nullptr;
  St st{};
  std::vector<int32_t> cand, rowdone, coldone, colcnt, list, rowmask, avail;
  std::vector<double> rowpri, colpri;
  double fill = 3.0;

  void build(const ftest::Matrix& a, const std::string& senses, std::vector<int32_t> c,
             std::vector<double> cpri_by_pos, std::vector<double> rpri) {
    lp = e.problem(a, senses);
    ASSERT_EQ(FactorEngine<A>::create(e.env, lp), 0);
    f = FactorEngine<A>::rec(lp);
    const int32_t m = a.m;
    cand = std::move(c);
    const int32_t n = static_cast<int32_t>(cand.size());
    const int32_t room = n > m ? n : m;
    cand.resize(room, -1);
    colpri.assign(lp->data->nvars + m, 0.0);
    for (int32_t p = 0; p < n; ++p) colpri[cand[p]] = cpri_by_pos[p];
    rowpri = std::move(rpri);
    rowdone.assign(m, 0);
    coldone.assign(room, 0);
    colcnt.assign(room, 0);
    list.assign(room > m ? room : m, 0);
    st.env = e.env;
    st.lp = lp;
    st.f = f;
    st.clock = factor_clock(e.env);
    st.m = m;
    st.room = room;
    st.c = n;
    st.cand = cand.data();
    st.u = 0.1;
    st.tol = 1e-9;
    st.rowpri = rowpri.data();
    st.colpri = colpri.data();
    st.avail = avail.empty() ? nullptr : avail.data();
    st.rowmask = rowmask.empty() ? nullptr : rowmask.data();
    st.fill_row = &fill;
    st.rowdone = rowdone.data();
    st.coldone = coldone.data();
    st.colcnt = colcnt.data();
    st.list = list.data();
    const int64_t a0 = lu2_detail::count_active(st);
    const int64_t cap = static_cast<int64_t>((a0 + m) * fill);
    ASSERT_TRUE(factor_detail::resize_array(f->alloc, &f->rf_ind, cap + 1));
    ASSERT_TRUE(factor_detail::resize_array(f->alloc, &f->rf_val, cap));
    f->rf_cap = cap;
    f->lind = f->rf_ind;
    f->lval = f->rf_val;
    st.rf_cap = cap;
    st.ltop = cap - 1;
    st.act = a0;
    st.a0 = a0;
    ASSERT_EQ(Ops::rowfile_build(st), 0);
  }
  // The pivots taken as (row, candidate position) pairs.
  std::vector<std::pair<int32_t, int32_t>> pivots() const {
    std::vector<std::pair<int32_t, int32_t>> v;
    for (int32_t k = 0; k < st.k; ++k) v.emplace_back(f->pos_row[k], f->step_col[k]);
    return v;
  }
  // L column of step k as (row, value) in file order.
  std::vector<std::pair<int32_t, double>> lcol(int32_t k) const {
    std::vector<std::pair<int32_t, double>> v;
    const int64_t end = k == 0 ? st.rf_cap : f->lbeg[k - 1];
    for (int64_t t = f->lbeg[k]; t < end; ++t) v.emplace_back(f->rf_ind[t], f->rf_val[t]);
    return v;
  }
};

using Piv = std::vector<std::pair<int32_t, int32_t>>;

// Row 0 holds two column singletons (positions 0 and 1); position 2 covers
// rows 0 and 1 and becomes a singleton once row 0 is pivoted.
struct ColCase {
  const char* name;
  double u;
  double pri0, pri1;
  std::vector<int32_t> rowmask;
  Piv expect;
  double recip0;  // reciprocal of the first pivot
};

TEST(Lu2ColSingletons, BestSingletonOfTheRowByPriorityAboveThreshold) {
  const ColCase cases[] = {
      {"higher priority wins", 0.1, 5.0, 1.0, {}, {{0, 0}, {1, 2}}, 1.0},
      {"other way round", 0.1, 1.0, 5.0, {}, {{0, 1}, {1, 2}}, 0.5},
      {"threshold keeps the small one out", 0.6, 5.0, 1.0, {}, {{0, 1}, {1, 2}}, 0.5},
      {"equal priority: first in the row", 0.1, 2.0, 2.0, {}, {{0, 0}, {1, 2}}, 1.0},
      {"flagged row never pivoted", 0.1, 5.0, 1.0, {1, 0}, {}, 0.0},
  };
  for (const ColCase& cs : cases) {
    SCOPED_TRACE(cs.name);
    ftest::Matrix a;
    a.m = 2;
    a.cols = {{{0}, {1.0}}, {{0}, {2.0}}, {{0, 1}, {4.0, 3.0}}};
    Fix x;
    x.rowmask = cs.rowmask;
    x.build(a, "", {0, 1, 2}, {cs.pri0, cs.pri1, 0.0}, {0.0, 0.0});
    x.st.u = cs.u;
    Ops::col_singletons(x.st);
    EXPECT_EQ(x.pivots(), cs.expect);
    if (cs.expect.empty()) {
      EXPECT_EQ(x.st.act, 4);
      continue;
    }
    EXPECT_DOUBLE_EQ(x.f->inv_pivot[0], cs.recip0);
    // Row 0's U row holds the other two positions scaled by the
    // reciprocal; the losing singleton is left unfinished with count 0.
    ASSERT_EQ(x.f->row_cnt[0], 2);
    int64_t at = x.f->row_beg[0];
    while (x.f->rf_ind[at] != 2) ++at;
    EXPECT_DOUBLE_EQ(x.f->rf_val[at], 4.0 * cs.recip0);
    const int32_t loser = cs.expect[0].second == 0 ? 1 : 0;
    EXPECT_EQ(x.coldone[loser], 0);
    EXPECT_EQ(x.colcnt[loser], 0);
    EXPECT_DOUBLE_EQ(x.f->inv_pivot[1], 1.0 / 3.0);
    EXPECT_EQ(x.st.act, 0);
    EXPECT_EQ(x.f->lbeg[0], x.st.ltop + 1);  // empty L columns
  }
}

// Rows 0 and 1 are row singletons in column 0 = {1, 2, 3} (or a tiny
// entry in row 0); column 1 = {row 2: 1} follows once row 2 has lost
// column 0's entry to its L column.
struct RowCase {
  const char* name;
  bool guarded;
  double fill;
  double u;
  double a0;                      // row 0's entry in column 0
  std::vector<double> rowpri;
  std::vector<int32_t> rowmask;
  int32_t first_row;              // pivot row of column 0
};

TEST(Lu2RowSingletons, LowestPriorityRowOfTheColumnAboveThreshold) {
  const RowCase cases[] = {
      {"lower priority wins", false, 3.0, 0.1, 1.0, {0.5, 0.2, 0.0}, {}, 1},
      {"other way round", false, 3.0, 0.1, 1.0, {0.1, 0.2, 0.0}, {}, 0},
      {"equal priority: first in the column", false, 3.0, 0.1, 1.0, {0.2, 0.2, 0.0}, {}, 0},
      {"threshold keeps the small one out", false, 3.0, 0.6, 1.0, {0.1, 0.2, 0.0}, {}, 1},
      {"flagged row never pivoted", false, 3.0, 0.1, 1.0, {0.5, 0.2, 0.0}, {0, 1, 0}, 0},
      {"tiny own entry skipped", false, 3.0, 0.1, 1e-12, {0.1, 0.2, 0.0}, {}, 1},
      {"guarded: tiny own entry goes to the choice", true, 3.0, 0.1, 1e-12, {0.1, 0.2, 0.0},
       {}, 1},
      {"guarded without room: the file grows", true, 1.0, 0.1, 1.0, {0.5, 0.2, 0.0}, {}, 1},
  };
  for (const RowCase& cs : cases) {
    SCOPED_TRACE(cs.name);
    ftest::Matrix a;
    a.m = 3;
    a.cols = {{{0, 1, 2}, {cs.a0, 2.0, 3.0}}, {{2}, {1.0}}};
    Fix x;
    x.fill = cs.fill;
    x.rowmask = cs.rowmask;
    x.build(a, "", {0, 1}, {0.0, 0.0}, cs.rowpri);
    x.st.u = cs.u;
    const int64_t cap0 = x.st.rf_cap;
    if (cs.guarded) {
      ASSERT_EQ(Ops::row_singletons_guarded(x.st), 0);
    } else {
      Ops::row_singletons(x.st);
    }
    const int32_t r = cs.first_row, other = 1 - r;
    const double piv = r == 0 ? cs.a0 : 2.0;
    const double other_val = other == 0 ? cs.a0 : 2.0;
    EXPECT_EQ(x.pivots(), (Piv{{r, 0}, {2, 1}}));
    EXPECT_DOUBLE_EQ(x.f->inv_pivot[0], 1.0 / piv);
    EXPECT_DOUBLE_EQ(x.f->inv_pivot[1], 1.0);
    // L of step 0: the other rows of column 0 in column order, written
    // downward (so the file holds them last row first).
    const auto l0 = x.lcol(0);
    ASSERT_EQ(l0.size(), 2u);
    EXPECT_EQ(l0[1].first, other);
    EXPECT_DOUBLE_EQ(l0[1].second, -other_val / piv);
    EXPECT_EQ(l0[0].first, 2);
    EXPECT_DOUBLE_EQ(l0[0].second, -3.0 / piv);
    EXPECT_TRUE(x.lcol(1).empty());
    // The row that lost its entry stays open, empty, header -1.
    EXPECT_EQ(x.rowdone[other], 0);
    EXPECT_EQ(x.f->row_cnt[other], 0);
    EXPECT_EQ(x.f->rf_ind[x.f->row_beg[other] - 1], -1);
    EXPECT_EQ(x.st.act, 0);
    if (cs.fill < 2.0) EXPECT_GT(x.st.rf_cap, cap0);
  }
}

TEST(Lu2RowSingletons, GuardedPhaseReportsAFileThatCannotGrow) {
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0, 1, 2}, {1.0, 2.0, 3.0}}, {{2}, {1.0}}};
  Fix x;
  x.fill = 1.0;
  x.build(a, "", {0, 1}, {0.0, 0.0}, {0.5, 0.2, 0.0});
  x.e.alloc.arm(1, true);
  EXPECT_EQ(Ops::row_singletons_guarded(x.st), 1001);
  x.e.alloc.disarm();
  EXPECT_EQ(x.st.k, 0);  // the pivot's L column never got written
}

// Logical columns only, one per row: the phase that runs first factors
// them all; reciprocals follow the logical coefficients, L and U are empty.
TEST(Lu2Singletons, LogicalListFactoredByEitherPhase) {
  for (int rows_first = 0; rows_first < 2; ++rows_first) {
    SCOPED_TRACE(rows_first ? "row phase" : "column phase");
    ftest::Matrix a;
    a.m = 3;
    a.cols = {{{0, 1}, {1.0, 1.0}}};
    Fix x;
    // Slacks of rows 2, 0, 1 ('G' on row 1 gives coefficient -1).
    const int32_t base = 1;  // one structural column
    x.build(a, "LGL", {base + 2, base + 0, base + 1}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0});
    ASSERT_EQ(x.lp->data->icols, base);
    if (rows_first) {
      Ops::row_singletons(x.st);
      EXPECT_EQ(x.pivots(), (Piv{{0, 1}, {1, 2}, {2, 0}}));
      EXPECT_EQ(x.f->inv_pivot[0], 1.0);
      EXPECT_EQ(x.f->inv_pivot[1], -1.0);
      EXPECT_EQ(x.f->inv_pivot[2], 1.0);
    } else {
      Ops::col_singletons(x.st);
      EXPECT_EQ(x.pivots(), (Piv{{2, 0}, {0, 1}, {1, 2}}));
      EXPECT_EQ(x.f->inv_pivot[0], 1.0);
      EXPECT_EQ(x.f->inv_pivot[1], 1.0);
      EXPECT_EQ(x.f->inv_pivot[2], -1.0);
    }
    for (int32_t k = 0; k < 3; ++k) {
      EXPECT_TRUE(x.lcol(k).empty());
      EXPECT_EQ(x.f->row_cnt[k], 0);
    }
    EXPECT_EQ(x.st.act, 0);
  }
}

// Rows outside the available mask take no part: their entries are not in
// the file and they are never pivoted.
TEST(Lu2Singletons, RowsOutsideTheAvailableMaskStayOut) {
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0, 1}, {1.0, 5.0}}, {{1, 2}, {1.0, 2.0}}};
  Fix x;
  x.avail = {1, 0, 1};
  x.build(a, "", {0, 1}, {0.0, 0.0}, {0.0, 0.0, 0.0});
  EXPECT_EQ(x.st.act, 2);
  EXPECT_EQ(x.rowdone[1], 1);
  EXPECT_EQ(x.f->row_cnt[1], 0);
  Ops::col_singletons(x.st);
  EXPECT_EQ(x.pivots(), (Piv{{0, 0}, {2, 1}}));
  EXPECT_DOUBLE_EQ(x.f->inv_pivot[1], 0.5);
}

}  // namespace
