// Queries of the piecewise-linear constraints a problem holds among its
// general constraints. A problem without a general-constraint store holds
// none: the count is 0, every index is out of range, no name is found and
// there are no names to copy.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// Number of piecewise-linear constraints; 0 without a problem or a store.
int32_t gc_num_pwl(vrnenv* env, vrnlp* lp);

// Constraint index: result and argument columns, the slopes before the first
// and after the last breakpoint, the breakpoint count and the breakpoints
// (every output optional). surplus = space - count and the count are stored
// in every case (space and 0 after a failed index check); a short space
// gives 1207 with the arrays untouched. 1200 for an index outside the
// constraints (printed naming VRNPgcGetData when a store exists).
int gc_get_pwl(vrnenv* env, vrnlp* lp, int32_t index, int32_t* rescol, int32_t* argcol,
               double* preslope, double* postslope, int32_t* nbreaks, double* x, double* y,
               int32_t space, int32_t* surplus);

// Index of the constraint named utf8: 0, or -1 and 1210 (also without a
// store). Pending additions are flushed first.
int gc_get_pwlindex(vrnenv* env, vrnlp* lp, const char* utf8, int32_t* index);

// The UTF-8 name of one constraint with its terminator into buf (size bytes;
// 0 only measures): 0, 1207 when short; 1219 when the constraints carry no
// names; 1200 for an index outside them, printed naming VRNgetpwlname.
int gc_get_pwlname(vrnenv* env, vrnlp* lp, char* buf, int64_t size, int64_t* surplus,
                   int32_t index);
