// Steps the two dense LU methods share (threshold pivot choice, transposed
// copy, the BLAS column and row updates). Double values only: the extended
// copies run their own loops.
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

}  // namespace varno
