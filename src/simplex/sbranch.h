// Strong branching: for column candidates of an optimal LP, the objective
// each child (upper bound rounded down, lower bound rounded up) reaches
// after a limited number of dual simplex iterations from the optimal basis.
//
// The trials run on a working copy of the problem that carries its optimal
// basis and dual norms; every child starts afresh from that basis, so the
// caller's problem (bounds, basis, factor, norms, solution) is never touched
// and a child's value depends only on the candidate, never on the trials
// before it. Several threads each take a slice of the candidates in a child
// environment with their own copy; the values repeat bit for bit whatever
// the thread count.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnsos;

// Value marking an infeasible child (times the objective sense), and the
// one (times minus the sense) of a candidate that is nonbasic at the root.
constexpr double kSbranchInfeasible = 1e75;
constexpr double kSbranchNonbasic = 1e20;

// Body of VRNstrongbranch. 1017, 1018, 1031 for a MIP, QP or QCP; 1003 for a
// negative count; a count of 0 only warns; 1004 for a NULL array; 1201 (the
// message names the column) for a column out of range; 1252 when the
// problem's status is not optimal, 1261 with superbasic variables — each of
// these before any solve and with the problem as it was. Otherwise
// down[i] and up[i] are the child values of column ind[i]; 1263, 1266 and
// 1270 when a terminate request, the time or the tick limit stops the run,
// 1001 when memory runs out.
int sbranch_api(vrnenv* env, vrnlp* lp, const int32_t* ind, int32_t count, double* down, double* up,
                int64_t itlim);

// The working copy the trials run on, in env: lp's model (unscaled, brought
// up to date) with its basis and dual norms as the start, and no generic
// callback. Made on the thread that owns lp. 1001 leaves none.
int sbranch_copy(vrnenv* env, vrnlp* lp, vrnlp** work);

// Runs the trials of count candidates on the working copy work of lp (in
// env), on the calling thread; lp is only read. *iterations (may be NULL)
// receives the simplex iterations of all its solves. env's parameters are
// as found on return; work is left for the caller to free.
int sbranch_trials(vrnenv* env, const vrnlp* lp, vrnlp* work, const int32_t* ind, int32_t count,
                   double* down, double* up, int64_t itlim, int64_t* iterations);

// What the MIP branching adds to the trials of its column candidates. With
// the two count arrays the loop runs in lookahead mode: per direction -1
// while open, else the child's number of fractional integer columns
// (kSbranchNotCounted when the child was not counted); a direction never
// solved nor closed by another child ends with the root objective.
struct SbranchMipInputs {
  const char* ctype = nullptr;                     // column types of lp
  double epint = 1e-5;                             // integrality tolerance
  const vrnsos* sos = nullptr;                     // may be NULL
  const unsigned char* indicator_control = nullptr;  // per column, may be NULL
  int32_t* down_count = nullptr;
  int32_t* up_count = nullptr;
  const char* preferred = nullptr;                 // 'D', 'U', 'B' per candidate; may be NULL
  int32_t lookahead = 2100000000;                  // this value never stops the run
};

// sbranch_trials with the MIP branching's inputs; mip NULL or without count
// arrays is sbranch_trials itself.
int sbranch_trials_mip(vrnenv* env, const vrnlp* lp, vrnlp* work, const int32_t* ind,
                       int32_t count, double* down, double* up, int64_t itlim,
                       const SbranchMipInputs* mip, int64_t* iterations);

// Static distribution: thread `index` of `threads` takes the candidates
// [*begin, *end) of count, the first count % threads threads one more.
void sbranch_slice(int32_t count, int threads, int index, int32_t* begin, int32_t* end);

// The value a child stopped by the objective limit reports: sense × 1e5 × m
// with m the smallest power of ten at least |root|, unless the objective
// limit of the sense (upper when minimising, lower when maximising) lies
// inside it, then that limit moved outwards by 1e-10 of its magnitude.
double sbranch_cutoff(double root, int sense, double objllim, double objulim);

// The refactoring parameter for the child solves: itlim + 1 when the
// refactoring interval in force is below the iteration limit and the limit
// is at most 200 (no refactorisation inside a child), else reinv unchanged.
int32_t sbranch_refactor_param(int32_t reinv, int32_t interval, int64_t itlim);
