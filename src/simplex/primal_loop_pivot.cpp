// One primal ratio test and pivot: the entering column solved (keeping its
// spike for the update), the phase's ratio test with the entering range,
// the pivot check, the objective look-ahead, and the basis change.
#include <math.h>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp_parts.h"
#include "runtime/profile.h"
#include "runtime/ticks.h"
#include "simplex/pivot_row.h"
#include "simplex/primal_loop.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

constexpr int kIncrease = 'I';
constexpr int kDecrease = 'D';

// The pricing record's vector for the pivot row over the variables, or
// NULL when the row-wise copy it is formed from is not there (partial
// pricing prices column-wise).
vrnidxvec* pivot_row_buffer(const vrnlp* lp) {
  const vrnprimalstate* ps = lp->primal;
  if (lp->rowmat == nullptr || lp->rowmat->valid == 0) return nullptr;
  if (ps->steep != nullptr) return &ps->steep->pivot_row;
  if (ps->devex != nullptr) return &ps->devex->var_vec;
  if (ps->full != nullptr) return &ps->full->var_vec;
  return nullptr;
}

// The work record's vector of the entering column, made on first use.
int ensure_column(vrnenv* env, vrnlp* lp) {
  vrnidxvec* col = &lp->work->enter_col;
  const int32_t m = lp->data->rows;
  if (col->values != nullptr && col->dimension >= m) return 0;
  idxvec_free(env, col);
  return idxvec_alloc(env, col, m > 0 ? m : 1);
}

int pivot(vrnenv* env, vrnlp* lp, int direction, double* obj_change, double d, bool forced) {
  detclock* ticks = lp_ticks(env);
  vrnspxwork* w = lp->work;
  vrnspxsoln* s = lp->sol;
  vrnprimalstate* ps = lp->primal;
  const int32_t q = w->last_enter;
  // P1. The entering column.
  if (int rc = ensure_column(env, lp)) return rc;
  vrnworkcol wc;
  lp_get_work_column(lp, q, &wc);
  const vrnsvec in{wc.count, const_cast<int32_t*>(wc.rows), const_cast<double*>(wc.values)};
  vrnidxvec* column = &w->enter_col;
  if (spx_primal_sample_due(lp) != 0) {
    int64_t touched = 0;
    factor_ftran_spike_counted(lp->factor, column, &in, &touched, ticks);
    spx_primal_sample_ftran(lp, static_cast<double>(touched));
  } else {
    factor_ftran_spike(lp->factor, column, &in, ticks);
  }
  // P3-P4. The ratio test of the phase.
  double range = 0.0;
  spx_primal_entering_range(lp, q, direction, &range);
  vrnratiotest* ws = ps->ratio;
  ws->feas_tol = ps->tol_feas_sec2;
  ws->pivot_tol = 1e-8;
  ws->forced = forced ? 1 : 0;
  int code;
  {
    VARNO_PROF_SCOPE(kProfRatio);
    code = ps->phase == 1
               ? primal_ratio_test_breakpoints(env, ws, lp, direction, column, q, d, range)
               : primal_ratio_test(env, ws, lp, direction, column, q, d, range);
  }
  ws->forced = 0;
  const int32_t r = ws->result_index;
  w->last_pos = r;
  *obj_change = ws->obj_change;
  if (forced && code == 9003) code = 0;
  if (code == 2) {
    // P6. Unbounded along the entering column.
    // The entering variable is what the unbounded direction is built from.
    lp->status = 2;
    s->deciding_var = q;
    s->primal_feasible = 1;
    s->dual_feasible = 0;
    return 0;
  }
  if (code != 0) return code;
  vrnsvec* rho = nullptr;
  vrnidxvec* row = nullptr;
  if (r >= 0) {
    // Row r of B^-1 (its spike kept for the check and the update) and the
    // pivot row, which the basis change takes along for the multipliers,
    // the reduced costs and the pricing weights.
    rho = &ps->row_vec;
    const bool sample = spx_primal_sample_due(lp) != 0;
    if (sample) {
      int64_t work = 0;
      factor_btran_pivot_row_counted(lp->factor, rho, r, &work, ticks);
      spx_primal_sample_btran(lp, static_cast<double>(work), 0.0);
    } else {
      factor_btran_pivot_row(lp->factor, rho, r, ticks);
    }
    row = pivot_row_buffer(lp);
    if (row != nullptr) {
      VARNO_PROF_SCOPE(kProfPivotRow);
      int64_t entries = 0;
      spx_compute_pivot_row(row, rho, lp->rowmat, s->stat, &entries, ticks);
      if (sample) {
        spx_primal_sample_row(lp, static_cast<double>(entries), static_cast<double>(row->count));
      }
    }
  }
  if (r >= 0 && !forced) {
    // P5. A pivot too small for the factor is rejected.
    int check = 0;
    factor_check_pivot(lp, 0, &check, ticks, fabs(column->values[r]));
    if (check != 0) return check;
    // Look-ahead: a step past the objective limit is not taken.
    const vrnparams* par = env->params;
    const double sense = lp->data->objsen;
    const double predicted = s->objective + sense * *obj_change;
    if (par->p1017 > 2 && lp_tolerances_at_user_values(env, lp) && ps->phase == 2 &&
        ps->perturb.shifts == 0 && ps->perturb.perturbed == 0 && w->obj_limit > sense * predicted) {
      // The solve ends here: without a status the next pass would choose
      // the same step and refuse it again, without end.
      s->objective = predicted;
      lp->status = 12;
      s->primal_feasible = 1;
      s->dual_feasible = 0;
      return 0;
    }
  }
  if (int rc = spx_change_basis(env, lp, r, ws->leave_status, q, nullptr, obj_change, column, rho,
                                row)) {
    return rc;
  }
  // The basis change carried the phase-1 costs of the positions the step
  // moved across a bound into the multipliers and reduced costs. A
  // refactorisation recomputed the basic values instead: every position is
  // boxed again and the pricing data recomputed before the next choice.
  // Without a pivot row (or the row-wise copy the cost changes need) the
  // reduced costs were not carried along either.
  const bool refactored = spx_factor_updates(lp) == 0;
  if (ps->phase == 1 && refactored) {
    for (int32_t i = 0; i < lp->data->rows; ++i) spx_primal_set_phase1_box(lp, i);
    ticks_charge(ticks, static_cast<uint64_t>(lp->data->rows));
  }
  const bool no_copy = lp->rowmat == nullptr || lp->rowmat->valid == 0;
  if ((ps->phase == 1 && refactored) || (r >= 0 && row == nullptr && ps->partial == nullptr) ||
      (ps->phase == 1 && no_copy && ps->partial == nullptr)) {
    ps->refresh_mark = kSpxRefreshMark;
  }
  return 0;
}

}  // namespace

void spx_primal_entering_dj(const vrnlp* lp, int32_t j, int* direction, double* d) {
  const double v = lp->sol->dj[j];
  switch (lp->sol->stat[j]) {
    case 2:
      *direction = kDecrease;
      *d = v;
      break;
    case 3:
      *direction = v <= 0.0 ? kIncrease : kDecrease;
      *d = v <= 0.0 ? v : -v;
      break;
    default:
      *direction = kIncrease;
      *d = v;
      break;
  }
}

void spx_primal_entering_range(const vrnlp* lp, int32_t j, int direction, double* range) {
  const vrnlpdata* d = lp->data;
  const vrnprimalstate* ps = lp->primal;
  double lo = 0.0, up = kLpInfBound;
  if (j < d->icols) {
    lo = ps != nullptr ? ps->lb[j] : d->lb[j];
    up = ps != nullptr ? ps->ub[j] : d->ub[j];
  }
  if (lp->sol->stat[j] == 3) {
    const int32_t slot = mapvec_find(&lp->sol->psb, j);
    const double v = slot >= 0 ? lp->sol->psb.values[slot] : 0.0;
    if (direction == kIncrease && up < kLpInfBound) {
      *range = up - v;
    } else if (direction == kDecrease && lo > -kLpInfBound) {
      *range = v - lo;
    } else {
      *range = 1e75;
    }
    return;
  }
  *range = lo > -kLpInfBound && up < kLpInfBound ? up - lo : 1e75;
}

int spx_primal_pivot(vrnenv* env, vrnlp* lp, int direction, double* obj_change, double d) {
  return pivot(env, lp, direction, obj_change, d, false);
}

int spx_primal_pivot_forced(vrnenv* env, vrnlp* lp, int direction, double* obj_change, double d) {
  return pivot(env, lp, direction, obj_change, d, true);
}
