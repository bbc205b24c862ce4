// Indexed min-heaps: priority queues of items named by small non-negative
// ids, each with a double key. The position of every id is recorded, so any
// item can change its key or leave in logarithmic time. vrnheap counts in
// int, vrnlheap in int64 (functions ending in _l). Nothing here locks; each
// thread uses its own heap.
//
// Invariant, for every position i < count: pos[heap[i]] = i, and no item is
// smaller than its parent (i - 1) / 2 under the heap's order, so heap[0] is
// the minimum. Three orders exist: standard (keys alone; an item never moves
// past an equal one), ties rise (an item moving up passes a parent of equal
// key) and key then id (equal keys ordered by id, smaller first).
//
// An id that was removed has pos -1 and the key its removal left; ids never
// inserted have pos 0 after creation and an unspecified pos after growth.
// Preconditions (id in or out of the heap, ids below a fixed capacity) are
// the caller's; they are not checked.
#pragma once

#include <stdint.h>

#include "runtime/ticks.h"

struct vrnenv;

struct vrnheap {
  int32_t* heap;     // heap[i]: id at position i
  double* keys;      // indexed by id
  int32_t* pos;      // indexed by id: position while in the heap
  int32_t count;     // items, at positions 0 .. count - 1
  int32_t capacity;  // ids 0 .. capacity - 1; negative: arrays owned by the caller, never grown
};

struct vrnlheap {
  int64_t* heap;     // heap[i]: id at position i
  double* keys;      // indexed by id
  int64_t* pos;      // indexed by id: position while in the heap
  int64_t count;     // items, at positions 0 .. count - 1
  int64_t capacity;  // ids 0 .. capacity - 1; negative: arrays owned by the caller, never grown
};

// One item as heap_dump writes it.
struct vrnheapitem {
  double key;
  int64_t id;
};

// Past this capacity the three int64 arrays of a vrnlheap no longer fit a
// 64-bit byte count.
constexpr int64_t kLHeapCapacityLimit = 2305843009213693950;

// A heap of capacity ids through env's allocator; count 0, heap[0] = -1 when
// capacity > 0, every pos 0. NULL with 1001 in *status on a failed allocation
// or a negative capacity (for vrnlheap also one of kLHeapCapacityLimit or
// more); nothing stays allocated then.
vrnheap* heap_create(vrnenv* env, int capacity, int* status);
vrnlheap* heap_create_l(vrnenv* env, int64_t capacity, int* status);
// Frees arrays and record and clears *heap; NULL heap or *heap does nothing.
void heap_free(vrnenv* env, vrnheap** heap);
void heap_free_l(vrnenv* env, vrnlheap** heap);

// Resizes the three arrays to exactly capacity ids (shrinking too); the
// caller keeps capacity above every id in the heap. 0, or 1001 for a negative
// (or too large) capacity with nothing changed, or when a reallocation fails:
// then the arrays that were resized are kept and the capacity becomes the
// smaller of the old and the requested one, so every array still holds it.
int heap_reserve(vrnenv* env, vrnheap* heap, int capacity);
int heap_reserve_l(vrnenv* env, vrnlheap* heap, int64_t capacity);

// Adds an id that is not in the heap. An id at or beyond a capacity that may
// grow first grows the arrays to trunc(1.2 * id + 1) ids. 0, or 1001 with
// nothing inserted and the heap intact, also for an id the int heap cannot
// hold (2147483647).
int heap_insert(vrnenv* env, vrnheap* heap, int id, double key);
int heap_insert_l(vrnenv* env, vrnlheap* heap, int64_t id, double key);
int heap_insert_up(vrnenv* env, vrnheap* heap, int id, double key);
int heap_insert_up_l(vrnenv* env, vrnlheap* heap, int64_t id, double key);
int heap_insert_tie(vrnenv* env, vrnheap* heap, int id, double key);
int heap_insert_tie_l(vrnenv* env, vrnlheap* heap, int64_t id, double key);

// Gives an id in the heap a new key, larger or smaller.
void heap_update(vrnheap* heap, int id, double key);
void heap_update_l(vrnlheap* heap, int64_t id, double key);
void heap_update_up(vrnheap* heap, int id, double key);
void heap_update_up_l(vrnlheap* heap, int64_t id, double key);
void heap_update_tie(vrnheap* heap, int id, double key);
void heap_update_tie_l(vrnlheap* heap, int64_t id, double key);

// Takes an id in the heap out; it keeps pos -1 and key `leave` (callers pass
// 1e75 or 0).
void heap_remove(vrnheap* heap, int id, double leave);
void heap_remove_l(vrnlheap* heap, int64_t id, double leave);
void heap_remove_tie(vrnheap* heap, int id, double leave);
void heap_remove_tie_l(vrnlheap* heap, int64_t id, double leave);

// Empties the heap for reuse; arrays, positions and keys are left as they are.
void heap_clear(vrnheap* heap);
void heap_clear_l(vrnlheap* heap);
// Bytes the arrays hold: capacity * 16 (vrnheap) or * 24 (vrnlheap); 0 for
// NULL and for a heap over caller arrays.
int64_t heap_mem(const vrnheap* heap);
int64_t heap_mem_l(const vrnlheap* heap);
// Writes the count items in position order; charges 3 * count units to clock.
void heap_dump(const vrnheap* heap, vrnheapitem* out, detclock* clock);
void heap_dump_l(const vrnlheap* heap, vrnheapitem* out, detclock* clock);

// Makes *heap a fixed-capacity heap over the caller's arrays (heap = ids) and
// inserts ids[0 .. n-1] with their keys keys[ids[i]] under the standard order;
// afterwards ids holds the same ids in heap order. Nothing is allocated.
void heap_build_l(vrnenv* env, vrnlheap* heap, int64_t n, int64_t* ids, double* keys, int64_t* pos);
