// Memory of the indexed heaps: creation, release and resizing of the three
// arrays, with the queries that only look at them (memory held, copy out).
// The ordering operations are in heap_ops.cpp.
#include <stdint.h>

#include <type_traits>

#include "runtime/env.h"
#include "runtime/heap.h"
#include "runtime/mem.h"

namespace {

template <class H>
using Index = std::remove_pointer_t<decltype(H::heap)>;

// Capacities from this value on are refused; the int heap takes any int.
template <class H>
constexpr int64_t kLimit =
    std::is_same_v<Index<H>, int64_t> ? kLHeapCapacityLimit : int64_t{2147483647} + 1;

// Byte counts of an array of n elements: an empty array is still one byte so
// that the heap never holds a NULL array.
size_t array_bytes(int64_t n, size_t elem) { return n > 0 ? static_cast<size_t>(n) * elem : 1; }

template <class H>
void release(vrnallocator* a, H** hp) {
  mem_free_null(a, &(*hp)->heap);
  mem_free_null(a, &(*hp)->keys);
  mem_free_null(a, &(*hp)->pos);
  mem_free_null(a, hp);
}

template <class H>
H* create(vrnenv* env, int64_t capacity, int* status) {
  using I = Index<H>;
  vrnallocator* a = env->allocator;
  H* h = nullptr;
  if (capacity >= 0 && capacity < kLimit<H>) h = static_cast<H*>(mem_calloc(a, 1, sizeof(H)));
  if (h != nullptr) {
    h->heap = static_cast<I*>(mem_malloc(a, array_bytes(capacity, sizeof(I))));
    h->keys = static_cast<double*>(mem_malloc(a, array_bytes(capacity, sizeof(double))));
    h->pos = static_cast<I*>(mem_calloc(a, capacity > 0 ? capacity : 1, sizeof(I)));
    if (h->heap == nullptr || h->keys == nullptr || h->pos == nullptr) release(a, &h);
  }
  if (h == nullptr) {
    *status = VRNERR_NO_MEMORY;
    return nullptr;
  }
  h->capacity = static_cast<I>(capacity);
  if (capacity > 0) h->heap[0] = -1;
  *status = 0;
  return h;
}

template <class H>
int reserve(vrnenv* env, H* h, int64_t capacity) {
  using I = Index<H>;
  // A heap over caller arrays has a negative capacity: its arrays did not
  // come from the allocator and must never be resized here.
  if (capacity < 0 || capacity >= kLimit<H> || h->capacity < 0) return VRNERR_NO_MEMORY;
  vrnallocator* a = env->allocator;
  const size_t index_bytes = array_bytes(capacity, sizeof(I));
  bool ok = true;
  if (void* p = mem_realloc(a, h->heap, index_bytes); p != nullptr) {
    h->heap = static_cast<I*>(p);
  } else {
    ok = false;
  }
  if (void* p = mem_realloc(a, h->keys, array_bytes(capacity, sizeof(double))); p != nullptr) {
    h->keys = static_cast<double*>(p);
  } else {
    ok = false;
  }
  if (void* p = mem_realloc(a, h->pos, index_bytes); p != nullptr) {
    h->pos = static_cast<I*>(p);
  } else {
    ok = false;
  }
  if (ok) {
    h->capacity = static_cast<I>(capacity);
    return 0;
  }
  // Some arrays may have shrunk while others failed: only the smaller
  // capacity is held by all three.
  if (capacity < h->capacity) h->capacity = static_cast<I>(capacity);
  return VRNERR_NO_MEMORY;
}

template <class H>
void dump(const H* h, vrnheapitem* out, detclock* clock) {
  for (int64_t i = 0; i < h->count; ++i) {
    out[i].key = h->keys[h->heap[i]];
    out[i].id = h->heap[i];
  }
  ticks_charge(clock, 3 * static_cast<uint64_t>(h->count));
}

template <class H>
int64_t held_bytes(const H* h) {
  if (h == nullptr || h->capacity < 0) return 0;
  return static_cast<int64_t>(h->capacity) * static_cast<int64_t>(2 * sizeof(Index<H>) + 8);
}

}  // namespace

vrnheap* heap_create(vrnenv* env, int capacity, int* status) {
  return create<vrnheap>(env, capacity, status);
}
vrnlheap* heap_create_l(vrnenv* env, int64_t capacity, int* status) {
  return create<vrnlheap>(env, capacity, status);
}

void heap_free(vrnenv* env, vrnheap** heap) {
  if (heap != nullptr && *heap != nullptr) release(env->allocator, heap);
}
void heap_free_l(vrnenv* env, vrnlheap** heap) {
  if (heap != nullptr && *heap != nullptr) release(env->allocator, heap);
}

int heap_reserve(vrnenv* env, vrnheap* heap, int capacity) { return reserve(env, heap, capacity); }
int heap_reserve_l(vrnenv* env, vrnlheap* heap, int64_t capacity) {
  return reserve(env, heap, capacity);
}

void heap_clear(vrnheap* heap) { heap->count = 0; }
void heap_clear_l(vrnlheap* heap) { heap->count = 0; }

int64_t heap_mem(const vrnheap* heap) { return held_bytes(heap); }
int64_t heap_mem_l(const vrnlheap* heap) { return held_bytes(heap); }

void heap_dump(const vrnheap* heap, vrnheapitem* out, detclock* clock) { dump(heap, out, clock); }
void heap_dump_l(const vrnlheap* heap, vrnheapitem* out, detclock* clock) {
  dump(heap, out, clock);
}
