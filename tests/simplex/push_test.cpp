// The primal superbasic push on hand-built bases: an empty list does
// nothing, a free superbasic variable goes to zero, a bounded one to its
// nearer bound, a blocked one into the basis; the elapsed-time line comes
// only at a thousandth iteration at least 1000 after the loop's start, and
// only when the timer is due.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../solution/solution_test_env.h"
#include "factor/factor.h"
#include "problem/lp_solget.h"
#include "runtime/timer.h"
#include "simplex/spx_basis.h"
#include "spx_test_env.h"

namespace {

// One 'L' row, sum of a_j x_j <= rhs, its slack basic.
struct PushFixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  PushFixture(const std::vector<double>& a, const std::vector<double>& lb,
              const std::vector<double>& ub, double rhs,
              const std::vector<std::pair<int, double>>& superbasic) {
    Model m;
    m.rhs = {rhs};
    m.sense = "L";
    for (size_t j = 0; j < a.size(); ++j) {
      m.obj.push_back(0.0);
      m.cols.push_back({a[j]});
    }
    m.lb = lb;
    m.ub = ub;
    lp = m.load(e);
    const int n = static_cast<int>(a.size());
    std::vector<int> stat(n + 1, 0);
    stat[n] = 1;
    for (const auto& sb : superbasic) stat[sb.first] = 3;
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    install_basis(e, lp, VRN_SOL_PRIMAL, {n}, stat, {}, superbasic);
    lp->status = 0;
    EXPECT_EQ(spx_build_bhead_posmap(e.env, lp), 0);
    double thr = 0.01;
    EXPECT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
    EXPECT_EQ(rowmat_build(e.env, lp), 0);
  }
  ~PushFixture() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  int64_t iterations() const { return lp->sol->counters[VRN_SOLCNT_SIMPLEX]; }
};

TEST(PrimalPush, EmptyListDoesNothing) {
  PushFixture f({1.0, 0.5}, {0.0, -1e30}, {5.0, 1e30}, 10.0, {});
  EXPECT_EQ(spx_primal_push(f.e.env, f.lp, nullptr, -1e75), 0);
  EXPECT_EQ(f.iterations(), 0);
  EXPECT_EQ(f.lp->sol->kind, VRN_SOL_PRIMAL);
  EXPECT_EQ(f.lp->status, 0);
  EXPECT_EQ(SpxEnv::take(f.e.results), "");
}

struct PushCase {
  const char* name;
  double a;  // the pushed column's coefficient
  double lb, ub, value;
  double rhs;
  int status;    // the pushed column's status after the push
  double slack;  // the basic slack after it (when the column stays nonbasic)
};

const PushCase kPushes[] = {
    // Free at -3: toward zero, nothing blocks within 3.
    {"free_to_zero", 0.5, -1e30, 1e30, -3.0, 10.0, 3, 10.0},
    // Bounded [0, 4] at 1: to the nearer bound 0.
    {"nearer_lower", 2.0, 0.0, 4.0, 1.0, 10.0, 0, 10.0},
    // At 3 of [0, 4]: to 4.
    {"nearer_upper", 2.0, 0.0, 4.0, 3.0, 10.0, 2, 2.0},
    // At 4 of [0, 7] toward 7 the slack (10 - 2*4 = 2) blocks at 5: the
    // column enters.
    {"blocked_enters", 2.0, 0.0, 7.0, 4.0, 10.0, 1, 0.0},
};

TEST(PrimalPush, EachVariableEndsAtABoundOrBasic) {
  for (const PushCase& c : kPushes) {
    PushFixture f({1.0, c.a}, {0.0, c.lb}, {5.0, c.ub}, c.rhs, {{1, c.value}});
    ASSERT_EQ(spx_primal_push(f.e.env, f.lp, nullptr, -1e75), 0) << c.name;
    const vrnspxsoln* s = f.lp->sol;
    EXPECT_EQ(s->psb.length, 0) << c.name;
    EXPECT_EQ(s->stat[1], c.status) << c.name;
    EXPECT_EQ(f.iterations(), 1) << c.name;
    if (c.status == 1) {
      EXPECT_EQ(s->head[0], 1) << c.name;
      EXPECT_NEAR(s->xb[0], 5.0, 1e-12) << c.name;  // 10 / 2
    } else {
      EXPECT_NEAR(s->xb[0], c.slack, 1e-12) << c.name;
    }
    EXPECT_EQ(s->kind, VRN_SOL_PRIMAL) << c.name;
    // A push after a primal run logs as the primal simplex: the summary
    // line at its first iteration.
    const std::string said = SpxEnv::take(f.e.results);
    EXPECT_EQ(said.rfind("\nIteration log . . .\nIteration:     1    Objective     = ", 0), 0u)
        << c.name << ": " << said;
  }
}

struct TimerCase {
  const char* name;
  int64_t start;  // iteration count at entry
  bool due;       // the timer's mark far back
  int display;
  bool printed;
};

const TimerCase kTimerCases[] = {
    {"from_zero_due", 0, true, 1, true},
    {"from_zero_not_due", 0, false, 1, false},
    {"from_500_due", 500, true, 1, false},
    {"display_off", 0, true, 0, false},
};

TEST(PrimalPush, ElapsedTimeLineOnlyWhenDue) {
  constexpr int kCols = 1000;
  for (const TimerCase& c : kTimerCases) {
    std::vector<double> a(kCols, 1e-3), lb(kCols, 0.0), ub(kCols, 1.0);
    std::vector<std::pair<int, double>> sb;
    for (int j = 0; j < kCols; ++j) sb.push_back({j, 0.5});
    PushFixture f(a, lb, ub, 1e6, sb);
    ASSERT_EQ(VRNsetintparam(f.e.handle, VRN_PARAM_SIMDISPLAY, c.display), 0);
    f.lp->sol->counters[VRN_SOLCNT_SIMPLEX] = c.start;
    vrntimer timer;
    timer_init(&timer);
    timer_start(f.e.env, &timer);
    timer.mark = c.due ? -1e9 : 1e18;
    ASSERT_EQ(spx_primal_push(f.e.env, f.lp, &timer, -1e75), 0) << c.name;
    EXPECT_EQ(f.iterations(), c.start + kCols) << c.name;
    EXPECT_EQ(f.lp->sol->psb.length, 0) << c.name;
    const std::string said = SpxEnv::take(f.e.results);
    const bool printed = said.find("Elapsed time = ") != std::string::npos &&
                         said.find(" ticks, 1000 iterations)\n") != std::string::npos;
    EXPECT_EQ(printed, c.printed) << c.name << ": " << said;
    if (c.display == 0) EXPECT_EQ(said, "") << c.name;
  }
}

}  // namespace

namespace {

// One 'L' row x + y <= 10, x basic at 10 with a listed dual value, y and
// the slack nonbasic at 0.
struct DualPushFixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  explicit DualPushFixture(const std::vector<std::pair<int, double>>& dual_values) {
    Model m;
    m.rhs = {10.0};
    m.sense = "L";
    m.obj = {1.0, 1.0};
    m.cols = {{1.0}, {1.0}};
    m.lb = {0.0, 0.0};
    m.ub = {20.0, 20.0};
    lp = m.load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    install_basis(e, lp, VRN_SOL_DUAL, {0}, {1, 0, 0}, {}, {});
    lp->status = 0;
    for (const auto& [pos, value] : dual_values) {
      EXPECT_EQ(mapvec_set(e.env, &lp->sol->dsb, pos, value), 0);
    }
    lp->sol->lbb[0] = 0.0;
    lp->sol->ubb[0] = 20.0;
    EXPECT_EQ(spx_build_bhead_posmap(e.env, lp), 0);
    double thr = 0.01;
    EXPECT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
    EXPECT_EQ(rowmat_build(e.env, lp), 0);
  }
  ~DualPushFixture() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
};

TEST(DualPush, EmptyListDoesNothing) {
  DualPushFixture f({});
  EXPECT_EQ(spx_dual_push(f.e.env, f.lp, nullptr, -1e75), 0);
  EXPECT_EQ(f.lp->sol->counters[VRN_SOLCNT_SIMPLEX], 0);
  EXPECT_EQ(f.lp->sol->kind, VRN_SOL_DUAL);
  EXPECT_EQ(f.lp->sol->head[0], 0);
  EXPECT_EQ(SpxEnv::take(f.e.results), "");
}

// A non-negative value: x leaves at its lower bound and the slack enters at
// 10. A negative one: x cannot reach its upper bound (nothing nonbasic may
// decrease), so the entry is released and x stays basic.
TEST(DualPush, ListedPositionsLeaveOrAreReleased) {
  struct Case {
    double value;
    int basic;     // variable basic at position 0 afterwards
    int x_status;  // x's status afterwards
  };
  for (const Case& c : {Case{1.0, 2, 0}, Case{-1.0, 0, 1}}) {
    DualPushFixture f({{0, c.value}});
    ASSERT_EQ(spx_dual_push(f.e.env, f.lp, nullptr, -1e75), 0) << c.value;
    const vrnspxsoln* s = f.lp->sol;
    EXPECT_EQ(s->dsb.length, 0) << c.value;
    EXPECT_EQ(s->kind, VRN_SOL_DUAL) << c.value;
    EXPECT_EQ(s->head[0], c.basic) << c.value;
    EXPECT_EQ(s->stat[0], c.x_status) << c.value;
    EXPECT_NEAR(s->xb[0], 10.0, 1e-12) << c.value;
    EXPECT_EQ(f.lp->status, 0) << c.value;
  }
}

}  // namespace
