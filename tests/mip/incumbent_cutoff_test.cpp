// The cutoff lattice of the incumbent store: the margin below a new
// objective, its widening for non-basic node solutions, the rounding onto the
// objective lattice, and the initial parameter cutoff.
#include <gtest/gtest.h>

#include "mip_test_env.h"

namespace {

struct CutoffCase {
  const char* name;
  double v;
  double step;
  double offset;
  double objdif;
  double relobjdif;
  double nonbasic;
  double expected;
};

// Default gaps: EPGAP 1e-4, EPAGAP 1e-6, EPINT 1e-5.
constexpr CutoffCase kCutoffCases[] = {
    {"StepOneDropsToLatticeBelow", 10, 1, 0, 0, 0, 0, 9.00001},
    {"NegativeObjectiveOnUnitLattice", -21, 1, 0, 0, 0, 0, -21.99999},
    {"NoStepKeepsTheGapMargin", 10, 0, 0, 0, 0, 0, 9.999999999},
    {"AbsoluteObjDifference", 10, 0, 0, 0.5, 0, 0, 9.5},
    {"RelativeObjDifference", 10, 0, 0, 0, 0.1, 0, 9},
    {"NonbasicToleranceWidensNotRounds", 10, 1, 0, 0, 0, 1e-8, 10.000000219},
    {"HalfStepLattice", 7.5, 0.5, 0, 0, 0, 0, 7.000005},
    {"OffsetLattice", 2.5, 1, 0.5, 0, 0, 0, 1.50001},
    {"NoneStaysNone", 1e75, 1, 0, 0, 0, 0, 1e75},
    {"AboveNoneUnchanged", 2e75, 1, 0, 0, 0, 0, 2e75},
};

class IncumbentCutoff : public ::testing::TestWithParam<CutoffCase> {};

TEST_P(IncumbentCutoff, DerivedFromObjectiveExactly) {
  const CutoffCase& c = GetParam();
  MipEnv e;
  e.dbl(VRN_PARAM_OBJDIF, c.objdif);
  e.dbl(VRN_PARAM_RELOBJDIF, c.relobjdif);
  vrnincumbent* s = nullptr;
  ASSERT_EQ(incumbent_create(&s, e.env, e.problem({1, 1}, "II")), 0);
  incumbent_set_objective_step(s, c.step, c.offset);
  incumbent_set_nonbasic_tol(s, c.nonbasic);
  EXPECT_EQ(incumbent_cutoff_of(e.env, s, 0, c.v), c.expected);
  incumbent_free(e.env, &s);
  EXPECT_EQ(s, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, IncumbentCutoff, ::testing::ValuesIn(kCutoffCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IncumbentCreate, CutupGivesParameterCutoffWithSlack) {
  MipEnv e;
  e.dbl(VRN_PARAM_CUTUP, 50);
  vrnincumbent* s = nullptr;
  ASSERT_EQ(incumbent_create(&s, e.env, e.problem({1, 2}, "IC")), 0);
  EXPECT_EQ(incumbent_param_cutoff(s), 50.0000000051);
  EXPECT_EQ(incumbent_cutoff(s), 50.0000000051);
  EXPECT_EQ(incumbent_objective(s), 1e75);
  EXPECT_EQ(incumbent_exists(s), 0);
  EXPECT_EQ(incumbent_ncols(s), 2);
  incumbent_free(e.env, &s);
}

TEST(IncumbentCreate, MaximiseTakesMinusCutlo) {
  MipEnv e;
  e.dbl(VRN_PARAM_CUTLO, 100);
  vrnincumbent* s = nullptr;
  ASSERT_EQ(incumbent_create(&s, e.env, e.problem({1}, "I", -1)), 0);
  EXPECT_EQ(incumbent_param_cutoff(s), -99.9999999899);
  EXPECT_EQ(incumbent_read(e.env, s), -99.9999999899);
  incumbent_free(e.env, &s);
}

TEST(IncumbentCreate, DefaultsLeaveNoCutoffAndReadInternalModes) {
  MipEnv e;
  e.num(2112, 0);
  e.num(2114, 2);
  vrnincumbent* s = nullptr;
  ASSERT_EQ(incumbent_create(&s, e.env, e.problem({1}, "B")), 0);
  EXPECT_EQ(incumbent_param_cutoff(s), 1e75);
  EXPECT_EQ(s->prune_by_incumbent, 0);
  EXPECT_EQ(s->param_cutoff_mode, 2);
  EXPECT_EQ(s->fix_mode, 0);
  EXPECT_EQ(s->pool_cutoff_mode, 0);
  EXPECT_EQ(incumbent_int_tolerance(s), 1e-5);
  EXPECT_EQ(s->nonbasic_tol, 0.0);
  incumbent_free(e.env, &s);
}

TEST(IncumbentCutoff, ParameterFormAddsSlackOnly) {
  MipEnv e;
  vrnincumbent* s = nullptr;
  ASSERT_EQ(incumbent_create(&s, e.env, e.problem({1}, "I")), 0);
  EXPECT_EQ(incumbent_cutoff_of(e.env, s, 1, 50), 50.0000000051);
  incumbent_set_objective_step(s, 1, 0);
  // Rounding only lowers: 50 + slack stays, 50.5 + slack drops to 50 plus
  // the allowance; with non-basic node solutions nothing is rounded.
  EXPECT_EQ(incumbent_cutoff_of(e.env, s, 1, 50), 50.0000000051);
  EXPECT_EQ(incumbent_cutoff_of(e.env, s, 1, 50.5), 50.00001);
  incumbent_set_nonbasic_tol(s, 1e-8);
  EXPECT_EQ(incumbent_cutoff_of(e.env, s, 1, 50.5), (50.5 + 1e-10) + 1e-10 * 50.5);
  incumbent_free(e.env, &s);
}

}  // namespace
