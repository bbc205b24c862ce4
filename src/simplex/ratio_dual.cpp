// The phase-2 dual ratio test: a Harris two-pass test over the pivot row
// with the long step of bound flipping. Along the dual step t the reduced
// cost of candidate j falls as d_j - t |a_j| (sign-normalised), so it is a
// breakpoint at ratio_j = d_j / |a_j|. The dual objective grows at the rate
// `slope` (the leaving variable's infeasibility); passing a boxed breakpoint
// flips its variable to the other bound and lowers the rate by
// (u_j - l_j) |a_j|. Blocks of breakpoints (all ratios up to the Harris
// bound) are passed while the rate stays positive; the entering variable is
// the best-scored member of the block where it would turn. A step that
// would lower the objective is answered by shifting the offending costs.
#include <math.h>

#include <utility>

#include "problem/lp_solget.h"
#include "runtime/ticks.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"

using namespace varno;

namespace {

constexpr double kFlipSlopeFactor = 0.9999999999999997;  // 1 - 3 2^-53
constexpr double kBlockFloorFactor = 1.0000000000000001e-11;
constexpr int32_t kPartitionMinEntries = 128;

struct Collected {
  double max_cand = 0.0;  // largest candidate |a|
  double max_all = 0.0;   // largest |a| of the row
  double harris = kRatioNone;
};

struct Sweep {
  bool partitioned = false;
  int32_t count = 0;
  int32_t front = 0;
  double max_cand = 0.0;
  double max_wrong = 0.0;
  double harris = kRatioNone;
  double h_pivot = 0.0;
};

// One pass over the row with pivot threshold c; candidates go to the
// workspace from position 0 (nothing is written when none qualifies).
Sweep collect_sweep(vrnratiotest* ws, const vrnidxvec* alpha, const vrnlp* lp, int dir, double c,
                    bool partition, bool two_sided, double feas_tol, uint64_t* units) {
  Sweep sw;
  sw.partitioned = partition;
  const int32_t* stat = lp->sol->stat;
  const double* dj = lp->sol->dj;
  for (int32_t k = 0; k < alpha->count; ++k) {
    const int32_t j = alpha->indices[k];
    const double a = alpha->values[j];
    if (stat[j] == 1) continue;
    bool cand = false;
    if (dir == 'I') {
      cand = a > c || (two_sided && a < -c && stat[j] == 3);
    } else {
      cand = a < -c || (two_sided && a > c && stat[j] == 3);
    }
    if (!cand) {
      sw.max_wrong = fmax(sw.max_wrong, fabs(a));
      continue;
    }
    const double ratio = dir == 'I' ? dj[j] / a : -dj[j] / a;
    const double abs_a = fabs(a);
    ratio_harris_add(ratio, abs_a, feas_tol, sw.count == 0, &sw.harris, &sw.h_pivot);
    int32_t pos = sw.count++;
    ws->cand_index[pos] = j;
    ws->cand_ratio[pos] = ratio;
    ws->cand_abs[pos] = abs_a;
    if (partition && ratio <= sw.harris) {
      // The front block keeps every candidate that may lie in the first
      // block: the bound only falls, so later ones there stay behind.
      const int32_t f = sw.front++;
      std::swap(ws->cand_index[f], ws->cand_index[pos]);
      std::swap(ws->cand_ratio[f], ws->cand_ratio[pos]);
      std::swap(ws->cand_abs[f], ws->cand_abs[pos]);
    }
    sw.max_cand = fmax(sw.max_cand, abs_a);
  }
  *units += 1 + 3 * static_cast<uint64_t>(sw.count) + 4 * static_cast<uint64_t>(alpha->count);
  return sw;
}

Collected dual_ratio_collect(vrnratiotest* ws, const vrnidxvec* alpha, const vrnlp* lp, int dir,
                             double feas_tol, detclock* ticks) {
  uint64_t units = 0;
  const bool two_sided = ratio_two_sided(lp);
  const bool partition = alpha->count >= kPartitionMinEntries;
  Sweep sw =
      collect_sweep(ws, alpha, lp, dir, kRatioZeroPivot, partition, two_sided, feas_tol, &units);
  if (sw.count > 0 && sw.h_pivot < 1e-10 * sw.max_cand) {
    // The bound was set by a tiny pivot: once more without the tiny ones.
    const Sweep again = collect_sweep(ws, alpha, lp, dir, kRatioZeroPivot * 1000 * sw.max_cand,
                                      false, two_sided, feas_tol, &units);
    if (again.count > 0) sw = again;
  }
  ws->cand_count = sw.count;
  ws->scan_count = sw.partitioned ? sw.front : sw.count;
  ticks_charge(ticks, units);
  Collected out;
  out.max_cand = sw.max_cand;
  out.max_all = fmax(sw.max_cand, sw.max_wrong);
  out.harris = sw.harris;
  return out;
}

// The next Harris bound over the candidates not yet passed, with the pivot
// floor x (then 1e-13); partitioned rows move the new block to the front.
double next_bound(vrnratiotest* ws, double max_all, double feas_tol, uint64_t* units) {
  double x = kBlockFloorFactor * max_all;
  double t = kRatioNone;
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool found = false;
    for (int32_t k = 0; k < ws->cand_count; ++k) {
      const double a = ws->cand_abs[k];
      if (!(a > x) || ws->cand_ratio[k] >= kRatioPassed) continue;
      const double h = feas_tol / a + ws->cand_ratio[k];
      if (!found || h < t) t = h;
      found = true;
    }
    *units += 2 * static_cast<uint64_t>(ws->cand_count);
    if (found || !(x > kRatioZeroPivot)) {
      if (!found) t = kRatioNone;
      break;
    }
    x = kRatioZeroPivot;
  }
  if (ws->scan_count < ws->cand_count && ws->cand_count >= kPartitionMinEntries) {
    int32_t front = 0;
    for (int32_t k = 0; k < ws->cand_count; ++k) {
      if (!(ws->cand_abs[k] > x) || !(ws->cand_ratio[k] <= t)) continue;
      std::swap(ws->cand_index[front], ws->cand_index[k]);
      std::swap(ws->cand_ratio[front], ws->cand_ratio[k]);
      std::swap(ws->cand_abs[front], ws->cand_abs[k]);
      ++front;
    }
    ws->scan_count = front;
    *units += 2 * static_cast<uint64_t>(ws->cand_count);
  } else {
    ws->scan_count = ws->cand_count;
  }
  return t;
}

struct Fallback {
  int32_t var = -1;
  double step = 0.0;
  double obj = 0.0;
  double abs_a = 0.0;
  int32_t flips = 0;
};

}  // namespace

int dual_ratio_test(vrnenv* env, vrnratiotest* ws, vrnlp* lp, int direction, const vrnsvec* rho,
                    vrnidxvec* pivot_row, double max_step, double slope, int64_t* tick_acc) {
  detclock* ticks = lp_ticks(env);
  ratio_reset_outputs(ws);
  ratio_weighting_check(ws, lp);
  ratio_prepare_pivot_row(lp, rho, pivot_row, tick_acc, ticks);
  if (lp->sol->counters[VRN_SOLCNT_SIMPLEX] < ws->sort_below_iterations && ws->flip_allowed != 0) {
    return dual_ratio_test_sorted(env, ws, lp, direction, pivot_row, max_step, slope);
  }
  const double feas_tol = ws->feas_tol;
  const double scale = ratio_dual_scale(env, lp);
  const Collected col = dual_ratio_collect(ws, pivot_row, lp, direction, feas_tol, ticks);
  ws->max_abs = col.max_all;
  if (col.max_cand < 1e-9 * scale) {
    ws->step = max_step;
    ws->obj_change = slope * max_step;
    return max_step >= kRatioNone ? 2 : 0;
  }

  const vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  vrnperturb* pert = lp->dual != nullptr ? &lp->dual->perturb : nullptr;
  double t = col.harris;
  double reached = 0.0;    // F: step of the passed blocks
  double gained = 0.0;     // w: objective change so far
  double flip_gain = 0.0;  // Hacc: objective carried by committed flips
  bool supplied = false;   // a block offered a candidate since the start or a shift
  Fallback good, small;
  int32_t enter_pos = -1;
  double enter_abs = 0.0;
  uint64_t units = 0;
  // Each pass either ends the test, commits a block (its ratios leave the
  // race) or shifts at least one cost to feasibility, so the count of
  // passes is bounded; the cap only guards against a NaN in the data.
  const int64_t max_passes = 4 * static_cast<int64_t>(ws->cand_count) + 16;
  for (int64_t pass = 0; pass < max_passes; ++pass) {
    if (t < 0.0) {
      t = 0.0;
      ws->scan_count = ws->cand_count;
    }
    if (max_step < t) {
      ws->step = max_step;
      ws->obj_change = gained + slope * (max_step - reached);
      ws->bound = t;
      ticks_charge(ticks, units);
      return 0;
    }
    if (t >= kRatioPassed) {
      if (!supplied) {
        ws->step = kRatioNone;
        ws->bound = t;
        ticks_charge(ticks, units);
        return 2;
      }
      enter_pos = -1;
      break;
    }
    // Score the block and, with flipping, list its boxed members.
    const bool flipping = slope >= 1e-6 && ws->flip_allowed != 0 && s->psb.length == 0;
    int32_t best = -1;
    double best_score = 0.0;
    double dslope = 0.0;
    double dobj = 0.0;
    bool boxed_run = true;
    ws->flip_end = ws->flip_start;
    for (int32_t k = 0; k < ws->scan_count; ++k) {
      if (!(ws->cand_ratio[k] <= t)) continue;
      const int32_t j = ws->cand_index[k];
      const double a = ws->cand_abs[k];
      const double score = a / ratio_dual_weight(ws, lp, j, true);
      if (best < 0 || score > best_score) {
        best = k;
        best_score = score;
      }
      if (flipping && boxed_run) {
        if (ratio_is_boxed(lp, j)) {
          const double range = d->ub[j] - d->lb[j];
          ws->flip_list[ws->flip_end] = j;
          ws->flip_pos[ws->flip_end] = k;
          ++ws->flip_end;
          dslope += range * a;
          dobj += range * s->dj[j];
        } else {
          boxed_run = false;
          dslope = kRatioNone;
          dobj = 0.0;
        }
      }
    }
    units += 3 * static_cast<uint64_t>(ws->scan_count);
    if (best < 0) {
      enter_pos = -1;
      break;
    }
    supplied = true;
    double new_slope = slope;
    bool final = true;
    if (flipping) {
      new_slope = slope - kFlipSlopeFactor * dslope;
      final = new_slope <= 0.0;
    }
    const double p = ws->cand_ratio[best];
    const double r = final ? flip_gain : flip_gain + dobj;
    const double q = (final ? slope : new_slope) * p + r;

    if (pert != nullptr && pert->shifting != 0 && pert->shifts < pert->shift_limit &&
        (p < -10 * feas_tol || q < -10 * feas_tol || q < -1e-6)) {
      const int32_t jl = ws->cand_index[best];
      if (shift_cost_one(pert, lp, jl) == 0) {
        enter_pos = best;
        reached = p;
        gained = q;
        break;
      }
      if (r < -1e-6 || r < -10 * feas_tol) {
        bool refused = false;
        for (int32_t f = ws->flip_start; f < ws->flip_end; ++f) {
          const int32_t j = ws->flip_list[f];
          const int32_t k = ws->flip_pos[f];
          if (!(s->dj[j] < 0.0)) continue;
          if (shift_cost_one(pert, lp, j) == 0) {
            refused = true;
            break;
          }
          ws->cand_ratio[k] = s->dj[j] / ws->cand_abs[k];
        }
        if (refused) {
          // The entering variable stands with the step of the last pass.
          enter_pos = best;
          break;
        }
      }
      ws->cand_ratio[best] = s->dj[jl] / ws->cand_abs[best];
      t = next_bound(ws, col.max_all, feas_tol, &units);
      supplied = false;
      continue;
    }
    if (final) {
      enter_pos = best;
      reached = p;
      gained = q;
      break;
    }
    // Commit the block: its breakpoints are passed and its flips stand.
    for (int32_t k = 0; k < ws->scan_count; ++k) {
      if (ws->cand_ratio[k] <= t) ws->cand_ratio[k] = kRatioPassed;
    }
    const int32_t flips_before = ws->flip_start;
    ws->flip_start = ws->flip_end;
    flip_gain = r;
    reached = p;
    gained = q;
    slope = new_slope;
    const int32_t jl = ws->cand_index[best];
    const double al = ws->cand_abs[best];
    if (al >= 1e-6) {
      good = {jl, p, q, al, flips_before};
    } else if (good.var < 0 && al > small.abs_a) {
      small = {jl, p, q, al, flips_before};
    }
    t = next_bound(ws, col.max_all, feas_tol, &units);
  }
  ticks_charge(ticks, units);

  int32_t entering = enter_pos >= 0 ? ws->cand_index[enter_pos] : -1;
  enter_abs = enter_pos >= 0 ? ws->cand_abs[enter_pos] : 0.0;
  double step = reached;
  double obj = gained;
  if (enter_abs < 1e-6) {
    const Fallback* fb = good.var >= 0 ? &good : nullptr;
    if (fb == nullptr && small.var >= 0 && small.abs_a > enter_abs) fb = &small;
    if (fb != nullptr) {
      entering = fb->var;
      step = fb->step;
      obj = fb->obj;
      enter_abs = fb->abs_a;
      ws->flip_start = fb->flips;
    }
  }
  ws->result_index = entering;
  ws->step = step;
  ws->bound = t;
  ws->obj_change = obj;
  const double max_all = col.max_all;
  if ((obj < -100 || enter_abs < 0.1 || col.max_cand < 0.1) &&
      col.max_cand / max_all < 1e-13 * scale) {
    return 2;
  }
  if (enter_abs / max_all < ws->pivot_tol || enter_abs < ws->pivot_tol) return 9003;
  if (ws->forced == 0 && (obj < -1e-6 || obj < -10 * feas_tol || step < -10 * feas_tol)) {
    return 9003;
  }
  return 0;
}
