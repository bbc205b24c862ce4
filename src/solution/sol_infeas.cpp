// Infeasibility of rows and columns at given primal values or at the
// current solution. Row violations are signed: positive when the activity
// lies above what the row allows, negative below.
//
// With r = rhs - Ax: 'E' rows give -r; 'L' rows 0 for r >= 0, else -r; 'G'
// rows 0 for r <= 0, else -r. A ranged row with range value v allows
// Ax - rhs between 0 and v; with r = Ax - rhs its violation is 0 there,
// r - v beyond v on v's side and r itself on the other side of 0.
#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "solution/solution.h"

namespace {

double row_violation(char sense, double slack, double range) {
  switch (sense) {
    case 'L':
      return slack >= 0.0 ? 0.0 : -slack;
    case 'G':
      return slack <= 0.0 ? 0.0 : -slack;
    case 'R': {
      const double r = -slack;
      const double low = range < 0.0 ? range : 0.0;
      const double high = range < 0.0 ? 0.0 : range;
      if (r >= low && r <= high) return 0.0;
      if (range >= 0.0) return r > high ? r - range : r;
      return r < low ? r - range : r;
    }
    default:
      return -slack;
  }
}

bool semi_column(const vrnlpdata* d, int32_t j) {
  return d->ctype != nullptr && (d->ctype[j] == 'S' || d->ctype[j] == 'N');
}

}  // namespace

int sol_get_rowinfeas(vrnenv* env, vrnlp* lp, const double* x, double* out, int32_t begin,
                      int32_t end) {
  if (out == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (x == nullptr) return lp_is_mip(lp) ? sol_from_incumbent(lp) : sol_from_record(lp);
  if (end < begin) return 0;
  const vrnlpdata* d = lp->data;
  vrnallocator* alloc = env->allocator;
  double* slack = static_cast<double*>(
      mem_malloc(alloc, sizeof(double) * static_cast<size_t>(d->rows > 0 ? d->rows : 1)));
  if (slack == nullptr) return 1001;
  int rc = sol_slack_from_x(env, lp, x, slack, 0);
  if (rc == 0) {
    for (int32_t i = begin; i <= end; ++i) {
      const double range = d->rngval != nullptr ? d->rngval[i] : 0.0;
      out[i - begin] = row_violation(d->sense[i], slack[i], range);
    }
    ticks_charge(lp_ticks(env), static_cast<uint64_t>(end - begin + 1));
  }
  mem_free_null(alloc, &slack);
  return rc;
}

int sol_get_colinfeas(vrnenv* env, vrnlp* lp, const double* x, double* out, int32_t begin,
                      int32_t end) {
  if (out == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (end < begin) return 0;
  if (x == nullptr) return lp_is_mip(lp) ? sol_from_incumbent(lp) : sol_from_record(lp);
  const vrnlpdata* d = lp->data;
  const double* cs = d->colscale_act;
  for (int32_t j = begin; j <= end; ++j) {
    // Stored bounds are l' = c l; infinite ones are kept as they are.
    double lo = d->lb[j], up = d->ub[j];
    if (cs != nullptr && lo > -kLpInfBound) lo /= cs[j];
    if (cs != nullptr && up < kLpInfBound) up /= cs[j];
    const double v = x[j];
    double viol = 0.0;
    if (v < lo) viol = v - lo;
    if (v > up) viol = v - up;
    if (semi_column(d, j) && v <= 0.0) viol = 0.0;
    out[j - begin] = viol;
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(end - begin + 1));
  return 0;
}
