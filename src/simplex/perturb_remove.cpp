// Removing perturbation and shifts at the end of a run: the working costs,
// bounds and right-hand sides become the problem's own again (copied, so
// they equal them bit for bit), the tolerances move as the removal of shifts
// asks, and the objective limit loosened by the stall monitor is restored.
// The driver then recomputes the solution and, when it is no longer
// optimal, iterates on the unperturbed data.
#include <string.h>

#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"

namespace {

constexpr int64_t kPerturbRemoveNoShiftLimit = INT64_C(9223372036800000000);
constexpr int32_t kNoIteration = 2100000000;

void print_removal(vrnenv* env, const vrnperturb* rec, bool shifts_only) {
  if (env->params->simdisplay == 0) return;
  if (shifts_only) {
    chan_printf(env, env->chan_results, "Removing shift (%lld).\n",
                static_cast<long long>(rec->shifts));
  } else {
    chan_printf(env, env->chan_results, "Removing perturbation.\n");
  }
  chan_flush(env->chan_results);
}

// The side's change counter restarts and its mark asks for a recomputation
// before the next iteration: the data under the basic values just changed.
void finish(vrnperturb* rec, vrnlp* lp, int32_t* changes, int32_t* mark) {
  rec->perturbed = 0;
  rec->shift_limit = kPerturbRemoveNoShiftLimit;
  rec->shifts = 0;
  *changes = 0;
  *mark = kNoIteration;
  lp->work->perturb_count = 0;
}

}  // namespace

void perturb_remove_dual(vrnperturb* rec, vrnenv* env, vrnlp* lp) {
  vrndualstate* ds = lp->dual;
  const vrnlpdata* d = lp->data;
  lp_invalidate(env, lp, 56);
  if (d->icols > 0) memcpy(ds->cost, d->obj, sizeof(double) * static_cast<size_t>(d->icols));
  for (int32_t j = d->icols; j < d->slack_end; ++j) ds->cost[j] = 0.0;
  const bool shifts_only = rec->perturbed == 0;
  print_removal(env, rec, shifts_only);
  if (shifts_only) {
    if (ds->tol_opt_sec1 <= 1e-13) {
      spx_tol_raise(&ds->tol_opt);
    } else {
      spx_tol_lower_coarse(&ds->tol_opt_sec1);
    }
    ds->tol_opt_sec2 = ds->tol_opt_sec1;
    if (lp->status == 3) rec->shifting = 0;
  }
  lp->work->obj_correction = rec->saved_correction;
  finish(rec, lp, &ds->changes, &ds->phase_mark);
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(d->slack_end));
}

void perturb_remove_primal(vrnperturb* rec, vrnenv* env, vrnlp* lp) {
  vrnprimalstate* ps = lp->primal;
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  const bool shifts_only = !lp_perturbation_in_force(lp);
  print_removal(env, rec, shifts_only);
  if (shifts_only) {
    spx_tol_lower_coarse(&ps->tol_feas_sec1);
    ps->tol_feas_sec2 = ps->tol_feas_sec1;
    if (lp->status == 2) rec->shifting = 0;
  }
  const size_t nr = static_cast<size_t>(d->icols);
  if (nr > 0) {
    memcpy(ps->lb, d->lb, sizeof(double) * nr);
    memcpy(ps->ub, d->ub, sizeof(double) * nr);
  }
  if (d->rows > 0) memcpy(ps->rhs, d->rhs, sizeof(double) * static_cast<size_t>(d->rows));
  vrnmapvec* list = &s->psb;
  for (int32_t slot = list->length - 1; slot >= 0; --slot) {
    const int32_t j = list->indices[slot];
    const double v = list->values[slot];
    if (j < d->icols) {
      if (v < d->lb[j]) {
        s->stat[j] = 0;
      } else if (v > d->ub[j]) {
        s->stat[j] = 2;
      }
    } else if (v < 0.0) {
      s->stat[j] = 0;
    }
    // The free lists of the primal pricing engines must lose the same
    // variables; no engine keeps one before the primal loop exists.
    if (s->stat[j] != 3) mapvec_remove_at(list, slot);
  }
  finish(rec, lp, &ps->changes, &ps->refresh_mark);
  ticks_charge(lp_ticks(env), 2 * nr + 2 * static_cast<uint64_t>(d->rows));
}

void perturb_remove(void*, vrnenv* env, vrnlp* lp) {
  const vrnparams* p = env->params;
  if (lp->sol->kind == VRN_SOL_DUAL) {
    if (lp->dual != nullptr) perturb_remove_dual(&lp->dual->perturb, env, lp);
    lp->work->obj_limit = lp->data->objsen != -1 ? p->objulim : -p->objllim;
  } else {
    if (lp->primal != nullptr) perturb_remove_primal(&lp->primal->perturb, env, lp);
    lp->work->obj_limit = lp->data->objsen >= 0 ? p->objllim : -p->objulim;
  }
}
