// Conversions that need only the model: slacks from primal values, reduced
// costs from duals (with the quadratic term for a QP) and the objective value
// of given primal values. All work in the user's terms (solution_internal.h
// gives the reading of scaled data).
#include <math.h>

#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "qp/qobj.h"
#include "runtime/ticks.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

namespace {

// Values below this magnitude are taken as zero: they cannot move a slack.
constexpr double kSolConvertTinyValue = 1e-75;

}  // namespace

int sol_slack_from_x(vrnenv* env, vrnlp* lp, const double* x, double* slack, int flag) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnlpdata* d = lp->data;
  for (int32_t i = 0; i < d->rows; ++i) slack[i] = sol_user_rhs(d, i);
  uint64_t units = 4 * static_cast<uint64_t>(d->rows);
  // With the flag, x also holds the range columns' values (Ax - rhs), which
  // enter with their -1 like any column.
  const int32_t ncols = flag != 0 ? d->icols : d->cols;
  for (int32_t j = 0; j < ncols; ++j) {
    const double xj = x[j];
    if (fabs(xj) < kSolConvertTinyValue) continue;
    const int64_t first = d->matbeg[j];
    const int64_t last = first + d->matcnt[j];
    for (int64_t k = first; k < last; ++k) {
      const int32_t i = d->matind[k];
      slack[i] -= sol_user_coef(d, i, j, d->matval[k]) * xj;
    }
    units += 4 * static_cast<uint64_t>(last - first) + 2;
  }
  // A ranged row reports Ax - rhs, the value of its range column.
  if (flag == 0 && d->rngval != nullptr) {
    for (int32_t i = 0; i < d->rows; ++i) {
      if (d->sense[i] == 'R') slack[i] = -slack[i];
    }
    units += 2 * static_cast<uint64_t>(d->rows);
  }
  ticks_charge(lp_ticks(env), units);
  return 0;
}

int sol_dj_from_pi(vrnenv* env, vrnlp* lp, const double* pi, double* dj) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnlpdata* d = lp->data;
  uint64_t units = 4 * static_cast<uint64_t>(d->cols);
  for (int32_t j = 0; j < d->cols; ++j) {
    double v = sol_user_obj(d, j);
    const int64_t first = d->matbeg[j];
    const int64_t last = first + d->matcnt[j];
    for (int64_t k = first; k < last; ++k) {
      const int32_t i = d->matind[k];
      v -= sol_user_coef(d, i, j, d->matval[k]) * pi[i];
    }
    dj[j] = v;
    units += 3 * static_cast<uint64_t>(last - first);
  }
  ticks_charge(lp_ticks(env), units);
  return 0;
}

int sol_qp_dj_from_pi(vrnenv* env, vrnlp* lp, const double* pi, const double* x, double* dj) {
  if (int rc = sol_dj_from_pi(env, lp, pi, dj)) return rc;
  const vrnqmatrix* q = qobj_matrix(lp);
  if (q == nullptr) return 0;
  uint64_t units = 0;
  for (int32_t p = 0; p < q->nqcols; ++p) {
    const int32_t k = q->qcols[p];
    dj[k] += qobj_column_times_x(q, k, x, &units);
  }
  ticks_charge(lp_ticks(env), units);
  return 0;
}

double qobj_value_of_x(const vrnlp* lp, const double* x, detclock* ticks) {
  const vrnqmatrix* q = qobj_matrix(lp);
  if (q == nullptr) return 0.0;
  double s = 0.0;
  uint64_t units = 0;
  for (int32_t p = 0; p < q->nqcols; ++p) {
    const int32_t k = q->qcols[p];
    s += x[k] * qobj_column_times_x(q, k, x, &units);
  }
  ticks_charge(ticks, units);
  return 0.5 * s;
}

double sol_objval_of_x(const vrnlp* lp, const double* x, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  double v = qobj_value_of_x(lp, x, ticks);
  for (int32_t j = 0; j < d->cols; ++j) v += sol_user_obj(d, j) * x[j];
  ticks_charge(ticks, (lp_is_scaled(lp) ? 3 : 2) * static_cast<uint64_t>(d->cols));
  return v + d->objoffset;
}

// The query leaves the environment's deterministic time as it was.
double sol_objval_of_x_query(vrnenv* env, vrnlp* lp, const double* x, int* status) {
  (void)env;
  if (status != nullptr) *status = 0;
  return sol_objval_of_x(lp, x, default_tick_counter());
}
