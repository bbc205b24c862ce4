// Column bound changes. Optimisers fix, tighten and relax bounds between
// solves, so a change keeps three derived records consistent instead of
// discarding them: the simplex work record's fixed and free bookkeeping, the
// statuses of the current solution and those of a stored start basis.
#include <math.h>

#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp_cache.h"
#include "problem/lp_chg.h"
#include "problem/lp_parts.h"
#include "problem/lp_presolved_sync.h"
#include "runtime/chan.h"

namespace {

constexpr double kFixedGap = 1e-10;  // bounds closer than this make a fixed column

bool is_free(double lo, double up) { return lo <= -kLpInfBound && up >= kLpInfBound; }

// The bound value as stored: infinities clamped, tiny magnitudes made 0.
double stored_value(const vrnlpdata* d, int32_t j, double v) {
  if (fabs(v) < kFixedGap) return 0.0;
  return d->colscale_act != nullptr ? v * d->colscale_act[j] : v;
}

// A nonbasic status that names a bound the column still has.
int32_t consistent_status(int32_t st, double lo, double up) {
  if (is_free(lo, up)) return 3;
  if (lo <= -kLpInfBound) return st == 0 || st == 3 ? 2 : st;
  if ((st == 2 && up >= kLpInfBound) || st == 3) return 0;
  return st;
}

// The status after the bounds moved. A column that was fixed and is not any
// more stays at the bound that did not move, when its reduced cost allows.
int32_t moved_status(int32_t st, bool unfixed, bool dj_within, char letter, double lo,
                     double up) {
  if (unfixed && dj_within) st = letter == 'L' ? 2 : 0;
  return consistent_status(st, lo, up);
}

void work_release(vrnlp* lp, int32_t j) {
  if (!chg_work_has_flags(lp)) return;
  vrnspxwork* w = lp->work;
  const vrnlpdata* d = lp->data;
  if (w->flags[j] == 2) {
    w->unfixed_nz += d->matcnt[j];
    w->removed_fixed -= 1;
  } else if (is_free(d->lb[j], d->ub[j])) {
    w->free_cols -= 1;
  }
  w->flags[j] = 0;
}

void work_settle(vrnlp* lp, int32_t j) {
  if (!chg_work_has_flags(lp)) return;
  vrnspxwork* w = lp->work;
  const vrnlpdata* d = lp->data;
  const double gap = d->ub[j] - d->lb[j];
  if (is_free(d->lb[j], d->ub[j])) {
    w->free_cols += 1;
  } else if (gap < kFixedGap) {
    // Crossed bounds leave no consistent bookkeeping to keep.
    if (gap < -kFixedGap) {
      lp_work_flags_clear(lp);
      return;
    }
    w->flags[j] = 2;
    w->removed_fixed += 1;
    w->unfixed_nz -= d->matcnt[j];
  }
}

// Stores entry k's bounds; true when the column may no longer be scaled.
bool store_bounds(vrnenv* env, vrnlpdata* d, int32_t j, char letter, double v) {
  if (letter == 'L' || letter == 'B') {
    if (v >= kLpInfBound) {
      chan_puts(env, env->chan_warning, "Warning:  Infinity lower bound ignored.\n");
    } else {
      d->lb[j] = v <= -kLpInfBound ? -kLpInfBound : stored_value(d, j, v);
    }
  }
  if (letter == 'U' || letter == 'B') {
    if (v <= -kLpInfBound) {
      chan_puts(env, env->chan_warning, "Warning:  -Infinity upper bound ignored.\n");
    } else {
      d->ub[j] = v >= kLpInfBound ? kLpInfBound : stored_value(d, j, v);
    }
  }
  // A column that looks fixed only because of its factor must be unscaled.
  const double gap = d->ub[j] - d->lb[j];
  return d->colscale_act != nullptr && gap < kFixedGap && gap / d->colscale_act[j] >= kFixedGap;
}

void fix_statuses(vrnenv* env, vrnlp* lp, int32_t j, char letter, bool was_fixed) {
  const vrnlpdata* d = lp->data;
  const double lo = d->lb[j], up = d->ub[j];
  const bool unfixed = was_fixed && fabs(up - lo) >= kFixedGap;
  double epopt = 1e-6;
  param_get_dbl(env, VRN_PARAM_EPOPT, &epopt);
  vrnspxsoln* sol = lp->sol;
  const double dj = sol != nullptr && sol->dj != nullptr ? fabs(sol->dj[j]) : HUGE_VAL;
  if (lp_has_factor(lp) && sol != nullptr && sol->stat != nullptr && sol->stat[j] != 1) {
    const bool within = lp_has_basic_sol(lp) && epopt >= dj;
    sol->stat[j] = moved_status(sol->stat[j], unfixed, within, letter, lo, up);
  }
  if (lp_has_basis(lp) && lp->start->cstat[j] != 1) {
    lp->start->cstat[j] = moved_status(lp->start->cstat[j], unfixed, epopt > dj, letter, lo, up);
  }
}

int check_args(vrnenv* env, vrnlp* lp, int64_t cnt, const int32_t* ind, const char* lu,
               const double* bd) {
  if (int rc = chg_check_problem(env, lp)) return rc;
  if (cnt < 0) return 1003;
  if (cnt == 0) return 0;
  if (ind == nullptr || lu == nullptr || bd == nullptr) return 1004;
  // An index outside the model would write past the bound arrays.
  if (int rc = chg_check_index_values(env, 1201, lp_num_cols(lp), cnt, ind)) return rc;
  if (!chg_datacheck(env)) return 0;
  if (int rc = api_check_bound_types(env, cnt, lu)) return rc;
  return api_check_nan(env, cnt, bd);
}

}  // namespace

int lp_chgbds(vrnenv* env, vrnlp* lp, int64_t cnt, const int32_t* ind, const char* lu,
              const double* bd) {
  if (int rc = check_args(env, lp, cnt, ind, lu, bd)) return rc;
  if (cnt == 0) return 0;
  solnpool_note_change(lp, 1);
  if (int rc = psync_bounds(env, lp, cnt, ind, lu, bd)) return rc;
  vrnlpdata* d = lp->data;
  bool unscale = false, first = true;
  for (int64_t k = 0; k < cnt; ++k) {
    const int32_t j = ind[k];
    // A pending column takes the bound as given, with its other pending data.
    if (j >= d->cols) {
      (void)cache_set_bound(env, lp, j, lu[k], bd[k]);
      continue;
    }
    if (first) lp_invalidate(env, lp, 4);
    first = false;
    work_release(lp, j);
    const bool was_fixed = fabs(d->ub[j] - d->lb[j]) < kFixedGap;
    if (store_bounds(env, d, j, lu[k], bd[k])) unscale = true;
    work_settle(lp, j);
    fix_statuses(env, lp, j, lu[k], was_fixed);
  }
  if (unscale) {
    lp_drop_scaling(env, lp);
    lp_work_flags_clear(lp);
  }
  psync_settle(env, lp, 0);
  return 0;
}
