// Implementation wrappers of VRNcopylp and VRNcopylpwnames: the int and S
// families widen the begin array, the L family passes it as it is; names are
// converted to UTF-8 and checked for control characters, columns first.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "io/encoding.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

template <class Nnz>
int copy_lp(CVRNENVptr handle, VRNLP lp, int numcols, int numrows, int objsense,
            const double* obj, const double* rhs, const char* sense, const Nnz* matbeg,
            const int* matcnt, const int* matind, const double* matval, const double* lb,
            const double* ub, const double* rngval, char** colname, char** rowname,
            bool with_names) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, lp)) return rc;
    if (!lp_is_valid(lp)) return 1009;
    if (!lp_is_single(lp)) return 1023;
    if (numcols < 0 || numrows < 0) return 1003;
    int64_t* wide = nullptr;
    const int64_t* beg = nullptr;
    if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
      beg = reinterpret_cast<const int64_t*>(matbeg);
    } else if (matbeg != nullptr) {
      if (int rc = api_widen_int_array(env, &wide, matbeg, numcols)) return rc;
      beg = wide;
    }
    vrnencstrings cn{}, rn{};
    int rc = 0;
    if (with_names) {
      rc = enc_api_strings_to_utf8(env, colname, numcols, &cn);
      if (rc == 0) rc = str_check_ctrl_array(colname, numcols);
      if (rc == 0) rc = enc_api_strings_to_utf8(env, rowname, numrows, &rn);
      if (rc == 0) rc = str_check_ctrl_array(rowname, numrows);
    }
    if (rc == 0) {
      rc = lp_copylp(env, lp, numcols, numrows, objsense, obj, rhs, sense, beg, matcnt, matind,
                     matval, lb, ub, rngval, colname != nullptr ? cn.strings : nullptr,
                     rowname != nullptr ? rn.strings : nullptr);
    }
    enc_free_converted_strings(env, &cn);
    enc_free_converted_strings(env, &rn);
    api_free_widened_array(env, &wide);
    return rc;
  });
}

}  // namespace

#define VRN_COPYLP_PARAMS(Nnz, ...)                                                           \
  (CVRNENVptr env, VRNLP lp, int numcols, int numrows, int objsense, const double* objective, \
   const double* rhs, const char* sense, const Nnz* matbeg, const int* matcnt,                \
   const int* matind, const double* matval, const double* lb, const double* ub,               \
   const double* rngval __VA_ARGS__)
#define VRN_COPYLP_ARGS                                                                     \
  env, lp, numcols, numrows, objsense, objective, rhs, sense, matbeg, matcnt, matind, matval, \
      lb, ub, rngval
#define VRN_COPYLP_WRAPPERS(family, Nnz)                                                    \
  extern "C" int vrnw_##family##copylp VRN_COPYLP_PARAMS(Nnz) {                             \
    return copy_lp(VRN_COPYLP_ARGS, nullptr, nullptr, false);                               \
  }                                                                                         \
  extern "C" int vrnw_##family##copylpwnames VRN_COPYLP_PARAMS(Nnz, , char** colname,      \
                                                               char** rowname) {           \
    return copy_lp(VRN_COPYLP_ARGS, colname, rowname, true);                                \
  }

VRN_COPYLP_WRAPPERS(VRN, int)
VRN_COPYLP_WRAPPERS(VRNS, int)
VRN_COPYLP_WRAPPERS(VRNL, long long)
