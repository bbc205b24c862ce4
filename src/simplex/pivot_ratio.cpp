// The ratio kernels of the pivoting interface: for basis positions the dual
// ratio test of their row on both sides (which nonbasic variable would
// enter), for nonbasic variables the primal ratio test of their column on
// both sides (which basic variable would leave). No bound flips and no
// shifts while querying: the workspace settings and shift limits are put
// back on return. Ratios are reported in the user's units.
#include <math.h>

#include "params/params.h"
#include "problem/lp.h"
#include "runtime/ticks.h"
#include "simplex/binv.h"
#include "simplex/binv_space.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_dispatch.h"

using varno::kRatioNone;

namespace {

constexpr double kQueryPivotTol = 1e-8;
constexpr int kDown = 'D';
constexpr int kUp = 'I';
constexpr int kRefused = 9003;

int test_status(int rc) { return rc == kRefused ? 1267 : rc; }

// Workspace settings a query changes, and their restoration.
struct QuerySettings {
  vrnratiotest* ws;
  int32_t flip_allowed;
  double pivot_tol;
  double feas_tol;
  int64_t* shift_limit;
  int64_t saved_limit;
  QuerySettings(vrnenv* env, vrnratiotest* w, vrnperturb* perturb)
      : ws(w),
        flip_allowed(w->flip_allowed),
        pivot_tol(w->pivot_tol),
        feas_tol(w->feas_tol),
        shift_limit(&perturb->shift_limit),
        saved_limit(perturb->shift_limit) {
    ws->flip_allowed = 0;
    ws->pivot_tol = kQueryPivotTol;
    ws->feas_tol = env->params->eprhs;
    perturb->shift_limit = 0;
  }
  ~QuerySettings() {
    ws->flip_allowed = flip_allowed;
    ws->pivot_tol = pivot_tol;
    ws->feas_tol = feas_tol;
    *shift_limit = saved_limit;
  }
};

template <class T>
void put(T* out, int32_t k, T value) {
  if (out != nullptr) out[k] = value;
}

// A logical column (slack or artificial) moves against its row's activity
// when its coefficient is positive: the row's sides swap.
bool logical_swaps(const vrnlpdata* d, int32_t v, bool strict) {
  if (v < d->icols) return false;
  const double sign = d->slack_sign[v - d->icols];
  return strict ? sign > 0.0 : sign >= 0.0;
}

// A primal step of variable v in the user's units.
double user_primal_step(const vrnlp* lp, int32_t v, double step) {
  if (!lp_is_scaled(lp) || step >= kRatioNone) return step;
  return step * binv_position_scale(lp, v);
}

struct Side {
  int direction;
  double limit;
};

// Step limits of nonbasic variable t (value at its status) on each side.
void primal_sides(const vrnlp* lp, int32_t t, Side* down, Side* up) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const int32_t status = s->stat[t];
  if (t >= d->icols) {
    const bool positive = logical_swaps(d, t, false);
    *down = {positive ? kUp : kDown, status == 0 && !positive ? 0.0 : kRatioNone};
    if (status == 2) {
      *up = {positive ? kDown : kUp, positive ? 0.0 : kRatioNone};
    } else {
      *up = {positive ? kDown : kUp, kRatioNone};
    }
    return;
  }
  const double lo = d->lb[t];
  const double hi = d->ub[t];
  const bool lo_finite = lo > -kLpInfBound;
  const bool hi_finite = hi < kLpInfBound;
  if (status == 3) {
    const int32_t slot = s->psb.length > 0 ? mapvec_find(&s->psb, t) : -1;
    const double v = slot >= 0 ? s->psb.values[slot] : 0.0;
    *down = {kDown, slot >= 0 && lo_finite ? v - lo : kRatioNone};
    *up = {kUp, slot >= 0 && hi_finite ? hi - v : kRatioNone};
  } else if (status == 2) {
    *down = {kDown, lo_finite ? hi - lo : kRatioNone};
    *up = {kUp, kRatioNone};
  } else {
    *down = {kDown, 0.0};
    *up = {kUp, hi_finite ? hi - lo : kRatioNone};
  }
}

}  // namespace

int spx_primal_ratio_cols(vrnenv* env, vrnlp* lp, const int32_t* vars, int32_t count,
                          double* down_ratio, double* up_ratio, int32_t* down_leave,
                          int32_t* up_leave, int32_t* down_lstat, int32_t* up_lstat,
                          int32_t* down_status, int32_t* up_status) {
  vrnprimalstate* ps = lp->primal;
  if (ps == nullptr || ps->ratio == nullptr) return 1811;
  detclock* ticks = lp_ticks(env);
  const vrnlpdata* d = lp->data;
  vrnspxsoln* s = lp->sol;
  vrnidxvec column{};
  if (int rc = idxvec_alloc(env, &column, d->rows > 0 ? d->rows : 1)) return rc;
  vrnsvec in{};
  int rc = 0;
  {
    QuerySettings settings(env, ps->ratio, &ps->perturb);
    vrnratiotest* ws = ps->ratio;
    const bool want_down = down_ratio != nullptr || down_leave != nullptr;
    const bool want_up = up_ratio != nullptr || up_leave != nullptr;
    for (int32_t k = 0; k < count && rc == 0; ++k) {
      const int32_t t = vars[k];
      if (t < 0 || t >= d->nvars || s->stat[t] == 1) {
        put(down_status, k, 1267);
        put(up_status, k, 1267);
        put(down_leave, k, kNoVariable);
        put(up_leave, k, kNoVariable);
        continue;
      }
      double dj = 0.0;
      spx_column_dj(lp, t, &dj, s->pi, ticks);
      vrnworkcol col;
      lp_get_work_column(lp, t, &col);
      in = {col.count, const_cast<int32_t*>(col.rows), const_cast<double*>(col.values)};
      idxvec_clear(&column, ticks);
      if ((rc = spx_ftran_sparse(lp, &column, &in, ticks)) != 0) break;
      Side sides[2];
      primal_sides(lp, t, &sides[0], &sides[1]);
      for (int side = 0; side < 2; ++side) {
        if (!(side == 0 ? want_down : want_up)) continue;
        const int test = primal_ratio_test(env, ws, lp, sides[side].direction, &column, t, dj,
                                           sides[side].limit);
        put(side == 0 ? down_status : up_status, k, test_status(test));
        put(side == 0 ? down_leave : up_leave, k, test == 0 ? ws->result_index : kNoVariable);
        put(side == 0 ? down_lstat : up_lstat, k, ws->leave_status);
        put(side == 0 ? down_ratio : up_ratio, k, user_primal_step(lp, t, ws->step));
      }
    }
  }
  idxvec_free(env, &column);
  ticks_charge(ticks, 5 * static_cast<uint64_t>(count > 0 ? count : 0));
  return rc;
}

int spx_dual_ratio_rows(vrnenv* env, vrnlp* lp, const int32_t* positions, int32_t count,
                        double* down_ratio, double* up_ratio, int32_t* down_enter,
                        int32_t* up_enter, int32_t* down_status, int32_t* up_status) {
  vrndualstate* ds = lp->dual;
  if (ds == nullptr || ds->ratio == nullptr) return 1811;
  detclock* ticks = lp_ticks(env);
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  QuerySettings settings(env, ds->ratio, &ds->perturb);
  vrnratiotest* ws = ds->ratio;
  const bool want_down = down_ratio != nullptr || down_enter != nullptr;
  const bool want_up = up_ratio != nullptr || up_enter != nullptr;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t p = positions[k];
    if (p < 0) {
      put(down_status, k, 1267);
      put(up_status, k, 1267);
      put(down_enter, k, kNoVariable);
      put(up_enter, k, kNoVariable);
      continue;
    }
    svec_clear(&ds->rho);
    if (int rc = spx_btran_unit(lp, &ds->rho, p, ticks)) return rc;
    const int32_t v = s->head[p];
    const bool swap = logical_swaps(d, v, true);
    // The basic column's scale takes the dual step to the user's units;
    // a logical's step is left as it is.
    const double unscale = lp_is_scaled(lp) && v < d->icols ? d->colscale_act[v] : 1.0;
    for (int side = 0; side < 2; ++side) {
      if (!(side == 0 ? want_down : want_up)) continue;
      const int direction = (side == 0) != swap ? kDown : kUp;
      idxvec_clear(&ds->pivot_row, ticks);
      int64_t acc = 0;
      const int test =
          dual_ratio_test(env, ws, lp, direction, &ds->rho, &ds->pivot_row, kRatioNone, 0.0, &acc);
      put(side == 0 ? down_status : up_status, k, test_status(test));
      put(side == 0 ? down_enter : up_enter, k, test == 0 ? ws->result_index : kNoVariable);
      const double step = ws->step < kRatioNone ? ws->step * unscale : ws->step;
      put(side == 0 ? down_ratio : up_ratio, k, step);
    }
  }
  ticks_charge(ticks, 5 * static_cast<uint64_t>(count > 0 ? count : 0));
  return 0;
}
