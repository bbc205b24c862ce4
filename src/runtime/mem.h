// Memory layer: allocator records, the 16-byte aligned block layer on top of
// them, the overflow-checked size accumulator and the interface-width copies,
// the thread-current allocator, and three allocators built on a record: the
// frame allocator (everything freed at once), the mutex-guarded block pool and
// the per-environment scratch block cache.
// Every byte the library uses is taken through an allocator record so that a
// client can route all memory through its own functions and so that
// allocation failures during a run can be detected.
#pragma once

#include <pthread.h>
#include <stddef.h>
#include <stdint.h>

#include <memory_resource>
#include <type_traits>

#include "varno.h"

struct vrnenv;

// Internal allocator record: the six public words of vrnallocator, then the
// failure count of the counting kinds and the base a counting wrapper forwards to.
struct vrnallocrec {
  vrnallocator fns;    // self + five slots; self == this
  uint32_t failures;   // failed requests (counting kinds only)
  vrnallocator* base;  // counting wrapper: the allocator it forwards to
};

extern vrnallocator* mem_default_allocator;  // memory of no environment

// Fills rec with the system heap slots; NULL results of malloc, calloc,
// memalign and realloc are counted in rec->failures.
void mem_alloc_init_system(vrnallocrec* rec);
// Fills rec with slots that forward to base (a client record, read through its
// self word); zeroed requests go to base's malloc and are cleared here, so the
// client's calloc is never called. NULL results are counted in rec->failures.
void mem_alloc_init_counting(vrnallocrec* rec, vrnallocator* base);
uint32_t mem_alloc_take_failures(vrnallocator* rec);  // returns and clears the count

// Block layer: 16-byte aligned; the byte before each block holds its distance
// from the raw block. NULL on failure (callers report 1001), also when a size
// plus the header would not fit in size_t.
void* mem_malloc(vrnallocator* rec, size_t size);
void* mem_calloc(vrnallocator* rec, size_t n, size_t size);
// align is rounded up to 16; an alignment that is not a power of two or above
// 128 gives NULL (the distance must fit the byte before the block).
void* mem_malloc_aligned(vrnallocator* rec, size_t align, size_t size);
// Resizes a block of this layer; the old block stays valid on failure.
void* mem_realloc(vrnallocator* rec, void* p, size_t size);  // NULL p: NULL, nothing allocated
void mem_free(vrnallocator* rec, void* p);
void mem_free_null(vrnallocator* rec, void** pp);  // frees and clears *pp

// Typed convenience over mem_free_null.
template <class T>
inline void mem_free_null(vrnallocator* rec, T** pp) {
  void* p = *pp;
  mem_free_null(rec, &p);
  *pp = nullptr;
}

// Adds the 16-byte-rounded sizes of npairs (element size, count) pairs, given
// as 2 * npairs values in pairs, to *total. 1 on success; 0 on overflow,
// leaving *total all ones, which fails every later call at once.
int mem_size_add_array(uint64_t* total, int npairs, const uint64_t* pairs);

// mem_size_add(&total, npairs, size1, count1, size2, count2, ...): every
// argument is converted to a 64-bit unsigned value before it is summed, so a
// negative int or int64 count becomes a huge value and fails as an overflow
// instead of being read as garbage through a C variadic list.
template <class... A>
inline int mem_size_add(uint64_t* total, int npairs, A... args) {
  static_assert((std::is_integral_v<A> && ...), "sizes and counts must be integers");
  const uint64_t pairs[sizeof...(A) + 1] = {static_cast<uint64_t>(args)..., 0};
  const int given = static_cast<int>(sizeof...(A) / 2);
  return mem_size_add_array(total, npairs < given ? npairs : given, pairs);
}

// Standard containers over an allocator record (std::pmr::vector and the
// like), so that they too take every byte through the environment. A NULL
// from the record (already counted there) becomes std::bad_alloc, which the
// interface boundary turns into 1001. Alignments above 128 are refused the
// same way. The record must outlive every container that uses the resource.
class MemResource final : public std::pmr::memory_resource {
 public:
  explicit MemResource(vrnallocator* rec) : rec_(rec) {}
  vrnallocator* record() const { return rec_; }

 private:
  void* do_allocate(size_t bytes, size_t align) override;
  void do_deallocate(void* p, size_t bytes, size_t align) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;

  vrnallocator* rec_;  // not owned
};

// Interface-width copies used by the int and S family wrappers.
// Allocates count 64-bit slots (a 1-byte block for 0) through env's allocator
// and copies count values sign-extended. 1001 and *out = NULL on failure,
// a negative count included.
int api_widen_int_array(vrnenv* env, int64_t** out, const int* src, int64_t count);
// capacity < 0: nothing, 0. allocate set: *out gets capacity slots first (1001
// and *out = NULL on failure). Then count values (none when count <= 0) are
// copied sign-extended into *out.
int api_widen_int_array_cap(vrnenv* env, int64_t** out, const int* src, int64_t capacity,
                            int64_t count, int allocate);
void api_free_widened_array(vrnenv* env, int64_t** p);
// Copies count values of *tmp into dst saturated to 32 bits, then frees *tmp
// and clears it (also after a saturation). 1810 when a value saturated, else 0.
int api_narrow_array_free(vrnenv* env, int64_t** tmp, int* dst, int64_t count);
int api_narrow_checked(int64_t value, int* out);   // saturates; 1810 when it had to
int api_narrow_count(vrnenv* env, int64_t value);  // saturates; prints 1810 on a valid env

// Thread-current allocator (XML parser, number conversion).
extern vrnallocator* const tlsAllocatorUnchanged;  // save-slot mark: nothing installed
int mem_tls_key_create(void);  // POSIX result; a second call while created does nothing
void mem_tls_key_delete(void);
vrnallocator* mem_tls_swap(vrnallocator* rec);  // installs rec, returns the previous one
vrnallocator* mem_tls_get(void);                // NULL when none is installed
void mem_tls_restore(vrnallocator* prev);       // ignores tlsAllocatorUnchanged
// Raw blocks through the calling thread's allocator; with none installed they
// use mem_default_allocator rather than dereference NULL.
void* mem_tls_malloc(size_t size);
void* mem_tls_realloc(void* p, size_t size);
void mem_tls_free(void* p);
// The XML parser's memory suite: the three functions above under the names
// its creation is given.
void* mem_xml_malloc(size_t size);
void* mem_xml_realloc(void* p, size_t size);
void mem_xml_free(void* p);

// Frame allocator: an allocator record whose raw blocks carry a 16-byte
// header {newer, older} and form a list, so that mem_frame_release frees
// everything a call left behind (the recovery path of number conversion).
struct vrnframehdr {
  vrnframehdr* newer;  // towards the newest block; NULL at the head
  vrnframehdr* older;  // towards the oldest block; NULL at the tail
};
struct vrnallocframe {
  vrnallocrec rec;      // slots are the mem_frame_* functions; rec.base supplies raw blocks
  vrnframehdr* newest;  // most recent live block, or NULL
};

void mem_frame_init(vrnallocframe* frame, vrnallocator* base);
// Frees every block still chained, newest first, through base's free slot.
void mem_frame_release(vrnallocframe* frame);
void* mem_frame_malloc(vrnallocator* self, size_t size);
void* mem_frame_calloc(vrnallocator* self, size_t n, size_t size);
void* mem_frame_memalign(vrnallocator* self, size_t align, size_t size);  // always NULL
// On failure the old block stays valid and chained, so a release still frees it.
void* mem_frame_realloc(vrnallocator* self, void* p, size_t size);
void mem_frame_free(vrnallocator* self, void* p);

// Pooled block allocator: many small blocks cut from large chunks, first fit
// in 20 size classes of 16-byte granules, never coalesced. Every operation
// holds the pool's mutex, so a pool may be shared between threads.
constexpr int kPoolClasses = 20;
struct vrnpoolchunk {
  uint64_t size;       // data area in granules
  vrnpoolchunk* next;  // next chunk of the pool
  void* data;          // data area, in the same allocation, after this record
};
struct vrnpoolfree {
  uint64_t size;      // granules of this free block
  vrnpoolfree* next;  // next free block of the same class
};
struct vrnblockpool {
  pthread_mutex_t* mutex;                 // own mutex, allocated with the pool
  uint64_t next_chunk;                    // granules of the next chunk, <= 2^20
  vrnpoolfree* free_lists[kPoolClasses];  // class k: 2^k..2^(k+1)-1 granules; 19: larger
  vrnpoolchunk* chunks;                   // all chunks, newest first
  uint32_t pow2;                          // round every request to a power of two granules
};

// 0, 1001 (memory) or 1234 (mutex); nothing stays allocated on failure.
int mem_pool_create(vrnallocator* rec, vrnblockpool** pool, uint64_t initial_bytes, int pow2);
void mem_pool_free(vrnallocator* rec, vrnblockpool** pool);  // NULL does nothing
int mem_pool_alloc(vrnallocator* rec, vrnblockpool* pool, void** out, uint64_t bytes);
void mem_pool_release(vrnblockpool* pool, void** p);  // clears *p; NULL does nothing
// NULL p acts as mem_pool_alloc; on failure the old block is kept and 1001 returned.
int mem_pool_realloc(vrnallocator* rec, vrnblockpool* pool, void* p, void** out, uint64_t bytes);
void mem_pool_reset(vrnblockpool* pool);                    // forgets every block handed out
void mem_pool_merge(vrnblockpool* dst, vrnblockpool* src);  // src left empty but usable

// Scratch block cache of an environment: LIFO lists of plain and zeroed work
// blocks, reused across the solves of a run and freed after it. Not locked.
struct vrncacheblock;
struct vrnblockcache {
  vrncacheblock* plain;   // free blocks, contents undefined
  vrncacheblock* zeroed;  // free blocks, every byte zero
};

int mem_cache_create(vrnenv* env, vrnblockcache** cache);  // 0 or 1001
// A block of at least bytes bytes (all zero when zeroed is set); 1001 and
// *out = NULL on failure.
int mem_cache_get(vrnenv* env, vrnblockcache* cache, void** out, uint64_t bytes, int zeroed);
// Returns a block to its list and clears *p; a zeroed block must come back zeroed.
void mem_cache_put(vrnblockcache* cache, void** p);
void mem_cache_clear(vrnenv* env, vrnblockcache* cache);
void mem_cache_free(vrnenv* env, vrnblockcache** cache);
