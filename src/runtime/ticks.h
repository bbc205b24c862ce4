// Deterministic ticks: work is measured on a counter rather than a clock, so
// that limits, logs and the deterministic parallel mode repeat exactly.
//
// One tick is 2^20 raw counts. A count of all ones means "unbounded" and reads
// as 1e75 ticks. Every loop that does a countable amount of work charges it to
// the counter its environment currently points at; work that must not count
// (error reports, interface bookkeeping) is charged to detclock_dummy between
// ticks_suspend and ticks_resume.
#pragma once

#include <stdint.h>

#include <atomic>

#include "varno.h"

struct vrnenv;

// One tick counter. Work of w units is charged as count += w << shift.
// Allocated counters take a 128-byte block of their own so that counters of
// different threads never share a cache line.
struct detclock {
  uint64_t count;  // raw count; all ones means unbounded
  int shift;       // weight exponent, taken modulo 64
};

constexpr int kTickStackDepth = 128;
constexpr size_t kTickClockBlock = 128;           // size and alignment of an allocated counter
constexpr uint64_t kTickCountUnbounded = ~uint64_t{0};
constexpr double kTicksPerCount = 9.5367431640625e-7;  // 2^-20
constexpr double kCountsPerTick = 1048576.0;           // 2^20
constexpr double kTicksUnbounded = 1e75;

// The tick context of an environment, in the same allocation as its record.
struct vrntickctx {
  detclock* current;                  // counter charged now
  detclock* owned;                    // counter this context allocated, or NULL
  detclock* stack[kTickStackDepth];   // saved counters (ticks_suspend)
  int64_t depth;                      // suspensions in force
};

extern detclock detclock_dummy;       // absorbs work that must not be counted

// The owner is the only writer; members of a thread team read the count from
// other threads, so the store is a relaxed atomic one (a plain move on x86).
// The load is relaxed atomic too: detclock_dummy is one object for the whole
// process, charged by every thread of every environment at once, and its
// count is never read for anything, so charges to it may be lost but must not
// race (plain moves on x86 either way).
inline void ticks_charge(detclock* c, uint64_t units) {
  std::atomic_ref<uint64_t> count(c->count);
  count.store(count.load(std::memory_order_relaxed) + (units << (c->shift & 63)),
              std::memory_order_relaxed);
}

// Address of detclock_dummy: the counter for code that has no environment.
detclock* default_tick_counter(void);

// A counter in a 128-byte block of its own, copying count and shift from
// `from` (zero when NULL). NULL when the allocation fails.
detclock* ticks_clock_new(vrnallocator* alloc, const detclock* from);
// Frees *clock and clears the pointer; a NULL counter is left alone.
void ticks_clock_free(vrnallocator* alloc, detclock** clock);
detclock* ticks_clock_new_env(vrnenv* env, const detclock* from);
void ticks_clock_free_env(vrnenv* env, detclock** clock);

// Zeroes ctx. With `share` the context charges that context's current counter
// and owns none; otherwise it allocates a zeroed counter of its own through
// env's allocator. 0, or 1001 with ctx left zeroed.
int ticks_ctx_init(vrnenv* env, vrntickctx* ctx, const vrntickctx* share);
// Frees the owned counter and zeroes ctx; NULL is ignored.
void ticks_ctx_release(vrnenv* env, vrntickctx* ctx);

// The save stack: suspend makes detclock_dummy current, resume restores the
// counter that was current at the paired suspend. Both do nothing for an
// environment without a tick context or counter.
void ticks_suspend(vrnenv* env);
void ticks_resume(vrnenv* env);

// Raw counts and ticks. Counts are unsigned; conversions saturate at all ones.
double ticks_of_count(uint64_t count);
uint64_t ticks_to_count(double ticks);
// base + trunc(units * factor), all ones when that does not fit below all ones.
uint64_t ticks_count_add_scaled(uint64_t units, uint64_t base, double factor);

// Coarsening of tick budgets handed to sub-searches: a count of 100 or more
// moves strictly up to the next point of its grid (step 10 from 100, 100 from
// 1000; the wide grid adds 1000 from 10000 and 10000 from 100000).
uint64_t ticks_round_count(uint64_t a);
uint64_t ticks_round_count_wide(uint64_t a);
double ticks_round_budget(double ticks);

// Deterministic time of env in ticks: current count plus tick offset. 1003
// with *out = 0 when env is NULL or does not count (detclock_dummy current).
int env_deterministic_time(vrnenv* env, double* out);
