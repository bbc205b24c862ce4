// Generated LPs with proved answers (data/random: the optimum, or a ray, is
// exact by construction) solved through the public interface by each
// simplex method, on default parameters: the status, the optimum against
// the recorded value with objective = c'x and the optimality conditions on
// the user's model, or the ray checked on the user's model. Each model
// once met a fault: a crash in the dual's phase-1 re-boxing (y141), a false
// "unbounded" from the dual (z050, y010, y021) and status 5 (y188, z012 by
// the dual; z013, z105 by the primal). z012 takes the dual some 26000
// iterations (it loses its optimum to dual phase 1 each time the
// perturbation comes off), seconds of CPU: its dual and lp solves run by
// hand, with VARNO_GENERATED_LP_FULL=1.
#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "user_model_check.h"
#include "varno.h"

namespace {

struct GeneratedModel {
  const char* name;
  int status;        // 1 optimal, 2 unbounded
  double objective;  // the recorded optimum (rounded to binary64)
  bool slow_dual = false;  // the dual methods take seconds: by hand only
};

void PrintTo(const GeneratedModel& g, std::ostream* os) { *os << g.name; }

const GeneratedModel kGenerated[] = {
    {"y141", 2, 0.0},
    {"z050", 1, -45040386.228214263916015625},
    {"y010", 1, -64351408.6709136962890625},
    {"y021", 1, -87211358.2686100006103515625},
    {"y188", 1, 20710926.91841888427734375},
    {"z012", 1, 306605783.0516510009765625, true},
    {"z013", 1, 204701988.2648754119873046875},
    {"z105", 1, 1131622190.16510009765625},
};

struct GenMethod {
  const char* name;
  int (*solve)(CVRNENVptr, VRNLP);
};
const GenMethod kGenMethods[] = {{"primopt", VRNprimopt}, {"dualopt", VRNdualopt},
                                 {"lpopt", VRNlpopt}};

class GeneratedLp : public ::testing::TestWithParam<GeneratedModel> {};

TEST_P(GeneratedLp, EveryMethodReachesTheProvedAnswer) {
  const GeneratedModel& g = GetParam();
  const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/random/" + g.name + ".mps.gz";
  const char* full = getenv("VARNO_GENERATED_LP_FULL");
  const bool all = full != nullptr && full[0] == '1';
  for (const GenMethod& m : kGenMethods) {
    if (g.slow_dual && m.solve != VRNprimopt && !all) continue;
    const std::string what = std::string(g.name) + ' ' + m.name;
    int status = 0;
    VRNENV env = VRNopenVARNO(&status);
    ASSERT_NE(env, nullptr);
    VRNLP lp = VRNcreateprob(env, &status, g.name);
    ASSERT_NE(lp, nullptr);
    EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_THREADS, 1), 0);
    EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_SIMDISPLAY, 0), 0);
    ASSERT_EQ(VRNreadcopyprob(env, lp, path.c_str(), nullptr), 0) << path;
    ASSERT_EQ(m.solve(env, lp), 0) << what;
    const int stat = VRNgetstat(env, lp);
    EXPECT_EQ(stat, g.status) << what;
    const usercheck::UserModel mo(env, lp);
    if (stat == 1 && g.status == 1) {
      std::vector<double> x(mo.n), dj(mo.n), pi(mo.m), slack(mo.m);
      double obj = 0;
      int st = 0;
      EXPECT_EQ(VRNsolution(env, lp, &st, &obj, x.data(), pi.data(), slack.data(), dj.data()), 0);
      const usercheck::Optimality k = usercheck::optimality_of(mo, x, pi, slack, dj);
      const double scale = fmax(1.0, fabs(g.objective));
      EXPECT_LE(fabs(obj - g.objective), 1e-9 * scale) << what << " objective " << obj;
      EXPECT_LE(fabsl(k.objective - obj), 1e-9L * scale) << what << " objective = c'x";
      double objval = 0;
      EXPECT_EQ(VRNgetobjval(env, lp, &objval), 0) << what;
      EXPECT_LE(fabsl(k.objective - objval), 1e-9L * fmaxl(1.0L, fabsl(k.objective)))
          << what << " VRNgetobjval " << objval << " is not c'x + constant";
      EXPECT_LE(k.primal, 1e-6L) << what << " primal violation";
      EXPECT_LE(k.dual, 1e-6L) << what << " dual violation";
      EXPECT_LE(k.dj_error, 1e-6L) << what << " dj";
      EXPECT_LE(k.slack_error, 1e-6L) << what << " slack";
      EXPECT_LE(k.gap, 1e-9L) << what << " duality gap";
    }
    if (stat == 2 && g.status == 2) {
      std::vector<double> r(mo.n, 0.0);
      EXPECT_EQ(VRNgetray(env, lp, r.data()), 0) << what;
      const usercheck::RayCheck c = usercheck::ray_check(mo, r);
      EXPECT_LE(c.violation, 1e-9L) << what << " ray leaves the rows or bounds";
      EXPECT_LT(c.improvement, -1e-9L) << what << " ray does not improve";
    }
    EXPECT_EQ(VRNfreeprob(env, &lp), 0);
    EXPECT_EQ(VRNcloseVARNO(&env), 0);
  }
}

std::string generated_name(const ::testing::TestParamInfo<GeneratedModel>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Models, GeneratedLp, ::testing::ValuesIn(kGenerated), generated_name);

}  // namespace
