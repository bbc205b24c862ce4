// Shifting: when a small infeasibility would make a step go the wrong way,
// the dual side moves the offending working cost until its reduced cost is
// feasible, the primal side moves the offending working bound to the basic
// value. Shifts larger than 1000 are refused (the caller proceeds without);
// every shift is counted and undone with the perturbation.
#include <math.h>

#include "runtime/ticks.h"
#include "simplex/simplex.h"

namespace {

constexpr double kMaxShift = 1000.0;

bool may_shift(const vrnperturb* rec) { return rec->shifting != 0 && rec->shifts < rec->shift_limit; }

}  // namespace

void shift_cost_add(double amount, vrnperturb* rec, vrnlp* lp, int32_t j) {
  lp->dual->cost[j] += amount;
  ++rec->shifts;
}

int shift_cost_one(vrnperturb* rec, vrnlp* lp, int32_t j) {
  vrndualstate* ds = lp->dual;
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  const double old_dj = s->dj[j];
  const int32_t status = s->stat[j];
  double shift = -10 * ds->tol_opt_sec2;
  if (old_dj < shift || status == 3) shift = old_dj;
  if (fabs(shift) > kMaxShift) return 0;
  s->dj[j] = old_dj - shift;
  const double signed_shift = d->objsen * shift;
  if (status == 2) {
    ds->cost[j] += signed_shift;
    // A logical at the upper end of its phase-1 box has no stored bound (the
    // bound arrays cover the matrix columns only) and moves no constant.
    if (j < d->icols) lp->work->obj_correction -= d->ub[j] * signed_shift;
  } else {
    ds->cost[j] -= signed_shift;
    if (status == 0 && j < d->icols) {
      lp->work->obj_correction += signed_shift * d->lb[j];
    } else if (status == 3) {
      const int32_t slot = mapvec_find(&s->psb, j);
      if (slot >= 0) lp->work->obj_correction += signed_shift * s->psb.values[slot];
    }
  }
  if (ds->phase == 1 && ds->tol_opt_sec2 <= fabs(old_dj)) s->objective -= fabs(old_dj);
  spx_refresh_signed_cost(lp, j);
  ++rec->shifts;
  return 1;
}

void shift_costs(vrnperturb* rec, vrnlp* lp, detclock* ticks) {
  if (!may_shift(rec)) return;
  const vrnspxsoln* s = lp->sol;
  const double tol = lp->dual->tol_opt_sec2;
  const int32_t n = lp->data->slack_end;
  for (int32_t j = 0; j < n; ++j) {
    if ((s->stat[j] == 0 || s->stat[j] == 2) && s->dj[j] < -tol) shift_cost_one(rec, lp, j);
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(n));
}

int shift_bound_one(vrnperturb* rec, vrnlp* lp, int32_t pos) {
  vrnprimalstate* ps = lp->primal;
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  ++rec->shifts;
  const double x = s->xb[pos];
  const int32_t v = s->head[pos];
  const bool above = s->lbb[pos] <= x;
  double delta = above ? x - s->ubb[pos] : s->lbb[pos] - x;
  if (delta < 10 * ps->tol_feas_sec2 && v < d->slack_end) delta = 10 * ps->tol_feas_sec2;
  if (fabs(delta) > kMaxShift) return 0;
  if (v < d->icols) {
    if (above) {
      s->ubb[pos] += delta;
      ps->ub[v] += delta;
    } else {
      s->lbb[pos] -= delta;
      ps->lb[v] -= delta;
    }
  } else {
    const int32_t k = v - d->icols;
    const double moved = delta * d->slack_sign[k];
    if (above) {
      s->xb[pos] -= delta;
      ps->rhs[d->slack_row[k]] -= moved;
    } else {
      s->xb[pos] += delta;
      ps->rhs[d->slack_row[k]] += moved;
    }
  }
  return 1;
}

void shift_bounds(vrnperturb* rec, vrnlp* lp, detclock* ticks) {
  if (!may_shift(rec)) return;
  const vrnspxsoln* s = lp->sol;
  const double tol = lp->primal->tol_feas_sec2;
  const int32_t m = lp->data->rows;
  for (int32_t i = 0; i < m; ++i) {
    const double x = s->xb[i];
    const bool low = s->lbb[i] > -kLpInfBound && x < s->lbb[i] - tol;
    const bool high = s->ubb[i] < kLpInfBound && x > s->ubb[i] + tol;
    if (low || high) shift_bound_one(rec, lp, i);
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(m));
}

void shift_superbasics_to_bounds(vrnperturb* rec, vrnlp* lp, detclock* ticks) {
  vrnprimalstate* ps = lp->primal;
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  vrnmapvec* list = &s->psb;
  const int32_t n = list->length;
  for (int32_t slot = n - 1; slot >= 0; --slot) {
    const int32_t j = list->indices[slot];
    const double v = list->values[slot];
    if (j < d->icols) {
      if (v < ps->lb[j]) {
        mapvec_remove_at(list, slot);
        ps->lb[j] = v;
        s->stat[j] = 0;
        ++rec->shifts;
      } else if (v > ps->ub[j]) {
        mapvec_remove_at(list, slot);
        ps->ub[j] = v;
        s->stat[j] = 2;
        ++rec->shifts;
      }
    } else if (v < 0.0) {
      const int32_t k = j - d->icols;
      mapvec_remove_at(list, slot);
      ps->rhs[d->slack_row[k]] -= v * d->slack_sign[k];
      s->stat[j] = 0;
      ++rec->shifts;
    }
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(n > 0 ? n : 0));
}
