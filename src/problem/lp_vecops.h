// Operations on whole vectors of the model data for other subsystems:
// installing full bound vectors, folding the internal range columns back
// into the rows' view, gathering values through index maps, and the
// postsolve replay of one vector. They charge their work to the problem's
// deterministic counter and never invalidate: the caller does.
#pragma once

#include <stdint.h>

#include "problem/lp.h"

// Stores count lower and upper bounds (either array may be NULL) as given;
// while the problem is scaled, finite ones are multiplied by their column
// factor. No clamping.
void lp_install_bounds(vrnlp* lp, int32_t count, const double* lower, const double* upper);

// Back from the internal layout to the rows: unless keep_row_status, a
// nonbasic row takes its range column's status; the slacks of the first
// min(rows, row_limit) 'G' rows are negated; a range column whose marker is
// negative absorbs its row's slack into its value (slack / coefficient) and
// the slack becomes 0. cstat, x and marker are indexed by internal column,
// rstat and slack by row.
void lp_fold_range_columns(int keep_row_status, const vrnlpdata* d, int32_t* rstat,
                           const int32_t* cstat, double* x, double* slack, const int32_t* marker,
                           int32_t row_limit);

// One gather: out[k] = src[map[k]] and out2[k] = src2[map[k]] * factor for k
// in [0, n); a negative map entry gives 0.0 in both. out2 (with src2) is
// filled only when both are given; without src nothing happens.
struct vrngather {
  const int32_t* map;
  int32_t n;
  double* out;
  const double* src;
  double* out2;
  const double* src2;
};
// Two independent gathers with one factor.
void lp_gather_mapped(const vrngather* first, const vrngather* second, double factor);

// The postsolve replay of one vector (in -> out, scaled by factor). 1811
// until presolve exists.
int lp_uncrush_vector(vrnenv* env, vrnpresolveinfo* info, const double* in, double* out,
                      double factor);
