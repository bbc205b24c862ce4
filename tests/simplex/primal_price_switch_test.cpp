// The primal pricing set-up by code and the automatic switch: fixed codes
// never switch, the figures move partial pricing to devex or straight to
// steepest edge with their messages, sampled costs move devex on, and
// memory failures fall back with their messages and switch-off flag.
#include <gtest/gtest.h>

#include "factor/factor.h"
#include "problem/lp_solget.h"
#include "random_lp.h"
#include "simplex/primal_price.h"
#include "simplex/primal_price_switch.h"
#include "simplex/spx_state.h"

namespace {

struct FixturePriceSwitch {
  SpxEnv e;
  RandomLp gen;
  VRNLP lp = nullptr;
  explicit FixturePriceSwitch(uint32_t seed = 3) : gen(seed) {
    lp = gen.make(6, 9, 0.5, "LG").load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    lp->work->flags_in_use = 1;
    lp->work->price_tries = 5;
    std::vector<int> head;
    for (int j = lp->data->icols; j < lp->data->slack_end; ++j) head.push_back(j);
    give_basis(e, lp, VRN_SOL_PRIMAL, head, RandomLp::statuses_of(lp, head));
    give_primal_state(e, lp);
    EXPECT_EQ(spx_primal_pricing_check(e.env, lp), 0);
    EXPECT_EQ(param_set_int(e.env, VRN_PARAM_SIMDISPLAY, 1), 0);
  }
  ~FixturePriceSwitch() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  vrnprimalstate* ps() { return lp->primal; }
  // Figures: the working matrix with `nonbasic` nonzeros beyond the basis.
  void figures(int64_t nonbasic, int64_t iterations, int phase) {
    lp->work->unfixed_nz = factor_get_basis_nnz(lp->factor) + nonbasic;
    lp->sol->counters[VRN_SOLCNT_SIMPLEX] = iterations;
    ps()->phase = phase;
  }
  int run() { return spx_primal_pricing_switch(e.env, lp); }
};

TEST(PrimalPricingSetup, CodesChooseTheirRecordsAndFiveIsRefused) {
  FixturePriceSwitch f;
  struct Case {
    int code;
    bool partial, devex, full, steep;
  } cases[] = {{-1, true, false, false, false}, {0, true, false, false, false},
               {1, false, true, false, false},  {2, false, false, false, true},
               {3, false, false, false, true},  {4, false, false, true, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(spx_primal_pricing_setup(f.e.env, f.lp, c.code), 0) << c.code;
    EXPECT_EQ(f.ps()->pricing, c.code);
    EXPECT_EQ(f.ps()->partial != nullptr, c.partial) << c.code;
    EXPECT_EQ(f.ps()->devex != nullptr, c.devex) << c.code;
    EXPECT_EQ(f.ps()->full != nullptr, c.full) << c.code;
    EXPECT_EQ(f.ps()->steep != nullptr, c.steep) << c.code;
  }
  EXPECT_EQ(spx_primal_pricing_setup(f.e.env, f.lp, 5), 1257);
  EXPECT_EQ(spx_primal_pricing_setup(f.e.env, f.lp, -2), 1257);
}

TEST(PrimalPricingSwitch, AFixedCodeNeverSwitches) {
  FixturePriceSwitch f;
  ASSERT_EQ(spx_primal_pricing_setup(f.e.env, f.lp, 1), 0);
  f.figures(0, 1000, 2);
  EXPECT_EQ(f.run(), 0);
  EXPECT_NE(f.ps()->devex, nullptr);
  EXPECT_EQ(f.ps()->steep, nullptr);
  EXPECT_EQ(f.e.results.find("Switched"), std::string::npos);
}

TEST(PrimalPricingSwitch, PartialMovesToDevexWithItsMessage) {
  for (int64_t iterations : {0, 1}) {
    FixturePriceSwitch f;
    ASSERT_EQ(spx_primal_pricing_setup(f.e.env, f.lp, 0), 0);
    SpxEnv::take(f.e.results);
    // A pivot row cheaper than the factor in phase 2: devex; too few
    // iterations for steepest edge.
    f.figures(1, iterations, 2);
    f.lp->work->flags[0] = 1;
    f.ps()->partial->group_first[0] = 0;
    f.ps()->partial->counters[1] = 1;
    EXPECT_EQ(f.run(), 0);
    EXPECT_EQ(f.ps()->partial, nullptr);
    EXPECT_NE(f.ps()->devex, nullptr);
    EXPECT_EQ(f.ps()->pricing, 0);
    EXPECT_EQ(f.ps()->refresh_mark, kSpxRefreshMark);
    EXPECT_EQ(f.lp->work->flags[0], 0);
    EXPECT_EQ(SpxEnv::take(f.e.results),
              iterations == 0 ? "Using devex.\n" : "Switched to devex.\n");
  }
}

TEST(PrimalPricingSwitch, PartialGoesStraightToSteepestEdgeAfterManyIterations) {
  FixturePriceSwitch f;
  ASSERT_EQ(spx_primal_pricing_setup(f.e.env, f.lp, 0), 0);
  SpxEnv::take(f.e.results);
  f.figures(1, 1000, 1);
  EXPECT_EQ(f.run(), 0);
  EXPECT_NE(f.ps()->steep, nullptr);
  EXPECT_EQ(f.ps()->partial, nullptr);
  EXPECT_EQ(f.ps()->pricing, 3);
  EXPECT_EQ(SpxEnv::take(f.e.results), "Switched to steepest-edge.\n");
  // Code 3 ends all switching.
  EXPECT_EQ(f.run(), 0);
  EXPECT_EQ(SpxEnv::take(f.e.results), "");
}

TEST(PrimalPricingSwitch, BeforeAnyIterationTheMessageSaysUsing) {
  FixturePriceSwitch f;
  ASSERT_EQ(spx_primal_pricing_setup(f.e.env, f.lp, 0), 0);
  SpxEnv::take(f.e.results);
  // Fewer nonzeros outside the basis than in it: D < 0 beats r = 0.
  f.figures(-1, 0, 2);
  EXPECT_EQ(f.run(), 0);
  EXPECT_NE(f.ps()->steep, nullptr);
  EXPECT_EQ(SpxEnv::take(f.e.results), "Using steepest-edge.\n");
}

TEST(PrimalPricingSwitch, NoFigureForDevexKeepsPartial) {
  FixturePriceSwitch f;
  ASSERT_EQ(spx_primal_pricing_setup(f.e.env, f.lp, 0), 0);
  f.figures(1000000, 0, 1);
  EXPECT_EQ(f.run(), 0);
  EXPECT_NE(f.ps()->partial, nullptr);
  EXPECT_EQ(f.ps()->devex, nullptr);
}

// Samples that make steepest edge cheap relative to devex: F = w < w E.
void cheap_samples(vrnprimalstate* ps, int64_t count) {
  ps->row_samples = ps->ftran_samples = ps->btran_samples = count;
  ps->row_work = 10.0 * count;
  ps->ftran_work = ps->btran_work_a = 2.0 * count;
  ps->row_nnz = ps->btran_work_b = 0.0;
}

TEST(PrimalPricingSwitch, DevexMovesToSteepestEdgeOnlyAfterEnoughSamples) {
  FixturePriceSwitch f;
  ASSERT_EQ(spx_primal_pricing_setup(f.e.env, f.lp, 1), 0);
  f.ps()->pricing = 0;
  f.figures(1000000, 100, 1);
  SpxEnv::take(f.e.results);
  cheap_samples(f.ps(), 4);  // not above the threshold t = 4
  EXPECT_EQ(f.run(), 0);
  EXPECT_NE(f.ps()->devex, nullptr);
  EXPECT_EQ(f.ps()->row_samples, 4);
  cheap_samples(f.ps(), 5);
  EXPECT_EQ(f.run(), 0);
  EXPECT_NE(f.ps()->steep, nullptr);
  EXPECT_EQ(f.ps()->devex, nullptr);
  EXPECT_EQ(f.ps()->pricing, 3);
  EXPECT_EQ(f.ps()->row_samples, 0);
  EXPECT_EQ(SpxEnv::take(f.e.results), "Switched to steepest-edge.\n");
}

TEST(PrimalPricingSwitch, MemoryFailureLeavingPartialKeepsPartialWithCodeMinusOne) {
  for (bool steep : {false, true}) {
    FixturePriceSwitch f;
    ASSERT_EQ(spx_primal_pricing_setup(f.e.env, f.lp, 0), 0);
    f.figures(1, steep ? 1000 : 0, 2);
    SpxEnv::take(f.e.results);
    f.e.alloc.arm(1, true);
    EXPECT_EQ(f.run(), 1001);
    f.e.alloc.disarm();
    EXPECT_NE(f.ps()->partial, nullptr);
    EXPECT_EQ(f.ps()->devex, nullptr);
    EXPECT_EQ(f.ps()->steep, nullptr);
    EXPECT_EQ(f.ps()->pricing, -1);
    EXPECT_EQ(f.ps()->switch_off, 1);
    EXPECT_EQ(f.ps()->list_buf, f.ps()->partial->area);
    EXPECT_EQ(SpxEnv::take(f.e.warnings), steep ? "Not enough memory for steepest-edge.\n"
                                                : "Not enough memory for devex.\n");
    EXPECT_EQ(SpxEnv::take(f.e.results), "");
    // No switch after a memory failure.
    f.ps()->pricing = 0;
    EXPECT_EQ(f.run(), 0);
    EXPECT_NE(f.ps()->partial, nullptr);
  }
}

TEST(PrimalPricingSwitch, MemoryFailureLeavingDevexSetsDevexUpAgain) {
  FixturePriceSwitch f;
  ASSERT_EQ(spx_primal_pricing_setup(f.e.env, f.lp, 1), 0);
  f.ps()->pricing = 0;
  f.figures(1000000, 100, 1);
  cheap_samples(f.ps(), 5);
  SpxEnv::take(f.e.results);
  f.e.alloc.arm(1, false);
  EXPECT_EQ(f.run(), 0);
  f.e.alloc.disarm();
  EXPECT_NE(f.ps()->devex, nullptr);
  EXPECT_EQ(f.ps()->steep, nullptr);
  EXPECT_EQ(f.ps()->pricing, 1);
  EXPECT_EQ(f.ps()->switch_off, 1);
  EXPECT_EQ(SpxEnv::take(f.e.warnings), "Not enough memory for steepest-edge.\n");
  EXPECT_EQ(SpxEnv::take(f.e.results), "Switched to devex.\n");
}

// Steepest edge, devex again and partial pricing all out of memory: each
// failure says so once, the switch returns 1001 without a report, and no
// pricing record is left behind.
TEST(PrimalPricingSwitch, MemoryFailureOfEveryFallBackEndsWithoutARecord) {
  FixturePriceSwitch f;
  ASSERT_EQ(spx_primal_pricing_setup(f.e.env, f.lp, 1), 0);
  f.ps()->pricing = 0;
  f.figures(1000000, 100, 1);
  cheap_samples(f.ps(), 5);
  SpxEnv::take(f.e.results);
  // Without its row-wise copy devex cannot be set up again without memory.
  rowmat_free(f.e.env, f.lp);
  f.e.alloc.arm(1, true);
  EXPECT_EQ(f.run(), 1001);
  f.e.alloc.disarm();
  EXPECT_EQ(f.ps()->steep, nullptr);
  EXPECT_EQ(f.ps()->devex, nullptr);
  EXPECT_EQ(f.ps()->partial, nullptr);
  EXPECT_EQ(f.ps()->pricing, -1);
  EXPECT_EQ(f.ps()->switch_off, 1);
  EXPECT_EQ(SpxEnv::take(f.e.warnings),
            "Not enough memory for steepest-edge.\nNot enough memory for devex.\n"
            "Not enough memory for partial.\n");
  EXPECT_EQ(SpxEnv::take(f.e.results), "");
  // Switched off: nothing is tried again.
  f.ps()->pricing = 0;
  EXPECT_EQ(f.run(), 0);
  EXPECT_EQ(f.ps()->partial, nullptr);
}

}  // namespace
