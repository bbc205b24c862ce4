// Pivot elimination of the second procedure on tiny hand-built states: the
// updated rows, the L column and the U row against a dense long-double
// elimination; the column file against the row file; lazy removal (pending
// removals counted, not executed); the growth statistic by hand; the growth
// limit; the room rules of both files, with allocation failures; and the
// column purge's stop rules.
#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "factor/factor_cand_impl.h"
#include "factor_test_env.h"
#include "runtime/mem.h"

namespace {

using namespace varno;
using Cp = FactorCopyA;
using L2 = Lu2<Cp>;
using St = Lu2State<Cp>;

struct Entry {
  int32_t col;
  double val;
};
// Per row, its entries in storage order (the first is the row maximum).
using Rows = std::vector<std::vector<Entry>>;

// File layout of a hand-built state.
struct Layout {
  std::vector<int32_t> row_gap;  // free slots behind each row block (default 0)
  int32_t col_gap = 2;           // free slots behind each column block
  int64_t rf_cap = 64;
  int64_t cf_cap = 64;
  int64_t lead = 0;              // free slots before the first row
};

// A state of the second procedure's core over m rows and c candidates
// (candidate p is variable p), files laid out row by row and candidate by
// candidate, the L file empty at the top.
template <class Cx>
struct ElimFixT {
  using S = typename Cx::Start;
  using V = typename Cx::Value;
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  FactorRec<Cx>* f = nullptr;
  Lu2State<Cx> st{};
  int32_t m = 0, c = 0;
  std::vector<int32_t> cand, rowdone, coldone, rpend, colcnt, pending, marks, list, scratch;
  std::vector<V> pivrow;
  std::vector<double> growth, drop_range;
  std::vector<S> cf_beg;
  double fill_col = 1.0, fill_row = 1.0;
  std::vector<std::vector<long double>> ref;  // dense m x c reference

  ElimFixT(int32_t m_, int32_t c_, const Rows& rows, const Layout& lay = Layout()) : m(m_), c(c_) {
    ftest::Matrix a;
    a.m = m;
    for (int32_t j = 0; j < c; ++j) a.cols.push_back({{j % m}, {1.0}});
    lp = e.problem(a);
    EXPECT_EQ(FactorEngine<Cx>::create(e.env, lp), 0);
    f = reinterpret_cast<FactorRec<Cx>*>(lp->factor);
    const int32_t room = std::max(m, c);
    cand.resize(room);
    for (int32_t p = 0; p < room; ++p) cand[p] = p;
    rowdone.assign(m, 0);
    coldone.assign(room, 0);
    rpend.assign(m, 0);
    colcnt.assign(room, 0);
    pending.assign(room, 0);
    marks.assign(room, 0);
    list.assign(room, 0);
    scratch.assign(room, 0);
    pivrow.assign(room, 0.0);
    growth.assign(room, 0.0);
    drop_range.assign(m, 0.0);
    cf_beg.assign(room + 1, -1);
    ref.assign(m, std::vector<long double>(c, 0.0L));
    // Row file; a negative capacity is the free room beyond the rows.
    int64_t need_rf = lay.lead, need_cf = 0;
    for (int32_t i = 0; i < m; ++i) {
      need_rf += 1 + static_cast<int64_t>(rows[i].size());
      if (static_cast<size_t>(i) < lay.row_gap.size()) need_rf += lay.row_gap[i];
      need_cf += static_cast<int64_t>(rows[i].size());
    }
    need_cf += c + static_cast<int64_t>(c - 1) * lay.col_gap;
    const int64_t rf_cap = lay.rf_cap < 0 ? need_rf - lay.rf_cap : lay.rf_cap;
    const int64_t cf_cap = lay.cf_cap < 0 ? need_cf - lay.cf_cap : lay.cf_cap;
    EXPECT_TRUE(factor_detail::resize_array(f->alloc, &f->rf_ind, rf_cap + 1));
    EXPECT_TRUE(factor_detail::resize_array(f->alloc, &f->rf_val, rf_cap));
    f->lind = f->rf_ind;
    f->lval = f->rf_val;
    f->rf_cap = rf_cap;
    for (int64_t t = 0; t <= rf_cap; ++t) f->rf_ind[t] = -1;
    for (int64_t t = 0; t < rf_cap; ++t) f->rf_val[t] = 0.0;
    int64_t used = lay.lead;
    for (int32_t i = 0; i < m; ++i) {
      f->rf_ind[used] = rows[i].empty() ? -1 : i;
      f->row_beg[i] = used + 1;
      f->row_cnt[i] = static_cast<int32_t>(rows[i].size());
      for (size_t t = 0; t < rows[i].size(); ++t) {
        f->rf_ind[used + 1 + t] = rows[i][t].col;
        f->rf_val[used + 1 + t] = rows[i][t].val;
        ref[i][rows[i][t].col] = rows[i][t].val;
      }
      used += 1 + static_cast<int64_t>(rows[i].size());
      if (static_cast<size_t>(i) < lay.row_gap.size()) used += lay.row_gap[i];
    }
    // Column file: rows in increasing order.
    int32_t* cf = nullptr;
    EXPECT_TRUE(factor_detail::resize_array(f->alloc, &cf, cf_cap + 1));
    for (int64_t t = 0; t <= cf_cap; ++t) cf[t] = -1;
    int64_t cused = 0;
    for (int32_t p = 0; p < c; ++p) {
      cf[cused] = p;
      cf_beg[p] = cused + 1;
      for (int32_t i = 0; i < m; ++i) {
        for (const Entry& x : rows[i]) {
          if (x.col == p) cf[cf_beg[p] + colcnt[p]++] = i;
        }
      }
      cused = cf_beg[p] + colcnt[p] + lay.col_gap;
    }
    cused -= lay.col_gap;  // the last column ends the used part
    int64_t act = 0;
    for (int32_t i = 0; i < m; ++i) act += static_cast<int64_t>(rows[i].size());

    st.env = e.env;
    st.lp = lp;
    st.f = f;
    st.clock = factor_clock(e.env);
    st.m = m;
    st.room = room;
    st.c = c;
    st.cand = cand.data();
    st.u = 0.1;
    st.tol = 1e-3;
    st.glimit = 0.0;
    st.growth = growth.data();
    st.fill_col = &fill_col;
    st.fill_row = &fill_row;
    st.rowdone = rowdone.data();
    st.coldone = coldone.data();
    st.rpend = rpend.data();
    st.drop_range = drop_range.data();
    st.rf_cap = rf_cap;
    st.rf_used = used;
    st.ltop = rf_cap - 1;
    st.cf = cf;
    st.cf_beg = cf_beg.data();
    st.cf_cap = cf_cap;
    st.cf_used = cused;
    st.colcnt = colcnt.data();
    st.pending = pending.data();
    st.marks = marks.data();
    st.pivrow = pivrow.data();
    st.list = list.data();
    st.scratch = scratch.data();
    st.act = act;
    st.a0 = act;
  }
  ~ElimFixT() { mem_free(f->alloc, st.cf); }

  // Pivot (i, j) taken as the elimination loop takes it: step recorded, L
  // start set, pivot entry out of row i, and for a pivot with other rows the
  // pivot row scaled, marked and counted as a pending removal of each of its
  // columns. Returns 1 / a.
  V take_pivot(int32_t i, int32_t j, bool singleton = false) {
    const int32_t k = st.k;
    f->pos_row[k] = i;
    f->step_col[k] = j;
    rowdone[i] = 1;
    coldone[j] = 1;
    f->lbeg[k] = st.ltop - colcnt[j] + 2;
    // The loop's room check for the L column.
    if (f->lbeg[k] < st.rf_used) FactorEngine<Cx>::rowfile_compress(f, &st.rf_used, st.clock);
    if (static_cast<double>(f->lbeg[k] - st.rf_used) < 0.2 * static_cast<double>(st.rf_cap)) {
      EXPECT_EQ(FactorEngine<Cx>::rowfile_grow(f->alloc, f, &st.rf_cap, &st.ltop, k,
                                               st.rf_used - f->lbeg[k], &fill_row, 0, st.clock),
                0);
    }
    EXPECT_GE(f->lbeg[k], st.rf_used);
    const int64_t b = f->row_beg[i];
    int64_t slot = b;
    while (f->rf_ind[slot] != j) ++slot;
    const V a = f->rf_val[slot];
    f->inv_pivot[k] = 1.0 / a;
    const int32_t cnt = f->row_cnt[i] - 1;
    f->rf_ind[slot] = f->rf_ind[b + cnt];
    f->rf_val[slot] = f->rf_val[b + cnt];
    f->rf_ind[b + cnt] = -1;
    f->row_cnt[i] = cnt;
    if (cnt == 0) f->rf_ind[b - 1] = -1;
    st.act -= cnt + colcnt[j];
    if (!singleton) {
      for (int64_t t = b; t < b + cnt; ++t) {
        const int32_t p = f->rf_ind[t];
        pivrow[p] = f->rf_val[t];
        f->rf_val[t] = f->rf_val[t] / a;
        marks[p] = 1;
        --colcnt[p];
        ++pending[p];
      }
    }
    return 1.0 / a;
  }

  // The dense reference of pivot (i, j): multipliers of the L column and the
  // updated rows (long double).
  std::map<int32_t, long double> ref_eliminate(int32_t i, int32_t j) {
    std::map<int32_t, long double> lcol;
    const long double a = ref[i][j];
    for (int32_t s = 0; s < m; ++s) {
      if (s == i || rowdone[s] != 0 || ref[s][j] == 0.0L) continue;
      const long double l = ref[s][j] / a;
      lcol[s] = -l;
      for (int32_t p = 0; p < c; ++p) {
        if (p != j) ref[s][p] -= l * ref[i][p];
      }
      ref[s][j] = 0.0L;
    }
    for (int32_t p = 0; p < c; ++p) ref[i][p] = p == j ? 0.0L : ref[i][p] / a;
    return lcol;
  }

  std::map<int32_t, double> row_of(int32_t s) const {
    std::map<int32_t, double> r;
    for (int64_t t = f->row_beg[s]; t < f->row_beg[s] + f->row_cnt[s]; ++t) {
      EXPECT_EQ(r.count(f->rf_ind[t]), 0u) << "row " << s << " holds a column twice";
      r[f->rf_ind[t]] = static_cast<double>(f->rf_val[t]);
    }
    return r;
  }

  // Every unpivoted row and the U row of the pivot against the reference
  // (entries below 1e-12 in the reference must be absent), first entry the
  // maximum, header slots, and the L column of step k.
  void expect_rows_and_l(int32_t i, const std::map<int32_t, long double>& lcol) {
    for (int32_t s = 0; s < m; ++s) {
      if (rowdone[s] != 0 && s != i) continue;
      const std::map<int32_t, double> got = row_of(s);
      for (int32_t p = 0; p < c; ++p) {
        const long double want = ref[s][p];
        const auto it = got.find(p);
        if (fabsl(want) < 1e-12L) {
          EXPECT_TRUE(it == got.end()) << "row " << s << " keeps a dropped entry in " << p;
          continue;
        }
        ASSERT_TRUE(it != got.end()) << "row " << s << " lacks its entry in " << p;
        EXPECT_NEAR(it->second, static_cast<double>(want), 1e-14 * (1.0 + fabsl(want)))
            << "row " << s << " column " << p;
      }
      if (f->row_cnt[s] > 0) {
        const int64_t b = f->row_beg[s];
        EXPECT_EQ(f->rf_ind[b - 1], s) << "header of row " << s;
        if (s != i) {
          for (int64_t t = b; t < b + f->row_cnt[s]; ++t) {
            EXPECT_GE(fabsl(f->rf_val[b]), fabsl(f->rf_val[t])) << "row " << s << " maximum";
          }
        }
      }
    }
    const int32_t k = st.k;
    EXPECT_EQ(f->row_pos[k], static_cast<int32_t>(lcol.size())) << "L length";
    EXPECT_EQ(st.ltop, f->lbeg[k] - 1) << "the L top sits below the new column";
    std::map<int32_t, double> got;
    for (int64_t t = f->lbeg[k]; t < f->lbeg[k] + f->row_pos[k]; ++t) {
      got[f->rf_ind[t]] = static_cast<double>(f->rf_val[t]);
    }
    ASSERT_EQ(got.size(), lcol.size());
    for (const auto& [s, v] : lcol) {
      ASSERT_EQ(got.count(s), 1u) << "L row " << s;
      EXPECT_NEAR(got[s], static_cast<double>(v), 1e-15 * (1.0 + fabsl(v)));
    }
  }

  // The column file against the row file: each open candidate's block holds
  // its unpivoted rows (once each) and exactly pending[p] pivoted rows.
  void expect_columns(int32_t j) {
    for (int32_t p = 0; p < c; ++p) {
      std::set<int32_t> want;
      for (int32_t s = 0; s < m; ++s) {
        if (rowdone[s] == 0 && row_of(s).count(p) != 0) want.insert(s);
      }
      if (p == j || coldone[p] != 0) {
        EXPECT_EQ(cf_beg[p], -1) << "pivot column block freed";
        EXPECT_TRUE(want.empty());
        continue;
      }
      EXPECT_EQ(colcnt[p], static_cast<int32_t>(want.size())) << "count of " << p;
      if (cf_beg[p] < 0) {
        EXPECT_TRUE(want.empty());
        continue;
      }
      EXPECT_EQ(st.cf[cf_beg[p] - 1], p) << "header of " << p;
      std::set<int32_t> open;
      int32_t piv = 0;
      for (int64_t t = cf_beg[p]; t < cf_beg[p] + colcnt[p] + pending[p]; ++t) {
        const int32_t s = st.cf[t];
        ASSERT_GE(s, 0) << "hole in the block of " << p;
        if (rowdone[s] != 0) {
          ++piv;
        } else {
          EXPECT_TRUE(open.insert(s).second) << "row " << s << " twice in " << p;
        }
      }
      EXPECT_EQ(open, want) << "rows of candidate " << p;
      EXPECT_EQ(piv, pending[p]) << "pending removals of " << p;
      EXPECT_LE(cf_beg[p] + colcnt[p] + pending[p], st.cf_used);
    }
  }
};

using ElimFix = ElimFixT<Cp>;

// Three rows, four candidates, pivot (2, 0) with a = 4: row 0 gets two
// fill-ins (columns 2, 1), row 1 loses its entry in column 1 by exact
// cancellation and gets one fill-in (column 2).
// Extra candidates 4, 5, ... (entries 0.1 in rows 0 and 1) only fill the
// column file.
Rows base_rows(int32_t extra = 0) {
  Rows r = {{{0, 2.0}, {3, 1.0}}, {{3, 3.0}, {0, 1.0}, {1, 0.5}}, {{0, 4.0}, {1, 2.0}, {2, 1.0}}};
  for (int32_t x = 0; x < extra; ++x) {
    r[0].push_back({4 + x, 0.1});
    r[1].push_back({4 + x, 0.1});
  }
  return r;
}

struct ElimCase {
  const char* name;
  Layout lay;
  int p1156;
  int32_t expect_fill;     // net change of W and V (fill-ins - drops)
  int expect_rf_grown;     // 1 when the row file must have grown
  int expect_cf_grown;     // 1 when the column file must have grown
  int32_t extra = 0;       // extra candidates (base_rows)
  int where = 0;           // row 0 afterwards: 0 in place, 1 one slot down, 2 behind the old used part
};

class Lu2Elim : public ::testing::TestWithParam<ElimCase> {};

TEST_P(Lu2Elim, RowsLColumnAndColumnFileMatchDenseElimination) {
  const ElimCase& x = GetParam();
  ElimFix fx(3, 4 + x.extra, base_rows(x.extra), x.lay);
  if (x.p1156 == 0) fx.e.set_int(1156, 0);
  const int64_t act0 = fx.st.act;
  const double q = fx.take_pivot(2, 0);
  const int64_t act1 = fx.st.act;
  const auto lcol = fx.ref_eliminate(2, 0);
  const int64_t beg0 = fx.f->row_beg[0], used0 = fx.st.rf_used;
  ASSERT_EQ(L2::eliminate_pivot(fx.st, 2, 0, q), 0);
  if (x.where == 0) EXPECT_EQ(fx.f->row_beg[0], beg0);
  if (x.where == 1) EXPECT_EQ(fx.f->row_beg[0], beg0 - 1);
  if (x.where == 2 && x.p1156 == 1 && x.expect_rf_grown == 0) EXPECT_GT(fx.f->row_beg[0], used0);
  EXPECT_EQ(fx.st.act - act1, x.expect_fill);
  EXPECT_EQ(fx.st.bal, x.expect_fill);
  EXPECT_EQ(act1, act0 - 2 - 3);
  fx.expect_rows_and_l(2, lcol);
  fx.expect_columns(0);
  // Every pivot-row column marked again for the loop to clear.
  EXPECT_EQ(fx.marks[1], 1);
  EXPECT_EQ(fx.marks[2], 1);
  // Growth statistic: pivot 4 (rows 1, 2), fill-ins 1, 0.5, 0.25.
  EXPECT_EQ(fx.growth[0], 4.0);
  EXPECT_EQ(fx.st.rf_cap > x.lay.rf_cap, x.expect_rf_grown == 1);
  EXPECT_EQ(fx.st.cf_cap > x.lay.cf_cap, x.expect_cf_grown == 1);
  EXPECT_EQ(fx.f->rf_cap, fx.st.rf_cap);
  EXPECT_LE(fx.st.rf_used, fx.f->lbeg[0]);
}

const ElimCase kElim[] = {
    // Room behind row 0 (its freed slot plus one).
    {"InPlace", {{1, 0, 0}, 2, 64, 64, 0}, 1, 2, 0, 0},
    // No room behind row 0, a free slot before its header (slot 0 never
    // counts).
    {"ShiftDown", {{0, 0, 0}, 2, 64, 64, 2}, 1, 2, 0, 0, 0, 1},
    // Packed rows: row 0 moves to the end of the used part.
    {"MoveToEnd", {{0, 0, 0}, 2, 64, 64, 0}, 1, 2, 0, 0, 0, 2},
    // Rows never grow in place under the switch; the file is compressed.
    {"SwitchOffCompresses", {{3, 0, 0}, 2, 64, 64, 0}, 0, 2, 0, 0, 0, 2},
    // The row part nears the L start: the file is compressed, then grows,
    // and the L entry already written moves with the top.
    {"RowFileGrows", {{0, 0, 0}, 2, 14, 64, 0}, 1, 2, 1, 0, 0, 2},
    // Packed columns filling the file: compression makes room.
    {"ColumnFileCompresses", {{0, 0, 0}, 0, 64, 12, 0}, 1, 2, 0, 0, 0, 2},
    // The same with two more columns: compression leaves too little, growth.
    {"ColumnFileGrows", {{0, 0, 0}, 0, 64, 18, 0}, 1, 2, 0, 1, 2, 2},
    // Packed columns with room at the end: blocks move behind the used part.
    {"ColumnsMoveToEnd", {{0, 0, 0}, 0, 64, 64, 0}, 1, 2, 0, 0, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Factor, Lu2Elim, ::testing::ValuesIn(kElim),
                         [](const auto& info) { return std::string(info.param.name); });

// The row file's growing case with every allocation refused: 1001, nothing
// leaked (the environment's close checks the allocator). The column file's
// growing case still has room after its compression: a refused growth does
// not matter there.
TEST(Lu2ElimRoom, RefusedGrowthReturns1001OnlyWhenRoomIsShort) {
  for (const ElimCase& x : kElim) {
    if (x.expect_rf_grown == 0 && x.expect_cf_grown == 0) continue;
    ElimFix fx(3, 4 + x.extra, base_rows(x.extra), x.lay);
    const double q = fx.take_pivot(2, 0);
    fx.e.alloc.arm(1, true);
    EXPECT_EQ(L2::eliminate_pivot(fx.st, 2, 0, q), x.expect_rf_grown == 1 ? 1001 : 0) << x.name;
    EXPECT_GT(fx.e.alloc.injected, 0) << x.name;
    fx.e.alloc.disarm();
  }
}

// ---- single eliminations worked out by hand ----

struct HandCase {
  const char* name;
  Rows rows;
  int32_t c;
  double tol, glimit;
  int32_t dropped;      // a candidate rejected before (rows holding it flagged), or -1
  int status;
  double gamma;         // growth statistic of the pivot variable (status 0)
  int32_t fill;         // net change of W (fill-ins - drops)
  int used_ends_row_1;  // 1: the used length ends right behind row 1
};

class Lu2ElimHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(Lu2ElimHand, PivotZeroZero) {
  const HandCase& x = GetParam();
  ElimFix fx(static_cast<int32_t>(x.rows.size()), x.c, x.rows);
  fx.st.tol = x.tol;
  fx.st.glimit = x.glimit;
  if (x.dropped >= 0) {
    // Rejected as the loop rejects: block freed, count 0, its rows flagged.
    const int32_t p = x.dropped;
    for (int64_t t = fx.cf_beg[p] - 1; t < fx.cf_beg[p] + fx.colcnt[p]; ++t) {
      if (t >= fx.cf_beg[p]) fx.rpend[fx.st.cf[t]] = 1;
      fx.st.cf[t] = -1;
    }
    fx.st.act -= fx.colcnt[p];
    fx.cf_beg[p] = -1;
    fx.colcnt[p] = 0;
    for (auto& r : fx.ref) r[p] = 0.0L;
  }
  const double q = fx.take_pivot(0, 0);
  const int64_t act1 = fx.st.act;
  const auto lcol = fx.ref_eliminate(0, 0);
  const int rc = L2::eliminate_pivot(fx.st, 0, 0, q);
  ASSERT_EQ(rc, x.status);
  if (rc != 0) return;
  EXPECT_EQ(fx.growth[0], x.gamma);
  EXPECT_EQ(fx.st.act - act1, x.fill);
  EXPECT_EQ(fx.st.bal, x.fill);
  fx.expect_rows_and_l(0, lcol);
  fx.expect_columns(0);
  for (int32_t s = 0; s < fx.m; ++s) EXPECT_EQ(fx.rpend[s], 0) << "row " << s << " refreshed";
  if (x.used_ends_row_1 != 0) {
    EXPECT_EQ(fx.st.rf_used, fx.f->row_beg[1] + fx.f->row_cnt[1])
        << "the slots reserved for fill-ins not made are given back";
  }
}

const HandCase kHand[] = {
    // a = 0.5 (measure 2); row 1's 3 becomes 1 (ratio 3).
    {"SmallPivotAndUpdateRatio", {{{0, 0.5}, {1, 1.0}}, {{1, 3.0}, {0, 1.0}}}, 2, 1e-3, 0.0, -1,
     0, 3.0, 0},
    // a = 1; row 1's 1 becomes -3: the sign change counts by magnitudes.
    {"SignChangeCountsByMagnitude", {{{0, 1.0}, {1, 4.0}}, {{1, 1.0}, {0, 1.0}}}, 2, 1e-3, 0.0,
     -1, 0, 3.0, 0},
    // The same with a tolerance no magnitude exceeds: the statistic stays 1.
    {"ToleranceAboveEveryMagnitude", {{{0, 1.0}, {1, 4.0}}, {{1, 1.0}, {0, 1.0}}}, 2, 10.0, 0.0,
     -1, 0, 1.0, 0},
    // Row 1's running maximum reaches 3 = g exactly: no stop.
    {"RunningMaximumAtTheLimit", {{{0, 1.0}, {1, 4.0}}, {{1, 1.0}, {0, 1.0}}}, 2, 1e-3, 3.0, -1,
     0, 3.0, 0},
    // ... and passes a slightly smaller limit: 9009.
    {"RunningMaximumPastTheLimit", {{{0, 1.0}, {1, 4.0}}, {{1, 1.0}, {0, 1.0}}}, 2, 1e-3, 2.999,
     -1, 9009, 0.0, 0},
    // Three fill-ins of 1e-14 are never made; row 1 was moved to the end for
    // them and the used length gives their slots back.
    {"TinyFillInsNotMade",
     {{{0, 1.0}, {1, 1e-7}, {2, 1e-7}, {3, 1e-7}}, {{4, 1.0}, {0, 1e-7}}},
     5, 1e-3, 0.0, -1, 0, 1.0, 0, 1},
    // Candidate 3 was rejected: row 1 still holds its 5 and is refreshed
    // before use, its maximum (the pivot column's entry) brought first; its
    // 0.5 then cancels exactly and leaves column 1's block.
    {"PendingRowRefreshedFirst",
     {{{0, 2.0}, {1, 1.0}}, {{3, 5.0}, {1, 0.5}, {0, 1.0}}, {{2, 1.0}}},
     4, 1e-3, 0.0, 3, 0, 2.0, -1},
};

INSTANTIATE_TEST_SUITE_P(Factor, Lu2ElimHand, ::testing::ValuesIn(kHand),
                         [](const auto& info) { return std::string(info.param.name); });

// After the elimination the pivot row's columns still hold it: one pending
// removal each, executed only when their blocks are next scanned.
TEST(Lu2ElimLazy, PendingRemovalsCountedNotExecuted) {
  ElimFix fx(3, 4, base_rows(), Layout{{1, 0, 0}, 2, 64, 64, 0});
  const double q = fx.take_pivot(2, 0);
  ASSERT_EQ(L2::eliminate_pivot(fx.st, 2, 0, q), 0);
  // Column 2 grew in place by rows 0 and 1 and was never purged.
  EXPECT_EQ(fx.pending[2], 1);
  EXPECT_EQ(fx.colcnt[2], 2);
  EXPECT_EQ(fx.st.cf[fx.cf_beg[2]], 2) << "the pivot row stays in the block";
  // Column 1 lost row 1 by a drop: that purge executed its pending removal.
  EXPECT_EQ(fx.pending[1], 0);
  fx.expect_columns(0);
}

// A pivot alone in its column: the row is scaled, its columns count it as a
// pending removal, nothing else moves.
TEST(Lu2ElimSingleton, ScalesThePivotRowAndCountsPendingRemovals) {
  // Row 0 holds the rejected candidate 3 (flagged); row 2 was pivoted
  // earlier and is still pending in column 0's block.
  Rows rows = {{{3, 9.0}, {1, 4.0}, {0, 2.0}, {2, 1.0}}, {{1, 3.0}}, {{0, 1.0}}};
  ElimFix fx(3, 4, rows);
  fx.rowdone[2] = 1;
  fx.colcnt[0] = 1;
  fx.pending[0] = 1;
  fx.st.cf[fx.cf_beg[3] - 1] = -1;
  fx.st.cf[fx.cf_beg[3]] = -1;
  fx.cf_beg[3] = -1;
  fx.colcnt[3] = 0;
  fx.rpend[0] = 1;
  fx.st.k = 1;
  const int64_t b0 = fx.cf_beg[0];
  const int64_t row1 = fx.f->row_beg[1];
  const double q = fx.take_pivot(0, 0, true);
  L2::eliminate_col_singleton(fx.st, 0, 0, q);
  EXPECT_EQ(fx.row_of(0), (std::map<int32_t, double>{{1, 2.0}, {2, 0.5}}));
  EXPECT_EQ(fx.f->rf_val[fx.f->row_beg[0]], 2.0) << "largest first";
  EXPECT_EQ(fx.rpend[0], 0);
  EXPECT_EQ(fx.pending[1], 1);
  EXPECT_EQ(fx.pending[2], 1);
  EXPECT_EQ(fx.colcnt[1], 1);
  EXPECT_EQ(fx.colcnt[2], 0);
  EXPECT_EQ(fx.st.empty, 1) << "column 2 ran empty";
  EXPECT_EQ(fx.growth[0], 1.0);
  EXPECT_EQ(fx.cf_beg[0], -1);
  EXPECT_EQ(fx.pending[0], 0);
  for (int64_t t = b0 - 1; t < b0 + 2; ++t) EXPECT_EQ(fx.st.cf[t], -1);
  EXPECT_EQ(fx.f->row_beg[1], row1);
  EXPECT_EQ(fx.row_of(1), (std::map<int32_t, double>{{1, 3.0}}));
  EXPECT_EQ(fx.f->row_pos[1], 0) << "no L column";
  EXPECT_EQ(fx.st.ltop, 63);
}

// ---- column purge ----

struct PurgeCase {
  const char* name;
  std::vector<int32_t> block;  // rows in the block; 0, 2, 4 are pivoted
  int32_t cnt, pend, s;
  int free_if_empty;
  std::vector<int32_t> after;  // the block afterwards, in order
  int header_kept;
};

class Lu2ColPurge : public ::testing::TestWithParam<PurgeCase> {};

// A column file alone, over caller-given arrays (no record needed).
struct ColFile {
  std::vector<int32_t> cf, rowdone, colcnt, pending;
  std::vector<int64_t> beg;
  detclock clock{0, 0};
  St st{};
  void wire() {
    st.cf = cf.data();
    st.cf_beg = beg.data();
    st.colcnt = colcnt.data();
    st.pending = pending.data();
    st.rowdone = rowdone.data();
    st.clock = &clock;
  }
};

TEST_P(Lu2ColPurge, BlockAfterwards) {
  const PurgeCase& x = GetParam();
  ColFile k{std::vector<int32_t>(12, -1), {1, 0, 1, 0, 1, 0}, {0, x.cnt}, {0, x.pend}, {-1, 2}};
  k.wire();
  std::vector<int32_t>& cf = k.cf;
  std::vector<int32_t>& pending = k.pending;
  std::vector<int64_t>& beg = k.beg;
  cf[1] = 1;
  for (size_t t = 0; t < x.block.size(); ++t) cf[2 + t] = x.block[t];
  cf[2 + x.block.size()] = 77;  // the next block's header
  L2::col_purge(k.st, 1, x.s, x.free_if_empty);
  EXPECT_EQ(pending[1], 0);
  EXPECT_EQ(std::vector<int32_t>(cf.begin() + 2, cf.begin() + 2 + x.after.size()), x.after);
  for (size_t t = 2 + x.after.size(); t < 2 + x.block.size(); ++t) EXPECT_EQ(cf[t], -1);
  EXPECT_EQ(cf[2 + x.block.size()], 77) << "nothing beyond the block";
  EXPECT_EQ(cf[1], x.header_kept ? 1 : -1);
  EXPECT_EQ(beg[1], x.header_kept ? 2 : -1);
}

const PurgeCase kPurge[] = {
    {"RowOnlyRemovesExactlyOne", {1, 3, 5}, 3, 0, 3, 0, {1, 5}, 1},
    {"PendingOnlyRemovesExactlyThePendingNumber", {0, 1, 2, 3}, 2, 2, -1, 0, {3, 1}, 1},
    {"RowAndPending", {0, 1, 3, 5}, 3, 1, 3, 0, {5, 1}, 1},
    // Stops after one removal though row 2 (pivoted) is still there.
    {"StopsAfterThePendingNumber", {0, 1, 2, 3}, 3, 1, -1, 0, {3, 1, 2}, 1},
    {"NothingPendingNoRowLeavesItAlone", {1}, 1, 0, -1, 1, {1}, 1},
    {"EmptiedAndFreed", {0}, 0, 1, -1, 1, {}, 0},
    {"NotEmptyKeepsItsHeader", {0, 1}, 1, 1, -1, 1, {1}, 1},
    {"EmptyKeptWithoutTheFlag", {0}, 0, 1, -1, 0, {}, 1},
};

INSTANTIATE_TEST_SUITE_P(Factor, Lu2ColPurge, ::testing::ValuesIn(kPurge),
                         [](const auto& info) { return std::string(info.param.name); });

// Compression executes every pending removal and spreads half the free room
// between the blocks.
TEST(Lu2ColfileCompress, BlocksHoldOnlyUnpivotedRowsAndNoPendingRemovals) {
  // Rows 0 and 4 are pivoted. Candidate 0: rows 0, 1, 2 (one pending);
  // candidate 1 freed; candidate 2: rows 3, 4 (one pending); candidate 3:
  // row 5.
  ColFile k{std::vector<int32_t>(41, -1), {1, 0, 0, 0, 1, 0}, {2, 0, 1, 1}, {1, 0, 1, 0},
            {2, -1, 8, 12, -1}};
  k.wire();
  std::vector<int32_t>& cf = k.cf;
  std::vector<int32_t>& colcnt = k.colcnt;
  std::vector<int32_t>& pending = k.pending;
  std::vector<int64_t>& beg = k.beg;
  St& st = k.st;
  const int32_t layout[] = {-1, 0, 0, 1, 2, -1, -1, 2, 3, 4, -1, 3, 5};
  for (int t = 0; t < 13; ++t) cf[t] = layout[t];
  st.c = 4;
  st.cf_cap = 40;
  st.cf_used = 13;
  L2::colfile_compress(st, 0);
  // Compacted 3 + 2 + 2 = 7; e = (40 + 7) / 2 = 23; gap (23 - 7) / 2 = 8.
  EXPECT_EQ(st.cf_used, 7 + 2 * 8);
  for (int32_t p : {0, 2, 3}) EXPECT_EQ(pending[p], 0);
  EXPECT_EQ(beg[1], -1);
  auto rows_of = [&](int32_t p) {
    return std::set<int32_t>(cf.begin() + beg[p], cf.begin() + beg[p] + colcnt[p]);
  };
  EXPECT_EQ(rows_of(0), (std::set<int32_t>{1, 2}));
  EXPECT_EQ(rows_of(2), (std::set<int32_t>{3}));
  EXPECT_EQ(rows_of(3), (std::set<int32_t>{5}));
  for (int32_t p : {0, 2, 3}) {
    EXPECT_EQ(cf[beg[p] - 1], p);
    if (p != 3) {
      for (int64_t t = beg[p] + colcnt[p]; t < beg[p] + colcnt[p] + 8; ++t) EXPECT_EQ(cf[t], -1);
    }
  }
  EXPECT_EQ(beg[3] + 1, st.cf_used) << "the last block ends the used part";
}

// ---- room for a new entry in a column ----

struct AddCase {
  const char* name;
  std::vector<int32_t> slots;  // the file's used part; rows 4, 5 are pivoted
  int64_t cap;
  int32_t p;                   // the candidate that gains row 3
  int refuse;                  // every allocation refused
  int status;
  int64_t beg_after;           // expected start of p's block, -1: not checked
  int64_t used_after;
};

class Lu2ColAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(Lu2ColAdd, PlacesTheRowOrFails) {
  const AddCase& x = GetParam();
  ElimFix fx(6, 3, Rows(6));
  St& st = fx.st;
  fx.rowdone[4] = fx.rowdone[5] = 1;
  ASSERT_TRUE(factor_detail::resize_array(fx.f->alloc, &st.cf, x.cap + 1));
  st.cf_cap = x.cap;
  for (int64_t t = 0; t <= x.cap; ++t) st.cf[t] = -1;
  // Headers are 100 + candidate in the table; rows below 100.
  std::fill(fx.cf_beg.begin(), fx.cf_beg.end(), -1);
  for (size_t t = 0; t < x.slots.size(); ++t) {
    const int32_t v = x.slots[t];
    if (v >= 100) {
      st.cf[t] = v - 100;
      fx.cf_beg[v - 100] = static_cast<int64_t>(t) + 1;
    } else {
      st.cf[t] = v;
      if (v >= 0) {
        int32_t p = 0;
        for (int32_t q = 0; q < 3; ++q) {
          if (fx.cf_beg[q] >= 0 && fx.cf_beg[q] <= static_cast<int64_t>(t)) {
            if (fx.cf_beg[p] < 0 || fx.cf_beg[q] > fx.cf_beg[p]) p = q;
          }
        }
        ++(fx.rowdone[v] != 0 ? fx.pending[p] : fx.colcnt[p]);
      }
    }
  }
  st.cf_used = static_cast<int64_t>(x.slots.size());
  std::set<int32_t> want;
  for (int64_t t = fx.cf_beg[x.p]; t < fx.cf_beg[x.p] + fx.colcnt[x.p] + fx.pending[x.p]; ++t) {
    if (fx.rowdone[st.cf[t]] == 0) want.insert(st.cf[t]);
  }
  want.insert(3);
  if (x.refuse != 0) fx.e.alloc.arm(1, true);
  const int rc = lu2_detail::col_add_row(st, x.p, 3);
  fx.e.alloc.disarm();
  ASSERT_EQ(rc, x.status);
  if (rc != 0) return;
  ++fx.colcnt[x.p];
  std::set<int32_t> got;
  int32_t piv = 0;
  const int64_t b = fx.cf_beg[x.p];
  EXPECT_EQ(st.cf[b - 1], x.p);
  for (int64_t t = b; t < b + fx.colcnt[x.p] + fx.pending[x.p]; ++t) {
    if (fx.rowdone[st.cf[t]] != 0) {
      ++piv;
    } else {
      got.insert(st.cf[t]);
    }
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(piv, fx.pending[x.p]);
  if (x.beg_after >= 0) EXPECT_EQ(b, x.beg_after);
  if (x.used_after >= 0) EXPECT_EQ(st.cf_used, x.used_after);
  EXPECT_LE(st.cf_used, st.cf_cap);
}

const AddCase kAdd[] = {
    {"FreeSlotBehind", {100, 0, -1, 101, 1}, 20, 0, 0, 0, 1, 5},
    {"ShiftedDownIntoAFreeSlot", {-1, -1, 100, 0, 101, 1}, 20, 0, 0, 0, 2, 6},
    {"AppendedAtTheUsedLength", {100, 0, 101, 1}, 20, 1, 0, 0, 3, 5},
    // The file is full: compression executes column 0's pending removal.
    {"FullFileCompressedFirst", {100, 0, 4, 101, 1}, 5, 1, 0, 0, -1, -1},
    // Moved behind the used part; its pending removal goes on the way.
    {"MovedToTheEndPurged", {100, 0, 4, 101, 1}, 20, 0, 0, 0, 6, 9},
    {"FullFileGrows", {100, 0, 1, 101, 2}, 5, 0, 0, 0, -1, -1},
    {"FullFileGrowthRefused", {100, 0, 1, 101, 2}, 5, 0, 1, 1001, -1, -1},
};

INSTANTIATE_TEST_SUITE_P(Factor, Lu2ColAdd, ::testing::ValuesIn(kAdd),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a sequence of pivots ----

struct SeqCase {
  const char* name;
  uint32_t seed;
  Layout lay;
  int p1156;
};

class Lu2ElimSeq : public ::testing::TestWithParam<SeqCase> {};

// Pivots on the sparsest open row at its maximum, one after the other, as
// the loop would take them (pivot column purged first, marks cleared and
// emptied blocks released after), with tight files: every step's rows,
// L column and column file against the dense reference, and at the end
// every U row and every L column once more.
template <class Cx>
void run_sequence(const SeqCase& x) {
  using E2 = Lu2<Cx>;
  const int32_t m = 6, c = 8;
  std::mt19937 gen(x.seed);
  std::uniform_real_distribution<double> mag(0.5, 2.0);
  Rows rows(m);
  for (int32_t i = 0; i < m; ++i) {
    for (int32_t p = 0; p < c; ++p) {
      if (p == (i + 1) % c || gen() % 5 < 2) rows[i].push_back({p, gen() % 2 ? mag(gen) : -mag(gen)});
    }
    std::shuffle(rows[i].begin(), rows[i].end(), gen);
    auto big = std::max_element(rows[i].begin(), rows[i].end(), [](const Entry& a, const Entry& b) {
      return fabs(a.val) < fabs(b.val);
    });
    std::iter_swap(rows[i].begin(), big);
  }
  ElimFixT<Cx> fx(m, c, rows, x.lay);
  if (x.p1156 == 0) fx.e.set_int(1156, 0);
  std::vector<std::map<int32_t, long double>> lcols;
  std::vector<std::map<int32_t, long double>> urows;
  for (int32_t k = 0; k < m; ++k) {
    fx.st.k = k;
    int32_t i = -1;
    for (int32_t r = 0; r < m; ++r) {
      if (fx.rowdone[r] != 0 || fx.f->row_cnt[r] == 0) continue;
      if (i < 0 || fx.f->row_cnt[r] < fx.f->row_cnt[i]) i = r;
    }
    if (i < 0) break;
    const int32_t j = fx.f->rf_ind[fx.f->row_beg[i]];
    E2::col_purge(fx.st, j, -1, 1);
    const bool single = fx.colcnt[j] == 1;
    const auto q = fx.take_pivot(i, j, single);
    const auto lcol = fx.ref_eliminate(i, j);
    if (single) {
      E2::eliminate_col_singleton(fx.st, i, j, q);
    } else {
      ASSERT_EQ(E2::eliminate_pivot(fx.st, i, j, q), 0) << "step " << k;
    }
    SCOPED_TRACE("step " + std::to_string(k));
    if (!single) fx.expect_rows_and_l(i, lcol);
    std::map<int32_t, long double> u;
    for (int32_t p = 0; p < c; ++p) {
      if (fabsl(fx.ref[i][p]) >= 1e-12L) u[p] = fx.ref[i][p];
    }
    urows.push_back(u);
    lcols.push_back(lcol);
    // The loop's bookkeeping after the elimination.
    for (int64_t t = fx.f->row_beg[i]; t < fx.f->row_beg[i] + fx.f->row_cnt[i]; ++t) {
      const int32_t p = fx.f->rf_ind[t];
      fx.marks[p] = 0;
      if (fx.colcnt[p] == 0 && fx.pending[p] == 0 && fx.cf_beg[p] >= 0) {
        fx.st.cf[fx.cf_beg[p] - 1] = -1;
        fx.cf_beg[p] = -1;
      }
    }
    fx.expect_columns(j);
  }
  for (size_t k = 0; k < urows.size(); ++k) {
    const int32_t i = fx.f->pos_row[k];
    const auto got = fx.row_of(i);
    ASSERT_EQ(got.size(), urows[k].size()) << "U row of step " << k;
    for (const auto& [p, v] : urows[k]) {
      EXPECT_NEAR(got.at(p), static_cast<double>(v), 1e-13 * (1.0 + fabsl(v))) << "U " << k;
    }
    ASSERT_EQ(static_cast<size_t>(fx.f->row_pos[k]), lcols[k].size()) << "L length " << k;
    for (int64_t t = fx.f->lbeg[k]; t < fx.f->lbeg[k] + fx.f->row_pos[k]; ++t) {
      const int32_t s = fx.f->rf_ind[t];
      ASSERT_EQ(lcols[k].count(s), 1u) << "L " << k << " row " << s;
      EXPECT_NEAR(static_cast<double>(fx.f->rf_val[t]), static_cast<double>(lcols[k].at(s)),
                  1e-13 * (1.0 + fabsl(lcols[k].at(s))));
    }
  }
}

TEST_P(Lu2ElimSeq, EveryStepMatchesDenseElimination) {
  {
    SCOPED_TRACE("copy A");
    run_sequence<FactorCopyA>(GetParam());
  }
  {
    SCOPED_TRACE("copy B");
    run_sequence<FactorCopyB>(GetParam());
  }
  {
    SCOPED_TRACE("copy D");
    run_sequence<FactorCopyD>(GetParam());
  }
}

const SeqCase kSeq[] = {
    {"RoomyFiles", 11, {{}, 2, 200, 200, 0}, 1},
    {"TightRowFile", 12, {{}, 0, -4, 200, 0}, 1},
    {"TightColumnFile", 13, {{}, 0, 200, -1, 0}, 1},
    {"BothTight", 14, {{}, 0, -4, -1, 0}, 1},
    {"BothTightSwitchOff", 15, {{}, 0, -4, -1, 0}, 0},
    {"BothTightOtherMatrix", 16, {{}, 0, -6, -2, 0}, 1},
};

INSTANTIATE_TEST_SUITE_P(Factor, Lu2ElimSeq, ::testing::ValuesIn(kSeq),
                         [](const auto& info) { return std::string(info.param.name); });

// The other three copies build these routines too (32-bit starts, long
// double values).
TEST(Lu2ElimCopies, EveryCopyInstantiates) {
  EXPECT_NE(&Lu2<FactorCopyB>::eliminate_pivot, nullptr);
  EXPECT_NE(&Lu2<FactorCopyC>::eliminate_pivot, nullptr);
  EXPECT_NE(&Lu2<FactorCopyD>::eliminate_pivot, nullptr);
  EXPECT_NE(&Lu2<FactorCopyB>::eliminate_col_singleton, nullptr);
  EXPECT_NE(&Lu2<FactorCopyD>::eliminate_col_singleton, nullptr);
  EXPECT_NE(&Lu2<FactorCopyB>::colfile_compress, nullptr);
  EXPECT_NE(&Lu2<FactorCopyD>::colfile_compress, nullptr);
}

}  // namespace
