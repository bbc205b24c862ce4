// Steps the two dense LU methods share (threshold pivot choice, transposed
// copy, the column and row updates): over the BLAS for double values,
// written-out loops for the extended copies (no BLAS routine takes long
// double; the loops skip zero multipliers and charge the work they do).
#pragma once

#include <stdint.h>

#include "runtime/ticks.h"

namespace varno {

// Weighted threshold choice among x[0 .. c-1]: entries of magnitude at least
// max(t, g), g = f * max(u, 0.8) when the largest magnitude f exceeds 10,
// else f * max(u, 0.95); the best weight * magnitude wins, the first of
// equal scores. *out (preset to -1 by the caller) gets o + i. Returns the
// best score (0 when none).
double dense_pick_pivot(int64_t c, int64_t o, const double* w, const double* x, int64_t* out,
                        detclock* clock, double u, double t);
// Row k of D (first k + 1 entries) into column k of T; both column-major
// with leading dimension m.
void dense_copy_transposed(int64_t m, int64_t k, double* T, const double* D, detclock* clock);
// w = column j of D, brought up to date: w[0 .. j) becomes U'(0 .. j-1, j)
// and w[j .. m) the column of the current Schur complement.
void updcolmkl(int64_t m, int64_t j, double* w, const double* D, detclock* clock);
// x[j .. j+e) = row r of the current Schur complement over the e active columns.
void updrowmkl(int64_t m, int64_t e, int64_t j, int64_t r, double* x, const double* T,
               const double* D, detclock* clock);

// The extended copies' steps (same contracts, extended arithmetic).
long double dense_pick_pivot(int64_t c, int64_t o, const double* w, const long double* x,
                             int64_t* out, detclock* clock, double u, double t);
void dense_copy_transposed(int64_t m, int64_t k, long double* T, const long double* D,
                           detclock* clock);
// Column step: dtrsv (lower, non-unit) then dgemv (alpha -1), written out.
void dense_column_update(int64_t m, int64_t j, long double* w, const long double* D,
                         detclock* clock);
// Row step: the negated row through dtrsv (upper, non-unit) then dgemv
// (transposed), written out; the dot products run as two interleaved sums.
void dense_row_update(int64_t m, int64_t e, int64_t j, int64_t r, long double* x,
                      const long double* T, const long double* D, detclock* clock);

// The column and row steps by value type.
inline void dense_col_step(int64_t m, int64_t j, double* w, const double* D, detclock* c) {
  updcolmkl(m, j, w, D, c);
}
inline void dense_col_step(int64_t m, int64_t j, long double* w, const long double* D,
                           detclock* c) {
  dense_column_update(m, j, w, D, c);
}
inline void dense_row_step(int64_t m, int64_t e, int64_t j, int64_t r, double* x,
                           const double* T, const double* D, detclock* c) {
  updrowmkl(m, e, j, r, x, T, D, c);
}
inline void dense_row_step(int64_t m, int64_t e, int64_t j, int64_t r, long double* x,
                           const long double* T, const long double* D, detclock* c) {
  dense_row_update(m, e, j, r, x, T, D, c);
}

}  // namespace varno
