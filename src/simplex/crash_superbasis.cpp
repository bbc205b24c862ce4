// Superbasis crashes from a primal or a dual start. Both assemble their
// basis with the candidate-list factorisation, which the factor engine does
// not have yet: until it does they answer as an empty slot, without
// touching the start, so that the installation goes on to the next source.
#include "simplex/crash.h"
#include "solution/solution.h"

int spx_crash_primal_superbasis(vrnenv*, vrnlp*, int32_t*, int32_t*) { return core_not_built(); }

int spx_crash_dual_superbasis(vrnenv*, vrnlp*, int32_t*, int32_t*) { return core_not_built(); }
