// The phase-2 dual ratio test by weighted selection. With breakpoints
// sorted by ratio, the objective rate after passing the first k of them is
// slope - sum of their weights (u_j - l_j) |a_j| (a variable that cannot
// flip weighs 1e75); the critical breakpoint is the first where the rate
// turns non-positive. A quickselect finds it without sorting, then a Harris
// choice among the breakpoints just behind it picks the entering variable.
#include <math.h>

#include <utility>

#include "params/params.h"
#include "runtime/ticks.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"

using namespace varno;

namespace {

void swap_cand(vrnratiotest* ws, int32_t a, int32_t b) {
  std::swap(ws->cand_index[a], ws->cand_index[b]);
  std::swap(ws->cand_ratio[a], ws->cand_ratio[b]);
  std::swap(ws->cand_abs[a], ws->cand_abs[b]);
}

// Hoare partition of [lo, hi] around the ratio at lo: returns j in
// [lo, hi - 1] with every ratio in [lo, j] <= pivot <= every ratio in
// [j + 1, hi], so both parts are non-empty and the selection always moves.
int32_t partition(vrnratiotest* ws, int32_t lo, int32_t hi, uint64_t* units) {
  const double pivot = ws->cand_ratio[lo];
  int32_t i = lo - 1;
  int32_t j = hi + 1;
  for (;;) {
    do {
      ++i;
    } while (ws->cand_ratio[i] < pivot);
    do {
      --j;
    } while (ws->cand_ratio[j] > pivot);
    if (i >= j) break;
    swap_cand(ws, i, j);
  }
  *units += 2 * static_cast<uint64_t>(hi - lo + 1);
  return j;
}

// A cost shift that makes d_L exactly zero; the working objective keeps
// its value through the correction term.
void shift_cost_to_zero(vrnperturb* rec, vrnlp* lp, int32_t j) {
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  const double u = d->objsen * s->dj[j];
  s->dj[j] = 0.0;
  if (s->stat[j] == 2) {
    lp->dual->cost[j] += u;
    lp->work->obj_correction -= d->ub[j] * u;
  } else {
    lp->dual->cost[j] -= u;
    if (s->stat[j] == 0 && j < d->icols) {
      lp->work->obj_correction += u * d->lb[j];
    } else if (s->stat[j] == 3) {
      const int32_t slot = mapvec_find(&s->psb, j);
      if (slot >= 0) lp->work->obj_correction += u * s->psb.values[slot];
    }
  }
  spx_refresh_signed_cost(lp, j);
  ++rec->shifts;
}

}  // namespace

int dual_ratio_test_sorted(vrnenv* env, vrnratiotest* ws, vrnlp* lp, int direction,
                           vrnidxvec* pivot_row, double max_step, double slope) {
  detclock* ticks = lp_ticks(env);
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  ratio_reset_outputs(ws);
  uint64_t units = 6 * static_cast<uint64_t>(pivot_row->count > 0 ? pivot_row->count : 0);

  // 1. Candidates with their slope weights.
  const bool two_sided = ratio_two_sided(lp);
  int32_t count = 0;
  double max_cand = 0.0;
  for (int32_t k = 0; k < pivot_row->count; ++k) {
    const int32_t j = pivot_row->indices[k];
    const double a = pivot_row->values[j];
    if (s->stat[j] == 1) continue;
    bool main_side = direction == 'I' ? a > kRatioZeroPivot : a < -kRatioZeroPivot;
    bool other_side = two_sided && s->stat[j] == 3 &&
                      (direction == 'I' ? a < -kRatioZeroPivot : a > kRatioZeroPivot);
    if (!main_side && !other_side) continue;
    const double abs_a = fabs(a);
    ws->cand_index[count] = j;
    ws->cand_ratio[count] = direction == 'I' ? s->dj[j] / a : -s->dj[j] / a;
    ws->cand_abs[count] =
        main_side && ratio_is_boxed(lp, j) ? (d->ub[j] - d->lb[j]) * abs_a : kRatioNone;
    ++count;
    max_cand = fmax(max_cand, abs_a);
  }
  ws->cand_count = count;
  ws->scan_count = count;
  const double scale = ratio_dual_scale(env, lp);
  const double feas_tol = ws->feas_tol;
  ws->max_abs = max_cand;
  if (max_cand < 1e-9 * scale) {
    ws->step = max_step;
    ws->obj_change = max_step * slope;
    ticks_charge(ticks, units);
    return max_step >= kRatioNone ? 2 : 0;
  }

  // 2. The critical breakpoint by weighted selection.
  int32_t lo = 0;
  int32_t hi = count - 1;
  double v = -slope;
  while (lo < hi) {
    const int32_t j = partition(ws, lo, hi, &units);
    double u = 0.0;
    for (int32_t k = lo; k <= j; ++k) u += ws->cand_abs[k];
    units += static_cast<uint64_t>(j - lo + 1);
    if (v + u < 0.0) {
      lo = j + 1;
      v += u;
    } else {
      hi = j;
    }
  }
  double critical = kRatioNone;
  if (lo < count) {
    if (v < 0.0) v += ws->cand_abs[lo];
    critical = ws->cand_ratio[lo];
  }
  const double tol_feas2 = lp->dual != nullptr ? lp->dual->tol_feas : env->params->eprhs;
  if (max_step >= kRatioNone && v < -tol_feas2) {
    ws->obj_change = kRatioNone;
    ticks_charge(ticks, units);
    return 2;
  }

  // The weights of the passed breakpoints stay in cand_abs below lo.
  auto weight_at = [&](int32_t pos) { return ws->cand_abs[pos]; };

  if (max_step <= critical) {
    int32_t nf = 0;
    double gain = 0.0;
    double weights = 0.0;
    for (int32_t k = 0; k < lo; ++k) {
      if (!(ws->cand_ratio[k] <= max_step)) continue;
      const int32_t j = ws->cand_index[k];
      ws->flip_list[nf++] = j;
      gain += s->dj[j] * (d->ub[j] - d->lb[j]);
      weights += weight_at(k);
    }
    ws->flip_start = nf;
    ws->flip_end = nf;
    ws->step = max_step;
    ws->obj_change = gain - (weights - slope) * max_step;
    units += 3 * static_cast<uint64_t>(lo);
    ticks_charge(ticks, units);
    return 0;
  }

  // 3. The entering variable near the critical breakpoint.
  auto abs_of = [&](int32_t pos) { return fabs(pivot_row->values[ws->cand_index[pos]]); };
  ws->cand_abs[lo] = abs_of(lo);
  double bound = feas_tol / ws->cand_abs[lo] + ws->cand_ratio[lo];
  int32_t end = lo + 1;
  for (int32_t k = lo + 1; k < count; ++k) {
    const double r = ws->cand_ratio[k];
    if (!(r < bound)) continue;
    swap_cand(ws, end, k);
    const double a = abs_of(end);
    ws->cand_abs[end] = a;
    if (feas_tol < (bound - r) * a) bound = feas_tol / a + r;
    ++end;
  }
  units += 2 * static_cast<uint64_t>(count - lo);
  int32_t chosen = lo;
  double best_score = ws->cand_abs[lo] / ratio_dual_weight(ws, lp, ws->cand_index[lo], false);
  for (int32_t k = lo + 1; k < end; ++k) {
    const double score = ws->cand_abs[k] / ratio_dual_weight(ws, lp, ws->cand_index[k], false);
    if (score > best_score) {
      best_score = score;
      chosen = k;
    }
  }
  double chosen_abs = ws->cand_abs[chosen];
  // Passed positions: [0, lo), unless a tiny pivot makes the choice fall
  // back among them.
  int32_t npassed = lo;
  int32_t* passed = ws->flip_pos;
  for (int32_t k = 0; k < lo; ++k) passed[k] = k;
  if (chosen_abs < 1e-6) {
    for (int32_t k = 0; k < end; ++k) {
      const double a = k < lo ? abs_of(k) : ws->cand_abs[k];
      if (a > chosen_abs) {
        chosen_abs = a;
        chosen = k;
      }
    }
    const double r = ws->cand_ratio[chosen];
    npassed = 0;
    for (int32_t k = 0; k < lo; ++k) {
      if (ws->cand_ratio[k] < r) passed[npassed++] = k;
    }
    units += 2 * static_cast<uint64_t>(end);
  }
  const int32_t entering = ws->cand_index[chosen];
  double a_step = ws->cand_ratio[chosen];
  auto objective = [&](const int32_t* list, int32_t n, double step, bool with_step) {
    double gain = 0.0;
    double weights = 0.0;
    for (int32_t f = 0; f < n; ++f) {
      const int32_t k = list[f];
      const int32_t j = ws->cand_index[k];
      gain += s->dj[j] * (d->ub[j] - d->lb[j]);
      weights += weight_at(k);
    }
    return with_step ? gain - (weights - slope) * step : gain;
  };
  double obj = objective(passed, npassed, a_step, true);

  // 4. Cost shifting against a step that would lower the objective.
  vrnperturb* pert = lp->dual != nullptr ? &lp->dual->perturb : nullptr;
  if (pert != nullptr && pert->shifting != 0 && pert->shifts < pert->shift_limit &&
      s->dj[entering] > -1000 && (a_step < -10 * feas_tol || obj < -10 * feas_tol || obj < -1e-6)) {
    if (s->dj[entering] < 0.0) {
      shift_cost_to_zero(pert, lp, entering);
      a_step = 0.0;
      obj = objective(passed, npassed, a_step, false);
    }
    if (obj < -10 * feas_tol || obj < -1e-6) {
      int32_t nf = 0;
      for (int32_t f = 0; f < npassed; ++f) {
        const int32_t k = passed[f];
        const int32_t j = ws->cand_index[k];
        if (s->dj[j] < 0.0) shift_cost_one(pert, lp, j);
        if (s->dj[j] <= abs_of(k) * a_step) passed[nf++] = k;
      }
      npassed = nf;
      obj = objective(passed, npassed, a_step, true);
    }
  }
  for (int32_t f = 0; f < npassed; ++f) ws->flip_list[f] = ws->cand_index[passed[f]];
  ws->flip_start = npassed;
  ws->flip_end = npassed;
  units += 4 * static_cast<uint64_t>(npassed);
  ticks_charge(ticks, units);

  // 5. Verdict.
  ws->result_index = entering;
  ws->step = a_step;
  ws->bound = bound;
  ws->obj_change = obj;
  double row_max = max_cand;
  if (obj < -100 || chosen_abs < 0.1 || row_max < 0.1) {
    row_max = fmax(row_max, idxvec_max_abs(pivot_row, ticks));
    ws->max_abs = row_max;
    if (max_cand / row_max < 1e-13 * scale) return 2;
  }
  ws->max_abs = row_max;
  if (ws->pivot_tol > chosen_abs / row_max || chosen_abs < ws->pivot_tol) return 9003;
  if (ws->forced != 0) return 0;
  if (obj < -1e-6 || obj < -10 * feas_tol || a_step < -10 * feas_tol) return 9003;
  return 0;
}
