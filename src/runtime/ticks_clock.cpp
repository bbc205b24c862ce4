// Allocated tick counters and the setup and release of a tick context.
#include <string.h>

#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

detclock* ticks_clock_new(vrnallocator* alloc, const detclock* from) {
  void* block = mem_malloc_aligned(alloc, kTickClockBlock, kTickClockBlock);
  if (block == nullptr) return nullptr;
  memset(block, 0, kTickClockBlock);
  detclock* c = static_cast<detclock*>(block);
  if (from != nullptr) {
    c->count = from->count;
    c->shift = from->shift;
  }
  return c;
}

void ticks_clock_free(vrnallocator* alloc, detclock** clock) {
  if (clock == nullptr || *clock == nullptr) return;
  mem_free_null(alloc, clock);
}

detclock* ticks_clock_new_env(vrnenv* env, const detclock* from) {
  return ticks_clock_new(env->allocator, from);
}

void ticks_clock_free_env(vrnenv* env, detclock** clock) { ticks_clock_free(env->allocator, clock); }

int ticks_ctx_init(vrnenv* env, vrntickctx* ctx, const vrntickctx* share) {
  memset(ctx, 0, sizeof *ctx);
  if (share != nullptr) {
    ctx->current = share->current;
    return 0;
  }
  detclock* own = ticks_clock_new_env(env, nullptr);
  if (own == nullptr) return VRNERR_NO_MEMORY;
  ctx->current = own;
  ctx->owned = own;
  return 0;
}

void ticks_ctx_release(vrnenv* env, vrntickctx* ctx) {
  if (ctx == nullptr) return;
  ticks_clock_free_env(env, &ctx->owned);
  memset(ctx, 0, sizeof *ctx);
}
