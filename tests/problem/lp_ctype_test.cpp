// Column-type changes: the type string made on the first change, the
// non-continuous count, the lower bound of semi-continuous columns, pending
// columns, checks that run before any change and allocation failures that
// leave the problem as it was.
#include <gtest/gtest.h>

#include "lp_test_env.h"
#include "params/params.h"
#include "problem/lp_cache.h"
#include "problem/lp_chg.h"

namespace {

struct CtypeModel {
  LpEnv e;
  vrnlp* lp = nullptr;
  CtypeModel() {
    lp = lp_create(e.env, nullptr, "t");
    const double obj[2] = {1, 1}, rhs[1] = {1}, lb[2] = {3, 0}, ub[2] = {10, 10};
    const char sense[1] = {'L'};
    const int64_t beg[2] = {0, 1};
    const int32_t cnt[2] = {1, 1}, ind[2] = {0, 0};
    const double val[2] = {1, 2};
    EXPECT_EQ(lp_copylp(e.env, lp, 2, 1, 1, obj, rhs, sense, beg, cnt, ind, val, lb, ub, nullptr,
                        nullptr, nullptr),
              0);
  }
  ~CtypeModel() { lp_free(e.env, &lp); }
  int chg(int32_t j, char t) { return lp_chgctype(e.env, lp, 1, &j, &t); }
};

TEST(LpCtype, SemiContinuousColumnsKeepTheirLowerBoundOnlyAsSemi) {
  CtypeModel m;
  ASSERT_EQ(m.lp->type, VRN_PROB_LP);
  struct Step {
    char type;
    double lb;
    int32_t noncont;
  };
  constexpr Step steps[] = {{'S', 3, 1}, {'N', 3, 1}, {'I', 0, 1}, {'C', 0, 0}};
  for (const Step& s : steps) {
    ASSERT_EQ(m.chg(0, s.type), 0);
    EXPECT_EQ(m.lp->type, VRN_PROB_MILP);
    EXPECT_EQ(m.lp->data->ctype[0], s.type);
    EXPECT_EQ(m.lp->data->lb[0], s.lb) << s.type;
    EXPECT_EQ(m.lp->data->noncont, s.noncont) << s.type;
  }
  EXPECT_EQ(m.lp->data->ctype[1], 'C');
}

TEST(LpCtype, PendingColumnsChangeInTheCache) {
  CtypeModel m;
  const double lb = 4, ub = 9;
  const char st = 'S';
  ASSERT_EQ(cache_new_cols(m.e.env, m.lp, 1, nullptr, &lb, &ub, &st, nullptr), 0);
  ASSERT_EQ(m.chg(2, 'B'), 0);
  const vrnlpcache* c = m.lp->data->cache;
  EXPECT_EQ(c->ctype[0], 'B');
  EXPECT_EQ(c->lb[0], 0.0);
  EXPECT_EQ(m.lp->type, VRN_PROB_MILP);
  ASSERT_EQ(lp_flush_pending(m.e.env, m.lp), 0);
  EXPECT_EQ(m.lp->data->ctype[2], 'B');
}

TEST(LpCtype, BadArgumentsChangeNothing) {
  CtypeModel m;
  const int32_t out = 2;
  const char letter = 'I', bad = 'X';
  const int32_t zero = 0;
  for (int check : {0, 1}) {
    ASSERT_EQ(VRNsetintparam(m.e.handle, VRN_PARAM_DATACHECK, check), 0);
    EXPECT_EQ(lp_chgctype(m.e.env, m.lp, 1, &out, &letter), -1201) << "index checks always run";
  }
  EXPECT_EQ(lp_chgctype(m.e.env, m.lp, 1, &zero, &bad), -3021);
  EXPECT_EQ(lp_chgctype(m.e.env, m.lp, -1, &zero, &letter), 1003);
  EXPECT_EQ(lp_chgctype(m.e.env, m.lp, 1, nullptr, &letter), 1004);
  EXPECT_EQ(lp_chgctype(m.e.env, m.lp, 0, nullptr, nullptr), 0);
  EXPECT_EQ(m.lp->data->ctype, nullptr);
  EXPECT_EQ(m.lp->type, VRN_PROB_LP);
}

TEST(LpCtype, AllocationFailureLeavesTheProblemContinuous) {
  for (int64_t k = 1;; ++k) {
    CtypeModel m;
    const double lb = 4;
    ASSERT_EQ(cache_new_cols(m.e.env, m.lp, 1, nullptr, &lb, nullptr, nullptr, nullptr), 0);
    const int32_t ind[2] = {0, 2};
    const char types[2] = {'I', 'S'};
    m.e.alloc.arm(k, false);
    const int rc = lp_chgctype(m.e.env, m.lp, 2, ind, types);
    const bool injected = m.e.alloc.injected > 0;
    m.e.alloc.disarm();
    if (!injected) {
      ASSERT_EQ(rc, 0);
      break;
    }
    EXPECT_EQ(rc, 1001);
    EXPECT_EQ(m.lp->data->ctype, nullptr);
    EXPECT_EQ(m.lp->type, VRN_PROB_LP);
    EXPECT_EQ(m.lp->data->cache->ctype, nullptr);
  }
}

}  // namespace
