// Sparse vector types the basis factor's solves take and return: the packed
// sparse vector (indices and values side by side) and the indexed dense
// vector (values dense by index, the nonzeros listed).
#pragma once

#include <stdint.h>

struct vrnenv;
struct detclock;

// Packed sparse vector: entries 0 .. length-1; the capacity is the caller's.
struct vrnsvec {
  int32_t length;
  int32_t* indices;
  double* values;
};

// Indexed dense vector: values dense over 0 .. dimension-1; count nonzeros
// listed in indices, or -1 when they are not listed.
struct vrnidxvec {
  int32_t dimension;
  int32_t count;
  int32_t* indices;
  double* values;
};

// Allocates n indices and n values, length 0. 0, or 1001 with both arrays
// freed and the length 0.
int svec_alloc(vrnenv* env, vrnsvec* v, int32_t n);
// Frees both arrays (NULL ones are ignored), length 0.
void svec_free(vrnenv* env, vrnsvec* v);
inline void svec_clear(vrnsvec* v) { v->length = 0; }
// Largest magnitude among the values (0 for an empty vector); charges the length.
double svec_max_abs(const vrnsvec* v, detclock* clock);
// Zeroes the values (all of them when the count is -1 or at least a third of
// the dimension, else the listed ones) and sets the count to 0.
void idxvec_clear(vrnidxvec* v, detclock* clock);
