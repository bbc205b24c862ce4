// Basic data of both simplex sides after a refactorisation or a change of
// statuses, and the phase decision.
//
// Primal side: per basis position the basic variable's cost c_B, bounds in
// force and value x_B, from the working bounds and right-hand side of the
// primal state (the problem's without one); phase 1 minimises the sum of
// infeasibilities with costs -1, 0, +1 and boxes around the violated bound,
// phase 2 the objective.
//
// Dual side: c_B and the basic bounds from the dual state's working costs;
// pi and d from its signed costs; phase 2 when every nonbasic reduced cost
// is dual feasible (the basic values then solve B x_B = b - N x_N), else
// phase 1 on the auxiliary box problem: each infeasible nonbasic variable
// sits at the far end of a unit box (values -1, 0, +1) and x_B solves
// B x_B = -N v.
//
// Singular bases: a factorisation that repaired the basis (9002) counts as
// success here; the statuses changed, so the data is reloaded and the phase
// decided again. The declarations the kit shares are in simplex.h
// (spx_compute_xb_rhs, spx_load_cb_primal, spx_primal_set_phase,
// spx_load_cb_dual, spx_dual_set_phase, spx_compute_neg_ax,
// spx_primal_infeas_sum, spx_dual_infeas_sum, spx_dual_recompute).
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct detclock;

// Updates of the factor since its last refactorisation (0 without one), in
// the copy its flags name.
int32_t spx_factor_updates(const vrnlp* lp);
// Moves the factor to its copy with extended values (refactorised next): 0
// or 1001.
int spx_factor_to_extended(vrnenv* env, vrnlp* lp);

// ---- primal side ----

// Refactorises with the singular-basis retry and solves the basic values;
// after a repair the phase is decided again and the progress reference
// renewed. 0 or the factorisation's error.
int spx_refactor_primal(vrnenv* env, vrnlp* lp);
// Phase-1 cost and box of basis position i from its value (tolerance: the
// state's second secondary feasibility tolerance).
void spx_primal_set_phase1_box(vrnlp* lp, int32_t i);
// 1 when no basic value violates its bounds by more than tol.
int spx_primal_is_feasible(double tol, vrnlp* lp, detclock* ticks);
// Reduced costs of the primal side from the solution's pi into d (see the
// candidates-only flag in the implementation's comment).
void spx_primal_compute_dj(vrnlp* lp, double* d, int candidates_only, detclock* ticks);

// ---- dual side ----

// Refactorises on the dual side (singular-basis retry, signed costs and c_B
// reloaded after a repair), recomputes pi and d, and after a repair decides
// the phase again. 0 or the factorisation's error; 9002 never leaves it.
int spx_refactor_dual(vrnenv* env, vrnlp* lp);
// As spx_dual_set_phase; on a fall-back from phase 2 (keep 0) the phase-1
// entry tolerance tightens one step while above 1e-13, else the dual
// feasibility tolerance loosens one step, and the entry tolerance becomes
// the phase-1 threshold.
int spx_dual_reset_phase(vrnenv* env, vrnlp* lp, int keep, double tol);
// b - N x_N into the work vector; phase 2 without a scan.
void spx_dual_enter_phase2(vrnlp* lp, detclock* ticks);
// 1 when every nonbasic reduced cost is dual feasible within tol.
int spx_dual_is_feasible(vrnlp* lp, detclock* ticks, double tol);
// Phase-1 box position and value of variable j with the given threshold.
void spx_dual_box_status(vrnlp* lp, int32_t j, double threshold);
// Cost-shift change counter zeroed, then pi and d from the signed costs
// (the row-wise copy must be valid).
void spx_dual_compute_pi_d(vrnlp* lp, double* d, double* pi, detclock* ticks);
// Work vector -= t times working column j.
void spx_sub_column_from_work(vrnlp* lp, int32_t j, detclock* ticks, double t);
