// The simplex optimiser frame: the body of the primal and the dual
// optimiser of a linear program. It refuses what the simplex cannot solve,
// hides rows for the call, presolves (no presolve exists yet: the call
// solves the original), runs the driver of the mode and maps a failure to a
// solution status. Every parameter it changes reads its old value again
// when it returns, whatever the way out.
#include <math.h>

#include "params/callback.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_solget.h"
#include "runtime/env.h"
#include "runtime/timer.h"
#include "simplex/hidden_rows.h"
#include "simplex/simplex.h"
#include "simplex/spx_driver.h"
#include "simplex/spx_handoff.h"
#include "solution/solution.h"

namespace {

constexpr int kModePrimal = 1;
constexpr int kModeDual = 2;
constexpr double kSpxFrameDefaultMarkowitz = 0.01;
constexpr double kSpxFrameNumericalMarkowitz = 0.9;
constexpr int32_t kFoldingKept = 100;
constexpr int kCleanUpRounds = 4;
constexpr double kCleanUpFloor = 1e-12;

// The parameters the frame sets for the call, as the caller left them.
struct FrameParams {
  int32_t advind, perind, preind, folding, p1043, p1137;

  explicit FrameParams(const vrnparams* p)
      : advind(p->advind),
        perind(p->perind),
        preind(p->preind),
        folding(p->folding),
        p1043(p->p1043),
        p1137(p->p1137) {}

  void restore(vrnparams* p) const {
    p->advind = advind;
    p->perind = perind;
    p->preind = preind;
    p->folding = folding;
    p->p1043 = p1043;
    p->p1137 = p1137;
  }
};

int problem_refusal(vrnenv* env, vrnlp** lp) {
  vrnlp* work = *lp;
  if (!lp_resolve_orig(*lp, &work)) return 1009;
  *lp = work;
  if (int rc = lp_flush_pending(env, work)) return rc;
  if (lp_is_mip(work)) return 1017;
  if (lp_is_qcp(work)) return 1031;
  if (lp_is_qp(work)) return 1018;
  return 0;
}

double initial_markowitz_spx_frame(const vrnparams* p) {
  if (p->numericalemphasis != 0 && p->epmrk == kSpxFrameDefaultMarkowitz)
    return kSpxFrameNumericalMarkowitz;
  return p->epmrk;
}

// Steps between the checks and the restore: hidden rows, start rules, the
// driver of the mode.
int frame_solve(vrnenv* env, vrnlp* lp, int mode, vrntimer* timer, int* rows_hidden) {
  vrnparams* p = env->params;
  if (lp_has_hidden_rows(lp)) {
    if (int rc = lp_hide_rows_begin(env, lp)) return rc;
    *rows_hidden = 1;
  }
  double markowitz = initial_markowitz_spx_frame(p);
  const int primal_pricing = p->ppriind;
  const int dual_pricing = p->dpriind;
  if (p->advind == 0) lp_drop_presolve_and_start(env, lp);
  if (p->preind != 0) {
    if (p->simdisplay == 0) p->p1043 = 0;
    if (int rc = spx_presolve_call(env, lp, mode)) return rc;
  }
  vrntimer own;
  if (timer == nullptr || !timer_is_valid(timer)) {
    timer_init(&own);
    timer_start(env, &own);
    timer = &own;
  }
  // Without presolve the original is solved from its own start.
  const int uncrushed = 0;
  const int pricing = mode == kModePrimal ? primal_pricing : dual_pricing;
  return spx_frame_final_solve(env, lp, mode, timer, pricing, &markowitz, uncrushed);
}

}  // namespace

int spx_lp_optimize(vrnenv* env, vrnlp* lp, int mode, vrntimer* timer) {
  if (!env_is_valid(env)) return 1002;
  (void)cb_invoke_profcallback(env, 2);
  vrnparams* p = env->params;
  const FrameParams saved(p);
  if (p->preind == 0 && p->folding != kFoldingKept) p->folding = 0;
  int rows_hidden = 0;
  int code = problem_refusal(env, &lp);
  // A failed restart load has said so; the solve goes on from what it has.
  if (code == 0) (void)spx_restart_from_backup(env, lp);
  if (code == 0) code = frame_solve(env, lp, mode, timer, &rows_hidden);
  saved.restore(p);
  if (code != 0) code = sol_status_from_presolve_error(env, lp, code);
  // Rows go back only when this call took them out.
  if (rows_hidden) lp_hide_rows_end(env, lp);
  (void)cb_invoke_profcallback(env, 3);
  return code;
}

namespace {

// An unbounded or infeasible answer that fails the check on the user's
// model is not reported: the other method goes on from the basis reached
// (with its own default pricing), and when its answer fails the check too
// the status says that nothing was proved.
int frame_confirm_verdict(vrnenv* env, vrnlp* lp, int mode, vrntimer* timer, double* markowitz) {
  if (spx_verdict_holds(env, lp)) return 0;
  int64_t carried[3] = {0, 0, 0};
  spx_add_handoff_counters(lp, carried);
  vrnparams* p = env->params;
  p->advind = 1;
  int unscaled_ok = 1;
  const int code =
      mode == kModeDual
          ? spx_primal_simplex(env, lp, carried[0], carried[1], carried[2], timer, p->ppriind,
                               markowitz, 0, &unscaled_ok, 0)
          : spx_dual_simplex(env, lp, carried[0], carried[1], carried[2], timer, p->dpriind,
                             markowitz, 0, &unscaled_ok, 0);
  if (code != 0 || spx_verdict_holds(env, lp)) return code;
  lp->status = 6;
  lp->sol->primal_feasible = lp->sol->dual_feasible = 0;
  return 0;
}

// An optimum of the scaled problem whose unscaled values miss the
// tolerances (status 5): a scaled violation within the tolerance grows by
// the scale factor of its variable, so the side that misses goes on from
// the basis reached with its tolerance tightened by what it missed by, with
// the method that removes such violations (the dual simplex primal ones, the
// primal simplex dual ones). The answer is judged again at the caller's
// tolerances. Four rounds at most: a dual clean-up can end on dual
// infeasibilities the next primal one removes.
int frame_clean_up(vrnenv* env, vrnlp* lp, int mode, vrntimer* timer, double* markowitz) {
  vrnparams* p = env->params;
  const double eprhs = p->eprhs, epopt = p->epopt;
  int code = 0;
  for (int round = 0; round < kCleanUpRounds && code == 0 && lp->status == 5; ++round) {
    if (lp->sol == nullptr) break;
    const double* f = lp->sol->infeas;  // primal, primal scaled, dual, dual scaled
    const bool primal_off = f[0] > eprhs || f[1] > eprhs;
    const bool dual_off = f[2] > epopt || f[3] > epopt;
    // The scaled violation left, shrunk by what the unscaled one missed by.
    if (primal_off) {
      const double want = fmin(0.5 * p->eprhs, 0.5 * f[1] * fmin(1.0, eprhs / f[0]));
      p->eprhs = fmax(kCleanUpFloor, want);
    }
    if (dual_off) {
      const double want = fmin(0.5 * p->epopt, 0.5 * f[3] * fmin(1.0, epopt / f[2]));
      p->epopt = fmax(kCleanUpFloor, want);
    }
    const bool dual = primal_off && dual_off ? mode == kModeDual : primal_off;
    int64_t carried[3] = {0, 0, 0};
    spx_add_handoff_counters(lp, carried);
    p->advind = 1;
    int unscaled_ok = 1;
    code = dual ? spx_dual_simplex(env, lp, carried[0], carried[1], carried[2], timer, p->dpriind,
                                   markowitz, 0, &unscaled_ok, 0)
                : spx_primal_simplex(env, lp, carried[0], carried[1], carried[2], timer,
                                     p->ppriind, markowitz, 0, &unscaled_ok, 0);
    if (code == 0 && (lp->status == 1 || lp->status == 5) && lp->sol != nullptr) {
      const double* g = lp->sol->infeas;
      if (g[0] <= eprhs && g[1] <= eprhs && g[2] <= epopt && g[3] <= epopt) {
        lp->status = 1;
        lp->sol->primal_feasible = lp->sol->dual_feasible = 1;
      } else {
        lp->status = 5;
      }
    }
  }
  p->eprhs = eprhs;
  p->epopt = epopt;
  return code;
}

int frame_finish(vrnenv* env, vrnlp* lp, int mode, vrntimer* timer, double* markowitz) {
  if (int rc = frame_confirm_verdict(env, lp, mode, timer, markowitz)) return rc;
  if (int rc = frame_clean_up(env, lp, mode, timer, markowitz)) return rc;
  return frame_confirm_verdict(env, lp, mode, timer, markowitz);
}

}  // namespace

int spx_frame_final_solve(vrnenv* env, vrnlp* lp, int mode, vrntimer* timer, int pricing,
                          double* markowitz, int uncrushed) {
  int unscaled_ok = 1;
  if (mode == kModeDual) {
    const int code =
        spx_dual_simplex(env, lp, 0, 0, 0, timer, pricing, markowitz, 0, &unscaled_ok, 0);
    if (code != 0) return code;
    return frame_finish(env, lp, mode, timer, markowitz);
  }
  // The Benders optimiser is not in the library.
  if (mode != kModePrimal) return core_not_built();
  const int code =
      spx_primal_simplex(env, lp, 0, 0, 0, timer, pricing, markowitz, 0, &unscaled_ok, 0);
  if (code == 0) return frame_finish(env, lp, mode, timer, markowitz);
  if (code != 1001 || pricing != 1 || uncrushed == 0) return code;
  // Devex weights after an uncrushed start did not fit: once more from the
  // basis kept when memory ran out, with partial pricing, which needs the
  // least.
  int64_t carried[3] = {0, 0, 0};
  if (lp_has_sol(lp)) spx_add_handoff_counters(lp, carried);
  return spx_primal_simplex(env, lp, carried[0], carried[1], carried[2], timer, -1, markowitz, 0,
                            &unscaled_ok, 0);
}

int spx_primopt_entry(vrnenv* env, vrnlp* lp, void* pass) {
  return spx_lp_optimize(env, lp, kModePrimal, static_cast<vrntimer*>(pass));
}

int spx_dualopt_entry(vrnenv* env, vrnlp* lp, void* pass) {
  return spx_lp_optimize(env, lp, kModeDual, static_cast<vrntimer*>(pass));
}
