// The presolve call of the simplex optimisers: the presolve driver once
// postsolve exists, the stand-in (nothing attached) until then.
#include "presolve/presolve_driver.h"
#include "simplex/spx_driver.h"

int spx_presolve_standin(vrnenv*, vrnlp*, int) { return 0; }

int spx_presolve_call(vrnenv* env, vrnlp* lp, int method) {
  if constexpr (kPostsolveBuilt) {
    return presolve_lp(env, lp, method);
  } else {
    return spx_presolve_standin(env, lp, method);
  }
}
