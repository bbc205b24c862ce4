// Terminator width of interface strings, for clients that build their own.
#include "io/encoding.h"
#include "runtime/check.h"
#include "runtime/env.h"

int enc_api_nul_bytes(vrnenv* env, int* nul_bytes) {
  const int rc = api_check_env(env, nullptr);
  if (rc != 0) return rc;
  *nul_bytes = enc_code_unit_size(env->api_converter);
  return 0;
}
