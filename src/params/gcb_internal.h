// Shared by the generic callback's sources: what they read of the run
// problem, the range check every column getter runs, the suspension of tick
// counting around queries, and the list and cache helpers.
#pragma once

#include <stdint.h>

#include "params/callback_context.h"
#include "params/gcb.h"
#include "problem/lp.h"
#include "runtime/ticks.h"

struct vrnenv;
struct vrnlp;

constexpr int kGcbNoMemory = 1001;
constexpr int kGcbBadArgument = 1003;
constexpr int kGcbNullPointer = 1004;
constexpr int kGcbCallbackError = 1006;
constexpr int kGcbIndexRange = 1200;
constexpr int kGcbUnsupported = 1811;
constexpr double kGcbInfinity = 1e75;

// The generic callback registration in force on a problem: normally its own,
// a clone's may be another problem's. One never set reads the problem's own.
inline vrngenericcb* gcb_registration(vrnlp* lp) {
  return lp->cb_in_force != nullptr ? lp->cb_in_force : &lp->generic_cb;
}
inline const vrngenericcb* gcb_registration(const vrnlp* lp) {
  return lp->cb_in_force != nullptr ? lp->cb_in_force : &lp->generic_cb;
}

// ---- The run problem (gcb_problem.cpp) ----

// Columns of the run problem: the bound of every column range; 0 without one.
int64_t gcb_run_ncols(const vrncallbackcontext* ctx);
// Objective sense of the run problem: 1 minimise, -1 maximise (1 without one).
int gcb_run_objsen(const vrncallbackcontext* ctx);
// c'x plus the objective offset on the run problem for x over its columns.
double gcb_run_objective(const vrncallbackcontext* ctx, const double* x);
// 1 when the run problem is a MIP.
int gcb_run_is_mip(const vrncallbackcontext* ctx);
// Type letter of a run-problem column ('C' for a continuous problem).
char gcb_run_coltype(const vrncallbackcontext* ctx, int64_t j);
// The run problem's stored bound of column j, unscaled.
double gcb_run_bound(const vrncallbackcontext* ctx, int upper, int64_t j);
// Solution status of a problem; 0 for NULL.
int gcb_lp_solstat(const vrnlp* lp);
void gcb_lp_set_solstat(vrnlp* lp, int status);

// The problem the search works on: the solved problem, or the run problem
// when none differs from it.
inline vrnlp* gcb_solved(const vrncallbackcontext* ctx) {
  return ctx->solved_problem != nullptr ? ctx->solved_problem : ctx->run_problem;
}

// ---- Helpers (gcb_common.cpp) ----

// begin..end inclusive against the run problem's columns: 1200 outside, then
// 1004 for a NULL array when the range is not empty; 0 otherwise.
int gcb_check_range(const vrncallbackcontext* ctx, const void* array, int begin, int end);

// Allocates a cache of the run problem's column count (at least one entry).
int gcb_alloc_columns(vrnenv* env, const vrncallbackcontext* ctx, double** out);

// Appends node at the tail of list.
void gcb_list_append(vrngcblist* list, vrngcbnode* node);

// Queries and free routines run with tick counting suspended: work done for
// a callback is not the optimiser's.
class GcbTicksSuspended {
 public:
  explicit GcbTicksSuspended(vrnenv* env) : env_(env) { ticks_suspend(env_); }
  ~GcbTicksSuspended() { ticks_resume(env_); }
  GcbTicksSuspended(const GcbTicksSuspended&) = delete;
  GcbTicksSuspended& operator=(const GcbTicksSuspended&) = delete;

 private:
  vrnenv* env_;
};

// Rounds a branching bound change on a column of type coltype: integral for
// 'I' and 'B', and a binary pushed outside [0, 1] becomes 'B' at 0.5.
void gcb_branch_bound(char coltype, char* lu, double* bd);
