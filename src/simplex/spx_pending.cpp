// Operations of the simplex iteration loops that the kit calls but that are
// not part of the library yet. Each answers as an empty slot does: 1811 for
// a status; the objective recomputations give NaN, which passes no progress
// test, so a stall ends in the 1811 of the recomputation that follows it;
// the key refresh has no keys to refresh while no pricing engine exists.
// Each definition leaves this file when its real one is written.
#include <math.h>

#include "simplex/simplex.h"
#include "solution/solution.h"

double spx_primal_infeas_sum(vrnlp*, int, int, detclock*) { return NAN; }

double spx_dual_infeas_sum(vrnlp*, int, int, detclock*) { return NAN; }

int spx_primal_pricing_switch(vrnenv*, vrnlp*) { return core_not_built(); }

int spx_dual_recompute(vrnenv*, vrnlp*) { return core_not_built(); }

// Needs the factor engine's backward solve.
int spx_duals_from_basic_costs(vrnlp*) { return core_not_built(); }
int spx_refresh_duals_after_updates(vrnlp*) { return core_not_built(); }
