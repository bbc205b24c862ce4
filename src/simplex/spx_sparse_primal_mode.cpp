// The primal sparse mode around its passes: the row-length test, the
// row-wise copy set aside and rebuilt, the passes repeated while they are
// productive, and the drivers' once-per-phase try.
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "runtime/env.h"
#include "runtime/ticks.h"
#include "simplex/primal_loop_internal.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_sparse.h"
#include "simplex/spx_state.h"

namespace {

constexpr int64_t kPrimalModeRowsPerColumnLength = 500;

// The row-length test and the pricing codes sparse mode serves.
bool applies(vrnenv* env, vrnlp* lp) {
  const vrnprimalstate* ps = lp->primal;
  if (ps == nullptr || lp->sol == nullptr || lp->work == nullptr || ps->ratio == nullptr ||
      !lp_has_factor(lp) || (ps->phase != 1 && ps->phase != 2)) {
    return false;
  }
  const int32_t code = ps->pricing;
  if (code != -1 && code != 0 && code != 1 && code != 3 && code != 4) return false;
  const vrnlpdata* d = lp->data;
  int status = 0;
  const int64_t nnz = lp_get_numnz(env, lp, &status);
  if (status != 0) return false;
  const int64_t length = nnz / (int64_t{d->cols} + 1) + 1;
  return int64_t{d->rows} / length >= kPrimalModeRowsPerColumnLength;
}

}  // namespace

int spx_primal_sparse_mode(vrnenv* env, vrnlp* lp, vrntimer* timer) {
  if (!applies(env, lp)) return 0;
  vrnprimalstate* ps = lp->primal;
  // The passes change statuses without keeping the row-wise copy; it is
  // built afresh at the end.
  const bool had_copy = lp->rowmat != nullptr;
  if (had_copy) rowmat_invalidate(env, lp);
  ps->ratio->flip_allowed = 0;
  for (;;) {
    lp->work->sparse_marker = ps->phase;
    int again = 0;
    if (int rc = spx_primal_sparse_pass(env, lp, timer, &again)) {
      if (had_copy) (void)rowmat_build(env, lp);
      return rc;
    }
    if (again == 0) break;
  }
  if (had_copy) {
    // One more try before the first failure ends the solve.
    if (int rc = rowmat_build(env, lp)) {
      if (rowmat_build(env, lp) != 0) return rc;
    }
  }
  ps->refresh_mark = kSpxRefreshMark;
  spx_primal_recompute_duals(lp, lp_ticks(env));
  ps->ratio->flip_allowed = 1;
  return 0;
}

int spx_primal_sparse_try(vrnenv* env, vrnlp* lp, vrntimer* timer, int64_t* log_mark,
                          int* log_phase) {
  vrnprimalstate* ps = lp->primal;
  vrnspxwork* w = lp->work;
  if (ps == nullptr || w == nullptr || !lp_has_factor(lp) || spx_factor_updates(lp) != 0 ||
      env->params->p1054 < 2 || ps->phase <= w->sparse_marker) {
    return 0;
  }
  w->sparse_marker = ps->phase;
  const int64_t mark = w->factor_count;
  if (int rc = spx_primal_sparse_mode(env, lp, timer)) return rc;
  int aborted = 0;
  price_primal_norms_init(env, lp, &aborted, 0);
  if (w->factor_count != mark) {
    *log_mark = w->factor_count;
    *log_phase = ps->phase;
  }
  return 0;
}
