// Implementation wrappers of the queries of what an optimisation left behind
// (the conflict found by the refiner, the method of the solution, leaving
// ratios) and of bound propagation. They answer for the problem a fixed copy
// was made from, run no parameter display and no data checks.
#include "api/api_frame.h"
#include "api/api_problem_step.h"
#include "api/gen/wrappers.h"
#include "opt/opt.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "solution/solution.h"

namespace {

int check_source_opt_queries(vrnenv* env, const vrnlp* lp, vrnlp** work) {
  return api_problem_step(env, lp, ApiProblem::kSource, work);
}

int getconflict(CVRNENVptr handle, CVRNLPptr lp, int* confstat, int* rowind, int* rowstat,
                int* nrows, int* colind, int* colstat, int* ncols) {
  return api_problem_call(handle, lp, ApiProblem::kSource, [&](vrnenv* env, vrnlp* work) {
    // The counts are asked only for their status; they print their own
    // failure, so it goes back negated and is not printed twice.
    int st = 0;
    conflict_num_rows(env, work, &st);
    if (st == 0) conflict_num_cols(env, work, &st);
    if (st != 0) return -st;
    return conflict_get(env, work, confstat, rowind, rowstat, nrows, colind, colstat, ncols);
  });
}

int getconflictext(CVRNENVptr handle, CVRNLPptr lp, int* grpstat, int64_t beg, int64_t end) {
  return api_problem_call(handle, lp, ApiProblem::kSource, [&](vrnenv* env, vrnlp* work) {
    return conflict_get_ext(env, work, grpstat, beg, end);
  });
}

// The result is the method; a failure is reported and answers 0.
int getmethod(CVRNENVptr handle, CVRNLPptr lp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& method) {
    vrnlp* work = nullptr;
    if (int rc = check_source_opt_queries(env, lp, &work)) return rc;
    return sol_get_method(env, work, &method);
  });
}

// An illegal pivot inside the ratio tests is told to the caller as such.
constexpr int kIllegalPivotInternal = 9003;

int mdleave(CVRNENVptr handle, VRNLP lp, const int* ind, int cnt, double* down, double* up) {
  return api_problem_call(handle, lp, ApiProblem::kSource, [&](vrnenv* env, vrnlp* work) {
    const int rc = spx_mdleave(env, work, ind, cnt, down, up);
    return rc == kIllegalPivotInternal ? 1267 : rc;
  });
}

int basicpresolve(CVRNENVptr handle, VRNLP lp, double* redlb, double* redub, int* rstat) {
  return api_problem_call(handle, lp, ApiProblem::kSource, [&](vrnenv* env, vrnlp* work) {
    if (int rc = lp_flush_pending(env, work)) return rc;
    return prop_basicpresolve(env, work, nullptr, nullptr, redlb, redub, rstat);
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, getconflict,
                          (CVRNENVptr env, CVRNLPptr lp, int* confstat_p, int* rowind,
                           int* rowbdstat, int* confnumrows_p, int* colind, int* colbdstat,
                           int* confnumcols_p),
                          getconflict,
                          (env, lp, confstat_p, rowind, rowbdstat, confnumrows_p, colind,
                           colbdstat, confnumcols_p))
extern "C" int vrnw_VRNgetconflictext(CVRNENVptr env, CVRNLPptr lp, int* grpstat, int beg,
                                      int end) {
  return getconflictext(env, lp, grpstat, beg, end);
}
extern "C" int vrnw_VRNSgetconflictext(CVRNENVptr env, CVRNLPptr lp, int* grpstat, int beg,
                                       int end) {
  return getconflictext(env, lp, grpstat, beg, end);
}
extern "C" int vrnw_VRNLgetconflictext(CVRNENVptr env, CVRNLPptr lp, int* grpstat,
                                       long long beg, long long end) {
  return getconflictext(env, lp, grpstat, beg, end);
}
VRN_WRAPPERS_ALL_FAMILIES(int, getmethod, (CVRNENVptr env, CVRNLPptr lp), getmethod, (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, mdleave,
                          (CVRNENVptr env, VRNLP lp, const int* indices, int cnt,
                           double* downratio, double* upratio),
                          mdleave, (env, lp, indices, cnt, downratio, upratio))
VRN_WRAPPERS_ALL_FAMILIES(int, basicpresolve,
                          (CVRNENVptr env, VRNLP lp, double* redlb, double* redub, int* rstat),
                          basicpresolve, (env, lp, redlb, redub, rstat))
