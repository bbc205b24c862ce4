// What an environment takes from its parent while it is constructed, and the
// parameter copies between environments. The constructor calls the inherit
// steps at fixed points: the run state before the parameter defaults (so the
// defaults see the shared team), the listed parameters after them (so the
// defaults do not overwrite them), and the limits once the base limit record
// exists.
#include <stdio.h>
#include <string.h>

#include "params/limit.h"
#include "params/params.h"
#include "runtime/env.h"
#include "runtime/env_child.h"

namespace {

// Parameters a child always takes from its parent, in this order. Some are
// taken only while the parent holds a particular value: the parent's
// automatic choice must not become a fixed choice of the child.
struct InheritedParam {
  int id;
  bool conditional;  // copied only when the parent's value equals `when`
  int32_t when;
};
constexpr InheritedParam kInherited[] = {
    {VRN_PARAM_CLOCKTYPE, false, 0}, {VRN_PARAM_RANDOMSEED, false, 0},
    {VRN_PARAM_PARALLELMODE, false, 0}, {VRN_PARAM_THREADS, false, 0},
    {2014, false, 0}, {3026, false, 0}, {3041, false, 0},
    {VRN_PARAM_AUXROOTTHREADS, true, -1}, {2177, true, 0},
    {2189, false, 0}, {2200, false, 0}, {1145, false, 0}, {1505, false, 0},
    {1506, false, 0}, {1504, false, 0}, {2213, false, 0},
};

// Tolerance and emphasis parameters, in the order they are copied.
constexpr int kTolerances[] = {
    VRN_PARAM_NUMERICALEMPHASIS, 1055, VRN_PARAM_EPOPT, VRN_PARAM_EPRHS, 1049, 1050,
    VRN_PARAM_EPMRK, VRN_PARAM_SCAIND, 2087, VRN_PARAM_EPINT, 2170, VRN_PARAM_EPRELAX,
    VRN_PARAM_EPLIN, VRN_PARAM_EPGAP, VRN_PARAM_EPAGAP, 3028, 3032, 3037,
    VRN_PARAM_NETEPOPT, VRN_PARAM_NETEPRHS,
};

// Copies one stored value as it is: the source's value passed its checks when
// it was set, and the copy must not run a setter's side effects.
void param_copy_value(vrnenv* dst, vrnenv* src, int id) {
  const vrnparamdesc* d = param_find(id);
  if (d == nullptr) return;
  size_t size = 0;
  switch (d->type & kParamTypeMask) {
    case kParamTypeInt: size = sizeof(int32_t); break;
    case kParamTypeLong: size = sizeof(int64_t); break;
    case kParamTypeDbl: size = sizeof(double); break;
    case kParamTypeStr: size = kParamStrSize; break;
    default: return;
  }
  memcpy(param_value_ptr(d, dst), param_value_ptr(d, src), size);
}

int32_t int_value(vrnenv* env, int id) {
  int32_t v = 0;
  (void)param_get_int(env, id, &v);
  return v;
}

}  // namespace

void env_copy_params(vrnenv* dst, vrnenv* src) {
  // The data-check warning handler's counters belong to the environment that
  // made them and die with it: dst keeps its own registration (none for a
  // child), or a parent closed first would leave the child a freed block.
  const vrncbslot own_warning_handler = dst->params->warning_handler;
  memcpy(dst->params, src->params, param_block_sizes[VRN_PB_MAIN]);
  dst->params->warning_handler = own_warning_handler;
  memcpy(dst->mipparams, src->mipparams, param_block_sizes[VRN_PB_MIP]);
  memcpy(dst->barparams, src->barparams, param_block_sizes[VRN_PB_BAR]);
  memcpy(dst->qpparams, src->qpparams, param_block_sizes[VRN_PB_QP]);
  memcpy(dst->netparams, src->netparams, param_block_sizes[VRN_PB_NET]);
  memcpy(dst->bendersparams, src->bendersparams, param_block_sizes[VRN_PB_BENDERS]);
}

void env_copy_tolerances(vrnenv* dst, vrnenv* src) {
  for (int id : kTolerances) param_copy_value(dst, src, id);
}

void env_child_api_encoding(vrnenv* parent, char* name, int size) {
  char value[kParamStrSize] = "";
  (void)param_get_str(parent, VRN_PARAM_APIENCODING, value);
  snprintf(name, static_cast<size_t>(size), "%s", value);
}

void env_child_inherit_run(vrnenv* env, vrnenv* parent) {
  env->env_mutex = parent->env_mutex;
  env->team = parent->team;
  env->worker = parent->worker;
  env->run_depth = parent->run_depth;
  env->tick_offset = parent->tick_offset;
  if (parent->binding_handle != nullptr) env->binding_handle = parent->binding_handle;
}

void env_child_inherit_params(vrnenv* env, vrnenv* parent) {
  for (const InheritedParam& p : kInherited) {
    if (p.conditional && int_value(parent, p.id) != p.when) continue;
    param_copy_value(env, parent, p.id);
  }
}

void env_child_inherit_limits(vrnenv* env, vrnenv* parent) {
  const uint64_t seed = static_cast<uint64_t>(int_value(env, VRN_PARAM_RANDOMSEED));
  env->random_seed = seed;
  env->random_state = seed;
  // A child's runs are part of its parent's run, which did any binding; the
  // mask marks the child's value as not to be used. No setter accepts a mask
  // text, so it is stored directly.
  snprintf(env->params->cpumask, sizeof env->params->cpumask, "%s", "badmask");
  limit_copy_limits(env, parent);
}
