// Feasibility scans of the current basis on the getter model's basis
// (x0 and the free x1 basic, the 'G' slack of row 1 at position 2, the
// artificial of row 2 at position 3; x2 at its upper bound, x3 superbasic,
// the range column 4 and the slack 5 of row 0 at their lower bounds).
#include <gtest/gtest.h>

#include <vector>

#include "../solution/solution_test_env.h"
#include "simplex/binv.h"
#include "spx_test_env.h"

namespace {

// The working bounds in force at the basic positions (x0 in [0, 10], x1
// free; the logicals' positions are not read).
void set_basic_bounds(vrnspxsoln* s) {
  s->lbb[0] = 0.0;
  s->ubb[0] = 10.0;
  s->lbb[1] = -1e20;
  s->ubb[1] = 1e20;
  s->lbb[2] = s->lbb[3] = 0.0;
  s->ubb[2] = 1e20;
  s->ubb[3] = 0.0;
}

struct PrimalCase {
  const char* name;
  std::vector<double> xb;
  int range_basic_at_2;  // put the range column of row 3 at position 2 ([0, 7])
  int32_t expect;
  double worst;
};

const PrimalCase kPrimal[] = {
    {"within", {5, 3, 1, 0}, 0, kNoVariable, 1e-6},
    {"inside_tolerance", {-5e-7, 3, -5e-7, 5e-7}, 0, kNoVariable, 1e-6},
    {"tie_earliest_wins", {12, 3, -2, 0}, 0, 0, 2},
    {"slack_below_zero", {5, 3, -3, 0}, 0, -2, 3},
    {"artificial_off_zero", {5, 3, 1, -0.5}, 0, -3, 0.5},
    {"below_lower", {-4, 3, 1, 0.5}, 0, 0, 4},
    {"range_column_as_row", {5, 3, 8, 0}, 1, -4, 1},
    {"free_never", {5, -1e9, 1, 0}, 0, kNoVariable, 1e-6},
};

TEST(PivotChecks, PrimalScan) {
  for (const PrimalCase& c : kPrimal) {
    SpxEnv e;
    VRNLP lp = getter_model(1).load(e);
    store_basis(e, lp, 2, false);
    vrnspxsoln* s = lp->sol;
    set_basic_bounds(s);
    if (c.range_basic_at_2) {
      s->head[2] = 4;
      s->lbb[2] = 0.0;
      s->ubb[2] = 7.0;
    }
    for (int i = 0; i < 4; ++i) s->xb[i] = c.xb[i];
    double worst = 0;
    EXPECT_EQ(spx_find_primal_infeas(e.env, lp, &worst), c.expect) << c.name;
    EXPECT_DOUBLE_EQ(worst, c.worst) << c.name;
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }
}

struct DualCase {
  const char* name;
  std::vector<double> dj;  // per working variable 0..5 (basic ones ignored)
  bool fix_x2;
  int32_t expect;
};

const DualCase kDual[] = {
    {"optimal", {0, 0, 0.5, 0, 1, 2}, false, kNoVariable},
    {"superbasic_plus_two", {0, 0, 0.5, 2, 1, 2}, false, 3},
    {"upper_negated_violation", {0, 0, -0.5, 0, 1, 2}, false, 2},
    {"lower_positive_fine", {0, 0, 2, 0, 2, 2}, false, kNoVariable},
    {"slack_as_row", {0, 0, 0, 0, 1, -1}, false, -1},
    {"range_column_as_row", {0, 0, 0, 0, -1, 0}, false, -4},
    {"fixed_column_never", {0, 0, -5, 0, 0, 0}, true, kNoVariable},
    {"most_negative_wins", {0, 0, -0.5, 0.7, -0.6, 0}, false, 3},
};

TEST(PivotChecks, DualScanAndOptimality) {
  for (const DualCase& c : kDual) {
    SpxEnv e;
    VRNLP lp = getter_model(1).load(e);
    store_basis(e, lp, 2, false);
    vrnspxsoln* s = lp->sol;
    for (int j = 0; j < 6; ++j) {
      if (s->stat[j] != 1) s->dj[j] = c.dj[j];
    }
    if (c.fix_x2) lp->data->ub[2] = lp->data->lb[2];
    set_basic_bounds(s);
    for (int i = 0; i < 4; ++i) s->xb[i] = 0.0;
    EXPECT_EQ(spx_find_dual_infeas(e.env, lp, nullptr), c.expect) << c.name;
    lp->status = 7;
    const int optimal = spx_check_optimal(e.env, lp, nullptr);
    EXPECT_EQ(optimal, c.expect == kNoVariable ? 1 : 0) << c.name;
    EXPECT_EQ(lp->status, optimal) << c.name;
    EXPECT_EQ(s->primal_feasible, 1) << c.name;
    EXPECT_EQ(s->dual_feasible, optimal) << c.name;
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }
}

}  // namespace
