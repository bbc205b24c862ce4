// Creating, emptying, freeing and handing over the problem-assembly buffer.
#include <string.h>

#include "formats/assembly.h"
#include "problem/names.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "varno.h"

using namespace varno;

namespace {

// count elements of width bytes, as one checked size; a size of 0 is
// allocated as one byte so that an empty array is still a live block.
template <class T>
bool alloc_array(vrnenv* env, T** out, int64_t count, bool zero) {
  uint64_t total = 0;
  if (count < 0 || !mem_size_add(&total, 1, sizeof(T), count)) return false;
  const size_t bytes = static_cast<size_t>(count) * sizeof(T);
  *out = static_cast<T*>(zero ? mem_calloc(env->allocator, bytes == 0 ? 1 : bytes, 1)
                              : mem_malloc(env->allocator, bytes == 0 ? 1 : bytes));
  return *out != nullptr;
}

void free_arrays(vrnenv* env, vrnreadbuf* b) {
  vrnallocator* a = env->allocator;
  mem_free_null(a, &b->begin);
  mem_free_null(a, &b->indices);
  mem_free_null(a, &b->values);
  mem_free_null(a, &b->senses);
  mem_free_null(a, &b->rhs);
  mem_free_null(a, &b->indcols);
  mem_free_null(a, &b->indtypes);
  mem_free_null(a, &b->second);
  mem_free_null(a, &b->sostypes);
  mem_free_null(a, &b->priorities);
  mem_free_null(a, &b->weights);
  mem_free_null(a, &b->abstols);
  mem_free_null(a, &b->reltols);
  mem_free_null(a, &b->offsets);
  names_free(env, &b->names);
}

}  // namespace

vrnreadbuf* readbuf_create(vrnenv* env, int rowcap, int64_t nzcap, int letter, int kind,
                           int* status) {
  if (rowcap < 1) rowcap = 1;
  if (nzcap < 1) nzcap = 1;
  vrnreadbuf* b = static_cast<vrnreadbuf*>(mem_calloc(env->allocator, 1, sizeof(vrnreadbuf)));
  if (b == nullptr) {
    *status = VRNERR_NO_MEMORY;
    return nullptr;
  }
  b->kind = kind;
  int rc = VRNERR_NO_MEMORY;
  bool ok = true;
  if (kind != kReadbufSos) {
    ok = alloc_array(env, &b->rhs, rowcap, false) && alloc_array(env, &b->senses, rowcap, false);
  }
  ok = ok && alloc_array(env, &b->begin, static_cast<int64_t>(rowcap) + 1, false);
  if (ok) b->begin[0] = b->begin[1] = 0;
  ok = ok && alloc_array(env, &b->indices, nzcap, false) && alloc_array(env, &b->values, nzcap, false);
  if (ok) {
    b->rowcap = rowcap;
    b->nzcap = nzcap;
    int nrc = 0;
    const int64_t bytes = 19 * static_cast<int64_t>(rowcap);
    b->names = names_create(env, rowcap, bytes, letter, 0, &nrc);
    if (b->names == nullptr) {
      ok = false;
      rc = nrc;
    } else {
      names_set_growth_step(b->names, 30000);
      names_set_byte_step(b->names, 570000);
      names_set_growth_mode(b->names, 0);
    }
  }
  if (ok && kind == kReadbufIndicators) {
    ok = alloc_array(env, &b->indtypes, rowcap, false) &&
         alloc_array(env, &b->second, rowcap, true) && alloc_array(env, &b->indcols, rowcap, false);
  } else if (ok && kind == kReadbufSos) {
    ok = alloc_array(env, &b->sostypes, rowcap, false);
  } else if (ok) {
    ok = alloc_array(env, &b->priorities, rowcap, false) &&
         alloc_array(env, &b->weights, rowcap, false) &&
         alloc_array(env, &b->abstols, rowcap, false) &&
         alloc_array(env, &b->reltols, rowcap, false) &&
         alloc_array(env, &b->offsets, rowcap, false);
  }
  if (!ok) {
    free_arrays(env, b);
    mem_free_null(env->allocator, &b);
    *status = rc;
    return nullptr;
  }
  *status = 0;
  return b;
}

void readbuf_free(vrnenv* env, vrnreadbuf** buf) {
  if (buf == nullptr || *buf == nullptr) return;
  free_arrays(env, *buf);
  mem_free_null(env->allocator, buf);
}

void readbuf_reset(vrnreadbuf* buf) {
  if (buf == nullptr) return;
  buf->rows = 0;
  buf->nnz = 0;
  buf->begin[0] = buf->begin[1] = 0;
  buf->multiobj = 0;
  names_clear(buf->names);
}

void readbuf_take_arrays(vrnenv* env, vrnreadbuf** buf, int32_t* rows, int64_t* nnz,
                         int64_t** begin, int32_t** indices, double** values, char** senses,
                         double** rhs, int32_t** indcols, int32_t** indtypes, double** second,
                         char** sostypes, vrnnames** names, int32_t* rowcap, int64_t* nzcap) {
  if (buf == nullptr || *buf == nullptr) return;
  vrnreadbuf* b = *buf;
  auto give = [](auto* out, auto*& field) {
    if (out != nullptr) {
      *out = field;
      field = nullptr;
    }
  };
  if (rows != nullptr) *rows = b->rows;
  if (nnz != nullptr) *nnz = b->nnz;
  give(begin, b->begin);
  give(indices, b->indices);
  give(values, b->values);
  if (b->kind != kReadbufSos) {
    give(senses, b->senses);
    give(rhs, b->rhs);
  }
  if (b->kind == kReadbufIndicators) {
    give(indcols, b->indcols);
    give(indtypes, b->indtypes);
    give(second, b->second);
  }
  if (b->kind == kReadbufSos) give(sostypes, b->sostypes);
  give(names, b->names);
  if (rowcap != nullptr) *rowcap = b->rowcap;
  if (nzcap != nullptr) *nzcap = b->nzcap;
  readbuf_free(env, buf);
}
