// The primal iteration: the entering choice with the end-of-phase handling
// (refactor, release rejections, refit the tolerances to the residuals,
// redecide the phase, price again) before a phase is declared over.
#include <math.h>

#include "params/params.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/profile.h"
#include "runtime/ticks.h"
#include "simplex/pivot_row.h"
#include "simplex/primal_loop.h"
#include "simplex/primal_loop_internal.h"
#include "simplex/simplex.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

class Selection {
 public:
  Selection(vrnenv* env, vrnlp* lp)
      : env_(env), lp_(lp), ps_(lp->primal), w_(lp->work), ticks_(lp_ticks(env)) {}

  int run(int32_t* entering) {
    *entering = -1;
    const vrnlpdata* d = lp_->data;
    // S1. Pricing data afresh when a phase decision or a perturbation asked.
    const double threshold = ps_->phase == 1 ? d->rows * ps_->tol_feas : 0.0;
    if (ps_->refresh_mark == kSpxRefreshMark) spx_primal_recompute_duals(lp_, ticks_);
    // S2. An ordinary choice, unless phase 1 has just become feasible.
    const bool p1_done = ps_->phase == 1 && lp_->sol->objective < threshold &&
                         spx_primal_is_feasible(ps_->tol_feas_sec2, lp_, ticks_) != 0;
    if (!p1_done && price(entering)) return 0;
    // S3. No candidate: a fresh factor, released rejections.
    const bool trusted = env_->params->p1017 != 0 && lp_tolerances_at_user_values(env_, lp_) &&
                         ps_->rejected == 0 && ps_->phase == 2;
    if (!trusted) {
      if (spx_factor_updates(lp_) > 0) {
        if (int rc = spx_refactor_primal(env_, lp_)) return rc;
        refactored_ = true;
      }
      if (ps_->rejected > 0) {
        spx_unreject_columns(lp_, ticks_);
        unrejected_ = true;
      }
    }
    if (ps_->phase == 2) {
      if (!lp_has_pricing_state(lp_) && w_->repair_count == 0) {
        // S4. Phase 2 re-examined: tolerances fitted to the residuals.
        if (spx_primal_is_feasible(ps_->tol_feas, lp_, ticks_) == 0) {
          const double old = ps_->tol_feas;
          residual_rhs();
          spx_primal_residual_tol(lp_, &ps_->tol_feas, ticks_);
          if (++ps_->p2_adjust > 2 && ps_->tol_feas - old <= 1e-10) {
            ps_->tol_feas = old;
            spx_tol_raise(&ps_->tol_feas);
          }
        }
        spx_dual_residual_tol(lp_, &ps_->tol_opt, ticks_);
        spx_primal_set_phase(ps_->tol_feas, lp_, 0, ticks_);
        spx_primal_recompute_duals(lp_, ticks_);
        if (price(entering)) return 0;
      } else if (refactored_ || unrejected_) {
        // S6. The same choice on the fresh data.
        spx_primal_recompute_duals(lp_, ticks_);
        if (price(entering)) {
          const double old = ps_->tol_opt;
          spx_dual_residual_tol(lp_, &ps_->tol_opt, ticks_);
          if (++ps_->p2_adjust > 2 && ps_->tol_opt - old <= 1e-10) {
            ps_->tol_opt = old;
            spx_tol_raise(&ps_->tol_opt);
          }
          return 0;
        }
      }
    } else {
      // S5. Phase 1: feasibility measured against the residuals, the
      // phase-1 costs and boxes set again.
      if (spx_primal_is_feasible(ps_->tol_feas, lp_, ticks_) == 0) {
        residual_rhs();
        spx_primal_residual_tol(lp_, &ps_->tol_feas, ticks_);
        if (spx_primal_is_feasible(ps_->tol_feas, lp_, ticks_) == 0) {
          if (ps_->tol_feas_sec2 > 1e-13) {
            spx_tol_lower_fine(&ps_->tol_feas_sec2);
          } else {
            spx_tol_raise(&ps_->tol_feas);
          }
        }
      }
      for (int32_t i = 0; i < d->rows; ++i) spx_primal_set_phase1_box(lp_, i);
      ticks_charge(ticks_, static_cast<uint64_t>(d->rows));
      spx_primal_recompute_duals(lp_, ticks_);
      spx_dual_residual_tol(lp_, &ps_->tol_p1_opt, ticks_);
      if (price(entering)) return 0;
    }
    return end_of_phase(entering);
  }

 private:
  bool price(int32_t* entering) {
    return primal_pricing_choose_entering(env_, ps_, lp_, entering) != 0 && *entering >= 0;
  }

  // The right-hand side of the basic system, unless a refactorisation has
  // just computed it.
  void residual_rhs() {
    if (!refactored_) spx_compute_xb_rhs(lp_, w_->vec, ticks_);
  }

  // S7.
  int end_of_phase(int32_t* entering) {
    if (ps_->phase == 2) {
      set_status(1, 1, 1);
      return 0;
    }
    spx_primal_set_phase(ps_->tol_feas, lp_, 0, ticks_);
    if (ps_->phase == 1) {
      set_status(3, 0, 0);
      return 0;
    }
    if (int rc = spx_primal_pricing_switch(env_, lp_)) return rc;
    spx_primal_recompute_duals(lp_, ticks_);
    if (price(entering)) return 0;
    set_status(1, 1, 1);
    return 0;
  }

  // An end of phase is declared on numbers: when NaN data has reached the
  // objective or the basic values, no comparison failed and none may be
  // trusted. Such an end claims neither optimality nor infeasibility: the
  // status is 6 (non-optimal).
  bool numbers_finite() const {
    const vrnspxsoln* s = lp_->sol;
    const int32_t m = lp_->data->rows;
    ticks_charge(ticks_, static_cast<uint64_t>(m));
    if (!isfinite(s->objective)) return false;
    for (int32_t k = 0; k < m; ++k) {
      if (!isfinite(s->xb[k])) return false;
    }
    return true;
  }

  void set_status(int32_t status, int32_t primal, int32_t dual) {
    if ((status == 1 || status == 3) && !numbers_finite()) {
      status = 6;
      primal = dual = 0;
    }
    lp_->status = status;
    lp_->sol->primal_feasible = primal;
    lp_->sol->dual_feasible = dual;
  }

  vrnenv* env_;
  vrnlp* lp_;
  vrnprimalstate* ps_;
  vrnspxwork* w_;
  detclock* ticks_;
  bool refactored_ = false;
  bool unrejected_ = false;
};

}  // namespace

void spx_primal_recompute_duals(vrnlp* lp, detclock* ticks) {
  primal_pricing_compute_dj(lp, lp->sol->dj, lp->sol->pi, ticks);
  lp->primal->refresh_mark = 0;
}

int spx_primal_select_pivot(vrnenv* env, vrnlp* lp, int32_t* entering) {
  return Selection(env, lp).run(entering);
}

int spx_primal_iterate(vrnenv* env, vrnlp* lp) {
  // Each "choose again" follows a refactorisation, a phase fall-back or a
  // rejected round; their number is bounded by the problem, a guard against
  // data (NaN) that would make them endless.
  const int64_t cap = 4 * (int64_t{lp->data->rows} + lp->data->slack_end) + 100;
  for (int64_t round = 0; round < cap; ++round) {
    int32_t entering = -1;
    {
      VARNO_PROF_SCOPE(kProfPricing);
      if (int rc = spx_primal_select_pivot(env, lp, &entering)) return rc;
    }
    if (lp->status != 0) return 0;
    const int rc = spx_primal_update(env, lp, entering);
    if (rc != 9003) return rc;
  }
  lp->status = 6;
  lp->sol->primal_feasible = lp->sol->dual_feasible = 0;
  return 0;
}
