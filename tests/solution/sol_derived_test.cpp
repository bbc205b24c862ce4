// Values derived from a solution or from given vectors: row activities, row
// and column infeasibilities, slacks and reduced costs of given vectors, the
// objective of given values and the dual slacks of quadratic constraints.
// Expected values come from the model's dense data in the test.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include "solution/solution.h"
#include "solution_test_env.h"

namespace {

// One row per sense on its own column x_i with coefficient 1024 (so that
// scaling gives the rows factors), rhs 2: 'E', 'L', 'G', 'R' with range 3
// (activity in [2, 5]) and 'R' with range -3 (activity in [-1, 2]).
Model sense_model() {
  Model m;
  m.obj = {0, 0, 0, 0, 0};
  m.rhs = {2, 2, 2, 2, 2};
  m.sense = "ELGRR";
  m.cols.assign(5, std::vector<double>(5, 0.0));
  for (int i = 0; i < 5; ++i) m.cols[i][i] = 1024.0;
  m.lb.assign(5, -100.0);
  m.ub.assign(5, 100.0);
  m.rng = {0, 0, 0, 3, -3};
  return m;
}

class RowInfeasibility : public ::testing::TestWithParam<int> {};

TEST_P(RowInfeasibility, EverySenseScaledOrNot) {
  SpxEnv e;
  VRNLP lp = sense_model().load(e);
  scale_as_set(e, lp, GetParam());
  ASSERT_EQ(lp_is_scaled(lp), GetParam() == 0);
  if (lp_is_scaled(lp)) ASSERT_NE(lp->data->rowscale_act[3], 1.0);
  const struct {
    int row;
    double activity, violation;
  } cases[] = {
      {0, 2, 0},  {0, 3, 1},      {0, 1, -1},                            // 'E'
      {1, 1, 0},  {1, 2, 0},      {1, 5, 3},                             // 'L'
      {2, 3, 0},  {2, 0.5, -1.5},                                        // 'G'
      {3, 2, 0},  {3, 5, 0},      {3, 3.5, 0}, {3, 6, 1},   {3, 1, -1},  // range 3
      {4, -1, 0}, {4, 2, 0},      {4, 3, 1},   {4, -2, -1},              // range -3
  };
  for (const auto& c : cases) {
    std::vector<double> x(5, 0.0);
    x[c.row] = c.activity / 1024.0;
    double out = 99.0;
    ASSERT_EQ(VRNgetrowinfeas(e.handle, lp, x.data(), &out, c.row, c.row), 0);
    EXPECT_EQ(out + 0.0, c.violation) << "row " << c.row << " at " << c.activity;
  }
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(ScaleOffAndOn, RowInfeasibility, ::testing::Values(-1, 0));

// Semi-continuous columns may sit at 0 or below; their other values are
// judged against the bounds as usual.
TEST(DerivedValues, SemiContinuousColumnAtZero) {
  SpxEnv e;
  Model m;
  m.obj = {0, 0};
  m.rhs = {10};
  m.sense = "L";
  m.cols = {{1}, {1}};
  m.lb = {2, 2};
  m.ub = {5, 5};
  VRNLP lp = m.load(e);
  ASSERT_EQ(VRNcopyctype(e.handle, lp, "SC"), 0);
  const struct {
    double x0, x1, v0, v1;
  } cases[] = {{0, 0, 0, -2}, {-1, 3, 0, 0}, {1, 6, -1, 1}, {6, 1.5, 1, -0.5}};
  for (const auto& c : cases) {
    const double x[2] = {c.x0, c.x1};
    double out[2] = {9, 9};
    ASSERT_EQ(VRNgetcolinfeas(e.handle, lp, x, out, 0, 1), 0);
    EXPECT_EQ(out[0], c.v0) << c.x0;
    EXPECT_EQ(out[1], c.v1) << c.x1;
  }
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// Infinite bounds stay infinite in the user's terms whatever the column's
// factor: a value beyond them is judged the same scaled and unscaled.
TEST(DerivedValues, InfiniteBoundOfAScaledProblemIsNotDivided) {
  SpxEnv e;
  Model m;
  m.obj = {1, 1};
  m.rhs = {1000, 2};
  m.sense = "LG";
  m.cols = {{1000, 1}, {1, 0}};  // column 1 is small beside column 0
  m.lb = {0, -1e30};
  m.ub = {1, 1e30};
  VRNLP plain = m.load(e, "plain");
  VRNLP lp = m.load(e);
  scale_as_set(e, lp, 0);
  ASSERT_TRUE(lp_is_scaled(lp));
  ASSERT_NE(lp->data->colscale_act[1], 1.0);
  for (double v : {5e20, -5e20}) {
    const double x[2] = {0.5, v};
    double out[2] = {9, 9}, want[2] = {7, 7};
    ASSERT_EQ(VRNgetcolinfeas(e.handle, plain, x, want, 0, 1), 0);
    ASSERT_EQ(VRNgetcolinfeas(e.handle, lp, x, out, 0, 1), 0);
    EXPECT_EQ(out[1], want[1]) << v;
    EXPECT_EQ(out[1], v > 0 ? v - 1e20 : v + 1e20);
    EXPECT_EQ(out[0], 0.0);
  }
  EXPECT_EQ(VRNfreeprob(e.handle, &plain), 0);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// Activities, row and column infeasibilities of the stored solution equal
// those computed from its x on the dense model, scaled or not.
class CurrentSolution : public ::testing::TestWithParam<int> {};

TEST_P(CurrentSolution, AgreesWithItsValues) {
  SpxEnv e;
  const Model m = getter_model(1);
  VRNLP lp = m.load(e);
  scale_as_set(e, lp, GetParam());
  store_basis(e, lp, 2, false);
  std::vector<double> x(4), ax(4), rowinf(4), colinf(4), rowinf_x(4), colinf_x(4);
  ASSERT_EQ(VRNgetx(e.handle, lp, x.data(), 0, 3), 0);
  ASSERT_EQ(VRNgetax(e.handle, lp, ax.data(), 0, 3), 0);
  ASSERT_EQ(VRNgetrowinfeas(e.handle, lp, nullptr, rowinf.data(), 0, 3), 0);
  ASSERT_EQ(VRNgetcolinfeas(e.handle, lp, nullptr, colinf.data(), 0, 3), 0);
  ASSERT_EQ(VRNgetrowinfeas(e.handle, lp, x.data(), rowinf_x.data(), 0, 3), 0);
  ASSERT_EQ(VRNgetcolinfeas(e.handle, lp, x.data(), colinf_x.data(), 0, 3), 0);
  for (int i = 0; i < 4; ++i) {
    long double want = 0.0L;
    for (int j = 0; j < 4; ++j) want += m.cols[j][i] * static_cast<long double>(x[j]);
    EXPECT_NEAR(ax[i], static_cast<double>(want), 1e-9 * fmax(1.0, fabs(ax[i]))) << i;
    EXPECT_NEAR(rowinf[i], rowinf_x[i], 1e-9) << i;
    EXPECT_EQ(colinf[i], colinf_x[i]) << i;
  }
  // Column 2 sits at its upper bound, column 3 (superbasic) inside.
  EXPECT_EQ(colinf[2], 0.0);
  EXPECT_EQ(colinf[3], 0.0);
  // A part of the range.
  double part[2];
  ASSERT_EQ(VRNgetax(e.handle, lp, part, 2, 3), 0);
  EXPECT_EQ(part[0], ax[2]);
  EXPECT_EQ(part[1], ax[3]);
  EXPECT_EQ(SpxEnv::take(e.errors), "");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(ScaleOffAndOn, CurrentSolution, ::testing::Values(-1, 0));

// On a maximisation the reduced costs are c - A'pi with no change of sign.
TEST(DerivedValues, ReducedCostsOfAMaximisationKeepTheirSign) {
  SpxEnv e;
  const Model m = getter_model(-1);
  VRNLP lp = m.load(e);
  scale_as_set(e, lp, 0);
  const double pi[4] = {0.5, -1.25, 2.0, 0.75};
  double dj[4];
  ASSERT_EQ(VRNdjfrompi(e.handle, lp, pi, dj), 0);
  for (int j = 0; j < 4; ++j) {
    long double want = m.obj[j];
    for (int i = 0; i < 4; ++i) want -= m.cols[j][i] * static_cast<long double>(pi[i]);
    EXPECT_NEAR(dj[j], static_cast<double>(want), 1e-12) << j;
  }
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// slackfromx: rhs - Ax, except Ax - rhs for the ranged row; a value below
// 1e-75 adds nothing.
TEST(DerivedValues, SlacksFromGivenValues) {
  SpxEnv e;
  const Model m = getter_model(1);
  VRNLP lp = m.load(e);
  const double x[4] = {0.25, -3.0, 2.0, 1.0};
  double slack[4];
  ASSERT_EQ(VRNslackfromx(e.handle, lp, x, slack), 0);
  for (int i = 0; i < 4; ++i) {
    long double ax = 0.0L;
    for (int j = 0; j < 4; ++j) ax += m.cols[j][i] * static_cast<long double>(x[j]);
    const long double want = m.sense[i] == 'R' ? ax - m.rhs[i] : m.rhs[i] - ax;
    EXPECT_NEAR(slack[i], static_cast<double>(want), 1e-12) << i;
  }
  Model tiny;
  tiny.obj = {0};
  tiny.rhs = {0};
  tiny.sense = "L";
  tiny.cols = {{1}};
  tiny.lb = {-1};
  tiny.ub = {1};
  VRNLP t = tiny.load(e, "tiny");
  const double small = 1e-80;
  double s = 9.0;
  ASSERT_EQ(VRNslackfromx(e.handle, t, &small, &s), 0);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(VRNfreeprob(e.handle, &t), 0);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// The objective of given values carries the offset and, for a QP, the
// quadratic part 1/2 x'Qx; the sense is not applied.
TEST(DerivedValues, ObjectiveOfGivenValues) {
  SpxEnv e;
  const Model m = getter_model(-1);
  VRNLP lp = m.load(e);
  ASSERT_EQ(VRNchgobjoffset(e.handle, lp, 7.5), 0);
  const double x[4] = {1.0, 2.0, -1.0, 4.0};
  const double linear = 1.0 - 4.0 - 3.0 + 2.0;
  EXPECT_EQ(VRNEobjfromx(lp, x), linear + 7.5);
  const double q[4] = {2.0, 0.0, 6.0, 0.5};
  ASSERT_EQ(VRNcopyqpsep(e.handle, lp, q), 0);
  EXPECT_EQ(VRNEobjfromx(lp, x), linear + 7.5 + 0.5 * (2.0 + 6.0 + 8.0));
  double dj[4];
  const double pi[4] = {0, 0, 0, 0};
  ASSERT_EQ(VRNqpdjfrompi(e.handle, lp, pi, x, dj), 0);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(dj[j], m.obj[j] + q[j] * x[j]) << j;
  EXPECT_EQ(VRNEobjfromx(lp, nullptr), 0.0);
  EXPECT_EQ(SpxEnv::take(e.errors), error_line(1004));
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// A barrier solution of a problem with two quadratic constraints, keeping
// one dual slack vector per constraint (lengths 3 and 1).
void give_dual_slacks(SpxEnv& e, VRNLP lp) {
  ASSERT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_INTERIOR), 0);
  vrnspxsoln* s = lp->sol;
  s->valid = 1;
  lp->status = 1;
  auto* block = static_cast<char*>(
      mem_malloc(e.env->allocator, 2 * sizeof(vrnsvec) + 4 * sizeof(int32_t) + 4 * sizeof(double)));
  s->svecs = reinterpret_cast<vrnsvec*>(block);
  auto* values = reinterpret_cast<double*>(block + 2 * sizeof(vrnsvec));
  auto* indices = reinterpret_cast<int32_t*>(values + 4);
  const int32_t ind[4] = {0, 2, 3, 1};
  const double val[4] = {1.5, -2.0, 0.25, 4.0};
  memcpy(indices, ind, sizeof ind);
  memcpy(values, val, sizeof val);
  s->svecs[0] = vrnsvec{3, indices, values};
  s->svecs[1] = vrnsvec{1, indices + 3, values + 3};
  s->nsvecs = 2;
}

TEST(DerivedValues, QuadraticConstraintDualSlacks) {
  SpxEnv e;
  VRNLP lp = getter_model(-1).load(e);
  const int lind[1] = {0}, qrow[1] = {1}, qcol[1] = {1};
  const double lval[1] = {1}, qval[1] = {1};
  for (const char* name : {"q0", "q1"}) {
    ASSERT_EQ(VRNaddqconstr(e.handle, lp, 1, 1, 4.0, 'L', lind, lval, qrow, qcol, qval, name), 0);
  }
  int nz = 7, surplus = 7, ind[4];
  double val[4];
  EXPECT_EQ(VRNgetqconstrdslack(e.handle, lp, 0, &nz, ind, val, 4, &surplus), 1217);
  EXPECT_EQ(SpxEnv::take(e.errors), error_line(1217));
  give_dual_slacks(e, lp);
  // A size query: 1207 and the shortfall, nothing printed.
  EXPECT_EQ(VRNgetqconstrdslack(e.handle, lp, 0, &nz, nullptr, nullptr, 0, &surplus), 1207);
  EXPECT_EQ(nz, 0);
  EXPECT_EQ(surplus, -3);
  EXPECT_EQ(SpxEnv::take(e.errors), "");
  // A short space is filled and reported; the values carry the sense.
  EXPECT_EQ(VRNgetqconstrdslack(e.handle, lp, 0, &nz, ind, val, 2, &surplus), 1207);
  EXPECT_EQ(nz, 2);
  EXPECT_EQ(surplus, -1);
  EXPECT_EQ(SpxEnv::take(e.errors), error_line(1207));
  ASSERT_EQ(VRNgetqconstrdslack(e.handle, lp, 0, &nz, ind, val, 4, &surplus), 0);
  EXPECT_EQ(nz, 3);
  EXPECT_EQ(surplus, 0);
  EXPECT_EQ(std::vector<int>(ind, ind + 3), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(std::vector<double>(val, val + 3), (std::vector<double>{-1.5, 2.0, -0.25}));
  ASSERT_EQ(VRNgetqconstrdslack(e.handle, lp, 1, &nz, ind, val, 4, &surplus), 0);
  EXPECT_EQ(nz, 1);
  EXPECT_EQ(val[0], -4.0);
  EXPECT_EQ(VRNgetqconstrdslack(e.handle, lp, 2, &nz, ind, val, 4, &surplus), 1200);
  EXPECT_EQ(VRNgetqconstrdslack(e.handle, lp, 0, &nz, nullptr, val, 4, &surplus), 1004);
  EXPECT_EQ(SpxEnv::take(e.errors), error_line(1200) + error_line(1004));
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
