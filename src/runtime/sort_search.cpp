// Binary search over sorted tables (the error-message table, the parameter
// table), the largest element of an integer array and the bounded random
// integer.
#include "runtime/sort.h"

namespace {

constexpr int kStatusNoIndex = 1200;

// Positions are kept in 64 bits so that hi = 2^32 - 1 cannot wrap lo back to 0;
// the search never goes below position 0 either.
bool find(const void* key, const void* base, uint32_t lo32, uint32_t hi32, size_t size,
          int (*cmp)(const void*, const void*), uint64_t* at) {
  uint64_t lo = lo32;
  uint64_t hi = hi32;
  const auto* b = static_cast<const unsigned char*>(base);
  while (lo <= hi) {
    const uint64_t mid = lo + (hi - lo) / 2;
    const int r = cmp(key, b + mid * size);
    if (r == 0) {
      *at = mid;
      return true;
    }
    if (r < 0) {
      if (mid == 0) break;
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return false;
}

template <class T>
T max_of(int64_t n, const T* a, T none, detclock* clock) {
  if (n <= 0) return none;
  T m = a[0];
  for (int64_t i = 1; i < n; ++i) {
    if (a[i] > m) m = a[i];
  }
  ticks_charge(clock, static_cast<uint64_t>(n));
  return m;
}

}  // namespace

void* sort_bsearch(const void* key, const void* base, uint32_t lo, uint32_t hi, size_t size,
                   int (*cmp)(const void*, const void*)) {
  uint64_t at = 0;
  if (!find(key, base, lo, hi, size, cmp, &at)) return nullptr;
  return const_cast<unsigned char*>(static_cast<const unsigned char*>(base) + at * size);
}

int64_t sort_bsearch_index(const void* key, const void* base, uint32_t lo, uint32_t hi, size_t size,
                           int (*cmp)(const void*, const void*), int* status) {
  uint64_t at = 0;
  const bool found = find(key, base, lo, hi, size, cmp, &at);
  *status = found ? 0 : kStatusNoIndex;
  return found ? static_cast<int64_t>(at) : 0;
}

int arr_max_int(int64_t n, const int* a, detclock* clock) {
  return max_of<int>(n, a, INT32_MIN, clock);
}

int64_t arr_max_long(int64_t n, const int64_t* a, detclock* clock) {
  return max_of<int64_t>(n, a, INT64_MIN, clock);
}

// Two steps of the generator s' = A s + C (mod 2^64); bits 32..62 of each new
// state give 31 bits, together one 62-bit value reduced modulo bound + 1.
uint64_t rand_bounded(uint64_t* state, uint64_t bound) {
  constexpr uint64_t kA = 0x5851F42D4C957F2Dull;
  constexpr uint64_t kC = 0x14057B7EF767814Full;
  const uint64_t s1 = kA * *state + kC;
  const uint64_t s2 = kA * s1 + kC;
  *state = s2;
  const uint64_t f = (s1 >> 32) & 0x7FFFFFFFu;
  const uint64_t e = (s2 >> 32) & 0x7FFFFFFFu;
  const uint64_t v = (f << 31) + e;
  return bound == UINT64_MAX ? v : v % (bound + 1);
}
