// Small services on the environment record that other subsystems call: the
// clearing of legacy callbacks (the parameter-tuning tool runs trial solves
// without the client's callbacks) and the state queries of recording and of
// the virtual-machine configuration.
#include "api/datacheck.h"
#include "params/callback.h"
#include "params/params.h"
#include "runtime/env.h"

int env_callbacks_clear(vrnenv* env) {
  vrnparams* p = env->params;
  vrnmipparams* m = env->mipparams;
  int had = cb_any_legacy(env) || m->info_callback.func != nullptr ||
            m->internal_mip_callback.func != nullptr || cb_any_mip_control(env);
  p->lp_callback = vrncbslot{};
  p->prof_callback = vrnprofslot{};
  // The data-check handler's counter block belongs to this environment:
  // release it with the slot rather than leave it unreachable.
  datacheck_env_detach(env);
  env->netparams->net_callback = vrncbslot{};
  m->mip_callback = vrncbslot{};
  m->info_callback = vrncbslot{};
  m->internal_mip_callback = vrncbslot{};
  m->control = vrnmipcallbacks{};
  return had;
}

int env_is_recording(const vrnenv* env) { return env->recording != nullptr ? 1 : 0; }

int env_has_vmconfig(vrnenv* env, int* out) {
  *out = env->vmconfig != nullptr ? 1 : 0;
  return 0;
}
