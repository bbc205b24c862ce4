// The MIP and Benders entries. Whatever a solve writes into the MIP thread
// setting does not outlive the call; the generic callback sees its
// thread-begin and thread-end contexts once, for the main thread of a MIP
// solve that opened its run frame, never for sub-MIPs.
#include "model/multiobj.h"
#include "opt/opt_internal.h"
#include "opt/optentry.h"
#include "params/callback.h"
#include "params/gcb.h"
#include "problem/lp_util.h"
#include "runtime/check.h"

namespace {

// Status a generic callback's abort gives a MIP solve, and the solution
// status it leaves on the problem.
constexpr int kMipAbort = 114;

vrngenericcb* callback_with(vrnlp* lp, int64_t context) {
  vrngenericcb* cb = lp->cb_in_force;
  if (cb == nullptr || cb->fn == nullptr || (cb->mask & context) == 0) return nullptr;
  return cb;
}

vrngenericfn function_of(const vrngenericcb* cb) { return reinterpret_cast<vrngenericfn>(cb->fn); }

// The thread-begin context of the main thread; *stop when the solve must not
// run. An abort is no failure of the call: the solution status tells it.
int thread_begin(vrnenv* env, vrnlp* lp, bool* stop) {
  *stop = false;
  const vrngenericcb* cb = callback_with(lp, kGcbThreadBegin);
  if (cb == nullptr) return 0;
  const int status =
      gcb_invoke_threadbegin(env, function_of(cb), cb->handle, &env->cbctx, kGcbFlagMip);
  if (status == 0) return 0;
  *stop = true;
  if (status != kMipAbort) return status;
  lp->status = kMipAbort;
  return 0;
}

void thread_end(vrnenv* env, vrnlp* lp) {
  const vrngenericcb* cb = callback_with(lp, kGcbThreadEnd);
  if (cb != nullptr) {
    gcb_invoke_threadend(env, function_of(cb), cb->handle, &env->cbctx, kGcbFlagMip);
  }
}

// opt_mip after its MIP thread setting is saved.
int mip_solve(vrnenv* env, vrnlp* lp, void* pass) {
  // The first MIP solve of a run frame's body is the frame's main thread.
  const bool top = env->body_flag != 0;
  env->body_flag = 0;
  if (int rc = api_check_env(env, lp)) return rc;
  if (multiobj_is_nontrivial(lp)) return VRNERR_NOT_FOR_MULTIOBJ;
  OptLimitScope scope(env);
  (void)cb_invoke_profcallback(env, 0);
  bool stop = false;
  int status = 0;
  if (top) status = thread_begin(env, lp, &stop);
  if (!stop) {
    status = optbody_call(env, opt_bodies().mip, lp, pass, static_cast<void*>(nullptr));
    if (top) thread_end(env, lp);
  }
  (void)cb_invoke_profcallback(env, 1);
  return status;
}

// The Benders optimiser in a run frame, or inline inside one. A MIP on an
// environment that distributes its MIP solves cannot go to it.
int benders_entry(vrnenv* env, vrnlp* lp, void* pass) {
  if (env_is_usable(env) && opt_mip_with_vmconfig(env, lp)) return VRNERR_INCOMPATIBLE_PARAMS;
  return opt_run_entry(env, lp, opt_spec_standard(thr_count_mip(env), false), [&] {
    if (opt_mip_with_vmconfig(env, lp)) return VRNERR_INCOMPATIBLE_PARAMS;
    return optbody_call(env, opt_bodies().benders, lp, pass);
  });
}

}  // namespace

int opt_mip(vrnenv* env, vrnlp* lp, void* pass) {
  if (!env_is_valid(env)) return VRNERR_NO_ENVIRONMENT;
  OptIntRestore mip_threads(&env->mipparams->p2014);
  return mip_solve(env, lp, pass);
}

int optentry_mipopt(vrnenv* env, vrnlp* lp, void* pass) {
  OptIntRestore mip_threads(&env->mipparams->p2014);
  lp_apply_advind(env, lp);
  if (env_is_usable(env)) {
    if (opt_benders_wanted(env, lp)) return benders_entry(env, lp, pass);
    if (env->bendersparams->bendersstrategy > 0) return VRNERR_NOT_FOR_BENDERS;
  }
  return opt_run_entry(env, lp, opt_spec_standard(thr_count_mip(env), false),
                       [&] { return opt_mip(env, lp, pass); });
}

int optentry_bendersopt(vrnenv* env, vrnlp* lp, void* pass) {
  OptIntRestore mip_threads(&env->mipparams->p2014);
  lp_apply_advind(env, lp);
  return benders_entry(env, lp, pass);
}
