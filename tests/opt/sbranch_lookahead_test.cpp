// The lookahead of the strong-branching trial loop, driven by scripted
// children: thresholds and unknown estimates at set-up, directions closed by
// another candidate's optimal child, low-score candidates passed over, the
// stop after `lookahead` candidates without a better score, the preferred
// direction, and the values left by completion — in both objective senses.
#include "simplex/sbranch_lookahead.h"

#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "../runtime/test_allocator.h"
#include "mip/branch_score.h"
#include "mip/sos.h"
#include "runtime/ticks.h"
#include "varno.h"

namespace {

constexpr double kRoot = 5.0;
constexpr double kRootX = 2.5;  // every column's root value
constexpr double kEprhs = 1e-6;
constexpr double kEpopt = 1e-6;

// A column of the child's solution moved into another candidate's branch.
struct Moved {
  int32_t cand, dir, col;
  double value;
};

struct Scenario {
  const char* name;
  int32_t count;
  const char* preferred;             // NULL: none
  int32_t lookahead;
  std::vector<double> down_gain;     // child's gain per candidate
  std::vector<double> up_gain;
  std::vector<Moved> moved;
  const char* trials;                // expected trial order
  std::vector<double> final_down;    // expected gains after completion
  std::vector<double> final_up;
  std::vector<int32_t> down_count;   // expected counts
  std::vector<int32_t> up_count;
};

std::ostream& operator<<(std::ostream& os, const Scenario& s) { return os << s.name; }

struct Env {
  TestAllocator alloc;
  VRNENV env = nullptr;
  Env() {
    int status = -1;
    env = VRNEopenVARNOallocator(alloc.get(), &status);
    EXPECT_EQ(status, 0);
  }
  ~Env() { EXPECT_EQ(VRNcloseVARNO(&env), 0); }
};

SbLookahead lookahead_over(const int32_t* ind, int32_t n, double* down, double* up, int32_t* dc,
                           int32_t* uc, int sense) {
  SbLookahead la;
  la.ind = ind;
  la.count = n;
  la.down = down;
  la.up = up;
  la.down_count = dc;
  la.up_count = uc;
  la.root = kRoot;
  la.sense = sense;
  return la;
}

// The child's count of integer infeasibilities: distinct per trial.
int32_t child_count(int32_t cand, int dir) { return 10 * cand + dir + 1; }

class LookaheadRun : public ::testing::TestWithParam<std::tuple<Scenario, int>> {};

TEST_P(LookaheadRun, TrialsAndValues) {
  const Scenario& s = std::get<0>(GetParam());
  const int sense = std::get<1>(GetParam());
  const int32_t n = s.count;
  Env e;
  std::vector<int32_t> ind(n), dcount(n, -1), ucount(n, -1);
  for (int32_t i = 0; i < n; ++i) ind[i] = i;
  std::vector<double> down(n, kRoot), up(n, kRoot), rootx(n, kRootX);
  SbLookahead la =
      lookahead_over(ind.data(), n, down.data(), up.data(), dcount.data(), ucount.data(), sense);
  la.preferred = s.preferred;
  la.lookahead = s.lookahead;
  detclock ticks{0, 0};
  ASSERT_EQ(sbla_setup(e.env, &la, n, rootx.data(), nullptr, nullptr, kEprhs, &ticks), 0);
  const double cutoff = sense * 1e30;
  std::string trials;
  int32_t c = -1;
  int dir = 0;
  while (sbla_next(&la, &c, &dir, &ticks)) {
    ASSERT_LT(trials.size(), 200u) << "the scan does not end";
    trials += (trials.empty() ? "" : " ") + std::to_string(c) + (dir == kSbranchDown ? "D" : "U");
    const double gain = dir == kSbranchDown ? s.down_gain[c] : s.up_gain[c];
    std::vector<double> x(rootx);
    x[ind[c]] = dir == kSbranchDown ? 2.0 : 3.0;
    for (const Moved& m : s.moved)
      if (m.cand == c && m.dir == dir) x[m.col] = m.value;
    sbla_update(&la, c, dir, kRoot + sense * gain, child_count(c, dir), x.data(), kEpopt, &ticks);
    if (dcount[c] != -1 && ucount[c] != -1 && sbla_stop(&la, c, down[c], up[c], cutoff, n)) break;
  }
  sbla_complete(&la);
  sbla_free(e.env, &la);
  EXPECT_EQ(trials, s.trials);
  for (int32_t i = 0; i < n; ++i) {
    EXPECT_EQ(down[i], kRoot + sense * s.final_down[i]) << "down " << i;
    EXPECT_EQ(up[i], kRoot + sense * s.final_up[i]) << "up " << i;
  }
  EXPECT_EQ(dcount, s.down_count);
  EXPECT_EQ(ucount, s.up_count);
}

const Scenario kScenarios[] = {
    // 0D ends at the root objective with column 1 at 2: candidate 1's down
    // direction is done without a solve of its own, with 0D's count.
    {"RootChildClosesDown", 2, nullptr, 10, {0, 9}, {4, 3}, {{0, 0, 1, 2.0}}, "0D 0U 1U",
     {0, 0}, {4, 3}, {1, 1}, {2, 12}},
    // Candidate 0's children give candidate 2 finite estimates with score
    // about 1; after candidate 1 scores about 100 it is passed over and
    // both its directions end at the root objective.
    {"LowScorePassedOver", 3, nullptr, 10, {1, 10, 9}, {1, 10, 9},
     {{0, 0, 2, 2.0}, {0, 1, 2, 3.0}}, "0D 0U 1D 1U", {1, 10, 0}, {1, 10, 0}, {1, 11, -1},
     {2, 12, -1}},
    // Candidate 2 scores best, candidate 4 only ties it: after candidate 5
    // the run ends and 6..9 keep the root objective.
    {"LookaheadThreeOfTen", 10, nullptr, 3, {1, 2, 5, 3, 5, 1, 2, 3, 4, 9},
     {1, 2, 5, 3, 5, 1, 2, 3, 4, 9}, {}, "0D 0U 1D 1U 2D 2U 3D 3U 4D 4U 5D 5U",
     {1, 2, 5, 3, 5, 1, 0, 0, 0, 0}, {1, 2, 5, 3, 5, 1, 0, 0, 0, 0},
     {1, 11, 21, 31, 41, 51, -1, -1, -1, -1}, {2, 12, 22, 32, 42, 52, -1, -1, -1, -1}},
    // Fewer candidates than the lookahead: no stop.
    {"LookaheadNotBelowCount", 3, nullptr, 3, {1, 5, 1}, {1, 5, 1}, {}, "0D 0U 1D 1U 2D 2U",
     {1, 5, 1}, {1, 5, 1}, {1, 11, 21}, {2, 12, 22}},
    // Candidate 2's down is closed by 1D at the root and its up estimate
    // (gain 1) scores far below candidate 0: preferred 'B' takes it again.
    {"PreferredBothTakenAgain", 3, "  B", 10, {10, 0, 9}, {10, 1, 7},
     {{1, 0, 2, 2.0}, {1, 1, 2, 3.0}}, "0D 0U 1D 1U 2U", {10, 0, 0}, {10, 1, 7}, {1, 11, 11},
     {2, 12, 22}},
    {"NoPreferencePassedOver", 3, nullptr, 10, {10, 0, 9}, {10, 1, 7},
     {{1, 0, 2, 2.0}, {1, 1, 2, 3.0}}, "0D 0U 1D 1U", {10, 0, 0}, {10, 1, 0}, {1, 11, 11},
     {2, 12, -1}},
    // With both directions open the preferred one goes first.
    {"PreferredUpFirst", 2, "UD", 10, {1, 2}, {2, 1}, {}, "0U 0D 1D 1U", {1, 2}, {2, 1},
     {1, 11}, {2, 12}},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, LookaheadRun,
                         ::testing::Combine(::testing::ValuesIn(kScenarios),
                                            ::testing::Values(1, -1)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) > 0 ? "Min" : "Max");
                         });

TEST(SbranchLookahead, SetupThresholdsEstimatesAndWork) {
  Env e;
  // Columns: 0 plain, 1 SOS member, 2 controls an indicator, 3 negative.
  const int32_t ind[] = {0, 1, 2, 3};
  const double x[] = {2.5, 2.5, 2.5, -0.5};
  const unsigned char indicator[] = {0, 0, 1, 0};
  int64_t begins[] = {0, 2};
  int32_t members[] = {1, 4};
  vrnsos sos{1, nullptr, begins, members, nullptr, nullptr};
  for (const int sense : {1, -1}) {
    double down[4], up[4];
    int32_t dc[4] = {-1, -1, -1, -1}, uc[4] = {-1, -1, -1, -1};
    SbLookahead la = lookahead_over(ind, 4, down, up, dc, uc, sense);
    detclock ticks{0, 0};
    ASSERT_EQ(sbla_setup(e.env, &la, 5, x, &sos, indicator, kEprhs, &ticks), 0);
    const double dthr[] = {2.000001, -1e20, -1e20, -0.999999};
    const double uthr[] = {2.999999, 1e20, 1e20, -1e-6};
    for (int i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(la.down_threshold[i], dthr[i]) << i;
      EXPECT_DOUBLE_EQ(la.up_threshold[i], uthr[i]) << i;
      EXPECT_EQ(down[i], sense * 1e75);
      EXPECT_EQ(up[i], sense * 1e75);
    }
    EXPECT_EQ(la.down_threshold[0], 2.0 + kEprhs);
    EXPECT_EQ(la.up_threshold[0], 3.0 - kEprhs);
    EXPECT_EQ(ticks.count, uint64_t{5 + 2 * 2 + 7 * 4});
    EXPECT_EQ(la.scan_best, -1e75);
    EXPECT_EQ(la.stop_best_index, -1);
    sbla_free(e.env, &la);
  }
}

TEST(SbranchLookahead, SetupOutOfMemoryLeavesNothing) {
  Env e;
  const int32_t ind[] = {0};
  const double x[] = {0.5};
  double down[1], up[1];
  int32_t dc[1] = {-1}, uc[1] = {-1};
  SbLookahead la = lookahead_over(ind, 1, down, up, dc, uc, 1);
  detclock ticks{0, 0};
  const int64_t live = e.alloc.live;
  e.alloc.arm(1, true);
  EXPECT_EQ(sbla_setup(e.env, &la, 1, x, nullptr, nullptr, kEprhs, &ticks), 1001);
  e.alloc.disarm();
  EXPECT_EQ(la.block, nullptr);
  EXPECT_EQ(e.alloc.live, live);
}

// The stop rule alone: a value at the cutoff makes its candidate the best.
TEST(SbranchLookahead, StopRuleCutoffAndScores) {
  struct Step {
    int32_t i;
    double d, u;
    bool ends;
    int32_t best;
  };
  const Step steps[] = {
      {0, 1.0, 1.0, false, 0},   // score (1 + 1e-6)^2
      {1, 0.5, 0.5, false, 0},
      {2, 100.0, 0.0, false, 2},  // reaches the cutoff 100
      {3, 3.0, 3.0, false, 3},
      {4, 3.0, 3.0, false, 3},   // a tie is no better
      {5, 2.0, 2.0, false, 3},
      {6, 1.0, 1.0, true, 3},
  };
  SbLookahead la;
  la.root = 0.0;
  la.sense = 1;
  la.lookahead = 3;
  for (const Step& st : steps) {
    EXPECT_EQ(sbla_stop(&la, st.i, st.d, st.u, 100.0, 10), st.ends) << st.i;
    EXPECT_EQ(la.stop_best_index, st.best) << st.i;
  }
  EXPECT_EQ(la.stop_best_score, branch_score_product(3.0, 3.0));
}

TEST(BranchScore, ProductAndThreshold) {
  EXPECT_EQ(branch_score_product(-2.0, 3.0), 1e-6 * (3.0 + 1e-6));
  EXPECT_EQ(branch_score_product(2.0, 3.0), (2.0 + 1e-6) * (3.0 + 1e-6));
  EXPECT_EQ(branch_score_threshold(10.0), 9.0 - 1.002001e-6);
}

}  // namespace
