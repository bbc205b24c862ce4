// The dual simplex driver: the dual side of the drivers' state machine.
#include <math.h>

#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/env.h"
#include "runtime/ticks.h"
#include "simplex/dual_loop.h"
#include "simplex/dual_price.h"
#include "simplex/dynrows.h"
#include "simplex/simplex.h"
#include "simplex/spx_driver.h"
#include "simplex/spx_driver_run.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_sparse.h"

namespace {

constexpr int kMaxDualPricing = 6;
constexpr int kPhaseRecheck = 2100000000;
constexpr double kPhase1OptTol = 1e-7;

void dual_set_limits(DriverRun& r) { spx_dual_set_limits(r.env, r.lp, r.pricing); }

// Dynamic rows run on a cold start only (the set-up decides it before the
// starting basis): a solve from a factor or an advanced start keeps every
// row. Started before the pricing record, whose kind they may change.
int start_dynamic_rows(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  r.dynrows_active = 0;
  if (!r.dynrows_pending) {
    dynrows_free(env, lp);
    return 0;
  }
  if (int rc = dynrows_start(env, lp)) {
    r.dynrows_pending = 0;
    return rc;
  }
  r.dynrows_active = 1;
  if (dynrows_mode(lp) == 0) {
    r.dynrows_pending = r.dynrows_active = 0;
    const int rc = dynrows_end(env, lp);
    dynrows_free(env, lp);
    return rc;
  }
  return 0;
}

int dual_prepare(DriverRun& r) {
  if (r.pricing < 0 || r.pricing > kMaxDualPricing) return 1257;
  if (r.lp->dual->ratio != nullptr) {
    if (int rc = ratio_ws_init_dual(r.env, r.lp->dual->ratio, r.lp)) return rc;
  }
  if (int rc = start_dynamic_rows(r)) return rc;
  if (int rc = dual_price_setup(r.env, r.lp)) return rc;
  r.norms_pending = 1;
  if (r.env->params->perind != 0 && r.restart == RestartState::kFirst) {
    if (int rc = spx_dual_recompute(r.env, r.lp)) return rc;
    perturb_costs(&r.lp->dual->perturb, r.env, r.lp);
  }
  return 0;
}

int init_pending_norms(DriverRun& r) {
  if (!r.norms_pending) return 0;
  r.norms_pending = 0;
  int status = 0;
  dual_norms_init(r.env, r.lp, &status, r.env->params->advind);
  return status;
}

int dual_recompute(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  if (int rc = spx_dual_recompute(env, lp)) return rc;
  if (int rc = spx_dual_compute_primal_values(lp, lp_ticks(env))) return rc;
  // With dynamic rows pending the norms wait for their first hiding.
  if (r.dynrows_pending) return 0;
  return init_pending_norms(r);
}

// Before an iteration: the sparse-mode passes (tried once per phase right
// after a refactorisation: always with internal parameter 1054 at 3, at 2
// while dynamic rows are pending), then the first hiding of dynamic rows,
// then the norms when they are due.
int dual_sparse_try(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  vrndualstate* ds = lp->dual;
  vrnspxwork* w = lp->work;
  const int32_t mode = env->params->p1054;
  const bool wanted = mode >= 3 || (r.dynrows_pending && mode >= 2);
  if (wanted && spx_factor_updates(lp) == 0 && w->sparse_marker < ds->phase) {
    const int64_t mark = w->factor_count;
    const bool norms_valid = ds->steep != nullptr && ds->steep->valid != 0;
    w->sparse_marker = ds->phase;
    const int rc = spx_dual_sparse_mode(env, lp, r.timer);
    w->sparse_marker = ds->phase;
    if (rc != 0) return rc;
    if (w->factor_count != mark) {
      r.last_logged = w->factor_count;
      r.last_phase = ds->phase;
    }
    if (norms_valid && !(ds->steep != nullptr && ds->steep->valid != 0)) {
      r.norms_pending = 1;
      ds->norm_reinit = 1;
    }
  }
  if (r.dynrows_pending) {
    r.dynrows_pending = 0;
    if (ds->phase_mark != 0 && ds->changes == 0) {
      if (int rc = spx_dual_compute_primal_values(lp, lp_ticks(env))) return rc;
    }
    if (int rc = dynrows_hide_candidates(env, lp, nullptr)) return rc;
    if (int rc = spx_refactor_dual(env, lp)) return rc;
  }
  return init_pending_norms(r);
}

int dual_objective_limit(DriverRun& r) { return spx_dual_objective_limit(r.env, r.lp); }

int dual_between(DriverRun& r) {
  spx_dual_pricing_between(r.env, r.lp);
  return 0;
}

// A limit reached while the dual side's primal feasibility pass runs ends
// the pass with the problem's costs back and answers 4.
int dual_limit(vrnenv* env, vrnlp* lp, int code) {
  const int rc = spx_dual_status_from_limit(lp, code);
  if (rc == 0 && code != 0) lp->status = spx_dual_limit_status(env, lp, lp->status);
  return rc;
}

// The degeneracy rule: with dual infeasibilities left once the perturbation
// is off, primal iterations pay when many rows sit at a bound and many
// reduced costs are near zero. Counted on a fresh factor's pi and d.
bool primal_pass_pays(DriverRun& r, int* rc) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  vrndualstate* ds = lp->dual;
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  const vrnspxwork* w = lp->work;
  detclock* ticks = lp_ticks(env);
  if (!lp_has_factor(lp) || (env->params->p1017 > 0 && lp_tolerances_at_user_values(env, lp) &&
                             spx_factor_updates(lp) > 0)) {
    if ((*rc = spx_refactor_dual(env, lp)) != 0) return false;
  }
  if (!ds->keep_costs) spx_dual_reset_ratio_keys(lp, ticks);
  spx_dual_fresh_pi_d(lp, ticks);
  const double tol = ds->tol_opt;
  int64_t infeasible = 0, near_zero = 0, taken_out = 0;
  const bool flagged = w->flags != nullptr && w->flags_in_use;
  for (int32_t j = 0; j < d->slack_end; ++j) {
    if (s->stat[j] == 1) continue;
    const double dj = s->dj[j];
    if (j < d->icols && flagged && w->flags[j] == 2) {
      ++taken_out;
    } else if (j < d->icols && s->stat[j] == 3) {
      (fabs(dj) > tol ? infeasible : near_zero) += 1;
    } else if (-dj > tol) {
      ++infeasible;
    } else if (dj <= tol) {
      ++near_zero;
    }
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(d->slack_end));
  if (infeasible == 0) return false;
  if ((*rc = spx_dual_compute_primal_values(lp, ticks)) != 0) return false;
  int64_t degenerate = 0;
  for (int32_t k = 0; k < d->rows; ++k) {
    const double x = s->xb[k];
    if (x >= s->ubb[k] - ds->tol_feas || x <= s->lbb[k] + ds->tol_feas) ++degenerate;
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(d->rows));
  ++r.decisions;
  return static_cast<double>(degenerate) / r.decisions * static_cast<double>(d->icols - taken_out) <
         static_cast<double>(d->rows) * (static_cast<double>(near_zero) - 10.0);
}

// The primal-type pass, once, after the perturbation came off.
int dual_other_pass(DriverRun& r) {
  // The primal iterations work on every row.
  int status = 0;
  dynrows_restore_all_count(r.env, r.lp, &status);
  if (status != 0) return status;
  // The full-norm records follow the primal pivots and stay valid; the
  // others are put aside and start again from unit weights.
  vrndualstate* ds = r.lp->dual;
  vrndualsteep* kept = ds->steep;
  const bool detached = kept != nullptr && kept->kind != 2 && kept->kind != 3;
  if (detached) ds->steep = nullptr;
  int rc = spx_primal_pass_in_dual(r.env, r.lp, r.itlim, r.timer, &r.aborted, &r.reopen_count);
  ds = r.lp->dual;
  if (ds == nullptr) return rc;
  if (kept == nullptr) {
    r.norms_pending = 1;
    return rc;
  }
  if (ds->steep == nullptr) {
    ds->steep = kept;
    if (detached) {
      kept->valid = 0;
      const int32_t request = ds->norm_reinit;
      ds->norm_reinit = 1;
      int norms = 0;
      dual_norms_init(r.env, r.lp, &norms, 0);
      ds->norm_reinit = request;
      if (rc == 0) rc = norms;
    }
  }
  return rc;
}

vrnperturb* dual_perturb(vrnlp* lp) { return lp->dual != nullptr ? &lp->dual->perturb : nullptr; }
vrnprogress* dual_progress(vrnlp* lp) { return &lp->dual->progress; }

// Basic values (when the loop did not leave them), fresh multipliers after
// updates, the objective of the phase.
int dual_final_values(DriverRun& r) {
  vrnlp* lp = r.lp;
  detclock* ticks = lp_ticks(r.env);
  vrnspxsoln* s = lp->sol;
  if (lp->dual == nullptr) return 0;
  if (!r.iterated) {
    if (int rc = spx_dual_compute_primal_values(lp, ticks)) return rc;
  }
  if (r.dynrows_active) {
    // The final basis belongs to the whole problem: every hidden row back,
    // with values solved on it.
    r.dynrows_active = 0;
    if (int rc = dynrows_end(r.env, lp)) return rc;
    if (!lp_has_factor(lp)) {
      if (int rc = spx_refactor_dual(r.env, lp)) return rc;
    }
    if (int rc = spx_dual_compute_primal_values(lp, ticks)) return rc;
  }
  // Phase 2's basic values are the answer's x: refined like the primal's
  // final values (on grow7 the dual's x missed an equality row by 2.8e-6 in
  // the user's units after one solve on its final basis).
  if (lp->dual->phase == 2 && lp_has_factor(lp)) spx_refine_basic_values(lp, ticks);
  lp_sol_mark_valid(lp);
  if (!lp_basic_sol_ready(lp)) return 0;
  // The final reduced costs come from signed costs taken afresh from the
  // final statuses: a key kept from a time its variable was basic or
  // rejected (1e37) would stand as its reduced cost and, times its bound,
  // as the objective.
  spx_dual_reset_ratio_keys(lp, ticks);
  spx_dual_fresh_pi_d(lp, ticks);
  spx_finish_reduced_costs(lp, s->dj, 0, ticks);
  s->objective = spx_dual_infeas_sum(lp, 1, lp->dual->phase, ticks);
  return 0;
}

void dual_save_tolerances(const vrnlp* lp, double out[4]) {
  const vrndualstate* ds = lp->dual;
  out[0] = ds->tol_feas;
  out[1] = ds->tol_opt;
  out[2] = ds->p1_entry_tol;
  out[3] = ds->p1_threshold;
}

void dual_load_tolerances(vrnlp* lp, const double in[4]) {
  vrndualstate* ds = lp->dual;
  if (ds == nullptr) return;
  ds->tol_feas = in[0];
  ds->tol_opt = in[1];
  ds->p1_entry_tol = in[2];
  ds->p1_threshold = in[3];
}

const DriverSide kDualSide = {
    2,
    40,
    spx_init_dual_state,
    spx_free_dual_state,
    dual_set_limits,
    nullptr,
    dual_prepare,
    dual_recompute,
    spx_dual_iterate,
    dual_sparse_try,
    dual_objective_limit,
    dual_between,
    spx_dual_log_short,
    spx_dual_log_detail,
    dual_limit,
    spx_dual_reopen_tolerances,
    primal_pass_pays,
    dual_other_pass,
    spx_dual_check_fixed_rows,
    dual_perturb,
    dual_progress,
    dual_final_values,
    dual_save_tolerances,
    dual_load_tolerances,
    2,
    nullptr,  // start search
};

}  // namespace

void spx_dual_set_limits(vrnenv* env, vrnlp* lp, int pricing) {
  const vrnparams* p = env->params;
  vrndualstate* ds = lp->dual;
  ds->tol_feas = p->eprhs;
  ds->tol_opt = ds->tol_opt_sec1 = ds->tol_opt_sec2 = p->epopt;
  const double cap = lp->data->tol_cap_dual;
  ds->p1_entry_tol = ds->p1_threshold = cap > 0.0 && cap < p->epopt ? cap : p->epopt;
  ds->pricing = pricing;
  if (lp_has_start(lp) && p->advind != 0) ds->norm_reinit = 1;
}

// The dual objective of phase 2 bounds the optimum from below (minimisation
// form): once it passes the limit the optimum does too. Taken at once when
// the caller trusts its tolerances, else confirmed on a fresh factor first.
int spx_dual_objective_limit(vrnenv* env, vrnlp* lp) {
  vrnspxsoln* s = lp->sol;
  const double sense = lp->data->objsen;
  if (lp->dual->phase != 2 || lp_sol_has_dsb(lp) || lp_sol_has_psb(lp)) return 0;
  if (!(lp->work->obj_limit < s->objective * sense) || lp->status == 3) return 0;
  if (env->params->p1017 <= 0 || !lp_tolerances_at_user_values(env, lp)) {
    detclock* ticks = lp_ticks(env);
    if (spx_factor_updates(lp) > 0) {
      if (int rc = spx_refactor_dual(env, lp)) return rc;
    }
    if (int rc = spx_dual_compute_primal_values(lp, ticks)) return rc;
    s->objective = spx_dual_infeas_sum(lp, 1, 2, ticks);
    if (!(lp->work->obj_limit < s->objective * sense)) return 0;
    if (int rc = spx_duals_from_basic_costs(lp)) return rc;
  }
  lp->status = 12;
  s->dual_feasible = 1;
  s->primal_feasible = 0;
  return 0;
}

void spx_dual_pricing_between(vrnenv* env, vrnlp* lp) {
  const vrndualstate* ds = lp->dual;
  if (ds->pricing == 6 && lp->sol->counters[VRN_SOLCNT_SIMPLEX] > 99) {
    dual_switch_to_steepest(env, lp);
  } else if (ds->pricing == 0) {
    dual_se_choose_update(env, lp);
  }
}

int spx_dual_status_from_limit(vrnlp* lp, int code) {
  if (code != 10 && code != 11 && code != 13 && code != 25) return code;
  lp->status = code;
  if (lp->sol != nullptr) {
    lp->sol->dual_feasible = lp->dual != nullptr && lp->dual->phase == 2 ? 1 : 0;
    lp->sol->primal_feasible = 0;
  }
  return 0;
}

namespace {

// An optimum within the optimality tolerance can still leave reduced costs
// just short of it on variables with wide ranges, and those add up to an
// objective visibly off the true optimum. Once per solve such an optimum is
// pursued further with a tolerance ten times finer.
bool dual_polish(vrnenv* env, vrnlp* lp) {
  vrndualstate* ds = lp->dual;
  vrnspxsoln* s = lp->sol;
  detclock* ticks = lp_ticks(env);
  if (lp->status != 1 || ds->polished != 0 || s == nullptr || !lp_has_factor(lp)) return false;
  const double target = 0.1 * env->params->epopt;
  spx_dual_fresh_pi_d(lp, ticks);
  if (!(spx_worst_dual_infeasibility(lp) < -target)) return false;
  ds->polished = 1;
  ds->tol_opt = fmin(ds->tol_opt, target);
  ds->p1_entry_tol = fmin(ds->p1_entry_tol, target);
  ds->p1_threshold = fmin(ds->p1_threshold, target);
  ds->phase_mark = kPhaseRecheck;
  lp->status = 0;
  s->primal_feasible = s->dual_feasible = 0;
  return true;
}

}  // namespace

int spx_dual_reopen_tolerances(vrnenv* env, vrnlp* lp, int* count, int error) {
  vrndualstate* ds = lp->dual;
  if (error != 0 || ds == nullptr) return 0;
  if (*count > 0) return dual_polish(env, lp) ? 1 : 0;
  const vrnparams* p = env->params;
  bool loose = false;
  if (lp->status == 2) loose = ds->tol_p1_feas > kPhase1OptTol;
  if (lp->status == 1) loose = ds->tol_feas > p->eprhs || ds->tol_opt > p->epopt;
  if (!loose) return dual_polish(env, lp) ? 1 : 0;
  ds->tol_feas = p->eprhs;
  ds->tol_opt = p->epopt;
  ds->tol_p1_feas = fmin(kPhase1OptTol, ds->tol_p1_feas);
  ds->p1_entry_tol = fmin(p->epopt, ds->p1_entry_tol);
  ds->p1_threshold = fmin(ds->p1_entry_tol, ds->p1_threshold);
  ds->phase_mark = kPhaseRecheck;
  ds->changes = 0;
  lp->status = 0;
  if (lp->sol != nullptr) lp->sol->primal_feasible = lp->sol->dual_feasible = 0;
  ++*count;
  return 1;
}

double spx_worst_dual_infeasibility(const vrnlp* lp) {
  const vrnspxsoln* s = lp->sol;
  const vrnspxwork* w = lp->work;
  const bool flagged = w != nullptr && w->flags != nullptr && w->flags_in_use;
  double worst = 0.0;
  for (int32_t j = 0; j < lp->data->slack_end; ++j) {
    if (s->stat[j] == 1 || (flagged && w->flags[j] == 2)) continue;
    const double d = s->stat[j] == 3 ? -fabs(s->dj[j]) : s->dj[j];
    if (d < worst) worst = d;
  }
  return worst;
}

void spx_dual_fresh_pi_d(vrnlp* lp, detclock* ticks) {
  vrnspxsoln* s = lp->sol;
  if (!s->cb_loaded) spx_load_cb_dual(lp, lp->data->lb, lp->data->ub, ticks);
  spx_dual_compute_pi_d(lp, s->dj, s->pi, ticks);
}

void spx_finish_reduced_costs(vrnlp* lp, double* dj, int flag, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  vrnspxsoln* s = lp->sol;
  const vrnspxwork* w = lp->work;
  for (int32_t i = 0; i < d->rows; ++i) dj[s->head[i]] = 0.0;
  uint64_t units = 2 * static_cast<uint64_t>(d->rows);
  const int32_t fixed = w != nullptr && w->fixed_ind != nullptr ? w->fixed_cnt : 0;
  for (int32_t k = 0; k < fixed; ++k) {
    const int32_t j = w->fixed_ind[k];
    if (flag == 1) {
      dj[j] = 0.0;
      units += 2;
      continue;
    }
    if (s->stat[j] != 0 && s->stat[j] != 2) continue;
    double r = d->objsen * d->obj[j];
    const int64_t end = d->matbeg[j] + d->matcnt[j];
    for (int64_t p = d->matbeg[j]; p < end; ++p) r -= s->pi[d->matind[p]] * d->matval[p];
    units += 3 * static_cast<uint64_t>(d->matcnt[j]);
    // Stored oriented: a fixed column sits at the bound its cost prefers.
    s->stat[j] = r < 0.0 ? 2 : 0;
    dj[j] = fabs(r);
  }
  ticks_charge(ticks, units);
}

int spx_dual_compute_primal_values(vrnlp* lp, detclock* ticks) {
  vrnspxsoln* s = lp->sol;
  if (lp->dual != nullptr && lp->dual->phase == 1) {
    spx_compute_neg_ax(lp, lp->work->vec, ticks);
  } else if (s->counters[VRN_SOLCNT_SIMPLEX] != 0) {
    spx_compute_xb_rhs(lp, lp->work->vec, ticks);
  }
  return dual_compute_xb(lp, s->xb, ticks);
}

int spx_dual_simplex(vrnenv* env, vrnlp* lp, int64_t itcnt, int64_t phase1cnt, int64_t count3,
                     vrntimer* timer, int pricing, double* markowitz, int aborted,
                     int* unscaled_ok, int extended) {
  DriverRun run{};
  driver_begin(run, env, lp, &kDualSide, itcnt, phase1cnt, count3, timer, pricing, markowitz,
               aborted, unscaled_ok, extended);
  return driver_run(run);
}
