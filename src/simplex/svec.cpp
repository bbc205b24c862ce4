// The sparse vector types of the factor's solves.
#include "simplex/svec.h"

#include <math.h>
#include <string.h>

#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

int svec_alloc(vrnenv* env, vrnsvec* v, int32_t n) {
  v->length = 0;
  const size_t count = n > 0 ? static_cast<size_t>(n) : 1;
  v->indices = static_cast<int32_t*>(mem_malloc(env->allocator, count * sizeof(int32_t)));
  v->values = static_cast<double*>(mem_malloc(env->allocator, count * sizeof(double)));
  if (n < 0 || v->indices == nullptr || v->values == nullptr) {
    svec_free(env, v);
    return 1001;
  }
  return 0;
}

void svec_free(vrnenv* env, vrnsvec* v) {
  mem_free_null(env->allocator, &v->indices);
  mem_free_null(env->allocator, &v->values);
  v->length = 0;
}

double svec_max_abs(const vrnsvec* v, detclock* clock) {
  double big = 0.0;
  for (int32_t i = 0; i < v->length; ++i) {
    const double a = fabs(v->values[i]);
    if (a > big) big = a;
  }
  ticks_charge(clock, static_cast<uint64_t>(v->length > 0 ? v->length : 0));
  return big;
}

void idxvec_clear(vrnidxvec* v, detclock* clock) {
  if (v->count < 0 || 3 * static_cast<int64_t>(v->count) >= v->dimension) {
    memset(v->values, 0, sizeof(double) * static_cast<size_t>(v->dimension));
    ticks_charge(clock, static_cast<uint64_t>(v->dimension / 2));
  } else {
    for (int32_t i = 0; i < v->count; ++i) v->values[v->indices[i]] = 0.0;
    ticks_charge(clock, static_cast<uint64_t>(v->count));
  }
  v->count = 0;
}
