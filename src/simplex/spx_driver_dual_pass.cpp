// The dual-type pass of the primal driver: once the primal has taken its
// perturbation off and the basis has gone primal infeasible while its
// reduced costs stay nearly right, dual iterations on the primal's basis
// finish faster. The pass sets up a dual state beside the primal one (its
// pricing records put aside so the dual pivots leave them alone), runs
// dual phase-2 iterations under the dual driver's per-pass services until
// the dual phase ends or a limit stops them, and hands the basis back.
#include <math.h>

#include "params/params.h"
#include "params/term.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/env.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"
#include "simplex/dual_loop.h"
#include "simplex/dual_price.h"
#include "simplex/primal_price.h"
#include "simplex/simplex.h"
#include "simplex/spx_driver.h"
#include "simplex/spx_driver_run.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_records.h"
#include "simplex/spx_sparse.h"
#include "simplex/spx_state.h"

namespace {

constexpr int32_t kRecheck = 2100000000;
constexpr int kDualCallbackWhere = 2;

bool is_error(int code) { return code >= 1000 || code <= -1000; }

void log_pass(vrnenv* env, vrnlp* lp, int64_t* last_mark, int last_phase) {
  const int display = env->params->simdisplay;
  if (display >= 2) {
    spx_dual_log_detail(env, lp);
  } else if (display == 1) {
    const int64_t mark = lp->work->factor_count;
    if (mark != *last_mark || lp->dual->phase != last_phase) {
      spx_dual_log_short(env, lp);
      *last_mark = mark;
    }
  }
}

// The sparse-mode passes: only when asked for (internal parameter 1054 at
// 3), outside the clean-up, right after a refactorisation, once per phase.
bool sparse_mode_due(const vrnenv* env, const vrnlp* lp) {
  const vrndualstate* ds = lp->dual;
  return env->params->p1054 >= 3 && ds->cleanup == 0 && spx_factor_updates(lp) == 0 &&
         lp->work->sparse_marker < ds->phase;
}

// The primal state's pricing records, put aside while the dual pivots.
struct PrimalRecords {
  vrnprimalpartial* partial;
  vrnprimalfull* full;
  vrnprimaldevex* devex;
  vrnsteepedge* steep;
};

PrimalRecords detach(vrnprimalstate* ps) {
  const PrimalRecords kept{ps->partial, ps->full, ps->devex, ps->steep};
  ps->partial = nullptr;
  ps->full = nullptr;
  ps->devex = nullptr;
  if (ps->pricing == 3) ps->steep = nullptr;
  return kept;
}

void reattach(vrnprimalstate* ps, const PrimalRecords& kept) {
  ps->partial = kept.partial;
  ps->full = kept.full;
  ps->devex = kept.devex;
  ps->steep = kept.steep;
}

}  // namespace

int spx_dual_setup_for_primal(vrnenv* env, vrnlp* lp, int pricing) {
  if (int rc = spx_init_dual_state(env, lp)) return rc;
  spx_dual_set_limits(env, lp, pricing);
  const vrnparams* p = env->params;
  lp->work->obj_limit = lp->data->objsen == -1 ? -p->objllim : p->objulim;
  if (int rc = rowmat_build(env, lp)) return rc;
  if (int rc = dual_price_setup(env, lp)) return rc;
  vrndualstate* ds = lp->dual;
  if (ds->ratio != nullptr) return ratio_ws_init_dual(env, ds->ratio, lp);
  return 0;
}

int spx_dual_loop_in_primal(vrnenv* env, vrnlp* lp, int64_t itcnt, int64_t iteration_limit,
                            vrntimer* timer, int* aborted) {
  vrndualstate* ds = lp->dual;
  vrnspxsoln* s = lp->sol;
  detclock* ticks = lp_ticks(env);
  const int stopped = *aborted;
  int64_t passes = 0;
  int64_t last_mark = -1;
  int last_phase = ds->phase;
  int callback_stop = 0;
  int terminate = 0;
  int rc = 0;
  bool ended = false;  // the dual phase or an error ended the loop, not its condition
  for (;;) {
    ++passes;
    if (ds->cleanup && last_phase == 1) {
      ended = true;
      break;
    }
    callback_stop = driver_lp_callback(env, lp, kDualCallbackWhere);
    if (s->counters[VRN_SOLCNT_SIMPLEX] >= iteration_limit || stopped != 0 || callback_stop ||
        (terminate = term_check(env)) != 0) {
      break;
    }
    ended = true;
    if (sparse_mode_due(env, lp)) {
      const int64_t mark = lp->work->factor_count;
      lp->work->sparse_marker = ds->phase;
      if ((rc = spx_dual_sparse_mode(env, lp, timer)) != 0) break;
      if (lp->work->factor_count != mark) {
        last_mark = lp->work->factor_count;
        last_phase = ds->phase;
      }
      // The passes poll the limits and stop quietly; the loop reports them.
      if (s->counters[VRN_SOLCNT_SIMPLEX] >= iteration_limit) {
        ended = false;
        continue;
      }
    }
    if ((rc = spx_dual_iterate(env, lp)) != 0) break;
    if ((rc = spx_dual_objective_limit(env, lp)) != 0) break;
    if (lp->status != 0) break;
    spx_dual_pricing_between(env, lp);
    spx_backup_after_iteration(env, lp);
    if (env->params->simdisplay != 0 && timer != nullptr && timer_ticks_due(env, timer, -1)) {
      timer_print(env, env->chan_results, "Elapsed time = ", timer,
                  s->counters[VRN_SOLCNT_SIMPLEX], "iterations");
    }
    if ((rc = stall_monitor(&ds->progress, env, lp)) != 0) break;
    log_pass(env, lp, &last_mark, last_phase);
    last_phase = ds->phase;
    ended = false;
  }
  if (!ended) {
    if (is_error(terminate)) return terminate;
    const bool trusted = env->params->p1017 != 0 && lp_tolerances_at_user_values(env, lp);
    if (!trusted && (spx_factor_updates(lp) > 0 || s->counters[VRN_SOLCNT_SIMPLEX] == itcnt)) {
      if ((rc = spx_refactor_dual(env, lp)) != 0) {
        lp_sol_mark_invalid(lp);
        return rc;
      }
      if ((rc = spx_dual_compute_primal_values(lp, ticks)) != 0) return rc;
    }
    if (callback_stop) {
      rc = 13;
    } else if (s->counters[VRN_SOLCNT_SIMPLEX] < iteration_limit) {
      rc = terminate != 0 ? terminate : 13;
    } else {
      rc = 10;
    }
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(passes));
  return spx_dual_status_from_limit(lp, rc);
}

int spx_dual_pass_in_primal(vrnenv* env, vrnlp* lp, int64_t itcnt, int64_t iteration_limit,
                            vrntimer* timer, int* aborted, int* reopen_count) {
  vrnprimalstate* ps = lp->primal;
  vrnspxsoln* s = lp->sol;
  vrnspxwork* w = lp->work;
  detclock* ticks = lp_ticks(env);
  const vrnparams* p = env->params;
  ps->tol_feas = p->eprhs;
  ps->tol_feas_sec1 = fmin(ps->tol_feas_sec1, ps->tol_feas);
  ps->tol_feas_sec2 = fmin(ps->tol_feas_sec2, ps->tol_feas_sec1);
  const double limit = w->obj_limit;
  const PrimalRecords kept = detach(ps);
  s->kind = VRN_SOL_DUAL;
  int rc = spx_dual_setup_for_primal(env, lp, p->dpriind);
  if (rc == 0) {
    vrndualstate* ds = lp->dual;
    ds->cleanup = 1;
    ds->tol_feas = ps->tol_feas;
    ds->tol_opt = ps->tol_opt;
    ds->p1_entry_tol = ds->p1_threshold = 0.01 * ps->tol_opt;
    ds->phase_mark = kRecheck;
    dual_norms_init(env, lp, aborted, 0);
    if (*aborted == 0) {
      spx_dual_enter_phase2(lp, ticks);
      spx_dual_reset_ratio_keys(lp, ticks);
      if (!s->cb_loaded) spx_load_cb_dual(lp, lp->data->lb, lp->data->ub, ticks);
      spx_dual_compute_pi_d(lp, s->dj, s->pi, ticks);
      if ((rc = dual_compute_xb(lp, s->xb, ticks)) == 0) {
        s->objective = spx_dual_infeas_sum(lp, 1, 2, ticks);
        w->last_enter = w->last_pos = -1;
        rc = spx_dual_loop_in_primal(env, lp, itcnt, iteration_limit, timer, aborted);
      }
    }
  }
  spx_free_dual_state(env, lp);
  reattach(ps, kept);
  w->obj_limit = limit;
  s->kind = VRN_SOL_PRIMAL;
  s->cb_loaded = 0;
  lp->status = 0;
  spx_compute_xb_rhs(lp, w->vec, ticks);
  price_reset_primal_weights(lp, ticks);
  if (ps->pricing == 3 && ps->steep != nullptr) price_primal_norms_init(env, lp, aborted, 0);
  (void)spx_primal_reopen_tolerances(env, lp, reopen_count, 0);
  lp->status = 0;
  ps->refresh_mark = kRecheck;
  if (rc == 0 && lp->rowmat == nullptr && (ps->devex != nullptr || ps->steep != nullptr)) {
    rc = rowmat_build(env, lp);
  }
  return rc;
}
