// The primal simplex state: creation with its working bounds, right-hand
// sides and records, and reset in place. A reset drops the pricing records,
// so that every (re)start sets its pricing up anew.
#include <string.h>

#include "params/params.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/primal_price.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_state.h"

namespace {

void free_pricing_records(vrnenv* env, vrnlp* lp) {
  if (lp->primal->partial != nullptr) {
    // The partial pricing marks its candidates in the work flags.
    lp_work_flags_clear(lp);
    primal_price_partial_free(env, lp);
  }
  primal_price_full_free(env, lp);
  primal_price_devex_free(env, lp);
  price_primal_se_free(env, lp);
}

void restart(vrnenv* env, vrnlp* lp, vrnprimalstate* ps) {
  ps->phase = 0;
  ps->in_dual = 0;
  ps->pricing = 0;
  ps->rejected = 0;
  ps->changes = 0;
  ps->refresh_mark = kSpxRefreshMark;
  perturb_rec_init(&ps->perturb, env);
  ps->tol_feas = ps->tol_feas_sec1 = ps->tol_feas_sec2 = 0.0;
  ps->tol_opt = 0.0;
  ps->tol_p1_opt = 1e-7;
  ps->p1_tol_set = 0;
  progress_rec_init(&ps->progress, env, lp);
  svec_clear(&ps->row_vec);
  svec_clear(&ps->p1_changes);
  ps->auto_pricing = env->params->ppriind;
  ps->row_samples = ps->ftran_samples = ps->btran_samples = 0;
  ps->row_work = ps->row_nnz = ps->ftran_work = 0.0;
  ps->btran_work_a = ps->btran_work_b = 0.0;
  ps->switch_off = 0;
  ps->residual_adjusted = 0;
  ps->p1_adjust = ps->p2_adjust = 0;
  ps->fallback_iter = -1;
  ps->polished = 0;
}

int create_state_primal(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  auto* ps = static_cast<vrnprimalstate*>(spx_alloc_array(env, sizeof(vrnprimalstate), 1, true));
  if (ps == nullptr) return 1001;
  lp->primal = ps;
  bool ok = price_weights_init(env, lp, &ps->weights, d->slack_end, 0) == 0;
  auto arr = [&](double** p, int64_t count) {
    if (!ok) return;
    *p = static_cast<double*>(spx_alloc_array(env, sizeof(double), count, false));
    ok = *p != nullptr;
  };
  arr(&ps->lb, d->icols);
  arr(&ps->ub, d->icols);
  arr(&ps->rhs, d->rows);
  ok = ok && svec_alloc(env, &ps->row_vec, d->rows) == 0;
  ok = ok && svec_alloc(env, &ps->p1_changes, d->rows) == 0;
  ok = ok && svec_alloc(env, &ps->p1_rho, d->rows) == 0;
  ok = ok && idxvec_alloc(env, &ps->p1_row, d->slack_end > 0 ? d->slack_end : 1) == 0;
  if (!ok) {
    spx_free_primal_state(env, lp);
    return 1001;
  }
  const size_t nr = static_cast<size_t>(d->icols);
  if (nr > 0) {
    memcpy(ps->lb, d->lb, sizeof(double) * nr);
    memcpy(ps->ub, d->ub, sizeof(double) * nr);
  }
  if (d->rows > 0) memcpy(ps->rhs, d->rhs, sizeof(double) * static_cast<size_t>(d->rows));
  ticks_charge(lp_ticks(env), 2 * nr + static_cast<uint64_t>(d->rows));
  return 0;
}

// The ratio tests' workspace, for the basis positions and the variables.
int ensure_ratio_workspace(vrnenv* env, vrnlp* lp) {
  vrnprimalstate* ps = lp->primal;
  const vrnlpdata* d = lp->data;
  const int32_t need = d->slack_end > d->rows ? d->slack_end : d->rows;
  if (ps->ratio != nullptr && ps->ratio->capacity >= need) return 0;
  ratio_ws_free(env, &ps->ratio);
  int status = 0;
  ps->ratio = ratio_ws_create(env, need, &status);
  return ps->ratio == nullptr ? (status != 0 ? status : 1001) : 0;
}

}  // namespace

int spx_init_primal_state(vrnenv* env, vrnlp* lp) {
  if (lp->primal == nullptr) {
    if (int rc = create_state_primal(env, lp)) return rc;
  } else {
    free_pricing_records(env, lp);
    price_weights_restart(env, lp, &lp->primal->weights);
  }
  if (ensure_ratio_workspace(env, lp) != 0) {
    spx_free_primal_state(env, lp);
    return 1001;
  }
  restart(env, lp, lp->primal);
  return 0;
}
