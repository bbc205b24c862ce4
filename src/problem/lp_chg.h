// Changes of a loaded model: coefficients, right-hand sides, range values,
// senses, column bounds and the objective. Every change keeps a stored start
// consistent with the new data (slacks, duals, reduced costs, statuses)
// instead of discarding it, invalidates exactly the derived data its change
// kind names, tells the solution pool, and carries what it can to a presolved
// model kept with the problem (problem/lp_presolved_sync.h).
//
// Row and column indices run over the stored rows and columns followed by
// those still pending; a change of a pending row or column is kept with the
// pending data in the cache and invalidates nothing (a coefficient list of
// three or more entries brings the problem up to date first instead).
//
// Index ranges are checked whatever the data-check parameter: an index
// outside the model is reported (1201 column, 1203 row, printed with the
// index, status negated) and nothing changes. Value tests (NaN, infinity,
// duplicates, letters the interface leaves to the caller) run only while
// VRN_PARAM_DATACHECK is non-zero. Every check runs before the first write,
// so a failing check leaves the model as it was.
//
// Statuses: 0; 1003 negative count; 1004 missing array; 1009 invalid
// problem; 1023 fixed copy; 1001 memory; the argument checks' codes (printed
// ones negated); the presolved model's codes.
#pragma once

#include <stdint.h>

#include "problem/lp.h"

// ---- Coefficients, right-hand sides, ranges, senses (lp_chg_*.cpp) ----

// a_ij := value. Row -1 is the objective (column -1 its offset; column -2
// gives 1211), column -1 the right-hand side, column -2 the range value.
// 1200 for a pair outside [-1, rows) x [-2, cols), unprinted.
int lp_chgcoef(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, double value);
// Many coefficients in one pass; a position given twice is 1222 and changes
// nothing.
int lp_chgcoeflist(vrnenv* env, vrnlp* lp, int64_t n, const int32_t* rows, const int32_t* cols,
                   const double* vals);
// True when the cache holds coefficients: a zero for a new position must then
// follow them, to override an earlier pending value there.
bool chg_pending_coefs(const vrnlp* lp);
int lp_chgrhs(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val);
// Creates the range-value array (zero for every other row) on first use.
int lp_chgrngval(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val);
int lp_chgsense(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const char* sense);

// ---- Bounds (lp_bounds.cpp) ----

// Entry k sets the lower ('L'), upper ('U') or both ('B') bounds of column
// ind[k] to bd[k]; later entries win. A lower bound of +infinity or an upper
// bound of -infinity is ignored with a warning and does not fail.
int lp_chgbds(vrnenv* env, vrnlp* lp, int64_t cnt, const int32_t* ind, const char* lu,
              const double* bd);
// lp_chgbds that keeps the row-wise copy of the matrix valid when it was, a
// basis exists and every listed column was basic with bounds at least 1e-10
// apart; otherwise the copy is marked stale. Pending additions are flushed
// first. 1023 for a fixed copy, 1003 negative count, 1004 missing array.
int lp_tightenbds(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const char* lu,
                  const double* bd);

// ---- Column types (lp_ctype.cpp) ----

// Entry k gives column ind[k] the type ctype[k] ('C', 'B', 'I', 'S', 'N';
// letters checked under the data check, 3021). Creates the type string when
// the problem has none, which makes it mixed-integer. A semi-continuous or
// semi-integer column made 'B', 'C' or 'I' gets lower bound 0.
int lp_chgctype(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const char* ctype);

// ---- Objective (lp_obj.cpp) ----

int lp_chgobj(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val);
// A negative sense maximises, anything else minimises (data check: 1 or -1).
int lp_chgobjsen(vrnenv* env, vrnlp* lp, int sense);
// Stores the offset when it differs from the stored one (a NaN always does).
int lp_chgobjoffset(vrnenv* env, vrnlp* lp, double offset);
int lp_get_objoffset(vrnenv* env, vrnlp* lp, double* offset);
// New objective coefficients for the problem and for the presolved problem
// kept with it. A change that cannot be carried to the presolved problem
// prints a warning, frees the presolve information and still changes the
// problem. The interface has refused a negative count and NULL arrays.
int lp_prechgobj(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val);

// ---- Shared steps (lp_chg_common.cpp) ----

// Environment and membership, then 1009 and 1023.
int chg_check_problem(vrnenv* env, vrnlp* lp);
// Non-zero while the data-check parameter is set.
int chg_datacheck(vrnenv* env);
// Prints error code with the index on the error channel; returns -code.
int chg_report_index(vrnenv* env, int code, int64_t index);
// Every ind[k] in [0, bound): else the first one outside is printed with its
// value as code (1201 or 1203) and -code returned.
int chg_check_index_values(vrnenv* env, int code, int32_t bound, int64_t n, const int32_t* ind);
// The range-value array for the row capacity, zero for every row, when the
// problem has none. 1001 leaves the problem without one.
int chg_ensure_rngval(vrnenv* env, vrnlp* lp);
// Slack convention of the start: 'L' and 'E' slacks are rhs - activity, 'G'
// and 'R' slacks activity - rhs. +1 for the first group, -1 for the second.
inline double chg_slack_sign(char sense) { return sense == 'L' || sense == 'E' ? 1.0 : -1.0; }
// The simplex work record keeps per-variable flags that a change must update.
inline bool chg_work_has_flags(const vrnlp* lp) {
  return lp->work != nullptr && lp->work->flags != nullptr && lp->work->flags_in_use != 0;
}
// Removes scaling when no stored column keeps a coefficient.
void chg_drop_scaling_if_empty(vrnenv* env, vrnlp* lp);
// Hands new coefficients (positions not stored yet, values unscaled) to the
// pending-additions cache, where the flush places them; the cache keeps
// what it held before when this fails (1001).
int chg_new_coefs(vrnenv* env, vrnlp* lp, int64_t n, const int32_t* rows, const int32_t* cols,
                  const double* vals);
// True when the cache holds coefficients: a zero for a new position must then
// follow them, to override an earlier pending value there.
bool chg_pending_coefs(const vrnlp* lp);
