// What setting a parameter does beyond storing its value: the exclusive
// combinations of polish and tuning limits, the converter switch of the two
// encoding names, the CPU-mask check, and the side effects of screen output,
// recording and the random seed.
#include <string.h>

#include "io/encoding.h"
#include "params/params_internal.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/thread.h"

namespace {

double dbl_value(vrnenv* env, int id) {
  double v = 0.0;
  (void)param_get_dbl(env, id, &v);
  return v;
}

int64_t long_value(vrnenv* env, int id) {
  int64_t v = 0;
  (void)param_get_long(env, id, &v);
  return v;
}

// Polish-after criteria in force: any of the gap, node, solution, time and
// deterministic-time conditions departs from "never".
bool polish_after_in_force(vrnenv* env) {
  return dbl_value(env, 2126) != 0.0 || dbl_value(env, 2127) != 0.0 ||
         long_value(env, 2128) < 210000000 || long_value(env, 2129) < 210000000 ||
         dbl_value(env, 2130) < 1e74 || dbl_value(env, 2151) < 1e74;
}

}  // namespace

int param_check_dbl_combination(const vrnparamdesc* d, vrnenv* env, double value) {
  // A polish time and a polish-after criterion both decide when polishing
  // starts; the search cannot honour both, so the second one set is refused.
  switch (d->id) {
    case 2066:
      if (value > 0.0 && polish_after_in_force(env)) return 1807;
      break;
    case 2126:
    case 2127:
      if (value > 0.0 && dbl_value(env, 2066) > 0.0) return 1807;
      break;
    case 2130:
    case 2151:
      if (value < kParamDblInf && dbl_value(env, 2066) > 0.0) return 1807;
      break;
    // Tuning runs are bounded either by time or by deterministic time.
    case 1112:
      if (value < kParamDblInf && dbl_value(env, 1139) < kParamDblInf) return 1807;
      break;
    case 1139:
      if (value < kParamDblInf && dbl_value(env, 1112) < kParamDblInf) return 1807;
      break;
    default:
      break;
  }
  return 0;
}

int param_str_encoding_change(const vrnparamdesc* d, vrnenv* env, const char* value) {
  if (d->id != 1129 && d->id != 1130) return 0;
  // Reopening for the same name would only churn the converter.
  if (strcmp(param_slot<char>(d, env), value) == 0) return 0;
  UErrorCode err = U_ZERO_ERROR;
  UConverter* conv = enc_open_converter(value, &err);
  if (conv == nullptr) return 1003;
  if (d->id == 1130)
    enc_env_install(env, conv);  // takes it over and recomputes the ASCII flag
  else
    enc_close_converter(conv);   // the file encoding is only proved to open
  return 0;
}

int param_str_check_cpumask(const char* value) { return thr_cpumask_validate(value); }

void param_apply_screen_output(vrnenv* env) {
  int32_t on = 0;
  if (param_get_int(env, 1035, &on) != 0) return;
  // The log channel keeps its own destinations: screen output concerns the
  // messages a user reads while the library runs.
  for (VRNCHNL channel : {env->chan_results, env->chan_warning, env->chan_error}) {
    if (on != 0)
      chan_add_default_dest(channel);
    else
      chan_remove_default_dest(channel);
  }
}

void param_apply_random_seed(vrnenv* env) {
  int32_t seed = 0;
  if (param_get_int(env, 1124, &seed) != 0) return;
  env->random_state = static_cast<uint64_t>(seed);
  env->random_seed = static_cast<uint64_t>(seed);
}

int param_apply_side_effect(vrnenv* env, int id) {
  switch (id) {
    case 1035:
      param_apply_screen_output(env);
      return 0;
    case 1124:
      param_apply_random_seed(env);
      return 0;
    case 1162: {
      int32_t on = 0;
      (void)param_get_int(env, 1162, &on);
      if (on == 0 || env->recording != nullptr) return 0;
      // Recording is not available: take the switch back so the parameter
      // never claims a recording that does not happen.
      (void)param_set_int(env, 1162, 0);
      return 1811;
    }
    default:
      return 0;
  }
}
