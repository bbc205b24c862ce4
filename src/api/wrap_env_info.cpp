// Environment queries of the interface: error texts, clocks, processor count,
// version, and the terminate flag. None of them reports a failure: they
// return its absolute value, or NULL for the text functions.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "io/encoding.h"
#include "params/params.h"
#include "runtime/check.h"
#include "runtime/cpu.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"

namespace {

// The message text of an error code into the caller's buffer, in the
// interface encoding of a valid environment. No environment check: a NULL
// or dead handle still gets the text, unconverted.
const char* error_string(CVRNENVptr handle, int code, char* buffer) {
  if (code < 1 || code > 99999 || buffer == nullptr) return nullptr;
  if (err_message_into(code, buffer) == nullptr) return nullptr;
  vrnenv* env = api_working_env(handle);
  if (env != nullptr && env_is_valid(env)) {
    int status = api_guarded([&] { return enc_utf8_to_api_inplace(env, buffer, 4096); });
    if (status != 0) return nullptr;
  }
  return buffer;
}

int set_terminate(VRNENV handle, volatile int* terminate_p) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    env->params->terminate_flag = terminate_p;
    return 0;
  });
}

int get_det_time(CVRNENVptr handle, double* ticks_p) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env_informational(env)) return status;
    if (ticks_p == nullptr) return 1004;
    return env_deterministic_time(env, ticks_p);
  });
}

int get_time(CVRNENVptr handle, double* seconds_p) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env_informational(env)) return status;
    if (seconds_p == nullptr) return 1004;
    timer_env_now(env, seconds_p);
    return 0;
  });
}

int get_num_cores(CVRNENVptr handle, int* cores_p) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env_informational(env)) return status;
    if (cores_p == nullptr) return 1004;
    return env_num_cores(env, cores_p);
  });
}

const char* version(CVRNENVptr handle) { return env_version(api_working_env(handle)); }

// The version number needs no environment.
int version_number(CVRNENVptr handle, int* version_p) {
  if (version_p == nullptr) return 1004;
  return env_version_number(api_working_env(handle), version_p);
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(const char*, geterrorstring, (CVRNENVptr env, int errcode, char* buffer_str), error_string,
                          (env, errcode, buffer_str))
VRN_WRAPPERS_ALL_FAMILIES(int, setterminate, (VRNENV env, volatile int* terminate_p), set_terminate,
                          (env, terminate_p))
VRN_WRAPPERS_ALL_FAMILIES(int, getdettime, (CVRNENVptr env, double* dettimestamp_p), get_det_time,
                          (env, dettimestamp_p))
VRN_WRAPPERS_ALL_FAMILIES(int, gettime, (CVRNENVptr env, double* timestamp_p), get_time, (env, timestamp_p))
VRN_WRAPPERS_ALL_FAMILIES(int, getnumcores, (CVRNENVptr env, int* numcores_p), get_num_cores, (env, numcores_p))
VRN_WRAPPERS_ALL_FAMILIES(const char*, version, (CVRNENVptr env), version, (env))
VRN_WRAPPERS_ALL_FAMILIES(int, versionnumber, (CVRNENVptr env, int* version_p), version_number, (env, version_p))
