// Allocation failures in the solution queries: every call that takes work
// arrays is run with the client allocator failing its k-th request (once,
// then from k on) for k = 1, 2, ... until a run meets no failure. Each run
// answers as an undisturbed call does or with 1001, and leaves no block.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "factor/factor.h"
#include "solution_test_env.h"

namespace {

struct CallSolMemory {
  const char* name;
  std::function<int(SpxEnv&, VRNLP)> run;
};

void sweep(SpxEnv& e, VRNLP lp, const CallSolMemory& c) {
  const int64_t live = e.alloc.live;
  const int want = c.run(e, lp);
  int64_t points = 0;
  for (bool persistent : {false, true}) {
    for (int64_t k = 1;; ++k, ++points) {
      e.alloc.arm(k, persistent);
      const int rc = c.run(e, lp);
      const int64_t injected = e.alloc.injected;
      e.alloc.disarm();
      EXPECT_TRUE(rc == want || rc == 1001) << c.name << " k=" << k << " gave " << rc;
      EXPECT_EQ(e.alloc.live, live) << c.name << " k=" << k;
      if (injected == 0) break;
    }
  }
  EXPECT_GT(points, 0) << c.name << " allocates nothing";
  EXPECT_EQ(c.run(e, lp), want) << c.name << " after the sweep";
  SpxEnv::take(e.errors);
  SpxEnv::take(e.results);
}

double q[8];
int iq[8];

int quality_codes(SpxEnv& e, VRNLP lp, std::initializer_list<int> codes) {
  for (int code : codes) {
    if (int rc = VRNgetdblquality(e.handle, lp, q, code)) return rc;
  }
  return 0;
}

TEST(SolutionMemory, BasicSolutionQueries) {
  SpxEnv e;
  VRNLP lp = getter_model(1).load(e);
  scale_as_set(e, lp, 0);
  store_basis(e, lp, 2, false);
  double thr = 0.01;
  ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  double metrics[26];
  int flags[10];
  const CallSolMemory calls[] = {
      {"primal codes",
       [](SpxEnv& x, VRNLP p) {
         return quality_codes(x, p, {1, 2, 3, 11, 12, 23, 27});
       }},
      {"dual codes",
       [](SpxEnv& x, VRNLP p) {
         return quality_codes(x, p, {5, 6, 7, 15, 16, 25, 29});
       }},
      {"exact kappa", [](SpxEnv& x, VRNLP p) { return quality_codes(x, p, {51}); }},
      {"int codes",
       [](SpxEnv& x, VRNLP p) {
         for (int code : {1, 5, 11, 15}) {
           if (int rc = VRNgetintquality(x.handle, p, iq, code)) return rc;
         }
         return 0;
       }},
      {"rowinfeas of x",
       [](SpxEnv& x, VRNLP p) {
         const double v[4] = {1, 2, 3, 4};
         return VRNgetrowinfeas(x.handle, p, v, q, 0, 3);
       }},
      {"colinfeas",
       [](SpxEnv& x, VRNLP p) { return VRNgetcolinfeas(x.handle, p, nullptr, q, 0, 3); }},
      {"report", [](SpxEnv& x, VRNLP p) { return VRNEshowquality(x.handle, p, -1); }},
      {"metrics",
       [&](SpxEnv& x, VRNLP p) { return VRNEgetqualitymetrics(x.handle, p, -1, metrics, flags); }},
      {"histogram", [](SpxEnv& x, VRNLP p) { return VRNEgethist(x.handle, p, 'r', iq); }},
  };
  for (const CallSolMemory& c : calls) sweep(e, lp, c);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

TEST(SolutionMemory, BarrierSolutionQueries) {
  SpxEnv e;
  VRNLP lp = getter_model(-1).load(e);
  ASSERT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_INTERIOR), 0);
  vrnspxsoln* s = lp->sol;
  s->valid = 1;
  lp->status = 1;
  for (int j = 0; j < 5; ++j) s->x[j] = 0.5 * j;
  for (int i = 0; i < 4; ++i) {
    s->slack[i] = i - 1.0;
    s->pi[i] = 0.25 * i;
  }
  for (int j = 0; j < 4; ++j) s->dj[j] = 1.0 - j;
  const CallSolMemory calls[] = {
      {"barrier codes",
       [](SpxEnv& x, VRNLP p) {
         return quality_codes(x, p, {19, 21, 40, 41, 42, 15, 5});
       }},
      {"report", [](SpxEnv& x, VRNLP p) { return VRNEshowquality(x.handle, p, -1); }},
  };
  for (const CallSolMemory& c : calls) sweep(e, lp, c);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

double r[4][64];

// The sensitivity ranges of an optimal basis: both objective workers (few
// basic columns in the span, then many), bounds, rhs and row limits.
TEST(SolutionMemory, SensitivityRanges) {
  SpxEnv e;
  VRNLP lp = read_netlib(e, "afiro");
  ASSERT_EQ(VRNlpopt(e.handle, lp), 0);
  const int n = VRNgetnumcols(e.handle, lp);
  const int m = VRNgetnumrows(e.handle, lp);
  ASSERT_LE(n, 64);
  const CallSolMemory calls[] = {
      {"objsa by rows", [](SpxEnv& x, VRNLP p) { return VRNobjsa(x.handle, p, 0, 0, r[0], r[1]); }},
      {"objsa by columns",
       [&](SpxEnv& x, VRNLP p) { return VRNobjsa(x.handle, p, 0, n - 1, r[0], r[1]); }},
      {"boundsa",
       [&](SpxEnv& x, VRNLP p) {
         return VRNboundsa(x.handle, p, 0, n - 1, r[0], r[1], r[2], r[3]);
       }},
      {"rhssa", [&](SpxEnv& x, VRNLP p) { return VRNrhssa(x.handle, p, 0, m - 1, r[0], r[1]); }},
      {"rangesa",
       [&](SpxEnv& x, VRNLP p) {
         return VRNErangesa(x.handle, p, 0, m - 1, r[0], r[1], r[2], r[3]);
       }},
  };
  for (const CallSolMemory& c : calls) sweep(e, lp, c);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
