// Random LPs with answers proved by construction (proved_lp.h), across
// coefficient kinds, degeneracy, ranged, free and equality rows, both senses
// and every answer kind, solved by VRNprimopt, VRNdualopt and VRNlpopt: the
// status must be the proved one (status 5 is a failure), an optimum must
// match the recorded value with objective = c'x and pass the optimality
// check on the user's model, a ray must improve within rows and bounds, a
// dual run's Farkas multipliers must prove infeasibility. Fixed seeds: a
// small slice by default; VARNO_RANDOM_LP_COUNT=N (and VARNO_RANDOM_LP_ROWS,
// largest row count, default 30) for a run by hand, which prints the counts
// per method.
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <iostream>
#include <string>
#include <vector>

#include "proved_lp.h"
#include "user_model_check.h"
#include "varno.h"

namespace {

constexpr uint32_t kRandomLpFirstSeed = 81000;
constexpr int kRandomLpDefaultCount = 40;
constexpr int kRandomLpDefaultRows = 30;

int random_lp_env_int(const char* name, int fallback) {
  const char* v = getenv(name);
  return v != nullptr && v[0] != '\0' ? atoi(v) : fallback;
}

void random_lp_print(void* handle, const char* text) { fputs(text, static_cast<FILE*>(handle)); }

struct RandomLpMethod {
  const char* name;
  int (*solve)(CVRNENVptr, VRNLP);
};
const RandomLpMethod kRandomLpMethods[] = {
    {"primopt", VRNprimopt}, {"dualopt", VRNdualopt}, {"lpopt", VRNlpopt}};

// "" when the method's answer is right, else what is wrong.
std::string random_lp_judge(const provedlp::Lp& g, const RandomLpMethod& m) {
  int status = 0;
  VRNENV env = VRNopenVARNO(&status);
  if (env == nullptr) return "no environment";
  VRNLP lp = VRNcreateprob(env, &status, "random");
  std::string wrong;
  auto fail = [&wrong](const std::string& what) {
    if (wrong.empty()) wrong = what;
  };
  VRNsetintparam(env, VRN_PARAM_THREADS, 1);
  VRNsetintparam(env, VRN_PARAM_SIMDISPLAY, 0);
  // By hand: VARNO_RANDOM_LP_LOG=1 shows the solver's log.
  if (random_lp_env_int("VARNO_RANDOM_LP_LOG", 0) != 0) {
    VRNCHNL results = nullptr, warnings = nullptr, errors = nullptr;
    VRNgetchannels(env, &results, &warnings, &errors, nullptr);
    VRNaddfuncdest(env, results, stdout, random_lp_print);
    VRNsetintparam(env, VRN_PARAM_SIMDISPLAY, random_lp_env_int("VARNO_RANDOM_LP_LOG", 0));
  }
  if (VRNcopylp(env, lp, g.n, g.m, g.objsen, g.obj.data(), g.rhs.data(), g.sense.data(),
                g.beg.data(), g.cnt.data(), g.ind.data(), g.val.data(), g.lb.data(), g.ub.data(),
                g.rng.data()) != 0) {
    fail("copy refused");
  } else if (const char* dump = getenv("VARNO_RANDOM_LP_WRITE"); dump != nullptr && dump[0] != '\0') {
    // By hand: the model goes to a file instead of being solved.
    VRNwriteprob(env, lp, dump, nullptr);
  } else if (int rc = m.solve(env, lp); rc != 0) {
    fail("solve returned " + std::to_string(rc));
  } else {
    const int stat = VRNgetstat(env, lp);
    const int want = g.kind == provedlp::Kind::kOptimal      ? 1
                     : g.kind == provedlp::Kind::kUnbounded ? 2
                                                            : 3;
    const usercheck::UserModel mo(env, lp);
    if (stat != want) {
      fail("status " + std::to_string(stat) + " instead of " + std::to_string(want));
    } else if (stat == 1) {
      std::vector<double> x(mo.n), dj(mo.n), pi(mo.m), slack(mo.m);
      double obj = 0;
      int st = 0;
      VRNsolution(env, lp, &st, &obj, x.data(), pi.data(), slack.data(), dj.data());
      const usercheck::Optimality k = usercheck::optimality_of(mo, x, pi, slack, dj);
      const long double ref = g.objective;
      const long double scale = fmaxl(1.0L, fabsl(ref));
      char buf[160];
      if (fabsl(obj - ref) > 1e-7L * scale) {
        snprintf(buf, sizeof buf, "objective %.17g (c'x %.17Lg), recorded %.17Lg", obj,
                 k.objective, ref);
        fail(buf);
      }
      if (fabsl(k.objective - obj) > 1e-9L * scale) fail("objective differs from c'x");
      double objval = 0;
      if (VRNgetobjval(env, lp, &objval) != 0 ||
          fabsl(k.objective - objval) > 1e-9L * fmaxl(1.0L, fabsl(k.objective))) {
        fail("VRNgetobjval differs from c'x + constant");
      }
      if (k.primal > 1e-6L || k.dual > 1e-6L || k.dj_error > 1e-6L || k.slack_error > 1e-6L) {
        snprintf(buf, sizeof buf, "optimality check: primal %Lg dual %Lg dj %Lg slack %Lg",
                 k.primal, k.dual, k.dj_error, k.slack_error);
        fail(buf);
      }
    } else if (stat == 2) {
      std::vector<double> r(mo.n, 0.0);
      if (VRNgetray(env, lp, r.data()) != 0) fail("no ray");
      const usercheck::RayCheck c = usercheck::ray_check(mo, r);
      if (c.violation > 1e-9L || !(c.improvement < -1e-12L)) fail("ray check");
    } else if (stat == 3) {
      std::vector<double> y(mo.m, 0.0);
      double proof = 0;
      const int rc = VRNdualfarkas(env, lp, y.data(), &proof);
      if (rc == 0 && !(usercheck::farkas_margin(mo, y) > 0)) fail("Farkas proof fails");
      if (rc != 0 && std::string(m.name) == "dualopt") fail("no Farkas proof");
    }
  }
  VRNfreeprob(env, &lp);
  VRNcloseVARNO(&env);
  return wrong;
}

TEST(RandomLp, EveryMethodReachesTheProvedAnswer) {
  const int count = random_lp_env_int("VARNO_RANDOM_LP_COUNT", kRandomLpDefaultCount);
  const int rows = random_lp_env_int("VARNO_RANDOM_LP_ROWS", kRandomLpDefaultRows);
  // By hand: VARNO_RANDOM_LP_SEED=s takes the one model of seed s.
  const int only = random_lp_env_int("VARNO_RANDOM_LP_SEED", -1);
  int failures[3] = {0, 0, 0};
  int kinds[3] = {0, 0, 0};
  for (int k = 0; k < count; ++k) {
    const uint32_t seed = kRandomLpFirstSeed + static_cast<uint32_t>(k);
    if (only >= 0 && seed != static_cast<uint32_t>(only)) continue;
    provedlp::Generator gen(seed);
    const provedlp::Recipe recipe = gen.draw(rows);
    const provedlp::Lp g = gen.make(recipe);
    ++kinds[static_cast<int>(g.kind)];
    for (int mi = 0; mi < 3; ++mi) {
      const std::string wrong = random_lp_judge(g, kRandomLpMethods[mi]);
      if (wrong.empty()) continue;
      ++failures[mi];
      ADD_FAILURE() << "seed " << seed << " (" << g.describe << ") "
                    << kRandomLpMethods[mi].name << ": " << wrong;
    }
  }
  if (count != kRandomLpDefaultCount) {
    std::cout << count << " models (" << kinds[0] << " optimal, " << kinds[1] << " infeasible, "
              << kinds[2] << " unbounded), up to " << rows << " rows; failures: primopt "
              << failures[0] << ", dualopt " << failures[1] << ", lpopt " << failures[2] << "\n";
  }
}

// Draws (seed, largest row count 300) a by-hand run once failed on: a
// primal phase 1 ending just above the tolerance reported infeasible
// (81130, 81389, 81643, 81707), the dual's status 5 after the clean-up
// (81546, 82640, 82695; 85862, seconds of CPU, needs a third round and is
// left to the by-hand run), the dual's objective from
// a stale signed cost (82675), the dual's Farkas proofs refused over
// rounding (83403, 83552), a primal phase 1 ended short of feasibility on
// shifted bounds whose miss, measured once the shift was gone, looked clear
// and was reported infeasible unproved (83508).
TEST(RandomLp, DrawsThatOnceFailed) {
  const uint32_t seeds[] = {81130, 81389, 81546, 81643, 81707, 82640,
                            82675, 82695, 83403, 83508, 83552};
  for (uint32_t seed : seeds) {
    provedlp::Generator gen(seed);
    const provedlp::Lp g = gen.make(gen.draw(300));
    for (const RandomLpMethod& m : kRandomLpMethods) {
      EXPECT_EQ(random_lp_judge(g, m), "") << "seed " << seed << " (" << g.describe << ") "
                                           << m.name;
    }
  }
}

}  // namespace
