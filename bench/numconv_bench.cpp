// Decimal conversion throughput beside the C library's: texts of the kinds
// the readers see (short decimals, 17-digit round-trip texts, numbers with
// exponents) and the formats the writers use.
#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "runtime/numconv.h"

namespace {

template <class F>
double nanos_per_call(size_t n, F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(n);
}

std::vector<double> sample_values(size_t n) {
  std::mt19937_64 rng(42);
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) {
    const double m = static_cast<double>(rng() >> 11) / 9007199254740992.0;
    v[i] = std::ldexp(m, static_cast<int>(rng() % 120) - 60);
  }
  return v;
}

void parse_bench(const char* what, const std::vector<std::string>& texts) {
  volatile double sink = 0;
  const double ours = nanos_per_call(texts.size(), [&] {
    for (const std::string& t : texts) sink = sink + num_strtod(t.c_str(), nullptr);
  });
  const double libc = nanos_per_call(texts.size(), [&] {
    for (const std::string& t : texts) sink = sink + strtod(t.c_str(), nullptr);
  });
  printf("parse  %-22s %8.1f ns  (C library %8.1f ns)\n", what, ours, libc);
}

void format_bench(const char* format, const std::vector<double>& values) {
  char out[512], fmt[16];
  snprintf(fmt, sizeof fmt, "%%%s", format);
  const double ours = nanos_per_call(values.size(), [&] {
    for (double v : values) num_format_by_spec(nullptr, out, format, 0, nullptr, v);
  });
  const double libc = nanos_per_call(values.size(), [&] {
    for (double v : values) snprintf(out, sizeof out, fmt, v);
  });
  printf("format %-22s %8.1f ns  (C library %8.1f ns)\n", format, ours, libc);
}

std::vector<std::string> texts_of(const std::vector<double>& values, const char* fmt) {
  std::vector<std::string> out;
  char buf[64];
  for (double v : values) {
    snprintf(buf, sizeof buf, fmt, v);
    out.emplace_back(buf);
  }
  return out;
}

}  // namespace

int main() {
  constexpr size_t kCount = 200000;
  const std::vector<double> values = sample_values(kCount);
  parse_bench("short (%.6g)", texts_of(values, "%.6g"));
  parse_bench("round trip (%.17g)", texts_of(values, "%.17g"));
  parse_bench("exponent (%.10e)", texts_of(values, "%.10e"));
  for (const char* format : {".17g", "-.17g", "23.15e", ".6g", ".2f"}) format_bench(format, values);
  return 0;
}
