// Implementation wrappers of adding rows and columns: VRNnewcols, VRNnewrows,
// VRNaddcols and VRNaddrows. The int and S families widen the begin array,
// the L family passes it as it is; name arrays are converted to UTF-8 and the
// caller's own strings checked for control characters, one array after the
// other, before the core runs.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "io/encoding.h"
#include "problem/lp_add.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

// Converted name arrays of one call, released together.
struct Names {
  vrnencstrings conv[2] = {};
  const char* const* use[2] = {nullptr, nullptr};
  int add(vrnenv* env, int k, char** names, int64_t n) {
    if (names == nullptr) return 0;
    if (int rc = enc_api_strings_to_utf8(env, names, n, &conv[k])) return rc;
    if (int rc = str_check_ctrl_array(names, n)) return rc;
    use[k] = conv[k].strings;
    return 0;
  }
  void release(vrnenv* env) {
    enc_free_converted_strings(env, &conv[0]);
    enc_free_converted_strings(env, &conv[1]);
  }
};

// The begin array as the core takes it: the caller's own in the L family, a
// widened copy of n entries otherwise.
template <class Nnz>
int core_begins(vrnenv* env, const Nnz* beg, int64_t n, int64_t** wide, const int64_t** out) {
  if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
    *out = reinterpret_cast<const int64_t*>(beg);
    return 0;
  } else {
    if (beg == nullptr) return 0;
    if (int rc = api_widen_int_array(env, wide, beg, n)) return rc;
    *out = *wide;
    return 0;
  }
}

int new_cols(CVRNENVptr handle, VRNLP lp, int ccnt, const double* obj, const double* lb,
             const double* ub, const char* xctype, char** colname) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (ccnt < 0) return 1003;
    Names names;
    int rc = names.add(env, 0, colname, ccnt);
    if (rc == 0) rc = lp_newcols(env, lp, ccnt, obj, lb, ub, xctype, names.use[0]);
    names.release(env);
    return rc;
  });
}

int new_rows(CVRNENVptr handle, VRNLP lp, int rcnt, const double* rhs, const char* sense,
             const double* rngval, char** rowname) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (rcnt < 0) return 1003;
    Names names;
    int rc = names.add(env, 0, rowname, rcnt);
    if (rc == 0) rc = lp_newrows(env, lp, rcnt, rhs, sense, rngval, names.use[0]);
    names.release(env);
    return rc;
  });
}

template <class Nnz>
int add_cols(CVRNENVptr handle, VRNLP lp, int ccnt, Nnz nzcnt, const double* obj,
             const Nnz* cmatbeg, const int* cmatind, const double* cmatval, const double* lb,
             const double* ub, char** colname) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (ccnt < 0 || nzcnt < 0) return 1003;
    int64_t* wide = nullptr;
    const int64_t* beg = nullptr;
    Names names;
    int rc = core_begins(env, cmatbeg, ccnt, &wide, &beg);
    if (rc == 0) rc = names.add(env, 0, colname, ccnt);
    if (rc == 0) {
      rc = lp_addcols(env, lp, ccnt, nzcnt, obj, beg, cmatind, cmatval, lb, ub, names.use[0]);
    }
    names.release(env);
    api_free_widened_array(env, &wide);
    return rc;
  });
}

template <class Nnz>
int add_rows(CVRNENVptr handle, VRNLP lp, int ccnt, int rcnt, Nnz nzcnt, const double* rhs,
             const char* sense, const Nnz* rmatbeg, const int* rmatind, const double* rmatval,
             char** colname, char** rowname) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (ccnt < 0 || rcnt < 0 || nzcnt < 0) return 1003;
    int64_t* wide = nullptr;
    const int64_t* beg = nullptr;
    Names names;
    int rc = core_begins(env, rmatbeg, rcnt, &wide, &beg);
    if (rc == 0) rc = names.add(env, 0, colname, ccnt);
    if (rc == 0) rc = names.add(env, 1, rowname, rcnt);
    if (rc == 0) {
      rc = lp_addrows(env, lp, ccnt, rcnt, nzcnt, rhs, sense, beg, rmatind, rmatval,
                      names.use[0], names.use[1]);
    }
    names.release(env);
    api_free_widened_array(env, &wide);
    return rc;
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, newcols,
                          (CVRNENVptr env, VRNLP lp, int ccnt, const double* obj,
                           const double* lb, const double* ub, const char* xctype,
                           char** colname),
                          new_cols, (env, lp, ccnt, obj, lb, ub, xctype, colname))
VRN_WRAPPERS_ALL_FAMILIES(int, newrows,
                          (CVRNENVptr env, VRNLP lp, int rcnt, const double* rhs,
                           const char* sense, const double* rngval, char** rowname),
                          new_rows, (env, lp, rcnt, rhs, sense, rngval, rowname))

#define VRN_ADD_WRAPPERS(family, Nnz)                                                          \
  extern "C" int vrnw_##family##addcols(CVRNENVptr env, VRNLP lp, int ccnt, Nnz nzcnt,         \
                                        const double* obj, const Nnz* cmatbeg,                 \
                                        const int* cmatind, const double* cmatval,             \
                                        const double* lb, const double* ub, char** colname) {  \
    return add_cols<Nnz>(env, lp, ccnt, nzcnt, obj, cmatbeg, cmatind, cmatval, lb, ub,         \
                         colname);                                                             \
  }                                                                                            \
  extern "C" int vrnw_##family##addrows(CVRNENVptr env, VRNLP lp, int ccnt, int rcnt,          \
                                        Nnz nzcnt, const double* rhs, const char* sense,       \
                                        const Nnz* rmatbeg, const int* rmatind,                \
                                        const double* rmatval, char** colname,                 \
                                        char** rowname) {                                      \
    return add_rows<Nnz>(env, lp, ccnt, rcnt, nzcnt, rhs, sense, rmatbeg, rmatind, rmatval,    \
                         colname, rowname);                                                    \
  }

VRN_ADD_WRAPPERS(VRN, int)
VRN_ADD_WRAPPERS(VRNS, int)
VRN_ADD_WRAPPERS(VRNL, long long)
