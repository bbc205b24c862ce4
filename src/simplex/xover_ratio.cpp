// The two-pass ratio test of crossover's steps and the box update of the
// variables a step passes over.
#include <math.h>

#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "simplex/spx_phase.h"
#include "simplex/xover.h"

namespace {

constexpr double kZeroEntry = 1e-13;
constexpr double kRelativePivot = 1e-10;
constexpr double kNoRatio = 1e75;

// Whether entry a of a row with flags fa, fb blocks a move in direction d,
// and the sign its ratio takes.
bool blocks(char d, double a, int32_t fa, int32_t fb, double* sign) {
  if (d == 'I') {
    *sign = 1.0;
    return (a > kZeroEntry && fa != 0) || (a < -kZeroEntry && fb != 0);
  }
  if (d == 'D') {
    *sign = -1.0;
    return (a > kZeroEntry && fb != 0) || (a < -kZeroEntry && fa != 0);
  }
  return false;
}

// Re-boxes j and moves the change of its box value into the work rhs.
void rebox(vrnlp* lp, int32_t j, double tolerance, detclock* ticks) {
  if (j < 0 || j >= lp->data->slack_end) return;
  const double before = lp->dual->values[j];
  spx_dual_box_status(lp, j, tolerance);
  const double after = lp->dual->values[j];
  if (after != before) spx_sub_column_from_work(lp, j, ticks, after - before);
}

// Harris pass 2: the numbers of the candidates with ratio <= bound go to
// list, and of them the largest pivot (the first on ties) is *chosen (-1
// when none, or all qualifying pivots are 0); returns that pivot, else 0.
double harris_choice(int32_t n, const double* ratios, const double* pivots, double bound,
                     int32_t* list, int32_t* list_count, int32_t* chosen, detclock* ticks) {
  double best = 0.0;
  for (int32_t k = 0; k < n; ++k) {
    if (!(ratios[k] <= bound)) continue;
    list[(*list_count)++] = k;
    if (pivots[k] > best) {
      best = pivots[k];
      *chosen = k;
    }
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(n > 0 ? n : 0));
  return best;
}

}  // namespace

double xover_ratio_candidates(vrnidxvec* v, const double* x, const int32_t* flag_a,
                              const int32_t* flag_b, char direction, int32_t* count, double tol,
                              double* bound, int32_t* list, double* ratios, double* pivots,
                              detclock* ticks) {
  // A vector without a list is walked densely.
  const bool dense = v->count < 0;
  const int32_t listed = dense ? v->dimension : v->count;
  double largest = 0.0;  // M: every entry that is not zeroed
  double best = 0.0;     // P: candidates only
  int32_t found = 0;
  for (int32_t k = 0; k < listed; ++k) {
    const int32_t i = dense ? k : v->indices[k];
    const double a = v->values[i];
    if (fabs(a) <= kZeroEntry) {
      v->values[i] = 0.0;
      continue;
    }
    if (fabs(a) > largest) largest = fabs(a);
    double sign = 0.0;
    if (!blocks(direction, a, flag_a[i], flag_b[i], &sign)) continue;
    list[found] = i;
    ratios[found] = sign * x[i] / a;
    pivots[found] = fabs(a);
    if (pivots[found] > best) best = pivots[found];
    ++found;
  }
  const double floor = (largest + 1.0) * kRelativePivot;
  double harris = kNoRatio;
  int32_t usable = found;
  if (found == 0 || best < floor) {
    usable = 0;
  } else {
    for (int32_t k = 0; k < found; ++k) {
      if (pivots[k] < floor) continue;
      const double limit = ratios[k] + tol / pivots[k];
      if (limit < harris) harris = limit;
    }
  }
  *count = usable;
  *bound = harris;
  ticks_charge(ticks, 4 * static_cast<uint64_t>(listed) + 3 * static_cast<uint64_t>(found));
  return best;
}

double xover_ratio_choose(vrnlp* lp, int32_t n, const double* ratios, const double* pivots,
                          const int32_t* ids, int32_t* out_list, double bound, double* out_ratio,
                          double* out_pivot, int32_t* list_count, detclock* ticks) {
  int32_t chosen = -1;
  const double best = harris_choice(n, ratios, pivots, bound, out_list, list_count, &chosen, ticks);
  // Without a qualifying candidate the first one stands, with pivot 0.
  if (chosen < 0 && n > 0) chosen = 0;
  *out_ratio = chosen >= 0 ? ratios[chosen] : 0.0;
  *out_pivot = best;
  lp->work->xover_choice = chosen >= 0 ? ids[chosen] : -1;
  return best;
}

double xover_ratio_choose_positions(vrnlp* lp, int32_t n, double* out_ratio,
                                    const int32_t* pos_to_var, const int32_t* ids,
                                    const double* ratios, double bound, const double* pivots,
                                    int32_t* out_list, int32_t* list_count, detclock* ticks) {
  vrnspxwork* w = lp->work;
  *list_count = 0;
  int32_t chosen = -1;
  const double best = harris_choice(n, ratios, pivots, bound, out_list, list_count, &chosen, ticks);
  *out_ratio = chosen >= 0 ? ratios[chosen] : 0.0;
  w->xover_pos = chosen >= 0 ? ids[chosen] : -1;
  // No qualifying candidate leaves no position to name a variable by.
  w->xover_var = w->xover_pos >= 0 ? pos_to_var[w->xover_pos] : -1;
  return best;
}

void xover_update_passed(vrnlp* lp, int32_t count, int32_t n, detclock* ticks, double step,
                         double tolerance) {
  const vrnspxwork* w = lp->work;
  uint64_t units = 0;
  rebox(lp, w->xover_var, tolerance, ticks);
  if (w->xover_pos >= 0) {
    const int32_t* ids = w->cand_i[0];
    if (w->xover_choice == -1) {
      const double* ratio = w->cand_d[0];
      for (int32_t g = 0; g < n; ++g) {
        units += 3;
        if (ratio[g] <= step) rebox(lp, ids[g], tolerance, ticks);
      }
    } else {
      rebox(lp, w->xover_choice, tolerance, ticks);
      units += 3;
      if (step < 0.0) {
        const vrnsvec& flips = lp->dual->flips;
        for (int32_t k = 0; k < flips.length; ++k) rebox(lp, flips.indices[k], tolerance, ticks);
        units += 2 * static_cast<uint64_t>(flips.length > 0 ? flips.length : 0);
      } else if (count >= 2) {
        for (int32_t k = 0; k < count; ++k) {
          units += 3;
          rebox(lp, ids[w->cand_i2[k]], tolerance, ticks);
        }
      }
    }
  }
  ticks_charge(ticks, units);
}
