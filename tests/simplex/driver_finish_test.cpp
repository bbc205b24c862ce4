// The drivers' finishing stage on starts with superbasic values: a primal
// start strictly inside the bounds, no basis, solved by the primal and the
// dual optimiser, ends optimal with a basic solution (no superbasic left),
// judged by the dense oracle's optimality conditions.
#include <gtest/gtest.h>

#include <vector>

#include "kkt_oracle.h"
#include "problem/lp_solget.h"
#include "spx_test_env.h"

namespace {

using Solve = int (*)(CVRNENVptr, VRNLP);

// max 3 x1 + 5 x2 + x3; 3 x1 + 2 x2 + x3 <= 18, x1 + x3 <= 4; 0 <= x1 <= 4,
// 0 <= x2 <= 6, 0 <= x3 <= 10. Optimum 36 at (2, 6, 0): x3 costs 1 but uses
// as much of the first row as x1, which earns 3.
Model finish_model() {
  Model m;
  m.objsen = -1;
  m.obj = {3, 5, 1};
  m.rhs = {18, 4};
  m.sense = "LL";
  m.cols = {{3, 1}, {2, 0}, {1, 1}};
  m.lb = {0, 0, 0};
  m.ub = {4, 6, 10};
  return m;
}

TEST(DriverFinish, SuperbasicStartEndsAtABasicOptimum) {
  struct Case {
    const char* name;
    Solve solve;
    std::vector<double> x;
  };
  const Case cases[] = {
      {"primal inside", VRNprimopt, {1, 1, 1}},
      {"dual inside", VRNdualopt, {1, 1, 1}},
      {"primal near optimum", VRNprimopt, {2.5, 5.5, 0.5}},
      {"dual near optimum", VRNdualopt, {2.5, 5.5, 0.5}},
  };
  for (const Case& c : cases) {
    SpxEnv e;
    VRNLP lp = finish_model().load(e);
    ASSERT_NE(lp, nullptr);
    ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_SIMDISPLAY, 0), 0);
    ASSERT_EQ(VRNcopystart(e.handle, lp, nullptr, nullptr, c.x.data(), nullptr, nullptr, nullptr),
              0);
    ASSERT_EQ(c.solve(e.handle, lp), 0) << c.name;
    ASSERT_EQ(VRNgetstat(e.handle, lp), 1) << c.name;
    double z = 0.0;
    ASSERT_EQ(VRNgetobjval(e.handle, lp, &z), 0);
    EXPECT_NEAR(z, 36.0, 1e-9) << c.name;
    EXPECT_FALSE(lp_sol_has_psb(lp)) << c.name;
    EXPECT_FALSE(lp_sol_has_dsb(lp)) << c.name;
    int cstat[3] = {-1, -1, -1}, rstat[2] = {-1, -1};
    ASSERT_EQ(VRNgetbase(e.handle, lp, cstat, rstat), 0) << c.name;
    int basic = 0;
    for (int s : cstat) {
      EXPECT_TRUE(s == 0 || s == 1 || s == 2) << c.name << " status " << s;
      basic += s == 1;
    }
    for (int s : rstat) basic += s == 1;
    EXPECT_EQ(basic, 2) << c.name;
    const oracle::Kkt k = oracle::kkt_of(lp);
    ASSERT_FALSE(k.singular) << c.name;
    EXPECT_LT(k.primal_violation, 1e-9L) << c.name;
    EXPECT_LT(k.dual_violation, 1e-9L) << c.name;
    EXPECT_NEAR(static_cast<double>(k.objective), 36.0, 1e-9) << c.name;
    EXPECT_EQ(SpxEnv::take(e.results).find("superbasis exists"), std::string::npos) << c.name;
    VRNfreeprob(e.handle, &lp);
  }
}

}  // namespace
