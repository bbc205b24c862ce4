// Legacy callback registrations and the rules that clear them or refuse to
// mix them with a generic callback. The slots live in the parameter blocks,
// so that a child environment copying its parent's blocks inherits them.
#include "params/callback.h"
#include "params/gcb_internal.h"
#include "runtime/env.h"

namespace {

constexpr int kCallbackRegisterNoEnvironment = 1002;
constexpr int kInconsistent = 1060;

// Context levels of an environment.
constexpr int32_t kLevelNormal = 0;
constexpr int32_t kLevelRemoved = 2;

void set_slot(vrncbslot* slot, vrnlegacycb func, void* handle) {
  slot->func = func;
  slot->handle = handle;
}

int get_slot(const vrncbslot* slot, vrnlegacycb* func, void** handle) {
  if (func != nullptr) *func = slot->func;
  if (handle != nullptr) *handle = slot->handle;
  return 0;
}

}  // namespace

void cb_set_lpcallback(vrnenv* env, vrnlegacycb func, void* handle) {
  set_slot(&env->params->lp_callback, func, handle);
}
void cb_set_profcallback(vrnenv* env, vrnprofcb func, void* handle) {
  env->params->prof_callback.func = func;
  env->params->prof_callback.handle = handle;
}
void cb_set_tuningcallback(vrnenv* env, vrnlegacycb func, void* handle) {
  set_slot(&env->params->tuning_callback, func, handle);
}
void cb_set_warning_handler(vrnenv* env, vrnlegacycb func, void* handle) {
  set_slot(&env->params->warning_handler, func, handle);
}
void cb_set_netcallback(vrnenv* env, vrnlegacycb func, void* handle) {
  set_slot(&env->netparams->net_callback, func, handle);
}
void cb_set_mipcallback(vrnenv* env, vrnlegacycb func, void* handle) {
  set_slot(&env->mipparams->mip_callback, func, handle);
}
void cb_set_infocallback(vrnenv* env, vrnlegacycb func, void* handle) {
  set_slot(&env->mipparams->info_callback, func, handle);
  // A client that registers an informational callback wants callbacks again,
  // also on an environment whose callbacks were removed.
  if (func != nullptr) env->context_level = kLevelNormal;
}
void cb_set_internal_mipcallback(vrnenv* env, vrnlegacycb func, void* handle) {
  set_slot(&env->mipparams->internal_mip_callback, func, handle);
}

int cb_get_lpcallback(vrnenv* env, vrnlegacycb* func, void** handle) {
  return get_slot(&env->params->lp_callback, func, handle);
}
int cb_get_netcallback(vrnenv* env, vrnlegacycb* func, void** handle) {
  return get_slot(&env->netparams->net_callback, func, handle);
}
int cb_get_tuningcallback(vrnenv* env, vrnlegacycb* func, void** handle) {
  return get_slot(&env->params->tuning_callback, func, handle);
}
int cb_get_mipcallback(vrnenv* env, vrnlegacycb* func, void** handle) {
  return get_slot(&env->mipparams->mip_callback, func, handle);
}
int cb_get_infocallback(vrnenv* env, vrnlegacycb* func, void** handle) {
  return get_slot(&env->mipparams->info_callback, func, handle);
}

int cb_set_terminate(vrnenv* env, volatile int* flag) {
  if (!env_is_valid(env)) return kCallbackRegisterNoEnvironment;
  env->params->terminate_flag = flag;
  return 0;
}

int cb_clear_all(vrnenv* env) {
  vrnparams* p = env->params;
  p->lp_callback.func = nullptr;
  p->prof_callback.func = nullptr;
  p->warning_handler.func = nullptr;
  env->netparams->net_callback.func = nullptr;
  vrnmipparams* m = env->mipparams;
  m->mip_callback.func = nullptr;
  m->info_callback.func = nullptr;
  m->internal_mip_callback.func = nullptr;
  // The control callbacks' handles belong to the functions being removed.
  m->control = vrnmipcallbacks{};
  env->context_level = kLevelRemoved;
  return 0;
}

void cb_clear_mip_internal(vrnenv* env) {
  env->mipparams->internal_mip_callback.func = nullptr;
  env->mipparams->info_callback.func = nullptr;
  env->context_level = kLevelRemoved;
}

int cb_any_legacy(const vrnenv* env) {
  return env->params->lp_callback.func != nullptr ||
         env->netparams->net_callback.func != nullptr ||
         env->mipparams->mip_callback.func != nullptr;
}

int cb_any_mip_control(const vrnenv* env) {
  const vrnmipcallbacks& c = env->mipparams->control;
  const vrnanyslot* slots[] = {&c.branch,    &c.branch_nosoln, &c.lazy_constraint,
                               &c.user_cut,  &c.node,          &c.heuristic,
                               &c.incumbent, &c.solve,         &c.delete_node};
  for (const vrnanyslot* s : slots) {
    if (s->func != nullptr) return 1;
  }
  return 0;
}

int cb_check_consistent(const vrnenv* env, const vrnlp* lp) {
  if (env == nullptr || lp == nullptr || env->params == nullptr) return 0;
  if (gcb_registration(lp)->mask == 0) return 0;
  return cb_any_legacy(env) || cb_any_mip_control(env) ? kInconsistent : 0;
}
