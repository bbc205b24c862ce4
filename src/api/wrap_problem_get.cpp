// Implementation wrappers of the model data queries: counts, vectors over an
// index range, single coefficients and the matrix by columns or rows. Queries
// answer for the problem a fixed copy was made from. The matrix functions of
// the int and S families work through 64-bit temporaries narrowed back.
#include <type_traits>

#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

// Environment (1804 allowed for the callback-safe counts) and problem.
int check_query_problem_get(vrnenv* env, const vrnlp* clp, vrnlp** work, bool callback_ok) {
  vrnlp* lp = const_cast<vrnlp*>(clp);
  int rc = api_check_env(env, lp);
  if (callback_ok && rc == 1804) rc = 0;
  if (rc != 0) return rc;
  *work = lp;
  if (!lp_resolve_orig(lp, work)) return 1009;
  return 0;
}

// A count that includes pending additions; informational callbacks may ask.
template <int32_t (*Count)(const vrnlp*)>
int get_count(CVRNENVptr handle, CVRNLPptr lp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& n) {
    vrnlp* work = nullptr;
    if (int rc = check_query_problem_get(env, lp, &work, true)) return rc;
    n = Count(work);
    return 0;
  });
}

template <class Nnz>
Nnz num_nz(CVRNENVptr handle, CVRNLPptr lp) {
  vrnenv* wenv = nullptr;
  const int64_t n = api_value_call<int64_t>(handle, 0, [&](vrnenv* env, int64_t& v) {
    wenv = env;
    vrnlp* work = nullptr;
    if (int rc = check_query_problem_get(env, lp, &work, true)) return rc;
    int rc = 0;
    v = lp_get_numnz(env, work, &rc);
    return rc;
  });
  if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
    return n;
  } else {
    return api_narrow_count(wenv, n);
  }
}

// A vector over [begin, end]; need_array: NULL output refused by the wrapper.
template <class T, class Core>
int get_vector(CVRNENVptr handle, CVRNLPptr lp, T* out, int begin, int end, bool need_array,
               Core core) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = check_query_problem_get(env, lp, &work, false)) return rc;
    if (need_array && out == nullptr) return 1004;
    return core(env, work, out, begin, end);
  });
}

int get_coef(CVRNENVptr handle, CVRNLPptr lp, int i, int j, double* value) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = check_query_problem_get(env, lp, &work, false)) return rc;
    if (value == nullptr) return 1004;
    if (i < -1 || i >= lp_num_rows(work) || j < -2 || j >= lp_num_cols(work)) return 1200;
    return lp_get_coef(env, work, i, j, value);
  });
}

using MatrixCore = int (*)(vrnenv*, vrnlp*, int64_t*, int64_t*, int32_t*, double*, int64_t,
                           int64_t*, int32_t, int32_t);

// Matrix by columns or rows; fn names the caller's own function in its
// family's spelling for the range message.
template <class Nnz>
int get_matrix(CVRNENVptr handle, CVRNLPptr lp, Nnz* nzcnt_p, Nnz* beg, int* ind, double* val,
               Nnz space, Nnz* surplus_p, int begin, int end, const char* fn, bool by_rows,
               MatrixCore core) {
  if (surplus_p != nullptr) *surplus_p = 0;
  vrnenv* wenv = api_working_env(handle);
  int status = api_guarded([&] {
    vrnenv* env = wenv;
    vrnlp* work = nullptr;
    if (int rc = check_query_problem_get(env, lp, &work, false)) return rc;
    const int64_t count = by_rows ? lp_num_rows(work) : lp_num_cols(work);
    if (!api_check_begin_end(env, fn, begin, end, 0, count)) return 1200;
    if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
      return core(env, work, reinterpret_cast<int64_t*>(nzcnt_p),
                  reinterpret_cast<int64_t*>(beg), ind, val, space,
                  reinterpret_cast<int64_t*>(surplus_p), begin, end);
    } else {
      const int64_t n = end >= begin ? int64_t{end} - begin + 1 : 0;
      int64_t* wide = nullptr;
      if (beg != nullptr) {
        if (int rc = api_widen_int_array_cap(env, &wide, nullptr, n, 0, 1)) return rc;
      }
      int64_t nz = 0, surplus = 0;
      int rc = core(env, work, nzcnt_p != nullptr ? &nz : nullptr, wide, ind, val, space,
                    surplus_p != nullptr ? &surplus : nullptr, begin, end);
      if (rc == 0 || rc == 1207) {
        int narrow = surplus_p != nullptr ? api_narrow_checked(surplus, surplus_p) : 0;
        if (narrow == 0 && nzcnt_p != nullptr) narrow = api_narrow_checked(nz, nzcnt_p);
        if (narrow == 0 && wide != nullptr) narrow = api_narrow_array_free(env, &wide, beg, n);
        if (narrow != 0) rc = narrow;
      }
      api_free_widened_array(env, &wide);
      return rc;
    }
  });
  return api_finish_sized(wenv, status, space);
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, getnumcols, (CVRNENVptr env, CVRNLPptr lp), get_count<lp_num_cols>,
                          (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, getnumrows, (CVRNENVptr env, CVRNLPptr lp), get_count<lp_num_rows>,
                          (env, lp))
extern "C" int vrnw_VRNgetnumnz(CVRNENVptr env, CVRNLPptr lp) { return num_nz<int>(env, lp); }
extern "C" int vrnw_VRNSgetnumnz(CVRNENVptr env, CVRNLPptr lp) { return num_nz<int>(env, lp); }
extern "C" long long vrnw_VRNLgetnumnz(CVRNENVptr env, CVRNLPptr lp) {
  return num_nz<long long>(env, lp);
}

#define VRN_VECTOR_GETTER(suffix, T, need, core)                                              \
  VRN_WRAPPERS_ALL_FAMILIES(int, suffix, (CVRNENVptr env, CVRNLPptr lp, T* out, int b, int e), \
                            get_vector, (env, lp, out, b, e, need, core))
VRN_VECTOR_GETTER(getobj, double, false, lp_get_obj)
VRN_VECTOR_GETTER(getrhs, double, true, lp_get_rhs)
VRN_VECTOR_GETTER(getsense, char, true, lp_get_sense)
VRN_VECTOR_GETTER(getlb, double, true, lp_get_lb)
VRN_VECTOR_GETTER(getub, double, true, lp_get_ub)
VRN_VECTOR_GETTER(getrngval, double, true, lp_get_rngval)

VRN_WRAPPERS_ALL_FAMILIES(int, getcoef, (CVRNENVptr env, CVRNLPptr lp, int i, int j, double* v),
                          get_coef, (env, lp, i, j, v))

#define VRN_MATRIX_GETTER(family, suffix, Nnz, by_rows, core)                                    \
  extern "C" int vrnw_##family##suffix(CVRNENVptr env, CVRNLPptr lp, Nnz* nzcnt_p, Nnz* beg,  \
                                       int* ind, double* val, Nnz space, Nnz* surplus_p,       \
                                       int begin, int end) {                                   \
    return get_matrix<Nnz>(env, lp, nzcnt_p, beg, ind, val, space, surplus_p, begin, end,      \
                           #family #suffix, by_rows, core);                                    \
  }
VRN_MATRIX_GETTER(VRN, getcols, int, false, lp_get_cols)
VRN_MATRIX_GETTER(VRNS, getcols, int, false, lp_get_cols)
VRN_MATRIX_GETTER(VRNL, getcols, long long, false, lp_get_cols)
VRN_MATRIX_GETTER(VRN, getrows, int, true, lp_get_rows)
VRN_MATRIX_GETTER(VRNS, getrows, int, true, lp_get_rows)
VRN_MATRIX_GETTER(VRNL, getrows, long long, true, lp_get_rows)
