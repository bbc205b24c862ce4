// The pivot row alpha_r = rho_r' [A | L] over the nonbasic variables and
// the reduced costs d = c - pi' [A | L] with pi = c_B' B^-1, both through
// the row-wise copy (simplex/rowmat.h); the signed costs that serve as c
// there and as pricing keys; the release of temporary rejections.
//
// Signed costs, per variable j < N with objective sense s and cost c_j:
// 1e37 when j is basic or has a non-zero work flag, else s c_j, negated at
// the upper bound (status 2). The reduced costs formed from them come out
// oriented: a stored d below minus the tolerance means dual infeasible for
// every non-free nonbasic variable, and basic or flagged variables get a
// huge d that no pricing offers. Two copies exist: the dual state's (from
// its working costs) and the primal pricing record's (from the objective; 0
// in primal phase 1 and for the logicals).
//
// spx_compute_pivot_row, spx_refresh_signed_cost and spx_dual_reset_ratio_keys
// are declared with the kit (simplex.h).
#pragma once

#include <stdint.h>

struct vrnlp;
struct vrnidxvec;
struct vrnsvec;
struct vrnrowmat;
struct detclock;

// Marker of an exact cancellation in the sparse ways: the index stays
// listed once, with this value.
constexpr double kPivotRowCancelled = 1e-75;

// As spx_compute_pivot_row in double only. In the dense ways the indices
// below k come first (they do in increasing order) and their number goes to
// *first (-1 in the sparse ways); with total, the lengths of all rows of rho
// are added to it.
void spx_compute_pivot_row_split(int32_t k, vrnidxvec* out, const vrnsvec* rho,
                                 const vrnrowmat* rm, const int32_t* status, int32_t* first,
                                 int64_t* total, detclock* ticks);
// pi := B^-T c_B (the solution's basic costs, factor copy in force), then
// d := costs - pi' [A | L] over the N variables (costs NULL: 0; the full
// form needs them). Basic and taken-out variables keep their cost. The
// factor and the row-wise copy must be valid.
void spx_compute_pi_d(vrnlp* lp, double* pi, double* d, const double* costs, detclock* ticks);
// d := costs (or 0) - sum of y_i times row i of an explicit row-wise matrix,
// over n variables.
void spx_compute_d_from_rows(int32_t n, double* d, const double* costs, const vrnsvec* y,
                             const int64_t* starts, const int64_t* ends, const int32_t* index,
                             const double* value, detclock* ticks);
// The primal pricing record's signed costs refilled (nothing without one).
void spx_primal_reset_signed_costs(vrnlp* lp, detclock* ticks);
// The primal pricing record's signed-cost array (devex, full, steepest
// edge, the first that exists), or NULL.
double* spx_primal_signed_costs(const vrnlp* lp);
// Every rejection mark 33 cleared: variables of the primal side (their
// signed costs refreshed), basis positions of the dual side; nothing and no
// work when no mark is counted.
void spx_unreject_columns(vrnlp* lp, detclock* ticks);
