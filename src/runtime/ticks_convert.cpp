// Conversions between raw counts and ticks, and the grid that coarsens tick
// budgets. Counts are unsigned 64-bit; every conversion saturates at all ones.
#include "runtime/ticks.h"

namespace {
constexpr double kTwo64 = 18446744073709551616.0;

// Next point of a grid of the given step, saturating instead of wrapping.
uint64_t next_on_grid(uint64_t a, uint64_t step) {
  const uint64_t floor = (a / step) * step;
  if (floor > kTickCountUnbounded - step) return kTickCountUnbounded;
  return floor + step;
}
}  // namespace

double ticks_of_count(uint64_t count) {
  if (count == kTickCountUnbounded) return kTicksUnbounded;
  return static_cast<double>(count) * kTicksPerCount;
}

uint64_t ticks_to_count(double ticks) {
  const double x = ticks * kCountsPerTick;
  if (x >= kTwo64) return kTickCountUnbounded;
  if (!(x > 0.0)) return 0;  // negative or NaN: nothing to count
  return static_cast<uint64_t>(x);
}

uint64_t ticks_count_add_scaled(uint64_t units, uint64_t base, double factor) {
  const double p = static_cast<double>(units) * factor;
  if (!(p < kTwo64)) return kTickCountUnbounded;
  const uint64_t add = p > 0.0 ? static_cast<uint64_t>(p) : 0;
  if (add >= kTickCountUnbounded - base) return kTickCountUnbounded;
  return base + add;
}

uint64_t ticks_round_count(uint64_t a) {
  if (a >= 1000) return next_on_grid(a, 100);
  if (a >= 100) return next_on_grid(a, 10);
  return a;
}

uint64_t ticks_round_count_wide(uint64_t a) {
  if (a >= 100000) return next_on_grid(a, 10000);
  if (a >= 10000) return next_on_grid(a, 1000);
  return ticks_round_count(a);
}

double ticks_round_budget(double ticks) {
  const double c = ticks * kCountsPerTick;
  if (!(c >= 0.0) || c >= kTwo64) return ticks;
  const uint64_t count = static_cast<uint64_t>(c);
  if (count == kTickCountUnbounded) return ticks;
  const uint64_t rounded = ticks_round_count_wide(count);
  if (rounded == kTickCountUnbounded) return kTicksUnbounded;
  return static_cast<double>(rounded) * kTicksPerCount;
}
