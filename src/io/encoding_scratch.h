// Work buffers of the encoding conversions: taken from the environment's
// allocator and released when the conversion leaves, on every path.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "runtime/mem.h"

template <class T>
class EncScratch {
 public:
  // A count of 0 takes nothing and is not a failure.
  EncScratch(vrnallocator* alloc, int64_t count) : alloc_(alloc), empty_(count == 0) {
    if (count > 0 && static_cast<uint64_t>(count) <= SIZE_MAX / sizeof(T))
      p_ = static_cast<T*>(mem_malloc(alloc, static_cast<size_t>(count) * sizeof(T)));
  }
  ~EncScratch() { mem_free_null(alloc_, &p_); }
  EncScratch(const EncScratch&) = delete;
  EncScratch& operator=(const EncScratch&) = delete;

  T* get() const { return p_; }
  bool ok() const { return p_ != nullptr || empty_; }  // false: out of memory
  T* release() {  // hands the block to the caller
    T* p = p_;
    p_ = nullptr;
    return p;
  }

 private:
  vrnallocator* alloc_;
  bool empty_;
  T* p_ = nullptr;
};
