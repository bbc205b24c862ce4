// Adding rows and columns to a problem and placing their coefficients in the
// column-wise matrix. An addition goes straight into the model data while the
// pending-additions cache is empty and it fits the arrays as they are;
// otherwise it waits in the cache (problem/lp_cache.h) until the next flush.
//
// Every operation here either completes or leaves the model as it was: room
// is reserved before the first entry is written, and rows or columns that a
// failing call appended are removed again.
#pragma once

#include <stdint.h>

#include "problem/lp.h"

// ---- Cores of the interface (lp_add.cpp) ----
// Checks (1009, 1023, 1003, 1004 and, under the data check, the value checks
// of the arguments, printed and negated), then the addition. A count of 0
// returns 0 at once. Begin arrays are 64-bit; the last list runs to nzcnt.
int lp_newcols(vrnenv* env, vrnlp* lp, int32_t ccnt, const double* obj, const double* lb,
               const double* ub, const char* xctype, const char* const* colname);
int lp_newrows(vrnenv* env, vrnlp* lp, int32_t rcnt, const double* rhs, const char* sense,
               const double* rngval, const char* const* rowname);
int lp_addcols(vrnenv* env, vrnlp* lp, int32_t ccnt, int64_t nzcnt, const double* obj,
               const int64_t* cmatbeg, const int32_t* cmatind, const double* cmatval,
               const double* lb, const double* ub, const char* const* colname);
int lp_addrows(vrnenv* env, vrnlp* lp, int32_t ccnt, int32_t rcnt, int64_t nzcnt,
               const double* rhs, const char* sense, const int64_t* rmatbeg,
               const int32_t* rmatind, const double* rmatval, const char* const* colname,
               const char* const* rowname);

// ---- Appending without coefficients (lp_add_append.cpp) ----
// Appends rows (columns) with the given data, NULL arrays taking defaults;
// names are kept when given or when the problem has names. 1001, 1810.
int lp_append_rows(vrnenv* env, vrnlp* lp, int32_t rcnt, const double* rhs, const char* sense,
                   const double* rngval, const char* const* rowname, int from_api);
int lp_append_cols(vrnenv* env, vrnlp* lp, int32_t ccnt, const double* obj, const double* lb,
                   const double* ub, const char* xctype, const char* const* colname);
// What an addition may change beyond the appended entries, noted before it.
struct LpAddMark {
  int32_t cols;        // column count before
  int32_t rows;        // row count before
  int32_t type;        // problem type before
  bool colnames;       // the parts that existed before
  bool rownames;
  bool ctype;
  bool rngval;
};
LpAddMark lp_add_mark(const vrnlp* lp);
// Removes the columns and rows appended since mark, which hold no
// coefficients, and frees the parts that did not exist then: the problem is
// as it was at the mark (range columns and slack list to be built again).
void lp_remove_appended(vrnenv* env, vrnlp* lp, const LpAddMark& mark);

// ---- Placing coefficients (lp_place_*.cpp) ----

// End of column j's entries.
inline int64_t lp_col_end(const vrnlpdata* d, int32_t j) { return d->matbeg[j] + d->matcnt[j]; }
// Stored form of a new coefficient a of row i and column j: divided by the
// factors of a scaled model (a new row's or column's own factor is 1).
inline double lp_stored_coef(const vrnlpdata* d, int32_t i, int32_t j, double a) {
  if (d->rowscale_act != nullptr && d->colscale_act != nullptr) {
    return a / (d->rowscale_act[i] * d->colscale_act[j]);
  }
  return a;
}
// The in-place fit test for rcnt new rows with nzcnt coefficients.
bool lp_rows_fit_in_place(const vrnlp* lp, int32_t rcnt, int64_t nzcnt, const char* sense,
                          const int64_t* rmatbeg, const int32_t* rmatind);
// Coefficients of the rcnt rows appended at first_row. In place (after the
// fit test) they go into the gaps; otherwise every column is laid out again
// with the spare room spread evenly. 0, or the reservation's status with
// nothing written.
int lp_insert_row_nonzeros(vrnenv* env, vrnlp* lp, int32_t first_row, int32_t rcnt,
                           int64_t nzcnt, const int64_t* rmatbeg, const int32_t* rmatind,
                           const double* rmatval, int in_place);
// Coefficients of the ccnt columns appended at first_col (the last columns).
int lp_place_new_col_nonzeros(vrnenv* env, vrnlp* lp, int32_t first_col, int32_t ccnt,
                              int64_t nzcnt, const int64_t* cmatbeg, const int32_t* cmatind,
                              const double* cmatval);
// count new single coefficients at positions not stored yet; a position given
// twice keeps the later value.
int lp_merge_pending_nonzeros(vrnenv* env, vrnlp* lp, int64_t count, const int32_t* rowlist,
                              const int32_t* collist, const double* vallist);
// Triplets over any positions: a stored coefficient is replaced (removed for
// a zero), the others are merged in; the last triplet of a position wins.
int lp_apply_triplets(vrnenv* env, vrnlp* lp, int64_t count, const int32_t* rows,
                      const int32_t* cols, const double* vals);
// Start corrections after coefficients of new columns (rows) were placed:
// reduced costs of the stored duals, slacks of the stored primal values.
void lp_update_dj_new_cols(vrnenv* env, vrnlp* lp, int32_t first_col);
void lp_update_slacks_new_rows(vrnenv* env, vrnlp* lp, int32_t first_row);
