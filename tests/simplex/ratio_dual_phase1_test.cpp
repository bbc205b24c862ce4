// The dual ratio test of dual phase 1 on one-row fixtures: blocks pass
// while the auxiliary rate stays above 1e-6, free variables count twice,
// the flip switch and the single-candidate case.
#include <gtest/gtest.h>
#include <math.h>

#include "ratio_fixture.h"

namespace {

struct P1Entry {
  int j;
  double a;
  double d;
  int box_upper = 0;  // 0: feasible end (may fall), 1: far end
  int status = 0;
};

struct Phase1Case {
  const char* name;
  std::vector<P1Entry> row;
  char dir;
  double slope;
  int flip_allowed;
  int free_cols;
  int enter;
  double step;
  double obj;
};

// Rates: a block of total width N lowers the rate by N; v sums the rate
// times each stretch (the Harris bounds add 1e-6 per passed block).
const Phase1Case kPhase1Cases[] = {
    {"ASingleCandidateIsOneBlock", {{0, 1, 1}}, 'I', 10, 1, 0, 0, 1.0, 10.0},
    {"ARateAboveThroughEveryBlockTakesTheLastBlock",
     {{0, 1, 1}, {1, 1, 2}},
     'I',
     10,
     1,
     0,
     1,
     2.0,
     19.0},
    {"WithoutFlippingTheFirstBlockDecides", {{0, 1, 1}, {1, 1, 2}}, 'I', 10, 0, 0, 0, 1.0, 10.0},
    {"AFreeVariableLowersTheRateTwice", {{0, 1, 1, 0, 3}, {1, 1, 2}}, 'I', 1.5, 1, 1, 0, 1.0, 1.5},
    {"WithoutFreeVariablesItCountsOnce", {{0, 1, 1, 0, 3}, {1, 1, 2}}, 'I', 1.5, 1, 0, 1, 2.0, 2.0},
    {"AnInfeasibleReducedCostRisesToZero", {{0, -1, -1, 1}}, 'I', 3, 1, 0, 0, 1.0, 3.0},
    {"DecreaseMirrorsTheFlags", {{0, -1, 1}, {1, 1, -1, 1}}, 'D', 0.5, 1, 0, 0, 1.0, 0.5},
};

void PrintTo(const Phase1Case& c, std::ostream* os) { *os << c.name; }

class DualRatioPhase1 : public ::testing::TestWithParam<Phase1Case> {};

TEST_P(DualRatioPhase1, Outcome) {
  const Phase1Case& c = GetParam();
  RatioRow f({{0, 5}, {0, 5}});
  for (const P1Entry& x : c.row) {
    f.put(x.j, x.a, x.d, x.status);
    f.lp->dual->box_lower[x.j] = !x.box_upper;
    f.lp->dual->box_upper[x.j] = x.box_upper;
  }
  f.lp->work->free_cols = c.free_cols;
  f.dws->flip_allowed = c.flip_allowed;
  ASSERT_EQ(dual_ratio_test_phase1(f.e.env, f.dws, f.lp, c.dir, nullptr, &f.row, 1e75, c.slope), 0);
  EXPECT_EQ(f.dws->result_index, c.enter);
  EXPECT_EQ(f.dws->step, c.step);
  EXPECT_NEAR(f.dws->obj_change, c.obj, 1e-5);
  for (int k = 0; k < f.dws->capacity; ++k) ASSERT_EQ(f.dws->mark[k], 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DualRatioPhase1, ::testing::ValuesIn(kPhase1Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DualRatioPhase1, TheFlipPositionsNameEveryExaminedCandidate) {
  RatioRow f({{0, 5}, {0, 5}});
  f.put(0, 1, 1);
  f.put(1, 1, 2);
  f.lp->dual->box_lower[0] = f.lp->dual->box_lower[1] = 1;
  ASSERT_EQ(dual_ratio_test_phase1(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 1e75, 10), 0);
  std::vector<int> vars(4);
  vars.resize(ratio_ws_copy_flip_positions(f.dws, vars.data()));
  EXPECT_EQ(vars, (std::vector<int>{0, 1}));
}

TEST(DualRatioPhase1, NoCandidateStopsAtTheMaximumStep) {
  RatioRow f({{0, 5}});
  f.put(0, 1, 1);  // neither flag: not a candidate
  EXPECT_EQ(dual_ratio_test_phase1(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 1e75, 2), 2);
  EXPECT_EQ(dual_ratio_test_phase1(f.e.env, f.dws, f.lp, 'I', nullptr, &f.row, 4, 2), 0);
  EXPECT_EQ(f.dws->result_index, -1);
  EXPECT_EQ(f.dws->obj_change, 8.0);
}

}  // namespace
