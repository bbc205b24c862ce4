// The stall monitor, called once per iteration by the primal and dual loops.
// It watches the objective of the current phase against a reference value;
// when too many iterations_stall pass without going past it, it starts the
// perturbation, and when progress is still missing under a perturbation it
// fits the tolerances to the basis and shifts the remaining infeasibilities
// away. Every period iterations_stall it recomputes the objective from scratch,
// which measures the average progress per iteration and catches progress
// the running value hides.
#include <math.h>

#include "params/params.h"
#include "problem/lp_solget.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"

namespace {

constexpr double kRefMargin = 1e-10;

int64_t iterations_stall(const vrnlp* lp) { return lp->sol->counters[VRN_SOLCNT_SIMPLEX]; }

// The side whose state and phase the monitor reads: method 1 the primal
// state, method 2 the dual state, any other the dual state when there is one.
bool dual_side_stall(const vrnlp* lp) {
  const int32_t method = lp->sol->kind;
  if (method == VRN_SOL_PRIMAL) return false;
  if (method == VRN_SOL_DUAL) return true;
  return lp->dual != nullptr;
}

int32_t side_phase(const vrnlp* lp) {
  return dual_side_stall(lp) ? lp->dual->phase : lp->primal->phase;
}

int32_t primal_stall_limit(int32_t m) {
  static const int32_t kBelow[] = {1000, 5000, 7500, 10000, 15000, 20000, 30000, 40000};
  static const int32_t kLimit[] = {400, 500, 600, 700, 900, 1100, 1600, 2100};
  for (int k = 0; k < 8; ++k) {
    if (m < kBelow[k]) return kLimit[k];
  }
  return 2600;
}

int64_t recompute_period(int32_t m) {
  if (m < 5000) return 501;
  if (m < 10000) return 1000;
  if (m < 50000) return 2000;
  if (m < 100000) return 10000;
  return 20000;
}

// Progress beyond the reference by more than thr, as the side counts it.
bool progressed_by(const vrnprogress* rec, const vrnlp* lp, double thr) {
  const double obj = lp->sol->objective;
  const double sense = lp->data->objsen;
  if (lp->sol->kind == VRN_SOL_DUAL) {
    if (lp->dual->phase == 1) return obj < rec->ref_obj - thr;
    return rec->ref_obj + thr < sense * obj;
  }
  const int32_t phase = lp->primal != nullptr ? lp->primal->phase : side_phase(lp);
  if (phase == 1) return obj < rec->ref_obj - thr;
  return sense * obj < rec->ref_obj - thr;
}

// Start the perturbation of the side after a stall: the objective limit is
// loosened by 1% of the objective when it would stop phase 2 at once, the
// stall limit doubles from the second start on, and the side brings its
// pricing or duals up to date.
int perturb_side(vrnprogress* rec, vrnenv* env, vrnlp* lp) {
  const double obj = lp->sol->objective;
  const double sense = lp->data->objsen;
  const double t = 0.01 * fabs(obj);
  double& limit = lp->work->obj_limit;
  if (!dual_side_stall(lp)) {
    vrnprimalstate* ps = lp->primal;
    if (ps->phase == 2 && limit + t < sense * obj) limit -= t;
    perturb_bounds(&ps->perturb, env, lp);
    if (ps->perturb.count > 1 && ps->perturb.magnitude <= 1e-6) rec->stall_limit *= 2;
    return spx_primal_pricing_switch(env, lp);
  }
  vrndualstate* ds = lp->dual;
  if (ds->phase == 2 && limit - t < sense * obj) limit += t;
  perturb_costs(&ds->perturb, env, lp);
  if (ds->perturb.count > 1 && ds->perturb.magnitude <= 1e-6) rec->stall_limit *= 2;
  return spx_dual_recompute(env, lp);
}

// Under a perturbation that still makes no progress: fit the tolerances in
// force to the basis (raising those the fit did not grow), then shift.
int adapt_side(vrnenv* env, vrnlp* lp) {
  detclock* ticks = lp_ticks(env);
  if (!dual_side_stall(lp)) {
    vrnprimalstate* ps = lp->primal;
    if (int rc = spx_duals_from_basic_costs(lp)) return rc;
    if (ps->phase == 1) {
      const double before = ps->tol_feas;
      spx_primal_residual_tol(lp, &ps->tol_feas, ticks);
      if (!(ps->tol_feas > before)) {
        spx_tol_raise(&ps->tol_feas);
        spx_tol_raise(&ps->tol_feas_sec2);
      }
    } else {
      const double before = ps->tol_opt;
      spx_dual_residual_tol(lp, &ps->tol_opt, ticks);
      if (!(ps->tol_opt > before)) spx_tol_raise(&ps->tol_opt);
      spx_tol_lower_fine(&ps->tol_feas_sec2);
      shift_bounds(&ps->perturb, lp, ticks);
    }
    return 0;
  }
  vrndualstate* ds = lp->dual;
  if (ds->phase == 1) {
    const double before = ds->tol_opt;
    spx_dual_residual_tol(lp, &ds->tol_opt, ticks);
    if (!(ds->tol_opt > before)) {
      spx_tol_raise(&ds->tol_opt);
      spx_tol_raise(&ds->tol_opt_sec2);
    }
    price_cand_reset(&ds->cand);
  } else {
    const double before = ds->tol_feas;
    spx_primal_residual_tol(lp, &ds->tol_feas, ticks);
    if (!(ds->tol_feas > before)) spx_tol_raise(&ds->tol_feas);
    if (ds->tol_opt_sec2 <= 1e-13) {
      spx_tol_raise(&ds->tol_opt);
    } else {
      spx_tol_lower_fine(&ds->tol_opt_sec2);
    }
    shift_costs(&ds->perturb, lp, ticks);
  }
  return 0;
}

}  // namespace

void progress_rec_init(vrnprogress* rec, vrnenv* env, const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  const int32_t perlim = env->params->perlim;
  const int32_t method = lp->sol != nullptr ? lp->sol->kind : 0;
  if (perlim >= 1) {
    rec->stall_limit = perlim;
  } else if (method == VRN_SOL_DUAL) {
    rec->stall_limit = d->icols < 1000 ? 50 : 100;
  } else if (method == VRN_SOL_PRIMAL) {
    rec->stall_limit = primal_stall_limit(d->rows);
  } else {
    rec->stall_limit = d->rows < 1000 ? 50 : 100;
  }
  rec->ref_obj = 0.0;
  rec->check_iter = 0;
  rec->ref_iter = 0;
  rec->ref_phase = 0;
  rec->rate = 1e-6;
  rec->period = recompute_period(d->rows);
}

void progress_set_reference(vrnprogress* rec, const vrnlp* lp) {
  const int32_t method = lp->sol->kind;
  const bool dual = method == VRN_SOL_DUAL || method == 9;
  const vrnprimalstate* ps = lp->primal;
  rec->ref_phase = dual ? lp->dual->phase : (ps != nullptr ? ps->phase : lp->dual->phase);
  rec->ref_iter = iterations_stall(lp);
  const double obj = lp->sol->objective;
  const double sense = lp->data->objsen;
  if (rec->ref_phase == 1) {
    rec->ref_obj = obj - kRefMargin;
  } else {
    rec->ref_obj = dual ? sense * obj + kRefMargin : sense * obj - kRefMargin;
  }
}

double progress_fraction(const vrnlp* lp, const vrnprogress* rec) {
  return static_cast<double>(iterations_stall(lp) - rec->ref_iter) / rec->stall_limit;
}

int progress_check_objective(vrnprogress* rec, vrnlp* lp, detclock* ticks) {
  const int64_t iter = iterations_stall(lp);
  if (rec->check_iter == iter) return 0;
  const bool dual = lp->sol->kind == VRN_SOL_DUAL;
  const double fresh = dual ? spx_dual_infeas_sum(lp, 1, lp->dual->phase, ticks)
                            : spx_primal_infeas_sum(lp, 1, lp->primal->phase, ticks);
  int result = 0;
  // A recomputation that yields no number leaves the running value alone.
  if (!isnan(fresh)) {
    const double old = lp->sol->objective;
    lp->sol->objective = fresh;
    rec->rate = fabs(fresh - old) / static_cast<double>(iter - rec->check_iter);
    const double sense = lp->data->objsen;
    const int32_t phase = dual ? lp->dual->phase : lp->primal->phase;
    bool progress;
    if (phase == 1) {
      progress = fresh < rec->ref_obj;
    } else {
      progress = dual ? sense * fresh > rec->ref_obj : sense * fresh < rec->ref_obj;
    }
    if (progress) {
      progress_set_reference(rec, lp);
      result = 1;
    }
  }
  rec->check_iter = iter;
  return result;
}

int stall_monitor(vrnprogress* rec, vrnenv* env, vrnlp* lp) {
  detclock* ticks = lp_ticks(env);
  const int64_t iter = iterations_stall(lp);
  const int32_t phase = side_phase(lp);
  if ((iter - rec->check_iter) % rec->period == rec->period - 1 &&
      progress_check_objective(rec, lp, ticks) == 1) {
    return 0;
  }
  if (phase != rec->ref_phase) {
    progress_set_reference(rec, lp);
    return 0;
  }
  if (iter <= rec->ref_iter + rec->stall_limit) return 0;
  const double thr = static_cast<double>(iter - rec->check_iter) * 10 * rec->rate;
  if (!lp_perturbation_in_force(lp)) {
    if (progressed_by(rec, lp, thr)) {
      progress_set_reference(rec, lp);
      return 0;
    }
    if (progress_check_objective(rec, lp, ticks) == 1) return 0;
    if (int rc = perturb_side(rec, env, lp)) return rc;
    progress_set_reference(rec, lp);
    return 0;
  }
  if (iter <= rec->ref_iter + rec->period) return 0;
  if (progressed_by(rec, lp, thr)) {
    progress_set_reference(rec, lp);
    return 0;
  }
  if (progress_check_objective(rec, lp, ticks) == 1) return 0;
  if (int rc = adapt_side(env, lp)) return rc;
  progress_set_reference(rec, lp);
  return 0;
}

void tol_refresh_from_params(int64_t* mark, vrnenv* env, vrnlp* lp) {
  *mark = -1;
  vrnlpdata* d = lp->data;
  const vrnparams* p = env->params;
  if (d->tol_seen_primal != p->p1050) d->tol_seen_primal = d->tol_cap_primal = p->p1050;
  if (d->tol_seen_dual != p->p1049) d->tol_seen_dual = d->tol_cap_dual = p->p1049;
}

void tol_note_first_iteration(int64_t* mark, int64_t iter) {
  if (*mark == -1) *mark = iter;
}

void tol_tighten_after_solve(int64_t mark, vrnenv* env, vrnlp* lp) {
  if (lp->work == nullptr || lp->sol == nullptr) return;
  vrnlpdata* d = lp->data;
  const vrnparams* p = env->params;
  if (lp->work->reset_caps) {
    d->tol_tighten = 0;
    d->tol_cap_primal = p->p1050;
    d->tol_cap_dual = p->p1049;
  }
  const bool has_state = lp->primal != nullptr || lp->dual != nullptr || lp->qpsimplex != nullptr;
  const int64_t iter = iterations_stall(lp);
  if (!has_state || d->tol_tighten != 1 || mark <= 99 || iter <= 199) return;
  const double ratio = static_cast<double>(iter + 1) / static_cast<double>(mark + 1);
  double divisor;
  if (ratio >= 50) {
    divisor = 1000;
  } else if (ratio >= 10) {
    divisor = 100;
  } else if (ratio >= 2) {
    divisor = 10;
  } else {
    return;
  }
  double& cap =
      lp->primal == nullptr && lp->qpsimplex == nullptr ? d->tol_cap_dual : d->tol_cap_primal;
  cap = fmax(cap / divisor, fmin(cap, 1e-9));
}
