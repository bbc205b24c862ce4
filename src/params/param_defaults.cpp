// The parameter blocks of an environment: their allocation and release, and
// resetting every value to its default.
#include "params/params_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// Allocation order of the blocks; the release follows the same order.
struct BlockSlot {
  int block;
  void** (*field)(vrnenv*);
};

template <class T>
void** as_void(T** p) {
  return reinterpret_cast<void**>(p);
}

const BlockSlot kBlockOrder[6] = {
    {VRN_PB_MAIN, [](vrnenv* e) { return as_void(&e->params); }},
    {VRN_PB_MIP, [](vrnenv* e) { return as_void(&e->mipparams); }},
    {VRN_PB_NET, [](vrnenv* e) { return as_void(&e->netparams); }},
    {VRN_PB_BAR, [](vrnenv* e) { return as_void(&e->barparams); }},
    {VRN_PB_QP, [](vrnenv* e) { return as_void(&e->qpparams); }},
    {VRN_PB_BENDERS, [](vrnenv* e) { return as_void(&e->bendersparams); }},
};

// Kept by the tuning tool's reset: the settings of the tuning run itself.
bool is_tuning_run_param(int id) {
  switch (id) {
    case VRN_PARAM_SCRIND:
    case VRN_PARAM_TILIM:
    case VRN_PARAM_TUNINGMEASURE:
    case VRN_PARAM_TUNINGREPEAT:
    case VRN_PARAM_TUNINGTILIM:
    case VRN_PARAM_TUNINGDISPLAY:
    case 1119:
    case VRN_PARAM_RANDOMSEED:
    case VRN_PARAM_DETTILIM:
    case VRN_PARAM_TUNINGDETTILIM:
      return true;
    default:
      return false;
  }
}

}  // namespace

int param_blocks_create(vrnenv* env) {
  for (const BlockSlot& s : kBlockOrder) {
    void* block = mem_calloc(env->allocator, 1, param_block_sizes[s.block]);
    if (block == nullptr) {
      param_blocks_free(env);
      return VRNERR_NO_MEMORY;
    }
    *s.field(env) = block;
  }
  return 0;
}

void param_blocks_free(vrnenv* env) {
  mem_free_null(env->allocator, &env->excluded_ids);
  env->excluded_count = 0;
  env->excluded_cap = 0;
  for (const BlockSlot& s : kBlockOrder) mem_free_null(env->allocator, s.field(env));
}

int param_set_defaults(vrnenv* env, int all) {
  for (const vrnparamdesc& d : param_table) {
    if (!all && is_tuning_run_param(d.id)) continue;
    if (param_id_excluded(env, d.id)) continue;
    d.ops->set_default(&d, env);
  }
  param_apply_screen_output(env);
  param_apply_random_seed(env);
  return 0;
}

int param_reset_for_tuning(vrnenv* env) {
  if (!env_is_valid(env)) return VRNERR_NO_ENVIRONMENT;
  return param_set_defaults(env, 0);
}
