// The seam between the simplex drivers and iteration loops and the simplex
// support kit beneath them: every operation one side calls of the other is
// declared here once, under one name and one argument order. The kit holds
// the working matrix with its logical and artificial columns, fixed-column
// removal, the tolerance rules, pricing candidate lists and sparsity weights,
// primal norms, perturbation and shifting, and the stall monitor; the loops
// hold the states' set-up, pricing engines, ratio tests, basis change and
// recomputations. Declarations marked "loops" or "later" are not in the
// library yet; those the kit itself calls answer from simplex/spx_pending.cpp
// until they are (1811, as an empty slot does). The sparse containers are in
// sparse/sparse.h, the records of the states and of the kit in
// simplex/spx_records.h. Basis-factor operations (factorisation, solves,
// update) are the factor engine's and are declared only by its own header.
//
// Aliases. The iteration loops' design knows several of these operations
// under other names (and, where noted, another argument order); code uses
// the names on the right.
//   svec_to_dense                 svec_scatter_to_dense
//   svec_sqnorm                   svec_sumsq
//   idxvec_norm2sq, idxvec_sqnorm idxvec_sumsq
//   mapvec_subtract_from          mapvec_subtract_from_dense
//   mapvec_dot_columns            mapvec_dot
//   mapvec_max_abs_entry          mapvec_argmax_abs_unmarked
//   mapvec_max_bound_distance     mapvec_argmax_gap_unmarked (x, upper, lower order)
//   mapvec_shift_bound_sum        mapvec_signed_weight_sum (map = basis header,
//                                 n = structural count, wpos = lower, wneg = upper)
//   the list's tidy operation     mapvec_keep_status
//   price_cand_init (n, mem, own) price_cand_init (cand, block, n, owner)
//   price_cand_reset (cand, x)    price_cand_reset (cand)
//   price_cand_select_min         price_cand_select
//   price_cand_select_weighted    price_cand_select_ratio
//   price_cand_choose             price_cand_select
//   price_cand_select_column      price_cand_select_bounded
//   price_cand_update_weighted    price_cand_update_ratio
//   price_norms_mark_stale        price_weights_mark_stale
//   primal_price_steep_setup      price_primal_se_create
//   primal_price_steep_free       price_primal_se_free
//   primal_norms_init             price_primal_norms_init
//   perturb_record_init           perturb_rec_init
//   progress_record_init          progress_rec_init
//   spx_perturb_start             perturb_costs (dual side) / perturb_bounds (primal side)
//   spx_perturb_remove            perturb_remove
//   spx_shift_bounds              shift_bounds
//   spx_shift_to_superbasics      shift_superbasics_to_bounds
//   spx_record_progress           progress_set_reference
//   spx_progress_control          stall_monitor
//   tol_step_down                 spx_tol_lower_fine
//   tol_step_up                   spx_tol_raise
//   tol_fit_primal_error          spx_primal_residual_tol
//   tol_fit_dual_error            spx_dual_residual_tol
//   spx_sync_stored_tolerances    tol_refresh_from_params
//   spx_note_first_end            tol_note_first_iteration
//   spx_adapt_stored_tolerances   tol_tighten_after_solve
//   spx_undo_perturbation_on_solution  spx_final_infeasibilities
//   ratio_settings_alloc          ratio_ws_create (env, capacity, status out)
//   ratio_settings_free           ratio_ws_free
//   ratio_settings_init           ratio_ws_init_dual / ratio_ws_init_primal
//   spx_dual_ratio_phase2         dual_ratio_test: (env, ws, lp, direction, rho,
//                                 pivot row, max step, slope, tick accumulator);
//                                 the other order put step bound and slope first
//   spx_dual_ratio_phase1         dual_ratio_test_phase1 (same order)
//   spx_primal_ratio_phase2       primal_ratio_test: (env, ws, lp, direction,
//                                 column, entering, slope, limit); the other
//                                 order had (column, slope, range, entering)
//   spx_primal_ratio_phase1       primal_ratio_test_breakpoints (same order)
//   spx_entering_column           spx_ftran_entering_dual
//   spx_basis_change              spx_change_basis
//   spx_solve_basic_values        dual_compute_xb
//   spx_dual_choose_row           dual_pricing_choose_row
//   spx_dual_positions_changed    dual_pricing_update_rows (after dynrows_note_restored)
//   spx_primal_price              primal_pricing_choose_entering
//   spx_primal_price_update       primal_pricing_insert
//   spx_recompute_pricing_duals   primal_pricing_compute_dj
//   spx_push_primal_superbasics   spx_primal_push
//   spx_push_dual_superbasics     spx_dual_push
//   spx_write_basis_backup        spx_write_backup_basis
//   spx_direct_postsolve          spx_install_presolved_optimum (1 memory emphasis
//                                 off, -1 not applicable, 0 installed, else a status)
//   spx_xover_cleanup             crossover's own clean-up; no kit operation
// And the kit's design knows operations of the loops under these names:
//   rowmat_flip_cols              rowmat_negate_cols
//   spx_compute_duals             spx_dual_compute_pi_d
//   dprice_std_choose / dprice_norm_choose     dual_price_row_plain / dual_price_row_weighted
//   dprice_std_update_rows / dprice_norm_update_rows
//                                 dual_price_update_plain / dual_price_update_weighted
//   dprice_norm_ftran_column      dual_price_ftran_entering
//   dprice_norm_update_norms      dual_price_update_weights
//   spx_refresh_variable_key      spx_refresh_signed_cost
//   spx_set_phase1_status         spx_primal_set_phase1_box
//   spx_dual_rebox                spx_dual_box_status
//   spx_dual_prepare_phase2       spx_dual_enter_phase2
//   spx_set_basic_dj              spx_finish_reduced_costs
//   spx_compute_primal_dj         spx_primal_compute_dj
//   spx_primal_reset_price_keys   spx_primal_reset_signed_costs
//   spx_dual_norms_alloc          dual_price_steep_setup
//   spx_dual_norms_init           dual_norms_init
//   spx_primal_log_summary        spx_primal_log_line
//   spx_dual_log_summary          spx_dual_log_short
//   spx_sub_column_from_work_rhs  spx_sub_column_from_work
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "problem/lp.h"
#include "simplex/spx_records.h"
#include "sparse/sparse.h"

struct detclock;
struct vrntimer;

// =====================================================================
// Working matrix: columns 0..n-1 structural, n..nr-1 range columns (one
// entry, -1.0, in their ranged row), nr..ns-1 slacks (+1.0 in an 'L' row,
// -1.0 in a 'G' row), ns..na-1 artificials (+1.0, bounds [0, 0]). In the
// problem data nr is icols, ns slack_end and na nvars; the logical columns'
// rows and coefficients are slack_row and slack_sign, indexed by j - nr.
// =====================================================================

// One working column as a view into the matrix or the logical arrays (never
// copied); valid until those change.
struct vrnworkcol {
  int32_t count;          // entries
  const int32_t* rows;    // row of each entry
  const double* values;   // coefficient of each entry
};

// Column j (0 <= j < na) into *col; returns its entry count.
int32_t lp_get_work_column(const vrnlp* lp, int32_t j, vrnworkcol* col);
// Appends artificial column na (coefficient 1.0 in row; status 0 when the
// solution record has statuses); returns its number. Callers add one only
// for a row without a logical column, so the row capacity suffices; a full
// logical list gives -1 and changes nothing.
int32_t spx_add_artificial(vrnlp* lp, int32_t row);
// All artificials go at once (na := ns); returns ns.
int32_t spx_drop_artificials(vrnlp* lp);
// The working column of row's logical variable (its range column for an 'R'
// row, else its slack or artificial, else a range column), adding an
// artificial when there is none; -1 for a row outside [0, m). 1 unit per
// logical and 2 per range column examined.
int32_t spx_row_column_or_artificial(vrnlp* lp, int32_t row, detclock* ticks);
// The same search without adding: -1 when the row has no logical column.
int32_t lp_row_logical_column(const vrnlp* lp, int32_t row, detclock* ticks);
// result := -sum over x's entries (j, x_j) of x_j times working column j, as
// a packed vector over rows (cancelled values stay listed); mark is all zero
// on entry and on return. Returns the work units charged.
int64_t spx_neg_column_combination(const vrnlp* lp, vrnsvec* result, const vrnsvec* x,
                                   int32_t* mark, detclock* ticks);
// Reduced costs of all working columns from the start's duals: d for the
// structural columns, -a pi_row for range, slack and basic artificial columns
// (nonbasic artificials untouched). Returns nr - n.
int32_t spx_start_reduced_costs(const vrnlp* lp, double* out, detclock* ticks);

// =====================================================================
// Fixed columns and bound contradictions
// =====================================================================

// Flags fixed matrix-stored columns (bounds within 1e-10) with 2 and counts
// them, unless the flags are already in use. 9022 when some column's lower
// bound exceeds its upper by more than VRN_PARAM_EPRHS (one warning, for
// the first, and none for node problems); else 0.
int lp_check_bound_contradictions(vrnenv* env, vrnlp* lp, int32_t* flags);
// Takes the flagged columns out: bounds [0, 0], the fixed value (the lower
// bound) moved into rhs and into the objective constant (which starts at
// constant). A list from an earlier call is reused. 0, or 1001 with the list
// released, the removed flag clear and the bounds untouched.
int spx_remove_fixed_columns(vrnenv* env, vrnlp* lp, double* lower, double* upper, double* rhs,
                             double constant);
// Puts bounds and right-hand side back and corrects basic values of fixed
// columns as mode (internal parameter 1017) asks; keeps the list for reuse.
void spx_restore_fixed_columns(vrnlp* lp, int mode, detclock* ticks);

// =====================================================================
// Tolerance rules
// =====================================================================

// 0.1 below 0.1, else +0.1, at most 0.99999; returns the old value. Callers
// print "Markowitz threshold set to %g\n".
double spx_raise_markowitz_tol(double* threshold);
// One step down the fine ladder (floors 1e-6, 1e-7, 1e-8, 1e-9, then 0.9 x +
// 1e-11, then x / 1.01), the coarse ladder (1e-7, 1e-9, then 0.5 x + 5e-12,
// then x / 1.01), or up (min(2 x, 1e-4) below 9.99999999e-5, else 1.1 x).
void spx_tol_lower_fine(double* tol);
void spx_tol_lower_coarse(double* tol);
void spx_tol_raise(double* tol);
// Fits a tolerance to twice the largest residual of the basic reduced costs
// (c_B - B' pi), resp. of the basic equations (rhs - B x_B), never above ten
// times the old value (1e-6 below 9.999999e-7); in phase 1 of the other side
// the first fit may lower it.
void spx_dual_residual_tol(vrnlp* lp, double* tol, detclock* ticks);
void spx_primal_residual_tol(vrnlp* lp, double* tol, detclock* ticks);

// =====================================================================
// Pricing candidate lists
// =====================================================================

// Bytes of the caller block holding pos, list and keys for n items.
int64_t price_cand_bytes(int32_t n);
// With a block: arrays on it; n, owner, empty statistics, full-scan mode,
// rebuild pending. Without: a refresh that keeps the arrays.
void price_cand_init(vrnpricecand* cand, void* block, int32_t n, const vrnpriceweights* owner);
// Statistics zero, full-scan mode, rebuild pending, heap empty.
void price_cand_clear(vrnpricecand* cand);
// The keys are invalid as a whole: rebuild pending, heap empty; mode and
// statistics kept.
void price_cand_reset(vrnpricecand* cand);
// Heap size in heap mode, else n.
int32_t price_cand_count(const vrnpricecand* cand);
// After the values of the count items in changed moved: statistics, the
// mode switch, and in heap mode the heap entries of those items. Criteria:
//   ratio     key value / divisor * weight, a candidate when negative
//   weighted  key value * weight, a candidate when negative
//   bounded   key value, a candidate when value < -tol, eligible and boxed
void price_cand_update_ratio(vrnenv* env, vrnpricecand* cand, const double* value,
                             const double* divisor, int32_t count, const int32_t* changed);
void price_cand_update(vrnenv* env, vrnpricecand* cand, const double* value, int32_t count,
                       const int32_t* changed);
void price_cand_update_bounded(vrnenv* env, vrnpricecand* cand, const double* value,
                               int32_t count, const int32_t* changed, const int32_t* eligible,
                               double tol, const double* lower, const double* upper);
// The candidate with the smallest key (lowest id on ties), or -1.
int32_t price_cand_select_ratio(vrnenv* env, vrnpricecand* cand, const double* value,
                                const double* divisor);
int32_t price_cand_select(vrnenv* env, vrnpricecand* cand, const double* value);
int32_t price_cand_select_bounded(vrnenv* env, vrnpricecand* cand, const double* value,
                                  const int32_t* eligible, const double* lower,
                                  const double* upper, double tol);
// Makes heap work on the caller's arrays (capacity -1) and inserts
// list[0..count-1] in order.
void heap_build_on_arrays(vrnenv* env, vrnheap* heap, int32_t count, int32_t* list, double* keys,
                          int32_t* pos);

// =====================================================================
// Pricing sparsity weights
// =====================================================================

// A state's record: count weights of 1.0, base -1.0, with reach and length
// arrays for the dual side; state 4 when internal parameter 1054 is 0, else
// 3 below rows * structural columns of 3e7, else 0. 0 or 1001 (nothing kept).
int price_weights_init(vrnenv* env, vrnlp* lp, vrnpriceweights* rec, int32_t count, int dual);
// The same start on the record's existing arrays (a state reset).
void price_weights_restart(vrnenv* env, const vrnlp* lp, vrnpriceweights* rec);
void price_weights_free(vrnenv* env, vrnpriceweights* rec);
// The weights after a refactorisation, given what the factor reports: the
// dual side the per-position reach estimates (at most m) already in
// rec->reach, the primal side the factor's LU and basis sizes. The entry
// points the factorisation calls read these from the factor engine.
void price_dual_weights_from_reach(vrnpriceweights* rec, const vrnlp* lp, detclock* ticks);
void price_primal_weights_from_sizes(vrnpriceweights* rec, const vrnlp* lp, int64_t size_lu,
                                     int64_t size_basis, detclock* ticks);
// The same after a refactorisation of the problem's (valid) factor: the
// dual side propagates unit counts through the factors' pattern for the
// reach estimates, the primal side compares the LU size with the basis's.
void price_dual_weights_after_refactor(vrnpriceweights* rec, const vrnlp* lp, detclock* ticks);
void price_primal_weights_after_refactor(vrnpriceweights* rec, const vrnlp* lp,
                                         detclock* ticks);
// After a factor update on the dual side (states 1 and 6 only).
void price_weights_note_update(vrnpriceweights* rec, const vrnlp* lp, detclock* ticks);
void price_weights_mark_stale(vrnpriceweights* rec);
void price_weights_set_state(vrnpriceweights* rec, int want, detclock* ticks);
// Around strong branching: suspend (state 4, weights 1.0, a copy kept;
// 1001 with nothing changed) and restore (a NULL record only frees the copy).
int price_weights_suspend(vrnenv* env, vrnpriceweights* rec, vrnpriceweightsave* saved);
void price_weights_restore(vrnenv* env, vrnpriceweights* rec, vrnpriceweightsave* saved);

// =====================================================================
// Primal norms
// =====================================================================

// Bodies of VRNkillpnorms and VRNkilldnorms: 1023 unless the problem is a
// single one; drop the start's primal (dual) norms, and for the dual ones
// the dual state's norms-initialised flag; 0 also when none are stored.
int lp_kill_pnorms(vrnenv* env, vrnlp* lp);
int lp_kill_dnorms(vrnenv* env, vrnlp* lp);
// The primal state's steepest-edge record: made or refreshed, freed.
int price_primal_se_create(vrnenv* env, vrnlp* lp);
void price_primal_se_free(vrnenv* env, vrnlp* lp);
int price_primal_refframe_alloc(vrnenv* env, vrnlp* lp);
void price_primal_norms_init(vrnenv* env, vrnlp* lp, int* aborted, int reuse);
int price_primal_norms_init_rowwise(vrnenv* env, vrnlp* lp, double* norms, int* aborted);

// =====================================================================
// Perturbation and shifting
// =====================================================================

void perturb_rec_init(vrnperturb* rec, vrnenv* env);
// shifting := on; no shift until the next perturbation start or removal.
void perturb_rec_set_shifting(vrnperturb* rec, int on);
// Start (or restart, one tenth the size, at most 1e-6) the cost perturbation
// of the dual side, resp. the bound perturbation of the primal side.
void perturb_costs(vrnperturb* rec, vrnenv* env, vrnlp* lp);
void perturb_bounds(vrnperturb* rec, vrnenv* env, vrnlp* lp);
// Extend the perturbation in force to one variable that left the basis.
void perturb_cost_one(vrnperturb* rec, vrnenv* env, vrnlp* lp, int32_t j);
void perturb_bounds_one(vrnperturb* rec, vrnenv* env, vrnlp* lp, int32_t j);
// Shifts: one cost by an amount; one cost or bound to feasibility (1 done,
// 0 refused beyond 1000); all infeasible ones while shifting is allowed.
void shift_cost_add(double amount, vrnperturb* rec, vrnlp* lp, int32_t j);
int shift_cost_one(vrnperturb* rec, vrnlp* lp, int32_t j);
int shift_bound_one(vrnperturb* rec, vrnlp* lp, int32_t pos);
void shift_costs(vrnperturb* rec, vrnlp* lp, detclock* ticks);
void shift_bounds(vrnperturb* rec, vrnlp* lp, detclock* ticks);
void shift_superbasics_to_bounds(vrnperturb* rec, vrnlp* lp, detclock* ticks);
// Removal: working costs (dual), bounds and right-hand sides (primal) back
// to the problem's; perturb_remove picks the side by the solution's method
// and restores the objective limit.
void perturb_remove_dual(vrnperturb* rec, vrnenv* env, vrnlp* lp);
void perturb_remove_primal(vrnperturb* rec, vrnenv* env, vrnlp* lp);
void perturb_remove(void* unused, vrnenv* env, vrnlp* lp);
// A perturbation is in force on either side.
bool lp_perturbation_in_force(const vrnlp* lp);

// =====================================================================
// Stall monitor and tolerance caps
// =====================================================================

void progress_rec_init(vrnprogress* rec, vrnenv* env, const vrnlp* lp);
void progress_set_reference(vrnprogress* rec, const vrnlp* lp);
double progress_fraction(const vrnlp* lp, const vrnprogress* rec);
// 1 when a fresh objective shows progress (the reference is renewed).
int progress_check_objective(vrnprogress* rec, vrnlp* lp, detclock* ticks);
// Once per iteration; non-zero only when a call it makes fails.
int stall_monitor(vrnprogress* rec, vrnenv* env, vrnlp* lp);
void tol_refresh_from_params(int64_t* mark, vrnenv* env, vrnlp* lp);
void tol_note_first_iteration(int64_t* mark, int64_t iter);
void tol_tighten_after_solve(int64_t mark, vrnenv* env, vrnlp* lp);

// =====================================================================
// Records by basis position under the factor's driver
// =====================================================================

// The header was reordered: new position k holds old position perm[k];
// every simplex record kept by position follows (int_scratch and scratch
// hold m entries each).
void spx_positions_permuted(vrnlp* lp, const int32_t* perm, int32_t* int_scratch,
                            double* scratch, detclock* ticks);
// A repair replaced positions: weights and pricing values by position are
// recomputed before their next use.
void spx_positions_invalidated(vrnlp* lp);
// After a successful factorisation: the dual side's basic costs when they
// are not loaded, and the pricing sparsity weights of the states.
void spx_after_refactor(vrnlp* lp, detclock* ticks);

// =====================================================================
// Operations of the iteration loops the kit calls (loops). Until they are
// built, simplex/spx_pending.cpp answers for them.
// =====================================================================

// The objective of the given phase computed afresh: primal phase 1 the sum
// of infeasibilities of the basic values (unscaled when scaled is 0), else
// the objective of the basic point; dual phase 1 the sum of dual
// infeasibilities, else the dual objective.
double spx_primal_infeas_sum(vrnlp* lp, int scaled, int phase, detclock* ticks);
double spx_dual_infeas_sum(vrnlp* lp, int scaled, int phase, detclock* ticks);
// The automatic primal pricing switch (0, or 1001 of a failed fall-back).
int spx_primal_pricing_switch(vrnenv* env, vrnlp* lp);
// Pricing information is pending: a simplex state holds rejected candidates,
// or a perturbation or cost shifts are in force on a simplex side.
bool lp_has_pricing_state(const vrnlp* lp);
// The work record's accumulated error measures, its Markowitz threshold and
// the working tolerances of the primal state (else the dual state) are no
// looser than the parameters; false without either state.
bool lp_tolerances_at_user_values(vrnenv* env, const vrnlp* lp);
// Duals and reduced costs from the current working costs, refactoring first
// when needed.
int spx_dual_recompute(vrnenv* env, vrnlp* lp);
// pi := B^-T c_B (the solution's basic costs) with the factor copy in force;
// 0, or the solve's status.
int spx_duals_from_basic_costs(vrnlp* lp);
// The same, only when the factor has been updated since it was last
// computed (the stored duals may then have drifted); 0 otherwise.
int spx_refresh_duals_after_updates(vrnlp* lp);
// Refreshes variable j's pricing keys after its status, flag or cost changed.
void spx_refresh_signed_cost(vrnlp* lp, int32_t j);
// Builds or rebuilds the row-wise copy of the nonbasic matrix; 0 or 1001.
int rowmat_build(vrnenv* env, vrnlp* lp);
// "\nIteration log . . .\n" on the results channel, before a log's first line.
void spx_print_iteration_banner(vrnenv* env);

// =====================================================================
// Later kit operations the loops call (later): ratio tests, basis change,
// pricing and factor-copy dispatch, start record, final measures, backups,
// superbasic pushes and loading.
// =====================================================================

struct vrnratiotest;  // ratio-test workspace
struct vrnrowmat;     // row-wise copy of the nonbasic matrix (problem/lp_parts.h)

vrnratiotest* ratio_ws_create(vrnenv* env, int32_t capacity, int* status);
void ratio_ws_free(vrnenv* env, vrnratiotest** ws);
int ratio_ws_init_dual(vrnenv* env, vrnratiotest* ws, vrnlp* lp);
int ratio_ws_init_primal(vrnenv* env, vrnratiotest* ws, vrnlp* lp);
// 0, 2 (no entering variable) or 9003 (reject the row); direction 'I' or 'D'.
int dual_ratio_test(vrnenv* env, vrnratiotest* ws, vrnlp* lp, int direction, const vrnsvec* rho,
                    vrnidxvec* pivot_row, double max_step, double slope, int64_t* tick_acc);
int dual_ratio_test_sorted(vrnenv* env, vrnratiotest* ws, vrnlp* lp, int direction,
                           vrnidxvec* pivot_row, double max_step, double slope);
int dual_ratio_test_phase1(vrnenv* env, vrnratiotest* ws, vrnlp* lp, int direction,
                           const vrnsvec* rho, vrnidxvec* pivot_row, double max_step,
                           double slope);
int32_t ratio_ws_copy_flips(const vrnratiotest* ws, int32_t* dest);
int32_t ratio_ws_copy_flip_positions(const vrnratiotest* ws, int32_t* dest);
int32_t ratio_ws_copy_primal_flips(const vrnratiotest* ws, int32_t* dest);
// 0, 2 (unbounded) or 9003 (no acceptable pivot).
int primal_ratio_test(vrnenv* env, vrnratiotest* ws, vrnlp* lp, int direction,
                      const vrnidxvec* column, int32_t entering, double slope, double limit);
int primal_ratio_test_breakpoints(vrnenv* env, vrnratiotest* ws, vrnlp* lp, int direction,
                                  const vrnidxvec* column, int32_t entering, double slope,
                                  double limit);

// A pivot (leave_pos >= 0), a bound flip of entering (leave_pos -1) or a
// release; 0 or the status of the factor update.
int spx_change_basis(vrnenv* env, vrnlp* lp, int32_t leave_pos, int32_t leave_status,
                     int32_t entering, vrnsvec* flips, double* obj_change,
                     vrnidxvec* column, vrnsvec* rho, vrnidxvec* pivot_row);
// The same pivot with the factor left as it is: no update, no pricing
// weights, no iteration counted (the sparse-mode passes, whose interaction
// tests keep every solve with the pass-start factor exact).
int spx_change_basis_frozen(vrnenv* env, vrnlp* lp, int32_t leave_pos, int32_t leave_status,
                            int32_t entering, vrnsvec* flips, double* obj_change,
                            vrnidxvec* column, vrnsvec* rho, vrnidxvec* pivot_row);
void spx_update_primal_values(vrnenv* env, vrnlp* lp, const vrnidxvec* column, int32_t leave_pos,
                              const vrnsvec* flips, double step, double enter_value);
void spx_update_reduced_costs(vrnenv* env, vrnlp* lp, int32_t entering, const vrnsvec* flips,
                              int32_t leave_pos, int32_t leaving, double dual_step,
                              double leave_dj, double enter_signed_dj, int32_t enter_status,
                              const vrnsvec* cb_changes, double* duals, const vrnsvec* rho,
                              double* dj, vrnidxvec* pivot_row);
int32_t dual_apply_flips(vrnsvec* out, vrnlp* lp, int32_t selector, int32_t var, detclock* ticks,
                         double step, double tol);
void flip_bound_deltas(vrnsvec* deltas, vrnlp* lp, detclock* ticks);

int primal_pricing_choose_entering(vrnenv* env, vrnprimalstate* ps, vrnlp* lp, int32_t* out);
void primal_pricing_insert(vrnenv* env, vrnprimalstate* ps, vrnlp* lp, int32_t count,
                           const int32_t* vars);
void primal_pricing_update_weights(vrnenv* env, vrnprimalstate* ps, vrnlp* lp, int32_t entering,
                                   int32_t leaving, int32_t leave_pos, vrnidxvec* column,
                                   vrnsvec* rho, vrnidxvec* pivot_row);
void primal_pricing_compute_dj(vrnlp* lp, double* dj, double* work, detclock* ticks);
int spx_ftran_entering_dual(vrndualstate* ds, vrnidxvec* out, vrnlp* lp, int32_t entering,
                             const vrnsvec* rho, const vrnidxvec* pivot_row, detclock* ticks);
void dual_pricing_reset(vrndualstate* ds, int value);
int dual_pricing_choose_row(vrnenv* env, vrnlp* lp, int32_t* row, int32_t* second);
void dual_pricing_update_rows(vrnenv* env, vrndualstate* ds, vrnlp* lp, int32_t count,
                              const int32_t* rows);
void dual_pricing_update_cands(vrnenv* env, vrndualstate* ds, vrnlp* lp, int32_t count,
                               const int32_t* rows);
void dual_norms_update(vrndualstate* ds, int32_t leaving, const vrnsvec* rho, int32_t leave_pos,
                       const vrnidxvec* pivot_row, const vrnidxvec* column, vrnlp* lp,
                       detclock* ticks);
int dual_compute_xb(vrnlp* lp, double* out, detclock* ticks);

int spx_save_solution_as_start(vrnenv* env, vrnlp* lp, const double* dnorms);
int spx_save_basis_as_start(vrnenv* env, vrnlp* lp, const double* dnorms, int with_values);
int spx_save_dual_norms_in_start(vrnenv* env, vrnlp* lp, const double* dnorms);
int spx_save_unit_dual_norms_in_start(vrnenv* env, vrnlp* lp);
int spx_install_start_values(vrnenv* env, vrnlp* lp);
void spx_store_duals_in_start(vrnlp* lp, detclock* ticks);
void spx_store_primal_in_start(vrnlp* lp, detclock* ticks);
int spx_add_superbasics(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* indices,
                        const double* values);
void mapvec_scatter_to_solution(const vrnmapvec* list, const vrnlp* lp, double* column_values,
                                double* row_values, detclock* ticks);
double spx_final_infeasibilities(vrnenv* env, vrnlp* lp);
double spx_primal_degeneracy_fraction(vrnenv* env, vrnlp* lp);
double spx_dual_degeneracy_fraction(vrnenv* env, vrnlp* lp);
// Basis backups (internal parameters 1004: interval, 1041: restart). kind
// 'x' writes the solution's basis, 'X' the start's (recovery); a backup that
// cannot be written, or whose name does not fit, is skipped silently.
void spx_write_backup_basis(vrnenv* env, vrnlp* lp, char kind);
// The stem of a file name (its last extension off, a compression suffix
// alone when there is one) into dest; false, dest untouched, when the stem
// and its terminator exceed capacity.
bool backup_name_stem(char* dest, size_t capacity, const char* name);
// The loops' calls: after an iteration (a backup every interval iterations)
// and after a run ended with 1001 and saved its start (the recovery file).
void spx_backup_after_iteration(vrnenv* env, vrnlp* lp);
void spx_backup_after_out_of_memory(vrnenv* env, vrnlp* lp);
// Reads "<stem>.xxx" into the start and says whether it loaded; the reader's
// status. The optimiser frame's call: the load when parameter 1041 is set
// and no advanced start is in force (VRN_PARAM_ADVIND 0, or no basis and no
// primal start), else 0 and nothing.
int bas_load_restart(vrnenv* env, vrnlp* lp);
int spx_restart_from_backup(vrnenv* env, vrnlp* lp);
int spx_primal_push(vrnenv* env, vrnlp* lp, vrntimer* timer, double threshold);
int spx_dual_push(vrnenv* env, vrnlp* lp, vrntimer* timer, double threshold);
int quality_basis_kappa(vrnenv* env, vrnlp* lp, double* estimate);
int sol_status_from_presolve_error(vrnenv* env, vrnlp* lp, int code);
int spx_install_presolved_optimum(vrnenv* env, vrnlp* lp, int method);

// =====================================================================
// Further loop operations the kit's later parts call (loops).
// =====================================================================

int spx_init_primal_state(vrnenv* env, vrnlp* lp);
int spx_init_dual_state(vrnenv* env, vrnlp* lp);
vrnrowmat* rowmat_alloc(vrnenv* env, int32_t rows, int64_t capacity, int* status);
void rowmat_add_col(vrnlp* lp, int32_t j, detclock* ticks);
void rowmat_remove_col(vrnlp* lp, int32_t j, detclock* ticks);
void rowmat_negate_col(vrnlp* lp, int32_t j, detclock* ticks);
void rowmat_negate_cols(vrnlp* lp, int32_t count, const int32_t* vars, int32_t* mark,
                        detclock* ticks);
void spx_compute_pivot_row(vrnidxvec* out, const vrnsvec* rho, const vrnrowmat* rowmat,
                           const int32_t* status, int64_t* entries, detclock* ticks);
void spx_column_dj(vrnlp* lp, int32_t j, double* dj, const double* pi, detclock* ticks);
void spx_compute_xb_rhs(vrnlp* lp, double* out, detclock* ticks);
void spx_compute_neg_ax(vrnlp* lp, double* out, detclock* ticks);
void spx_load_cb_primal(vrnlp* lp, detclock* ticks);
void spx_load_cb_dual(vrnlp* lp, const double* lower, const double* upper, detclock* ticks);
void spx_primal_set_phase(double tol, vrnlp* lp, int flag, detclock* ticks);
int spx_dual_set_phase(vrnenv* env, vrnlp* lp, double tol);
void spx_dual_reset_ratio_keys(vrnlp* lp, detclock* ticks);
// A starting basis into the solution record's statuses and header: the one
// held (advind non-zero), an advanced start, the record's crash, else the
// slack basis; it never fails (simplex/crash.h).
void spx_install_start_basis(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head, int advind);

// =====================================================================
// Loop entries the drivers call (loops).
// =====================================================================

// One dual step (a basis change, a bound flip, or lp->status 1, 2 or 3);
// 0 or an error. Needs the dual state, the row-wise copy, the pricing record
// of the state's kind with valid norms and the recomputed basic data.
int spx_dual_iterate(vrnenv* env, vrnlp* lp);
// The dual leaving-row record of the state's pricing kind; 0, 1001, 1257.
int dual_price_setup(vrnenv* env, vrnlp* lp);
// Norms of the record (use_stored: from the start's norms); *status 0 or a
// code.
void dual_norms_init(vrnenv* env, vrnlp* lp, int* status, int use_stored);
void dual_switch_to_steepest(vrnenv* env, vrnlp* lp);
void dual_se_choose_update(vrnenv* env, vrnlp* lp);
void spx_dual_log_short(vrnenv* env, vrnlp* lp);
void spx_dual_log_detail(vrnenv* env, vrnlp* lp);
// One primal step, or lp->status 1, 2 or 3; 0 or an error.
int spx_primal_iterate(vrnenv* env, vrnlp* lp);
// The primal pricing record of a code (1257 for an unknown one) and its
// check before the first pricing.
int spx_primal_pricing_setup(vrnenv* env, vrnlp* lp, int32_t code);
int spx_primal_pricing_check(vrnenv* env, vrnlp* lp);
void spx_primal_log_line(vrnenv* env, vrnlp* lp);
void spx_primal_log_detail(vrnenv* env, vrnlp* lp);
