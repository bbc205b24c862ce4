// The phase-2 dual ratio tests (block test and sorted variant) on one-row
// fixtures: outcomes worked out by hand for the edge cases, tie-breaks,
// the tiny-pivot repeat, cost shifting, the forced verdict, a long step on
// a few hundred breakpoints against a sort-and-walk reference, and a row of
// 10^5 equal ratios.
#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <random>

#include "ratio_fixture.h"

namespace {

struct Entry {
  int j;
  double a;
  double d;
  int status = 0;
};

struct DualCaseRatioDual {
  const char* name;
  std::vector<std::pair<double, double>> bounds;
  std::vector<Entry> row;
  char dir;
  double max_step;
  double slope;
  int flip_allowed;
  int status;
  int enter;
  double step;
  double obj;
  std::vector<int> flips;
};

const DualCaseRatioDual kDualCases[] = {
    {"EmptyRowIsDualUnbounded", {{0, 1}}, {}, 'I', 1e75, 1.0, 1, 2, -1, 1e75, 1e75, {}},
    {"EmptyRowStopsAtTheMaximumStep", {{0, 1}}, {}, 'I', 3.0, 2.0, 1, 0, -1, 3.0, 6.0, {}},
    {"CandidatesBelow1e9CountAsNone",
     {{0, 1}},
     {{0, 5e-10, 1.0}},
     'I',
     1e75,
     1.0,
     1,
     2,
     -1,
     1e75,
     1e75,
     {}},
    {"WrongSignOnlyIsNoCandidate",
     {{0, 1}},
     {{0, -1.0, 1.0}},
     'I',
     4.0,
     1.0,
     1,
     0,
     -1,
     4.0,
     4.0,
     {}},
    {"TwoBoxedBlocksFlipThenAFreeOneEnters",
     {{0, 1}, {0, 2}, {0, kInf}},
     {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}},
     'I',
     1e75,
     10.0,
     1,
     0,
     2,
     3.0,
     26.0,
     {0, 1}},
    {"FlipsOfTheFinalBlockAreNotReported",
     {{0, 1}, {0, 100}},
     {{0, 1, 1}, {1, 1, 2}},
     'I',
     1e75,
     10.0,
     1,
     0,
     1,
     2.0,
     19.0,
     {0}},
    {"TheMaximumStepEndsThePassing",
     {{0, 1}, {0, kInf}},
     {{0, 1, 1}, {1, 1, 3}},
     'I',
     2.0,
     10.0,
     1,
     0,
     -1,
     2.0,
     19.0,
     {0}},
    {"AllPassedTheLastGoodFallbackEnters",
     {{0, 1}, {0, 1}},
     {{0, 1, 1}, {1, 1, 2}},
     'I',
     1e75,
     10.0,
     1,
     0,
     1,
     2.0,
     19.0,
     {0}},
    {"AFixedVariableFlipsWithoutLoweringTheSlope",
     {{1, 1}, {0, kInf}},
     {{0, 1, 1}, {1, 1, 2}},
     'I',
     1e75,
     5.0,
     1,
     0,
     1,
     2.0,
     10.0,
     {0}},
    {"ASmallSlopeSelectsWithoutFlipping",
     {{0, 1}, {0, kInf}},
     {{0, 1, 1}, {1, 1, 2}},
     'I',
     1e75,
     1e-7,
     1,
     0,
     0,
     1.0,
     1e-7,
     {}},
    {"NoFlippingWhenNotAllowed",
     {{0, 1}, {0, kInf}},
     {{0, 1, 1}, {1, 1, 2}},
     'I',
     1e75,
     10.0,
     0,
     0,
     0,
     1.0,
     10.0,
     {}},
    {"DecreaseMirrorsTheSigns",
     {{0, 1}, {0, kInf}},
     {{0, -1, 1}, {1, -1, 3}},
     'D',
     1e75,
     10.0,
     1,
     0,
     1,
     3.0,
     28.0,
     {0}},
    {"ATinyPivotIsRefused",
     {{0, kInf}, {0, kInf}},
     {{0, 5e-9, 1}, {1, -1.0, 1}},
     'I',
     1e75,
     1.0,
     1,
     9003,
     0,
     1.0 / 5e-9,
     1.0 / 5e-9,
     {}},
    {"CandidatesTinyAgainstTheRowAreUnbounded",
     {{0, kInf}, {0, kInf}},
     {{0, 1e-8, 1}, {1, -1e6, 1}},
     'I',
     1e75,
     1.0,
     1,
     2,
     0,
     1e8,
     1e8,
     {}},
};

void PrintTo(const DualCaseRatioDual& c, std::ostream* os) { *os << c.name; }

class DualRatio : public ::testing::TestWithParam<DualCaseRatioDual> {};

TEST_P(DualRatio, Outcome) {
  const DualCaseRatioDual& c = GetParam();
  RatioRow f(c.bounds);
  for (const Entry& x : c.row) f.put(x.j, x.a, x.d, x.status);
  f.dws->flip_allowed = c.flip_allowed;
  const int st =
      dual_ratio_test(f.e.env, f.dws, f.lp, c.dir, nullptr, &f.row, c.max_step, c.slope, nullptr);
  EXPECT_EQ(st, c.status);
  EXPECT_EQ(f.dws->result_index, c.enter);
  EXPECT_NEAR(f.dws->step, c.step, 1e-12 * fmax(1.0, fabs(c.step)));
  EXPECT_NEAR(f.dws->obj_change, c.obj, 1e-12 * fmax(1.0, fabs(c.obj)));
  if (c.flip_allowed) EXPECT_EQ(f.flips(), c.flips);
  EXPECT_EQ(f.dws->leave_status, 1);
  for (int k = 0; k < f.dws->capacity; ++k) ASSERT_EQ(f.dws->mark[k], 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DualRatio, ::testing::ValuesIn(kDualCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DualRatio, AWorkspaceIsOneBlockOrNone) {
  SpxEnv e;
  e.alloc.arm(1, false);
  int st = 0;
  vrnratiotest* ws = ratio_ws_create(e.env, 10, &st);
  e.alloc.disarm();
  EXPECT_EQ(st, 1001);
  EXPECT_EQ(ws, nullptr);
  ws = ratio_ws_create(e.env, 10, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(ws->flip_allowed, 1);
  EXPECT_EQ(ws->weight_columns, -1);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(ws->mark[k], 0);
  ratio_ws_free(e.env, &ws);
  EXPECT_EQ(ws, nullptr);
}

TEST(DualRatio, CopyingFlipsNeedsFlippingAllowed) {
  RatioRow f({{0, 1}, {0, kInf}});
  f.put(0, 1, 1);
  f.put(1, 1, 3);
  ASSERT_EQ(dual_ratio_test(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 1e75, 10, nullptr), 0);
  ASSERT_EQ(f.dws->flip_start, 1);
  f.dws->flip_allowed = 0;
  EXPECT_TRUE(f.flips().empty());
}

// Equal ratio and |a|: a slack (0.4999) beats a one-nonzero column (0.5), a
// continuous column an integer one, otherwise the earlier listed wins.
TEST(DualRatio, TiesBetweenEqualCandidates) {
  {
    RatioRow f({{0, kInf}});
    f.put(0, 1, 1);
    f.put(f.slack, 1, 1);
    ASSERT_EQ(dual_ratio_test(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 1e75, 1e-7, nullptr), 0);
    EXPECT_EQ(f.dws->result_index, f.slack);
  }
  {
    RatioRow f({{0, kInf}, {0, kInf}});
    ASSERT_EQ(mip_ctype_create(f.e.env, f.lp), 0);
    f.lp->data->ctype[0] = 'I';
    f.put(0, 1, 1);
    f.put(1, 1, 1);
    ASSERT_EQ(dual_ratio_test(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 1e75, 1e-7, nullptr), 0);
    EXPECT_EQ(f.dws->result_index, 1);
  }
  {
    RatioRow f({{0, kInf}, {0, kInf}});
    f.put(1, 1, 1);
    f.put(0, 1, 1);
    ASSERT_EQ(dual_ratio_test(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 1e75, 1e-7, nullptr), 0);
    EXPECT_EQ(f.dws->result_index, 1);
  }
  {
    // A sparser column wins at equal |a|: 3 nonzeros weigh 2.5, 1 weighs 0.5.
    RatioRow f({{0, kInf}, {0, kInf}});
    const int32_t counts[] = {3, 1, 1};
    f.dws->column_counts = counts;
    f.put(0, 1, 1);
    f.put(1, 1, 1);
    ASSERT_EQ(dual_ratio_test(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 1e75, 1e-7, nullptr), 0);
    EXPECT_EQ(f.dws->result_index, 1);
  }
}

// The first sweep's Harris bound comes from a pivot of 1e-11 (below 1e-10
// of the largest): the repeat drops it, and the large pivot enters. Without
// the repeat the tiny one would have been the only member of the block.
TEST(DualRatio, ATinyPivotBoundCausesOneRepeat) {
  RatioRow f({{0, kInf}, {0, kInf}});
  f.no_shifting();
  f.put(0, 1e-11, -1e-5);
  f.put(1, 1.0, 1.0);
  EXPECT_EQ(dual_ratio_test(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 1e75, 1e-7, nullptr), 0);
  EXPECT_EQ(f.dws->result_index, 1);
  EXPECT_EQ(f.dws->cand_count, 1);
  EXPECT_EQ(f.dws->step, 1.0);
}

// A negative step is answered by a cost shift of the entering variable
// (d = -1 becomes 0, the working cost moves by the same amount) and the
// test passes again; without shifting it is refused unless forced.
TEST(DualRatio, ANegativeStepShiftsTheCost) {
  RatioRow f({{0, kInf}});
  f.put(0, 1.0, -1.0);
  const double cost = f.lp->dual->cost[0];
  EXPECT_EQ(dual_ratio_test(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 1e75, 1.0, nullptr), 0);
  EXPECT_EQ(f.dws->result_index, 0);
  EXPECT_EQ(f.dws->step, 0.0);
  EXPECT_EQ(f.lp->sol->dj[0], 0.0);
  EXPECT_EQ(f.lp->dual->cost[0], cost + 1.0);
  EXPECT_EQ(f.lp->dual->perturb.shifts, 1);
}

TEST(DualRatio, ForcedAcceptsAStepThatLowersTheObjective) {
  for (int forced : {0, 1}) {
    RatioRow f({{0, kInf}});
    f.no_shifting();
    f.put(0, 1.0, -1.0);
    f.dws->forced = forced;
    f.dws->flip_allowed = 0;
    EXPECT_EQ(dual_ratio_test(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 1e75, 1.0, nullptr),
              forced ? 0 : 9003);
    EXPECT_EQ(f.dws->result_index, 0);
    EXPECT_EQ(f.dws->step, -1.0);
    EXPECT_EQ(f.dws->obj_change, -1.0);
  }
}

// Sort-and-walk reference of the long step with distinct breakpoints: pass
// boxed breakpoints in ratio order while the rate stays positive.
struct LongStep {
  int enter = -1;
  long double step = 0, obj = 0;
  std::vector<int> flips;
};

LongStep reference_long_step(const std::vector<Entry>& cands,
                             const std::vector<std::pair<double, double>>& bounds, double slope) {
  std::vector<Entry> c = cands;
  std::sort(c.begin(), c.end(),
            [](const Entry& x, const Entry& y) { return x.d / x.a < y.d / y.a; });
  LongStep r;
  long double rate = slope, last = 0;
  for (size_t k = 0; k < c.size(); ++k) {
    const long double ratio = static_cast<long double>(c[k].d) / c[k].a;
    r.obj += rate * (ratio - last);
    last = ratio;
    const auto& b = bounds[c[k].j];
    const bool boxed = b.first > -1e20 && b.second < 1e20;
    const long double after = boxed ? rate - (b.second - b.first) * c[k].a : -1;
    if (after <= 0 || k + 1 == c.size()) {
      r.enter = c[k].j;
      r.step = ratio;
      return r;
    }
    r.flips.push_back(c[k].j);
    rate = after;
  }
  return r;
}

class LongStepRandom : public ::testing::TestWithParam<int> {};

TEST_P(LongStepRandom, BlockAndSortedTestsMatchTheReference) {
  std::mt19937 gen(GetParam());
  const int n = 300;
  std::vector<std::pair<double, double>> bounds(n);
  std::vector<Entry> cands, row;
  std::vector<int> order(n);
  for (int j = 0; j < n; ++j) order[j] = j;
  std::shuffle(order.begin(), order.end(), gen);
  std::uniform_real_distribution<double> ua(0.2, 2.0), ur(0.1, 3.0);
  double total = 0;
  for (int j = 0; j < n; ++j) {
    bounds[j] = gen() % 8 == 0 ? std::make_pair(0.0, kInf) : std::make_pair(0.0, ur(gen));
    const double a = ua(gen);
    const double ratio = 0.01 * (order[j] + 1);  // distinct, 1e-2 apart
    if (j % 7 == 3) {
      row.push_back({j, -a, ratio * a});  // wrong sign
    } else {
      row.push_back({j, a, ratio * a});
      cands.push_back(row.back());
      if (bounds[j].second < 1e20) total += (bounds[j].second - bounds[j].first) * a;
    }
  }
  const double slope = 0.37 * total + 0.5;
  const LongStep ref = reference_long_step(cands, bounds, slope);
  for (int sorted : {0, 1}) {
    RatioRow f(bounds);
    for (const Entry& x : row) f.put(x.j, x.a, x.d);
    if (sorted) f.dws->sort_below_iterations = 1;
    ASSERT_EQ(dual_ratio_test(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 1e75, slope, nullptr), 0)
        << "sorted " << sorted;
    EXPECT_EQ(f.dws->result_index, ref.enter) << "sorted " << sorted;
    EXPECT_NEAR(f.dws->step, static_cast<double>(ref.step), 1e-12);
    EXPECT_NEAR(f.dws->obj_change, static_cast<double>(ref.obj),
                1e-9 * fabs(static_cast<double>(ref.obj)));
    std::vector<int> got = f.flips(), want = ref.flips;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << "sorted " << sorted;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LongStepRandom, ::testing::Range(1, 9));

// 10^5 equal ratios: one block holds them all (partitioned row), and the
// test ends after one pass whether they all flip or not.
TEST(DualRatio, AHundredThousandEqualRatiosFinish) {
  const int n = 100000;
  std::vector<std::pair<double, double>> bounds(n, {0.0, 1.0});
  for (double slope : {1e-7, 2e5}) {
    RatioRow f(bounds);
    for (int j = 0; j < n; ++j) f.put(j, 1.0, 1.0);
    ASSERT_EQ(dual_ratio_test(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 1e75, slope, nullptr), 0);
    EXPECT_EQ(f.dws->result_index, 0);
    EXPECT_EQ(f.dws->step, 1.0);
    EXPECT_EQ(f.dws->flip_start, 0);
  }
}

// Sorted variant: edge cases of its own.
TEST(DualRatioSorted, ASlopeBelowTheFirstWeightFlipsNothing) {
  RatioRow f({{0, 1}, {0, 1}});
  f.put(0, 2.0, 2.0);  // ratio 1, weight 2
  f.put(1, 1.0, 3.0);  // ratio 3
  ASSERT_EQ(dual_ratio_test_sorted(f.e.env, f.dws, f.lp, 'I', &f.row, 1e75, 1.5), 0);
  EXPECT_EQ(f.dws->result_index, 0);
  EXPECT_EQ(f.dws->step, 1.0);
  EXPECT_EQ(f.dws->flip_start, 0);
  EXPECT_DOUBLE_EQ(f.dws->obj_change, 1.5);
}

TEST(DualRatioSorted, AllBoxedBelowTheSlopeIsUnboundedBeyondTheTolerance) {
  for (double extra : {1e-3, 1e-7}) {
    RatioRow f({{0, 1}, {0, 1}});
    f.put(0, 1.0, 1.0);
    f.put(1, 1.0, 2.0);
    const int st = dual_ratio_test_sorted(f.e.env, f.dws, f.lp, 'I', &f.row, 1e75, 2.0 + extra);
    // Remaining rate extra against the phase-2 feasibility tolerance 1e-6.
    EXPECT_EQ(st, extra > 1e-6 ? 2 : 0) << extra;
  }
}

TEST(DualRatioSorted, AMaximumStepBelowTheCriticalRatioOnlyFlips) {
  RatioRow f({{0, 1}, {0, 1}, {0, 1}, {0, kInf}});
  f.put(0, 1.0, 1.0);
  f.put(1, 1.0, 2.0);
  f.put(2, 1.0, 3.0);
  f.put(3, 1.0, 4.0);
  ASSERT_EQ(dual_ratio_test_sorted(f.e.env, f.dws, f.lp, 'I', &f.row, 2.5, 10.0), 0);
  EXPECT_EQ(f.dws->result_index, -1);
  EXPECT_EQ(f.dws->step, 2.5);
  std::vector<int> got = f.flips();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int>{0, 1}));
  // Rate 10 over [0, 1], 9 over [1, 2], 8 over [2, 2.5].
  EXPECT_DOUBLE_EQ(f.dws->obj_change, 23.0);
}

}  // namespace
