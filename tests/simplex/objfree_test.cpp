// The objective-free presolve start: the reference point of the activity
// test, the pre-check's decisions, the objective and the parameters the
// attempt sets back on every way out (injected allocation failures, once
// and from some request on), and a primal solve that reaches the optimum
// with the attempt in force.
#include <gtest/gtest.h>

#include <vector>

#include "params/params.h"
#include "problem/lp.h"
#include "simplex/spx_handoff.h"
#include "simplex/spx_objfree.h"
#include "spx_test_env.h"

namespace {

// x_i + x_{i+1 mod n} (sense) rhs over n rows and columns; costs 1 on
// [lb, inf). With sense 'G', rhs 1 and lb 0 the optimum is n / 2 (n even):
// summing all rows gives 2 sum x >= n, reached by x = 1/2.
struct Ring {
  int n = 2000;
  double cost = 1.0;
  double rhs = 1.0;
  double lb = 0.0;
  bool mixed_senses = false;  // odd rows 'L' with rhs 5: every column locked both ways
  bool singleton = false;     // one more column, in row 0 only, on [0, 1]

  VRNLP load(SpxEnv& e) const {
    int status = 0;
    VRNLP lp = VRNcreateprob(e.handle, &status, "ring");
    std::vector<int> beg, cnt, ind;
    std::vector<double> val, obj(n, cost), rhsv(n, rhs), lbv(n, lb), ubv(n, 1e20);
    std::string sense(n, 'G');
    for (int i = 0; i < n; ++i) {
      if (mixed_senses && i % 2 == 1) {
        sense[i] = 'L';
        rhsv[i] = 5.0;
      }
    }
    for (int j = 0; j < n; ++j) {
      beg.push_back(static_cast<int>(ind.size()));
      const int up = (j + n - 1) % n;
      ind.push_back(up < j ? up : j);
      ind.push_back(up < j ? j : up);
      val.push_back(1.0);
      val.push_back(1.0);
      cnt.push_back(2);
    }
    EXPECT_EQ(VRNcopylp(e.handle, lp, n, n, 1, obj.data(), rhsv.data(), sense.data(), beg.data(),
                        cnt.data(), ind.data(), val.data(), lbv.data(), ubv.data(), nullptr),
              0);
    if (singleton) {
      const double c = 0.0, one = 1.0, zero = 0.0;
      const int start = 0, row = 0;
      EXPECT_EQ(VRNaddcols(e.handle, lp, 1, 1, &c, &start, &row, &one, &zero, &one, nullptr), 0);
    }
    EXPECT_EQ(lp_flush_pending(e.env, lp), 0);
    return lp;
  }
};

TEST(ObjectiveFreePresolve, ReferencePointTakesTheBoundNearerZero) {
  struct Case {
    double lb, ub, expected;
  };
  const Case cases[] = {{-5, 3, 3},       {-2, 7, -2}, {4, 9, 4},    {-1e20, 6, 6},
                        {-1e20, 1e20, 0}, {-3, 3, 3},  {0, 1e20, 0}, {-4, -1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(spx_objfree_reference(c.lb, c.ub), c.expected) << c.lb << " " << c.ub;
  }
}

TEST(ObjectiveFreePresolve, PreCheckGoesOnOnlyForLargeProblemsWithRowsTheReferenceViolates) {
  struct Case {
    const char* name;
    Ring ring;
    int worth;
  };
  Ring small;
  small.n = 1999;
  Ring zero_cost;
  zero_cost.cost = 0.0;
  Ring satisfied;  // reference 1 on every column: every row has activity 2 >= 1
  satisfied.lb = 1.0;
  Ring within_tol;  // rhs just above the activity 0, inside EPRHS
  within_tol.rhs = 1e-7;
  Ring locked;
  locked.mixed_senses = true;
  Ring locked_singleton = locked;
  locked_singleton.singleton = true;
  const Case cases[] = {{"2000 rows, violated", Ring{}, 1},  {"too few rows", small, 0},
                        {"zero objective", zero_cost, 0},    {"all satisfied", satisfied, 0},
                        {"within tolerance", within_tol, 0}, {"no lock-free column", locked, 0}};
  for (const Case& c : cases) {
    SpxEnv e;
    VRNLP lp = c.ring.load(e);
    int worth = -1;
    EXPECT_EQ(spx_objfree_precheck(e.env, lp, &worth), 0) << c.name;
    EXPECT_EQ(worth, c.worth) << c.name;
    VRNfreeprob(e.handle, &lp);
  }
}

TEST(ObjectiveFreePresolve, PreCheckSkippedWhenTheHiddenParameterSaysSo) {
  // 1097 = 0 on a small problem: the pre-check answers before anything is
  // allocated; 1097 = 1: the attempt goes on and saves the objective.
  for (int32_t hidden : {0, 1}) {
    SpxEnv e;
    Ring ring;
    ring.n = 50;
    VRNLP lp = ring.load(e);
    e.env->params->p1097 = hidden;
    int pricing = 0, aborted = 0, produced = 0;
    int64_t its = -1;
    double markowitz = 0.01;
    e.alloc.arm(0, false);
    EXPECT_EQ(
        spx_objective_free_presolve(e.env, lp, &pricing, &aborted, &its, &markowitz, &produced), 0);
    EXPECT_EQ(e.alloc.requests > 0, hidden == 1) << hidden;
    EXPECT_EQ(produced, 0);  // presolve attaches nothing yet
    EXPECT_EQ(its, -1);
    EXPECT_EQ(e.env->params->p1097, hidden);
    VRNfreeprob(e.handle, &lp);
  }
}

struct FiveParams {
  int32_t p1097, predual, preind, depind, p1043;
  bool operator==(const FiveParams&) const = default;
};
FiveParams five(const vrnparams* p) {
  return {p->p1097, p->predual, p->preind, p->depind, p->p1043};
}

TEST(ObjectiveFreePresolve, ObjectiveAndParametersBackOnEveryWayOut) {
  for (bool persistent : {false, true}) {
    for (int64_t k = 1;; ++k) {
      SpxEnv e;
      Ring ring;
      ring.cost = 3.0;
      VRNLP lp = ring.load(e);
      // A stored dual start follows the objective there and back.
      std::vector<double> pi(ring.n, 0.5), dj(ring.n, 2.0);
      ASSERT_EQ(
          VRNcopystart(e.handle, lp, nullptr, nullptr, nullptr, nullptr, dj.data(), pi.data()), 0);
      vrnparams* p = e.env->params;
      p->predual = 1;
      p->preind = 0;
      p->depind = 2;
      p->p1043 = 1;
      const FiveParams before = five(p);
      int pricing = 0, aborted = 0, produced = 0;
      int64_t its = 0;
      double markowitz = 0.01;
      e.alloc.arm(k, persistent);
      const int rc =
          spx_objective_free_presolve(e.env, lp, &pricing, &aborted, &its, &markowitz, &produced);
      const bool injected = e.alloc.injected > 0;
      e.alloc.disarm();
      EXPECT_TRUE(rc == 0 || rc == 1001) << rc << " at request " << k;
      EXPECT_TRUE(five(p) == before) << "at request " << k;
      std::vector<double> obj(ring.n, -1.0), got_dj(ring.n, -1.0);
      ASSERT_EQ(VRNgetobj(e.handle, lp, obj.data(), 0, ring.n - 1), 0);
      for (int j = 0; j < ring.n; ++j) ASSERT_EQ(obj[j], 3.0) << j << " at request " << k;
      ASSERT_TRUE(lp_has_dual_start(lp));
      for (int j = 0; j < ring.n; ++j) {
        ASSERT_DOUBLE_EQ(lp->start->cdual[j], 2.0) << j << " at request " << k;
      }
      VRNfreeprob(e.handle, &lp);
      if (!injected) {
        EXPECT_GT(k, 1) << "the attempt allocates";
        break;
      }
      ASSERT_LT(k, 1000);
    }
  }
}

TEST(ObjectiveFreePresolve, DecisionOfThePrimalDriver) {
  SpxEnv e;
  Ring ring;
  ring.n = 10;
  VRNLP lp = ring.load(e);
  vrnparams* p = e.env->params;
  p->preind = 1;
  p->reduce = 3;
  p->advind = 1;
  p->p1097 = 0;
  EXPECT_TRUE(spx_objfree_applies(e.env, lp));
  p->reduce = 2;
  EXPECT_FALSE(spx_objfree_applies(e.env, lp));
  p->reduce = 3;
  p->preind = 0;
  EXPECT_FALSE(spx_objfree_applies(e.env, lp));
  p->preind = 1;
  p->p1097 = -1;
  EXPECT_FALSE(spx_objfree_applies(e.env, lp));
  p->p1097 = 0;
  const std::vector<double> x(ring.n, 1.0);
  ASSERT_EQ(VRNcopystart(e.handle, lp, nullptr, nullptr, x.data(), nullptr, nullptr, nullptr), 0);
  EXPECT_FALSE(spx_objfree_applies(e.env, lp));  // a primal start in force
  p->advind = 0;
  EXPECT_TRUE(spx_objfree_applies(e.env, lp));
  VRNfreeprob(e.handle, &lp);
}

TEST(ObjectiveFreePresolve, PrimalSolveWithTheAttemptInForceReachesTheOptimum) {
  using Solve = int (*)(CVRNENVptr, VRNLP);
  for (Solve solve : {static_cast<Solve>(VRNprimopt), static_cast<Solve>(VRNlpopt)}) {
    SpxEnv e;
    Ring ring;
    VRNLP lp = ring.load(e);
    ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_PREIND, 1), 0);
    ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_REDUCE, 3), 0);
    ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_SIMDISPLAY, 0), 0);
    const FiveParams before = five(e.env->params);
    ASSERT_EQ(solve(e.handle, lp), 0);
    EXPECT_EQ(VRNgetstat(e.handle, lp), 1);
    double z = 0.0;
    ASSERT_EQ(VRNgetobjval(e.handle, lp, &z), 0);
    EXPECT_NEAR(z, ring.n / 2.0, 1e-6);
    std::vector<double> obj(ring.n, 0.0);
    ASSERT_EQ(VRNgetobj(e.handle, lp, obj.data(), 0, ring.n - 1), 0);
    for (double c : obj) ASSERT_EQ(c, 1.0);
    EXPECT_TRUE(five(e.env->params) == before);
    VRNfreeprob(e.handle, &lp);
  }
}

}  // namespace
