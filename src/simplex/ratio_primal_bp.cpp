// The primal ratio test of phase 1: the long step over the breakpoints of
// the sum of infeasibilities. Along the step the phase-1 objective falls at
// the rate `slope` (negative); an infeasible basic variable reaching its
// violated bound becomes feasible there and raises the rate by |alpha_i|
// (twice for an artificial), and may travel on to its far bound, a second
// breakpoint. Blocks of breakpoints are passed while the rate stays below
// -1e-6; the leaving variable is chosen in the last block as the phase-2
// test chooses.
#include <math.h>

#include "runtime/ticks.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"

using namespace varno;

namespace {

// The primal state's full bounds of a working variable (slacks [0, inf),
// artificials [0, 0]).
void full_bounds(const vrnlp* lp, int32_t j, double* lo, double* up) {
  const vrnlpdata* d = lp->data;
  if (j < d->icols) {
    const vrnprimalstate* ps = lp->primal;
    *lo = ps != nullptr ? ps->lb[j] : d->lb[j];
    *up = ps != nullptr ? ps->ub[j] : d->ub[j];
  } else {
    *lo = 0.0;
    *up = j < d->slack_end ? kLpInfBound : 0.0;
  }
}

double next_breakpoint(const vrnratiotest* ws, double floor_abs, double feas_tol) {
  double t = kRatioNone;
  bool found = false;
  for (int32_t k = 0; k < ws->cand_count; ++k) {
    if (ws->mark[k] >= 2 || !(ws->cand_abs[k] > floor_abs)) continue;
    const double h = feas_tol / ws->cand_abs[k] + ws->cand_ratio[k];
    if (!found || h < t) t = h;
    found = true;
  }
  return t;
}

}  // namespace

int primal_ratio_test_breakpoints(vrnenv* env, vrnratiotest* ws, vrnlp* lp, int direction,
                                  const vrnidxvec* column, int32_t entering, double slope,
                                  double limit) {
  (void)entering;
  detclock* ticks = lp_ticks(env);
  const vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  ratio_reset_outputs(ws);
  ws->primal_flip_count = 0;
  ratio_weighting_check(ws, lp);
  double f = 0.0;
  double e = 0.0;
  ratio_primal_collect(ws, column, lp, direction, &f, &e);
  uint64_t units = 6 * static_cast<uint64_t>(column->count > 0 ? column->count : 0);
  const double max_all = fmax(f, e);
  const double scale = ratio_primal_scale(env, lp);
  const double feas_tol = ws->feas_tol;
  ws->max_abs = max_all;
  const int32_t no_leave_status = direction == 'I' ? 2 : 0;
  if (f < 1e-9 * scale) {
    ws->step = limit;
    ws->bound = kRatioNone;
    ticks_charge(ticks, units);
    ws->leave_status = no_leave_status;
    if (limit >= kRatioNone) {
      ws->obj_change = kRatioNone;
      return 2;
    }
    ws->obj_change = slope * limit;
    return 0;
  }

  const double floor_abs = (0.001 * max_all + 1) * 1e-13;
  double rate = slope;
  double last = 0.0;      // Y: the last breakpoint passed
  double obj = 0.0;       // F
  int32_t committed = 0;  // V: start of the last passed block
  int32_t listed = 0;     // W: entries of the passed blocks
  int32_t block_start = 0;
  int32_t block_end = 0;
  bool no_leave = false;
  double bound = kRatioNone;
  int32_t* list = ws->flip_list;
  // Each pass marks every member of its block, a second pass of a member
  // excludes it: at most two passes per candidate.
  for (int32_t pass = 0; pass <= 2 * ws->cand_count; ++pass) {
    bound = next_breakpoint(ws, floor_abs, feas_tol);
    units += 2 * static_cast<uint64_t>(ws->cand_count);
    if (bound >= kRatioNone) {
      block_start = committed;
      block_end = listed;
      break;
    }
    if (limit < bound) {
      no_leave = true;
      int32_t n = 0;
      if (listed > 0) {
        for (int32_t k = 0; k < ws->cand_count; ++k) {
          if (ws->mark[k] != 0) {
            ws->mark[k] = 0;
            list[n++] = ws->cand_index[k];
          } else if (ws->cand_ratio[k] <= bound) {
            list[n++] = ws->cand_index[k];
          }
        }
      }
      ws->primal_flip_count = n;
      ws->flip_start = n;
      break;
    }
    double next_rate = rate;
    int32_t end = listed;
    for (int32_t k = 0; k < ws->cand_count; ++k) {
      if (ws->mark[k] >= 2 || !(ws->cand_ratio[k] <= bound)) continue;
      list[end++] = k;
      const int32_t j = s->head[ws->cand_index[k]];
      next_rate += j >= d->slack_end ? 2 * ws->cand_abs[k] : ws->cand_abs[k];
    }
    if (next_rate >= -1e-6 || ws->flip_allowed == 0) {
      block_start = listed;
      block_end = end;
      break;
    }
    for (int32_t b = listed; b < end; ++b) {
      const int32_t k = list[b];
      const int32_t pos = ws->cand_index[k];
      const int32_t j = s->head[pos];
      double lo = 0.0;
      double up = 0.0;
      full_bounds(lp, j, &lo, &up);
      if (ws->mark[k] == 1 || j >= d->icols || !(lo > -kLpInfBound && up < kLpInfBound) ||
          s->cb[pos] == 0.0) {
        ws->mark[k] = 2;
        continue;
      }
      ws->mark[k] = 1;
      const double x = s->xb[pos];
      ws->cand_ratio[k] =
          s->lbb[pos] <= -kLpInfBound ? (up - x) / ws->cand_abs[k] : (x - lo) / ws->cand_abs[k];
    }
    obj += rate * (bound - last);
    last = bound;
    rate = next_rate;
    committed = listed;
    listed = end;
  }

  int32_t chosen = -1;
  if (!no_leave) {
    // Selection in the last block; its passed members drop out of the list.
    double best = 0.0;
    int32_t n = block_start;
    const double far_index = d->nvars / 0.4999;
    for (int32_t b = block_start; b < block_end; ++b) {
      const int32_t k = list[b];
      const int32_t j = s->head[ws->cand_index[k]];
      const double a = ws->cand_abs[k];
      if (j < ws->weight_columns) {
        const int32_t cnt = ws->column_counts[j];
        const double score = (cnt < 50 ? cnt - 0.5 : 50.0) * a;
        if (chosen < 0 || score > best) {
          chosen = k;
          best = score;
        }
      } else if (chosen < 0 || best < 0.4999 * a || (j > far_index && best - a < 1e-10)) {
        chosen = k;
        best = a;
      }
      if (ws->mark[k] != 0) {
        ws->mark[k] = 0;
      } else {
        list[n++] = ws->cand_index[k];
      }
    }
    for (int32_t b = 0; b < block_start; ++b) {
      const int32_t k = list[b];
      ws->mark[k] = 0;
      list[b] = ws->cand_index[k];
    }
    ws->flip_start = block_start;
    ws->primal_flip_count = n;
  }
  for (int32_t k = 0; k < ws->cand_count; ++k) ws->mark[k] = 0;

  vrnperturb* pert = lp->primal != nullptr ? &lp->primal->perturb : nullptr;
  if (chosen >= 0 && pert != nullptr && pert->shifting != 0 && pert->shifts < pert->shift_limit) {
    for (int32_t round = 0; round <= ws->cand_count && ws->cand_ratio[chosen] < -1e-10; ++round) {
      const int32_t pos = ws->cand_index[chosen];
      const double x = s->xb[pos];
      if (!(x >= s->lbb[pos] - feas_tol && x <= s->ubb[pos] + feas_tol) || s->cb[pos] != 0.0) {
        break;
      }
      if (pert->shifts >= pert->shift_limit ||
          ratio_shift_blocking_bound(pert, lp, pos, ws->cand_abs[chosen],
                                     &ws->cand_ratio[chosen]) == 0) {
        break;
      }
      bound = next_breakpoint(ws, floor_abs, feas_tol);
      if (limit < bound) {
        chosen = -1;
        break;
      }
      int32_t pick = -1;
      for (int32_t k = 0; k < ws->cand_count; ++k) {
        if (!(ws->cand_ratio[k] <= bound)) continue;
        if (pick < 0 || ws->cand_abs[k] > ws->cand_abs[pick]) pick = k;
      }
      units += 4 * static_cast<uint64_t>(ws->cand_count);
      if (pick < 0) break;
      chosen = pick;
    }
  }
  ticks_charge(ticks, units);
  ws->bound = bound;
  ws->max_abs = max_all;
  if (chosen < 0) {
    obj += (limit - last) * rate;
    ws->result_index = -1;
    ws->step = limit;
    ws->obj_change = obj;
    ws->leave_status = no_leave_status;
    return 0;
  }
  const double p = ws->cand_ratio[chosen];
  const double abs_a = ws->cand_abs[chosen];
  obj += rate * (p - last);
  const int32_t pos = ws->cand_index[chosen];
  ws->result_index = pos;
  ws->step = p;
  ws->obj_change = obj;
  const int32_t j = s->head[pos];
  double lo = 0.0;
  double up = 0.0;
  full_bounds(lp, j, &lo, &up);
  if (j >= d->icols || up >= kLpInfBound) {
    ws->leave_status = 0;
  } else if (lo <= -kLpInfBound) {
    ws->leave_status = 2;
  } else {
    const double a = column->values[pos];
    const double y = direction == 'I' ? s->xb[pos] - p * a : s->xb[pos] + p * a;
    ws->leave_status = up - y <= y - lo ? 2 : 0;
  }
  if (abs_a < 1e-8 || abs_a / max_all < 1e-8) return 9003;
  if (ws->forced != 0) return 0;
  if (obj > 1e-6 || obj > 10 * feas_tol || p < -10 * feas_tol) return 9003;
  return 0;
}
