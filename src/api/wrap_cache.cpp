// Implementation wrappers of the pending-additions entry points for bindings
// and tools: columns, rows and coefficient triplets go into the cache as
// given, and the cache's address is handed out. They report nothing; the
// status is returned positive. Triplet indices are checked against the rows
// and columns, pending ones included, since the flush writes where they say.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "io/encoding.h"
#include "problem/argcheck.h"
#include "problem/lp_cache.h"
#include "runtime/check.h"

namespace {

// Converts names, checks the caller's strings, then runs add with the UTF-8 copies.
template <class Add>
int with_names(vrnenv* env, char** names, int64_t n, Add&& add) {
  vrnencstrings conv{};
  int rc = names != nullptr ? enc_api_strings_to_utf8(env, names, n, &conv) : 0;
  if (rc == 0) rc = str_check_ctrl_array(names, n);
  if (rc == 0) rc = add(names != nullptr ? conv.strings : nullptr);
  enc_free_converted_strings(env, &conv);
  return rc;
}

int new_cols_wrap_cache(CVRNENVptr handle, VRNLP lp, int ccnt, const double* obj, const double* lb,
                        const double* ub, const char* xctype, char** colname) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (ccnt < 0) return 1003;
    return with_names(env, colname, ccnt, [&](const char* const* names) {
      return cache_new_cols(env, lp, ccnt, obj, lb, ub, xctype, names);
    });
  });
}

int new_rows_wrap_cache(CVRNENVptr handle, VRNLP lp, int rcnt, const double* rhs, const char* sense,
                        const double* rngval, char** rowname) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (rcnt < 0) return 1003;
    return with_names(env, rowname, rcnt, [&](const char* const* names) {
      return cache_new_rows(env, lp, rcnt, rhs, sense, rngval, names);
    });
  });
}

template <class Nnz>
int new_nzs(CVRNENVptr handle, VRNLP lp, Nnz nzcnt, const int* rowind, const int* colind,
            const double* val) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (nzcnt < 0) return 1003;
    if (nzcnt > 0 && (rowind == nullptr || colind == nullptr || val == nullptr)) return 1004;
    if (int rc = api_check_index_range(env, 'r', lp_num_rows(lp), nzcnt, rowind)) return rc;
    if (int rc = api_check_index_range(env, 'c', lp_num_cols(lp), nzcnt, colind)) return rc;
    return cache_new_nzs_by_nz(env, lp, nzcnt, rowind, colind, val);
  });
}

void* get_cache(VRNENV handle, VRNLP lp) {
  return api_value_call_quiet<void*>(handle, nullptr, [&](vrnenv* env, void*& out) {
    if (int rc = api_check_env(env, lp)) return rc;
    if (!lp_is_valid(lp)) return 1009;
    out = cache_get(env, lp);
    return out != nullptr ? 0 : 1001;
  });
}

}  // namespace

#define VRN_CACHE_WRAPPERS(family, Nnz)                                                          \
  extern "C" int vrnw_##family##EcacheNewCols(                                                   \
      CVRNENVptr env, VRNLP lp, int ccnt, const double* obj, const double* lb, const double* ub, \
      const char* xctype, char** colname) {                                                      \
    return new_cols_wrap_cache(env, lp, ccnt, obj, lb, ub, xctype, colname);                     \
  }                                                                                              \
  extern "C" int vrnw_##family##EcacheNewRows(CVRNENVptr env, VRNLP lp, int rcnt,                \
                                              const double* rhs, const char* sense,              \
                                              const double* rngval, char** rowname) {            \
    return new_rows_wrap_cache(env, lp, rcnt, rhs, sense, rngval, rowname);                      \
  }                                                                                              \
  extern "C" int vrnw_##family##EcacheNewNZsByNZ(CVRNENVptr env, VRNLP lp, Nnz nzcnt,            \
                                                 const int* rowind, const int* colind,           \
                                                 const double* val) {                            \
    return new_nzs<Nnz>(env, lp, nzcnt, rowind, colind, val);                                    \
  }                                                                                              \
  extern "C" void* vrnw_##family##EgetCache(VRNENV env, VRNLP lp) { return get_cache(env, lp); }

VRN_CACHE_WRAPPERS(VRN, int)
VRN_CACHE_WRAPPERS(VRNS, int)
VRN_CACHE_WRAPPERS(VRNL, long long)
