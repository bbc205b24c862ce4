// Signed costs of both simplex sides and the release of temporary
// rejections (work flag or position flag 33).
#include "runtime/ticks.h"
#include "simplex/pivot_row.h"
#include "simplex/simplex.h"

namespace {

constexpr double kExcluded = 1e37;
constexpr int32_t kSignedCostsRejected = 33;

int32_t work_flag(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags != nullptr && w->flags_in_use ? w->flags[j] : 0;
}

bool excluded(const vrnlp* lp, int32_t j) {
  return lp->sol->stat[j] == 1 || work_flag(lp, j) != 0;
}

// s c, negated at the upper bound.
double signed_cost(const vrnlp* lp, int32_t j, double c) {
  const double v = lp->data->objsen * c;
  return lp->sol->stat[j] == 2 ? -v : v;
}

double primal_entry(const vrnlp* lp, int32_t j) {
  if (excluded(lp, j)) return kExcluded;
  const vrnlpdata* d = lp->data;
  if (lp->primal->phase == 1 || j >= d->icols) return 0.0;
  return signed_cost(lp, j, d->obj[j]);
}

double dual_entry(const vrnlp* lp, int32_t j) {
  return excluded(lp, j) ? kExcluded : signed_cost(lp, j, lp->dual->cost[j]);
}

}  // namespace

double* spx_primal_signed_costs(const vrnlp* lp) {
  const vrnprimalstate* ps = lp->primal;
  if (ps == nullptr) return nullptr;
  if (ps->devex != nullptr) return ps->devex->cost;
  if (ps->full != nullptr) return ps->full->cost;
  if (ps->steep != nullptr) return ps->steep->cost;
  return nullptr;
}

void spx_dual_reset_ratio_keys(vrnlp* lp, detclock* ticks) {
  vrndualstate* ds = lp->dual;
  if (ds == nullptr) return;
  const int32_t n = lp->data->slack_end;
  for (int32_t j = 0; j < n; ++j) ds->signed_cost[j] = dual_entry(lp, j);
  ds->keep_costs = 1;
  ticks_charge(ticks, 3 * static_cast<uint64_t>(n));
}

void spx_primal_reset_signed_costs(vrnlp* lp, detclock* ticks) {
  double* cost = spx_primal_signed_costs(lp);
  if (cost == nullptr) return;
  const int32_t n = lp->data->slack_end;
  for (int32_t j = 0; j < n; ++j) cost[j] = primal_entry(lp, j);
  ticks_charge(ticks, 3 * static_cast<uint64_t>(n));
}

void spx_refresh_signed_cost(vrnlp* lp, int32_t j) {
  if (j < 0 || j >= lp->data->slack_end) return;
  if (double* cost = spx_primal_signed_costs(lp)) cost[j] = primal_entry(lp, j);
  if (lp->dual != nullptr && lp->dual->signed_cost != nullptr) {
    lp->dual->signed_cost[j] = dual_entry(lp, j);
  }
}

void spx_unreject_columns(vrnlp* lp, detclock* ticks) {
  uint64_t units = 0;
  vrnprimalstate* ps = lp->primal;
  vrnspxwork* w = lp->work;
  if (ps != nullptr && ps->rejected != 0) {
    const int32_t n = lp->data->slack_end;
    if (w != nullptr && w->flags != nullptr) {
      for (int32_t j = 0; j < n; ++j) {
        if (w->flags[j] != kSignedCostsRejected) continue;
        w->flags[j] = 0;
        spx_refresh_signed_cost(lp, j);
      }
    }
    ps->rejected = 0;
    units += 2 * static_cast<uint64_t>(n);
  }
  vrndualstate* ds = lp->dual;
  if (ds != nullptr && ds->rejected != 0) {
    const int32_t m = lp->data->rows;
    for (int32_t i = 0; i < m; ++i) {
      if (ds->posflag[i] == kSignedCostsRejected) ds->posflag[i] = 0;
    }
    ds->rejected = 0;
    units += 2 * static_cast<uint64_t>(m);
  }
  ticks_charge(ticks, units);
}
