// The update step of the primal iteration: the chosen candidate is pivoted;
// a candidate whose pivot fails the check is rejected for the moment and the
// next one tried, up to the number allowed per iteration. When none is left
// the Markowitz threshold rises and either the best rejected candidate is
// pivoted without the check or the basis is refactored; an unboundedness
// that is not trusted is examined again on a fresh factor.
#include <math.h>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/ticks.h"
#include "simplex/pivot_row.h"
#include "simplex/primal_loop.h"
#include "simplex/primal_loop_internal.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

constexpr int32_t kLoopUpdateRejected = 33;

class PrimalUpdate {
 public:
  PrimalUpdate(vrnenv* env, vrnlp* lp)
      : env_(env),
        lp_(lp),
        ps_(lp->primal),
        w_(lp->work),
        s_(lp->sol),
        ticks_(lp_ticks(env)),
        saved_limit_(lp->primal->perturb.shift_limit) {}

  int run(int32_t e) {
    const int rc = steps(e);
    ps_->perturb.shift_limit = saved_limit_;
    ticks_charge(ticks_, 3 * static_cast<uint64_t>(tried_) + 2 * static_cast<uint64_t>(released_));
    return rc;
  }

 private:
  int32_t max_tries() const { return ps_->list_len > 0 ? ps_->list_len : 1; }

  int steps(int32_t e) {
    int32_t j = e;
    // U1.
    if (j < 0) return exhausted();
    for (;;) {
      // U4. Try j.
      w_->last_enter = j;
      int direction = 'I';
      double d = 0.0;
      spx_primal_entering_dj(lp_, j, &direction, &d);
      d_ = d;
      if (fabs(d) > w_->refactor_zero[0]) {
        const int rc = spx_primal_pivot(env_, lp_, direction, &obj_change_, d);
        if (rc != 9003) return outcome(rc);
      }
      // U5. Reject j and score the attempt.
      reject(j);
      ++tried_;
      const int32_t limit = list_mode_ ? released_ : max_tries();
      if (tried_ >= limit) return exhausted();
      if (list_mode_) {
        j = ps_->list_buf[next_released_++];
      } else if (primal_pricing_choose_entering(env_, ps_, lp_, &j) == 0 || j < 0) {
        return exhausted();
      }
    }
  }

  void reject(int32_t j) {
    ++ps_->rejected;
    w_->flags[j] = kLoopUpdateRejected;
    spx_refresh_signed_cost(lp_, j);
    s_->dj[j] = 1e37;
    if (nrej_ < max_tries()) ps_->list_buf[nrej_++] = j;
    primal_pricing_insert(env_, ps_, lp_, 1, &j);
    const int32_t pos = w_->last_pos;
    const double v = pos >= 0 ? fabs(w_->enter_col.values[pos]) : 0.0;
    const double top = ps_->ratio->max_abs;
    const double rel = top > 0.0 ? v / top : 0.0;
    const bool acceptable = v >= 1e-8 && rel >= 1e-8;
    if (!acceptable_) {
      if (acceptable) {
        acceptable_ = true;
        best_ = j;
        score_ = obj_change_;
      } else if (rel > best_rel_) {
        best_rel_ = rel;
        best_ = j;
      }
    } else if (acceptable && obj_change_ < score_) {
      best_ = j;
      score_ = obj_change_;
    }
  }

  // U2-U3: no candidate left to try.
  int exhausted() {
    vrnparams* par = env_->params;
    if (w_->markowitz < 0.1) {
      const double old = spx_raise_markowitz_tol(&w_->markowitz);
      if (w_->markowitz - old > 0.01 && par->simdisplay != 0) {
        chan_printf(env_, env_->chan_results, "Markowitz threshold set to %g\n", w_->markowitz);
        chan_flush(env_->chan_results);
      }
    }
    vrnperturb* pert = &ps_->perturb;
    if (acceptable_ && !list_used_ && pert->shifting != 0 && pert->shifts >= pert->shift_limit) {
      return release();
    }
    if (factor_refactor_by_chance(env_, lp_) == 0 && (best_ >= 0 || spx_factor_updates(lp_) == 0)) {
      const int64_t it = s_->counters[VRN_SOLCNT_SIMPLEX];
      if (ps_->phase == 2 && ps_->fallback_iter < it &&
          spx_primal_is_feasible(ps_->tol_feas, lp_, ticks_) == 0) {
        shift_bounds(pert, lp_, ticks_);
        spx_primal_set_phase(ps_->tol_feas, lp_, 0, ticks_);
        if (ps_->phase == 1) {
          ps_->fallback_iter = it;
          return 9003;
        }
      }
      if (best_ < 0) return 9003;
      // The best rejected candidate, pivoted without the check.
      const int32_t b = best_;
      w_->last_enter = b;
      spx_column_dj(lp_, b, &s_->dj[b], s_->pi, ticks_);
      int direction = 'I';
      double d = 0.0;
      spx_primal_entering_dj(lp_, b, &direction, &d);
      d_ = d;
      primal_pricing_insert(env_, ps_, lp_, 1, &b);
      return outcome(spx_primal_pivot_forced(env_, lp_, direction, &obj_change_, d));
    }
    if (int rc = spx_refactor_primal(env_, lp_)) return rc;
    spx_primal_recompute_duals(lp_, ticks_);
    return 9003;
  }

  // U3's list mode: the candidates rejected in this update are released and
  // tried again in order, with bound shifting unlimited for the update.
  int release() {
    released_ = nrej_;
    ps_->rejected -= released_;
    for (int32_t k = 0; k < released_; ++k) {
      const int32_t j = ps_->list_buf[k];
      w_->flags[j] = 0;
      spx_refresh_signed_cost(lp_, j);
      spx_column_dj(lp_, j, &s_->dj[j], s_->pi, ticks_);
    }
    primal_pricing_insert(env_, ps_, lp_, released_, ps_->list_buf);
    ps_->perturb.shift_limit = INT64_C(9223372036800000000);
    list_mode_ = list_used_ = true;
    tried_ = 0;
    nrej_ = 0;
    obj_change_ = 0.0;
    next_released_ = 1;
    return steps(ps_->list_buf[0]);
  }

  // U6. Unboundedness is reported only when trusted.
  int outcome(int rc) {
    if (rc != 0 || lp_->status != 2) return rc;
    const bool trusted = ps_->phase == 2 && env_->params->p1017 != 0 &&
                         w_->refactor_zero[0] <= ps_->tol_opt && fabs(d_) >= 5e-4;
    if (trusted) return 0;
    lp_->status = 0;
    s_->primal_feasible = s_->dual_feasible = 0;
    if (spx_factor_updates(lp_) > 0) {
      if (int r = spx_refactor_primal(env_, lp_)) return r;
      spx_primal_recompute_duals(lp_, ticks_);
    }
    if (ps_->phase == 1) {
      const double old = ps_->tol_p1_opt;
      spx_dual_residual_tol(lp_, &ps_->tol_p1_opt, ticks_);
      if (++ps_->p1_adjust > 2 && ps_->tol_p1_opt - old <= 1e-10) ps_->tol_p1_opt = 2 * old;
    }
    spx_primal_set_phase(ps_->tol_feas, lp_, 0, ticks_);
    if (ps_->phase != 2) return 9003;
    factor_btran(lp_->factor, s_->pi, s_->cb, ticks_);
    spx_dual_residual_tol(lp_, &ps_->tol_opt, ticks_);
    const int32_t q = w_->last_enter;
    spx_column_dj(lp_, q, &s_->dj[q], s_->pi, ticks_);
    int direction = 'I';
    double d = 0.0;
    spx_primal_entering_dj(lp_, q, &direction, &d);
    if (!(d < -0.9999999999999 * ps_->tol_opt)) return 9003;
    return spx_primal_pivot(env_, lp_, direction, &obj_change_, d);
  }

  vrnenv* env_;
  vrnlp* lp_;
  vrnprimalstate* ps_;
  vrnspxwork* w_;
  vrnspxsoln* s_;
  detclock* ticks_;
  int64_t saved_limit_;
  double obj_change_ = 0.0;
  double d_ = 0.0;
  int32_t best_ = -1;
  double best_rel_ = -1.0;
  double score_ = 0.0;
  bool acceptable_ = false;
  bool list_mode_ = false;
  bool list_used_ = false;
  int32_t tried_ = 0;
  int32_t released_ = 0;
  int32_t next_released_ = 0;
  int32_t nrej_ = 0;
};

}  // namespace

int spx_primal_update(vrnenv* env, vrnlp* lp, int32_t entering) {
  return PrimalUpdate(env, lp).run(entering);
}
