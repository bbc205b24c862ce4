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

void spx_refresh_signed_cost(vrnlp*, int32_t) {}

int rowmat_build(vrnenv*, vrnlp*) { return core_not_built(); }

// Needs the factor engine's backward solve.
int spx_duals_from_basic_costs(vrnlp*) { return core_not_built(); }
int spx_refresh_duals_after_updates(vrnlp*) { return core_not_built(); }

// Loop operations the ratio tests and the basis change call. The pivot row
// is the states' row-wise product; until it exists a row handed over empty
// stays empty (the caller then sees no candidate).
void spx_compute_pivot_row(vrnidxvec*, const vrnsvec*, const vrnrowmat*, const int32_t*, int64_t*,
                           detclock*) {}
// The row-wise copy does not exist before its builder does: nothing to
// negate. The right-hand side of the basic values is the states' (its only
// caller here runs once a factor exists, which the states bring).
void rowmat_negate_col(vrnlp*, int32_t, detclock*) {}
void spx_compute_xb_rhs(vrnlp*, double*, detclock*) {}
// The row-wise copy's updates, the pivot row's reduced-cost companion and
// the phase data of the states: until they exist the basis change keeps no
// row-wise copy, and the phase-1 resets and recomputations leave the values
// as they are.
void rowmat_add_col(vrnlp*, int32_t, detclock*) {}
void rowmat_remove_col(vrnlp*, int32_t, detclock*) {}
void rowmat_negate_cols(vrnlp*, int32_t, const int32_t*, int32_t*, detclock*) {}
void spx_column_dj(vrnlp*, int32_t, double*, const double*, detclock*) {}
void spx_compute_neg_ax(vrnlp*, double*, detclock*) {}
void spx_primal_set_phase1_box(vrnlp*, int32_t) {}
void spx_dual_box_status(vrnlp*, int32_t, double) {}
void spx_dual_compute_pi_d(vrnlp*, double*, double*, detclock*) {}
