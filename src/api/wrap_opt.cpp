// Implementation wrappers of the optimisers, the infeasibility tools and
// presolve: the problem step of each function, its own argument tests, then
// the solve sequence around the entry-layer routine. Begin arrays of the
// group functions are widened for the core in the int and S families.
#include "api/api_frame.h"
#include "api/api_problem_step.h"
#include "api/api_solve.h"
#include "api/gen/wrappers.h"
#include "opt/optentry.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

using Problem = ApiProblem;

using PlainCore = int (*)(vrnenv*, vrnlp*, void*);

int plain(CVRNENVptr handle, VRNLP lp, PlainCore core) {
  return api_solve_call(handle, lp, Problem::kSource,
                        [&](vrnenv* env, vrnlp* work) { return core(env, work, nullptr); });
}

int hybnetopt(CVRNENVptr handle, VRNLP lp, int method) {
  // The core prints its own failures and hands them back negated.
  return api_solve_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return optentry_hybnetopt(env, work, nullptr, method);
  });
}

int strongbranch(CVRNENVptr handle, VRNLP lp, const int* ind, int cnt, double* down,
                 double* up, int64_t itlim) {
  return api_solve_call(
      handle, lp, Problem::kSource, [&] { return itlim <= 0 ? 1003 : 0; },
      [&](vrnenv* env, vrnlp* work) {
        return optentry_strongbranch(env, work, ind, cnt, down, up, itlim);
      });
}

int feasopt(CVRNENVptr handle, VRNLP lp, const double* rhs, const double* rng,
            const double* lb, const double* ub) {
  return api_solve_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return optentry_feasopt(env, work, rhs, rng, lb, ub, nullptr);
  });
}

template <class Nnz>
int feasoptext(CVRNENVptr handle, VRNLP lp, int grpcnt, Nnz concnt, const double* pref,
               const Nnz* beg, const int* ind, const char* kind) {
  return api_solve_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return api_with_wide_begins(env, beg, grpcnt, [&](const int64_t* wide) {
      return optentry_feasoptext(env, work, grpcnt, concnt, pref, wide, ind, kind);
    });
  });
}

int refineconflict(CVRNENVptr handle, VRNLP lp, int* nrows, int* ncols) {
  return api_solve_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return optentry_refineconflict(env, work, nrows, ncols);
  });
}

template <class Nnz>
int refineconflictext(CVRNENVptr handle, VRNLP lp, Nnz grpcnt, Nnz concnt, const double* pref,
                      const Nnz* beg, const int* ind, const char* kind) {
  return api_solve_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return api_with_wide_begins(env, beg, grpcnt, [&](const int64_t* wide) {
      return optentry_refineconflictext(env, work, grpcnt, concnt, pref, wide, ind, kind);
    });
  });
}

int robustopt(CVRNENVptr handle, VRNLP lp, VRNLP lblp, VRNLP ublp, double objchg,
              const double* maxchg) {
  // The deviation problems are the core's to test.
  return api_solve_call(handle, lp, Problem::kValid, [&](vrnenv* env, vrnlp* work) {
    return optentry_robustopt(env, work, lblp, ublp, objchg, maxchg);
  });
}

int presolve(CVRNENVptr handle, VRNLP lp, int method) {
  return api_solve_call(handle, lp, Problem::kSingle, [&](vrnenv* env, vrnlp* work) {
    return optentry_presolve(env, work, method);
  });
}

int preslvwrite(CVRNENVptr handle, VRNLP lp, const char* name, double* objoff) {
  return api_solve_call(
      handle, lp, Problem::kSource, [&] { return objoff == nullptr ? 1004 : 0; },
      [&](vrnenv* env, vrnlp* work) { return optentry_preslvwrite(env, work, name, objoff); });
}

int embwrite(CVRNENVptr handle, VRNLP lp, const char* name) {
  return api_solve_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return optentry_embwrite(env, work, name);
  });
}

int multiobjopt(CVRNENVptr handle, VRNLP lp, const VRNPARAMSET* sets) {
  return api_solve_call(handle, lp, Problem::kSource, [&](vrnenv* env, vrnlp* work) {
    return optentry_multiobjopt(env, work, sets);
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, lpopt, (CVRNENVptr env, VRNLP lp), plain,
                          (env, lp, optentry_lpopt))
VRN_WRAPPERS_ALL_FAMILIES(int, primopt, (CVRNENVptr env, VRNLP lp), plain,
                          (env, lp, optentry_primopt))
VRN_WRAPPERS_ALL_FAMILIES(int, dualopt, (CVRNENVptr env, VRNLP lp), plain,
                          (env, lp, optentry_dualopt))
VRN_WRAPPERS_ALL_FAMILIES(int, siftopt, (CVRNENVptr env, VRNLP lp), plain,
                          (env, lp, optentry_siftopt))
VRN_WRAPPERS_ALL_FAMILIES(int, hybnetopt, (CVRNENVptr env, VRNLP lp, int method), hybnetopt,
                          (env, lp, method))
extern "C" int vrnw_VRNstrongbranch(CVRNENVptr env, VRNLP lp, const int* indices, int cnt,
                                    double* downobj, double* upobj, int itlim) {
  return strongbranch(env, lp, indices, cnt, downobj, upobj, itlim);
}
extern "C" int vrnw_VRNSstrongbranch(CVRNENVptr env, VRNLP lp, const int* indices, int cnt,
                                     double* downobj, double* upobj, long long itlim) {
  return strongbranch(env, lp, indices, cnt, downobj, upobj, itlim);
}
extern "C" int vrnw_VRNLstrongbranch(CVRNENVptr env, VRNLP lp, const int* indices, int cnt,
                                     double* downobj, double* upobj, long long itlim) {
  return strongbranch(env, lp, indices, cnt, downobj, upobj, itlim);
}
VRN_WRAPPERS_ALL_FAMILIES(int, feasopt,
                          (CVRNENVptr env, VRNLP lp, const double* rhs, const double* rng,
                           const double* lb, const double* ub),
                          feasopt, (env, lp, rhs, rng, lb, ub))
extern "C" int vrnw_VRNfeasoptext(CVRNENVptr env, VRNLP lp, int grpcnt, int concnt,
                                  const double* grppref, const int* grpbeg, const int* grpind,
                                  const char* grptype) {
  return feasoptext<int>(env, lp, grpcnt, concnt, grppref, grpbeg, grpind, grptype);
}
extern "C" int vrnw_VRNSfeasoptext(CVRNENVptr env, VRNLP lp, int grpcnt, int concnt,
                                   const double* grppref, const int* grpbeg, const int* grpind,
                                   const char* grptype) {
  return feasoptext<int>(env, lp, grpcnt, concnt, grppref, grpbeg, grpind, grptype);
}
extern "C" int vrnw_VRNLfeasoptext(CVRNENVptr env, VRNLP lp, int grpcnt, long long concnt,
                                   const double* grppref, const long long* grpbeg,
                                   const int* grpind, const char* grptype) {
  return feasoptext<long long>(env, lp, grpcnt, concnt, grppref, grpbeg, grpind, grptype);
}
VRN_WRAPPERS_ALL_FAMILIES(int, refineconflict,
                          (CVRNENVptr env, VRNLP lp, int* confnumrows_p, int* confnumcols_p),
                          refineconflict, (env, lp, confnumrows_p, confnumcols_p))
extern "C" int vrnw_VRNrefineconflictext(CVRNENVptr env, VRNLP lp, int grpcnt, int concnt,
                                         const double* grppref, const int* grpbeg,
                                         const int* grpind, const char* grptype) {
  return refineconflictext<int>(env, lp, grpcnt, concnt, grppref, grpbeg, grpind, grptype);
}
extern "C" int vrnw_VRNSrefineconflictext(CVRNENVptr env, VRNLP lp, int grpcnt, int concnt,
                                          const double* grppref, const int* grpbeg,
                                          const int* grpind, const char* grptype) {
  return refineconflictext<int>(env, lp, grpcnt, concnt, grppref, grpbeg, grpind, grptype);
}
extern "C" int vrnw_VRNLrefineconflictext(CVRNENVptr env, VRNLP lp, long long grpcnt,
                                          long long concnt, const double* grppref,
                                          const long long* grpbeg, const int* grpind,
                                          const char* grptype) {
  return refineconflictext<long long>(env, lp, grpcnt, concnt, grppref, grpbeg, grpind,
                                      grptype);
}
VRN_WRAPPERS_ALL_FAMILIES(int, robustopt,
                          (CVRNENVptr env, VRNLP lp, VRNLP lblp, VRNLP ublp, double objchg,
                           const double* maxchg),
                          robustopt, (env, lp, lblp, ublp, objchg, maxchg))
VRN_WRAPPERS_ALL_FAMILIES(int, presolve, (CVRNENVptr env, VRNLP lp, int method), presolve,
                          (env, lp, method))
VRN_WRAPPERS_ALL_FAMILIES(int, preslvwrite,
                          (CVRNENVptr env, VRNLP lp, const char* filename_str, double* objoff_p),
                          preslvwrite, (env, lp, filename_str, objoff_p))
VRN_WRAPPERS_ALL_FAMILIES(int, embwrite, (CVRNENVptr env, VRNLP lp, const char* filename_str),
                          embwrite, (env, lp, filename_str))
VRN_WRAPPERS_ALL_FAMILIES(int, multiobjopt,
                          (CVRNENVptr env, VRNLP lp, const VRNPARAMSET* paramsets), multiobjopt,
                          (env, lp, paramsets))
