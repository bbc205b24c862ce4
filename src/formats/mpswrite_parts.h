// The parts of a model beyond the linear one as the MPS writer puts them
// into the file: the rows of quadratic constraints, indicator constraints,
// user cuts and lazy constraints gathered column-wise, and the sections
// QMATRIX, QCMATRIX, INDICATORS, PWLNAM and PWLCON.
#pragma once

#include <stdint.h>

#include "formats/mpswrite.h"
#include "formats/mpswrite_blocks.h"

struct vrnlp;

// The four further row classes of lp (kMpsRowKinds records, in mpsrowkind
// order) over its cols columns, names left NULL; arrays from own. A column
// that holds one row twice gets one entry with the sum, since the reader
// refuses a repeated row within a column. 0 or 1001.
int mpsparts_gather_rows(const vrnlp* lp, int32_t cols, mpsblocks* own, mpsrowclass* out);

// QMATRIX: the stored quadratic objective in full, as stored (a
// maximisation keeps its sense in OBJSENSE); nothing when no column has
// an entry.
void mpswrite_qmatrix(mpswriter* w, const vrnlp* lp, char* const* colnames);

// One QCMATRIX section per quadratic constraint, its terms as a symmetric
// matrix: a product term q x_a x_b becomes q/2 at (a, b) and at (b, a).
// Work arrays from own (1001 in w->status when they cannot be had).
void mpswrite_qcmatrix(mpswriter* w, const vrnlp* lp, char* const* qcnames,
                       char* const* colnames, mpsblocks* own);

// INDICATORS when lp has a general-constraint store: kind, row, indicator
// column and active value of every indicator constraint.
void mpswrite_indicators(mpswriter* w, const vrnlp* lp, char* const* indnames,
                         char* const* colnames);

// PWLNAM and PWLCON when lp has piecewise-linear constraints: the columns
// and outer slopes of each, then its breakpoints; numbers in the long form.
void mpswrite_pwl(mpswriter* w, vrnlp* lp, char* const* pwlnames, char* const* colnames,
                  mpsblocks* own);
