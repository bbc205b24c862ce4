// Reductions of a sparse list with position map against dense arrays: the
// sums, scatters and searches that crossover, pricing, the ratio tests and
// the objective of a basic solution take over the superbasic lists.
#include <math.h>

#include "runtime/ticks.h"
#include "sparse/sparse.h"

namespace {

uint64_t per_entry(const vrnmapvec* v, uint64_t units) {
  return units * static_cast<uint64_t>(v->length > 0 ? v->length : 0);
}

}  // namespace

void mapvec_subtract_from_dense(const vrnmapvec* v, double* y, detclock* ticks) {
  if (v->length <= 0) return;
  for (int32_t s = 0; s < v->length; ++s) y[v->indices[s]] -= v->values[s];
  ticks_charge(ticks, per_entry(v, 3));
}

void mapvec_negate_dense(const vrnmapvec* v, double* y, detclock* ticks) {
  for (int32_t s = 0; s < v->length; ++s) y[v->indices[s]] = -y[v->indices[s]];
  ticks_charge(ticks, per_entry(v, 2));
}

void mapvec_scatter_mapped(const vrnmapvec* v, double* y, const int32_t* translation,
                           detclock* ticks) {
  for (int32_t s = 0; s < v->length; ++s) y[translation[v->indices[s]]] = v->values[s];
  ticks_charge(ticks, per_entry(v, 4));
}

double mapvec_dot(const vrnmapvec* v, const double* y, int32_t bound, detclock* ticks) {
  double sum = 0.0;
  for (int32_t s = 0; s < v->length; ++s) {
    const int32_t i = v->indices[s];
    if (i < bound) sum += v->values[s] * y[i];
  }
  ticks_charge(ticks, per_entry(v, 2));
  return sum;
}

int32_t mapvec_argmax_abs_unmarked(const vrnmapvec* v, const double* y, const int32_t* mark,
                                   detclock* ticks, double threshold) {
  int32_t best = -1;
  double best_abs = threshold;
  for (int32_t s = 0; s < v->length; ++s) {
    const int32_t i = v->indices[s];
    if (mark[i] != 0) continue;
    const double a = fabs(y[i]);
    if (a > best_abs) {
      best_abs = a;
      best = s;
    }
  }
  ticks_charge(ticks, per_entry(v, 3));
  return best;
}

int32_t mapvec_argmax_gap_unmarked(const vrnmapvec* v, const double* x, const double* upper,
                                   const double* lower, const int32_t* mark, detclock* ticks,
                                   double threshold) {
  if (v->length <= 0) return -1;
  int32_t best = -1;
  double best_gap = threshold;
  for (int32_t s = 0; s < v->length; ++s) {
    const int32_t i = v->indices[s];
    if (mark[i] != 0) continue;
    const double gap = v->values[s] < 0.0 ? fabs(x[i] - lower[i]) : fabs(upper[i] - x[i]);
    if (gap > best_gap) {
      best_gap = gap;
      best = s;
    }
  }
  ticks_charge(ticks, per_entry(v, 4));
  return best;
}

double mapvec_signed_weight_sum(const vrnmapvec* v, const int32_t* map, int32_t n,
                                const double* wpos, const double* wneg, detclock* ticks) {
  double sum = 0.0;
  for (int32_t s = 0; s < v->length; ++s) {
    const int32_t k = map[v->indices[s]];
    if (k < 0 || k >= n) continue;  // a negative map entry names no item
    const double value = v->values[s];
    if (value > 0.0) {
      sum += wpos[k] * value;
    } else if (value < 0.0) {
      sum += wneg[k] * value;
    }
  }
  ticks_charge(ticks, per_entry(v, 3));
  return sum;
}

double mapvec_infeas_sum(const vrnmapvec* v, const int32_t* map, const int32_t* status, int32_t n,
                         detclock* ticks) {
  double sum = 0.0;
  for (int32_t s = 0; s < v->length; ++s) {
    const int32_t k = map[v->indices[s]];
    if (k < 0 || k >= n) continue;  // a negative map entry names no item
    const double value = v->values[s];
    switch (status[k]) {
      case 3: sum += fabs(value); break;
      case 0: if (value < 0.0) sum -= value; break;
      case 2: if (value > 0.0) sum += value; break;
      default: break;
    }
  }
  ticks_charge(ticks, per_entry(v, 3));
  return sum;
}

double mapvec_bound_value_sum(const vrnmapvec* v, const int32_t* map, const int32_t* status,
                              int32_t n, const double* low, const double* up, detclock* ticks) {
  double sum = 0.0;
  for (int32_t s = 0; s < v->length; ++s) {
    const int32_t k = map[v->indices[s]];
    if (k < 0 || k >= n) continue;  // a negative map entry names no item
    if (status[k] == 0) {
      sum += low[k] * v->values[s];
    } else if (status[k] == 2) {
      sum += up[k] * v->values[s];
    }
  }
  ticks_charge(ticks, per_entry(v, 3));
  return sum;
}
