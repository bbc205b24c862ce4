// Solution getters on hand-built solution records: the values of a basis
// (x rebuilt from bounds, basic values and superbasics; slacks from the
// logicals and the range column; duals and reduced costs in the objective's
// sense) against the dense oracle on the unscaled model, with scaling off
// and on (VRN_PARAM_SCAIND -1 and 0), and the checks before any value.
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "../simplex/dense_oracle.h"
#include "../simplex/spx_test_env.h"
#include "solution/solution.h"
#include "solution_test_env.h"

namespace {

// The expected user values, from the oracle on the unscaled model.
Values expected(SpxEnv& e, int objsen, bool phase1) {
  VRNLP lp = getter_model(objsen).load(e, "reference");
  const oracle::Working w = oracle::working_of(lp, {2});
  oracle::Vec value(8, 0.0L), cost(8, 0.0L);
  value[2] = 5.0L;
  value[3] = kSuperbasic;
  value[4] = w.lower[4];
  for (int j = 0; j < 4; ++j) cost[j] = objsen * w.cost[j];
  const oracle::BasisValues b = oracle::basis_values(w, kHead, value, cost);
  Values v;
  oracle::Vec x(8);
  for (int j = 0; j < 8; ++j) x[j] = value[j];
  for (int k = 0; k < 4; ++k) x[kHead[k]] = b.xb[k];
  for (int j = 0; j < 4; ++j) v.x[j] = static_cast<double>(x[j]);
  const double sigma = phase1 ? 1.0 : objsen;
  for (int i = 0; i < 4; ++i) {
    long double ax = 0.0L;
    for (int j = 0; j < 4; ++j) ax += w.col[j][i] * x[j];
    v.slack[i] = static_cast<double>(lp->data->sense[i] == 'R' ? ax - w.rhs[i] : w.rhs[i] - ax);
    v.pi[i] = static_cast<double>(sigma * b.pi[i]);
  }
  for (int j = 0; j < 4; ++j) v.dj[j] = kStat[j] == 1 ? 0.0 : static_cast<double>(sigma * b.d[j]);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  return v;
}

void expect_near(const std::vector<double>& got, const std::vector<double>& want,
                 const char* what) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k], want[k], 1e-9 * fmax(1.0, fabs(want[k]))) << what << "[" << k << "]";
  }
}

struct GetterCase {
  const char* name;
  int scaind;
  int objsen;
  int kind;
  bool phase1;
};

class Getters : public ::testing::TestWithParam<GetterCase> {};

TEST_P(Getters, BasisValuesInTheUsersTerms) {
  const GetterCase& c = GetParam();
  SpxEnv e;
  VRNLP lp = getter_model(c.objsen).load(e);
  scale_as_set(e, lp, c.scaind);
  ASSERT_EQ(lp_is_scaled(lp), c.scaind == 0);
  store_basis(e, lp, c.kind, c.phase1);
  Values got;
  int stat = 0;
  double obj = 0.0;
  ASSERT_EQ(VRNsolution(e.handle, lp, &stat, &obj, got.x.data(), got.pi.data(), got.slack.data(),
                        got.dj.data()),
            0);
  EXPECT_EQ(stat, 1);
  EXPECT_EQ(obj, 123.25);
  const Values want = expected(e, c.objsen, c.phase1);
  expect_near(got.x, want.x, "x");
  expect_near(got.slack, want.slack, "slack");
  expect_near(got.pi, want.pi, "pi");
  expect_near(got.dj, want.dj, "dj");
  EXPECT_EQ(got.dj[0], 0.0);  // basic: exactly 0
  EXPECT_EQ(got.dj[1], 0.0);
  EXPECT_EQ(got.x[3], kSuperbasic);
  // The range getters agree with the whole solution.
  double part[2] = {-1, -1};
  ASSERT_EQ(VRNgetx(e.handle, lp, part, 2, 3), 0);
  EXPECT_EQ(part[0], got.x[2]);
  EXPECT_EQ(part[1], got.x[3]);
  ASSERT_EQ(VRNgetslack(e.handle, lp, part, 1, 2), 0);
  EXPECT_EQ(part[0], got.slack[1]);
  ASSERT_EQ(VRNgetpi(e.handle, lp, part, 3, 3), 0);
  EXPECT_EQ(part[0], got.pi[3]);
  ASSERT_EQ(VRNgetdj(e.handle, lp, part, 2, 2), 0);
  EXPECT_EQ(part[0], got.dj[2]);
  ASSERT_EQ(VRNgetobjval(e.handle, lp, &obj), 0);
  EXPECT_EQ(obj, 123.25);
  int method = 0, type = 0, pfeas = 0, dfeas = 0;
  ASSERT_EQ(VRNsolninfo(e.handle, lp, &method, &type, &pfeas, &dfeas), 0);
  EXPECT_EQ(method, c.kind);
  EXPECT_EQ(type, 2);  // duals, no start basis
  EXPECT_EQ(pfeas, c.phase1 ? 0 : 1);
  EXPECT_EQ(dfeas, 1);
  EXPECT_EQ(SpxEnv::take(e.errors), "");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Getters,
                         ::testing::Values(GetterCase{"unscaled_min", -1, 1, 2, false},
                                           GetterCase{"scaled_min", 0, 1, 2, false},
                                           GetterCase{"unscaled_max", -1, -1, 2, false},
                                           GetterCase{"scaled_max", 0, -1, 2, false},
                                           GetterCase{"unscaled_max_phase1", -1, -1, 1, true},
                                           GetterCase{"scaled_max_phase1", 0, -1, 1, true}),
                         [](const auto& info) { return info.param.name; });

// A record that keeps x and the slacks (a barrier solution): they are
// copied and unscaled; a 'G' row's logical is negated, a ranged row reports
// its range column.
class KeptValues : public ::testing::TestWithParam<int> {};

TEST_P(KeptValues, CopiedAndUnscaled) {
  SpxEnv e;
  VRNLP lp = getter_model(1).load(e);
  scale_as_set(e, lp, GetParam());
  const vrnlpdata* d = lp->data;
  const std::vector<double> xu = {0.3, -1.25, 2.0, 0.75};  // user values
  const double range_value = 4.5;                          // row 3's range column
  ASSERT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_INTERIOR), 0);
  vrnspxsoln* s = lp->sol;
  s->valid = 1;
  lp->status = 1;
  const bool scaled = lp_is_scaled(lp);
  for (int j = 0; j < 4; ++j) s->x[j] = scaled ? xu[j] * d->colscale_act[j] : xu[j];
  s->x[4] = scaled ? range_value * d->colscale_act[4] : range_value;
  const oracle::Working w = oracle::working_of(lp);
  for (int i = 0; i < 4; ++i) {
    long double ax = 0.0L;
    for (int j = 0; j < 4; ++j) ax += w.col[j][i] * s->x[j];
    const long double logical = w.rhs[i] - ax;  // value of a +1 logical
    s->slack[i] = static_cast<double>(d->sense[i] == 'G' ? -logical : logical);
  }
  std::vector<double> x(4), slack(4);
  ASSERT_EQ(VRNsolution(e.handle, lp, nullptr, nullptr, x.data(), nullptr, slack.data(), nullptr),
            0);
  expect_near(x, xu, "x");
  const std::vector<double> ax = {100 * xu[0] + 0.5 * xu[1] + 2 * xu[3], 0.01 * xu[0] + 3 * xu[2],
                                  xu[1] + xu[2] + 20 * xu[3]};
  expect_near(slack, {40.0 - ax[0], 1.0 - ax[1], 10.0 - ax[2], range_value}, "slack");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(ScaleOffAndOn, KeptValues, ::testing::Values(-1, 0));

TEST(GetterChecks, OutputsRangesAndProblemKinds) {
  SpxEnv e;
  VRNLP lp = getter_model(1).load(e);
  store_basis(e, lp, 2, false);
  double out[4];
  EXPECT_EQ(VRNgetx(e.handle, lp, nullptr, 0, 1), 1004);
  EXPECT_EQ(SpxEnv::take(e.errors), error_line(1004));
  EXPECT_EQ(VRNgetx(e.handle, lp, out, -1, 1), 1200);
  EXPECT_EQ(SpxEnv::take(e.errors),
            "VARNO Error  1205: VRNgetx: 'begin' value -1 is less than 0.\n" + error_line(1200));
  out[0] = 7.0;
  EXPECT_EQ(VRNgetx(e.handle, lp, out, 3, 2), 0);  // an empty range writes nothing
  EXPECT_EQ(out[0], 7.0);
  // The superbasic lists' lengths; an empty list answers 1255.
  EXPECT_EQ(VRNgetpsbcnt(e.handle, lp), 1);
  EXPECT_EQ(VRNgetdsbcnt(e.handle, lp), 0);
  EXPECT_EQ(SpxEnv::take(e.errors), error_line(1255));
  // A basis record without its basic values cannot rebuild x: 1004.
  lp->sol->xb = nullptr;
  EXPECT_EQ(VRNgetx(e.handle, lp, out, 0, 1), 1004);
  EXPECT_EQ(SpxEnv::take(e.errors), error_line(1004));
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  // A MIP has no duals, with or without an incumbent.
  VRNLP mip = getter_model(1).load(e, "mip");
  const char ctype[4] = {'I', 'C', 'C', 'B'};
  ASSERT_EQ(VRNcopyctype(e.handle, mip, ctype), 0);
  EXPECT_EQ(VRNgetpi(e.handle, mip, out, 0, 0), 1017);
  EXPECT_EQ(VRNgetdj(e.handle, mip, out, 0, 0), 1017);
  EXPECT_EQ(VRNgetx(e.handle, mip, out, 0, 0), 1217);
  EXPECT_EQ(SpxEnv::take(e.errors), error_line(1017) + error_line(1017) + error_line(1217));
  int m = 9, t = 9, p = 9, dfe = 9;
  EXPECT_EQ(VRNsolninfo(e.handle, mip, &m, &t, &p, &dfe), 0);
  EXPECT_EQ(m, -1);
  EXPECT_EQ(t + p + dfe, 0);
  EXPECT_EQ(VRNfreeprob(e.handle, &mip), 0);
}

// Internal parameter 1017 asks for duals refreshed through the factor; a
// problem without a factor reads its stored duals whatever the setting.
TEST(GetterChecks, StoredDualsWithoutAFactor) {
  SpxEnv e;
  VRNLP lp = getter_model(1).load(e);
  store_basis(e, lp, 2, false);
  lp->sol->pi[0] = 42.0;
  for (int level : {0, 3}) {
    e.env->params->p1017 = level;
    double pi = 0.0;
    ASSERT_EQ(VRNgetpi(e.handle, lp, &pi, 0, 0), 0);
    EXPECT_EQ(pi, 42.0) << level;
  }
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
