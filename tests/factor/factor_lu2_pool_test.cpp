// Pool admissions of the second procedure on tiny matrices with outcomes
// worked out by hand: which route offers which variables to the admission,
// the candidate room, the large selection that ends the elimination, the
// strict tolerance of the row-wise search and its use of the partial L, the
// pool built from short columns, and failed allocations. The routines they
// hand over to (admission through the factor, candidate compaction, unit
// completion, the row-wise L copy) are stand-ins here that record what they
// were given, on a copy of their own so that the real ones stay untouched;
// the row-wise search is checked against a dense long-double replay of the
// elimination. On a real core state the whole chain runs: the admitted
// columns' entries in the row file are checked against a dense long-double
// elimination.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "factor/factor_cand_impl.h"
#include "factor_lu2_admit_core.h"
#include "factor_test_env.h"

namespace {

struct PoolCopyLu2Pool : varno::FactorCopyA {};

// What the stand-ins were given.
struct Seen {
  struct Admit {
    std::vector<int32_t> list;
    int32_t limit;
    int filter;
    bool avail;
    int pattern_only;
  };
  std::vector<Admit> admits;
  std::vector<int32_t> refuse;                    // variables the admission refuses
  std::vector<std::vector<int32_t>> completions;  // rows each completion left open
  int drops = 0;
  int lrows = 0;
};
Seen g_seen;

}  // namespace

namespace varno {

template <>
int Lu2<PoolCopyLu2Pool>::drop_empty_columns(St&) {
  ++g_seen.drops;
  return 0;
}

// Every open row not excluded gets its unit pivot.
template <>
int Lu2<PoolCopyLu2Pool>::complete_with_units(St& st, double, int, const int32_t* excl,
                                              int32_t nexcl, int32_t*, int) {
  g_seen.completions.emplace_back(excl, excl + nexcl);
  std::vector<char> keep(static_cast<size_t>(st.m), 0);
  for (int32_t t = 0; t < nexcl; ++t) keep[static_cast<size_t>(excl[t])] = 1;
  for (int32_t i = 0; i < st.m; ++i) {
    if (!keep[static_cast<size_t>(i)]) st.rowdone[i] = 1;
  }
  return 0;
}

template <>
int Lu2<PoolCopyLu2Pool>::lrows_append(St& st) {
  ++g_seen.lrows;
  st.lrows->steps = st.k;
  return 0;
}

// Takes the list from its front up to the limit, appending all but the
// refused ones; the rest stays in the list.
template <>
int Lu2<PoolCopyLu2Pool>::admit_columns(St& st, int32_t* list, int32_t* nlist, const int32_t* avail,
                                        int filter, int32_t* admitted, int32_t limit) {
  g_seen.admits.push_back(
      {std::vector<int32_t>(list, list + *nlist), limit, filter, avail != nullptr,
       st.pattern_only});
  if (limit < 1) return 0;
  int32_t t = 0, got = 0;
  for (; t < *nlist && got < limit; ++t) {
    const int32_t v = list[t];
    if (std::find(g_seen.refuse.begin(), g_seen.refuse.end(), v) != g_seen.refuse.end()) continue;
    st.cand[st.c++] = v;
    ++got;
  }
  std::copy(list + t, list + *nlist, list);
  *nlist -= t;
  *admitted += got;
  return 0;
}

}  // namespace varno

namespace {

using namespace varno;
using PoolL2 = Lu2<PoolCopyLu2Pool>;
using PoolSt = Lu2State<PoolCopyLu2Pool>;
using PoolEngine = CandEngine<PoolCopyLu2Pool>;

// One pivot step of the partial factor.
struct Step {
  int32_t row;
  double inv;                                   // 1 / pivot
  std::vector<std::pair<int32_t, double>> l;    // L column: (row, multiplier)
};

struct CoreSetup {
  ftest::Matrix a;
  std::vector<int32_t> cand, pool, second;
  std::vector<Step> steps;
  std::vector<int32_t> done;     // pivoted rows besides the steps' rows
  std::vector<double> rowpri;    // empty: all 0
  std::vector<double> colpri;    // per structural column; empty: all 1
  std::vector<double> growth;    // per structural column; empty: none given
  double cut = 1e75;
  double tol = 1e-7;
  int pattern_only = 0;
  int wide = 0;
  int64_t ucnt = 0;              // candidate entry count
  std::vector<int32_t> mask;     // the driver's row mask; empty: none
};

// A core state around a problem: the factor record holds the steps, the
// row-wise L copy is built from them, the pool index from the lists.
struct CoreRun {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  FactorRec<PoolCopyLu2Pool> f{};
  PoolSt st{};
  Lu2Lrows lr{};
  PoolIndex<PoolCopyLu2Pool>* pix = nullptr;
  int32_t npool = 0, nsecond = 0, m = 0;
  std::vector<int32_t> cand, pool, second, rowdone, pos_row, heap, lcnt, lroom, lstep, mask;
  std::vector<int64_t> lbeg;
  std::vector<double> inv, rowpri, colpri, growth, lval;

  explicit CoreRun(const CoreSetup& s) {
    lp = e.problem(s.a);
    m = s.a.m;
    const int32_t nv = lp->data->nvars;
    const int32_t room = 3 * m + 8;
    cand = s.cand;
    cand.resize(static_cast<size_t>(room), -1);
    pool = s.pool;
    pool.resize(s.pool.size() + static_cast<size_t>(room), -1);
    second = s.second;
    second.resize(s.second.size() + static_cast<size_t>(room), -1);
    npool = static_cast<int32_t>(s.pool.size());
    nsecond = static_cast<int32_t>(s.second.size());
    rowpri = s.rowpri.empty() ? std::vector<double>(static_cast<size_t>(m), 0.0) : s.rowpri;
    colpri.assign(static_cast<size_t>(nv + m), 1.0);
    std::copy(s.colpri.begin(), s.colpri.end(), colpri.begin());
    growth.assign(static_cast<size_t>(nv + m), 0.0);
    std::copy(s.growth.begin(), s.growth.end(), growth.begin());
    rowdone.assign(static_cast<size_t>(m), 0);
    for (int32_t i : s.done) rowdone[static_cast<size_t>(i)] = 1;
    pos_row.assign(static_cast<size_t>(m), -1);
    inv.assign(static_cast<size_t>(m), 1.0);
    heap.assign(static_cast<size_t>(m), 0);
    const int32_t k = static_cast<int32_t>(s.steps.size());
    for (int32_t j = 0; j < k; ++j) {
      pos_row[static_cast<size_t>(j)] = s.steps[static_cast<size_t>(j)].row;
      inv[static_cast<size_t>(j)] = s.steps[static_cast<size_t>(j)].inv;
      rowdone[static_cast<size_t>(s.steps[static_cast<size_t>(j)].row)] = 1;
    }
    // Row-wise copy of L: row r holds (step, multiplier) of its L entries.
    lbeg.assign(static_cast<size_t>(m), 0);
    lcnt.assign(static_cast<size_t>(m), 0);
    for (const Step& p : s.steps) {
      for (const auto& [r, l] : p.l) ++lcnt[static_cast<size_t>(r)];
    }
    int64_t at = 0;
    for (int32_t i = 0; i < m; ++i) {
      lbeg[static_cast<size_t>(i)] = at;
      at += lcnt[static_cast<size_t>(i)];
    }
    lroom = lcnt;
    lstep.assign(static_cast<size_t>(at + 1), 0);
    lval.assign(static_cast<size_t>(at + 1), 0.0);
    std::vector<int32_t> fill(static_cast<size_t>(m), 0);
    for (int32_t j = 0; j < k; ++j) {
      for (const auto& [r, l] : s.steps[static_cast<size_t>(j)].l) {
        const int64_t e = lbeg[static_cast<size_t>(r)] + fill[static_cast<size_t>(r)]++;
        lstep[static_cast<size_t>(e)] = j;
        lval[static_cast<size_t>(e)] = l;
      }
    }
    lr = Lu2Lrows{0, at, at, at, lbeg.data(), lcnt.data(), lroom.data(), lstep.data(),
                  lval.data()};
    f.dim = m;
    f.pos_row = pos_row.data();
    f.inv_pivot = inv.data();
    f.heap = vrnintheap{m, 0, heap.data()};
    EXPECT_EQ(PoolEngine::pool_build(e.env, lp, static_cast<int32_t>(s.cand.size()), cand.data(),
                                     npool, pool.data(), s.tol, nsecond, second.data(), nullptr,
                                     &pix, factor_clock(e.env)),
              0);
    st.env = e.env;
    st.lp = lp;
    st.f = &f;
    st.clock = factor_clock(e.env);
    st.m = m;
    st.room = room;
    st.c = static_cast<int32_t>(s.cand.size());
    st.cand = cand.data();
    st.npool = &npool;
    st.pool = pool.data();
    st.nsecond = &nsecond;
    st.second = second.data();
    st.cut = s.cut;
    st.tol = s.tol;
    st.rowpri = rowpri.data();
    st.colpri = colpri.data();
    st.growth = s.growth.empty() ? nullptr : growth.data();
    st.pattern_only = s.pattern_only;
    st.wide = s.wide;
    st.pix = pix;
    st.rowdone = rowdone.data();
    st.lrows = &lr;
    st.k = k;
    st.ucnt = s.ucnt;
    mask = s.mask;
    st.rowmask = mask.empty() ? nullptr : mask.data();
    g_seen = Seen{};
  }
  ~CoreRun() { PoolEngine::pool_free(e.env, &pix); }

  std::vector<int32_t> cands() const { return {cand.begin(), cand.begin() + st.c}; }
  std::vector<int32_t> pooled() const { return {pool.begin(), pool.begin() + npool}; }
};

ftest::Matrix mat_lu2_pool(int32_t m, std::vector<ftest::Column> cols) {
  ftest::Matrix a;
  a.m = m;
  a.cols = std::move(cols);
  return a;
}

std::vector<std::vector<int32_t>> admitted_lists() {
  std::vector<std::vector<int32_t>> out;
  for (const Seen::Admit& c : g_seen.admits) out.push_back(c.list);
  return out;
}

// ---- the pool admission during the elimination ----

struct PoolCase {
  const char* name;
  CoreSetup s;
  int filter, rowsearch, pattern_only;
  int32_t limit;
  bool with_redo;
  std::vector<int32_t> refuse;
  int32_t admitted;
  int redo;
  std::vector<int32_t> cand_after, pool_after;
  std::vector<std::vector<int32_t>> offered;  // list of each admission call
  int lrows;                                   // row-wise L brought up to date
};

void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

class PoolAdmission : public ::testing::TestWithParam<PoolCase> {};

TEST_P(PoolAdmission, RoutesOfferExactlyTheExpectedVariables) {
  const PoolCase& c = GetParam();
  CoreRun r(c.s);
  g_seen.refuse = c.refuse;
  int32_t admitted = -1;
  int redo = 0;
  ASSERT_EQ(
      PoolL2::add_pool_columns(r.st, r.pool.data(), &r.npool, nullptr, c.filter, c.rowsearch,
                               c.pattern_only, c.limit, &admitted, c.with_redo ? &redo : nullptr),
      0);
  EXPECT_EQ(admitted, c.admitted);
  EXPECT_EQ(redo, c.redo);
  EXPECT_EQ(r.cands(), c.cand_after);
  EXPECT_EQ(r.pooled(), c.pool_after);
  EXPECT_EQ(admitted_lists(), c.offered);
  EXPECT_EQ(g_seen.lrows, c.lrows);
  EXPECT_EQ(g_seen.drops, c.s.pool.empty() ? 0 : 1);
  for (const Seen::Admit& a : g_seen.admits) {
    EXPECT_EQ(a.filter, c.filter);
    EXPECT_EQ(a.pattern_only, c.pattern_only);
  }
  EXPECT_EQ(r.st.pattern_only, c.s.pattern_only) << "mode restored";
}

// Two rows; columns 0..2; slacks 3 and 4.
CoreSetup at_cap(int pattern_only, std::vector<int32_t> cand) {
  CoreSetup s;
  s.a = mat_lu2_pool(2, {{{0}, {1.0}}, {{1}, {1.0}}, {{0, 1}, {1.0, 1.0}}});
  s.cand = std::move(cand);
  s.pool = {3, 4};
  s.pattern_only = pattern_only;
  return s;
}

// 101 rows, one column with an entry in every row (variable 0), slacks
// 1..101 in reverse row order in the pool.
CoreSetup large(bool by_cost) {
  CoreSetup s;
  ftest::Column all;
  for (int32_t i = 0; i < 101; ++i) all.rows.push_back(i), all.vals.push_back(1.0);
  s.a = mat_lu2_pool(101, {all});
  if (by_cost) {
    s.pool = {0};
  } else {
    for (int32_t i = 100; i >= 0; --i) s.pool.push_back(1 + i);
  }
  return s;
}

std::vector<int32_t> reverse_slacks(int32_t n = 101) {
  std::vector<int32_t> v;
  for (int32_t i = 100; i > 100 - n; --i) v.push_back(1 + i);
  return v;
}

// n of the slacks, with a candidate entry count that keeps their total
// cost (n) below the cost bound 0.3 x 1000: only their number can count.
CoreSetup many(int32_t n) {
  CoreSetup s = large(false);
  s.pool = reverse_slacks(n);
  s.ucnt = 1000;
  return s;
}

// Row 0 pivoted by step 0 with the L column (row 1, 2): the row of the
// inverse of L for row 1 is e1 + 2 e0, so a pool column's product with it
// is a1 + 2 a0. Pool: A = (0.25, 0) gives 0.5, B = (0.5, b1), C = (-0.5, 1.5)
// gives exactly 0.5, D = (0.375, 0) gives 0.75; the tolerance is 0.5. Row 1
// lies above the cut, so the crash selection sees no open row.
CoreSetup through_l(double b1) {
  CoreSetup s;
  ftest::Column b = b1 != 0.0 ? ftest::Column{{0, 1}, {0.5, b1}} : ftest::Column{{0}, {0.5}};
  s.a = mat_lu2_pool(
      2, {{{0, 1}, {1.0, -2.0}}, {{0}, {0.25}}, b, {{0, 1}, {-0.5, 1.5}}, {{0}, {0.375}}});
  s.cand = {0};
  s.pool = {1, 2, 3, 4};
  s.steps = {{0, 1.0, {{1, 2.0}}}};
  s.rowpri = {0.0, 1.0};
  s.cut = 0.5;
  s.tol = 0.5;
  return s;
}

CoreSetup masked(CoreSetup s) {
  s.mask = {0, 1};
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoolAdmission,
    ::testing::Values(
        // int(1.5 m) = 3 candidates: no room, nothing offered.
        PoolCase{"AtCap", at_cap(0, {0, 1, 2}), 0, 1, 0, 10, true, {}, 0, 0, {0, 1, 2}, {3, 4},
                 {}, 0},
        // In pattern-only mode the room is int(2.5 m) = 5.
        PoolCase{"AtCapPatternOnly", at_cap(1, {0, 1, 2, 0, 1}), 0, 1, 1, 10, true, {}, 0, 0,
                 {0, 1, 2, 0, 1}, {3, 4}, {}, 0},
        // Below the wider room the two slacks are selected and admitted; the
        // pool is then empty and the other routes do not run.
        PoolCase{"PatternOnlyRoom", at_cap(1, {0, 1, 2}), 0, 1, 1, 10, true, {}, 2, 0,
                 {0, 1, 2, 3, 4}, {}, {{3, 4}}, 0},
        PoolCase{"RouteOneEmptiesPool", at_cap(0, {}), 0, 1, 0, 10, true, {}, 2, 0, {3, 4}, {},
                 {{3, 4}}, 0},
        // The limit caps the selection.
        PoolCase{"LimitOne", at_cap(0, {}), 0, 0, 0, 1, true, {}, 1, 0, {3}, {4}, {{3}}, 0},
        // 101 variables selected (more than 100): they join directly.
        PoolCase{"LargeSelectionRedo", large(false), 0, 1, 0, 1000, true, {}, 0, 1,
                 reverse_slacks(), {}, {}, 0},
        PoolCase{"LargeSelectionNoRedo", large(false), 0, 1, 0, 1000, false, {}, 101, 0,
                 reverse_slacks(), {}, {reverse_slacks()}, 0},
        PoolCase{"LargeCountRedo", many(101), 0, 1, 0, 1000, true, {}, 0, 1, reverse_slacks(),
                 {}, {}, 0},
        PoolCase{"HundredNotLarge", many(100), 0, 1, 0, 1000, true, {}, 100, 0,
                 reverse_slacks(100), {}, {reverse_slacks(100)}, 0},
        // One variable of cost 101 (more than 100).
        PoolCase{"LargeCostRedo", large(true), 0, 1, 0, 1000, true, {}, 0, 1, {0}, {}, {}, 0},
        // Quota 2: B (1.0) and D (0.75, no entry in row 1 at all); A and C
        // reach exactly the tolerance.
        PoolCase{"RowSearchStrictTolerance", through_l(0.0), 0, 1, 0, 10, true, {}, 2, 0,
                 {0, 2, 4}, {1, 3}, {{2, 4}}, 1},
        // Quota 1: B (2 entries, 2.0) first, D as the shortest; the limit 1
        // admits B, and D does not return to the pool.
        PoolCase{"RowSearchQuotaAndShortest", through_l(1.0), 0, 1, 0, 1, true, {}, 1, 0, {0, 2},
                 {1, 3}, {{2, 4}}, 1},
        // Without the search the pool is offered in its order; the refused A
        // leaves the pool, D waits.
        PoolCase{"PoolOrder", through_l(0.0), 0, 0, 0, 10, true, {1}, 2, 0, {0, 2, 3}, {4},
                 {{1, 2, 3, 4}}, 0},
        // Row 1 under the row mask is not searched; pool order takes over.
        PoolCase{"MaskedRowNotSearched", masked(through_l(0.0)), 0, 1, 0, 10, true, {}, 2, 0,
                 {0, 1, 2}, {3, 4}, {{1, 2, 3, 4}}, 1},
        // Row filter: row 1 lies above the cut, so no row is open for the
        // search, and pool order is not tried.
        PoolCase{"FilterClosesEveryRoute", through_l(0.0), 1, 1, 0, 10, true, {}, 0, 0, {0},
                 {1, 2, 3, 4}, {}, 0}));

// ---- the row-wise search against a dense replay of the elimination ----

struct SearchCase {
  int32_t m;      // rows; the last one stays open
  double dense;   // share of L entries
  uint32_t seed;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << "m" << c.m << "_seed" << c.seed;
}

class RowSearchReference : public ::testing::TestWithParam<SearchCase> {};

// k = m - 1 pivots in shuffled rows with random L columns and pivots, ten
// random pool columns: the variables collected for the open row are exactly
// those whose transformed entry there exceeds the tolerance, the transform
// replayed step by step in long double.
TEST_P(RowSearchReference, CollectsExactlyTheColumnsReachingTheRow) {
  const SearchCase& c = GetParam();
  std::mt19937 gen(c.seed);
  std::uniform_real_distribution<double> val(-2.0, 2.0);
  std::uniform_real_distribution<double> coin(0.0, 1.0);
  const int32_t m = c.m;
  const int32_t k = m - 1;
  CoreSetup s;
  s.a.m = m;
  std::vector<int32_t> order(static_cast<size_t>(k));
  for (int32_t i = 0; i < k; ++i) order[static_cast<size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), gen);
  for (int32_t j = 0; j < k; ++j) {
    Step p{order[static_cast<size_t>(j)], j % 3 == 0 ? 1.0 : 0.5 + coin(gen), {}};
    // L rows: rows pivoted later, and the open row.
    for (int32_t t = j + 1; t <= k; ++t) {
      const int32_t r = t < k ? order[static_cast<size_t>(t)] : m - 1;
      if (coin(gen) < c.dense) p.l.push_back({r, val(gen)});
    }
    s.steps.push_back(p);
    s.a.cols.push_back({{p.row}, {1.0}});  // the pivot columns, candidates
    s.cand.push_back(j);
  }
  for (int32_t j = 0; j < 10; ++j) {
    ftest::Column col;
    std::vector<int32_t> rows(static_cast<size_t>(m));
    for (int32_t i = 0; i < m; ++i) rows[static_cast<size_t>(i)] = i;
    std::shuffle(rows.begin(), rows.end(), gen);
    const int32_t len = 1 + static_cast<int32_t>(gen() % 3);
    for (int32_t t = 0; t < len; ++t) {
      col.rows.push_back(rows[static_cast<size_t>(t)]);
      col.vals.push_back(val(gen));
    }
    s.a.cols.push_back(col);
    s.pool.push_back(k + j);
  }
  s.rowpri.assign(static_cast<size_t>(m), 0.0);
  s.rowpri[static_cast<size_t>(m - 1)] = 1.0;  // above the cut: no crash selection
  s.cut = 0.5;
  s.tol = 1e-3;
  s.pattern_only = 1;  // room for a quota of 10
  // Reference: replay the L steps on each pool column.
  std::vector<int32_t> want;
  for (int32_t j = 0; j < 10; ++j) {
    std::vector<long double> x(static_cast<size_t>(m), 0.0L);
    const ftest::Column& col = s.a.cols[static_cast<size_t>(k + j)];
    for (size_t t = 0; t < col.rows.size(); ++t) x[static_cast<size_t>(col.rows[t])] = col.vals[t];
    for (const Step& p : s.steps) {
      const long double z = x[static_cast<size_t>(p.row)];
      for (const auto& [r, l] : p.l) x[static_cast<size_t>(r)] += static_cast<long double>(l) * z;
    }
    const long double alpha = fabsl(x[static_cast<size_t>(m - 1)]);
    ASSERT_GT(fabsl(alpha - 1e-3L), 1e-9L) << "too close to the tolerance to decide";
    if (alpha > 1e-3L) want.push_back(k + j);
  }
  CoreRun r(s);
  int32_t admitted = -1;
  ASSERT_EQ(PoolL2::add_pool_columns(r.st, r.pool.data(), &r.npool, nullptr, 0, 1, 1, 1000,
                                     &admitted, nullptr),
            0);
  // The search's own admission comes first; pool order may follow with the
  // rest of the pool.
  if (want.empty()) {
    for (const Seen::Admit& a : g_seen.admits) EXPECT_EQ(a.list, s.pool);
  } else {
    ASSERT_FALSE(g_seen.admits.empty());
    std::vector<int32_t> got = g_seen.admits[0].list;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
  }
  EXPECT_GE(admitted, static_cast<int32_t>(want.size()));
  EXPECT_EQ(r.f.heap.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowSearchReference,
                         ::testing::Values(SearchCase{6, 0.5, 1}, SearchCase{9, 0.2, 2},
                                           SearchCase{9, 0.7, 3}, SearchCase{40, 0.03, 4},
                                           SearchCase{40, 0.1, 5}, SearchCase{7, 0.9, 6}));

// ---- the second pool admission ----

// Twelve rows (a short column has one entry: 0.1 m = 1.2). Column 0 is a
// candidate; 1 holds exactly 0.01; 2 exactly 10000; 3 is usable in row 3;
// 4 has two entries; 5 has the growth statistic 1e75; 6 lies in the
// pivoted row 7; 7 in row 8, whose priority reaches the cut.
CoreSetup short_columns(bool with_usable, int wide) {
  CoreSetup s;
  s.a = mat_lu2_pool(12, {{{0}, {1.0}},
                          {{1}, {0.01}},
                          {{2}, {-10000.0}},
                          {{3}, {with_usable ? 2.0 : 0.01}},
                          {{4, 5}, {1.0, 1.0}},
                          {{6}, {1.0}},
                          {{7}, {1.0}},
                          {{8}, {1.0}}});
  s.cand = {0};
  s.done = {7};
  s.rowpri.assign(12, 0.0);
  s.rowpri[8] = 1.0;
  s.cut = 1.0;
  s.growth = {0, 0, 0, 0, 0, 1e75, 0, 0};
  s.wide = wide;
  return s;
}

// 501 rows: column 0 has 50 entries (never short), column 1 has 49.
CoreSetup fifty(int wide) {
  CoreSetup s;
  s.a.m = 501;
  ftest::Column c0, c1;
  for (int32_t i = 0; i < 50; ++i) c0.rows.push_back(i), c0.vals.push_back(1.0);
  for (int32_t i = 100; i < 149; ++i) c1.rows.push_back(i), c1.vals.push_back(1.0);
  s.a.cols = {c0, c1};
  s.colpri = {100.0, 100.0};
  s.wide = wide;
  return s;
}

struct SecondCase {
  const char* name;
  CoreSetup s;
  int32_t limit;
  int32_t admitted;
  std::vector<std::vector<int32_t>> completions;
  std::vector<std::vector<int32_t>> offered;
};

void PrintTo(const SecondCase& c, std::ostream* os) { *os << c.name; }

class SecondPool : public ::testing::TestWithParam<SecondCase> {};

TEST_P(SecondPool, OffersExactlyTheExpectedColumns) {
  const SecondCase& c = GetParam();
  CoreRun r(c.s);
  int32_t admitted = -1;
  ASSERT_EQ(PoolL2::add_columns_second_pool(r.st, c.limit, &admitted), 0);
  EXPECT_EQ(admitted, c.admitted);
  EXPECT_EQ(g_seen.completions, c.completions);
  EXPECT_EQ(admitted_lists(), c.offered);
  for (const Seen::Admit& a : g_seen.admits) {
    EXPECT_EQ(a.filter, 1);
    EXPECT_FALSE(a.avail);
    EXPECT_EQ(a.pattern_only, 0);
  }
  EXPECT_EQ(r.pix, r.st.pix) << "the driver's index is back in place";
}

CoreSetup second_list(int32_t ncand) {
  CoreSetup s = at_cap(0, {});
  for (int32_t t = 0; t < ncand; ++t) s.cand.push_back(t % 3);
  s.pool = {};
  s.second = {4};
  return s;
}

CoreSetup built_in_pattern_mode() {
  CoreSetup s = short_columns(true, 1);
  s.pattern_only = 1;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondPool,
    ::testing::Values(
        // The second pool's slack of row 1 goes through the admission.
        SecondCase{"SecondPoolList", second_list(0), 10, 1, {}, {{4}}},
        SecondCase{"SecondPoolAtCap", second_list(3), 10, 0, {}, {}},
        // Of the short columns only column 3 qualifies: the other open rows
        // end with unit pivots, row 3 stays open for it.
        SecondCase{"BuiltPool", short_columns(true, 1), 10, 1, {{3}}, {{3}}},
        // Even inside a pattern-only run the built columns are tested in full.
        SecondCase{"BuiltPoolPatternOnly", built_in_pattern_mode(), 10, 1, {{3}}, {{3}}},
        SecondCase{"NothingBuilt", short_columns(false, 1), 10, 0, {}, {}},
        SecondCase{"WideClear", short_columns(true, 0), 10, 0, {}, {}},
        SecondCase{"LimitZero", short_columns(true, 1), 0, 0, {}, {}},
        // 49 entries is short on 501 rows, 50 is not.
        SecondCase{"FiftyEntries", fifty(1), 10, 1, {{100}}, {{1}}}));

// ---- the whole chain on a real core state ----

// Four rows, candidates 0 = (2, 1, 0, 0) and 1 = (0, 3, 1, 0), pivot (row 0,
// candidate 0): the L column is row 1 with -1/2. Pool: variable 3 = (0, 0,
// 0, 5) is a column singleton on row 3 (rows 1 and 2 are covered by the
// candidates), so the crash selection picks it; variable 2 is the case's
// column, which only the row-wise search can offer (pool order is off with
// the row filter). Row priorities 0, 0.3, 0.2, 0.1: rows 3, 2, 1 in turn.
struct ChainCase {
  const char* name;
  ftest::Column col2;
  std::vector<int32_t> cand_after;  // variables
  std::vector<int32_t> pool_after;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class PoolChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(PoolChain, AdmittedColumnsMatchTheDenseElimination) {
  const ChainCase& c = GetParam();
  const ftest::Matrix mt =
      mat_lu2_pool(4, {{{0, 1}, {2.0, 1.0}}, {{1, 2}, {3.0, 1.0}}, c.col2, {{3}, {5.0}}});
  ftest::FactorEnv fe;
  lu2test::Core x(fe, mt, 2, 12, 200, 100);
  x.pivot(0, 0);
  x.materialize();
  x.rowpri = {0.0, 0.3, 0.2, 0.1};
  x.st.rowpri = x.rowpri.data();
  std::vector<int32_t> pool(16, -1);
  pool[0] = 2;
  pool[1] = 3;
  int32_t npool = 2;
  PoolIndex<FactorCopyA>* pix = nullptr;
  ASSERT_EQ(CandEngine<FactorCopyA>::pool_build(fe.env, x.lp, x.st.c, x.cand.data(), npool,
                                                pool.data(), x.st.tol, 0, nullptr, nullptr,
                                                &pix, x.st.clock),
            0);
  x.st.pix = pix;
  int32_t admitted = -1;
  int redo = 0;
  const int status = Lu2<FactorCopyA>::add_pool_columns(x.st, pool.data(), &npool, nullptr, 1, 1,
                                                        0, 10, &admitted, &redo);
  CandEngine<FactorCopyA>::pool_free(fe.env, &pix);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(redo, 0);
  EXPECT_EQ(std::vector<int32_t>(x.cand.begin(), x.cand.begin() + x.st.c), c.cand_after);
  EXPECT_EQ(std::vector<int32_t>(pool.begin(), pool.begin() + npool), c.pool_after);
  EXPECT_EQ(admitted, static_cast<int32_t>(c.cand_after.size()) - 2);
  x.expect_row_file_sound();
  for (int32_t p = 2; p < x.st.c; ++p) {
    const ftest::Column& col = mt.cols[static_cast<size_t>(x.cand[static_cast<size_t>(p)])];
    std::vector<long double> v(4, 0.0L);
    for (size_t t = 0; t < col.rows.size(); ++t) v[static_cast<size_t>(col.rows[t])] = col.vals[t];
    v = lu2test::dense_transform(mt, 2, x.prow, x.pcol, v);
    for (int32_t r = 0; r < 4; ++r) {
      bool found = false;
      const double got = x.entry(r, p, &found);
      EXPECT_EQ(found, fabsl(v[static_cast<size_t>(r)]) > 1e-13L) << "row " << r << " cand " << p;
      EXPECT_NEAR(got, static_cast<double>(v[static_cast<size_t>(r)]), 1e-14)
          << "row " << r << " cand " << p;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoolChain,
    ::testing::Values(
        // Row 2 reaches it directly.
        ChainCase{"DirectEntry", {{0, 2}, {1.0, 4.0}}, {0, 1, 3, 2}, {}},
        // Only through L: row 1 of the inverse is e1 - e0 / 2, giving -2.
        ChainCase{"ThroughL", {{0}, {4.0}}, {0, 1, 3, 2}, {}},
        // 0.5 - 1 / 2 cancels: nothing reaches an open row, the column
        // stays in the pool.
        ChainCase{"Cancelled", {{0, 1}, {1.0, 0.5}}, {0, 1, 3}, {2}}));

// Twelve rows, candidate 0 = (2, 1, 0, ...) pivoted on row 0, no second
// pool, wide admission allowed: column 1 has one entry (below 0.1 m), 2.0 in
// row 3, so it forms the built pool and the crash selection gives it row 3.
// The completion pivots every other open row on its slack; column 1 then
// joins through the admission with its entry in row 3.
TEST(PoolChainSecond, BuiltPoolEndsTheOtherRowsAndAdmitsOnItsRow) {
  ftest::Matrix mt;
  mt.m = 12;
  mt.cols = {{{0, 1}, {2.0, 1.0}}, {{3}, {2.0}}, {{4, 5}, {1.0, 1.0}}};
  ftest::FactorEnv fe;
  lu2test::Core x(fe, mt, 1, 40, 400, 200);
  x.pivot(0, 0);
  x.materialize();
  x.st.wide = 1;
  PoolIndex<FactorCopyA>* pix = nullptr;
  ASSERT_EQ(CandEngine<FactorCopyA>::pool_build(fe.env, x.lp, x.st.c, x.cand.data(), 0, nullptr,
                                                x.st.tol, 0, nullptr, nullptr, &pix, x.st.clock),
            0);
  x.st.pix = pix;
  int32_t admitted = -1;
  const int status = Lu2<FactorCopyA>::add_columns_second_pool(x.st, 10, &admitted);
  CandEngine<FactorCopyA>::pool_free(fe.env, &pix);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(admitted, 1);
  EXPECT_EQ(x.st.k, 11);  // the first pivot and ten unit pivots
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(x.rowdone[i], i == 3 ? 0 : 1) << "row " << i;
  ASSERT_EQ(x.st.c, 12);
  EXPECT_EQ(x.cand[0], 0);
  EXPECT_EQ(x.cand[11], 1);
  bool found = false;
  EXPECT_EQ(x.entry(3, 11, &found), 2.0);
  EXPECT_TRUE(found);
  x.expect_row_file_sound();
}

// ---- failed allocations ----

// Every allocation the routine makes fails in turn (and every one after
// it): the status is 0 or 1001, nothing leaks (the environment checks at
// its close), and the lists keep consistent counts.
TEST(PoolAdmissionMemory, FailedAllocationsReport1001) {
  for (int32_t k = 1; k < 40; ++k) {
    for (int route : {0, 1, 2}) {
      CoreSetup s = route == 0 ? at_cap(0, {}) : route == 1 ? through_l(1.0) : short_columns(true, 1);
      CoreRun r(s);
      r.e.alloc.arm(k, true);
      int32_t admitted = -1;
      int redo = 0;
      const int status = route == 2
                             ? PoolL2::add_columns_second_pool(r.st, 10, &admitted)
                             : PoolL2::add_pool_columns(r.st, r.pool.data(), &r.npool, nullptr, 0,
                                                        1, 0, 10, &admitted, &redo);
      const int64_t injected = r.e.alloc.injected;
      r.e.alloc.disarm();
      ASSERT_TRUE(status == 0 || status == 1001) << "route " << route << " k " << k;
      EXPECT_EQ(status == 1001, injected > 0) << "route " << route << " k " << k;
      // The first request fails every route; the sweep reaches past the last.
      if (k == 1) EXPECT_EQ(status, 1001) << "route " << route;
      if (k == 39) EXPECT_EQ(status, 0) << "route " << route;
      EXPECT_GE(r.npool, 0);
      // The pool admission only moves variables between its lists.
      if (route < 2) {
        EXPECT_LE(r.npool + r.st.c, static_cast<int32_t>(s.pool.size() + s.cand.size()));
      }
      EXPECT_EQ(r.f.heap.count, 0);
    }
  }
}

}  // namespace
