// Reading what an optimiser left on a problem: the solution and its status,
// values derived from it (row activities, infeasibilities), quality measures
// and reports, sensitivity ranges, problem statistics, and the conversions
// between primal and dual values that need only the model (slacks from x,
// reduced costs from duals, the objective of x). Every routine brings
// pending additions in first.
//
// The parts that read a MIP's incumbent, its solution pool or its search
// statistics belong to the MIP search; until a problem can carry them they
// end in core_not_built (1811). Everything decided before that point is
// final.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct detclock;

// The one answer of a routine whose solved-problem part is not in the
// library: 1811.
int core_not_built(void);

// The answer of a query that reads a MIP's incumbent: 1217 while no search
// has run on the problem (no MIP workspace, so no incumbent), else the
// search's part.
int sol_from_incumbent(const vrnlp* lp);
// The answer of a query that reads a continuous problem's solution record:
// 1217 without a solution, else the optimisers' part.
int sol_from_record(const vrnlp* lp);

// The values of the solution record over rows rbegin..rend (pi, slack) and
// columns cbegin..cend (x, dj), in the user's terms, each output optional
// and filled from its first element; lpstat receives the solution status.
// A MIP answers from its incumbent. 1004 when the record lacks an array the
// request needs (x, pi, slack, dj, or the basis for a rebuild); the status
// of the first failing step, values already written stay. Internal
// parameter 1017 (3, or 2 below status 12) first refreshes the duals
// through the factor.
int sol_get_core(vrnenv* env, vrnlp* lp, int* lpstat, double* objval, double* x, double* pi,
                 double* slack, double* dj, int32_t rbegin, int32_t rend, int32_t cbegin,
                 int32_t cend);
// The method of the solution (11 or 12 for a MIP with results: a relaxation
// status 120 to 127 gives 11); 0 with 1217 in *error when there is none.
// Does not flush.
int sol_method_of(const vrnlp* lp, int* error);
// The method of the current solution; 1217 without a solution.
int sol_get_method(vrnenv* env, vrnlp* lp, int* method);

// Whole-problem solution: status, objective and the four vectors, each
// optional. 1017 (MIP, pi or dj asked), 1217 (no solution or incumbent),
// 1232 (duals asked, none kept), or the flush's status. Nothing is written on
// failure.
int sol_solution(vrnenv* env, vrnlp* lp, int* stat, double* obj, double* x, double* pi,
                 double* slack, double* dj);
// Method, solution type and the two feasibility flags, each optional; -1, 0,
// 0, 0 when there is no solution, also when the flush fails (its status).
int sol_solninfo(vrnenv* env, vrnlp* lp, int* method, int* type, int* pfeas, int* dfeas);
// Objective value (out optional); 1217 without a solution or incumbent.
int sol_get_objval(vrnenv* env, vrnlp* lp, double* out);

// Vectors over [begin, end]. sol_get_x, sol_get_pi and sol_get_dj check the
// range themselves (1200 after the message naming "VRNgetx", "VRNgetpi",
// "VRNgetdj"); the others expect a checked range. out NULL: 1004. The
// statuses of the data they need: 1017, 1217, 1232, 3023.
int sol_get_x(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end);
int sol_get_pi(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end);
int sol_get_dj(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end);
int sol_get_slack(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end);
int sol_get_ax(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end);

// Signed violation of rows (columns) begin..end at x (all columns; NULL:
// the current solution), 0 where satisfied. With x given no solution is
// needed. A ranged row with range value v is satisfied while Ax - rhs lies
// between 0 and v; its violation is measured beyond the nearer end. A
// semi-continuous or semi-integer column is also satisfied at x <= 0.
// 1001 when the work arrays cannot be had.
int sol_get_rowinfeas(vrnenv* env, vrnlp* lp, const double* x, double* out, int32_t begin,
                      int32_t end);
int sol_get_colinfeas(vrnenv* env, vrnlp* lp, const double* x, double* out, int32_t begin,
                      int32_t end);

// Quality measure of a key (x: primal values of all columns to judge in
// place of the stored solution, or NULL). 1217 without a solution (a MIP:
// without incumbent, unless x is given or the key is one of the kappa
// statistics 52 to 57); a key outside the answered ones 1003; integrality
// keys on a problem that is not a MIP 3003; the families' statuses (1017,
// 1031, 1223 barrier figures of another solution, 1232, 1258, 1268, 1269).
// The integer query answers the index of the figure's maximum: a column j,
// or row i as -1-i where both kinds compete.
int quality_get_dbl(vrnenv* env, vrnlp* lp, double* out, int key, const double* x);
int quality_get_int(vrnenv* env, vrnlp* lp, int* out, int key, const double* x);
// Of pool solution soln (-1: the incumbent, as quality_get_dbl). 3003 not a
// MIP, 3024 no pool, 1200 soln outside the pool, 1001.
int quality_get_pool_dbl(vrnenv* env, vrnlp* lp, int soln, double* out, int key);
int quality_get_pool_int(vrnenv* env, vrnlp* lp, int soln, int* out, int key);

// Sensitivity ranges of the stored basic solution, in the user's terms; in
// every result -1e20 and 1e20 mean no limit on that side. Their statuses are
// returned unreported, in the order 1009, 1004, 1023 (not for the row
// limits), flush, 1217, then 1258 and 1260 (objective: 1260 first, and an
// infeasible status is refused), 1200, 1001. Entry k of each array belongs
// to row or column begin + k.
// Right-hand side of each row: the lowest and highest.
int sens_rhs_ranges(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* low,
                    double* high);
// Lower bound (lblower, lbupper) and upper bound (ublower, ubupper) of each
// column; a pair is computed only when both of its arrays are given, and one
// pair is required. A column status outside 0..3 is reported with the
// column at once and returned negated (-1253).
int sens_bound_ranges(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* lblower,
                      double* lbupper, double* ublower, double* ubupper);
// The rows' lower activity limit (lblower, lbupper) and upper activity limit
// (ublower, ubupper); all four arrays required.
int sens_row_limit_ranges(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* lblower,
                          double* lbupper, double* ublower, double* ubupper);
// Objective coefficient of each column: the lowest and highest for which the
// basis stays optimal.
int sens_obj_ranges(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* low,
                    double* high);

// dj = c - A'pi over all columns, in the user's terms (a scaled problem is
// computed with its factors). pi holds one entry per row.
int sol_dj_from_pi(vrnenv* env, vrnlp* lp, const double* pi, double* dj);
// dj = c + Qx - A'pi; needs the quadratic objective.
int sol_qp_dj_from_pi(vrnenv* env, vrnlp* lp, const double* pi, const double* x, double* dj);
// slack = rhs - Ax for every row in the user's terms; columns with
// |x_j| < 1e-75 add nothing. flag 0: x holds the structural columns and a
// ranged row reports Ax - rhs (the value of its range column, as the
// getters report it); flag 1: x also holds the range columns' values.
int sol_slack_from_x(vrnenv* env, vrnlp* lp, const double* x, double* slack, int flag);
// Objective value of x (offset and quadratic part included, the problem's
// own sense); charges no deterministic time. *status (optional) gets 0.
double sol_objval_of_x_query(vrnenv* env, vrnlp* lp, const double* x, int* status);
// Dual slack vector of quadratic constraint qind: up to space entries into
// ind and val, their count into nz. 1017 MIP, 1217 no solution, 1232 no
// dual slacks, 1200 qind outside them, 1004 space > 0 without ind or val,
// 1207 with surplus = space - length when space is short; otherwise surplus
// 0 and the flush's status.
int sol_get_qconstr_dslack(vrnenv* env, vrnlp* lp, int32_t qind, int32_t* nz, int32_t* ind,
                           double* val, int32_t space, int32_t* surplus);

// Objective value of x (offset and quadratic part included, the problem's
// own sense), work charged to ticks. No flush.
double sol_objval_of_x(const vrnlp* lp, const double* x, detclock* ticks);

// The solution-quality report on the results channel (infeasibility lists
// on the log channel). soln selects a pool member of a MIP (>= 0) or its
// incumbent (< 0). 1217 without a solution; the families' statuses.
int quality_show(vrnenv* env, vrnlp* lp, int soln);
// The report's figures as numbers: 26 metrics and 10 flags, flags[0] the
// layout (0 feasibility relaxation, 1 basic solution, 2 quadratic
// constraints, 3 other barrier solution, 4 MIP). The caller clears both
// arrays first; slots a layout does not set stay 0.
constexpr int kQualityMetrics = 26;
constexpr int kQualityFlags = 10;
void quality_metrics_clear(double* metrics, int* flags);
int quality_metrics(vrnenv* env, vrnlp* lp, int soln, double* metrics, int* flags);

// Problem statistics by output position 1..85: counts in count[p], numbers
// (positions 35 to 64) in value[p]. The flush failing gives 1.
constexpr int kProbStats = 85;
struct vrnprobstats {
  int64_t count[kProbStats + 1];
  double value[kProbStats + 1];
};
int stats_problem(vrnenv* env, vrnlp* lp, vrnprobstats* out);
// Histogram of nonzeros per column (key 'c', rows + 1 entries) or per row
// (key 'r', columns + 1 entries), columns with fixed bounds left out. 1 for
// another key (hist untouched), 1001.
int stats_histogram(vrnenv* env, vrnlp* lp, int key, int* hist);

// Statuses of outcomes without a solution (the optimisers' frames call
// these). Dual reductions are allowed: VRN_PARAM_REDUCE is 2 or 3.
bool presolve_dual_reductions_on(const vrnenv* env);
// Some structural column's improving direction is unbounded (a column with
// c_j s > 0 and no lower bound, or c_j s < 0 and no upper bound, s the
// objective sense); 2 ticks per column passed.
bool lp_has_unbounded_direction(const vrnlp* lp, detclock* ticks);
// The problem's MIP search holds an incumbent.
bool lp_has_incumbent(const vrnlp* lp);
// A MIP end code (or presolve code) as the status with or without an
// incumbent; any other value is returned as it is.
int mip_status_for(int code, bool incumbent, bool unbounded_direction);
// Stores that status on the problem and returns 0; an invalid problem, or a
// code of 1000 or more that has no status, is returned unchanged with
// nothing stored; 0 stays 0.
int mip_status_from_code(vrnlp* lp, int code, detclock* ticks);
