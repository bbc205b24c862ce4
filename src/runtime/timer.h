// Clocks and stopwatches. Every time the solver measures is read from the
// clock the environment's clock-type parameter chooses (process user CPU time
// or the wall clock), and every stopwatch measures deterministic ticks beside
// seconds.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnchannel;

// A stopwatch. While running, seconds and ticks hold the accumulated amount
// minus the reading at the last start; when stopped, the accumulated amount.
struct vrntimer {
  double seconds;
  double ticks;    // kTimerNoTicks: the environment keeps no ticks
  double mark;     // elapsed ticks at the last report (timer_ticks_due)
  int running;     // 1 while running
  int tag;         // kTimerTag in an initialised stopwatch
};

constexpr int kTimerTag = 0x12DFA54;
constexpr double kTimerNoTicks = 1e100;
constexpr double kTimerDefaultTickInterval = 10000.0;

// Clocks in seconds.
double timer_cpu_now(void);               // user CPU time of the process, all threads
double timer_wall_now(void);              // time of day
double timer_wall_since(double start);    // never negative
double timer_diff(int cpu, double now, double start);  // wall differences never negative

// The environment's clock: 1 when it reads CPU time. Clock type 1 is CPU
// time, 0 (automatic) is CPU time when only one thread can run, anything
// else the wall clock.
int timer_env_uses_cpu(vrnenv* env);
int timer_env_now(vrnenv* env, double* out);  // 0
double timer_env_seconds(vrnenv* env);
double timer_env_since(vrnenv* env, double start);

void timer_init(vrntimer* t);   // zero, stopped, valid
void timer_clear(vrntimer* t);  // zero and invalid
void timer_start(vrnenv* env, vrntimer* t);
void timer_stop(vrnenv* env, vrntimer* t);    // no effect on a stopped stopwatch
void timer_resume(vrnenv* env, vrntimer* t);  // no effect on a running stopwatch
int timer_is_valid(const vrntimer* t);
int timer_is_running(const vrntimer* t);

double timer_elapsed(vrnenv* env, const vrntimer* t);        // never below 0
double timer_elapsed_ticks(vrnenv* env, const vrntimer* t);  // 0 without ticks; never below 0
double timer_start_seconds(const vrntimer* t);
double timer_start_ticks(const vrntimer* t);
void timer_mark_ticks(vrnenv* env, vrntimer* t);
double timer_get_mark(const vrntimer* t);
// 1 when at least `interval` ticks (10000 for a negative interval) passed
// since the mark, which then moves to now; 0 otherwise and for an invalid t.
int timer_ticks_due(vrnenv* env, vrntimer* t, double interval);
// acc[0] += elapsed seconds, acc[1] += elapsed ticks.
void timer_add_to(vrnenv* env, double acc[2], const vrntimer* t);
// out: a stopped stopwatch holding what `in` measured so far (out may be in).
void timer_snapshot(vrnenv* env, vrntimer* out, const vrntimer* in);
void timer_copy(vrntimer* out, const vrntimer* in);

// "<prefix>S sec. (T ticks)" or, for a count of 0 or more,
// "<prefix>S sec. (T ticks, N unit)"; the channel is flushed.
void timer_print(vrnenv* env, vrnchannel* channel, const char* prefix, const vrntimer* t,
                 int64_t count, const char* unit);
// "Deterministic time = T ticks  (R ticks/sec)".
void timer_print_dettime(vrnenv* env, vrnchannel* channel, const vrntimer* t);
