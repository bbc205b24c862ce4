// The candidate-list factorisation: bases chosen from more candidates than
// rows checked against an independent long-double reference (rank of the
// candidates, solves with the chosen basis), the priority rules of the
// singleton pivots, the unit columns of uncovered rows, the two pools, the
// statuses of bad input and tick limits, and failed allocations anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "factor/factor.h"
#include "factor/factor_internal.h"
#include "cand_residual.h"
#include "factor_test_env.h"
#include "problem/lp.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/ticks.h"

namespace {

using ftest::solve_residual;

using varno::WorkColumn;

// Rank of the listed variables' columns, long-double elimination with full
// pivoting (entries below 1e-12 count as zero).
int32_t rank_of(const vrnlp* lp, const std::vector<int32_t>& vars) {
  const int32_t m = lp->data->rows;
  const int32_t n = static_cast<int32_t>(vars.size());
  std::vector<std::vector<long double>> a(m, std::vector<long double>(n, 0.0L));
  for (int32_t c = 0; c < n; ++c) {
    WorkColumn col{};
    if (!varno::factor_work_column(lp->data, vars[c], &col)) continue;
    for (int32_t t = 0; t < col.cnt; ++t) a[col.ind[t]][c] = col.val[t];
  }
  return ftest::dense_rank(std::move(a));
}

// A problem with a solution record (header and position map) and a simplex
// work record; priorities all 1 unless a test sets them.
struct CandFix {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  int32_t m = 0;
  double thr = 0.01;
  double tol = 1e-9;
  int repair = 0;
  double floor = 0.0;  // pool floor
  std::vector<double> rowpri, colpri;
  CandFix(const ftest::Matrix& a, const std::string& senses = "", int p1133 = 0) {
    e.set_int(1133, p1133);
    lp = e.problem(a, senses);
    m = a.m;
    EXPECT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
    EXPECT_EQ(lp_work_init(e.env, lp, m, 0.0), 0);
    lp->work->repair_limit = 10;
    for (int32_t i = 0; i < m; ++i) lp->sol->head[i] = lp->data->icols + i;
    rowpri.assign(m, 1.0);
    colpri.assign(lp->data->nvars + m, 1.0);
  }
  // cand must have room for m entries; returns the status.
  int run(std::vector<int32_t>& cand, std::vector<int32_t>* second = nullptr,
          std::vector<int32_t>* pool = nullptr, int32_t* npiv = nullptr, double cut = 1.5,
          int64_t tick_limit = -1, double* ratio = nullptr, int wide = 0,
          double* growth = nullptr) {
    int32_t nc = static_cast<int32_t>(cand.size());
    if (cand.size() < static_cast<size_t>(m)) cand.resize(m, -1);
    int32_t ns = second != nullptr ? static_cast<int32_t>(second->size()) : 0;
    const int32_t np = pool != nullptr ? static_cast<int32_t>(pool->size()) : 0;
    const int rc = factor_lu_candidates(
        e.env, lp, &nc, cand.data(), second != nullptr ? &ns : nullptr,
        second != nullptr ? second->data() : nullptr, cut, tol, floor, np,
        pool != nullptr ? pool->data() : nullptr, growth, npiv, rowpri.data(), colpri.data(),
        &thr, repair, ratio, wide, tick_limit);
    if (rc == 0) {
      EXPECT_EQ(nc, m);
      cand.resize(m);
    }
    if (second != nullptr) second->resize(ns);
    return rc;
  }
  std::vector<int32_t> head() const {
    return std::vector<int32_t>(lp->sol->head, lp->sol->head + m);
  }
};


struct RandomCase {
  int32_t m, n;
  uint32_t seed;
  char sense;   // 'L' rows have slacks, 'E' rows do not
  int p1133;    // 0: copy B, 1: copy A
  bool second;  // the structural columns past the first m / 4 are a second pool
  bool pool = false;  // ... or the pool
};

void PrintTo(const RandomCase& c, std::ostream* os) {
  *os << c.m << "x" << c.n << " seed " << c.seed << " " << c.sense << " copy "
      << (c.p1133 ? 'A' : 'B') << (c.second ? " second pool" : "") << (c.pool ? " pool" : "");
}

class CandRandom : public ::testing::TestWithParam<RandomCase> {};

// The chosen basis is nonsingular and solves to 1e-11; it keeps as many
// candidate columns as their rank, and those columns (admitted ones
// included) have full rank; rows beyond the rank hold units (slacks of 'L'
// rows, artificials of 'E' rows); header and position map follow; the
// growth statistic is written for basis columns only.
TEST_P(CandRandom, ChosenBasisIsNonsingularAndKeepsTheRank) {
  const RandomCase& c = GetParam();
  const ftest::Matrix a = ftest::random_candidates(c.m, c.n, c.seed);
  CandFix fx(a, std::string(c.m, c.sense), c.p1133);
  std::vector<int32_t> all(c.n), cand, second;
  for (int32_t j = 0; j < c.n; ++j) all[j] = j;
  const bool extra = c.second || c.pool;
  const int32_t ncand = extra ? c.m / 4 : c.n;  // many admissions: past the eta limit
  cand.assign(all.begin(), all.begin() + ncand);
  second.assign(all.begin() + ncand, all.end());
  const std::vector<int32_t> pool = second;
  for (int32_t i = 0; i < c.m; ++i) fx.rowpri[i] = 0.0;  // every row open to the second pool
  int32_t npiv = -1;
  double ratio = 0.0;
  std::vector<int32_t> pool_in = pool;
  // Below 1: untouched. The elimination writes at least 1, and only for
  // basis columns.
  std::vector<double> growth(fx.lp->data->slack_end + c.m, 0.5);
  ASSERT_EQ(fx.run(cand, c.second ? &second : nullptr, c.pool ? &pool_in : nullptr, &npiv, 1.5,
                   -1, &ratio, 0, growth.data()),
            0);
  std::vector<char> basic(growth.size(), 0);
  for (int32_t v : cand) {
    ASSERT_LT(static_cast<size_t>(v), growth.size());
    basic[v] = 1;
  }
  for (size_t v = 0; v < growth.size(); ++v) {
    if (basic[v] == 0) EXPECT_EQ(growth[v], 0.5) << "variable " << v;
    if (basic[v] != 0) EXPECT_TRUE(growth[v] == 0.5 || growth[v] >= 1.0) << "variable " << v;
  }
  EXPECT_EQ(pool_in, pool) << "the caller's pool is left alone";
  EXPECT_GE(ratio, 1.0);
  EXPECT_EQ(fx.head(), cand);
  if (fx.lp->sol->posmap != nullptr) {
    for (int32_t k = 0; k < c.m; ++k) EXPECT_EQ(fx.lp->sol->posmap[cand[k]], k);
  }
  EXPECT_LE(solve_residual(fx.e.env, fx.lp, cand), 1e-11);
  EXPECT_EQ(ftest::debug_check(fx.lp, &cand), "");
  std::vector<int32_t> structural;
  int32_t units = 0;
  for (int32_t v : cand) {
    if (v < fx.lp->data->cols) {
      structural.push_back(v);
    } else {
      ++units;
      ASSERT_GE(v, fx.lp->data->icols);
      const int32_t row = fx.lp->data->slack_row[v - fx.lp->data->icols];
      EXPECT_EQ(v >= fx.lp->data->slack_end, c.sense == 'E') << "slack only where one exists";
      if (v >= fx.lp->data->slack_end) EXPECT_EQ(fx.colpri[v], fx.rowpri[row]);
    }
  }
  EXPECT_EQ(npiv, c.m - units);
  EXPECT_EQ(static_cast<int32_t>(structural.size()), rank_of(fx.lp, all))
      << "as many columns as the rank of candidates and pool together";
  EXPECT_EQ(static_cast<int32_t>(structural.size()), rank_of(fx.lp, structural))
      << "the chosen and admitted columns have full rank";
  if (c.second) {
    // Columns taken leave the second pool; the row-wise search may also
    // drop columns it collected but could not admit, so the pool is only
    // known to shrink to a part of what it was, without basic columns.
    std::vector<char> was(static_cast<size_t>(c.n), 0);
    for (int32_t j = ncand; j < c.n; ++j) was[static_cast<size_t>(j)] = 1;
    for (int32_t v : second) {
      ASSERT_TRUE(v >= 0 && v < c.n && was[static_cast<size_t>(v)] != 0) << "variable " << v;
      was[static_cast<size_t>(v)] = 0;  // and only once
      EXPECT_EQ(basic[static_cast<size_t>(v)], 0) << "basic column " << v << " left in the pool";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CandRandom,
                         ::testing::Values(RandomCase{12, 18, 1, 'L', 0, false},
                                           RandomCase{12, 18, 2, 'E', 1, false},
                                           RandomCase{40, 60, 3, 'L', 1, false},
                                           RandomCase{40, 60, 4, 'E', 0, false},
                                           RandomCase{60, 50, 5, 'E', 0, false},
                                           RandomCase{30, 70, 6, 'L', 0, true},
                                           RandomCase{30, 70, 7, 'E', 1, true},
                                           RandomCase{150, 220, 8, 'E', 0, false},
                                           RandomCase{200, 400, 9, 'E', 1, true},
                                           RandomCase{200, 400, 10, 'L', 0, true},
                                           RandomCase{30, 70, 6, 'L', 0, false, true},
                                           RandomCase{60, 150, 11, 'E', 1, false, true},
                                           RandomCase{200, 400, 9, 'E', 0, false, true}),
                         [](const auto& info) {
                           const RandomCase& c = info.param;
                           return std::to_string(c.m) + "x" + std::to_string(c.n) + "_" +
                                  c.sense + (c.p1133 ? "_A" : "_B") +
                                  (c.second ? "_second" : "") + (c.pool ? "_pool" : "");
                         });

// ---- the priority rules on tiny matrices, exact outcomes ----

struct PriorityCase {
  const char* name;
  ftest::Matrix a;
  std::vector<int32_t> cand;
  std::vector<double> colpri;  // of the structural columns
  std::vector<double> rowpri;
  std::vector<int32_t> expect;  // structural columns of the basis, or ~row for a slack
};

void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.name; }

class CandPriority : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(CandPriority, SingletonTiesFollowThePriorities) {
  const PriorityCase& c = GetParam();
  CandFix fx(c.a);
  for (size_t j = 0; j < c.colpri.size(); ++j) fx.colpri[j] = c.colpri[j];
  for (size_t i = 0; i < c.rowpri.size(); ++i) fx.rowpri[i] = c.rowpri[i];
  std::vector<int32_t> cand = c.cand;
  ASSERT_EQ(fx.run(cand), 0);
  std::vector<int32_t> got = cand;
  std::vector<int32_t> want;
  for (int32_t v : c.expect) want.push_back(v >= 0 ? v : ftest::slack_of(fx.lp, ~v));
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  EXPECT_LE(solve_residual(fx.e.env, fx.lp, cand), 1e-11);
}

// Two rows; columns 0 and 1 are singletons in row 0, column 2 covers both.
ftest::Matrix two_col_singletons() {
  ftest::Matrix a;
  a.m = 2;
  a.cols = {{{0}, {1.0}}, {{0}, {2.0}}, {{0, 1}, {1.0, 1.0}}};
  return a;
}

// Three rows; rows 0 and 1 meet only column 0; column 1 covers row 2.
ftest::Matrix two_row_singletons() {
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0, 1, 2}, {1.0, 1.0, 1.0}}, {{2}, {3.0}}};
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CandPriority,
    ::testing::Values(
        PriorityCase{"LargerColumnPriorityWins", two_col_singletons(), {0, 1, 2}, {1, 5, 1}, {},
                     {1, 2}},
        PriorityCase{"LargerColumnPriorityWinsOtherWay", two_col_singletons(), {0, 1, 2},
                     {5, 1, 1}, {}, {0, 2}},
        PriorityCase{"EqualPrioritiesTheEarlierCandidate", two_col_singletons(), {1, 0, 2},
                     {1, 1, 1}, {}, {1, 2}},
        PriorityCase{"SmallerRowPriorityWins", two_row_singletons(), {0, 1}, {}, {0.5, 0.2, 1},
                     {0, 1, ~0}},
        PriorityCase{"SmallerRowPriorityWinsOtherWay", two_row_singletons(), {0, 1}, {},
                     {0.2, 0.5, 1}, {0, 1, ~1}},
        PriorityCase{"EqualRowPrioritiesTheLowerRow", two_row_singletons(), {0, 1}, {},
                     {1, 1, 1}, {0, 1, ~1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- pools ----

// Three rows, 'E' (no slacks): candidate 0 covers row 0; column 1 covers
// row 1 and column 2 row 2, offered through the pools.
ftest::Matrix pool_model() {
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0, 1}, {2.0, 1.0}}, {{1, 2}, {1.0, 1.0}}, {{2}, {4.0}}};
  return a;
}

// Pool columns replace units on any row; second-pool columns only on rows
// whose priority is below the cut, and those taken leave the second pool.
TEST(CandPools, AdmissionRespectsThePriorityCut) {
  struct Case {
    bool via_pool;
    double rowpri2;  // priority of row 2 against the cut 1.5
    bool admitted;
  };
  for (const Case& c : {Case{true, 2.0, true}, Case{false, 1.0, true}, Case{false, 2.0, false}}) {
    CandFix fx(pool_model(), "EEE");
    fx.rowpri = {1.0, 1.0, c.rowpri2};
    std::vector<int32_t> cand = {0}, extra = {2, 1}, none;
    int32_t npiv = -1;
    const int rc =
        c.via_pool ? fx.run(cand, &none, &extra, &npiv) : fx.run(cand, &extra, nullptr, &npiv);
    ASSERT_EQ(rc, 0);
    EXPECT_LE(solve_residual(fx.e.env, fx.lp, cand), 1e-11);
    const bool has2 = std::find(cand.begin(), cand.end(), 2) != cand.end();
    EXPECT_EQ(has2, c.admitted);
    // Without the column, row 2 (above the cut) gets its unit column inside
    // the elimination, before the second pool is offered: that pivot counts.
    EXPECT_EQ(npiv, 3);
    if (!c.via_pool) EXPECT_EQ(extra.size(), c.admitted ? 0u : 1u);
    if (c.via_pool) EXPECT_EQ(extra.size(), 2u) << "the pool count is the caller's";
  }
}

// The only candidate is too small to pivot; the pool's crash selection is
// large next to the candidates, so the admission asks the driver for a new
// core run with the selection (a hundred columns of a tridiagonal block of
// full rank) among the candidates. That run pivots all of them; of the ten
// left in the pool, admission may refuse those whose transformed columns
// carry mostly tiny entries, and unit columns complete the rest.
TEST(CandPools, LargePoolSelectionRestartsTheCore) {
  const int32_t m = 120, n = 110;
  ftest::Matrix a;
  a.m = m;
  a.cols.push_back({{0}, {1e-12}});
  for (int32_t j = 1; j <= n; ++j) a.cols.push_back({{j - 1, j, j + 1}, {1.0, 4.0, 1.0}});
  CandFix fx(a, std::string(m, 'E'));
  std::vector<int32_t> cand = {0}, pool, none;
  for (int32_t j = 1; j <= n; ++j) pool.push_back(j);
  const std::vector<int32_t> pool_in = pool;
  int32_t npiv = -1;
  ASSERT_EQ(fx.run(cand, &none, &pool, &npiv), 0);
  ASSERT_EQ(static_cast<int32_t>(cand.size()), m);
  EXPECT_LE(solve_residual(fx.e.env, fx.lp, cand), 1e-11);
  int32_t structural = 0;
  for (int32_t v : cand) structural += v >= 1 && v <= n ? 1 : 0;
  EXPECT_GE(structural, 100);
  EXPECT_EQ(npiv, structural);
  EXPECT_EQ(pool, pool_in) << "the caller's pool is left alone";
}

// ---- admission of pool columns, exact outcomes on two 'E' rows ----
// Candidate 0 covers row 0; row 1 starts with an artificial. The last
// column is the one under test, offered from the pool or, after refused
// pool columns (all in row 0) that only halve the threshold of small
// entries in chosen positions (u = 0.01, halved per offered column), from
// the second pool.
struct AdmitCase {
  const char* name;
  ftest::Column offered;
  int32_t refused_before;  // pool columns offered first; > 0: tested from the second pool
  bool admitted;
};

void PrintTo(const AdmitCase& c, std::ostream* os) { *os << c.name; }

class CandAdmit : public ::testing::TestWithParam<AdmitCase> {};

TEST_P(CandAdmit, PoolColumnTakesTheOpenRowOnlyWhenItPasses) {
  const AdmitCase& c = GetParam();
  ftest::Matrix a;
  a.m = 2;
  a.cols.push_back({{0}, {1.0}});
  for (int32_t t = 0; t < c.refused_before; ++t) a.cols.push_back({{0}, {3.0}});
  a.cols.push_back(c.offered);
  CandFix fx(a, "EE");
  const int32_t tested = static_cast<int32_t>(a.cols.size()) - 1;
  std::vector<int32_t> cand = {0}, pool, second;
  for (int32_t j = 1; j < tested; ++j) pool.push_back(j);
  (c.refused_before > 0 ? second : pool).push_back(tested);
  int32_t npiv = -1;
  ASSERT_EQ(fx.run(cand, &second, &pool, &npiv), 0);
  EXPECT_LE(solve_residual(fx.e.env, fx.lp, cand), 1e-11);
  EXPECT_EQ(cand[0], 0);
  EXPECT_EQ(npiv, c.admitted ? 2 : 1);
  if (c.admitted) {
    EXPECT_EQ(cand[1], tested);
  } else {
    ASSERT_GE(cand[1], fx.lp->data->slack_end) << "an artificial keeps row 1";
    EXPECT_EQ(fx.lp->data->slack_row[cand[1] - fx.lp->data->icols], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CandAdmit,
    ::testing::Values(
        AdmitCase{"AllMagnitudeInChosenRows", {{0}, {3.0}}, 0, false},
        AdmitCase{"OpenEntryAtTheToleranceIsRefused", {{1}, {1e-9}}, 0, false},
        AdmitCase{"OpenEntryAboveTheTolerance", {{1}, {2e-9}}, 0, true},
        AdmitCase{"MagnitudeReaching1e12", {{1}, {1e12}}, 0, false},
        AdmitCase{"MagnitudeBelow1e12", {{1}, {9.9e11}}, 0, true},
        AdmitCase{"NoiseInTheChosenRow", {{0, 1}, {1e-9, 1.0}}, 0, false},
        AdmitCase{"ModerateEntryInTheChosenRow", {{0, 1}, {0.5, 1.0}}, 0, true},
        // Refusals halve the small-entry threshold of their own admission
        // call only: offered from the second pool after eight or nine
        // refused pool columns, a 1.5e-5 entry in the chosen row (above
        // u/1024) is still tested against u/2 and refused as noise.
        AdmitCase{"NinthColumnStartsAgainAtU", {{0, 1}, {1.5e-5, 1.0}}, 8, false},
        AdmitCase{"TenthColumnStartsAgainAtU", {{0, 1}, {1.5e-5, 1.0}}, 9, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns picked for the open rows go before the pool order: rows 1 and 2
// are open; column 1 (first in the pool) reaches both. Column 2 is row 1's
// only singleton; row 2 then has two (columns 1 and 3) and the higher
// column priority (3) takes it, so column 1 is left out.
TEST(CandAdmitOrder, ColumnsTriangularOnTheOpenRowsGoFirst) {
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0}, {1.0}}, {{1, 2}, {1.0, 1.0}}, {{1}, {2.0}}, {{2}, {3.0}}};
  CandFix fx(a, "EEE");
  fx.colpri[3] = 2.0;
  std::vector<int32_t> cand = {0}, pool = {1, 2, 3}, none;
  int32_t npiv = -1;
  ASSERT_EQ(fx.run(cand, &none, &pool, &npiv), 0);
  EXPECT_EQ(npiv, 3);
  std::vector<int32_t> got = cand;
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(pool, (std::vector<int32_t>{1, 2, 3})) << "the caller's pool is left alone";
  EXPECT_LE(solve_residual(fx.e.env, fx.lp, cand), 1e-11);
}

// ---- short columns offered when the second pool is empty ----
// 30 'E' rows; candidates 0..28 cover rows 0..28, row 29 (priority 0.1) is
// open; column 29, in no list, is the column under test (priority 1).
struct WideCase {
  const char* name;
  ftest::Column col;
  int wide;
  double rowpri;   // of row 29
  double growth;   // of column 29
  int32_t flag;    // simplex work flag of column 29
  bool admitted;
  friend void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }
};
class CandWide : public ::testing::TestWithParam<WideCase> {};

TEST_P(CandWide, ShortColumnReachesTheOpenRowOnlyWhenItQualifies) {
  const WideCase& c = GetParam();
  ftest::Matrix a;
  a.m = 30;
  for (int32_t i = 0; i < 29; ++i) a.cols.push_back({{i}, {1.0}});
  a.cols.push_back(c.col);
  CandFix fx(a, std::string(30, 'E'));
  fx.rowpri[29] = c.rowpri;
  fx.lp->work->flags[29] = c.flag;
  std::vector<double> growth(fx.lp->data->nvars + 30, 1.0);
  growth[29] = c.growth;
  std::vector<int32_t> cand, none;
  for (int32_t j = 0; j < 29; ++j) cand.push_back(j);
  int32_t npiv = -1;
  ASSERT_EQ(fx.run(cand, &none, nullptr, &npiv, 1.5, -1, nullptr, c.wide, growth.data()), 0);
  EXPECT_LE(solve_residual(fx.e.env, fx.lp, cand), 1e-11);
  EXPECT_EQ(npiv, c.admitted ? 30 : 29);
  EXPECT_EQ(std::find(cand.begin(), cand.end(), 29) != cand.end(), c.admitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CandWide,
    ::testing::Values(
        WideCase{"Admitted", {{29}, {1.0}}, 1, 0.1, 1.0, 0, true},
        WideCase{"WideAdmissionOff", {{29}, {1.0}}, 0, 0.1, 1.0, 0, false},
        WideCase{"TwoEntriesBelowTenthOfRows", {{28, 29}, {1.0, 1.0}}, 1, 0.1, 1.0, 0, true},
        WideCase{"ThreeEntriesReachTenthOfRows", {{27, 28, 29}, {1.0, 1.0, 1.0}}, 1, 0.1, 1.0,
                 0, false},
        WideCase{"EntryExactlyHundredth", {{29}, {0.01}}, 1, 0.1, 1.0, 0, false},
        WideCase{"EntryJustAboveHundredth", {{29}, {0.0125}}, 1, 0.1, 1.0, 0, true},
        WideCase{"EntryExactly1e4", {{29}, {1e4}}, 1, 0.1, 1.0, 0, false},
        WideCase{"GrowthAt1e75", {{29}, {1.0}}, 1, 0.1, 1e75, 0, false},
        WideCase{"TakenOutBySimplex", {{29}, {1.0}}, 1, 0.1, 1.0, 2, false},
        // Row priority must lie below the column priority per entry (1).
        WideCase{"RowPriorityAtPriorityPerEntry", {{29}, {1.0}}, 1, 1.0, 1.0, 0, false},
        // Score test: cost 1 x rho 0.9 <= priority 1 passes.
        WideCase{"RowPriorityJustBelow", {{29}, {1.0}}, 1, 0.9, 1.0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// No candidate at all: every row gets its unit column, the slack where the
// row has one (its sign included), else a new artificial carrying the
// row's priority.
TEST(CandUnits, RowsWithoutCandidatesGetSlackOrArtificial) {
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0, 1, 2}, {1.0, 1.0, 1.0}}};
  CandFix fx(a, "LEG");
  fx.rowpri = {0.3, 0.7, 0.9};
  const int32_t nvars = fx.lp->data->nvars;
  std::vector<int32_t> cand;
  int32_t npiv = -1;
  ASSERT_EQ(fx.run(cand, nullptr, nullptr, &npiv), 0);
  EXPECT_EQ(npiv, 0);
  const vrnlpdata* d = fx.lp->data;
  EXPECT_EQ(d->nvars, nvars + 1) << "one artificial, for the equality row";
  ASSERT_EQ(cand.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_GE(cand[i], d->icols);
    const int32_t row = d->slack_row[cand[i] - d->icols];
    if (row == 1) {
      EXPECT_GE(cand[i], d->slack_end);
      EXPECT_EQ(fx.colpri[cand[i]], 0.7);
    } else {
      EXPECT_LT(cand[i], d->slack_end);
    }
  }
  EXPECT_EQ(fx.head(), cand);
  EXPECT_LE(solve_residual(fx.e.env, fx.lp, cand), 1e-11);
}

struct Capture {
  std::string text;
  static void receive(void* h, const char* msg) { static_cast<Capture*>(h)->text += msg; }
};

// A pivot of 2e-11 is taken (tolerance 1e-13) but fails the pivot-ratio
// test until the threshold reaches 0.2; the message tells of the raise only
// with the display on and after simplex iterations.
TEST(CandRetry, PivotRatioRaisesTheThreshold) {
  struct Case {
    int display;
    int64_t iterations;
    bool message;
  };
  for (const Case& c : {Case{1, 5, true}, Case{0, 5, false}, Case{1, 0, false}}) {
    ftest::Matrix a;
    a.m = 1;
    a.cols = {{{0}, {2e-11}}};
    CandFix fx(a, "E");
    Capture warn;
    ASSERT_EQ(chan_add_func_dest(fx.e.env, fx.e.env->chan_warning, &warn, Capture::receive), 0);
    fx.e.set_int(1019, c.display);
    fx.lp->sol->counters[VRN_SOLCNT_SIMPLEX] = c.iterations;
    fx.tol = 1e-13;
    std::vector<int32_t> cand = {0};
    ASSERT_EQ(fx.run(cand), 0);
    EXPECT_EQ(cand, std::vector<int32_t>{0});
    EXPECT_NEAR(fx.thr, 0.2, 1e-12);
    EXPECT_EQ(warn.text, c.message ? "Markowitz threshold set to 0.2\n" : "");
  }
}

// ---- pool floor: a long candidate list first loses its low candidates ----

// Two 'L' rows (slacks, never candidates here). Column 0 (priority 0.1)
// and column 3 (priority 3) are singletons in row 0, column 2 (priority 4)
// in row 1, column 1 (priority 5) covers both rows. Without a floor column
// 3 takes row 0 and column 1, a singleton then, row 1; a floor of 0.5 sends
// column 0 to the pool, and as three candidates are still more than 1.2 m,
// column 3 (the lowest) too: column 1 then covers row 0 and the pool is
// never needed.
TEST(CandFloor, LowCandidatesGoToThePoolFirst) {
  ftest::Matrix a;
  a.m = 2;
  a.cols = {{{0}, {1.0}}, {{0, 1}, {1.0, 1.0}}, {{1}, {2.0}}, {{0}, {3.0}}};
  struct Case {
    double floor;
    std::vector<int32_t> basis;  // sorted
  };
  for (const Case& c : {Case{0.0, {1, 3}}, Case{0.05, {1, 3}}, Case{0.5, {1, 2}},
                        Case{3.5, {1, 2}}}) {
    CandFix fx(a, "LL");
    fx.floor = c.floor;
    fx.colpri[0] = 0.1;
    fx.colpri[1] = 5.0;
    fx.colpri[2] = 4.0;
    fx.colpri[3] = 3.0;
    std::vector<int32_t> cand = {0, 1, 2, 3}, pool = {}, none;
    ASSERT_EQ(fx.run(cand, &none, &pool), 0) << "floor " << c.floor;
    std::vector<int32_t> got = cand;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.basis) << "floor " << c.floor;
    EXPECT_LE(solve_residual(fx.e.env, fx.lp, cand), 1e-11);
  }
}

// Below m candidates left by the floor: the pool's best come back until
// more than m are candidates; the caller's pool (exactly its count long)
// is never written.
TEST(CandFloor, TooFewLeftRefillFromThePoolByPriority) {
  ftest::Matrix a;
  a.m = 2;
  // Columns 0, 1, 2 are singletons in row 0, column 3 in row 1, column 4
  // covers both rows.
  a.cols = {{{0}, {1.0}}, {{0}, {2.0}}, {{0}, {3.0}}, {{1}, {1.0}}, {{0, 1}, {1.0, 2.0}}};
  CandFix fx(a, "EE");
  fx.floor = 1.0;
  const double pri[] = {0.5, 0.7, 0.2, 4.0, 0.1};
  for (int32_t j = 0; j < 5; ++j) fx.colpri[j] = pri[j];
  // Candidates 0, 2, 3 (three > 2.4): 0 and 2 go below the floor, 3 stays
  // alone; the pool (1, 4 then 0, 2) sorted by priority gives 1 (0.7) and
  // 0 (0.5) back, and 1 wins row 0 on priority.
  std::vector<int32_t> cand = {0, 2, 3}, pool = {4, 1}, none;
  const std::vector<int32_t> pool_in = pool;
  ASSERT_EQ(fx.run(cand, &none, &pool), 0);
  std::vector<int32_t> got = cand;
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(pool, pool_in);
}

// ---- growth statistic of the columns the elimination pivots ----

// Three rows, no singletons: column 0 = (a00, a10, 0), column 1 =
// (a01, a11, 5), column 2 = (0, 3, 1). With threshold 0.9 the only pivot of
// least Markowitz cost that passes is (0, 0); its statistic is the largest
// of |a00|, 1/|a00| (row 1 holds an entry of column 0) and the change of
// the entry (1, 1) it updates (none when the update cancels it). The dense
// kernel (density 0.05: at once) measures the pivot and its multipliers
// only: column 0 gets 4 whichever of its two entries it takes.
struct GrowthCase {
  const char* name;
  double a00, a01, a10, a11;
  double density;   // of the dense switch; 10: never
  double expect0;
  bool exact_rest;  // columns 1 and 2 are singletons after the first pivot
};

void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class CandGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(CandGrowth, WrittenForEveryEliminatedColumn) {
  const GrowthCase& c = GetParam();
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0, 1}, {c.a00, c.a10}}, {{0, 1, 2}, {c.a01, c.a11, 5.0}}, {{1, 2}, {3.0, 1.0}}};
  CandFix fx(a, "LLL", 1);
  fx.thr = 0.9;
  ASSERT_EQ(factor_create(fx.e.env, fx.lp), 0);
  fx.lp->factor->dense_density = c.density;
  std::vector<double> growth(fx.lp->data->slack_end + 3, 7.0);
  std::vector<int32_t> cand = {0, 1, 2};
  ASSERT_EQ(fx.run(cand, nullptr, nullptr, nullptr, 1.5, -1, nullptr, 0, growth.data()), 0);
  std::vector<int32_t> got = cand;
  std::sort(got.begin(), got.end());
  ASSERT_EQ(got, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_NEAR(growth[0], c.expect0, 1e-9 * c.expect0);
  for (int32_t j : {1, 2}) {
    if (c.exact_rest) {
      EXPECT_EQ(growth[j], 1.0) << "column " << j;
    } else {
      EXPECT_GE(growth[j], 1.0) << "column " << j;
      EXPECT_LT(growth[j], 7.0) << "column " << j;
    }
  }
  for (size_t j = 3; j < growth.size(); ++j) EXPECT_EQ(growth[j], 7.0) << "variable " << j;
  EXPECT_LE(solve_residual(fx.e.env, fx.lp, cand), 1e-11);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CandGrowth,
    ::testing::Values(GrowthCase{"LargePivot", 4.0, 4.0, 1.0, 1.0, 10.0, 4.0, true},
                      GrowthCase{"SmallPivot", 0.25, 0.25, 1.0, 1.0, 10.0, 4.0, true},
                      GrowthCase{"UpdatedEntryShrinks", 1.0, 0.95, 1.0, 1.0, 10.0,
                                 1.0 / (1.0 - 0.95), false},
                      GrowthCase{"DenseKernel", 4.0, 4.0, 1.0, 1.0, 0.05, 4.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns of the triangular part keep the caller's value.
TEST(CandGrowth, TriangularColumnsKeepTheirValue) {
  CandFix fx(two_col_singletons());
  std::vector<double> growth(fx.lp->data->slack_end + 2, 7.0);
  std::vector<int32_t> cand = {0, 1, 2};
  ASSERT_EQ(fx.run(cand, nullptr, nullptr, nullptr, 1.5, -1, nullptr, 0, growth.data()), 0);
  for (double g : growth) EXPECT_EQ(g, 7.0);
}

// ---- statuses ----

TEST(CandStatus, BadInputAndTickLimit) {
  CandFix fx(two_col_singletons());
  std::vector<int32_t> cand = {0, 1, 2};
  int32_t nc = 3;
  EXPECT_EQ(factor_lu_candidates(fx.e.env, nullptr, &nc, cand.data(), nullptr, nullptr, 1.5, 1e-9,
                                 0.0, 0, nullptr, nullptr, nullptr, fx.rowpri.data(),
                                 fx.colpri.data(), &fx.thr, 0, nullptr, 0, -1),
            1009);
  EXPECT_EQ(factor_lu_candidates(fx.e.env, fx.lp, &nc, cand.data(), nullptr, nullptr, 1.5, 1e-9,
                                 0.0, 0, nullptr, nullptr, nullptr, nullptr, fx.colpri.data(),
                                 &fx.thr, 0, nullptr, 0, -1),
            1004);
  EXPECT_EQ(factor_lu_candidates(fx.e.env, fx.lp, &nc, cand.data(), nullptr, nullptr, 1.5, 1e-9,
                                 0.0, 2, nullptr, nullptr, nullptr, fx.rowpri.data(),
                                 fx.colpri.data(), &fx.thr, 0, nullptr, 0, -1),
            1003);
  // A limit already passed: 25 before any pivot, nothing created.
  const std::vector<int32_t> before = fx.head();
  detclock* clock = varno::factor_clock(fx.e.env);
  ticks_charge(clock, 1000);
  EXPECT_EQ(fx.run(cand, nullptr, nullptr, nullptr, 1.5, 0), 25);
  EXPECT_EQ(fx.lp->factor, nullptr);
  EXPECT_EQ(fx.head(), before);
  EXPECT_EQ(cand, (std::vector<int32_t>{0, 1, 2}));
}

// Every allocation fails in turn: 1001 or the full result, nothing leaked
// (the environment's close checks).
TEST(CandStatus, EveryFailedAllocation) {
  for (int mode = 0; mode < 6; ++mode) {
    for (int64_t k = 1;; ++k) {
      const ftest::Matrix a = ftest::random_candidates(20, 30, 11);
      CandFix fx(a, std::string(20, 'E'));
      // Modes 2 and 3: few candidates, the rest offered from the pool.
      // Modes 4 and 5: every third candidate below the pool floor, and the
      // growth statistic written.
      const int32_t nc = mode < 2 || mode >= 4 ? 30 : 5;
      std::vector<double> growth(fx.lp->data->slack_end + 20, 1.0);
      if (mode >= 4) {
        fx.floor = 0.5;
        for (int32_t j = 0; j < 30; j += 3) fx.colpri[j] = 0.1;
      }
      std::vector<int32_t> cand(nc), pool;
      for (int32_t j = 0; j < nc; ++j) cand[j] = j;
      for (int32_t j = nc; j < 30; ++j) pool.push_back(j);
      const std::vector<int32_t> cand_in = cand;
      fx.e.alloc.arm(k, mode % 2 == 1);
      const int rc = fx.run(cand, nullptr, &pool, nullptr, 1.5, -1, nullptr, 0,
                            mode >= 4 ? growth.data() : nullptr);
      fx.e.alloc.disarm();
      ASSERT_TRUE(rc == 0 || rc == 1001) << "k=" << k << " rc=" << rc;
      if (rc == 0) EXPECT_LE(solve_residual(fx.e.env, fx.lp, cand), 1e-11);
      if (rc == 1001 && mode < 4) {
        EXPECT_TRUE(std::equal(cand_in.begin(), cand_in.end(), cand.begin()))
            << "k=" << k << ": the lists as an attempt left them";
      }
      if (fx.e.alloc.injected == 0) break;
    }
  }
}

}  // namespace
