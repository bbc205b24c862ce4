// Actions of a generic callback: rejecting a candidate, user cuts, posted
// heuristic solutions and branches; every user index is checked before it
// is used, whatever the data-check level.
#include <gtest/gtest.h>
#include <math.h>

#include "callback_fixture.h"
#include "params/gcb_internal.h"

namespace {

// Runs body inside an invocation of the given context on e's run problem.
template <class Body>
int in_context(CallbackEnv& e, int64_t id, Body body) {
  vrncallbackcontext* ctx = e.ctx();
  ctx->run_problem = e.lp;
  Invocation inv;
  inv.body = [&](vrncallbackcontext* c, int64_t) {
    body(c);
    return 0;
  };
  int status = 0;
  vrngcblist posted{};
  if (id == kGcbCandidate) {
    vrngcbcandidate rec{};
    double point[3] = {0, 0, 0};
    status = gcb_invoke_candidate(e.env, Invocation::call, &inv, ctx, 0, nullptr, &rec, nullptr,
                                  nullptr, kGcbCandRelaxation, point);
    EXPECT_EQ(rec.rejected, 1);
    gcb_candidate_lists_free(e.env, &rec);
  } else if (id == kGcbRelaxation) {
    vrngcbrelaxation rec{};
    status = gcb_invoke_node_relaxation(e.env, Invocation::call, &inv, ctx, 0, nullptr, &rec);
    gcb_relaxation_record_free(e.env, &rec);
  } else if (id == kGcbBranching) {
    vrngcbbranching rec{};
    int32_t created = 0, capacity = 2;
    rec.created = &created;
    rec.capacity = &capacity;
    status = gcb_invoke_branching(e.env, Invocation::call, &inv, ctx, 0, nullptr, &rec);
    gcb_branching_record_free(e.env, &rec);
  } else {
    status = gcb_invoke_localprogress(e.env, Invocation::call, &inv, ctx, 0, nullptr, &posted);
    gcb_progress_list_free(e.env, &posted);
  }
  ctx->run_problem = nullptr;
  return status;
}

TEST(GcbActions, RejectingWithoutRowsMarksTheCandidate) {
  CallbackEnv e;
  in_context(e, kGcbCandidate, [](vrncallbackcontext* c) {
    EXPECT_EQ(VRNcallbackrejectcandidate(c, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    auto* rec = static_cast<vrngcbcandidate*>(c->record);
    const double rhs[] = {1, 2}, val[] = {1, -1, 3};
    const long long beg[] = {0, 2};
    const int ind[] = {0, 2, 1};
    EXPECT_EQ(VRNLcallbackrejectcandidate(c, 2, 3, rhs, "LG", beg, ind, val), 0);
    ASSERT_EQ(rec->rejections.count, 2);
    auto* second = reinterpret_cast<vrngcbrow*>(rec->rejections.tail);
    EXPECT_EQ(second->nzcnt, 1);
    EXPECT_EQ(second->ind[0], 1);
    EXPECT_EQ(second->val[0], 3.0);
    EXPECT_EQ(second->sense, 'G');
    EXPECT_EQ(second->rhs, 2.0);
  });
}

TEST(GcbActions, UserCutsKeepTheirAttributesAndRefuseBadIndices) {
  CallbackEnv e;
  in_context(e, kGcbRelaxation, [&](vrncallbackcontext* c) {
    auto* rec = static_cast<vrngcbrelaxation*>(c->record);
    const double rhs[] = {1}, val[] = {1, 1};
    const int beg[] = {0}, purge[] = {2}, local[] = {1};
    const int good[] = {0, 2}, bad[] = {0, 7};
    ASSERT_EQ(VRNcallbackaddusercuts(c, 1, 2, rhs, "L", beg, good, val, purge, local), 0);
    ASSERT_EQ(rec->usercuts.count, 1);
    auto* cut = reinterpret_cast<vrngcbrow*>(rec->usercuts.head);
    EXPECT_EQ(cut->attr[0], 2);
    EXPECT_EQ(cut->attr[1], 1);
    e.errors.clear();
    EXPECT_EQ(VRNcallbackaddusercuts(c, 1, 2, rhs, "L", beg, bad, val, purge, local), 1201);
    // The message names the position of the wrong entry in the index array.
    EXPECT_EQ(e.errors, "VARNO Error  1201: Column index 1 out of range.\n");
    EXPECT_EQ(rec->usercuts.count, 1);
    // A begin past the nonzeros would read outside the arrays.
    const int far[] = {5};
    EXPECT_EQ(VRNcallbackaddusercuts(c, 1, 2, rhs, "L", far, good, val, purge, local), 1200);
    EXPECT_EQ(VRNcallbackaddusercuts(c, 1, 2, rhs, "L", beg, good, val, nullptr, local), 1004);
    e.errors.clear();
    EXPECT_EQ(VRNcallbackaddusercuts(c, -1, 0, rhs, "L", beg, good, val, purge, local), 1003);
    EXPECT_NE(e.errors.find("1003"), std::string::npos);
    EXPECT_EQ(rec->usercuts.count, 1);
  });
}

TEST(GcbActions, PostedSolutionsNeedAllValuesUnlessTheStrategyCompletesThem) {
  CallbackEnv e;
  e.make_mip();
  in_context(e, kGcbLocalProgress, [&](vrncallbackcontext* c) {
    vrngcblist* posted = c->posted;
    const int ind[] = {0, 1, 2};
    const double val[] = {1, NAN, 3};
    EXPECT_EQ(VRNcallbackpostheursoln(c, 3, ind, val, 4.0, 0), 1003);
    EXPECT_EQ(posted->count, 0);
    ASSERT_EQ(VRNcallbackpostheursoln(c, 3, ind, val, 4.0, 1), 0);
    ASSERT_EQ(posted->count, 1);
    auto* sol = reinterpret_cast<vrngcbsolution*>(posted->head);
    EXPECT_EQ(sol->values[0], 1.0);
    EXPECT_TRUE(isnan(sol->values[1]));
    EXPECT_EQ(sol->strategy, 1);
    EXPECT_EQ(sol->problem, e.lp);
    EXPECT_EQ(VRNcallbackpostheursoln(c, 3, ind, val, 4.0, 3), 1003);
    EXPECT_EQ(VRNcallbackpostheursoln(c, 1, nullptr, val, 4.0, 1), 1004);
    EXPECT_EQ(VRNcallbackpostheursoln(c, -1, ind, val, 4.0, 1), 1003);
  });
}

TEST(GcbActions, PostedIndicesAreCheckedWithoutTheDataCheck) {
  CallbackEnv e;
  e.make_mip();
  ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_DATACHECK, 0), 0);
  in_context(e, kGcbLocalProgress, [&](vrncallbackcontext* c) {
    const int ind[] = {0, 3};
    const double val[] = {1, 2};
    e.errors.clear();
    EXPECT_EQ(VRNcallbackpostheursoln(c, 2, ind, val, 0.0, 1), 1201);
    EXPECT_EQ(e.errors, "VARNO Error  1201: Column index 1 out of range.\n");
    const int neg[] = {-4};
    EXPECT_EQ(VRNcallbackpostheursoln(c, 1, neg, val, 0.0, 1), 1201);
    EXPECT_EQ(c->posted->count, 0);
  });
}

TEST(GcbActions, PostingNeedsAMipAndAList) {
  CallbackEnv e;
  const int ind[] = {0};
  const double val[] = {1};
  in_context(e, kGcbLocalProgress, [&](vrncallbackcontext* c) {
    EXPECT_EQ(VRNcallbackpostheursoln(c, 1, ind, val, 0.0, 1), 3003);
  });
  e.make_mip();
  e.ctx()->info_flags = kGcbFlagNoPosting;
  in_context(e, kGcbLocalProgress, [&](vrncallbackcontext* c) {
    EXPECT_EQ(VRNcallbackpostheursoln(c, 1, ind, val, 0.0, 1), 1811);
  });
  e.ctx()->info_flags = 0;
}

TEST(GcbActions, BranchesAreCheckedAndLimitedToTwo) {
  CallbackEnv e;
  in_context(e, kGcbBranching, [&](vrncallbackcontext* c) {
    auto* rec = static_cast<vrngcbbranching*>(c->record);
    const int ind[] = {1};
    const double bd[] = {0.5};
    int seq = 5;
    EXPECT_EQ(VRNcallbackmakebranch(c, 1, ind, "L", nullptr, 0, 0, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, 0.0, &seq),
              1004);
    EXPECT_EQ(seq, -1);
    EXPECT_EQ(VRNcallbackmakebranch(c, -1, ind, "L", bd, 0, 0, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, 0.0, nullptr),
              1003);
    const int far[] = {3};
    EXPECT_EQ(VRNcallbackmakebranch(c, 1, far, "L", bd, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, 0.0, nullptr),
              1200);
    const double rhs[] = {1}, val[] = {1};
    const int beg[] = {0}, col[] = {0};
    EXPECT_EQ(VRNcallbackmakebranch(c, 0, nullptr, nullptr, nullptr, 1, 1, rhs, "x", beg, col,
                                    val, 0.0, nullptr),
              1215);
    *rec->created = 2;
    EXPECT_EQ(VRNcallbackmakebranch(c, 1, ind, "L", bd, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, 0.0, nullptr),
              1006);
  });
}

struct BoundCase {
  char type, lu;
  double bd;
  char want_lu;
  double want_bd;
};
constexpr BoundCase kBounds[] = {
    {'B', 'L', 1.3, 'B', 0.5},        // a binary cannot be raised above 1
    {'B', 'L', 0.999995, 'L', 1.0},   // within the tolerance of 1
    {'B', 'U', -0.2, 'B', 0.5},       // nor lowered below 0
    {'I', 'U', 2.7, 'U', 2.0},
    {'I', 'L', 2.2, 'L', 3.0},
    {'C', 'L', 2.2, 'L', 2.2},        // continuous bounds stay as given
};

TEST(GcbActions, BranchBoundsOnIntegerColumnsAreRounded) {
  for (const BoundCase& c : kBounds) {
    char lu = c.lu;
    double bd = c.bd;
    gcb_branch_bound(c.type, &lu, &bd);
    EXPECT_EQ(lu, c.want_lu) << c.type << c.lu << c.bd;
    EXPECT_EQ(bd, c.want_bd) << c.type << c.lu << c.bd;
  }
}

}  // namespace
