// Sparse list with position map: lifecycle, membership and the slot moves.
// The map costs dimension ints, paid once at the first append; clearing
// touches only the listed positions, so a list can be emptied and refilled
// every iteration at a cost proportional to its length.
#include <string.h>

#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "sparse/sparse.h"

namespace {

constexpr int32_t kMapvecFirstCapacity = 32;
constexpr int32_t kDoublingLimit = 1073741823;  // 2^30 - 1: the last capacity that doubles
constexpr int32_t kIntMax = 2147483647;

detclock* env_ticks_mapvec(vrnenv* env) {
  if (env != nullptr && env->tickctx != nullptr && env->tickctx->current != nullptr) {
    return env->tickctx->current;
  }
  return default_tick_counter();
}

void release(vrnenv* env, vrnmapvec* v) {
  mem_free_null(env->allocator, &v->values);
  mem_free_null(env->allocator, &v->indices);
  mem_free_null(env->allocator, &v->position);
}

// The first arrays: 32 slots and a map of dimension entries, all -1.
int first_arrays(vrnenv* env, vrnmapvec* v) {
  release(env, v);
  vrnallocator* a = env->allocator;
  const size_t dim = static_cast<size_t>(v->dimension > 0 ? v->dimension : 0);
  v->values = static_cast<double*>(mem_malloc(a, sizeof(double) * kMapvecFirstCapacity));
  v->indices = static_cast<int32_t*>(mem_malloc(a, sizeof(int32_t) * kMapvecFirstCapacity));
  v->position = static_cast<int32_t*>(mem_malloc(a, dim > 0 ? sizeof(int32_t) * dim : 1));
  if (v->values == nullptr || v->indices == nullptr || v->position == nullptr) {
    release(env, v);
    return 1001;
  }
  for (size_t i = 0; i < dim; ++i) v->position[i] = -1;
  ticks_charge(env_ticks_mapvec(env), dim / 2);
  v->capacity = kMapvecFirstCapacity;
  return 0;
}

// Grows the entry arrays; an array reallocated is kept even when the other
// fails, and the capacity changes only when both succeed.
int grow(vrnenv* env, vrnmapvec* v) {
  int32_t next = 0;
  if (int rc = mapvec_next_capacity(v->capacity, &next)) return rc;
  vrnallocator* a = env->allocator;
  double* values = static_cast<double*>(
      mem_realloc(a, v->values, sizeof(double) * static_cast<size_t>(next)));
  if (values != nullptr) v->values = values;
  int32_t* indices = static_cast<int32_t*>(
      mem_realloc(a, v->indices, sizeof(int32_t) * static_cast<size_t>(next)));
  if (indices != nullptr) v->indices = indices;
  if (values == nullptr || indices == nullptr) return 1001;
  v->capacity = next;
  return 0;
}

}  // namespace

int mapvec_next_capacity(int32_t old, int32_t* next) {
  if (old <= 0) {
    *next = kMapvecFirstCapacity;
  } else if (old <= kDoublingLimit) {
    *next = 2 * old;
  } else if (old < kIntMax) {
    *next = kIntMax;
  } else {
    return 1001;
  }
  return 0;
}

int mapvec_init(vrnmapvec* v, int32_t dimension) {
  memset(v, 0, sizeof *v);
  v->dimension = dimension;
  return 0;
}

int mapvec_set(vrnenv* env, vrnmapvec* v, int32_t i, double x) {
  const int32_t s = mapvec_find(v, i);
  if (s >= 0) {
    v->values[s] = x;
    return 0;
  }
  if (v->length == v->capacity) {
    if (int rc = v->capacity == 0 ? first_arrays(env, v) : grow(env, v)) return rc;
  }
  v->indices[v->length] = i;
  v->values[v->length] = x;
  v->position[i] = v->length;
  ++v->length;
  return 0;
}

int32_t mapvec_find(const vrnmapvec* v, int32_t i) {
  if (i < 0 || v->position == nullptr || i >= v->dimension) return -1;
  const int32_t s = v->position[i];
  return s >= 0 && s < v->length && v->indices[s] == i ? s : -1;
}

int32_t mapvec_remove(vrnmapvec* v, int32_t i) {
  const int32_t s = mapvec_find(v, i);
  if (s >= 0) mapvec_remove_at(v, s);
  return s;
}

void mapvec_remove_at(vrnmapvec* v, int32_t s) {
  if (s < 0 || s >= v->length) return;
  const int32_t last = --v->length;
  ++v->changes;
  v->position[v->indices[s]] = -1;
  if (s == last) return;
  v->indices[s] = v->indices[last];
  v->values[s] = v->values[last];
  v->position[v->indices[s]] = s;
}

void mapvec_set_slot(vrnmapvec* v, int32_t s, int32_t i) {
  if (v->position != nullptr) v->position[i] = s;
  v->indices[s] = i;
}

int32_t mapvec_clear(vrnmapvec* v, detclock* ticks) {
  const int32_t old = v->length;
  if (v->indices != nullptr && v->position != nullptr) {
    for (int32_t s = 0; s < old; ++s) v->position[v->indices[s]] = -1;
    ticks_charge(ticks, 2 * static_cast<uint64_t>(old > 0 ? old : 0));
  }
  v->changes += old;
  v->length = 0;
  return old;
}

void mapvec_keep_status(vrnmapvec* v, const int32_t* status, detclock* ticks) {
  const int32_t n = v->length;
  for (int32_t s = n - 1; s >= 0; --s) {
    if (status[v->indices[s]] != 3) mapvec_remove_at(v, s);
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(n > 0 ? n : 0));
}

void mapvec_free(vrnenv* env, vrnmapvec* v) {
  release(env, v);
  v->capacity = 0;
  v->length = 0;
  v->changes = 0;
}

int mapvec_copy(vrnenv* env, vrnmapvec* dst, const vrnmapvec* src) {
  release(env, dst);
  dst->capacity = dst->changes = dst->length = 0;
  if (src->length == 0) return 0;
  vrnallocator* a = env->allocator;
  const size_t cap = static_cast<size_t>(src->capacity);
  const size_t dim = static_cast<size_t>(src->dimension > 0 ? src->dimension : 0);
  dst->values = static_cast<double*>(mem_malloc(a, sizeof(double) * cap));
  dst->indices = static_cast<int32_t*>(mem_malloc(a, sizeof(int32_t) * cap));
  dst->position = static_cast<int32_t*>(mem_malloc(a, dim > 0 ? sizeof(int32_t) * dim : 1));
  if (dst->values == nullptr || dst->indices == nullptr || dst->position == nullptr) {
    release(env, dst);
    return 1001;
  }
  dst->capacity = src->capacity;
  dst->dimension = src->dimension;
  for (size_t i = 0; i < dim; ++i) dst->position[i] = -1;
  const int32_t n = src->length;
  memcpy(dst->values, src->values, sizeof(double) * static_cast<size_t>(n));
  for (int32_t s = 0; s < n; ++s) {
    dst->indices[s] = src->indices[s];
    dst->position[src->indices[s]] = s;
  }
  dst->length = n;
  ticks_charge(env_ticks_mapvec(env), 5 * static_cast<uint64_t>(n));
  return 0;
}

void mapvec_swap(vrnmapvec* v, int32_t slot_a, int32_t slot_b) {
  if (slot_a == slot_b) return;
  const int32_t ia = v->indices[slot_a];
  const double xa = v->values[slot_a];
  v->indices[slot_a] = v->indices[slot_b];
  v->values[slot_a] = v->values[slot_b];
  v->indices[slot_b] = ia;
  v->values[slot_b] = xa;
  v->position[v->indices[slot_a]] = slot_a;
  v->position[ia] = slot_b;
}
