// The LP-method choice and the size of a concurrent race.
#include "lp/lp_method.h"

#include "opt/optbody.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/runframe.h"
#include "runtime/ticks.h"

namespace {

// Larger dimension from which the automatic choice races the methods.
constexpr int64_t kConcurrentSize = 3000;
constexpr int64_t kConcurrentSizeMipLink = 1000;
// A MIP relaxation at least this large in both dimensions is solved primal
// when its objective vanishes on every column that can move.
constexpr int64_t kLargeRelaxation = 200000;
constexpr double kTinyRange = 1e-10;
// Answer of the basis test when no basic variable is primal infeasible.
constexpr int32_t kNoInfeasibleBasic = 2100000000;

bool moves_with_objective(const vrnlpdata* d, int32_t j) {
  const double c = d->obj[j];
  return d->ub[j] - d->lb[j] > kTinyRange && (c > kTinyRange || c < -kTinyRange);
}

// Scans the columns in order; a column that moves with a non-zero objective
// ends the scan uncharged, a scan to the end costs 3 units per column.
int objective_on_free_column(vrnenv* env, const vrnlpdata* d) {
  for (int32_t j = 0; j < d->cols; ++j) {
    if (moves_with_objective(d, j)) return 1;
  }
  ticks_charge(lp_ticks(env), 3u * static_cast<uint64_t>(d->cols));
  return 0;
}

// The basis test of the body table: 1 primal feasible, 2 infeasible, 0 the
// check failed or does not exist.
int run_basis_test(vrnenv* env, vrnlp* lp) {
  const auto test = optbody_table()->basis_test;
  int32_t index = 0;
  if (test == nullptr || test(env, lp, &index) != 0) return 0;
  return index == kNoInfeasibleBasic ? 1 : 2;
}

bool is_large_relaxation(const LpMethodFacts& f) {
  return f.mip_link && f.rows >= kLargeRelaxation && f.cols >= kLargeRelaxation;
}

}  // namespace

int lp_method_decide(const LpMethodFacts& f) {
  if (f.lpmethod != 0 && (f.lpmethod != 6 || f.allow_concurrent)) return f.lpmethod;
  const int64_t size = f.rows > f.cols_with_ranges ? f.rows : f.cols_with_ranges;
  const int64_t threshold = f.mip_link ? kConcurrentSizeMipLink : kConcurrentSize;
  if (f.threads > 1 && f.memory_emphasis == 0 && f.allow_concurrent && size >= threshold) return 6;
  if (f.basis_test >= 0) return f.basis_test == 1 ? 1 : 2;
  if (is_large_relaxation(f)) return f.objective_on_free_column ? 2 : 1;
  return 2;
}

int spx_choose_lp_method(vrnenv* env, vrnlp* lp, int allow_concurrent, int* method) {
  vrnlp* work = lp;
  if (!lp_resolve_orig(lp, &work)) return 1009;
  if (int rc = lp_flush_pending(env, work)) return rc;
  const vrnlpdata* d = work->data;
  LpMethodFacts f{};
  f.lpmethod = env->params->lpmethod;
  f.allow_concurrent = allow_concurrent;
  f.threads = thr_count_for(env, 1, nullptr);
  f.memory_emphasis = env->params->memoryemphasis;
  f.rows = d->rows;
  f.cols = d->cols;
  f.cols_with_ranges = d->icols;
  // No node relaxation carries the MIP's link record yet.
  f.mip_link = 0;
  f.basis_test = -1;
  f.objective_on_free_column = 1;
  *method = lp_method_decide(f);
  if (*method != 2 || f.lpmethod == 2) return 0;
  // The basis test factors the stored basis and the scan costs ticks: each
  // runs only when the tests before it left the choice open.
  if (env->params->advind != 0 && lp_has_basis(work) && !lp_has_qdata(work)) {
    f.basis_test = run_basis_test(env, work);
  } else if (is_large_relaxation(f)) {
    f.objective_on_free_column = objective_on_free_column(env, d);
  }
  *method = lp_method_decide(f);
  return 0;
}

int conc_thread_demand_from(int free_threads, bool with_problem, bool quadratic, int64_t rows,
                            int64_t cols, int32_t barrier_threads, int* tasks) {
  int n = free_threads + 1;
  int k = 2;
  if (n >= 6) {
    k = 3;
    const bool elongated = cols <= rows / 16 || rows <= cols / 16;
    if (with_problem && !quadratic && n >= 10 && elongated) k = 4;
  }
  if (barrier_threads > 0 && static_cast<int64_t>(k) + barrier_threads - 1 < n) {
    n = k + barrier_threads - 1;
  }
  if (tasks != nullptr) *tasks = k < n ? k : n;
  return n;
}

int conc_thread_demand(vrnenv* env, const vrnlp* lp, int* tasks) {
  const bool with_problem = lp_is_valid(lp);
  const bool quadratic = with_problem && (lp_has_qdata(lp) || lp_is_qcp(lp));
  const int64_t rows = with_problem ? lp->data->rows : 0;
  const int64_t cols = with_problem ? lp->data->cols : 0;
  const int free_threads = env != nullptr ? thr_team_free_threads(env) : 0;
  const int32_t barrier_threads = env != nullptr ? env->barparams->p3016 : 0;
  return conc_thread_demand_from(free_threads, with_problem, quadratic, rows, cols,
                                 barrier_threads, tasks);
}
