// Exported directly (no dispatch slot): the solution-quality report, its
// figures as numbers, the problem statistics and the nonzero histograms.
// Each checks its handles itself; an output location that is missing is
// refused (1004) before anything is written.
#include "api/api_frame.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"
#include "solution/solution.h"
#include "varno.h"

namespace {

// The problem a report answers for: a fixed copy stands for the problem it
// was made from.
int open_problem(vrnenv* env, CVRNLPptr clp, vrnlp** work) {
  vrnlp* lp = const_cast<vrnlp*>(clp);
  if (int rc = api_check_env(env, lp)) return rc;
  *work = lp;
  return lp_resolve_orig(lp, work) ? 0 : 1009;
}

// The statistics' opening: the problem, then its pending changes applied; a
// failure there is reported and answered with 1 (not an error code).
int open_flushed(vrnenv* env, CVRNLPptr clp, vrnlp** work) {
  if (int rc = open_problem(env, clp, work)) return rc;
  if (int rc = lp_flush_pending(env, *work)) {
    err_report_status(env, &rc);
    return 1;
  }
  return 0;
}

// Positions of the statistics that are 64-bit counts stored into an int.
bool wide_count(int p) {
  switch (p) {
    case 4:
    case 6:
    case 21:
    case 26:
    case 27:
    case 30:
    case 67:
    case 70:
    case 77:
    case 83:
    case 85:
      return true;
    default:
      return false;
  }
}

int probstats(CVRNENVptr handle, CVRNLPptr clp, int* const* ints, double* const* dbls) {
  vrnenv* env = api_working_env(handle);
  if (env == nullptr) {
    for (int p = 1; p <= kProbStats; ++p) {
      if (wide_count(p) && ints[p] != nullptr) *ints[p] = 0;
    }
    return 1002;
  }
  for (int p = 1; p <= kProbStats; ++p) {
    if (ints[p] == nullptr && dbls[p] == nullptr) return 1004;
  }
  return api_call_quiet(handle, [&](vrnenv* e) {
    vrnlp* lp = nullptr;
    if (int rc = open_flushed(e, clp, &lp)) return rc;
    vrnprobstats s;
    if (int rc = stats_problem(e, lp, &s)) return rc;
    int status = 0;
    for (int p = 1; p <= kProbStats; ++p) {
      if (dbls[p] != nullptr) *dbls[p] = s.value[p];
      if (ints[p] != nullptr && api_narrow_checked(s.count[p], ints[p]) != 0) status = 1810;
    }
    return status;
  });
}

}  // namespace

extern "C" VRNAPI int VRNEshowquality(CVRNENVptr env, CVRNLPptr lp, int soln) {
  return api_call(env, [&](vrnenv* e) {
    vrnlp* work = nullptr;
    if (int rc = open_problem(e, lp, &work)) return rc;
    if (int rc = lp_flush_pending(e, work)) return rc;
    return quality_show(e, work, soln);
  });
}

// Nothing is printed for a failure.
extern "C" VRNAPI int VRNEgetqualitymetrics(CVRNENVptr env, CVRNLPptr lp, int soln, double* metrics,
                                            int* flags) {
  if (api_working_env(env) == nullptr) return 1002;
  if (metrics == nullptr || flags == nullptr) return 1004;
  quality_metrics_clear(metrics, flags);
  return api_call_quiet(env, [&](vrnenv* e) {
    vrnlp* work = nullptr;
    if (int rc = open_problem(e, lp, &work)) return rc;
    return quality_metrics(e, work, soln, metrics, flags);
  });
}

extern "C" VRNAPI int VRNEgetprobstats(
    CVRNENVptr env, CVRNLPptr lp, int* objs_p, int* rows_p, int* cols_p, int* objnz_p, int* rhsnz_p,
    int* nz_p, int* eqrows_p, int* gerows_p, int* lerows_p, int* rngrows_p, int* nonnegcols_p,
    int* freecols_p, int* fixedcols_p, int* boxedcols_p, int* othercols_p, int* bincols_p,
    int* intcols_p, int* semicols_p, int* semiintcols_p, int* quadcols_p, int* quadnz_p, int* qcs_p,
    int* qcrhsnz_p, int* qcle_p, int* qcge_p, int* qcquadnz_p, int* qclinnz_p, int* inds_p,
    int* indrhsnz_p, int* indnz_p, int* indcompl_p, int* indle_p, int* indeq_p, int* indother_p,
    double* amax_p, double* amin_p, double* rhsmin_p, double* rhsmax_p, double* rngmin_p,
    double* rngmax_p, double* objmin_p, double* objmax_p, double* lbmin_p, double* ubmax_p,
    double* qmin_p, double* qmax_p, double* qcqmin_p, double* qcqmax_p, double* qclmin_p,
    double* qclmax_p, double* qcrhsmin_p, double* qcrhsmax_p, double* indmin_p, double* indmax_p,
    double* indrhsmin_p, double* indrhsmax_p, double* lazymin_p, double* lazymax_p,
    double* lazyrhsmin_p, double* lazyrhsmax_p, double* cutmin_p, double* cutmax_p,
    double* cutrhsmin_p, double* cutrhsmax_p, int* sos_p, int* sos1_p, int* sos1nz_p,
    int* sos1code_p, int* sos2_p, int* sos2nz_p, int* sos2code_p, int* lazyrhsnz_p, int* lazyge_p,
    int* lazyle_p, int* lazyeq_p, int* lazys_p, int* lazynz_p, int* cutrhsnz_p, int* cutge_p,
    int* cutle_p, int* cuteq_p, int* cuts_p, int* cutnz_p, int* pwls_p, int* pwlbreaks_p) {
  int* const ints[kProbStats + 1] = {
      nullptr,     objs_p,      rows_p,      cols_p,     objnz_p,      rhsnz_p,       nz_p,
      eqrows_p,    gerows_p,    lerows_p,    rngrows_p,  nonnegcols_p, freecols_p,    fixedcols_p,
      boxedcols_p, othercols_p, bincols_p,   intcols_p,  semicols_p,   semiintcols_p, quadcols_p,
      quadnz_p,    qcs_p,       qcrhsnz_p,   qcle_p,     qcge_p,       qcquadnz_p,    qclinnz_p,
      inds_p,      indrhsnz_p,  indnz_p,     indcompl_p, indle_p,      indeq_p,       indother_p,
      nullptr,     nullptr,     nullptr,     nullptr,    nullptr,      nullptr,       nullptr,
      nullptr,     nullptr,     nullptr,     nullptr,    nullptr,      nullptr,       nullptr,
      nullptr,     nullptr,     nullptr,     nullptr,    nullptr,      nullptr,       nullptr,
      nullptr,     nullptr,     nullptr,     nullptr,    nullptr,      nullptr,       nullptr,
      nullptr,     nullptr,     sos_p,       sos1_p,     sos1nz_p,     sos1code_p,    sos2_p,
      sos2nz_p,    sos2code_p,  lazyrhsnz_p, lazyge_p,   lazyle_p,     lazyeq_p,      lazys_p,
      lazynz_p,    cutrhsnz_p,  cutge_p,     cutle_p,    cuteq_p,      cuts_p,        cutnz_p,
      pwls_p,      pwlbreaks_p};
  double* const dbls[kProbStats + 1] = {
      nullptr,     nullptr,     nullptr,    nullptr,      nullptr,      nullptr,  nullptr,
      nullptr,     nullptr,     nullptr,    nullptr,      nullptr,      nullptr,  nullptr,
      nullptr,     nullptr,     nullptr,    nullptr,      nullptr,      nullptr,  nullptr,
      nullptr,     nullptr,     nullptr,    nullptr,      nullptr,      nullptr,  nullptr,
      nullptr,     nullptr,     nullptr,    nullptr,      nullptr,      nullptr,  nullptr,
      amax_p,      amin_p,      rhsmin_p,   rhsmax_p,     rngmin_p,     rngmax_p, objmin_p,
      objmax_p,    lbmin_p,     ubmax_p,    qmin_p,       qmax_p,       qcqmin_p, qcqmax_p,
      qclmin_p,    qclmax_p,    qcrhsmin_p, qcrhsmax_p,   indmin_p,     indmax_p, indrhsmin_p,
      indrhsmax_p, lazymin_p,   lazymax_p,  lazyrhsmin_p, lazyrhsmax_p, cutmin_p, cutmax_p,
      cutrhsmin_p, cutrhsmax_p, nullptr,    nullptr,      nullptr,      nullptr,  nullptr,
      nullptr,     nullptr,     nullptr,    nullptr,      nullptr,      nullptr,  nullptr,
      nullptr,     nullptr,     nullptr,    nullptr,      nullptr,      nullptr,  nullptr,
      nullptr,     nullptr};
  return probstats(env, lp, ints, dbls);
}

// 1 (not an error code) for a handle that is no environment or a key other
// than 'c' and 'r'; the histogram is then untouched.
extern "C" VRNAPI int VRNEgethist(CVRNENVptr env, CVRNLPptr lp, int key, int* histogram) {
  if (api_working_env(env) == nullptr) return 1;
  if (histogram == nullptr) return 1004;
  return api_call_quiet(env, [&](vrnenv* e) {
    vrnlp* work = nullptr;
    if (int rc = open_flushed(e, lp, &work)) return rc;
    return stats_histogram(e, work, key, histogram);
  });
}
