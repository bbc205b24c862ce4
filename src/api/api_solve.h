// The solve sequence: the steps that every function running an optimisation
// body takes around its core, after its own problem and argument checks.
// Parameter listing (only when no optimisation runs in the environment), the
// data checks before the solve, the callback-consistency check, the core, and
// the data checks after a successful core only.
#pragma once

#include "api/datacheck.h"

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
