// The limit stack: push, pop, tightening and the budgets derived from it.
#include "params/limit.h"
#include "runtime/env.h"
#include "runtime/runframe.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"

namespace {
uint64_t env_count(vrnenv* env) {
  const detclock* c = env->tickctx != nullptr ? env->tickctx->current : nullptr;
  return c != nullptr ? c->count : 0;
}
double env_clock(vrnenv* env) {
  double now = 0.0;
  timer_env_now(env, &now);
  return now;
}
}  // namespace

void limit_push(vrnenv* env, vrnlimit* rec, double time_limit, double tick_limit) {
  vrnlimit* below = env->limit_top;
  rec->prev = below;
  if (below != nullptr) {
    rec->deadline = below->deadline;
    rec->measured_seconds = below->measured_seconds;
    rec->tick_limit = below->tick_limit;
    rec->next_check = below->next_check;
    rec->measured_ticks = below->measured_ticks;
  } else {
    rec->deadline = kLimitNone;
    rec->measured_seconds = 0.0;
    rec->tick_limit = kTickCountUnbounded;
    rec->next_check = 0;
    rec->measured_ticks = 0;
  }
  rec->clock_kind = timer_env_uses_cpu(env);
  rec->start_time = rec->last_time = env_clock(env);
  rec->start_ticks = rec->last_ticks = env_count(env);
  env->limit_top = rec;
  limit_tighten(env, time_limit, tick_limit);
}

vrnlimit* limit_pop(vrnenv* env) {
  if (env == nullptr || env->limit_top == nullptr) return nullptr;
  vrnlimit* top = env->limit_top;
  env->limit_top = top->prev;
  top->prev = nullptr;
  return top;
}

void limit_tighten(vrnenv* env, double time_limit, double tick_limit) {
  vrnlimit* r = env->limit_top;
  if (r == nullptr) return;
  if (time_limit < kLimitNone && r->start_time + time_limit < r->deadline - 1e-10) {
    r->deadline = r->start_time + time_limit;
    r->next_check = 0;
  }
  const uint64_t c = ticks_to_count(tick_limit);
  if (c != kTickCountUnbounded && r->start_ticks < kTickCountUnbounded - c) {
    const uint64_t lim = r->start_ticks + c;
    if (lim < r->tick_limit) r->tick_limit = lim;
  }
}

void limit_reset(vrnenv* env, double time_limit, double tick_limit) {
  vrnlimit* r = env->limit_top;
  if (r == nullptr) return;
  r->deadline = kLimitNone;
  r->tick_limit = kTickCountUnbounded;
  limit_tighten(env, time_limit, tick_limit);
}

void limit_copy_limits(vrnenv* env, vrnenv* other) {
  if (env->limit_top == nullptr || other->limit_top == nullptr) return;
  env->limit_top->deadline = other->limit_top->deadline;
  env->limit_top->tick_limit = other->limit_top->tick_limit;
}

void limit_copy_start(vrnenv* env, vrnenv* other) {
  if (env->limit_top == nullptr || other->limit_top == nullptr) return;
  env->limit_top->start_time = other->limit_top->start_time;
  env->limit_top->start_ticks = other->limit_top->start_ticks;
}

double limit_time_budget(vrnenv* env) {
  const vrnlimit* r = env->limit_top;
  if (r == nullptr || r->deadline >= kLimitNone) return kLimitNone;
  return r->deadline - r->start_time;
}

double limit_tick_budget(vrnenv* env) {
  const vrnlimit* r = env->limit_top;
  if (r == nullptr || r->tick_limit == kTickCountUnbounded) return kLimitNone;
  return ticks_of_count(r->tick_limit - r->start_ticks);
}

uint64_t limit_ticks_used(vrnenv* env) {
  const vrnlimit* r = env->limit_top;
  return env_count(env) - (r != nullptr ? r->start_ticks : 0);
}

void limit_set_ticklimit(vrnenv* env, uint64_t count) {
  if (env->limit_top != nullptr) env->limit_top->tick_limit = count;
}

uint64_t limit_get_ticklimit(vrnenv* env) {
  return env->limit_top != nullptr ? env->limit_top->tick_limit : kTickCountUnbounded;
}

int limit_check_ticks(vrnenv* env) {
  if (thr_abort_requested(env)) return 9034;
  const vrnlimit* r = env->limit_top;
  const detclock* c = env->tickctx != nullptr ? env->tickctx->current : nullptr;
  if (r != nullptr && r->tick_limit != kTickCountUnbounded && c != nullptr &&
      c != &detclock_dummy && c->count >= r->tick_limit)
    return 25;
  return 0;
}
