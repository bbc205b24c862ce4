// The primal pricing operations by record kind: steepest-edge weights after
// sequences of pivots against 1 + ||B^-1 a_j||^2 of the dense oracle (and
// their framework form), devex reference weights, the free-variable rule,
// stale keys, and partial pricing's list, sweeps and rechecks.
#include <gtest/gtest.h>

#include <math.h>

#include "factor/factor.h"
#include "random_lp.h"
#include "simplex/pivot_row.h"
#include "simplex/primal_price.h"
#include "simplex/primal_price_ops.h"
#include "simplex/rowmat.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

// A random LP of 'L' and 'G' rows on its slack basis, factored, with a
// primal state in phase 2.
struct FixturePriceOps {
  SpxEnv e;
  RandomLp gen;
  VRNLP lp = nullptr;
  FixturePriceOps(uint32_t seed, int m, int n) : gen(seed) {
    lp = gen.make(m, n, 0.5, "LG").load(e);
    e.env->params->p1120 = -1;
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    lp->work->flags_in_use = 1;
    lp->work->price_tries = 5;
    std::vector<int> head;
    for (int j = lp->data->icols; j < lp->data->slack_end; ++j) head.push_back(j);
    give_basis(e, lp, VRN_SOL_PRIMAL, head, RandomLp::statuses_of(lp, head));
    give_primal_state(e, lp);
    EXPECT_EQ(spx_refactor_primal(e.env, lp), 0);
  }
  ~FixturePriceOps() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  detclock* ticks() { return lp_ticks(e.env); }
  const vrnlpdata* d() const { return lp->data; }

  vrnsteepedge* steep(int rule) {
    lp->primal->pricing = rule;
    EXPECT_EQ(price_primal_se_create(e.env, lp), 0);
    int aborted = 0;
    price_primal_norms_init(e.env, lp, &aborted, 0);
    return lp->primal->steep;
  }

  // B^-1 a_q by basis position.
  void ftran(int32_t q, vrnidxvec* out) {
    vrnworkcol col;
    lp_get_work_column(lp, q, &col);
    vrnsvec in{col.count, const_cast<int32_t*>(col.rows), const_cast<double*>(col.values)};
    idxvec_clear(out, ticks());
    factor_ftran_sparse(lp->factor, out, &in, ticks());
  }

  // A nonbasic structural column with a usable pivot and the position of
  // its largest entry; false when none.
  bool pick(vrnidxvec* alpha, int32_t* q, int32_t* r) {
    for (int tries = 0; tries < 50; ++tries) {
      const int32_t j = gen.pick(0, d()->slack_end - 1);
      if (lp->sol->stat[j] == 1) continue;
      ftran(j, alpha);
      int32_t best = -1;
      for (int32_t k = 0; k < alpha->count; ++k) {
        const int32_t i = alpha->indices[k];
        if (best < 0 || fabs(alpha->values[i]) > fabs(alpha->values[best])) best = i;
      }
      if (best >= 0 && fabs(alpha->values[best]) > 0.2) {
        *q = j;
        *r = best;
        return true;
      }
    }
    return false;
  }

  // The basis change by hand: statuses, header, a fresh factor and copy.
  void exchange(int32_t q, int32_t r) {
    const int32_t l = lp->sol->head[r];
    lp->sol->stat[l] = RandomLp::status_at_bound(d(), l);
    lp->sol->stat[q] = 1;
    lp->sol->head[r] = q;
    ASSERT_EQ(spx_refactor_primal(e.env, lp), 0);
    rowmat_invalidate(e.env, lp);
    ASSERT_EQ(rowmat_build(e.env, lp), 0);
  }

  // Oracle weights: framework flags (all 1 without one).
  long double oracle_weight(int32_t j, const vrnsteepedge* se) const {
    const oracle::Working w = oracle::working_of(lp);
    const std::vector<int> head(lp->sol->head, lp->sol->head + w.m);
    const std::vector<oracle::Vec> binv = oracle::inverse(w, head);
    const oracle::Vec x = oracle::solve(binv, w.col[j]);
    long double s = se->ref_flags != nullptr ? se->ref_flags[j] : 1.0L;
    for (int i = 0; i < w.m; ++i) {
      if (se->ref_flags == nullptr || se->ref_rows[i] != 0) s += x[i] * x[i];
    }
    return s;
  }
};

class SteepestEdgeUpdates : public ::testing::TestWithParam<int> {};

TEST_P(SteepestEdgeUpdates, StayWithinRoundingOfTheOracleOverPivots) {
  const int rule = GetParam();
  int checked = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    FixturePriceOps f(seed, 6, 9);
    vrnsteepedge* se = f.steep(rule);
    ASSERT_NE(se, nullptr);
    vrnidxvec alpha{};
    ASSERT_EQ(idxvec_alloc(f.e.env, &alpha, f.d()->rows), 0);
    std::vector<bool> reset(f.d()->slack_end, false);
    for (int step = 0; step < 8; ++step) {
      int32_t q, r;
      if (!f.pick(&alpha, &q, &r)) break;
      primal_steep_update_weights(se, f.lp, r, f.lp->sol->head[r], q, &alpha, nullptr, nullptr,
                                  f.ticks());
      f.exchange(q, r);
      for (int32_t j = 0; j < f.d()->slack_end; ++j) {
        if (f.lp->sol->stat[j] == 1) continue;
        EXPECT_GE(se->norms[j], rule == 3 ? 1e-4 : 1.0);
        const long double want = f.oracle_weight(j, se);
        // In the framework a weight whose exact value falls to its own flag
        // may round below it and is then reset to a^2 + flag, for good.
        const int32_t flag = rule == 3 ? se->ref_flags[j] : 1;
        if (want - flag < 1e-9L) reset[j] = true;
        if (reset[j]) continue;
        EXPECT_NEAR(se->norms[j], want, 1e-8 * want) << seed << " step " << step << " j " << j;
        ++checked;
      }
    }
    idxvec_free(f.e.env, &alpha);
  }
  EXPECT_GT(checked, 200);
}

INSTANTIATE_TEST_SUITE_P(Rules, SteepestEdgeUpdates, ::testing::Values(2, 3));

TEST(SteepestEdgeUpdates, APivotOfZeroIsTakenAsPlusTenToTheMinusTen) {
  FixturePriceOps f(3, 4, 6);
  vrnsteepedge* se = f.steep(2);
  vrnidxvec alpha{};
  ASSERT_EQ(idxvec_alloc(f.e.env, &alpha, f.d()->rows), 0);
  int32_t q, r;
  ASSERT_TRUE(f.pick(&alpha, &q, &r));
  alpha.values[r] = 0.0;
  const double gamma = 1.0 + idxvec_sumsq(&alpha, f.ticks());
  const int32_t l = f.lp->sol->head[r];
  primal_steep_update_weights(se, f.lp, r, l, q, &alpha, nullptr, nullptr, f.ticks());
  EXPECT_DOUBLE_EQ(se->norms[l], gamma / (1e-10 * 1e-10));
  idxvec_free(f.e.env, &alpha);
}

// ---- choices ----

TEST(PrimalChoice, AFreeVariableAboveTheThresholdComesFirst) {
  FixturePriceOps f(5, 4, 6);
  vrnlp* lp = f.lp;
  vrnsteepedge* se = f.steep(2);
  // Two free variables on the list: 2e-5 before 1; a structural with a far
  // better key elsewhere.
  lp->sol->stat[0] = lp->sol->stat[1] = 3;
  se->free_list[0] = 0;
  se->free_list[1] = 1;
  se->free_count = 2;
  for (int32_t j = 0; j < f.d()->slack_end; ++j) lp->sol->dj[j] = 0.0;
  lp->sol->dj[0] = 2e-5;
  lp->sol->dj[1] = -1.0;
  lp->sol->stat[2] = 0;
  lp->sol->dj[2] = -100.0;
  se->rescan = 1;
  int32_t out = -2;
  EXPECT_EQ(primal_steep_choose(f.e.env, se, lp, lp->work->flags, &out, 1e-6), 0);
  EXPECT_EQ(out, 0);
  // Below 1e-5 the structure decides; a status that left 3 leaves the list.
  lp->sol->dj[0] = 5e-6;
  lp->sol->stat[1] = 0;
  EXPECT_EQ(primal_steep_choose(f.e.env, se, lp, lp->work->flags, &out, 1e-6), 2);
  EXPECT_EQ(se->free_count, 1);
  // The rebuilt keys: basic variables 1e37, the others d |d| / w.
  const int32_t b = lp->sol->head[0];
  EXPECT_EQ(se->keys[b], 1e37);
  EXPECT_DOUBLE_EQ(se->keys[2], -100.0 * 100.0 / se->norms[2]);
}

TEST(PrimalChoice, DevexWeightsStayAtLeastOneAndResetWhenTheEnteringOneDrifts) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    FixturePriceOps f(seed, 6, 9);
    ASSERT_EQ(primal_price_devex_setup(f.e.env, f.lp), 0);
    vrnprimalfull* dv = f.lp->primal->devex;
    vrnidxvec alpha{};
    ASSERT_EQ(idxvec_alloc(f.e.env, &alpha, f.d()->rows), 0);
    for (int step = 0; step < 6; ++step) {
      int32_t q, r;
      if (!f.pick(&alpha, &q, &r)) break;
      primal_devex_update_weights(f.e.env, dv, f.lp, r, f.lp->sol->head[r], q, &alpha, nullptr,
                                  nullptr);
      f.exchange(q, r);
      for (int32_t j = 0; j < f.d()->slack_end; ++j) EXPECT_GE(dv->ref_weights[j], 1.0) << j;
    }
    // An entering weight beyond 3 gamma starts a new framework.
    int32_t q, r;
    if (f.pick(&alpha, &q, &r)) {
      dv->ref_weights[q] = 1e6;
      dv->flag = 0;
      primal_devex_update_weights(f.e.env, dv, f.lp, r, f.lp->sol->head[r], q, &alpha, nullptr,
                                  nullptr);
      for (int32_t j = 0; j < f.d()->slack_end; ++j) EXPECT_EQ(dv->ref_weights[j], 1.0);
      EXPECT_EQ(dv->flag, 1);
    }
    idxvec_free(f.e.env, &alpha);
  }
}

TEST(PrimalChoice, FullPricingTakesTheMostNegativeReducedCost) {
  FixturePriceOps f(7, 5, 8);
  ASSERT_EQ(primal_price_full_setup(f.e.env, f.lp), 0);
  vrnprimalfull* full = f.lp->primal->full;
  spx_primal_reset_signed_costs(f.lp, f.ticks());
  primal_full_compute_pi_d(full, f.lp, f.lp->sol->pi, f.ticks());
  int32_t best = -1;
  for (int32_t j = 0; j < f.d()->slack_end; ++j) {
    if (f.lp->sol->stat[j] == 1) continue;
    if (f.lp->sol->dj[j] < -1e-6 && (best < 0 || f.lp->sol->dj[j] < f.lp->sol->dj[best])) best = j;
  }
  full->free_count = 0;
  int32_t out = -2;
  primal_full_choose(f.e.env, full, f.lp, f.lp->work->flags, &out, 1e-6);
  EXPECT_EQ(out, best);
}

// ---- partial pricing ----

struct Partial {
  FixturePriceOps f;
  vrnprimalpartial* rec = nullptr;
  Partial(uint32_t seed, int m, int n) : f(seed, m, n) {
    f.e.env->params->pricelim = 4;
    EXPECT_EQ(primal_price_partial_setup(f.e.env, f.lp), 0);
    rec = f.lp->primal->partial;
    for (int32_t j = 0; j < f.d()->icols; ++j) rec->colcost[j] = 0.0;
    for (int32_t i = 0; i < f.d()->rows; ++i) f.lp->sol->pi[i] = 0.0;
  }
  int32_t choose() {
    int32_t out = -2;
    return primal_partial_choose(f.e.env, rec, f.lp, f.lp->work->flags, &out, 1e-6);
  }
};

TEST(PartialPricing, ASingleAttractiveVariableIsFoundInOneCallAndTheThresholdDrops) {
  Partial p(11, 6, 30);
  const vrnlpdata* d = p.f.d();
  // Only one nonbasic column at its lower bound with a negative cost.
  int32_t target = -1;
  for (int32_t j = d->icols - 1; j >= 0 && target < 0; --j) {
    if (p.f.lp->sol->stat[j] == 0) target = j;
  }
  ASSERT_GE(target, 0);
  p.rec->colcost[target] = -2.0;
  const int32_t threshold = p.rec->sections_left;
  ASSERT_GT(threshold, 2);
  EXPECT_EQ(p.choose(), target);
  EXPECT_DOUBLE_EQ(primal_partial_last_value(p.rec), -2.0);
  EXPECT_EQ(p.rec->sections_left, threshold - 1);
  EXPECT_EQ(p.f.lp->work->flags[target], 1);
  // Further full sweeps lower it to 2, not below.
  for (int k = 0; k < 10; ++k) p.choose();
  EXPECT_EQ(p.rec->sections_left, 2);
}

TEST(PartialPricing, ACandidateNoLongerAttractiveWhenRecheckedIsRemoved) {
  Partial p(12, 5, 20);
  const vrnlpdata* d = p.f.d();
  std::vector<int32_t> free_cols;
  for (int32_t j = 0; j < d->cols; ++j) {
    if (p.f.lp->sol->stat[j] == 0 && free_cols.size() < 2) free_cols.push_back(j);
  }
  ASSERT_EQ(free_cols.size(), 2u);
  // Two superbasic columns: the better one's reduced cost vanishes once it
  // is on the list; the recheck removes it and takes the other.
  for (int32_t j : free_cols) p.f.lp->sol->stat[j] = 3;
  p.rec->colcost[free_cols[0]] = -5.0;
  p.rec->colcost[free_cols[1]] = -1.0;
  EXPECT_EQ(p.choose(), free_cols[0]);
  p.rec->colcost[free_cols[0]] = 0.0;
  p.rec->flag = 0;
  EXPECT_EQ(p.choose(), free_cols[1]);
  EXPECT_EQ(p.f.lp->work->flags[free_cols[0]], 0);
}

TEST(PartialPricing, MultiplierUpdatesAddRowsOfTheInverse) {
  Partial p(14, 5, 8);
  vrnlp* lp = p.f.lp;
  const int m = p.f.d()->rows;
  // A basis with structural columns, so that B^-1 is no identity.
  vrnidxvec alpha{};
  ASSERT_EQ(idxvec_alloc(p.f.e.env, &alpha, m), 0);
  int32_t q, r;
  ASSERT_TRUE(p.f.pick(&alpha, &q, &r));
  p.f.exchange(q, r);
  const oracle::Working w = oracle::working_of(lp);
  const std::vector<oracle::Vec> binv =
      oracle::inverse(w, std::vector<int>(lp->sol->head, lp->sol->head + m));
  ASSERT_FALSE(binv.empty());
  std::vector<double> pi(m, 1.0);
  // Without a pending row vector: pi += 2 (row r of B^-1).
  primal_partial_update_pi(p.rec, lp, q, r, 0, 2.0, 0.0, nullptr, nullptr, pi.data(),
                           p.f.ticks());
  for (int i = 0; i < m; ++i) EXPECT_NEAR(pi[i], 1.0 + 2.0 * binv[r][i], 1e-12) << i;
  // A pending row vector (position 0 with 1.5) takes (r, -2) and is solved.
  vrnsvec rho{};
  ASSERT_EQ(svec_alloc(p.f.e.env, &rho, m), 0);
  svec_append(&rho, 0, 1.5);
  primal_partial_update_pi(p.rec, lp, q, r, 0, -2.0, 0.0, &rho, nullptr, pi.data(), p.f.ticks());
  for (int i = 0; i < m; ++i) {
    EXPECT_NEAR(pi[i], 1.0 + 1.5 * static_cast<double>(binv[0][i]), 1e-12) << i;
  }
  // The entering variable leaves the candidate list.
  lp->work->flags[q] = 1;
  p.rec->flag = 1;
  rho.length = 0;
  primal_partial_update_pi(p.rec, lp, q, r, -1, 0.0, 0.0, &rho, nullptr, pi.data(), p.f.ticks());
  EXPECT_EQ(lp->work->flags[q], 0);
  EXPECT_EQ(p.rec->flag, 0);
  svec_free(p.f.e.env, &rho);
  idxvec_free(p.f.e.env, &alpha);
}

TEST(PartialPricing, NothingAttractiveGivesMinusOne) {
  Partial p(13, 4, 10);
  EXPECT_EQ(p.choose(), -1);
  for (int32_t j = 0; j < p.f.d()->slack_end; ++j) EXPECT_EQ(p.f.lp->work->flags[j], 0);
}

}  // namespace
