// The dual side's refactorisation and recomputation: c_B and the basic
// bounds, pi and d from the signed costs, the bound flips the dual crash
// asks for, and the duals the kit refreshes through the factor.
#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/ticks.h"
#include "simplex/dynrows.h"
#include "simplex/pivot_row.h"
#include "simplex/rowmat.h"
#include "simplex/simplex.h"
#include "simplex/spx_phase.h"

namespace {

int refactor(vrnenv* env, vrnlp* lp, int iterations_made) {
  vrnspxwork* w = lp->work;
  return factor_lu(env, lp, &w->markowitz, iterations_made, nullptr, w->tiny);
}

// pi and d from the signed costs; the row-wise copy is rebuilt first when
// it is stale (a repair or a new basis invalidates it).
int duals_and_reduced_costs(vrnenv* env, vrnlp* lp) {
  if (int rc = rowmat_build(env, lp)) return rc;
  spx_dual_compute_pi_d(lp, lp->sol->dj, lp->sol->pi, lp_ticks(env));
  return 0;
}

// Boxed structural columns whose reduced cost is dual infeasible move to
// their other bound (the dual crash asks for it once); the row-wise copy
// changes their signs.
void flip_boxed(vrnlp* lp, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  vrnspxsoln* s = lp->sol;
  vrndualstate* ds = lp->dual;
  const vrnspxwork* w = lp->work;
  const double tol = ds->tol_opt;
  svec_clear(&ds->flips);
  for (int32_t j = 0; j < d->icols; ++j) {
    const bool out = w->flags != nullptr && w->flags_in_use && w->flags[j] == 2;
    if (out || !(s->dj[j] < -tol) || s->stat[j] == 3) continue;
    if (!(d->lb[j] > -kLpInfBound && d->ub[j] < kLpInfBound)) continue;
    s->stat[j] = 2 - s->stat[j];
    s->dj[j] = -s->dj[j];
    spx_refresh_signed_cost(lp, j);
    svec_append(&ds->flips, j, 1.0);
  }
  if (ds->flips.length > 0) {
    rowmat_negate_cols(lp, ds->flips.length, ds->flips.indices, ds->list, ticks);
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(d->icols));
}

}  // namespace

void spx_load_cb_dual(vrnlp* lp, const double* lower, const double* upper, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  vrnspxsoln* s = lp->sol;
  const vrndualstate* ds = lp->dual;
  const int32_t m = d->rows;
  for (int32_t i = 0; i < m; ++i) {
    const int32_t j = s->head[i];
    const double c = j >= d->slack_end  ? 0.0
                     : ds != nullptr    ? ds->cost[j]
                     : j < d->icols     ? d->obj[j]
                                        : 0.0;
    s->cb[i] = d->objsen * c;
  }
  // Phase 2 works with the bounds no row implies (presolve's relaxed ones).
  if (ds != nullptr && ds->phase == 2) {
    if (d->lb2 != nullptr) lower = d->lb2;
    if (d->ub2 != nullptr) upper = d->ub2;
  }
  for (int32_t i = 0; i < m; ++i) {
    const int32_t j = s->head[i];
    if (j >= d->slack_end) {
      s->lbb[i] = s->ubb[i] = 0.0;
    } else if (j >= d->icols) {
      s->lbb[i] = 0.0;
      s->ubb[i] = kLpInfBound;
    } else {
      s->lbb[i] = lower[j];
      s->ubb[i] = upper[j];
    }
  }
  mapvec_subtract_from_dense(&s->dsb, s->cb, ticks);
  s->cb_loaded = 1;
  ticks_charge(ticks, 5 * static_cast<uint64_t>(m));
}

void spx_dual_compute_pi_d(vrnlp* lp, double* d, double* pi, detclock* ticks) {
  lp->sol->dsb.changes = 0;
  spx_compute_pi_d(lp, pi, d, lp->dual->signed_cost, ticks);
}

int spx_refactor_dual(vrnenv* env, vrnlp* lp) {
  detclock* ticks = lp_ticks(env);
  // Dynamic rows hide what they can before the factor is rebuilt.
  if (int hid = dynrows_hide_candidates(env, lp, nullptr)) return hid;
  int rc = refactor(env, lp, 1);
  if (rc != 0 && rc != 9002) return rc;
  const bool repaired = rc == 9002;
  if (repaired) {
    if (env->params->p1093 == 0 && !factor_head(lp->factor)->extended) {
      const int moved = spx_factor_to_extended(env, lp);
      if (moved == 0) {
        rc = refactor(env, lp, 1);
        if (rc != 0 && rc != 9002) return rc;
      } else if (moved != 1811) {
        return moved;
      }
    }
    spx_dual_reset_ratio_keys(lp, ticks);
    spx_load_cb_dual(lp, lp->data->lb, lp->data->ub, ticks);
  }
  if (int st = duals_and_reduced_costs(env, lp)) return st;
  if (repaired) {
    spx_dual_set_phase(env, lp, lp->dual->tol_opt);
    progress_set_reference(&lp->dual->progress, lp);
  }
  return 0;
}

int spx_dual_recompute(vrnenv* env, vrnlp* lp) {
  detclock* ticks = lp_ticks(env);
  vrnspxsoln* s = lp->sol;
  vrndualstate* ds = lp->dual;
  const int64_t iterations = s->counters[VRN_SOLCNT_SIMPLEX];
  if (!lp_has_factor(lp) || (iterations != 0 && spx_factor_updates(lp) > 0)) {
    const int rc = refactor(env, lp, iterations != 0 ? 1 : 0);
    if (rc != 0 && rc != 9002) return rc;
  }
  if (!ds->keep_costs) spx_dual_reset_ratio_keys(lp, ticks);
  if (!s->cb_loaded) spx_load_cb_dual(lp, lp->data->lb, lp->data->ub, ticks);
  if (int rc = duals_and_reduced_costs(env, lp)) return rc;
  if (lp->work->flip_request) {
    lp->work->flip_request = 0;
    flip_boxed(lp, ticks);
  }
  return spx_dual_set_phase(env, lp, ds->tol_opt);
}

int spx_duals_from_basic_costs(vrnlp* lp) {
  if (!lp_has_factor(lp) || lp->sol == nullptr || lp->sol->cb == nullptr) return 1258;
  factor_btran(lp->factor, lp->sol->pi, lp->sol->cb, lp_ticks(nullptr));
  return 0;
}

int spx_refresh_duals_after_updates(vrnlp* lp) {
  if (spx_factor_updates(lp) <= 0) return 0;
  return spx_duals_from_basic_costs(lp);
}
