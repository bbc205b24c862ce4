// Common divisors of data, the integral objective step, the objective
// lattice of a MIP and the relative gap.
#include <gtest/gtest.h>

#include <cmath>

#include "mip_test_env.h"
#include "runtime/ticks.h"

namespace {

struct DivisorCase {
  const char* name;
  std::vector<double> values;
  double expected;
  int kind;  // -1: not checked
};

const DivisorCase kDivisorCases[] = {
    {"Integers", {4, 6}, 2, 1},
    {"Quarters", {0.5, 0.75}, 0.25, 2},
    {"Twentieths", {0.1, 0.15}, 0.05, 2},
    {"SeventhsByFloatingEuclid", {1.0 / 7, 2.0 / 7}, 1.0 / 7, 0},
    {"SingleOnGrid", {3.5}, 3.5, 2},
    {"SingleHalf", {0.5}, 0.5, 2},
    {"Empty", {}, 0, 1},
    {"LeadingZeroGivesNone", {0, 4}, 0, 1},
    {"TrailingZeroIgnored", {4, 0}, 4, 1},
    {"TooLargeForIntegers", {3e9, 6e9}, 0, 1},
    {"FirstValueTooSmall", {1e-5, 2e-5}, 0, 0},
    {"IrrationalRatio", {1, std::sqrt(2.0)}, 0, 0},
    {"NegativeValuesByMagnitude", {-6, 9}, 3, 1},
    {"NotANumberGivesNone", {NAN, 4}, 0, 0},
    {"InfinityGivesNone", {4, INFINITY}, 0, 0},
};

class CommonDivisor : public ::testing::TestWithParam<DivisorCase> {};

TEST_P(CommonDivisor, StepAndKind) {
  const DivisorCase& c = GetParam();
  int kind = -7;
  detclock clock{0, 0};
  EXPECT_EQ(num_common_divisor(static_cast<int64_t>(c.values.size()), c.values.data(), &kind,
                               &clock, 1e-10),
            c.expected);
  if (c.kind >= 0) EXPECT_EQ(kind, c.kind);
  EXPECT_EQ(clock.count, c.values.size());
}

INSTANTIATE_TEST_SUITE_P(Table, CommonDivisor, ::testing::ValuesIn(kDivisorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommonDivisor, PairsAndIntegerGcd) {
  EXPECT_EQ(num_common_divisor_pair(4, 6, 1e-10), 2);
  EXPECT_EQ(num_common_divisor_pair2(4, 6, 1e-10), 12);
  EXPECT_EQ(num_common_divisor_pair2(0.5, 0.75, 1e-10), 1.5);
  EXPECT_EQ(num_common_divisor_pair2(1, 0, 1e-10), 0);
  EXPECT_EQ(num_gcd_int(12, 18), 6);
  EXPECT_EQ(num_gcd_int(7, 0), 7);
  EXPECT_EQ(num_gcd_int(0, 5), 5);
  EXPECT_EQ(num_gcd_int(5, -3), 5);
}

TEST(ObjIntegerStep, LinearAndQuadraticTerms) {
  MipEnv e;
  const char types[] = "IIC";
  const int32_t cols[] = {0, 1};
  int flag = -1;
  double step = -1;
  const double c1[] = {2, 4};
  ASSERT_EQ(obj_integer_common_step(e.env, 2, cols, c1, 0, nullptr, nullptr, nullptr, types, &flag,
                                    &step),
            0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(step, 2);
  const double c2[] = {0.5, 1.5};
  ASSERT_EQ(obj_integer_common_step(e.env, 2, cols, c2, 0, nullptr, nullptr, nullptr, types, &flag,
                                    &step),
            0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(step, 0.5);
  const int32_t ccol[] = {2};
  const double c3[] = {3};
  ASSERT_EQ(obj_integer_common_step(e.env, 1, ccol, c3, 0, nullptr, nullptr, nullptr, types, &flag,
                                    &step),
            0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(step, 0);
  const int32_t q0[] = {0};
  const double q3[] = {3};
  ASSERT_EQ(obj_integer_common_step(e.env, 0, nullptr, nullptr, 1, q0, q0, q3, types, &flag, &step),
            0);
  EXPECT_EQ(step, 1.5);
  EXPECT_EQ(flag, 0);
}

struct StepCase {
  const char* name;
  std::vector<double> c, gstep, goffset;
  std::vector<int32_t> qcol, qrow;
  std::vector<double> qval;
  double step, offset;
};

const StepCase kStepCases[] = {
    {"IntegerColumns", {3, 6}, {1, 1}, {0, 0}, {}, {}, {}, 3, 0},
    {"ContinuousColumnGivesNone", {3, 6}, {1, 0}, {0, 0}, {}, {}, {}, 0, 0},
    {"HalfGridOffset", {2}, {1}, {0.5}, {}, {}, {}, 2, 1},
    {"ZeroCoefficientIgnored", {0, 4}, {0, 2}, {0, 0}, {}, {}, {}, 8, 0},
    // 2xy with x, y on 0.5 + k: 0.5 + a + b + 2ab, the lattice 0.5 + Z;
    // counting the pair twice would give offset 0, a wrong lattice.
    {"OffDiagonalPairCountedOnce", {0, 0}, {1, 1}, {0.5, 0.5}, {1}, {0}, {2}, 1, 0.5},
    {"DiagonalHalved", {0}, {1}, {0}, {0}, {0}, {3}, 1.5, 0},
};

class ObjectiveStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ObjectiveStep, LatticeOfObjectiveValues) {
  const StepCase& c = GetParam();
  MipEnv e;
  double step = -1, offset = -1;
  ASSERT_EQ(
      mip_objective_step_core(e.env, static_cast<int32_t>(c.c.size()), c.c.data(), c.gstep.data(),
                              c.goffset.data(), static_cast<int64_t>(c.qval.size()), c.qcol.data(),
                              c.qrow.data(), c.qval.data(), &step, &offset),
      0);
  EXPECT_EQ(step, c.step);
  EXPECT_EQ(offset, c.offset);
}

INSTANTIATE_TEST_SUITE_P(Table, ObjectiveStep, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectiveStep, FromTheProblem) {
  MipEnv e;
  double step = -1, offset = -1;
  vrnlp* lp = e.problem({3, 6}, "IB");
  ASSERT_EQ(mip_objective_step(e.env, lp, nullptr, &step, &offset), 0);
  EXPECT_EQ(step, 3);
  EXPECT_EQ(offset, 0);
  vrnlp* cont = e.problem({3, 6}, "IC");
  ASSERT_EQ(mip_objective_step(e.env, cont, nullptr, &step, &offset), 0);
  EXPECT_EQ(step, 0);
  // 3x + 6y + 1/2 (3 x^2 + 2*3 xy): terms 3, 6, 1.5 and 3 once.
  vrnlp* q = e.problem({3, 6}, "II");
  const int beg[] = {0, 2};
  const int cnt[] = {2, 1};
  const int ind[] = {0, 1, 0};
  const double val[] = {3, 3, 3};
  ASSERT_EQ(VRNcopyquad(e.handle, q, beg, cnt, ind, val), 0);
  ASSERT_EQ(mip_objective_step(e.env, q, nullptr, &step, &offset), 0);
  EXPECT_EQ(step, 1.5);
  EXPECT_EQ(offset, 0);
}

TEST(RelGap, Cases) {
  EXPECT_EQ(mip_rel_gap(1, 110, 100), 10 / (110 + 1e-10));
  EXPECT_EQ(mip_rel_gap(1, 100, 100 - 1e-9), 0);
  EXPECT_EQ(mip_rel_gap(-1, -110, -100), 10 / (110 + 1e-10));
  EXPECT_EQ(mip_rel_gap(1, 0, 0), 0);
}

}  // namespace
