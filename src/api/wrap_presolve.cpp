// Implementation wrappers of the functions that read or keep in step what a
// problem holds of its last presolve: crush and uncrush of points, duals and
// linear forms, presolve statuses, the presolved problem, freeing it, and
// rows added to a problem with a presolved copy. They test the problem as
// given (a fixed copy is refused) and the arrays their cores need.
#include "api/api_frame.h"
#include "api/api_problem_step.h"
#include "api/gen/wrappers.h"
#include "io/encoding.h"
#include "opt/opt.h"
#include "presolve/presolve_run.h"
#include "problem/lp.h"
#include "problem/lp_chg.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

int check_single(vrnenv* env, const vrnlp* lp) {
  vrnlp* work = nullptr;
  return api_problem_step(env, lp, ApiProblem::kSingle, &work);
}

// A point that the reductions cannot map is answered unreported: callers
// try it and fall back, so it is no error to print.
constexpr int kCrushNotMappable = 9015;

int crushx(CVRNENVptr handle, CVRNLPptr clp, const double* x, double* prex) {
  vrnenv* env = api_working_env(handle);
  int rc = api_guarded([&] {
    if (int r = check_single(env, clp)) return r;
    if (x == nullptr || prex == nullptr) return 1004;
    return presolve_crushx(env, const_cast<vrnlp*>(clp), x, prex);
  });
  if (rc != 0 && rc != kCrushNotMappable) err_report_status(env, &rc);
  return rc;
}

int crushpi(CVRNENVptr handle, CVRNLPptr lp, const double* pi, double* prepi) {
  return api_problem_call(handle, lp, ApiProblem::kSingle, [&](vrnenv* env, vrnlp* work) {
    if (pi == nullptr || prepi == nullptr) return 1004;
    return presolve_crushpi(env, work, pi, prepi);
  });
}

int crushform(CVRNENVptr handle, CVRNLPptr lp, int len, const int* ind, const double* val,
              int* plen, double* poffset, int* pind, double* pval) {
  return api_problem_call(handle, lp, ApiProblem::kSingle, [&](vrnenv* env, vrnlp* work) {
    return presolve_crushform(env, work, len, ind, val, plen, poffset, pind, pval, 1);
  });
}

int uncrushx(CVRNENVptr handle, CVRNLPptr lp, double* x, const double* prex) {
  return api_problem_call(handle, lp, ApiProblem::kSingle, [&](vrnenv* env, vrnlp* work) {
    // The caller's array covers the stored columns, pending ones left out.
    return postsolve_uncrushx(env, work, x, prex, work->data->cols);
  });
}

int uncrushpi(CVRNENVptr handle, CVRNLPptr lp, double* pi, const double* prepi) {
  return api_problem_call(handle, lp, ApiProblem::kSingle, [&](vrnenv* env, vrnlp* work) {
    if (lp_is_qp(work)) return 1018;
    if (pi == nullptr || prepi == nullptr) return 1004;
    return postsolve_uncrushpi(env, work, pi, prepi, nullptr);
  });
}

int qpuncrushpi(CVRNENVptr handle, CVRNLPptr lp, double* pi, const double* prepi,
                const double* x) {
  return api_problem_call(handle, lp, ApiProblem::kSingle, [&](vrnenv* env, vrnlp* work) {
    if (!lp_is_qp(work)) return 5004;
    if (x == nullptr) return 1004;
    return postsolve_uncrushpi(env, work, pi, prepi, x);
  });
}

int uncrushform(CVRNENVptr handle, CVRNLPptr lp, int plen, const int* pind, const double* pval,
                int* len, double* offset, int* ind, double* val) {
  return api_problem_call(handle, lp, ApiProblem::kSingle, [&](vrnenv* env, vrnlp* work) {
    if (plen < 0) return 1003;
    if (pind == nullptr || pval == nullptr || len == nullptr || offset == nullptr ||
        ind == nullptr || val == nullptr) {
      return 1004;
    }
    return postsolve_uncrushform(env, work, plen, pind, pval, len, offset, ind, val);
  });
}

int getprestat(CVRNENVptr handle, CVRNLPptr lp, int* prestat, int* pcstat, int* prstat,
               int* ocstat, int* orstat) {
  return api_problem_call(handle, lp, ApiProblem::kSingle, [&](vrnenv* env, vrnlp* work) {
    return presolve_get_stat(env, work, prestat, pcstat, prstat, ocstat, orstat);
  });
}

int getredlp(CVRNENVptr handle, CVRNLPptr lp, CVRNLPptr* redlp) {
  return api_problem_call(handle, lp, ApiProblem::kSingle, [&](vrnenv* env, vrnlp* work) {
    if (redlp == nullptr) return 1004;
    return presolve_get_redlp(env, work, redlp);
  });
}

int freepresolve(CVRNENVptr handle, VRNLP lp) {
  return api_problem_call(handle, lp, ApiProblem::kSingle, [&](vrnenv* env, vrnlp* work) {
    presolve_free_forced(env, work);
    return 0;
  });
}

int copyprotected(CVRNENVptr handle, VRNLP lp, int cnt, const int* indices) {
  return api_problem_call(handle, lp, ApiProblem::kSingle, [&](vrnenv* env, vrnlp* work) {
    if (cnt < 0) return 1003;
    return presolve_copyprotected(env, work, cnt, indices);
  });
}

// Asking with no room is how a caller learns the length: that 1207 is not
// reported.
int getprotected(CVRNENVptr handle, CVRNLPptr clp, int* cnt_p, int* indices, int pspace,
                 int* surplus_p) {
  vrnenv* env = api_working_env(handle);
  int rc = api_guarded([&] {
    if (int r = check_single(env, clp)) return r;
    return presolve_getprotected(env, const_cast<vrnlp*>(clp), cnt_p, indices, pspace, surplus_p);
  });
  if (rc != 0 && !(rc == 1207 && pspace == 0)) err_report_status(env, &rc);
  return rc;
}

// The arrays are needed even for a count of 0.
int prechgobj(CVRNENVptr handle, VRNLP lp, int cnt, const int* ind, const double* val) {
  return api_problem_call(handle, lp, ApiProblem::kSingle, [&](vrnenv* env, vrnlp* work) {
    if (cnt < 0) return 1003;
    if (ind == nullptr || val == nullptr) return 1004;
    return lp_prechgobj(env, work, cnt, ind, val);
  });
}

// Begin arrays of 32-bit families are widened for the core; the names are
// converted and the caller's own strings tested; both go on every path.
template <class Nnz>
int preaddrows(CVRNENVptr handle, VRNLP lp, int rcnt, Nnz nzcnt, const double* rhs,
               const char* sense, const Nnz* beg, const int* ind, const double* val,
               char** names) {
  return api_problem_call(handle, lp, ApiProblem::kSingle, [&](vrnenv* env, vrnlp* work) {
    if (rcnt < 0 || nzcnt < 0) return 1003;
    const int64_t* wide_beg = nullptr;
    int64_t* widened = nullptr;
    int rc = 0;
    if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
      wide_beg = reinterpret_cast<const int64_t*>(beg);
    } else if (beg != nullptr) {
      rc = api_widen_int_array(env, &widened, beg, rcnt);
      wide_beg = widened;
    }
    vrnencstrings conv = {};
    if (rc == 0 && names != nullptr) {
      rc = enc_api_strings_to_utf8(env, names, rcnt, &conv);
      if (rc == 0) rc = str_check_ctrl_array(names, rcnt);
    }
    if (rc == 0) {
      rc = lp_preaddrows(env, work, rcnt, nzcnt, rhs, sense, wide_beg, ind, val,
                         names != nullptr ? conv.strings : nullptr);
    }
    enc_free_converted_strings(env, &conv);
    api_free_widened_array(env, &widened);
    return rc;
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, crushx,
                          (CVRNENVptr env, CVRNLPptr lp, const double* x, double* prex), crushx,
                          (env, lp, x, prex))
VRN_WRAPPERS_ALL_FAMILIES(int, crushpi,
                          (CVRNENVptr env, CVRNLPptr lp, const double* pi, double* prepi),
                          crushpi, (env, lp, pi, prepi))
VRN_WRAPPERS_ALL_FAMILIES(int, crushform,
                          (CVRNENVptr env, CVRNLPptr lp, int len, const int* ind,
                           const double* val, int* plen_p, double* poffset_p, int* pind,
                           double* pval),
                          crushform, (env, lp, len, ind, val, plen_p, poffset_p, pind, pval))
VRN_WRAPPERS_ALL_FAMILIES(int, uncrushx,
                          (CVRNENVptr env, CVRNLPptr lp, double* x, const double* prex),
                          uncrushx, (env, lp, x, prex))
VRN_WRAPPERS_ALL_FAMILIES(int, uncrushpi,
                          (CVRNENVptr env, CVRNLPptr lp, double* pi, const double* prepi),
                          uncrushpi, (env, lp, pi, prepi))
VRN_WRAPPERS_ALL_FAMILIES(int, qpuncrushpi,
                          (CVRNENVptr env, CVRNLPptr lp, double* pi, const double* prepi,
                           const double* x),
                          qpuncrushpi, (env, lp, pi, prepi, x))
VRN_WRAPPERS_ALL_FAMILIES(int, uncrushform,
                          (CVRNENVptr env, CVRNLPptr lp, int plen, const int* pind,
                           const double* pval, int* len_p, double* offset_p, int* ind,
                           double* val),
                          uncrushform, (env, lp, plen, pind, pval, len_p, offset_p, ind, val))
VRN_WRAPPERS_ALL_FAMILIES(int, getprestat,
                          (CVRNENVptr env, CVRNLPptr lp, int* prestat_p, int* pcstat,
                           int* prstat, int* ocstat, int* orstat),
                          getprestat, (env, lp, prestat_p, pcstat, prstat, ocstat, orstat))
VRN_WRAPPERS_ALL_FAMILIES(int, getredlp, (CVRNENVptr env, CVRNLPptr lp, CVRNLPptr* redlp_p),
                          getredlp, (env, lp, redlp_p))
VRN_WRAPPERS_ALL_FAMILIES(int, prechgobj,
                          (CVRNENVptr env, VRNLP lp, int cnt, const int* indices,
                           const double* values),
                          prechgobj, (env, lp, cnt, indices, values))
VRN_WRAPPERS_ALL_FAMILIES(int, freepresolve, (CVRNENVptr env, VRNLP lp), freepresolve, (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, copyprotected,
                          (CVRNENVptr env, VRNLP lp, int cnt, const int* indices), copyprotected,
                          (env, lp, cnt, indices))
VRN_WRAPPERS_ALL_FAMILIES(int, getprotected,
                          (CVRNENVptr env, CVRNLPptr lp, int* cnt_p, int* indices, int pspace,
                           int* surplus_p),
                          getprotected, (env, lp, cnt_p, indices, pspace, surplus_p))

extern "C" int vrnw_VRNpreaddrows(CVRNENVptr env, VRNLP lp, int rcnt, int nzcnt,
                                  const double* rhs, const char* sense, const int* rmatbeg,
                                  const int* rmatind, const double* rmatval, char** rowname) {
  return preaddrows<int>(env, lp, rcnt, nzcnt, rhs, sense, rmatbeg, rmatind, rmatval, rowname);
}
extern "C" int vrnw_VRNSpreaddrows(CVRNENVptr env, VRNLP lp, int rcnt, int nzcnt,
                                   const double* rhs, const char* sense, const int* rmatbeg,
                                   const int* rmatind, const double* rmatval, char** rowname) {
  return preaddrows<int>(env, lp, rcnt, nzcnt, rhs, sense, rmatbeg, rmatind, rmatval, rowname);
}
extern "C" int vrnw_VRNLpreaddrows(CVRNENVptr env, VRNLP lp, int rcnt, long long nzcnt,
                                   const double* rhs, const char* sense,
                                   const long long* rmatbeg, const int* rmatind,
                                   const double* rmatval, char** rowname) {
  return preaddrows<long long>(env, lp, rcnt, nzcnt, rhs, sense, rmatbeg, rmatind, rmatval,
                               rowname);
}
