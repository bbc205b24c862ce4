// Implementation wrapper of copying a problem for the caller. The source may
// belong to another environment: the copy is made in the caller's.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "problem/lp_copy.h"
#include "runtime/check.h"

namespace {

VRNLP clone_prob(CVRNENVptr handle, CVRNLPptr clp, int* status_p) {
  vrnlp* source = const_cast<vrnlp*>(clp);
  return api_create_call<vrnlp>(handle, status_p, [&](vrnenv* env, vrnlp*& copy) {
    if (int rc = api_check_env(env, nullptr)) return rc;
    if (!lp_is_valid(source)) return 1009;
    int rc = 0;
    copy = lp_cloneprob(env, source, &rc);
    return rc;
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(VRNLP, cloneprob, (CVRNENVptr env, CVRNLPptr lp, int* status_p),
                          clone_prob, (env, lp, status_p))
