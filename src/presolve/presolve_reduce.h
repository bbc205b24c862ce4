// The finish of a presolve run: summary lines, release of the working
// arrays, and the reduced problem (or its dual) built from the record.
#pragma once

#include <stdint.h>

#include "presolve/presolve.h"

struct vrnenv;
struct vrnlp;

// True when column j goes to the reduced problem: a count >= 0, or an SOS
// member (flags 0xe00) while sos is set.
bool presolve_col_kept(const int32_t* col_cnt, const uint32_t* col_flags, bool sos, int32_t j);
// Resizes the record's existing column arrays to ncols, row arrays to nrows
// and nonzero arrays to nnz entries (0 counts as 1); drops the name indexes.
// 0 or 1001 at the first failed resize.
int presolve_resize_arrays(vrnenv* env, vrnpresolveinfo* info, int32_t ncols, int32_t nrows,
                           int64_t nnz);
// Rewrites the compacted primal (nrows rows, ncols columns, objective sense
// *sense) as its dual: one row per primal column, one column per primal row
// (bounds from the row-dual bounds) and one per finite non-zero lower bound
// ("z<j>") and finite upper bound ("w<j>"); the sense is negated. 0, 1001 or
// 1012; the record may be partly rewritten on failure.
int presolve_form_dual(vrnenv* env, vrnpresolveinfo* info, int32_t* ncols, int32_t* nrows,
                       double* sense);
// Builds presolved_lp from the finished record of lp (the dual when
// dual_choice is 1): maps filled, arrays handed over. 0 or an error code.
int presolve_build_reduced_problem(vrnenv* env, vrnlp* lp);
// Frees the working arrays presolve no longer needs (the row-wise copy too
// unless keep_rowwise). 0.
int presolve_release_work(vrnenv* env, vrnpresolveinfo* info, int keep_rowwise);
// Frees what the reduced problem and postsolve do not read.
void presolve_release_after_build(vrnenv* env, vrnpresolveinfo* info);
// Summary lines, then the reduced problem, "All rows and columns
// eliminated." (presolved_lp empty), or, when nothing was reduced, "No LP
// presolve or aggregator reductions." and the record freed. 0 or the build's
// status.
int presolve_print_summary(vrnenv* env, vrnlp* lp, vrnpresolveinfo* info);
