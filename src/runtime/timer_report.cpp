// The report lines that print a stopwatch.
#include <stdint.h>

#include "runtime/chan.h"
#include "runtime/timer.h"

void timer_print(vrnenv* env, vrnchannel* channel, const char* prefix, const vrntimer* t,
                 int64_t count, const char* unit) {
  const double seconds = timer_elapsed(env, t);
  const double ticks = timer_elapsed_ticks(env, t);
  if (count < 0)
    chan_printf(env, channel, "%s%.2f sec. (%.2f ticks)\n", prefix, seconds, ticks);
  else
    chan_printf(env, channel, "%s%.2f sec. (%.2f ticks, %lld %s)\n", prefix, seconds, ticks,
                static_cast<long long>(count), unit);
  chan_flush(channel);
}

void timer_print_dettime(vrnenv* env, vrnchannel* channel, const vrntimer* t) {
  const double seconds = timer_elapsed(env, t);
  const double ticks = timer_elapsed_ticks(env, t);
  const double rate = ticks / (seconds > 0.001 ? seconds : 0.001);
  chan_printf(env, channel, "Deterministic time = %.2f ticks  (%.2f ticks/sec)\n", ticks, rate);
}
