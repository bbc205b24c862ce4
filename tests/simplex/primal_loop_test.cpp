// The primal iteration loop driven by a small harness (states, a starting
// basis, the pricing of a code, the pass limits, the iteration until a
// status): optimal solutions pass the dense oracle's KKT check for every
// pricing code; infeasible problems end in phase 1 with status 3;
// unboundedness is reported only from phase 2; the limits stop every pass.
#include <gtest/gtest.h>

#include <functional>

#include <math.h>
#include <string.h>

#include "factor/factor.h"
#include "params/callback.h"
#include "problem/lp_solget.h"
#include "random_lp.h"
#include "simplex/primal_log.h"
#include "simplex/primal_loop.h"
#include "simplex/primal_price_switch.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

constexpr double kPrimalLoopInf = 1e20;

struct HarnessPrimalLoop {
  SpxEnv e;
  VRNLP lp = nullptr;
  int status = -1;
  int64_t passes = 0;

  // poke, when given, edits the loaded data before anything is set up.
  HarnessPrimalLoop(const Model& m, int pricing, int advind = 0,
                    void (*poke)(vrnlpdata*) = nullptr) {
    lp = m.load(e);
    if (poke != nullptr) poke(lp->data);
    set_up(pricing, advind);
  }
  // A model of the netlib set; p1093 = 1 factors in the extended copies.
  HarnessPrimalLoop(const std::string& model, int pricing, int p1093 = 0) {
    EXPECT_EQ(param_set_int(e.env, 1093, p1093), 0);
    const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + model + ".mps.gz";
    int rc = 0;
    lp = VRNcreateprob(e.handle, &rc, model.c_str());
    EXPECT_EQ(VRNreadcopyprob(e.handle, lp, path.c_str(), nullptr), 0);
    EXPECT_EQ(lp_flush_pending(e.env, lp), 0);
    set_up(pricing, 0);
  }

  void set_up(int pricing, int advind) {
    give_primal_loop_set_up(e, lp, pricing, advind);
  }
  ~HarnessPrimalLoop() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }

  // Passes until a status; a stop of the pass check becomes the status.
  // after_pass, when given, looks at the records after every pass.
  int solve(int64_t limit = 10000, const int* aborted = nullptr,
            const std::function<void()>& after_pass = nullptr) {
    for (int64_t guard = 0;; ++guard) {
      if (guard > limit + 1000) {
        ADD_FAILURE() << "the passes never end";
        return -1;
      }
      const int stop = spx_primal_pass_check(e.env, lp, limit, aborted);
      if (stop != 0) {
        lp->status = stop;
        break;
      }
      ++passes;
      if (int rc = spx_primal_iterate(e.env, lp)) return rc;
      if (after_pass) after_pass();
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
      md.lb[j] = -kPrimalLoopInf;
      md.ub[j] = kPrimalLoopInf;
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

// The phase-1 cost of a basic value x of working column j with working
// bounds [l, u]: -1 below its box, +1 above it, 0 inside (tolerance t); a
// logical's box is [0, inf) and an artificial's [0, 0] from either side.
double phase1_cost(const vrnlp* lp, int32_t j, double x, double l, double u, double t) {
  const vrnlpdata* d = lp->data;
  if (j < d->icols) {
    if (l > -kPrimalLoopInf && x < l - t) return -1.0;
    if (u < kPrimalLoopInf && x > u + t) return 1.0;
    return 0.0;
  }
  if (x < -t) return -1.0;
  return j >= d->slack_end ? 1.0 : 0.0;
}

// Between the refreshes the loop asks for, the phase-1 multipliers and
// reduced costs are carried along by the basis change: after every phase-1
// pass they must still solve B' pi = c_B for the phase-1 costs of the
// current basic values, and d = -A' pi on the nonbasic columns.
class PrimalPhaseOneUpdate : public ::testing::TestWithParam<int> {};

TEST_P(PrimalPhaseOneUpdate, DualsMatchTheCostsOfTheBasicValues) {
  const int pricing = GetParam();
  int64_t checked = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    const int m = 4 + static_cast<int>(seed % 7);
    const int n = 6 + static_cast<int>((seed * 5) % 9);
    HarnessPrimalLoop h(feasible_lp(seed, m, n, "EG"), pricing);
    const vrnlpdata* d = h.lp->data;
    const vrnspxsoln* s = h.lp->sol;
    const vrnprimalstate* ps = h.lp->primal;
    const bool keeps_dj = pricing >= 1;
    auto check = [&] {
      if (ps->phase != 1 || h.lp->status != 0 || ps->refresh_mark == kSpxRefreshMark) return;
      std::vector<int> arts;
      for (int32_t j = d->slack_end; j < d->nvars; ++j) arts.push_back(d->slack_row[j - d->icols]);
      const oracle::Working w = oracle::working_of(h.lp, arts);
      const std::vector<int> head(s->head, s->head + w.m);
      oracle::Vec value(w.col.size(), 0.0L), cost(w.col.size(), 0.0L);
      for (size_t j = 0; j < w.col.size(); ++j) {
        value[j] = s->stat[j] == 0 ? w.lower[j] : s->stat[j] == 2 ? w.upper[j] : 0.0L;
      }
      for (int p = 0; p < w.m; ++p) {
        const int j = head[p];
        cost[j] = phase1_cost(h.lp, j, s->xb[p], w.lower[j], w.upper[j], ps->tol_feas_sec2);
      }
      const oracle::BasisValues o = oracle::basis_values(w, head, value, cost);
      ASSERT_FALSE(o.singular);
      for (int i = 0; i < w.m; ++i) EXPECT_NEAR(s->pi[i], o.pi[i], 1e-9) << "row " << i;
      for (int32_t j = 0; keeps_dj && j < d->slack_end; ++j) {
        if (s->stat[j] == 1) continue;
        const double want = static_cast<double>(s->stat[j] == 2 ? -o.d[j] : o.d[j]);
        EXPECT_NEAR(s->dj[j], want, 1e-9) << "column " << j;
      }
      ++checked;
    };
    ASSERT_EQ(h.solve(10000, nullptr, check), 0) << seed;
    ASSERT_EQ(h.status, 1) << "seed " << seed;
    h.expect_kkt();
  }
  EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(PricingCodes, PrimalPhaseOneUpdate, ::testing::Values(-1, 1, 2, 4));

class PrimalLoopOptimal : public ::testing::TestWithParam<int> {};

TEST_P(PrimalLoopOptimal, RandomFeasibleLpsPassTheKktCheck) {
  const int pricing = GetParam();
  int optimal = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    const int m = 3 + static_cast<int>(seed % 8);
    const int n = 4 + static_cast<int>((seed * 7) % 10);
    HarnessPrimalLoop h(feasible_lp(seed, m, n, seed % 3 == 0 ? "E" : "LGER"), pricing);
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
  m.ub.assign(m.cols.size(), kPrimalLoopInf);
  return m;
}

// Small LPs with known optima over every row sense and column kind. The
// check is made on the user's model: the structural values read from the
// final basis (basic values from the dense oracle) satisfy every row and
// bound, and their objective is the known optimum, which together prove
// optimality; the oracle's reduced costs are checked too (expect_kkt).
struct KnownLp {
  const char* name;
  Model model;
  double optimum;
};

Model lp_of(int objsen, std::vector<double> obj, std::string sense, std::vector<double> rhs,
            std::vector<double> rng, std::vector<std::vector<double>> cols, std::vector<double> lb,
            std::vector<double> ub) {
  Model m;
  m.objsen = objsen;
  m.obj = std::move(obj);
  m.sense = std::move(sense);
  m.rhs = std::move(rhs);
  m.rng = std::move(rng);
  m.cols = std::move(cols);
  m.lb = std::move(lb);
  m.ub = std::move(ub);
  return m;
}

const KnownLp kKnownLps[] = {
    // max 3x1 + 5x2; x1 <= 4; 2x2 <= 12; 3x1 + 2x2 <= 18: (2, 6).
    {"max_rows_L",
     lp_of(-1, {3, 5}, "LLL", {4, 12, 18}, {}, {{1, 0, 3}, {0, 2, 2}}, {0, 0},
           {kPrimalLoopInf, kPrimalLoopInf}),
     36.0},
    // min 2x1 + 3x2; x1 + x2 >= 4; x1 + 3x2 >= 6: (3, 1); the slack basis
    // is infeasible, so phase 1 runs first.
    {"min_rows_G",
     lp_of(1, {2, 3}, "GG", {4, 6}, {}, {{1, 1}, {1, 3}}, {0, 0}, {kPrimalLoopInf, kPrimalLoopInf}),
     9.0},
    // min x1 + 2x2; x1 - x3 = 1; x2 + x3 = 2; x3 free: x3 = 2, (3, 0, 2).
    {"equalities_free_column",
     lp_of(1, {1, 2, 0}, "EE", {1, 2}, {}, {{1, 0}, {0, 1}, {-1, 1}}, {0, 0, -kPrimalLoopInf},
           {kPrimalLoopInf, kPrimalLoopInf, kPrimalLoopInf}),
     3.0},
    // max x1 + x2; 1 <= x1 + 2x2 <= 4; x1 in [0, 3], x2 in [0, 5]: (3, 0.5).
    {"max_range_row_boxed", lp_of(-1, {1, 1}, "R", {1}, {3}, {{1}, {2}}, {0, 0}, {3, 5}), 3.5},
    // min x1 - x2 + 3x3; x1 + x2 + x3 <= 5; x1 - x2 >= -1; x3 fixed at 2.
    {"fixed_column",
     lp_of(1, {1, -1, 3}, "LG", {5, -1}, {}, {{1, 1}, {1, -1}, {1, 0}}, {0, 0, 2},
           {kPrimalLoopInf, kPrimalLoopInf, 2}),
     5.0},
    // min x1, x1 free; x1 - x2 >= -5; x2 <= 2: the free column decreases
    // to -5.
    {"free_column_decreases",
     lp_of(1, {1, 0}, "GL", {-5, 2}, {}, {{1, 0}, {-1, 1}}, {-kPrimalLoopInf, 0},
           {kPrimalLoopInf, kPrimalLoopInf}),
     -5.0},
    // max 2x1 - x2; x1 + x2 = 1; x1 - x2 <= 5; x1 <= 4 unbounded below,
    // x2 in [-2, 3]: (3, -2).
    {"upper_only_and_negative_bounds",
     lp_of(-1, {2, -1}, "EL", {1, 5}, {}, {{1, 1}, {1, -1}}, {-kPrimalLoopInf, -2}, {4, 3}), 8.0},
    // max x1 + x2 with three rows active at (1, 1) and a fourth tight too:
    // degenerate ties.
    {"degenerate_vertex",
     lp_of(-1, {1, 1}, "LLLL", {1, 1, 2, 0}, {}, {{1, 0, 1, 1}, {0, 1, 1, -1}}, {0, 0},
           {kPrimalLoopInf, kPrimalLoopInf}),
     2.0},
    // A ranged row given with a negative range: -3 <= x1 - x2 <= 1 (rhs 1,
    // range -4); min -x1 - 2x2 with x1, x2 in [0, 4]: both at 4, where
    // x1 - x2 = 0 lies inside the range.
    {"negative_range_row", lp_of(1, {-1, -2}, "R", {1}, {-4}, {{1}, {-1}}, {0, 0}, {4, 4}), -12.0},
};

// The structural values of the final basis, in the user's terms.
std::vector<long double> structural_values(const HarnessPrimalLoop& h) {
  const vrnlpdata* d = h.lp->data;
  const vrnspxsoln* s = h.lp->sol;
  std::vector<int> arts;
  for (int32_t j = d->slack_end; j < d->nvars; ++j) arts.push_back(d->slack_row[j - d->icols]);
  const oracle::Working w = oracle::working_of(h.lp, arts);
  oracle::Vec value(w.col.size(), 0.0L);
  for (size_t j = 0; j < w.col.size(); ++j) {
    const int st = s->stat[j];
    value[j] = st == 0 ? w.lower[j] : st == 2 ? w.upper[j] : 0.0L;
    if (st == 3) {
      const int32_t slot = mapvec_find(&s->psb, static_cast<int32_t>(j));
      value[j] = slot >= 0 ? s->psb.values[slot] : 0.0L;
    }
  }
  const std::vector<int> head(s->head, s->head + w.m);
  const oracle::BasisValues o = oracle::basis_values(w, head, value, value);
  for (int k = 0; k < w.m; ++k) value[head[k]] = o.xb[k];
  return std::vector<long double>(value.begin(), value.begin() + d->cols);
}

void expect_user_feasible_at(const Model& m, const std::vector<long double>& x, double optimum) {
  const long double tol = 1e-7L;
  long double z = 0.0L;
  for (size_t j = 0; j < m.cols.size(); ++j) {
    EXPECT_GE(x[j], m.lb[j] - tol) << "column " << j;
    EXPECT_LE(x[j], m.ub[j] + tol) << "column " << j;
    z += m.obj[j] * x[j];
  }
  for (size_t i = 0; i < m.rhs.size(); ++i) {
    long double r = 0.0L;
    for (size_t j = 0; j < m.cols.size(); ++j) r += m.cols[j][i] * x[j];
    long double lo = m.rhs[i], up = m.rhs[i];
    switch (m.sense[i]) {
      case 'L':
        lo = -1e30L;
        break;
      case 'G':
        up = 1e30L;
        break;
      case 'R':
        if (m.rng[i] >= 0)
          up = lo + m.rng[i];
        else
          lo = up + m.rng[i];
        break;
      default:
        break;
    }
    EXPECT_GE(r, lo - tol) << "row " << i;
    EXPECT_LE(r, up + tol) << "row " << i;
  }
  EXPECT_NEAR(static_cast<double>(z), optimum, 1e-9 * (1.0 + fabs(optimum)));
}

class KnownOptima : public ::testing::TestWithParam<KnownLp> {};

TEST_P(KnownOptima, EveryPricingCodeReachesTheOptimum) {
  const KnownLp& c = GetParam();
  for (int pricing : {-1, 0, 1, 2, 3, 4}) {
    SCOPED_TRACE(pricing);
    HarnessPrimalLoop h(c.model, pricing);
    ASSERT_EQ(h.solve(), 0);
    ASSERT_EQ(h.status, 1);
    EXPECT_EQ(h.lp->primal->phase, 2);
    h.expect_kkt();
    expect_user_feasible_at(c.model, structural_values(h), c.optimum);
    EXPECT_NEAR(h.lp->sol->objective, c.optimum, 1e-9 * (1.0 + fabs(c.optimum)));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, KnownOptima, ::testing::ValuesIn(kKnownLps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimalLoop, ATextbookMaximumIsFound) {
  // max 3x1 + 5x2; x1 <= 4; 2x2 <= 12; 3x1 + 2x2 <= 18: (2, 6), 36.
  for (int pricing : {0, 1, 2}) {
    HarnessPrimalLoop h(two_columns(-1, {3, 5}, "LLL", {4, 12, 18}, {{1, 0, 3}, {0, 2, 2}}),
                        pricing);
    ASSERT_EQ(h.solve(), 0);
    ASSERT_EQ(h.status, 1);
    EXPECT_NEAR(h.lp->sol->objective, 36.0, 1e-9);
    h.expect_kkt();
  }
}

TEST(PrimalLoop, ContradictoryRowsEndPhaseOneWithStatus3) {
  // x1 + x2 >= 5 and x1 + x2 <= 3.
  HarnessPrimalLoop h(two_columns(1, {1, 1}, "GL", {5, 3}, {{1, 1}, {1, 1}}), 0);
  ASSERT_EQ(h.solve(), 0);
  EXPECT_EQ(h.status, 3);
  EXPECT_EQ(h.lp->primal->phase, 1);
  EXPECT_EQ(h.lp->sol->primal_feasible, 0);
}

TEST(PrimalLoop, UnboundednessOnlyFromPhaseTwo) {
  // min -x1 - x2; x1 - x2 <= 1: unbounded.
  HarnessPrimalLoop h(two_columns(1, {-1, -1}, "L", {1}, {{1}, {-1}}), 0);
  ASSERT_EQ(h.solve(), 0);
  EXPECT_EQ(h.status, 2);
  EXPECT_EQ(h.lp->primal->phase, 2);
  EXPECT_EQ(h.lp->sol->primal_feasible, 1);
  EXPECT_EQ(h.lp->sol->dual_feasible, 0);
  // Infeasible and with an unbounded ray in phase 1: never status 2.
  HarnessPrimalLoop g(two_columns(1, {-1, -1}, "GG", {1, 1}, {{1, -1}, {-1, 1}}), 0);
  ASSERT_EQ(g.solve(), 0);
  EXPECT_EQ(g.status, 3);
}

TEST(PrimalLoop, IterationLimitAndAbortStopEveryPass) {
  HarnessPrimalLoop h(feasible_lp(11, 8, 12, "LGER"), 0);
  ASSERT_EQ(h.solve(2), 0);
  EXPECT_EQ(h.status, 10);
  EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_SIMPLEX], 2);
  h.lp->status = 0;
  const int aborted = 1;
  ASSERT_EQ(h.solve(10000, &aborted), 0);
  EXPECT_EQ(h.status, 13);
  EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_SIMPLEX], 2);
}

// A ray with |d| below 5e-4 is re-examined on a fresh factor before
// status 2; with internal parameter 1017 set, a ray with a larger |d| is
// trusted as it stands. min -x1 + c2 x2; x1 <= 4; x1 - x2 <= 4: x1 enters
// first (one update), then x2 runs along a ray.
struct RayCase {
  const char* name;
  double c2;
  int p1017;
  bool refactored;
};

class UnboundedRay : public ::testing::TestWithParam<RayCase> {};

TEST_P(UnboundedRay, IsReportedFromPhaseTwoAfterTheReexamination) {
  const RayCase& c = GetParam();
  HarnessPrimalLoop h(two_columns(1, {-1, c.c2}, "LL", {4, 4}, {{1, 1}, {0, -1}}), 1);
  h.e.env->params->p1017 = c.p1017;
  const int64_t factors = h.lp->work->factor_count;
  ASSERT_EQ(h.solve(), 0);
  EXPECT_EQ(h.status, 2);
  EXPECT_EQ(h.lp->primal->phase, 2);
  EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_SIMPLEX], 1);
  EXPECT_EQ(h.lp->work->factor_count > factors, c.refactored);
  EXPECT_EQ(spx_factor_updates(h.lp) == 0, c.refactored);
}

const RayCase kRays[] = {
    {"tiny_d_reexamined", -1e-4, 1, true},
    {"large_d_trusted", -1e-3, 1, false},
    {"never_trusted_without_1017", -1e-3, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnboundedRay, ::testing::ValuesIn(kRays),
                         [](const auto& info) { return std::string(info.param.name); });

// min -x1 - x2; x1 <= 4; x2 <= 3 from the slack basis: the first step takes
// the objective to -4 or -3. With the exact-data setting 1017 > 2 a limit of
// -2 ends the solve before it with status 12; a limit of -10 lets it run to
// the optimum -7, and so does any limit without the setting.
TEST(PrimalLoop, AStepPastTheObjectiveLimitEndsTheSolve) {
  struct Case {
    int p1017;
    double limit;
    int status;
  };
  for (const Case& k : {Case{3, -2.0, 12}, Case{3, -10.0, 1}, Case{2, -2.0, 1}}) {
    HarnessPrimalLoop h(two_columns(1, {-1, -1}, "LL", {4, 3}, {{1, 0}, {0, 1}}), 1);
    h.e.env->params->p1017 = k.p1017;
    h.lp->work->obj_limit = k.limit;
    ASSERT_EQ(h.solve(), 0);
    EXPECT_EQ(h.status, k.status) << k.p1017 << " " << k.limit;
    EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_SIMPLEX] == 0, k.status == 12) << k.limit;
  }
}

// NaN in the data (with no data check before the loop) ends the passes with
// a status or an error, never a hang; where it reaches the objective or the
// basic values, the end is neither optimal nor infeasible but non-optimal
// (6). A NaN bound counts as an infinite one.
struct NanCase {
  const char* name;
  void (*poke)(vrnlpdata*);
  bool poisons;
};

const NanCase kNans[] = {
    {"cost", [](vrnlpdata* d) { d->obj[1] = NAN; }, true},
    {"matrix", [](vrnlpdata* d) { d->matval[2] = NAN; }, true},
    {"rhs", [](vrnlpdata* d) { d->rhs[0] = NAN; }, true},
    {"bound", [](vrnlpdata* d) { d->ub[0] = NAN; }, false},
    {"every_cost",
     [](vrnlpdata* d) {
       for (int32_t j = 0; j < d->cols; ++j) d->obj[j] = NAN;
     },
     true},
};

class NanData : public ::testing::TestWithParam<NanCase> {};

TEST_P(NanData, EndsWithAStatusOrAnError) {
  for (int pricing : {-1, 1, 2, 4}) {
    SCOPED_TRACE(pricing);
    HarnessPrimalLoop h(feasible_lp(5, 6, 8, "LGER"), pricing, 0, GetParam().poke);
    const int rc = h.solve(200);
    EXPECT_NE(rc, -1);
    if (rc != 0) continue;
    EXPECT_NE(h.status, 0);
    if (GetParam().poisons) {
      EXPECT_EQ(h.status, 6);
      EXPECT_EQ(h.lp->sol->primal_feasible, 0);
      EXPECT_EQ(h.lp->sol->dual_feasible, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NanData, ::testing::ValuesIn(kNans),
                         [](const auto& info) { return std::string(info.param.name); });

// The primal passes of the dual driver poll the limits in phase 1 too: a
// pass that skipped them could run past every limit the user set.
TEST(PrimalLoop, InsideTheDualDriverPhaseOnePassesPollTheLimits) {
  // min 2x1 + 3x2; x1 + x2 >= 4; x1 + 3x2 >= 6: phase 1 from the slack basis.
  HarnessPrimalLoop h(two_columns(1, {2, 3}, "GG", {4, 6}, {{1, 1}, {1, 3}}), 0);
  h.lp->primal->in_dual = 1;
  ASSERT_EQ(h.lp->primal->phase, 1);
  const int aborted = 1;
  ASSERT_EQ(h.solve(10000, &aborted), 0);
  EXPECT_EQ(h.status, 13);
  EXPECT_EQ(h.passes, 0);
  h.lp->status = 0;
  ASSERT_EQ(h.solve(1), 0);
  EXPECT_EQ(h.status, 10);
  EXPECT_EQ(h.lp->primal->phase, 1);
  EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_SIMPLEX], 1);
}

int stop_at_third_call(vrnenv*, void*, int wherefrom, void* handle) {
  EXPECT_EQ(wherefrom, 1);
  return ++*static_cast<int*>(handle) >= 3;
}

TEST(PrimalLoop, TheLpCallbackIsPolledOnEveryPass) {
  HarnessPrimalLoop h(feasible_lp(12, 8, 12, "LGER"), 0);
  int calls = 0;
  cb_set_lpcallback(h.e.env, stop_at_third_call, &calls);
  ASSERT_EQ(h.solve(), 0);
  EXPECT_EQ(h.status, 13);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(h.passes, 2);
  cb_set_lpcallback(h.e.env, nullptr, nullptr);
}

TEST(PrimalLoop, DetailLogNamesEveryIteration) {
  HarnessPrimalLoop h(two_columns(-1, {3, 5}, "LLL", {4, 12, 18}, {{1, 0, 3}, {0, 2, 2}}), 1);
  ASSERT_EQ(param_set_int(h.e.env, VRN_PARAM_SIMDISPLAY, 2), 0);
  SpxEnv::take(h.e.results);
  ASSERT_EQ(h.solve(), 0);
  const std::string log = SpxEnv::take(h.e.results);
  EXPECT_NE(log.find("In Variable           Out Variable"), std::string::npos) << log;
  EXPECT_NE(log.find("     1   "), std::string::npos) << log;
}

}  // namespace

namespace {

// Small netlib models from a slack basis: every pricing code reaches the
// reference optimum, and a second run repeats the first bit for bit.
struct NetlibCasePrimalLoop {
  const char* name;
  double reference;
};

class PrimalLoopNetlib : public ::testing::TestWithParam<NetlibCasePrimalLoop> {};

TEST_P(PrimalLoopNetlib, EveryPricingCodeReachesTheReference) {
  const NetlibCasePrimalLoop& c = GetParam();
  for (int pricing : {-1, 0, 1, 2, 4}) {
    SCOPED_TRACE(pricing);
    HarnessPrimalLoop h(c.name, pricing);
    ASSERT_EQ(h.solve(100000), 0);
    ASSERT_EQ(h.status, 1);
    const double z = h.lp->sol->objective + h.lp->data->objoffset;
    EXPECT_NEAR(z, c.reference, 1e-6 * fmax(1.0, fabs(c.reference)));
  }
}

TEST_P(PrimalLoopNetlib, ARunRepeatsBitForBit) {
  HarnessPrimalLoop a(GetParam().name, 0), b(GetParam().name, 0);
  ASSERT_EQ(a.solve(100000), 0);
  ASSERT_EQ(b.solve(100000), 0);
  EXPECT_EQ(a.lp->sol->counters[VRN_SOLCNT_SIMPLEX], b.lp->sol->counters[VRN_SOLCNT_SIMPLEX]);
  EXPECT_EQ(memcmp(&a.lp->sol->objective, &b.lp->sol->objective, sizeof(double)), 0);
  EXPECT_GT(lp_ticks(a.e.env)->count, 0u);
  EXPECT_EQ(lp_ticks(a.e.env)->count, lp_ticks(b.e.env)->count);
}

// With hidden 1093 = 1 the factor is of copy D from its creation: the
// extended copy serves every solve and update of the run, to the same optimum.
TEST_P(PrimalLoopNetlib, TheExtendedCopyReachesTheReference) {
  const NetlibCasePrimalLoop& c = GetParam();
  HarnessPrimalLoop h(c.name, 0, 1);
  ASSERT_EQ(h.solve(100000), 0);
  ASSERT_EQ(h.status, 1);
  ASSERT_NE(h.lp->factor, nullptr);
  EXPECT_EQ(factor_head(h.lp->factor)->extended, 1);
  EXPECT_EQ(factor_head(h.lp->factor)->narrow, 1);
  const double z = h.lp->sol->objective + h.lp->data->objoffset;
  EXPECT_NEAR(z, c.reference, 1e-6 * fmax(1.0, fabs(c.reference)));
}

const NetlibCasePrimalLoop kNetlib[] = {
    {"afiro", -464.75314286},    {"sc50a", -64.575077059},  {"adlittle", 225494.96316},
    {"blend", -30.812149846},    {"kb2", -1749.9001299},    {"share2b", -415.73224074},
    {"stocfor1", -41131.976219}, {"scagr7", -2331389.8243},
};

INSTANTIATE_TEST_SUITE_P(Models, PrimalLoopNetlib, ::testing::ValuesIn(kNetlib),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
