// The primal ratio tests on small fixtures whose basis positions carry
// hand-set values and working bounds: unboundedness, the entering bound
// flip, the leaving preference, bound shifting, the verdicts, the status
// the leaving variable takes, and the long step over phase-1 breakpoints.
#include <gtest/gtest.h>
#include <math.h>

#include "ratio_fixture.h"

namespace {

struct Pos {
  int i;
  double a, x, lo, up;
};

struct PrimalCaseRatioPrimal {
  const char* name;
  std::vector<Pos> col;
  char dir;
  double slope;
  double limit;
  int status;
  int leave;
  double step;
  int leave_status;
};

// Three rows: position 0 holds the structural column (3 nonzeros, weight
// 2.5), positions 1 and 2 slacks (weight 0.4999). The entering column is
// column 0, bounds [0, 3].
const PrimalCaseRatioPrimal kPrimalCases[] = {
    {"NoBlockingEntryWithInfiniteRangeIsUnbounded",
     {{0, 1, 1, -kInf, kInf}},
     'I',
     -1,
     1e75,
     2,
     -1,
     1e75,
     1},
    {"NoBlockingEntryFlipsTheEnteringVariable", {{0, 1, 1, -kInf, kInf}}, 'I', -2, 3, 0, -1, 3, 2},
    {"ARangeShorterThanEveryBoundFlips", {{0, 1, 5, 0, kInf}}, 'I', -1, 2, 0, -1, 2, 2},
    {"DecreaseFlipsToTheLowerBound", {{0, 1, 5, -kInf, 10}}, 'D', -1, 2, 0, -1, 2, 0},
    {"TheStructuralColumnLeavesBeforeASlack",
     {{1, 1, 1, 0, kInf}, {0, 1, 1, 0, kInf}},
     'I',
     -1,
     1e75,
     0,
     0,
     1,
     0},
    {"AmongSlacksTheLargerPivotLeaves",
     {{1, 1, 1, 0, kInf}, {2, 2, 2, 0, kInf}},
     'I',
     -1,
     1e75,
     0,
     2,
     1,
     0},
    {"LeavingAtTheUpperBound", {{0, -1, 1, 0, 1.5}}, 'I', -1, 1e75, 0, 0, 0.5, 2},
    {"DecreaseBlocksAtTheUpperBound", {{0, 1, 1, 0, 1.5}}, 'D', -1, 1e75, 0, 0, 0.5, 2},
    {"ATinyPivotIsRefused",
     {{0, 5e-9, 1, 0, kInf}, {1, 1, 0, -kInf, kInf}},
     'I',
     -1,
     1e75,
     9003,
     0,
     2e8,
     0},
    {"CandidatesTinyAgainstTheColumnAreUnbounded",
     {{0, 1e-8, 1, 0, kInf}, {1, 1e6, 0, -kInf, kInf}},
     'I',
     -1,
     1e75,
     2,
     0,
     1e8,
     0},
};

void PrintTo(const PrimalCaseRatioPrimal& c, std::ostream* os) { *os << c.name; }

class PrimalRatio : public ::testing::TestWithParam<PrimalCaseRatioPrimal> {};

TEST_P(PrimalRatio, Outcome) {
  const PrimalCaseRatioPrimal& c = GetParam();
  RatioRow f({{0, 3}}, 3);
  for (const Pos& p : c.col) f.put_pos(p.i, p.a, p.x, p.lo, p.up);
  const int st = primal_ratio_test(f.e.env, f.pws, f.lp, c.dir, &f.col, 0, c.slope, c.limit);
  EXPECT_EQ(st, c.status);
  EXPECT_EQ(f.pws->result_index, c.leave);
  EXPECT_EQ(f.pws->step, c.step);
  if (st != 2) {
    EXPECT_EQ(f.pws->leave_status, c.leave_status);
    EXPECT_EQ(f.pws->obj_change, c.slope * c.step);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PrimalRatio, ::testing::ValuesIn(kPrimalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimalRatio, AFreeEnteringVariableFlipsToStatus3) {
  RatioRow f({{-kInf, kInf}}, 3);
  f.put_pos(0, 1, 1, -kInf, kInf);
  ASSERT_EQ(primal_ratio_test(f.e.env, f.pws, f.lp, 'I', &f.col, 0, -1, 4), 0);
  EXPECT_EQ(f.pws->result_index, -1);
  EXPECT_EQ(f.pws->leave_status, 3);
}

// A basic value 1e-4 below its lower bound blocks at a negative step: its
// working bound (and the primal state's copy) moves to the value and the
// test repeats with a zero step. Without shifting the step is refused,
// unless forced.
TEST(PrimalRatio, ANegativeStepShiftsTheBlockingBound) {
  RatioRow f({{0, 3}}, 3);
  f.put_pos(0, 1, -1e-4, 0, kInf);
  ASSERT_EQ(primal_ratio_test(f.e.env, f.pws, f.lp, 'I', &f.col, 0, -1, 1e75), 0);
  EXPECT_EQ(f.pws->result_index, 0);
  EXPECT_EQ(f.pws->step, 0.0);
  EXPECT_EQ(f.lp->sol->lbb[0], -1e-4);
  EXPECT_EQ(f.lp->primal->lb[f.n], -1e-4);
  EXPECT_EQ(f.lp->primal->perturb.shifts, 1);
  for (int forced : {0, 1}) {
    RatioRow g({{0, 3}}, 3);
    g.no_shifting();
    g.put_pos(0, 1, -1e-4, 0, kInf);
    g.pws->forced = forced;
    EXPECT_EQ(primal_ratio_test(g.e.env, g.pws, g.lp, 'I', &g.col, 0, -1, 1e75), forced ? 0 : 9003);
    EXPECT_EQ(g.pws->step, -1e-4);
  }
}

// Phase 1. The primal state's full bounds of the structural basic column
// are [0, 4]; the slack positions have [0, inf).
struct Bp {
  int i;
  double a, x, lo, up, p1cost;
};

struct BreakpointCase {
  const char* name;
  std::vector<Bp> col;
  int artificial_at_1;
  double slope;
  double limit;
  int leave;
  double step;
  double obj;
  int leave_status;
  std::vector<int> flips;
};

const BreakpointCase kBreakpointCases[] = {
    {"FeasibleCandidatesLetTheFirstBlockDecide",
     {{0, 1, 1, 0, kInf, 0}, {1, 1, 2, 0, kInf, 0}},
     0,
     -0.5,
     1e75,
     0,
     1,
     -0.5,
     0,
     {0}},
    // Position 0 lies 1 below its full lower bound: feasible after a step
    // of 1, at its far bound 4 after 5, then excluded; slack 1 ends the
    // passing at 20, where the rate reaches 0.
    {"AnInfeasibleBoxedVariablePassesTwice",
     {{0, -1, -1, -kInf, 0, -1}, {1, 3, 60, 0, kInf, 0}},
     0,
     -5,
     1e75,
     1,
     20,
     -5 * (1 + 1e-6) - 4 * 4 - 3 * (20 - 5 - 1e-6),
     0,
     {0, 0, 1}},
    {"AnEnteringLimitBelowTheNextBreakpointFlips",
     {{0, -1, -1, -kInf, 0, -1}, {1, 3, 60, 0, kInf, 0}},
     0,
     -5,
     3,
     -1,
     3,
     -5 * (1 + 1e-6) - 4 * (3 - 1 - 1e-6),
     2,
     {0}},
    {"AnArtificialCountsTwice",
     {{1, 1, 1, 0, kInf, 0}, {2, 1, 2, 0, kInf, 0}},
     1,
     -1.5,
     1e75,
     1,
     1,
     -1.5,
     0,
     {1}},
};

void PrintTo(const BreakpointCase& c, std::ostream* os) { *os << c.name; }

class PrimalBreakpoints : public ::testing::TestWithParam<BreakpointCase> {};

TEST_P(PrimalBreakpoints, Outcome) {
  const BreakpointCase& c = GetParam();
  RatioRow f({{0, 3}}, 3);
  f.lp->primal->lb[f.n] = 0;
  f.lp->primal->ub[f.n] = 4;
  // Every row has its slack, so no artificial column can be added; the
  // test reads only the header, where an index at or beyond the slack
  // columns names an artificial.
  if (c.artificial_at_1) f.lp->sol->head[1] = f.lp->data->slack_end;
  for (const Bp& p : c.col) {
    f.put_pos(p.i, p.a, p.x, p.lo, p.up);
    f.lp->sol->cb[p.i] = p.p1cost;  // phase 1 keeps its costs in c_B
  }
  ASSERT_EQ(primal_ratio_test_breakpoints(f.e.env, f.pws, f.lp, 'I', &f.col, 0, c.slope, c.limit),
            0);
  EXPECT_EQ(f.pws->result_index, c.leave);
  EXPECT_EQ(f.pws->step, c.step);
  EXPECT_NEAR(f.pws->obj_change, c.obj, 1e-12 * fabs(c.obj));
  EXPECT_EQ(f.pws->leave_status, c.leave_status);
  std::vector<int> flips(2 * f.pws->capacity);
  flips.resize(ratio_ws_copy_primal_flips(f.pws, flips.data()));
  EXPECT_EQ(flips, c.flips);
  for (int k = 0; k < f.pws->capacity; ++k) ASSERT_EQ(f.pws->mark[k], 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PrimalBreakpoints, ::testing::ValuesIn(kBreakpointCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
