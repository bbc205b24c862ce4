// Discarding stored pricing norms through VRNkillpnorms and VRNkilldnorms:
// the norms go, the dual state learns that its norms must be computed
// again, and the calls refuse a missing environment, a problem of another
// environment and a fixed copy.
#include <gtest/gtest.h>

#include "api/gen/wrappers.h"
#include "spx_test_env.h"

namespace {

Model two_rows() {
  Model m;
  m.obj = {1.0, 1.0};
  m.rhs = {1.0, 2.0};
  m.sense = "LG";
  m.cols = {{1.0, 1.0}, {1.0, 0.0}};
  m.lb = {0.0, 0.0};
  m.ub = {1.0, 1.0};
  return m;
}

TEST(KillNorms, StoredNormsGo) {
  SpxEnv e;
  VRNLP lp = two_rows().load(e);
  const int cstat[2] = {1, 0}, rstat[2] = {0, 1};
  ASSERT_EQ(VRNcopybase(e.handle, lp, cstat, rstat), 0);
  const double cnorm[2] = {1.5, 2.5}, rnorm[2] = {1.0, 3.0};
  ASSERT_EQ(VRNcopypnorms(e.handle, lp, cnorm, rnorm, 2), 0);
  const double dnorm[2] = {4.0, 5.0};
  const int head[2] = {0, -1};
  ASSERT_EQ(VRNcopydnorms(e.handle, lp, dnorm, head, 2), 0);
  give_dual_state(e, lp);
  lp->dual->norm.initialised = 1;
  EXPECT_EQ(VRNkillpnorms(lp), 0);
  EXPECT_FALSE(lp_has_pnorms(lp));
  EXPECT_EQ(lp->start->npnorm, 0);
  EXPECT_EQ(VRNkilldnorms(lp), 0);
  EXPECT_FALSE(lp_has_dnorms(lp));
  EXPECT_EQ(lp->dual->norm.initialised, 0);
  EXPECT_EQ(VRNkillpnorms(lp), 0);  // nothing stored: still 0
  EXPECT_EQ(VRNLkilldnorms(lp), 0);
  EXPECT_EQ(SpxEnv::take(e.errors), "");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

TEST(KillNorms, RefusedCalls) {
  SpxEnv e, other;
  VRNLP lp = two_rows().load(e);
  EXPECT_EQ(VRNkillpnorms(nullptr), 1002);
  EXPECT_EQ(VRNkilldnorms(nullptr), 1002);
  EXPECT_EQ(vrnw_VRNkillpnorms(other.handle, lp), 1806);
  EXPECT_EQ(vrnw_VRNLkilldnorms(other.handle, lp), 1806);
  lp->type = VRN_PROB_FIXEDMILP;
  EXPECT_EQ(VRNkillpnorms(lp), 1023);
  EXPECT_EQ(VRNSkilldnorms(lp), 1023);
  lp->type = VRN_PROB_LP;
  EXPECT_EQ(SpxEnv::take(e.errors) + SpxEnv::take(other.errors), "");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
