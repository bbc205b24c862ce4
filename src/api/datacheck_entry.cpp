// The two modelling-assistance entries the operations call around their work.
// Both charge nothing to deterministic time, do nothing unless the checks are
// switched on, read the problem a fixed copy was made from, bring pending
// additions up to date and then run their scans in a fixed order, stopping at
// the first non-zero status.
#include "api/datacheck.h"
#include "api/datacheck_scans.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/ticks.h"

namespace {

constexpr int kStatusInvalidProblem = 1009;

using scan_fn = int (*)(vrnenv*, vrnlp*);

// The value checks look at single values, the others at structure.
constexpr scan_fn kBeforeScans[] = {
    datacheck_values,         datacheck_bigm,          datacheck_single_precision,
    datacheck_symmetry_chain, datacheck_row_fractions, datacheck_row_range,
    datacheck_almost_equal,   datacheck_objective_shape,
};

// Resolves and flushes the problem the checks read; 0 with *out set.
int prepare(vrnenv* env, vrnlp* lp, vrnlp** out) {
  vrnlp* target = lp;
  if (!lp_resolve_orig(target, &target)) return kStatusInvalidProblem;
  if (const int rc = lp_flush_pending(env, target); rc != 0) return rc;
  *out = target;
  return 0;
}

// A termination request during a callback has set the problem's status
// already; the operation itself then notices the request.
int finish(int rc) { return rc == kStatusTerminated ? 0 : rc; }

// Brackets an entry: the checks are bookkeeping and cost no ticks.
struct uncharged {
  vrnenv* env;
  explicit uncharged(vrnenv* e) : env(e) { ticks_suspend(env); }
  ~uncharged() { ticks_resume(env); }
};

}  // namespace

bool datacheck_is_active(vrnenv* env) {
  return datacheck_counters(env) != nullptr && env->params->datacheck == 2;
}

int api_datacheck_before_solve(vrnenv* env, vrnlp* lp) {
  uncharged guard(env);
  if (!datacheck_is_active(env)) return 0;
  vrnlp* target = nullptr;
  if (const int rc = prepare(env, lp, &target); rc != 0) return rc;
  warning_counters_reset(datacheck_counters(env), target);
  for (scan_fn scan : kBeforeScans) {
    if (const int rc = scan(env, target); rc != 0) return finish(rc);
  }
  return 0;
}

int datacheck_after_solve_with(vrnenv* env, vrnlp* lp, const datacheck_sources* src) {
  uncharged guard(env);
  if (!datacheck_is_active(env)) return 0;
  vrnlp* target = nullptr;
  if (const int rc = prepare(env, lp, &target); rc != 0) return rc;
  // The warnings name the objects of the problem given here, also when no
  // before-solve call preceded this one: the problem noted by an earlier call
  // may have been freed since. The counts stay as the before-solve call left
  // them.
  datacheck_counters(env)->problem = target;
  if (const int rc = datacheck_kappa(env, target, src); rc != 0) return finish(rc);
  return finish(datacheck_mipgap(env, target, src));
}

int api_datacheck_after_solve(vrnenv* env, vrnlp* lp) {
  return datacheck_after_solve_with(env, lp, &datacheck_default_sources);
}
