// Implementation wrappers of the deletion functions. Indices and marks are
// 32-bit in every family; the range message names the caller's own
// function, in its family's spelling.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "problem/lp.h"
#include "problem/lp_delete.h"
#include "runtime/check.h"

namespace {

// Environment, membership and a problem that may be changed.
int check_changeable(vrnenv* env, vrnlp* lp) {
  if (int rc = api_check_env(env, lp)) return rc;
  if (!lp_is_valid(lp)) return 1009;
  if (!lp_is_single(lp)) return 1023;
  return 0;
}

int del_range(CVRNENVptr handle, VRNLP lp, int begin, int end, const char* fn, bool rows) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = check_changeable(env, lp)) return rc;
    const int64_t count = rows ? lp_num_rows(lp) : lp_num_cols(lp);
    if (!api_check_begin_end(env, fn, begin, end, 0, count)) return 1200;
    if (end < begin) return 0;
    return rows ? lp_delrows(env, lp, begin, end) : lp_delcols(env, lp, begin, end);
  });
}

int del_set(CVRNENVptr handle, VRNLP lp, int* delstat, bool rows) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = check_changeable(env, lp)) return rc;
    if (delstat == nullptr) return 1004;
    return rows ? lp_delsetrows(env, lp, delstat) : lp_delsetcols(env, lp, delstat);
  });
}

int del_names(CVRNENVptr handle, VRNLP lp) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = check_changeable(env, lp)) return rc;
    return lp_delnames(env, lp);
  });
}

}  // namespace

#define VRN_DEL_RANGE(prefix, what, rows)                                   \
  extern "C" int vrnw_##prefix##del##what(CVRNENVptr env, VRNLP lp, int begin, int end) { \
    return del_range(env, lp, begin, end, #prefix "del" #what, rows);       \
  }
VRN_DEL_RANGE(VRN, rows, true)
VRN_DEL_RANGE(VRNS, rows, true)
VRN_DEL_RANGE(VRNL, rows, true)
VRN_DEL_RANGE(VRN, cols, false)
VRN_DEL_RANGE(VRNS, cols, false)
VRN_DEL_RANGE(VRNL, cols, false)
#undef VRN_DEL_RANGE

VRN_WRAPPERS_ALL_FAMILIES(int, delsetrows, (CVRNENVptr env, VRNLP lp, int* delstat), del_set,
                          (env, lp, delstat, true))
VRN_WRAPPERS_ALL_FAMILIES(int, delsetcols, (CVRNENVptr env, VRNLP lp, int* delstat), del_set,
                          (env, lp, delstat, false))
VRN_WRAPPERS_ALL_FAMILIES(int, delnames, (CVRNENVptr env, VRNLP lp), del_names, (env, lp))
