// The primal iteration log: summary lines of both phases with the banner
// before the first, and the detailed lines at their fixed columns (names,
// tags, bound flips, the exponent form of large objectives).
#include <gtest/gtest.h>

#include "problem/lp_scale.h"
#include "problem/lp_solget.h"
#include "simplex/primal_log.h"
#include "spx_test_env.h"

namespace {

// Rows L, R, G, E (range column 2, slacks 3 and 4, artificial 5).
struct FixturePrimalLog {
  SpxEnv e;
  VRNLP lp = nullptr;
  FixturePrimalLog() {
    Model m;
    m.obj = {1.0, -1.0};
    m.rhs = {4.0, 1.0, 2.0, 3.0};
    m.sense = "LRGE";
    m.rng = {0.0, 2.0, 0.0, 0.0};
    m.cols = {{1.0, 1.0, 1.0, 1.0}, {1.0, -1.0, 2.0, 1.0}};
    m.lb = {0.0, 0.0};
    m.ub = {10.0, 1e20};
    lp = m.load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    give_basis(e, lp, VRN_SOL_PRIMAL, {2, 3, 4, 5}, {0, 0, 1, 1, 1, 1});
    EXPECT_EQ(spx_add_artificial(lp, 3), 5);
    lp->sol->stat[5] = 1;
    give_primal_state(e, lp);
    for (int i = 0; i < 4; ++i) lp->sol->xb[i] = 0.0;
  }
  ~FixturePrimalLog() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  void at(int64_t it, int phase, double objective) {
    lp->sol->counters[VRN_SOLCNT_SIMPLEX] = it;
    lp->primal->phase = phase;
    lp->sol->objective = objective;
  }
  std::string line() {
    spx_primal_log_line(e.env, lp);
    return SpxEnv::take(e.results);
  }
  std::string detail(int32_t enter, int32_t leave) {
    lp->work->last_enter = enter;
    lp->work->last_leave = leave;
    spx_primal_log_detail(e.env, lp);
    return SpxEnv::take(e.results);
  }
};

TEST(PrimalLog, SummaryLinesWithTheBannerFirst) {
  FixturePrimalLog f;
  f.at(0, 2, 12.5);
  EXPECT_EQ(f.line(),
            "\nIteration log . . .\n"
            "Iteration:     0    Objective     =            12.500000\n");
  f.at(1, 2, -3.0);
  EXPECT_EQ(f.line(),
            "\nIteration log . . .\n"
            "Iteration:     1    Objective     =            -3.000000\n");
  f.at(2, 1, 0.25);
  EXPECT_EQ(f.line(), "Iteration:     2    Infeasibility =             0.250000\n");
}

TEST(PrimalLog, ANegativePhaseOneSlotShowsTheInfeasibilitySum) {
  FixturePrimalLog f;
  f.at(7, 1, -1.0);
  // Basic: range column 2 (bounds [0, 2]) at 3, slack 3 at -0.5, the
  // artificial at -0.25.
  f.lp->sol->xb[0] = 3.0;
  f.lp->sol->xb[1] = -0.5;
  f.lp->sol->xb[3] = -0.25;
  EXPECT_EQ(f.line(), "Iteration:     7    Infeasibility =             1.750000\n");
}

TEST(PrimalLog, DetailLinesAtFixedColumns) {
  FixturePrimalLog f;
  f.at(1, 2, 1.5);
  // Column x1 entered, the artificial of row c4 left.
  f.lp->sol->stat[0] = 1;
  std::string out = f.detail(0, 5);
  EXPECT_EQ(out,
            "\nIteration           Objective            In Variable           Out Variable\n"
            "     1               1.500000                     x1               c4 artif\n");
  // The range column of row c2 entered, slack of row c1 left; no header.
  f.at(2, 2, 123456789012.5);
  f.lp->sol->stat[2] = 1;
  out = f.detail(2, 3);
  EXPECT_EQ(out, "     2           1.234568e+11               c2 range               c1 slack\n");
  f.at(3, 2, 99999999999.0);
  out = f.detail(2, 0);
  EXPECT_EQ(out, "     3     99999999999.000000               c2 range                     x1\n");
}

TEST(PrimalLog, BoundFlipsAndPhaseOneMarks) {
  FixturePrimalLog f;
  f.at(4, 1, 2.0);
  f.lp->sol->stat[1] = 2;
  EXPECT_EQ(f.detail(1, -1),
            "     4  I            2.000000                     x2    goes to upper bound\n");
  f.lp->sol->stat[1] = 0;
  EXPECT_EQ(f.detail(1, -1),
            "     4  I            2.000000                     x2    goes to lower bound\n");
}

TEST(PrimalLog, AScaledProblemSaysScaledInPhaseOne) {
  FixturePrimalLog f;
  // Entries of very different sizes, so that the scaling takes.
  f.lp->data->matval[0] = 1024.0;
  lp_scale(f.e.env, f.lp, 1);
  ASSERT_TRUE(lp_is_scaled(f.lp));
  f.at(9, 1, 0.5);
  EXPECT_EQ(f.line(), "Iteration:     9    Scaled infeas =             0.500000\n");
  f.lp->sol->stat[1] = 2;
  EXPECT_EQ(f.detail(1, -1),
            "     9 sI            0.500000                     x2    goes to upper bound\n");
  f.at(10, 2, 0.5);
  EXPECT_EQ(f.line(), "Iteration:    10    Objective     =             0.500000\n");
}

}  // namespace
