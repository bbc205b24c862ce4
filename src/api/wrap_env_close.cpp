// VRNcloseVARNO: the caller's variable is cleared before the environment is
// closed, so it never keeps a handle to a destroyed environment; when the
// close is refused (1002, 1804) the environment lives on and the caller has
// given up its handle.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"

namespace {

int close_env(VRNENV* env_p) {
  if (env_p == nullptr) return 0;
  vrnenv* env = api_working_env(*env_p);
  *env_p = nullptr;
  int status = api_guarded([&] { return env_close(&env); });
  return status < 0 ? -status : status;
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, closeVARNO, (VRNENV * env_p), close_env, (env_p))
