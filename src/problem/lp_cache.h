// The pending-additions cache of a problem: columns, rows and coefficients
// added but not yet written into the model data. Additions that cannot be
// written in place wait here and are applied in one batch, the flush, before
// anything reads or changes the problem (lp_flush_pending in problem/lp.h).
//
// The cache record hangs off the model data (vrnlpdata::cache) and is made on
// the first addition; a NULL pointer is an empty cache. A pending column at
// position j of the cache has the problem index snap_cols + j; likewise rows.
// Row and column indices of the change functions run over the stored rows and
// columns followed by the pending ones; the cache_set_* edits take such a
// problem index at or beyond the stored count.
//
// Statuses: 0, 1001 (memory; the cache keeps what it held before the call),
// 1200 (an index that names no pending entry), and the name store's codes.
#pragma once

#include <stdint.h>

#include "problem/lp.h"
#include "runtime/mem.h"

// Forms of the pending coefficients.
enum vrncacheform : int32_t {
  VRN_CACHE_NONE = 0,
  VRN_CACHE_ROWLISTS = 1,  // the coefficients of consecutive new rows
  VRN_CACHE_COLLISTS = 2,  // the coefficients of consecutive new columns
  VRN_CACHE_TRIPLETS = 3,  // (row, column, value), any row and column
};

struct vrnlpcache {
  int32_t snap_cols;       // stored columns when the first addition arrived
  int32_t snap_rows;       // stored rows likewise
  int64_t snap_nz;         // stored nonzeros likewise (0 until then)
  int32_t empty;           // 1: nothing pending, no memory held but this record

  int32_t ncols;           // pending columns
  int32_t col_cap;         // entries of the column arrays
  double* obj;
  double* lb;
  double* ub;
  char* ctype;             // NULL until a batch with types (then 'C' for earlier ones)
  vrnnames* colnames;      // NULL until names are needed; letter 'x'

  int32_t nrows;           // pending rows
  int32_t row_cap;
  double* rhs;
  char* sense;
  double* rngval;
  vrnnames* rownames;      // letter 'c'

  int32_t form;            // vrncacheform
  int32_t first;           // problem index of the first list; -1 when none
  int32_t running;         // lists appended in list form since the cache emptied
  int64_t nnz;             // pending coefficients, in every form
  int64_t nz_cap;          // entries of the coefficient arrays
  int32_t* trow;           // triplet rows (form 3)
  int32_t* tcol;           // triplet columns (form 3)
  int32_t nlists;          // lists held (forms 1 and 2)
  int32_t list_cap;
  int64_t* liststart;      // position of each list's first member
  int32_t* member;         // column indices of row lists, row indices of column lists
  double* val;             // values, matching nnz in every form
};

// ---- Lifecycle (lp_cache.cpp) ----

// Frees *cache (arrays, name stores, record) and clears it; NULL is a no-op.
void cache_free(vrnenv* env, vrnlpcache** cache);
// Replaces *cache by a fresh empty record with these snapshot counts. 1001
// leaves *cache NULL.
int cache_create(vrnenv* env, vrnlpcache** cache, int32_t cols, int32_t rows);
// The problem's cache, made empty when it has none. NULL when memory is short.
vrnlpcache* cache_get(vrnenv* env, vrnlp* lp);
// Discards everything pending without applying it; the record stays, empty.
void lp_cache_clear(vrnenv* env, vrnlpcache* cache);
// True when something is pending.
bool cache_holds(const vrnlp* lp);
// Takes the snapshot counts when c is empty and marks it holding.
void cache_begin(const vrnlp* lp, vrnlpcache* c);
// Capacity for n more entries over cap held: the first allocation (cap 0)
// max(2n, n + step) and at least floor, later 2 (cap + n); kept within limit.
int64_t cache_grown_cap(int64_t cap, int64_t n, int64_t step, int64_t floor, int64_t limit);
// The cache's counts before an addition, to take a failed addition back.
struct CacheMark {
  int32_t empty;
  int32_t ncols;
  int32_t nrows;
  int32_t form;
  int32_t nlists;
  int32_t first;
  int32_t running;
  int64_t nnz;
  bool colnames;
  bool rownames;
};
CacheMark cache_mark(const vrnlpcache* c);
// Drops what was added since the mark (the entries held then keep their
// meaning, in triplet form when a conversion came in between).
void cache_rollback(vrnenv* env, vrnlpcache* c, const CacheMark& mark);
// Resizes *p to n elements (a first allocation when it is NULL); 1001 keeps
// the old block.
template <class T>
int cache_resize(vrnenv* env, T** p, int64_t n) {
  const size_t bytes = sizeof(T) * static_cast<size_t>(n);
  void* q = *p != nullptr ? mem_realloc(env->allocator, *p, bytes)
                          : mem_malloc(env->allocator, bytes);
  if (q == nullptr) return 1001;
  *p = static_cast<T*>(q);
  return 0;
}
// True when the pending data has outgrown the problem and should be flushed.
bool cache_outgrown(const vrnlpcache* cache);

// ---- Additions (lp_cache_add.cpp, lp_cache_nz.cpp) ----

// Appends count columns; NULL arrays take the defaults (objective and lower
// bound 0, upper bound 1 for a 'B' column and 1e20 otherwise, type 'C',
// default names when names are kept). count 0 does nothing.
int cache_new_cols(vrnenv* env, vrnlp* lp, int32_t count, const double* obj, const double* lb,
                   const double* ub, const char* ctype, const char* const* names);
// Appends count rows (defaults: rhs 0, sense 'E', range value 0).
int cache_new_rows(vrnenv* env, vrnlp* lp, int32_t count, const double* rhs, const char* sense,
                   const double* rngval, const char* const* names);
// Appends the coefficients of nlists new rows (columns) whose first has the
// problem index first; list k runs from beg[k] to beg[k+1]-1, the last one to
// nnz-1. A NULL array or nlists 0 does nothing.
int cache_new_row_nzs(vrnenv* env, vrnlp* lp, int32_t first, int32_t nlists, int64_t nnz,
                      const int64_t* beg, const int32_t* ind, const double* val);
int cache_new_col_nzs(vrnenv* env, vrnlp* lp, int32_t first, int32_t nlists, int64_t nnz,
                      const int64_t* beg, const int32_t* ind, const double* val);
// Appends count (row, column, value) triplets; the flush stores, replaces or
// removes the coefficient each one names, the last one of a position winning.
int cache_new_nzs_by_nz(vrnenv* env, vrnlp* lp, int64_t count, const int32_t* rows,
                        const int32_t* cols, const double* vals);

// ---- Edits of pending entries (lp_cache_edit.cpp) ----

int cache_set_bound(vrnenv* env, vrnlp* lp, int32_t col, char which, double value);
int cache_set_obj(vrnenv* env, vrnlp* lp, int32_t col, double value);
// A semi-continuous or semi-integer column made 'B', 'C' or 'I' gets lower bound 0.
int cache_set_type(vrnenv* env, vrnlp* lp, int32_t col, char type);
int cache_set_rhs(vrnenv* env, vrnlp* lp, int32_t row, double value);
int cache_set_range(vrnenv* env, vrnlp* lp, int32_t row, double value);
int cache_set_sense(vrnenv* env, vrnlp* lp, int32_t row, char sense);
int cache_change_col_names(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* cols,
                           const char* const* names);
int cache_change_row_names(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows,
                           const char* const* names);
// Pending columns of type 'I', 'B', 'S', 'N' (0 without pending types).
int32_t cache_num_int(const vrnlp* lp);
int32_t cache_num_bin(const vrnlp* lp);
int32_t cache_num_semicont(const vrnlp* lp);
int32_t cache_num_semiint(const vrnlp* lp);

// ---- Flush (lp_flush.cpp) ----

// The pending coefficients a nonzero count adds to the stored ones; pending
// triplets are flushed first (*status: the flush's status) and add nothing.
int64_t cache_pending_nnz(vrnenv* env, vrnlp* lp, int* status);

// Applies everything pending, then empties the cache; with invalidate the
// change kinds of columns (31), rows (19) and coefficients (36, 7) are run.
// Coefficients are placed only after all the room they need is had, so any
// failure removes the rows and columns this flush appended and leaves every
// addition pending: no row or column is ever left without its coefficients.
int lp_cache_flush(vrnenv* env, vrnlp* lp, int invalidate);
