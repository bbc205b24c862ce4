// Basic data and phases of both simplex sides against the dense oracle:
// x_B after a primal refactorisation, pi and d after a dual recomputation,
// the right-hand sides and objectives of each phase, the phase-1 costs and
// boxes, the tolerance steps of dual fall-backs, bound flips, singular
// bases, and the duals refreshed for the getters under parameter 1017.
#include <gtest/gtest.h>

#include <math.h>

#include "factor/factor.h"
#include "factor/factor_record.h"
#include "problem/lp_solget.h"
#include "random_lp.h"
#include "simplex/rowmat.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

struct FixturePhase {
  SpxEnv e;
  RandomLp gen;
  VRNLP lp = nullptr;
  std::vector<int> head;
  explicit FixturePhase(uint32_t seed, int kind = VRN_SOL_DUAL, int m = 6, int n = 9) : gen(seed) {
    gen.model.objsen = seed % 2 == 0 ? -1 : 1;
    lp = gen.make(m, n, 0.5).load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    lp->work->flags_in_use = 1;
    lp->work->repair_limit = 10;
    head = gen.basis(lp);
    EXPECT_FALSE(head.empty());
    give_basis(e, lp, kind, head, RandomLp::statuses_of(lp, head));
  }
  ~FixturePhase() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  detclock* ticks() { return lp_ticks(e.env); }

  // The oracle's solution of the current header and statuses.
  oracle::BasisValues solve() const {
    const oracle::Working w = oracle::working_of(lp);
    oracle::Vec value(w.col.size(), 0.0L), cost(w.col.size(), 0.0L);
    const int32_t* st = lp->sol->stat;
    for (size_t j = 0; j < w.col.size(); ++j) {
      value[j] = st[j] == 0 ? w.lower[j] : st[j] == 2 ? w.upper[j] : 0.0L;
      cost[j] = lp->data->objsen * w.cost[j];
    }
    return oracle::basis_values(w, std::vector<int>(lp->sol->head, lp->sol->head + w.m), value,
                                cost);
  }
  double rel(long double x) const { return 1e-9 * (1.0 + fabsl(x)); }
};

// Objective coefficients for which the current basis is dual feasible: a
// multiplier y per row that leaves every logical's reduced cost feasible (0
// for a basic one), then c = s (A'y + r) with r >= 0 at a lower bound, <= 0
// at an upper bound and 0 otherwise.
void make_dual_feasible(FixturePhase& f) {
  vrnlpdata* d = f.lp->data;
  const int32_t* st = f.lp->sol->stat;
  std::vector<double> y(d->rows);
  for (int i = 0; i < d->rows; ++i) y[i] = f.gen.pick(0, 4) * 0.5;
  for (int j = d->icols; j < d->slack_end; ++j) {
    const int32_t i = d->slack_row[j - d->icols];
    y[i] = st[j] == 1 ? 0.0 : d->slack_sign[j - d->icols] > 0 ? -y[i] : y[i];
  }
  for (int j = d->cols; j < d->icols; ++j) {
    const int32_t i = d->matind[d->matbeg[j]];
    y[i] = st[j] == 1 ? 0.0 : st[j] == 2 ? -y[i] : y[i];
  }
  for (int j = 0; j < d->cols; ++j) {
    double c = 0.0;
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
      c += d->matval[p] * y[d->matind[p]];
    }
    const double r = f.gen.pick(0, 3);
    if (st[j] == 0) c += r;
    if (st[j] == 2) c -= r;
    d->obj[j] = d->objsen * c;
  }
}

TEST(DualRecompute, DualsReducedCostsAndPhaseAgreeWithTheOracle) {
  int phases[3] = {0, 0, 0};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    FixturePhase f(seed);
    if (seed % 3 != 0) make_dual_feasible(f);
    ASSERT_EQ(spx_init_dual_state(f.e.env, f.lp), 0);
    vrndualstate* ds = f.lp->dual;
    ds->tol_opt = 1e-7;
    ASSERT_EQ(spx_dual_recompute(f.e.env, f.lp), 0) << seed;
    const oracle::BasisValues o = f.solve();
    const vrnspxsoln* s = f.lp->sol;
    const vrnlpdata* d = f.lp->data;
    for (int i = 0; i < d->rows; ++i) EXPECT_NEAR(s->pi[i], o.pi[i], f.rel(o.pi[i])) << seed;
    bool feasible = true;
    for (int j = 0; j < d->slack_end; ++j) {
      if (s->stat[j] == 1) {
        EXPECT_GT(s->dj[j], 1e36);
        continue;
      }
      const long double want = s->stat[j] == 2 ? -o.d[j] : o.d[j];
      EXPECT_NEAR(s->dj[j], want, f.rel(want)) << seed << " " << j;
      feasible &= s->stat[j] == 3 && j < d->icols ? fabsl(want) <= 1e-7 : want >= -1e-7;
    }
    ASSERT_EQ(ds->phase, feasible ? 2 : 1) << seed;
    ++phases[ds->phase];
    EXPECT_EQ(ds->phase_mark, kSpxRefreshMark);
    const oracle::Working w = oracle::working_of(f.lp);
    if (ds->phase == 2) {
      // b - N x_N, and the dual objective equals c'x of the basic point.
      long double cx = 0.0L;
      const oracle::BasisValues sol = f.solve();
      for (int k = 0; k < d->rows; ++k) cx += w.cost[f.lp->sol->head[k]] * sol.xb[k];
      for (int j = 0; j < d->slack_end; ++j) {
        const int st = s->stat[j];
        if (st == 0) cx += w.cost[j] * w.lower[j];
        if (st == 2) cx += w.cost[j] * w.upper[j];
      }
      EXPECT_NEAR(s->objective, cx, f.rel(cx)) << seed;
      for (int i = 0; i < d->rows; ++i) {
        long double rest = w.rhs[i];
        for (int j = 0; j < d->slack_end; ++j) {
          const int st = s->stat[j];
          if (st == 0) rest -= w.col[j][i] * w.lower[j];
          if (st == 2) rest -= w.col[j][i] * w.upper[j];
        }
        EXPECT_NEAR(f.lp->work->vec[i], rest, f.rel(rest));
      }
    } else {
      // -N v over the box values, and the sum of dual infeasibilities.
      long double sum = 0.0L;
      for (int j = 0; j < d->slack_end; ++j) {
        const long double want = s->stat[j] == 2 ? -o.d[j] : o.d[j];
        if (s->stat[j] == 1) continue;
        if (want < 0.0L) sum -= want;
        else if (s->stat[j] == 3) sum += fabsl(want);
      }
      EXPECT_NEAR(s->objective, sum, f.rel(sum));
      for (int i = 0; i < d->rows; ++i) {
        long double want = 0.0L;
        for (int j = 0; j < d->slack_end; ++j) want -= w.col[j][i] * ds->values[j];
        EXPECT_NEAR(f.lp->work->vec[i], want, f.rel(want));
      }
    }
  }
  EXPECT_GT(phases[1], 2);
  EXPECT_GT(phases[2], 2);
}

// Column 0 boxed at its lower bound with a negative reduced cost; column 1
// free with d = 0; column 2 one-sided with a negative reduced cost.
Model flip_model() {
  Model m;
  m.obj = {-2, 0, -1};
  m.rhs = {10, 10};
  m.sense = "LL";
  m.cols = {{1, 0}, {0, 1}, {1, 1}};
  m.lb = {0, -1e20, 0};
  m.ub = {4, 1e20, 1e20};
  return m;
}

class FlipRequest : public ::testing::TestWithParam<bool> {};

TEST_P(FlipRequest, FlipsBoxedColumnsOnlyOnRequest) {
  const bool request = GetParam();
  SpxEnv e;
  VRNLP lp = flip_model().load(e);
  ASSERT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
  give_basis(e, lp, VRN_SOL_DUAL, {3, 4}, {0, 3, 0, 1, 1});
  ASSERT_EQ(spx_init_dual_state(e.env, lp), 0);
  lp->dual->tol_opt = 1e-9;
  lp->work->flip_request = request ? 1 : 0;
  ASSERT_EQ(spx_dual_recompute(e.env, lp), 0);
  const vrnspxsoln* s = lp->sol;
  EXPECT_EQ(lp->work->flip_request, 0);
  EXPECT_EQ(s->stat[0], request ? 2 : 0);
  EXPECT_EQ(s->dj[0], request ? 2.0 : -2.0);
  EXPECT_EQ(s->stat[1], 3);  // free: never flipped
  EXPECT_EQ(s->stat[2], 0);  // one-sided: never flipped
  ASSERT_EQ(lp->dual->phase, 1);  // column 2 stays infeasible
  // The free column with d = 0 is feasible but sits at -1 of its box.
  EXPECT_EQ(lp->dual->box_lower[1], 1);
  EXPECT_EQ(lp->dual->values[1], -1.0);
  EXPECT_EQ(lp->dual->box_upper[2], 1);
  EXPECT_EQ(lp->dual->values[2], 1.0);
  EXPECT_EQ(lp->dual->values[0], request ? 0.0 : 1.0);
  // The row-wise copy follows the flip.
  ASSERT_NE(lp->rowmat, nullptr);
  const vrnrowmat* rm = lp->rowmat;
  for (int64_t p = rm->start[0]; p < rm->end[0]; ++p) {
    if (rm->index[p] == 0) EXPECT_EQ(rm->value[p], request ? -1.0 : 1.0);
  }
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Request, FlipRequest, ::testing::Bool());

TEST(DualPhase, FallBacksTightenTheEntryToleranceThenLoosenTheDualOne) {
  FixturePhase f(3);
  ASSERT_EQ(spx_init_dual_state(f.e.env, f.lp), 0);
  ASSERT_EQ(spx_dual_recompute(f.e.env, f.lp), 0);
  vrndualstate* ds = f.lp->dual;
  ds->p1_entry_tol = 2e-13;
  ds->tol_opt = 1e-9;
  double entry = ds->p1_entry_tol, dual = ds->tol_opt;
  int tightened = 0, loosened = 0;
  for (int k = 0; k < 200; ++k) {
    ds->phase = 2;
    if (entry > 1e-13) {
      spx_tol_lower_fine(&entry);
      ++tightened;
    } else {
      spx_tol_raise(&dual);
      ++loosened;
    }
    ASSERT_EQ(spx_dual_reset_phase(f.e.env, f.lp, 0, ds->tol_opt), 0);
    ASSERT_EQ(ds->p1_entry_tol, entry);
    ASSERT_EQ(ds->tol_opt, dual);
    ASSERT_EQ(ds->p1_threshold, entry);
  }
  EXPECT_LE(entry, 1e-13);
  EXPECT_GT(tightened, 10);
  EXPECT_GT(loosened, 10);
  // Keep: nothing moves.
  ds->phase = 2;
  ASSERT_EQ(spx_dual_reset_phase(f.e.env, f.lp, 1, ds->tol_opt), 0);
  EXPECT_EQ(ds->tol_opt, dual);
}

// Two identical columns in the header: the factorisation repairs the basis,
// the refactorisation absorbs the 9002 and decides the phase again.
Model twins() {
  Model m;
  m.obj = {1, 1, 1};
  m.rhs = {2, 3};
  m.sense = "LL";
  m.cols = {{1, 2}, {1, 2}, {0, 1}};
  m.lb = {0, 0, 0};
  m.ub = {5, 5, 5};
  return m;
}

class SingularBasis : public ::testing::TestWithParam<int> {};

TEST_P(SingularBasis, IsRepairedAndThePhaseDecidedAgain) {
  const bool dual = GetParam() == VRN_SOL_DUAL;
  SpxEnv e;
  VRNLP lp = twins().load(e);
  ASSERT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
  lp->work->repair_limit = 10;
  give_basis(e, lp, GetParam(), {0, 1}, {1, 1, 0, 0, 0});
  int rc;
  if (dual) {
    ASSERT_EQ(spx_init_dual_state(e.env, lp), 0);
    rc = spx_refactor_dual(e.env, lp);
    EXPECT_NE(lp->dual->phase, 0);
  } else {
    ASSERT_EQ(spx_init_primal_state(e.env, lp), 0);
    rc = spx_refactor_primal(e.env, lp);
    EXPECT_NE(lp->primal->phase, 0);
  }
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(lp->work->repair_count, 1);
  // The repaired header is nonsingular, and the basic values solve it.
  const std::vector<int> head(lp->sol->head, lp->sol->head + 2);
  const oracle::Working w = oracle::working_of(lp);
  ASSERT_FALSE(oracle::inverse(w, head).empty());
  EXPECT_EQ(lp->sol->stat[head[0]], 1);
  EXPECT_EQ(lp->sol->stat[head[1]], 1);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, SingularBasis, ::testing::Values(VRN_SOL_PRIMAL, VRN_SOL_DUAL));

TEST(PrimalRefactor, BasicValuesAgreeWithTheOracle) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    FixturePhase f(seed, VRN_SOL_PRIMAL);
    ASSERT_EQ(spx_init_primal_state(f.e.env, f.lp), 0);
    ASSERT_EQ(spx_refactor_primal(f.e.env, f.lp), 0);
    const oracle::BasisValues o = f.solve();
    const vrnlpdata* d = f.lp->data;
    for (int i = 0; i < d->rows; ++i) EXPECT_NEAR(f.lp->sol->xb[i], o.xb[i], f.rel(o.xb[i]));
    // The phase by the oracle's values; phase-2 reduced costs from c_B.
    const double tol = 1e-6;
    f.lp->primal->tol_feas_sec2 = tol;
    spx_primal_set_phase(tol, f.lp, 1, f.ticks());
    const oracle::Working w = oracle::working_of(f.lp);
    bool feasible = true;
    for (int i = 0; i < d->rows; ++i) {
      const int v = f.head[i];
      const long double x = o.xb[i];
      if (v < d->icols) {
        feasible &= !(w.lower[v] > -1e20 && x < w.lower[v] - tol);
        feasible &= !(w.upper[v] < 1e20 && x > w.upper[v] + tol);
      } else {
        feasible &= x >= -tol;
      }
    }
    ASSERT_EQ(f.lp->primal->phase, feasible ? 2 : 1) << seed;
    if (!feasible) continue;
    factor_btran(f.lp->factor, f.lp->sol->pi, f.lp->sol->cb, f.ticks());
    f.lp->status = 0;  // still solving: every reduced cost is computed
    std::vector<double> dj(d->slack_end, 7.0);
    spx_primal_compute_dj(f.lp, dj.data(), 0, f.ticks());
    for (int j = 0; j < d->slack_end; ++j) {
      const int st = f.lp->sol->stat[j];
      const long double want = st == 1 ? 0.0L : st == 2 ? -o.d[j] : o.d[j];
      EXPECT_NEAR(dj[j], want, f.rel(want)) << seed << " " << j;
    }
  }
}

// One row 'L' (slack 1 basic), plus an 'E' row with an artificial basic.
Model slack_model(int objsen) {
  Model m;
  m.objsen = objsen;
  m.obj = {3, -2};
  m.rhs = {4, 1};
  m.sense = "LE";
  m.cols = {{1, 1}, {1, -1}};
  m.lb = {0, 0};
  m.ub = {10, 10};
  return m;
}

struct BoxCase {
  const char* name;
  double slack_value;   // the basic slack's value, against t = 1e-6
  double cost, upper;   // expected phase-1 cost and upper box bound of the slack
};

class PhaseOneBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(PhaseOneBox, SlackAndArtificial) {
  const BoxCase& c = GetParam();
  SpxEnv e;
  VRNLP lp = slack_model(1).load(e);
  const int32_t art = spx_add_artificial(lp, 1);
  give_basis(e, lp, VRN_SOL_PRIMAL, {2, art}, {0, 0, 1, 1});
  ASSERT_EQ(spx_init_primal_state(e.env, lp), 0);
  lp->primal->tol_feas_sec2 = 1e-6;
  lp->sol->xb[0] = c.slack_value;
  lp->sol->xb[1] = 0.0;
  spx_primal_set_phase1_box(lp, 0);
  spx_primal_set_phase1_box(lp, 1);
  EXPECT_EQ(lp->sol->cb[0], c.cost);
  EXPECT_EQ(lp->sol->ubb[0], c.upper);
  EXPECT_EQ(lp->sol->cb[1], 1.0);
  EXPECT_EQ(lp->sol->lbb[1], 0.0);
  EXPECT_EQ(lp->sol->ubb[1], 1e20);
  // The phase decision sees the same slack (the artificial at 0 is feasible).
  EXPECT_EQ(spx_primal_is_feasible(1e-6, lp, &detclock_dummy), c.cost == 0.0 ? 1 : 0);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PhaseOneBox,
    ::testing::Values(BoxCase{"at_minus_t", -1e-6, 0.0, 1e20},
                      BoxCase{"below_minus_t", -1e-6 - 1e-12, -1.0, 0.0},
                      BoxCase{"positive", 3.0, 0.0, 1e20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimalPhase, MaximisationNegatesTheBasicCostsNotTheObjective) {
  for (int sense : {1, -1}) {
    SpxEnv e;
    VRNLP lp = slack_model(sense).load(e);
    // Column 0 basic (value 4 - 1 = 3), column 1 at its lower bound 0? Take
    // both columns basic: x0 + x1 = 4, x0 - x1 = 1.
    ASSERT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    give_basis(e, lp, VRN_SOL_PRIMAL, {0, 1}, {1, 1, 0});
    ASSERT_EQ(spx_init_primal_state(e.env, lp), 0);
    ASSERT_EQ(spx_refactor_primal(e.env, lp), 0);
    spx_primal_set_phase(1e-6, lp, 1, &detclock_dummy);
    ASSERT_EQ(lp->primal->phase, 2);
    EXPECT_EQ(lp->sol->xb[0], 2.5);
    EXPECT_EQ(lp->sol->xb[1], 1.5);
    EXPECT_EQ(lp->sol->cb[0], sense * 3.0);
    EXPECT_EQ(lp->sol->cb[1], sense * -2.0);
    EXPECT_EQ(lp->sol->objective, 3 * 2.5 - 2 * 1.5);
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }
}

// The getters recompute the duals through the factor when parameter 1017
// asks and the factor has been updated since its refactorisation.
TEST(DualsRefresh, GettersRefreshUnderParameter1017) {
  for (int level : {0, 3}) {
    FixturePhase f(5);
    ASSERT_EQ(spx_init_dual_state(f.e.env, f.lp), 0);
    ASSERT_EQ(spx_dual_recompute(f.e.env, f.lp), 0);
    const oracle::BasisValues o = f.solve();
    ASSERT_EQ(param_set_int(f.e.env, 1017, level), 0);
    ASSERT_EQ(param_set_int(f.e.env, VRN_PARAM_SCAIND, -1), 0);
    for (int i = 0; i < f.lp->data->rows; ++i) f.lp->sol->pi[i] = 99.0;
    std::vector<double> pi(f.lp->data->rows);
    // No update since the refactorisation: nothing is recomputed.
    ASSERT_EQ(VRNgetpi(f.e.handle, f.lp, pi.data(), 0, f.lp->data->rows - 1), 0);
    EXPECT_EQ(pi[0], 99.0 * f.lp->data->objsen);
    reinterpret_cast<varno::FactorRec<varno::FactorCopyB>*>(f.lp->factor)->updates = 1;
    ASSERT_EQ(spx_factor_updates(f.lp), 1);
    ASSERT_EQ(VRNgetpi(f.e.handle, f.lp, pi.data(), 0, f.lp->data->rows - 1), 0);
    for (int i = 0; i < f.lp->data->rows; ++i) {
      if (level == 0) {
        EXPECT_EQ(pi[i], 99.0 * f.lp->data->objsen);
      } else {
        // The record holds s pi of the minimisation form; the getter applies s.
        EXPECT_NEAR(pi[i], f.lp->data->objsen * o.pi[i], f.rel(o.pi[i]));
      }
    }
    reinterpret_cast<varno::FactorRec<varno::FactorCopyB>*>(f.lp->factor)->updates = 0;
  }
}

}  // namespace
