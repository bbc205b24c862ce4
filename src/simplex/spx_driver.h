// The simplex drivers and the simplex optimiser frame. A driver prepares the
// records, installs a starting basis, runs an iteration loop inside an outer
// loop (limits, log, LP callback, progress control) and finishes: limits to
// statuses, perturbation removal, one reopening of loosened tolerances, the
// final solution with its unscaled measures, an unscaled restart when the
// scaled optimum is not optimal unscaled (and the way back to scaled), the
// solution saved as the problem's start. The frame is the body of the
// primal and the dual optimiser: it checks the problem, hides rows for the
// call, runs the driver and restores what it changed.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrntimer;
struct detclock;

// Shared argument list of both drivers: iteration counts already spent by
// the caller (simplex, phase 1, degenerate), the caller's timer (may be
// NULL), the pricing choice, the Markowitz threshold (in: to factor with;
// out: the one in force at the end), the caller's aborted flag, the
// permission of one unscaled restart (cleared when given up) and whether to
// factor in the extended copy. 0 with the solution status on the problem
// (limits 10, 11, 13, 25 and contradictory bounds 3 included), or an error:
// 1001, 1257 for an unknown pricing, 1811 while an iteration loop is not in
// the library, the helpers' codes.
int spx_dual_simplex(vrnenv* env, vrnlp* lp, int64_t itcnt, int64_t phase1cnt, int64_t count3,
                     vrntimer* timer, int pricing, double* markowitz, int aborted,
                     int* unscaled_ok, int extended);
int spx_primal_simplex(vrnenv* env, vrnlp* lp, int64_t itcnt, int64_t phase1cnt, int64_t count3,
                       vrntimer* timer, int pricing, double* markowitz, int aborted,
                       int* unscaled_ok, int extended);

// The primal side's limits and tolerances for a pricing choice (work
// record and primal state); its working copies of the bounds and
// right-hand sides; the objective-limit stop of primal phase 2 (status 12,
// 0 or an error of the refactorisation).
void spx_primal_set_limits(vrnenv* env, vrnlp* lp, int pricing);
void spx_primal_load_bounds(vrnenv* env, vrnlp* lp);
int spx_primal_objective_limit(vrnenv* env, vrnlp* lp);

// The primal-type pass of the dual driver on the dual's basis: a primal
// state beside the dual one (pricing -1 .. 4, else 1257), primal iterations
// under the per-pass services (LP callback code 1, limits, objective limit,
// pricing switch, backups, progress, log) until the primal ends or a limit
// stops it, then the variable flags it set cleared and the dual side's
// ratio keys, basic costs, pi and d refreshed. The pass entry frames the
// loop for the dual driver: tolerances, the method code, the primal state
// freed and the dual's right-hand side and row-wise copy restored.
int spx_primal_setup_in_dual(vrnenv* env, vrnlp* lp, int pricing);
int spx_primal_loop_in_dual(vrnenv* env, vrnlp* lp, int64_t iteration_limit, vrntimer* timer,
                            int* aborted);
int spx_primal_pass_in_dual(vrnenv* env, vrnlp* lp, int64_t iteration_limit, vrntimer* timer,
                            int* aborted, int* reopen_count);

// The dual side's tolerances and pricing kind from the parameters; the
// objective-limit stop of dual phase 2 (status 12, 0 or an error of the
// refactorisation); the pricing switches due between iterations.
void spx_dual_set_limits(vrnenv* env, vrnlp* lp, int pricing);
int spx_dual_objective_limit(vrnenv* env, vrnlp* lp);
void spx_dual_pricing_between(vrnenv* env, vrnlp* lp);

// The dual-type pass of the primal driver on the primal's basis: a dual
// state beside the primal one (its pricing kind, 1257 when unknown), dual
// phase-2 iterations under the per-pass services (LP callback code 2,
// limits, objective limit, backups, progress, log) until the dual phase
// ends or a limit stops them (the limit becomes the status). The pass
// entry frames the loop for the primal driver: the primal pricing records
// put aside meanwhile, the method code, the dual state freed and the
// primal's right-hand side and weights restored.
int spx_dual_setup_for_primal(vrnenv* env, vrnlp* lp, int pricing);
int spx_dual_loop_in_primal(vrnenv* env, vrnlp* lp, int64_t itcnt, int64_t iteration_limit,
                            vrntimer* timer, int* aborted);
int spx_dual_pass_in_primal(vrnenv* env, vrnlp* lp, int64_t itcnt, int64_t iteration_limit,
                            vrntimer* timer, int* aborted, int* reopen_count);

// Limit codes 10, 11, 13 and 25 become the solution status (result 0) with
// the feasibility indicators of the phase; any other code is returned.
int spx_dual_status_from_limit(vrnlp* lp, int code);
int spx_status_from_limit(vrnlp* lp, int code);

// Once per call (*count 0) and only without an error: tolerances loosened
// during the solve go back to the parameters and the status to 0; 1 when
// they did (the solve iterates again), else 0.
int spx_dual_reopen_tolerances(vrnenv* env, vrnlp* lp, int* count, int error);
int spx_primal_reopen_tolerances(vrnenv* env, vrnlp* lp, int* count, int error);

// After a solve whose singular-basis repairs kept variables out of the
// pricing (the primal side's dropped columns, the dual side's fixed rows):
// they come back and are checked against optimality, with messages when
// SIMDISPLAY is on. 1 when violations send the solve back to iterating (the
// first time in a call, counted in *attempts); otherwise 0, with status 6
// for violations after that attempt; a negative value is an error of the
// multipliers' solve.
int spx_primal_check_dropped(vrnenv* env, vrnlp* lp, int* attempts);
int spx_dual_check_fixed_rows(vrnenv* env, vrnlp* lp, int* attempts);

// Reduced costs of the final basis: zero for the basic variables; for the
// fixed columns taken out, zero (flag 1) or, for those at a bound (flag 0),
// |c*sense - pi'a_j| with the status of the bound that sign asks for.
void spx_finish_reduced_costs(vrnlp* lp, double* dj, int flag, detclock* ticks);

// The most negative sign-normalised reduced cost of a nonbasic variable
// (free and superbasic ones by magnitude; fixed columns taken out skipped)
// in the solution's reduced costs; 0 when none is negative.
double spx_worst_dual_infeasibility(const vrnlp* lp);

// The dual side's multipliers and reduced costs afresh from the factor,
// the basic costs loaded first when they are not.
void spx_dual_fresh_pi_d(vrnlp* lp, detclock* ticks);

// Basic values of the dual side's current phase from the factor.
int spx_dual_compute_primal_values(vrnlp* lp, detclock* ticks);

// Presolve of a problem for the optimiser of method (1 primal, 2 dual).
// The simplex reaches the presolve driver only once postsolve can map the
// reduced problem's solution back: until then kPostsolveBuilt is false and
// spx_presolve_call takes the stand-in, which attaches no presolve
// information and answers 0, so every caller goes on with the original.
constexpr bool kPostsolveBuilt = false;
int spx_presolve_standin(vrnenv* env, vrnlp* lp, int method);
int spx_presolve_call(vrnenv* env, vrnlp* lp, int method);

// The frame. mode 1 primal, 2 dual (13, Benders, answers 1811 until the
// Benders optimiser exists). timer may be NULL or invalid (none).
int spx_lp_optimize(vrnenv* env, vrnlp* lp, int mode, vrntimer* timer);
// The solve of the original problem at the end of the frame: the driver
// of the mode with the frame's pricing and Markowitz threshold. When the
// start came from a presolved solve (uncrushed) and a primal solve with
// devex pricing ran out of memory, one more primal solve with partial
// pricing follows, from the basis the first kept.
int spx_frame_final_solve(vrnenv* env, vrnlp* lp, int mode, vrntimer* timer, int pricing,
                          double* markowitz, int uncrushed);
// 1 unless the problem's status is unbounded (2) or infeasible (3) and the
// ray (after a dual run the Farkas multipliers) the interface hands out fail
// to prove it on the user's unscaled model; 0 then, and for an infeasible
// answer of a primal run (no multipliers to show) whose final basis misses
// feasibility by less than a thousand feasibility tolerances.
int spx_verdict_holds(vrnenv* env, vrnlp* lp);
// At most two steps of iterative refinement of the basic values on the
// current factor, taken while the residual of B x_B = b - N x_N exceeds 1e-9
// in the user's units (w->vec and w->row_scratch are overwritten).
void spx_refine_basic_values(vrnlp* lp, detclock* ticks);
// Body-table entries: pass is the caller's timer or NULL.
int spx_primopt_entry(vrnenv* env, vrnlp* lp, void* pass);
int spx_dualopt_entry(vrnenv* env, vrnlp* lp, void* pass);
