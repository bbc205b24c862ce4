// The objective-free presolve start of the primal simplex: with the
// objective set to zero every feasible basis is optimal, so a primal solve
// of the presolved problem is a cheap search for a feasible start, which is
// then mapped back to the problem and solved from with the real objective.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// The point the activity test measures rows at, for a column with bounds
// [lb, ub] (infinite at +-1e20): the finite bound nearer zero (lb when it is
// finite, except ub when lb < 0 and ub <= -lb), ub when only ub is finite,
// 0 for a free column.
double spx_objfree_reference(double lb, double ub);

// Whether the attempt looks worth it: at least 2000 rows, a nonzero
// objective, a singleton or lock-free column, and rows that the reference
// point violates by more than VRN_PARAM_EPRHS. 0 with *worth set (1 go on,
// 0 nothing to do), or 1001 with *worth 0.
int spx_objfree_precheck(vrnenv* env, vrnlp* lp, int* worth);

// The attempt itself (hidden parameter 1097: 0 runs the pre-check first,
// any other value skips it). *pricing, *aborted and *itcnt receive what the
// nested primal solve left; *produced becomes 1 when the problem received a
// start (the caller sets it to 0). The problem's objective and the
// parameters the call sets are back on every way out, and the presolve
// information is freed. 0 (presolve outcomes that end the attempt included)
// or an error.
int spx_objective_free_presolve(vrnenv* env, vrnlp* lp, int* pricing, int* aborted, int64_t* itcnt,
                                double* markowitz, int* produced);
