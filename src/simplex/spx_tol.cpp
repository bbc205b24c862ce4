// The rules by which the simplex moves its numerical settings when it runs
// into trouble: the Markowitz threshold rises; a tolerance steps down one of
// two ladders or up; a tolerance is fitted to the residuals the current basis
// actually achieves. Each works in place on the caller's double. The ladder
// thresholds lie just above their floors, so a value equal to a floor falls
// to the next row and keeps falling.
#include <math.h>

#include "runtime/ticks.h"
#include "simplex/simplex.h"

double spx_raise_markowitz_tol(double* threshold) {
  const double old = *threshold;
  const double next = old < 0.1 ? 0.1 : old + 0.1;
  *threshold = next > 0.99999 ? 0.99999 : next;
  return old;
}

void spx_tol_lower_fine(double* tol) {
  const double x = *tol;
  if (x > 1.0000001e-6) {
    *tol = fmax(1e-6, x / 10);
  } else if (x > 1.000001e-7) {
    *tol = fmax(1e-7, x / 3.17);
  } else if (x > 1.00001e-8) {
    *tol = fmax(1e-8, x / 1.33);
  } else if (x > 1.0001e-9) {
    *tol = fmax(1e-9, x / 1.16);
  } else if (x > 1.001e-10) {
    *tol = 0.9 * x + 1e-11;
  } else {
    *tol = x / 1.01;
  }
}

void spx_tol_lower_coarse(double* tol) {
  const double x = *tol;
  if (x > 1.000001e-7) {
    *tol = fmax(1e-7, x / 10);
  } else if (x > 1.0001e-9) {
    *tol = fmax(1e-9, x / 4.64);
  } else if (x > 1.01e-11) {
    *tol = 0.5 * x + 5e-12;
  } else {
    *tol = x / 1.01;
  }
}

void spx_tol_raise(double* tol) {
  const double x = *tol;
  *tol = x < 9.99999999e-5 ? fmin(1e-4, 2 * x) : 1.1 * x;
}

namespace {

// The common end of both fits: never above ten times the old value (1e-6
// below 9.999999e-7); in phase 1 of the side named the first fit may lower
// the tolerance to the residual (at least 1e-10).
void fit(double* tol, double residual2, int* adjusted, bool phase1) {
  const double t = *tol;
  const double cap = t < 9.999999e-7 ? 1e-6 : 10 * t;
  if (phase1) {
    const double floor_fit = fmax(1e-10, residual2);
    if (!*adjusted || floor_fit > t) *tol = floor_fit;
    *adjusted = 1;
    *tol = fmin(cap, *tol);
    return;
  }
  *tol = fmin(cap, fmax(residual2, t));
}

}  // namespace

void spx_dual_residual_tol(vrnlp* lp, double* tol, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  double worst = 0.0;
  uint64_t entries = 0;
  for (int32_t i = 0; i < d->rows; ++i) {
    vrnworkcol col;
    lp_get_work_column(lp, s->head[i], &col);
    double r = s->cb[i];
    for (int32_t e = 0; e < col.count; ++e) r -= col.values[e] * s->pi[col.rows[e]];
    entries += static_cast<uint64_t>(col.count);
    worst = fmax(worst, fabs(r));
  }
  vrnprimalstate* p = lp->primal;
  int unused = 0;
  fit(tol, 2 * worst, p != nullptr ? &p->residual_adjusted : &unused,
      p != nullptr && p->phase == 1);
  ticks_charge(ticks, 3 * entries + 4 * static_cast<uint64_t>(d->rows));
}

void spx_primal_residual_tol(vrnlp* lp, double* tol, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  double* r = lp->work->row_scratch;
  const int32_t m = d->rows;
  for (int32_t i = 0; i < m; ++i) r[i] = lp->work->vec[i];
  uint64_t entries = 0;
  for (int32_t i = 0; i < m; ++i) {
    vrnworkcol col;
    lp_get_work_column(lp, s->head[i], &col);
    const double x = s->xb[i];
    for (int32_t e = 0; e < col.count; ++e) r[col.rows[e]] -= x * col.values[e];
    entries += static_cast<uint64_t>(col.count);
  }
  double worst = 0.0;
  for (int32_t i = 0; i < m; ++i) worst = fmax(worst, fabs(r[i]));
  vrndualstate* ds = lp->dual;
  int unused = 0;
  fit(tol, 2 * worst, ds != nullptr ? &ds->residual_adjusted : &unused,
      ds != nullptr && ds->phase == 1);
  ticks_charge(ticks, 3 * entries + 7 * static_cast<uint64_t>(m));
}
