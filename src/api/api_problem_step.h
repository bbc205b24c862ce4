// The environment and problem step that opens the wrappers of the
// optimisers, presolve, file, conflict and objective-list functions: the
// environment check with the problem, then the problem test the function's
// row names. *work receives the problem the core works on.
#pragma once

#include "api/api_frame.h"
#include "problem/lp.h"
#include "runtime/check.h"

enum class ApiProblem {
  kSource,  // a fixed copy stands for the problem it was made from (1009)
  kValid,   // the problem as given, any type (1009)
  kSingle,  // the problem as given, not a fixed copy (1009, 1023)
};

// informational: the function may be called from an informational callback,
// so 1804 counts as success.
inline int api_problem_step(vrnenv* env, const vrnlp* clp, ApiProblem which, vrnlp** work,
                            bool informational = false) {
  vrnlp* lp = const_cast<vrnlp*>(clp);
  int rc = api_check_env(env, lp);
  if (rc == 1804 && informational) rc = 0;
  if (rc != 0) return rc;
  *work = lp;
  if (which == ApiProblem::kSource) return lp_resolve_orig(lp, work) ? 0 : 1009;
  if (!lp_is_valid(lp)) return 1009;
  return which == ApiProblem::kSingle && !lp_is_single(lp) ? 1023 : 0;
}

// A status function of one problem: the step, then body(env, work), with the
// frame's one report.
template <class Body>
int api_problem_call(CVRNENVptr handle, CVRNLPptr lp, ApiProblem which, Body&& body) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = api_problem_step(env, lp, which, &work)) return rc;
    return body(env, work);
  });
}
