// Implementation wrapper of removing tiny coefficients from a problem.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "problem/lp_util.h"
#include "runtime/check.h"

namespace {

int cleanup(CVRNENVptr handle, VRNLP lp, double eps) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, lp)) return rc;
    if (!lp_is_valid(lp)) return 1009;
    return lp_cleanup(env, lp, eps);
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, cleanup, (CVRNENVptr env, VRNLP lp, double eps), cleanup,
                          (env, lp, eps))
