// The solve sequence: the steps that every function running an optimisation
// body takes around its core, after its own problem and argument checks.
// Parameter listing (only when no optimisation runs in the environment), the
// data checks before the solve, the callback-consistency check, the core, and
// the data checks after a successful core only.
#pragma once

#include <stdint.h>

#include "api/api_problem_step.h"
#include "api/datacheck.h"
#include "runtime/mem.h"

struct vrnenv;
struct vrnlp;

// The steps before the core; a non-zero status ends the call untouched.
int api_solve_prologue(vrnenv* env, vrnlp* lp);

// The prologue, core(), then the after-solve checks when core() gave 0.
template <class Core>
int api_solve(vrnenv* env, vrnlp* lp, Core&& core) {
  if (int rc = api_solve_prologue(env, lp)) return rc;
  int rc = core();
  if (rc == 0) rc = api_datacheck_after_solve(env, lp);
  return rc;
}

// An optimiser's wrapper: the problem step, then args() (the function's own
// tests), then the solve sequence around core(env, problem).
template <class Args, class Core>
int api_solve_call(CVRNENVptr handle, VRNLP lp, ApiProblem which, Args&& args, Core&& core) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = api_problem_step(env, lp, which, &work)) return rc;
    if (int rc = args()) return rc;
    return api_solve(env, work, [&] { return core(env, work); });
  });
}

template <class Core>
int api_solve_call(CVRNENVptr handle, VRNLP lp, ApiProblem which, Core&& core) {
  return api_solve_call(
      handle, lp, which, [] { return 0; }, core);
}

// A 32-bit begin array as the core's 64-bit one, made after the prologue and
// freed on every path. A negative count gets an empty copy: the core refuses
// the count itself.
template <class Nnz, class Core>
int api_with_wide_begins(vrnenv* env, const Nnz* beg, int64_t count, Core&& core) {
  if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
    return core(reinterpret_cast<const int64_t*>(beg));
  } else {
    if (beg == nullptr) return core(static_cast<const int64_t*>(nullptr));
    int64_t* wide = nullptr;
    int rc = api_widen_int_array(env, &wide, beg, count < 0 ? 0 : count);
    if (rc == 0) rc = core(static_cast<const int64_t*>(wide));
    api_free_widened_array(env, &wide);
    return rc;
  }
}
