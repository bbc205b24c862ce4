// Growing the problem-assembly buffer, appending rows and merging repeated
// columns within rows. Capacities grow to floor(c * 1.2 + 100) so that n
// appends cost amortised constant time; a failed step leaves every array
// valid with its contents and the old capacity.
#include <string.h>

#include "formats/assembly.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "varno.h"

using namespace varno;

namespace {

template <class T>
bool realloc_array(vrnenv* env, T** p, int64_t count, int64_t old_count, bool zero_new) {
  uint64_t total = 0;
  if (!mem_size_add(&total, 1, sizeof(T), count)) return false;
  T* q = static_cast<T*>(mem_realloc(env->allocator, *p, static_cast<size_t>(count) * sizeof(T)));
  if (q == nullptr) return false;
  if (zero_new && count > old_count) {
    memset(q + old_count, 0, static_cast<size_t>(count - old_count) * sizeof(T));
  }
  *p = q;
  return true;
}

// Within positions [first, end) adds every repeated index into its first
// occurrence and removes the repeat, keeping order; the remaining entries
// move to start at target (never after first). mark is indexed by column and
// needs no initial contents. Returns the row's new length.
int64_t sparse_row_merge_duplicates(int32_t* idx, double* val, int64_t first, int64_t end,
                                    int64_t target, int64_t* mark, detclock* clock) {
  int64_t w = target;
  for (int64_t k = first; k < end; ++k) {
    const int32_t j = idx[k];
    const int64_t at = mark[j];
    if (at >= target && at < w && idx[at] == j) {
      val[at] += val[k];
    } else {
      mark[j] = w;
      idx[w] = j;
      val[w] = val[k];
      ++w;
    }
  }
  ticks_charge(clock, static_cast<uint64_t>(2 * (end - first)));
  return w - target;
}

}  // namespace

void readbuf_grow_rows(vrnenv* env, vrnreadbuf* b, int* status) {
  double next = static_cast<double>(b->rowcap) * 1.2 + 100.0;
  if (next > 2147483647.0) next = 2147483647.0;
  const int32_t cap = static_cast<int32_t>(next);
  if (cap <= b->rowcap) {
    *status = VRNERR_LIMITS_TOO_BIG;
    return;
  }
  const int32_t old = b->rowcap;
  bool ok = true;
  if (b->kind != kReadbufSos) {
    ok = realloc_array(env, &b->rhs, cap, old, false) && realloc_array(env, &b->senses, cap, old, false);
  }
  ok = ok && realloc_array(env, &b->begin, static_cast<int64_t>(cap) + 1, old + 1, false);
  if (ok && b->kind == kReadbufIndicators) {
    ok = realloc_array(env, &b->indcols, cap, old, false) &&
         realloc_array(env, &b->indtypes, cap, old, false) &&
         realloc_array(env, &b->second, cap, old, true);
  } else if (ok && b->kind == kReadbufSos) {
    ok = realloc_array(env, &b->sostypes, cap, old, false);
  } else if (ok) {
    ok = realloc_array(env, &b->priorities, cap, old, false) &&
         realloc_array(env, &b->weights, cap, old, false) &&
         realloc_array(env, &b->abstols, cap, old, false) &&
         realloc_array(env, &b->reltols, cap, old, false) &&
         realloc_array(env, &b->offsets, cap, old, false);
  }
  if (!ok) {
    *status = VRNERR_NO_MEMORY;
    return;
  }
  b->rowcap = cap;
  *status = 0;
}

void readbuf_grow_nonzeros(vrnenv* env, vrnreadbuf* b, int32_t** idx, double** val, int* status) {
  const double next = static_cast<double>(b->nzcap) * 1.2 + 100.0;
  const int64_t cap = next >= 9223372036854775807.0 ? INT64_MAX : static_cast<int64_t>(next);
  if (cap <= b->nzcap) {
    *status = VRNERR_LIMITS_TOO_BIG;
    return;
  }
  if (!realloc_array(env, &b->indices, cap, b->nzcap, false) ||
      !realloc_array(env, &b->values, cap, b->nzcap, false)) {
    *status = VRNERR_NO_MEMORY;
    return;
  }
  b->nzcap = cap;
  if (idx != nullptr) *idx = b->indices + b->nnz;
  if (val != nullptr) *val = b->values + b->nnz;
  *status = 0;
}

int readbuf_add_row(vrnenv* env, vrnreadbuf* b, const char* name, int64_t n, const int32_t* idx,
                    const double* val, char sense, double rhs) {
  const char* names[1] = {name};
  if (const int rc = names_add(env, b->names, 1, names); rc != 0) return rc;
  int status = 0;
  while (b->nnz + n >= b->nzcap) {
    readbuf_grow_nonzeros(env, b, nullptr, nullptr, &status);
    if (status != 0) return status;
  }
  if (n > 0) {
    memcpy(b->indices + b->nnz, idx, static_cast<size_t>(n) * sizeof(int32_t));
    memcpy(b->values + b->nnz, val, static_cast<size_t>(n) * sizeof(double));
  }
  b->nnz += n;
  if (b->rows == b->rowcap) {
    readbuf_grow_rows(env, b, &status);
    if (status != 0) return status;
  }
  if (b->kind == kReadbufSos) {
    b->sostypes[b->rows] = sense;
  } else {
    b->senses[b->rows] = sense;
    b->rhs[b->rows] = rhs;
  }
  if (b->kind == kReadbufRows) {
    b->priorities[b->rows] = 0;
    b->weights[b->rows] = 1.0;
    b->abstols[b->rows] = 0.0;
    b->reltols[b->rows] = 0.0;
    b->offsets[b->rows] = 0.0;
  } else if (b->kind == kReadbufIndicators) {
    b->indcols[b->rows] = -1;
    b->indtypes[b->rows] = 1;
    b->second[b->rows] = 0.0;
  }
  b->begin[b->rows + 1] = b->nnz;
  ++b->rows;
  return 0;
}

int readbuf_merge_duplicates(vrnenv* env, vrnreadbuf* b, int ncols) {
  if (b == nullptr || b->rows <= 0) return 0;
  const size_t n = static_cast<size_t>(ncols < 0 ? 0 : ncols) + 1;
  vrnallocator* alloc = env != nullptr ? env->allocator : mem_default_allocator;
  int64_t* mark = static_cast<int64_t*>(mem_malloc(alloc, n * sizeof(int64_t)));
  if (mark == nullptr) return VRNERR_NO_MEMORY;
  detclock* clock = lp_ticks(env);
  int64_t w = 0;
  for (int32_t r = 0; r < b->rows; ++r) {
    const int64_t first = b->begin[r];
    const int64_t end = b->begin[r + 1];
    const int64_t len = sparse_row_merge_duplicates(b->indices, b->values, first, end, w, mark, clock);
    b->begin[r] = w;
    w += len;
  }
  b->begin[b->rows] = w;
  b->nnz = w;
  mem_free_null(alloc, &mark);
  ticks_charge(clock, 2 * static_cast<uint64_t>(b->rows));
  return 0;
}
