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
#include "simplex/spx_records.h"

namespace {

// What a solve must leave as it found it.
struct SnapshotSpxFrame {
  std::vector<int32_t> ints;
  uint64_t random;
  bool operator==(const SnapshotSpxFrame&) const = default;
};

SnapshotSpxFrame snapshot(vrnenv* env) {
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
struct MethodSpxFrame {
  const char* name;
  Solve solve;
};
const MethodSpxFrame kSpxFrameMethods[] = {
    {"dual", VRNdualopt}, {"primal", VRNprimopt}, {"lp", VRNlpopt}};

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
      const SnapshotSpxFrame before = snapshot(t.env);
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
  for (const MethodSpxFrame& m : kSpxFrameMethods) {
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
  for (const MethodSpxFrame& m : kSpxFrameMethods) {
    {
      LpEnv t;
      t.load_max_3x1_5x2();
      prepare(t);
      const SnapshotSpxFrame before = snapshot(t.env);
      (void)m.solve(t.env, t.lp);
      EXPECT_TRUE(snapshot(t.env) == before) << m.name << " answer";
    }
    {
      LpEnv t;
      t.load(1, {1}, {1}, "L", {{1}}, {2}, {1});
      prepare(t);
      const SnapshotSpxFrame before = snapshot(t.env);
      EXPECT_EQ(m.solve(t.env, t.lp), 0);
      EXPECT_TRUE(snapshot(t.env) == before) << m.name << " contradictory bounds";
    }
    for (int64_t k = 1;; ++k) {
      LpEnv t;
      t.load_max_3x1_5x2();
      prepare(t);
      const SnapshotSpxFrame before = snapshot(t.env);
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
    for (const MethodSpxFrame& m : kSpxFrameMethods) {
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
  for (const MethodSpxFrame& m : kSpxFrameMethods) {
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

// The objective limit: the dual stops once its bound passes the limit on
// the side it approaches the optimum from, the primal once its feasible
// objective passes the other one; a limit the optimum does not reach leaves
// the optimum. The answer at the stop is checked where it stands: the
// primal's point is feasible with the objective reported, the dual's
// multipliers are dual feasible with b'pi the objective reported.
TEST(SpxFrame, ObjectiveLimitStopsWithStatus12) {
  struct Case {
    int objsen;      // 1: min -3x1 - 5x2, -1: max 3x1 + 5x2 (optimum -+36)
    int method;      // index into kSpxFrameMethods
    double objllim;  // 1e75 / -1e75: none
    double objulim;
    int status;
  };
  const double kNone = 1e75;
  const Case cases[] = {
      {-1, 0, 40, kNone, 12},  {-1, 0, 30, kNone, 1},   {-1, 1, -kNone, 20, 12},
      {-1, 1, -kNone, 50, 1},  {-1, 2, 40, 20, 12},     {1, 0, -kNone, -40, 12},
      {1, 0, -kNone, -30, 1},  {1, 1, -20, kNone, 12},  {1, 1, -50, kNone, 1},
      {1, 2, -20, -40, 12},
  };
  for (const Case& c : cases) {
    const MethodSpxFrame& m = kSpxFrameMethods[c.method];
    const std::string what = std::string(m.name) + (c.objsen < 0 ? " max" : " min") + " " +
                             std::to_string(c.objllim) + " " + std::to_string(c.objulim);
    LpEnv t;
    t.load(c.objsen, {3.0 * -c.objsen, 5.0 * -c.objsen}, {4, 12, 18}, "LLL",
           {{1, 0, 3}, {0, 2, 2}}, {0, 0}, {1e20, 1e20});
    ASSERT_EQ(VRNsetdblparam(t.env, VRN_PARAM_OBJLLIM, c.objllim), 0);
    ASSERT_EQ(VRNsetdblparam(t.env, VRN_PARAM_OBJULIM, c.objulim), 0);
    const SnapshotSpxFrame before = snapshot(t.env);
    ASSERT_EQ(m.solve(t.env, t.lp), 0) << what;
    EXPECT_TRUE(snapshot(t.env) == before) << what;
    ASSERT_EQ(VRNgetstat(t.env, t.lp), c.status) << what;
    double z = 0, x[2], pi[3], slack[3];
    int stat = 0;
    ASSERT_EQ(VRNsolution(t.env, t.lp, &stat, &z, x, pi, slack, nullptr), 0) << what;
    if (c.status == 1) {
      EXPECT_NEAR(z, -36.0 * c.objsen, 1e-9) << what;
      continue;
    }
    int method = 0, type = 0, pfeas = 0, dfeas = 0;
    ASSERT_EQ(VRNsolninfo(t.env, t.lp, &method, &type, &pfeas, &dfeas), 0);
    const double opt = -36.0 * c.objsen;
    if (pfeas == 1) {
      // Primal stop: a feasible point past the limit, not beyond the optimum.
      EXPECT_EQ(dfeas, 0) << what;
      const double limit = c.objsen < 0 ? c.objulim : c.objllim;
      EXPECT_GT(z * -c.objsen, limit * -c.objsen - 1e-9) << what;
      EXPECT_GE(z * c.objsen, opt * c.objsen - 1e-9) << what;
      const double row[3] = {x[0], 2 * x[1], 3 * x[0] + 2 * x[1]};
      const double rhs[3] = {4, 12, 18};
      for (int i = 0; i < 3; ++i) EXPECT_LE(row[i], rhs[i] + 1e-9) << what << " row " << i;
      EXPECT_GE(x[0], -1e-9) << what;
      EXPECT_GE(x[1], -1e-9) << what;
      EXPECT_NEAR(z, -c.objsen * (3 * x[0] + 5 * x[1]), 1e-9) << what;
    } else {
      // Dual stop: dual feasible multipliers whose bound passed the limit.
      EXPECT_EQ(dfeas, 1) << what;
      const double limit = c.objsen < 0 ? c.objllim : c.objulim;
      EXPECT_LT(z * -c.objsen, limit * -c.objsen + 1e-9) << what;
      EXPECT_LE(z * c.objsen, opt * c.objsen + 1e-9) << what;
      // In maximisation form: y = -sense*pi >= 0 and A'y >= c_max.
      const double y[3] = {-c.objsen * pi[0], -c.objsen * pi[1], -c.objsen * pi[2]};
      for (double v : y) EXPECT_GE(v, -1e-9) << what;
      EXPECT_GE(y[0] + 3 * y[2], 3 - 1e-9) << what;
      EXPECT_GE(2 * y[1] + 2 * y[2], 5 - 1e-9) << what;
      EXPECT_NEAR(-c.objsen * z, 4 * y[0] + 12 * y[1] + 18 * y[2], 1e-9) << what;
    }
  }
}

int stop_at_once(CVRNENVptr, void*, int, void* handle) {
  ++*static_cast<int*>(handle);
  return 1;
}

TEST(SpxFrame, LpCallbackAskingToStopEndsAbortedAfterOneCall) {
  for (const MethodSpxFrame& m : kSpxFrameMethods) {
    LpEnv t;
    t.load_max_3x1_5x2();
    int calls = 0;
    ASSERT_EQ(VRNsetlpcallbackfunc(t.env, stop_at_once, &calls), 0);
    const SnapshotSpxFrame before = snapshot(t.env);
    const int rc = m.solve(t.env, t.lp);
    ASSERT_EQ(rc, 0) << m.name;
    EXPECT_EQ(VRNgetstat(t.env, t.lp), 13) << m.name;
    EXPECT_EQ(calls, 1) << m.name;
    EXPECT_TRUE(snapshot(t.env) == before) << m.name;
  }
}

TEST(SpxFrame, ReSolveAfterAnObjectiveChangeStartsFromTheOptimalBasis) {
  for (const MethodSpxFrame& m : kSpxFrameMethods) {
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
  for (const MethodSpxFrame& m : kSpxFrameMethods) {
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

// Memory running out while a driver iterates: the basis reached is kept as
// the start (and written as the recovery file when backups are asked for),
// so that a solve again reaches the optimum. Every request of the solve
// fails once in turn.
TEST(SpxFrame, OutOfMemoryKeepsTheBasisAsStartAndWritesTheRecoveryFile) {
  const std::string dir = ::testing::TempDir() + "varno_frame_oom_" + std::to_string(getpid());
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  const std::string name = dir + "/plant.mps";
  const std::string file = dir + "/plant.xxx";
  const std::string message = "Basis recovery file written to '" + file + "'.\n";
  for (const MethodSpxFrame& m : kSpxFrameMethods) {
    for (int64_t interval : {0, 1000}) {
      int recovered = 0;
      for (int64_t k = 1;; ++k) {
        LpEnv t;
        t.load_max_3x1_5x2();
        ASSERT_EQ(VRNchgprobname(t.env, t.lp, name.c_str()), 0);
        ASSERT_EQ(param_set_long(t.env, 1004, interval), 0);
        t.alloc.arm(k, false);
        const int rc = m.solve(t.env, t.lp);
        const bool injected = t.alloc.injected > 0;
        t.alloc.disarm();
        if (!injected) break;
        ASSERT_LT(k, 10000);
        struct stat st;
        const bool written = stat(file.c_str(), &st) == 0;
        unlink(file.c_str());
        const std::string what = std::string(m.name) + " interval " +
                                 std::to_string(interval) + " request " + std::to_string(k);
        EXPECT_EQ(written, t.results.find(message) != std::string::npos) << what;
        if (interval == 0) EXPECT_FALSE(written) << what;
        if (rc != 1001 || t.lp->start == nullptr) continue;
        if (written) ++recovered;
        // From the basis kept, a solve again ends at the optimum.
        ASSERT_EQ(m.solve(t.env, t.lp), 0) << what;
        EXPECT_EQ(VRNgetstat(t.env, t.lp), 1) << what;
        double z = 0;
        ASSERT_EQ(VRNgetobjval(t.env, t.lp, &z), 0);
        EXPECT_NEAR(z, 36, 1e-9) << what;
      }
      if (interval != 0) EXPECT_GT(recovered, 0) << m.name << ": a recovery file was written";
    }
  }
  rmdir(dir.c_str());
}

// After a start that came from a presolved solve, a primal solve with devex
// pricing that runs out of memory is run once more with partial pricing;
// otherwise the failure is the answer.
TEST(SpxFrame, FinalPrimalSolveOutOfMemoryRetriesWithPartialPricingAfterAnUncrush) {
  int retried = 0;
  for (int64_t k = 1;; ++k) {
    int rc[2][2];  // [pricing 0/1][uncrushed]
    bool injected = false;
    for (int pricing : {0, 1}) {
      for (int uncrushed : {0, 1}) {
        LpEnv t;
        t.load_max_3x1_5x2();
        t.set_int(VRN_PARAM_SIMDISPLAY, 0);
        ASSERT_EQ(lp_flush_pending(t.env, t.lp), 0);
        double markowitz = 0.01;
        t.alloc.arm(k, false);
        rc[pricing][uncrushed] =
            spx_frame_final_solve(t.env, t.lp, 1, nullptr, pricing, &markowitz, uncrushed);
        injected = injected || t.alloc.injected > 0;
        t.alloc.disarm();
        if (rc[pricing][uncrushed] == 0 && pricing == 1 && uncrushed == 1) {
          EXPECT_EQ(VRNgetstat(t.env, t.lp), 1) << "request " << k;
        }
      }
    }
    if (!injected) break;
    ASSERT_LT(k, 10000);
    EXPECT_EQ(rc[0][1], rc[0][0]) << "request " << k << ": no retry without devex";
    if (rc[1][0] != 1001) continue;
    EXPECT_NE(rc[1][1], 1001) << "request " << k << ": the retry ran";
    if (rc[1][1] == 0) ++retried;
  }
  EXPECT_GT(retried, 0);
}

// The log of a default run on afiro, line for line: the norms line, the
// banner, then short iteration lines (each rebuilt here from its numbers
// with the line's own format, iteration counts rising, the first at
// iteration 0 or 1, the last no later than the run's count), and nothing
// else.
TEST(SpxFrame, DefaultLogOnAfiroFollowsTheLogTexts) {
  LpEnv t;
  const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/afiro.mps.gz";
  ASSERT_EQ(VRNreadcopyprob(t.env, t.lp, path.c_str(), nullptr), 0);
  t.results.clear();
  ASSERT_EQ(VRNlpopt(t.env, t.lp), 0);
  ASSERT_EQ(VRNgetstat(t.env, t.lp), 1);
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = t.results.find('\n', from)) != std::string::npos; from = at + 1) {
    lines.push_back(t.results.substr(from, at - from));
  }
  EXPECT_EQ(from, t.results.size()) << "every line ends with a newline";
  ASSERT_GE(lines.size(), 4u) << t.results;
  EXPECT_EQ(lines[0], "Initializing dual steep norms . . .");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Iteration log . . .");
  const char* const kinds[] = {"Dual objective     ", "Scaled dual infeas ",
                               "Dual infeasibility "};
  long long last = -1;
  for (size_t k = 3; k < lines.size(); ++k) {
    long long it = 0;
    double value = 0;
    char kind[32] = {0};
    ASSERT_EQ(sscanf(lines[k].c_str(), "Iteration: %lld   %19[A-Za-z ]= %lf", &it, kind, &value),
              3)
        << lines[k];
    bool known = false;
    for (const char* kd : kinds) known = known || std::string(kd) == kind;
    EXPECT_TRUE(known) << lines[k];
    char rebuilt[128];
    snprintf(rebuilt, sizeof rebuilt, "Iteration: %5lld   %s= %20.6f", it, kind, value);
    EXPECT_EQ(lines[k], rebuilt);
    if (k == 3) EXPECT_LE(it, 1) << "the banner comes before the first line";
    EXPECT_GT(it, last) << lines[k];
    last = it;
  }
  EXPECT_LE(last, VRNgetitcnt(t.env, t.lp));
}

// What a singular-basis repair kept out of the pricing (a dropped column of
// the primal side, a fixed row of the dual side) is let back in and checked
// at the end: without a violation the answer stands; a violation sends the
// solve back once, and again after that ends it non-optimal (status 6).
// The slack basis an iteration limit of 0 leaves is the basis checked; the
// repair's marks are put on it by hand.
TEST(SpxFrame, WhatARepairKeptOutIsCheckedAndLetBackIn) {
  struct Case {
    bool primal;
    bool optimal;  // solved to the optimum first (no violation), else the slack basis
    const char* first;   // messages of the first check
    int first_answer;
    const char* second;  // of a second check with the mark put back
    int status;          // after the second check
  };
  const Case cases[] = {
      {true, false,
       "Reduced cost of dropped variable 'x2' = -5\nAttempting to reinclude dropped variables.\n", 1,
       "Reduced cost of dropped variable 'x2' = -5\nThere are 1 violations to optimality.\n", 6},
      {true, true, "Dropped variables satisfy optimality criteria.\n", 0,
       "Dropped variables satisfy optimality criteria.\n", 1},
      {false, false, "Reduced cost of fixed row 'c1' -5\nAttempting to free fixed rows.\n", 1,
       "Reduced cost of fixed row 'c1' -5\nThere are 1 violations to optimality.\n", 6},
      {false, true, "Fixed rows satisfy optimality criteria.\n", 0,
       "Fixed rows satisfy optimality criteria.\n", 1},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.primal ? "primal" : "dual") +
                             (c.optimal ? " optimal" : " slack basis");
    LpEnv t;
    t.set_int(VRN_PARAM_SCAIND, -1);
    if (c.primal) {
      t.load_max_3x1_5x2();
    } else {
      t.load(1, {1, 1}, {5}, "G", {{1}, {1}}, {0, 0}, {1e20, 1e20});
    }
    if (!c.optimal) ASSERT_EQ(VRNsetlongparam(t.env, VRN_PARAM_ITLIM, 0), 0);
    ASSERT_EQ((c.primal ? VRNprimopt : VRNdualopt)(t.env, t.lp), 0) << what;
    ASSERT_EQ(VRNgetstat(t.env, t.lp), c.optimal ? 1 : 10) << what;
    ASSERT_NE(t.lp->work, nullptr);
    t.lp->status = 1;
    t.lp->work->repair_count = t.lp->work->fix_threshold + 1;
    int attempts = 0;
    for (int round = 0; round < 2; ++round) {
      if (c.primal) {
        ASSERT_NE(t.lp->primal, nullptr);
        t.lp->work->flags[1] = 32;  // x2
      } else {
        ASSERT_NE(t.lp->dual, nullptr);
        t.lp->dual->posflag[0] = 32;  // the slack of c1
      }
      t.warnings.clear();
      const int answer = c.primal ? spx_primal_check_dropped(t.env, t.lp, &attempts)
                                  : spx_dual_check_fixed_rows(t.env, t.lp, &attempts);
      EXPECT_EQ(t.warnings, round == 0 ? c.first : c.second) << what << " round " << round;
      EXPECT_EQ(answer, round == 0 ? c.first_answer : 0) << what << " round " << round;
      EXPECT_EQ(c.primal ? t.lp->work->flags[1] : t.lp->dual->posflag[0], 0) << what;
      if (round == 0 && answer == 1) {
        EXPECT_EQ(t.lp->status, 0) << what;
        t.lp->status = 1;
      }
    }
    EXPECT_EQ(t.lp->status, c.status) << what;
    EXPECT_EQ(attempts, c.first_answer) << what;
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
