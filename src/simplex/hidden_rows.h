// Hidden rows: constraints that stay in the model but that the optimisers
// treat as absent (dependent rows found by presolve, rows a problem copy
// takes over, rows the dual simplex hides on its own). Nothing is copied to
// hide them: while a hiding period is open, each structural column keeps the
// entries of hidden rows at the tail of its storage and the problem data
// reads private column counts (and ends) that stop before that tail, so
// every reader of the column-wise matrix sees the matrix without them; the
// right-hand sides of hidden rows read 0 and their true values are saved.
// Periods nest; only the outermost begin and end change the data.
//
// Changing the hidden set (also inside a period) is the job of the dynamic
// rows; this file keeps the record, the periods, the queries and the upkeep
// under scaling and growth of the problem. Removal and upkeep run through
// problem/lp_parts.h (hidden_rows_free, hidden_rows_drop_work and the
// scaling hooks).
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct detclock;

// The record hangs on the problem data (vrnlpdata::hidden), created when
// rows are first hidden or a period is opened. Columns here are the
// structural and range columns (icols), which are also the stored columns.
struct vrnhiddenrows {
  int32_t capacity;        // entries allocated in rows
  int32_t count;           // hidden rows
  int32_t* rows;           // the hidden rows, in the order they were added
  int32_t row_room;        // rows the per-row arrays cover (rows beyond it are not hidden)
  int32_t* listpos;        // per row: its position in rows, -1 when not hidden
  int32_t* rowpos;         // per row, zeroed: basis position of the row's basic logical
  int32_t col_room;        // columns colpos covers
  int32_t* colpos;         // per column, zeroed: basis position of a basic column
  int64_t* full_end;       // per row or NULL: end of the row's complete entries in the row-wise copy
  int32_t nesting;         // open hiding periods
  void* work;              // work block holding the arrays below, or NULL
  int32_t work_rows;       // dimensions the work block was laid out for
  int32_t work_cols;
  int64_t* scratch;        // max(rows, columns) entries
  int32_t* restored_count; // per column: entries of rows being restored; zero between uses
  int32_t* restored_cols;  // the columns with a non-zero count above
  int32_t begin_count;     // count when the outermost period opened
  double* saved_rhs;       // per row: true right-hand side of a hidden row inside a period
  double* saved_rng;       // per row: its range value (problems with range values)
  int64_t* col_end;        // outside a period the private column ends, inside the problem's own
  int32_t* col_cnt;        // likewise for the column counts
  int32_t ends_swapped;    // the problem's column-end array was swapped in (it may be absent)
};

// 1 when the record exists and lists a row.
int lp_has_hidden_rows(const vrnlp* lp);
// Opens a hiding period; nested calls only count. 0, or 1001 before anything
// changed: a record this call created is discarded, an existing one keeps
// its rows and positions (only the work block goes). After 1001 the caller
// must not close the period.
int lp_hide_rows_begin(vrnenv* env, vrnlp* lp);
// Closes a period; the outermost close restores the column arrays and the
// right-hand sides and brings the row-wise copy back in line. Without an
// open period (a frame that leaves before it hid rows) it does nothing.
void lp_hide_rows_end(vrnenv* env, vrnlp* lp);
// The row list (NULL without a record) and its length into count (0).
const int32_t* lp_get_hidden_rows(const vrnlp* lp, int32_t* count);
// Rows hidden and a period open; row r hidden.
int lp_rows_are_hidden(const vrnlp* lp);
int lp_row_is_hidden(const vrnlp* lp, int32_t row);
// The column counts the problem had before the outermost period opened
// (its own; the current ones outside a period). An own column end is
// matbeg[j] + own count.
const int32_t* hidden_rows_own_counts(const vrnlp* lp);
// With rows hidden: the column ends the problem reads now (returned and in
// *current) and the record's (the problem's own while a period is open) in
// *own; both NULL otherwise (also when the problem keeps no end array).
int64_t* hidden_rows_get_column_ends(const vrnlp* lp, int64_t** current, int64_t** own);
// With a record and a valid row-wise copy: the copy's row ends, the
// record's full row ends and its list positions; otherwise all NULL. Each
// output may be NULL.
void rowmat_get_hidden(const vrnlp* lp, int64_t** row_end, int64_t** full_end,
                       int32_t** listpos);
// Full row ends for every row (at least one entry) unless the record is
// absent or they exist: 0 or 1001. Freeing them.
int hidden_rows_alloc_row_ends(vrnenv* env, vrnlp* lp);
void hidden_rows_free_row_ends(vrnenv* env, vrnlp* lp);
// A new empty record for the problem's rows and columns: 0 or 1001 (nothing
// allocated); *out is set on success only.
int hidden_rows_create(vrnenv* env, vrnlp* lp, vrnhiddenrows** out);
// Entries of hidden rows and their saved right-hand sides follow the
// problem's scaling while a period is open (the problem's own scaling sees
// only the visible part). Range values are never scaled in this data.
void hidden_rows_scale(vrnlp* lp, detclock* ticks);
void hidden_rows_unscale(vrnlp* lp, detclock* ticks);
// After columns (rows) were added, pending ones included: the per-column
// (per-row) arrays for the new count. 0 without a record; 1001 keeps the
// record, its rows and positions (rows beyond the old count read as not
// hidden) and frees the work block.
int hidden_rows_grow_columns(vrnenv* env, vrnlp* lp);
int hidden_rows_grow_rows(vrnenv* env, vrnlp* lp);

// ---- the hidden set changing, also inside a period ----
// Inside an open period: every structural column partitioned again by the
// current list (entries of hidden rows to the tail), and the right-hand
// sides of the listed rows saved and zeroed. Nothing outside a period.
void hidden_rows_partition_columns(vrnlp* lp, detclock* ticks);
void hidden_rows_hide_rhs(vrnlp* lp, int32_t count, const int32_t* rows, detclock* ticks);
// Every listed row's right-hand side saved and zeroed.
void hidden_rows_save_rhs(vrnenv* env, vrnlp* lp);

// Rows added to the hidden set by index (presolve's dependent rows), the
// record created when absent; rows already hidden and repeats are skipped;
// a stored start treats the added rows' logicals as basic. Outside a period
// derived data is invalidated (kind 68); inside, the rows leave the matrix,
// the right-hand sides, the row-wise copy and the working costs at once,
// and the factor is marked invalid. 0, 1001, or the row-wise copy's status.
int lp_hide_rows(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows);
int lp_hide_rows_apply(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows);
// The rows a problem copy's source hides (NULL or empty: 0).
int lp_hide_rows_from_copy(vrnenv* env, vrnlp* lp, const vrnhiddenrows* source);
// The rows whose logicals are basic at the given positions (dynamic rows,
// period open). A failing row-wise copy takes the rows off the list again.
int lp_hide_rows_at_positions(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* positions);
// The rows of the logicals basic at the given positions come back; values
// (by row) are their logicals' values. Inside a period their entries return
// to the columns and the factor takes them when it can; otherwise the dual
// side refactorises and recomputes its basic values. 0 or an error.
int lp_unhide_rows_at_positions(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* positions,
                                const double* values);
// The same for rows given by index (rows whose logicals are not basic are
// skipped inside a period).
int lp_unhide_rows(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows,
                   const double* values);
// The multipliers of newly hidden rows move into the working costs (dual
// state and a valid nonbasic-form row-wise copy with full row ends).
void hidden_rows_fold_duals(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows);
