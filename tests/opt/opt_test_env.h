// A recording double of the optimiser bodies: every slot of the body table
// records what the body saw (its slot and arguments, the run depth, the team
// it runs on, the problem's busy count, the run-frame entry flag) and answers
// with a status the test chose, after running an optional action inside the
// body (a nested entry call, a parameter change). The fixture installs it for
// the life of a test and puts the built-in table back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../api/problem_test_env.h"
#include "opt/optbody.h"
#include "opt/optentry.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/runframe.h"

struct BodyCall {
  std::string slot;
  int arg = 0;   // method, crossover choice or flag
  int arg2 = 0;  // QP simplex: the hybrid flag
  int depth = 0;
  int team = 0;
  int busy = -1;  // -1 without a problem
  int flag = 0;
  vrnlp* lp = nullptr;
};

struct BodyRecorder {
  std::vector<BodyCall> calls;
  int result = 0;
  // Runs once inside the next body; a non-zero result is the body's status.
  std::function<int(vrnenv*, vrnlp*)> inside;

  std::string slots() const {
    std::string s;
    for (const BodyCall& c : calls) s += (s.empty() ? "" : " ") + c.slot;
    return s;
  }
};

inline BodyRecorder& body_recorder() {
  static BodyRecorder recorder;
  return recorder;
}

inline int record_body(vrnenv* env, vrnlp* lp, const char* slot, int arg = 0, int arg2 = 0) {
  BodyRecorder& r = body_recorder();
  r.calls.push_back(BodyCall{slot, arg, arg2, env->run_depth, thr_team_threads(env),
                             lp != nullptr ? lp->busy_count : -1, env->body_flag, lp});
  if (r.inside) {
    auto action = r.inside;
    r.inside = nullptr;
    if (int rc = action(env, lp)) return rc;
  }
  return r.result;
}

// The double: every slot records into body_recorder().
inline const vrnoptbodies* recording_bodies() {
  static const vrnoptbodies table = [] {
    vrnoptbodies t = {};
    t.primal = [](vrnenv* e, vrnlp* lp, void*) { return record_body(e, lp, "primal"); };
    t.dual = [](vrnenv* e, vrnlp* lp, void*) { return record_body(e, lp, "dual"); };
    t.qp_simplex = [](vrnenv* e, vrnlp* lp, void*, int method, int hybrid) {
      return record_body(e, lp, "qp_simplex", method, hybrid);
    };
    t.barrier = [](vrnenv* e, vrnlp* lp, void*, int crossover) {
      return record_body(e, lp, "barrier", crossover);
    };
    t.network = [](vrnenv* e, vrnlp* lp, void*, int method) {
      return record_body(e, lp, "network", method);
    };
    t.sifting = [](vrnenv* e, vrnlp* lp, void*) { return record_body(e, lp, "sifting"); };
    t.concurrent = [](vrnenv* e, vrnlp* lp, void*, int flag) {
      return record_body(e, lp, "concurrent", flag);
    };
    t.mip = [](vrnenv* e, vrnlp* lp, void*, void*) { return record_body(e, lp, "mip"); };
    t.benders = [](vrnenv* e, vrnlp* lp, void*) { return record_body(e, lp, "benders"); };
    t.multiobj = [](vrnenv* e, vrnlp* lp, vrnparamset* const*) {
      return record_body(e, lp, "multiobj");
    };
    t.netprimopt = [](vrnenv* e, vrnnet*, void*) { return record_body(e, nullptr, "netprimopt"); };
    t.presolve = [](vrnenv* e, vrnlp* lp, void*, int method) {
      return record_body(e, lp, "presolve", method);
    };
    t.preslvwrite = [](vrnenv* e, vrnlp* lp, const char*, vrniodev*, double*) {
      return record_body(e, lp, "preslvwrite");
    };
    t.strongbranch = [](vrnenv* e, vrnlp* lp, const int32_t*, int32_t cnt, double*, double*,
                        int64_t) { return record_body(e, lp, "strongbranch", cnt); };
    t.pivotin = [](vrnenv* e, vrnlp* lp, const int32_t*, int32_t cnt) {
      return record_body(e, lp, "pivotin", cnt);
    };
    t.pivotout = [](vrnenv* e, vrnlp* lp, const int32_t*, int32_t cnt) {
      return record_body(e, lp, "pivotout", cnt);
    };
    t.refineconflict = [](vrnenv* e, vrnlp* lp, int32_t*, int32_t*) {
      return record_body(e, lp, "refineconflict");
    };
    t.refineconflictext = [](vrnenv* e, vrnlp* lp, int64_t grpcnt, int64_t, const double*,
                             const int64_t*, const int32_t*, const char*) {
      return record_body(e, lp, "refineconflictext", static_cast<int>(grpcnt));
    };
    t.mipstartconflict = [](vrnenv* e, vrnlp* lp, int start, int32_t*, int32_t*) {
      return record_body(e, lp, "mipstartconflict", start);
    };
    t.mipstartconflictext = [](vrnenv* e, vrnlp* lp, int start, int64_t, int64_t, const double*,
                               const int64_t*, const int32_t*, const char*) {
      return record_body(e, lp, "mipstartconflictext", start);
    };
    t.populate = [](vrnenv* e, vrnlp* lp) { return record_body(e, lp, "populate"); };
    t.robust = [](vrnenv* e, vrnlp* lp, vrnlp*, vrnlp*, double, const double*) {
      return record_body(e, lp, "robust");
    };
    t.qpindef = [](vrnenv* e, vrnlp* lp, double*) { return record_body(e, lp, "qpindef"); };
    t.embwrite = [](vrnenv* e, vrnlp* lp, const char*, vrniodev*) {
      return record_body(e, lp, "embwrite");
    };
    t.feasopt = [](vrnenv* e, vrnlp* lp, const double*, const double*, const double*, const double*,
                   const double*) { return record_body(e, lp, "feasopt"); };
    t.feasoptext = [](vrnenv* e, vrnlp* lp, int32_t grpcnt, int64_t, const double*, const int64_t*,
                      const int32_t*,
                      const char*) { return record_body(e, lp, "feasoptext", grpcnt); };
    t.tune = [](vrnenv* e, void*, vrnparamset*) { return record_body(e, nullptr, "tune"); };
    return t;
  }();
  return &table;
}

// A problem of the small model in an environment whose error and warning
// channels are captured, with the recording double installed.
struct OptEnv : ModelEnv {
  const vrnoptbodies* saved = nullptr;

  explicit OptEnv(bool install = true) {
    EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_PARAMDISPLAY, 0), 0);
    body_recorder() = BodyRecorder{};
    saved = optbody_install(install ? recording_bodies() : nullptr);
  }
  ~OptEnv() {
    optbody_install(saved);
    env->vmconfig = nullptr;
  }
  BodyRecorder& rec() { return body_recorder(); }

  void make_qp() {
    const double q[2] = {1.0, 1.0};
    ASSERT_EQ(VRNcopyqpsep(env, lp, q), 0);
    ASSERT_TRUE(lp_is_qp(lp));
  }
  void make_mip() {
    const int j[1] = {1};
    ASSERT_EQ(VRNchgctype(env, lp, 1, j, "I"), 0);
    ASSERT_TRUE(lp_is_mip(lp));
  }
  void set_int(int id, int value) { ASSERT_EQ(VRNsetintparam(env, id, value), 0); }
};
