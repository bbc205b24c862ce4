// The dual ratio test of dual phase 1 (the box method). Every nonbasic
// variable sits at one end of a box chosen by the sign of its reduced cost;
// along the dual step a feasible reduced cost falling to zero, or an
// infeasible one rising to zero, is a breakpoint where the variable changes
// box end. The auxiliary objective grows at `slope` (the leaving variable's
// auxiliary value) and each passed breakpoint lowers the rate by its |a|
// (twice for a free variable, whose box is twice as wide). Blocks are passed
// while the rate stays above 1e-6.
#include <math.h>

#include "runtime/ticks.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"

using namespace varno;

namespace {

constexpr double kDualPhase1BlockFloorFactor = 1.0000000000000001e-11;
constexpr int32_t kMaxBlocks = 1000;

struct SweepDualPhase1 {
  int32_t count = 0;
  double max_cand = 0.0;
  double harris = kRatioNone;
  double h_pivot = 0.0;
};

// A variable whose reduced cost is feasible may fall to zero, one at the
// far end of its box may rise to zero.
SweepDualPhase1 collect(vrnratiotest* ws, const vrnidxvec* alpha, const vrnlp* lp, int dir,
                        double c, double feas_tol) {
  SweepDualPhase1 sw;
  const vrndualstate* ds = lp->dual;
  const double* dj = lp->sol->dj;
  for (int32_t k = 0; k < alpha->count; ++k) {
    const int32_t j = alpha->indices[k];
    // Artificials have no box: once out of the basis they never return.
    if (j >= lp->data->slack_end) continue;
    const double a = alpha->values[j];
    const bool up = ds->box_lower[j] != 0;
    const bool down = ds->box_upper[j] != 0;
    bool cand;
    if (dir == 'I') {
      cand = (a > c && up) || (a < -c && down);
    } else {
      cand = (a > c && down) || (a < -c && up);
    }
    if (!cand) continue;
    const double ratio = dir == 'I' ? dj[j] / a : -dj[j] / a;
    const double abs_a = fabs(a);
    ratio_harris_add(ratio, abs_a, feas_tol, sw.count == 0, &sw.harris, &sw.h_pivot);
    ws->cand_index[sw.count] = j;
    ws->cand_ratio[sw.count] = ratio;
    ws->cand_abs[sw.count] = abs_a;
    ++sw.count;
    sw.max_cand = fmax(sw.max_cand, abs_a);
  }
  return sw;
}

// Harris bound over the candidates not placed in a block yet.
double unmarked_bound(const vrnratiotest* ws, double floor_abs, double feas_tol) {
  double t = kRatioNone;
  bool found = false;
  for (int32_t k = 0; k < ws->cand_count; ++k) {
    if (ws->mark[k] != 0 || !(ws->cand_abs[k] > floor_abs)) continue;
    const double h = feas_tol / ws->cand_abs[k] + ws->cand_ratio[k];
    if (!found || h < t) t = h;
    found = true;
  }
  return t;
}

}  // namespace

int dual_ratio_test_phase1(vrnenv* env, vrnratiotest* ws, vrnlp* lp, int direction,
                           const vrnsvec* rho, vrnidxvec* pivot_row, double max_step,
                           double slope) {
  detclock* ticks = lp_ticks(env);
  ratio_reset_outputs(ws);
  ratio_weighting_check(ws, lp);
  ratio_prepare_pivot_row(lp, rho, pivot_row, nullptr, ticks);
  const double feas_tol = ws->feas_tol;
  const int32_t entries = pivot_row->count;
  uint64_t units = 1 + 6 * static_cast<uint64_t>(entries);
  SweepDualPhase1 sw = collect(ws, pivot_row, lp, direction, kRatioZeroPivot, feas_tol);
  if (sw.harris < kRatioNone && sw.h_pivot < 1e-10 * sw.max_cand) {
    const SweepDualPhase1 again =
        collect(ws, pivot_row, lp, direction, kRatioZeroPivot * 1000 * sw.max_cand, feas_tol);
    units += 1 + 6 * static_cast<uint64_t>(entries);
    if (again.count > 0) sw = again;  // an empty repeat wrote nothing
  }
  ws->cand_count = sw.count;
  ws->scan_count = sw.count;
  double o = sw.max_cand;
  ws->max_abs = o;
  const double scale = ratio_dual_scale(env, lp);
  if (o < 1e-9 * scale) {
    ws->step = max_step;
    ws->obj_change = slope * max_step;
    ticks_charge(ticks, units);
    return max_step >= kRatioNone ? 2 : 0;
  }

  const vrnspxsoln* s = lp->sol;
  const bool wide_free = ratio_two_sided(lp);
  double w = sw.harris;
  double u = 0.0;
  double v = 0.0;
  int32_t g = -1;
  const double floor_abs = kDualPhase1BlockFloorFactor * o;
  for (int32_t block = 1; block <= kMaxBlocks + 1; ++block) {
    if (w >= kRatioNone) break;
    if (max_step < w) break;
    ws->flip_start = ws->flip_end;
    double width = 0.0;
    int32_t best = -1;
    for (int32_t k = 0; k < ws->cand_count; ++k) {
      if (ws->mark[k] != 0 || !(ws->cand_ratio[k] <= w)) continue;
      ws->mark[k] = 1;
      ws->flip_list[ws->flip_end++] = k;
      const double a = ws->cand_abs[k];
      width += wide_free && s->stat[ws->cand_index[k]] == 3 ? 2 * a : a;
      if (best < 0 || a > ws->cand_abs[best]) best = k;
    }
    units += 2 * static_cast<uint64_t>(ws->cand_count);
    if (best < 0) break;
    if (slope - width <= 1e-6 || ws->flip_allowed == 0 || block == kMaxBlocks + 1) {
      g = best;
      break;
    }
    const double t = unmarked_bound(ws, floor_abs, feas_tol);
    g = best;
    v += slope * (w - u);
    slope -= width;
    u = w;
    w = t;
  }

  int status = 0;
  bool entered = g >= 0;
  double p = entered ? ws->cand_ratio[g] : 0.0;
  vrnperturb* pert = &lp->dual->perturb;
  if (entered && pert->shifting != 0 && pert->shifts < pert->shift_limit) {
    // Each round shifts one cost, so the rounds are bounded by the
    // candidates; the cap guards against NaN data.
    for (int32_t round = 0; round <= ws->cand_count && p < -1e-10; ++round) {
      const int32_t jg = ws->cand_index[g];
      const double dg = s->dj[jg];
      if (!(dg > -feas_tol && dg < 0.0) || lp->dual->box_lower[jg] == 0) break;
      if (pert->shifts >= pert->shift_limit || shift_cost_one(pert, lp, jg) == 0) break;
      ws->cand_ratio[g] = s->dj[jg] / ws->cand_abs[g];
      for (int32_t f = ws->flip_start; f < ws->flip_end; ++f) ws->mark[ws->flip_list[f]] = 0;
      w = unmarked_bound(ws, floor_abs, feas_tol);
      if (max_step < w) {
        entered = false;
        break;
      }
      ws->flip_end = ws->flip_start;
      int32_t best = -1;
      for (int32_t k = 0; k < ws->cand_count; ++k) {
        if (ws->mark[k] != 0 || !(ws->cand_ratio[k] <= w)) continue;
        ws->flip_list[ws->flip_end++] = k;
        if (best < 0 || ws->cand_abs[k] > ws->cand_abs[best]) best = k;
      }
      units += 4 * static_cast<uint64_t>(ws->cand_count);
      if (best < 0) break;
      g = best;
      p = ws->cand_ratio[g];
    }
  }
  if (!entered) {
    ws->step = max_step;
    ws->obj_change = v + slope * (max_step - u);
    ws->result_index = -1;
  } else {
    const double abs_g = ws->cand_abs[g];
    v += slope * (p - u);
    if (v < -100 || abs_g < 0.1 || o < 0.1) o = idxvec_max_abs(pivot_row, ticks);
    if (ws->pivot_tol > abs_g / o || abs_g < ws->pivot_tol) {
      status = 9003;
    } else if (ws->forced == 0 && (v < -1e-6 || v < -10 * feas_tol || p < -10 * feas_tol)) {
      status = 9003;
    }
    ws->result_index = ws->cand_index[g];
    ws->step = p;
    ws->obj_change = v;
  }
  for (int32_t f = 0; f < ws->flip_end; ++f) ws->mark[ws->flip_list[f]] = 0;
  ws->bound = w;
  ws->max_abs = o;
  ticks_charge(ticks, units);
  return status;
}
