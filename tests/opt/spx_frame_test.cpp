// The simplex optimiser frame and drivers through the public interface and
// the frame's own entry: refusals, contradictory bounds, parameters and the
// random generator as the caller left them on every way out (also under
// injected allocation failures), hidden rows, the small LPs with exact
// answers, limits, the LP callback and re-solves.
#include <gtest/gtest.h>

#include <math.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "opt_test_env.h"
#include "params/params.h"
#include "problem/lp_solget.h"
#include "runtime/random.h"
#include "simplex/hidden_rows.h"
#include "simplex/spx_driver.h"

namespace {

// What a solve must leave as it found it.
struct Snapshot {
  std::vector<int32_t> ints;
  uint64_t random;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(vrnenv* env) {
  const vrnparams* p = env->params;
  return {{p->advind, p->perind, p->preind, p->folding, p->p1043, p->p1137, p->p1017, p->p1120,
           p->simdisplay, p->scaind, p->lpmethod},
          env_rand_get_state(env, nullptr)};
}

// An LP environment with the built-in bodies and the results channel
// captured beside the warnings and errors.
struct LpEnv : OptEnv {
  std::string results;
  LpEnv() : OptEnv(false) {
    VRNCHNL res, warning, error, log;
    EXPECT_EQ(VRNgetchannels(env, &res, &warning, &error, &log), 0);
    EXPECT_EQ(VRNdisconnectchannel(env, res), 0);
    EXPECT_EQ(VRNaddfuncdest(env, res, &results, problem_test_capture), 0);
  }
  // Replaces the model; columns named x1, x2, ...
  void load(int objsen, std::vector<double> obj, std::vector<double> rhs, std::string sense,
            std::vector<std::vector<double>> cols, std::vector<double> lb,
            std::vector<double> ub) {
    const int n = static_cast<int>(obj.size());
    const int m = static_cast<int>(rhs.size());
    std::vector<int> beg, cnt, ind;
    std::vector<double> val;
    for (int j = 0; j < n; ++j) {
      beg.push_back(static_cast<int>(ind.size()));
      for (int i = 0; i < m; ++i) {
        if (cols[j][i] == 0.0) continue;
        ind.push_back(i);
        val.push_back(cols[j][i]);
      }
      cnt.push_back(static_cast<int>(ind.size()) - beg.back());
    }
    ASSERT_EQ(VRNcopylp(env, lp, n, m, objsen, obj.data(), rhs.data(), sense.data(), beg.data(),
                        cnt.data(), ind.data(), val.data(), lb.data(), ub.data(), nullptr),
              0);
  }
  void load_max_3x1_5x2() {
    load(-1, {3, 5}, {4, 12, 18}, "LLL", {{1, 0, 3}, {0, 2, 2}}, {0, 0}, {1e20, 1e20});
  }
};

using Solve = int (*)(CVRNENVptr, VRNLP);
struct Method {
  const char* name;
  Solve solve;
};
const Method kMethods[] = {{"dual", VRNdualopt}, {"primal", VRNprimopt}, {"lp", VRNlpopt}};

TEST(SpxFrame, RefusesWhatTheSimplexCannotSolveWithParametersUnchanged) {
  struct Case {
    const char* what;
    std::function<void(LpEnv&)> make;
    int expected;
  };
  const std::vector<Case> cases = {
      {"mixed-integer", [](LpEnv& t) { t.make_mip(); }, 1017},
      {"quadratic objective", [](LpEnv& t) { t.make_qp(); }, 1018},
  };
  for (const Case& c : cases) {
    for (int mode : {1, 2}) {
      LpEnv t;
      c.make(t);
      t.set_int(VRN_PARAM_PREIND, 0);
      t.set_int(VRN_PARAM_SIMDISPLAY, 0);
      const Snapshot before = snapshot(t.env);
      EXPECT_EQ(spx_lp_optimize(t.env, t.lp, mode, nullptr), c.expected) << c.what << mode;
      EXPECT_TRUE(snapshot(t.env) == before) << c.what << mode;
    }
  }
  LpEnv t;
  EXPECT_EQ(spx_lp_optimize(nullptr, t.lp, 2, nullptr), 1002);
  EXPECT_EQ(spx_lp_optimize(t.env, nullptr, 2, nullptr), 1009);
  EXPECT_EQ(VRNdualopt(nullptr, t.lp), 1002);
}

TEST(SpxFrame, ContradictoryBoundsAreInfeasibleWithOneWarningAndNoIteration) {
  for (const Method& m : kMethods) {
    LpEnv t;
    t.load(1, {1, 1}, {5}, "G", {{1}, {1}}, {3, 2}, {1, 0});
    EXPECT_EQ(m.solve(t.env, t.lp), 0) << m.name;
    EXPECT_EQ(VRNgetstat(t.env, t.lp), 3) << m.name;
    EXPECT_EQ(t.warnings, "Warning:  Bounds on 'x1' contradictory.\n") << m.name;
    EXPECT_EQ(t.take_errors(), "") << m.name;
    ASSERT_NE(t.lp->sol, nullptr) << m.name;
    EXPECT_EQ(t.lp->sol->counters[VRN_SOLCNT_SIMPLEX], 0) << m.name;
  }
}

// Every way out of a solve: an answer, contradictory bounds, a refusal, an
// allocation failure at each request the solve makes.
TEST(SpxFrame, ParametersAndGeneratorAsTheCallerLeftThemOnEveryWayOut) {
  auto prepare = [](LpEnv& t) {
    t.set_int(VRN_PARAM_PREIND, 0);  // the frame sets folding off
    t.set_int(VRN_PARAM_FOLDING, 3);
    t.set_int(VRN_PARAM_SIMDISPLAY, 0);
    t.set_int(VRN_PARAM_ADVIND, 2);
    env_rand_set_state(t.env, 12345);
  };
  for (const Method& m : kMethods) {
    {
      LpEnv t;
      t.load_max_3x1_5x2();
      prepare(t);
      const Snapshot before = snapshot(t.env);
      (void)m.solve(t.env, t.lp);
      EXPECT_TRUE(snapshot(t.env) == before) << m.name << " answer";
    }
    {
      LpEnv t;
      t.load(1, {1}, {1}, "L", {{1}}, {2}, {1});
      prepare(t);
      const Snapshot before = snapshot(t.env);
      EXPECT_EQ(m.solve(t.env, t.lp), 0);
      EXPECT_TRUE(snapshot(t.env) == before) << m.name << " contradictory bounds";
    }
    for (int64_t k = 1;; ++k) {
      LpEnv t;
      t.load_max_3x1_5x2();
      prepare(t);
      const Snapshot before = snapshot(t.env);
      t.alloc.arm(k, false);
      const int rc = m.solve(t.env, t.lp);
      const bool injected = t.alloc.injected > 0;
      t.alloc.disarm();
      EXPECT_TRUE(snapshot(t.env) == before) << m.name << " failure at request " << k;
      if (!injected) {
        EXPECT_GT(k, 1) << m.name << ": the solve allocates";
        break;
      }
      // A failure is an error, or one the solve absorbed: then the answer
      // is still the optimum.
      if (rc == 0) {
        double z = 0;
        EXPECT_EQ(VRNgetstat(t.env, t.lp), 1) << m.name << " failure at request " << k;
        EXPECT_EQ(VRNgetobjval(t.env, t.lp, &z), 0);
        EXPECT_NEAR(z, 36, 1e-9) << m.name << " failure at request " << k;
      }
      ASSERT_LT(k, 10000);
    }
  }
}

TEST(SpxFrame, HiddenRowsStayHiddenAfterASolveThatDidNotHideThem) {
  LpEnv t;
  t.load_max_3x1_5x2();
  EXPECT_EQ(lp_hide_rows_begin(t.env, t.lp), 0) << "a period the caller opened";
  (void)VRNdualopt(t.env, t.lp);
  ASSERT_NE(t.lp->data->hidden, nullptr);
  EXPECT_EQ(t.lp->data->hidden->nesting, 1)
      << "the solve closed only its own period";
  lp_hide_rows_end(t.env, t.lp);
}

struct SmallLp {
  const char* name;
  std::function<void(LpEnv&)> load;
  int status;
  double objective;
};

TEST(SpxFrame, SmallLpsWithExactAnswers) {
  const std::vector<SmallLp> cases = {
      {"max 3x1 + 5x2", [](LpEnv& t) { t.load_max_3x1_5x2(); }, 1, 36},
      {"x1 + x2 >= 5 and <= 3",
       [](LpEnv& t) { t.load(1, {1, 1}, {5, 3}, "GL", {{1, 1}, {1, 1}}, {0, 0}, {1e20, 1e20}); },
       3, 0},
      {"unbounded", [](LpEnv& t) { t.load(1, {-1, -1}, {1}, "L", {{1}, {-1}}, {0, 0}, {1e20, 1e20}); },
       2, 0},
      {"primal and dual infeasible",
       [](LpEnv& t) {
         t.load(1, {-1, -1}, {1, 1}, "GG", {{1, -1}, {-1, 1}}, {0, 0}, {1e20, 1e20});
       },
       3, 0},
  };
  for (const SmallLp& c : cases) {
    for (const Method& m : kMethods) {
      LpEnv t;
      c.load(t);
      const int rc = m.solve(t.env, t.lp);
      ASSERT_EQ(rc, 0) << c.name << " " << m.name;
      EXPECT_EQ(VRNgetstat(t.env, t.lp), c.status) << c.name << " " << m.name;
      EXPECT_EQ(t.take_errors(), "") << c.name << " " << m.name;
      const int method = VRNgetmethod(t.env, t.lp);
      if (m.solve == VRNlpopt) {
        EXPECT_TRUE(method == 1 || method == 2) << c.name << " " << method;
      } else {
        EXPECT_EQ(method, m.solve == VRNprimopt ? 1 : 2) << c.name << " " << m.name;
      }
      if (c.status != 1) continue;
      double z = 0, x[2], pi[3];
      int stat = 0;
      ASSERT_EQ(VRNsolution(t.env, t.lp, &stat, &z, x, pi, nullptr, nullptr), 0);
      EXPECT_NEAR(z, c.objective, 1e-9) << c.name << " " << m.name;
      EXPECT_NEAR(x[0], 2, 1e-9);
      EXPECT_NEAR(x[1], 6, 1e-9);
      EXPECT_NEAR(pi[0], 0, 1e-9);
      EXPECT_NEAR(pi[1], 1.5, 1e-9);
      EXPECT_NEAR(pi[2], 1, 1e-9);
    }
  }
}

TEST(SpxFrame, IterationLimitZeroThenResume) {
  for (const Method& m : kMethods) {
    LpEnv t;
    t.load_max_3x1_5x2();
    ASSERT_EQ(VRNsetlongparam(t.env, VRN_PARAM_ITLIM, 0), 0);
    const int rc = m.solve(t.env, t.lp);
    ASSERT_EQ(rc, 0) << m.name;
    EXPECT_EQ(VRNgetstat(t.env, t.lp), 10) << m.name;
    ASSERT_EQ(VRNsetlongparam(t.env, VRN_PARAM_ITLIM, 9223372036800000000LL), 0);
    ASSERT_EQ(m.solve(t.env, t.lp), 0) << m.name;
    EXPECT_EQ(VRNgetstat(t.env, t.lp), 1) << m.name;
    double z = 0;
    ASSERT_EQ(VRNgetobjval(t.env, t.lp, &z), 0);
    EXPECT_NEAR(z, 36, 1e-9) << m.name;
  }
}

int stop_at_once(CVRNENVptr, void*, int, void* handle) {
  ++*static_cast<int*>(handle);
  return 1;
}

TEST(SpxFrame, LpCallbackAskingToStopEndsAbortedAfterOneCall) {
  for (const Method& m : kMethods) {
    LpEnv t;
    t.load_max_3x1_5x2();
    int calls = 0;
    ASSERT_EQ(VRNsetlpcallbackfunc(t.env, stop_at_once, &calls), 0);
    const Snapshot before = snapshot(t.env);
    const int rc = m.solve(t.env, t.lp);
    ASSERT_EQ(rc, 0) << m.name;
    EXPECT_EQ(VRNgetstat(t.env, t.lp), 13) << m.name;
    EXPECT_EQ(calls, 1) << m.name;
    EXPECT_TRUE(snapshot(t.env) == before) << m.name;
  }
}

TEST(SpxFrame, ReSolveAfterAnObjectiveChangeStartsFromTheOptimalBasis) {
  for (const Method& m : kMethods) {
    LpEnv t;
    t.load_max_3x1_5x2();
    const int rc = m.solve(t.env, t.lp);
    ASSERT_EQ(rc, 0) << m.name;
    const int j[1] = {0};
    const double c[1] = {4.0};
    ASSERT_EQ(VRNchgobj(t.env, t.lp, 1, j, c), 0);
    ASSERT_EQ(m.solve(t.env, t.lp), 0) << m.name;
    EXPECT_EQ(VRNgetstat(t.env, t.lp), 1) << m.name;
    EXPECT_EQ(VRNgetitcnt(t.env, t.lp), 0) << m.name;
    double z = 0;
    ASSERT_EQ(VRNgetobjval(t.env, t.lp, &z), 0);
    EXPECT_NEAR(z, 38, 1e-9) << m.name;
  }
}

TEST(SpxFrame, AnInfeasibleDualAnswerCarriesAFarkasCertificate) {
  LpEnv t;
  t.load(1, {1, 1}, {5, 3}, "GL", {{1, 1}, {1, 1}}, {0, 0}, {1e20, 1e20});
  const int rc = VRNdualopt(t.env, t.lp);
  ASSERT_EQ(rc, 0);
  ASSERT_EQ(VRNgetstat(t.env, t.lp), 3);
  double y[2] = {0, 0}, proof = 0;
  const int farkas = VRNdualfarkas(t.env, t.lp, y, &proof);
  ASSERT_EQ(farkas, 0);
  // y'A = 0 on both columns, y'b = 5 y1 + 3 y2 > 0 with y1 >= 0 >= y2.
  EXPECT_GT(y[0], 0.0);
  EXPECT_NEAR(y[0] + y[1], 0.0, 1e-9);
  EXPECT_NEAR(proof, 2.0 * y[0], 1e-9);
}

TEST(SpxFrame, AnUnboundedAnswerCarriesAnImprovingRay) {
  for (const Method& m : kMethods) {
    LpEnv t;
    t.load(1, {-1, -1}, {1}, "L", {{1}, {-1}}, {0, 0}, {1e20, 1e20});
    const int rc = m.solve(t.env, t.lp);
    ASSERT_EQ(rc, 0) << m.name;
    ASSERT_EQ(VRNgetstat(t.env, t.lp), 2) << m.name;
    double z[2] = {0, 0};
    const int ray = VRNgetray(t.env, t.lp, z);
    ASSERT_EQ(ray, 0) << m.name;
    EXPECT_GE(z[0], -1e-12) << m.name;
    EXPECT_GE(z[1], -1e-12) << m.name;
    EXPECT_LE(z[0] - z[1], 1e-12) << m.name << ": the row stays satisfied along the ray";
    EXPECT_LT(-z[0] - z[1], -1e-9) << m.name << ": the objective improves along it";
  }
}

// Pivots made outside the dual loop after a dual solve (the dual weights
// cannot follow them) and a solve again from the basis they leave.
TEST(SpxFrame, PivotingAfterADualSolveThenSolvingAgain) {
  LpEnv t;
  t.load_max_3x1_5x2();
  ASSERT_EQ(VRNdualopt(t.env, t.lp), 0);
  const int rows[1] = {1};
  ASSERT_EQ(VRNpivotin(t.env, t.lp, rows, 1), 0);
  ASSERT_EQ(VRNdualopt(t.env, t.lp), 0);
  EXPECT_EQ(VRNgetstat(t.env, t.lp), 1);
  double z = 0;
  ASSERT_EQ(VRNgetobjval(t.env, t.lp, &z), 0);
  EXPECT_NEAR(z, 36, 1e-9);
}

}  // namespace

// A user's primal start reaches the primal superbasis crash: the optimal
// vertex needs no iteration, and an interior point still ends at the optimum.
TEST(SpxFrame, APrimalStartIsTakenByThePrimalOptimiser) {
  struct Case {
    double x1, x2;
    bool vertex;
  };
  for (const Case& c : {Case{2, 6, true}, Case{1, 1, false}}) {
    LpEnv t;
    t.load_max_3x1_5x2();
    const double cprim[] = {c.x1, c.x2};
    ASSERT_EQ(VRNcopystart(t.env, t.lp, nullptr, nullptr, cprim, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(VRNprimopt(t.env, t.lp), 0);
    ASSERT_EQ(VRNgetstat(t.env, t.lp), 1);
    double obj = 0.0;
    ASSERT_EQ(VRNgetobjval(t.env, t.lp, &obj), 0);
    EXPECT_NEAR(obj, 36.0, 1e-9);
    double x[2] = {0, 0};
    ASSERT_EQ(VRNgetx(t.env, t.lp, x, 0, 1), 0);
    EXPECT_NEAR(x[0], 2.0, 1e-9);
    EXPECT_NEAR(x[1], 6.0, 1e-9);
    if (c.vertex) EXPECT_EQ(VRNgetitcnt(t.env, t.lp), 0);
    EXPECT_EQ(t.results.find("superbasis not built"), std::string::npos) << t.results;
  }
}

// A backup interval writes the basis as the optimiser iterates; a later
// problem of the same name restarts from that file and needs no iteration.
TEST(SpxFrame, BackupsWrittenWhileIteratingRestartALaterSolve) {
  const std::string dir = ::testing::TempDir() + "varno_frame_backup_" + std::to_string(getpid());
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  const std::string name = dir + "/plant.mps";
  const std::string file = dir + "/plant.xxx";
  {
    LpEnv t;
    t.load_max_3x1_5x2();
    ASSERT_EQ(VRNchgprobname(t.env, t.lp, name.c_str()), 0);
    ASSERT_EQ(param_set_long(t.env, 1004, 1), 0);
    ASSERT_EQ(VRNprimopt(t.env, t.lp), 0);
    ASSERT_EQ(VRNgetstat(t.env, t.lp), 1);
    ASSERT_GT(VRNgetitcnt(t.env, t.lp), 0);
    EXPECT_NE(t.results.find("Basis written to file '" + file + "'.\n"), std::string::npos)
        << t.results;
  }
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  {
    LpEnv t;
    t.load_max_3x1_5x2();
    ASSERT_EQ(VRNchgprobname(t.env, t.lp, name.c_str()), 0);
    ASSERT_EQ(param_set_int(t.env, 1041, 1), 0);
    ASSERT_EQ(VRNprimopt(t.env, t.lp), 0);
    EXPECT_NE(t.results.find("Load of restart from file succeeded.\n"), std::string::npos)
        << t.results;
    ASSERT_EQ(VRNgetstat(t.env, t.lp), 1);
    double obj = 0.0;
    ASSERT_EQ(VRNgetobjval(t.env, t.lp, &obj), 0);
    EXPECT_NEAR(obj, 36.0, 1e-9);
    EXPECT_EQ(VRNgetitcnt(t.env, t.lp), 0);
  }
  unlink(file.c_str());
  rmdir(dir.c_str());
}
