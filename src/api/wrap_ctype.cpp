// Implementation wrappers of the column types: copying, changing and reading
// them, and the counts of integer-type columns (the cores test the problem,
// the arrays and the entries).
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "problem/lp_chg.h"
#include "runtime/check.h"

namespace {

int chg_ctype(CVRNENVptr handle, VRNLP lp, int cnt, const int* ind, const char* ctype) {
  return api_call(handle, [&](vrnenv* env) { return lp_chgctype(env, lp, cnt, ind, ctype); });
}

int copy_ctype(CVRNENVptr handle, VRNLP lp, const char* ctype) {
  return api_call(handle, [&](vrnenv* env) { return ctype_copy(env, lp, ctype); });
}

int get_ctype(CVRNENVptr handle, CVRNLPptr clp, char* xctype, int begin, int end) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* lp = const_cast<vrnlp*>(clp);
    if (int rc = api_check_env(env, lp)) return rc;
    if (int rc = lp_check_mip(lp)) return rc;
    if (xctype == nullptr) return 1004;
    return ctype_get(env, lp, xctype, begin, end);
  });
}

// Informational callbacks may ask for the counts; any error gives 0.
template <int32_t (*Count)(vrnenv*, const vrnlp*)>
int num_of_type(CVRNENVptr handle, CVRNLPptr lp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& n) {
    int rc = api_check_env(env, const_cast<vrnlp*>(lp));
    if (rc != 0 && rc != 1804) return rc;
    n = Count(env, lp);
    return 0;
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, chgctype,
                          (CVRNENVptr env, VRNLP lp, int cnt, const int* ind, const char* ctype),
                          chg_ctype, (env, lp, cnt, ind, ctype))
VRN_WRAPPERS_ALL_FAMILIES(int, copyctype, (CVRNENVptr env, VRNLP lp, const char* ctype),
                          copy_ctype, (env, lp, ctype))
VRN_WRAPPERS_ALL_FAMILIES(int, getctype,
                          (CVRNENVptr env, CVRNLPptr lp, char* xctype, int begin, int end),
                          get_ctype, (env, lp, xctype, begin, end))
VRN_WRAPPERS_ALL_FAMILIES(int, getnumint, (CVRNENVptr env, CVRNLPptr lp), num_of_type<mip_num_int>,
                          (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, getnumbin, (CVRNENVptr env, CVRNLPptr lp), num_of_type<mip_num_bin>,
                          (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, getnumsemicont, (CVRNENVptr env, CVRNLPptr lp),
                          num_of_type<mip_num_semicont>, (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, getnumsemiint, (CVRNENVptr env, CVRNLPptr lp),
                          num_of_type<mip_num_semiint>, (env, lp))
