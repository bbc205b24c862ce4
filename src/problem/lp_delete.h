// Deleting rows and columns of a problem: ranges and marked sets. Every
// structure that refers to row or column numbers follows the deletion: the
// model arrays, the column-wise matrix, the start (statuses, values, primal
// and dual norms), the name stores, the range columns and slack list, the
// column types, the protected-column list and the values annotations keep
// per row and per column.
//
// Renumbering rule for a range first .. last (k = last - first + 1): an index
// below first stays, an index above last decreases by k, an index inside is
// deleted. A set deletion maps through a new-index array: marks equal to 1
// delete, any other value keeps; kept entries are numbered 0, 1, ... in their
// old order and deleted ones become -1.
//
// The indicator store does not exist in this library yet and cannot be
// renumbered: a problem holding one is refused with 1811 before anything
// changes, so no part is ever left pointing at the wrong row or column.
#pragma once

#include "problem/lp.h"

// Range deletions of stored rows (columns) with 0 <= first <= last < count;
// the caller has checked the range and flushed pending additions. They
// cannot fail.
void lp_delete_row_range(vrnenv* env, vrnlp* lp, int32_t first, int32_t last);
void lp_delete_col_range(vrnenv* env, vrnlp* lp, int32_t first, int32_t last);

// Renumbers the parts kept beside the model data (annotation values, sets,
// general constraints) for a deletion of rows (rows 1) or columns (rows 0):
// a range, or a marked set through its new-index array; a column deletion
// frees the user cuts and lazy constraints. They cannot fail.
void lp_delete_parts_range(vrnenv* env, vrnlp* lp, int rows, int32_t first, int32_t last);
void lp_delete_parts_marked(vrnenv* env, vrnlp* lp, int rows, const int32_t* map);

// 1811 when the problem holds a part that a deletion of rows (rows 1) or
// columns (rows 0) could not renumber; 0 otherwise.
int lp_check_deletable(const vrnlp* lp, int rows);

// The cores of the interface: pending additions flushed first (its status
// returned), then the range checked (1200 outside the stored rows/columns;
// last < first deletes nothing) and deleted. 1811 as above.
int lp_delrows(vrnenv* env, vrnlp* lp, int32_t first, int32_t last);
int lp_delcols(vrnenv* env, vrnlp* lp, int32_t first, int32_t last);

// Set forms: delstat has one entry per row (column) after the flush and
// receives the new indices. 1001 when the new-index array cannot be had,
// 1811 as above; on failure nothing is changed, delstat included.
int lp_delsetrows(vrnenv* env, vrnlp* lp, int32_t* delstat);
int lp_delsetcols(vrnenv* env, vrnlp* lp, int32_t* delstat);

// Removes every name of rows, columns, objectives, quadratic constraints,
// SOS and general constraints (the stores are freed) and the names kept
// with the MIP starts; the problem name stays. Pending additions flushed
// first.
int lp_delnames(vrnenv* env, vrnlp* lp);
