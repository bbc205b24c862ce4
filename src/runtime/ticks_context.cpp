// The process-wide dummy counter, the save stack of an environment's tick
// context and the environment's deterministic time.
#include "runtime/env.h"
#include "runtime/ticks.h"

alignas(kTickClockBlock) detclock detclock_dummy = {0, 0};

detclock* default_tick_counter(void) { return &detclock_dummy; }

// Suspensions deeper than the stack are not stored: the counter current at
// those levels is detclock_dummy anyway, so resuming them restores it without
// reading past the stack.
void ticks_suspend(vrnenv* env) {
  if (env == nullptr || env->tickctx == nullptr) return;
  vrntickctx* ctx = env->tickctx;
  if (ctx->current == nullptr) return;
  if (ctx->depth < kTickStackDepth) ctx->stack[ctx->depth] = ctx->current;
  ctx->depth++;
  ctx->current = &detclock_dummy;
}

void ticks_resume(vrnenv* env) {
  if (env == nullptr || env->tickctx == nullptr) return;
  vrntickctx* ctx = env->tickctx;
  if (ctx->current == nullptr || ctx->depth <= 0) return;  // unpaired resume: nothing saved
  ctx->depth--;
  ctx->current = ctx->depth < kTickStackDepth ? ctx->stack[ctx->depth] : &detclock_dummy;
}

int env_deterministic_time(vrnenv* env, double* out) {
  const detclock* c = nullptr;
  if (env != nullptr && env->tickctx != nullptr) c = env->tickctx->current;
  if (c == nullptr || c == &detclock_dummy) {
    *out = 0.0;
    return VRNERR_BAD_ARGUMENT;
  }
  *out = ticks_of_count(c->count) + ticks_of_count(env->tick_offset);
  return 0;
}
