// The generic callback's context: the invocation protocol, the contexts in
// which each function answers, the information codes and the queries, all
// driven by hand-built invocations on an environment's context record.
#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "callback_fixture.h"
#include "params/gcb_internal.h"

namespace {

// A search with an incumbent store, for the queries that read one.
struct FakeSearch {
  bool incumbent = false;
  std::vector<vrngcbsolution*> queued;
  static FakeSearch* of(void* s) { return static_cast<FakeSearch*>(s); }
  static int64_t nodes(void*) { return 5000000000LL; }
  static int64_t iterations(void*) { return 77; }
  static int64_t restarts(void*) { return 2; }
  static int has_store(void*) { return 1; }
  static double objective(void* s) { return of(s)->incumbent ? 3.0 : 1e75; }
  static double bound(void*) { return 1.5; }
  static int values(void*, double* x, int64_t n) {
    for (int64_t j = 0; j < n; ++j) x[j] = static_cast<double>(j + 1);
    return 0;
  }
  static void queue(void* s, vrngcbsolution* sol) { of(s)->queued.push_back(sol); }
  static void node(void*, void*, int64_t* seq, int64_t* depth) { *seq = 9, *depth = 3; }
};
constexpr vrngcbsearchops kFakeOps = {
    FakeSearch::nodes,     FakeSearch::iterations, FakeSearch::restarts,
    FakeSearch::has_store, FakeSearch::objective,  FakeSearch::bound,
    FakeSearch::values,    FakeSearch::queue,      FakeSearch::node};

TEST(GcbContext, OutsideAnInvocationOnlyTheInformationQueriesAnswer) {
  CallbackEnv e;
  vrncallbackcontext* ctx = e.ctx();
  double x[3];
  int i = 0;
  EXPECT_EQ(VRNcallbackabort(nullptr), 1002);
  EXPECT_EQ(VRNcallbackabort(ctx), 1002);
  EXPECT_EQ(VRNcallbackgetincumbent(ctx, x, 0, 2, nullptr), 1002);
  EXPECT_EQ(VRNLcallbackgetglobalub(ctx, x, 0, 2), 1002);
  const double rhs = 1;
  const int beg = 0, ind = 0, flag = 0;
  EXPECT_EQ(VRNcallbackaddusercuts(ctx, 1, 1, &rhs, "L", &beg, &ind, &rhs, &flag, &flag), 1002);
  EXPECT_EQ(VRNcallbackgetinfoint(nullptr, 5, &i), 1004);
  EXPECT_EQ(VRNcallbackgetinfoint(ctx, 5, nullptr), 1004);
  EXPECT_EQ(VRNcallbackgetinfoint(ctx, 5, &i), 0);
  EXPECT_TRUE(e.errors.empty()) << e.errors;
}

// Every context-bound function, called in a thread-start invocation.
struct Refused {
  const char* name;
  int (*call)(vrncallbackcontext* ctx);
};
double g_x[3];
int g_i;
const double kOne = 1;
const int kZero = 0;
const Refused kRefused[] = {
    {"candidateispoint", [](vrncallbackcontext* c) { return VRNcallbackcandidateispoint(c, &g_i); }},
    {"candidateisray", [](vrncallbackcontext* c) { return VRNScallbackcandidateisray(c, &g_i); }},
    {"getcandidatepoint",
     [](vrncallbackcontext* c) { return VRNcallbackgetcandidatepoint(c, g_x, 0, 2, nullptr); }},
    {"getcandidateray", [](vrncallbackcontext* c) { return VRNcallbackgetcandidateray(c, g_x, 0, 2); }},
    {"getrelaxationpoint",
     [](vrncallbackcontext* c) { return VRNLcallbackgetrelaxationpoint(c, g_x, 0, 2, nullptr); }},
    {"getrelaxationstatus",
     [](vrncallbackcontext* c) { return VRNcallbackgetrelaxationstatus(c, &g_i, 1); }},
    {"exitcutloop", [](vrncallbackcontext* c) { return VRNcallbackexitcutloop(c); }},
    {"prunenode", [](vrncallbackcontext* c) { return VRNcallbackprunenode(c); }},
    {"getincumbent", [](vrncallbackcontext* c) { return VRNcallbackgetincumbent(c, g_x, 0, 2, nullptr); }},
    {"getgloballb", [](vrncallbackcontext* c) { return VRNcallbackgetgloballb(c, g_x, 0, 2); }},
    {"getlocalub", [](vrncallbackcontext* c) { return VRNcallbackgetlocalub(c, g_x, 0, 2); }},
    {"postheursoln",
     [](vrncallbackcontext* c) { return VRNcallbackpostheursoln(c, 1, &kZero, &kOne, 0, 1); }},
    {"rejectcandidate",
     [](vrncallbackcontext* c) {
       return VRNcallbackrejectcandidate(c, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
     }},
    {"addusercuts",
     [](vrncallbackcontext* c) {
       return VRNcallbackaddusercuts(c, 1, 1, &kOne, "L", &kZero, &kZero, &kOne, &kZero, &kZero);
     }},
    {"makebranch",
     [](vrncallbackcontext* c) {
       return VRNcallbackmakebranch(c, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, 0.0, nullptr);
     }},
    {"info nodes", [](vrncallbackcontext* c) { return VRNcallbackgetinfoint(c, 1, &g_i); }},
    {"info candidate kind", [](vrncallbackcontext* c) { return VRNcallbackgetinfoint(c, 11, &g_i); }},
    {"info node depth", [](vrncallbackcontext* c) { return VRNcallbackgetinfoint(c, 10, &g_i); }},
    {"info incumbent objective",
     [](vrncallbackcontext* c) { return VRNcallbackgetinfodbl(c, 3, g_x); }},
};

TEST(GcbContext, FunctionsOutsideTheirContextsAnswerUnsupported) {
  CallbackEnv e;
  e.make_mip();
  e.ctx()->run_problem = e.lp;
  Invocation inv;
  inv.body = [](vrncallbackcontext* ctx, int64_t id) {
    EXPECT_EQ(id, kGcbThreadBegin);
    for (const Refused& r : kRefused) EXPECT_EQ(r.call(ctx), 1811) << r.name;
    return 0;
  };
  EXPECT_EQ(gcb_invoke_threadbegin(e.env, Invocation::call, &inv, e.ctx(), 0), 0);
  EXPECT_EQ(inv.calls, 1);
  e.ctx()->run_problem = nullptr;
}

TEST(GcbContext, InvocationStatusAndTheRecordAfterwards) {
  CallbackEnv e;
  vrncallbackcontext* ctx = e.ctx();
  ctx->info_flags = 4;
  Invocation inv;
  inv.body = [&](vrncallbackcontext* c, int64_t) {
    EXPECT_EQ(c->info_flags, 4 | kGcbFlagMip);
    return 1;
  };
  EXPECT_EQ(gcb_invoke_threadbegin(e.env, Invocation::call, &inv, ctx, kGcbFlagMip), 1006);
  inv.body = [](vrncallbackcontext* c, int64_t) { return VRNcallbackabort(c); };
  EXPECT_EQ(gcb_invoke_threadbegin(e.env, Invocation::call, &inv, ctx, 0), 13);
  EXPECT_EQ(gcb_invoke_threadbegin(e.env, Invocation::call, &inv, ctx, kGcbFlagMip), 114);
  EXPECT_EQ(ctx->info_flags, 4);
  EXPECT_EQ(ctx->context_id, 0);
  EXPECT_EQ(ctx->invoking_env, nullptr);
  EXPECT_EQ(callback_context_env(ctx), nullptr);
  ctx->info_flags = 0;
}

TEST(GcbContext, PostedSolutionsReachTheStoreOnlyAfterACleanInvocation) {
  CallbackEnv e;
  e.make_mip();
  vrncallbackcontext* ctx = e.ctx();
  ctx->run_problem = e.lp;
  FakeSearch search;
  vrngcbsite site{nullptr, nullptr, &search, &kFakeOps};
  vrngcblist posted{};
  const int ind[] = {0, 1, 2};
  const double val[] = {1, 2, 3};
  Invocation inv;
  int abort = 0;
  inv.body = [&](vrncallbackcontext* c, int64_t) {
    EXPECT_EQ(VRNcallbackpostheursoln(c, 3, ind, val, 7.0, 0), 0);
    if (abort) VRNcallbackabort(c);
    return 0;
  };
  abort = 1;
  EXPECT_EQ(gcb_invoke_globalprogress(e.env, Invocation::call, &inv, ctx, kGcbFlagMip, &site,
                                      &posted),
            114);
  EXPECT_TRUE(search.queued.empty());
  EXPECT_EQ(posted.count, 1);
  gcb_progress_list_free(e.env, &posted);
  abort = 0;
  ASSERT_EQ(gcb_invoke_globalprogress(e.env, Invocation::call, &inv, ctx, kGcbFlagMip, &site,
                                      &posted),
            0);
  ASSERT_EQ(search.queued.size(), 1u);
  EXPECT_EQ(posted.count, 0);
  EXPECT_EQ(search.queued[0]->values[2], 3.0);
  EXPECT_EQ(search.queued[0]->objective, 7.0);
  vrngcblist owned{};
  gcb_list_append(&owned, &search.queued[0]->link);
  gcb_list_free_all(e.env, &owned);
  ctx->run_problem = nullptr;
}

TEST(GcbContext, InformationCodes) {
  CallbackEnv e;
  vrncallbackcontext* ctx = e.ctx();
  ctx->run_problem = e.lp;
  ctx->thread_count = 4;
  FakeSearch search;
  vrngcbsite site{nullptr, nullptr, &search, &kFakeOps};
  vrngcbrelaxation rec{};
  int node = 0;
  rec.node = &node;
  Invocation inv;
  inv.body = [&](vrncallbackcontext* c, int64_t) {
    int i = -1;
    long long l = -1;
    double d = 0;
    EXPECT_EQ(VRNcallbackgetinfoint(c, 0, &i), 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(VRNcallbackgetinfoint(c, 5, &i), 0);
    EXPECT_EQ(i, 4);
    EXPECT_EQ(VRNcallbackgetinfoint(c, 1, &i), 1810);
    EXPECT_EQ(i, 2147483647);
    EXPECT_EQ(VRNLcallbackgetinfolong(c, 1, &l), 0);
    EXPECT_EQ(l, 5000000000LL);
    EXPECT_EQ(VRNcallbackgetinfoint(c, 9, &i), 0);
    EXPECT_EQ(i, 9);
    EXPECT_EQ(VRNcallbackgetinfoint(c, 10, &i), 0);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(VRNcallbackgetinfolong(c, 12, &l), 1003);
    EXPECT_EQ(VRNcallbackgetinfoint(c, 12, &i), 0);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(VRNcallbackgetinfoint(c, 6, &i), 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(VRNcallbackgetinfodbl(c, 4, &d), 0);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(VRNcallbackgetinfodbl(c, 3, &d), 0);
    EXPECT_EQ(d, 1e75);
    EXPECT_EQ(VRNcallbackgetinfodbl(c, 7, &d), 0);
    EXPECT_EQ(VRNcallbackgetinfodbl(c, 8, &d), 0);
    EXPECT_EQ(VRNcallbackgetinfodbl(c, 99, &d), 1003);
    EXPECT_EQ(VRNcallbackgetinfoint(c, 3, &i), 1003);
    return 0;
  };
  ASSERT_EQ(gcb_invoke_node_relaxation(e.env, Invocation::call, &inv, ctx, 0, &site, &rec), 0);
  // Without a search the counters are 0 and the kind is the candidate's.
  vrngcbcandidate cand{};
  double point[3] = {1, 1, 1};
  inv.body = [&](vrncallbackcontext* c, int64_t) {
    int i = -1;
    long long l = 0;
    EXPECT_EQ(VRNcallbackgetinfoint(c, 1, &i), 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(VRNcallbackgetinfoint(c, 11, &i), 0);
    EXPECT_EQ(i, 117);
    EXPECT_EQ(VRNcallbackgetinfolong(c, 11, &l), 1003);
    EXPECT_EQ(VRNcallbackgetinfoint(c, 6, &i), 1811);
    return 0;
  };
  ASSERT_EQ(gcb_invoke_candidate(e.env, Invocation::call, &inv, ctx, 0, nullptr, &cand, nullptr,
                                 nullptr, kGcbCandHeuristic, point),
            0);
  gcb_candidate_lists_free(e.env, &cand);
  ctx->run_problem = nullptr;
  ctx->thread_count = 0;
}

TEST(GcbContext, IncumbentQueries) {
  CallbackEnv e;
  vrncallbackcontext* ctx = e.ctx();
  ctx->run_problem = e.lp;
  FakeSearch search;
  vrngcbsite site{nullptr, nullptr, &search, &kFakeOps};
  vrngcblist posted{};
  Invocation inv;
  inv.body = [&](vrncallbackcontext* c, int64_t) {
    double x[3] = {-1, -1, -1}, obj = 0;
    if (!search.incumbent) {
      EXPECT_EQ(VRNcallbackgetincumbent(c, x, 0, 2, &obj), 1217);
      EXPECT_EQ(obj, 1e75);
      EXPECT_EQ(VRNcallbackgetincumbent(c, nullptr, 0, 2, &obj), 0);
      return 0;
    }
    EXPECT_EQ(VRNcallbackgetincumbent(c, x, 1, 2, &obj), 0);
    EXPECT_EQ(x[0], 2.0);
    EXPECT_EQ(x[1], 3.0);
    EXPECT_EQ(obj, 1 * 1 + 2 * 2 - 1 * 3);
    EXPECT_EQ(VRNcallbackgetincumbent(c, x, 0, 3, nullptr), 1200);
    EXPECT_EQ(VRNcallbackgetincumbent(c, x, -1, 0, nullptr), 1200);
    EXPECT_EQ(VRNcallbackgetincumbent(c, nullptr, 0, 0, nullptr), 1004);
    EXPECT_EQ(VRNcallbackgetincumbent(c, nullptr, 2, 1, nullptr), 0);
    return 0;
  };
  for (bool has : {false, true}) {
    search.incumbent = has;
    ASSERT_EQ(gcb_invoke_localprogress(e.env, Invocation::call, &inv, ctx, 0, &site, &posted), 0);
  }
  EXPECT_EQ(ctx->incumbent, nullptr);
  ctx->run_problem = nullptr;
}

TEST(GcbContext, CandidatePointRayAndGlobalBounds) {
  CallbackEnv e;
  vrncallbackcontext* ctx = e.ctx();
  ctx->run_problem = e.lp;
  double point[3] = {1, 0, 2};
  const double ray[3] = {0.5, -1, 4};
  vrngcbcandidate cand{};
  Invocation inv;
  inv.body = [&](vrncallbackcontext* c, int64_t) {
    int is = -1;
    double x[3] = {}, obj = 0;
    EXPECT_EQ(VRNcallbackcandidateispoint(c, &is), 0);
    EXPECT_EQ(is, 1);
    EXPECT_EQ(VRNcallbackcandidateispoint(c, nullptr), 1004);
    EXPECT_EQ(VRNcallbackgetcandidateray(c, x, 0, 2), 3026);
    EXPECT_EQ(VRNcallbackgetcandidatepoint(c, x, 0, 2, &obj), 0);
    EXPECT_EQ(x[2], 2.0);
    EXPECT_EQ(obj, 1.0 - 2.0);
    EXPECT_EQ(VRNcallbackgetgloballb(c, x, 0, 2), 0);
    EXPECT_EQ(x[1], 0.0);
    EXPECT_EQ(VRNcallbackgetglobalub(c, x, 2, 2), 0);
    EXPECT_EQ(x[0], 10.0);
    EXPECT_EQ(VRNcallbackgetglobalub(c, x, 2, 3), 1200);
    return 0;
  };
  ASSERT_EQ(gcb_invoke_candidate(e.env, Invocation::call, &inv, ctx, 0, nullptr, &cand, nullptr,
                                 nullptr, kGcbCandRelaxation, point),
            0);
  inv.body = [&](vrncallbackcontext* c, int64_t) {
    int is = -1;
    double x[3] = {};
    EXPECT_EQ(VRNcallbackcandidateisray(c, &is), 0);
    EXPECT_EQ(is, 1);
    EXPECT_EQ(VRNcallbackgetcandidatepoint(c, x, 0, 2, nullptr), 3025);
    EXPECT_EQ(VRNcallbackgetcandidateray(c, x, 0, 2), 0);
    EXPECT_EQ(x[0], 0.5);
    EXPECT_EQ(x[2], 4.0);
    return 0;
  };
  ASSERT_EQ(gcb_invoke_candidate_ray(e.env, Invocation::call, &inv, ctx, 0, nullptr, &cand,
                                     nullptr, nullptr, ray),
            0);
  EXPECT_EQ(cand.point, nullptr);
  gcb_candidate_lists_free(e.env, &cand);
  ctx->run_problem = nullptr;
}

TEST(GcbContext, RelaxationPointPruneAndExit) {
  CallbackEnv e;
  vrncallbackcontext* ctx = e.ctx();
  ctx->run_problem = e.lp;
  const double point[3] = {2, 1, 0};
  vrngcbrelaxation rec{};
  rec.point = point;
  Invocation inv;
  inv.body = [&](vrncallbackcontext* c, int64_t id) {
    double x[3] = {}, obj = 0;
    EXPECT_EQ(id, kGcbRelaxation);
    EXPECT_EQ(VRNcallbackgetrelaxationpoint(c, x, 0, 1, &obj), 0);
    EXPECT_EQ(x[0], 2.0);
    EXPECT_EQ(obj, 4.0);
    EXPECT_EQ(VRNcallbackexitcutloop(c), 0);
    EXPECT_EQ(VRNcallbackprunenode(c), 0);
    return 0;
  };
  ASSERT_EQ(gcb_invoke_node_relaxation(e.env, Invocation::call, &inv, ctx, 0, nullptr, &rec), 0);
  EXPECT_EQ(rec.prune, 1);
  EXPECT_EQ(rec.exit_cut_loop, 1);
  EXPECT_EQ(rec.uncrushed, nullptr);
  gcb_relaxation_record_free(e.env, &rec);
  ctx->run_problem = nullptr;
}

}  // namespace
