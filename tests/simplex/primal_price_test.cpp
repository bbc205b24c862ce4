// The primal pricing records (sections of the partial pricing, set-ups and
// releases), the reduced cost of one column, signed costs of both sides and
// the release of rejections.
#include <gtest/gtest.h>

#include "random_lp.h"
#include "simplex/pivot_row.h"
#include "simplex/primal_price.h"
#include "simplex/rowmat.h"
#include "simplex/spx_state.h"

namespace {

struct SectionCase {
  int32_t pricelim, n, ncols, rows, sections;
};

class PartialSections : public ::testing::TestWithParam<SectionCase> {};

TEST_P(PartialSections, ByLimitOrBySize) {
  const SectionCase& c = GetParam();
  EXPECT_EQ(primal_partial_sections(c.pricelim, c.n, c.ncols, c.rows), c.sections);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PartialSections,
    ::testing::Values(SectionCase{0, 5999, 4999, 1000, 30}, SectionCase{0, 6000, 5000, 1000, 60},
                      SectionCase{0, 200, 99, 100, 5}, SectionCase{0, 200, 100, 100, 10},
                      SectionCase{0, 1200, 999, 10, 5}, SectionCase{0, 1200, 1000, 10, 10},
                      SectionCase{0, 200000, 159999, 10, 50}, SectionCase{0, 200000, 160000, 10, 55},
                      SectionCase{0, 300000, 200000, 10, 60}, SectionCase{7, 100, 90, 10, 7},
                      SectionCase{500, 120, 100, 20, 120}, SectionCase{0, 0, 0, 0, 5}));

Model model() {
  Model m;
  m.objsen = -1;
  m.obj = {1, 2, 3};
  m.rhs = {4, 2};
  m.sense = "LG";
  m.cols = {{1, 1}, {2, 0}, {0, 3}};
  m.lb = {0, 0, 0};
  m.ub = {1, 2, 3};
  return m;
}

struct FixturePrimalPrice {
  SpxEnv e;
  VRNLP lp = nullptr;
  FixturePrimalPrice() {
    lp = model().load(e);
    // Column 0 basic with the 'G' row's slack; 1 at its upper, 2 at its lower bound.
    give_basis(e, lp, VRN_SOL_PRIMAL, {0, 4}, {1, 2, 0, 0, 1});
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    lp->work->flags_in_use = 1;
    lp->work->price_tries = 5;
    EXPECT_EQ(spx_init_primal_state(e.env, lp), 0);
    EXPECT_EQ(spx_init_dual_state(e.env, lp), 0);
  }
  ~FixturePrimalPrice() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
};

TEST(PrimalPricing, EachSetUpFreesTheOthersAndLendsItsArea) {
  FixturePrimalPrice f;
  vrnprimalstate* ps = f.lp->primal;
  ASSERT_EQ(param_set_int(f.e.env, 1010, 500), 0);  // more sections than variables
  ASSERT_EQ(primal_price_partial_setup(f.e.env, f.lp), 0);
  EXPECT_EQ(ps->partial->sections, 5);
  EXPECT_EQ(ps->partial->section_size, 1);
  EXPECT_EQ(ps->list_buf, ps->partial->area);
  EXPECT_EQ(ps->list_len, 5);
  f.lp->sol->stat[2] = 3;  // a free nonbasic column
  ASSERT_EQ(primal_price_devex_setup(f.e.env, f.lp), 0);
  EXPECT_EQ(ps->partial, nullptr);
  ASSERT_NE(ps->devex, nullptr);
  EXPECT_EQ(ps->devex->flag, 1);
  EXPECT_EQ(ps->devex->free_count, 1);
  EXPECT_EQ(ps->devex->free_list[0], 2);
  EXPECT_EQ(ps->list_buf, ps->devex->area);
  ASSERT_NE(f.lp->rowmat, nullptr);
  EXPECT_TRUE(f.lp->rowmat->valid);
  ps->devex->ref_weights[1] = 7.0;
  price_reset_primal_weights(f.lp, &detclock_dummy);
  EXPECT_EQ(ps->devex->ref_weights[1], 1.0);
  ASSERT_EQ(primal_price_full_setup(f.e.env, f.lp), 0);
  EXPECT_EQ(ps->devex, nullptr);
  EXPECT_EQ(ps->list_buf, ps->full->area);
  primal_price_full_free(f.e.env, f.lp);
  EXPECT_EQ(ps->full, nullptr);
  EXPECT_EQ(ps->list_buf, nullptr);
  EXPECT_EQ(ps->list_len, 0);
}

TEST(PrimalPricing, EveryAllocationFailureOfASetUpIsClean) {
  for (int kind = 0; kind < 3; ++kind) {
    for (int k = 1;; ++k) {
      FixturePrimalPrice f;
      f.e.alloc.arm(k, false);
      const int rc = kind == 0   ? primal_price_partial_setup(f.e.env, f.lp)
                     : kind == 1 ? primal_price_full_setup(f.e.env, f.lp)
                                 : primal_price_devex_setup(f.e.env, f.lp);
      const int64_t injected = f.e.alloc.injected;
      f.e.alloc.disarm();
      if (injected == 0) {
        EXPECT_EQ(rc, 0);
        break;
      }
      EXPECT_EQ(rc, 1001);
      EXPECT_EQ(f.lp->primal->partial, nullptr);
      EXPECT_EQ(f.lp->primal->full, nullptr);
      EXPECT_EQ(f.lp->primal->devex, nullptr);
      EXPECT_EQ(f.lp->primal->list_buf, nullptr);
    }
  }
}

TEST(PrimalPricing, ColumnReducedCost) {
  FixturePrimalPrice f;
  const double pi[] = {0.5, -2.0};
  double dj = 0.0;
  // Column 2 at its lower bound: s c - a' pi = -3 - 3 (-2).
  f.lp->primal->phase = 2;
  spx_column_dj(f.lp, 2, &dj, pi, &detclock_dummy);
  EXPECT_EQ(dj, -3.0 + 6.0);
  // Column 1 at its upper bound: negated.
  spx_column_dj(f.lp, 1, &dj, pi, &detclock_dummy);
  EXPECT_EQ(dj, -(-2.0 - 2 * 0.5));
  // Phase 1 ignores the cost.
  f.lp->primal->phase = 1;
  spx_column_dj(f.lp, 2, &dj, pi, &detclock_dummy);
  EXPECT_EQ(dj, 6.0);
  // A slack: -coefficient times the row's multiplier, whatever its status.
  f.lp->sol->stat[3] = 2;
  spx_column_dj(f.lp, 3, &dj, pi, &detclock_dummy);
  EXPECT_EQ(dj, -0.5);
  spx_column_dj(f.lp, 4, &dj, pi, &detclock_dummy);
  EXPECT_EQ(dj, -2.0);
  const double huge[] = {-1e300, 0.0};
  f.lp->primal->phase = 2;
  spx_column_dj(f.lp, 0, &dj, huge, &detclock_dummy);
  EXPECT_EQ(dj, 1e75);
}

TEST(SignedCosts, BothSidesFromTheStatuses) {
  FixturePrimalPrice f;
  vrndualstate* ds = f.lp->dual;
  spx_dual_reset_ratio_keys(f.lp, &detclock_dummy);
  EXPECT_EQ(ds->keep_costs, 1);
  EXPECT_EQ(ds->signed_cost[0], 1e37);   // basic
  EXPECT_EQ(ds->signed_cost[1], 2.0);    // upper bound of a maximisation: -(-1 * 2)
  EXPECT_EQ(ds->signed_cost[2], -3.0);   // lower bound: -1 * 3
  EXPECT_EQ(ds->signed_cost[3], 0.0);    // nonbasic slack
  f.lp->work->flags[2] = 33;
  spx_refresh_signed_cost(f.lp, 2);
  EXPECT_EQ(ds->signed_cost[2], 1e37);
  // The primal side needs a record that keeps signed costs.
  spx_primal_reset_signed_costs(f.lp, &detclock_dummy);
  ASSERT_EQ(primal_price_full_setup(f.e.env, f.lp), 0);
  double* pc = spx_primal_signed_costs(f.lp);
  ASSERT_EQ(pc, f.lp->primal->full->cost);
  f.lp->primal->phase = 2;
  spx_primal_reset_signed_costs(f.lp, &detclock_dummy);
  EXPECT_EQ(pc[0], 1e37);
  EXPECT_EQ(pc[1], 2.0);
  EXPECT_EQ(pc[2], 1e37);
  EXPECT_EQ(pc[3], 0.0);
  f.lp->primal->phase = 1;
  spx_primal_reset_signed_costs(f.lp, &detclock_dummy);
  EXPECT_EQ(pc[1], 0.0);
  EXPECT_EQ(pc[4], 1e37);
}

TEST(SignedCosts, ReleasingRejections) {
  FixturePrimalPrice f;
  ASSERT_EQ(primal_price_full_setup(f.e.env, f.lp), 0);
  f.lp->primal->phase = 2;
  detclock clock{0, 0};
  // Nothing counted: nothing changes, nothing charged.
  f.lp->work->flags[2] = 33;
  f.lp->dual->posflag[1] = 33;
  spx_unreject_columns(f.lp, &clock);
  EXPECT_EQ(clock.count, 0u);
  EXPECT_EQ(f.lp->work->flags[2], 33);
  f.lp->primal->rejected = 1;
  f.lp->dual->rejected = 1;
  spx_unreject_columns(f.lp, &clock);
  EXPECT_EQ(f.lp->work->flags[2], 0);
  EXPECT_EQ(f.lp->dual->posflag[1], 0);
  EXPECT_EQ(f.lp->primal->rejected + f.lp->dual->rejected, 0);
  EXPECT_EQ(f.lp->primal->full->cost[2], -3.0);
  EXPECT_EQ(f.lp->dual->signed_cost[2], -3.0);
  EXPECT_GT(clock.count, 0u);
}

}  // namespace
