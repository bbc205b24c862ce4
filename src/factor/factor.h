// The basis factor engine: what other folders call. A problem owns at most
// one factor record (vrnlp::factor); every entry point reads the record's two
// copy flags and runs the copy they name (A: double values, 64-bit starts;
// B: double values, 32-bit starts, the default). Copies C and D (extended
// values) are not built: choosing them answers 1811.
//
// Statuses: 0; 1001 out of memory; 1256 no acceptable pivot (singular); 1258
// no factor; 9000 no memory for the dense kernel; 9009 Markowitz threshold
// too small (growth or pivot ratio); 9023 a file would not fit the copy's
// starts. 9000, 9009 and 9023 are answered by the driver.
#pragma once

#include <stdint.h>

#include "factor/factor_record.h"

struct vrnenv;
struct vrnlp;
struct detclock;

// Copy A's record. Records of the other copies share its leading fields
// (vrnfactorhead and the dimension); code that does not know the copy reads
// only those.
struct vrnfactor : varno::FactorRec<varno::FactorCopyA> {};

// The copy flags of the problem's record; without a record, hidden
// parameter 1093 > 0 chooses extended values and 1133 > 0 64-bit starts.
// Either output may be NULL.
void factor_variant_flags(vrnenv* env, const vrnlp* lp, int* extended, int* narrow);

// Creates the problem's record in the copy the flags choose (the record's
// own flags when one exists), or resets it; the keep path (a valid factor
// and VRN_PARAM_ADVIND nonzero) only resizes the update file. 0, 1001, or
// 1811 for a copy that is not built.
int factor_select_create(vrnenv* env, vrnlp* lp);
// Creation in a named copy (frees a record of another copy first).
int factor_create(vrnenv* env, vrnlp* lp);    // copy A
int factor_create_b(vrnenv* env, vrnlp* lp);  // copy B

// Freeing and invalidation, dispatched by the record's flags; a problem
// without a record is left alone (declared for the problem object in
// problem/lp_parts.h as well).
void factor_free(vrnenv* env, vrnlp* lp);
void factor_invalidate(vrnlp* lp);
void factor_mark_second_valid(vrnlp* lp);

// The LU core of one basis list (the first procedure), in the copy of the
// problem's existing record: list holds `count` variables (structural,
// range, slack or artificial); *work receives a block the core allocates
// when count > m (freed at entry, freed by the caller); *rowcover and
// *colkeep receive the row-cover and column-keep marks; u the Markowitz
// threshold, tol the absolute pivot tolerance, growth the growth limit (0:
// no test); analysis nonzero stops after the elimination; mask (per row,
// may be NULL) restricts the rows; ratio (may be NULL) receives the pivot
// ratio instead of the ratio test; fill_col and fill_row are the file fill
// factors (in/out). Statuses as above, 1258 when the problem has no record.
int factor_lu_core(vrnenv* env, vrnlp* lp, const int32_t* list, int32_t count, void** work,
                   int32_t** rowcover, double u, double tol, double growth, int32_t** colkeep,
                   int analysis, const int32_t* mask, double* ratio, double* fill_col,
                   double* fill_row);

// Debug invariant check of the problem's record: work vectors and marks
// zero, heap empty, permutations mutual inverses, file bounds; with
// `product` also L*U = P*B*Q against the basis list (relative tolerance
// 1e-13; head may then not be NULL). 0 when everything holds, else 1 with a
// description in msg (size bytes, may be NULL).
int factor_debug_check(const vrnlp* lp, const int32_t* head, int product, char* msg, int size);
