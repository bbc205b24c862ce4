// Internal entry points of the environment: the virtual-machine query and
// the exports kept for language bindings, which take a handle that may not
// be an environment at all and must not fail on one.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "runtime/check.h"

namespace {

int has_vmconfig(CVRNENVptr handle, int* hasvmconfig_p) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    if (hasvmconfig_p == nullptr) return 1004;
    return env_has_vmconfig(env, hasvmconfig_p);
  });
}

}  // namespace

extern "C" int vrnw_VRNEhasvmconfig(CVRNENVptr env, int* hasvmconfig_p) { return has_vmconfig(env, hasvmconfig_p); }
extern "C" int vrnw_VRNSEhasvmconfig(CVRNENVptr env, int* hasvmconfig_p) { return has_vmconfig(env, hasvmconfig_p); }
extern "C" int vrnw_VRNLEhasvmconfig(CVRNENVptr env, int* hasvmconfig_p) { return has_vmconfig(env, hasvmconfig_p); }

extern "C" VRNAPI int VRNEsetnamedef(void) { return 0; }

extern "C" VRNAPI int VRNEgetThreadNumber(CVRNENVptr handle) {
  vrnenv* env = api_working_env(handle);
  return env != nullptr ? env->worker_index : -1;
}

extern "C" VRNAPI int VRNEsetJNI(VRNENV handle, void* binding) {
  vrnenv* env = api_working_env(handle);
  if (env != nullptr) env->binding_handle = binding;
  return 0;
}

extern "C" VRNAPI double VRNEgetbigreal(void) { return 1e75; }
