// Log file functions of the interface. The file name passes through as the
// caller gave it (it names a file, not text of the interface encoding); only
// the mode is converted.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "io/encoding.h"
#include "runtime/chan.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

int set_log_file_name(CVRNENVptr handle, const char* filename, const char* mode) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    const char* mode_utf8 = nullptr;
    char* to_free = nullptr;
    if (int status = enc_api_string_to_utf8(env, mode, &mode_utf8, &to_free)) return status;
    int status = env_set_log_file(env, filename, mode_utf8);
    mem_free_null(env->allocator, &to_free);
    return status;
  });
}

// The 64-bit form; the int family narrows the surplus.
int get_log_file_name(CVRNENVptr handle, char* buffer, int64_t size, int64_t* surplus) {
  vrnenv* env = api_working_env(handle);
  *surplus = 0;
  int status = api_guarded([&] {
    if (int check = api_check_env(env, nullptr)) return check;
    return env_get_log_file_name(env, buffer, size, surplus);
  });
  return api_finish_sized(env, status, size);
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, setlogfilename, (CVRNENVptr env, const char* filename, const char* mode),
                          set_log_file_name, (env, filename, mode))

extern "C" int vrnw_VRNgetlogfilename(CVRNENVptr env, char* buf_str, int bufspace, int* surplus_p) {
  if (surplus_p != nullptr) *surplus_p = 0;
  int64_t surplus = 0;
  int status = get_log_file_name(env, buf_str, bufspace, &surplus);
  if (surplus_p != nullptr && (status == 0 || status == 1207)) {
    if (api_narrow_checked(surplus, surplus_p) != 0 && status == 0) {
      status = 1810;
      err_report_status(api_working_env(env), &status);
    }
  }
  return status;
}

extern "C" int vrnw_VRNSgetlogfilename(CVRNENVptr env, char* buf_str, long long bufspace, long long* surplus_p) {
  int64_t surplus = 0;
  int status = get_log_file_name(env, buf_str, bufspace, &surplus);
  if (surplus_p != nullptr) *surplus_p = surplus;
  return status;
}

extern "C" int vrnw_VRNLgetlogfilename(CVRNENVptr env, char* buf_str, long long bufspace, long long* surplus_p) {
  return vrnw_VRNSgetlogfilename(env, buf_str, bufspace, surplus_p);
}
