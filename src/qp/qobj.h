// The quadratic objective of a problem: the record that holds the symmetric
// matrix Q of the term 1/2 x'Qx, the operations that build, install, copy,
// read and change it, and its upkeep when columns are deleted. The objective
// is c'x + 1/2 x'Qx: every evaluation multiplies x'Qx by 0.5.
//
// Storage. General form: Q column-wise with both triangles; every column's
// entries lie at qmatbeg[j] .. qmatbeg[j]+qmatcnt[j]-1 in ascending row order,
// a mirror (j,i) for every (i,j) with the same value, starts never decreasing,
// the room between a column's end and the next start free slack. Diagonal
// form: only qdiag exists. In both forms qdiag[j] is Q(j,j) and qcols lists,
// ascending, the columns with entries (diagonal form: a nonzero diagonal).
//
// The record covers the problem's first qncols columns; columns appended to
// the problem later have no quadratic entries until a coefficient change
// reaches them, so appending columns needs no upkeep here. Q is never held
// scaled: a scaled problem is unscaled before Q is installed, and problems
// with a quadratic objective are not scaled.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnqdata;

struct vrnqmatrix {
  int64_t nzcap;     // entries qmatind/qmatval can hold; 0 in diagonal form
  int64_t* qmatbeg;  // qncols column starts; NULL in diagonal form
  int32_t* qmatcnt;  // qncols column counts; NULL in diagonal form
  int32_t* qmatind;  // nzcap row indices; NULL in diagonal form
  double* qmatval;   // nzcap values; NULL in diagonal form
  double* qdiag;     // qncols diagonal values, both forms
  int32_t nqcols;    // columns listed in qcols
  int64_t qnnz;      // stored entries (diagonal form: nonzero diagonal values)
  int64_t qoffnnz;   // stored nonzero off-diagonal entries, both mirrors counted
  int32_t qisdiag;   // 1 in diagonal form
  int32_t* qcols;    // qncols slots, nqcols used: the columns with entries, ascending
  int32_t* qcolpos;  // qncols: position of each column in qcols, or -1
  int32_t qncols;    // columns the arrays cover
};

// ---- Building detached records (qobj_build.cpp) ----

// A record holding Q given column-wise over ncols columns (starts, counts,
// rows, values; the caller's arrays are only read). Zero values are dropped,
// every column's start is kept, the capacity is the larger of
// VRN_PARAM_QPNZREADLIM and the end of the last column, every column is
// sorted by row, and symmetry is checked: a missing or different mirror
// prints 5012 and gives -5012. A matrix whose columns hold at most their own
// diagonal entry ends in diagonal form. 0, 9021 (capacity 0), -5012, 1001;
// *out is NULL on failure.
int qp_build_general(vrnenv* env, int32_t ncols, const int64_t* beg, const int32_t* cnt,
                     const int32_t* ind, const double* val, vrnqdata** out);
// A diagonal-form record with the ncols values of diag. 0 or 1001.
int qp_build_diag(vrnenv* env, int32_t ncols, const double* diag, vrnqdata** out);
// An independent copy of source (NULL gives NULL). 0 or 1001.
int qp_clone_record(vrnenv* env, const vrnqdata* source, vrnqdata** out);
// Frees a detached record and clears *q; NULL does nothing.
void qp_record_free(vrnenv* env, vrnqdata** q);

// Replaces lp's quadratic objective by *q (NULL removes it), taking the
// record; invalidates with change kind 26 and recomputes the problem type.
// Never fails.
void qp_attach(vrnenv* env, vrnlp* lp, vrnqdata** q);

// ---- Bookkeeping shared by the operations (qobj_build.cpp) ----

// Derives qcols, qcolpos, qdiag, qnnz, qoffnnz and the form from the column
// arrays (general form) or from qdiag (diagonal form); general arrays that
// turn out diagonal are freed.
void qp_derive_q(vrnenv* env, vrnqmatrix* m);
// Inserts col (not listed yet) into qcols at its ascending place.
void qp_qcols_insert(vrnqmatrix* m, int32_t col);
// Removes col (listed) from qcols.
void qp_qcols_remove(vrnqmatrix* m, int32_t col);
// Removes the entry at position pos of column col; its slot becomes slack.
void qp_col_remove_entry(vrnqmatrix* m, int32_t col, int64_t pos);
// Position of row in column col (general form), or -1.
int64_t qp_find_entry(const vrnqmatrix* m, int32_t col, int32_t row);

// ---- Interface cores (qobj_cores.cpp, qobj_chg.cpp) ----

// Install Q from column arrays (VRNcopyquad) or a diagonal (VRNcopyqpsep)
// over the problem's columns. The problem's old Q is dropped first; on
// failure the problem is left without Q. The type is recomputed on every way
// out. Statuses of the flush, the data check, 9021, -5012, 1001.
int qp_copy_quad(vrnenv* env, vrnlp* lp, const int64_t* qmatbeg, const int32_t* qmatcnt,
                 const int32_t* qmatind, const double* qmatval);
int qp_copy_qpsep(vrnenv* env, vrnlp* lp, const double* qsepvec);
// Stored entries / columns with quadratic entries; 0 without Q. A failed
// flush gives 0 with its status in *status (optional).
int64_t qp_num_qpnz(vrnenv* env, vrnlp* lp, int* status);
int32_t qp_num_quad(vrnenv* env, vrnlp* lp, int* status);
// Q(i,j) into *coef. 1200 for an index outside the columns.
int qp_get_coef(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, double* coef);
// Columns begin..end (checked here under "VRNgetquad": 1200) column-wise into
// the optional arrays; space entries at most. *nzcnt = min(space, entries),
// *surplus = space - entries, 1207 when negative (the first space entries
// delivered). 1009 for an invalid problem.
int qp_get_quad(vrnenv* env, vrnlp* lp, int64_t* nzcnt, int64_t* qmatbeg, int32_t* qmatind,
                double* qmatval, int64_t space, int64_t* surplus, int32_t begin, int32_t end);
// Sets Q(i,j) and Q(j,i) to value; creates an empty Q when there is none
// (9021 when VRN_PARAM_QPNZREADLIM is 0). Indices must lie within the
// problem's columns after the flush (1200). 1001 leaves Q unchanged.
int qp_chg_coef(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, double value);
// An all-zero Q in diagonal form. 9021 when VRN_PARAM_QPNZREADLIM is 0, 1001.
int qp_create_empty_q(vrnenv* env, vrnlp* lp);
// Gives target a copy of source's Q (a source without Q leaves target
// alone). 0 or 1001 (target then without Q).
int qp_copy_q_from(vrnenv* env, vrnlp* target, const vrnlp* source);

// ---- Upkeep on column deletion (qobj_cols.cpp) ----

// Columns first..last left the problem: they leave Q, later columns and row
// indices move down. Never allocates, never fails.
void qp_del_col_range(vrnlp* lp, int32_t first, int32_t last);
// map[j]: the new index of column j, -1 for a deleted one (one entry per
// column the problem had).
void qp_del_cols_set(vrnlp* lp, const int32_t* map);
