// Implementation wrappers that add and delete piecewise-linear constraints:
// one constraint from breakpoints, a range, or a marked set. They act on
// the handle itself (a fixed copy is refused).
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "api/wrap_utf8_name.h"
#include "model/gc_store.h"
#include "problem/lp.h"
#include "runtime/check.h"

namespace {

int add_pwl(CVRNENVptr handle, VRNLP lp, int vary, int varx, double preslope, double postslope,
            int nbreaks, const double* breakx, const double* breaky, const char* pwlname) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    return api_with_utf8_name(env, pwlname, [&](const char* utf8) {
      return gc_add_pwl(env, lp, vary, varx, preslope, postslope, nbreaks, breakx, breaky, utf8);
    });
  });
}

int del_pwl(CVRNENVptr handle, VRNLP lp, int begin, int end) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (int rc = lp_flush_pending(env, lp)) return rc;
    if (end < begin) return 0;
    const int32_t n = gc_num_of_kind(lp, kGcPwl);
    if (n == 0 || !api_check_begin_end(env, "VRNdelgconstrs", begin, end, 0, n)) return 1200;
    gc_delete_kind_range(env, lp, kGcPwl, begin, end);
    return 0;
  });
}

int del_set_pwl(CVRNENVptr handle, VRNLP lp, int* delstat) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (delstat == nullptr) return 1004;
    if (int rc = lp_flush_pending(env, lp)) return rc;
    return gc_delete_marked(env, lp, kGcPwl, delstat);
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, addpwl,
                          (CVRNENVptr env, VRNLP lp, int vary, int varx, double preslope,
                           double postslope, int nbreaks, const double* breakx,
                           const double* breaky, const char* pwlname),
                          add_pwl,
                          (env, lp, vary, varx, preslope, postslope, nbreaks, breakx, breaky,
                           pwlname))
VRN_WRAPPERS_ALL_FAMILIES(int, delpwl, (CVRNENVptr env, VRNLP lp, int begin, int end), del_pwl,
                          (env, lp, begin, end))
VRN_WRAPPERS_ALL_FAMILIES(int, delsetpwl, (CVRNENVptr env, VRNLP lp, int* delstat), del_set_pwl,
                          (env, lp, delstat))
