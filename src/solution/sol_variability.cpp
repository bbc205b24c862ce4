// Run-time variability over random permutations of a working copy.
#include <math.h>
#include <stdlib.h>

#include "opt/optentry.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_copy.h"
#include "problem/lp_perm.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/timer.h"
#include "solution/variability.h"
#include "varno.h"

namespace {

constexpr int kParamRuns = 1121;
constexpr int kParamDisplay = 1122;
constexpr int kParamMeasure = 1123;
constexpr int kRunsIncomplete = 9024;
constexpr double kNoVariability = 1e75;
constexpr double kNotCounted = -1.0;

// Display parameters silenced below display level 2.
constexpr int kDisplayIds[] = {VRN_PARAM_MIPDISPLAY,      VRN_PARAM_SIMDISPLAY,
                               VRN_PARAM_CONFLICTDISPLAY, VRN_PARAM_SIFTDISPLAY,
                               VRN_PARAM_TUNINGDISPLAY,   VRN_PARAM_BARDISPLAY};
constexpr int kLimitIds[] = {VRN_PARAM_TILIM, VRN_PARAM_DETTILIM};
constexpr int kDisplayCount = sizeof kDisplayIds / sizeof kDisplayIds[0];
constexpr int kLimitCount = sizeof kLimitIds / sizeof kLimitIds[0];

// The parameters the runs change, put back as found when it goes.
class ParamGuard {
 public:
  explicit ParamGuard(vrnenv* env) : env_(env) {
    param_get_int(env, VRN_PARAM_ADVIND, &advind_);
    for (int k = 0; k < kDisplayCount; ++k) param_get_int(env, kDisplayIds[k], &display_[k]);
    for (int k = 0; k < kLimitCount; ++k) param_get_dbl(env, kLimitIds[k], &limit_[k]);
    param_get_str(env, VRN_PARAM_INTSOLFILEPREFIX, prefix_);
    param_set_str(env, VRN_PARAM_INTSOLFILEPREFIX, "");
  }
  ~ParamGuard() {
    param_set_int(env_, VRN_PARAM_ADVIND, advind_);
    for (int k = 0; k < kDisplayCount; ++k) param_set_int(env_, kDisplayIds[k], display_[k]);
    for (int k = 0; k < kLimitCount; ++k) param_set_dbl(env_, kLimitIds[k], limit_[k]);
    param_set_str(env_, VRN_PARAM_INTSOLFILEPREFIX, prefix_);
  }
  ParamGuard(const ParamGuard&) = delete;
  ParamGuard& operator=(const ParamGuard&) = delete;

  // Every run from scratch, each with its share of the limits.
  void set_for_runs(int32_t runs, int32_t display) const {
    param_set_int(env_, VRN_PARAM_ADVIND, 0);
    for (int k = 0; k < kLimitCount; ++k)
      if (limit_[k] < kNoVariability) param_set_dbl(env_, kLimitIds[k], limit_[k] / runs);
    if (display < 2)
      for (int k = 0; k < kDisplayCount; ++k) param_set_int(env_, kDisplayIds[k], 0);
  }

 private:
  vrnenv* env_;
  int32_t advind_ = 0;
  int32_t display_[kDisplayCount] = {};
  double limit_[kLimitCount] = {};
  char prefix_[kParamStrSize] = {};
};

int optimise_by_type(vrnenv* env, vrnlp* copy) {
  switch (copy->type) {
    case VRN_PROB_LP:
      return opt_lp(env, copy, nullptr);
    case VRN_PROB_QP:
      return opt_qp(env, copy, nullptr);
    case VRN_PROB_QCP:
      return opt_barrier(env, copy, nullptr);
    default:
      return opt_mip(env, copy, nullptr);
  }
}

// Presolve's verdicts infeasible or unbounded are outcomes, not failures.
bool run_failed(int rc) {
  const int code = abs(rc);
  return code >= 1000 && code != 1101 && code != 1117 && code != 1118;
}

bool aborted(int32_t stat) { return stat == 13 || stat == 113 || stat == 114; }

// Iteration, objective, solution, node and memory limits, error ends and an
// aborted feasibility relaxation.
bool stopped_short(int32_t stat) {
  switch (stat) {
    case 10:
    case 12:
    case 104:
    case 105:
    case 106:
    case 109:
    case 110:
    case 111:
    case 112:
    case 116:
    case 117:
    case 126:
    case 203:
    case 204:
      return true;
    default:
      return false;
  }
}

double iterations_of(vrnenv* env, vrnlp* copy) {
  // The MIP search keeps no iteration count of its own yet: such a run
  // cannot be measured by iterations.
  if (lp_is_mip(copy)) return kNotCounted;
  int rc = 0;
  const int64_t count = lp_get_itcnt(env, copy, &rc);
  return rc == 0 ? static_cast<double>(count) : kNotCounted;
}

void print_run(vrnenv* env, int32_t run, int32_t measure, double value, int32_t stat) {
  char text[64];
  stat_string_long(stat, text);
  if (measure == 0) {
    chan_printf(env, env->chan_results, "%4d: %8.2g %18s\n", run + 1, value, text);
  } else {
    chan_printf(env, env->chan_results, "%4d: %8d %18s\n", run + 1, static_cast<int>(value), text);
  }
}

// Spread of the counted runs around their own mean: a run that did not
// count neither adds to the mean nor divides it.
double relative_spread(const double* values, int32_t runs) {
  double sum = 0.0;
  int32_t valid = 0;
  for (int32_t k = 0; k < runs; ++k) {
    if (values[k] < 0.0) continue;
    sum += values[k];
    ++valid;
  }
  if (valid == 0) return kNoVariability;
  const double mean = sum / valid;
  // Runs that all measured nothing do not spread.
  if (mean == 0.0) return 0.0;
  double squares = 0.0;
  for (int32_t k = 0; k < runs; ++k) {
    if (values[k] < 0.0) continue;
    const double d = 1.0 - values[k] / mean;
    squares += d * d;
  }
  return sqrt(squares / valid);
}

// The runs on the copy; 0, 9024 when a run did not count, or the first
// failing permutation's status. values[] is pre-set to kNotCounted.
int measure_runs(vrnenv* env, vrnlp* copy, double* values, int32_t runs, int32_t display,
                 int32_t measure) {
  int status = 0;
  for (int32_t k = 0; k < runs; ++k) {
    if (k > 0) {
      if (int rc = lp_permute_random(env, copy)) return rc;
    }
    vrntimer timer;
    timer_init(&timer);
    timer_start(env, &timer);
    const int rc = optimise_by_type(env, copy);
    timer_stop(env, &timer);
    const int32_t stat = copy->status;
    const bool failed = run_failed(rc);
    double value = kNotCounted;
    if (!failed && !aborted(stat) && !stopped_short(stat))
      value = measure == 0 ? timer_elapsed(env, &timer) : iterations_of(env, copy);
    values[k] = value;
    if (value < 0.0) status = kRunsIncomplete;
    if (display >= 1) print_run(env, k, measure, value, stat);
    if (aborted(stat)) return kRunsIncomplete;
  }
  return status;
}

int run_all(vrnenv* env, vrnlp* lp, double* variability) {
  if (int rc = api_check_env(env, lp)) return rc;
  ParamGuard guard(env);
  if (!lp_resolve_orig(lp, &lp)) return 1009;
  if (variability == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  int rc = 0;
  vrnlp* copy = lp_copy_internal(env, lp, 0, &rc);
  if (copy == nullptr) return rc;

  int32_t runs = 0, display = 0, measure = 0;
  param_get_int(env, kParamRuns, &runs);
  param_get_int(env, kParamDisplay, &display);
  param_get_int(env, kParamMeasure, &measure);
  double* values =
      static_cast<double*>(mem_calloc(env->allocator, static_cast<size_t>(runs), sizeof(double)));
  if (values == nullptr) {
    lp_free(env, &copy);
    return 1001;
  }
  for (int32_t k = 0; k < runs; ++k) values[k] = kNotCounted;

  guard.set_for_runs(runs, display);
  if (display >= 1)
    chan_printf(env, env->chan_results, "\n%4s: %8s %18s\n\n", "run",
                measure == 0 ? "time" : "itcnt", "solution status");
  rc = measure_runs(env, copy, values, runs, display, measure);
  if (display >= 1) chan_printf(env, env->chan_results, "\n");

  *variability = relative_spread(values, runs);
  mem_free_null(env->allocator, &values);
  lp_free(env, &copy);
  return rc;
}

}  // namespace

int runs_variability(vrnenv* env, vrnlp* lp, double* variability) {
  int rc = run_all(env, lp, variability);
  err_report_status(env, &rc);
  return rc;
}
