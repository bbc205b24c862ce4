// Conversions that need only the model: slacks from primal values and
// reduced costs from duals. Both work in the user's terms: a scaled problem
// stores a'_ij = a_ij / (r_i c_j), b'_i = b_i / r_i and obj'_j = obj_j / c_j,
// so every stored value is multiplied back by its factors (powers of two,
// hence exact) before it is used.
#include <math.h>

#include "problem/lp.h"
#include "runtime/ticks.h"
#include "solution/solution.h"

namespace {

// Values below this magnitude are taken as zero: they cannot move a slack.
constexpr double kTinyValue = 1e-75;

double user_coef(const vrnlpdata* d, int32_t i, int32_t j, double v) {
  if (d->rowscale_act != nullptr && d->colscale_act != nullptr) {
    v *= d->rowscale_act[i] * d->colscale_act[j];
  }
  return v;
}

}  // namespace

int sol_slack_from_x(vrnenv* env, vrnlp* lp, const double* x, double* slack, int flag) {
  (void)flag;  // every caller of this library asks for all columns
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnlpdata* d = lp->data;
  for (int32_t i = 0; i < d->rows; ++i) {
    slack[i] = d->rowscale_act != nullptr ? d->rhs[i] * d->rowscale_act[i] : d->rhs[i];
  }
  uint64_t work = static_cast<uint64_t>(d->rows);
  for (int32_t j = 0; j < d->cols; ++j) {
    const double xj = x[j];
    if (fabs(xj) < kTinyValue) continue;
    const int64_t first = d->matbeg[j];
    const int64_t last = first + d->matcnt[j];
    for (int64_t k = first; k < last; ++k) {
      const int32_t i = d->matind[k];
      slack[i] -= user_coef(d, i, j, d->matval[k]) * xj;
    }
    work += static_cast<uint64_t>(last - first);
  }
  ticks_charge(lp_ticks(env), work);
  return 0;
}

int sol_dj_from_pi(vrnenv* env, vrnlp* lp, const double* pi, double* dj) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnlpdata* d = lp->data;
  uint64_t work = static_cast<uint64_t>(d->cols);
  for (int32_t j = 0; j < d->cols; ++j) {
    double v = d->colscale_act != nullptr ? d->obj[j] * d->colscale_act[j] : d->obj[j];
    const int64_t first = d->matbeg[j];
    const int64_t last = first + d->matcnt[j];
    for (int64_t k = first; k < last; ++k) {
      const int32_t i = d->matind[k];
      v -= user_coef(d, i, j, d->matval[k]) * pi[i];
    }
    dj[j] = v;
    work += static_cast<uint64_t>(last - first);
  }
  ticks_charge(lp_ticks(env), work);
  return 0;
}

int sol_qp_dj_from_pi(vrnenv* env, vrnlp* lp, const double* pi, const double* x, double* dj) {
  (void)pi;
  (void)x;
  (void)dj;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  // The quadratic objective is kept by the quadratic subsystem's record.
  return core_not_built();
}
