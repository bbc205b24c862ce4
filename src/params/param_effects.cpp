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
  return dbl_value(env, VRN_PARAM_POLISHAFTEREPAGAP) != 0.0 ||
         dbl_value(env, VRN_PARAM_POLISHAFTEREPGAP) != 0.0 ||
         long_value(env, VRN_PARAM_POLISHAFTERNODE) < 210000000 ||
         long_value(env, VRN_PARAM_POLISHAFTERINTSOL) < 210000000 ||
         dbl_value(env, VRN_PARAM_POLISHAFTERTIME) < 1e74 ||
         dbl_value(env, VRN_PARAM_POLISHAFTERDETTIME) < 1e74;
}

}  // namespace

int param_check_dbl_combination(const vrnparamdesc* d, vrnenv* env, double value) {
  // A polish time and a polish-after criterion both decide when polishing
  // starts; the search cannot honour both, so the second one set is refused.
  switch (d->id) {
    case VRN_PARAM_POLISHTIME:
      if (value > 0.0 && polish_after_in_force(env)) return VRNERR_INCOMPATIBLE_PARAMS;
      break;
    case VRN_PARAM_POLISHAFTEREPAGAP:
    case VRN_PARAM_POLISHAFTEREPGAP:
      if (value > 0.0 && dbl_value(env, VRN_PARAM_POLISHTIME) > 0.0)
        return VRNERR_INCOMPATIBLE_PARAMS;
      break;
    case VRN_PARAM_POLISHAFTERTIME:
    case VRN_PARAM_POLISHAFTERDETTIME:
      if (value < kParamDblInf && dbl_value(env, VRN_PARAM_POLISHTIME) > 0.0)
        return VRNERR_INCOMPATIBLE_PARAMS;
      break;
    // Tuning runs are bounded either by time or by deterministic time.
    case VRN_PARAM_TUNINGTILIM:
      if (value < kParamDblInf && dbl_value(env, VRN_PARAM_TUNINGDETTILIM) < kParamDblInf)
        return VRNERR_INCOMPATIBLE_PARAMS;
      break;
    case VRN_PARAM_TUNINGDETTILIM:
      if (value < kParamDblInf && dbl_value(env, VRN_PARAM_TUNINGTILIM) < kParamDblInf)
        return VRNERR_INCOMPATIBLE_PARAMS;
      break;
    default:
      break;
  }
  return 0;
}

int param_str_encoding_change(const vrnparamdesc* d, vrnenv* env, const char* value) {
  if (d->id != VRN_PARAM_FILEENCODING && d->id != VRN_PARAM_APIENCODING) return 0;
  // Reopening for the same name would only churn the converter.
  if (strcmp(param_slot<char>(d, env), value) == 0) return 0;
  UErrorCode err = U_ZERO_ERROR;
  UConverter* conv = enc_open_converter(value, &err);
  if (conv == nullptr) return VRNERR_BAD_ARGUMENT;
  if (d->id == VRN_PARAM_APIENCODING)
    enc_env_install(env, conv);  // takes it over and recomputes the ASCII flag
  else
    enc_close_converter(conv);  // the file encoding is only proved to open
  return 0;
}

int param_str_check_cpumask(const char* value) { return thr_cpumask_validate(value); }

void param_apply_screen_output(vrnenv* env) {
  int32_t on = 0;
  if (param_get_int(env, VRN_PARAM_SCRIND, &on) != 0) return;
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
  if (param_get_int(env, VRN_PARAM_RANDOMSEED, &seed) != 0) return;
  env->random_state = static_cast<uint64_t>(seed);
  env->random_seed = static_cast<uint64_t>(seed);
}

int param_apply_side_effect(vrnenv* env, int id) {
  switch (id) {
    case VRN_PARAM_SCRIND:
      param_apply_screen_output(env);
      return 0;
    case VRN_PARAM_RANDOMSEED:
      param_apply_random_seed(env);
      return 0;
    case VRN_PARAM_RECORD: {
      int32_t on = 0;
      (void)param_get_int(env, VRN_PARAM_RECORD, &on);
      if (on == 0 || env->recording != nullptr) return 0;
      // Recording is not available: take the switch back so the parameter
      // never claims a recording that does not happen.
      (void)param_set_int(env, VRN_PARAM_RECORD, 0);
      return VRNERR_UNSUPPORTED_OPERATION;
    }
    default:
      return 0;
  }
}
