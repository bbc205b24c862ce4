// Working environment of a handle.
#include "api/api_frame.h"

#include "runtime/check.h"

vrnenv* api_working_env(const vrnenv* handle) {
  if (handle == nullptr) return nullptr;
  if (handle->magic != varno::kEnvMagic || handle->magic2 != varno::kEnvMagic2) return nullptr;
  return handle->internal;
}

int api_check_env_informational(vrnenv* env) {
  int status = api_check_env(env, nullptr);
  return status == 1804 ? 0 : status;
}
