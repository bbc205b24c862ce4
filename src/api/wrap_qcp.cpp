// Implementation wrappers of the quadratic constraints: adding, deleting,
// counting and reading constraints and their names. The term counts of the
// int and S families are the same width as the L family's inside.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "api/wrap_name_out.h"
#include "io/encoding.h"
#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "qp/qcset.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

template <class Nnz>
int add_qconstr(CVRNENVptr handle, VRNLP lp, int linnzcnt, Nnz quadnzcnt, double rhs, int sense,
                const int* linind, const double* linval, const int* quadrow, const int* quadcol,
                const double* quadval, const char* lname) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (linnzcnt < 0 || quadnzcnt < 0) return 1003;
    if (quadnzcnt > 2147483647) return 1012;
    if (linnzcnt > 0 && (linind == nullptr || linval == nullptr)) return 1004;
    if (quadnzcnt > 0 && (quadrow == nullptr || quadcol == nullptr || quadval == nullptr)) {
      return 1004;
    }
    if (sense != 'L' && sense != 'G' && sense != 'E') return 1215;
    if (int rc = lp_flush_pending(env, lp)) return rc;
    // Column indices decide where a solver reads: always checked.
    const int cols = lp->data->cols;
    const int64_t nq = quadnzcnt;
    for (const int* idx : {quadrow, quadcol}) {
      if (int rc = api_check_index_range(env, 'c', cols, nq, idx)) return rc;
    }
    if (int rc = api_check_index_range(env, 'c', cols, linnzcnt, linind)) return rc;
    if (param_datacheck_on(env)) {
      if (int rc = api_check_finite(env, linnzcnt, linval)) return rc;
      if (int rc = api_check_finite(env, nq, quadval)) return rc;
      if (int rc = api_check_finite(env, 1, &rhs)) return rc;
    }
    const char* name = nullptr;
    char* to_free = nullptr;
    if (lname != nullptr) {
      if (int rc = str_check_ctrl(lname)) return rc;
      if (int rc = enc_api_string_to_utf8(env, lname, &name, &to_free)) return rc;
    }
    const int rc =
        qcp_add_qconstr(env, lp, linnzcnt, static_cast<int32_t>(quadnzcnt), rhs,
                        static_cast<char>(sense), linind, linval, quadrow, quadcol, quadval, name);
    mem_free_null(env->allocator, &to_free);
    return rc;
  });
}

int del_qconstrs(CVRNENVptr handle, VRNLP lp, int begin, int end) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (int rc = lp_flush_pending(env, lp)) return rc;
    if (!api_check_begin_end(env, "VRNdelqconstrs", begin, end, 0, qcp_problem_count(lp))) {
      return 1200;
    }
    if (end < begin) return 0;
    return qcp_del_qconstrs(env, lp, begin, end);
  });
}

int num_qconstrs(CVRNENVptr handle, CVRNLPptr lp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& n) {
    if (int rc = api_check_env_informational(env)) return rc;
    vrnlp* work = const_cast<vrnlp*>(lp);
    if (!lp_resolve_orig(work, &work)) return 1009;
    if (int rc = lp_flush_pending(env, work)) return rc;
    n = qcp_problem_count(work);
    return 0;
  });
}

template <class Nnz>
int get_qconstr(CVRNENVptr handle, CVRNLPptr lp, int* linnzcnt_p, Nnz* quadnzcnt_p, double* rhs_p,
                char* sense_p, int* linind, double* linval, int linspace, int* linsurplus_p,
                int* quadrow, int* quadcol, double* quadval, Nnz quadspace, Nnz* quadsurplus_p,
                int which) {
  if (quadnzcnt_p != nullptr) *quadnzcnt_p = 0;
  if (quadsurplus_p != nullptr) *quadsurplus_p = 0;
  vrnenv* wenv = api_working_env(handle);
  const int status = api_guarded([&] {
    vrnenv* env = wenv;
    vrnlp* work = const_cast<vrnlp*>(lp);
    if (int rc = api_check_env_problem(env, work, &work)) return rc;
    if (linspace < 0 || quadspace < 0) return 1003;
    if (int rc = lp_flush_pending(env, work)) return rc;
    if (which < 0 || which >= qcp_problem_count(work)) return 1200;
    int32_t nquad = 0;
    int64_t qsurplus = 0;
    int rc =
        qcp_get_qconstr(env, work, linnzcnt_p, quadnzcnt_p != nullptr ? &nquad : nullptr, rhs_p,
                        sense_p, linind, linval, linspace, linsurplus_p, quadrow, quadcol, quadval,
                        quadspace, quadsurplus_p != nullptr ? &qsurplus : nullptr, which);
    if (quadnzcnt_p != nullptr) *quadnzcnt_p = static_cast<Nnz>(nquad);
    if (quadsurplus_p != nullptr) *quadsurplus_p = static_cast<Nnz>(qsurplus);
    return rc;
  });
  // A pure size query (both spaces 0) answers its shortfall without a report.
  return api_finish_sized(wenv, status, static_cast<long long>(linspace) + quadspace);
}

int qconstr_index(CVRNENVptr handle, CVRNLPptr lp, const char* lname, int* index_p) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = const_cast<vrnlp*>(lp);
    if (int rc = api_check_env_problem(env, work, &work)) return rc;
    if (lname == nullptr || index_p == nullptr) return 1004;
    if (int rc = lp_flush_pending(env, work)) return rc;
    if (work->qconstrs == nullptr || work->qconstrs->names == nullptr) return 1219;
    const char* name = nullptr;
    char* to_free = nullptr;
    if (int rc = enc_api_string_to_utf8(env, lname, &name, &to_free)) return rc;
    int32_t k = -1;
    const int rc = qcp_find_qconstr(env, work, name, &k);
    mem_free_null(env->allocator, &to_free);
    if (rc == 0) *index_p = k;
    return rc;
  });
}

template <class Size>
int qconstr_name(CVRNENVptr handle, CVRNLPptr lp, char* buf, Size bufspace, Size* surplus_p,
                 int which) {
  return api_name_out(handle, buf, bufspace, surplus_p,
                      [&](vrnenv* env, char* temp, int64_t internal, int64_t* isurplus) {
                        vrnlp* work = const_cast<vrnlp*>(lp);
                        if (int rc = api_check_env_problem(env, work, &work)) return rc;
                        if (bufspace < 0) return 1003;
                        return qcp_get_name(env, work, temp, internal, isurplus, which);
                      });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, delqconstrs, (CVRNENVptr env, VRNLP lp, int begin, int end),
                          del_qconstrs, (env, lp, begin, end))
VRN_WRAPPERS_ALL_FAMILIES(int, getnumqconstrs, (CVRNENVptr env, CVRNLPptr lp), num_qconstrs,
                          (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, getqconstrindex,
                          (CVRNENVptr env, CVRNLPptr lp, const char* lname, int* index_p),
                          qconstr_index, (env, lp, lname, index_p))

#define VRN_QCP_WRAPPERS(family, Nnz, Size)                                                      \
  extern "C" int vrnw_##family##addqconstr(                                                      \
      CVRNENVptr env, VRNLP lp, int linnzcnt, Nnz quadnzcnt, double rhs, int sense,              \
      const int* linind, const double* linval, const int* quadrow, const int* quadcol,           \
      const double* quadval, const char* lname) {                                                \
    return add_qconstr<Nnz>(env, lp, linnzcnt, quadnzcnt, rhs, sense, linind, linval, quadrow,   \
                            quadcol, quadval, lname);                                            \
  }                                                                                              \
  extern "C" int vrnw_##family##getqconstr(                                                      \
      CVRNENVptr env, CVRNLPptr lp, int* linnzcnt_p, Nnz* quadnzcnt_p, double* rhs_p,            \
      char* sense_p, int* linind, double* linval, int linspace, int* linsurplus_p, int* quadrow, \
      int* quadcol, double* quadval, Nnz quadspace, Nnz* quadsurplus_p, int which) {             \
    return get_qconstr<Nnz>(env, lp, linnzcnt_p, quadnzcnt_p, rhs_p, sense_p, linind, linval,    \
                            linspace, linsurplus_p, quadrow, quadcol, quadval, quadspace,        \
                            quadsurplus_p, which);                                               \
  }                                                                                              \
  extern "C" int vrnw_##family##getqconstrname(CVRNENVptr env, CVRNLPptr lp, char* buf,          \
                                               Size bufspace, Size* surplus_p, int which) {      \
    return qconstr_name<Size>(env, lp, buf, bufspace, surplus_p, which);                         \
  }

VRN_QCP_WRAPPERS(VRN, int, int)
VRN_QCP_WRAPPERS(VRNS, int, long long)
VRN_QCP_WRAPPERS(VRNL, long long, long long)
