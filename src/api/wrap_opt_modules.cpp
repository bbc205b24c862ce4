// Implementation wrappers of the module functions that start an optimiser
// or a long operation (MIP, Benders, barrier, QP, populate, the MIP-start
// conflict refiners) and of the internal entry points that write through the
// entry layer onto a device or relax with quadratic-constraint preferences.
// Each is the problem step, its own argument tests and the solve sequence
// around an entry core of opt/optentry.h.
#include "api/api_frame.h"
#include "api/api_solve.h"
#include "api/gen/wrappers.h"
#include "opt/optentry.h"
#include "problem/lp.h"

namespace {

using Problem = ApiProblem;
using EntryCore = int (*)(vrnenv*, vrnlp*, void*);

// The cores decide what kind of problem they accept.
int entry(CVRNENVptr handle, VRNLP lp, Problem which, EntryCore core) {
  return api_solve_call(handle, lp, which,
                        [&](vrnenv* env, vrnlp* work) { return core(env, work, nullptr); });
}

int hybbaropt(CVRNENVptr handle, VRNLP lp, int method) {
  // The method is the barrier's crossover choice, passed on unchecked.
  return api_solve_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return optentry_hybbaropt(env, work, nullptr, method);
  });
}

int qpindefcertificate(CVRNENVptr handle, CVRNLPptr lp, double* x) {
  vrnlp* problem = const_cast<vrnlp*>(lp);
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = api_problem_step(env, problem, Problem::kSource, &work)) return rc;
    if (!lp_has_qdata(work)) return VRNERR_NOT_QP;
    if (x == nullptr) return VRNERR_BAD_ARGUMENT;
    return api_solve(env, work, [&] { return optentry_qpindefcertificate(env, work, x); });
  });
}

int populate(CVRNENVptr handle, VRNLP lp) {
  return api_solve_call(handle, lp, Problem::kValid,
                        [&](vrnenv* env, vrnlp* work) { return optentry_populate(env, work); });
}

int mipstartconflict(CVRNENVptr handle, VRNLP lp, int start, int* nrows, int* ncols) {
  return api_solve_call(handle, lp, Problem::kValid, [&](vrnenv* env, vrnlp* work) {
    return optentry_refinemipstartconflict(env, work, start, nrows, ncols);
  });
}

template <class Nnz>
int mipstartconflictext(CVRNENVptr handle, VRNLP lp, int start, Nnz grpcnt, Nnz concnt,
                        const double* pref, const Nnz* beg, const int* ind, const char* kind) {
  return api_solve_call(handle, lp, Problem::kValid, [&](vrnenv* env, vrnlp* work) {
    return api_with_wide_begins(env, beg, grpcnt, [&](const int64_t* wide) {
      return optentry_refinemipstartconflictext(env, work, start, grpcnt, concnt, pref, wide, ind,
                                                kind);
    });
  });
}

int feasopt(CVRNENVptr handle, VRNLP lp, const double* rhs, const double* rng, const double* lb,
            const double* ub, const double* qcrhs) {
  return api_solve_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return optentry_feasopt(env, work, rhs, rng, lb, ub, qcrhs);
  });
}

// The device writers refuse a fixed copy and a missing device before the
// solve sequence starts.
int embwritedev(CVRNENVptr handle, VRNLP lp, const char* filename, VRNIODEV* dev) {
  return api_solve_call(
      handle, lp, Problem::kSingle, [&] { return dev == nullptr ? VRNERR_NULL_POINTER : 0; },
      [&](vrnenv* env, vrnlp* work) { return optentry_embwritedev(env, work, filename, dev); });
}

int preslvwritedev(CVRNENVptr handle, VRNLP lp, const char* filename, VRNIODEV* dev,
                   double* objoff) {
  return api_solve_call(
      handle, lp, Problem::kSingle,
      [&] { return dev == nullptr || objoff == nullptr ? VRNERR_NULL_POINTER : 0; },
      [&](vrnenv* env, vrnlp* work) {
        return optentry_preslvwritedev(env, work, filename, dev, objoff);
      });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, mipopt, (CVRNENVptr env, VRNLP lp), entry,
                          (env, lp, Problem::kValid, optentry_mipopt))
VRN_WRAPPERS_ALL_FAMILIES(int, bendersopt, (CVRNENVptr env, VRNLP lp), entry,
                          (env, lp, Problem::kValid, optentry_bendersopt))
VRN_WRAPPERS_ALL_FAMILIES(int, baropt, (CVRNENVptr env, VRNLP lp), entry,
                          (env, lp, Problem::kSource, optentry_baropt))
VRN_WRAPPERS_ALL_FAMILIES(int, qpopt, (CVRNENVptr env, VRNLP lp), entry,
                          (env, lp, Problem::kSource, optentry_qpopt))
VRN_WRAPPERS_ALL_FAMILIES(int, hybbaropt, (CVRNENVptr env, VRNLP lp, int method), hybbaropt,
                          (env, lp, method))
VRN_WRAPPERS_ALL_FAMILIES(int, qpindefcertificate, (CVRNENVptr env, CVRNLPptr lp, double* x),
                          qpindefcertificate, (env, lp, x))
VRN_WRAPPERS_ALL_FAMILIES(int, populate, (CVRNENVptr env, VRNLP lp), populate, (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, refinemipstartconflict,
                          (CVRNENVptr env, VRNLP lp, int mipstartindex, int* confnumrows_p,
                           int* confnumcols_p),
                          mipstartconflict, (env, lp, mipstartindex, confnumrows_p, confnumcols_p))
extern "C" int vrnw_VRNrefinemipstartconflictext(CVRNENVptr env, VRNLP lp, int mipstartindex,
                                                 int grpcnt, int concnt, const double* grppref,
                                                 const int* grpbeg, const int* grpind,
                                                 const char* grptype) {
  return mipstartconflictext<int>(env, lp, mipstartindex, grpcnt, concnt, grppref, grpbeg, grpind,
                                  grptype);
}
extern "C" int vrnw_VRNSrefinemipstartconflictext(CVRNENVptr env, VRNLP lp, int mipstartindex,
                                                  int grpcnt, int concnt, const double* grppref,
                                                  const int* grpbeg, const int* grpind,
                                                  const char* grptype) {
  return mipstartconflictext<int>(env, lp, mipstartindex, grpcnt, concnt, grppref, grpbeg, grpind,
                                  grptype);
}
extern "C" int vrnw_VRNLrefinemipstartconflictext(CVRNENVptr env, VRNLP lp, int mipstartindex,
                                                  long long grpcnt, long long concnt,
                                                  const double* grppref, const long long* grpbeg,
                                                  const int* grpind, const char* grptype) {
  return mipstartconflictext<long long>(env, lp, mipstartindex, grpcnt, concnt, grppref, grpbeg,
                                        grpind, grptype);
}
VRN_WRAPPERS_ALL_FAMILIES(int, Efeasopt,
                          (CVRNENVptr env, VRNLP lp, const double* rhs, const double* rng,
                           const double* lb, const double* ub, const double* qcrhs),
                          feasopt, (env, lp, rhs, rng, lb, ub, qcrhs))
VRN_WRAPPERS_ALL_FAMILIES(int, Eembwritedev,
                          (CVRNENVptr env, VRNLP lp, const char* filename, VRNIODEV* dev),
                          embwritedev, (env, lp, filename, dev))
VRN_WRAPPERS_ALL_FAMILIES(int, Epreslvwritedev,
                          (CVRNENVptr env, VRNLP lp, const char* filename, VRNIODEV* dev,
                           double* objoff_p),
                          preslvwritedev, (env, lp, filename, dev, objoff_p))
