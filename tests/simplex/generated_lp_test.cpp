// A generated LP (data/random/y141: 40 rows, 80 columns, integer
// coefficients, free columns and equality rows, unbounded by construction)
// on which the dual's phase 1 once re-boxed from a ratio workspace left by
// an earlier phase-2 test: a bound flip chosen by the pricing runs no ratio
// test, and the stale flip list (variables, read as candidate positions)
// indexed past the candidates. Solved through the public interface by every
// method (sanitized in CI): status unbounded and the ray checked on the
// user's model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../opt/user_model_check.h"
#include "varno.h"

namespace {

TEST(GeneratedLp, TheDualPhaseOneFlipOfAnUnboundedModelKeepsItsOwnLists) {
  const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/random/y141.mps.gz";
  const struct {
    const char* name;
    int (*solve)(CVRNENVptr, VRNLP);
  } methods[] = {{"dualopt", VRNdualopt}, {"lpopt", VRNlpopt}, {"primopt", VRNprimopt}};
  for (const auto& m : methods) {
    int status = 0;
    VRNENV env = VRNopenVARNO(&status);
    ASSERT_NE(env, nullptr);
    VRNLP lp = VRNcreateprob(env, &status, "y141");
    ASSERT_NE(lp, nullptr);
    EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_THREADS, 1), 0);
    ASSERT_EQ(VRNreadcopyprob(env, lp, path.c_str(), nullptr), 0) << path;
    ASSERT_EQ(m.solve(env, lp), 0) << m.name;
    EXPECT_EQ(VRNgetstat(env, lp), 2) << m.name;
    const usercheck::UserModel mo(env, lp);
    std::vector<double> r(mo.n, 0.0);
    EXPECT_EQ(VRNgetray(env, lp, r.data()), 0) << m.name;
    const usercheck::RayCheck c = usercheck::ray_check(mo, r);
    EXPECT_LE(c.violation, 1e-9L) << m.name << ": the ray leaves the rows or bounds";
    EXPECT_LT(c.improvement, -1e-9L) << m.name << ": the ray does not improve";
    EXPECT_EQ(VRNfreeprob(env, &lp), 0);
    EXPECT_EQ(VRNcloseVARNO(&env), 0);
  }
}

}  // namespace
