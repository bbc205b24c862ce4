// The initial active set of the second procedure on tiny matrices with
// outcomes worked out by hand: trim mode's floor, refill and cut-back, its
// crash-selected triangular part placed at the end after the kept
// candidates in decreasing priority with the 0.8 drop rule, the exactly-m
// case, the tick limit; fill mode's 1 % exclusion of high-priority rows, the
// 20 % spread rule and the fill by priority; failed allocations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factor/factor_cand_impl.h"
#include "factor_test_env.h"
#include "runtime/ticks.h"

namespace {

using namespace varno;
using Engine = CandEngine<FactorCopyA>;
using Lu2A = Lu2<FactorCopyA>;
using Pool = PoolIndex<FactorCopyA>;

constexpr double kLu2ActiveTau = 1e-7;

// Columns 0..7 on four rows: 0 a singleton in row 0, 1 in rows 1 and 2,
// 2 to 5 in rows 2 and 3, 6 in rows 0 and 1, 7 in rows 0 and 3.
ftest::Matrix trim_matrix() {
  ftest::Matrix a;
  a.m = 4;
  a.cols = {{{0}, {1.0}},           {{1, 2}, {1.0, 1.0}}, {{2, 3}, {1.0, 2.0}},
            {{2, 3}, {2.0, 1.0}},   {{2, 3}, {1.0, 3.0}}, {{2, 3}, {3.0, 1.0}},
            {{0, 1}, {1.0, 1.0}},   {{0, 3}, {1.0, 1.0}}};
  return a;
}

// One call of the shaping over a problem, with the pool row index built over
// the lists as the driver builds it.
struct ActiveRun {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  detclock* clock = nullptr;
  Pool* pix = nullptr;
  std::vector<double> rowpri, colpri;
  std::vector<int32_t> cand, pool, rowmask, avail;
  int32_t nc = 0, np = 0;
  ActiveRun(const ftest::Matrix& a, const std::vector<int32_t>& c, const std::vector<int32_t>& p,
            const std::vector<double>& pri, const std::string& senses = "") {
    lp = e.problem(a, senses);
    clock = factor_clock(e.env);
    const int32_t m = a.m;
    rowpri.assign(m, 1.0);
    colpri.assign(static_cast<size_t>(lp->data->nvars + m), 0.0);
    for (size_t j = 0; j < pri.size(); ++j) colpri[j] = pri[j];
    cand = c;
    pool = p;
    nc = static_cast<int32_t>(c.size());
    np = static_cast<int32_t>(p.size());
    pool.resize(pool.size() + cand.size() + 1);
    cand.resize(cand.size() + 1);
    rowmask.assign(m, 0);
  }
  ~ActiveRun() { Engine::pool_free(e.env, &pix); }
  int run(double floor, int fill, uint64_t tick_limit = ~uint64_t{0}) {
    const int32_t* av = avail.empty() ? nullptr : avail.data();
    if (pix == nullptr) {
      EXPECT_EQ(Engine::pool_build(e.env, lp, nc, cand.data(), np, pool.data(), kLu2ActiveTau, 0,
                                   nullptr, av, &pix, clock),
                0);
    }
    return Lu2A::initial_active_set(e.env, lp, &nc, cand.data(), &np, pool.data(), floor,
                                    kLu2ActiveTau, rowpri.data(), colpri.data(), av, rowmask.data(),
                                    fill, pix, tick_limit, clock);
  }
  std::vector<int32_t> cands() const { return {cand.begin(), cand.begin() + nc}; }
  std::vector<int32_t> pooled() const { return {pool.begin(), pool.begin() + np}; }
};

// ---- trim mode ----

struct TrimCase {
  const char* name;
  std::vector<double> pri;  // column priorities 0..7
  double floor;
  std::vector<int32_t> rowmask;
  std::vector<int32_t> cand, pool;
  std::vector<int32_t> cand_after, pool_after;
};

void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

class Lu2ActiveTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Lu2ActiveTrim, ShapesTheList) {
  const TrimCase& c = GetParam();
  ActiveRun r(trim_matrix(), c.cand, c.pool, c.pri);
  if (!c.rowmask.empty()) r.rowmask = c.rowmask;
  const std::vector<int32_t> mask_in = r.rowmask;
  ASSERT_EQ(r.run(c.floor, 0), 0);
  EXPECT_EQ(r.cands(), c.cand_after);
  EXPECT_EQ(r.pooled(), c.pool_after);
  EXPECT_EQ(r.rowmask, mask_in) << "trim mode leaves the row mask alone";
}

// Crash selection with rows 2 and 3 excluded: column 0 takes row 0 (the
// only singleton there), then column 1 row 1 (it beats column 6 on
// priority); nothing else is open. The five others are sorted 2, 3, 4, 5,
// 6 by priority; m - N = 2 are needed, t = 0.8 x pri(3) = 6.4, and the list
// ends at the first of positions 2 .. 3 below t (at most 1.5 m - N = 4
// kept), the crash-selected columns following.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lu2ActiveTrim,
    ::testing::Values(
        TrimCase{"DropAfterThird", {1, 10, 9, 8, 7.9, 5, 2, 0.1}, 0.0, {0, 0, 1, 1},
                 {0, 1, 2, 3, 4, 5, 6}, {7}, {2, 3, 4, 0, 1}, {7, 5, 6}},
        TrimCase{"DropAfterSecond", {1, 10, 9, 8, 6.0, 5, 2, 0.1}, 0.0, {0, 0, 1, 1},
                 {0, 1, 2, 3, 4, 5, 6}, {7}, {2, 3, 0, 1}, {7, 4, 5, 6}},
        TrimCase{"NoDropKeepsUpToOneAndAHalfM", {1, 10, 9, 8, 7.9, 7, 6.5, 0.1}, 0.0,
                 {0, 0, 1, 1}, {0, 1, 2, 3, 4, 5, 6}, {7}, {2, 3, 4, 5, 0, 1}, {7, 6}},
        // All rows open: 0 takes row 0, which leaves 6 and 7 singletons; 6
        // takes row 1 (1 still meets row 2 there), 7 row 3, and 1, then a
        // singleton, row 2 ahead of 2 .. 5 on priority. N = m: nothing is
        // kept, the rest goes to the pool by decreasing priority.
        TrimCase{"CrashCoversEveryRow", {1, 10, 9, 8, 7, 6, 2, 3}, 0.0, {},
                 {0, 1, 2, 3, 4, 5, 6, 7}, {}, {0, 6, 7, 1}, {2, 3, 4, 5}},
        // Floor 2 sends column 0 to the pool; seven left are more than 4.8,
        // so the lowest (7, 6, 5) follow until four remain, in increasing
        // priority; four is not more than m: no crash selection.
        TrimCase{"FloorThenCutBack", {1, 10, 9, 8, 7, 6, 5, 4}, 2.0, {},
                 {0, 1, 2, 3, 4, 5, 6, 7}, {}, {4, 3, 2, 1}, {0, 7, 6, 5}},
        // Floor 1 leaves 2 and 3: the pool (5, 6, then 0, 1, 4) sorted by
        // priority gives 6, 5, 1 back until the list is longer than m. All
        // rows excluded: nothing crash-selected; sorted 3, 2, 6, 5, 1, t =
        // 0.8 x 0.9 and column 1 (0.7) ends the list.
        TrimCase{"FloorThenRefill", {0.5, 0.7, 3, 4, 0.2, 0.9, 2, 0}, 1.0, {1, 1, 1, 1},
                 {0, 1, 2, 3, 4}, {5, 6}, {3, 2, 6, 5}, {0, 4, 1}},
        TrimCase{"ExactlyM", {1, 2, 3, 4, 5, 6, 7, 8}, 10.0, {}, {3, 1, 2, 0}, {4},
                 {3, 1, 2, 0}, {4}},
        // Every candidate below the floor: the pool's best five come back,
        // and the 0.8 rule (t = 2.4) sends column 1 (priority 2) out again.
        TrimCase{"FloorTakesAllThenRefill", {1, 2, 3, 4, 5, 6, 7, 8}, 10.0, {1, 1, 1, 1},
                 {3, 1, 2, 0, 5}, {4}, {5, 4, 3, 2}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A tick limit the counter already passed: 25, the lists as given.
TEST(Lu2ActiveTrim, TickLimitPassed) {
  ActiveRun r(trim_matrix(), {0, 1, 2, 3, 4, 5, 6}, {7}, {1, 10, 9, 8, 7, 6, 5, 4});
  ticks_charge(r.clock, 1000);
  const uint64_t before = r.clock->count;
  EXPECT_EQ(r.run(0.0, 0, before - 1), 25);
  EXPECT_EQ(r.cands(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(r.pooled(), (std::vector<int32_t>{7}));
}

// ---- fill mode ----

// m singleton columns (column i in row i), every one in the candidate list.
ftest::Matrix identity(int32_t m) {
  ftest::Matrix a;
  a.m = m;
  for (int32_t i = 0; i < m; ++i) a.cols.push_back({{i}, {1.0}});
  return a;
}

struct FillCase {
  const char* name;
  int32_t m;
  int32_t unavailable;   // rows 0 .. unavailable-1 take no part
  double high;           // row priority of row m - 3 (the others 1)
  int32_t flagged;       // the row flagged in the row mask, -1 for none
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class Lu2ActiveFill : public ::testing::TestWithParam<FillCase> {};

// The flagged row keeps its column out of the crash selection; the fill then
// takes it back from the pool (stop = min(2.5 m, 2 g) is never reached).
TEST_P(Lu2ActiveFill, ExcludesTheTopOnePercentOnlyWhenSpreadIsWide) {
  const FillCase& c = GetParam();
  std::vector<int32_t> all(c.m);
  for (int32_t i = 0; i < c.m; ++i) all[i] = i;
  ActiveRun r(identity(c.m), all, {}, std::vector<double>(c.m, 1.0), std::string(c.m, 'E'));
  r.avail.assign(c.m, 1);
  for (int32_t i = 0; i < c.unavailable; ++i) r.avail[i] = 0;
  r.rowpri[c.m - 3] = c.high;
  ASSERT_EQ(r.run(0.0, 1), 0);
  for (int32_t i = 0; i < c.m; ++i) {
    EXPECT_EQ(r.rowmask[i], i == c.flagged ? 1 : 0) << "row " << i;
  }
  for (int32_t i = 0; i < c.m; ++i) EXPECT_EQ(r.avail[i], i < c.unavailable ? 0 : 1);
  // The crash selection takes every available, unflagged row's column in
  // row order; the fill adds the rest (all have priority 1).
  const int32_t g = c.m - c.unavailable;
  const std::vector<int32_t> got = r.cands();
  ASSERT_EQ(static_cast<int32_t>(got.size()), c.m);
  int32_t t = 0;
  for (int32_t i = c.unavailable; i < c.m; ++i) {
    if (i != c.flagged) EXPECT_EQ(got[t++], i);
  }
  EXPECT_EQ(t, g - (c.flagged >= 0 ? 1 : 0));
  EXPECT_TRUE(r.pooled().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lu2ActiveFill,
    ::testing::Values(FillCase{"WideSpreadHundredRows", 100, 0, 10.0, 97},
                      FillCase{"SpreadOfTwentyPercentExcludesNone", 100, 0, 1.25, -1},
                      FillCase{"SpreadJustOverTwentyPercent", 100, 0, 1.2501, 97},
                      FillCase{"FewerThanHundredAvailable", 100, 1, 10.0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Two rows: 0 and 3's crash selection covers both rows (column 0 the only
// singleton of row 0, then column 3 the best of row 1's new singletons);
// the fill up to min(2.5 m, 2 g) = 4 takes the pool's best from the end of
// its increasing-priority order, and the pool keeps that order.
TEST(Lu2ActiveFill, FillsByDecreasingPriority) {
  ftest::Matrix a;
  a.m = 2;
  a.cols = {{{0}, {1.0}},          {{1}, {1.0}},          {{0, 1}, {1.0, 2.0}},
            {{0, 1}, {2.0, 1.0}}, {{0, 1}, {1.0, 3.0}}, {{0, 1}, {3.0, 1.0}}};
  ActiveRun r(a, {0, 1, 2}, {3, 4, 5}, {3, 2, 5, 7, 6, 0.5}, "EE");
  r.avail.assign(2, 1);
  ASSERT_EQ(r.run(0.0, 1), 0);
  EXPECT_EQ(r.cands(), (std::vector<int32_t>{0, 3, 4, 2}));
  EXPECT_EQ(r.pooled(), (std::vector<int32_t>{5, 1}));
  EXPECT_EQ(r.rowmask, (std::vector<int32_t>{0, 0}));
}

// ---- failed allocations ----

// Every allocation of the shaping fails in turn (the index is built before
// arming): 1001 with the lists unchanged when the work block fails, and
// never anything but 0 or 1001; nothing leaked.
TEST(Lu2ActiveAlloc, EveryFailedAllocation) {
  for (int fill = 0; fill < 2; ++fill) {
    for (int64_t k = 1;; ++k) {
      ActiveRun r(trim_matrix(), {0, 1, 2, 3, 4, 5, 6}, {7}, {1, 10, 9, 8, 7.9, 5, 2, 0.1});
      r.avail.assign(4, 1);
      ASSERT_EQ(Engine::pool_build(r.e.env, r.lp, r.nc, r.cand.data(), r.np, r.pool.data(),
                                   kLu2ActiveTau, 0, nullptr, r.avail.data(), &r.pix, r.clock),
                0);
      r.e.alloc.arm(k, true);
      const int rc = r.run(0.0, fill);
      r.e.alloc.disarm();
      ASSERT_TRUE(rc == 0 || rc == 1001) << "k=" << k;
      if (k == 1) {
        EXPECT_EQ(rc, 1001);
        EXPECT_EQ(r.cands(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(r.pooled(), (std::vector<int32_t>{7}));
      }
      EXPECT_EQ(r.avail, (std::vector<int32_t>(4, 1))) << "k=" << k;
      if (r.e.alloc.injected == 0) break;
    }
  }
}

}  // namespace
