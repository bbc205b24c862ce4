// How a body runs: the run frame and its team, inline runs of nested calls,
// the refusal of a generic callback on LP-type calls, the callback's
// thread-begin and thread-end contexts of a MIP solve, and the pairing of
// everything the layer changes for a call (busy count, run depth, entry flag,
// limit stack, MIP thread setting, tuning parameters) on every exit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "opt_test_env.h"
#include "params/paramset.h"
#include "runtime/cpu.h"

namespace {

using Entry = std::function<int(OptEnv&)>;
struct NamedEntry {
  const char* name;
  Entry call;
};

std::vector<int64_t> contexts_seen;
int recording_callback(VRNCALLBACKCONTEXTptr, VRNLONG contextid, void*) {
  contexts_seen.push_back(contextid);
  return 0;
}
int failing_callback(VRNCALLBACKCONTEXTptr, VRNLONG contextid, void*) {
  contexts_seen.push_back(contextid);
  return 1;
}

TEST(OptFrame, LpSimplexRunsInAFrameOfOneThread) {
  OptEnv t;
  ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_THREADS, 3), 0);
  EXPECT_EQ(VRNprimopt(t.env, t.lp), 0);
  ASSERT_EQ(t.rec().slots(), "primal");
  const BodyCall& c = t.rec().calls[0];
  EXPECT_EQ(c.team, 1);
  EXPECT_EQ(c.depth, 1);
  EXPECT_EQ(c.busy, 1);
  EXPECT_EQ(c.flag, 1) << "the standard adapter marks the frame's entry";
  EXPECT_EQ(t.env->run_depth, 0);
  EXPECT_EQ(t.env->body_flag, 0);
  EXPECT_EQ(t.lp->busy_count, 0);
}

TEST(OptFrame, QpSimplexRunsOnTheMipThreadCount) {
  OptEnv t;
  t.make_qp();
  t.set_int(VRN_PARAM_THREADS, 3);
  ASSERT_EQ(thr_count_mip(t.env), 3);
  EXPECT_EQ(VRNprimopt(t.env, t.lp), 0);
  ASSERT_EQ(t.rec().slots(), "qp_simplex");
  EXPECT_EQ(t.rec().calls[0].team, 3);
  EXPECT_EQ(t.rec().calls[0].depth, 1);
  EXPECT_EQ(t.rec().calls[0].busy, 1);
}

TEST(OptFrame, NestedCallsRunInlineOnTheFramesTeam) {
  for (bool qp : {false, true}) {
    OptEnv t;
    if (qp) t.make_qp();
    t.set_int(VRN_PARAM_THREADS, 3);
    t.rec().inside = [](vrnenv* env, vrnlp* lp) {
      EXPECT_EQ(optentry_dualopt(env, lp, nullptr), 0);
      EXPECT_EQ(opt_mip(env, lp, nullptr), 0);
      return 0;
    };
    EXPECT_EQ(VRNprimopt(t.env, t.lp), 0);
    const std::vector<BodyCall>& c = t.rec().calls;
    ASSERT_EQ(c.size(), 3u);
    const int team = qp ? 3 : 1;
    for (const BodyCall& call : c) {
      EXPECT_EQ(call.depth, 1) << call.slot << ": no second run frame";
      EXPECT_EQ(call.team, team) << call.slot << ": no second team";
    }
    EXPECT_EQ(c[1].busy, 2) << "the nested entry counts the problem busy again";
    EXPECT_EQ(c[2].busy, 1) << "internal entries do not count";
    EXPECT_EQ(t.lp->busy_count, 0);
    EXPECT_EQ(t.env->run_depth, 0);
  }
}

TEST(OptFrame, GenericCallbackStopsLpTypeCallsButNotTheMipOptimiser) {
  const NamedEntry refused[] = {
      {"VRNprimopt", [](OptEnv& t) { return VRNprimopt(t.env, t.lp); }},
      {"VRNdualopt", [](OptEnv& t) { return VRNdualopt(t.env, t.lp); }},
      {"VRNlpopt", [](OptEnv& t) { return VRNlpopt(t.env, t.lp); }},
      {"VRNbaropt", [](OptEnv& t) { return VRNbaropt(t.env, t.lp); }},
      {"VRNsiftopt", [](OptEnv& t) { return VRNsiftopt(t.env, t.lp); }},
      {"VRNfeasopt",
       [](OptEnv& t) { return VRNfeasopt(t.env, t.lp, nullptr, nullptr, nullptr, nullptr); }},
  };
  for (const NamedEntry& e : refused) {
    OptEnv t;
    ASSERT_EQ(VRNcallbacksetfunc(t.env, t.lp, 2, recording_callback, nullptr), 0);
    EXPECT_EQ(e.call(t), 1811) << e.name;
    EXPECT_EQ(t.rec().slots(), "") << e.name;
    EXPECT_EQ(t.lp->busy_count, 0) << e.name;
    EXPECT_EQ(t.take_errors(), "VARNO Error  1811: Attempt to invoke unsupported operation..\n");
  }
  OptEnv t;
  ASSERT_EQ(VRNcallbacksetfunc(t.env, t.lp, 2, recording_callback, nullptr), 0);
  EXPECT_EQ(VRNmipopt(t.env, t.lp), 0);
  EXPECT_EQ(t.rec().slots(), "mip");
  EXPECT_EQ(VRNpresolve(t.env, t.lp, 1), 0) << "presolve does not refuse a callback";
}

TEST(OptFrame, MipSolveGivesTheMainThreadsContextsOnce) {
  OptEnv t;
  contexts_seen.clear();
  ASSERT_EQ(VRNcallbacksetfunc(t.env, t.lp, 2 | 4, recording_callback, nullptr), 0);
  // A sub-MIP solved inside the solve sees no contexts of its own.
  t.rec().inside = [](vrnenv* env, vrnlp* lp) {
    EXPECT_EQ(opt_mip(env, lp, nullptr), 0);
    return 0;
  };
  EXPECT_EQ(VRNmipopt(t.env, t.lp), 0);
  EXPECT_EQ(t.rec().slots(), "mip mip");
  EXPECT_EQ(contexts_seen, (std::vector<int64_t>{2, 4}));
  EXPECT_EQ(t.rec().calls[0].flag, 0) << "the MIP entry consumes the entry flag";

  contexts_seen.clear();
  t.rec().calls.clear();
  ASSERT_EQ(VRNcallbacksetfunc(t.env, t.lp, 2 | 4, failing_callback, nullptr), 0);
  EXPECT_EQ(VRNmipopt(t.env, t.lp), 1006);
  EXPECT_EQ(t.rec().slots(), "") << "a failed thread-begin context stops the solve";
  EXPECT_EQ(contexts_seen, (std::vector<int64_t>{2}));
}

TEST(OptFrame, StrongBranchingUsesOneThreadPerCandidateAtMost) {
  struct Row {
    int candidates;
    int team;
  };
  const Row rows[] = {{3, 3}, {1, 1}, {0, 1}};
  for (const Row& r : rows) {
    OptEnv t;
    t.set_int(VRN_PARAM_THREADS, 8);
    const int32_t ind[3] = {0, 1, 0};
    double down[3], up[3];
    EXPECT_EQ(optentry_strongbranch(t.env, t.lp, ind, r.candidates, down, up, 10), 0);
    ASSERT_EQ(t.rec().slots(), "strongbranch");
    EXPECT_EQ(t.rec().calls[0].team, r.team) << r.candidates;
    EXPECT_EQ(t.rec().calls[0].depth, 1);
  }
}

TEST(OptFrame, PivotListsRunInlineAsAnOptimisation) {
  OptEnv t;
  const int32_t rows[1] = {0};
  EXPECT_EQ(optentry_pivotin(t.env, t.lp, rows, 1), 0);
  EXPECT_EQ(optentry_pivotout(t.env, t.lp, rows, 1), 0);
  ASSERT_EQ(t.rec().slots(), "pivotin pivotout");
  for (const BodyCall& c : t.rec().calls) {
    EXPECT_EQ(c.depth, 1);
    EXPECT_EQ(c.team, 1);
    EXPECT_EQ(c.busy, 1);
  }
  ASSERT_EQ(VRNcallbacksetfunc(t.env, t.lp, 2, recording_callback, nullptr), 0);
  EXPECT_EQ(optentry_pivotin(t.env, t.lp, rows, 1), 1811);
  EXPECT_EQ(t.env->run_depth, 0);
  EXPECT_EQ(t.lp->busy_count, 0);
}

TEST(OptFrame, NetworkObjectIsTheFramesObject) {
  OptEnv t;
  int fake_network = 0;
  vrnnet* net = reinterpret_cast<vrnnet*>(&fake_network);
  void* seen = nullptr;
  t.rec().inside = [&](vrnenv* env, vrnlp*) {
    seen = env->run_objects[1];
    return 0;
  };
  EXPECT_EQ(optentry_netprimopt(t.env, net, nullptr), 0);
  EXPECT_EQ(t.rec().slots(), "netprimopt");
  EXPECT_EQ(seen, net);
  EXPECT_EQ(t.rec().calls[0].team, 1);
  EXPECT_EQ(t.env->run_objects[1], nullptr);
}

// ---- Every exit pairs what the layer changed ----

// What the layer must leave as it found it.
struct Snapshot {
  vrnlimit* limit_top;
  int32_t mip_threads, threads, parallelmode;
  explicit Snapshot(vrnenv* env)
      : limit_top(env->limit_top),
        mip_threads(env->mipparams->p2014),
        threads(env->params->threads),
        parallelmode(env->params->parallelmode) {}
};

void expect_restored(OptEnv& t, const Snapshot& s, const std::string& what) {
  EXPECT_EQ(t.lp->busy_count, 0) << what;
  EXPECT_EQ(t.env->run_depth, 0) << what;
  EXPECT_EQ(t.env->body_flag, 0) << what;
  EXPECT_EQ(t.env->limit_top, s.limit_top) << what;
  EXPECT_EQ(t.env->mipparams->p2014, s.mip_threads) << what;
  EXPECT_EQ(t.env->params->threads, s.threads) << what;
  EXPECT_EQ(t.env->params->parallelmode, s.parallelmode) << what;
}

// Entry cores called directly, as the wrappers call them.
std::vector<NamedEntry> entry_cores() {
  static double d[4];
  static const int32_t ind[2] = {0, 1};
  static const int64_t beg[1] = {0};
  return {
      {"lpopt", [](OptEnv& t) { return optentry_lpopt(t.env, t.lp, nullptr); }},
      {"qpopt", [](OptEnv& t) { return optentry_qpopt(t.env, t.lp, nullptr); }},
      {"primopt", [](OptEnv& t) { return optentry_primopt(t.env, t.lp, nullptr); }},
      {"dualopt", [](OptEnv& t) { return optentry_dualopt(t.env, t.lp, nullptr); }},
      {"baropt", [](OptEnv& t) { return optentry_baropt(t.env, t.lp, nullptr); }},
      {"hybbaropt", [](OptEnv& t) { return optentry_hybbaropt(t.env, t.lp, nullptr, 0); }},
      {"hybnetopt", [](OptEnv& t) { return optentry_hybnetopt(t.env, t.lp, nullptr, 'd'); }},
      {"siftopt", [](OptEnv& t) { return optentry_siftopt(t.env, t.lp, nullptr); }},
      {"concurrent", [](OptEnv& t) { return optentry_concurrent(t.env, t.lp, nullptr, 1); }},
      {"mipopt", [](OptEnv& t) { return optentry_mipopt(t.env, t.lp, nullptr); }},
      {"bendersopt", [](OptEnv& t) { return optentry_bendersopt(t.env, t.lp, nullptr); }},
      {"multiobjopt", [](OptEnv& t) { return optentry_multiobjopt(t.env, t.lp, nullptr); }},
      {"presolve", [](OptEnv& t) { return optentry_presolve(t.env, t.lp, 1); }},
      {"preslvwrite", [](OptEnv& t) { return optentry_preslvwrite(t.env, t.lp, "p.pre", &d[0]); }},
      {"strongbranch",
       [](OptEnv& t) { return optentry_strongbranch(t.env, t.lp, ind, 2, d, d, 5); }},
      {"refineconflict",
       [](OptEnv& t) { return optentry_refineconflict(t.env, t.lp, nullptr, nullptr); }},
      {"refineconflictext",
       [](OptEnv& t) { return optentry_refineconflictext(t.env, t.lp, 1, 1, d, beg, ind, "r"); }},
      {"mipstartconflict",
       [](OptEnv& t) { return optentry_refinemipstartconflict(t.env, t.lp, 0, nullptr, nullptr); }},
      {"populate", [](OptEnv& t) { return optentry_populate(t.env, t.lp); }},
      {"robustopt",
       [](OptEnv& t) { return optentry_robustopt(t.env, t.lp, t.lp, t.lp, 1.0, nullptr); }},
      {"qpindef", [](OptEnv& t) { return optentry_qpindefcertificate(t.env, t.lp, d); }},
      {"embwrite", [](OptEnv& t) { return optentry_embwrite(t.env, t.lp, "e.net"); }},
      {"feasopt",
       [](OptEnv& t) {
         return optentry_feasopt(t.env, t.lp, d, nullptr, nullptr, nullptr, nullptr);
       }},
      {"feasoptext",
       [](OptEnv& t) { return optentry_feasoptext(t.env, t.lp, 1, 1, d, beg, ind, "r"); }},
      {"pivotin", [](OptEnv& t) { return optentry_pivotin(t.env, t.lp, ind, 1); }},
      {"tune", [](OptEnv& t) { return optentry_tune(t.env, nullptr, nullptr); }},
  };
}

// Ways a call can end.
struct Failure {
  const char* what;
  std::function<void(OptEnv&)> arm;
  std::function<void(OptEnv&)> disarm;
  bool body_runs;
};

std::vector<Failure> failures() {
  auto none = [](OptEnv&) {};
  return {
      {"success", none, none, true},
      {"the body fails", [](OptEnv& t) { t.rec().result = 1001; }, none, true},
      {"the body fails, already reported", [](OptEnv& t) { t.rec().result = -1217; }, none, true},
      {"the run frame cannot be made", [](OptEnv& t) { t.alloc.arm(1, true); },
       [](OptEnv& t) { t.alloc.disarm(); }, false},
  };
}

TEST(OptFrame, BusyCountAndParametersPairOnEveryExit) {
  for (const NamedEntry& e : entry_cores()) {
    for (const Failure& f : failures()) {
      OptEnv t;
      t.set_int(VRN_PARAM_THREADS, 2);  // some entries open a team, others run on one thread
      const Snapshot before(t.env);
      f.arm(t);
      const int rc = e.call(t);
      f.disarm(t);
      const std::string what = std::string(e.name) + ": " + f.what;
      expect_restored(t, before, what);
      const bool framed = std::string(e.name) != "pivotin";  // the pivot lists open no frame
      if (!f.body_runs && framed) {
        EXPECT_EQ(t.rec().slots(), "") << what;
        // The frame reports its failure itself; a flush before it leaves the
        // report to the wrapper.
        EXPECT_TRUE(rc == -1001 || rc == 1001) << what << ": " << rc;
        continue;
      }
      if (!f.body_runs) continue;
      EXPECT_EQ(t.rec().calls.size(), 1u) << what;
      const bool problem = std::string(e.name) != "tune";
      if (problem && !t.rec().calls.empty()) EXPECT_GE(t.rec().calls[0].busy, 1) << what;
      const int expected = t.rec().result;
      if (std::string(e.name) == "hybnetopt") {
        EXPECT_EQ(rc, expected > 0 ? -expected : expected) << what;
      } else {
        EXPECT_EQ(rc, expected) << what;
      }
    }
  }
}

TEST(OptFrame, RefusalsLeaveNothingChanged) {
  for (const NamedEntry& e : entry_cores()) {
    OptEnv t;
    const Snapshot before(t.env);
    ASSERT_EQ(VRNcallbacksetfunc(t.env, t.lp, 2, recording_callback, nullptr), 0);
    (void)e.call(t);
    expect_restored(t, before, std::string(e.name) + " with a generic callback");
  }
  for (const NamedEntry& e : entry_cores()) {
    OptEnv t;
    ASSERT_EQ(VRNsetnumobjs(t.env, t.lp, 2), 0);
    const Snapshot before(t.env);
    (void)e.call(t);
    expect_restored(t, before, std::string(e.name) + " with two objectives");
  }
}

TEST(OptFrame, MipThreadSettingOutlivesNoMipCall) {
  OptEnv t;
  t.env->mipparams->p2014 = 2;
  const NamedEntry entries[] = {
      {"opt_mip", [](OptEnv& x) { return opt_mip(x.env, x.lp, nullptr); }},
      {"mipopt", [](OptEnv& x) { return optentry_mipopt(x.env, x.lp, nullptr); }},
      {"bendersopt", [](OptEnv& x) { return optentry_bendersopt(x.env, x.lp, nullptr); }},
  };
  for (const NamedEntry& e : entries) {
    for (int result : {0, 1001}) {
      t.rec().result = result;
      t.rec().inside = [](vrnenv* env, vrnlp*) {
        env->mipparams->p2014 = 7;
        return 0;
      };
      EXPECT_EQ(e.call(t), result) << e.name;
      EXPECT_EQ(t.env->mipparams->p2014, 2) << e.name;
    }
  }
}

TEST(OptFrame, TuningRunsOnEveryThreadInItsOwnParallelMode) {
  OptEnv t;
  t.set_int(VRN_PARAM_PARALLELMODE, 0);
  t.set_int(VRN_PARAM_THREADS, 1);
  int mode_seen = 0, threads_seen = -1;
  auto look = [&](vrnenv* env, vrnlp*) {
    mode_seen = env->params->parallelmode;
    threads_seen = env->params->threads;
    return 0;
  };
  t.rec().inside = look;
  EXPECT_EQ(optentry_tune(t.env, nullptr, nullptr), 0);
  EXPECT_EQ(mode_seen, 1) << "deterministic without a fixed set";
  EXPECT_EQ(threads_seen, 1) << "the threads parameter is back before the run";
  EXPECT_EQ(t.rec().calls[0].team, thr_num_cpus(t.env));
  EXPECT_EQ(t.env->params->parallelmode, 0);
  EXPECT_EQ(t.env->params->threads, 1);

  vrnparamset* fixed = nullptr;
  ASSERT_EQ(paramset_create(t.env, &fixed), 0);
  ASSERT_EQ(paramset_add_int(t.env, fixed, VRN_PARAM_PARALLELMODE, -1), 0);
  ASSERT_EQ(paramset_add_int(t.env, fixed, VRN_PARAM_THREADS, thr_num_cpus(t.env) + 1), 0);
  t.rec().calls.clear();
  t.rec().inside = look;
  EXPECT_EQ(optentry_tune(t.env, nullptr, fixed), 0);
  EXPECT_EQ(mode_seen, -1) << "opportunistic when the fixed set says so";
  EXPECT_EQ(t.rec().calls[0].team, thr_num_cpus(t.env) + 1);
  EXPECT_EQ(t.env->params->parallelmode, 0);
  EXPECT_EQ(t.env->params->threads, 1);
  ASSERT_EQ(paramset_free(t.env, &fixed), 0);
}

}  // namespace
