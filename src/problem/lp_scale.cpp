// Making a problem scaled: the range test that spares a well-scaled matrix,
// the factor computation of the requested mode, the limits that keep scaled
// bounds finite and bound ranges above the tolerances, the rounding to powers
// of two, and the application.
#include "problem/lp_scale.h"

#include <math.h>

#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/ticks.h"

namespace {

constexpr double kRangeTiny = 1e-13;

// Structural columns only: a range column's factor is tied to its row.
void limit_column_factors(vrnenv* env, vrnlpdata* d) {
  double feas = 1e-6;
  param_get_dbl(env, VRN_PARAM_EPRHS, &feas);
  for (int32_t j = 0; j < d->cols; ++j) {
    d->colscale[j] = lp_scale_limit_column_factor(d->colscale[j], d->lb[j], d->ub[j], feas);
  }
}

// Rounds the factors in use to powers of two and records the smallest ones.
void round_factors(vrnlpdata* d) {
  double rmin = kScaleFactorMax, cmin = kScaleFactorMax;
  for (int32_t i = 0; i < d->rows; ++i) {
    d->rowscale[i] = lp_scale_round_factor(d->rowscale[i]);
    if (d->rowscale[i] < rmin) rmin = d->rowscale[i];
  }
  for (int32_t j = 0; j < d->icols; ++j) {
    d->colscale[j] = lp_scale_round_factor(d->colscale[j]);
    if (d->colscale[j] < cmin) cmin = d->colscale[j];
  }
  d->rowscale_min = rmin;
  d->colscale_min = cmin;
}

void apply_factors(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  lp_invalidate(env, lp, 53);
  d->rowscale_act = d->rowscale;
  d->colscale_act = d->colscale;
  lp_scale_matrix(lp, lp_ticks(env));
  lp_scale_vectors(lp, lp_ticks(env));
}

}  // namespace

// A scaled bound at the clamp would read as infinite; a scaled range below
// 2e-10 is lost in the tolerances; a narrow range blown up past the
// feasibility tolerance would let the simplex treat a fixed column as free.
double lp_scale_limit_column_factor(double s, double l, double u, double feas) {
  if (s >= 1e20) s = 1e19;
  if (fabs(l) < kLpInfBound && fabs(l) * s >= kLpInfBound) s = 1e19 / fabs(l);
  if (fabs(u) < kLpInfBound && fabs(u) * s >= kLpInfBound) s = 1e19 / fabs(u);
  const double w = u - l;
  if (w >= 1e-10 && s * w < 2e-10) s = 2.1000000000000002e-10 / w;
  if (w <= feas && feas < s * w) s = feas / (2.1 * w);
  return s;
}

void lp_scale_entry_range(const vrnlpdata* d, int32_t ncols, double tiny, double* big,
                          double* small) {
  *big = 0.0;
  *small = kScaleFactorMax;
  for (int32_t j = 0; j < ncols; ++j) {
    const int64_t beg = d->matbeg[j];
    for (int64_t p = beg; p < beg + d->matcnt[j]; ++p) {
      const double a = fabs(d->matval[p]);
      if (!(a > tiny)) continue;
      if (a > *big) *big = a;
      if (a < *small) *small = a;
    }
  }
}

bool lp_matrix_needs_scaling(const vrnlpdata* d) {
  double big = 0.0, small = 0.0;
  lp_scale_entry_range(d, d->cols, kRangeTiny, &big, &small);
  return !(big <= 10.0 && small >= 0.1 && big / small <= 10.0);
}

void lp_scale(vrnenv* env, vrnlp* lp, int mode) {
  if (!lp_is_valid(lp)) return;
  vrnlpdata* d = lp->data;
  if (d->rows == 0 || d->cols == 0) {
    lp_drop_scaling(env, lp);
    return;
  }
  if (mode == d->scale_mode) {
    if (lp_has_scale_factors(lp) && !lp_is_scaled(lp)) apply_factors(env, lp);
    return;
  }
  if (d->scale_mode == -2) return;
  lp_drop_scaling(env, lp);
  if (mode != 0 && mode != 1) return;
  if (!lp_matrix_needs_scaling(d)) {
    d->scale_mode = -2;
    return;
  }
  // The quadratic part must be scaled with the same column factors; until
  // its scaling routine exists such a problem stays unscaled.
  if (lp->quad != nullptr) return;
  const int rc = mode == 0 ? lp_scale_equilibrate(env, lp) : lp_scale_geometric(env, lp);
  if (rc != 0) {
    if (rc == 1001) chan_puts(env, env->chan_warning, "Not enough memory to scale.\n");
    return;
  }
  limit_column_factors(env, d);
  round_factors(d);
  d->scale_mode = mode;
  apply_factors(env, lp);
}
