// The primal crash: the slack basis with structural columns put into the
// rows the slacks do not cover (equality and ranged rows), by the
// triangular selection, in two attempts: the second treats entries beside a
// slack's row strictly.
#include "factor/factor.h"
#include "problem/lp.h"
#include "runtime/ticks.h"
#include "simplex/crash.h"

namespace {

// Columns denser than 32 times the average of the columns that can move go
// last; every column is dense beside m + 1 when there are none.
int32_t dense_limit(const vrnlpdata* d) {
  if (d->cols < 1) return d->rows + 1;
  int64_t nnz = 0;
  for (int32_t j = 0; j < d->cols; ++j) {
    if (d->ub[j] - d->lb[j] > 1e-10) nnz += d->matcnt[j];
  }
  return static_cast<int32_t>(32 * nnz / d->cols);
}

}  // namespace

int spx_crash_primal(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows, n = d->icols, N = d->slack_end;
  detclock* ticks = lp_ticks(env);
  CrashScratch scratch(env);
  int32_t* list = scratch.take<int32_t>(N);
  double* keys = scratch.take<double>(N);
  int32_t* exclude = scratch.take<int32_t>(N);
  crash_row* rows = scratch.take<crash_row>(m);
  int32_t* keep = scratch.take<int32_t>(m);
  int32_t* cover = scratch.take<int32_t>(m);
  if (scratch.failed()) return 1001;
  const vrnspxwork* w = lp->work;
  const double u = w != nullptr ? w->markowitz : 0.01;
  const double tol = w != nullptr ? w->tiny : 1e-8;
  CrashOrder how;
  how.objective = true;
  how.dense_limit = dense_limit(d);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const double slack_threshold = attempt == 0 ? 1e75 : 0.01;
    for (int32_t j = 0; j < n; ++j) crash_bound_status(d, j, status);
    for (int32_t i = 0; i < m; ++i) rows[i] = {0.0, 0, 0};
    for (int32_t j = 0; j < N; ++j) exclude[j] = 0;
    int32_t placed = 0;
    for (int32_t j = n; j < N; ++j) {
      status[j] = 1;
      head[placed++] = j;
      rows[d->slack_row[j - n]] = {slack_threshold, 1, 1};
    }
    ticks_charge(ticks, 2 * static_cast<uint64_t>(n) + 3 * static_cast<uint64_t>(N + m));
    if (placed < m) {
      const int32_t count = crash_order_candidates(env, lp, how, list, keys, ticks);
      crash_triangular_pass(lp, status, head, &placed, list, count, rows, exclude, ticks);
      // A selection that filled little is tested for independence, and the
      // columns the LU keeps seed a second pass.
      if (attempt == 0 && 10 * static_cast<int64_t>(placed) <= 7 * static_cast<int64_t>(m)) {
        const int rc = factor_lu_columns(env, lp, placed, head, keep, cover, u, tol, nullptr);
        if (rc == 0 || rc == 9002) {
          bool rejected = false;
          placed = crash_keep_factored(lp, status, head, placed, keep, cover, rows,
                                       slack_threshold, slack_threshold, exclude, &rejected,
                                       ticks);
          crash_triangular_pass(lp, status, head, &placed, list, count, rows, exclude, ticks);
        }
      }
    }
    placed = crash_complete(lp, status, head, placed, rows, true, ticks);
    if (placed < m) return 9001;
    const int check = crash_final_check(env, lp);
    if (check == 0) return 0;
    if (check == 2) return 9001;
  }
  return 9001;
}
