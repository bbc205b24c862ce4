// The environment's view of its channels.
#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/chan_internal.h"
#include "runtime/env.h"

int env_get_channels(vrnenv* env, VRNCHNL* results, VRNCHNL* warning, VRNCHNL* error,
                     VRNCHNL* log) {
  if (results != nullptr) *results = env != nullptr ? env->chan_results : nullptr;
  if (warning != nullptr) *warning = env != nullptr ? env->chan_warning : nullptr;
  if (error != nullptr) *error = env != nullptr ? env->chan_error : nullptr;
  if (log != nullptr) *log = env != nullptr ? env->chan_log : nullptr;
  return 0;
}

int env_flush_std_channels(vrnenv* env) {
  if (env == nullptr) return 0;
  (void)chan_flush(env->chan_results);
  (void)chan_flush(env->chan_log);
  (void)chan_flush(env->chan_error);
  (void)chan_flush(env->chan_warning);
  return 0;
}

const char* chan_func_dest_encoding(vrnenv* env, char* out) {
  constexpr int kHiddenFuncDestEncoding = 1134;
  out[0] = '\0';
  if (param_get_str(env, kHiddenFuncDestEncoding, out) != 0 || out[0] == '\0') {
    if (param_get_str(env, VRN_PARAM_APIENCODING, out) != 0) out[0] = '\0';
  }
  return out;
}
