// One pivot of the dual simplex on a chosen leaving row: the row of the
// basis inverse, the ratio test of the phase, the stability test of the
// pivot, and the basis change with its bound flips.
#include <math.h>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/profile.h"
#include "runtime/ticks.h"
#include "simplex/dual_loop.h"
#include "simplex/dual_loop_internal.h"
#include "simplex/dual_price.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_dispatch.h"

namespace {

constexpr double kNoBound = 1e75;
constexpr double kZeroPivot = 1e-13;

// The objective limit stops the dual phase 2 before a step that passes it
// (only with exact data: no perturbation, shifts or loosened tolerances).
// The objective the step reaches is the ratio test's change of the dual
// objective, flips included: the step length alone would misjudge it by
// the leaving row's infeasibility and stop a solve whose bound never
// passed the limit.
bool stops_at_limit(vrnenv* env, vrnlp* lp, double change) {
  const vrndualstate* ds = lp->dual;
  const bool bounds_shifted = lp->primal != nullptr && lp->primal->perturb.shifts != 0;
  if (env->params->p1017 <= 2 || ds->phase != 2 || bounds_shifted || lp_has_pricing_state(lp) ||
      !lp_tolerances_at_user_values(env, lp)) {
    return false;
  }
  if (!(change >= 0.0 && change < varno::kRatioNone)) return false;
  const double sense = lp->data->objsen;
  const double z = change * sense + lp->sol->objective;
  if (!(lp->work->obj_limit < z * sense)) return false;
  lp->sol->objective = z;
  return true;
}

}  // namespace

int dual_enter_col_ready(vrnenv* env, vrnlp* lp) {
  vrnidxvec* col = &lp->work->enter_col;
  if (col->values != nullptr && col->dimension == lp->data->rows) return 0;
  idxvec_free(env, col);
  return idxvec_alloc(env, col, lp->data->rows);
}

int spx_dual_superbasic_side(const vrnlp* lp, int32_t r, int dir, double* bound) {
  const vrnspxsoln* s = lp->sol;
  *bound = kNoBound;
  const int32_t slot = mapvec_find(&s->dsb, r);
  if (slot < 0) {
    // Phase 1 sees a logical that is not a stored column as bounded below
    // only, and the row-wise copy never signs it: parked at the upper end
    // of an equality row (the same point), its box value and reduced cost
    // would disagree with its pivot-row entries and leave rows without an
    // entering column.
    const bool logical = s->head[r] >= lp->data->icols;
    return dir == kDualIncrease || (logical && lp->dual->phase == 1) ? 0 : 2;
  }
  const double shift = s->dsb.values[slot];
  if (shift >= 0.0 && dir == kDualDecrease) *bound = shift;
  if (shift < 0.0 && dir == kDualIncrease) *bound = -shift;
  if (s->head[r] >= lp->data->icols) return 0;
  return shift >= 0.0 ? 0 : 2;
}

void spx_dual_leaving_infeas(const vrnlp* lp, int32_t r, int* dir, double* infeas) {
  const vrnspxsoln* s = lp->sol;
  const double x = s->xb[r];
  if (lp->dual->phase == 1) {
    *dir = x < 0.0 ? kDualIncrease : kDualDecrease;
    *infeas = fabs(x);
    return;
  }
  const double lo = s->lbb[r], up = s->ubb[r];
  const int32_t slot = mapvec_find(&s->dsb, r);
  if (slot < 0) {
    if (x < lo) {
      *dir = kDualIncrease;
      *infeas = lo - x;
    } else {
      *dir = kDualDecrease;
      *infeas = x - up;
    }
    return;
  }
  double d;
  if (s->dsb.values[slot] >= 0.0) {
    d = lo - x;
    *dir = d > 0.0 ? kDualIncrease : kDualDecrease;
  } else {
    d = x - up;
    *dir = d > 0.0 ? kDualDecrease : kDualIncrease;
  }
  *infeas = fabs(d);
}

int spx_dual_pivot(vrnenv* env, vrnlp* lp, int32_t r, int dir, double* step, double* bound) {
  return spx_dual_pivot_mode(env, lp, r, dir, step, bound, 0);
}

int spx_dual_pivot_forced(vrnenv* env, vrnlp* lp, int32_t r, int dir, double* step,
                          double* bound) {
  return spx_dual_pivot_mode(env, lp, r, dir, step, bound, 1);
}

int spx_dual_pivot_mode(vrnenv* env, vrnlp* lp, int32_t r, int dir, double* step,
                        double* bound, int forced) {
  detclock* ticks = lp_ticks(env);
  vrndualstate* ds = lp->dual;
  vrnspxwork* w = lp->work;
  vrnspxsoln* s = lp->sol;
  vrnratiotest* ws = ds->ratio;
  *step = 0.0;
  const int side = spx_dual_superbasic_side(lp, r, dir, bound);
  double infeas = 0.0;
  int direction = dir;
  spx_dual_leaving_infeas(lp, r, &direction, &infeas);

  // Row r of the basis inverse; on sampled iterations its work is measured.
  vrndualsteep* norms = ds->steep;
  const bool sampled = dual_price_sample_due(lp) != 0;
  if (sampled) {
    int64_t work = 0;
    factor_btran_pivot_row_counted(lp->factor, &ds->rho, r, &work, ticks);
    ++norms->n2;
    norms->w3 += work;
  } else {
    factor_btran_pivot_row(lp->factor, &ds->rho, r, ticks);
  }

  idxvec_clear(&ds->pivot_row, ticks);
  ws->pivot_tol = w->tol;
  ws->forced = forced;
  int64_t row_work = 0;
  int rc;
  if (ds->phase == 1) {
    VARNO_PROF_SCOPE(kProfRatio);
    ws->feas_tol = ds->p1_threshold;
    rc = dual_ratio_test_phase1(env, ws, lp, dir, &ds->rho, &ds->pivot_row, *bound, infeas);
  } else {
    VARNO_PROF_SCOPE(kProfRatio);
    ws->feas_tol = ds->tol_opt_sec2 > 0.0 ? ds->tol_opt_sec2 : env->params->epopt;
    ws->flip_allowed = ds->flip_setting != 0 ? 1 : 0;
    rc = dual_ratio_test(env, ws, lp, dir, &ds->rho, &ds->pivot_row, *bound, infeas, &row_work);
  }
  if (sampled) {
    ++norms->n3;
    norms->w4 += ds->pivot_row.count > 0 ? ds->pivot_row.count : 0;
    norms->w5 += row_work;
  }
  *step = ws->step;
  if (rc == 2) {
    // No entering variable: the dual is unbounded, the primal infeasible.
    lp->status = 3;
    s->dual_feasible = 1;
    s->primal_feasible = 0;
    return 0;
  }
  if (rc == 9003 && !forced) return 9003;
  if (rc != 0 && rc != 9003) return rc;

  const int32_t q = ws->result_index;
  if (!forced && stops_at_limit(env, lp, ws->obj_change)) {
    // The solve ends here: without a status the driver would price the
    // same row and stop before the same step again, without end.
    lp->status = 12;
    s->dual_feasible = 1;
    s->primal_feasible = 0;
    return 0;
  }
  vrnidxvec* column = nullptr;
  if (q >= 0) {
    if (int e = dual_enter_col_ready(env, lp)) return e;
    column = &w->enter_col;
    if (int e = spx_ftran_entering_dual(ds, column, lp, q, &ds->rho, &ds->pivot_row, ticks)) {
      return e;
    }
    const double alpha = column->values[r];
    if (!forced) {
      w->last_pos = r;
      w->last_enter = q;
      w->last_leave = s->head[r];
      int check = 0;
      factor_check_pivot(lp, 0, &check, ticks, fabs(alpha));
      if (check != 0) return check;
      if (fabs(alpha) < w->tol) return 9003;
    }
    if (alpha == 0.0) {
      column->values[r] = kZeroPivot;
      if (w->tiny_count < w->tiny_room) w->tiny_pivots[w->tiny_count++] = r;
    }
  }
  svec_clear(&ds->flips);
  vrnsvec* flips = nullptr;
  if (ds->phase == 2 && ws->flip_allowed != 0) {
    ds->flips.length = ratio_ws_copy_flips(ws, ds->flips.indices);
    flips = &ds->flips;
  }
  double obj_change = ws->obj_change;
  return spx_change_basis(env, lp, r, side, q, flips, &obj_change, column, &ds->rho,
                          &ds->pivot_row);
}
