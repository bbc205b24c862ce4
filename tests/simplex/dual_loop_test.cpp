// The dual iteration loop under a small harness (the states, the slack
// basis, the loop until a status; no driver): small LPs of every row sense
// and column kind, min and max, degenerate ties, dual-infeasible starts
// (phase 1), infeasible and unbounded problems, random feasible LPs and
// netlib models, each optimum judged by the dense oracle's optimality
// conditions; the defences (rejection, Markowitz raise, forced pivots).
#include <gtest/gtest.h>

#include <math.h>

#include <limits>
#include <random>
#include <string>

#include "factor/factor.h"
#include "kkt_oracle.h"
#include "params/params.h"
#include "problem/lp_scale.h"
#include "problem/lp_solget.h"
#include "simplex/dual_loop.h"
#include "simplex/dual_price.h"
#include "simplex/dynrows.h"
#include "simplex/hidden_rows.h"
#include "simplex/rowmat.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_phase.h"
#include "spx_test_env.h"

namespace {

struct Harness {
  SpxEnv e;
  VRNLP lp = nullptr;
  int64_t iterations = 0;
  bool dynamic = false;  // start dynamic rows by their rule, before the pricing set-up

  Harness() = default;
  ~Harness() {
    if (lp != nullptr) EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }

  // The slack basis (range columns for ranged rows, artificials for
  // equality rows), every other column at a finite bound or free, the dual
  // state as a driver sets it up, the factor and the phase decided.
  int start(int kind) {
    vrnenv* env = e.env;
    vrnlpdata* d = lp->data;
    detclock* ticks = lp_ticks(env);
    if (int rc = lp_work_init(env, lp, d->slack_end, 0.01)) return rc;
    vrnspxwork* w = lp->work;
    w->flags_in_use = 1;
    w->repair_limit = 10;
    w->obj_limit = 1e75;
    std::vector<int> head(d->rows);
    for (int i = 0; i < d->rows; ++i) head[i] = spx_row_column_or_artificial(lp, i, ticks);
    if (int rc = lp_sol_alloc(env, lp, VRN_SOL_DUAL)) return rc;
    vrnspxsoln* s = lp->sol;
    for (int j = 0; j < d->nvars; ++j) {
      const bool lo = j >= d->icols || d->lb[j] > -1e20, up = j < d->icols && d->ub[j] < 1e20;
      s->stat[j] = lo ? 0 : up ? 2 : 3;
    }
    for (int i = 0; i < d->rows; ++i) {
      s->head[i] = head[i];
      s->stat[head[i]] = 1;
    }
    s->valid = 1;
    lp->status = 0;
    if (int rc = spx_init_dual_state(env, lp)) return rc;
    vrndualstate* ds = lp->dual;
    const vrnparams* p = env->params;
    ds->pricing = kind;
    ds->tol_feas = p->eprhs;
    ds->tol_opt = p->epopt;
    ds->tol_opt_sec1 = ds->tol_opt_sec2 = p->epopt;
    ds->p1_entry_tol = ds->p1_threshold = p->epopt;
    if (int rc = rowmat_build(env, lp)) return rc;
    if (dynamic) {
      if (int rc = dynrows_start(env, lp)) return rc;
    }
    if (int rc = dual_price_setup(env, lp)) return rc;
    if (int rc = spx_dual_recompute(env, lp)) return rc;
    if (int rc = dual_compute_xb(lp, s->xb, ticks)) return rc;
    int status = 0;
    dual_norms_init(env, lp, &status, 0);
    progress_set_reference(&ds->progress, lp);
    return status;
  }

  // The loop until a status, as a driver would run it between its checks.
  int run(int64_t limit = 100000) {
    int removals = 0;
    for (iterations = 0; iterations < limit; ++iterations) {
      if (int rc = spx_dual_iterate(e.env, lp)) return rc;
      if (lp->status == 1 && lp_has_pricing_state(lp) && removals < 4) {
        // An optimum of shifted costs: the problem's costs come back and
        // the iterations go on from the basis reached.
        ++removals;
        perturb_remove_dual(&lp->dual->perturb, e.env, lp);
        lp->status = 0;
        if (int rc = spx_dual_recompute(e.env, lp)) return rc;
        if (int rc = dual_compute_xb(lp, lp->sol->xb, lp_ticks(e.env))) return rc;
        continue;
      }
      if (lp->status != 0) return 0;
      if (int rc = stall_monitor(&lp->dual->progress, e.env, lp)) return rc;
      if (lp->sol->counters[VRN_SOLCNT_SIMPLEX] >= 100) dual_switch_to_steepest(e.env, lp);
      dual_se_choose_update(e.env, lp);
    }
    return -1;
  }

  int solve(int kind) {
    if (int rc = start(kind)) return rc;
    return run();
  }

  // Optimal by the oracle: feasible, dual feasible, the reported objective
  // equal to c'x, the basic values the solver kept equal to B^-1 (b - N x_N).
  void expect_optimal(double objective, double tol, const std::string& what) {
    ASSERT_EQ(lp->status, 1) << what;
    EXPECT_EQ(lp->sol->primal_feasible, 1) << what;
    EXPECT_EQ(lp->sol->dual_feasible, 1) << what;
    const oracle::Kkt k = oracle::kkt_of(lp);
    ASSERT_FALSE(k.singular) << what;
    const long double scale = 1.0L + fabsl(k.objective);
    EXPECT_LE(k.primal_violation, 1e-6L) << what;
    EXPECT_LE(k.dual_violation, 1e-6L * scale) << what;
    EXPECT_LE(k.xb_error, 1e-7L) << what;
    EXPECT_NEAR(static_cast<double>(k.objective), objective, tol * scale) << what;
    EXPECT_NEAR(lp->sol->objective, static_cast<double>(k.objective), 1e-7 * scale) << what;
  }
};

struct SmallCase {
  const char* name;
  Model model;
  double objective;
};
void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.name; }

constexpr double kDualLoopInf = 1e20;

std::vector<SmallCase> small_cases() {
  std::vector<SmallCase> v;
  auto add = [&](const char* name, int sense, std::vector<double> obj, std::vector<double> rhs,
                 std::string senses, std::vector<std::vector<double>> cols, std::vector<double> lb,
                 std::vector<double> ub, double z, std::vector<double> rng = {}) {
    Model m;
    m.objsen = sense;
    m.obj = obj;
    m.rhs = rhs;
    m.sense = senses;
    m.cols = cols;
    m.lb = lb;
    m.ub = ub;
    m.rng = rng;
    v.push_back({name, m, z});
  };
  add("MaxLessEqual", -1, {3, 5}, {4, 12, 18}, "LLL", {{1, 0, 3}, {0, 2, 2}}, {0, 0},
      {kDualLoopInf, kDualLoopInf}, 36);
  add("MinGreaterEqual", 1, {2, 3}, {4, 6}, "GG", {{1, 1}, {1, 3}}, {0, 0},
      {kDualLoopInf, kDualLoopInf}, 9);
  add("EqualityRowsAndAFreeColumn", 1, {1, 2, 0}, {10, 2}, "EE", {{1, 1}, {1, -1}, {1, 0}},
      {0, 0, -kDualLoopInf}, {kDualLoopInf, kDualLoopInf, kDualLoopInf}, 2);
  add("RangedRow", -1, {1, 2}, {2, 3}, "RL", {{1, 0}, {1, 1}}, {0, 0}, {4, kDualLoopInf}, 8,
      {3, 0});
  add("BoxedFixedAndUpperOnly", 1, {-1, 1, -1}, {5, -2}, "LG", {{1, 1}, {1, 0}, {1, -1}},
      {-1, 1, -kDualLoopInf}, {3, 1, 2}, -3);
  add("DegenerateTies", 1, {-1, -1}, {1, 1, 2, 3, 3, 0}, "LLLLLL",
      {{1, 0, 1, 2, 1, 1}, {0, 1, 1, 1, 2, -1}}, {0, 0}, {kDualLoopInf, kDualLoopInf}, -2);
  add("DualInfeasibleStart", 1, {-1, -1}, {4, 3}, "LL", {{1, 1}, {1, 0}}, {0, 0},
      {kDualLoopInf, kDualLoopInf}, -4);
  add("MaxWithGreaterAndBoxes", -1, {2, -1, 1}, {1, 6}, "GL", {{1, 1}, {1, 2}, {-1, 1}},
      {0, -2, 0}, {3, 2, 4}, 8);
  return v;
}

class SmallLps : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SmallLps, EndOptimalWithEveryPricingKind) {
  const SmallCase& c = GetParam();
  for (int kind = 0; kind <= 6; ++kind) {
    Harness h;
    h.lp = c.model.load(h.e);
    ASSERT_NE(h.lp, nullptr);
    ASSERT_EQ(h.solve(kind), 0) << kind;
    h.expect_optimal(c.objective, 1e-9, std::string(c.name) + " kind " + std::to_string(kind));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SmallLps, ::testing::ValuesIn(small_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DualLoop, ADualInfeasibleStartGoesThroughPhaseOne) {
  Harness h;
  const SmallCase c = small_cases()[6];
  h.lp = c.model.load(h.e);
  ASSERT_EQ(h.start(2), 0);
  EXPECT_EQ(h.lp->dual->phase, 1);
  ASSERT_EQ(h.run(), 0);
  EXPECT_GT(h.lp->sol->counters[VRN_SOLCNT_PHASE1], 0);
  h.expect_optimal(c.objective, 1e-9, c.name);
}

struct EndCase {
  const char* name;
  Model model;
  int status, primal_feasible, dual_feasible;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

std::vector<EndCase> end_cases() {
  std::vector<EndCase> v;
  Model m;
  m.obj = {1, 1};
  m.rhs = {5, 3};
  m.sense = "GL";
  m.cols = {{1, 1}, {1, 1}};
  m.lb = {0, 0};
  m.ub = {kDualLoopInf, kDualLoopInf};
  v.push_back({"InfeasibleFromADualFeasibleStart", m, 3, 0, 1});
  m.obj = {-1, -1};
  m.rhs = {1};
  m.sense = "L";
  m.cols = {{1}, {-1}};
  v.push_back({"Unbounded", m, 2, 1, 0});
  m.rhs = {1, 1};
  m.sense = "GG";
  m.cols = {{1, -1}, {-1, 1}};
  v.push_back({"PrimalAndDualInfeasible", m, 3, 0, 0});
  return v;
}

class LoopEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(LoopEnds, WithTheStatusTheProblemHas) {
  const EndCase& c = GetParam();
  for (int p1017 : {0, 1}) {
    for (int kind : {1, 2}) {
      Harness h;
      ASSERT_EQ(param_set_int(h.e.env, 1017, p1017), 0);
      h.lp = c.model.load(h.e);
      ASSERT_EQ(h.solve(kind), 0);
      EXPECT_EQ(h.lp->status, c.status) << kind;
      EXPECT_EQ(h.lp->sol->primal_feasible, c.primal_feasible) << kind;
      EXPECT_EQ(h.lp->sol->dual_feasible, c.dual_feasible) << kind;
      EXPECT_EQ(h.lp->dual->feas_pass, 0);
      if (c.status == 2) {
        // The ray's variable improves without limit: dual infeasible.
        const int32_t j = h.lp->sol->deciding_var;
        ASSERT_GE(j, 0);
        EXPECT_LT(h.lp->sol->dj[j], -1e-6);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LoopEnds, ::testing::ValuesIn(end_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A row the ratio test finds without an entering variable claims primal
// infeasibility; unless the data are exact (1017 non-zero) and the row is
// infeasible by 0.0005 or more, the claim is verified: refactor, refit and
// the same row pivoted again, which ends with status 3 in the same call.
TEST(DualLoop, AnInfeasibilityIsVerifiedByARepivot) {
  struct Case {
    int p1017;
    double gap;  // how far x + y <= 3 - gap is from x + y >= 3
  };
  for (const Case& k : {Case{0, 2.0}, Case{1, 2.0}, Case{1, 1e-4}}) {
    Model m = end_cases()[0].model;
    m.rhs = {3.0, 3.0 - k.gap};
    Harness h;
    ASSERT_EQ(param_set_int(h.e.env, 1017, k.p1017), 0);
    h.lp = m.load(h.e);
    ASSERT_EQ(h.start(1), 0);
    ASSERT_EQ(spx_dual_iterate(h.e.env, h.lp), 0);
    ASSERT_EQ(h.lp->status, 0) << "one pivot first";
    const int64_t pivots = h.lp->sol->counters[VRN_SOLCNT_SIMPLEX];
    ASSERT_EQ(spx_dual_iterate(h.e.env, h.lp), 0);
    EXPECT_EQ(h.lp->status, 3) << k.p1017 << " " << k.gap;
    EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_SIMPLEX], pivots);
    EXPECT_EQ(h.lp->sol->primal_feasible, 0);
    EXPECT_EQ(h.lp->sol->dual_feasible, 1);
  }
}

// The indicators come from the violations measured, whatever the status// The indicators come from the violations measured, whatever the status
// a driver reports: a side shown violated is never claimed feasible.
TEST(DualLoop, FeasibilityIndicatorsFollowTheMeasuredViolations) {
  Harness h;
  h.lp = small_cases()[7].model.load(h.e);
  ASSERT_EQ(h.solve(2), 0);
  ASSERT_EQ(h.lp->status, 1);
  vrnspxsoln* s = h.lp->sol;
  const int m = h.lp->data->rows;
  int nonbasic = 0;
  while (s->stat[nonbasic] == 1) ++nonbasic;
  struct Poke {
    double* at;
    double value;
    int primal, dual;
  };
  const Poke pokes[] = {
      {&s->xb[m - 1], s->ubb[m - 1] < 1e20 ? s->ubb[m - 1] + 1.0 : s->lbb[m - 1] - 1.0, 0, 1},
      {&s->dj[nonbasic], -1.0, 1, 0},
      {&s->dj[nonbasic], std::numeric_limits<double>::quiet_NaN(), 1, 0},
      {&s->xb[0], std::numeric_limits<double>::quiet_NaN(), 0, 1},
  };
  for (const Poke& p : pokes) {
    const double kept = *p.at;
    *p.at = p.value;
    spx_dual_measure_feasibility(h.e.env, h.lp);
    EXPECT_EQ(s->primal_feasible, p.primal) << p.value;
    EXPECT_EQ(s->dual_feasible, p.dual) << p.value;
    *p.at = kept;
  }
  spx_dual_measure_feasibility(h.e.env, h.lp);
  EXPECT_EQ(s->primal_feasible, 1);
  EXPECT_EQ(s->dual_feasible, 1);
}

// A limit reached while the primal feasibility pass runs (phase 1 proved
// only "unbounded or infeasible") gives status 4 and the problem's costs
// back; outside the pass the driver's status stands.
TEST(DualLoop, ALimitDuringTheFeasibilityPassIsUnboundedOrInfeasible) {
  const EndCase c = end_cases()[2];
  Harness h;
  h.lp = c.model.load(h.e);
  ASSERT_EQ(h.start(1), 0);
  EXPECT_EQ(spx_dual_limit_status(h.e.env, h.lp, 10), 10);
  int64_t steps = 0;
  while (h.lp->dual->feas_pass == 0 && h.lp->status == 0 && steps++ < 100) {
    ASSERT_EQ(spx_dual_iterate(h.e.env, h.lp), 0);
  }
  ASSERT_EQ(h.lp->dual->feas_pass, 1) << "the pass must still be running";
  ASSERT_EQ(h.lp->status, 0);
  EXPECT_EQ(spx_dual_limit_status(h.e.env, h.lp, 10), 4);
  EXPECT_EQ(h.lp->dual->feas_pass, 0);
  const vrnlpdata* d = h.lp->data;
  for (int j = 0; j < d->icols; ++j) EXPECT_EQ(h.lp->dual->cost[j], d->obj[j]) << j;
  for (int j = d->icols; j < d->slack_end; ++j) EXPECT_EQ(h.lp->dual->cost[j], 0.0) << j;
}

// Memory refused at any request of the loop (the feasibility pass's saved
// costs, the entering column, the factor's updates) ends the loop with
// 1001 and leaves nothing behind (the environment counts the blocks).
TEST(DualLoop, RefusedMemoryEndsWith1001) {
  for (const Model& m : {end_cases()[2].model, small_cases()[7].model}) {
    int expected = 0;
    {
      Harness h;
      h.lp = m.load(h.e);
      ASSERT_EQ(h.solve(2), 0);
      expected = h.lp->status;
    }
    for (int64_t k = 1;; ++k) {
      Harness h;
      h.lp = m.load(h.e);
      ASSERT_EQ(h.start(2), 0);
      h.e.alloc.arm(k, false);
      const int rc = h.run(1000);
      const int64_t injected = h.e.alloc.injected;
      h.e.alloc.disarm();
      // A refusal the loop works around (a record it can do without)
      // still ends with the problem's status.
      EXPECT_TRUE(rc == 1001 || (rc == 0 && h.lp->status == expected))
          << "request " << k << ": " << rc << " status " << h.lp->status;
      if (injected == 0) break;
    }
  }
}

// Random LPs with a known interior point and boxed columns: always
// feasible and bounded.
Model random_feasible(uint32_t seed, int m, int n) {
  std::mt19937 gen(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  Model md;
  md.objsen = seed % 2 == 0 ? 1 : -1;
  md.cols.assign(n, std::vector<double>(m, 0.0));
  md.lb.assign(n, 0.0);
  md.ub.assign(n, 0.0);
  md.obj.assign(n, 0.0);
  std::vector<double> x(n);
  for (int j = 0; j < n; ++j) {
    md.lb[j] = -pick(0, 3);
    md.ub[j] = pick(1, 4);
    x[j] = (md.lb[j] + md.ub[j]) / 2.0;
    md.obj[j] = pick(-6, 6) * 0.5;
    for (int i = 0; i < m; ++i) {
      if (pick(0, 9) < 4) md.cols[j][i] = pick(-8, 8) * 0.25;
    }
  }
  md.rhs.assign(m, 0.0);
  md.rng.assign(m, 0.0);
  md.sense.assign(m, 'L');
  const char kinds[] = "LGER";
  for (int i = 0; i < m; ++i) {
    double ax = 0.0;
    for (int j = 0; j < n; ++j) ax += md.cols[j][i] * x[j];
    const char k = kinds[pick(0, 3)];
    md.sense[i] = k;
    const double slack = pick(0, 4) * 0.5;
    md.rhs[i] = k == 'L' ? ax + slack : k == 'G' ? ax - slack : k == 'E' ? ax : ax - slack;
    if (k == 'R') md.rng[i] = 2 * slack + pick(0, 2);
  }
  return md;
}

TEST(DualLoop, RandomFeasibleLpsEndOptimal) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const int m = 6 + static_cast<int>(seed % 11), n = 8 + static_cast<int>(seed % 13);
    const Model md = random_feasible(seed, m, n);
    Harness h;
    h.lp = md.load(h.e);
    ASSERT_EQ(h.solve(static_cast<int>(seed % 7)), 0) << seed;
    const oracle::Kkt k = oracle::kkt_of(h.lp);
    h.expect_optimal(static_cast<double>(k.objective), 1e-9, "seed " + std::to_string(seed));
  }
}

// The basic values of dual phase 1 for the box values v, by the oracle.
oracle::Vec phase_one_xb(const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  std::vector<int> artificial_rows;
  for (int j = d->slack_end; j < d->nvars; ++j) artificial_rows.push_back(d->slack_row[j - d->icols]);
  oracle::Working w = oracle::working_of(lp, artificial_rows);
  w.rhs.assign(w.m, 0.0L);
  oracle::Vec value(w.col.size(), 0.0L), cost(w.col.size(), 0.0L);
  for (int j = 0; j < d->slack_end; ++j) value[j] = lp->dual->values[j];
  const std::vector<int> head(lp->sol->head, lp->sol->head + w.m);
  return oracle::basis_values(w, head, value, cost).xb;
}

// Dual phase 1 solves x_B = B^-1 (-N v) for the box values v; the values
// that change as reduced costs pass their breakpoints must move x_B too.
TEST(DualLoop, PhaseOneBasicValuesFollowTheBoxValues) {
  int64_t checked = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const int m = 6 + static_cast<int>(seed % 11), n = 8 + static_cast<int>(seed % 13);
    Harness h;
    h.lp = random_feasible(seed, m, n).load(h.e);
    ASSERT_EQ(h.start(static_cast<int>(seed % 2) + 1), 0) << seed;
    vrnlp* lp = h.lp;
    for (int it = 0; it < 200 && lp->status == 0 && lp->dual->phase == 1; ++it) {
      ASSERT_EQ(spx_dual_iterate(h.e.env, lp), 0) << seed;
      if (lp->status != 0 || lp->dual->phase != 1) break;
      const oracle::Vec want = phase_one_xb(lp);
      ASSERT_EQ(static_cast<int>(want.size()), lp->data->rows);
      for (int p = 0; p < lp->data->rows; ++p) {
        EXPECT_NEAR(lp->sol->xb[p], static_cast<double>(want[p]), 1e-9 * (1 + fabsl(want[p])))
            << "seed " << seed << " iteration " << it << " position " << p;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

// Through the loop's refactorisations too, every nonbasic variable of dual
// phase 1 sits at the box end its reduced cost gives, and x_B follows.
TEST(DualLoop, PhaseOneBoxesFollowTheReducedCostsThroughRefactorisations) {
  Harness h;
  int status = 0;
  h.lp = VRNcreateprob(h.e.handle, &status, "degen2");
  const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/degen2.mps.gz";
  ASSERT_EQ(VRNreadcopyprob(h.e.handle, h.lp, path.c_str(), nullptr), 0);
  ASSERT_EQ(lp_flush_pending(h.e.env, h.lp), 0);
  ASSERT_EQ(h.start(2), 0);
  vrnlp* lp = h.lp;
  ASSERT_EQ(lp->dual->phase, 1);
  int refactored = 0;
  for (int it = 0; it < 1000 && lp->status == 0; ++it) {
    ASSERT_EQ(spx_dual_iterate(h.e.env, lp), 0);
    if (lp->status != 0 || lp->dual->phase != 1) break;
    for (int j = 0; j < lp->data->slack_end; ++j) {
      if (lp->sol->stat[j] == 1) continue;
      const double dj = lp->sol->dj[j];
      if (lp->dual->box_upper[j]) EXPECT_LE(dj, 1e-6) << "iteration " << it << " column " << j;
      if (lp->dual->box_lower[j] && lp->sol->stat[j] != 3) {
        EXPECT_GE(dj, -1e-6) << "iteration " << it << " column " << j;
      }
    }
    if (spx_factor_updates(lp) != 0 || refactored >= 2) continue;
    ++refactored;
    const oracle::Vec want = phase_one_xb(lp);
    ASSERT_EQ(static_cast<int>(want.size()), lp->data->rows);
    for (int p = 0; p < lp->data->rows; ++p) {
      EXPECT_NEAR(lp->sol->xb[p], static_cast<double>(want[p]), 1e-9 * (1 + fabsl(want[p])))
          << "iteration " << it << " position " << p;
    }
  }
  EXPECT_GT(refactored, 0);
}

// Many more rows than columns: dynamic rows hide the non-binding rows at
// each refactorisation and bring back violated ones; at the end every row
// comes back and the basis is optimal for the whole problem.
TEST(DualLoop, DynamicRowsEndAtTheOptimumOfTheWholeProblem) {
  for (uint32_t seed = 1; seed <= 2; ++seed) {
    Harness h;
    h.dynamic = true;
    h.lp = random_feasible(seed, 300, 50).load(h.e);
    ASSERT_EQ(h.start(static_cast<int>(seed % 2) + 1), 0);
    vrnenv* env = h.e.env;
    vrnlp* lp = h.lp;
    detclock* ticks = lp_ticks(env);
    ASSERT_EQ(dynrows_mode(lp), kDynrowsActive) << seed;
    // The driver's first pass: hide, refactor, the basic values and norms.
    ASSERT_EQ(spx_refactor_dual(env, lp), 0);
    EXPECT_GT(dynrows_of(lp)->hidden, 0) << seed;
    if (lp->dual->phase == 1) {
      spx_compute_neg_ax(lp, lp->work->vec, ticks);
    } else {
      spx_compute_xb_rhs(lp, lp->work->vec, ticks);
    }
    ASSERT_EQ(dual_compute_xb(lp, lp->sol->xb, ticks), 0);
    int status = 0;
    dual_norms_init(env, lp, &status, 0);
    ASSERT_EQ(status, 0);
    for (int round = 0; round < 10; ++round) {
      ASSERT_EQ(h.run(), 0) << seed;
      ASSERT_EQ(lp->status, 1) << seed;
      int restore_status = 0;
      if (dynrows_restore_all_count(env, lp, &restore_status) == 0) break;
      ASSERT_EQ(restore_status, 0);
      lp->status = 0;
      ASSERT_EQ(spx_dual_recompute(env, lp), 0);
      ASSERT_EQ(dual_compute_xb(lp, lp->sol->xb, ticks), 0);
      dual_norms_init(env, lp, &status, 0);
    }
    ASSERT_EQ(dynrows_end(env, lp), 0);
    EXPECT_EQ(lp_has_hidden_rows(lp), 0);
    const oracle::Kkt k = oracle::kkt_of(lp);
    h.expect_optimal(static_cast<double>(k.objective), 1e-9, "seed " + std::to_string(seed));
  }
}

// A pricing kind whose record was never set up is refused, not followed.
TEST(DualLoop, APricingKindWithoutItsRecordIsRefused) {
  Harness h;
  h.lp = small_cases()[0].model.load(h.e);
  ASSERT_EQ(h.start(1), 0);
  h.lp->dual->pricing = 5;
  EXPECT_EQ(spx_dual_iterate(h.e.env, h.lp), 1257);
}

// Along the loop's own pivots (the entering solve paired with tau, bound
// flips, refactorisations) the exact steepest-edge weights stay equal to
// ||e_i' B^-1||^2 of the basis reached.
TEST(DualLoop, ExactSteepestEdgeWeightsFollowTheLoopsPivots) {
  int64_t checked = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const int m = 6 + static_cast<int>(seed % 11), n = 8 + static_cast<int>(seed % 13);
    Harness h;
    h.lp = random_feasible(seed, m, n).load(h.e);
    ASSERT_EQ(h.start(seed % 2 == 0 ? 2 : 4), 0);
    vrnlp* lp = h.lp;
    const vrnlpdata* d = lp->data;
    std::vector<int> artificial_rows;
    for (int j = d->slack_end; j < d->nvars; ++j) artificial_rows.push_back(d->slack_row[j - d->icols]);
    const oracle::Working w = oracle::working_of(lp, artificial_rows);
    for (int it = 0; it < 200 && lp->status == 0; ++it) {
      ASSERT_EQ(spx_dual_iterate(h.e.env, lp), 0) << seed;
      const vrndualsteep* rec = lp->dual->steep;
      ASSERT_NE(rec, nullptr);
      if (lp->status != 0 || !rec->valid) continue;
      const std::vector<int> head(lp->sol->head, lp->sol->head + w.m);
      const std::vector<oracle::Vec> binv = oracle::inverse(w, head);
      ASSERT_FALSE(binv.empty());
      for (int i = 0; i < w.m; ++i) {
        long double norm = 0.0L;
        for (int k = 0; k < w.m; ++k) norm += binv[i][k] * binv[i][k];
        EXPECT_NEAR(rec->weights[i], static_cast<double>(norm), 1e-8 * static_cast<double>(norm))
            << "seed " << seed << " iteration " << it << " position " << i;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 30);
}

struct NetlibCaseDualLoop {
  const char* name;
  double reference;
  bool oracle;  // small enough for the dense optimality check
};
void PrintTo(const NetlibCaseDualLoop& c, std::ostream* os) { *os << c.name; }

class NetlibModels : public ::testing::TestWithParam<NetlibCaseDualLoop> {};

// Unscaled and scaled (equilibration): the scaled problem's objective is
// the problem's own, and the oracle judges the stored, scaled data. p1093 = 1:
// the factor is of copy D from its creation (extended values).
void solve_to_the_reference(const NetlibCaseDualLoop& c, int p1093) {
  for (int mode : {-1, 0}) {
    const std::string what = std::string(c.name) + (mode < 0 ? "" : " scaled");
    Harness h;
    ASSERT_EQ(param_set_int(h.e.env, 1093, p1093), 0);
    int status = 0;
    h.lp = VRNcreateprob(h.e.handle, &status, c.name);
    ASSERT_NE(h.lp, nullptr);
    const std::string path =
        std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + c.name + ".mps.gz";
    ASSERT_EQ(VRNreadcopyprob(h.e.handle, h.lp, path.c_str(), nullptr), 0);
    ASSERT_EQ(lp_flush_pending(h.e.env, h.lp), 0);
    if (mode >= 0) lp_scale(h.e.env, h.lp, mode);
    ASSERT_EQ(h.solve(2), 0) << what;
    ASSERT_EQ(h.lp->status, 1) << what;
    const double scale = fmax(1.0, fabs(c.reference));
    EXPECT_NEAR(h.lp->sol->objective + h.lp->data->objoffset, c.reference, 1e-6 * scale) << what;
    if (c.oracle) h.expect_optimal(c.reference - h.lp->data->objoffset, 1e-6, what);
    ASSERT_NE(h.lp->factor, nullptr);
    EXPECT_EQ(factor_head(h.lp->factor)->extended, p1093) << what;
  }
}

TEST_P(NetlibModels, ReachTheReferenceOptimum) { solve_to_the_reference(GetParam(), 0); }

TEST_P(NetlibModels, ReachTheReferenceOptimumInTheExtendedCopy) {
  solve_to_the_reference(GetParam(), 1);
}

INSTANTIATE_TEST_SUITE_P(Small, NetlibModels,
                         ::testing::Values(NetlibCaseDualLoop{"afiro", -464.75314286, true},
                                           NetlibCaseDualLoop{"sc50a", -64.575077059, true},
                                           NetlibCaseDualLoop{"sc50b", -70, true},
                                           NetlibCaseDualLoop{"kb2", -1749.9001299, true},
                                           NetlibCaseDualLoop{"adlittle", 225494.96316, true},
                                           NetlibCaseDualLoop{"blend", -30.812149846, true},
                                           NetlibCaseDualLoop{"share2b", -415.73224074, true},
                                           NetlibCaseDualLoop{"stocfor1", -41131.976219, true},
                                           NetlibCaseDualLoop{"e226", -11.638929066, true},
                                           NetlibCaseDualLoop{"boeing1", -335.21356751, true},
                                           NetlibCaseDualLoop{"bnl1", 1977.6295615, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Degenerate and ill-conditioned models: the row rejection, the candidate
// scoring and the shifts carry them to the optimum.
INSTANTIATE_TEST_SUITE_P(Hard, NetlibModels,
                         ::testing::Values(NetlibCaseDualLoop{"degen2", -1435.178, false},
                                           NetlibCaseDualLoop{"perold", -9380.7552782, false},
                                           NetlibCaseDualLoop{"pilot4", -2581.1392589, true},
                                           NetlibCaseDualLoop{"greenbea", -72555248.13, false},
                                           NetlibCaseDualLoop{"d2q06c", 122784.21081, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DualLoop, NoAcceptablePivotRaisesTheMarkowitzThresholdAndForcesTheBest) {
  // Both rows' only entries are below the pivot tolerance: rejected, then
  // forced on the best.
  Model m;
  m.obj = {1, 1};
  m.rhs = {1, 1};
  m.sense = "GG";
  m.cols = {{1e-8, 0}, {0, 2e-8}};
  m.lb = {0, 0};
  m.ub = {kDualLoopInf, kDualLoopInf};
  Harness h;
  h.lp = m.load(h.e);
  ASSERT_EQ(h.start(1), 0);
  SpxEnv::take(h.e.warnings);
  ASSERT_EQ(spx_dual_iterate(h.e.env, h.lp), 0);
  EXPECT_EQ(SpxEnv::take(h.e.warnings), "Markowitz threshold set to 0.1\n");
  EXPECT_EQ(h.lp->work->markowitz, 0.1);
  EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_SIMPLEX], 1);
  // The best was the larger pivot's row: its tolerance is its quality (1),
  // clamped to 1e-7.
  EXPECT_EQ(h.lp->work->tol, 1e-7);
  EXPECT_TRUE(h.lp->sol->head[0] < 2 || h.lp->sol->head[1] < 2) << "a column entered";
  ASSERT_EQ(h.run(), 0);
  EXPECT_EQ(h.lp->status, 1);
  EXPECT_NEAR(h.lp->sol->objective, 1.5e8, 1e-3);
}

TEST(DualLoop, RejectionsHalveThePivotToleranceUntilTheBestQualifies) {
  // Four rows whose only pivots (3e-8, 2e-8, 1e-8, 5e-9) are below 1e-7:
  // the first is the best; after the second and third the tolerance is
  // 5e-8, then 2.5e-8 <= 3e-8, so the fourth row is never tried and the
  // first is pivoted on.
  Model m;
  m.obj = {1, 1, 1, 1};
  m.rhs = {1, 1, 1, 1};
  m.sense = "GGGG";
  m.cols = {{3e-8, 0, 0, 0}, {0, 2e-8, 0, 0}, {0, 0, 1e-8, 0}, {0, 0, 0, 5e-9}};
  m.lb = {0, 0, 0, 0};
  m.ub = {kDualLoopInf, kDualLoopInf, kDualLoopInf, kDualLoopInf};
  Harness h;
  h.lp = m.load(h.e);
  ASSERT_EQ(h.start(1), 0);
  ASSERT_EQ(spx_dual_iterate(h.e.env, h.lp), 0);
  const vrndualstate* ds = h.lp->dual;
  EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_SIMPLEX], 1);
  EXPECT_EQ(h.lp->sol->head[0], 0) << "the best row pivoted";
  EXPECT_EQ(ds->posflag[1], 33);
  EXPECT_EQ(ds->posflag[2], 33);
  EXPECT_EQ(ds->posflag[3], 0) << "tried after the tolerance qualified the best";
  EXPECT_EQ(ds->rejected, 2);
  EXPECT_EQ(h.lp->work->tol, 1e-7) << "the best's quality 1, clamped";
}

TEST(DualLoop, AnExactlyZeroForcedPivotIsTakenAsTinyAndListed) {
  // The pivot row (row-wise copy) offers x0, its column solves to an exact
  // 0 in the row (the column's entry cancelled): rejected, then forced.
  Model m;
  m.obj = {1, 2};
  m.rhs = {1, 1};
  m.sense = "GL";
  m.cols = {{1, 0}, {0, 1}};
  m.lb = {0, 0};
  m.ub = {kDualLoopInf, kDualLoopInf};
  Harness h;
  h.lp = m.load(h.e);
  ASSERT_EQ(h.start(1), 0);
  vrnlpdata* d = h.lp->data;
  const double kept = d->matval[d->matbeg[0]];
  d->matval[d->matbeg[0]] = 0.0;
  const int rc = spx_dual_iterate(h.e.env, h.lp);
  d->matval[d->matbeg[0]] = kept;
  EXPECT_TRUE(rc == 0 || rc >= 1000) << rc;
  ASSERT_EQ(h.lp->work->tiny_count, 1);
  EXPECT_EQ(h.lp->work->tiny_pivots[0], 0);
}

TEST(DualLoop, AStepPastTheObjectiveLimitStopsBeforeThePivot) {
  // min 2x + 3y, x + y >= 4, x + 3y >= 6 from the slack basis: the first
  // step (row 2, y enters, dual step 1) takes the dual objective from 0 to
  // 6. A limit of 5 stops before it (judged by the step length alone, 1,
  // it would not); one of 7 does not, nor does any limit without the
  // exact-data setting 1017 > 2.
  struct Case {
    int p1017;
    double limit;
    bool stops;
  };
  for (const Case& k : {Case{3, 5.0, true}, Case{3, 7.0, false}, Case{2, 5.0, false}}) {
    Harness h;
    ASSERT_EQ(param_set_int(h.e.env, 1017, k.p1017), 0);
    h.lp = small_cases()[1].model.load(h.e);
    ASSERT_EQ(h.start(1), 0);
    ASSERT_EQ(h.lp->dual->phase, 2);
    h.lp->work->obj_limit = k.limit;
    ASSERT_EQ(spx_dual_iterate(h.e.env, h.lp), 0);
    // A stop ends the solve with the objective-limit status.
    EXPECT_EQ(h.lp->status, k.stops ? 12 : 0) << k.limit;
    EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_SIMPLEX], k.stops ? 0 : 1) << k.limit;
    EXPECT_NEAR(h.lp->sol->objective, 6.0, 1e-12) << "the objective the step reaches";
  }
}

// With data checking off a NaN reaches the loop: it ends with a status or
// an error code, never by running out of iterations (every loop bounded),
// and never calls a solution holding a NaN optimal.
TEST(DualLoop, NanDataEndsWithAStatusOrAnError) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Poison {
    const char* what;
    void (*apply)(Model&, double);
  };
  const Poison poisons[] = {
      {"cost", [](Model& m, double v) { m.obj[1] = v; }},
      {"lower bound", [](Model& m, double v) { m.lb[0] = v; }},
      {"upper bound", [](Model& m, double v) { m.ub[2] = v; }},
      {"right-hand side", [](Model& m, double v) { m.rhs[1] = v; }},
      {"coefficient", [](Model& m, double v) { m.cols[2][0] = v; }},
  };
  for (const Poison& p : poisons) {
    for (int kind : {1, 2}) {
      const std::string what = std::string(p.what) + " kind " + std::to_string(kind);
      Model m = small_cases()[7].model;
      p.apply(m, nan);
      Harness h;
      ASSERT_EQ(param_set_int(h.e.env, VRN_PARAM_DATACHECK, 0), 0);
      h.lp = m.load(h.e);
      ASSERT_NE(h.lp, nullptr);
      if (h.start(kind) != 0) continue;
      const int rc = h.run(20000);
      ASSERT_NE(rc, -1) << what << ": no status after 20000 iterations";
      if (rc != 0) continue;
      EXPECT_NE(h.lp->status, 0) << what;
      if (h.lp->status != 1) continue;
      const vrnspxsoln* s = h.lp->sol;
      EXPECT_FALSE(isnan(s->objective)) << what;
      for (int i = 0; i < h.lp->data->rows; ++i) EXPECT_FALSE(isnan(s->xb[i])) << what;
      for (int j = 0; j < h.lp->data->slack_end; ++j) {
        if (s->stat[j] != 1) EXPECT_FALSE(isnan(s->dj[j])) << what << " column " << j;
      }
    }
  }
}

TEST(DualLoop, AnUnknownPricingKindIsRefused) {
  Harness h;
  h.lp = small_cases()[0].model.load(h.e);
  EXPECT_EQ(h.start(7), 1257);
}

}  // namespace
