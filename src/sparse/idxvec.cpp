// Indexed dense vectors. Each kernel decides once, at entry, whether to walk
// the listed positions or sweep the whole array: an unknown pattern (count
// -1) is always swept; otherwise the list is walked while it is short
// against the dimension, by the threshold each kernel names. The divisions
// are integer divisions, so the thresholds are exact in int arithmetic.
#include <math.h>
#include <string.h>

#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "sparse/sparse.h"

namespace {

uint64_t units(int64_t n) { return static_cast<uint64_t>(n > 0 ? n : 0); }

int64_t round16_idxvec(int64_t bytes) { return (bytes + 15) & ~int64_t{15}; }

// The thresholds: listed count against a third (or half) of the dimension.
bool sparse_third(const vrnidxvec* v) { return v->count >= 0 && v->count < v->dimension / 3; }
bool sparse_half_lt(const vrnidxvec* v) {
  return v->count >= 0 && v->count / 2 < v->dimension / 3;
}
bool sparse_half_le(const vrnidxvec* v) {
  return v->count >= 0 && v->count / 2 <= v->dimension / 3;
}

}  // namespace

int64_t idxvec_buffer_size(int64_t n) { return svec_buffer_size(n); }

void idxvec_init_on_buffer(vrnidxvec* v, void* buffer, int32_t n) {
  char* b = static_cast<char*>(buffer);
  v->dimension = n;
  v->indices = reinterpret_cast<int32_t*>(b);
  v->values =
      b != nullptr ? reinterpret_cast<double*>(b + round16_idxvec(4 * int64_t{n})) : nullptr;
  v->count = -1;
}

int idxvec_alloc(vrnenv* env, vrnidxvec* v, int32_t n) {
  v->dimension = 0;
  v->count = 0;
  v->indices = nullptr;
  v->values = nullptr;
  if (n < 0) return 1001;
  vrnallocator* a = env->allocator;
  const size_t count = static_cast<size_t>(n > 0 ? n : 1);
  const size_t ibytes = n > 0 ? static_cast<size_t>(round16_idxvec(4 * int64_t{n})) : 1;
  v->indices = static_cast<int32_t*>(mem_malloc(a, ibytes));
  if (v->indices != nullptr) v->values = static_cast<double*>(mem_calloc(a, count, sizeof(double)));
  if (v->values == nullptr) {
    mem_free_null(a, &v->indices);
    return 1001;
  }
  v->dimension = n;
  return 0;
}

void idxvec_free(vrnenv* env, vrnidxvec* v) {
  mem_free_null(env->allocator, &v->indices);
  mem_free_null(env->allocator, &v->values);
  v->dimension = 0;
  v->count = 0;
}

void idxvec_clear(vrnidxvec* v, detclock* ticks) {
  if (v->count == 0) return;
  if (sparse_third(v)) {
    for (int32_t k = 0; k < v->count; ++k) v->values[v->indices[k]] = 0.0;
    ticks_charge(ticks, 2 * units(v->count));
  } else {
    if (v->dimension > 0) memset(v->values, 0, sizeof(double) * static_cast<size_t>(v->dimension));
    ticks_charge(ticks, units(v->dimension));
  }
  v->count = 0;
}

void idxvec_rebuild_index(vrnidxvec* v, detclock* ticks) {
  int32_t count = 0;
  for (int32_t j = 0; j < v->dimension; ++j) {
    // -0.0 compares equal to 0.0, a NaN compares unequal: exactly the rule.
    if (v->values[j] != 0.0) v->indices[count++] = j;
  }
  v->count = count;
  ticks_charge(ticks, units(v->dimension) + units(count));
}

int32_t idxvec_partition_marked(vrnidxvec* v, const int32_t* mark, detclock* ticks) {
  int32_t front = 0;
  int32_t back = v->count - 1;
  int64_t examined = 0;
  for (;;) {
    while (front <= back && mark[v->indices[front]] != 0) ++front, ++examined;
    while (back > front && mark[v->indices[back]] == 0) --back, ++examined;
    if (front >= back) break;
    const int32_t t = v->indices[front];
    v->indices[front++] = v->indices[back];
    v->indices[back--] = t;
    examined += 2;
  }
  ticks_charge(ticks, 2 * units(examined));
  return front;
}

double idxvec_sumsq(const vrnidxvec* v, detclock* ticks) {
  double s = 0.0;
  if (sparse_half_lt(v)) {
    for (int32_t k = 0; k < v->count; ++k) {
      const double x = v->values[v->indices[k]];
      s += x * x;
    }
    ticks_charge(ticks, 2 * units(v->count));
  } else {
    for (int32_t j = 0; j < v->dimension; ++j) s += v->values[j] * v->values[j];
    ticks_charge(ticks, units(v->dimension));
  }
  return s;
}

double idxvec_max_abs(const vrnidxvec* v, detclock* ticks) {
  double best = 0.0;
  if (v->count >= 0 && v->count <= v->dimension / 2) {
    for (int32_t k = 0; k < v->count; ++k) {
      const double a = fabs(v->values[v->indices[k]]);
      if (a > best) best = a;
    }
    ticks_charge(ticks, 2 * units(v->count));
  } else {
    for (int32_t j = 0; j < v->dimension; ++j) {
      const double a = fabs(v->values[j]);
      if (a > best) best = a;
    }
    ticks_charge(ticks, units(v->dimension));
  }
  return best;
}

void idxvec_axpy_to_dense(double* y, const vrnidxvec* v, detclock* ticks, double a) {
  if (sparse_half_lt(v)) {
    for (int32_t k = 0; k < v->count; ++k) {
      const int32_t j = v->indices[k];
      y[j] += a * v->values[j];
    }
    ticks_charge(ticks, 4 * units(v->count));
  } else {
    for (int32_t j = 0; j < v->dimension; ++j) y[j] += a * v->values[j];
    ticks_charge(ticks, 2 * units(v->dimension));
  }
}

void idxvec_add_to_dense(double* y, const vrnidxvec* v, detclock* ticks) {
  if (sparse_half_le(v)) {
    for (int32_t k = 0; k < v->count; ++k) {
      const int32_t j = v->indices[k];
      y[j] += v->values[j];
    }
    ticks_charge(ticks, 3 * units(v->count));
  } else {
    for (int32_t j = 0; j < v->dimension; ++j) y[j] += v->values[j];
    ticks_charge(ticks, 2 * units(v->dimension));
  }
}

void idxvec_add_abs_to_dense(double* y, const vrnidxvec* v, detclock* ticks) {
  if (sparse_half_le(v)) {
    for (int32_t k = 0; k < v->count; ++k) {
      const int32_t j = v->indices[k];
      y[j] += fabs(v->values[j]);
    }
    ticks_charge(ticks, 3 * units(v->count));
  } else {
    for (int32_t j = 0; j < v->dimension; ++j) y[j] += fabs(v->values[j]);
    ticks_charge(ticks, 2 * units(v->dimension));
  }
}

void idxvec_copy_to_dense(double* y, const vrnidxvec* v, detclock* ticks) {
  if (sparse_half_le(v)) {
    if (v->dimension > 0) memset(y, 0, sizeof(double) * static_cast<size_t>(v->dimension));
    for (int32_t k = 0; k < v->count; ++k) {
      const int32_t j = v->indices[k];
      y[j] = v->values[j];
    }
    ticks_charge(ticks, units(v->dimension) + 3 * units(v->count));
  } else {
    if (v->dimension > 0) memcpy(y, v->values, sizeof(double) * static_cast<size_t>(v->dimension));
    ticks_charge(ticks, 2 * units(v->dimension));
  }
}

void idxvec_scale(vrnidxvec* v, detclock* ticks, double a) {
  if (sparse_half_le(v)) {
    for (int32_t k = 0; k < v->count; ++k) v->values[v->indices[k]] *= a;
    ticks_charge(ticks, 2 * units(v->count));
  } else {
    for (int32_t j = 0; j < v->dimension; ++j) v->values[j] *= a;
    ticks_charge(ticks, units(v->dimension));
  }
}

double idxvec_dot_dense(const vrnidxvec* v, const double* y, detclock* ticks) {
  double s = 0.0;
  if (sparse_half_le(v)) {
    for (int32_t k = 0; k < v->count; ++k) {
      const int32_t j = v->indices[k];
      s += v->values[j] * y[j];
    }
    ticks_charge(ticks, 3 * units(v->count));
  } else {
    for (int32_t j = 0; j < v->dimension; ++j) s += v->values[j] * y[j];
    ticks_charge(ticks, 2 * units(v->dimension));
  }
  return s;
}
