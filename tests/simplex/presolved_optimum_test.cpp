// The optimal basis taken from the uncrushed solution of a presolved
// problem: the presolved problem is a copy solved by the simplex, and the
// original is changed by hand (a bound moved, a row made an equality) so
// that the uncrushed start is just inside or just outside the tolerances.
// An accepted basis must hold what the simplex itself left on the copy:
// statuses, header, basic values, prices and reduced costs in the internal
// form; afiro and sc50a check the getters' values against the copy's.
#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../presolve/record_builder.h"
#include "problem/lp_parts.h"
#include "spx_test_env.h"

namespace {

// min -2 x0 - x1 + x2 (or max 2 x0 + x1 - x2): r0 x0 + x1 + x2 <= 3,
// r1 x0 <= 1 + gap; x0 in [0, 1] ends at its upper bound, x2 in [0, 4] at
// its lower bound, x1 = 2 is basic, r1's slack (gap) is basic.
Model small_model(int objsen, double gap) {
  Model m;
  m.objsen = objsen;
  m.obj = {-2.0 * objsen, -1.0 * objsen, 1.0 * objsen};
  m.rhs = {3.0, 1.0 + gap};
  m.sense = "LL";
  m.cols = {{1.0, 1.0}, {1.0, 0.0}, {1.0, 0.0}};
  m.lb = {0.0, 0.0, 0.0};
  m.ub = {1.0, 5.0, 4.0};
  return m;
}

// Attaches a solved copy of lp as its presolved problem (every row and
// column in place).
void attach_solved_copy(SpxEnv& e, VRNLP lp, VRNLP copy, int complete = 1) {
  PresolveRecordParts parts;
  parts.reduced = copy;
  parts.complete_basis = complete;
  for (int32_t j = 0; j < lp->data->cols; ++j) parts.col_map.push_back(j);
  ASSERT_NE(attach_presolve_record(e.env, lp, parts), nullptr);
}

VRNLP solved(SpxEnv& e, VRNLP lp) {
  EXPECT_EQ(VRNlpopt(e.handle, lp), 0);
  EXPECT_EQ(lp->status, 1);
  return lp;
}

VRNLP solved_copy(SpxEnv& e, VRNLP lp) {
  int status = 0;
  VRNLP copy = VRNcloneprob(e.handle, lp, &status);
  EXPECT_EQ(status, 0);
  return solved(e, copy);
}

// The installed record against the one the simplex left on the copy (same
// working columns, no scaling).
void expect_as_simplex_left(VRNLP lp, VRNLP copy) {
  const vrnspxsoln* s = lp->sol;
  const vrnspxsoln* r = copy->sol;
  const vrnlpdata* d = lp->data;
  ASSERT_EQ(d->slack_end, copy->data->slack_end);
  for (int32_t j = 0; j < d->slack_end; ++j) {
    EXPECT_EQ(s->stat[j], r->stat[j]) << "variable " << j;
    if (s->stat[j] != 1) EXPECT_NEAR(s->dj[j], r->dj[j], 1e-12) << "variable " << j;
  }
  for (int32_t i = 0; i < d->rows; ++i) EXPECT_NEAR(s->pi[i], r->pi[i], 1e-12) << "row " << i;
  std::vector<std::pair<int, double>> mine, theirs;
  for (int32_t p = 0; p < d->rows; ++p) {
    mine.emplace_back(s->head[p], s->xb[p]);
    theirs.emplace_back(r->head[p], r->xb[p]);
  }
  std::sort(mine.begin(), mine.end());
  std::sort(theirs.begin(), theirs.end());
  ASSERT_EQ(mine.size(), theirs.size());
  for (size_t k = 0; k < mine.size(); ++k) {
    EXPECT_EQ(mine[k].first, theirs[k].first);
    EXPECT_NEAR(mine[k].second, theirs[k].second, 1e-12);
  }
  EXPECT_EQ(s->objective, r->objective);
  EXPECT_EQ(lp->status, 1);
  EXPECT_EQ(s->valid, 1);
  EXPECT_EQ(s->primal_feasible, 1);
  EXPECT_EQ(s->dual_feasible, 1);
}

struct Case {
  const char* name;
  int objsen;
  double gap;        // r1's slack in the copy's solution
  double ub0_shift;  // the original's x0 upper bound moved by this
  bool r1_equality;  // the original's r1 is an equality row
  int expect;
  bool r1_ranged = false;  // both have r1 as 0.5 <= x0 <= 1 + gap (basic range column)
  double lb2_shift = 0.0;  // the original's x2 lower bound moved by this
};

const Case kPresolvedOptimumCases[] = {
    {"copy_as_is", 1, 0.5, 0.0, false, 0},
    {"maximisation_in_internal_form", -1, 0.5, 0.0, false, 0},
    {"bound_off_by_less_than_tolerance", 1, 0.5, -1e-7, false, 0},
    {"bound_off_by_more_than_tolerance", 1, 0.5, -1e-3, false, -1},
    {"basic_equality_row_within_tolerance", 1, 1e-7, 0.0, true, 0},
    {"basic_equality_row_outside_tolerance", 1, 1e-3, 0.0, true, -1},
    {"basic_range_column", 1, 0.5, 0.0, false, 0, true},
    {"basic_range_column_maximisation", -1, 0.5, 0.0, false, 0, true},
    {"lower_bound_off_by_less_than_tolerance", 1, 0.5, 0.0, false, 0, false, 1e-7},
    {"lower_bound_off_by_more_than_tolerance", -1, 0.5, 0.0, false, -1, false, 1e-3},
};

class PresolvedOptimum : public ::testing::TestWithParam<Case> {};

TEST_P(PresolvedOptimum, AcceptsExactlyTheFeasibleBasis) {
  const Case& c = GetParam();
  SpxEnv e;
  ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_SCAIND, -1), 0);
  ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_MEMORYEMPHASIS, 1), 0);
  Model m = small_model(c.objsen, c.gap);
  if (c.r1_ranged) {
    m.sense[1] = 'R';
    m.rhs[1] = 0.5;
    m.rng = {0.0, 0.5 + c.gap};
  }
  VRNLP copy = solved(e, m.load(e, "copy"));
  m.ub[0] += c.ub0_shift;
  m.lb[2] += c.lb2_shift;
  if (c.r1_equality) m.sense[1] = 'E';
  VRNLP lp = m.load(e);
  attach_solved_copy(e, lp, copy);
  EXPECT_EQ(spx_install_presolved_optimum(e.env, lp, VRN_SOL_DUAL), c.expect);
  if (c.expect == 0 && !c.r1_equality) expect_as_simplex_left(lp, copy);
  if (c.expect == 0 && c.r1_equality) {
    // r1's slack became an artificial fixed at 0 in the same basis place.
    const vrnlpdata* d = lp->data;
    ASSERT_EQ(d->nvars, d->slack_end + 1);
    const int32_t art = d->slack_end;
    int32_t at = -1;
    for (int32_t p = 0; p < d->rows; ++p)
      if (lp->sol->head[p] == art) at = p;
    ASSERT_GE(at, 0);
    EXPECT_EQ(lp->sol->lbb[at], 0.0);
    EXPECT_EQ(lp->sol->ubb[at], 0.0);
    EXPECT_NEAR(lp->sol->xb[at], c.gap, 1e-15);
    EXPECT_EQ(lp->sol->stat[art], 1);
  }
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PresolvedOptimum, ::testing::ValuesIn(kPresolvedOptimumCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PresolvedOptimumNotApplicable, EmphasisOffOrNoCompleteSolvedCopy) {
  SpxEnv e;
  Model m = small_model(1, 0.5);
  VRNLP lp = m.load(e);
  EXPECT_EQ(spx_install_presolved_optimum(e.env, lp, VRN_SOL_DUAL), 1) << "emphasis off";
  EXPECT_EQ(lp->sol, nullptr);
  EXPECT_EQ(lp->start, nullptr);
  EXPECT_EQ(lp->status, 0);
  ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_MEMORYEMPHASIS, 1), 0);
  EXPECT_EQ(spx_install_presolved_optimum(e.env, lp, VRN_SOL_DUAL), -1) << "no presolve";
  int status = 0;
  attach_solved_copy(e, lp, VRNcloneprob(e.handle, lp, &status));
  EXPECT_EQ(spx_install_presolved_optimum(e.env, lp, VRN_SOL_DUAL), -1) << "copy not solved";
  ASSERT_EQ(VRNlpopt(e.handle, lp->presolve->presolved_lp), 0);
  lp->presolve->complete_basis = 0;
  EXPECT_EQ(spx_install_presolved_optimum(e.env, lp, VRN_SOL_DUAL), -1) << "basis not complete";
  lp->presolve->complete_basis = 1;
  lp->presolve->col_map[0] = 1;
  lp->presolve->col_map[1] = 0;
  EXPECT_EQ(spx_install_presolved_optimum(e.env, lp, VRN_SOL_DUAL), 1811)
      << "columns moved: that uncrush is not built";
  lp->presolve->col_map[0] = 0;
  lp->presolve->col_map[1] = 1;
  EXPECT_EQ(spx_install_presolved_optimum(e.env, lp, VRN_SOL_DUAL), 0);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// Unit dual norms go with the method and pricing that would use them.
TEST(PresolvedOptimumNorms, UnitDualNormsForTheMethodsPricing) {
  struct NormCase {
    int method, dpriind;
    bool norms;
  };
  const NormCase cases[] = {{VRN_SOL_PRIMAL, 3, true},
                            {VRN_SOL_PRIMAL, 0, false},
                            {VRN_SOL_DUAL, 0, true},
                            {VRN_SOL_DUAL, 4, true},
                            {VRN_SOL_DUAL, 2, false}};
  for (const NormCase& c : cases) {
    SpxEnv e;
    ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_MEMORYEMPHASIS, 1), 0);
    Model m = small_model(1, 0.5);
    VRNLP copy = solved(e, m.load(e, "copy"));
    ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_DPRIIND, c.dpriind), 0);
    VRNLP lp = m.load(e);
    attach_solved_copy(e, lp, copy);
    ASSERT_EQ(spx_install_presolved_optimum(e.env, lp, c.method), 0);
    ASSERT_NE(lp->start, nullptr);
    EXPECT_EQ(lp->start->ndnorm, c.norms ? lp->data->rows : 0) << c.method << " " << c.dpriind;
    if (c.norms)
      for (int32_t i = 0; i < lp->start->ndnorm; ++i) EXPECT_EQ(lp->start->dnorm[i], 1.0);
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }
}

class PresolvedOptimumNetlib : public ::testing::TestWithParam<const char*> {};

TEST_P(PresolvedOptimumNetlib, GettersAgreeWithTheSolvedCopy) {
  SpxEnv e;
  ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_MEMORYEMPHASIS, 1), 0);
  int status = 0;
  VRNLP lp = VRNcreateprob(e.handle, &status, GetParam());
  const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + GetParam() + ".mps.gz";
  ASSERT_EQ(VRNreadcopyprob(e.handle, lp, path.c_str(), nullptr), 0);
  VRNLP copy = solved_copy(e, lp);
  const int n = VRNgetnumcols(e.handle, lp), m = VRNgetnumrows(e.handle, lp);
  std::vector<double> x(n), pi(m), slack(m), dj(n), x2(n), pi2(m), slack2(m), dj2(n);
  double obj = 0.0, obj2 = 0.0;
  int stat = 0, stat2 = 0;
  ASSERT_EQ(VRNsolution(e.handle, copy, &stat, &obj, x.data(), pi.data(), slack.data(), dj.data()),
            0);
  attach_solved_copy(e, lp, copy);
  ASSERT_EQ(spx_install_presolved_optimum(e.env, lp, VRN_SOL_DUAL), 0);
  ASSERT_EQ(
      VRNsolution(e.handle, lp, &stat2, &obj2, x2.data(), pi2.data(), slack2.data(), dj2.data()),
      0);
  EXPECT_EQ(stat2, 1);
  EXPECT_NEAR(obj2, obj, 1e-9 * (1.0 + fabs(obj)));
  auto close = [](const std::vector<double>& a, const std::vector<double>& b, const char* what) {
    for (size_t k = 0; k < a.size(); ++k)
      EXPECT_NEAR(a[k], b[k], 1e-7 * (1.0 + fabs(b[k]))) << what << " " << k;
  };
  close(x2, x, "x");
  close(pi2, pi, "pi");
  close(slack2, slack, "slack");
  close(dj2, dj, "dj");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, PresolvedOptimumNetlib, ::testing::Values("afiro", "sc50a"),
                         [](const auto& info) { return std::string(info.param); });

// Every allocation failing in turn gives 1001 and leaves nothing behind
// (the environment's allocator counts the blocks at its close).
TEST(PresolvedOptimumMemory, EachFailedAllocationGives1001) {
  for (int k = 1;; ++k) {
    SpxEnv e;
    ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_MEMORYEMPHASIS, 1), 0);
    Model m = small_model(1, 0.5);
    VRNLP copy = solved(e, m.load(e, "copy"));
    VRNLP lp = m.load(e);
    attach_solved_copy(e, lp, copy);
    e.alloc.arm(k, false);
    const int rc = spx_install_presolved_optimum(e.env, lp, VRN_SOL_DUAL);
    const int64_t injected = e.alloc.injected;
    e.alloc.disarm();
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
    if (injected == 0) {
      EXPECT_EQ(rc, 0);
      break;
    }
    EXPECT_EQ(rc, 1001) << "allocation " << k;
  }
}

}  // namespace
