// Entry cores with frames of their own: several objectives, the network
// optimiser on a network object, the pivoting lists (no run frame) and the
// tuning tool (every thread of the machine, its own parallel mode).
#include "opt/opt_internal.h"
#include "opt/optentry.h"
#include "params/callback.h"
#include "params/paramset.h"
#include "problem/lp_util.h"
#include "runtime/cpu.h"

namespace {

// Frame kind of a network object.
constexpr int kFrameNetwork = 2;
constexpr int kFrameNone = 0;

// Profile-callback locations around a network solve.
constexpr int kProfileNetStart = 2;
constexpr int kProfileNetEnd = 3;

template <class Core>
int pivot_entry(vrnenv* env, vrnlp* lp, Core* core, const int32_t* list, int32_t cnt) {
  // Whatever the pivots solve must run inline.
  OptRunDepth depth(env);
  if (opt_gencb_in_force(lp)) return VRNERR_UNSUPPORTED_OPERATION;
  OptBusy busy(lp);
  return optbody_call(env, core, lp, list, cnt);
}

int max_of(int a, int b) { return a > b ? a : b; }

}  // namespace

int optentry_multiobjopt(vrnenv* env, vrnlp* lp, vrnparamset* const* sets) {
  lp_apply_advind(env, lp);
  return opt_run_entry(env, lp, opt_spec_standard(thr_count_mip(env), false),
                       [&] { return optbody_call(env, opt_bodies().multiobj, lp, sets); });
}

int optentry_netprimopt(vrnenv* env, vrnnet* net, void* pass) {
  OptFrameSpec shape = opt_spec_plain(1, false);
  shape.kind = kFrameNetwork;
  shape.object = net;
  return opt_run_entry(env, nullptr, shape, [&] {
    const bool profile = env_is_valid(env);
    if (profile) (void)cb_invoke_profcallback(env, kProfileNetStart);
    int status = 0;
    {
      OptLimitScope scope(env);
      status = optbody_call(env, opt_bodies().netprimopt, net, pass);
    }
    if (profile) (void)cb_invoke_profcallback(env, kProfileNetEnd);
    return status;
  });
}

int optentry_pivotin(vrnenv* env, vrnlp* lp, const int32_t* rows, int32_t cnt) {
  return pivot_entry(env, lp, opt_bodies().pivotin, rows, cnt);
}

int optentry_pivotout(vrnenv* env, vrnlp* lp, const int32_t* cols, int32_t cnt) {
  return pivot_entry(env, lp, opt_bodies().pivotout, cols, cnt);
}

int optentry_tune(vrnenv* env, void* args, vrnparamset* fixed) {
  auto body = [&] { return optbody_call(env, opt_bodies().tune, args, fixed); };
  if (!env_is_usable(env)) return body();
  bool det = true;
  int set_threads = -1;
  if (fixed != nullptr) {
    int32_t value = 0;
    if (paramset_get_int(env, fixed, VRN_PARAM_PARALLELMODE, &value) == 0 && value == -1) {
      det = false;
    }
    if (paramset_get_int(env, fixed, VRN_PARAM_THREADS, &value) == 0) set_threads = value;
  }
  // The run's parallel mode and thread count are the tool's for the call
  // only: both parameters read their old values afterwards.
  OptIntRestore mode(&env->params->parallelmode);
  env->params->parallelmode = det ? 1 : -1;
  int threads = 1;
  {
    OptIntRestore saved_threads(&env->params->threads);
    env->params->threads = max_of(thr_num_cpus(env), set_threads);
    threads = max_of(thr_count_mip(env), set_threads);
  }
  OptFrameSpec shape = opt_spec_plain(threads, false);
  shape.kind = kFrameNone;
  return opt_run_entry(env, nullptr, shape, body);
}
