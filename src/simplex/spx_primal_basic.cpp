// The primal side's basic data: the right-hand side of the basic system,
// the refactorisation with its singular-basis retry, the phase decision
// with the phase-1 costs and boxes, the phase-2 basic data, the feasibility
// test, the phase objective and the reduced costs.
#include <math.h>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/ticks.h"
#include "simplex/pivot_row.h"
#include "simplex/simplex.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

const double* work_lower(const vrnlp* lp) {
  return lp->primal != nullptr ? lp->primal->lb : lp->data->lb;
}
const double* work_upper(const vrnlp* lp) {
  return lp->primal != nullptr ? lp->primal->ub : lp->data->ub;
}

// The violation of basic value x of variable v beyond tolerance t (0 when
// within): structurals against their finite working bounds, slacks below
// -t, artificials at |x| > t.
bool violated(const vrnlp* lp, int32_t v, double x, double t) {
  const vrnlpdata* d = lp->data;
  if (v < d->icols) {
    const double lo = work_lower(lp)[v], up = work_upper(lp)[v];
    return (lo > -kLpInfBound && x < lo - t) || (up < kLpInfBound && x > up + t);
  }
  if (v < d->slack_end) return x < -t;
  return fabs(x) > t;
}

int32_t row_of_logical(const vrnlpdata* d, int32_t v) { return d->slack_row[v - d->icols]; }

int32_t phase_of(const vrnlp* lp) {
  if (lp->primal != nullptr) return lp->primal->phase;
  return lp->dual != nullptr ? lp->dual->phase : 2;
}

bool taken_out_primal_basic(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags != nullptr && w->flags_in_use && w->flags[j] == 2;
}

// r = (phase 2: s c_j, phase 1: 0) - pi' a_j of a structural.
double structural_dj(const vrnlp* lp, int32_t j, const double* pi, bool phase1, uint64_t* units) {
  const vrnlpdata* d = lp->data;
  double r = phase1 ? 0.0 : d->objsen * d->obj[j];
  const int64_t beg = d->matbeg[j];
  for (int64_t p = beg; p < beg + d->matcnt[j]; ++p) r -= d->matval[p] * pi[d->matind[p]];
  *units += 3 * static_cast<uint64_t>(d->matcnt[j]);
  return r;
}

}  // namespace

void spx_compute_xb_rhs(vrnlp* lp, double* out, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const double* rhs = lp->primal != nullptr ? lp->primal->rhs : d->rhs;
  const double* lo = work_lower(lp);
  const double* up = work_upper(lp);
  uint64_t units = 2 * static_cast<uint64_t>(d->rows) + 2 * static_cast<uint64_t>(d->icols);
  for (int32_t i = 0; i < d->rows; ++i) out[i] = rhs[i];
  for (int32_t j = 0; j < d->icols; ++j) {
    const int32_t st = s->stat[j];
    const double x = st == 0 ? lo[j] : st == 2 ? up[j] : 0.0;
    if (x == 0.0) continue;
    const int64_t beg = d->matbeg[j];
    for (int64_t p = beg; p < beg + d->matcnt[j]; ++p) out[d->matind[p]] -= x * d->matval[p];
    units += 3 * static_cast<uint64_t>(d->matcnt[j]);
  }
  const vrnmapvec* psb = &s->psb;
  for (int32_t k = 0; k < psb->length; ++k) {
    vrnworkcol col;
    lp_get_work_column(lp, psb->indices[k], &col);
    for (int32_t e = 0; e < col.count; ++e) out[col.rows[e]] -= psb->values[k] * col.values[e];
  }
  units += 2 * static_cast<uint64_t>(psb->length > 0 ? psb->length : 0);
  ticks_charge(ticks, units);
}

int spx_refactor_primal(vrnenv* env, vrnlp* lp) {
  vrnspxwork* w = lp->work;
  detclock* ticks = lp_ticks(env);
  int rc = factor_lu(env, lp, &w->markowitz, 1, nullptr, w->tiny);
  if (rc != 0 && rc != 9002) return rc;
  const bool repaired = rc == 9002;
  if (repaired && env->params->p1093 == 0 && !factor_head(lp->factor)->extended) {
    const int moved = spx_factor_to_extended(env, lp);
    if (moved == 0) {
      rc = factor_lu(env, lp, &w->markowitz, 1, nullptr, w->tiny);
      if (rc != 0 && rc != 9002) return rc;
    } else if (moved != 1811) {
      return moved;
    }
  }
  spx_compute_xb_rhs(lp, w->vec, ticks);
  factor_ftran(lp->factor, lp->sol->xb, w->vec, ticks);
  if (repaired && lp->primal != nullptr) {
    spx_primal_set_phase(lp->primal->tol_feas, lp, 1, ticks);
    progress_set_reference(&lp->primal->progress, lp);
  }
  return 0;
}

void spx_primal_set_phase1_box(vrnlp* lp, int32_t i) {
  const vrnlpdata* d = lp->data;
  vrnspxsoln* s = lp->sol;
  const int32_t v = s->head[i];
  const double x = s->xb[i];
  const double t = lp->primal != nullptr ? lp->primal->tol_feas_sec2 : 0.0;
  double& cb = s->cb[i];
  double& lo = s->lbb[i];
  double& up = s->ubb[i];
  lo = -kLpInfBound;
  up = kLpInfBound;
  if (v < d->icols) {
    const double wl = work_lower(lp)[v], wu = work_upper(lp)[v];
    if (d->lb[v] > -kLpInfBound && x < wl - t) {
      cb = -1.0;
      up = wl;
    } else if (d->ub[v] < kLpInfBound && x > wu + t) {
      cb = 1.0;
      lo = wu;
    } else {
      cb = 0.0;
      lo = wl;
      up = wu;
    }
    return;
  }
  if (x < -t) {
    cb = -1.0;
    up = 0.0;
    return;
  }
  // An artificial must reach 0 from any side; a slack is feasible.
  cb = v >= d->slack_end ? 1.0 : 0.0;
  lo = 0.0;
}

void spx_load_cb_primal(vrnlp* lp, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  vrnspxsoln* s = lp->sol;
  const double* lo = work_lower(lp);
  const double* up = work_upper(lp);
  for (int32_t i = 0; i < d->rows; ++i) {
    const int32_t v = s->head[i];
    if (v < d->icols) {
      s->cb[i] = d->objsen * d->obj[v];
      s->lbb[i] = lo[v];
      s->ubb[i] = up[v];
    } else {
      s->cb[i] = 0.0;
      s->lbb[i] = 0.0;
      s->ubb[i] = v < d->slack_end ? kLpInfBound : 0.0;
    }
  }
  mapvec_subtract_from_dense(&s->dsb, s->cb, ticks);
  if (lp->primal != nullptr) lp->primal->phase = 2;
  ticks_charge(ticks, 3 * static_cast<uint64_t>(d->rows));
}

int spx_primal_is_feasible(double tol, vrnlp* lp, detclock* ticks) {
  const vrnspxsoln* s = lp->sol;
  const int32_t m = lp->data->rows;
  for (int32_t i = 0; i < m; ++i) {
    if (violated(lp, s->head[i], s->xb[i], tol)) return 0;
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(m));
  return 1;
}

void spx_primal_set_phase(double tol, vrnlp* lp, int flag, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  vrnprimalstate* ps = lp->primal;
  vrnprimalpartial* partial = ps != nullptr ? ps->partial : nullptr;
  uint64_t units = 0;
  const bool feasible = spx_primal_is_feasible(tol, lp, ticks) != 0;
  int32_t phase = 2;
  if (!feasible) {
    if (partial != nullptr) {
      for (int32_t j = 0; j < d->icols; ++j) partial->colcost[j] = 0.0;
      units += static_cast<uint64_t>(d->icols);
    }
    // A fall-back from phase 2 (not a decision after a repair) tightens the
    // bound tolerance, so that the same point does not bounce back at once.
    if (ps != nullptr && ps->phase == 2 && flag == 0) {
      spx_tol_lower_fine(&ps->tol_feas_sec1);
      ps->tol_feas_sec2 = ps->tol_feas_sec1;
    }
    for (int32_t i = 0; i < d->rows; ++i) spx_primal_set_phase1_box(lp, i);
    units += 3 * static_cast<uint64_t>(d->rows);
    phase = 1;
  } else {
    if (partial != nullptr) {
      for (int32_t j = 0; j < d->icols; ++j) partial->colcost[j] = d->objsen * d->obj[j];
      units += 2 * static_cast<uint64_t>(d->icols);
    }
    spx_load_cb_primal(lp, ticks);
  }
  if (ps != nullptr) {
    ps->phase = phase;
    ps->refresh_mark = kSpxRefreshMark;
    spx_primal_reset_signed_costs(lp, ticks);
    if (partial != nullptr) partial->sections_left = partial->sections;
  }
  ticks_charge(ticks, units);
  lp->sol->objective = spx_primal_infeas_sum(lp, 1, phase, ticks);
}

double spx_primal_infeas_sum(vrnlp* lp, int scaled, int phase, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const double* lo = work_lower(lp);
  const double* up = work_upper(lp);
  const int32_t m = d->rows;
  if (phase == 1) {
    const bool unscale = scaled == 0 && lp_is_scaled(lp);
    double sum = 0.0;
    for (int32_t i = 0; i < m; ++i) {
      const int32_t v = s->head[i];
      const double x = s->xb[i];
      double viol = 0.0;
      if (v < d->icols) {
        if (lo[v] > -kLpInfBound && x < lo[v]) viol = lo[v] - x;
        if (up[v] < kLpInfBound && x > up[v]) viol = x - up[v];
        if (unscale) viol /= d->colscale_act[v];
      } else {
        viol = v < d->slack_end ? (x < 0.0 ? -x : 0.0) : fabs(x);
        if (unscale) viol *= d->rowscale_act[row_of_logical(d, v)];
      }
      sum += viol;
    }
    ticks_charge(ticks, (unscale ? 4 : 2) * static_cast<uint64_t>(m));
    return sum;
  }
  double z = 0.0;
  for (int32_t i = 0; i < m; ++i) {
    const int32_t v = s->head[i];
    if (v < d->icols) z += d->obj[v] * s->xb[i];
  }
  for (int32_t j = 0; j < d->icols; ++j) {
    const int32_t st = s->stat[j];
    const double x = st == 0 ? lo[j] : st == 2 ? up[j] : 0.0;
    if (x != 0.0 && x > -kLpInfBound && x < kLpInfBound) z += d->obj[j] * x;
  }
  z += mapvec_dot(&s->psb, d->obj, d->icols, ticks);
  z += mapvec_signed_weight_sum(&s->dsb, s->head, d->icols, d->lb, d->ub, ticks);
  if (lp->work != nullptr) z += lp->work->obj_const;
  ticks_charge(ticks, 2 * static_cast<uint64_t>(m) + 2 * static_cast<uint64_t>(d->icols));
  return z;
}

// Reduced costs of the primal side, oriented (negated at the upper bound):
//   without partial pricing, for an optimal problem or with candidates_only,
//     only the basic variables (0) and the taken-out columns are set: with
//     candidates_only to 0, otherwise priced and put at the bound that makes
//     their reduced cost non-negative;
//   otherwise the basic variables get -c_B in phase 1 (0 in phase 2) and
//     every nonbasic structural its reduced cost (a taken-out column at the
//     bound where it is non-negative); the slacks too when partial pricing
//     runs, no iteration was made or a refresh is due.
void spx_primal_compute_dj(vrnlp* lp, double* d_out, int candidates_only, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  vrnspxsoln* s = lp->sol;
  const vrnprimalstate* ps = lp->primal;
  const double* pi = s->pi;
  const bool phase1 = phase_of(lp) == 1;
  const vrnspxwork* w = lp->work;
  uint64_t units = 0;
  if ((ps == nullptr || ps->partial == nullptr) && (lp->status == 1 || candidates_only)) {
    for (int32_t i = 0; i < d->rows; ++i) d_out[s->head[i]] = 0.0;
    const int32_t listed = w != nullptr ? w->fixed_cnt : 0;
    for (int32_t k = 0; k < listed; ++k) {
      const int32_t j = w->fixed_ind[k];
      if (candidates_only) {
        d_out[j] = 0.0;
        continue;
      }
      if (j >= d->icols || (s->stat[j] != 0 && s->stat[j] != 2)) continue;
      const double r = structural_dj(lp, j, pi, phase1, &units);
      s->stat[j] = r >= 0.0 ? 0 : 2;
      d_out[j] = r >= 0.0 ? r : -r;
    }
    ticks_charge(ticks, units + 3 * static_cast<uint64_t>(d->rows + listed));
    return;
  }
  for (int32_t i = 0; i < d->rows; ++i) d_out[s->head[i]] = phase1 ? -s->cb[i] : 0.0;
  for (int32_t j = 0; j < d->icols; ++j) {
    const int32_t st = s->stat[j];
    if (st == 1) continue;
    double r = structural_dj(lp, j, pi, phase1, &units);
    if (st == 2) r = -r;
    if (taken_out_primal_basic(lp, j) && r < 0.0 && (st == 0 || st == 2)) {
      s->stat[j] = 2 - st;
      r = -r;
    }
    d_out[j] = r;
  }
  const bool slacks = (ps != nullptr && ps->partial != nullptr) ||
                      s->counters[VRN_SOLCNT_SIMPLEX] == 0 ||
                      (ps != nullptr && ps->refresh_mark != 0);
  if (slacks) {
    for (int32_t j = d->icols; j < d->slack_end; ++j) {
      if (s->stat[j] == 1) continue;
      const int32_t k = j - d->icols;
      d_out[j] = -pi[d->slack_row[k]] * d->slack_sign[k];
    }
    units += 4 * static_cast<uint64_t>(d->slack_end - d->icols);
  }
  ticks_charge(ticks, units);
}
