// The simplex optimiser frame: the body of the primal and the dual
// optimiser of a linear program. It refuses what the simplex cannot solve,
// hides rows for the call, presolves (no presolve exists yet: the call
// solves the original), runs the driver of the mode and maps a failure to a
// solution status. Every parameter it changes reads its old value again
// when it returns, whatever the way out.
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
constexpr double kDefaultMarkowitz = 0.01;
constexpr double kNumericalMarkowitz = 0.9;
constexpr int32_t kFoldingKept = 100;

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

double initial_markowitz(const vrnparams* p) {
  if (p->numericalemphasis != 0 && p->epmrk == kDefaultMarkowitz) return kNumericalMarkowitz;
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
  double markowitz = initial_markowitz(p);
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

int spx_frame_final_solve(vrnenv* env, vrnlp* lp, int mode, vrntimer* timer, int pricing,
                          double* markowitz, int uncrushed) {
  int unscaled_ok = 1;
  if (mode == kModeDual) {
    return spx_dual_simplex(env, lp, 0, 0, 0, timer, pricing, markowitz, 0, &unscaled_ok, 0);
  }
  // The Benders optimiser is not in the library.
  if (mode != kModePrimal) return core_not_built();
  const int code =
      spx_primal_simplex(env, lp, 0, 0, 0, timer, pricing, markowitz, 0, &unscaled_ok, 0);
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
