// Sorting and searching: in-place sorts specialised by element type (key
// sorts that carry companion arrays along, two-key sorts, index sorts), a
// sort of records under a comparison function, binary search over sorted
// tables, the largest element of an integer array and a bounded random
// integer. Nothing here allocates, fails or keeps state.
//
// Every sort runs one procedure, so that equal keys end up in the same order
// on every machine and deterministic runs repeat: n <= 3 by fixed
// exchanges, 4 <= n < 500 by shell sort with gaps n/2, n/4, ..., 1, and from
// 500 on by heap sort (no extra memory, n log n worst case). The sorts are not
// stable; the order of equal keys is exactly the one this procedure gives.
// Work is charged to the caller's tick counter once per call when n >= 4:
// 4n units for index sorts, 2n for every other sort.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "runtime/ticks.h"

constexpr int64_t kSortHeapFrom = 500;  // first count sorted by heap sort

// The procedure behind every sort, over an exchange sequence s with
//   int s.cmp(int64_t i, int64_t j)   three-way comparison of positions i, j
//   void s.swap(int64_t i, int64_t j) exchange of positions i, j (and companions)
// Charges nothing; callers charge their work units.
template <class Seq>
void sort_exchange(int64_t n, Seq& s) {
  if (n <= 1) return;
  if (n == 2) {
    if (s.cmp(0, 1) > 0) s.swap(0, 1);
    return;
  }
  if (n == 3) {
    if (s.cmp(0, 1) > 0) s.swap(0, 1);
    if (s.cmp(1, 2) > 0) {
      s.swap(1, 2);
      if (s.cmp(0, 1) > 0) s.swap(0, 1);
    }
    return;
  }
  if (n < kSortHeapFrom) {
    // Equal elements are never exchanged: the inner loop stops at cmp <= 0.
    for (int64_t g = n / 2; g > 0; g /= 2) {
      for (int64_t i = 0; i < n - g; ++i) {
        for (int64_t j = i, k = i + g; j >= 0 && s.cmp(j, k) > 0; k = j, j -= g) s.swap(j, k);
      }
    }
    return;
  }
  // Heap of positions 0..n-1: position 0 has the single child 1, every
  // position p >= 1 has the children 2p and 2p + 1. Between equal children
  // the second is taken, and a parent level with its child stops the sift.
  auto sift = [&s](int64_t p, int64_t last) {
    for (;;) {
      int64_t c = p == 0 ? 1 : 2 * p;
      if (c > last) return;
      if (p >= 1 && c + 1 <= last && !(s.cmp(c, c + 1) > 0)) c = c + 1;
      if (s.cmp(p, c) >= 0) return;
      s.swap(p, c);
      p = c;
    }
  };
  for (int64_t p = n / 2; p >= 0; --p) sift(p, n - 1);
  for (int64_t e = n - 1; e >= 1; --e) {
    s.swap(0, e);
    sift(0, e - 1);
  }
}

// Index sorts: list[0..n) holds positions of keys; afterwards keys[list[0]],
// keys[list[1]], ... are in order. The keys are only read.
void sort_idx_by_dbl_asc(int64_t n, const double* keys, int* list, detclock* clock);
void sort_idx_by_dbl_desc(int64_t n, const double* keys, int* list, detclock* clock);
void sort_idx_by_ldbl_asc(int64_t n, const long double* keys, int* list, detclock* clock);
void sort_lidx_by_dbl_asc(int64_t n, const double* keys, int64_t* list, detclock* clock);
void sort_lidx_by_dbl_desc(int64_t n, const double* keys, int64_t* list, detclock* clock);
void sort_idx_by_int_asc(int64_t n, const int* keys, int* list, detclock* clock);
void sort_idx_by_int_desc(int64_t n, const int* keys, int* list, detclock* clock);
void sort_lidx_by_int_asc(int64_t n, const int* keys, int64_t* list, detclock* clock);
void sort_idx_by_long_asc(int64_t n, const int64_t* keys, int* list, detclock* clock);
void sort_lidx_by_long_asc(int64_t n, const int64_t* keys, int64_t* list, detclock* clock);

// Key sorts: keys[0..n) sorted in place; each companion array is exchanged
// with its keys. A void* companion holds 8-byte values of any type (double,
// int64, pointer), moved as one unit and never compared; a char* companion
// holds bytes.
void sort_int_asc(int64_t n, int* keys, detclock* clock);
void sort_int_desc(int64_t n, int* keys, detclock* clock);
void sort_long_asc(int64_t n, int64_t* keys, detclock* clock);
void sort_dbl_asc(int64_t n, double* keys, detclock* clock);
void sort_dbl_desc(int64_t n, double* keys, detclock* clock);
void sort_int_asc_with_int(int64_t n, int* keys, int* c1, detclock* clock);
void sort_int_desc_with_int(int64_t n, int* keys, int* c1, detclock* clock);
void sort_int_asc_with_dbl(int64_t n, int* keys, void* c1, detclock* clock);
void sort_int_asc_with_int_dbl(int64_t n, int* keys, int* c1, void* c2, detclock* clock);
void sort_int_asc_with_8_byte(int64_t n, int* keys, void* c1, char* c2, detclock* clock);
void sort_long_asc_with_8(int64_t n, int64_t* keys, void* c1, detclock* clock);
void sort_long_asc_with_8_8(int64_t n, int64_t* keys, void* c1, void* c2, detclock* clock);
void sort_long_asc_with_int_8(int64_t n, int64_t* keys, int* c1, void* c2, detclock* clock);
void sort_dbl_asc_with_int(int64_t n, double* keys, int* c1, detclock* clock);
void sort_dbl_asc_with_long(int64_t n, double* keys, int64_t* c1, detclock* clock);
void sort_dbl_asc_with_dbl(int64_t n, double* keys, void* c1, detclock* clock);
void sort_dbl_asc_with_int_int(int64_t n, double* keys, int* c1, int* c2, detclock* clock);
void sort_dbl_asc_with_int_8(int64_t n, double* keys, int* c1, void* c2, detclock* clock);
void sort_dbl_asc_with_8_int_8(int64_t n, double* keys, void* c1, int* c2, void* c3,
                               detclock* clock);
void sort_dbl_asc_with_int_int_dbl(int64_t n, double* keys, int* c1, int* c2, double* c3,
                                   detclock* clock);
void sort_dbl_desc_with_int(int64_t n, double* keys, int* c1, detclock* clock);
void sort_dbl_desc_with_long(int64_t n, double* keys, int64_t* c1, detclock* clock);
void sort_dbl_desc_with_int_int(int64_t n, double* keys, int* c1, int* c2, detclock* clock);
void sort_dbl_desc_with_int_dbl(int64_t n, double* keys, int* c1, double* c2, detclock* clock);
void sort_dbl_desc_with_8_int(int64_t n, double* keys, void* c1, int* c2, detclock* clock);
void sort_dbl_desc_with_8_8(int64_t n, double* keys, void* c1, void* c2, detclock* clock);
void sort_dbl_desc_with_int_8_8_8(int64_t n, double* keys, int* c1, void* c2, void* c3, void* c4,
                                  detclock* clock);
void sort_dbl_desc_with_8_8_8_8(int64_t n, double* keys, void* c1, void* c2, void* c3, void* c4,
                                detclock* clock);

// Two-key sorts, ascending by the primary key, then by the secondary key.
void sort_int_int_asc_with_long(int64_t n, int* key1, int* key2, int64_t* c1, detclock* clock);
void sort_int_dbl_asc_with_int(int64_t n, int* key1, double* key2, int* c1, detclock* clock);
void sort_dbl_dbl_asc_with_int(int64_t n, double* key1, double* key2, int* c1, detclock* clock);
void sort_long_long_asc_with_8(int64_t n, int64_t* key1, int64_t* key2, void* c1, detclock* clock);

// Records of size bytes under cmp (negative, 0, positive: first before, level
// with, after the second). Records of 1, 2, 4 and 8 bytes move as whole values.
void sort_generic(void* base, int64_t n, size_t size, int (*cmp)(const void*, const void*),
                  detclock* clock);

// Binary search of positions lo..hi (both inclusive) of a table sorted under
// cmp, which receives the key first and an element second. The match reached
// first, or NULL; lo > hi calls nothing.
void* sort_bsearch(const void* key, const void* base, uint32_t lo, uint32_t hi, size_t size,
                   int (*cmp)(const void*, const void*));
// As sort_bsearch, giving the position with *status 0, or 0 with *status 1200
// when nothing matches. *status is written on every call.
int64_t sort_bsearch_index(const void* key, const void* base, uint32_t lo, uint32_t hi, size_t size,
                           int (*cmp)(const void*, const void*), int* status);

// Largest element; INT32_MIN / INT64_MIN for n <= 0. Charges n units when n > 0.
int arr_max_int(int64_t n, const int* a, detclock* clock);
int64_t arr_max_long(int64_t n, const int64_t* a, detclock* clock);

// A pseudo-random integer in 0..bound, advancing *state by two steps of the
// environment's 64-bit linear congruential generator. A bound of all ones
// (which the callers never pass) gives the 62-bit value unreduced.
uint64_t rand_bounded(uint64_t* state, uint64_t bound);
