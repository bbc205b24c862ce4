// Implementation wrappers of the solution's quality, sensitivity and
// certificate functions, the feasibility checks of the stored basis, the
// quadratic constraints' dual slacks, and the conversions between primal and
// dual values and the objective of given values. The conversions work on the
// given problem itself and refuse a fixed copy; slackfromx may be called
// from an informational callback.
#include "api/gen/wrappers.h"
#include "api/wrap_soln_frame.h"
#include "simplex/binv.h"
#include "solution/solution.h"

namespace {

using CheckCore = int (*)(vrnenv*, vrnlp*, int32_t*);

int check_basis(CVRNENVptr handle, VRNLP lp, int* out, CheckCore core) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (out == nullptr) return 1004;
    return core(env, work, out);
  });
}

template <class T>
int quality(CVRNENVptr handle, CVRNLPptr lp, T* out, int key,
            int (*core)(vrnenv*, vrnlp*, T*, int, const double*)) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (out == nullptr) return 1004;
    return core(env, work, out, key, nullptr);
  });
}

template <class T>
int pool_quality(CVRNENVptr handle, CVRNLPptr lp, int soln, T* out, int key,
                 int (*core)(vrnenv*, vrnlp*, int, T*, int)) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = api_check_env_problem(env, const_cast<vrnlp*>(lp), &work)) return rc;
    if (out == nullptr) return 1004;
    return core(env, work, soln, out, key);
  });
}

using BoundPairCore = int (*)(vrnenv*, vrnlp*, int32_t, int32_t, double*, double*, double*,
                              double*);

// Bound and row-limit ranges: two pairs of arrays; the core decides which
// it needs.
int pair_ranging(CVRNENVptr handle, CVRNLPptr lp, int begin, int end, double* lblower,
                 double* lbupper, double* ublower, double* ubupper, BoundPairCore core) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    return core(env, work, begin, end, lblower, lbupper, ublower, ubupper);
  });
}

using RangeCoreSolnQuality = int (*)(vrnenv*, vrnlp*, int32_t, int32_t, double*, double*);

int ranging(CVRNENVptr handle, CVRNLPptr lp, int begin, int end, double* low, double* high,
            RangeCoreSolnQuality core) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (low == nullptr || high == nullptr) return 1004;
    return core(env, work, begin, end, low, high);
  });
}

int getray(CVRNENVptr handle, CVRNLPptr lp, double* z) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (z == nullptr) return 1004;
    return sol_get_ray(env, work, z);
  });
}

int dualfarkas(CVRNENVptr handle, CVRNLPptr clp, double* y, double* proof) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = soln_open_given(env, clp, false, false)) return rc;
    vrnlp* lp = const_cast<vrnlp*>(clp);
    if (lp_is_qp(lp)) return 1018;
    if (lp_is_qcp(lp)) return 1031;
    return binv_dual_farkas(env, lp, y, proof);
  });
}

// The conversions read and write whole arrays; a NULL one is refused rather
// than written through.
int djfrompi(CVRNENVptr handle, CVRNLPptr clp, const double* pi, double* dj) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = soln_open_given(env, clp, true, false)) return rc;
    vrnlp* lp = const_cast<vrnlp*>(clp);
    if (lp_is_qp(lp)) return 1018;
    if (pi == nullptr || dj == nullptr) return 1004;
    return sol_dj_from_pi(env, lp, pi, dj);
  });
}

int qpdjfrompi(CVRNENVptr handle, CVRNLPptr clp, const double* pi, const double* x, double* dj) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = soln_open_given(env, clp, true, false)) return rc;
    vrnlp* lp = const_cast<vrnlp*>(clp);
    if (!lp_is_qp(lp)) return 5004;
    if (pi == nullptr || x == nullptr || dj == nullptr) return 1004;
    return sol_qp_dj_from_pi(env, lp, pi, x, dj);
  });
}

int slackfromx(CVRNENVptr handle, CVRNLPptr clp, const double* x, double* slack) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = soln_open_given(env, clp, true, true)) return rc;
    if (x == nullptr || slack == nullptr) return 1004;
    return sol_slack_from_x(env, const_cast<vrnlp*>(clp), x, slack, 0);
  });
}

double objfromx(CVRNENVptr handle, CVRNLPptr clp, const double* x) {
  return api_value_call<double>(handle, 0.0, [&](vrnenv* env, double& value) {
    if (int rc = soln_open_given(env, clp, true, false)) return rc;
    if (x == nullptr) return 1004;
    int status = 0;
    value = sol_objval_of_x_query(env, const_cast<vrnlp*>(clp), x, &status);
    return status < 0 ? -status : status;
  });
}

// A size query (space 0) answers its shortfall without a report.
int qconstrdslack(CVRNENVptr handle, CVRNLPptr lp, int qind, int* nzcnt_p, int* ind, double* val,
                  int space, int* surplus_p) {
  if (surplus_p != nullptr) *surplus_p = 0;
  vrnenv* env = api_working_env(handle);
  const int status = api_guarded([&] {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    return sol_get_qconstr_dslack(env, work, qind, nzcnt_p, ind, val, space, surplus_p);
  });
  return api_finish_sized(env, status, space);
}

int getgrad(CVRNENVptr handle, CVRNLPptr lp, int j, int* head, double* y) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (int rc = lp_flush_pending(env, work)) return rc;
    return binv_get_grad(env, work, j, head, y);
  });
}

}  // namespace

VRN_SOLN_WRAPPERS(int, checkdfeas, (CVRNENVptr env, VRNLP lp, int* infeas_p), check_basis,
                  (env, lp, infeas_p, spx_check_dfeas))
VRN_SOLN_WRAPPERS(int, checkpfeas, (CVRNENVptr env, VRNLP lp, int* infeas_p), check_basis,
                  (env, lp, infeas_p, spx_check_pfeas))
VRN_SOLN_WRAPPERS(int, checksoln, (CVRNENVptr env, VRNLP lp, int* lpstatus_p), check_basis,
                  (env, lp, lpstatus_p, spx_check_soln))
VRN_SOLN_WRAPPERS(int, getdblquality, (CVRNENVptr env, CVRNLPptr lp, double* quality_p, int what),
                  quality<double>, (env, lp, quality_p, what, quality_get_dbl))
VRN_SOLN_WRAPPERS(int, getintquality, (CVRNENVptr env, CVRNLPptr lp, int* quality_p, int what),
                  quality<int>, (env, lp, quality_p, what, quality_get_int))
VRN_SOLN_WRAPPERS(int, getsolnpooldblquality,
                  (CVRNENVptr env, CVRNLPptr lp, int soln, double* quality_p, int what),
                  pool_quality<double>, (env, lp, soln, quality_p, what, quality_get_pool_dbl))
VRN_SOLN_WRAPPERS(int, getsolnpoolintquality,
                  (CVRNENVptr env, CVRNLPptr lp, int soln, int* quality_p, int what),
                  pool_quality<int>, (env, lp, soln, quality_p, what, quality_get_pool_int))
VRN_SOLN_WRAPPERS(int, boundsa,
                  (CVRNENVptr env, CVRNLPptr lp, int begin, int end, double* lblower,
                   double* lbupper, double* ublower, double* ubupper),
                  pair_ranging,
                  (env, lp, begin, end, lblower, lbupper, ublower, ubupper, sens_bound_ranges))
VRN_SOLN_WRAPPERS(int, Erangesa,
                  (VRNENV env, VRNLP lp, int begin, int end, double* lblower, double* lbupper,
                   double* ublower, double* ubupper),
                  pair_ranging,
                  (env, lp, begin, end, lblower, lbupper, ublower, ubupper, sens_row_limit_ranges))
VRN_SOLN_WRAPPERS(int, objsa,
                  (CVRNENVptr env, CVRNLPptr lp, int begin, int end, double* lower, double* upper),
                  ranging, (env, lp, begin, end, lower, upper, sens_obj_ranges))
VRN_SOLN_WRAPPERS(int, rhssa,
                  (CVRNENVptr env, CVRNLPptr lp, int begin, int end, double* lower, double* upper),
                  ranging, (env, lp, begin, end, lower, upper, sens_rhs_ranges))
VRN_SOLN_WRAPPERS(int, getray, (CVRNENVptr env, CVRNLPptr lp, double* z), getray, (env, lp, z))
VRN_SOLN_WRAPPERS(int, dualfarkas, (CVRNENVptr env, CVRNLPptr lp, double* y, double* proof_p),
                  dualfarkas, (env, lp, y, proof_p))
VRN_SOLN_WRAPPERS(int, djfrompi, (CVRNENVptr env, CVRNLPptr lp, const double* pi, double* dj),
                  djfrompi, (env, lp, pi, dj))
VRN_SOLN_WRAPPERS(int, qpdjfrompi,
                  (CVRNENVptr env, CVRNLPptr lp, const double* pi, const double* x, double* dj),
                  qpdjfrompi, (env, lp, pi, x, dj))
VRN_SOLN_WRAPPERS(int, slackfromx, (CVRNENVptr env, CVRNLPptr lp, const double* x, double* slack),
                  slackfromx, (env, lp, x, slack))
VRN_SOLN_WRAPPERS(int, getgrad, (CVRNENVptr env, CVRNLPptr lp, int j, int* head, double* y),
                  getgrad, (env, lp, j, head, y))
VRN_SOLN_WRAPPERS(int, getqconstrdslack,
                  (CVRNENVptr env, CVRNLPptr lp, int qind, int* nzcnt_p, int* ind, double* val,
                   int space, int* surplus_p),
                  qconstrdslack, (env, lp, qind, nzcnt_p, ind, val, space, surplus_p))
extern "C" double vrnw_VRNEobjfromx(VRNENV env, CVRNLPptr lp, const double* x) {
  return objfromx(env, lp, x);
}
extern "C" double vrnw_VRNSEobjfromx(VRNENV env, CVRNLPptr lp, const double* x) {
  return objfromx(env, lp, x);
}
extern "C" double vrnw_VRNLEobjfromx(VRNENV env, CVRNLPptr lp, const double* x) {
  return objfromx(env, lp, x);
}
