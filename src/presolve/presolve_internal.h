// Operations shared inside the presolve folder: the postsolve record pool and
// its pushes, the context operations through which passes edit the record
// without breaking its invariants, matrix maintenance and the scratch cache.
// Statuses: 0, 1001 out of memory, 1012 size limits, 1101 infeasible or
// unbounded, 1117 infeasible. A failing operation keeps the reductions made
// before it; the record stays consistent.
#pragma once

#include <stdint.h>

#include "presolve/presolve.h"
#include "runtime/env.h"
#include "runtime/ticks.h"

// A bound at or beyond this magnitude is infinite.
constexpr double kPresolveInf = 1e20;
// Postsolve records store this where a bound is absent.
constexpr double kPresolveAbsent = 1e75;
// Entries of at most this magnitude are dropped.
constexpr double kPresolveTiny = 1e-13;

// The counter an operation charges: the environment's current one, or the
// default counter without an environment.
inline detclock* presolve_ticks(vrnenv* env) {
  return env != nullptr && env->tickctx != nullptr && env->tickctx->current != nullptr
             ? env->tickctx->current
             : default_tick_counter();
}

// ---- Postsolve record pool ----
// Every pool operation returns 0 or 1001; a failure links nothing new and
// leaves the pool counters consistent (blocks already taken stay listed).

// Pool header and its first record, value and index blocks: lines/fraction
// slots per record block, nnz * fraction + 8 entries per array block. All
// three blocks or none; 1012 when a length does not fit.
int presolve_pool_init(vrnenv* env, vrnpresolveinfo* info, int64_t lines, int64_t nnz,
                       double fraction);
// A zeroed slot with idx and val of count entries (both NULL for count <= 0),
// not linked; NULL when memory runs out.
vrnpsrecord* presolve_new_record(vrnenv* env, vrnpresolveinfo* info, int32_t count);
// A slot linked at the head of col_records (red_records); the caller fills
// it. A reduction record is never taken in MIP mode (0, *out NULL).
int presolve_new_col_record(vrnenv* env, vrnpresolveinfo* info, int32_t count, vrnpsrecord** out);
int presolve_new_red_record(vrnenv* env, vrnpresolveinfo* info, int32_t count, vrnpsrecord** out);
// A reduction record of kind and index with arrays of count entries and the
// record count rec_count (which may differ); the caller fills the arrays.
int presolve_push_reduction(vrnenv* env, vrnpresolveinfo* info, int32_t count, vrnpsrecord** out,
                            int32_t kind, int32_t index, double val_a, double val_b, double val_c,
                            int32_t rec_count);
// x[col] = constant + sum coef[k] * x[ind[k]], a column record.
int presolve_push_substitution(vrnenv* env, vrnpresolveinfo* info, int32_t col, int32_t count,
                               const int32_t* ind, const double* coef, double constant,
                               vrnpsrecord** out);
// The record of a column removed from the problem (kinds 3, 4, 5, 12): the
// column's entries in rows with a positive live count, in column order; the
// fate code from the value choice (0 val_b, 1 val_c, 2 zero, negative: code
// left alone). The slot is sized by the entries counted here; count is the
// caller's count, checked in debug builds.
int presolve_push_column_removal(vrnenv* env, vrnpresolveinfo* info, int32_t col, int32_t kind,
                                 int32_t count, const int32_t* row_live, double val_a, double val_b,
                                 double val_c, const int64_t* beg, const int64_t* end,
                                 const int32_t* rows, const double* vals, int choice);
// Kind 23: a column with quadratic terms fixed at value by the QP presolve.
int presolve_push_q_fix(vrnenv* env, vrnpresolveinfo* info, int32_t col, double value,
                        double val_a);

// ---- Context operations on columns ----

// Recomputes row_act of every row from the live entries and widened bounds.
void presolve_row_activity_bounds(vrnpresolveinfo* info, detclock* ticks);
// The same computation over a problem's own data (every column, range
// columns included, no liveness) with the caller's bounds, into caller
// arrays of one entry per row, zeroed first.
void presolve_lp_row_activity(const vrnlp* lp, const double* lb, const double* ub, double* max_act,
                              double* min_act, int32_t* n_inf_max, int32_t* n_inf_min,
                              detclock* ticks);
// Puts the live neighbours of line p (kind 0 row, 1 column) and, with self 0,
// p itself on the change-tracking lists of the current mode; nothing when
// track_mode is 0. A line already touched is not appended again.
void presolve_queue_neighbours(vrnpresolveinfo* info, int32_t p, int kind, int self,
                               detclock* ticks);
// Removes column j at its lower bound (which 0), upper bound (1) or 0 (other):
// rows lose its entries (right-hand sides absorb a*g, activities its part),
// the objective offset takes c_j*g. 0, or 1101 with nothing else changed when
// the value is infinite.
int presolve_fix_column_at_bound(vrnenv* env, vrnpresolveinfo* info, int32_t j, int which);
// Records that column j takes value x: fate -1/-2 without a record when x is
// within 1e-10 of an original bound of an original column, else a column
// record (fate -3; -5 and -8 kept). 0 or 1001. The caller then removes the
// column with presolve_fix_column_at_bound.
int presolve_fix_column_at_value(vrnenv* env, vrnpresolveinfo* info, int32_t j, double x);
// Bound check of column j with n live entries (or -1): crossed bounds 1117; a
// negligible range fixes it (kind 3); with dual reductions an empty column
// goes to the bound its cost prefers (kinds 4, 5, 12) or is dual infeasible
// (1101). 0, 1001, 1101 or 1117.
int presolve_check_column(vrnenv* env, vrnpresolveinfo* info, int32_t n, int32_t j, double l,
                          double u, double c);
// Sets a finite bound of column j ('U' upper, else lower) that the caller has
// checked tightens, moving the activities of its live rows with it.
void presolve_tighten_column_bound(vrnpresolveinfo* info, int32_t j, char side, detclock* ticks,
                                   double x);

// ---- Matrix maintenance ----

// The transpose of a matrix given by segments [in_beg[g], in_end[g]) of lines
// g < n_in: out segment i holds its entries in increasing g. An entry is
// skipped when tol > 0 and |value| <= tol, or, when some out_cnt is below 1,
// when its target's count is below 1. out_cnt[i] must equal the entries placed
// in line i; out_beg has n_out + 1 entries. in_val/out_val may be NULL.
void mat_transpose_filtered(int32_t n_out, int32_t n_in, const int32_t* out_cnt,
                            const int64_t* in_beg, const int64_t* in_end, const int32_t* in_ind,
                            double tol, const double* in_val, int64_t* out_beg, int64_t* out_end,
                            int32_t* out_ind, double* out_val, detclock* ticks);
// Drops the entries of removed lines and tiny values from both copies, sorts
// both, recomputes the live counts and row activities. 0, or 1001 with the
// record untouched.
int presolve_compact_rows(vrnenv* env, vrnpresolveinfo* info);
// Makes the four nonzero arrays hold the longer last segment end plus extra
// (exact growth). 0 or 1001 (arrays already grown stay so; nnz_cap unchanged).
int presolve_grow_work_arrays(vrnenv* env, vrnpresolveinfo* info, int64_t extra);
// Room for extra more columns in every per-column array. 0; 2004 with a
// Benders partition; 1012 past the int range; 1001.
int presolve_grow_columns(vrnenv* env, vrnpresolveinfo* info, int32_t extra);
// Appends k empty columns of type, cost c and bounds [l, u], named "x<j+1>"
// when names exist. The status of the capacity growth.
int presolve_add_column(vrnenv* env, vrnpresolveinfo* info, int32_t k, char type, double c,
                        double l, double u);
// Appends k empty rows of sense and right-hand side b, named "c<i+1>" when
// names exist. 0, 1001 or 1012.
int presolve_add_rows(vrnenv* env, vrnpresolveinfo* info, int32_t k, char sense, double b);
// The cached int scratch array of at least max(row_cap, col_cap) entries,
// lent to one borrower at a time. A nested borrow is a fault (asserted in
// debug builds); in release it gets a private array that its return frees.
void presolve_free_scratch(vrnenv* env, vrnpresolveinfo* info);
int presolve_borrow_scratch(vrnenv* env, vrnpresolveinfo* info, int32_t** out);
void presolve_return_scratch(vrnenv* env, vrnpresolveinfo* info, int32_t** arr);

// ---- Working copy ----

// Fills the arrays preparation allocated from the LP's data: m rows, n
// columns (structural and range columns). 0, or 1012 when one column would
// hold more than 2100000000 entries; the record is then partly filled and
// its owner frees it.
int presolve_copy_problem(vrnenv* env, vrnlp* lp, vrnpresolveinfo* info, int32_t m, int32_t n);

// ---- Helpers shared with the MIP side ----

// Column j's finite bound b (sign +1 a lower bound, -1 an upper bound) has
// been made infinite: each live row among the n entries (rows, vals) moves
// b's part from its finite activity part to its infinite count (the minimum
// side when sign * a > 0, else the maximum side). Four ticks per entry.
void act_bound_made_infinite(const int32_t* rows, const double* vals, int32_t n,
                             const int32_t* row_cnt, vrnrowact* act, detclock* ticks, double b,
                             int sign);
// The row-wise copy of a column-wise matrix given by segments: row counts,
// prefix sums as row begins (n_rows + 1 entries), each row's entries in
// column order; row ends one past each row's last entry.
void sparse_transpose_ends(int32_t n_cols, int32_t n_rows, const int64_t* col_beg,
                           const int64_t* col_end, const int32_t* row_ind, const double* val,
                           int64_t* row_beg, int64_t* row_end, int32_t* col_ind, double* row_val,
                           detclock* ticks);
// Granularity record operations, all doing nothing without a record (an LP
// record has none). gran_resize: n columns, new ones without granularity; 0
// or 1001. gran_set_from_type: step 0 for 'C', else step 1, offset 0.
// gran_round_bounds: with step g > 0 and offset o, a finite lower bound
// becomes o + g ceil((l - o)/g - tol), a finite upper one o + g floor((u -
// o)/g + tol).
int gran_resize(vrnenv* env, vrngranularity* g, int32_t n);
void gran_set_from_type(vrngranularity* g, int32_t j, char type);
void gran_round_bounds(const vrngranularity* g, int32_t j, double* l, double* u, double tol);
void gran_free(vrnenv* env, vrngranularity** g);

// ---- Parallel batches ----

// Hands out min(n_threads, wanted) tasks {routine, first + i * stride}, each
// with its clock bound to the environment's tick counter and a copy of the
// environment's limit record; returns that number. Cannot fail.
int32_t presolve_par_begin(vrnenv* env, vrnpspar* par, void (*routine)(void*), void* first,
                           size_t stride, int32_t wanted);
// Ends the batch: no tasks, one batch fewer in progress.
void presolve_par_end(vrnenv* env, vrnpspar* par);
