// Saving and restoring every parameter value of an environment at once: a
// parameter file that fails half-way puts the environment back as it was.
#include <string.h>

#include "io/encoding.h"
#include "params/params.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// Block of a place of vrnsavedparams (the places of param_block_sizes).
void* block_of(vrnenv* env, int place) {
  switch (place) {
    case VRN_PB_MAIN:
      return env->params;
    case VRN_PB_MIP:
      return env->mipparams;
    case VRN_PB_BAR:
      return env->barparams;
    case VRN_PB_QP:
      return env->qpparams;
    case VRN_PB_NET:
      return env->netparams;
    default:
      return env->bendersparams;
  }
}

}  // namespace

int env_params_save(vrnenv* env, vrnsavedparams** saved) {
  *saved = nullptr;
  auto* rec = static_cast<vrnsavedparams*>(mem_calloc(env->allocator, 1, sizeof(vrnsavedparams)));
  if (rec == nullptr) return VRNERR_NO_MEMORY;
  for (int place = 0; place < 6; ++place) {
    rec->blocks[place] = mem_malloc(env->allocator, param_block_sizes[place]);
    if (rec->blocks[place] == nullptr) {
      env_params_free(env, &rec);
      return VRNERR_NO_MEMORY;
    }
    memcpy(rec->blocks[place], block_of(env, place), param_block_sizes[place]);
  }
  *saved = rec;
  return 0;
}

void env_params_restore(vrnenv* env, const vrnsavedparams* saved) {
  if (saved == nullptr) return;
  char api_encoding[kParamStrSize];
  (void)param_get_str(env, VRN_PARAM_APIENCODING, api_encoding);
  for (int place = 0; place < 6; ++place)
    memcpy(block_of(env, place), saved->blocks[place], param_block_sizes[place]);
  // The interface converter was switched when the encoding name was set: it
  // must follow the name back, or strings would be converted by an encoding
  // the parameter no longer names.
  char restored[kParamStrSize];
  (void)param_get_str(env, VRN_PARAM_APIENCODING, restored);
  if (strcmp(api_encoding, restored) != 0) {
    UErrorCode err = U_ZERO_ERROR;
    if (UConverter* conv = enc_open_converter(restored, &err)) enc_env_install(env, conv);
  }
  int32_t value = 0;
  if (param_get_int(env, VRN_PARAM_SCRIND, &value) == 0)
    (void)param_set_int(env, VRN_PARAM_SCRIND, value);
  if (param_get_int(env, VRN_PARAM_RANDOMSEED, &value) == 0)
    (void)param_set_int(env, VRN_PARAM_RANDOMSEED, value);
}

void env_params_free(vrnenv* env, vrnsavedparams** saved) {
  if (saved == nullptr || *saved == nullptr) return;
  for (void*& block : (*saved)->blocks) mem_free_null(env->allocator, &block);
  mem_free_null(env->allocator, saved);
}
