// Implementation wrappers of the user-cut and lazy-constraint sets: adding
// rows, freeing a set and counting its rows. The int and S families widen
// the begin array; row names are converted to UTF-8 before the core runs. A
// fixed copy is accepted for add and free; no function asks for a MIP.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "api/wrap_lists_args.h"
#include "mip/cutsets.h"
#include "problem/lp.h"
#include "runtime/check.h"

namespace {

using RowsCore = int (*)(vrnenv*, vrnlp*, int32_t, int64_t, const double*, const char*,
                         const int64_t*, const int32_t*, const double*, const char* const*);

template <class Nnz>
int add_rows(CVRNENVptr handle, VRNLP lp, int rcnt, Nnz nzcnt, const double* rhs,
             const char* sense, const Nnz* rmatbeg, const int* rmatind, const double* rmatval,
             char** rowname, RowsCore core) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, lp); rc != 0) return rc;
    if (!lp_is_valid(lp)) return 1009;
    return api_with_lists(env, rcnt, rmatbeg, rowname,
                          [&](const int64_t* beg, const char* const* names) {
                            return core(env, lp, rcnt, nzcnt, rhs, sense, beg, rmatind, rmatval,
                                        names);
                          });
  });
}

// Freeing reports nothing: the environment check's code as a positive value,
// 1009 for a problem that is not valid.
int free_rows(CVRNENVptr handle, VRNLP lp, void (*core)(vrnenv*, vrnlp*)) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, lp)) return rc;
    if (!lp_is_valid(lp)) return 1009;
    core(env, lp);
    return 0;
  });
}

int num_rows(CVRNENVptr handle, CVRNLPptr clp, int32_t (*core)(const vrnlp*)) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& n) {
    vrnlp* lp = nullptr;
    const int rc = api_check_env_problem(env, const_cast<vrnlp*>(clp), &lp);
    if (rc != 0 && rc != 1804) return rc;
    n = core(lp);
    return 0;
  });
}

int free_usercuts(CVRNENVptr env, VRNLP lp) { return free_rows(env, lp, usercuts_free); }
int free_lazycons(CVRNENVptr env, VRNLP lp) { return free_rows(env, lp, lazycons_free); }
int num_usercuts(CVRNENVptr env, CVRNLPptr lp) { return num_rows(env, lp, usercuts_num); }
int num_lazycons(CVRNENVptr env, CVRNLPptr lp) { return num_rows(env, lp, lazycons_num); }

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, freeusercuts, (CVRNENVptr env, VRNLP lp), free_usercuts, (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, freelazyconstraints, (CVRNENVptr env, VRNLP lp), free_lazycons,
                          (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, getnumusercuts, (CVRNENVptr env, CVRNLPptr lp), num_usercuts,
                          (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, getnumlazyconstraints, (CVRNENVptr env, CVRNLPptr lp),
                          num_lazycons, (env, lp))

#define VRN_ROWSET_WRAPPERS(family, Nnz)                                                       \
  extern "C" int vrnw_##family##addusercuts(CVRNENVptr env, VRNLP lp, int rcnt, Nnz nzcnt,     \
                                            const double* rhs, const char* sense,              \
                                            const Nnz* rmatbeg, const int* rmatind,            \
                                            const double* rmatval, char** rowname) {           \
    return add_rows<Nnz>(env, lp, rcnt, nzcnt, rhs, sense, rmatbeg, rmatind, rmatval, rowname, \
                         usercuts_add);                                                        \
  }                                                                                            \
  extern "C" int vrnw_##family##addlazyconstraints(                                            \
      CVRNENVptr env, VRNLP lp, int rcnt, Nnz nzcnt, const double* rhs, const char* sense,     \
      const Nnz* rmatbeg, const int* rmatind, const double* rmatval, char** rowname) {         \
    return add_rows<Nnz>(env, lp, rcnt, nzcnt, rhs, sense, rmatbeg, rmatind, rmatval, rowname, \
                         lazycons_add);                                                        \
  }

VRN_ROWSET_WRAPPERS(VRN, int)
VRN_ROWSET_WRAPPERS(VRNS, int)
VRN_ROWSET_WRAPPERS(VRNL, long long)
