// Deterministic ticks: work is measured on a counter rather than a clock, so
// that limits, logs and the deterministic parallel mode repeat exactly.
#pragma once

#include <stdint.h>

struct vrnenv;

// One tick counter. Work of w units is charged as count += w << shift.
// Allocated counters take a 128-byte block of their own so that counters of
// different threads never share a cache line.
struct detclock {
  uint64_t count;  // raw count; all ones means unbounded
  int shift;       // weight exponent, taken modulo 64
};

constexpr int kTickStackDepth = 128;

// The tick context of an environment, in the same allocation as its record.
struct vrntickctx {
  detclock* current;                  // counter charged now
  detclock* owned;                    // counter this context allocated, or NULL
  detclock* stack[kTickStackDepth];   // saved counters (ticks_suspend)
  int64_t depth;                      // entries on the stack
};

extern detclock detclock_dummy;       // absorbs work that must not be counted

inline void ticks_charge(detclock* c, uint64_t units) { c->count += units << (c->shift & 63); }
