// The dual simplex's update step for a chosen leaving row: pivot when the
// row's pivot is reliable, otherwise reject the row, keep the best rejected
// candidate and choose again; when nothing acceptable remains, raise the
// Markowitz threshold, refactor by chance or when the rows were only just
// infeasible, fall back to phase 1, or force the pivot on the best rejected
// row. An infeasibility claimed by the ratio test is verified before it
// stands.
#include <math.h>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/ticks.h"
#include "simplex/dual_loop.h"
#include "simplex/dual_loop_internal.h"
#include "simplex/dynrows.h"
#include "simplex/pivot_row.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_phase.h"

namespace {

constexpr int32_t kRejected = 33;
constexpr int64_t kNoShiftLimit = INT64_C(9223372036800000000);
constexpr double kNoQuality = 1e75;

// The best rejected row with an entering candidate: pivot size A, its
// relative size B, the dual step, and the row's direction and infeasibility.
struct Candidate {
  int32_t row = -1;
  double size = -1.0;
  double quality = -1.0;
  double step = -1e75;
  int dir = kDualIncrease;
  double infeas = 0.0;
};

// A later candidate replaces the best when clearly better relative to the
// row, or about as good relatively and clearly larger, or about as good in
// both and with a longer step.
bool better(const Candidate& c, const Candidate& best) {
  if (best.row < 0) return true;
  if (c.quality > 2.0 * best.quality) return true;
  if (c.quality < 0.99 * best.quality) return false;
  if (c.size > 2.0 * best.size) return true;
  return c.size >= 0.99 * best.size && c.size <= 2.0 * best.size && best.step < c.step;
}

void reject(vrnlp* lp, int32_t r, int32_t* in_call) {
  vrndualstate* ds = lp->dual;
  ++ds->rejected;
  ds->posflag[r] = kRejected;
  if (ds->rejected_list != nullptr && *in_call < ds->rejected_room) {
    ds->rejected_list[*in_call] = r;
  }
  ++*in_call;
}

// The entering candidate of the last ratio test: |alpha_rq| and its size
// against the row's largest entry.
void pivot_size(const vrnlp* lp, double* size, double* quality) {
  const vrnratiotest* ws = lp->dual->ratio;
  const int32_t q = ws->result_index;
  *size = q >= 0 ? fabs(lp->dual->pivot_row.values[q]) : 0.0;
  *quality = ws->max_abs > 0.0 ? *size / ws->max_abs : 0.0;
}

// Nothing acceptable: the defences before a forced pivot. Returns true
// with *rc when the update ends here.
bool defend(vrnenv* env, vrnlp* lp, const Candidate& best, int32_t passes, int* rc) {
  detclock* ticks = lp_ticks(env);
  vrndualstate* ds = lp->dual;
  vrnspxwork* w = lp->work;
  ticks_charge(ticks, 3 * static_cast<uint64_t>(passes));
  if (w->markowitz < 0.1) {
    const double old = spx_raise_markowitz_tol(&w->markowitz);
    if (w->markowitz - old > 0.01) {
      if (env->params->simdisplay != 0) {
        ticks_suspend(env);
        chan_printf(env, env->chan_warning, "Markowitz threshold set to %g\n", w->markowitz);
        ticks_resume(env);
      }
      price_weights_mark_stale(&ds->weights);
    }
  }
  const double phase_tol = ds->phase == 1 ? ds->tol_p1_feas : ds->tol_feas;
  const bool chance = factor_refactor_by_chance(env, lp) != 0;
  if (chance || (best.row < 0 && w->leave_threshold > phase_tol)) {
    *rc = dual_refresh_basic_values(env, lp, true);
    if (*rc == 0) {
      w->leave_threshold = 0.0;
      *rc = 9003;
    }
    return true;
  }
  const int64_t it = lp->sol->counters[VRN_SOLCNT_SIMPLEX];
  if (ds->phase == 2 && w->phase_drop_mark < it && !spx_dual_is_feasible(lp, ticks, ds->tol_opt)) {
    *rc = spx_perturb_reset_costs(env, lp);
    if (*rc == 0) *rc = spx_dual_reset_phase(env, lp, 0, ds->tol_opt);
    if (*rc != 0) return true;
    if (ds->phase == 1) {
      w->phase_drop_mark = it;
      *rc = 9003;
      return true;
    }
  }
  return false;
}

// A row is in the list only while it is rejected in this call.
void flag_listed(vrndualstate* ds, int32_t count, int32_t flag) {
  const int32_t n = count < ds->rejected_room ? count : ds->rejected_room;
  for (int32_t k = 0; ds->rejected_list != nullptr && k < n; ++k) {
    ds->posflag[ds->rejected_list[k]] = flag;
  }
}

// The verification of an infeasibility the ratio test claimed on row r.
int verify_infeasible(vrnenv* env, vrnlp* lp, int32_t r, int dir, double infeas) {
  detclock* ticks = lp_ticks(env);
  vrndualstate* ds = lp->dual;
  vrnspxwork* w = lp->work;
  vrnspxsoln* s = lp->sol;
  if (ds->phase == 2 && env->params->p1017 != 0 && w->leave_threshold <= ds->tol_feas &&
      infeas >= 0.0005) {
    return 0;
  }
  lp->status = 0;
  s->primal_feasible = s->dual_feasible = 0;
  const double phase_tol = ds->phase == 1 ? ds->tol_p1_feas : ds->tol_feas;
  if (spx_factor_updates(lp) > 0 || w->leave_threshold > phase_tol) {
    if (int rc = dual_refresh_basic_values(env, lp, true)) return rc;
  }
  if (ds->phase == 1) {
    ++w->refit_primal;
    const double old = ds->tol_p1_feas;
    spx_primal_residual_tol(lp, &ds->tol_p1_feas, ticks);
    if (w->refit_primal > 2 && ds->tol_p1_feas <= old + 1e-10) ds->tol_p1_feas *= 2.0;
    if (int rc = spx_dual_reset_phase(env, lp, 0, ds->tol_opt)) return rc;
    return 9003;
  }
  spx_primal_residual_tol(lp, &ds->tol_feas, ticks);
  int again = dir;
  double now = 0.0;
  spx_dual_leaving_infeas(lp, r, &again, &now);
  if (now > 0.9999999999 * ds->tol_feas) {
    double step = 0.0, bound = 0.0;
    return spx_dual_pivot(env, lp, r, again, &step, &bound);
  }
  return 9003;
}

// A bound flip of e (no leaving row): a free or superbasic variable goes to
// the bound its reduced cost favours, any other to its opposite bound.
int flip_bound(vrnenv* env, vrnlp* lp, int32_t e) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const double dj = s->dj[e];
  const int32_t st = s->stat[e];
  int32_t side;
  double change;
  if (st == 3) {
    const bool lower = e >= d->icols || d->ub[e] >= kLpInfBound ||
                       (dj >= 0.0 && d->lb[e] > -kLpInfBound);
    side = lower ? 0 : 2;
    change = lower ? dj : -dj;
  } else {
    side = 2 - st;
    change = -dj;
  }
  return spx_change_basis(env, lp, -1, side, e, nullptr, &change, nullptr, nullptr, nullptr);
}

}  // namespace

int spx_dual_update(vrnenv* env, vrnlp* lp, int32_t r, int32_t e) {
  detclock* ticks = lp_ticks(env);
  vrndualstate* ds = lp->dual;
  vrnspxwork* w = lp->work;
  vrnspxsoln* s = lp->sol;
  const int32_t rejected_at_entry = ds->rejected;
  const int64_t shift_limit = ds->perturb.shift_limit;
  const int32_t first_row = r;
  int32_t in_call = 0;
  int32_t passes = 0;
  Candidate best;
  double accepted_quality = -1.0;
  int dir = kDualIncrease;
  double infeas = 0.0;
  int32_t last_row = r;
  int32_t leaving = r >= 0 ? s->head[r] : -1;
  int rc = 0;
  bool force = false;
  bool finished = false;
  // Each pass rejects a row (at most every row once per round of
  // rejections) or ends the update; the cap guards against bad data.
  const int64_t max_passes = 4 * static_cast<int64_t>(lp->data->rows) + 8;
  while (r >= 0 && !finished) {
    ++passes;
    last_row = r;
    spx_dual_leaving_infeas(lp, r, &dir, &infeas);
    Candidate c;
    bool with_candidate = false;
    if (infeas > w->leave_threshold) {
      double step = 0.0, bound = 0.0;
      leaving = s->head[r];
      rc = spx_dual_pivot(env, lp, r, dir, &step, &bound);
      if (rc == 0) {
        if (lp->status == 0) {
          double size = 0.0;
          pivot_size(lp, &size, &accepted_quality);
          if (ds->ratio->result_index < 0) accepted_quality = kNoQuality;
        }
        finished = true;
        break;
      }
      if (rc != 9003) {
        finished = true;
        break;
      }
      rc = 0;
      pivot_size(lp, &c.size, &c.quality);
      c.step = step;
      with_candidate = ds->ratio->result_index >= 0;
    }
    // Rejection.
    const bool had_best = best.row >= 0;
    reject(lp, r, &in_call);
    if (with_candidate) {
      c.row = r;
      c.dir = dir;
      c.infeas = infeas;
      if (better(c, best)) best = c;
    }
    if (had_best) {
      if (w->tol > 1e-9) w->tol *= 0.5;
      if (w->tol <= best.size && w->tol <= best.quality) {
        force = true;
        break;
      }
    }
    if (passes >= max_passes) break;
    // Next candidate.
    if ((rc = dynrows_after_pricing(env, lp, nullptr, 1)) != 0) {
      finished = true;
      break;
    }
    if ((rc = dual_pricing_choose_row(env, lp, &r, &e)) != 0) {
      finished = true;
      break;
    }
    if (in_call > ds->rejected) in_call = ds->rejected;
    if (r < 0 && e < 0) {
      if (rejected_at_entry == 0 && ds->perturb.shifting != 0 &&
          ds->perturb.shifts >= ds->perturb.shift_limit) {
        flag_listed(ds, in_call, 0);
        ds->rejected -= in_call;
        ds->perturb.shift_limit = kNoShiftLimit;
      } else if (rejected_at_entry > 0) {
        spx_unreject_columns(lp, ticks);
        flag_listed(ds, in_call, kRejected);
        ds->rejected = in_call;
      }
      force = true;
      break;
    }
  }
  if (!finished && (force || r >= 0)) {
    // No acceptable pivot, or the best rejected row chosen.
    if (!defend(env, lp, best, passes, &rc)) {
      const int32_t row = best.row >= 0 ? best.row : first_row;
      if (row >= 0) {
        last_row = row;
        if (best.row >= 0) {
          dir = best.dir;
          infeas = best.infeas;
          accepted_quality = best.quality;
        } else {
          spx_dual_leaving_infeas(lp, row, &dir, &infeas);
        }
        double step = 0.0, bound = 0.0;
        leaving = s->head[row];
        rc = spx_dual_pivot_forced(env, lp, row, dir, &step, &bound);
      }
    }
  } else if (!finished && r < 0 && e >= 0) {
    last_row = leaving = -1;
    rc = flip_bound(env, lp, e);
  }

  // End of the update.
  s->deciding_var = leaving;
  ds->perturb.shift_limit = shift_limit;
  if (in_call > 0) {
    const double q = accepted_quality >= 0.0 ? accepted_quality : best.quality;
    w->tol = q < 1e-9 ? 1e-9 : (q > 1e-7 ? 1e-7 : q);
  }
  if (rc == 0 && lp->status == 3 && last_row >= 0) {
    return verify_infeasible(env, lp, last_row, dir, infeas);
  }
  return rc;
}
