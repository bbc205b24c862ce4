// Steps of the solve sequence before the core (see api/api_solve.h).
#include "api/api_solve.h"

#include "params/callback.h"
#include "params/paramfile.h"
#include "runtime/env.h"

int api_solve_prologue(vrnenv* env, vrnlp* lp) {
  if (env_is_usable(env)) {
    // Version line, then the non-default parameters under their
    // hierarchical names; nothing while the display is off.
    if (int rc = param_display_nondefault(env, env->chan_results, 1, 1, 0, nullptr)) return rc;
  }
  if (int rc = api_datacheck_before_solve(env, lp)) return rc;
  return cb_check_consistent(env, lp);
}
