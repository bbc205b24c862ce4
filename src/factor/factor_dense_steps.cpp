// The dense methods' shared steps: over the serial BLAS (dtrsv, dgemv) for
// double values, written out for extended ones.
#include "factor/factor_dense_steps.h"

#include <cblas.h>
#include <math.h>
#include <string.h>

namespace varno {

double dense_pick_pivot(int64_t c, int64_t o, const double* w, const double* x, int64_t* out,
                        detclock* clock, double u, double t) {
  double f = 0.0;
  for (int64_t i = 0; i < c; ++i) {
    const double a = fabs(x[i]);
    if (a > f) f = a;
  }
  const double g = f > 10.0 ? f * (u > 0.8 ? u : 0.8) : f * (u > 0.95 ? u : 0.95);
  const double bound = t > g ? t : g;
  double best = 0.0;
  for (int64_t i = 0; i < c; ++i) {
    const double a = fabs(x[i]);
    if (a < bound || a == 0.0) continue;
    const double score = w[o + i] * a;
    if (best == 0.0 || score > best) {
      best = score;
      *out = o + i;
    }
  }
  ticks_charge(clock, static_cast<uint64_t>(7 * (c > 0 ? c : 0)));
  return best;
}

void dense_copy_transposed(int64_t m, int64_t k, double* T, const double* D, detclock* clock) {
  for (int64_t i = 0; i <= k; ++i) T[i + k * m] = D[k + i * m];
  ticks_charge(clock, static_cast<uint64_t>(3 * (k + 1)));
}

void updcolmkl(int64_t m, int64_t j, double* w, const double* D, detclock* clock) {
  memcpy(w, D + j * m, sizeof(double) * static_cast<size_t>(m));
  uint64_t work = static_cast<uint64_t>(j * (j / 2) + 2 * m + j);
  if (j > 0) {
    cblas_dtrsv(CblasColMajor, CblasLower, CblasNoTrans, CblasNonUnit, static_cast<int>(j), D,
                static_cast<int>(m), w, 1);
    int64_t nz = 0;
    for (int64_t i = 0; i < j; ++i) nz += w[i] != 0.0;
    if (nz > 0 && m > j) {
      cblas_dgemv(CblasColMajor, CblasNoTrans, static_cast<int>(m - j), static_cast<int>(j),
                  -1.0, D + j, static_cast<int>(m), w, 1, 1.0, w + j, 1);
      work += static_cast<uint64_t>(nz * (m - j));
    }
  }
  ticks_charge(clock, work);
}

void updrowmkl(int64_t m, int64_t e, int64_t j, int64_t r, double* x, const double* T,
               const double* D, detclock* clock) {
  for (int64_t i = 0; i < j; ++i) x[i] = -D[r + i * m];
  for (int64_t c = 0; c < e; ++c) x[j + c] = D[r + (j + c) * m];
  if (j > 0) {
    cblas_dtrsv(CblasColMajor, CblasUpper, CblasNoTrans, CblasNonUnit, static_cast<int>(j), T,
                static_cast<int>(m), x, 1);
    if (e > 0) {
      cblas_dgemv(CblasColMajor, CblasTrans, static_cast<int>(j), static_cast<int>(e), 1.0,
                  D + j * m, static_cast<int>(m), x, 1, 1.0, x + j, 1);
    }
  }
  ticks_charge(clock, static_cast<uint64_t>(e * j + j * (j / 2) + 2 * e + 2 * j));
}

long double dense_pick_pivot(int64_t c, int64_t o, const double* w, const long double* x,
                             int64_t* out, detclock* clock, double u, double t) {
  long double f = 0.0L;
  for (int64_t i = 0; i < c; ++i) {
    const long double a = fabsl(x[i]);
    if (a > f) f = a;
  }
  const double share = f > 10.0L ? (u > 0.8 ? u : 0.8) : (u > 0.95 ? u : 0.95);
  const long double g = f * share;
  const long double bound = t > g ? static_cast<long double>(t) : g;
  long double best = 0.0L;
  for (int64_t i = 0; i < c; ++i) {
    const long double a = fabsl(x[i]);
    if (a < bound || a == 0.0L) continue;
    const long double score = a * w[o + i];
    if (best == 0.0L || score > best) {
      best = score;
      *out = o + i;
    }
  }
  ticks_charge(clock, static_cast<uint64_t>(7 * (c > 0 ? c : 0)));
  return best;
}

void dense_copy_transposed(int64_t m, int64_t k, long double* T, const long double* D,
                           detclock* clock) {
  for (int64_t i = 0; i <= k; ++i) T[i + k * m] = D[k + i * m];
  ticks_charge(clock, static_cast<uint64_t>(3 * (k + 1)));
}

void dense_column_update(int64_t m, int64_t j, long double* w, const long double* D,
                         detclock* clock) {
  for (int64_t i = 0; i < m; ++i) w[i] = D[i + j * m];
  uint64_t work = 2 * static_cast<uint64_t>(m);
  for (int64_t i = 0; i < j; ++i) {
    const long double d = D[i + i * m];
    if (d == 0.0L || w[i] == 0.0L) continue;
    w[i] = w[i] / d;
    const long double xi = w[i];
    for (int64_t t = i + 1; t < j; ++t) w[t] = w[t] - xi * D[t + i * m];
    work += 3 * static_cast<uint64_t>(j - i);
  }
  work += 3 * static_cast<uint64_t>(j);
  for (int64_t i = 0; i < j; ++i) {
    const long double xi = w[i];
    if (xi == 0.0L) continue;
    for (int64_t t = j; t < m; ++t) w[t] = w[t] - xi * D[t + i * m];
    work += 2 * static_cast<uint64_t>(m - j);
  }
  work += 2 * static_cast<uint64_t>(j);
  ticks_charge(clock, work);
}

void dense_row_update(int64_t m, int64_t e, int64_t j, int64_t r, long double* x,
                      const long double* T, const long double* D, detclock* clock) {
  for (int64_t i = 0; i < j; ++i) x[i] = D[r + i * m];
  for (int64_t c = 0; c < e; ++c) x[j + c] = D[r + (j + c) * m];
  uint64_t work = 2 * static_cast<uint64_t>(j + e);
  for (int64_t t = j - 1; t >= 0; --t) {
    const long double d = T[t + t * m];
    if (x[t] == 0.0L || d == 0.0L) continue;
    x[t] = -x[t] / d;
    const long double xt = x[t];
    for (int64_t i = 0; i < t; ++i) x[i] = x[i] + xt * T[i + t * m];
    work += 2 * static_cast<uint64_t>(t);
  }
  work += 3 * static_cast<uint64_t>(j + 1);
  const int64_t pairs = j / 2;
  for (int64_t c = 0; c < e; ++c) {
    const long double* col = D + (j + c) * m;
    long double even = 0.0L, odd = 0.0L;
    for (int64_t p = 0; p < pairs; ++p) {
      even = even + x[2 * p] * col[2 * p];
      odd = odd + x[2 * p + 1] * col[2 * p + 1];
    }
    long double s = even + odd;
    if ((j & 1) != 0) s = s + x[j - 1] * col[j - 1];
    x[j + c] = x[j + c] + s;
  }
  work += 2 * static_cast<uint64_t>(j * e) + 2 * static_cast<uint64_t>(e);
  ticks_charge(clock, work);
}

}  // namespace varno
