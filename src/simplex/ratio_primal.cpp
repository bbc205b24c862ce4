// The phase-2 primal ratio test: a Harris two-pass test over the transformed
// entering column. Moving the entering variable by t changes basic value i
// by -t alpha_i ('I') or +t alpha_i ('D'); basic variable i blocks at the
// bound it runs into after ratio_i = distance / |alpha_i|. The Harris pass
// relaxes every bound by the feasibility tolerance, the second pass chooses
// among the blocking variables within that step the one that is best to
// leave (large pivot, dense column). A step that would be negative or worsen
// the objective is answered by shifting the blocking bound; an entering
// variable whose own range is shorter than the step just flips.
#include <math.h>

#include "runtime/ticks.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"

using namespace varno;

namespace varno {

int32_t ratio_primal_collect(vrnratiotest* ws, const vrnidxvec* column, const vrnlp* lp, int dir,
                             double* max_cand, double* max_other) {
  const vrnspxsoln* s = lp->sol;
  int32_t count = 0;
  double f = 0.0;
  double e = 0.0;
  for (int32_t k = 0; k < column->count; ++k) {
    const int32_t i = column->indices[k];
    const double a = column->values[i];
    const double x = s->xb[i];
    const double lo = s->lbb[i];
    const double up = s->ubb[i];
    double ratio = 0.0;
    bool cand = false;
    if (dir == 'I') {
      if (a > kRatioZeroPivot && lo > -kLpInfBound) {
        cand = true;
        ratio = (x - lo) / a;
      } else if (a < -kRatioZeroPivot && up < kLpInfBound) {
        cand = true;
        ratio = (x - up) / a;
      }
    } else {
      if (a > kRatioZeroPivot && up < kLpInfBound) {
        cand = true;
        ratio = (up - x) / a;
      } else if (a < -kRatioZeroPivot && lo > -kLpInfBound) {
        cand = true;
        ratio = (lo - x) / a;
      }
    }
    if (!cand) {
      e = fmax(e, fabs(a));
      continue;
    }
    ws->cand_index[count] = i;
    ws->cand_ratio[count] = ratio;
    ws->cand_abs[count] = fabs(a);
    ws->mark[count] = 0;
    ++count;
    f = fmax(f, fabs(a));
  }
  ws->cand_count = count;
  ws->scan_count = count;
  *max_cand = f;
  *max_other = e;
  return count;
}

int ratio_shift_blocking_bound(vrnperturb* rec, vrnlp* lp, int32_t pos, double abs_a,
                               double* ratio) {
  const vrnspxsoln* s = lp->sol;
  // The side is the one before the shift: a value below its lower bound
  // blocks there, any other at its upper bound.
  const bool below = s->xb[pos] < s->lbb[pos];
  if (shift_bound_one(rec, lp, pos) == 0) return 0;
  const double x = s->xb[pos];
  *ratio = below ? (x - s->lbb[pos]) / abs_a : (s->ubb[pos] - x) / abs_a;
  return 1;
}

int32_t ratio_flip_status(const vrnlp* lp, int32_t entering, int dir) {
  const vrnlpdata* d = lp->data;
  if (entering >= 0 && entering < d->icols) {
    const vrnprimalstate* ps = lp->primal;
    const double lo = ps != nullptr ? ps->lb[entering] : d->lb[entering];
    const double up = ps != nullptr ? ps->ub[entering] : d->ub[entering];
    if (up >= kLpInfBound && lo <= -kLpInfBound) return 3;
  }
  return dir == 'I' ? 2 : 0;
}

}  // namespace varno

int primal_ratio_test(vrnenv* env, vrnratiotest* ws, vrnlp* lp, int direction,
                      const vrnidxvec* column, int32_t entering, double slope, double limit) {
  detclock* ticks = lp_ticks(env);
  const vrnspxsoln* s = lp->sol;
  ratio_reset_outputs(ws);
  ratio_weighting_check(ws, lp);
  double f = 0.0;
  double e = 0.0;
  ratio_primal_collect(ws, column, lp, direction, &f, &e);
  uint64_t units = 6 * static_cast<uint64_t>(column->count > 0 ? column->count : 0);
  const double max_all = fmax(e, f);
  const double scale = ratio_primal_scale(env, lp);
  const double feas_tol = ws->feas_tol;
  ws->max_abs = max_all;
  if (f < 1e-9 * scale) {
    ws->step = limit;
    ws->bound = kRatioNone;
    ticks_charge(ticks, units);
    if (limit >= kRatioNone) {
      ws->obj_change = kRatioNone;
      return 2;
    }
    ws->obj_change = slope * limit;
    ws->leave_status = ratio_flip_status(lp, entering, direction);
    return 0;
  }

  vrnperturb* pert = lp->primal != nullptr ? &lp->primal->perturb : nullptr;
  const int32_t* flags = lp->work != nullptr && lp->work->flags_in_use ? lp->work->flags : nullptr;
  int32_t chosen = -1;
  double p = 0.0;
  double v = 0.0;
  double w = 0.0;
  bool flip = false;
  // A successful shift moves one bound outward by at least the tolerance,
  // so repetitions are bounded by the shift limit; the cap guards NaN data.
  const int32_t max_rounds = 2 * ws->cand_count + 8;
  for (int32_t round = 0; round < max_rounds; ++round) {
    ws->result_index = -1;
    ws->leave_status = 1;
    ws->step = kRatioNone;
    ws->bound = kRatioNone;
    ws->obj_change = 0.0;
    double floor_abs = (max_all + 1) * 1e-13;
    double harris = kRatioNone;
    for (int attempt = 0; attempt < 2; ++attempt) {
      bool found = false;
      for (int32_t k = 0; k < ws->cand_count; ++k) {
        if (!(ws->cand_abs[k] > floor_abs)) continue;
        const double h = feas_tol / ws->cand_abs[k] + ws->cand_ratio[k];
        if (!found || h < harris) harris = h;
        found = true;
      }
      units += 2 * static_cast<uint64_t>(ws->cand_count);
      if (found) break;
      harris = kRatioNone;
      floor_abs = (0.001 * max_all + 1) * 1e-13;
    }
    w = fmax(0.0, harris);
    if (limit < w) {
      flip = true;
      break;
    }
    int32_t pick = -1;
    double best = 0.0;
    for (int32_t k = 0; k < ws->cand_count; ++k) {
      if (!(ws->cand_ratio[k] <= w)) continue;
      const double score = ratio_primal_weight(ws, s->head[ws->cand_index[k]]) * ws->cand_abs[k];
      if (pick < 0 || score > best) {
        pick = k;
        best = score;
      }
    }
    units += 2 * static_cast<uint64_t>(ws->cand_count);
    if (pick < 0) {
      flip = true;  // the candidate of an earlier round, if any, may stand
      break;
    }
    chosen = pick;
    p = ws->cand_ratio[chosen];
    v = slope * p;
    const int32_t pos = ws->cand_index[chosen];
    const int32_t leaving = s->head[pos];
    const bool taken_out = flags != nullptr && leaving < lp->data->slack_end && flags[leaving] == 2;
    if (pert != nullptr && pert->shifting != 0 && pert->shifts < pert->shift_limit && !taken_out &&
        (p < -10 * feas_tol || v > 10 * feas_tol || v > 1e-6)) {
      if (ratio_shift_blocking_bound(pert, lp, pos, ws->cand_abs[chosen],
                                     &ws->cand_ratio[chosen]) != 0) {
        continue;
      }
    }
    break;
  }
  ticks_charge(ticks, units);
  ws->max_abs = max_all;
  if (flip) {
    if (chosen < 0 || limit < w * 1.0000000000000002) {
      ws->result_index = -1;
      ws->step = limit;
      ws->bound = w;
      ws->obj_change = slope * limit;
      ws->leave_status = ratio_flip_status(lp, entering, direction);
      return 0;
    }
  }
  // The chosen candidate stands (also when the flip test let it stand).
  const int32_t pos = ws->cand_index[chosen];
  const double abs_a = ws->cand_abs[chosen];
  ws->result_index = pos;
  ws->step = p;
  ws->bound = w;
  ws->obj_change = v;
  const double a = column->values[pos];
  const double y = direction == 'I' ? s->xb[pos] - p * a : s->xb[pos] + p * a;
  ws->leave_status = y - s->lbb[pos] > s->ubb[pos] - y ? 2 : 0;
  if (flip) return 0;
  if ((v > 100 || abs_a < 0.1 || f < 0.1) && f / max_all < 1e-13 * scale) return 2;
  if (abs_a < 1e-8 || abs_a / max_all < 1e-8) return 9003;
  if (ws->forced != 0) return 0;
  if (v > 1e-6 || v > 10 * feas_tol || p < -10 * feas_tol) return 9003;
  return 0;
}
