// Which body an optimiser call reaches: the LP and QP method routing, the
// refusal of several objectives, the Benders hand-off by annotation and
// strategy, and the one 1811 answer of a method the library does not have.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "opt_test_env.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"

namespace {

const char* const k1811 = "VARNO Error  1811: Attempt to invoke unsupported operation..\n";
const char* const k1070 = "VARNO Error  1070: Not available for multiobjective problems.\n";

TEST(OptRoute, LpMethodChoosesTheBody) {
  struct Row {
    int lpmethod;
    const char* slot;
    int arg;
  };
  const Row rows[] = {
      {1, "primal", 0},  {2, "dual", 0},       {3, "network", 'd'}, {4, "barrier", 0},
      {5, "sifting", 0}, {6, "concurrent", 1}, {0, "dual", 0},  // automatic: a small LP without a
                                                                // basis
  };
  for (const Row& r : rows) {
    OptEnv t;
    t.set_int(VRN_PARAM_LPMETHOD, r.lpmethod);
    EXPECT_EQ(VRNlpopt(t.env, t.lp), 0) << r.lpmethod;
    ASSERT_EQ(t.rec().slots(), r.slot) << r.lpmethod;
    EXPECT_EQ(t.rec().calls[0].arg, r.arg) << r.lpmethod;
    EXPECT_EQ(t.take_errors(), "");
  }
}

TEST(OptRoute, QpMethodAndTargetChooseTheBody) {
  struct Row {
    const char* what;
    int qpmethod;
    int target;
    const char* slot;
    int arg, arg2;
  };
  const Row rows[] = {
      {"automatic: barrier, crossover 0", 0, 0, "barrier", 0, 0},
      {"barrier", 4, 0, "barrier", 0, 0},
      {"primal QP simplex", 1, 0, "qp_simplex", 1, 0},
      {"dual QP simplex", 2, 0, "qp_simplex", 2, 0},
      {"network route: QP primal simplex, hybrid", 3, 0, "qp_simplex", 1, 1},
      {"sifting", 5, 0, "sifting", 0, 0},
      {"concurrent", 6, 0, "concurrent", 1, 0},
      {"optimality target 3: the MIP optimiser", 1, 3, "mip", 0, 0},
  };
  for (const Row& r : rows) {
    OptEnv t;
    t.make_qp();
    t.set_int(VRN_PARAM_QPMETHOD, r.qpmethod);
    t.set_int(VRN_PARAM_OPTIMALITYTARGET, r.target);
    EXPECT_EQ(VRNqpopt(t.env, t.lp), 0) << r.what;
    ASSERT_EQ(t.rec().slots(), r.slot) << r.what;
    EXPECT_EQ(t.rec().calls[0].arg, r.arg) << r.what;
    EXPECT_EQ(t.rec().calls[0].arg2, r.arg2) << r.what;
    EXPECT_EQ(t.warnings, "") << r.what << ": the network route's character is 'p'";
  }
}

TEST(OptRoute, SimplexEntriesSendAQpToTheQpSimplex) {
  OptEnv t;
  t.make_qp();
  EXPECT_EQ(VRNprimopt(t.env, t.lp), 0);
  EXPECT_EQ(VRNdualopt(t.env, t.lp), 0);
  ASSERT_EQ(t.rec().slots(), "qp_simplex qp_simplex");
  EXPECT_EQ(t.rec().calls[0].arg, 1);
  EXPECT_EQ(t.rec().calls[1].arg, 2);
}

TEST(OptRoute, HybridNetworkWarnsOnceForAQpWithoutPrimalCharacter) {
  struct Row {
    int method;
    bool warns;
  };
  const Row rows[] = {{'d', true}, {'n', true}, {'p', false}, {'P', false}, {1, false}};
  for (const Row& r : rows) {
    OptEnv t;
    t.make_qp();
    EXPECT_EQ(VRNhybnetopt(t.env, t.lp, r.method), 0);
    EXPECT_EQ(t.rec().slots(), "qp_simplex");
    EXPECT_EQ(t.warnings,
              r.warns ? "The method should be primal simplex for QP in VRNhybnetopt.\n" : "")
        << r.method;
  }
}

TEST(OptRoute, HybridNetworkFailureIsHandedOnAsReported) {
  OptEnv t;
  t.rec().result = 1001;
  EXPECT_EQ(VRNhybnetopt(t.env, t.lp, 'd'), 1001);
  EXPECT_EQ(t.rec().slots(), "network");
  EXPECT_EQ(t.rec().calls[0].arg, 'd');
  EXPECT_EQ(t.take_errors(), "") << "the network body prints its own failures";
}

using Entry = std::function<int(OptEnv&)>;
struct NamedEntryOptentryRoute {
  const char* name;
  Entry call;
};

// Every optimiser of one objective, through the interface.
std::vector<NamedEntryOptentryRoute> single_objective_optimisers() {
  return {
      {"VRNlpopt", [](OptEnv& t) { return VRNlpopt(t.env, t.lp); }},
      {"VRNprimopt", [](OptEnv& t) { return VRNprimopt(t.env, t.lp); }},
      {"VRNSdualopt", [](OptEnv& t) { return VRNSdualopt(t.env, t.lp); }},
      {"VRNLbaropt", [](OptEnv& t) { return VRNLbaropt(t.env, t.lp); }},
      {"VRNhybbaropt", [](OptEnv& t) { return VRNhybbaropt(t.env, t.lp, 0); }},
      {"VRNhybnetopt", [](OptEnv& t) { return VRNhybnetopt(t.env, t.lp, 'd'); }},
      {"VRNsiftopt", [](OptEnv& t) { return VRNsiftopt(t.env, t.lp); }},
      {"VRNmipopt", [](OptEnv& t) { return VRNmipopt(t.env, t.lp); }},
      {"VRNqpopt", [](OptEnv& t) { return VRNqpopt(t.env, t.lp); }},
  };
}

TEST(OptRoute, SeveralObjectivesAreRefusedBeforeAnyBody) {
  for (const NamedEntryOptentryRoute& e : single_objective_optimisers()) {
    OptEnv t;
    ASSERT_EQ(VRNsetnumobjs(t.env, t.lp, 2), 0);
    EXPECT_EQ(e.call(t), 1070) << e.name;
    EXPECT_EQ(t.take_errors(), k1070) << e.name;
    EXPECT_EQ(t.rec().slots(), "") << e.name;
    EXPECT_EQ(t.lp->busy_count, 0) << e.name;
  }
  OptEnv t;
  ASSERT_EQ(VRNmultiobjchgattribs(t.env, t.lp, 0, NAN, 2.0, -1, NAN, NAN, nullptr), 0);
  EXPECT_EQ(VRNlpopt(t.env, t.lp), 1070) << "one objective of weight 2 is not trivial";
}

TEST(OptRoute, AbsentBodiesAnswer1811PrintedOnce) {
  std::vector<NamedEntryOptentryRoute> entries = single_objective_optimisers();
  for (int m = 0; m <= 6; ++m) {
    entries.push_back({"VRNlpopt with an explicit method", [m](OptEnv& t) {
                         EXPECT_EQ(VRNsetintparam(t.env, VRN_PARAM_LPMETHOD, m), 0);
                         return VRNlpopt(t.env, t.lp);
                       }});
  }
  entries.push_back({"VRNbendersopt", [](OptEnv& t) { return VRNbendersopt(t.env, t.lp); }});
  entries.push_back({"VRNpopulate", [](OptEnv& t) { return VRNpopulate(t.env, t.lp); }});
  entries.push_back({"VRNpresolve", [](OptEnv& t) { return VRNpresolve(t.env, t.lp, 1); }});
  entries.push_back(
      {"VRNmultiobjopt", [](OptEnv& t) { return VRNmultiobjopt(t.env, t.lp, nullptr); }});
  // The simplex and presolve slots are filled in the library: emptied here,
  // as every other slot of the routes above is.
  vrnoptbodies without_simplex = kOptBodiesBuiltin;
  without_simplex.primal = nullptr;
  without_simplex.dual = nullptr;
  without_simplex.presolve = nullptr;
  for (const NamedEntryOptentryRoute& e : entries) {
    OptEnv t(false);
    optbody_install(&without_simplex);
    EXPECT_EQ(e.call(t), 1811) << e.name;
    EXPECT_EQ(t.take_errors(), k1811) << e.name;
    EXPECT_EQ(t.lp->busy_count, 0) << e.name;
  }
}

// The Benders hand-off of VRNlpopt and VRNmipopt.
struct BendersRow {
  const char* what;
  std::function<void(OptEnv&)> setup;
  int strategy;
  bool annotated;
  bool mip_entry;  // VRNmipopt, else VRNlpopt
  int status;
  const char* slot;
  bool state_kept;
};

// A fresh Benders state, as a run would leave it.
void give_benders_state(OptEnv& t) {
  if (t.lp->benders != nullptr) return;
  t.lp->benders = static_cast<vrnbenders*>(mem_calloc(t.env->allocator, 1, sizeof(vrnbenders)));
  ASSERT_NE(t.lp->benders, nullptr);
}

TEST(OptRoute, BendersByAnnotationAndStrategy) {
  auto lp = [](OptEnv&) {};
  auto mip = [](OptEnv& t) { t.make_mip(); };
  auto miqp = [](OptEnv& t) {
    t.make_mip();
    t.make_qp();
  };
  auto vmconfig = [](OptEnv& t) {
    t.make_mip();
    static int dummy;
    t.env->vmconfig = reinterpret_cast<vrnvmconfig*>(&dummy);
  };
  auto finished = [](OptEnv& t) {
    t.make_mip();
    give_benders_state(t);
    t.lp->benders->flags = 1;
  };
  const BendersRow rows[] = {
      {"LP, annotation, strategy 0", lp, 0, true, false, 0, "benders", true},
      {"LP, annotation, strategy 3: solved normally", lp, 3, true, false, 0, "dual", false},
      {"LP, no annotation, strategy 1", lp, 1, false, false, 0, "dual", false},
      {"LP, annotation, strategy -1", lp, -1, true, false, 0, "dual", false},
      {"MIP, no annotation, strategy 0", mip, 0, false, true, 0, "mip", false},
      {"MIP, no annotation, strategy 2", mip, 2, false, true, 0, "benders", true},
      {"MIP, annotation, strategy 0", mip, 0, true, true, 0, "benders", true},
      {"MIP through VRNlpopt, strategy 1", mip, 1, false, false, 0, "benders", true},
      {"MIQP, strategy 2: not for Benders", miqp, 2, false, true, 2004, "", false},
      {"MIP kept, virtual-machine configuration", vmconfig, 0, true, true, 1807, "", true},
      {"finished state: solved normally", finished, 0, true, true, 0, "mip", false},
  };
  for (const BendersRow& r : rows) {
    OptEnv t;
    r.setup(t);
    give_benders_state(t);  // after the model changes, which drop it
    t.set_int(VRN_PARAM_BENDERSSTRATEGY, r.strategy);
    if (r.annotated) ASSERT_EQ(VRNnewlongannotation(t.env, t.lp, "vrnBendersPartition", 0), 0);
    const int rc = r.mip_entry ? VRNmipopt(t.env, t.lp) : VRNlpopt(t.env, t.lp);
    EXPECT_EQ(rc, r.status) << r.what;
    EXPECT_EQ(t.rec().slots(), r.slot) << r.what;
    EXPECT_EQ(t.lp->benders != nullptr, r.state_kept) << r.what;
    EXPECT_EQ(t.lp->busy_count, 0) << r.what;
  }
}

TEST(OptRoute, BendersOptimiserNeedsNoAnnotation) {
  OptEnv t;
  EXPECT_EQ(VRNbendersopt(t.env, t.lp), 0);
  EXPECT_EQ(t.rec().slots(), "benders");
}

TEST(OptRoute, BendersRouteAnswers1811UntilBendersExists) {
  OptEnv t(false);
  ASSERT_EQ(VRNnewlongannotation(t.env, t.lp, "vrnBendersPartition", 0), 0);
  EXPECT_EQ(VRNlpopt(t.env, t.lp), 1811);
  EXPECT_EQ(t.take_errors(), k1811);
}

TEST(OptRoute, AutomaticMethodRacesLargeProblemsOnSeveralThreads) {
  OptEnv t;
  // A problem of 3000 columns: large enough for the race.
  const int n = 3000;
  std::vector<double> zeros(n, 0.0);
  ASSERT_EQ(VRNnewcols(t.env, t.lp, n, zeros.data(), nullptr, nullptr, nullptr, nullptr), 0);
  struct Row {
    int threads;
    int memory_emphasis;
    const char* slot;
  };
  const Row rows[] = {{2, 0, "concurrent"}, {1, 0, "dual"}, {2, 1, "dual"}};
  for (const Row& r : rows) {
    t.rec().calls.clear();
    t.set_int(VRN_PARAM_THREADS, r.threads);
    t.set_int(VRN_PARAM_MEMORYEMPHASIS, r.memory_emphasis);
    EXPECT_EQ(VRNlpopt(t.env, t.lp), 0);
    EXPECT_EQ(t.rec().slots(), r.slot) << r.threads << "/" << r.memory_emphasis;
  }
}

TEST(OptRoute, InternalEntriesRouteInlineWithoutCounting) {
  OptEnv t;
  t.set_int(VRN_PARAM_LPMETHOD, 3);
  EXPECT_EQ(opt_lp(t.env, t.lp, nullptr), 0);
  t.make_qp();
  t.set_int(VRN_PARAM_QPMETHOD, 3);
  EXPECT_EQ(opt_qp(t.env, t.lp, nullptr), 0);
  t.set_int(VRN_PARAM_QPMETHOD, 0);
  EXPECT_EQ(opt_qp(t.env, t.lp, nullptr), 0);
  ASSERT_EQ(t.rec().slots(), "network qp_simplex barrier");
  EXPECT_EQ(t.rec().calls[0].arg, 'd');
  EXPECT_EQ(t.rec().calls[1].arg2, 1);
  for (const BodyCall& c : t.rec().calls) {
    EXPECT_EQ(c.depth, 0) << c.slot << ": no run frame";
    EXPECT_EQ(c.busy, 0) << c.slot;
  }
}

TEST(OptRoute, ProblemOfAnotherEnvironmentIsRefusedBeforeAnything) {
  OptEnv t;
  OptEnv other;
  ASSERT_EQ(VRNsetintparam(other.env, VRN_PARAM_PARAMDISPLAY, 1), 0);
  std::string results;
  VRNCHNL channels[4];
  ASSERT_EQ(VRNgetchannels(other.env, &channels[0], &channels[1], &channels[2], &channels[3]), 0);
  ASSERT_EQ(VRNaddfuncdest(other.env, channels[0], &results, problem_test_capture), 0);
  for (const NamedEntryOptentryRoute& e : single_objective_optimisers()) {
    // The optimiser of `other` asked to solve the problem of `t`.
    OptEnv& caller = other;
    VRNLP foreign = t.lp;
    std::swap(caller.lp, foreign);
    const int rc = e.call(caller);
    std::swap(caller.lp, foreign);
    EXPECT_EQ(rc, 1806) << e.name;
    EXPECT_EQ(other.take_errors(),
              "VARNO Error  1806: Problem is not member of this environment.\n")
        << e.name;
  }
  EXPECT_EQ(results, "") << "no parameters listed";
  EXPECT_EQ(t.rec().slots(), "");
  EXPECT_EQ(t.lp->busy_count, 0);
}

TEST(OptRoute, FixedCopyIsSolvedAsTheProblemItWasMadeFrom) {
  OptEnv t;
  FixedCopy fixed(t.env, t.lp);
  VRNLP copy = fixed.lp;
  EXPECT_EQ(VRNprimopt(t.env, copy), 0);
  EXPECT_EQ(VRNlpopt(t.env, copy), 0);
  ASSERT_EQ(t.rec().slots(), "primal dual");
  EXPECT_EQ(t.rec().calls[0].lp, t.lp);
  EXPECT_EQ(t.rec().calls[1].lp, t.lp);
}

TEST(OptRoute, ChooserKeepsAnExplicitMethod) {
  OptEnv t;
  int method = -1;
  t.set_int(VRN_PARAM_LPMETHOD, 6);
  EXPECT_EQ(spx_choose_lp_method(t.env, t.lp, 1, &method), 0);
  EXPECT_EQ(method, 6);
  EXPECT_EQ(spx_choose_lp_method(t.env, t.lp, 0, &method), 0);
  EXPECT_EQ(method, 2) << "6 without concurrency is the automatic choice";
  EXPECT_EQ(spx_choose_lp_method(t.env, nullptr, 1, &method), 1009);
}

}  // namespace
