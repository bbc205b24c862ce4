// Quality measures of hand-built solutions against figures the test computes
// itself from the model (dense, in the user's terms) and the vectors the
// getters return: a non-optimal basis with violations on every side, an
// optimal basis, barrier solutions, and the measures that read given values
// (integrality, indicators, piecewise-linear and quadratic constraints).
// Every basic case runs scaled and unscaled, minimising and maximising.
#include <gtest/gtest.h>
#include <math.h>

#include <map>
#include <string>
#include <vector>

#include "factor/factor.h"
#include "params/term.h"
#include "quality_reference.h"
#include "solution/solution.h"
#include "solution_test_env.h"

namespace {

using qref::Reference;

struct BasisCase {
  const char* name;
  int scaind;
  int objsen;
};

const BasisCase kBasisCases[] = {
    {"unscaled_min", -1, 1}, {"scaled_min", 0, 1}, {"unscaled_max", -1, -1}, {"scaled_max", 0, -1}};

// The getter model's basis is neither primal nor dual feasible; its duals
// are moved off the basis's system so that the dual residual shows too.
class NonOptimalBasis : public ::testing::TestWithParam<BasisCase> {};

TEST_P(NonOptimalBasis, EveryCodeAgreesWithTheModel) {
  const BasisCase& c = GetParam();
  SpxEnv e;
  const Model m = getter_model(c.objsen);
  VRNLP lp = m.load(e);
  scale_as_set(e, lp, c.scaind);
  ASSERT_EQ(lp_is_scaled(lp), c.scaind == 0);
  store_basis(e, lp, 2, false);
  const double shift[4] = {0.125, -0.5, 0.25, 1.0};
  for (int i = 0; i < 4; ++i) lp->sol->pi[i] += shift[i];
  const Values v = qref::read_solution(e.handle, lp);
  const Reference ref(m, lp, v, qref::marks_of(lp), c.objsen);
  ASSERT_GT(ref.dbl.at(1), 1e-3);  // the case has something to find
  ASSERT_GT(ref.dbl.at(5), 1e-3);
  ASSERT_GT(ref.dbl.at(15), 1e-3);
  qref::expect_codes(e.handle, lp, ref, 1e-9);
  EXPECT_EQ(SpxEnv::take(e.errors), "");
  if (c.scaind != 0) {
    // Unscaled: every scaled figure is its unscaled figure.
    for (int code : {1, 3, 5, 7, 11, 13, 15, 17, 23, 25, 27, 29}) {
      double a = 0, b = 1;
      ASSERT_EQ(VRNgetdblquality(e.handle, lp, &a, code), 0);
      ASSERT_EQ(VRNgetdblquality(e.handle, lp, &b, code + 1), 0);
      EXPECT_EQ(a, b) << code;
    }
  }
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NonOptimalBasis, ::testing::ValuesIn(kBasisCases),
                         [](const auto& info) { return info.param.name; });

// min -x0 - x1 (max x0 + x1) s.t. x0 + 2 x1 <= 4, 3 x0 + x1 <= 6,
// x0 - x1 >= -2, 0 <= x <= 10: optimal at (1.6, 1.2) with the basis x0, x1
// and the third row's slack.
Model optimal_model(int objsen) {
  Model m;
  m.objsen = objsen;
  m.obj = {-objsen * 1.0, -objsen * 1.0};
  m.rhs = {4, 6, -2};
  m.sense = "LLG";
  m.cols = {{1, 3, 1}, {2, 1, -1}};
  m.lb = {0, 0};
  m.ub = {10, 10};
  return m;
}
const std::vector<int> kOptHead = {0, 1, 4};
const std::vector<int> kOptStat = {1, 1, 0, 0, 1};

class OptimalBasis : public ::testing::TestWithParam<BasisCase> {};

TEST_P(OptimalBasis, FeasibleOnBothSidesAndConditioned) {
  const BasisCase& c = GetParam();
  SpxEnv e;
  const Model m = optimal_model(c.objsen);
  VRNLP lp = m.load(e);
  scale_as_set(e, lp, c.scaind);
  install_basis(e, lp, 2, kOptHead, kOptStat, {}, {});
  const Values v = qref::read_solution(e.handle, lp);
  EXPECT_NEAR(v.x[0], 1.6, 1e-12);
  EXPECT_NEAR(v.x[1], 1.2, 1e-12);
  const Reference ref(m, lp, v, qref::marks_of(lp), c.objsen);
  qref::expect_codes(e.handle, lp, ref, 1e-9);
  EXPECT_EQ(SpxEnv::take(e.errors), "");
  for (int code : {1, 2, 5, 6}) {
    double q = -1;
    ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, code), 0);
    EXPECT_EQ(q, 0.0) << code;
  }
  // No factor yet: no condition numbers.
  double kappa = 0;
  EXPECT_EQ(VRNgetdblquality(e.handle, lp, &kappa, 51), 1258);
  EXPECT_EQ(kappa, -1.0);
  EXPECT_EQ(VRNgetdblquality(e.handle, lp, &kappa, 39), 1258);
  EXPECT_EQ(kappa, -1.0);
  EXPECT_EQ(SpxEnv::take(e.errors), error_line(1258) + error_line(1258));
  // |B| |B^-1| of the stored (internal) basis matrix, from the oracle.
  double thr = 0.01;
  ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  const long double dense = qref::dense_condition(oracle::working_of(lp), kOptHead);
  ASSERT_EQ(VRNgetdblquality(e.handle, lp, &kappa, 51), 0);
  EXPECT_NEAR(kappa, static_cast<double>(dense), 1e-12 * kappa);
  // The factor's estimate never exceeds the true condition number.
  EXPECT_EQ(VRNgetdblquality(e.handle, lp, &kappa, 39), 0);
  EXPECT_GE(kappa, 1.0);
  EXPECT_LE(kappa, static_cast<double>(dense) * (1 + 1e-12));
  SpxEnv::take(e.errors);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptimalBasis, ::testing::ValuesIn(kBasisCases),
                         [](const auto& info) { return info.param.name; });

// A terminate request stops the exact condition number between its solves.
TEST(QualityChecks, TerminateDuringTheConditionNumber) {
  SpxEnv e;
  VRNLP lp = optimal_model(1).load(e);
  install_basis(e, lp, 2, kOptHead, kOptStat, {}, {});
  double thr = 0.01;
  ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  volatile int stop = 1;
  ASSERT_EQ(env_set_pyterminate(e.env, &stop), 0);
  double kappa = 0;
  EXPECT_EQ(VRNgetdblquality(e.handle, lp, &kappa, 51), 1268);
  EXPECT_EQ(kappa, -1.0);
  EXPECT_EQ(SpxEnv::take(e.errors), error_line(1268));
  ASSERT_EQ(env_set_pyterminate(e.env, nullptr), 0);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

TEST(QualityChecks, RefusalsAndTheirOrder) {
  SpxEnv e;
  VRNLP lp = getter_model(1).load(e);
  double q = 0;
  int at = 0;
  EXPECT_EQ(VRNgetdblquality(e.handle, lp, &q, 1), 1217);   // no solution yet
  EXPECT_EQ(VRNgetdblquality(e.handle, lp, &q, 60), 1217);  // checked before the code
  store_basis(e, lp, 2, false);
  EXPECT_EQ(VRNgetdblquality(e.handle, lp, nullptr, 1), 1004);
  EXPECT_EQ(VRNgetintquality(e.handle, lp, nullptr, 1), 1004);
  std::string want = error_line(1217) + error_line(1217) + error_line(1004) + error_line(1004);
  for (int code : {0, 20, 22, 60, -3}) {
    EXPECT_EQ(VRNgetdblquality(e.handle, lp, &q, code), 1003) << code;
    want += error_line(1003);
  }
  for (int code : {3, 10, 13, 39, 51, 59}) {  // no index for these
    EXPECT_EQ(VRNgetintquality(e.handle, lp, &at, code), 1003) << code;
    want += error_line(1003);
  }
  EXPECT_EQ(VRNgetdblquality(e.handle, lp, &q, 9), 3003);
  EXPECT_EQ(VRNgetintquality(e.handle, lp, &at, 9), 3003);
  EXPECT_EQ(at, -1);
  want += error_line(3003) + error_line(3003);
  for (int code : {19, 21, 40, 41, 42}) {  // barrier figures
    EXPECT_EQ(VRNgetdblquality(e.handle, lp, &q, code), 1223) << code;
    want += error_line(1223);
  }
  EXPECT_EQ(VRNgetdblquality(e.handle, lp, &q, 54), 1269);  // no MIP search
  want += error_line(1269);
  // Families of a problem without such constraints: 0.
  for (int code : {43, 44, 45, 46, 47, 48, 49, 50, 58, 59}) {
    q = -1;
    ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, code), 0) << code;
    EXPECT_EQ(q, 0.0) << code;
  }
  EXPECT_EQ(VRNgetsolnpooldblquality(e.handle, lp, -1, &q, 1), 0);
  double direct = 0;
  ASSERT_EQ(VRNgetdblquality(e.handle, lp, &direct, 1), 0);
  EXPECT_EQ(q, direct);
  EXPECT_EQ(SpxEnv::take(e.errors), want);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// A robust solution is judged on its columns only by the double query.
TEST(QualityChecks, RobustSolutionIgnoresRowViolations) {
  SpxEnv e;
  VRNLP lp = getter_model(1).load(e);
  ASSERT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_ROBUST), 0);
  lp->sol->valid = 1;
  lp->status = 1;
  const double x[4] = {11.0, 0.0, 2.0, 1.0};  // x0 above its bound by 1
  for (int j = 0; j < 4; ++j) lp->sol->x[j] = x[j];
  for (int i = 0; i < 4; ++i) lp->sol->slack[i] = 100.0;  // far off every row
  double q = 0;
  ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 1), 0);
  EXPECT_EQ(q, 1.0);
  int at = 0;
  ASSERT_EQ(VRNgetintquality(e.handle, lp, &at, 1), 0);
  EXPECT_LT(at, 0);  // the integer query sees the rows
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// A barrier solution in the user's terms (minimise): complementarity, the
// two objectives and their gap against the test's own sums.
TEST(QualityBarrier, ComplementarityAndObjectives) {
  for (int scaind : {-1, 0}) {
    SpxEnv e;
    const Model m = getter_model(1);
    VRNLP lp = m.load(e);
    scale_as_set(e, lp, scaind);
    const vrnlpdata* d = lp->data;
    ASSERT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_INTERIOR), 0);
    vrnspxsoln* s = lp->sol;
    s->valid = 1;
    lp->status = 1;
    const std::vector<double> x = {0.1, -1.0, 4.0, 2.5}, xr = {1.5};  // range column: Ax - rhs
    const std::vector<double> pi = {-0.5, 0.25, 1.0, 0.75}, dj = {0.5, -0.125, -2.0, 0.25};
    auto c = [&](int j) { return lp_is_scaled(lp) ? d->colscale_act[j] : 1.0; };
    auto r = [&](int i) { return lp_is_scaled(lp) ? d->rowscale_act[i] : 1.0; };
    for (int j = 0; j < 4; ++j) {
      s->x[j] = x[j] * c(j);
      s->dj[j] = dj[j] / c(j);
    }
    s->x[4] = xr[0] * c(4);
    std::vector<double> slack(4);
    for (int i = 0; i < 4; ++i) {
      long double act = 0.0L;
      for (int j = 0; j < 4; ++j) act += m.cols[j][i] * static_cast<long double>(x[j]);
      slack[i] = static_cast<double>(m.rhs[i] - act);
      // The record keeps the logical's value: negated for a 'G' row.
      s->slack[i] = (m.sense[i] == 'G' ? -slack[i] : slack[i]) / r(i);
      s->pi[i] = pi[i] * r(i);
    }
    // Columns: l = 0 < x0 with d0 > 0 adds x0 d0; x1 free adds |d1 x1|;
    // x2 = 4 < u = 5 with d2 < 0 adds d2 (x2 - u); x3 = 2.5 > l = 0, d3 > 0.
    const double col0 = 0.1 * 0.5, col1 = 0.125 * 1.0, col2 = -2.0 * (4.0 - 5.0), col3 = 2.5 * 0.25;
    // Rows: 'L' row 0 with slack > 0 and pi < 0 adds -s pi; 'G' row 1 with
    // slack < 0 and pi > 0 adds -s pi.
    const double row0 = slack[0] > 0 ? -slack[0] * pi[0] : 0.0;
    const double row1 = slack[1] < 0 ? -slack[1] * pi[1] : 0.0;
    ASSERT_GT(row0, 0.0);
    ASSERT_GT(row1, 0.0);
    double q = 0;
    ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 21), 0);
    EXPECT_NEAR(q, col0 + col1 + col2 + col3 + row0 + row1, 1e-12);
    ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 19), 0);
    EXPECT_NEAR(q, fmax(fmax(fmax(col0, col1), fmax(col2, col3)), fmax(row0, row1)), 1e-12);
    long double primal = 0.0L, dual = 0.0L;
    for (int j = 0; j < 4; ++j) primal += m.obj[j] * x[j];
    // Dual: finite lower bounds times positive d, finite upper bounds times
    // negative d, b'pi and the range's side where pi points to it.
    dual += 0.0 * dj[0] + 5.0 * dj[2] + 0.0 * dj[3];
    for (int i = 0; i < 4; ++i) dual += m.rhs[i] * pi[i];
    ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 42), 0);
    EXPECT_NEAR(q, static_cast<double>(primal), 1e-12);
    ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 41), 0);
    EXPECT_NEAR(q, static_cast<double>(dual), 1e-12);
    ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 40), 0);
    EXPECT_NEAR(q, static_cast<double>(primal - dual), 1e-12);
    int at = 0;
    ASSERT_EQ(VRNgetintquality(e.handle, lp, &at, 19), 0);
    EXPECT_EQ(at, -1);  // row 0 contributes most
    EXPECT_EQ(SpxEnv::take(e.errors), "");
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }
}

// Measures of given values on a MIP without a search: integrality,
// indicators, piecewise-linear constraints.
TEST(QualityGivenValues, IntegralityIndicatorsAndPiecewiseLinear) {
  SpxEnv e;
  Model m;
  m.obj = {0, 0, 0, 0, 0};
  m.rhs = {100};
  m.sense = "L";
  m.cols = {{1}, {1}, {1}, {1}, {1}};
  m.lb = {0, 0, 0, 0, 0};
  m.ub = {10, 10, 10, 10, 10};
  VRNLP lp = m.load(e);
  ASSERT_EQ(VRNcopyctype(e.handle, lp, "IISBC"), 0);
  // x3 = 1 -> x0 + x1 <= 3 (bit 0); x3 = 0.5 counts as on for it.
  const int ind[2] = {0, 1};
  const double val[2] = {1, 1};
  ASSERT_EQ(VRNaddindconstr(e.handle, lp, 3, 0, 2, 3.0, 'L', ind, val, "i0"), 0);
  // x4 = f(x2) with f(t) = 2t on [0, 4].
  const double bx[2] = {0, 4}, by[2] = {0, 8};
  ASSERT_EQ(VRNaddpwl(e.handle, lp, 4, 2, 2.0, 2.0, 2, bx, by, "p0"), 0);
  double q = 0;
  EXPECT_EQ(VRNgetdblquality(e.handle, lp, &q, 9), 1217);  // no incumbent
  EXPECT_EQ(SpxEnv::take(e.errors), error_line(1217));
  const double x[5] = {2.5, 2.75, 1.5, 0.5, 2.0};
  ASSERT_EQ(quality_get_dbl(e.env, lp, &q, 9, x), 0);
  EXPECT_EQ(q, 0.5);  // 2.5 -> 0.5, 2.75 -> 0.25, the 'S' column ignored
  ASSERT_EQ(quality_get_dbl(e.env, lp, &q, 10, x), 0);
  EXPECT_EQ(q, 0.75 + 0.5);  // x3 = 0.5 is a binary half way
  int at = 0;
  ASSERT_EQ(quality_get_int(e.env, lp, &at, 9, x), 0);
  EXPECT_EQ(at, 0);  // first of the two at 0.5
  ASSERT_EQ(quality_get_dbl(e.env, lp, &q, 49, x), 0);
  EXPECT_EQ(q, 2.5 + 2.75 - 3.0);
  ASSERT_EQ(quality_get_dbl(e.env, lp, &q, 58, x), 0);
  EXPECT_EQ(q, 1.0);  // f(1.5) = 3 against x4 = 2
  const double off[5] = {2.0, 3.0, 1.0, 0.0, 2.0};
  ASSERT_EQ(quality_get_dbl(e.env, lp, &q, 49, off), 0);
  EXPECT_EQ(q, 0.0);  // indicator off: the row need not hold
  ASSERT_EQ(quality_get_dbl(e.env, lp, &q, 50, off), 0);
  EXPECT_EQ(q, 0.0);
  ASSERT_EQ(quality_get_dbl(e.env, lp, &q, 59, off), 0);
  EXPECT_EQ(q, 0.0);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// Quadratic constraints of a barrier solution: slack rhs - a'x - x'Qx.
TEST(QualityGivenValues, QuadraticConstraints) {
  SpxEnv e;
  VRNLP lp = getter_model(1).load(e);
  const int lind[1] = {0}, qrow[1] = {1}, qcol[1] = {1};
  const double lval[1] = {2}, qval[1] = {1};
  ASSERT_EQ(VRNaddqconstr(e.handle, lp, 1, 1, 4.0, 'L', lind, lval, qrow, qcol, qval, "q0"), 0);
  ASSERT_EQ(VRNaddqconstr(e.handle, lp, 1, 1, 1.0, 'G', lind, lval, qrow, qcol, qval, "q1"), 0);
  ASSERT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_INTERIOR), 0);
  lp->sol->valid = 1;
  lp->status = 1;
  const double x[4] = {1.5, 2.0, 1.0, 0.0};  // activity 2*1.5 + 4 = 7
  for (int j = 0; j < 4; ++j) lp->sol->x[j] = x[j];
  double q = 0;
  ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 45), 0);
  EXPECT_EQ(q, 3.0);  // 'L': 7 > 4
  ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 46), 0);
  EXPECT_EQ(q, 3.0);  // 'G' row 7 >= 1 holds
  ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 47), 0);
  EXPECT_EQ(q, 6.0);  // |1 - 7|
  ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 48), 0);
  EXPECT_EQ(q, 9.0);
  int at = -5;
  ASSERT_EQ(VRNgetintquality(e.handle, lp, &at, 47), 0);
  EXPECT_EQ(at, 1);
  ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 43), 0);
  EXPECT_EQ(q, 0.0);  // the stored values against their own slacks
  const double other[4] = {1.0, 2.0, 1.0, 0.0};
  ASSERT_EQ(quality_get_dbl(e.env, lp, &q, 44, other), 0);
  EXPECT_EQ(q, 2.0);  // activity 6 against the stored 7, in both constraints
  ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 5), 1031);
  EXPECT_EQ(SpxEnv::take(e.errors), error_line(1031));
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
