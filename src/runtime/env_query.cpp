// Read-only questions about an environment and its parent chain.
#include "runtime/env.h"

vrnenv* env_root(vrnenv* env, int32_t* max_level) {
  int32_t level = 0;
  vrnenv* root = env;
  for (vrnenv* e = env; e != nullptr; e = e->parent) {
    if (e->context_level > level) level = e->context_level;
    root = e;
  }
  if (max_level != nullptr) *max_level = level;
  return root;
}

int env_is_usable(const vrnenv* env) { return env != nullptr && env->run_depth == 0 ? 1 : 0; }

void env_run_depth_add(vrnenv* env, int32_t delta) { env->run_depth += delta; }
