// Stopwatches measuring seconds on the environment's clock and deterministic
// ticks together. Each reading re-evaluates the environment's clock choice.
#include <string.h>

#include "runtime/ticks.h"
#include "runtime/timer.h"

namespace {
// Deterministic time, or kTimerNoTicks when the environment keeps none.
double ticks_now(vrnenv* env) {
  double t = 0.0;
  return env_deterministic_time(env, &t) == 0 ? t : kTimerNoTicks;
}

double not_negative(double v) { return v < 0.0 ? 0.0 : v; }
}  // namespace

void timer_init(vrntimer* t) {
  memset(t, 0, sizeof *t);
  t->tag = kTimerTag;
}

void timer_clear(vrntimer* t) { memset(t, 0, sizeof *t); }

void timer_start(vrnenv* env, vrntimer* t) {
  timer_init(t);
  t->seconds = -timer_env_seconds(env);
  const double now = ticks_now(env);
  t->ticks = now == kTimerNoTicks ? kTimerNoTicks : -now;
  t->running = 1;
}

// A second stop (or resume) would add (subtract) the clock reading once more
// and leave a meaningless value, so only the state change does anything.
void timer_stop(vrnenv* env, vrntimer* t) {
  if (!t->running) return;
  t->seconds += timer_env_seconds(env);
  if (t->ticks != kTimerNoTicks) {
    const double now = ticks_now(env);
    t->ticks = now == kTimerNoTicks ? kTimerNoTicks : t->ticks + now;
  }
  t->running = 0;
}

void timer_resume(vrnenv* env, vrntimer* t) {
  if (t->running) return;
  t->seconds -= timer_env_seconds(env);
  if (t->ticks != kTimerNoTicks) {
    const double now = ticks_now(env);
    t->ticks = now == kTimerNoTicks ? kTimerNoTicks : t->ticks - now;
  }
  t->running = 1;
}

int timer_is_valid(const vrntimer* t) { return t != nullptr && t->tag == kTimerTag; }

int timer_is_running(const vrntimer* t) { return t->running; }

double timer_elapsed(vrnenv* env, const vrntimer* t) {
  double s = t->seconds;
  if (t->running) s += timer_env_seconds(env);
  return not_negative(s);
}

double timer_elapsed_ticks(vrnenv* env, const vrntimer* t) {
  if (t->ticks == kTimerNoTicks) return 0.0;
  double v = t->ticks;
  if (t->running) {
    const double now = ticks_now(env);
    if (now == kTimerNoTicks) return 0.0;
    v += now;
  }
  return not_negative(v);
}

double timer_start_seconds(const vrntimer* t) { return -t->seconds; }

double timer_start_ticks(const vrntimer* t) {
  return t->ticks == kTimerNoTicks ? 0.0 : -t->ticks;
}

void timer_mark_ticks(vrnenv* env, vrntimer* t) { t->mark = timer_elapsed_ticks(env, t); }

double timer_get_mark(const vrntimer* t) { return t->mark; }

int timer_ticks_due(vrnenv* env, vrntimer* t, double interval) {
  if (!timer_is_valid(t)) return 0;
  if (interval < 0.0) interval = kTimerDefaultTickInterval;
  const double e = timer_elapsed_ticks(env, t);
  if (e - t->mark < interval) return 0;
  t->mark = e;
  return 1;
}

void timer_add_to(vrnenv* env, double acc[2], const vrntimer* t) {
  acc[0] += timer_elapsed(env, t);
  acc[1] += timer_elapsed_ticks(env, t);
}

void timer_snapshot(vrnenv* env, vrntimer* out, const vrntimer* in) {
  const double seconds = timer_elapsed(env, in);
  const double ticks = timer_elapsed_ticks(env, in);
  timer_init(out);
  out->seconds = seconds;
  out->ticks = ticks;
}

void timer_copy(vrntimer* out, const vrntimer* in) { *out = *in; }
