// Implementation wrappers of the bound changes that keep the row-wise copy
// of the nonbasic matrix (the core tests the arrays and the problem kind).
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "problem/lp_chg.h"
#include "runtime/check.h"

namespace {

int tighten(CVRNENVptr handle, VRNLP lp, int cnt, const int* ind, const char* lu,
            const double* bd) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, lp)) return rc;
    if (!lp_is_valid(lp)) return 1009;
    if (cnt < 0) return 1003;
    return lp_tightenbds(env, lp, cnt, ind, lu, bd);
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, tightenbds,
                          (CVRNENVptr env, VRNLP lp, int cnt, const int* ind, const char* lu,
                           const double* bd),
                          tighten, (env, lp, cnt, ind, lu, bd))
