// The two clocks and the rule that chooses between them per environment.
#include <sys/time.h>
#include <sys/times.h>
#include <unistd.h>

#include <atomic>

#include "params/params.h"
#include "runtime/cpu.h"
#include "runtime/env.h"
#include "runtime/timer.h"

namespace {
constexpr int kParamClockType = 1006;
constexpr int kParamThreads = 1067;
constexpr int kClockAuto = 0;
constexpr int kClockCpu = 1;
constexpr int kClockWall = 2;

// Clock ticks per second of times(); every thread that fills it stores the
// same value.
std::atomic<double> cpu_clock_rate{0.0};
}  // namespace

double timer_cpu_now(void) {
  double rate = cpu_clock_rate.load(std::memory_order_relaxed);
  if (rate <= 0.0) {
    const long r = sysconf(_SC_CLK_TCK);
    rate = r > 0 ? static_cast<double>(r) : 100.0;
    cpu_clock_rate.store(rate, std::memory_order_relaxed);
  }
  tms t;
  times(&t);
  return static_cast<double>(t.tms_utime) / rate;
}

double timer_wall_now(void) {
  timeval tv;
  gettimeofday(&tv, nullptr);
  return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 1e-6;
}

double timer_diff(int cpu, double now, double start) {
  const double d = now - start;
  return !cpu && d < 0.0 ? 0.0 : d;
}

double timer_wall_since(double start) { return timer_diff(0, timer_wall_now(), start); }

int timer_env_uses_cpu(vrnenv* env) {
  // Without parameters (no environment) the default clock, the wall clock.
  if (env == nullptr || env->params == nullptr) return 0;
  int32_t type = kClockWall;
  if (param_get_int(env, kParamClockType, &type) != 0) type = kClockWall;
  if (type == kClockCpu) return 1;
  if (type != kClockAuto) return 0;
  int32_t threads = 0;
  if (param_get_int(env, kParamThreads, &threads) != 0) threads = 0;
  return threads == 1 || thr_num_cpus(env) == 1 ? 1 : 0;
}

double timer_env_seconds(vrnenv* env) {
  return timer_env_uses_cpu(env) ? timer_cpu_now() : timer_wall_now();
}

int timer_env_now(vrnenv* env, double* out) {
  *out = timer_env_seconds(env);
  return 0;
}

double timer_env_since(vrnenv* env, double start) {
  const int cpu = timer_env_uses_cpu(env);
  return timer_diff(cpu, cpu ? timer_cpu_now() : timer_wall_now(), start);
}
