// Leaf kernels of crossover's simplex-like steps, shared with the starting
// basis construction: a two-pass (Harris) ratio test split into a candidate
// pass and a choice pass, the box update of the variables a step passes
// over, the phase-1 state of one basic variable, and the basis columns that
// own a singleton row. They work on the working matrix, the solution
// record's per-position arrays and the simplex work record (whose xover_*
// words hold the last choice), and charge the caller's tick counter.
#pragma once

#include <stdint.h>

#include "problem/lp.h"
#include "sparse/sparse.h"

struct detclock;

// Harris pass 1 over the listed positions i of v with a = v[i]: entries with
// |a| <= 1e-13 are set to 0 in v and skipped. Direction 'I' takes a > 0
// with flag_a[i] or a < 0 with flag_b[i] (ratio x[i]/a); 'D' takes a > 0
// with flag_b[i] or a < 0 with flag_a[i] (ratio -x[i]/a); any other letter
// takes none. Candidates go to list/ratios/pivots (|a|), their number to
// *count. With c = (M + 1) 1e-10, M the largest entry magnitude, the bound
// is min(ratio + tol/pivot) over candidates whose pivot is >= c; without
// candidates, or when every candidate pivot is below c, *count = 0 and
// *bound = 1e75. Returns the largest candidate pivot (0 without any).
double xover_ratio_candidates(vrnidxvec* v, const double* x, const int32_t* flag_a,
                              const int32_t* flag_b, char direction, int32_t* count, double tol,
                              double* bound, int32_t* list, double* ratios, double* pivots,
                              detclock* ticks);

// Harris pass 2 over n candidates: the numbers k of those with ratio <=
// bound are appended to out_list (*list_count grows); of them the largest
// pivot wins, the first on ties. Without a qualifying candidate the choice
// is candidate 0 with pivot 0. *out_ratio, *out_pivot and the work record's
// xover_choice (ids of the choice; -1 when n is 0) are set. Returns the
// chosen pivot.
double xover_ratio_choose(vrnlp* lp, int32_t n, const double* ratios, const double* pivots,
                          const int32_t* ids, int32_t* out_list, double bound, double* out_ratio,
                          double* out_pivot, int32_t* list_count, detclock* ticks);

// Pass 2 over candidates that are basis positions: out_list restarts and
// collects the qualifying candidates' numbers; the largest pivot wins (the
// first on ties) and sets *out_ratio and the work record's xover_pos (its
// id) and xover_var (pos_to_var of it). With no qualifying candidate
// *out_ratio is 0 and both words are -1. Returns the best pivot (0: none).
double xover_ratio_choose_positions(vrnlp* lp, int32_t n, double* out_ratio,
                                    const int32_t* pos_to_var, const int32_t* ids,
                                    const double* ratios, double bound, const double* pivots,
                                    int32_t* out_list, int32_t* list_count, detclock* ticks);

// Re-boxes (spx_dual_box_status with tolerance) the variables a step of
// length step passed over and moves each change m' - m of a box value into
// the work right-hand side (minus (m' - m) times the working column). The
// variables: the chosen variable; then, with a chosen position, either the
// last ratio test's candidates g < n with ratio <= step (no chosen
// identifier), or the chosen identifier with, for step < 0, the dual
// state's flipped variables, else for count >= 2 the first count qualifying
// candidates. Variables outside [0, slack end) are passed by. Needs the dual
// state.
void xover_update_passed(vrnlp* lp, int32_t count, int32_t n, detclock* ticks, double step,
                         double tolerance);

// Phase-1 bounds and cost of the basic variable at position p from its
// value: outside a finite bound of lower/upper (per working column) the
// box is the half line beyond that bound with cost -1 (below) or +1
// (above); inside, the bounds with cost 0. Slacks are boxed at 0 from their
// sign, artificials at 0 (a value of exactly 0 fixes them at [0, 0]).
void spx_set_basic_phase1_state(vrnlp* lp, int32_t p, const double* lower, const double* upper);

// For every basis position, a row in which its column is the only basic
// column with an entry (row_of_pos[p], -1 when none) and that entry
// (coefficient[row]); count[i] receives the basic columns with an entry in
// row i. All three arrays have one entry per row.
void spx_basis_singleton_rows(vrnlp* lp, int32_t* row_of_pos, double* coefficient, int32_t* count,
                              detclock* ticks);
