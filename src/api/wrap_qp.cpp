// Implementation wrappers of the quadratic objective: replacing Q, changing
// one coefficient, counting and reading Q. The int and S families widen the
// column starts on the way in and narrow them on the way out.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "qp/qobj.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

template <class Nnz>
int copy_quad(CVRNENVptr handle, VRNLP lp, const Nnz* qmatbeg, const int* qmatcnt,
              const int* qmatind, const double* qmatval) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (qmatbeg == nullptr || qmatcnt == nullptr || qmatind == nullptr || qmatval == nullptr) {
      return 1004;
    }
    if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
      return qp_copy_quad(env, lp, reinterpret_cast<const int64_t*>(qmatbeg), qmatcnt, qmatind,
                          qmatval);
    } else {
      if (int rc = lp_flush_pending(env, lp)) return rc;
      int64_t* beg = nullptr;
      int rc = api_widen_int_array(env, &beg, qmatbeg, lp->data->cols);
      if (rc == 0) rc = qp_copy_quad(env, lp, beg, qmatcnt, qmatind, qmatval);
      api_free_widened_array(env, &beg);
      return rc;
    }
  });
}

int copy_qpsep(CVRNENVptr handle, VRNLP lp, const double* qsepvec) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (qsepvec == nullptr) return 1004;
    return qp_copy_qpsep(env, lp, qsepvec);
  });
}

int chg_qpcoef(CVRNENVptr handle, VRNLP lp, int i, int j, double newvalue) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    const int32_t n = lp_num_cols(lp);
    if (i < 0 || j < 0 || i >= n || j >= n) return 1200;
    int32_t check = 0;
    param_get_int(env, VRN_PARAM_DATACHECK, &check);
    if (check != 0) {
      if (int rc = api_check_finite(env, 1, &newvalue)) return rc;
    }
    return qp_chg_coef(env, lp, i, j, newvalue);
  });
}

// The problem the read-only functions work on: a fixed copy is answered by
// the problem it was made from.
int reading_problem(vrnenv* env, CVRNLPptr clp, vrnlp** work) {
  *work = const_cast<vrnlp*>(clp);
  return api_check_env_problem(env, *work, work);
}

template <class T>
T num_qpnz(CVRNENVptr handle, CVRNLPptr lp) {
  return api_value_call<T>(handle, 0, [&](vrnenv* env, T& n) {
    vrnlp* work = nullptr;
    if (int rc = reading_problem(env, lp, &work); rc != 0 && rc != 1804) return rc;
    int rc = 0;
    const int64_t k = qp_num_qpnz(env, work, &rc);
    if constexpr (sizeof(T) == sizeof(int64_t)) {
      n = k;
    } else if (rc == 0) {
      rc = api_narrow_checked(k, &n);
    }
    return rc;
  });
}

int num_quad(CVRNENVptr handle, CVRNLPptr lp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& n) {
    vrnlp* work = nullptr;
    if (int rc = reading_problem(env, lp, &work); rc != 0 && rc != 1804) return rc;
    int rc = 0;
    n = qp_num_quad(env, work, &rc);
    return rc;
  });
}

int get_qpcoef(CVRNENVptr handle, CVRNLPptr lp, int i, int j, double* coef_p) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = reading_problem(env, lp, &work)) return rc;
    if (coef_p == nullptr) return 1004;
    return qp_get_coef(env, work, i, j, coef_p);
  });
}

template <class Nnz>
int get_quad(CVRNENVptr handle, CVRNLPptr lp, Nnz* nzcnt_p, Nnz* qmatbeg, int* qmatind,
             double* qmatval, Nnz qmatspace, Nnz* surplus_p, int begin, int end) {
  if (nzcnt_p != nullptr) *nzcnt_p = 0;
  if (surplus_p != nullptr) *surplus_p = 0;
  vrnenv* wenv = api_working_env(handle);
  const int status = api_guarded([&] {
    vrnenv* env = wenv;
    vrnlp* work = nullptr;
    if (int rc = reading_problem(env, lp, &work)) return rc;
    if (qmatspace < 0) return 1003;
    int64_t nz = 0, surplus = 0;
    int64_t* beg = nullptr;
    const int64_t cols = end >= begin ? static_cast<int64_t>(end) - begin + 1 : 0;
    if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
      beg = reinterpret_cast<int64_t*>(qmatbeg);
    } else if (qmatbeg != nullptr && cols > 0) {
      beg = static_cast<int64_t*>(mem_malloc(env->allocator, static_cast<size_t>(cols) * 8));
      if (beg == nullptr) return 1001;
    }
    int rc = qp_get_quad(env, work, &nz, beg, qmatind, qmatval, qmatspace, &surplus, begin, end);
    if constexpr (sizeof(Nnz) != sizeof(int64_t)) {
      if (beg != nullptr) {
        if (rc == 0 || rc == 1207) {
          for (int64_t k = 0; k < cols; ++k) qmatbeg[k] = static_cast<Nnz>(beg[k]);
        }
        mem_free_null(env->allocator, &beg);
      }
    }
    if (nzcnt_p != nullptr) *nzcnt_p = static_cast<Nnz>(nz);
    if (surplus_p != nullptr) {
      if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
        *surplus_p = surplus;
      } else if (int n = api_narrow_checked(surplus, surplus_p)) {
        rc = n;
      }
    }
    return rc;
  });
  return api_finish_sized(wenv, status, static_cast<long long>(qmatspace));
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, copyqpsep, (CVRNENVptr env, VRNLP lp, const double* qsepvec),
                          copy_qpsep, (env, lp, qsepvec))
VRN_WRAPPERS_ALL_FAMILIES(int, chgqpcoef, (CVRNENVptr env, VRNLP lp, int i, int j, double v),
                          chg_qpcoef, (env, lp, i, j, v))
VRN_WRAPPERS_ALL_FAMILIES(int, getnumquad, (CVRNENVptr env, CVRNLPptr lp), num_quad, (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, getqpcoef,
                          (CVRNENVptr env, CVRNLPptr lp, int i, int j, double* coef_p), get_qpcoef,
                          (env, lp, i, j, coef_p))

extern "C" int vrnw_VRNgetnumqpnz(CVRNENVptr env, CVRNLPptr lp) { return num_qpnz<int>(env, lp); }
extern "C" int vrnw_VRNSgetnumqpnz(CVRNENVptr env, CVRNLPptr lp) { return num_qpnz<int>(env, lp); }
extern "C" long long vrnw_VRNLgetnumqpnz(CVRNENVptr env, CVRNLPptr lp) {
  return num_qpnz<long long>(env, lp);
}

#define VRN_QP_WRAPPERS(family, Nnz)                                                               \
  extern "C" int vrnw_##family##copyquad(CVRNENVptr env, VRNLP lp, const Nnz* qmatbeg,             \
                                         const int* qmatcnt, const int* qmatind,                   \
                                         const double* qmatval) {                                  \
    return copy_quad<Nnz>(env, lp, qmatbeg, qmatcnt, qmatind, qmatval);                            \
  }                                                                                                \
  extern "C" int vrnw_##family##getquad(CVRNENVptr env, CVRNLPptr lp, Nnz* nzcnt_p, Nnz* qmatbeg,  \
                                        int* qmatind, double* qmatval, Nnz qmatspace,              \
                                        Nnz* surplus_p, int begin, int end) {                      \
    return get_quad<Nnz>(env, lp, nzcnt_p, qmatbeg, qmatind, qmatval, qmatspace, surplus_p, begin, \
                         end);                                                                     \
  }

VRN_QP_WRAPPERS(VRN, int)
VRN_QP_WRAPPERS(VRNS, int)
VRN_QP_WRAPPERS(VRNL, long long)
