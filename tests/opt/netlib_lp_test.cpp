// The netlib models solved through the public interface by VRNlpopt,
// VRNdualopt and VRNprimopt: status 1, the objective against the reference
// of data/netlib/README.md, and the returned x, pi, slack and dj checked
// against the model read back from the problem (an optimality check written
// here in long double, independent of the solver). Two runs of the same
// solve repeat their iteration count and deterministic time. The small
// models run by default (but for a few named below); VARNO_NETLIB_FULL=1
// runs all 90. The same models solve again by VRNlpopt with the factor in
// extended precision from the start (hidden parameter 1093 = 1), and each
// simplex once more with the other method's pass at its first chance
// (hidden parameter 1096 = 1). A set of them solves once more from the
// first solve's values given as a start without a basis.
#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>

#include <ctype.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "user_model_check.h"
#include "varno.h"

namespace {

constexpr int64_t kSmallNonzeros = 6000;
constexpr long double kTol = 1e-6L;
constexpr double kInf = 1e20;

struct Reference {
  std::string model;
  int64_t nonzeros;
  double objective;
};

void PrintTo(const Reference& r, std::ostream* os) { *os << r.model; }

// The instance table of the README: | name | rows | cols | nonzeros | ref | ...
std::vector<Reference> read_references() {
  std::ifstream in(std::string(VARNO_MODEL_DATA_DIR) + "/netlib/README.md");
  std::vector<Reference> refs;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 2 || line[0] != '|' || line.find("---") != std::string::npos) continue;
    std::vector<std::string> cells;
    std::stringstream ss(line.substr(1));
    std::string cell;
    while (std::getline(ss, cell, '|')) {
      const size_t a = cell.find_first_not_of(' ');
      const size_t b = cell.find_last_not_of(' ');
      cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    if (cells.size() < 5 || cells[0] == "instance") continue;
    refs.push_back({cells[0], atoll(cells[3].c_str()), atof(cells[4].c_str())});
  }
  return refs;
}

// Small models left to the by-hand run: they take a second or more over all
// runs. (grow7 stays in: the dual's final x once missed an equality row by
// 2.8e-6 on the user's model, with status 1, before its basic values were
// refined.)
const char* const kByHandOnly[] = {"grow15", "modszk1", "stair", "etamacro"};

bool by_hand_only(const std::string& model) {
  for (const char* name : kByHandOnly) {
    if (model == name) return true;
  }
  return false;
}

std::vector<Reference> selected() {
  const char* full = getenv("VARNO_NETLIB_FULL");
  const bool all = full != nullptr && full[0] == '1';
  std::vector<Reference> out;
  for (const Reference& r : read_references()) {
    if (all || (r.nonzeros <= kSmallNonzeros && !by_hand_only(r.model))) out.push_back(r);
  }
  return out;
}

// The model as the problem holds it.
using Model = usercheck::UserModel;

struct Kkt {
  long double primal = 0, dual = 0, gap = 0, dj_error = 0, slack_error = 0;
};

// Violations of the optimality conditions in minimisation form: primal
// bounds and rows, reduced costs c - A'pi (as reported and as recomputed),
// their signs at the bounds, row duals by the active side, and the gap
// between c'x and the dual objective.
Kkt kkt_check(const Model& mo, const std::vector<double>& x, const std::vector<double>& pi,
              const std::vector<double>& slack, const std::vector<double>& dj) {
  Kkt k;
  const long double s = mo.objsen;
  std::vector<long double> act(mo.m, 0.0L), atpi(mo.n, 0.0L);
  long double primal_obj = 0, dual_obj = 0;
  for (int j = 0; j < mo.n; ++j) {
    for (int p = mo.beg[j]; p < mo.beg[j + 1]; ++p) {
      act[mo.ind[p]] += static_cast<long double>(mo.val[p]) * x[j];
      atpi[j] += static_cast<long double>(mo.val[p]) * pi[mo.ind[p]];
    }
    primal_obj += s * mo.obj[j] * static_cast<long double>(x[j]);
  }
  auto worse = [](long double* into, long double v) {
    if (v > *into) *into = v;
  };
  for (int j = 0; j < mo.n; ++j) {
    const long double l = mo.lb[j], u = mo.ub[j];
    if (mo.lb[j] > -kInf) worse(&k.primal, l - x[j]);
    if (mo.ub[j] < kInf) worse(&k.primal, x[j] - u);
    const long double d = mo.obj[j] - atpi[j];
    worse(&k.dj_error, fabsl(d - dj[j]));
    const long double dm = s * d;  // minimisation form
    // A positive reduced cost wants the lower bound, a negative one the upper.
    if (dm > 0) {
      if (mo.lb[j] <= -kInf) worse(&k.dual, dm);
      else dual_obj += dm * l;
    } else if (dm < 0) {
      if (mo.ub[j] >= kInf) worse(&k.dual, -dm);
      else dual_obj += dm * u;
    }
  }
  for (int i = 0; i < mo.m; ++i) {
    long double lo, hi;
    mo.row_bounds(i, &lo, &hi);
    worse(&k.primal, lo - act[i]);
    worse(&k.primal, act[i] - hi);
    if (mo.sense[i] != 'R') worse(&k.slack_error, fabsl(mo.rhs[i] - act[i] - slack[i]));
    const long double y = s * pi[i];  // minimisation form: >= 0 binds the lower side
    if (y > 0) {
      if (lo <= -INFINITY) worse(&k.dual, y);
      else dual_obj += y * lo;
    } else if (y < 0) {
      if (hi >= INFINITY) worse(&k.dual, -y);
      else dual_obj += y * hi;
    }
  }
  k.gap = fabsl(primal_obj - dual_obj) / (1.0L + fabsl(primal_obj));
  return k;
}

using Solve = int (*)(CVRNENVptr, VRNLP);
struct Method {
  const char* name;
  Solve solve;
  int32_t pass_rule;  // internal parameter 1096: when the other method's pass runs
};
// Each simplex once more with the other method's pass at the first chance.
const Method kMethods[] = {{"lpopt", VRNlpopt, 0},
                           {"dualopt", VRNdualopt, 0},
                           {"primopt", VRNprimopt, 0},
                           {"dualopt, primal pass", VRNdualopt, 1},
                           {"primopt, dual pass", VRNprimopt, 1}};

struct SolveRun {
  int rc = -1, status = 0, iterations = 0;
  double objective = 0, ticks = 0;
  // VRNgetobjval's answer and the objective of the returned x (c'x plus the
  // objective constant, in long double): a kept objective that is not the
  // objective of the final point once passed as an optimum.
  double objval = 0;
  long double cx = 0;
  std::vector<double> x, pi, slack, dj;
};

// A start of primal values (and with duals, reduced costs and row duals)
// taken from an earlier run, given with no basis. Moved, the start leaves
// the optimum: each column halfway to 0 plus (j mod 3) / 2, kept in its
// bounds, the duals halved and no row values, so that many columns start
// off their bounds.
struct Start {
  const SolveRun* from = nullptr;
  bool duals = false;
  bool moved = false;
};

void move_start(const Model& mo, SolveRun* s) {
  for (int j = 0; j < mo.n; ++j) {
    const double v = 0.5 * s->x[j] + 0.5 * (j % 3);
    s->x[j] = fmin(fmax(v, mo.lb[j]), mo.ub[j]);
    s->dj[j] *= 0.5;
  }
  for (double& y : s->pi) y *= 0.5;
}

SolveRun solve_once(const Reference& ref, const Method& method, bool keep_values, Kkt* kkt,
                    int extended = 0, int dual_pricing = -1, Start start = {}) {
  SolveRun run;
  int status = 0;
  VRNENV env = VRNopenVARNO(&status);
  EXPECT_NE(env, nullptr);
  VRNLP lp = VRNcreateprob(env, &status, ref.model.c_str());
  const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + ref.model + ".mps.gz";
  EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_THREADS, 1), 0);
  EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_SIMDISPLAY, 0), 0);
  EXPECT_EQ(VRNsetintparam(env, 1096, method.pass_rule), 0);
  EXPECT_EQ(VRNsetintparam(env, 1093, extended), 0);
  if (dual_pricing >= 0) EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_DPRIIND, dual_pricing), 0);
  // By hand: VARNO_NETLIB_DYNAMICROWS=1 forces dynamic rows on every run.
  if (const char* dyn = getenv("VARNO_NETLIB_DYNAMICROWS"); dyn != nullptr && dyn[0] != '\0') {
    EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_DYNAMICROWS, atoi(dyn)), 0);
  }
  EXPECT_EQ(VRNreadcopyprob(env, lp, path.c_str(), nullptr), 0) << path;
  if (start.from != nullptr) {
    SolveRun s = *start.from;
    if (start.moved) move_start(Model(env, lp), &s);
    EXPECT_EQ(
        VRNcopystart(env, lp, nullptr, nullptr, s.x.data(), start.moved ? nullptr : s.slack.data(),
                     start.duals ? s.dj.data() : nullptr, start.duals ? s.pi.data() : nullptr),
        0);
  }
  double t0 = 0, t1 = 0;
  EXPECT_EQ(VRNgetdettime(env, &t0), 0);
  run.rc = method.solve(env, lp);
  EXPECT_EQ(VRNgetdettime(env, &t1), 0);
  run.ticks = t1 - t0;
  if (run.rc == 0) {
    run.status = VRNgetstat(env, lp);
    run.iterations = VRNgetitcnt(env, lp);
    if (keep_values && run.status == 1) {
      const Model mo(env, lp);
      run.x.resize(mo.n);
      run.dj.resize(mo.n);
      run.pi.resize(mo.m);
      run.slack.resize(mo.m);
      int st = 0;
      EXPECT_EQ(VRNsolution(env, lp, &st, &run.objective, run.x.data(), run.pi.data(),
                            run.slack.data(), run.dj.data()),
                0);
      *kkt = kkt_check(mo, run.x, run.pi, run.slack, run.dj);
      EXPECT_EQ(VRNgetobjval(env, lp, &run.objval), 0);
      run.cx = mo.objconst;
      for (int j = 0; j < mo.n; ++j) run.cx += static_cast<long double>(mo.obj[j]) * run.x[j];
    }
  }
  EXPECT_EQ(VRNfreeprob(env, &lp), 0);
  EXPECT_EQ(VRNcloseVARNO(&env), 0);
  return run;
}

// The objective reported is the objective of the point returned.
void expect_objective_of_point(const char* what, const SolveRun& run) {
  EXPECT_EQ(run.objval, run.objective) << what << ": VRNgetobjval and VRNsolution agree";
  EXPECT_LE(fabsl(run.objval - run.cx), 1e-9L * fmaxl(1.0L, fabsl(run.cx)))
      << what << " objective " << run.objval << " is not c'x + constant "
      << static_cast<double>(run.cx);
}

// The solve reached the reference optimum and its values pass the check.
void expect_reference_optimum(const Reference& ref, const char* what, const SolveRun& run,
                              const Kkt& kkt) {
  ASSERT_EQ(run.rc, 0) << what;
  ASSERT_EQ(run.status, 1) << what << ": a status 5 is a fault to chase";
  const double scale = fmax(1.0, fabs(ref.objective));
  EXPECT_LE(fabs(run.objective - ref.objective), 1e-6 * scale)
      << what << " objective " << run.objective;
  expect_objective_of_point(what, run);
  EXPECT_LE(kkt.primal, kTol) << what << " primal violation";
  EXPECT_LE(kkt.dual, kTol) << what << " dual violation";
  EXPECT_LE(kkt.dj_error, kTol * (1.0L + fabsl(ref.objective))) << what << " dj";
  EXPECT_LE(kkt.slack_error, kTol) << what << " slack";
  EXPECT_LE(kkt.gap, kTol) << what << " duality gap";
}

std::string model_test_name(const ::testing::TestParamInfo<Reference>& info) {
  std::string name = info.param.model;
  for (char& c : name) {
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class NetlibLp : public ::testing::TestWithParam<Reference> {};

TEST_P(NetlibLp, SolvesToTheReferenceWithOptimalityConditionsAndRepeats) {
  const Reference& ref = GetParam();
  for (const Method& m : kMethods) {
    Kkt kkt;
    const SolveRun first = solve_once(ref, m, true, &kkt);
    expect_reference_optimum(ref, m.name, first, kkt);
    if (testing::Test::HasFatalFailure()) return;
    Kkt unused;
    const SolveRun second = solve_once(ref, m, false, &unused);
    EXPECT_EQ(second.iterations, first.iterations) << m.name << ": runs repeat";
    EXPECT_EQ(second.ticks, first.ticks) << m.name << ": deterministic time repeats";
  }
}

INSTANTIATE_TEST_SUITE_P(Models, NetlibLp, ::testing::ValuesIn(selected()), model_test_name);

// The extended-precision factor from the start: the same optimum, and the
// run repeats.
class NetlibLpExtended : public ::testing::TestWithParam<Reference> {};

TEST_P(NetlibLpExtended, SolvesToTheReferenceWithOptimalityConditionsAndRepeats) {
  const Reference& ref = GetParam();
  const Method& m = kMethods[0];
  Kkt kkt;
  const SolveRun first = solve_once(ref, m, true, &kkt, 1);
  expect_reference_optimum(ref, "extended lpopt", first, kkt);
  if (testing::Test::HasFatalFailure()) return;
  Kkt unused;
  const SolveRun second = solve_once(ref, m, false, &unused, 1);
  EXPECT_EQ(second.iterations, first.iterations) << "runs repeat";
  EXPECT_EQ(second.ticks, first.ticks) << "deterministic time repeats";
}

INSTANTIATE_TEST_SUITE_P(Models, NetlibLpExtended, ::testing::ValuesIn(selected()),
                         model_test_name);

TEST(NetlibLp, ReferenceTableHasEveryModel) { EXPECT_EQ(read_references().size(), 90u); }

// Two models the primal simplex alone once got wrong, run by default: on
// perold its final basic values left a row violated once unscaled, on
// pilot87 reduced costs just inside the optimality tolerance left the
// objective visibly above the optimum.
class PrimalHardModel : public ::testing::TestWithParam<const char*> {};

TEST_P(PrimalHardModel, ReachesTheReferenceWithConsistentRows) {
  Reference ref;
  for (const Reference& r : read_references()) {
    if (r.model == GetParam()) ref = r;
  }
  ASSERT_EQ(ref.model, GetParam());
  Kkt kkt;
  const SolveRun run = solve_once(ref, kMethods[2], true, &kkt);
  ASSERT_EQ(run.rc, 0);
  ASSERT_EQ(run.status, 1);
  EXPECT_LE(fabs(run.objective - ref.objective), 1e-6 * fmax(1.0, fabs(ref.objective)))
      << run.objective;
  expect_objective_of_point("primopt", run);
  EXPECT_LE(kkt.primal, kTol);
  EXPECT_LE(kkt.slack_error, kTol);
  EXPECT_LE(kkt.dual, kTol);
}

INSTANTIATE_TEST_SUITE_P(Models, PrimalHardModel, ::testing::Values("perold", "pilot87"));

// nesm by the dual simplex, run by default: the dual removes its cost shifts
// and finishes with primal iterations, after which the final reduced costs
// and the objective (taken as the dual objective from pi and d) once came
// from the signed costs the dual loop had kept. The primal iterations do not
// keep them: a variable basic in the dual loop (key 1e37) that left the
// basis in the primal pass kept its key, that key stood as its reduced cost
// and, times its bound, as the objective. The status was 1 and x the
// optimum, with VRNgetobjval -2.6e37.
TEST(NetlibLp, NesmDualReportsTheObjectiveOfItsFinalPoint) {
  Reference ref;
  for (const Reference& r : read_references()) {
    if (r.model == "nesm") ref = r;
  }
  ASSERT_EQ(ref.model, "nesm");
  Kkt kkt;
  const SolveRun run = solve_once(ref, kMethods[1], true, &kkt);
  expect_reference_optimum(ref, "dualopt", run, kkt);
}

// The dual simplex under a chosen pricing. On pilot4 with pricing 5, dual
// phase 1 once met rows whose ratio test found no entering column and chose
// them again and again until the loop gave up with status 6.
struct PricedModel {
  const char* model;
  int pricing;
};

void PrintTo(const PricedModel& p, std::ostream* os) { *os << p.model << "/" << p.pricing; }

class DualPricedModel : public ::testing::TestWithParam<PricedModel> {};

TEST_P(DualPricedModel, ReachesTheReferenceWithOptimalityConditions) {
  Reference ref;
  for (const Reference& r : read_references()) {
    if (r.model == GetParam().model) ref = r;
  }
  ASSERT_EQ(ref.model, GetParam().model);
  Kkt kkt;
  const SolveRun run = solve_once(ref, kMethods[1], true, &kkt, 0, GetParam().pricing);
  expect_reference_optimum(ref, "dualopt", run, kkt);
}

INSTANTIATE_TEST_SUITE_P(Models, DualPricedModel,
                         ::testing::Values(PricedModel{"pilot4", 5}, PricedModel{"pilot4", 2}));

// The optimal values of a first solve given back as a start with no basis:
// the superbasis crash builds its basis through the candidate-list
// factorisation, and the second solve must still reach the optimum and
// repeat, from the optimum and from a start moved off it. Models with
// equality rows (afiro, share2b, stocfor1, degen2), ranges (boeing1),
// bounded columns (kb2) and heavy degeneracy (degen2, scsd1).
const char* const kStartModels[] = {"afiro",  "adlittle", "blend", "kb2",    "share2b", "stocfor1",
                                    "israel", "boeing1",  "bandm", "scfxm1", "degen2",  "scsd1"};

struct StartCase {
  const char* model;
  const char* name;
  Solve solve;
  bool duals;
  bool moved;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.model << "/" << c.name << (c.moved ? "/moved" : "");
}

std::vector<StartCase> start_cases() {
  std::vector<StartCase> out;
  for (const char* model : kStartModels) {
    for (const bool moved : {false, true}) {
      out.push_back({model, "primopt", VRNprimopt, false, moved});
      out.push_back({model, "dualopt", VRNdualopt, true, moved});
    }
  }
  return out;
}

class NetlibLpStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(NetlibLpStart, AStartWithoutABasisReachesTheReferenceAndRepeats) {
  const StartCase& c = GetParam();
  Reference ref;
  for (const Reference& r : read_references()) {
    if (r.model == c.model) ref = r;
  }
  ASSERT_EQ(ref.model, c.model);
  const Method method = {c.name, c.solve, 0};
  Kkt kkt;
  const SolveRun cold = solve_once(ref, method, true, &kkt);
  expect_reference_optimum(ref, "without a start", cold, kkt);
  if (testing::Test::HasFatalFailure()) return;
  const Start start = {&cold, c.duals, c.moved};
  const SolveRun warm = solve_once(ref, method, true, &kkt, 0, -1, start);
  expect_reference_optimum(ref, "from the start", warm, kkt);
  if (testing::Test::HasFatalFailure()) return;
  Kkt unused;
  const SolveRun again = solve_once(ref, method, false, &unused, 0, -1, start);
  EXPECT_EQ(again.iterations, warm.iterations) << "runs repeat";
  EXPECT_EQ(again.ticks, warm.ticks) << "deterministic time repeats";
  RecordProperty("iterations_without_start", cold.iterations);
  RecordProperty("iterations_from_start", warm.iterations);
}

INSTANTIATE_TEST_SUITE_P(Models, NetlibLpStart, ::testing::ValuesIn(start_cases()),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                           return std::string(info.param.model) + "_" + info.param.name +
                                  (info.param.moved ? "_moved" : "");
                         });

}  // namespace
