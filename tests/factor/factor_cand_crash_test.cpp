// Crash selection of the second procedure on tiny matrices with outcomes
// worked out by hand (selected variables, their rows, the pool left), the
// passes' limit and mask restoration, failed allocations, and on random pools
// the defining property: the selected columns on their rows form a
// nonsingular (triangular) block, checked by a dense long-double rank.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "factor/factor_cand_impl.h"
#include "factor_test_env.h"

namespace {

using namespace varno;
using Engine = CandEngine<FactorCopyA>;
using Pool = PoolIndex<FactorCopyA>;
using Crash = Engine::Crash;

constexpr double kTau = 1e-7;

struct CrashCase {
  const char* name;
  ftest::Matrix a;
  std::vector<int32_t> pool;
  std::vector<double> pi;      // per structural column (logicals 0)
  std::vector<double> rho;     // per row; empty: all 0
  std::vector<int32_t> taken;  // per row; empty: none
  std::vector<int32_t> excluded;
  std::vector<int32_t> active;
  double cut;
  int score, rows, fallback;
  int64_t budget;
  int32_t limit;
  std::vector<int32_t> selected;  // in selection order
  std::vector<int32_t> covered;   // row of each selected variable
  std::vector<int32_t> pool_after;
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

struct CrashRun {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  Pool* pix = nullptr;
  detclock* clock = nullptr;
  std::vector<double> pi, rho;
  std::vector<int32_t> taken, excluded, active, pool;
  Crash x{};
  explicit CrashRun(const CrashCase& c) {
    lp = e.problem(c.a);
    clock = factor_clock(e.env);
    const int32_t m = c.a.m;
    pi.assign(static_cast<size_t>(lp->data->nvars + m), 0.0);
    for (size_t j = 0; j < c.pi.size(); ++j) pi[j] = c.pi[j];
    rho = c.rho.empty() ? std::vector<double>(m, 0.0) : c.rho;
    taken = c.taken;
    excluded = c.excluded;
    active = c.active;
    pool = c.pool;
    pool.resize(pool.size() + 1);  // never empty storage
    x.cut = c.cut;
    x.tau = kTau;
    x.active = active.empty() ? nullptr : active.data();
    x.nactive = static_cast<int32_t>(active.size());
    x.rho = rho.data();
    x.pi = pi.data();
    x.taken = taken.empty() ? nullptr : taken.data();
    x.avail = nullptr;
    x.excluded = excluded.empty() ? nullptr : excluded.data();
    x.score = c.score;
    x.rows = c.rows;
    x.fallback = c.fallback;
    x.budget = c.budget;
    x.limit = c.limit;
    x.tick_limit = ~uint64_t{0};
    const int32_t np = static_cast<int32_t>(c.pool.size());
    EXPECT_EQ(Engine::pool_build(e.env, lp, 0, nullptr, np, pool.data(), kTau, 0, nullptr,
                                 nullptr, &pix, clock),
              0);
  }
  ~CrashRun() { Engine::pool_free(e.env, &pix); }
};

class CrashSelect : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashSelect, PicksExactlyTheExpectedVariablesAndRows) {
  const CrashCase& c = GetParam();
  CrashRun r(c);
  int32_t np = static_cast<int32_t>(c.pool.size());
  std::vector<int32_t> out(c.pool.size() + 1, -9), cov(c.a.m + 1, -9);
  int32_t nout = -1, ncov = -1;
  int64_t cost = -1;
  ASSERT_EQ(Engine::crash_select(r.e.env, r.lp, r.x, out.data(), &nout, &cost, r.pool.data(),
                                 &np, cov.data(), &ncov, r.pix, r.clock),
            0);
  EXPECT_EQ(std::vector<int32_t>(out.begin(), out.begin() + nout), c.selected);
  EXPECT_EQ(std::vector<int32_t>(cov.begin(), cov.begin() + ncov), c.covered);
  EXPECT_EQ(std::vector<int32_t>(r.pool.begin(), r.pool.begin() + np), c.pool_after);
  int64_t want = 0;
  for (int32_t j : c.selected) want += static_cast<int64_t>(c.a.cols[j].rows.size());
  EXPECT_EQ(cost, want);
  // Every valid row of the index is exact afterwards: its active part is the
  // members, nothing stale.
  for (int32_t i = 0; i < c.a.m; ++i) {
    EXPECT_EQ(r.pix->stale[i], 0) << "row " << i;
    int32_t members = 0;
    for (int64_t t = r.pix->start[i]; t < r.pix->start[i + 1]; ++t) {
      members += r.pix->member[pool_var(r.pix->var[t])];
    }
    if (r.pix->valid[i] != 0) EXPECT_EQ(r.pix->active[i], members) << "row " << i;
  }
}

ftest::Matrix mat(int32_t m, std::vector<ftest::Column> cols) {
  ftest::Matrix a;
  a.m = m;
  a.cols = std::move(cols);
  return a;
}

// Column singletons 0..3 in rows 0..3, and column 4 in row 3.
ftest::Matrix diagonal4() {
  return mat(4, {{{0}, {1.0}}, {{1}, {1.0}}, {{2}, {1.0}}, {{3}, {1.0}}, {{3}, {2.0}}});
}

constexpr double kNone = 1e75;
constexpr int64_t kAll = INT64_MAX;

INSTANTIATE_TEST_SUITE_P(
    Cases, CrashSelect,
    ::testing::Values(
        CrashCase{"EmptyPool", mat(1, {{{0}, {1.0}}}), {}, {}, {}, {}, {}, {}, kNone, 0, 1, 1,
                  kAll, 5, {}, {}, {}},
        CrashCase{"LimitZero", mat(1, {{{0}, {1.0}}}), {0}, {}, {}, {}, {}, {}, kNone, 0, 1, 1,
                  kAll, 0, {}, {}, {0}},
        // Both singletons of row 0: the larger column priority wins although
        // the other is met first.
        CrashCase{"LargerPriorityTakesTheRow", mat(1, {{{0}, {1.0}}, {{0}, {2.0}}}), {0, 1},
                  {1.0, 5.0}, {}, {}, {}, {}, kNone, 0, 0, 0, kAll, 5, {1}, {0}, {0}},
        // Column 0's only entry (row 0) is below tau: skipped although first;
        // column 2 takes row 1, which makes column 1 a singleton of row 0.
        CrashCase{"TinyEntryNeverPicked",
                  mat(2, {{{0}, {1e-9}}, {{0, 1}, {1.0, 1.0}}, {{1}, {1.0}}}), {0, 1, 2},
                  {9.0, 1.0, 1.0}, {}, {}, {}, {}, kNone, 0, 0, 0, kAll, 5, {2, 1}, {1, 0},
                  {0}},
        // The tiny entry of column 0 keeps row 0 from being a singleton row,
        // so column 1 is assigned row 1 although row 0 has the lower priority.
        CrashCase{"TinyEntryCountsInTheRowPhase",
                  mat(2, {{{0}, {1e-9}}, {{0, 1}, {1.0, 1.0}}}), {0, 1}, {0.0, 1.0},
                  {0.0, 1.0}, {}, {}, {}, kNone, 0, 1, 0, kAll, 5, {1}, {1}, {0}},
        // No singleton anywhere: the fallback keeps column 1 (best priority
        // per entry) in row 0 (smallest rho x count) and eliminates the other
        // two, which stay in the pool list.
        CrashCase{"FallbackCompetitorsStayInPool",
                  mat(2, {{{0, 1}, {1.0, 1.0}}, {{0, 1}, {1.0, 1.0}}, {{0, 1}, {1.0, 1.0}}}),
                  {0, 1, 2}, {1.0, 4.0, 2.0}, {1.0, 2.0}, {}, {}, {}, kNone, 0, 1, 1, kAll, 5,
                  {1}, {0}, {0, 2}},
        CrashCase{"NoFallbackNoPick",
                  mat(2, {{{0, 1}, {1.0, 1.0}}, {{0, 1}, {1.0, 1.0}}, {{0, 1}, {1.0, 1.0}}}),
                  {0, 1, 2}, {1.0, 4.0, 2.0}, {1.0, 2.0}, {}, {}, {}, kNone, 0, 1, 0, kAll, 5, {},
                  {}, {0, 1, 2}},
        CrashCase{"BudgetBelowEveryCost", mat(1, {{{0}, {1.0}}, {{0}, {2.0}}}), {0, 1},
                  {1.0, 5.0}, {}, {}, {}, {}, kNone, 0, 1, 1, 0, 5, {}, {}, {0, 1}},
        // Row 0 taken, row 1 excluded, row 2 above the cut: only row 3 is
        // open, where column 4 (higher priority) beats column 3.
        CrashCase{"ClosedRowsAreNotServed", diagonal4(), {0, 1, 2, 3, 4},
                  {1.0, 1.0, 1.0, 1.0, 2.0}, {0.0, 0.0, 5.0, 0.0}, {1, 0, 0, 0}, {0, 1, 0, 0},
                  {}, 1.0, 0, 1, 1, kAll, 5, {4}, {3}, {0, 1, 2, 3}},
        // An active column in row 3 covers it as well.
        CrashCase{"ActiveColumnsCoverTheirRows", diagonal4(), {0, 1, 2, 3}, {}, {}, {}, {},
                  {4}, kNone, 0, 1, 1, kAll, 5, {0, 1, 2}, {0, 1, 2}, {3}},
        CrashCase{"LimitStopsTheSelection", diagonal4(), {0, 1, 2, 3}, {}, {}, {}, {}, {},
                  kNone, 0, 1, 1, kAll, 2, {0, 1}, {0, 1}, {2, 3}},
        // Score test: cost 1 x rho 2 exceeds the priority 1.5 of the best.
        CrashCase{"ScoreTestRefuses", mat(1, {{{0}, {1.0}}, {{0}, {2.0}}}), {0, 1}, {1.0, 1.5},
                  {2.0}, {}, {}, {}, kNone, 1, 0, 0, kAll, 5, {}, {}, {0, 1}},
        CrashCase{"ScoreTestPasses", mat(1, {{{0}, {1.0}}, {{0}, {2.0}}}), {0, 1}, {1.0, 1.5},
                  {1.0}, {}, {}, {}, kNone, 1, 0, 0, kAll, 5, {1}, {0}, {0}}),
    [](const ::testing::TestParamInfo<CrashCase>& i) { return std::string(i.param.name); });

// Passes over the diagonal matrix with two rows already served by columns
// in the output list: a limit equal to that count selects nothing; a larger
// one selects, and the caller's masks come back unchanged.
TEST(CrashPasses, LimitCountsTheListAndMasksComeBack) {
  for (int32_t limit : {2, 3, 9}) {
    CrashCase c{"", diagonal4(), {0, 1, 2, 3, 4}, {}, {}, {0, 0, 0, 0}, {}, {}, kNone, 0, 1, 1,
                kAll, limit, {}, {}, {}};
    CrashRun r(c);
    std::vector<int32_t> out(8, -1);
    out[0] = 100;
    out[1] = 101;
    int32_t nout = 2, np = 5;
    int64_t cost = -1;
    ASSERT_EQ(Engine::crash_passes(r.e.env, r.lp, r.x, 0, out.data(), &nout, &cost,
                                   r.pool.data(), &np, r.pix, r.clock),
              0);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(r.taken, (std::vector<int32_t>{0, 0, 0, 0}));
    if (limit == 2) {
      EXPECT_EQ(nout, 2);
      EXPECT_EQ(np, 5);
      EXPECT_EQ(cost, 0);
    } else {
      // One variable per row: 0, 1, 2 and the better of 3 and 4 (equal
      // priorities: the first met in row 3's index, column 3).
      const int32_t want = limit == 3 ? 1 : 4;
      ASSERT_EQ(nout, 2 + want);
      EXPECT_EQ(cost, want);
      EXPECT_EQ(np, 5 - want);
      std::vector<int32_t> got(out.begin() + 2, out.begin() + nout);
      if (limit == 3) EXPECT_EQ(got, (std::vector<int32_t>{0}));
      if (limit == 9) EXPECT_EQ(got, (std::vector<int32_t>{0, 1, 2, 3}));
    }
  }
}

TEST(CrashStatus, FailedAllocationLeavesThePool) {
  CrashCase c{"", diagonal4(), {0, 1, 2, 3}, {}, {}, {}, {}, {}, kNone, 0, 1, 1, kAll, 5,
              {}, {}, {}};
  CrashRun r(c);
  for (int passes = 0; passes < 2; ++passes) {
    int32_t np = 4, nout = 0;
    std::vector<int32_t> out(8, -1);
    r.e.alloc.arm(1, true);
    const int rc = passes ? Engine::crash_passes(r.e.env, r.lp, r.x, 0, out.data(), &nout,
                                                 nullptr, r.pool.data(), &np, r.pix, r.clock)
                          : Engine::crash_select(r.e.env, r.lp, r.x, out.data(), &nout, nullptr,
                                                 r.pool.data(), &np, nullptr, nullptr, r.pix,
                                                 r.clock);
    r.e.alloc.disarm();
    EXPECT_EQ(rc, 1001);
    EXPECT_EQ(nout, 0);
    EXPECT_EQ(np, 4);
    EXPECT_EQ(std::vector<int32_t>(r.pool.begin(), r.pool.begin() + 4),
              (std::vector<int32_t>{0, 1, 2, 3}));
  }
}

TEST(CrashStatus, TickLimitPassedReportsNothing) {
  CrashCase c{"", diagonal4(), {0, 1, 2, 3}, {}, {}, {}, {}, {}, kNone, 0, 1, 1, kAll, 5,
              {}, {}, {}};
  CrashRun r(c);
  r.x.tick_limit = r.clock->count;  // the first charge passes it
  int32_t np = 4, nout = -1;
  std::vector<int32_t> out(8, -1);
  EXPECT_EQ(Engine::crash_select(r.e.env, r.lp, r.x, out.data(), &nout, nullptr, r.pool.data(),
                                 &np, nullptr, nullptr, r.pix, r.clock),
            25);
  EXPECT_EQ(nout, 0);
  EXPECT_EQ(np, 4);
}

// Random sparse pools (with logicals): the selected columns restricted to
// their assigned rows have full rank, the rows are distinct and were open.
TEST(CrashRandom, RandomSelectionsAreNonsingularOnTheirRows) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    std::mt19937 gen(seed);
    const int32_t m = 25, n = 40;
    ftest::Matrix a;
    a.m = m;
    std::uniform_int_distribution<int32_t> row(0, m - 1), len(1, 4);
    std::uniform_real_distribution<double> val(-2.0, 2.0);
    for (int32_t j = 0; j < n; ++j) {
      ftest::Column col;
      std::vector<char> used(m, 0);
      for (int32_t t = len(gen); t > 0; --t) {
        const int32_t r = row(gen);
        if (used[r]) continue;
        used[r] = 1;
        col.rows.push_back(r);
        col.vals.push_back(t == 1 && seed % 3 == 0 ? 1e-9 : val(gen));
      }
      a.cols.push_back(col);
    }
    CrashCase c{"", a, {}, {}, {}, std::vector<int32_t>(m, 0), {}, {}, kNone, 0, 1, 1, kAll, m,
                {}, {}, {}};
    for (int32_t j = 0; j < n; ++j) c.pool.push_back(j);
    c.taken[0] = c.taken[7] = 1;
    for (int32_t j = 0; j < n; ++j) c.pi.push_back(static_cast<double>(j % 7));
    CrashRun r(c);
    const int32_t slack5 = ftest::slack_of(r.lp, 5);
    r.pool[n] = slack5;  // one logical in the pool
    int32_t np = n + 1, nout = 0, ncov = 0;
    std::vector<int32_t> out(n + 1), cov(m);
    Engine::pool_free(r.e.env, &r.pix);
    ASSERT_EQ(Engine::pool_build(r.e.env, r.lp, 0, nullptr, np, r.pool.data(), kTau, 0, nullptr,
                                 nullptr, &r.pix, r.clock),
              0);
    ASSERT_EQ(Engine::crash_select(r.e.env, r.lp, r.x, out.data(), &nout, nullptr,
                                   r.pool.data(), &np, cov.data(), &ncov, r.pix, r.clock),
              0);
    ASSERT_EQ(nout, ncov);
    EXPECT_GT(nout, 3) << "seed " << seed;
    EXPECT_EQ(np, n + 1 - nout);
    std::vector<std::vector<long double>> sub(nout, std::vector<long double>(nout, 0.0L));
    std::vector<int32_t> seen(m, 0);
    for (int32_t k = 0; k < nout; ++k) {
      EXPECT_EQ(seen[cov[k]]++, 0);
      EXPECT_EQ(c.taken[cov[k]], 0);
      const int32_t j = out[k];
      const ftest::Column one{{5}, {1.0}};
      const ftest::Column& col = j == slack5 ? one : a.cols[j];
      for (size_t t = 0; t < col.rows.size(); ++t) {
        for (int32_t q = 0; q < nout; ++q) {
          if (cov[q] == col.rows[t]) sub[q][k] = col.vals[t];
        }
      }
    }
    EXPECT_EQ(ftest::dense_rank(sub), nout) << "seed " << seed;
  }
}

}  // namespace
