// What the simplex reads of the basis factor beyond its solves: the updates
// since the last refactorisation, and the move to the extended copies after
// a singular basis.
#include "factor/factor.h"
#include "problem/lp_parts.h"
#include "simplex/spx_phase.h"

int32_t spx_factor_updates(const vrnlp* lp) {
  return lp->factor != nullptr ? factor_get_update_count(lp->factor) : 0;
}

// The copies with extended values are not in the library yet: the move
// answers "not built" (1811), and the refactorisations then keep a repaired
// basis in double precision, as they do when internal parameter 1093 forbids
// the move.
int spx_factor_to_extended(vrnenv*, vrnlp*) { return 1811; }
