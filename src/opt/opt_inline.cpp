// The internal entries through which code inside the library solves a
// problem: inline on the calling thread, with the refusal of several
// objectives, the limit scope and the method routing, but no run frame and
// no busy count of their own.
#include "model/multiobj.h"
#include "opt/opt_internal.h"
#include "opt/optentry.h"
#include "runtime/chan.h"
#include "runtime/check.h"

namespace {

// The primal or dual route: a QP goes to the QP simplex.
int simplex(vrnenv* env, vrnlp* lp, void* pass, int method) {
  if (multiobj_is_nontrivial(lp)) return VRNERR_NOT_FOR_MULTIOBJ;
  OptLimitScope scope(env);
  if (lp_is_qp(lp)) return optbody_call(env, opt_bodies().qp_simplex, lp, pass, method, 0);
  return method == 1 ? optbody_call(env, opt_bodies().primal, lp, pass)
                     : optbody_call(env, opt_bodies().dual, lp, pass);
}

bool primal_character(int method) { return method == 1 || method == 'P' || method == 'p'; }

int sifting(vrnenv* env, vrnlp* lp, void* pass) {
  return optbody_call(env, opt_bodies().sifting, lp, pass);
}

int concurrent(vrnenv* env, vrnlp* lp, void* pass, int flag) {
  return optbody_call(env, opt_bodies().concurrent, lp, pass, flag);
}

const OptRoutes kInlineRoutes = {opt_primal,        opt_dual, opt_hybnet,
                                 opt_barrier_xover, sifting,  concurrent};

}  // namespace

int opt_primal(vrnenv* env, vrnlp* lp, void* pass) { return simplex(env, lp, pass, 1); }

int opt_dual(vrnenv* env, vrnlp* lp, void* pass) { return simplex(env, lp, pass, 2); }

int opt_barrier_xover(vrnenv* env, vrnlp* lp, void* pass, int crossover) {
  if (int rc = api_check_env(env, lp)) return rc;
  if (multiobj_is_nontrivial(lp)) return VRNERR_NOT_FOR_MULTIOBJ;
  OptLimitScope scope(env);
  return optbody_call(env, opt_bodies().barrier, lp, pass, crossover);
}

int opt_barrier(vrnenv* env, vrnlp* lp, void* pass) { return opt_barrier_xover(env, lp, pass, -1); }

int opt_hybnet(vrnenv* env, vrnlp* lp, void* pass, int method) {
  if (multiobj_is_nontrivial(lp)) return VRNERR_NOT_FOR_MULTIOBJ;
  OptLimitScope scope(env);
  int status = 0;
  if (lp_is_qp(lp)) {
    if (!primal_character(method)) {
      chan_puts(env, env->chan_warning,
                "The method should be primal simplex for QP in VRNhybnetopt.\n");
    }
    status = optbody_call(env, opt_bodies().qp_simplex, lp, pass, 1, 1);
  } else {
    status = optbody_call(env, opt_bodies().network, lp, pass, method);
  }
  return opt_negate_failure(status);
}

int opt_lp(vrnenv* env, vrnlp* lp, void* pass) {
  if (multiobj_is_nontrivial(lp)) return VRNERR_NOT_FOR_MULTIOBJ;
  // Inside a solve no Benders run starts; a state that is not wanted goes.
  (void)opt_benders_wanted(env, lp);
  int method = 0;
  if (int rc = spx_choose_lp_method(env, lp, opt_concurrency_allowed(env), &method)) return rc;
  return opt_route_lp(kInlineRoutes, method, env, lp, pass);
}

int opt_qp(vrnenv* env, vrnlp* lp, void* pass) {
  if (multiobj_is_nontrivial(lp)) return VRNERR_NOT_FOR_MULTIOBJ;
  if (env->params->optimalitytarget == 3) return opt_mip(env, lp, pass);
  return opt_route_qp(kInlineRoutes, env->params->qpmethod, env, lp, pass);
}
