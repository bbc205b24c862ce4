// The primal iteration loop driven by a small harness (states, a starting
// basis, the pricing of a code, the pass limits, the iteration until a
// status): optimal solutions pass the dense oracle's KKT check for every
// pricing code; infeasible problems end in phase 1 with status 3;
// unboundedness is reported only from phase 2; the limits stop every pass.
#include "simplex/primal_loop.h"

#include <gtest/gtest.h>
#include <math.h>

#include "factor/factor.h"
#include "params/callback.h"
#include "problem/lp_solget.h"
#include "random_lp.h"
#include "simplex/primal_log.h"
#include "simplex/primal_price_switch.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

constexpr double kInf = 1e20;

struct Harness {
  SpxEnv e;
  VRNLP lp = nullptr;
  int status = -1;
  int64_t passes = 0;

  Harness(const Model& m, int pricing, int advind = 0) {
    lp = m.load(e);
    vrnlpdata* d = lp->data;
    EXPECT_EQ(lp_work_init(e.env, lp, d->slack_end, 0.01), 0);
    vrnspxwork* w = lp->work;
    w->flags_in_use = 1;
    w->repair_limit = 10;
    w->price_tries = 5;
    w->obj_limit = -1e75;
    int64_t nz = d->slack_end - d->icols;
    for (int32_t j = 0; j < d->icols; ++j) nz += d->matcnt[j];
    w->unfixed_nz = nz;
    EXPECT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_PRIMAL), 0);
    give_primal_state(e, lp);
    EXPECT_EQ(ratio_ws_init_primal(e.env, lp->primal->ratio, lp), 0);
    spx_install_start_basis(e.env, lp, lp->sol->stat, lp->sol->head, advind);
    EXPECT_EQ(spx_primal_pricing_setup(e.env, lp, pricing), 0);
    EXPECT_EQ(spx_primal_pricing_check(e.env, lp), 0);
  }
  ~Harness() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }

  // Passes until a status; a stop of the pass check becomes the status.
  int solve(int64_t limit = 10000, const int* aborted = nullptr) {
    for (;;) {
      const int stop = spx_primal_pass_check(e.env, lp, limit, aborted);
      if (stop != 0) {
        lp->status = stop;
        break;
      }
      ++passes;
      if (int rc = spx_primal_iterate(e.env, lp)) return rc;
      if (lp->status != 0) break;
      if (spx_factor_updates(lp) == 0 && lp->primal->pricing == 0) {
        if (int rc = spx_primal_pricing_switch(e.env, lp)) return rc;
      }
      if (e.env->params->simdisplay >= 2) spx_primal_log_detail(e.env, lp);
    }
    status = lp->status;
    return 0;
  }

  // The KKT conditions of the final basis by the dense oracle: basic
  // values within their bounds, reduced costs of the right sign, and the
  // solution's own basic values equal to the oracle's.
  void expect_kkt() const {
    const vrnlpdata* d = lp->data;
    const vrnspxsoln* s = lp->sol;
    std::vector<int> arts;
    for (int32_t j = d->slack_end; j < d->nvars; ++j) arts.push_back(d->slack_row[j - d->icols]);
    const oracle::Working w = oracle::working_of(lp, arts);
    oracle::Vec value(w.col.size(), 0.0L), cost(w.col.size(), 0.0L);
    for (size_t j = 0; j < w.col.size(); ++j) {
      const int st = s->stat[j];
      value[j] = st == 0 ? w.lower[j] : st == 2 ? w.upper[j] : 0.0L;
      if (st == 3) {
        const int32_t slot = mapvec_find(&s->psb, static_cast<int32_t>(j));
        value[j] = slot >= 0 ? s->psb.values[slot] : 0.0L;
      }
      cost[j] = d->objsen * w.cost[j];
    }
    const std::vector<int> head(s->head, s->head + w.m);
    const oracle::BasisValues o = oracle::basis_values(w, head, value, cost);
    ASSERT_FALSE(o.singular);
    const long double tol = 1e-7L;
    long double z = 0.0L;
    for (int k = 0; k < w.m; ++k) {
      const int j = head[k];
      EXPECT_NEAR(s->xb[k], o.xb[k], 1e-8 * (1.0 + fabsl(o.xb[k]))) << k;
      EXPECT_GE(o.xb[k], w.lower[j] - tol) << "basic " << j;
      EXPECT_LE(o.xb[k], w.upper[j] + tol) << "basic " << j;
      z += w.cost[j] * o.xb[k];
    }
    for (size_t j = 0; j < w.col.size(); ++j) {
      const int st = s->stat[j];
      if (st == 1) continue;
      z += w.cost[j] * value[j];
      if (static_cast<int32_t>(j) >= d->slack_end) continue;
      const long double dj = o.d[j];
      if (st == 0) EXPECT_GE(dj, -tol) << "at lower " << j;
      if (st == 2) EXPECT_LE(dj, tol) << "at upper " << j;
      if (st == 3) EXPECT_LE(fabsl(dj), tol) << "free " << j;
    }
    EXPECT_NEAR(s->objective, z, 1e-7 * (1.0 + fabsl(z)));
  }
};

// A feasible, bounded random LP: boxed or one-sided columns around a point
// x0 inside the bounds, right-hand sides that x0 satisfies, and an
// objective that the bounds or the rows keep bounded (boxed columns
// everywhere the cost could run away).
Model feasible_lp(uint32_t seed, int m, int n, const char* senses) {
  RandomLp gen(seed);
  Model md = gen.make(m, n, 0.5, senses);
  std::vector<double> x0(n);
  for (int j = 0; j < n; ++j) {
    const int kind = gen.pick(0, 3);
    md.lb[j] = -gen.pick(0, 3);
    md.ub[j] = md.lb[j] + gen.pick(1, 6);
    if (kind == 3) {
      // Free column with a zero cost: cannot make the problem unbounded.
      md.lb[j] = -kInf;
      md.ub[j] = kInf;
      md.obj[j] = 0.0;
      x0[j] = gen.pick(-2, 2);
      continue;
    }
    x0[j] = md.lb[j] + gen.pick(0, static_cast<int>(md.ub[j] - md.lb[j]));
  }
  for (int i = 0; i < m; ++i) {
    double ax = 0.0;
    for (int j = 0; j < n; ++j) ax += md.cols[j][i] * x0[j];
    switch (md.sense[i]) {
      case 'L':
        md.rhs[i] = ax + gen.pick(0, 3);
        break;
      case 'G':
        md.rhs[i] = ax - gen.pick(0, 3);
        break;
      case 'R':
        md.rhs[i] = ax - gen.pick(0, 2);
        md.rng[i] = gen.pick(2, 5);
        break;
      default:
        md.rhs[i] = ax;
        break;
    }
  }
  md.objsen = seed % 2 == 0 ? -1 : 1;
  return md;
}

class PrimalLoopOptimal : public ::testing::TestWithParam<int> {};

TEST_P(PrimalLoopOptimal, RandomFeasibleLpsPassTheKktCheck) {
  const int pricing = GetParam();
  int optimal = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    const int m = 3 + static_cast<int>(seed % 8);
    const int n = 4 + static_cast<int>((seed * 7) % 10);
    Harness h(feasible_lp(seed, m, n, seed % 3 == 0 ? "E" : "LGER"), pricing);
    ASSERT_EQ(h.solve(), 0) << seed;
    ASSERT_EQ(h.status, 1) << "seed " << seed;
    EXPECT_EQ(h.lp->sol->primal_feasible, 1);
    EXPECT_EQ(h.lp->sol->dual_feasible, 1);
    h.expect_kkt();
    ++optimal;
  }
  EXPECT_EQ(optimal, 30);
}

INSTANTIATE_TEST_SUITE_P(PricingCodes, PrimalLoopOptimal, ::testing::Values(-1, 0, 1, 2, 3, 4));

Model two_columns(int objsen, std::vector<double> obj, std::string sense, std::vector<double> rhs,
                  std::vector<std::vector<double>> cols) {
  Model m;
  m.objsen = objsen;
  m.obj = std::move(obj);
  m.sense = std::move(sense);
  m.rhs = std::move(rhs);
  m.cols = std::move(cols);
  m.lb.assign(m.cols.size(), 0.0);
  m.ub.assign(m.cols.size(), kInf);
  return m;
}

TEST(PrimalLoop, ATextbookMaximumIsFound) {
  // max 3x1 + 5x2; x1 <= 4; 2x2 <= 12; 3x1 + 2x2 <= 18: (2, 6), 36.
  for (int pricing : {0, 1, 2}) {
    Harness h(two_columns(-1, {3, 5}, "LLL", {4, 12, 18}, {{1, 0, 3}, {0, 2, 2}}), pricing);
    ASSERT_EQ(h.solve(), 0);
    ASSERT_EQ(h.status, 1);
    EXPECT_NEAR(h.lp->sol->objective, 36.0, 1e-9);
    h.expect_kkt();
  }
}

TEST(PrimalLoop, ContradictoryRowsEndPhaseOneWithStatus3) {
  // x1 + x2 >= 5 and x1 + x2 <= 3.
  Harness h(two_columns(1, {1, 1}, "GL", {5, 3}, {{1, 1}, {1, 1}}), 0);
  ASSERT_EQ(h.solve(), 0);
  EXPECT_EQ(h.status, 3);
  EXPECT_EQ(h.lp->primal->phase, 1);
  EXPECT_EQ(h.lp->sol->primal_feasible, 0);
}

TEST(PrimalLoop, UnboundednessOnlyFromPhaseTwo) {
  // min -x1 - x2; x1 - x2 <= 1: unbounded.
  Harness h(two_columns(1, {-1, -1}, "L", {1}, {{1}, {-1}}), 0);
  ASSERT_EQ(h.solve(), 0);
  EXPECT_EQ(h.status, 2);
  EXPECT_EQ(h.lp->primal->phase, 2);
  EXPECT_EQ(h.lp->sol->primal_feasible, 1);
  EXPECT_EQ(h.lp->sol->dual_feasible, 0);
  // Infeasible and with an unbounded ray in phase 1: never status 2.
  Harness g(two_columns(1, {-1, -1}, "GG", {1, 1}, {{1, -1}, {-1, 1}}), 0);
  ASSERT_EQ(g.solve(), 0);
  EXPECT_EQ(g.status, 3);
}

TEST(PrimalLoop, IterationLimitAndAbortStopEveryPass) {
  Harness h(feasible_lp(11, 8, 12, "LGER"), 0);
  ASSERT_EQ(h.solve(2), 0);
  EXPECT_EQ(h.status, 10);
  EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_SIMPLEX], 2);
  h.lp->status = 0;
  const int aborted = 1;
  ASSERT_EQ(h.solve(10000, &aborted), 0);
  EXPECT_EQ(h.status, 13);
  EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_SIMPLEX], 2);
}

int stop_at_third_call(vrnenv*, void*, int wherefrom, void* handle) {
  EXPECT_EQ(wherefrom, 1);
  return ++*static_cast<int*>(handle) >= 3;
}

TEST(PrimalLoop, TheLpCallbackIsPolledOnEveryPass) {
  Harness h(feasible_lp(12, 8, 12, "LGER"), 0);
  int calls = 0;
  cb_set_lpcallback(h.e.env, stop_at_third_call, &calls);
  ASSERT_EQ(h.solve(), 0);
  EXPECT_EQ(h.status, 13);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(h.passes, 2);
  cb_set_lpcallback(h.e.env, nullptr, nullptr);
}

TEST(PrimalLoop, DetailLogNamesEveryIteration) {
  Harness h(two_columns(-1, {3, 5}, "LLL", {4, 12, 18}, {{1, 0, 3}, {0, 2, 2}}), 1);
  ASSERT_EQ(param_set_int(h.e.env, VRN_PARAM_SIMDISPLAY, 2), 0);
  SpxEnv::take(h.e.results);
  ASSERT_EQ(h.solve(), 0);
  const std::string log = SpxEnv::take(h.e.results);
  EXPECT_NE(log.find("In Variable           Out Variable"), std::string::npos) << log;
  EXPECT_NE(log.find("     1   "), std::string::npos) << log;
}

}  // namespace
