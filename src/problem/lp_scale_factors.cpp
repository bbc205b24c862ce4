// Computing scale factors: equilibration (mode 0), geometric scaling (mode 1)
// and the column equilibration pass both end with. Factors are raw here; the
// caller limits and rounds them to powers of two before they are applied.
//
// Only entries above 1e-10 in magnitude take part: smaller ones are noise
// that would otherwise set a factor by themselves.
#include <math.h>
#include <string.h>

#include "problem/lp_scale.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

constexpr double kEntryTiny = 1e-10;
// Geometric passes stop when the spread stalls; the cap keeps a spread that
// oscillates from looping for ever.
constexpr int kGeometricMaxPasses = 20;

// Fresh factor arrays of the model's row and column capacity, all 1.0. The
// old ones are gone (the caller unscaled first). 1001 leaves none.
int alloc_factors(vrnenv* env, vrnlpdata* d) {
  vrnallocator* a = env->allocator;
  mem_free_null(a, &d->rowscale);
  mem_free_null(a, &d->colscale);
  d->rowscale =
      static_cast<double*>(mem_malloc(a, sizeof(double) * static_cast<size_t>(d->row_cap)));
  d->colscale =
      static_cast<double*>(mem_malloc(a, sizeof(double) * static_cast<size_t>(d->col_cap)));
  if (d->rowscale == nullptr || d->colscale == nullptr) {
    mem_free_null(a, &d->rowscale);
    mem_free_null(a, &d->colscale);
    return 1001;
  }
  for (int32_t i = 0; i < d->row_cap; ++i) d->rowscale[i] = 1.0;
  for (int32_t j = 0; j < d->col_cap; ++j) d->colscale[j] = 1.0;
  return 0;
}

// The state a failed factor computation leaves: unscaled, no factors.
int fail_factors(vrnenv* env, vrnlp* lp) {
  lp_drop_scaling(env, lp);
  return 1001;
}

// sqrt(max * min) of the entries above the noise level of column j, each
// divided by its row factor; 1 for a column without such entries. *ratio
// receives max / min (1 without entries).
double column_geomean(const vrnlpdata* d, int32_t j, const double* r, double* ratio) {
  double hi = 0.0, lo = 0.0;
  bool any = false;
  const int64_t beg = d->matbeg[j];
  for (int64_t p = beg; p < beg + d->matcnt[j]; ++p) {
    const double a = fabs(d->matval[p]);
    if (!(a > kEntryTiny)) continue;
    const double v = a / r[d->matind[p]];
    if (!any) {
      hi = lo = v;
      any = true;
    }
    if (v > hi) hi = v;
    if (v < lo) lo = v;
  }
  *ratio = any ? hi / lo : 1.0;
  return any ? sqrt(hi * lo) : 1.0;
}

// Row pass: r_i = sqrt(max * min) of |a_ij| / c_j over row i; 1 for a row
// without entries. hi and lo are row-length work arrays.
void row_geomean_pass(const vrnlpdata* d, const double* c, double* r, double* hi, double* lo) {
  for (int32_t i = 0; i < d->rows; ++i) {
    hi[i] = 0.0;
    lo[i] = HUGE_VAL;
  }
  for (int32_t j = 0; j < d->icols; ++j) {
    const int64_t beg = d->matbeg[j];
    for (int64_t p = beg; p < beg + d->matcnt[j]; ++p) {
      const double a = fabs(d->matval[p]);
      if (!(a > kEntryTiny)) continue;
      const int32_t i = d->matind[p];
      const double v = a / c[j];
      if (v > hi[i]) hi[i] = v;
      if (v < lo[i]) lo[i] = v;
    }
  }
  for (int32_t i = 0; i < d->rows; ++i) r[i] = hi[i] > 0.0 ? sqrt(hi[i] * lo[i]) : 1.0;
}

// Column pass of the geometric iteration; returns the largest column ratio.
double column_geomean_pass(const vrnlpdata* d, const double* r, double* c) {
  double rho = 0.0;
  for (int32_t j = 0; j < d->icols; ++j) {
    double ratio = 1.0;
    c[j] = column_geomean(d, j, r, &ratio);
    if (ratio > rho) rho = ratio;
  }
  return rho;
}

uint64_t matrix_work(const vrnlpdata* d) {
  return static_cast<uint64_t>(d->icols > 0 ? d->matbeg[d->icols - 1] + d->matcnt[d->icols - 1]
                                            : 0) +
         static_cast<uint64_t>(d->rows);
}

}  // namespace

double lp_scale_round_factor(double v) {
  if (v < kScaleFactorMin) v = kScaleFactorMin;
  if (v > kScaleFactorMax) v = kScaleFactorMax;
  double p = 1.0;
  if (v > 1.5) {
    while (v > 384.0) {
      v /= 512.0;
      p *= 512.0;
    }
    while (v > 24.0) {
      v /= 32.0;
      p *= 32.0;
    }
    while (v > 1.5) {
      v /= 2.0;
      p *= 2.0;
    }
  } else if (v < 0.75) {
    while (v < 0.0029296875) {
      v *= 512.0;
      p /= 512.0;
    }
    while (v < 0.046875) {
      v *= 32.0;
      p /= 32.0;
    }
    while (v < 0.75) {
      v *= 2.0;
      p /= 2.0;
    }
  }
  return p;
}

void lp_scale_column_pass(vrnenv* env, vrnlp* lp, const double* rowscale, double* colscale) {
  const vrnlpdata* d = lp->data;
  for (int32_t j = 0; j < d->icols; ++j) {
    double hi = 0.0;
    const int64_t beg = d->matbeg[j];
    for (int64_t p = beg; p < beg + d->matcnt[j]; ++p) {
      const double a = fabs(d->matval[p]);
      if (!(a > kEntryTiny)) continue;
      const double v = a / rowscale[d->matind[p]];
      if (v > hi) hi = v;
    }
    colscale[j] = hi > 0.0 ? hi : 1.0;
  }
  for (int32_t j = d->icols; j < d->col_cap; ++j) colscale[j] = 1.0;
  ticks_charge(lp_ticks(env), matrix_work(d));
}

int lp_scale_equilibrate(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  if (alloc_factors(env, d) != 0) return fail_factors(env, lp);
  double* r = d->rowscale;
  for (int32_t i = 0; i < d->rows; ++i) r[i] = 0.0;
  for (int32_t j = 0; j < d->icols; ++j) {
    const int64_t beg = d->matbeg[j];
    for (int64_t p = beg; p < beg + d->matcnt[j]; ++p) {
      const double a = fabs(d->matval[p]);
      const int32_t i = d->matind[p];
      if (a > r[i]) r[i] = a;
    }
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    if (!(r[i] >= kEntryTiny)) r[i] = 1.0;
  }
  ticks_charge(lp_ticks(env), matrix_work(d));
  lp_scale_column_pass(env, lp, r, d->colscale);
  return 0;
}

int lp_scale_geometric(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  if (alloc_factors(env, d) != 0) return fail_factors(env, lp);
  vrnallocator* a = env->allocator;
  const size_t rows = static_cast<size_t>(d->rows > 0 ? d->rows : 1);
  double* hi = static_cast<double*>(mem_malloc(a, sizeof(double) * rows));
  double* lo = static_cast<double*>(mem_malloc(a, sizeof(double) * rows));
  if (hi == nullptr || lo == nullptr) {
    mem_free_null(a, &hi);
    mem_free_null(a, &lo);
    return fail_factors(env, lp);
  }
  double* r = d->rowscale;
  double* c = d->colscale;
  detclock* ticks = lp_ticks(env);

  // Spread of the matrix: largest and smallest entry, largest column ratio.
  double big = 0.0, small = 0.0, rho = 0.0;
  lp_scale_entry_range(d, d->icols, kEntryTiny, &big, &small);
  for (int32_t j = 0; j < d->icols; ++j) {
    double ratio = 1.0;
    column_geomean(d, j, r, &ratio);
    if (ratio > rho) rho = ratio;
  }
  ticks_charge(ticks, matrix_work(d));
  // A wide matrix whose columns are each narrow is mostly a matter of column
  // magnitudes: start from the column means.
  if (big != 0.0 && big / small > 1e5 && rho < 1000.0) {
    rho = column_geomean_pass(d, r, c);
    ticks_charge(ticks, matrix_work(d));
  }
  if (rho > 1.1111111111111112) {
    for (int pass = 0; pass < kGeometricMaxPasses; ++pass) {
      row_geomean_pass(d, c, r, hi, lo);
      const double next = column_geomean_pass(d, r, c);
      ticks_charge(ticks, 2 * matrix_work(d));
      const bool moving = next < 0.9 * rho || next > 1.0000000001 * rho;
      rho = next;
      if (!moving) break;
    }
  }
  lp_scale_column_pass(env, lp, r, c);
  mem_free_null(a, &hi);
  mem_free_null(a, &lo);
  return 0;
}
