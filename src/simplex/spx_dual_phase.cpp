// The dual side's phase: the feasibility scan of the reduced costs, the
// phase-1 box of each nonbasic variable, the right-hand sides of both phases
// and the phase objective (sum of dual infeasibilities, or dual objective).
#include <math.h>

#include "factor/factor.h"
#include "problem/lp_parts.h"
#include "runtime/env.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

bool taken_out_dual_phase(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags != nullptr && w->flags_in_use && w->flags[j] == 2;
}

// Stored reduced costs are oriented: below -tol is infeasible for every
// non-free nonbasic variable, a free one is infeasible beyond tol either
// way. Slacks are judged by the sign alone, taken-out structurals never.
bool scan_feasible(const vrnlp* lp, double tol, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const double* dj = s->dj;
  uint64_t units = 0;
  bool feasible = true;
  for (int32_t j = 0; j < d->icols && feasible; ++j) {
    units += 2;
    if (taken_out_dual_phase(lp, j)) continue;
    feasible = s->stat[j] == 3 ? !(fabs(dj[j]) > tol) : !(dj[j] < -tol);
  }
  for (int32_t j = d->icols; j < d->slack_end && feasible; ++j) {
    ++units;
    feasible = !(dj[j] < -tol);
  }
  ticks_charge(ticks, units);
  return feasible;
}

int decide(vrnenv* env, vrnlp* lp, double tol) {
  detclock* ticks = lp_ticks(env);
  const vrnlpdata* d = lp->data;
  vrndualstate* ds = lp->dual;
  if (scan_feasible(lp, tol, ticks)) {
    spx_dual_enter_phase2(lp, ticks);
  } else {
    for (int32_t j = 0; j < d->slack_end; ++j) spx_dual_box_status(lp, j, ds->p1_threshold);
    ticks_charge(ticks, static_cast<uint64_t>(d->slack_end));
    spx_compute_neg_ax(lp, lp->work->vec, ticks);
    ds->phase = 1;
  }
  ds->phase_mark = kSpxRefreshMark;
  lp->sol->objective = spx_dual_infeas_sum(lp, 1, ds->phase, ticks);
  return 0;
}

}  // namespace

int spx_dual_set_phase(vrnenv* env, vrnlp* lp, double tol) { return decide(env, lp, tol); }

int spx_dual_reset_phase(vrnenv* env, vrnlp* lp, int keep, double tol) {
  vrndualstate* ds = lp->dual;
  if (ds->phase == 2 && keep == 0) {
    // Each fall-back asks for a stricter entry into phase 1; once that is
    // as strict as it gets, the dual feasibility tolerance gives way.
    if (ds->p1_entry_tol > 1e-13) {
      spx_tol_lower_fine(&ds->p1_entry_tol);
    } else {
      spx_tol_raise(&ds->tol_opt);
    }
    ds->p1_threshold = ds->p1_entry_tol;
  }
  return decide(env, lp, tol);
}

void spx_dual_enter_phase2(vrnlp* lp, detclock* ticks) {
  spx_compute_xb_rhs(lp, lp->work->vec, ticks);
  lp->dual->phase = 2;
}

int spx_dual_is_feasible(vrnlp* lp, detclock* ticks, double tol) {
  return scan_feasible(lp, tol, ticks) ? 1 : 0;
}

void spx_dual_box_status(vrnlp* lp, int32_t j, double threshold) {
  vrndualstate* ds = lp->dual;
  const int32_t st = lp->sol->stat[j];
  ds->box_lower[j] = ds->box_upper[j] = 0;
  ds->values[j] = 0.0;
  if (st == 1 || taken_out_dual_phase(lp, j)) return;
  const bool below = lp->sol->dj[j] < -threshold;
  if (st == 3) {
    (below ? ds->box_upper : ds->box_lower)[j] = 1;
    ds->values[j] = below ? 1.0 : -1.0;
    return;
  }
  if (below) {
    ds->box_upper[j] = 1;
    ds->values[j] = st == 2 ? -1.0 : 1.0;
  } else {
    ds->box_lower[j] = 1;
  }
}

void spx_compute_neg_ax(vrnlp* lp, double* out, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const double* v = lp->dual->values;
  uint64_t units = static_cast<uint64_t>(d->rows);
  for (int32_t i = 0; i < d->rows; ++i) out[i] = 0.0;
  for (int32_t j = 0; j < d->icols; ++j) {
    units += 2;
    if (v[j] == 0.0) continue;
    const int64_t beg = d->matbeg[j];
    for (int64_t p = beg; p < beg + d->matcnt[j]; ++p) out[d->matind[p]] -= v[j] * d->matval[p];
    units += 3 * static_cast<uint64_t>(d->matcnt[j]);
  }
  for (int32_t j = d->icols; j < d->slack_end; ++j) {
    const int32_t k = j - d->icols;
    out[d->slack_row[k]] -= v[j] * d->slack_sign[k];
  }
  units += 4 * static_cast<uint64_t>(d->slack_end - d->icols);
  ticks_charge(ticks, units);
}

void spx_sub_column_from_work(vrnlp* lp, int32_t j, detclock* ticks, double t) {
  vrnworkcol col;
  lp_get_work_column(lp, j, &col);
  double* vec = lp->work->vec;
  for (int32_t e = 0; e < col.count; ++e) vec[col.rows[e]] -= t * col.values[e];
  ticks_charge(ticks, 3 * static_cast<uint64_t>(col.count));
}

double spx_dual_infeas_sum(vrnlp* lp, int scaled, int phase, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  vrnspxsoln* s = lp->sol;
  const double* dj = s->dj;
  if (phase == 1) {
    const bool unscale = scaled == 0 && lp_is_scaled(lp);
    double sum = 0.0;
    for (int32_t j = 0; j < d->slack_end; ++j) {
      const bool structural = j < d->icols;
      double term = 0.0;
      if (dj[j] < 0.0 && !(structural && lp->work != nullptr && lp->work->flags != nullptr &&
                           lp->work->flags_in_use && lp->work->flags[j] != 0)) {
        term = -dj[j];
      } else if (s->stat[j] == 3) {
        term = fabs(dj[j]);
      }
      if (unscale && term != 0.0) {
        term = structural ? term * d->colscale_act[j]
                          : term / d->rowscale_act[d->slack_row[j - d->icols]];
      }
      sum += term;
    }
    ticks_charge(ticks, 3 * static_cast<uint64_t>(d->slack_end));
    return sum;
  }
  if (spx_factor_updates(lp) > 0 || s->dsb.changes != 0) {
    factor_btran(lp->factor, s->pi, s->cb, ticks);
    s->dsb.changes = 0;
  }
  double z = 0.0;
  for (int32_t i = 0; i < d->rows; ++i) z += s->pi[i] * d->rhs[i];
  for (int32_t j = 0; j < d->icols; ++j) {
    if (taken_out_dual_phase(lp, j)) continue;
    const int32_t st = s->stat[j];
    if (st == 0) {
      z += dj[j] * d->lb[j];
    } else if (st == 2) {
      z -= dj[j] * d->ub[j];
    } else if (st == 3) {
      const int32_t slot = mapvec_find(&s->psb, j);
      if (slot >= 0) z += dj[j] * s->psb.values[slot];
    }
  }
  z += mapvec_signed_weight_sum(&s->dsb, s->head, d->icols, d->lb, d->ub, ticks);
  ticks_charge(ticks, 2 * static_cast<uint64_t>(d->rows) + 2 * static_cast<uint64_t>(d->icols));
  return d->objsen * z + (lp->work != nullptr ? lp->work->obj_const : 0.0);
}
