// The row-wise copy of the nonbasic matrix (vrnrowmat, problem/lp_parts.h)
// that every simplex iteration reads to form the pivot row
// alpha_r = rho_r' [A | L] over the nonbasic variables: for each non-zero
// rho_ri, subtract rho_ri times row i. Variables 0 .. N-1 are the stored
// columns (structural and range columns, icols) followed by the slacks,
// whose one entry comes from the logical arrays; artificials are not in it.
//
// Forms:
//   nonbasic (sections 0)  each row holds the entries of the nonbasic
//                          variables that are not taken out (work flag 2),
//                          a stored column at its upper bound negated; the
//                          basis change inserts and removes columns;
//   full (sections S >= 1) wide problems: every variable that is not taken
//                          out, unsigned, in increasing order, split into S
//                          column sections; never updated, readers skip basic
//                          variables and apply the signs themselves;
//   plain                  the stored columns only (general constraints).
// Each row owns room for every entry it can ever hold, so insertions never
// move other rows. Building is declared with the kit (simplex.h:
// rowmat_build, rowmat_alloc and the updates), freeing and invalidation
// with the problem object (problem/lp_parts.h).
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnrowmat;
struct detclock;

// Fill modes of rowmat_fill.
constexpr int kRowmatNonbasic = 0;
constexpr int kRowmatFull = 1;
constexpr int kRowmatPlain = 2;

// Fills the problem's copy (lp->rowmat, which rm must be) in the given mode;
// lower and upper (both or neither) are a bounds pair: columns fixed in it
// and taken out get no room. A copy too small is replaced by one of exactly
// the needed capacity (its section table, mask and accumulator carried
// over). 0 or 1001 (the copy then freed).
int rowmat_fill(vrnenv* env, vrnrowmat* rm, vrnlp* lp, const double* lower, const double* upper,
                int mode);
// Frees a copy and its own blocks; nulls the pointer.
void rowmat_destroy(vrnenv* env, vrnrowmat** rm);
// Replaces the problem's copy by an empty invalid one of m rows and the
// given capacity, for callers that fill it themselves. 0 or 1001.
int rowmat_alloc_empty(vrnenv* env, vrnlp* lp, int64_t capacity);
// A zeroed accumulator of N extended slots (after a move to an extended
// factor copy); 0 without a copy, 1001.
int rowmat_realloc_accumulator(vrnenv* env, vrnlp* lp);
// Removes the entries of stored columns marked non-zero (mark per variable)
// from every row; logicals stay.
void rowmat_drop_columns(vrnlp* lp, const int32_t* mark, detclock* ticks);
// Rows hidden during an open period (their logicals basic): the row's view
// keeps what the simplex still sees of it, the rest of its room (up to the
// full row end) holds all its structural entries. 0 or 1001.
int rowmat_hide_rows(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows);
// Rows coming back: their entries return to the nonbasic view; every
// structural column met gets its count of entries in counts (all zero on
// entry) and is listed once in cols. Returns the number listed.
int32_t rowmat_show_rows(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows,
                         int32_t* cols, int32_t* counts);
// 1 when variable j is a stored column with work flag 2 (taken out).
bool rowmat_taken_out(const vrnlp* lp, int32_t j);
