// Applying the scale factors to the model data and to the start's values, and
// removing them again. Each direction is the exact inverse of the other: the
// factors are powers of two, so a division followed by the multiplication
// with the same factor gives back the stored double.
#include "problem/lp_scale.h"
#include "problem/lp_parts.h"
#include "runtime/ticks.h"

namespace {

bool holds_factors(const vrnlp* lp) {
  return lp_is_valid(lp) && lp->data->rowscale_act != nullptr && lp->data->colscale_act != nullptr;
}

// Bounds at the clamp are infinite and keep their value.
void bounds_times(double* lb, double* ub, int32_t n, const double* f, bool divide) {
  for (int32_t j = 0; j < n; ++j) {
    if (lb[j] > -kLpInfBound) lb[j] = divide ? lb[j] / f[j] : lb[j] * f[j];
    if (ub[j] < kLpInfBound) ub[j] = divide ? ub[j] / f[j] : ub[j] * f[j];
  }
}

void scale_model(vrnlp* lp, detclock* ticks, bool apply) {
  if (!holds_factors(lp)) return;
  vrnlpdata* d = lp->data;
  const double* r = d->rowscale_act;
  const double* c = d->colscale_act;
  uint64_t work = 0;
  for (int32_t j = 0; j < d->icols; ++j) {
    const int64_t beg = d->matbeg[j];
    const int64_t end = beg + d->matcnt[j];
    int64_t k = beg;
    for (int64_t p = beg; p < end; ++p) {
      const int32_t i = d->matind[p];
      const double v = apply ? d->matval[p] / (r[i] * c[j]) : d->matval[p] * (r[i] * c[j]);
      // A coefficient that underflows to zero is not a coefficient any more:
      // the matrix never stores exact zeros.
      if (v == 0.0) continue;
      d->matind[k] = i;
      d->matval[k] = v;
      ++k;
    }
    d->matcnt[j] = static_cast<int32_t>(k - beg);
    if (d->matend != nullptr) d->matend[j] = k;
    work += static_cast<uint64_t>(end - beg);
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    if (d->rhs[i] != 0.0) d->rhs[i] = apply ? d->rhs[i] / r[i] : d->rhs[i] * r[i];
  }
  for (int32_t j = 0; j < d->icols; ++j) {
    if (d->obj[j] != 0.0) d->obj[j] = apply ? d->obj[j] / c[j] : d->obj[j] * c[j];
  }
  // Bounds move the other way: l' = c l.
  bounds_times(d->lb, d->ub, d->icols, c, !apply);
  if (d->lb2 != nullptr && d->ub2 != nullptr) bounds_times(d->lb2, d->ub2, d->icols, c, !apply);
  work += 2 * static_cast<uint64_t>(d->icols) + static_cast<uint64_t>(d->rows);
  ticks_charge(ticks, work);
}

void times(double* v, int32_t n, const double* f, bool divide) {
  for (int32_t k = 0; k < n; ++k) v[k] = divide ? v[k] / f[k] : v[k] * f[k];
}

// Primal values scale like bounds, slacks like right-hand sides; duals the
// other way round, so that c'x' and pi'b' keep their values.
void scale_start(vrnlp* lp, detclock* ticks, bool apply) {
  if (!holds_factors(lp) || lp->start == nullptr) return;
  const vrnlpdata* d = lp->data;
  vrnstart* s = lp->start;
  const double* r = d->rowscale_act;
  const double* c = d->colscale_act;
  uint64_t work = 0;
  if (s->cprim != nullptr && s->rprim != nullptr) {
    times(s->cprim, d->icols, c, !apply);
    times(s->rprim, d->rows, r, apply);
    work += static_cast<uint64_t>(d->icols) + static_cast<uint64_t>(d->rows);
  }
  if (s->cdual != nullptr && s->rdual != nullptr) {
    times(s->cdual, d->icols, c, apply);
    times(s->rdual, d->rows, r, !apply);
    work += static_cast<uint64_t>(d->icols) + static_cast<uint64_t>(d->rows);
  }
  ticks_charge(ticks, work);
}

}  // namespace

// The entries and right-hand sides of hidden rows are out of the model's
// sight during a hiding period; their record scales them.
void lp_scale_matrix(vrnlp* lp, detclock* ticks) {
  hidden_rows_scale(lp, ticks);
  scale_model(lp, ticks, true);
}
void lp_unscale_matrix(vrnlp* lp, detclock* ticks) {
  hidden_rows_unscale(lp, ticks);
  scale_model(lp, ticks, false);
}
void lp_scale_vectors(vrnlp* lp, detclock* ticks) { scale_start(lp, ticks, true); }
void lp_unscale_vectors(vrnlp* lp, detclock* ticks) { scale_start(lp, ticks, false); }
