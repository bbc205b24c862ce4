// Run-time variability: the statistics, the table and the parameters around
// the runs with a scripted optimiser body (each run answers with a chosen
// code, status and iteration count), then real solves of small netlib
// models, also under an iteration limit. The spread is recomputed in the
// test from the per-run values in long double.
#include "solution/variability.h"

#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "../simplex/spx_test_env.h"
#include "opt/optbody.h"
#include "problem/lp_solget.h"

namespace {

constexpr int kRuns = 1121, kDisplay = 1122, kMeasure = 1123;

struct ScriptedRun {
  int code;     // the body's return
  int stat;     // the problem status it leaves
  int64_t its;  // the iteration count of its solution
};

// What every run saw of the parameters the routine sets around it.
struct Seen {
  double tilim, dettilim;
  int advind, simdisplay, bardisplay, mipdisplay;
  std::string prefix;
};

struct Script {
  std::vector<ScriptedRun> runs;
  std::vector<Seen> seen;
};

Script& script() {
  static Script s;
  return s;
}

int scripted_body(vrnenv* env, vrnlp* lp, void*) {
  Script& s = script();
  Seen seen{};
  param_get_dbl(env, VRN_PARAM_TILIM, &seen.tilim);
  param_get_dbl(env, VRN_PARAM_DETTILIM, &seen.dettilim);
  param_get_int(env, VRN_PARAM_ADVIND, &seen.advind);
  param_get_int(env, VRN_PARAM_SIMDISPLAY, &seen.simdisplay);
  param_get_int(env, VRN_PARAM_BARDISPLAY, &seen.bardisplay);
  param_get_int(env, VRN_PARAM_MIPDISPLAY, &seen.mipdisplay);
  char prefix[kParamStrSize];
  param_get_str(env, VRN_PARAM_INTSOLFILEPREFIX, prefix);
  seen.prefix = prefix;
  const ScriptedRun run = s.runs.at(s.seen.size());
  s.seen.push_back(seen);
  if (int rc = lp_sol_alloc(env, lp, VRN_SOL_PRIMAL)) return rc;
  lp->sol->valid = 1;
  lp->sol->counters[VRN_SOLCNT_SIMPLEX] = run.its;
  lp->status = run.stat;
  return run.code;
}

// Installs the scripted body for primal and dual for its lifetime.
struct ScriptedBodies {
  vrnoptbodies table;
  const vrnoptbodies* saved;
  explicit ScriptedBodies(std::vector<ScriptedRun> runs) {
    script() = Script{std::move(runs), {}};
    table = *optbody_table();
    table.primal = scripted_body;
    table.dual = scripted_body;
    saved = optbody_install(&table);
  }
  ~ScriptedBodies() { optbody_install(saved); }
};

// The value a run counts with, or -1.
double counted(const ScriptedRun& r) {
  const int code = r.code < 0 ? -r.code : r.code;
  if (code >= 1000 && code != 1101 && code != 1117 && code != 1118) return -1.0;
  switch (r.stat) {
    case 10:
    case 12:
    case 13:
    case 104:
    case 113:
    case 114:
      return -1.0;
    default:
      return static_cast<double>(r.its);
  }
}

// Relative standard deviation of the non-negative values around their mean.
double reference_spread(const std::vector<double>& values) {
  long double sum = 0.0L;
  int valid = 0;
  for (double v : values)
    if (v >= 0.0) sum += v, ++valid;
  if (valid == 0) return 1e75;
  const long double mean = sum / valid;
  if (mean == 0.0L) return 0.0;
  long double sq = 0.0L;
  for (double v : values)
    if (v >= 0.0) sq += (1.0L - v / mean) * (1.0L - v / mean);
  return static_cast<double>(sqrtl(sq / valid));
}

std::string run_line(int k, double value, int stat) {
  char text[64], line[128];
  stat_string_long(stat, text);
  snprintf(line, sizeof line, "%4d: %8d %18s\n", k + 1, static_cast<int>(value), text);
  return line;
}

const char kHeaderItcnt[] = "\n run:    itcnt    solution status\n\n";
const char kHeaderTime[] = "\n run:     time    solution status\n\n";
// A run that did not count ends the measure with 9024 and its own line.
const char kIncompleteLine[] = "VARNO Error  9024: Run-time variability run did not count.\n";

struct Tiny {
  SpxEnv e;
  VRNLP lp = nullptr;
  Tiny() {
    Model m;
    m.obj = {1, 1};
    m.rhs = {1};
    m.sense = "G";
    m.cols = {{1}, {1}};
    m.lb = {0, 0};
    m.ub = {1e20, 1e20};
    lp = m.load(e);
    EXPECT_EQ(param_set_int(e.env, VRN_PARAM_LPMETHOD, 1), 0);
  }
  ~Tiny() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
};

struct StatsCase {
  const char* name;
  std::vector<ScriptedRun> runs;
  int calls;  // bodies called (an abort ends the runs)
  int status;
};

const StatsCase kStats[] = {
    {"two_valid_runs", {{0, 1, 1}, {0, 1, 3}}, 2, 0},
    {"one_run_at_iteration_limit", {{0, 1, 2}, {0, 10, 5}, {0, 1, 4}}, 3, 9024},
    {"failed_run_with_stale_optimal_status", {{0, 1, 2}, {1001, 1, 50}, {0, 1, 4}}, 3, 9024},
    {"printed_failure_does_not_count", {{0, 1, 2}, {-1256, 1, 50}}, 2, 9024},
    {"presolve_verdicts_are_outcomes", {{0, 1, 2}, {1117, 3, 6}, {1101, 2, 1}}, 3, 0},
    {"abort_ends_the_runs", {{0, 1, 2}, {0, 13, 7}, {0, 1, 9}}, 2, 9024},
    {"objective_limit_and_time_limit", {{0, 12, 3}, {0, 11, 8}, {0, 1, 2}}, 3, 9024},
    {"no_run_counts", {{0, 10, 3}, {0, 104, 3}}, 2, 9024},
    {"all_measure_zero", {{0, 1, 0}, {0, 1, 0}}, 2, 0},
};

class VariabilityStats : public ::testing::TestWithParam<StatsCase> {};

TEST_P(VariabilityStats, SpreadOverCountedRunsOnly) {
  const StatsCase& c = GetParam();
  Tiny t;
  ScriptedBodies bodies(c.runs);
  const int n = static_cast<int>(c.runs.size());
  ASSERT_EQ(param_set_int(t.e.env, kRuns, n), 0);
  ASSERT_EQ(param_set_int(t.e.env, kMeasure, 1), 0);
  double spread = -7.0;
  EXPECT_EQ(runs_variability(t.e.env, t.lp, &spread), c.status);
  EXPECT_EQ(static_cast<int>(script().seen.size()), c.calls);

  std::vector<double> values(n, -1.0);
  for (int k = 0; k < c.calls; ++k) values[k] = counted(c.runs[k]);
  EXPECT_NEAR(spread, reference_spread(values), 1e-12);

  std::string expect = kHeaderItcnt;
  for (int k = 0; k < c.calls; ++k) expect += run_line(k, values[k], c.runs[k].stat);
  expect += "\n";
  EXPECT_EQ(SpxEnv::take(t.e.results), expect);
  EXPECT_EQ(SpxEnv::take(t.e.errors), c.status == 0 ? "" : kIncompleteLine);
}

INSTANTIATE_TEST_SUITE_P(Table, VariabilityStats, ::testing::ValuesIn(kStats),
                         [](const auto& info) { return std::string(info.param.name); });

// The limits each run sees, the start and display settings, and all of them
// back as found afterwards, also after a failure.
TEST(Variability, ParametersDuringTheRunsAndRestored) {
  struct Case {
    int display;
    double tilim, dettilim;
    double run_tilim, run_dettilim;
    int run_display;
  };
  const Case cases[] = {
      {1, 100.0, 1e75, 10.0, 1e75, 0},
      {2, 1e75, 50.0, 1e75, 5.0, 2},
      {0, 7.0, 3.0, 0.7, 0.3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    Tiny t;
    vrnenv* env = t.e.env;
    ScriptedBodies bodies(std::vector<ScriptedRun>(10, ScriptedRun{0, 1, 4}));
    ASSERT_EQ(param_set_int(env, kRuns, 10), 0);
    ASSERT_EQ(param_set_int(env, kDisplay, c.display), 0);
    ASSERT_EQ(param_set_int(env, kMeasure, 1), 0);
    ASSERT_EQ(param_set_dbl(env, VRN_PARAM_TILIM, c.tilim), 0);
    ASSERT_EQ(param_set_dbl(env, VRN_PARAM_DETTILIM, c.dettilim), 0);
    ASSERT_EQ(param_set_int(env, VRN_PARAM_SIMDISPLAY, 2), 0);
    ASSERT_EQ(param_set_int(env, VRN_PARAM_BARDISPLAY, 2), 0);
    ASSERT_EQ(param_set_int(env, VRN_PARAM_MIPDISPLAY, 4), 0);
    ASSERT_EQ(param_set_str(env, VRN_PARAM_INTSOLFILEPREFIX, "sols"), 0);
    double spread = -1.0;
    ASSERT_EQ(runs_variability(env, t.lp, &spread), 0);
    EXPECT_EQ(spread, 0.0) << "equal runs do not spread";
    ASSERT_EQ(script().seen.size(), 10u);
    for (const Seen& s : script().seen) {
      EXPECT_EQ(s.tilim, c.run_tilim);
      EXPECT_EQ(s.dettilim, c.run_dettilim);
      EXPECT_EQ(s.advind, 0);
      EXPECT_EQ(s.simdisplay, c.run_display);
      EXPECT_EQ(s.bardisplay, c.run_display);
      EXPECT_EQ(s.mipdisplay, c.display == 2 ? 4 : 0);
      EXPECT_EQ(s.prefix, "");
    }
    if (c.display == 0) EXPECT_EQ(t.e.results, "");
    // A failure after the parameters were taken in hand puts them back too.
    EXPECT_EQ(runs_variability(env, t.lp, nullptr), 1004);
    for (int pass = 0; pass < 2; ++pass) {
      double tilim = 0.0, dettilim = 0.0;
      int32_t advind = -1, simdisplay = -1, mipdisplay = -1;
      char prefix[kParamStrSize];
      param_get_dbl(env, VRN_PARAM_TILIM, &tilim);
      param_get_dbl(env, VRN_PARAM_DETTILIM, &dettilim);
      param_get_int(env, VRN_PARAM_ADVIND, &advind);
      param_get_int(env, VRN_PARAM_SIMDISPLAY, &simdisplay);
      param_get_int(env, VRN_PARAM_MIPDISPLAY, &mipdisplay);
      param_get_str(env, VRN_PARAM_INTSOLFILEPREFIX, prefix);
      EXPECT_EQ(tilim, c.tilim);
      EXPECT_EQ(dettilim, c.dettilim);
      EXPECT_EQ(advind, 1);
      EXPECT_EQ(simdisplay, 2);
      EXPECT_EQ(mipdisplay, 4);
      EXPECT_STREQ(prefix, "sols");
    }
  }
}

TEST(Variability, BadInput) {
  Tiny t;
  double spread = 0.0;
  EXPECT_EQ(runs_variability(t.e.env, t.lp, nullptr), 1004);
  EXPECT_EQ(runs_variability(t.e.env, nullptr, &spread), 1009);
  EXPECT_EQ(runs_variability(nullptr, t.lp, &spread), 1002);
}

TEST(Variability, TimeTableWithoutFormatsOfItsOwn) {
  Tiny t;
  ScriptedBodies bodies({{0, 1, 1}, {0, 10, 1}});
  ASSERT_EQ(param_set_int(t.e.env, kRuns, 2), 0);
  double spread = -1.0;
  EXPECT_EQ(runs_variability(t.e.env, t.lp, &spread), 9024);
  EXPECT_EQ(spread, 0.0) << "a single counted run does not spread";
  const std::string out = SpxEnv::take(t.e.results);
  ASSERT_EQ(out.rfind(kHeaderTime, 0), 0u) << out;
  char text[64], line[128];
  snprintf(line, sizeof line, "%4d: %8.2g %18s\n", 2, -1.0, stat_string_long(10, text));
  EXPECT_NE(out.find(line), std::string::npos) << out;
}

// Every allocation failing in turn: the copy, the measurements or a
// permutation give 1001, a failure the optimiser reports makes that run not
// count (9024; one it works around leaves the run counted); the parameters
// are as found and nothing is left behind.
TEST(Variability, EachFailedAllocation) {
  for (int k = 1;; ++k) {
    Tiny t;
    vrnenv* env = t.e.env;
    ASSERT_EQ(param_set_int(env, kRuns, 2), 0);
    ASSERT_EQ(param_set_int(env, kMeasure, 1), 0);
    ASSERT_EQ(param_set_dbl(env, VRN_PARAM_TILIM, 30.0), 0);
    double spread = -1.0;
    t.e.alloc.arm(k, false);
    const int rc = runs_variability(env, t.lp, &spread);
    const int64_t injected = t.e.alloc.injected;
    t.e.alloc.disarm();
    double tilim = 0.0;
    int32_t advind = -1;
    param_get_dbl(env, VRN_PARAM_TILIM, &tilim);
    param_get_int(env, VRN_PARAM_ADVIND, &advind);
    EXPECT_EQ(tilim, 30.0) << k;
    EXPECT_EQ(advind, 1) << k;
    if (injected == 0) {
      EXPECT_EQ(rc, 0);
      break;
    }
    EXPECT_TRUE(rc == 0 || rc == 1001 || rc == 9024) << "allocation " << k << ": " << rc;
  }
}

// ---- real solves ----

struct Parsed {
  std::vector<double> values;
  std::vector<std::string> statuses;
};

// The rows of the table that follows the header in out.
Parsed parse_table(const std::string& out) {
  Parsed p;
  const size_t header = out.find(kHeaderItcnt);
  if (header == std::string::npos) return p;
  size_t begin = header + sizeof kHeaderItcnt - 1;
  for (size_t end; (end = out.find('\n', begin)) != std::string::npos; begin = end + 1) {
    int run = 0, value = 0;
    char status[64] = {};
    if (sscanf(out.substr(begin, end - begin).c_str(), "%d: %d %63[^\n]", &run, &value, status) !=
        3)
      break;
    p.values.push_back(value);
    p.statuses.push_back(status);
  }
  return p;
}

struct NetlibCaseVariability {
  const char* model;
  int runs;
};

class VariabilityNetlib : public ::testing::TestWithParam<NetlibCaseVariability> {};

TEST_P(VariabilityNetlib, IterationCountsAndTheIterationLimit) {
  const NetlibCaseVariability& c = GetParam();
  SpxEnv e;
  int status = 0;
  VRNLP lp = VRNcreateprob(e.handle, &status, c.model);
  const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + c.model + ".mps.gz";
  ASSERT_EQ(VRNreadcopyprob(e.handle, lp, path.c_str(), nullptr), 0);
  ASSERT_EQ(param_set_int(e.env, kRuns, c.runs), 0);
  ASSERT_EQ(param_set_int(e.env, kMeasure, 1), 0);

  double spread = -1.0;
  ASSERT_EQ(runs_variability(e.env, lp, &spread), 0) << e.errors;
  const std::string table = SpxEnv::take(e.results);
  const Parsed free_runs = parse_table(table);
  ASSERT_EQ(static_cast<int>(free_runs.values.size()), c.runs) << table;
  double most = 0.0;
  for (size_t k = 0; k < free_runs.values.size(); ++k) {
    EXPECT_EQ(free_runs.statuses[k], "optimal");
    EXPECT_GT(free_runs.values[k], 0.0);
    most = fmax(most, free_runs.values[k]);
  }
  EXPECT_NEAR(spread, reference_spread(free_runs.values), 1e-12);
  EXPECT_EQ(lp->status, 0) << "the caller's problem is not solved";

  // Runs needing the most iterations stop one short of them; the others
  // repeat their counts (the permutations repeat from the same seed).
  ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_ITLIM, static_cast<int>(most) - 1), 0);
  ASSERT_EQ(runs_variability(e.env, lp, &spread), 9024);
  const Parsed limited = parse_table(SpxEnv::take(e.results));
  ASSERT_EQ(limited.values.size(), free_runs.values.size());
  std::vector<double> expect = free_runs.values;
  for (double& v : expect)
    if (v == most) v = -1.0;
  EXPECT_EQ(limited.values, expect);
  EXPECT_NEAR(spread, reference_spread(expect), 1e-12);
  EXPECT_EQ(SpxEnv::take(e.errors), kIncompleteLine);

  // Every run at the limit: nothing counts.
  ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_ITLIM, 1), 0);
  ASSERT_EQ(runs_variability(e.env, lp, &spread), 9024);
  EXPECT_EQ(spread, 1e75);
  EXPECT_EQ(parse_table(SpxEnv::take(e.results)).values, std::vector<double>(c.runs, -1.0));
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, VariabilityNetlib,
                         ::testing::Values(NetlibCaseVariability{"afiro", 4},
                                           NetlibCaseVariability{"sc50a", 3},
                                           NetlibCaseVariability{"blend", 3}),
                         [](const auto& info) { return std::string(info.param.model); });

}  // namespace
