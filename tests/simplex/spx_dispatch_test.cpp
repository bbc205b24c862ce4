// Factor-copy and pricing dispatch with test doubles: every solve goes to
// the copy the factor's flags name (an empty slot answers 1811), and the
// entering choice replaces a candidate that is not attractive after all.
#include "simplex/spx_dispatch.h"

#include <gtest/gtest.h>
#include <string.h>

#include "factor/factor.h"
#include "spx_test_env.h"

namespace {

// ---- factor-copy dispatch ----

int calls[4][6];
template <int C>
struct Counting {
  static void ftran(vrnfactor*, double*, const double*, detclock*) { ++calls[C][0]; }
  static int32_t ftran_sparse(vrnfactor*, vrnidxvec*, const vrnsvec*, detclock*) {
    ++calls[C][1];
    return 0;
  }
  static int32_t ftran_spike(vrnfactor*, vrnidxvec*, const vrnsvec*, detclock*) {
    ++calls[C][2];
    return 0;
  }
  static void btran(vrnfactor*, double*, const double*, detclock*) { ++calls[C][3]; }
  static void btran_sparse(vrnfactor*, vrnsvec*, const vrnsvec*, detclock*) { ++calls[C][4]; }
  static void btran_unit(vrnfactor*, vrnsvec*, int32_t, detclock*) { ++calls[C][5]; }
  static constexpr vrnspxfactorops ops = {
      ftran, ftran_sparse, ftran_spike, btran, btran_sparse, btran_unit, nullptr, nullptr, nullptr};
};

TEST(FactorDispatch, TheFlagsSendEverySolveToTheirCopy) {
  SpxEnv e;
  Model m;
  m.obj = {1};
  m.rhs = {1};
  m.sense = "L";
  m.cols = {{1}};
  m.lb = {0};
  m.ub = {1};
  VRNLP lp = m.load(e);
  double x[1] = {0};
  vrnsvec sv{};
  vrnidxvec iv{};
  EXPECT_EQ(spx_ftran(lp, x, x, nullptr), 1258) << "no factor record";
  // A record head alone: the dispatch reads only the flags.
  vrnfactorhead head{};
  lp->factor = reinterpret_cast<vrnfactor*>(&head);
  const vrnspxfactorops* tables[4] = {&Counting<0>::ops, &Counting<1>::ops, &Counting<2>::ops,
                                      &Counting<3>::ops};
  const vrnspxfactorops* before[4];
  for (int c = 0; c < 4; ++c) before[c] = spx_factor_ops_install(c, tables[c]);
  memset(calls, 0, sizeof calls);
  for (int c = 0; c < 4; ++c) {
    head.extended = c >> 1;
    head.narrow = c & 1;
    EXPECT_EQ(spx_ftran(lp, x, x, nullptr), 0);
    EXPECT_EQ(spx_ftran_sparse(lp, &iv, &sv, nullptr), 0);
    EXPECT_EQ(spx_ftran_spike(lp, &iv, &sv, nullptr), 0);
    EXPECT_EQ(spx_btran(lp, x, x, nullptr), 0);
    EXPECT_EQ(spx_btran_sparse(lp, &sv, &sv, nullptr), 0);
    EXPECT_EQ(spx_btran_unit(lp, &sv, 0, nullptr), 0);
    for (int k = 0; k < 4; ++k) {
      for (int op = 0; op < 6; ++op) EXPECT_EQ(calls[k][op], k <= c ? 1 : 0) << c << k << op;
    }
    EXPECT_EQ(spx_factor_update(e.env, lp, 0, 0, 0, 1.0), 1811) << "an empty slot";
  }
  // The built-in tables: every copy, the extended ones too, is the factor
  // engine's, with the update and the condition estimate.
  for (int c = 0; c < 4; ++c) spx_factor_ops_install(c, nullptr);
  for (int c = 0; c < 4; ++c) {
    const vrnspxfactorops* built = spx_factor_ops_install(c, nullptr);
    ASSERT_NE(built, nullptr) << c;
    EXPECT_EQ(built->ftran, &factor_ftran) << c;
    EXPECT_NE(built->update, nullptr) << c;
    EXPECT_NE(built->condition, nullptr) << c;
  }
  for (int c = 0; c < 4; ++c) spx_factor_ops_install(c, before[c]);
  lp->factor = nullptr;
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// ---- primal entering choice ----

// Four columns at their lower bounds with duals 0, so each reduced cost is
// its cost: 2, -3, -1, 0.5.
struct PricingFixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  vrnpricingtables tables{};
  const vrnpricingtables* before = nullptr;
  PricingFixture(int rule) {
    Model m;
    m.obj = {2, -3, -1, 0.5};
    m.rhs = {4};
    m.sense = "L";
    m.cols = {{1}, {1}, {1}, {1}};
    m.lb = {0, 0, 0, 0};
    m.ub = {1, 1, 1, 1};
    lp = m.load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    give_basis(e, lp, VRN_SOL_PRIMAL, {4}, {0, 0, 0, 0, 1});
    for (int j = 0; j < 4; ++j) lp->sol->dj[j] = m.obj[j];
    lp->sol->dj[4] = 1e37;
    lp->sol->pi[0] = 0;
    lp->work->flags_in_use = 1;
    vrnprimalstate* ps = give_primal_state(e, lp);
    ps->pricing = rule;
    before = spx_pricing_install(&tables);
  }
  ~PricingFixture() {
    spx_pricing_install(before);
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }
};

int proposals, resets, inserts;
int32_t proposed[2];
double partial_values[2];

TEST(PrimalPricing, ARejectedCandidateGivesWayToTheScansBest) {
  for (int flagged : {0, 1}) {
    PricingFixture f(1);
    auto& devex = f.tables.primal[VRN_PRICE_DEVEX];
    devex.exists = [](const vrnlp*) { return 1; };
    devex.choose = [](vrnenv*, vrnlp*, const int32_t*, double) -> int32_t { return 0; };
    devex.insert = [](vrnenv*, vrnlp*, int32_t count, const int32_t*, double) { inserts += count; };
    inserts = 0;
    if (flagged) f.lp->work->flags[1] = 33;
    int32_t q = -1;
    EXPECT_EQ(primal_pricing_choose_entering(f.e.env, f.lp->primal, f.lp, &q), 1);
    EXPECT_EQ(q, flagged ? 2 : 1) << "the most negative unflagged reduced cost";
    EXPECT_EQ(inserts, 2) << "both candidates priced afresh";
  }
}

// An engine whose copy of d_0 is stale (-5, truly 2): the fresh price
// rejects it, the scan finds column 1.
TEST(PrimalPricing, AStaleCandidateIsPricedAfresh) {
  PricingFixture f(1);
  f.lp->sol->dj[0] = -5.0;
  auto& devex = f.tables.primal[VRN_PRICE_DEVEX];
  devex.exists = [](const vrnlp*) { return 1; };
  devex.choose = [](vrnenv*, vrnlp*, const int32_t*, double) -> int32_t { return 0; };
  int32_t q = -1;
  EXPECT_EQ(primal_pricing_choose_entering(f.e.env, f.lp->primal, f.lp, &q), 1);
  EXPECT_EQ(q, 1);
  EXPECT_EQ(f.lp->sol->dj[0], 2.0);
}

TEST(PrimalPricing, NoCandidateWhenNothingIsAttractive) {
  PricingFixture f(1);
  for (int j = 0; j < 4; ++j) f.lp->sol->dj[j] = 1.0;
  auto& devex = f.tables.primal[VRN_PRICE_DEVEX];
  devex.exists = [](const vrnlp*) { return 1; };
  devex.choose = [](vrnenv*, vrnlp*, const int32_t*, double) -> int32_t { return 3; };
  int32_t q = 7;
  EXPECT_EQ(primal_pricing_choose_entering(f.e.env, f.lp->primal, f.lp, &q), 0);
  EXPECT_EQ(q, -1);
}

TEST(PrimalPricing, PartialPricingResetsAndChoosesAgain) {
  PricingFixture f(-1);
  auto& partial = f.tables.primal[VRN_PRICE_PARTIAL];
  proposals = resets = 0;
  proposed[0] = 0;
  proposed[1] = 2;
  partial_values[0] = 1.0;  // no longer attractive
  partial_values[1] = -1.0;
  partial.choose = [](vrnenv*, vrnlp*, const int32_t*, double) { return proposed[proposals++]; };
  partial.value = [](const vrnlp*) { return partial_values[proposals - 1]; };
  partial.reset = [](vrnlp*) { ++resets; };
  int32_t q = -1;
  EXPECT_EQ(primal_pricing_choose_entering(f.e.env, f.lp->primal, f.lp, &q), 1);
  EXPECT_EQ(q, 2);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(f.lp->primal->weights.state, 4) << "pricing weights switched off";
  EXPECT_EQ(f.lp->sol->dj[0], 1.0) << "the exact value is stored";
}

TEST(PrimalPricing, EnginesByRule) {
  PricingFixture f(0);
  EXPECT_EQ(spx_primal_engine_in_force(f.lp), VRN_PRICE_PARTIAL);
  f.tables.primal[VRN_PRICE_DEVEX].exists = [](const vrnlp*) { return 1; };
  EXPECT_EQ(spx_primal_engine_in_force(f.lp), VRN_PRICE_DEVEX);
  const int rules[] = {-1, 1, 2, 3, 4, 5};
  const int engines[] = {VRN_PRICE_PARTIAL, VRN_PRICE_DEVEX, VRN_PRICE_STEEP,
                         VRN_PRICE_STEEP,   VRN_PRICE_CAND,  -1};
  for (int k = 0; k < 6; ++k) {
    f.lp->primal->pricing = rules[k];
    EXPECT_EQ(spx_primal_engine_in_force(f.lp), engines[k]) << rules[k];
  }
}

}  // namespace

namespace {

int condition_estimate(vrnenv*, vrnlp*, double* estimate, double cap) {
  *estimate = cap == 1e37 ? 123.0 : -2.0;
  return 0;
}

TEST(BasisKappa, FromTheCopyInForceOr1258WithoutAFactor) {
  SpxEnv e;
  Model m;
  m.obj = {1};
  m.rhs = {1};
  m.sense = "L";
  m.cols = {{2}};
  m.lb = {0};
  m.ub = {1};
  VRNLP lp = m.load(e);
  double kappa = 0;
  EXPECT_EQ(quality_basis_kappa(e.env, lp, &kappa), 1258);
  EXPECT_EQ(kappa, -1.0);
  EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
  give_basis(e, lp, VRN_SOL_PRIMAL, {0}, {1, 0});
  double thr = 0.01;
  ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  const int copy = spx_factor_copy(lp->factor);
  // B = [2]: |B| |B^-1| = 1, which the estimate cannot exceed.
  kappa = 0;
  EXPECT_EQ(quality_basis_kappa(e.env, lp, &kappa), 0);
  EXPECT_EQ(kappa, 1.0);
  // The estimate of the copy in force, and no other.
  vrnspxfactorops ops = *spx_factor_ops_install(copy, nullptr);
  ops.condition = condition_estimate;
  const vrnspxfactorops* before = spx_factor_ops_install(copy, &ops);
  EXPECT_EQ(quality_basis_kappa(e.env, lp, &kappa), 0);
  EXPECT_EQ(kappa, 123.0);
  lp->type = VRN_PROB_QP;
  EXPECT_EQ(quality_basis_kappa(e.env, lp, &kappa), 1258) << "a QP without its internal problem";
  EXPECT_EQ(kappa, -1.0);
  lp->type = VRN_PROB_LP;
  spx_factor_ops_install(copy, before);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
