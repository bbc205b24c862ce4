// Version queries of the library.
#include "runtime/chan.h"
#include "runtime/check.h"
#include "runtime/env.h"

namespace {
constexpr const char kBuildIdentifier[] = VRN_VERSION " | 2019-11-26 | 843d4de";
}  // namespace

int env_version_number(vrnenv* /*env*/, int* out) {
  *out = VRN_VERSIONNUMBER;
  return 0;
}

const char* env_version(vrnenv* env) {
  if (api_check_env(env, nullptr) != 0) return nullptr;
  return env->version;
}

const char* env_version_string(void) { return kBuildIdentifier; }

void env_version_message(vrnenv* env, vrnchannel* channel) {
  chan_printf(env, channel, "Version identifier: %s\n", kBuildIdentifier);
}
