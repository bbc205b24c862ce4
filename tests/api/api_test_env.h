// A handle that the stubs accept: the five leading fields of an environment,
// pointing to a dispatch record of the test's choice. Nothing else is set, so
// it serves only tests of the stubs themselves.
#pragma once

#include <memory>

#include "api/dispatch.h"
#include "runtime/env.h"

inline std::unique_ptr<vrnenv> make_stub_env(const vrndispatch* record) {
  auto env = std::make_unique<vrnenv>();
  env->magic = varno::kEnvMagic;
  env->dispatch = record;
  env->recording = nullptr;
  env->internal = env.get();
  env->magic2 = varno::kEnvMagic2;
  return env;
}
