// Thread-local solve counters and, with VARNO_PROFILE, exclusive scoped
// timers: the open category and the moment it was last charged are kept, so
// that opening a scope charges the time so far to the scope around it.
#include "runtime/profile.h"

#include <string.h>
#include <time.h>

namespace varno {

thread_local constinit ProfCounters prof_counters{};

namespace {

struct ProfClock {
  int64_t ns[kProfCategories];
  ProfCategory open;
  int64_t mark;
};

thread_local constinit ProfClock prof_clock{};

#ifdef VARNO_PROFILE
int64_t now_ns() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Charges the open category up to now and opens another.
void switch_to(ProfCategory next) {
  const int64_t now = now_ns();
  if (prof_clock.mark != 0) prof_clock.ns[prof_clock.open] += now - prof_clock.mark;
  prof_clock.open = next;
  prof_clock.mark = now;
}
#endif

}  // namespace

void prof_reset() {
  prof_counters = ProfCounters{};
  memset(prof_clock.ns, 0, sizeof prof_clock.ns);
}

ProfCounters prof_read_counters() { return prof_counters; }

ProfTimes prof_read_times() {
  ProfTimes t{};
  memcpy(t.nanoseconds, prof_clock.ns, sizeof t.nanoseconds);
  return t;
}

#ifdef VARNO_PROFILE
bool prof_timers_built() { return true; }

ProfScope::ProfScope(ProfCategory category) : outer_(prof_clock.open) { switch_to(category); }

ProfScope::~ProfScope() { switch_to(outer_); }
#else
bool prof_timers_built() { return false; }
#endif

}  // namespace varno
