// The dual simplex between two returns to its driver: choose a leaving row
// and an entering variable, test the pivot, change the basis, and at the end
// of a phase decide between more iterations, a phase change, optimality
// (status 1), unboundedness (2) or infeasibility (3); with the defences
// against degenerate and ill-conditioned bases (row rejection, pivot
// tolerance halving, a forced pivot on the best rejected row, a raised
// Markowitz threshold, chance refactorisations, tolerance refits and the
// verification of an infeasibility the ratio test claims).
//
// Entry for a driver: int spx_dual_iterate(vrnenv* env, vrnlp* lp);
// Before the first call: the solution record of kind 2 with a valid basis
// and lp->status 0; the work record (lp_work_init; obj_limit, repair_limit
// set); the dual state (spx_init_dual_state; pricing kind, tolerances
// tol_feas, tol_p1_feas, tol_opt, tol_opt_sec1/2, p1_entry_tol,
// p1_threshold); the row-wise copy (rowmat_build); dynamic rows started
// when they run (dynrows_start, which may change the kind to 5) BEFORE the
// pricing record of the kind (dual_price_setup, 1257 for an unknown kind);
// a factor with pi, d, c_B and the phase decided (spx_dual_recompute), x_B
// solved from the phase's right-hand side (dual_compute_xb) and the norms
// (dual_norms_init); the progress reference (progress_set_reference).
// Then call it until it returns non-zero (an error code) or sets
// lp->status: 1 optimal, 2 unbounded (a feasible basis exists; the ray's
// variable in sol->deciding_var), 3 infeasible, 6 non-optimal (a NaN in
// the solution, or the guard of the choice loop); the indicators are
// measured (spx_dual_measure_feasibility). A return of 0 with status 0
// means one basis change or flip (or a stop before a step passing the
// objective limit with 1017 > 2: the driver then sets status 12). Between
// calls the driver does its per-iteration work: limits (a limit status
// goes through spx_dual_limit_status, which answers 4 during the primal
// feasibility pass), stall_monitor, logs, dual_switch_to_steepest after
// 100 iterations for kind 6, dual_se_choose_update for kind 0. At a status
// 1 with shifts or perturbation in force (lp_has_pricing_state) it removes
// them (perturb_remove_dual), recomputes (spx_dual_recompute,
// dual_compute_xb) and calls again; with dynamic rows it restores every
// row at the end (dynrows_restore_all_count) and iterates again while rows
// came back.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// Direction codes of a leaving basic variable: it must increase to its
// lower bound, or decrease to its upper bound.
constexpr int kDualIncrease = 'I';
constexpr int kDualDecrease = 'D';

// One step: a basis change, a bound flip, or a status (lp->status 1, 2 or
// 3 with the feasibility indicators measured). 0, or an error code.
int spx_dual_iterate(vrnenv* env, vrnlp* lp);
// The leaving position (or -1) and an entering variable phase 1 wants
// moved (or -1); both -1 with 0 and lp->status set: the phase ended.
int spx_dual_select_pivot(vrnenv* env, vrnlp* lp, int32_t* leave, int32_t* enter);
// 0 after a basis change, a bound flip or a status; 9003 when nothing
// changed and the choice must be made again; else an error.
int spx_dual_update(vrnenv* env, vrnlp* lp, int32_t leave, int32_t enter);

// The pivot on leaving position r with direction dir: 0 (basis changed,
// or stopped at the objective limit), 9003 (row rejected), 0 with status 3
// (no entering variable), or an error. *step is the dual step; *bound the
// step bound of a dual superbasic leaving row. The forced form accepts any
// pivot the ratio test offers and skips the stability checks.
int spx_dual_pivot(vrnenv* env, vrnlp* lp, int32_t r, int dir, double* step, double* bound);
int spx_dual_pivot_forced(vrnenv* env, vrnlp* lp, int32_t r, int dir, double* step,
                          double* bound);
int spx_dual_pivot_mode(vrnenv* env, vrnlp* lp, int32_t r, int dir, double* step,
                        double* bound, int forced);
// The side (0 lower, 2 upper) the basic variable at r leaves to, and the
// step bound of a dual superbasic one (1e75 otherwise).
int spx_dual_superbasic_side(const vrnlp* lp, int32_t r, int dir, double* bound);
// Infeasibility and direction of the basic variable at r in the phase.
void spx_dual_leaving_infeas(const vrnlp* lp, int32_t r, int* dir, double* infeas);

// The feasibility indicators as measured now, whatever the status: primal
// 1 when every basic value is within its bounds up to the primal
// feasibility tolerance, dual 1 when every reduced cost is within the dual
// feasibility tolerance; a NaN is a violation. A driver setting a final
// status after the loop (such as 6 for fixed rows still out of bounds)
// takes its indicators from here, never claims a violated side feasible.
void spx_dual_measure_feasibility(vrnenv* env, vrnlp* lp);

// The perturbed working costs of the dual side back to the objective, with
// the signed costs, basic costs, pi and d that follow from them; 0 or 1001.
int spx_perturb_reset_costs(vrnenv* env, vrnlp* lp);
// The status a driver reports when it stops at a limit: while the primal
// feasibility pass runs (phase 1 proved the problem unbounded or
// infeasible) the pass ends, its working costs come back and the answer is
// 4; otherwise status.
int spx_dual_limit_status(vrnenv* env, vrnlp* lp, int status);

// One short line ("Iteration: %5lld   Dual objective     = %20.6f", or the
// phase-1 infeasibility, scaled or not), after the banner at iteration 0
// or 1; one detailed line naming the variables that entered and left (the
// work record's last pivot), after its header at iterations 0 and 1.
void spx_dual_log_short(vrnenv* env, vrnlp* lp);
void spx_dual_log_detail(vrnenv* env, vrnlp* lp);
