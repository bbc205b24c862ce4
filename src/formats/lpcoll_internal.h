// Allocation helpers shared by the LP reader collections.
#pragma once

#include <stdint.h>
#include <string.h>

#include "runtime/env.h"
#include "runtime/mem.h"

// count zeroed elements of T from env's allocator (at least one byte); NULL
// when the size overflows or memory is short.
template <class T>
T* lpcoll_alloc(vrnenv* env, int64_t count) {
  uint64_t bytes = 0;
  if (count < 1) count = 1;
  if (!mem_size_add(&bytes, 1, sizeof(T), count)) return nullptr;
  return static_cast<T*>(mem_calloc(env->allocator, 1, bytes));
}

// Reallocates *array to count elements; entries from old_count on are
// zeroed when zero_fill is set. 1012 size overflow, 1001 memory (the array
// is unchanged then).
template <class T>
int lpcoll_resize(vrnenv* env, T** array, int64_t old_count, int64_t count, bool zero_fill) {
  uint64_t bytes = 0;
  if (!mem_size_add(&bytes, 1, sizeof(T), count)) return 1012;
  void* grown = mem_realloc(env->allocator, *array, bytes);
  if (grown == nullptr) return 1001;
  *array = static_cast<T*>(grown);
  if (zero_fill && count > old_count)
    memset(static_cast<void*>(*array + old_count), 0,
           static_cast<size_t>(count - old_count) * sizeof(T));
  return 0;
}
