// The LP presolve driver's services that every presolve driver shares:
// status mapping, the progress line with the LP callback and termination
// check, the dual choice and the row-dual bounds of a dual formation.
#pragma once

#include <stdint.h>

#include "presolve/presolve.h"
#include "runtime/timer.h"

struct vrnenv;
struct vrnlp;

// Hidden main setting that switches the presolve lines (0/1, default 1).
constexpr int kPresolveMessagesParam = 1043;
// Location code under which presolve calls the LP callback.
constexpr int kPresolveCallbackWhere = 7;

// A solution status to a presolve error code: 2 -> 1118, 3 -> 1117,
// 4 -> 1101, 11 -> 1123, 13 -> 1106, 25 -> 1124, and with mip also the MIP
// statuses 103, 107, 108, 113, 114, 118, 119, 131, 132. Others unchanged.
int presolve_result_to_error(int status, int mip);
// Only the limit and abort statuses 11, 25, 13 -> 1123, 1124, 1106.
int presolve_status_to_error(int status);
// The status a presolve run answers: presolve_result_to_error, then a 1101
// found without dual reductions (reduce bit 1 clear) becomes 1117; with dual
// reductions it stays 1101, as a dual argument cannot tell infeasibility
// from unboundedness.
int presolve_final_status(int status, int mip, int32_t reduce);

// True when hidden setting 1043 lets presolve print.
bool presolve_messages_on(vrnenv* env);

// Once per round: a progress line at most every 10000 ticks of timer, the
// LP callback at location 7 under the environment mutex (non-zero -> 1106),
// then the termination check mapped by presolve_status_to_error. 0 without a
// problem or record.
int presolve_log_progress(vrnenv* env, vrnlp* lp, vrntimer* timer);

// Sets dual_choice to 1 or -1 for a simplex caller (method 1 or 2): 1 when
// at least 5000 rows are live and at most a quarter as many columns, with
// the dual simplex under DYNAMICROWS only when the first row with a non-zero
// right-hand side is longer than half the live columns. 0; 1811 for other
// methods (that choice is not built).
int presolve_choose_dual(vrnenv* env, vrnpresolveinfo* info);

// scratch: max(row_cap, col_cap, 1) ints, any earlier one freed. 0 or 1001.
int presolve_alloc_scratch(vrnenv* env, vrnpresolveinfo* info);

// Row-dual bounds from each row's sense and the objective sense ('E' free,
// 'G' >= 0 when minimising, 'L' <= 0 when minimising, mirrored when
// maximising); the arrays are allocated when absent. 0 or 1001.
int presolve_row_dual_bounds(vrnenv* env, vrnpresolveinfo* info);

// With dual_choice 1, row-dual bounds present and dual reductions allowed:
// each sign-constrained column singleton with a cost, whose row has other
// entries, becomes a bound c/a on its row's dual and is fixed at its zero
// bound with a removal record (kind 20 when the bound tightened, else 4 or
// 5). Nothing otherwise. 0 or the status of the push or the fixing.
int presolve_dual_singletons(vrnenv* env, vrnpresolveinfo* info);

// ---- Change tracking ----
// Allocates the eight tracking arrays and the scratch array, lists every row
// and column, round mode. 0 or 1001 (tracking left off).
int presolve_track_start(vrnenv* env, vrnpresolveinfo* info);
// Closes a round (round mode) / a pass (cumulative mode) / relists every
// change since tracking began. 0, 1117 (a kept reference solution is cut
// off), or -1 when the round limit stopped tracking. 0 with tracking off.
int presolve_track_next_round(vrnenv* env, vrnpresolveinfo* info);
int presolve_track_merge_round(vrnenv* env, vrnpresolveinfo* info);
int presolve_track_requeue_all(vrnenv* env, vrnpresolveinfo* info);
// Tracking off, lists, marks and scratch freed.
void presolve_track_stop(vrnenv* env, vrnpresolveinfo* info);
// The column check on the listed columns (every column without tracking).
int presolve_sweep_columns(vrnenv* env, vrnpresolveinfo* info);

// ---- Empty rows ----
// Removes empty rows (checked against their sense) and free rows (infinite
// right-hand side on the free side). 0, 1101, 1117 or a fixing's status.
int presolve_empty_rows(vrnenv* env, vrnpresolveinfo* info);
// Row i with g live entries against its sense: 0, 1101 or 1117 (message
// printed under the presolve switch).
int presolve_check_empty_row(vrnenv* env, vrnpresolveinfo* info, const char* sense,
                             const double* rhs, int32_t i, int32_t g, double tol);

// ---- The driver ----
// Presolves the LP of lp for the method (1 primal, 2 dual, 4 barrier, -1
// none): see presolve_driver.cpp. 0 with the record on lp (presolved_lp the
// reduced problem, or empty when everything was eliminated) or no record when
// nothing was reduced; an error code with the record freed.
int presolve_lp(vrnenv* env, vrnlp* lp, int method);
// True when the driver's step of switch bit `bit` (of red_switch1) is
// built; an unbuilt step is run exactly as a step switched off by its bit.
bool presolve_step_built(int bit);
