// Sensitivity ranges of right-hand sides, bounds, row limits and objective
// coefficients on a small LP whose ranges are worked out by hand, in four
// forms (as given, maximised, with its binding rows turned into 'G' rows,
// with one binding row ranged), scaled and unscaled; the statuses that
// refuse ranging; the solves the ranging makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factor/factor.h"
#include "simplex/spx_dispatch.h"
#include "solution_test_env.h"

namespace {

constexpr double kSensInf = 1e20;
constexpr double kThird = 1.0 / 3.0;

// min -x1 - x2 + x3 subject to
//   r0:   x1 + 2 x2 + x3 <= 4
//   r1: 3 x1 +   x2 + x3 <= 6
//   r2: 100 x1 + 100 x2  <= 1000
// with 0 <= x1, x2 <= 10, 0 <= x3 <= 5. The optimum x = (1.6, 1.2, 0)
// has r0 and r1 binding, B^-1 of (x1, x2) = [[-0.2, 0.4], [0.6, -0.2]],
// duals (-0.4, -0.2, 0) and the reduced cost of x3 1.6. Hence:
//   rhs of r0 moves x_B by (-0.2, 0.6) theta: x1 >= 0 and x2 >= 0 give
//   theta in [-2, 8]; r1 by (0.4, -0.2): [-4, 6]; r2 is slack by 720.
//   costs: the tableau rows of x1 (-0.2, 0.4, 0.2) and x2 (0.6, -0.2, 0.4)
//   against the reduced costs (0.4, 0.2, 1.6) of s0, s1, x3 give
//   c1 in [-3, -0.5], c2 in [-2, -1/3]; x3 keeps its sign up to c3 = -0.6.
//   the lower bound of x3 moves x_B by -(0.2, 0.4) theta and the slack of
//   r2 by 60 theta: theta in [-12, 3].
Model hand_model() {
  Model m;
  m.obj = {-1.0, -1.0, 1.0};
  m.rhs = {4.0, 6.0, 1000.0};
  m.sense = "LLL";
  m.cols = {{1.0, 3.0, 100.0}, {2.0, 1.0, 100.0}, {1.0, 1.0, 0.0}};
  m.lb = {0.0, 0.0, 0.0};
  m.ub = {10.0, 10.0, 5.0};
  return m;
}

using Triple = std::vector<double>;

struct Span {
  Triple low, high;
};

struct HandCase {
  const char* name;
  Model (*make)();
  Span rhs, obj, lower_limit, upper_limit;
};

Model maximised() {
  Model m = hand_model();
  m.objsen = -1;
  for (double& c : m.obj) c = -c;
  return m;
}

// r0 and r1 multiplied by -1 and written as 'G' rows.
Model greater_rows() {
  Model m = hand_model();
  m.sense = "GGL";
  for (int i = 0; i < 2; ++i) {
    m.rhs[i] = -m.rhs[i];
    for (auto& col : m.cols) col[i] = -col[i];
  }
  return m;
}

// r0 as 1 <= x1 + 2 x2 + x3 <= 4: its range column sits at its upper bound.
Model ranged_row() {
  Model m = hand_model();
  m.sense = "RLL";
  m.rhs[0] = 1.0;
  m.rng = {3.0, 0.0, 0.0};
  return m;
}

// The columns' bound ranges are the same in every form.
const Span kLowerBound = {{-kSensInf, -kSensInf, -12.0}, {1.6, 1.2, 3.0}};
const Span kUpperBound = {{1.6, 1.2, 0.0}, {kSensInf, kSensInf, kSensInf}};

const Span kRhs = {{2, 2, 280}, {12, 12, kSensInf}};
const Span kObj = {{-3, -2, -0.6}, {-0.5, -kThird, kSensInf}};
const Span kLowerLimit = {{-kSensInf, -kSensInf, -kSensInf}, {4, 6, 280}};
const Span kUpperLimit = {{2, 2, 280}, {12, 12, kSensInf}};

const HandCase kHandCases[] = {
    {"given", hand_model, kRhs, kObj, kLowerLimit, kUpperLimit},
    {"maximised",
     maximised,
     kRhs,
     {{0.5, kThird, -kSensInf}, {3, 2, 0.6}},
     kLowerLimit,
     kUpperLimit},
    {"greater_rows",
     greater_rows,
     {{-12, -12, 280}, {-2, -2, kSensInf}},
     kObj,
     {{-12, -12, -kSensInf}, {-2, -2, 280}},
     {{-4, -6, 280}, {kSensInf, kSensInf, kSensInf}}},
    {"ranged_row", ranged_row, {{-1, 2, 280}, {9, 12, kSensInf}}, kObj, kLowerLimit, kUpperLimit},
};

void expect_triple(const Triple& got, const Triple& want, const std::string& what) {
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(got[k], want[k], 1e-9 * (1.0 + fabs(want[k]))) << what << "[" << k << "]";
  }
}

void expect_span(const Triple& low, const Triple& high, const Span& want, const std::string& what) {
  expect_triple(low, want.low, what + " low");
  expect_triple(high, want.high, what + " high");
}

struct HandParam {
  const HandCase* c;
  int scaind;
};

class HandRanges : public ::testing::TestWithParam<HandParam> {};

TEST_P(HandRanges, MatchTheRangesWorkedOutByHand) {
  const HandCase& c = *GetParam().c;
  SpxEnv e;
  VRNENV env = e.handle;
  VRNLP lp = c.make().load(e);
  ASSERT_EQ(VRNsetintparam(env, VRN_PARAM_SCAIND, GetParam().scaind), 0);
  ASSERT_EQ(VRNlpopt(env, lp), 0);
  ASSERT_EQ(VRNgetstat(env, lp), 1);
  Triple a(3), b(3), p(3), q(3);
  ASSERT_EQ(VRNrhssa(env, lp, 0, 2, a.data(), b.data()), 0);
  expect_span(a, b, c.rhs, "rhs");
  ASSERT_EQ(VRNobjsa(env, lp, 0, 2, a.data(), b.data()), 0);
  expect_span(a, b, c.obj, "obj");
  ASSERT_EQ(VRNboundsa(env, lp, 0, 2, a.data(), b.data(), p.data(), q.data()), 0);
  expect_span(a, b, kLowerBound, "lower bound");
  expect_span(p, q, kUpperBound, "upper bound");
  ASSERT_EQ(VRNErangesa(env, lp, 0, 2, a.data(), b.data(), p.data(), q.data()), 0);
  expect_span(a, b, c.lower_limit, "lower limit");
  expect_span(p, q, c.upper_limit, "upper limit");
  // A sub-span writes from the first element and only its own entries.
  Triple one(2, -7.0), two(2, -7.0);
  ASSERT_EQ(VRNrhssa(env, lp, 1, 1, one.data(), two.data()), 0);
  EXPECT_NEAR(one[0], c.rhs.low[1], 1e-9);
  EXPECT_EQ(one[1], -7.0);
  ASSERT_EQ(VRNLobjsa(env, lp, 2, 2, one.data(), two.data()), 0);
  EXPECT_NEAR(one[0], c.obj.low[2], 1e-9);
  EXPECT_EQ(two[1], -7.0);
  EXPECT_EQ(e.errors, "");
  EXPECT_EQ(VRNfreeprob(env, &lp), 0);
}

std::vector<HandParam> hand_params() {
  std::vector<HandParam> out;
  for (const HandCase& c : kHandCases) {
    out.push_back({&c, -1});
    out.push_back({&c, 0});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Forms, HandRanges, ::testing::ValuesIn(hand_params()),
                         [](const auto& info) {
                           return std::string(info.param.c->name) +
                                  (info.param.scaind == 0 ? "_scaled" : "_unscaled");
                         });

// ---- Statuses ----

using Call = int (*)(VRNENV, VRNLP, int, int);

double g_out[4][8];

const struct NamedCall {
  const char* name;
  Call call;
  bool columns;
} kCalls[] = {
    {"rhssa",
     [](VRNENV e, VRNLP lp, int b, int x) { return VRNrhssa(e, lp, b, x, g_out[0], g_out[1]); },
     false},
    {"objsa",
     [](VRNENV e, VRNLP lp, int b, int x) { return VRNobjsa(e, lp, b, x, g_out[0], g_out[1]); },
     true},
    {"boundsa",
     [](VRNENV e, VRNLP lp, int b, int x) {
       return VRNboundsa(e, lp, b, x, g_out[0], g_out[1], g_out[2], g_out[3]);
     },
     true},
    {"rangesa",
     [](VRNENV e, VRNLP lp, int b, int x) {
       return VRNErangesa(e, lp, b, x, g_out[0], g_out[1], g_out[2], g_out[3]);
     },
     false},
};

TEST(SensitivityStatus, SpansOutsideTheModelOrReversedGive1200) {
  SpxEnv e;
  VRNLP lp = hand_model().load(e);
  for (const NamedCall& c : kCalls) {
    EXPECT_EQ(c.call(e.handle, lp, 0, 0), 1217) << c.name << " before any solve";
  }
  ASSERT_EQ(VRNlpopt(e.handle, lp), 0);
  const struct { int begin, end; } spans[] = {{2, 1}, {-1, 0}, {0, 3}, {3, 3}};
  for (const NamedCall& c : kCalls) {
    for (const auto& s : spans) {
      EXPECT_EQ(c.call(e.handle, lp, s.begin, s.end), 1200)
          << c.name << " " << s.begin << ".." << s.end;
    }
    EXPECT_EQ(c.call(e.handle, lp, 0, 2), 0) << c.name;
  }
  EXPECT_NE(e.errors.find(error_line(1200)), std::string::npos);
  double a[3], b[3];
  EXPECT_EQ(VRNboundsa(e.handle, lp, 0, 2, a, nullptr, nullptr, b), 1004);
  EXPECT_EQ(VRNboundsa(e.handle, lp, 0, 2, nullptr, nullptr, nullptr, nullptr), 1004);
  EXPECT_EQ(VRNboundsa(e.handle, lp, 0, 2, nullptr, nullptr, a, b), 0) << "the upper pair alone";
  EXPECT_EQ(VRNErangesa(e.handle, lp, 0, 2, a, b, a, nullptr), 1004);
  EXPECT_EQ(VRNrhssa(e.handle, lp, 0, 2, a, nullptr), 1004);
  // A column status outside 0..3 is named once, with the column.
  lp->sol->stat[2] = 7;
  SpxEnv::take(e.errors);
  EXPECT_EQ(VRNboundsa(e.handle, lp, 2, 2, a, b, nullptr, nullptr), 1253);
  EXPECT_EQ(e.errors, "VARNO Error  1253: Invalid status entry 2 for basis specification.\n");
  lp->sol->stat[2] = 0;
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// The status gate on the stored solution: an infeasible status from the
// primal simplex (its phase-1 basis, marked primal infeasible) is ranged by
// the primal ranges only.
TEST(SensitivityStatus, InfeasibleBasesAreRangedOnlyFromThePrimalSimplex) {
  SpxEnv e;
  VRNENV env = e.handle;
  VRNLP lp = hand_model().load(e);
  double a[3], b[3], c[3], d[3], a2[3], b2[3];
  ASSERT_EQ(VRNsetintparam(env, VRN_PARAM_SCAIND, -1), 0);  // basic values as given
  ASSERT_EQ(VRNprimopt(env, lp), 0);
  ASSERT_EQ(lp->sol->kind, VRN_SOL_PRIMAL);
  ASSERT_EQ(VRNrhssa(env, lp, 0, 2, a, b), 0);
  lp->status = 3;
  lp->sol->primal_feasible = 0;
  // Every basic value within its bounds: the table for infeasible bases
  // gives the same limits.
  EXPECT_EQ(VRNrhssa(env, lp, 0, 2, a2, b2), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a2[i], a[i]) << i;
    EXPECT_EQ(b2[i], b[i]) << i;
  }
  EXPECT_EQ(VRNboundsa(env, lp, 0, 2, a, b, c, d), 0);
  EXPECT_EQ(VRNErangesa(env, lp, 0, 2, a, b, c, d), 0);
  EXPECT_EQ(VRNobjsa(env, lp, 0, 2, a, b), 1260);
  // x1 at -1, below its lower bound, stays on that side: moving the rhs of
  // r0 by theta moves it by -0.2 theta, so only theta >= -5 binds it, and
  // x2 = 1.2 + 0.6 theta >= 0 wins; upward x2 <= 10 ends at theta = 44/3.
  int head[3];
  ASSERT_EQ(VRNgetbhead(env, lp, head, nullptr), 0);
  for (int p = 0; p < 3; ++p) {
    if (head[p] == 0) lp->sol->xb[p] = -1.0;
  }
  ASSERT_EQ(VRNrhssa(env, lp, 0, 0, a, b), 0);
  EXPECT_NEAR(a[0], 2.0, 1e-9);
  EXPECT_NEAR(b[0], 4.0 + 44.0 / 3.0, 1e-9);
  // Without a factor the status decides first for the objective ranges.
  factor_free(e.env, lp);
  ASSERT_FALSE(lp_has_factor(lp));
  EXPECT_EQ(VRNobjsa(env, lp, 0, 2, a, b), 1260);
  EXPECT_EQ(VRNrhssa(env, lp, 0, 2, a, b), 1258);
  // Dual simplex: its infeasible or unbounded status comes before the
  // primal side is final.
  ASSERT_EQ(VRNdualopt(env, lp), 0);
  ASSERT_EQ(lp->sol->kind, VRN_SOL_DUAL);
  for (int status : {2, 3}) {
    lp->status = status;
    for (const NamedCall& call : kCalls) {
      EXPECT_EQ(call.call(env, lp, 0, 0), 1260) << call.name << " " << status;
    }
  }
  EXPECT_NE(e.errors.find(error_line(1260)), std::string::npos);
  EXPECT_EQ(VRNfreeprob(env, &lp), 0);
}

// ---- Solves ----

int g_ftrans = 0;
int g_btrans = 0;
const vrnspxfactorops* g_builtin = nullptr;

int32_t counted_ftran(vrnfactor* f, vrnidxvec* out, const vrnsvec* in, detclock* ticks) {
  ++g_ftrans;
  return g_builtin->ftran_sparse(f, out, in, ticks);
}
void counted_btran(vrnfactor* f, vrnsvec* out, const vrnsvec* in, detclock* ticks) {
  ++g_btrans;
  g_builtin->btran_sparse(f, out, in, ticks);
}
// A solve whose result keeps no entry.
int32_t empty_ftran(vrnfactor*, vrnidxvec*, const vrnsvec*, detclock*) { return 0; }

// Installs a copy of the factor copy's table in force with the given
// sparse solves for as long as it lives.
struct SolveSpy {
  int copy;
  vrnspxfactorops ops;
  const vrnspxfactorops* before;
  SolveSpy(VRNLP lp, decltype(vrnspxfactorops::ftran_sparse) ftran) {
    copy = spx_factor_copy(lp->factor);
    g_builtin = spx_factor_ops_install(copy, nullptr);
    ops = *g_builtin;
    ops.ftran_sparse = ftran;
    ops.btran_sparse = counted_btran;
    before = spx_factor_ops_install(copy, &ops);
    g_ftrans = g_btrans = 0;
  }
  ~SolveSpy() { spx_factor_ops_install(copy, before); }
};

TEST(SensitivitySolves, OneSolvePerRangedDatumAndNoneForPairsNotAsked) {
  SpxEnv e;
  VRNENV env = e.handle;
  VRNLP lp = hand_model().load(e);
  ASSERT_EQ(VRNlpopt(env, lp), 0);
  SolveSpy spy(lp, counted_ftran);
  double a[3], b[3], c[3], d[3];
  // x1, x2 basic, x3 at its lower bound: only x3's lower bound needs B^-1 a_3.
  ASSERT_EQ(VRNboundsa(env, lp, 0, 2, nullptr, nullptr, c, d), 0);
  EXPECT_EQ(g_ftrans, 0) << "upper pair of a column at its lower bound";
  EXPECT_EQ(c[2], 0.0);
  EXPECT_EQ(d[2], kSensInf);
  ASSERT_EQ(VRNboundsa(env, lp, 0, 2, a, b, nullptr, nullptr), 0);
  EXPECT_EQ(g_ftrans, 1);
  EXPECT_NEAR(a[2], -12.0, 1e-9);
  g_ftrans = 0;
  ASSERT_EQ(VRNrhssa(env, lp, 0, 2, a, b), 0);
  EXPECT_EQ(g_ftrans, 3);
  // r2's slack is basic: its limits need no solve.
  g_ftrans = 0;
  ASSERT_EQ(VRNErangesa(env, lp, 2, 2, a, b, c, d), 0);
  EXPECT_EQ(g_ftrans, 0);
  EXPECT_EQ(VRNfreeprob(env, &lp), 0);
}

TEST(SensitivitySolves, ASolveWithoutEntriesLeavesTheRangeUnlimited) {
  SpxEnv e;
  VRNENV env = e.handle;
  VRNLP lp = hand_model().load(e);
  ASSERT_EQ(VRNlpopt(env, lp), 0);
  SolveSpy spy(lp, empty_ftran);
  double a[3], b[3], c[3], d[3];
  ASSERT_EQ(VRNrhssa(env, lp, 0, 2, a, b), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a[i], -kSensInf) << i;
    EXPECT_EQ(b[i], kSensInf) << i;
  }
  ASSERT_EQ(VRNboundsa(env, lp, 2, 2, a, b, c, d), 0);
  EXPECT_EQ(a[0], -kSensInf);
  EXPECT_EQ(b[0], 5.0) << "the lower bound's range ends at the upper bound";
  EXPECT_EQ(VRNfreeprob(env, &lp), 0);
}

// The objective worker follows the number of basic columns in the span: up
// to m/4 one BTRAN per basic column, beyond it one FTRAN per nonbasic
// candidate; both give the same ranges.
TEST(SensitivitySolves, ObjectiveWorkerByTheBasicColumnsInTheSpan) {
  SpxEnv e;
  VRNENV env = e.handle;
  // Eight rows: the hand model's three and x4 <= 9, 10, 11, 12, 13. With
  // c4 = -1, x4 = 9 is basic, the slack of x4 <= 9 is nonbasic with reduced
  // cost 1, so c4 keeps the basis up to 0.
  Model m = hand_model();
  m.sense = "LLLLLLLL";
  m.rhs = {4.0, 6.0, 1000.0, 9.0, 10.0, 11.0, 12.0, 13.0};
  for (auto& col : m.cols) col.resize(8, 0.0);
  m.cols.push_back({0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0});
  m.obj.push_back(-1.0);
  m.lb.push_back(0.0);
  m.ub.push_back(20.0);
  VRNLP lp = m.load(e);
  ASSERT_EQ(VRNlpopt(env, lp), 0);
  ASSERT_EQ(VRNgetstat(env, lp), 1);
  SolveSpy spy(lp, counted_ftran);
  const struct {
    int end, btrans, ftrans;
  } spans[] = {{2, 2, 0}, {3, 0, 4}};  // m/4 = 2 basic columns, then 3
  for (const auto& span : spans) {
    double a[4], b[4];
    g_btrans = g_ftrans = 0;
    ASSERT_EQ(VRNobjsa(env, lp, 0, span.end, a, b), 0);
    EXPECT_EQ(g_btrans, span.btrans) << span.end;
    EXPECT_EQ(g_ftrans, span.ftrans) << span.end;
    expect_span({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, kObj, "obj");
    if (span.end == 3) {
      EXPECT_EQ(a[3], -kSensInf);
      EXPECT_NEAR(b[3], 0.0, 1e-12);
    }
  }
  EXPECT_EQ(VRNfreeprob(env, &lp), 0);
}

}  // namespace
