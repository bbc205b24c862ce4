// Two questions the iteration loops ask before trusting a shortcut: is
// pricing information pending, and are the working tolerances still those
// the user asked for.
#include "params/params.h"
#include "problem/lp_parts.h"
#include "simplex/simplex.h"

// Rejected candidates, or a perturbation or cost shifts in force: either way
// the working data are not the problem's own yet.
bool lp_has_pricing_state(const vrnlp* lp) {
  const vrnprimalstate* ps = lp->primal;
  const vrndualstate* ds = lp->dual;
  if (ps != nullptr && (ps->rejected != 0 || ps->perturb.perturbed != 0 || ps->perturb.shifts != 0))
    return true;
  if (ds != nullptr && (ds->rejected != 0 || ds->perturb.perturbed != 0 || ds->perturb.shifts != 0))
    return true;
  return lp->qpsimplex != nullptr && lp->qpsimplex->candidates != 0;
}

bool lp_tolerances_at_user_values(vrnenv* env, const vrnlp* lp) {
  const vrnparams* p = env->params;
  const vrnspxwork* w = lp->work;
  if (w == nullptr) return false;
  if (w->refactor_zero[1] > p->eprhs || w->refactor_zero[0] > p->epopt) return false;
  if (w->markowitz - 1e-10 > p->epmrk) return false;
  if (lp->primal != nullptr) {
    return lp->primal->tol_feas - 1e-10 <= p->eprhs && lp->primal->tol_opt - 1e-10 <= p->epopt;
  }
  if (lp->dual != nullptr) {
    return lp->dual->tol_feas - 1e-10 <= p->eprhs && lp->dual->tol_opt - 1e-10 <= p->epopt;
  }
  return false;
}
