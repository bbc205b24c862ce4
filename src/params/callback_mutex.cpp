// The environment critical section around a client's legacy callback, the
// profile callback that runs inside it, and the limit snapshot a callback's
// caller takes.
#include <pthread.h>

#include "params/callback.h"
#include "params/limit.h"
#include "runtime/env.h"
#include "runtime/ticks.h"

namespace {

detclock* current_counter(const vrnenv* env) {
  return env->tickctx != nullptr ? env->tickctx->current : nullptr;
}

}  // namespace

void env_mutex_enter(vrnenvguard* guard, vrnenv* env) {
  guard->env = env;
  guard->saved = current_counter(env);
  guard->no_mutex = env->env_mutex == nullptr;
  if (!guard->no_mutex) pthread_mutex_lock(env->env_mutex);
}

void env_mutex_leave(vrnenvguard* guard) {
  vrnenv* env = guard->env;
  if (!guard->no_mutex) pthread_mutex_unlock(env->env_mutex);
  // A callback may have switched the environment to another counter; its
  // work must not stay charged to the optimiser's counter afterwards.
  if (env->tickctx != nullptr && guard->saved != nullptr) env->tickctx->current = guard->saved;
}

int cb_invoke_profcallback(vrnenv* env, int code) {
  const vrnprofslot slot = env->params->prof_callback;
  if (slot.func == nullptr) return 0;
  vrnenvguard guard;
  env_mutex_enter(&guard, env);
  const int result = slot.func(env, code, slot.handle);
  env_mutex_leave(&guard);
  return result;
}

void limit_snapshot(const vrnenv* env, vrnlimit* out) { *out = *env->limit_top; }
