// Advanced basis operations on a problem's simplex state: rows and columns of
// the basis inverse and of the tableau, solves with the basis, the basis
// header, pricing weights, ratio tests, single pivots, feasibility checks of
// the stored basis, rays and Farkas certificates, and the primal norms kept
// in the start record.
//
// Every routine decides here what it can without a factor or a solution (the
// argument and range checks, the problem kind, the statuses of a problem
// that has neither); the numerical work reads the factor and the simplex
// state and is answered by the simplex itself (core_not_built until it is
// part of the library). Variables are numbered as the interface numbers
// them: column j as j, the slack of row i as -i-1; 2100000000 names none.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// The index that names no variable in the ratio-test and pivot lists.
constexpr int32_t kNoVariable = 2100000000;

// Column j (or the slack -i-1) of B^-1 [A I] into x (one per row). The range
// message names the caller's function (name). 1002, 1009, 1023, the flush's
// status, 1258 without a factor, 1200.
int binv_acol(vrnenv* env, vrnlp* lp, int32_t j, double* x, const char* name);
// Row i of the tableau, column j and row i of B^-1, and the two solves; the
// index is checked by the caller. The flush's status, 1258 without a factor.
int binv_arow(vrnenv* env, vrnlp* lp, int32_t i, double* z);
int binv_col(vrnenv* env, vrnlp* lp, int32_t j, double* x);
int binv_row(vrnenv* env, vrnlp* lp, int32_t i, double* y);
int binv_ftran(vrnenv* env, vrnlp* lp, double* x);
int binv_btran(vrnenv* env, vrnlp* lp, double* y);
// Basis header and basic values (each optional); 1217 without a basic
// solution.
int binv_get_bhead(vrnenv* env, vrnlp* lp, int32_t* head, double* x);
// Basis position of column j (j >= 0) or of row i's slack; out is -1 once
// the problem is up to date. 1217 without a basic solution with a status,
// 1200 for an index pair that names nothing, 1251 when not basic.
int binv_get_ijrow(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, int32_t* out);
// The divergent row or column of an unbounded or infeasible solution; both
// outputs -1 first. 1217, 1254 (primal simplex, not unbounded), 1265 (dual
// simplex, not infeasible), 1004.
int lp_get_ijdiv(vrnenv* env, vrnlp* lp, int32_t* idiv, int32_t* jdiv);
// B^-1 a_j (y) and the header (head), each optional: with y, 1009, 1023,
// the flush's status, 1258, 1200 (message naming "VRNgetgrad"); with head,
// 1217 without a basic solution.
int binv_get_grad(vrnenv* env, vrnlp* lp, int32_t j, int32_t* head, double* y);
// Pricing weights of count sparse rows (64-bit begins). count 0 prints
// "Warning:  No weights computed.\n" and succeeds; indicator other than 2
// or 3: 1257; 1258 without a factor.
int binv_get_weight(vrnenv* env, vrnlp* lp, int32_t count, const int64_t* beg,
                    const int32_t* ind, const double* val, double* weight, int indicator);

// Ratio tests of a continuous LP with a factor (checked by the caller).
// count 0 prints "Variable list empty.\n" and succeeds; without any ratio or
// variable output nothing is computed.
int spx_dratio(vrnenv* env, vrnlp* lp, int32_t* list, int32_t count, double* downratio,
               double* upratio, int32_t* downenter, int32_t* upenter, int32_t* downstatus,
               int32_t* upstatus);
int spx_pratio(vrnenv* env, vrnlp* lp, int32_t* list, int32_t count, double* downratio,
               double* upratio, int32_t* downleave, int32_t* upleave, int32_t* downleavestat,
               int32_t* upleavestat, int32_t* downstatus, int32_t* upstatus);
// One basis change; 1017, 1018, 1031 first.
int spx_pivot(vrnenv* env, vrnlp* lp, int32_t enter, int32_t leave, int leavestat);
// The simplex working state switched to phase 2; 1017, 1018, 1031 first.
int spx_setphase2(vrnenv* env, vrnlp* lp);

// Scans of the current basic solution (working units). The most violated
// basic variable beyond VRN_PARAM_EPRHS (the earliest position on ties), and
// the most violated nonbasic reduced cost beyond VRN_PARAM_EPOPT (fixed
// columns never), each as an interface index or kNoVariable; *worst (may be
// NULL) gets the violation (the tolerance, or minus it, when none).
int32_t spx_find_primal_infeas(vrnenv* env, vrnlp* lp, double* worst);
int32_t spx_find_dual_infeas(vrnenv* env, vrnlp* lp, double* worst);
// Both scans: sets the solution's two feasibility flags and the problem's
// status (1 optimal, else 0); returns 1 when optimal.
int spx_check_optimal(vrnenv* env, vrnlp* lp, double* dual_worst);

// Ratio kernels on a set-up working state (the states' ratio workspaces
// exist; 1811 otherwise). Dual: per basis position (negative: not testable,
// 1267 and kNoVariable), the entering working variable and the dual step
// letting the basic variable leave downward ('D') or upward; primal: per
// working variable (basic or outside: 1267, kNoVariable), the leaving basis
// position (-1: the variable reaches its own other bound), its new status
// and the step. Test statuses: 0 found, 2 unbounded, 1267 refused. Each
// output may be NULL; a side is tested when its ratio or partner is wanted.
int spx_dual_ratio_rows(vrnenv* env, vrnlp* lp, const int32_t* positions, int32_t count,
                        double* down_ratio, double* up_ratio, int32_t* down_enter,
                        int32_t* up_enter, int32_t* down_status, int32_t* up_status);
int spx_primal_ratio_cols(vrnenv* env, vrnlp* lp, const int32_t* vars, int32_t count,
                          double* down_ratio, double* up_ratio, int32_t* down_leave,
                          int32_t* up_leave, int32_t* down_lstat, int32_t* up_lstat,
                          int32_t* down_status, int32_t* up_status);

// The working state of the pivoting interface on the current basis (both
// sides' records as asked, the factor, the row-wise copy, values and duals
// rebuilt unless the basic solution is a finished optimum); the interface
// variant scales the problem first. 1811 when a starting basis would have to
// be installed. The completion stores the state as the solution (method 10)
// and as the start; its status is that of saving the start.
int spx_setup_for_pivoting(vrnenv* env, vrnlp* lp, int want_primal, int want_dual);
int spx_prepare_api_pivot(vrnenv* env, vrnlp* lp, int want_primal, int want_dual);
int spx_complete_pivoting(vrnenv* env, vrnlp* lp);

// Feasibility of the stored basis (out: the worst variable or kNoVariable,
// or for spx_check_soln the new solution status). 1004, the flush's status,
// 1017, 1018, 1031 first.
int spx_check_pfeas(vrnenv* env, vrnlp* lp, int32_t* out);
int spx_check_dfeas(vrnenv* env, vrnlp* lp, int32_t* out);
int spx_check_soln(vrnenv* env, vrnlp* lp, int32_t* out);

// Pivoting lists: the slacks of the listed rows into the basis, the listed
// fixed columns out of it. 1009, 1017, 1018, 1031, the flush's status, 1262
// without a basis, 1003 for a count below 0 or above the dimension; an empty
// list or one with nothing to do succeeds after a notice on the warning
// channel (while VRN_PARAM_SIMDISPLAY is on); an index outside the model
// prints 1203 (rows) or 1201 (columns) with its value and comes back
// negated; a column whose bounds differ by 1e-10 or more gives 1221.
int spx_pivotin(vrnenv* env, vrnlp* lp, const int32_t* rows, int32_t count);
int spx_pivotout(vrnenv* env, vrnlp* lp, const int32_t* cols, int32_t count);
// The entry routines: the list counted as a running optimisation of the
// environment; 1811 when a generic callback is registered on the problem;
// otherwise the list's status unchanged (a negative one stays negative).
// The pivot-out work on its own (the diving heuristics' entry): 1255 with
// superbasic lists or start values; otherwise the listed basic columns
// leave by dual pivots, the solution ends non-optimal (status 6, method 9).
int pivot_columns_out_core(vrnenv* env, vrnlp* lp, const int32_t* cols, int32_t count);
int opt_pivotin(vrnenv* env, vrnlp* lp, const int32_t* rows, int32_t count);
int opt_pivotout(vrnenv* env, vrnlp* lp, const int32_t* cols, int32_t count);

// Unbounded direction (one per column, user's units) from the entering
// variable of the last run: 1217 without a solution, 1254 unless the status
// is 2, 1292 for a solution of a method other than the two simplex methods,
// 1258 without a factor.
int sol_get_ray(vrnenv* env, vrnlp* lp, double* z);
// Farkas certificate (y one per row, proof; both optional, user's units):
// y has no positive entry on an 'L' row and no negative one on a 'G' row,
// and proof = y'b minus the largest y'Ax the finite column bounds allow.
// 1265 unless the solution is the dual simplex's with status 3, 1258
// without a factor, 1001.
int binv_dual_farkas(vrnenv* env, vrnlp* lp, double* y, double* proof);
// The same certificate from the row of a given basic working variable (the
// conflict analysis of infeasible node LPs); 1265 when it is not basic.
int sol_dual_farkas_var(vrnenv* env, vrnlp* lp, double* y, double* proof, int32_t v);
