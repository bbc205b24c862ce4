// The solution and simplex work records: which kinds keep a record, the
// arrays of a kind, copies, and the tolerance a kept work record keeps.
#include <gtest/gtest.h>

#include "lp_test_env.h"
#include "params/params.h"

namespace {

TEST(LpSol, BasicKindsShareARecordOthersReplaceIt) {
  LpEnv e;
  int status = -1;
  vrnlp* lp = lp_create(e.env, &status, "p");
  lp_sol_mark_valid(lp);  // no record: nothing happens
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
  vrnspxsoln* first = lp->sol;
  ASSERT_NE(first->dj, nullptr);
  ASSERT_NE(first->head, nullptr);
  EXPECT_EQ(first->x, nullptr);
  EXPECT_EQ(first->deciding_var, -1);
  first->dj[0] = 3.5;
  first->counters[0] = 9;
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 2), 0);
  EXPECT_EQ(lp->sol, first);
  EXPECT_EQ(lp->sol->kind, 2);
  EXPECT_EQ(lp->sol->dj[0], 3.5) << "a kept record keeps its values";
  EXPECT_EQ(lp->sol->counters[0], 0) << "and only its words are reset";
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 4), 0);
  EXPECT_NE(lp->sol->x, nullptr);
  EXPECT_EQ(lp->sol->head, nullptr);
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 11), 0);
  vrnspxsoln* s11 = lp->sol;
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 11), 0);
  EXPECT_EQ(lp->sol, s11);
  lp_sol_mark_valid(lp);
  vrnlp* copy = lp_create(e.env, &status, "q");
  ASSERT_EQ(lp_sol_copy(e.env, copy, lp), 0);
  EXPECT_EQ(copy->sol->kind, 11);
  EXPECT_NE(copy->sol->dj, nullptr) << "no basis header: the arrays of kind 4";
  EXPECT_EQ(copy->sol->valid, 1);
  lp_free(e.env, &copy);
  lp_free(e.env, &lp);
}

TEST(LpSol, WorkRecordOfTheSameSizeKeepsItsTolerance) {
  LpEnv e;
  int status = -1;
  vrnlp* lp = lp_create(e.env, &status, "p");
  ASSERT_EQ(param_set_int(e.env, VRN_PARAM_ADVIND, 1), 0);
  ASSERT_EQ(lp_work_init(e.env, lp, 5, 2.0), 0);
  EXPECT_EQ(lp->work->tol, 1e-7);
  lp->work->tol = 1e-9;
  ASSERT_EQ(lp_work_init(e.env, lp, 5, 3.0), 0);
  EXPECT_EQ(lp->work->tol, 1e-9);
  EXPECT_EQ(lp->work->markowitz, 3.0);
  ASSERT_EQ(param_set_int(e.env, VRN_PARAM_ADVIND, 0), 0);
  ASSERT_EQ(lp_work_init(e.env, lp, 5, 3.0), 0);
  EXPECT_EQ(lp->work->tol, 1e-7);
  lp_free(e.env, &lp);
}

TEST(LpSol, AllocationFailuresLeaveNoRecord) {
  for (int k = 1;; ++k) {
    LpEnv e;
    int status = -1;
    vrnlp* lp = lp_create(e.env, &status, "p");
    e.alloc.arm(k, false);
    const int rs = lp_sol_alloc(e.env, lp, 2);
    const int rw = lp_work_init(e.env, lp, 4, 0.0);
    const int64_t injected = e.alloc.injected;
    e.alloc.disarm();
    EXPECT_EQ(rs == 0, lp->sol != nullptr) << "k=" << k;
    EXPECT_EQ(rw == 0, lp->work != nullptr) << "k=" << k;
    lp_free(e.env, &lp);
    if (injected == 0) break;
    EXPECT_TRUE(rs == 1001 || rw == 1001) << "k=" << k;
  }
}

}  // namespace

namespace {

TEST(LpPredicates, SolutionAndStatusTests) {
  LpEnv e;
  int status = -1;
  vrnlp* lp = lp_create(e.env, &status, "p");
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
  EXPECT_TRUE(lp_has_sol(lp));
  EXPECT_FALSE(lp_has_basic_sol(lp)) << "the valid flag is clear";
  lp_sol_mark_valid(lp);
  EXPECT_TRUE(lp_has_basic_sol(lp));
  EXPECT_FALSE(lp_basic_sol_ready(lp));
  lp->status = 1;
  EXPECT_TRUE(lp_is_optimal(lp));
  EXPECT_TRUE(lp_stat_usable(lp, 0));
  lp->status = 0;
  EXPECT_FALSE(lp_stat_usable(lp, 0));
  EXPECT_TRUE(lp_stat_usable(lp, 1));
  lp->status = 25;
  EXPECT_FALSE(lp_stat_usable(lp, 1));
  lp->status = 21;
  EXPECT_TRUE(lp_stat_is_unbounded(lp));
  EXPECT_TRUE(lp_stat_not_final(lp));
  EXPECT_EQ(lp_check_mip(lp), 3003);
  EXPECT_EQ(lp_check_mip(nullptr), 3003);
  EXPECT_TRUE(lp_objective_is_zero(lp, lp_ticks(e.env)));
  lp->data->obj[0] = __builtin_nan("");
  lp->data->cols = 1;
  EXPECT_FALSE(lp_objective_is_zero(lp, lp_ticks(e.env)));
  lp->data->cols = 0;
  lp->type = 8;
  EXPECT_FALSE(lp_is_single(lp));
  vrnlp* out = lp;
  EXPECT_FALSE(lp_resolve_fixed(lp, &out)) << "a fixed type without its fixed problem";
  EXPECT_EQ(out, nullptr);
  lp->type = 4;
  EXPECT_TRUE(lp_is_single(lp));
  lp_free(e.env, &lp);
}

}  // namespace

namespace {

TEST(LpStartGetters, BasisAndDualNormsAsStored) {
  LpEnv e;
  int status = -1;
  vrnlp* lp = lp_create(e.env, &status, "p");
  int32_t cstat[1] = {-1}, rstat[1] = {-1}, head[2], count = 0;
  double norm[2];
  EXPECT_EQ(lp_can_get_base(lp), 0);
  EXPECT_EQ(lp_get_base(e.env, lp, cstat, rstat), 1262);
  EXPECT_EQ(lp_get_dnorms(e.env, lp, norm, head, &count), 1264);
  ASSERT_EQ(lp_start_alloc(e.env, lp), 0);
  vrnstart* s = lp->start;
  s->cstat = static_cast<int32_t*>(mem_calloc(e.env->allocator, 1, sizeof(int32_t)));
  s->rstat = static_cast<int32_t*>(mem_calloc(e.env->allocator, 1, sizeof(int32_t)));
  s->dnorm = static_cast<double*>(mem_calloc(e.env->allocator, 2, sizeof(double)));
  s->dnorm_head = static_cast<int32_t*>(mem_calloc(e.env->allocator, 2, sizeof(int32_t)));
  s->dnorm[1] = 2.5;
  s->dnorm_head[1] = -1;
  s->ndnorm = 2;
  EXPECT_EQ(lp_can_get_base(lp), 1);
  lp->data->rows = 1;  // one row, within the capacity of the empty problem
  EXPECT_EQ(lp_get_base(e.env, lp, nullptr, rstat), 0);
  EXPECT_EQ(rstat[0], 0);
  lp->data->rows = 0;
  ASSERT_EQ(lp_get_dnorms(e.env, lp, norm, head, &count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(norm[1], 2.5);
  EXPECT_EQ(head[1], -1);
  lp_free(e.env, &lp);
}

}  // namespace
