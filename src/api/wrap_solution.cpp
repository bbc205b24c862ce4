// Implementation wrappers of the solution queries: the whole solution, its
// kind, status and objective, the vectors over an index range and the
// infeasibility measures. Queries answer for the problem a fixed copy was
// made from. The wrappers check a range themselves where the core does not,
// naming the caller's own function; getx, getpi and getdj are checked in
// their cores, which name the int-family function.
#include "api/gen/wrappers.h"
#include "api/wrap_soln_frame.h"
#include "solution/solution.h"

namespace {

int solution(CVRNENVptr handle, CVRNLPptr lp, int* stat, double* obj, double* x, double* pi,
             double* slack, double* dj) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    return sol_solution(env, work, stat, obj, x, pi, slack, dj);
  });
}

int solninfo(CVRNENVptr handle, CVRNLPptr lp, int* method, int* type, int* pfeas, int* dfeas) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    return sol_solninfo(env, work, method, type, pfeas, dfeas);
  });
}

int getstat(CVRNENVptr handle, CVRNLPptr lp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& stat) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (int rc = lp_flush_pending(env, work)) return rc;
    stat = work->status;
    return 0;
  });
}

int getobjval(CVRNENVptr handle, CVRNLPptr lp, double* out) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    return sol_get_objval(env, work, out);
  });
}

using VectorCore = int (*)(vrnenv*, vrnlp*, double*, int32_t, int32_t);

// A vector over a range; fn names the caller for a wrapper range check over
// rows (by_rows) or columns, NULL when the core checks the range itself.
int get_vector(CVRNENVptr handle, CVRNLPptr lp, double* out, int begin, int end,
               const char* fn, bool by_rows, VectorCore core) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (out == nullptr) return 1004;
    if (fn != nullptr) {
      const int count = by_rows ? lp_num_rows(work) : lp_num_cols(work);
      if (int rc = soln_check_range(env, fn, begin, end, count)) return rc;
    }
    return core(env, work, out, begin, end);
  });
}

using InfeasCore = int (*)(vrnenv*, vrnlp*, const double*, double*, int32_t, int32_t);

int get_infeas(CVRNENVptr handle, CVRNLPptr lp, const double* x, double* out, int begin, int end,
               const char* fn, bool by_rows, InfeasCore core) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (out == nullptr) return 1004;
    const int count = by_rows ? lp_num_rows(work) : lp_num_cols(work);
    if (int rc = soln_check_range(env, fn, begin, end, count)) return rc;
    return core(env, work, x, out, begin, end);
  });
}

}  // namespace

#define VRN_VECTOR_PARAMS (CVRNENVptr env, CVRNLPptr lp, double* out, int begin, int end)
#define VRN_INFEAS_PARAMS \
  (CVRNENVptr env, CVRNLPptr lp, const double* x, double* out, int begin, int end)

VRN_SOLN_WRAPPERS(int, solution,
                  (CVRNENVptr env, CVRNLPptr lp, int* lpstat_p, double* objval_p, double* x,
                   double* pi, double* slack, double* dj),
                  solution, (env, lp, lpstat_p, objval_p, x, pi, slack, dj))
VRN_SOLN_WRAPPERS(int, solninfo,
                  (CVRNENVptr env, CVRNLPptr lp, int* solnmethod_p, int* solntype_p,
                   int* pfeasind_p, int* dfeasind_p),
                  solninfo, (env, lp, solnmethod_p, solntype_p, pfeasind_p, dfeasind_p))
VRN_SOLN_WRAPPERS(int, getstat, (CVRNENVptr env, CVRNLPptr lp), getstat, (env, lp))
VRN_SOLN_WRAPPERS(int, getobjval, (CVRNENVptr env, CVRNLPptr lp, double* objval_p), getobjval,
                  (env, lp, objval_p))
VRN_SOLN_WRAPPERS(int, getx, VRN_VECTOR_PARAMS, get_vector,
                  (env, lp, out, begin, end, nullptr, false, sol_get_x))
VRN_SOLN_WRAPPERS(int, getpi, VRN_VECTOR_PARAMS, get_vector,
                  (env, lp, out, begin, end, nullptr, true, sol_get_pi))
VRN_SOLN_WRAPPERS(int, getdj, VRN_VECTOR_PARAMS, get_vector,
                  (env, lp, out, begin, end, nullptr, false, sol_get_dj))
VRN_SOLN_WRAPPERS(int, getslack, VRN_VECTOR_PARAMS, get_vector,
                  (env, lp, out, begin, end, fam, true, sol_get_slack))
VRN_SOLN_WRAPPERS(int, getax, VRN_VECTOR_PARAMS, get_vector,
                  (env, lp, out, begin, end, fam, true, sol_get_ax))
VRN_SOLN_WRAPPERS(int, getrowinfeas, VRN_INFEAS_PARAMS, get_infeas,
                  (env, lp, x, out, begin, end, fam, true, sol_get_rowinfeas))
VRN_SOLN_WRAPPERS(int, getcolinfeas, VRN_INFEAS_PARAMS, get_infeas,
                  (env, lp, x, out, begin, end, fam, false, sol_get_colinfeas))
