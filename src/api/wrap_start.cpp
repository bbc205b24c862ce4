// Implementation wrappers of the start functions: basis statuses, a full
// advanced start, and the dual and primal pricing norms with the functions
// that drop them. The header given with dual norms is always checked against
// the model, whatever the data-check setting: a stored entry outside it
// would be read as a variable that does not exist.
#include "api/gen/wrappers.h"
#include "api/wrap_soln_frame.h"
#include "lp/start.h"
#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp_solget.h"
#include "simplex/binv.h"
#include "simplex/simplex.h"
#include "solution/solution.h"

namespace {

int datacheck_on(vrnenv* env) {
  int32_t v = 0;
  param_get_int(env, VRN_PARAM_DATACHECK, &v);
  return v;
}

// The problem of a query or copy, brought up to date.
int open_flushed_wrap_start(vrnenv* env, CVRNLPptr lp, vrnlp** work) {
  if (int rc = soln_open_query(env, lp, work)) return rc;
  return lp_flush_pending(env, *work);
}

int getbase(CVRNENVptr handle, CVRNLPptr lp, int* cstat, int* rstat) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (!lp_has_basis(work)) return 1262;
    return lp_get_base(env, work, cstat, rstat);
  });
}

int copybase(CVRNENVptr handle, VRNLP lp, const int* cstat, const int* rstat) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    return start_copy_base(env, work, cstat, rstat);
  });
}

int copystart(CVRNENVptr handle, VRNLP lp, const int* cstat, const int* rstat,
              const double* cprim, const double* rprim, const double* cdual,
              const double* rdual) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    return start_copy_start(env, work, cstat, rstat, cprim, rprim, cdual, rdual);
  });
}

int copybasednorms(CVRNENVptr handle, VRNLP lp, const int* cstat, const int* rstat,
                   const double* dnorm) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (cstat == nullptr || rstat == nullptr || dnorm == nullptr) return 1004;
    return start_copy_basednorms(env, work, cstat, rstat, dnorm);
  });
}

int getbasednorms(CVRNENVptr handle, CVRNLPptr lp, int* cstat, int* rstat, double* dnorm) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (cstat == nullptr || rstat == nullptr || dnorm == nullptr) return 1004;
    return lp_get_basednorms(env, work, cstat, rstat, dnorm);
  });
}

int copydnorms(CVRNENVptr handle, VRNLP lp, const double* norm, const int* head, int len) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = open_flushed_wrap_start(env, lp, &work)) return rc;
    if (!lp_has_basis(work)) return 1262;
    if (norm == nullptr || head == nullptr) return 1004;
    if (len < 0) return 1003;
    if (datacheck_on(env)) {
      if (int rc = api_check_finite(env, len, norm)) return rc;
    }
    const int rows = lp_num_rows(work);
    if (int rc = api_check_basis_head(env, 'c', -rows - 1, lp_num_cols(work), len, head)) {
      return rc;
    }
    if (len > rows) return 1208;
    return start_copy_dnorms(env, work, norm, head, len);
  });
}

int getdnorms(CVRNENVptr handle, CVRNLPptr lp, double* norm, int* head, int* len_p) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = open_flushed_wrap_start(env, lp, &work)) return rc;
    if (!lp_has_dnorms(work)) return 1264;
    return lp_get_dnorms(env, work, norm, head, len_p);
  });
}

int copypnorms(CVRNENVptr handle, VRNLP lp, const double* cnorm, const double* rnorm, int len) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = open_flushed_wrap_start(env, lp, &work)) return rc;
    if (!lp_has_basis(work)) return 1262;
    if (cnorm == nullptr || rnorm == nullptr) return 1004;
    if (len < 0) return 1003;
    if (datacheck_on(env)) {
      if (int rc = api_check_finite(env, len, cnorm)) return rc;
      if (int rc = api_check_finite(env, lp_num_rows(work), rnorm)) return rc;
    }
    if (len > lp_num_cols(work)) return 1208;
    return start_copy_pnorms(env, work, cnorm, rnorm, len);
  });
}

int getpnorms(CVRNENVptr handle, CVRNLPptr lp, double* cnorm, double* rnorm, int* len_p) {
  if (len_p != nullptr) *len_p = 0;
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = open_flushed_wrap_start(env, lp, &work)) return rc;
    if (!lp_has_pnorms(work)) return 1264;
    return lp_get_pnorms(env, work, cnorm, rnorm, len_p);
  });
}

// The kill functions never print: the caller sees only the code.
int killnorms(VRNENV handle, VRNLP lp, int (*core)(vrnenv*, vrnlp*)) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int rc = soln_open_given(env, lp, true, false)) return rc;
    return core(env, lp);
  });
}

}  // namespace

VRN_SOLN_WRAPPERS(int, getbase, (CVRNENVptr env, CVRNLPptr lp, int* cstat, int* rstat), getbase,
                  (env, lp, cstat, rstat))
VRN_SOLN_WRAPPERS(int, copybase, (CVRNENVptr env, VRNLP lp, const int* cstat, const int* rstat),
                  copybase, (env, lp, cstat, rstat))
VRN_SOLN_WRAPPERS(int, copystart,
                  (CVRNENVptr env, VRNLP lp, const int* cstat, const int* rstat,
                   const double* cprim, const double* rprim, const double* cdual,
                   const double* rdual),
                  copystart, (env, lp, cstat, rstat, cprim, rprim, cdual, rdual))
VRN_SOLN_WRAPPERS(int, copybasednorms,
                  (CVRNENVptr env, VRNLP lp, const int* cstat, const int* rstat,
                   const double* dnorm),
                  copybasednorms, (env, lp, cstat, rstat, dnorm))
VRN_SOLN_WRAPPERS(int, getbasednorms,
                  (CVRNENVptr env, CVRNLPptr lp, int* cstat, int* rstat, double* dnorm),
                  getbasednorms, (env, lp, cstat, rstat, dnorm))
VRN_SOLN_WRAPPERS(int, copydnorms,
                  (CVRNENVptr env, VRNLP lp, const double* norm, const int* head, int len),
                  copydnorms, (env, lp, norm, head, len))
VRN_SOLN_WRAPPERS(int, getdnorms, (CVRNENVptr env, CVRNLPptr lp, double* norm, int* head,
                                   int* len_p),
                  getdnorms, (env, lp, norm, head, len_p))
VRN_SOLN_WRAPPERS(int, copypnorms,
                  (CVRNENVptr env, VRNLP lp, const double* cnorm, const double* rnorm, int len),
                  copypnorms, (env, lp, cnorm, rnorm, len))
VRN_SOLN_WRAPPERS(int, getpnorms,
                  (CVRNENVptr env, CVRNLPptr lp, double* cnorm, double* rnorm, int* len_p),
                  getpnorms, (env, lp, cnorm, rnorm, len_p))
VRN_SOLN_WRAPPERS(int, killdnorms, (VRNENV env, VRNLP lp), killnorms, (env, lp, lp_kill_dnorms))
VRN_SOLN_WRAPPERS(int, killpnorms, (VRNENV env, VRNLP lp), killnorms, (env, lp, lp_kill_pnorms))
