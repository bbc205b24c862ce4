// Entry cores of the LP and QP optimisers: the method routing of VRNlpopt
// and VRNqpopt, and one core per method. Each method core refuses a generic
// callback in force at the top level (the LP-type optimisers do not call
// it), and runs on one thread for an LP simplex, on the MIP thread count for
// a QP simplex and the parallel methods.
#include "model/multiobj.h"
#include "opt/opt_internal.h"
#include "opt/optentry.h"
#include "problem/lp_util.h"

namespace {

// An LP simplex runs on one thread, a QP simplex on the MIP thread count.
int simplex_entry(vrnenv* env, vrnlp* lp, void* pass, int (*body)(vrnenv*, vrnlp*, void*)) {
  lp_apply_advind(env, lp);
  const int threads = lp_is_qp(lp) ? thr_count_mip(env) : 1;
  return opt_run_entry(env, lp, opt_spec_standard(threads, true),
                       [&] { return body(env, lp, pass); });
}

}  // namespace

int optentry_primopt(vrnenv* env, vrnlp* lp, void* pass) {
  return simplex_entry(env, lp, pass, opt_primal);
}

int optentry_dualopt(vrnenv* env, vrnlp* lp, void* pass) {
  return simplex_entry(env, lp, pass, opt_dual);
}

int optentry_hybbaropt(vrnenv* env, vrnlp* lp, void* pass, int crossover) {
  lp_apply_advind(env, lp);
  return opt_run_entry(env, lp, opt_spec_plain(thr_count_mip(env), true),
                       [&] { return opt_barrier_xover(env, lp, pass, crossover); });
}

int optentry_baropt(vrnenv* env, vrnlp* lp, void* pass) {
  lp_apply_advind(env, lp);
  return opt_run_entry(env, lp, opt_spec_standard(thr_count_mip(env), true),
                       [&] { return opt_barrier(env, lp, pass); });
}

int optentry_hybnetopt(vrnenv* env, vrnlp* lp, void* pass, int method) {
  lp_apply_advind(env, lp);
  return opt_run_entry(env, lp, opt_spec_plain(thr_count_mip(env), true),
                       [&] { return opt_hybnet(env, lp, pass, method); });
}

int optentry_siftopt(vrnenv* env, vrnlp* lp, void* pass) {
  lp_apply_advind(env, lp);
  return opt_run_entry(env, lp, opt_spec_standard(thr_count_mip(env), true), [&] {
    if (multiobj_is_nontrivial(lp)) return VRNERR_NOT_FOR_MULTIOBJ;
    return optbody_call(env, opt_bodies().sifting, lp, pass);
  });
}

int optentry_concurrent(vrnenv* env, vrnlp* lp, void* pass, int flag) {
  lp_apply_advind(env, lp);
  return opt_run_entry(env, lp, opt_spec_plain(thr_count_for(env, 1, nullptr), true), [&] {
    if (multiobj_is_nontrivial(lp)) return VRNERR_NOT_FOR_MULTIOBJ;
    return optbody_call(env, opt_bodies().concurrent, lp, pass, flag);
  });
}

namespace {

const OptRoutes kEntryRoutes = {optentry_primopt,   optentry_dualopt, optentry_hybnetopt,
                                optentry_hybbaropt, optentry_siftopt, optentry_concurrent};

}  // namespace

int optentry_lpopt(vrnenv* env, vrnlp* lp, void* pass) {
  // Only a call from outside any solve starts a Benders run.
  if (env_is_usable(env) && opt_benders_wanted(env, lp)) {
    return optentry_bendersopt(env, lp, pass);
  }
  if (multiobj_is_nontrivial(lp)) return VRNERR_NOT_FOR_MULTIOBJ;
  (void)opt_benders_wanted(env, lp);
  int method = 0;
  if (int rc = spx_choose_lp_method(env, lp, opt_concurrency_allowed(env), &method)) return rc;
  return opt_route_lp(kEntryRoutes, method, env, lp, pass);
}

int optentry_qpopt(vrnenv* env, vrnlp* lp, void* pass) {
  if (multiobj_is_nontrivial(lp)) return VRNERR_NOT_FOR_MULTIOBJ;
  if (env->params->optimalitytarget == 3) return optentry_mipopt(env, lp, pass);
  return opt_route_qp(kEntryRoutes, env->params->qpmethod, env, lp, pass);
}
