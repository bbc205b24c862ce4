// The termination check. The clock is read only when the counter passes the
// record's next-check count, placed a quarter of the estimated remaining work
// ahead (at most 10^9 counts), so polling from inner loops stays cheap.
#include <atomic>

#include "params/limit.h"
#include "params/params.h"
#include "params/term.h"
#include "runtime/env.h"
#include "runtime/runframe.h"
#include "runtime/team.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"

namespace {

int flag_set(volatile int* f) {
  return f != nullptr && *f != 0;
}

// Terminate flags in the order of the scripting binding, the client, the
// asynchronous caller.
int flags_check(vrnenv* env) {
  const vrnparams* p = env->params;
  if (p == nullptr) return 0;
  if (flag_set(p->py_terminate_flag) || flag_set(p->terminate_flag) ||
      flag_set(p->async_terminate_flag))
    return 13;
  return 0;
}

double clock_now(int cpu) { return cpu ? timer_cpu_now() : timer_wall_now(); }

int time_check(vrnenv* env, vrnlimit* r, detclock* c) {
  const int kind = timer_env_uses_cpu(env);
  if (kind != r->clock_kind) {
    // Carry the record over to the clock now in force.
    const double d = clock_now(kind) - clock_now(r->clock_kind);
    if (r->deadline < kLimitNone) r->deadline += d;
    r->start_time += d;
    r->last_time += d;
    r->clock_kind = kind;
  }
  if (c == nullptr || c == &detclock_dummy) return clock_now(kind) > r->deadline ? 11 : 0;
  const uint64_t count = thr_count_load(c);
  if (count < r->next_check) return 0;
  const double now = clock_now(kind);
  const double dt = timer_diff(kind, now, r->last_time);
  if (dt > 0) {
    r->measured_seconds += dt;
    r->measured_ticks += count - r->last_ticks;
  }
  r->last_time = now;
  r->last_ticks = count;
  if (now > r->deadline) return 11;
  const double per = r->measured_ticks == 0 ? 1e75 : (0.1 + r->measured_seconds) / r->measured_ticks;
  const double left = (r->deadline - now) / per;
  const uint64_t t = left < static_cast<double>(kTickCountUnbounded - count)
                         ? static_cast<uint64_t>(left)
                         : kTickCountUnbounded;
  const uint64_t step = t / 4 < 1000000000u ? t / 4 : 1000000000u;
  r->next_check = count + step;
  return 0;
}

// The terminate flags, then the environment's own limit record (when given):
// team abort, tick limit, deadline.
int own_limits_check(vrnenv* env, vrnlimit* r, detclock* c) {
  if (const int rc = flags_check(env); rc != 0) return rc;
  if (r == nullptr) return 0;
  if (thr_abort_requested(env)) return 9034;
  if (r->tick_limit != kTickCountUnbounded && c != nullptr && c != &detclock_dummy &&
      thr_count_load(c) >= r->tick_limit)
    return 25;
  if (r->deadline < kLimitNone) return time_check(env, r, c);
  return 0;
}

}  // namespace

int term_check_env(vrnenv* env, vrnlimit* r, int pause, int terminate, detclock* c) {
  if (pause && env->pause_fn != nullptr && env->run_objects[0] != nullptr) {
    const uint64_t count = (c != nullptr && c != &detclock_dummy) ? thr_count_load(c) : 0;
    if (env->pause_fn(env, &env->run_objects[0], count, env->pause_handle) != 0) return 13;
    pause = 0;
  }
  if (terminate && env->terminate_fn != nullptr && env->terminate_fn(env, env->terminate_handle) != 0)
    return 13;
  if (const int rc = own_limits_check(env, r, c); rc != 0) return rc;
  if (env->parent != nullptr) return term_check_env(env->parent, nullptr, pause, 1, c);
  return 0;
}

int term_check(vrnenv* env) {
  const int pause = env->worker == nullptr || thr_worker_index(env->worker) == 0;
  detclock* c = env->tickctx != nullptr ? env->tickctx->current : nullptr;
  return term_check_env(env, env->limit_top, pause, 1, c);
}

int term_check_limits(vrnenv* env, detclock* c, vrnlimit* r) {
  if (const int rc = own_limits_check(env, r, c); rc != 0) return rc;
  if (env->parent != nullptr) return term_check_env(env->parent, nullptr, 0, 0, c);
  return 0;
}

int stat_is_time_limit(int s) {
  return s == 11 || s == 33 || s == 107 || s == 108 || s == 1123 || s == 1712;
}
int stat_is_dettime_limit(int s) {
  return s == 25 || s == 39 || s == 131 || s == 132 || s == 1124 || s == 1715;
}
int stat_limit_to_mip(int s) {
  switch (s) {
    case 11: return 108;
    case 25: return 132;
    case 13: return 114;
    default: return s;
  }
}

void env_set_pause_callback(vrnenv* env, vrnpausefn fn, void* handle) {
  if (env == nullptr) return;
  env->pause_fn = fn;
  env->pause_handle = handle;
}
void env_set_terminate_func(vrnenv* env, vrntermfn fn, void* handle) {
  if (env == nullptr) return;
  env->terminate_fn = fn;
  env->terminate_handle = handle;
}
int env_set_pyterminate(vrnenv* env, volatile int* flag) {
  if (!env_is_valid(env)) return VRNERR_NO_ENVIRONMENT;
  env->params->py_terminate_flag = flag;
  return 0;
}
int env_set_asyncterminate(vrnenv* env, volatile int* flag) {
  if (!env_is_valid(env)) return VRNERR_NO_ENVIRONMENT;
  env->params->async_terminate_flag = flag;
  return 0;
}
