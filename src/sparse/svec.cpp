// Packed sparse vectors: layout, lifecycle and the kernels that walk their
// entries. The indexed sparse axpy is a plain loop (no BLAS here has one).
#include <math.h>
#include <string.h>

#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "sparse/sparse.h"

namespace {

constexpr int64_t kMaxElems = INT64_C(1) << 58;  // keeps 16 n and its rounding in int64

int64_t round16_svec(int64_t bytes) { return (bytes + 15) & ~int64_t{15}; }

uint64_t units_svec(int64_t n) { return static_cast<uint64_t>(n > 0 ? n : 0); }

}  // namespace

int64_t svec_buffer_size(int64_t n) {
  if (n < 0 || n > kMaxElems) return -1;
  return round16_svec(4 * n) + round16_svec(8 * n);
}

int64_t svec_ext_buffer_size(int64_t n) {
  if (n < 0 || n > kMaxElems) return -1;
  return round16_svec(4 * n) + 16 * n;
}

void svec_init_on_buffer(vrnsvec* v, void* buffer, int64_t n) {
  char* b = static_cast<char*>(buffer);
  v->indices = reinterpret_cast<int32_t*>(b);
  v->values = b != nullptr ? reinterpret_cast<double*>(b + round16_svec(4 * n)) : nullptr;
  v->length = 0;
}

void svec_ext_init_on_buffer(vrnsvecx* v, void* buffer, int64_t n) {
  char* b = static_cast<char*>(buffer);
  v->indices = reinterpret_cast<int32_t*>(b);
  v->values = b != nullptr ? reinterpret_cast<long double*>(b + round16_svec(4 * n)) : nullptr;
  v->length = 0;
}

int svec_alloc(vrnenv* env, vrnsvec* v, int64_t n) {
  v->length = 0;
  v->indices = nullptr;
  v->values = nullptr;
  if (n < 0 || n > kMaxElems) return 1001;
  vrnallocator* a = env->allocator;
  const size_t vbytes = static_cast<size_t>(n > 0 ? round16_svec(8 * n) : 1);
  const size_t ibytes = static_cast<size_t>(n > 0 ? round16_svec(4 * n) : 1);
  v->values = static_cast<double*>(mem_malloc(a, vbytes));
  if (v->values != nullptr) v->indices = static_cast<int32_t*>(mem_malloc(a, ibytes));
  if (v->indices == nullptr) {
    mem_free_null(a, &v->values);
    return 1001;
  }
  return 0;
}

void svec_free(vrnenv* env, vrnsvec* v) {
  if (v == nullptr) return;
  mem_free_null(env->allocator, &v->values);
  mem_free_null(env->allocator, &v->indices);
  v->length = 0;
}

void svec_set_unit(vrnsvec* v, int32_t i) {
  v->indices[0] = i;
  v->values[0] = 1.0;
  v->length = 1;
}

void svec_remove_at(vrnsvec* v, int32_t p) {
  const int32_t last = --v->length;
  v->indices[p] = v->indices[last];
  v->values[p] = v->values[last];
}

void svec_copy(vrnsvec* dst, const vrnsvec* src, detclock* ticks) {
  const int32_t n = src->length;
  if (n > 0) {
    memmove(dst->indices, src->indices, sizeof(int32_t) * static_cast<size_t>(n));
    memmove(dst->values, src->values, sizeof(double) * static_cast<size_t>(n));
  }
  dst->length = n;
  ticks_charge(ticks, 3 * units_svec(n));
}

void svec_add_to_dense(double* y, const vrnsvec* v, detclock* ticks) {
  const int32_t n = v->length;
  for (int32_t k = 0; k < n; ++k) y[v->indices[k]] += v->values[k];
  ticks_charge(ticks, 3 * units_svec(n));
}

void svec_axpy_to_dense(double* y, const vrnsvec* v, detclock* ticks, double a) {
  const int32_t n = v->length;
  if (n <= 0) return;
  for (int32_t k = 0; k < n; ++k) y[v->indices[k]] += a * v->values[k];
  ticks_charge(ticks, 3 * units_svec(n));
}

void svec_axpy_to_dense_ext(long double* y, const vrnsvec* v, detclock* ticks, double a) {
  const int32_t n = v->length;
  const long double la = a;
  for (int32_t k = 0; k < n; ++k) y[v->indices[k]] += la * static_cast<long double>(v->values[k]);
  ticks_charge(ticks, 3 * units_svec(n));
}

void svec_scatter_to_dense(double* y, const vrnsvec* v, detclock* ticks) {
  const int32_t n = v->length;
  for (int32_t k = 0; k < n; ++k) y[v->indices[k]] = v->values[k];
  ticks_charge(ticks, 3 * units_svec(n));
}

double svec_dot_dense(const vrnsvec* v, const double* y, detclock* ticks) {
  const int32_t n = v->length;
  double s = 0.0;
  for (int32_t k = 0; k < n; ++k) s += v->values[k] * y[v->indices[k]];
  ticks_charge(ticks, 3 * units_svec(n));
  return s;
}

double svec_sumsq(const vrnsvec* v, detclock* ticks) {
  const int32_t n = v->length;
  double s = 0.0;
  for (int32_t k = 0; k < n; ++k) s += v->values[k] * v->values[k];
  ticks_charge(ticks, units_svec(n));
  return s;
}

double svec_max_abs(const vrnsvec* v, detclock* ticks) {
  const int32_t n = v->length;
  double best = 0.0;
  for (int32_t k = 0; k < n; ++k) {
    const double a = fabs(v->values[k]);
    if (a > best) best = a;
  }
  ticks_charge(ticks, units_svec(n));
  return best;
}

double svec_max_abs_ext(const vrnsvecx* v, detclock* ticks) {
  const int32_t n = v->length;
  double best = 0.0;
  for (int32_t k = 0; k < n; ++k) {
    const double a = static_cast<double>(fabsl(v->values[k]));
    if (a > best) best = a;
  }
  ticks_charge(ticks, units_svec(n));
  return best;
}

void svec_scale(vrnsvec* v, detclock* ticks, double a) {
  const int32_t n = v->length;
  for (int32_t k = 0; k < n; ++k) v->values[k] *= a;
  ticks_charge(ticks, units_svec(n));
}

int32_t svec_max_index(const vrnsvec* v, detclock* ticks) {
  const int32_t n = v->length;
  int32_t best = -1;
  for (int32_t k = 0; k < n; ++k) {
    if (v->indices[k] > best) best = v->indices[k];
  }
  ticks_charge(ticks, units_svec(n));
  return best;
}

double svec_drop_small(vrnsvec* v, double* minout, detclock* ticks, double tol) {
  const int32_t n = v->length;
  double largest = 0.0;
  double smallest = 1e75;
  int32_t kept = 0;
  for (int32_t k = 0; k < n; ++k) {
    const double a = fabs(v->values[k]);
    if (!(a > tol)) continue;
    v->indices[kept] = v->indices[k];
    v->values[kept] = v->values[k];
    ++kept;
    if (a > largest) largest = a;
    if (a < smallest) smallest = a;
  }
  v->length = kept;
  if (minout != nullptr) *minout = smallest;
  ticks_charge(ticks, units_svec(n) + 4 * units_svec(kept));
  return largest;
}

void svec_delete_index_range(vrnsvec* v, int32_t lo, int32_t hi, detclock* ticks) {
  const int32_t n = v->length;
  const int32_t width = hi - lo + 1;
  int32_t kept = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = v->indices[k];
    if (i >= lo && i <= hi) continue;
    v->indices[kept] = i > hi ? i - width : i;
    v->values[kept] = v->values[k];
    ++kept;
  }
  v->length = kept;
  ticks_charge(ticks, units_svec(n) + 4 * units_svec(kept));
}

void svec_renumber(vrnsvec* v, const int32_t* deleted, const int32_t* newnum, detclock* ticks) {
  const int32_t n = v->length;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = v->indices[k];
    v->indices[k] = deleted[i] == -1 ? -1 : newnum[i];
  }
  int32_t kept = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (v->indices[k] == -1) continue;
    v->indices[kept] = v->indices[k];
    v->values[kept] = v->values[k];
    ++kept;
  }
  v->length = kept;
  ticks_charge(ticks, 4 * units_svec(n) + 4 * units_svec(kept));
}
