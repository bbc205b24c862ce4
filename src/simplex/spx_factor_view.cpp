// What the simplex reads of the basis factor beyond its solves: the updates
// since the last refactorisation, and the move to the extended copies after
// a singular basis.
#include "factor/factor.h"
#include "problem/lp_parts.h"
#include "simplex/spx_phase.h"

int32_t spx_factor_updates(const vrnlp* lp) {
  return lp->factor != nullptr ? factor_get_update_count(lp->factor) : 0;
}

// A repaired singular basis continues in the extended copy of the same
// start width (the refactorisations call this unless internal parameter
// 1093 forbids the move).
int spx_factor_to_extended(vrnenv* env, vrnlp* lp) { return factor_switch_extended(env, lp); }
