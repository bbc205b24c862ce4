// Progress values of legacy callbacks through VRNgetcallbackinfo: which
// optimiser answers which code, counters narrowed into an int, the limits
// every optimiser shares, and the environment check.
#include <gtest/gtest.h>
#include <string.h>

#include "callback_fixture.h"
#include "params/callback.h"
#include "params/limit.h"

namespace {

TEST(CallbackInfo, CountersTooLargeForAnIntAreSaturated) {
  CallbackEnv e;
  vrnspxsoln sol{};
  sol.cross[0] = 3000000000LL;  // primal pushes
  sol.cross[3] = 12;            // dual exchanges
  e.lp->sol = &sol;
  int value = 0;
  EXPECT_EQ(VRNgetcallbackinfo(e.handle, e.lp, 4, 8, &value), 1810);
  EXPECT_EQ(value, 2147483647);
  long long wide = 0;
  EXPECT_EQ(VRNLgetcallbackinfo(e.handle, e.lp, 5, 21, &wide), 0);
  EXPECT_EQ(wide, 3000000000LL);
  EXPECT_EQ(VRNgetcallbackinfo(e.handle, e.lp, 5, 11, &value), 0);
  EXPECT_EQ(value, 12);
  e.lp->sol = nullptr;
  EXPECT_EQ(VRNgetcallbackinfo(e.handle, e.lp, 4, 9, &value), 1006);
  EXPECT_TRUE(e.errors.empty()) << e.errors;
}

struct BadCode {
  int wherefrom, which, status;
};
constexpr BadCode kBadCodes[] = {
    {0, 7, 1003},    // no optimiser calls from 0
    {12, 7, 1003},   // nor from 12
    {1, 2, 1003},    // the primal simplex has no dual objective
    {2, 1, 1003},    // the dual simplex has no primal objective
    {3, 17, 1003},   // the network optimiser hands no problem
    {7, 7, 1003},    // presolve counts no iterations
    {10, 17, 1003},  // the tuning tool hands no problem
    {1, 7, 1006},    // a known code whose record the problem lacks
    {7, 13, 1006},   // presolve's counters without a presolve record
};

TEST(CallbackInfo, UnknownCodesAndMissingRecords) {
  CallbackEnv e;
  for (const BadCode& c : kBadCodes) {
    double out = 0;
    EXPECT_EQ(VRNgetcallbackinfo(e.handle, e.lp, c.wherefrom, c.which, &out), c.status)
        << "wherefrom " << c.wherefrom << " which " << c.which;
  }
}

TEST(CallbackInfo, LimitsAndTheProblemOfEveryOptimiser) {
  CallbackEnv e;
  vrnlimit snap{};
  limit_snapshot(e.env, &snap);
  double d = 0;
  ASSERT_EQ(VRNgetcallbackinfo(e.handle, e.lp, 2, 19, &d), 0);
  EXPECT_EQ(d, snap.deadline);
  ASSERT_EQ(VRNgetcallbackinfo(e.handle, e.lp, 6, 28, &d), 0);
  EXPECT_EQ(d, snap.start_time);
  void* p = nullptr;
  ASSERT_EQ(VRNgetcallbackinfo(e.handle, e.lp, 1, 17, &p), 0);
  EXPECT_EQ(p, e.lp);
}

TEST(CallbackInfo, TuningRecordWords) {
  CallbackEnv e;
  tuning_cb_record rec{0.25, 3.5, 70.0, 41, 42};
  double d = 0;
  long long l = 0;
  ASSERT_EQ(VRNgetcallbackinfo(e.handle, &rec, 10, 18, &d), 0);
  EXPECT_EQ(d, 0.25);
  ASSERT_EQ(VRNgetcallbackinfo(e.handle, &rec, 10, 27, &d), 0);
  EXPECT_EQ(d, 70.0);
  ASSERT_EQ(VRNgetcallbackinfo(e.handle, &rec, 10, 29, &l), 0);
  EXPECT_EQ(l, 42);
}

TEST(CallbackInfo, EnvironmentCheckComesFirst) {
  CallbackEnv e, other;
  double d = 0;
  EXPECT_EQ(VRNgetcallbackinfo(nullptr, e.lp, 1, 19, &d), 1002);
  EXPECT_EQ(VRNgetcallbackinfo(other.handle, e.lp, 1, 19, &d), 1806);
  e.env->context_level = 1;  // an informational callback runs
  EXPECT_EQ(VRNgetcallbackinfo(e.handle, e.lp, 1, 19, &d), 1804);
  EXPECT_EQ(VRNgetcallbackinfo(e.handle, e.lp, 1, 17, nullptr), 1804);
  e.env->context_level = 0;
  EXPECT_EQ(VRNgetcallbackinfo(e.handle, e.lp, 1, 19, nullptr), 1004);
  EXPECT_TRUE(e.errors.empty() && other.errors.empty());
}

}  // namespace
