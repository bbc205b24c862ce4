// Array helpers of the engine: carving one block into 16-byte aligned
// arrays, and resizing an array through the record's allocator.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "runtime/mem.h"

namespace varno::factor_detail {

// The next n elements of a block, advancing p by their 16-byte rounded size.
template <class T>
T* carve(char*& p, int64_t n) {
  T* out = reinterpret_cast<T*>(p);
  const uint64_t bytes = static_cast<uint64_t>(n) * sizeof(T);
  p += (bytes + 15) & ~uint64_t{15};
  return out;
}

// Resizes *p to n elements (allocates when absent, at least one); false on
// failure with *p kept.
template <class T>
bool resize_array(vrnallocator* a, T** p, int64_t n) {
  const uint64_t count = n < 1 ? 1 : static_cast<uint64_t>(n);
  if (count > SIZE_MAX / sizeof(T)) return false;
  const size_t bytes = static_cast<size_t>(count) * sizeof(T);
  void* q = *p == nullptr ? mem_malloc(a, bytes) : mem_realloc(a, *p, bytes);
  if (q == nullptr) return false;
  *p = static_cast<T*>(q);
  return true;
}

}  // namespace varno::factor_detail
