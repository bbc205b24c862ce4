// Copies between the interface's 32-bit int arrays and the 64-bit arrays the
// implementations work on. Widening allocates through the environment's
// allocator; narrowing saturates instead of wrapping and says so with 1810.
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

constexpr int kMemWidthStatusNoMemory = 1001;
constexpr int kStatusOverflow32 = 1810;

// Stores value saturated to 32 bits; false when it had to saturate.
bool narrow_one(int64_t value, int* out) {
  if (value > INT32_MAX) {
    *out = INT32_MAX;
    return false;
  }
  if (value < INT32_MIN) {
    *out = INT32_MIN;
    return false;
  }
  *out = static_cast<int>(value);
  return true;
}

int64_t* alloc_slots(vrnenv* env, int64_t count) {
  uint64_t bytes = 0;
  if (!mem_size_add(&bytes, 1, sizeof(int64_t), count)) return nullptr;
  return static_cast<int64_t*>(mem_malloc(env->allocator, bytes == 0 ? 1 : bytes));
}

}  // namespace

int api_widen_int_array(vrnenv* env, int64_t** out, const int* src, int64_t count) {
  int64_t* a = alloc_slots(env, count);
  *out = a;
  if (a == nullptr) return kMemWidthStatusNoMemory;
  for (int64_t i = 0; i < count; ++i) a[i] = src[i];
  return 0;
}

int api_widen_int_array_cap(vrnenv* env, int64_t** out, const int* src, int64_t capacity,
                            int64_t count, int allocate) {
  if (capacity < 0) return 0;
  if (allocate) {
    *out = alloc_slots(env, capacity);
    if (*out == nullptr) return kMemWidthStatusNoMemory;
  }
  for (int64_t i = 0; i < count; ++i) (*out)[i] = src[i];
  return 0;
}

void api_free_widened_array(vrnenv* env, int64_t** p) { mem_free_null(env->allocator, p); }

int api_narrow_array_free(vrnenv* env, int64_t** tmp, int* dst, int64_t count) {
  bool exact = true;
  if (*tmp != nullptr) {
    for (int64_t i = 0; i < count; ++i) exact &= narrow_one((*tmp)[i], &dst[i]);
  }
  mem_free_null(env->allocator, tmp);
  return exact ? 0 : kStatusOverflow32;
}

int api_narrow_checked(int64_t value, int* out) {
  return narrow_one(value, out) ? 0 : kStatusOverflow32;
}
