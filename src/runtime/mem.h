// Memory layer: allocator records, the 16-byte aligned block layer on top of
// them, the overflow-checked size accumulator and the interface-width copies.
// Every byte the library uses is taken through an allocator record so that a
// client can route all memory through its own functions and so that
// allocation failures during a run can be detected.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "varno.h"

struct vrnenv;

// Internal allocator record: the six public words of vrnallocator, then the
// failure count of the counting kinds and the base a counting wrapper forwards to.
struct vrnallocrec {
  vrnallocator fns;          // self + five slots; self == this
  uint32_t failures;         // failed requests (counting kinds only)
  vrnallocator* base;        // counting wrapper: the allocator it forwards to
};

extern vrnallocator* mem_default_allocator;  // memory of no environment

void mem_alloc_init_system(vrnallocrec* rec);
void mem_alloc_init_counting(vrnallocrec* rec, vrnallocator* base);
uint32_t mem_alloc_take_failures(vrnallocator* rec);  // returns and clears the count

// Block layer: 16-byte aligned; the byte before each block holds its distance
// from the raw block. NULL on failure (callers report 1001).
void* mem_malloc(vrnallocator* rec, size_t size);
void* mem_calloc(vrnallocator* rec, size_t n, size_t size);
void* mem_malloc_aligned(vrnallocator* rec, size_t align, size_t size);
void* mem_realloc(vrnallocator* rec, void* p, size_t size);  // NULL p: NULL, nothing allocated
void mem_free(vrnallocator* rec, void* p);
void mem_free_null(vrnallocator* rec, void** pp);             // frees and clears *pp

// Typed convenience over mem_free_null.
template <class T>
inline void mem_free_null(vrnallocator* rec, T** pp) {
  void* p = *pp;
  mem_free_null(rec, &p);
  *pp = nullptr;
}

// Adds the 16-byte-rounded sizes of npairs (element size, count) pairs to
// *total (size_t values, passed as variadic uint64_t). 1 on success; 0 on
// overflow, leaving *total all ones, which fails every later call at once.
int mem_size_add(uint64_t* total, int npairs, ...);

// Interface-width copies used by the int and S family wrappers.
int api_widen_int_array(vrnenv* env, int64_t** out, const int* src, int64_t count);
int api_widen_int_array_cap(vrnenv* env, int64_t** out, const int* src, int64_t capacity,
                            int64_t count, int allocate);
void api_free_widened_array(vrnenv* env, int64_t** p);
int api_narrow_array_free(vrnenv* env, int64_t** tmp, int* dst, int64_t count);
int api_narrow_checked(int64_t value, int* out);
int api_narrow_count(vrnenv* env, int64_t value);  // saturates; prints 1810 on a valid env

// Thread-current allocator (XML parser, number conversion).
extern vrnallocator* const tlsAllocatorUnchanged;
int mem_tls_key_create(void);
void mem_tls_key_delete(void);
vrnallocator* mem_tls_swap(vrnallocator* rec);
vrnallocator* mem_tls_get(void);
void mem_tls_restore(vrnallocator* prev);
void* mem_tls_malloc(size_t size);
void* mem_tls_realloc(void* p, size_t size);
void mem_tls_free(void* p);
