// Implementation wrappers of the column-type changes (the core tests the
// problem, the arrays and the entries).
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "problem/lp_chg.h"

namespace {

int chg_ctype(CVRNENVptr handle, VRNLP lp, int cnt, const int* ind, const char* ctype) {
  return api_call(handle, [&](vrnenv* env) { return lp_chgctype(env, lp, cnt, ind, ctype); });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, chgctype,
                          (CVRNENVptr env, VRNLP lp, int cnt, const int* ind, const char* ctype),
                          chg_ctype, (env, lp, cnt, ind, ctype))
