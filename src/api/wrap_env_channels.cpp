// Channel and message functions of the interface. They return the absolute
// value of a failing status without a report (a report would itself go
// through a channel), except VRNmsgstr, whose string conversion can fail.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "runtime/chan.h"
#include "runtime/check.h"
#include "runtime/mem.h"
#include "io/encoding.h"

namespace {

int add_func_dest(CVRNENVptr handle, VRNCHNL channel, void* fn_handle, VRNMSGFUNC fn) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    return chan_add_func_dest(env, channel, fn_handle, fn);
  });
}

int del_func_dest(CVRNENVptr handle, VRNCHNL channel, void* fn_handle, VRNMSGFUNC fn) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    return chan_del_func_dest(env, channel, fn_handle, fn);
  });
}

int disconnect_channel(CVRNENVptr handle, VRNCHNL channel) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    return chan_disconnect(env, channel);
  });
}

int flush_channel(CVRNENVptr handle, VRNCHNL channel) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    return chan_flush(channel);
  });
}

int flush_std_channels(CVRNENVptr handle) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    return env_flush_std_channels(env);
  });
}

int get_channels(CVRNENVptr handle, VRNCHNL* results, VRNCHNL* warning, VRNCHNL* error, VRNCHNL* log) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    return env_get_channels(env, results, warning, error, log);
  });
}

// The format is used as given: it is not converted from the interface
// encoding.
int write_formatted(VRNENV handle, VRNCHNL channel, const char* format, va_list args) {
  return api_value_call_quiet(handle, 0, [&](vrnenv* env, int& count) {
    if (int status = api_check_env(env, nullptr)) return status;
    count = chan_vmsg(env, channel, format, args);
    return 0;
  });
}

int write_string(VRNENV handle, VRNCHNL channel, const char* text) {
  return api_value_call(handle, 0, [&](vrnenv* env, int& count) {
    if (int status = api_check_env(env, nullptr)) return status;
    const char* utf8 = nullptr;
    char* to_free = nullptr;
    if (int status = enc_api_string_to_utf8(env, text, &utf8, &to_free)) return status;
    count = utf8 != nullptr ? chan_puts(env, channel, utf8) : 0;
    mem_free_null(env->allocator, &to_free);
    return 0;
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, addfuncdest, (CVRNENVptr env, VRNCHNL channel, void* handle, VRNMSGFUNC msgfunction),
                          add_func_dest, (env, channel, handle, msgfunction))
VRN_WRAPPERS_ALL_FAMILIES(int, delfuncdest, (CVRNENVptr env, VRNCHNL channel, void* handle, VRNMSGFUNC msgfunction),
                          del_func_dest, (env, channel, handle, msgfunction))
VRN_WRAPPERS_ALL_FAMILIES(int, disconnectchannel, (CVRNENVptr env, VRNCHNL channel), disconnect_channel,
                          (env, channel))
VRN_WRAPPERS_ALL_FAMILIES(int, flushchannel, (CVRNENVptr env, VRNCHNL channel), flush_channel, (env, channel))
VRN_WRAPPERS_ALL_FAMILIES(int, flushstdchannels, (CVRNENVptr env), flush_std_channels, (env))
VRN_WRAPPERS_ALL_FAMILIES(int, getchannels,
                          (CVRNENVptr env, VRNCHNL* results_p, VRNCHNL* warning_p, VRNCHNL* error_p, VRNCHNL* log_p),
                          get_channels, (env, results_p, warning_p, error_p, log_p))
VRN_WRAPPERS_ALL_FAMILIES(int, msg, (VRNENV env, VRNCHNL channel, const char* format, va_list args), write_formatted,
                          (env, channel, format, args))
VRN_WRAPPERS_ALL_FAMILIES(int, msgstr, (VRNENV env, VRNCHNL channel, const char* msg_str), write_string,
                          (env, channel, msg_str))
