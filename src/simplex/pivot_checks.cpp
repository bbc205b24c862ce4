// Feasibility scans of the current basic solution in the working problem's
// units: the most violated basic variable, the most violated nonbasic
// reduced cost, and optimality from both.
#include <math.h>

#include "params/params.h"
#include "problem/lp.h"
#include "runtime/ticks.h"
#include "simplex/binv.h"
#include "simplex/binv_space.h"

int32_t spx_find_primal_infeas(vrnenv* env, vrnlp* lp, double* worst) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  double v = env->params->eprhs;
  int32_t best = -1;
  for (int32_t i = 0; i < d->rows; ++i) {
    const int32_t var = s->head[i];
    const double x = s->xb[i];
    if (var < d->icols) {
      if (x > s->ubb[i] + v) {
        v = x - s->ubb[i];
        best = var;
      }
      if (x < s->lbb[i] - v) {
        v = s->lbb[i] - x;
        best = var;
      }
    } else if (var < d->slack_end) {
      if (x < -v) {
        v = -x;
        best = var;
      }
    } else if (fabs(x) > v) {
      v = fabs(x);
      best = var;
    }
  }
  ticks_charge(lp_ticks(env), 4 * static_cast<uint64_t>(d->rows));
  if (worst != nullptr) *worst = v;
  return best < 0 ? kNoVariable : binv_interface_index(d, best);
}

int32_t spx_find_dual_infeas(vrnenv* env, vrnlp* lp, double* worst) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const double tol = env->params->epopt;
  double w = -tol;
  int32_t best = -1;
  for (int32_t j = 0; j < d->slack_end; ++j) {
    if (j < d->icols && fabs(d->ub[j] - d->lb[j]) < tol) continue;
    const int32_t status = s->stat[j];
    if (status == 1) continue;
    const double dj = s->dj[j];
    if (status == 3) {
      if (fabs(dj) > -w) {
        w = -fabs(dj);
        best = j;
      }
    } else if (dj < w) {
      w = dj;
      best = j;
    }
  }
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(d->slack_end));
  if (worst != nullptr) *worst = w;
  return best < 0 ? kNoVariable : binv_interface_index(d, best);
}

int spx_check_optimal(vrnenv* env, vrnlp* lp, double* dual_worst) {
  vrnspxsoln* s = lp->sol;
  s->primal_feasible = spx_find_primal_infeas(env, lp, nullptr) == kNoVariable ? 1 : 0;
  s->dual_feasible = spx_find_dual_infeas(env, lp, dual_worst) == kNoVariable ? 1 : 0;
  const int optimal = s->primal_feasible != 0 && s->dual_feasible != 0 ? 1 : 0;
  lp->status = optimal;
  return optimal;
}
