// Limit records: the time and deterministic-time limits of a run, kept as a
// stack on the environment. Every optimiser pushes one record for its run and
// pops it afterwards, so nested runs can only tighten the limits of the run
// that encloses them. The termination check that reads them is term.h.
#pragma once

#include <stdint.h>

struct vrnenv;

struct vrnlimit {
  vrnlimit* prev;             // enclosing record; NULL for the base record
  double deadline;            // absolute clock reading of the time limit; 1e75 none
  double start_time;          // clock reading at push
  double last_time;           // clock reading at the last time check
  double measured_seconds;    // clock seconds over the intervals between checks
  uint64_t tick_limit;        // absolute raw count of the tick limit; all ones none
  uint64_t start_ticks;       // raw count at push
  uint64_t last_ticks;        // raw count at the last time check
  uint64_t next_check;        // raw count from which the clock is read again
  uint64_t measured_ticks;    // raw counts over the same intervals
  int clock_kind;             // 1 CPU clock, 0 wall clock
};

constexpr double kLimitNone = 1e75;

// Links rec on top, inheriting the enclosing deadline, tick limit and pacing,
// then tightens by the relative limits (seconds, ticks).
void limit_push(vrnenv* env, vrnlimit* rec, double time_limit, double tick_limit);
// The top record, unlinked; NULL for a NULL environment or an empty stack.
vrnlimit* limit_pop(vrnenv* env);
void limit_tighten(vrnenv* env, double time_limit, double tick_limit);
void limit_reset(vrnenv* env, double time_limit, double tick_limit);
// The top record takes the deadline and tick limit of other's top record.
void limit_copy_limits(vrnenv* env, vrnenv* other);
// The top record takes the start time and start ticks of other's top record.
void limit_copy_start(vrnenv* env, vrnenv* other);
double limit_time_budget(vrnenv* env);  // seconds; 1e75 without a deadline
double limit_tick_budget(vrnenv* env);  // ticks; 1e75 without a tick limit
uint64_t limit_ticks_used(vrnenv* env);
void limit_set_ticklimit(vrnenv* env, uint64_t count);
uint64_t limit_get_ticklimit(vrnenv* env);
// 9034 when the team is aborted, 25 at or past the tick limit, else 0.
int limit_check_ticks(vrnenv* env);
