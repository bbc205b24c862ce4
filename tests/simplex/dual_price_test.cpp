// Leaving-row choice of the dual simplex with the plain and the weighted
// record: the direct scan up to 200 rows and the candidate structure with
// its multipliers above, flags, the cost-shift priority, the phase-1 row or
// column decision, and incremental refreshes against a rebuild.
#include <gtest/gtest.h>

#include <math.h>

#include <random>

#include "simplex/dual_price.h"
#include "spx_test_env.h"

namespace {

// m 'L' rows over one column, the slack basis, basic values set by hand.
struct PriceFixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  explicit PriceFixture(int m, int kind) {
    Model md;
    md.obj = {1.0};
    md.rhs.assign(m, 1.0);
    md.sense.assign(m, 'L');
    md.cols = {std::vector<double>(m, 1.0)};
    md.lb = {0.0};
    md.ub = {4.0};
    lp = md.load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    std::vector<int> head, stat(lp->data->slack_end, 0);
    for (int i = 0; i < m; ++i) head.push_back(1 + i);
    for (int j : head) stat[j] = 1;
    give_basis(e, lp, VRN_SOL_DUAL, head, stat);
    give_dual_state(e, lp);
    lp->dual->pricing = kind;
    EXPECT_EQ(dual_price_setup(e.env, lp), 0);
    for (int i = 0; i < m; ++i) {
      lp->sol->xb[i] = 1.0;
      lp->sol->lbb[i] = 0.0;
      lp->sol->ubb[i] = 2.0;
    }
    if (lp->dual->steep != nullptr) {
      for (int i = 0; i < m; ++i) lp->dual->steep->weights[i] = 1.0;
    }
  }
  ~PriceFixture() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }

  // (row, column) of a choice with the state's flags and tolerance.
  std::pair<int, int> choose(double tol = 1e-6) {
    int32_t row = -7, col = -7;
    vrndualstate* ds = lp->dual;
    if (ds->rowprice != nullptr) {
      dual_price_row_plain(e.env, ds->rowprice, lp, ds->posflag, tol, &row, &col);
    } else {
      dual_price_row_weighted(e.env, ds->steep, lp, ds->posflag, tol, &row, &col);
    }
    return {row, col};
  }
  void changed(std::vector<int> positions) {
    vrndualstate* ds = lp->dual;
    dual_price_update_plain(e.env, ds->rowprice, lp, static_cast<int>(positions.size()),
                            positions.data());
    dual_price_update_weighted(e.env, ds->steep, lp, static_cast<int>(positions.size()),
                               positions.data());
  }
};

class DualChoice : public ::testing::TestWithParam<int> {};

TEST_P(DualChoice, DirectScanUpTo200RowsCandidatesWithMultipliersAbove) {
  for (int m : {200, 201}) {
    PriceFixture f(m, GetParam());
    vrnspxsoln* s = f.lp->sol;
    s->xb[150] = -0.5;  // v -0.5: the worst plain infeasibility
    s->xb[170] = -0.4;
    s->xb[190] = -0.5;  // tie with 150: the lower position wins
    s->xb[40] = 2.3;    // above its upper bound: v = -0.3
    // Multipliers only count through the candidate structure.
    f.lp->dual->weights.weights[170] = 10.0;
    EXPECT_EQ(f.choose(), std::make_pair(m > 200 ? 170 : 150, -1)) << m;
  }
}

TEST_P(DualChoice, FlaggedPositionsAreNeverChosen) {
  for (int m : {12, 260}) {
    PriceFixture f(m, GetParam());
    vrnspxsoln* s = f.lp->sol;
    s->xb[3] = -2.0;
    s->xb[9] = -1.0;
    f.lp->dual->posflag[3] = 33;
    EXPECT_EQ(f.choose().first, 9) << m;
    f.lp->dual->posflag[9] = 32;
    EXPECT_EQ(f.choose().first, -1) << m;
  }
}

TEST_P(DualChoice, ShiftedBasicVariableAwayFromItsTargetLeavesFirst) {
  PriceFixture f(10, GetParam());
  vrnspxsoln* s = f.lp->sol;
  s->xb[2] = -50.0;                                        // far more infeasible
  s->xb[6] = 1.5;                                          // feasible, 1.5 above its lower bound
  ASSERT_EQ(mapvec_set(f.e.env, &s->dsb, 6, 0.25), 0);  // a positive shift points to the lower bound
  EXPECT_EQ(f.choose().first, 6);
  ASSERT_EQ(mapvec_set(f.e.env, &s->dsb, 6, -0.25), 0);  // a negative one to the upper (0.5 away)
  EXPECT_EQ(f.choose().first, 6);
  f.lp->dual->posflag[6] = 33;
  EXPECT_EQ(f.choose().first, 2);
}

TEST_P(DualChoice, PhaseOneTakesLargeRowsAtOnceElseABoxedInfeasibleColumn) {
  PriceFixture f(8, GetParam());
  vrndualstate* ds = f.lp->dual;
  vrnspxsoln* s = f.lp->sol;
  ds->phase = 1;
  ds->p1_threshold = 1e-6;
  f.changed({});
  dual_price_mark_plain_stale(ds->rowprice);
  dual_price_mark_weighted_stale(ds->steep);
  for (int i = 0; i < 8; ++i) s->xb[i] = 0.0;  // phase 1: every finite bound reads 0
  s->dj[0] = -3.0;                           // the boxed column at its box's upper end
  ds->box_upper[0] = 1;
  s->xb[4] = -1.5;  // v = -1.5 <= -1: the row, no column search
  EXPECT_EQ(f.choose(), std::make_pair(4, -1));
  dual_price_mark_plain_stale(ds->rowprice);
  dual_price_mark_weighted_stale(ds->steep);
  s->xb[4] = -0.5;  // a row, but d = -3 < -10 t: the column alone
  EXPECT_EQ(f.choose(), std::make_pair(-1, 0));
  dual_price_mark_plain_stale(ds->rowprice);
  dual_price_mark_weighted_stale(ds->steep);
  s->xb[4] = 0.0;  // nothing infeasible: the column alone
  s->dj[0] = -2e-6;
  EXPECT_EQ(f.choose(), std::make_pair(-1, 0));
  ds->box_upper[0] = 0;  // no column: no row
  ds->cand.mode = 2;
  EXPECT_EQ(f.choose(), std::make_pair(-1, -1));
}

TEST_P(DualChoice, IncrementalRefreshesChooseAsARebuild) {
  // Enough rows and choices for the candidate structure to go to its heap.
  const int m = 400;
  PriceFixture f(m, GetParam());
  PriceFixture g(m, GetParam());
  std::mt19937 gen(7);
  for (int round = 0; round < 60; ++round) {
    std::vector<int> moved;
    for (int k = 0; k < 3; ++k) {
      const int i = std::uniform_int_distribution<int>(0, m - 1)(gen);
      const double x = std::uniform_int_distribution<int>(-8, 12)(gen) * 0.25;
      f.lp->sol->xb[i] = g.lp->sol->xb[i] = x;
      moved.push_back(i);
    }
    f.changed(moved);
    dual_price_mark_plain_stale(g.lp->dual->rowprice);
    dual_price_mark_weighted_stale(g.lp->dual->steep);
    const auto a = f.choose(), b = g.choose();
    ASSERT_EQ(a, b) << round;
    if (a.first >= 0) {
      // The chosen row leaves feasible, as a basis change would leave it.
      f.lp->sol->xb[a.first] = g.lp->sol->xb[a.first] = 1.0;
      f.changed({a.first});
    }
  }
  const vrndualstate* ds = f.lp->dual;
  EXPECT_EQ((ds->rowprice != nullptr ? ds->rowprice->cand : ds->steep->cand).mode, 0) << "heap";
}

INSTANTIATE_TEST_SUITE_P(Records, DualChoice, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Plain" : "Weighted"; });

}  // namespace
