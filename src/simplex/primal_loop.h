// The primal simplex iteration: choose an entering variable, recognise the
// end of a phase, run the ratio test and the pivot, and answer numerical
// trouble (rejected candidates, a raised Markowitz threshold,
// refactorisations, re-examined unboundedness). The driver calls
// spx_primal_iterate once per outer pass.
//
// Results: 0 after one iteration or with the problem's status set (1
// optimal, 2 unbounded, 3 infeasible); 9003 inside the loop means "choose
// again" and never leaves spx_primal_iterate; other codes are errors of the
// refactorisation, the pricing set-up or the basis change.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// The loop's entry for the drivers: int spx_primal_iterate(vrnenv* env,
// vrnlp* lp), called once per outer pass. It expects the work record
// (lp_work_init) and a primal solution record, the primal state
// (spx_init_primal_state; its ratio workspace set up with
// ratio_ws_init_primal, its tolerances and phase set), a starting basis
// (spx_install_start_basis), the pricing of the chosen code
// (spx_primal_pricing_setup) and a factored basis with its basic values and
// phase (spx_primal_pricing_check). Before each call the caller polls
// spx_primal_pass_check, in every phase and inside the dual driver too; a
// stop it answers becomes the solution status. Returns 0 after one
// iteration (or a step the objective look-ahead did not take, its
// predicted objective stored) or with lp->status set (1
// optimal, 2 unbounded and found only in phase 2, 3 infeasible, 6 when the
// choose-again rounds run out), else an error to end the pass with.
int spx_primal_iterate(vrnenv* env, vrnlp* lp);
// 0 with *entering (-1 none), or 0 with the status set, or an error.
int spx_primal_select_pivot(vrnenv* env, vrnlp* lp, int32_t* entering);
// 0 after a pivot, 9003 to choose again, or an error.
int spx_primal_update(vrnenv* env, vrnlp* lp, int32_t entering);
// One ratio test and pivot on the work record's entering variable with
// direction 'I' or 'D' and the signed reduced cost d (negative when
// attractive); *obj_change receives the ratio test's objective change. The
// forced form neither checks the pivot nor looks ahead.
int spx_primal_pivot(vrnenv* env, vrnlp* lp, int direction, double* obj_change, double d);
int spx_primal_pivot_forced(vrnenv* env, vrnlp* lp, int direction, double* obj_change, double d);
// Direction and signed d of variable j from its stored reduced cost: 'I' at
// the lower bound, 'D' at the upper, a free or superbasic one by the sign
// of d (d negated when it decreases).
void spx_primal_entering_dj(const vrnlp* lp, int32_t j, int* direction, double* d);
// The step variable j may take before reaching its own other bound (1e75
// when unbounded).
void spx_primal_entering_range(const vrnlp* lp, int32_t j, int direction, double* range);

// The limits of one pass of a primal loop, polled on every pass (both
// phases, inside the dual driver too): the LP callback (code 1, inside the
// environment's critical section), the termination check, the iteration
// limit and the aborted flag (may be NULL). 0 to go on; else the stop: 13
// when the callback asks to stop, an error of the termination check as it
// is, 10 at the iteration limit, the termination code (11, 13, 25, ...), or
// 13 for the aborted flag.
int spx_primal_pass_check(vrnenv* env, vrnlp* lp, int64_t iteration_limit, const int* aborted);

// Sampling of solve costs for the automatic pricing switch: due on every
// 23rd iteration under steepest edge, every 101st under devex, only while
// the pricing parameter was 0.
int spx_primal_sample_due(const vrnlp* lp);
void spx_primal_sample_ftran(vrnlp* lp, double work);
void spx_primal_sample_row(vrnlp* lp, double work, double row_nonzeros);
void spx_primal_sample_btran(vrnlp* lp, double work_a, double work_b);
