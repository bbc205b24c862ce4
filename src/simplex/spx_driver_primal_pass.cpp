// The primal-type pass of the dual driver: once the dual has taken its
// perturbation off, a degenerate basis with few wrong reduced costs is
// finished faster by primal iterations on the dual's own basis. The pass
// sets up a primal state beside the dual one, iterates under the primal
// driver's per-pass services, and leaves the basis with the dual side's
// data refreshed for the dual driver to go on.
#include <math.h>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/env.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"
#include "simplex/primal_log.h"
#include "simplex/primal_loop.h"
#include "simplex/primal_price.h"
#include "simplex/simplex.h"
#include "simplex/spx_driver.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_records.h"
#include "simplex/spx_sparse.h"
#include "simplex/spx_state.h"

namespace {

constexpr int kPrimalPassMinPrimalPricing = -1;
constexpr int kPrimalPassMaxPrimalPricing = 4;
constexpr int32_t kPrimalPassRecheck = 2100000000;

bool is_error_primal_pass(int code) { return code >= 1000 || code <= -1000; }

// Flags the primal pricing set on variables (dual-side marks 1, dropped
// 32, rejected 33) do not outlive the pass; 1 when one was cleared.
bool clear_pass_flags(vrnlp* lp, detclock* ticks) {
  vrnspxwork* w = lp->work;
  if (w == nullptr || w->flags == nullptr) return false;
  bool cleared = false;
  const int32_t n = lp->data->slack_end;
  for (int32_t j = 0; j < n; ++j) {
    const int32_t f = w->flags[j];
    if (f != 1 && f != 32 && f != 33) continue;
    w->flags[j] = 0;
    spx_refresh_signed_cost(lp, j);
    cleared = true;
  }
  if (lp->primal != nullptr) lp->primal->rejected = 0;
  ticks_charge(ticks, 2 * static_cast<uint64_t>(n));
  return cleared;
}

void log_pass_primal_pass(vrnenv* env, vrnlp* lp, int64_t* last_mark, int last_phase) {
  const int display = env->params->simdisplay;
  if (display >= 2) {
    spx_primal_log_detail(env, lp);
  } else if (display == 1) {
    const int64_t mark = lp->work->factor_count;
    if (mark != *last_mark || lp->primal->phase != last_phase) {
      spx_primal_log_line(env, lp);
      *last_mark = mark;
    }
  }
}

}  // namespace

int spx_primal_setup_in_dual(vrnenv* env, vrnlp* lp, int pricing) {
  if (pricing < kPrimalPassMinPrimalPricing || pricing > kPrimalPassMaxPrimalPricing) return 1257;
  if (int rc = spx_init_primal_state(env, lp)) return rc;
  spx_primal_set_limits(env, lp, pricing);
  spx_primal_load_bounds(env, lp);
  if (int rc = spx_primal_pricing_setup(env, lp, pricing)) return rc;
  vrnprimalstate* ps = lp->primal;
  if (ps->ratio != nullptr) return ratio_ws_init_primal(env, ps->ratio, lp);
  return 0;
}

int spx_primal_loop_in_dual(vrnenv* env, vrnlp* lp, int64_t iteration_limit, vrntimer* timer,
                            int* aborted) {
  vrnprimalstate* ps = lp->primal;
  detclock* ticks = lp_ticks(env);
  int64_t passes = 0;
  int64_t last_mark = -1;
  int last_phase = ps->phase;
  int rc = 0;
  for (;;) {
    ++passes;
    // While the pass works on primal feasibility it is not interrupted.
    if (!(ps->in_dual && last_phase == 1)) {
      const int stop = spx_primal_pass_check(env, lp, iteration_limit, aborted);
      if (stop != 0) {
        rc = stop;
        if (is_error_primal_pass(stop)) break;
        if (env->params->p1017 == 0 || !lp_tolerances_at_user_values(env, lp)) {
          if (spx_factor_updates(lp) > 0) {
            if (int err = spx_refactor_primal(env, lp)) {
              rc = err;
              break;
            }
          }
        }
        if (int err = spx_duals_from_basic_costs(lp)) rc = err;
        break;
      }
    }
    // Sparse mode serves only a pass that does not clean up after the dual.
    if (!ps->in_dual) {
      int logged_phase = last_phase;
      if ((rc = spx_primal_sparse_try(env, lp, timer, &last_mark, &logged_phase)) != 0) break;
      // The passes stop quietly at the limit; the next pass reports it.
      if (lp->sol->counters[VRN_SOLCNT_SIMPLEX] >= iteration_limit) continue;
    }
    if ((rc = spx_primal_iterate(env, lp)) != 0) break;
    if ((rc = spx_primal_objective_limit(env, lp)) != 0) break;
    if (lp->status != 0) break;
    if (spx_factor_updates(lp) == 0 && ps->pricing == 0) {
      if ((rc = spx_primal_pricing_switch(env, lp)) != 0) break;
    }
    spx_backup_after_iteration(env, lp);
    if (env->params->simdisplay != 0 && timer != nullptr && timer_ticks_due(env, timer, -1)) {
      timer_print(env, env->chan_results, "Elapsed time = ", timer,
                  lp->sol->counters[VRN_SOLCNT_SIMPLEX], "iterations");
    }
    if ((rc = stall_monitor(&ps->progress, env, lp)) != 0) break;
    log_pass_primal_pass(env, lp, &last_mark, last_phase);
    last_phase = ps->phase;
  }
  rc = spx_status_from_limit(lp, rc);
  const bool cleared = clear_pass_flags(lp, ticks);
  if (lp->dual != nullptr && (cleared || ps->phase == 1)) {
    vrnspxsoln* s = lp->sol;
    spx_dual_reset_ratio_keys(lp, ticks);
    spx_load_cb_dual(lp, lp->data->lb, lp->data->ub, ticks);
    spx_dual_compute_pi_d(lp, s->dj, s->pi, ticks);
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(passes));
  return rc;
}

int spx_primal_pass_in_dual(vrnenv* env, vrnlp* lp, int64_t iteration_limit, vrntimer* timer,
                            int* aborted, int* reopen_count) {
  vrndualstate* ds = lp->dual;
  vrnspxsoln* s = lp->sol;
  vrnspxwork* w = lp->work;
  detclock* ticks = lp_ticks(env);
  const vrnparams* p = env->params;
  ds->tol_feas = p->eprhs;
  const double t = fmin(ds->tol_opt, ds->p1_entry_tol);
  ds->p1_entry_tol = t;
  ds->tol_p1_feas = fmin(ds->tol_p1_feas, 1e-7);
  ds->p1_threshold = fmin(ds->p1_threshold, t);
  const double limit = w->obj_limit;
  s->kind = VRN_SOL_PRIMAL;
  int rc = spx_primal_setup_in_dual(env, lp, p->ppriind);
  if (rc == 0) {
    vrnprimalstate* ps = lp->primal;
    ps->in_dual = 1;
    price_reset_primal_weights(lp, ticks);
    spx_compute_xb_rhs(lp, w->vec, ticks);
    factor_ftran(lp->factor, s->xb, w->vec, ticks);
    ps->tol_opt = ds->tol_opt;
    ps->tol_feas = ds->tol_feas;
    ps->tol_feas_sec1 = ps->tol_feas_sec2 = 0.01 * ds->tol_feas;
    spx_primal_set_phase(ps->tol_feas, lp, 1, ticks);
    spx_load_cb_primal(lp, ticks);
    s->objective = spx_primal_infeas_sum(lp, 1, ps->phase, ticks);
    w->last_pos = w->last_enter = -1;
    ps->refresh_mark = kPrimalPassRecheck;
    rc = spx_primal_loop_in_dual(env, lp, iteration_limit, timer, aborted);
  }
  s->kind = VRN_SOL_DUAL;
  s->cb_loaded = 0;
  w->obj_limit = limit;
  lp->status = 0;
  spx_free_primal_state(env, lp);
  spx_compute_xb_rhs(lp, w->vec, ticks);
  (void)spx_dual_reopen_tolerances(env, lp, reopen_count, 0);
  lp->status = 0;
  if (rc == 0 && lp->rowmat == nullptr) rc = rowmat_build(env, lp);
  return rc;
}
