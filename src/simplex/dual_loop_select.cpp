// The dual simplex's choice of a leaving row, what it does when none is
// left (refactor, release rejections, refit tolerances, change phase) and
// the end of a phase: optimality with measured feasibility indicators, or,
// when phase 1 cannot reach dual feasibility, the primal feasibility pass
// that tells an unbounded problem from an infeasible one.
#include <math.h>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/profile.h"
#include "runtime/ticks.h"
#include "simplex/dual_loop.h"
#include "simplex/dual_loop_internal.h"
#include "simplex/dual_price.h"
#include "simplex/pivot_row.h"
#include "simplex/simplex.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

constexpr double kRayTol = 1e-9;
constexpr double kRayInfinite = 1e20;

bool has_candidate(int32_t leave, int32_t enter) { return leave >= 0 || enter >= 0; }

// Every basic value within its bounds up to tol (a NaN never is).
bool primal_feasible(const vrnlp* lp, double tol, detclock* ticks) {
  const vrnspxsoln* s = lp->sol;
  const int32_t m = lp->data->rows;
  bool ok = true;
  for (int32_t i = 0; i < m && ok; ++i) {
    const double x = s->xb[i];
    ok = x >= s->lbb[i] - tol && x <= s->ubb[i] + tol;
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(m));
  return ok;
}

// Refits a tolerance to the residuals; after more than two refits that did
// not raise it, it is put back and loosened one step instead.
void refit(double* tol, int32_t* counter, bool dual, vrnlp* lp, detclock* ticks) {
  const double old = *tol;
  if (dual) {
    spx_dual_residual_tol(lp, tol, ticks);
  } else {
    spx_primal_residual_tol(lp, tol, ticks);
  }
  ++*counter;
  if (*counter > 2 && *tol <= old + 1e-10) {
    *tol = old;
    spx_tol_raise(tol);
  }
}

// pi, d and c_B from the dual state's working costs as they stand now.
int reload_duals(vrnenv* env, vrnlp* lp) {
  detclock* ticks = lp_ticks(env);
  spx_dual_reset_ratio_keys(lp, ticks);
  spx_load_cb_dual(lp, lp->data->lb, lp->data->ub, ticks);
  if (int rc = rowmat_build(env, lp)) return rc;
  spx_dual_compute_pi_d(lp, lp->sol->dj, lp->sol->pi, ticks);
  return 0;
}

// Stand-in costs that make the current basis dual feasible: zero for basic
// and free variables, a small positive oriented cost (distinct by index,
// against degeneracy) for every other one.
void stand_in_costs(vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  vrndualstate* ds = lp->dual;
  const double sense = d->objsen;
  for (int32_t j = 0; j < d->slack_end; ++j) {
    const int32_t st = s->stat[j];
    const double eps = 1e-3 * (1.0 + static_cast<double>((j * 7919) % 97) / 97.0);
    ds->cost[j] = st == 0 ? sense * eps : st == 2 ? -sense * eps : 0.0;
  }
}

// The most dual-infeasible nonbasic variable: the direction of a ray.
int32_t most_dual_infeasible(const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  int32_t best = -1;
  double worst = 0.0;
  for (int32_t j = 0; j < d->slack_end; ++j) {
    if (s->stat[j] == 1) continue;
    const double v = s->stat[j] == 3 ? -fabs(s->dj[j]) : s->dj[j];
    if (v < worst) {
      worst = v;
      best = j;
    }
  }
  return best;
}

// Phase 1 ended with dual infeasibilities left: its primal point (x_N at
// the ends of the boxes, x_B = -B^-1 N x_N) satisfies Ax = 0 and lowers the
// objective. Kept as the ray of an unbounded answer when it also moves no
// variable against a finite bound.
int keep_phase1_direction(vrnenv* env, vrnlp* lp) {
  vrndualstate* ds = lp->dual;
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  detclock* ticks = lp_ticks(env);
  ds->ray_valid = 0;
  if (ds->ray == nullptr) {
    ds->ray = static_cast<double*>(spx_alloc_array(env, sizeof(double), d->slack_end, false));
    if (ds->ray == nullptr) return 1001;
  }
  if (int rc = dual_compute_xb(lp, s->xb, ticks)) return rc;
  double* z = ds->ray;
  for (int32_t j = 0; j < d->slack_end; ++j) z[j] = s->stat[j] == 1 ? 0.0 : ds->values[j];
  bool within = true;
  for (int32_t k = 0; k < d->rows; ++k) {
    const int32_t j = s->head[k];
    if (j < d->slack_end) {
      z[j] = s->xb[k];
    } else {
      within = within && fabs(s->xb[k]) <= kRayTol;  // an artificial stays at 0
    }
  }
  double gain = 0.0;
  for (int32_t j = 0; j < d->slack_end && within; ++j) {
    const double lo = j < d->icols ? d->lb[j] : 0.0;
    const double up = j < d->icols ? d->ub[j] : kRayInfinite;
    within = !(z[j] > kRayTol && up < kRayInfinite) && !(z[j] < -kRayTol && lo > -kRayInfinite);
    if (j < d->cols) gain += d->obj[j] * z[j];
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(d->slack_end) + static_cast<uint64_t>(d->rows));
  ds->ray_valid = within && d->objsen * gain < -kRayTol ? 1 : 0;
  return 0;
}

// The primal feasibility pass ends: the working costs come back. A basis
// it found feasible makes the problem unbounded (2); an infeasibility it
// proved stands (3).
int end_feasibility_pass(vrnenv* env, vrnlp* lp) {
  vrndualstate* ds = lp->dual;
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  for (int32_t j = 0; j < d->slack_end; ++j) ds->cost[j] = ds->saved_cost[j];
  ds->feas_pass = 0;
  if (int rc = reload_duals(env, lp)) return rc;
  spx_dual_measure_feasibility(env, lp);
  if (lp->status != 3) {
    lp->status = 2;
    s->deciding_var = most_dual_infeasible(lp);
  }
  return 0;
}

// Phase 1 could not reach dual feasibility: the problem is unbounded or
// infeasible. Phase 2 on stand-in costs from the current basis settles
// which: it ends optimal (the basis is primal feasible) or its ratio test
// proves primal infeasibility.
int start_feasibility_pass(vrnenv* env, vrnlp* lp, int32_t* leave, int32_t* enter) {
  vrndualstate* ds = lp->dual;
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  detclock* ticks = lp_ticks(env);
  if (ds->feas_pass == 0) {
    if (ds->saved_cost == nullptr) {
      ds->saved_cost = static_cast<double*>(
          spx_alloc_array(env, sizeof(double), d->slack_end, false));
      if (ds->saved_cost == nullptr) return 1001;
    }
    for (int32_t j = 0; j < d->slack_end; ++j) ds->saved_cost[j] = ds->cost[j];
    ds->feas_pass = 1;
  }
  stand_in_costs(lp);
  mapvec_clear(&s->dsb, ticks);
  ticks_charge(ticks, 3 * static_cast<uint64_t>(d->slack_end));
  if (int rc = reload_duals(env, lp)) return rc;
  spx_dual_enter_phase2(lp, ticks);
  if (int rc = dual_compute_xb(lp, s->xb, ticks)) return rc;
  s->objective = spx_dual_infeas_sum(lp, 1, 2, ticks);
  if (int rc = dual_pricing_choose_row(env, lp, leave, enter)) return rc;
  if (has_candidate(*leave, *enter)) return 0;
  return end_feasibility_pass(env, lp);
}

bool dj_has_nan(const vrnlp* lp, detclock* ticks) {
  const vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  bool nan = false;
  for (int32_t j = 0; j < d->slack_end && !nan; ++j) nan = s->stat[j] != 1 && isnan(s->dj[j]);
  ticks_charge(ticks, static_cast<uint64_t>(d->slack_end));
  return nan;
}

// A NaN among the objective, the basic values or the nonbasic reduced
// costs (data with NaN and checking off): the pricing never sees it as
// infeasible, so the phase ends without it being optimal.
bool has_nan(const vrnlp* lp, detclock* ticks) {
  const vrnspxsoln* s = lp->sol;
  bool nan = isnan(s->objective);
  for (int32_t i = 0; i < lp->data->rows && !nan; ++i) nan = isnan(s->xb[i]);
  ticks_charge(ticks, static_cast<uint64_t>(lp->data->rows));
  return nan || dj_has_nan(lp, ticks);
}

// No leaving row in phase 2: optimal, with indicators as measured; a
// solution holding a NaN is not optimal (status 6).
int optimal(vrnenv* env, vrnlp* lp) {
  if (lp->dual->feas_pass != 0) return end_feasibility_pass(env, lp);
  detclock* ticks = lp_ticks(env);
  vrnspxsoln* s = lp->sol;
  if (has_nan(lp, ticks)) {
    lp->status = 6;
    s->primal_feasible = s->dual_feasible = 0;
    return 0;
  }
  lp->status = 1;
  spx_dual_measure_feasibility(env, lp);
  return 0;
}

int phase_end(vrnenv* env, vrnlp* lp, int32_t* leave, int32_t* enter) {
  vrndualstate* ds = lp->dual;
  if (ds->phase == 1) {
    if (int rc = spx_dual_reset_phase(env, lp, 0, ds->tol_opt)) return rc;
    if (ds->phase == 1) {
      if (int rc = keep_phase1_direction(env, lp)) return rc;
      return start_feasibility_pass(env, lp, leave, enter);
    }
    dual_switch_to_steepest(env, lp);
    if (int rc = dual_compute_xb(lp, lp->sol->xb, lp_ticks(env))) return rc;
    if (int rc = dual_pricing_choose_row(env, lp, leave, enter)) return rc;
    if (has_candidate(*leave, *enter)) return 0;
  }
  return optimal(env, lp);
}

}  // namespace

void spx_dual_measure_feasibility(vrnenv* env, vrnlp* lp) {
  detclock* ticks = lp_ticks(env);
  vrnspxsoln* s = lp->sol;
  const vrndualstate* ds = lp->dual;
  s->primal_feasible = primal_feasible(lp, ds->tol_feas, ticks) ? 1 : 0;
  s->dual_feasible =
      spx_dual_is_feasible(lp, ticks, ds->tol_opt) != 0 && !dj_has_nan(lp, ticks) ? 1 : 0;
}

int dual_refresh_basic_values(vrnenv* env, vrnlp* lp, bool refactor) {
  detclock* ticks = lp_ticks(env);
  if (refactor && spx_factor_updates(lp) > 0) {
    if (int rc = spx_refactor_dual(env, lp)) return rc;
  }
  if (lp->dual->phase == 1) {
    spx_compute_neg_ax(lp, lp->work->vec, ticks);
  } else {
    spx_compute_xb_rhs(lp, lp->work->vec, ticks);
  }
  return dual_compute_xb(lp, lp->sol->xb, ticks);
}

int spx_dual_select_pivot(vrnenv* env, vrnlp* lp, int32_t* leave, int32_t* enter) {
  detclock* ticks = lp_ticks(env);
  vrndualstate* ds = lp->dual;
  vrnspxwork* w = lp->work;
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  *leave = *enter = -1;
  int rc = 0;
  const bool settled = ds->phase == 1 && s->objective < d->rows * ds->tol_opt &&
                       spx_dual_is_feasible(lp, ticks, ds->p1_threshold);
  if (!settled) {
    if (ds->phase_mark != 0 && ds->changes == 0) {
      ds->phase_mark = 0;
      if ((rc = dual_refresh_basic_values(env, lp, false)) != 0) return rc;
    }
    if ((rc = dual_pricing_choose_row(env, lp, leave, enter)) != 0) return rc;
    if (has_candidate(*leave, *enter)) return 0;
  }

  // No candidate: refactor and release rejections unless the data is
  // exact and nothing was rejected in phase 2.
  bool renewed = false;
  const bool exact = env->params->p1017 > 0 && lp_tolerances_at_user_values(env, lp) &&
                     ds->rejected == 0 && ds->phase == 2;
  if (!exact) {
    if (spx_factor_updates(lp) > 0) {
      if ((rc = spx_refactor_dual(env, lp)) != 0) return rc;
      renewed = true;
    }
    if (ds->rejected > 0) {
      spx_unreject_columns(lp, ticks);
      renewed = true;
    }
  }
  if (ds->phase == 2) {
    if (!lp_has_pricing_state(lp) && w->repair_count == 0 &&
        !spx_dual_is_feasible(lp, ticks, ds->tol_opt)) {
      // The reduced costs drifted: refit the tolerances and decide the
      // phase again.
      const double old = ds->tol_opt;
      refit(&ds->tol_opt, &w->refit_dual, true, lp, ticks);
      if (ds->tol_opt > old && old > 0.0) {
        ds->p1_threshold *= ds->tol_opt / old;
        price_cand_reset(&ds->cand);
      }
      if ((rc = dual_refresh_basic_values(env, lp, false)) != 0) return rc;
      spx_primal_residual_tol(lp, &ds->tol_feas, ticks);
      const int before = ds->phase;
      if ((rc = spx_dual_reset_phase(env, lp, 0, ds->tol_opt)) != 0) return rc;
      if (ds->phase != before && (rc = dual_compute_xb(lp, s->xb, ticks)) != 0) return rc;
      if ((rc = dual_pricing_choose_row(env, lp, leave, enter)) != 0) return rc;
      if (has_candidate(*leave, *enter)) return 0;
    } else if (renewed) {
      if ((rc = dual_refresh_basic_values(env, lp, false)) != 0) return rc;
      if ((rc = dual_pricing_choose_row(env, lp, leave, enter)) != 0) return rc;
      if (has_candidate(*leave, *enter)) {
        refit(&ds->tol_feas, &w->refit_dual, false, lp, ticks);
        return 0;
      }
    }
  } else if (!spx_dual_is_feasible(lp, ticks, ds->tol_opt)) {
    spx_dual_residual_tol(lp, &ds->tol_opt, ticks);
    if (!spx_dual_is_feasible(lp, ticks, ds->tol_opt)) {
      // Still infeasible: a finer box threshold (a looser tolerance once
      // it cannot get finer), the boxes again, and another choice.
      if (ds->p1_threshold <= 1e-13) {
        spx_tol_raise(&ds->tol_opt);
      } else {
        spx_tol_lower_fine(&ds->p1_threshold);
      }
      for (int32_t j = 0; j < d->slack_end; ++j) spx_dual_box_status(lp, j, ds->p1_threshold);
      ticks_charge(ticks, static_cast<uint64_t>(d->slack_end));
      if ((rc = dual_refresh_basic_values(env, lp, false)) != 0) return rc;
      spx_primal_residual_tol(lp, &ds->tol_p1_feas, ticks);
      if ((rc = dual_pricing_choose_row(env, lp, leave, enter)) != 0) return rc;
      if (has_candidate(*leave, *enter)) return 0;
    }
  }
  return phase_end(env, lp, leave, enter);
}

int spx_dual_iterate(vrnenv* env, vrnlp* lp) {
  // Each repeated choice follows a rejection, a refactorisation or a phase
  // change; the cap only guards against data (NaN) that would never settle.
  const int64_t cap = 8 * static_cast<int64_t>(lp->data->rows) + 64;
  for (int64_t round = 0;; ++round) {
    int32_t leave = -1, enter = -1;
    int rc;
    {
      VARNO_PROF_SCOPE(kProfPricing);
      rc = spx_dual_select_pivot(env, lp, &leave, &enter);
    }
    if (rc == 0 && lp->status == 0) rc = spx_dual_update(env, lp, leave, enter);
    if (rc == 0 && lp->status == 3 && lp->dual->feas_pass != 0) {
      rc = end_feasibility_pass(env, lp);
    }
    if (rc != 9003) return rc;
    if (round >= cap) {
      lp->status = 6;
      lp->sol->primal_feasible = lp->sol->dual_feasible = 0;
      return 0;
    }
  }
}

int spx_dual_limit_status(vrnenv* env, vrnlp* lp, int status) {
  if (lp->dual == nullptr || lp->dual->feas_pass == 0) return status;
  const int keep = lp->status;
  lp->status = 0;
  end_feasibility_pass(env, lp);
  lp->status = keep;
  return 4;
}

int spx_perturb_reset_costs(vrnenv* env, vrnlp* lp) {
  vrndualstate* ds = lp->dual;
  if (ds->perturb.perturbed == 0 || ds->feas_pass != 0) return 0;
  const vrnlpdata* d = lp->data;
  for (int32_t j = 0; j < d->icols; ++j) ds->cost[j] = d->obj[j];
  for (int32_t j = d->icols; j < d->slack_end; ++j) ds->cost[j] = 0.0;
  ds->perturb.perturbed = 0;
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(d->slack_end));
  return reload_duals(env, lp);
}
