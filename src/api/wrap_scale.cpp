// Implementation wrapper of removing a problem's scaling on the caller's
// request. It reports nothing: the caller receives the status's magnitude.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "problem/lp_scale.h"
#include "runtime/check.h"

namespace {

int unscale_prob(CVRNENVptr handle, VRNLP lp) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    return lp_unscaleprob(env, lp);
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, unscaleprob, (CVRNENVptr env, VRNLP lp), unscale_prob, (env, lp))
