// The primal superbasic push: every variable of the primal superbasic list
// (nonbasic, between its bounds) goes to a bound, or into the basis in
// place of the basic variable that blocks it. Two passes (minimum pivot
// 0.001, then 1e-8); a variable refused in both directions waits as a
// candidate; with no ratio threshold (-1e75) the second pass moves refused
// ones straight to their bound, and when nothing at all moved the best
// candidate is forced.
#include <math.h>

#include "params/params.h"
#include "params/term.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"
#include "simplex/pivot_internal.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_state.h"

using varno::kRatioNone;

namespace {

struct Push {
  int direction;
  double bound;
  int32_t status;  // where the variable ends when it reaches the bound
};

// Toward the nearer finite bound; a free variable toward zero; a logical
// down to zero.
Push push_of(const vrnlp* lp, int32_t j, double v, bool farther) {
  const vrnlpdata* d = lp->data;
  if (j >= d->icols) return {'D', v, 0};
  const double lo = d->lb[j];
  const double up = d->ub[j];
  const bool lo_fin = lo > -kLpInfBound;
  const bool up_fin = up < kLpInfBound;
  if (lo_fin && up_fin) {
    const bool down = (v - lo < up - v) != farther;
    return down ? Push{'D', v - lo, 0} : Push{'I', up - v, 2};
  }
  if (lo_fin) return {'D', v - lo, 0};
  if (up_fin) return {'I', up - v, 2};
  return {v > 0.0 ? 'D' : 'I', fabs(v), 3};
}

bool both_bounds(const vrnlp* lp, int32_t j) {
  const vrnlpdata* d = lp->data;
  return j < d->icols && d->lb[j] > -kLpInfBound && d->ub[j] < kLpInfBound;
}

struct Loop {
  vrnenv* env;
  vrnlp* lp;
  vrntimer* timer;
  double threshold;
  int64_t iterations = 0;
  vrnpushlog log;
};

void after_iteration(Loop& loop) {
  ++loop.iterations;
  pivot_push_after_iteration(loop.env, loop.lp, loop.timer, &loop.log);
}

// The ratio test of j's column in the push direction; ratio gets the step.
int push_test(Loop& loop, int32_t j, const Push& push, double* ratio) {
  vrnenv* env = loop.env;
  vrnlp* lp = loop.lp;
  detclock* ticks = lp_ticks(env);
  vrnprimalstate* ps = lp->primal;
  vrnspxwork* w = lp->work;
  double dj = 0.0;
  spx_column_dj(lp, j, &dj, lp->sol->pi, ticks);
  vrnworkcol col;
  lp_get_work_column(lp, j, &col);
  const vrnsvec in{col.count, const_cast<int32_t*>(col.rows), const_cast<double*>(col.values)};
  idxvec_clear(&w->enter_col, ticks);
  if (int rc = spx_ftran_sparse(lp, &w->enter_col, &in, ticks)) return rc;
  vrnratiotest* ws = ps->ratio;
  const int rc = ps->phase == 1 ? primal_ratio_test_breakpoints(env, ws, lp, push.direction,
                                                                &w->enter_col, j, dj, push.bound)
                                : primal_ratio_test(env, ws, lp, push.direction, &w->enter_col, j,
                                                    dj, push.bound);
  *ratio = ws->step;
  return rc;
}

// One push of j (spx_primal_push_step): 0 after a change, 9003 refused.
int push_step(Loop& loop, int32_t j, const Push& push, double min_pivot, double* ratio) {
  if (int rc = push_test(loop, j, push, ratio)) return rc;
  vrnlp* lp = loop.lp;
  vrnratiotest* ws = lp->primal->ratio;
  if (*ratio < loop.threshold) return kPivotRefused;
  const int32_t pos = ws->result_index;
  if (pos >= 0 && !(fabs(lp->work->enter_col.values[pos]) >= min_pivot)) return kPivotRefused;
  const int32_t status =
      pos < 0 ? push.status : (lp->sol->head[pos] >= lp->data->icols ? 0 : ws->leave_status);
  if (int rc = pivot_change_updated(loop.env, lp, pos, status, j, lp_ticks(loop.env))) return rc;
  after_iteration(loop);
  return 0;
}

int bound_move(Loop& loop, int32_t j, int32_t status) {
  if (int rc = pivot_change_updated(loop.env, loop.lp, -1, status, j, lp_ticks(loop.env))) {
    return rc;
  }
  after_iteration(loop);
  return 0;
}

struct CandidatePushLoops {
  int32_t var = -1;
  Push push{};
  double ratio = -kRatioNone;
};

int push_walk(Loop& loop) {
  vrnlp* lp = loop.lp;
  vrnmapvec* list = &lp->sol->psb;
  const int32_t start_length = list->length;
  CandidatePushLoops best;
  for (int pass = 1; pass <= 2; ++pass) {
    const double min_pivot = pass == 1 ? 1e-3 : 1e-8;
    int32_t k = list->length - 1;
    while (k >= 0) {
      if (int rc = term_check(loop.env)) return rc;
      if (k >= list->length) k = list->length - 1;
      if (k < 0) break;
      const int32_t j = list->indices[k];
      const double v = list->values[k];
      Push push = push_of(lp, j, v, false);
      double ratio = 0.0;
      int rc = push_step(loop, j, push, min_pivot, &ratio);
      if (rc == kPivotRefused && both_bounds(lp, j)) {
        const Push other = push_of(lp, j, v, true);
        double other_ratio = 0.0;
        rc = push_step(loop, j, other, min_pivot, &other_ratio);
        if (rc == kPivotRefused && other_ratio > ratio) {
          push = other;
          ratio = other_ratio;
        }
      }
      if (rc == 0) {
        k = k == 0 ? list->length - 1 : k - 1;
        continue;
      }
      if (rc != kPivotRefused) return rc;
      if (pass == 2 && loop.threshold <= kNoRatioThreshold) {
        if (int brc = bound_move(loop, j, push.status)) return brc;
      } else if (best.var < 0 || ratio > best.ratio) {
        best = {j, push, ratio};
      }
      --k;
    }
  }
  if (list->length != start_length || best.var < 0) return 0;
  // Nothing moved: the best candidate goes, by a pivot if its test allows
  // one, else to the bound of its direction.
  const Push& push = best.push;
  const int32_t fall_back = push.direction == 'D' ? 0 : 2;
  double ratio = 0.0;
  int rc = push_test(loop, best.var, push, &ratio);
  if (rc != 0 && rc != kPivotRefused) return rc;
  const int32_t pos = lp->primal->ratio->result_index;
  if (rc == kPivotRefused || ratio < kNoRatioThreshold || pos < 0 ||
      !(fabs(lp->work->enter_col.values[pos]) >= 1e-8)) {
    return bound_move(loop, best.var, pos < 0 && rc == 0 ? push.status : fall_back);
  }
  const int32_t status =
      lp->sol->head[pos] >= lp->data->icols ? 0 : lp->primal->ratio->leave_status;
  rc = pivot_change_updated(loop.env, lp, pos, status, best.var, lp_ticks(loop.env));
  if (rc == kPivotRefused) return bound_move(loop, best.var, fall_back);
  if (rc == 0) after_iteration(loop);
  return rc;
}

int ensure_primal_state(vrnenv* env, vrnlp* lp, bool* made) {
  *made = false;
  if (lp->primal == nullptr) {
    if (int rc = spx_init_primal_state(env, lp)) return rc;
    *made = true;
    vrnprimalstate* ps = lp->primal;
    const vrnlpdata* d = lp->data;
    for (int32_t j = 0; j < d->icols; ++j) {
      ps->lb[j] = d->lb[j];
      ps->ub[j] = d->ub[j];
    }
    for (int32_t i = 0; i < d->rows; ++i) ps->rhs[i] = d->rhs[i];
    ps->tol_feas = ps->tol_feas_sec1 = ps->tol_feas_sec2 = env->params->eprhs;
    ps->tol_opt = env->params->epopt;
    detclock* ticks = lp_ticks(env);
    spx_compute_xb_rhs(lp, lp->work->vec, ticks);
    if (int rc = spx_ftran(lp, lp->sol->xb, lp->work->vec, ticks)) return rc;
  }
  vrnprimalstate* ps = lp->primal;
  if (ps->ratio == nullptr) {
    int status = 0;
    ps->ratio = ratio_ws_create(env, lp->data->rows > 0 ? lp->data->rows : 1, &status);
    if (status != 0) return status;
    if (int rc = ratio_ws_init_primal(env, ps->ratio, lp)) return rc;
  }
  return pivot_enter_col_ready(env, lp);
}

}  // namespace

int32_t pivot_push_open(vrnlp* lp) {
  vrnspxsoln* s = lp->sol;
  const int32_t kind = s->kind;
  lp->status = 0;
  s->primal_feasible = 0;
  s->dual_feasible = 0;
  s->kind = VRN_SOL_ADVPIVOT;
  return kind;
}

namespace {

void push_log_line(vrnenv* env, vrnlp* lp, int32_t display, vrnpushlog* log) {
  const int64_t factors = lp->work != nullptr ? lp->work->factor_count : 0;
  const int64_t count = lp->sol->counters[VRN_SOLCNT_SIMPLEX];
  const bool summary_due = count <= 1 || factors != log->summary_factors;
  // The dual lines read the dual state, the primal ones the primal state.
  const bool dual = log->method == VRN_SOL_DUAL && lp->dual != nullptr;
  if (!dual && lp->primal == nullptr) return;
  if (display >= 2) {
    if (dual) {
      spx_dual_log_detail(env, lp);
    } else {
      spx_primal_log_detail(env, lp);
    }
  } else if (summary_due) {
    log->summary_factors = factors;
    if (dual) {
      spx_dual_log_short(env, lp);
    } else {
      spx_primal_log_line(env, lp);
    }
  }
}

}  // namespace

void pivot_push_after_iteration(vrnenv* env, vrnlp* lp, vrntimer* timer, vrnpushlog* log) {
  spx_backup_after_iteration(env, lp);
  int32_t display = 0;
  param_get_int(env, VRN_PARAM_SIMDISPLAY, &display);
  if (display == 0) return;
  const int64_t count = lp->sol->counters[VRN_SOLCNT_SIMPLEX];
  if (count % 1000 == 0 && count >= log->last_report + 1000) {
    log->last_report = count;
    if (timer != nullptr && timer_ticks_due(env, timer, -1.0) != 0) {
      timer_print(env, env->chan_results, "Elapsed time = ", timer, count, "iterations");
    }
  }
  push_log_line(env, lp, display, log);
}

int spx_primal_push(vrnenv* env, vrnlp* lp, vrntimer* timer, double threshold) {
  vrnspxsoln* s = lp->sol;
  const int32_t kind = pivot_push_open(lp);
  Loop loop{env, lp, timer, threshold};
  loop.log.method = kind;
  loop.log.last_report = s->counters[VRN_SOLCNT_SIMPLEX];
  bool made = false;
  int rc = ensure_primal_state(env, lp, &made);
  if (rc == 0) {
    vrnprimalstate* ps = lp->primal;
    vrnratiotest* ws = ps->ratio;
    const int32_t forced = ws->forced;
    const double feas_tol = ws->feas_tol;
    const double pivot_tol = ws->pivot_tol;
    const int64_t shift_limit = ps->perturb.shift_limit;
    ws->forced = 1;
    ws->feas_tol = ps->tol_feas;
    ws->pivot_tol = 1e-8;
    ps->perturb.shift_limit = 0;
    spx_primal_set_phase(ps->tol_feas, lp, 1, lp_ticks(env));
    rc = push_walk(loop);
    if (rc == 2) {
      lp->status = ps->phase == 1 ? 3 : 2;
      rc = 0;
    }
    ws->forced = 0;
    (void)forced;
    ws->feas_tol = feas_tol;
    ws->pivot_tol = pivot_tol;
    ps->perturb.shift_limit = shift_limit;
  }
  if (made) spx_free_primal_state(env, lp);
  ticks_charge(lp_ticks(env), 7 * static_cast<uint64_t>(loop.iterations));
  s->kind = kind;
  return rc;
}
