// Singularity repair of the basis header, and the parts of the simplex
// records the LU driver keeps in step with a refactorisation. They act on
// the problem's records, not on the factor, so one copy serves every copy
// of the engine.
#pragma once

#include <stdint.h>

#include "problem/lp.h"
#include "problem/lp_solget.h"

namespace varno {

// Per-position arrays of the solution record: the basic
// values, the basic costs, and the lower and upper bounds of the basic
// variables; and the simplex iteration count of the optimisation.
inline double* spx_basic_values(vrnspxsoln* s) { return s->xb; }
inline double* spx_basic_costs(vrnspxsoln* s) { return s->cb; }
inline double* spx_basic_lower(vrnspxsoln* s) { return s->lbb; }
inline double* spx_basic_upper(vrnspxsoln* s) { return s->ubb; }
inline int64_t spx_iterations(const vrnspxsoln* s) { return s->counters[VRN_SOLCNT_SIMPLEX]; }

// Keeps the basis columns that received a pivot (in their order, in front)
// and gives every row left without one a new basic variable, in increasing
// row order: its slack, else a range variable of the row, else a new
// artificial; the dropped columns become nonbasic by their bounds. Prints
// what it did on the warning channel under VRN_PARAM_SIMDISPLAY. 0, or 1001
// (before the header changes).
int factor_repair_singular(vrnenv* env, vrnlp* lp, const int32_t* rowcover,
                           const int32_t* colkeep, int repair);

}  // namespace varno
