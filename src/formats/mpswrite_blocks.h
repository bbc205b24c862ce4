// Working arrays of one MPS write, all from the environment's allocator and
// freed together when the write ends.
#pragma once

#include <stdint.h>
#include <string.h>

#include "runtime/env.h"
#include "runtime/mem.h"

struct mpsblocks {
  static constexpr int kMax = 96;
  vrnenv* env;
  void* blocks[kMax] = {};
  int count = 0;
  explicit mpsblocks(vrnenv* e) : env(e) {}
  mpsblocks(const mpsblocks&) = delete;
  mpsblocks& operator=(const mpsblocks&) = delete;
  ~mpsblocks() {
    for (int k = 0; k < count; ++k) mem_free_null(env->allocator, &blocks[k]);
  }
  // n zeroed elements (at least one); NULL when memory runs out.
  template <class T>
  T* take(int64_t n) {
    if (count == kMax) return nullptr;
    void* p = mem_calloc(env->allocator, static_cast<size_t>(n > 0 ? n : 1), sizeof(T));
    if (p != nullptr) blocks[count++] = p;
    return static_cast<T*>(p);
  }
};

// Decimal digits of a count (0 has one).
inline int mps_digits(int64_t v) {
  int d = 1;
  while (v >= 10) v /= 10, ++d;
  return d;
}

// Length of the longest of count names (NULL entries count 0).
inline int64_t mps_longest_name(char* const* names, int64_t count) {
  int64_t len = 0;
  for (int64_t k = 0; k < count; ++k) {
    const int64_t l = names[k] != nullptr ? static_cast<int64_t>(strlen(names[k])) : 0;
    if (l > len) len = l;
  }
  return len;
}
