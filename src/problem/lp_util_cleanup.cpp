// Removing tiny coefficients: matrix entries below a tolerance leave the
// matrix, tiny objective entries, bounds, right-hand sides and range values
// become 0.0. An entry equal to the tolerance is kept.
#include <math.h>

#include "problem/lp_scale.h"
#include "problem/lp_util.h"
#include "runtime/ticks.h"

namespace {

// tol 0 asks for exactly the zeros; a negative or NaN tolerance is no request.
bool drops(double v, double tol) { return tol == 0.0 ? v == 0.0 : fabs(v) < tol; }

// Range columns carry their row's range value as a bound: after range values
// changed, their bounds follow, as the layout built them.
void refresh_range_bounds(vrnlpdata* d) {
  if (d->rngval == nullptr) return;
  int32_t j = d->cols;
  for (int32_t r = 0; r < d->rows && j < d->icols; ++r) {
    if (d->sense[r] != 'R') continue;
    const double rv = d->rngval[r];
    d->lb[j] = rv > 0.0 ? 0.0 : rv;
    d->ub[j] = rv > 0.0 ? rv : 0.0;
    ++j;
  }
}

}  // namespace

void cleanup_sparse(int64_t* count, double* values, int32_t* indices, detclock* ticks, double tol) {
  if (count == nullptr || values == nullptr || !(tol >= 0.0)) return;
  int64_t k = 0;
  for (int64_t p = 0; p < *count; ++p) {
    if (drops(values[p], tol)) continue;
    values[k] = values[p];
    if (indices != nullptr) indices[k] = indices[p];
    ++k;
  }
  ticks_charge(ticks, static_cast<uint64_t>(*count));
  *count = k;
}

void cleanup_dense(int64_t count, double* values, detclock* ticks, double tol) {
  if (values == nullptr || !(tol >= 0.0)) return;
  for (int64_t p = 0; p < count; ++p) {
    if (drops(values[p], tol)) values[p] = 0.0;
  }
  ticks_charge(ticks, static_cast<uint64_t>(count > 0 ? count : 0));
}

int lp_cleanup(vrnenv* env, vrnlp* lp, double tol) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!(tol > 0.0)) return 0;
  // The tolerance is in the caller's units, so the data must be too.
  lp_drop_scaling(env, lp);
  lp_invalidate(env, lp, 36);
  lp_invalidate(env, lp, 7);
  vrnlpdata* d = lp->data;
  detclock* ticks = lp_ticks(env);
  for (int32_t j = 0; j < d->cols; ++j) {
    const int64_t beg = d->matbeg[j];
    int64_t n = d->matcnt[j];
    cleanup_sparse(&n, d->matval + beg, d->matind + beg, ticks, tol);
    d->matcnt[j] = static_cast<int32_t>(n);
    if (d->matend != nullptr) d->matend[j] = beg + n;
  }
  cleanup_dense(d->cols, d->obj, ticks, tol);
  cleanup_dense(d->cols, d->ub, ticks, tol);
  cleanup_dense(d->cols, d->lb, ticks, tol);
  cleanup_dense(d->rows, d->rhs, ticks, tol);
  cleanup_dense(d->rows, d->rngval, ticks, tol);
  refresh_range_bounds(d);
  return 0;
}
