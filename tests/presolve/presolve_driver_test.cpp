// The LP presolve driver end to end through VRNpresolve, VRNgetredlp and the
// getters: the lines it prints, the reduced problem or its dual, statuses,
// refusals, protected columns, and the objective oracle on netlib models
// (the reduced problem's optimum plus its offset is the original optimum).
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "params/limit.h"
#include "presolve/presolve_driver.h"
#include "presolve_test_util.h"
#include "simplex/spx_driver.h"

namespace {

struct DriverEnv : PresolveEnv {
  std::string errors;
  VRNLP lp = nullptr;
  DriverEnv() {
    VRNCHNL res = nullptr, warn = nullptr, err = nullptr, log = nullptr;
    EXPECT_EQ(VRNgetchannels(handle, &res, &warn, &err, &log), 0);
    EXPECT_EQ(VRNaddfuncdest(handle, err, &errors, &PresolveEnv::take), 0);
    int status = -1;
    lp = VRNcreateprob(handle, &status, "p");
    EXPECT_EQ(status, 0);
  }
  ~DriverEnv() { EXPECT_EQ(VRNfreeprob(handle, &lp), 0); }
  // A dense model by columns: a[i][j] zero means no entry.
  void load(int sense, const std::vector<double>& c, const std::vector<std::vector<double>>& a,
            const std::vector<double>& b, const std::string& rs, const std::vector<double>& lb,
            const std::vector<double>& ub) {
    const int n = static_cast<int>(c.size()), m = static_cast<int>(b.size());
    std::vector<int> beg, cnt, ind;
    std::vector<double> val;
    for (int j = 0; j < n; ++j) {
      beg.push_back(static_cast<int>(ind.size()));
      for (int i = 0; i < m; ++i)
        if (a[i][j] != 0.0) ind.push_back(i), val.push_back(a[i][j]);
      cnt.push_back(static_cast<int>(ind.size()) - beg.back());
    }
    ind.push_back(0), val.push_back(0.0);  // never empty arrays
    ASSERT_EQ(VRNcopylp(handle, lp, n, m, sense, c.data(), b.data(), rs.c_str(), beg.data(),
                        cnt.data(), ind.data(), val.data(), lb.data(), ub.data(), nullptr),
              0);
  }
  // The results without the time line, which must be the last line, once.
  std::string lines() const {
    const size_t t = results.find("Presolve time = ");
    EXPECT_NE(t, std::string::npos) << results;
    if (t == std::string::npos) return results;
    EXPECT_EQ(results.find("Presolve time = ", t + 1), std::string::npos);
    EXPECT_EQ(results.find('\n', t), results.size() - 1) << results;
    // The entry layer's banner and changed-parameter lines come first.
    std::string out, all = results.substr(0, t);
    size_t p = 0;
    bool head = true;
    while (p < all.size()) {
      const size_t e = all.find('\n', p);
      const std::string line = all.substr(p, e - p + 1);
      p = e + 1;
      const bool param = line.find("   ") != std::string::npos && line.find('\'') == std::string::npos;
      if (head && (line.rfind("Version identifier:", 0) == 0 || param)) continue;
      head = false;
      out += line;
    }
    return out;
  }
  const VRNLP redlp() const {
    CVRNLPptr red = nullptr;
    EXPECT_EQ(VRNgetredlp(handle, lp, &red), 0);
    return const_cast<VRNLP>(red);
  }
};

constexpr double kInf = 1e20;
constexpr int kPrimal = 1;      // method code of the primal simplex
constexpr int kOptimal = 1;     // solution status: optimal

// min x1 - x2; c1 empty 'L' with right-hand side 5; x in [0, 10].
void load_empty_row_model(DriverEnv& t) {
  t.load(1, {1, -1}, {{0, 0}}, {5}, "L", {0, 0}, {10, 10});
}

TEST(PresolveDriver, EverythingEliminated) {
  DriverEnv t;
  load_empty_row_model(t);
  ASSERT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 0);
  EXPECT_EQ(t.lines(),
            "Tried aggregator 1 time.\n"
            "LP Presolve eliminated 1 rows and 2 columns.\n"
            "All rows and columns eliminated.\n");
  EXPECT_EQ(t.redlp(), nullptr);
}

TEST(PresolveDriver, PreindZeroRunsOnePassWithoutTheAggregator) {
  DriverEnv t;
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREIND, 0), 0);
  load_empty_row_model(t);
  ASSERT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 0);
  EXPECT_EQ(t.lines(),
            "Tried aggregator 0 times.\n"
            "Reduced presolve eliminated 1 rows and 2 columns.\n"
            "All rows and columns eliminated.\n");
}

// min 2x1 + 3x2; x1 + x2 >= 2; x1 + 2x2 >= 3; x >= 0, with PREDUAL 1.
TEST(PresolveDriver, FormedDualIsTheReducedProblem) {
  DriverEnv t;
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREDUAL, 1), 0);
  t.load(1, {2, 3}, {{1, 1}, {1, 2}}, {2, 3}, "GG", {0, 0}, {kInf, kInf});
  ASSERT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 0);
  EXPECT_EQ(t.lines(),
            "Tried aggregator 1 time.\n"
            "Reduced LP has 2 rows, 2 columns, and 4 nonzeros.\n");
  VRNLP red = t.redlp();
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(VRNgetobjsen(t.handle, red), -1);
  double obj[2], rhs[2], lb[2], ub[2], off = 1;
  char sense[3] = {};
  ASSERT_EQ(VRNgetobj(t.handle, red, obj, 0, 1), 0);
  ASSERT_EQ(VRNgetrhs(t.handle, red, rhs, 0, 1), 0);
  ASSERT_EQ(VRNgetsense(t.handle, red, sense, 0, 1), 0);
  ASSERT_EQ(VRNgetlb(t.handle, red, lb, 0, 1), 0);
  ASSERT_EQ(VRNgetub(t.handle, red, ub, 0, 1), 0);
  ASSERT_EQ(VRNgetobjoffset(t.handle, red, &off), 0);
  EXPECT_EQ(obj[0], 2.0);
  EXPECT_EQ(obj[1], 3.0);
  EXPECT_EQ(std::string(sense), "LL");
  EXPECT_EQ(rhs[0], 2.0);
  EXPECT_EQ(rhs[1], 3.0);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(lb[k], 0.0);
    EXPECT_EQ(ub[k], kInf);
  }
  EXPECT_EQ(off, 0.0);
  // Rows (1, 1) and (1, 2).
  double v = 0;
  const double want[2][2] = {{1, 1}, {1, 2}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      ASSERT_EQ(VRNgetcoef(t.handle, red, i, j, &v), 0);
      EXPECT_EQ(v, want[i][j]) << i << " " << j;
    }
  // The dual's optimum is the primal's: 2x1 + 3x2 at (1, 1) is 5.
  int status = 0;
  VRNLP copy = VRNcloneprob(t.handle, red, &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREIND, 0), 0);
  ASSERT_EQ(VRNlpopt(t.handle, copy), 0);
  double z = 0;
  ASSERT_EQ(VRNgetobjval(t.handle, copy, &z), 0);
  EXPECT_NEAR(z, 5.0, 1e-9);
  EXPECT_EQ(VRNfreeprob(t.handle, &copy), 0);
}

// The bound constructs of blend2's relaxation in small: x1 >= 0, x2 in
// [2, 7] (both bounds finite and nonzero: one bound column each), x3 in
// [-3, 0] (upper bound 0, finite lower bound: a 'G' dual row with one bound
// column). min x1 + 2x2 + 2x3; x1 + x2 >= 5; x2 + x3 >= 1. The optimum is 3 at
// (1, 4, -3) with y = (1, 1): x1 and x2 strictly inside their bounds, x3 at
// its lower bound with reduced cost 1, so 5 + 1 - 3 * 1 = 3. The singleton
// x1 >= 0 becomes the row-dual bound y1 <= 1 and leaves the dual.
TEST(PresolveDriver, FormedDualOfTwoSidedAndNonPositiveColumns) {
  DriverEnv t;
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREDUAL, 1), 0);
  t.load(1, {1, 2, 2}, {{1, 1, 0}, {0, 1, 1}}, {5, 1}, "GG", {0, 2, -3}, {kInf, 7, 0});
  ASSERT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 0);
  VRNLP red = t.redlp();
  ASSERT_NE(red, nullptr);
  ASSERT_EQ(VRNgetnumrows(t.handle, red), 2);
  ASSERT_EQ(VRNgetnumcols(t.handle, red), 5);
  EXPECT_EQ(VRNgetobjsen(t.handle, red), -1);
  double obj[5], rhs[2], lb[5], ub[5];
  char sense[3] = {};
  ASSERT_EQ(VRNgetobj(t.handle, red, obj, 0, 4), 0);
  ASSERT_EQ(VRNgetrhs(t.handle, red, rhs, 0, 1), 0);
  ASSERT_EQ(VRNgetsense(t.handle, red, sense, 0, 1), 0);
  ASSERT_EQ(VRNgetlb(t.handle, red, lb, 0, 4), 0);
  ASSERT_EQ(VRNgetub(t.handle, red, ub, 0, 4), 0);
  // Columns y1, y2 (the 'G' rows of a minimisation: y >= 0), then z2, w2, z3.
  const double want_obj[5] = {5, 1, 2, -7, -3};
  const double want_rhs[2] = {2, 2};
  const double want_a[2][5] = {{1, 1, 1, -1, 0}, {0, 1, 0, 0, 1}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(obj[k], want_obj[k]) << k;
    EXPECT_EQ(lb[k], 0.0) << k;
    EXPECT_EQ(ub[k], k == 0 ? 1.0 : kInf) << k;
  }
  EXPECT_EQ(std::string(sense), "EG");
  double v = 0;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(rhs[i], want_rhs[i]) << i;
    for (int k = 0; k < 5; ++k) {
      ASSERT_EQ(VRNgetcoef(t.handle, red, i, k, &v), 0);
      EXPECT_EQ(v, want_a[i][k]) << i << " " << k;
    }
  }
  // Both optima are 3; the dual's y is the primal's row prices.
  int status = 0;
  VRNLP copy = VRNcloneprob(t.handle, red, &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREIND, 0), 0);
  ASSERT_EQ(VRNlpopt(t.handle, copy), 0);
  double z = 0, y[5] = {};
  ASSERT_EQ(VRNgetobjval(t.handle, copy, &z), 0);
  EXPECT_NEAR(z, 3.0, 1e-9);
  ASSERT_EQ(VRNgetx(t.handle, copy, y, 0, 4), 0);
  EXPECT_NEAR(y[0], 1.0, 1e-9);
  EXPECT_NEAR(y[1], 1.0, 1e-9);
  EXPECT_NEAR(y[4], 1.0, 1e-9);
  EXPECT_EQ(VRNfreeprob(t.handle, &copy), 0);
  ASSERT_EQ(VRNlpopt(t.handle, t.lp), 0);
  ASSERT_EQ(VRNgetobjval(t.handle, t.lp, &z), 0);
  EXPECT_NEAR(z, 3.0, 1e-9);
}

// min x1 - x2; c1: x1 >= 1; x2 in [0, inf) in no row.
TEST(PresolveDriver, DualInfeasibleEmptyColumn) {
  DriverEnv t;
  t.load(1, {1, -1}, {{1, 0}}, {1}, "G", {0, 0}, {kInf, kInf});
  EXPECT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 1101);
  EXPECT_EQ(t.lines(), "Dual infeasible due to empty column 'x2'.\n");
  EXPECT_EQ(t.redlp(), nullptr);
}

// Without primal reductions a dual proof still only says "infeasible or
// unbounded": the infeasible model below must not be called unbounded.
TEST(PresolveDriver, DualProofWithoutPrimalReductionsKeeps1101) {
  DriverEnv t;
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_REDUCE, 2), 0);
  // min -x2; x1 >= 1; x1 <= 0; x1 in [-10, 10]; x2 >= 0 in no row.
  t.load(1, {0, -1}, {{1, 0}, {1, 0}}, {1, 0}, "GL", {-10, 0}, {10, kInf});
  EXPECT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 1101);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_REDUCE, 1), 0);
  t.results.clear();
  // Primal reductions only: the empty column is left alone, nothing proven.
  EXPECT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 0);
}

TEST(PresolveDriver, RerunAfterAnInfeasibleRunDoesNoPass) {
  DriverEnv t;
  ASSERT_EQ(VRNsetintparam(t.handle, 1085, 1), 0);
  t.load(1, {1, -1}, {{1, 0}}, {1}, "G", {0, 0}, {kInf, kInf});
  // The second run stops where the first proved the problem unbounded: no
  // pass, nothing reduced, no record.
  EXPECT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 0);
  EXPECT_EQ(t.lines(),
            "Dual infeasible due to empty column 'x2'.\n"
            "No LP presolve or aggregator reductions.\n");
  EXPECT_EQ(t.redlp(), nullptr);
}

TEST(PresolveDriver, NoReductionsFreesTheRecordWithOrWithoutMessages) {
  for (int messages : {1, 0}) {
    DriverEnv t;
    ASSERT_EQ(VRNsetintparam(t.handle, kPresolveMessagesParam, messages), 0);
    ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREDUAL, -1), 0);
    t.load(1, {1, 1}, {{1, 1}}, {1}, "G", {0, 0}, {kInf, kInf});
    ASSERT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 0);
    if (messages == 1) {
      EXPECT_EQ(t.lines(), "Tried aggregator 1 time.\nNo LP presolve or aggregator reductions.\n");
    } else {
      EXPECT_EQ(t.results.find("Presolve time"), std::string::npos);
      EXPECT_EQ(t.results.find("No LP"), std::string::npos);
      EXPECT_EQ(t.results.find("Tried"), std::string::npos);
    }
    EXPECT_EQ(t.redlp(), nullptr);
  }
}

TEST(PresolveDriver, PrepassZeroWithNoDualDoesNoPass) {
  // With PREDUAL -1 and PREPASS 0 the pass loop never runs: the empty row is
  // still removed by the opening steps, yet an emptied row found only by a
  // pass would stay. The lines are those of a run with the aggregator tried.
  DriverEnv t;
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREPASS, 0), 0);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREDUAL, -1), 0);
  load_empty_row_model(t);
  ASSERT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 0);
  EXPECT_EQ(t.lines(),
            "Tried aggregator 1 time.\n"
            "LP Presolve eliminated 1 rows and 2 columns.\n"
            "All rows and columns eliminated.\n");
}

int driver_cb_answer(CVRNENVptr, void*, int where, void* handle) {
  auto* seen = static_cast<int*>(handle);
  *seen = where;
  return 1;
}

struct DriverInfoSeen {
  int calls = 0;
  int ints[4] = {-1, -1, -1, -1};
  long long longs[2] = {-1, -1};
  int status = -1;
};

int driver_cb_info(CVRNENVptr env, void* data, int where, void* handle) {
  auto* seen = static_cast<DriverInfoSeen*>(handle);
  if (seen->calls++ > 0 || where != 7) return 0;
  seen->status = 0;
  for (int k = 0; k < 4; ++k)
    seen->status |= VRNgetcallbackinfo(env, data, where, 13 + k, &seen->ints[k]);
  for (int k = 0; k < 2; ++k)
    seen->status |= VRNgetcallbackinfo(env, data, where, 25 + k, &seen->longs[k]);
  return 0;
}

TEST(PresolveDriver, CallbackReadsTheCountersOfTheRecord) {
  DriverEnv t;
  load_empty_row_model(t);
  DriverInfoSeen seen;
  ASSERT_EQ(VRNsetlpcallbackfunc(t.handle, driver_cb_info, &seen), 0);
  ASSERT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 0);
  ASSERT_GE(seen.calls, 1);
  EXPECT_EQ(seen.status, 0);
  // The opening steps removed the empty row and both columns.
  EXPECT_EQ(seen.ints[0], 1);
  EXPECT_EQ(seen.ints[1], 2);
  EXPECT_EQ(seen.ints[2], 0);
  EXPECT_EQ(seen.ints[3], 0);
  EXPECT_EQ(seen.longs[0], 0);
  EXPECT_EQ(seen.longs[1], 0);
  ASSERT_EQ(VRNsetlpcallbackfunc(t.handle, nullptr, nullptr), 0);
}

TEST(PresolveDriver, StatusesOfLimitsCallbacksAndObjectives) {
  {
    DriverEnv t;
    load_empty_row_model(t);
    int where = -1;
    ASSERT_EQ(VRNsetlpcallbackfunc(t.handle, driver_cb_answer, &where), 0);
    EXPECT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 1106);
    EXPECT_EQ(where, 7);
    EXPECT_EQ(t.redlp(), nullptr);
    ASSERT_EQ(VRNsetlpcallbackfunc(t.handle, nullptr, nullptr), 0);
  }
  // VRNpresolve opens no limit scope; an optimiser does, and presolve
  // answers its limits with its own codes.
  for (int kind : {0, 1}) {
    DriverEnv t;
    load_empty_row_model(t);
    vrnlimit rec;
    limit_push(t.env, &rec, kind == 0 ? 0.0 : 1e75, kind == 0 ? 1e75 : 0.0);
    EXPECT_EQ(presolve_lp(t.env, t.lp, kPrimal), kind == 0 ? 1123 : 1124);
    EXPECT_EQ(limit_pop(t.env), &rec);
    EXPECT_EQ(t.lp->presolve, nullptr);
  }
  {
    DriverEnv t;
    load_empty_row_model(t);
    ASSERT_EQ(VRNsetnumobjs(t.handle, t.lp, 2), 0);
    const int cols[] = {0, 1};
    const double second[] = {1, 1};
    ASSERT_EQ(VRNmultiobjsetobj(t.handle, t.lp, 1, 2, cols, second, 0.0, 1.0, 0, 0.0, 0.0,
                                "second"),
              0);
    EXPECT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 1070);
    EXPECT_EQ(t.redlp(), nullptr);
  }
}

TEST(PresolveDriver, BadInput) {
  DriverEnv t;
  load_empty_row_model(t);
  EXPECT_EQ(VRNpresolve(nullptr, t.lp, kPrimal), 1002);
  EXPECT_EQ(VRNpresolve(t.handle, nullptr, kPrimal), 1009);
  const char types[] = {'I', 'C'};
  ASSERT_EQ(VRNcopyctype(t.handle, t.lp, types), 0);
  EXPECT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 1811);
  EXPECT_EQ(t.redlp(), nullptr);
  ASSERT_EQ(VRNchgprobtype(t.handle, t.lp, 0), 0);
  const double qval[] = {2.0, 0.0};
  ASSERT_EQ(VRNcopyqpsep(t.handle, t.lp, qval), 0);
  EXPECT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 1811);
  EXPECT_EQ(t.redlp(), nullptr);
}

// Every allocation of a presolve that forms a named dual may fail: the run
// answers 1001, keeps no record and leaks nothing.
TEST(PresolveDriver, EveryAllocationFailureAnswers1001AndFreesTheRecord) {
  DriverEnv t;
  const double obj[2] = {1, 1}, rhs[2] = {3, 1}, lb[2] = {2, 0}, ub[2] = {7, kInf};
  const int beg[2] = {0, 2}, cnt[2] = {2, 2}, ind[4] = {0, 1, 0, 1};
  const double val[4] = {1, 1, 1, -1};
  const char* cn[2] = {"x1", "x2"};
  const char* rn[2] = {"r1", "r2"};
  ASSERT_EQ(VRNcopylpwnames(t.handle, t.lp, 2, 2, 1, obj, rhs, "GL", beg, cnt, ind, val, lb, ub,
                            nullptr, const_cast<char**>(cn), const_cast<char**>(rn)),
            0);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREDUAL, 1), 0);
  ASSERT_EQ(VRNsetintparam(t.handle, kPresolveMessagesParam, 0), 0);
  // A first run brings the problem's own caches (the slack list) up to date.
  ASSERT_EQ(VRNpresolve(t.handle, t.lp, kPrimal), 0);
  int failed = 0;
  for (int64_t k = 1; k < 400; ++k) {
    ASSERT_EQ(VRNfreepresolve(t.handle, t.lp), 0);
    const int64_t before = t.alloc.live;
    t.alloc.arm(k, false);
    const int rc = VRNpresolve(t.handle, t.lp, kPrimal);
    const bool hit = t.alloc.injected > 0;
    t.alloc.disarm();
    if (!hit) {
      EXPECT_EQ(rc, 0);
      break;
    }
    ++failed;
    EXPECT_EQ(rc, 1001) << "allocation " << k;
    EXPECT_EQ(t.lp->presolve, nullptr) << "allocation " << k;
    EXPECT_EQ(t.alloc.live, before) << "allocation " << k;
  }
  EXPECT_GT(failed, 10);
  EXPECT_NE(t.redlp(), nullptr);
}

TEST(PresolveDriver, ProtectedColumns) {
  DriverEnv t;
  load_empty_row_model(t);
  int cnt = -1, surplus = 0, ind[4] = {};
  const int three[] = {0, 1, 0};
  ASSERT_EQ(VRNcopyprotected(t.handle, t.lp, 3, three), 0);
  t.errors.clear();
  EXPECT_EQ(VRNgetprotected(t.handle, t.lp, &cnt, ind, 0, &surplus), 1207);
  EXPECT_EQ(surplus, -3);
  EXPECT_EQ(t.errors, "");
  EXPECT_EQ(VRNgetprotected(t.handle, t.lp, &cnt, ind, 4, &surplus), 0);
  EXPECT_EQ(cnt, 3);
  EXPECT_EQ(surplus, 1);
  EXPECT_EQ(ind[2], 0);
  ASSERT_EQ(VRNcopyprotected(t.handle, t.lp, 0, nullptr), 0);
  EXPECT_EQ(VRNgetprotected(t.handle, t.lp, &cnt, ind, 4, &surplus), 0);
  EXPECT_EQ(cnt, 0);
  EXPECT_EQ(surplus, 4);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_DATACHECK, 1), 0);
  const int bad[] = {7};
  t.errors.clear();
  EXPECT_EQ(VRNcopyprotected(t.handle, t.lp, 1, bad), 1201);
  EXPECT_NE(t.errors.find("1201"), std::string::npos) << t.errors;
  EXPECT_EQ(VRNgetprotected(t.handle, t.lp, &cnt, ind, 0, &surplus), 0);
  EXPECT_EQ(surplus, 0);
  EXPECT_EQ(VRNcopyprotected(t.handle, t.lp, -1, bad), 1003);
}

// The steps the driver runs today; a pass that lands flips its entry here
// (and the lines of the tests above may change with it).
TEST(PresolveDriver, BuiltStepsOfTheDriverTable) {
  const int built[] = {2, 3};
  for (int bit = 0; bit < 32; ++bit) {
    const bool want = bit == built[0] || bit == built[1];
    EXPECT_EQ(presolve_step_built(bit), want) << "switch bit " << bit;
  }
}

// The simplex keeps its stand-in until postsolve exists: an optimisation
// leaves no presolve information behind.
TEST(PresolveDriver, SimplexDoesNotReachTheDriverBeforePostsolve) {
  static_assert(!kPostsolveBuilt, "the simplex reaches presolve only with postsolve");
  DriverEnv t;
  t.load(1, {2, 3}, {{1, 1}, {1, 2}}, {2, 3}, "GG", {0, 0}, {kInf, kInf});
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREDUAL, 1), 0);
  ASSERT_EQ(VRNlpopt(t.handle, t.lp), 0);
  EXPECT_EQ(t.redlp(), nullptr);
  EXPECT_EQ(t.results.find("Reduced LP"), std::string::npos);
}

// ---- Oracle: the reduced problem keeps the optimum ----

double driver_solve(VRNENV env, VRNLP lp, int* stat) {
  double z = NAN;
  EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_PREIND, 0), 0);
  EXPECT_EQ(VRNlpopt(env, lp), 0);
  *stat = VRNgetstat(env, lp);
  if (*stat == kOptimal) EXPECT_EQ(VRNgetobjval(env, lp, &z), 0);
  return z;
}

void driver_oracle(const std::string& file, int predual) {
  DriverEnv t;
  ASSERT_EQ(VRNsetintparam(t.handle, kPresolveMessagesParam, 0), 0);
  ASSERT_EQ(VRNreadcopyprob(t.handle, t.lp, file.c_str(), nullptr), 0) << file;
  // A MIPLIB model enters through its LP relaxation.
  if (VRNgetprobtype(t.handle, t.lp) != 0) ASSERT_EQ(VRNchgprobtype(t.handle, t.lp, 0), 0) << file;
  int stat = 0;
  const double z = driver_solve(t.handle, t.lp, &stat);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREIND, 1), 0);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREDUAL, predual), 0);
  const int rc = VRNpresolve(t.handle, t.lp, kPrimal);
  if (stat != kOptimal) {
    EXPECT_TRUE(rc == 0 || rc == 1117 || rc == 1101) << file << " " << rc;
    return;
  }
  ASSERT_EQ(rc, 0) << file;
  VRNLP red = t.redlp();
  if (red == nullptr) return;  // nothing reduced, or everything (checked by postsolve later)
  int status = 0;
  VRNLP copy = VRNcloneprob(t.handle, red, &status);
  ASSERT_EQ(status, 0);
  double off = 0;
  ASSERT_EQ(VRNgetobjoffset(t.handle, red, &off), 0);
  int rstat = 0;
  const double zr = driver_solve(t.handle, copy, &rstat);
  EXPECT_EQ(rstat, kOptimal) << file;
  // The objective value of the reduced problem already carries its offset.
  EXPECT_NEAR(zr, z, 1e-9 * fmax(1.0, fabs(z))) << file << " predual " << predual << " offset "
                                                  << off;
  EXPECT_EQ(VRNfreeprob(t.handle, &copy), 0);
}

TEST(PresolveDriver, NetlibOracleKeepsTheOptimum) {
  // A small slice in CI; VARNO_PRESOLVE_ORACLE_ALL=1 runs every model.
  std::vector<std::string> models = {"afiro", "sc50a", "adlittle", "blend", "share2b", "sc105"};
  if (const char* only = getenv("VARNO_PRESOLVE_ORACLE_ONLY")) models = {only};
  if (getenv("VARNO_PRESOLVE_ORACLE_ALL") != nullptr) {
    models = {"25fv47",   "80bau3b",  "adlittle", "afiro",   "agg",      "agg2",    "agg3",
              "bandm",    "blend",    "bnl1",     "boeing1", "brandy",   "d2q06c",  "degen2",
              "dfl001",   "e226",     "fit1d",    "fit1p",   "ganges",   "greenbea", "israel",
              "kb2",      "perold",   "pilot4",   "pilot87", "sc105",    "sc205",   "sc50a",
              "sc50b",    "scagr25",  "scagr7",   "scfxm1",  "scfxm2",   "scfxm3",  "scorpion",
              "scsd1",    "scsd8",    "sctap1",   "sctap2",  "share1b",  "share2b", "ship04s",
              "ship08s",  "ship12s",  "stocfor1"};
  }
  for (const std::string& m : models) {
    const std::string file = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + m + ".mps.gz";
    for (int predual : {0, 1}) driver_oracle(file, predual);
  }
}

TEST(PresolveDriver, MiplibRelaxationOracleKeepsTheOptimum) {
  std::vector<std::string> models = {"p0033", "flugpl", "egout"};
  if (const char* only = getenv("VARNO_PRESOLVE_ORACLE_ONLY")) models = {only};
  if (getenv("VARNO_PRESOLVE_ORACLE_ALL") != nullptr) {
    models = {"bell3a", "bell5",  "blend2", "dcmulti", "egout",   "enigma", "fiber",  "fixnet6",
              "flugpl", "gesa2",  "gt2",    "khb05250", "lseu",   "mas76",  "misc03", "misc07",
              "mod008", "p0033",  "p0201",  "p0282",  "p0548",   "p2756",  "pk1",    "pp08a",
              "qnet1",  "rgn",    "stein27", "stein45", "vpm1",   "vpm2"};
  }
  for (const std::string& m : models) {
    const std::string file = std::string(VARNO_MODEL_DATA_DIR) + "/miplib/" + m + ".mps.gz";
    for (int predual : {0, 1}) driver_oracle(file, predual);
  }
}

}  // namespace
