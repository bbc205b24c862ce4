// Pending coefficients: lists of the coefficients of consecutive new rows or
// columns, and (row, column, value) triplets that may name any position. A
// cache holds one form at a time; lists that do not continue the block held,
// or meet triplets, turn the cache into triplets first.
#include <string.h>

#include "params/params.h"
#include "problem/lp_cache.h"
#include "runtime/mem.h"

namespace {

constexpr int64_t kListLimit = 2100000000;
constexpr int64_t kEntryLimit = INT64_MAX / 32;

int64_t entry_step(vrnenv* env) {
  int64_t step = -1;
  param_get_long(env, 1048, &step);
  return step < 0 ? 500 : step;
}

// Room for e more list members and n more lists.
int grow_lists(vrnenv* env, vrnlpcache* c, int param, int32_t n, int64_t e) {
  if (c->nz_cap - c->nnz < e) {
    const int64_t want = cache_grown_cap(c->nz_cap, e, entry_step(env), 500, kEntryLimit);
    if (want > kEntryLimit) return 1001;
    // Both arrays are resized before the capacity changes; a block already
    // enlarged is merely larger than it needs to be.
    if (cache_resize(env, &c->member, want) != 0 || cache_resize(env, &c->val, want) != 0) return 1001;
    c->nz_cap = want;
  }
  if (c->list_cap - c->nlists < n) {
    int32_t step = -1;
    param_get_int(env, param, &step);
    const int64_t want = cache_grown_cap(c->list_cap, n, step, 100, kListLimit);
    if (want > kListLimit) return 1001;
    if (cache_resize(env, &c->liststart, want) != 0) return 1001;
    c->list_cap = static_cast<int32_t>(want);
  }
  return 0;
}

// Room for n more triplets.
int grow_triplets(vrnenv* env, vrnlpcache* c, int64_t n) {
  if (c->nz_cap - c->nnz >= n) return 0;
  const int64_t want = cache_grown_cap(c->nz_cap, n, entry_step(env), 500, kEntryLimit);
  if (want > kEntryLimit) return 1001;
  if (cache_resize(env, &c->trow, want) != 0 || cache_resize(env, &c->tcol, want) != 0 ||
      cache_resize(env, &c->val, want) != 0) {
    return 1001;
  }
  c->nz_cap = want;
  return 0;
}

// Expands the lists held into triplets; the values stay where they are.
int to_triplets(vrnenv* env, vrnlpcache* c) {
  const int64_t cap = c->nz_cap > 0 ? c->nz_cap : 1;
  auto* rows = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * cap));
  auto* cols = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * cap));
  if (rows == nullptr || cols == nullptr) {
    mem_free_null(env->allocator, &rows);
    mem_free_null(env->allocator, &cols);
    return 1001;
  }
  const bool by_rows = c->form == VRN_CACHE_ROWLISTS;
  for (int32_t l = 0; l < c->nlists; ++l) {
    const int64_t end = l + 1 < c->nlists ? c->liststart[l + 1] : c->nnz;
    for (int64_t p = c->liststart[l]; p < end; ++p) {
      rows[p] = by_rows ? c->first + l : c->member[p];
      cols[p] = by_rows ? c->member[p] : c->first + l;
    }
  }
  mem_free_null(env->allocator, &c->liststart);
  mem_free_null(env->allocator, &c->member);
  c->trow = rows;
  c->tcol = cols;
  c->form = VRN_CACHE_TRIPLETS;
  c->nlists = c->list_cap = 0;
  c->running = 0;
  c->first = -1;
  return 0;
}

int append_triplets(vrnenv* env, vrnlpcache* c, int64_t n, const int32_t* rows,
                    const int32_t* cols, const double* vals) {
  if (int rc = grow_triplets(env, c, n)) return rc;
  memcpy(c->trow + c->nnz, rows, sizeof(int32_t) * static_cast<size_t>(n));
  memcpy(c->tcol + c->nnz, cols, sizeof(int32_t) * static_cast<size_t>(n));
  memcpy(c->val + c->nnz, vals, sizeof(double) * static_cast<size_t>(n));
  c->nnz += n;
  return 0;
}

int new_list_nzs(vrnenv* env, vrnlp* lp, int32_t form, int param, int32_t first, int32_t nlists,
                 int64_t nnz, const int64_t* beg, const int32_t* ind, const double* val) {
  if (beg == nullptr || ind == nullptr || val == nullptr || nlists <= 0) return 0;
  vrnlpcache* c = cache_get(env, lp);
  if (c == nullptr) return 1001;
  const int32_t was_empty = c->empty;
  cache_begin(lp, c);
  const int64_t e = nnz - beg[0];
  if (c->form == VRN_CACHE_NONE) c->form = form;
  const bool continues = c->form == form && (c->running <= 0 || c->running == first);
  int rc = 0;
  if (!continues) {
    // The block cannot join the lists held: everything becomes triplets.
    if (c->form != VRN_CACHE_TRIPLETS) rc = to_triplets(env, c);
    if (rc == 0) rc = grow_triplets(env, c, e);
    if (rc == 0) {
      const bool by_rows = form == VRN_CACHE_ROWLISTS;
      int64_t at = c->nnz;
      for (int32_t l = 0; l < nlists; ++l) {
        const int64_t end = l + 1 < nlists ? beg[l + 1] : nnz;
        for (int64_t p = beg[l]; p < end; ++p, ++at) {
          c->trow[at] = by_rows ? first + l : ind[p];
          c->tcol[at] = by_rows ? ind[p] : first + l;
          c->val[at] = val[p];
        }
      }
      c->nnz = at;
    }
  } else {
    rc = grow_lists(env, c, param, nlists, e);
    if (rc == 0) {
      for (int32_t l = 0; l < nlists; ++l) {
        const int64_t end = l + 1 < nlists ? beg[l + 1] : nnz;
        c->liststart[c->nlists + l] = c->nnz;
        for (int64_t p = beg[l]; p < end; ++p, ++c->nnz) {
          c->member[c->nnz] = ind[p];
          c->val[c->nnz] = val[p];
        }
      }
      c->nlists += nlists;
      if (c->first < 0) c->first = first;
      c->running += nlists;
    }
  }
  if (rc != 0 && was_empty && c->nnz == 0 && c->ncols == 0 && c->nrows == 0) {
    lp_cache_clear(env, c);
  }
  return rc;
}

}  // namespace

int cache_new_row_nzs(vrnenv* env, vrnlp* lp, int32_t first, int32_t nlists, int64_t nnz,
                      const int64_t* beg, const int32_t* ind, const double* val) {
  return new_list_nzs(env, lp, VRN_CACHE_ROWLISTS, 1046, first, nlists, nnz, beg, ind, val);
}

int cache_new_col_nzs(vrnenv* env, vrnlp* lp, int32_t first, int32_t nlists, int64_t nnz,
                      const int64_t* beg, const int32_t* ind, const double* val) {
  return new_list_nzs(env, lp, VRN_CACHE_COLLISTS, 1047, first, nlists, nnz, beg, ind, val);
}

int cache_new_nzs_by_nz(vrnenv* env, vrnlp* lp, int64_t count, const int32_t* rows,
                        const int32_t* cols, const double* vals) {
  if (count <= 0) return 0;
  if (rows == nullptr || cols == nullptr || vals == nullptr) return 1004;
  vrnlpcache* c = cache_get(env, lp);
  if (c == nullptr) return 1001;
  const int32_t was_empty = c->empty;
  cache_begin(lp, c);
  int rc = 0;
  if (c->form == VRN_CACHE_ROWLISTS || c->form == VRN_CACHE_COLLISTS) rc = to_triplets(env, c);
  if (rc == 0) {
    c->form = VRN_CACHE_TRIPLETS;
    rc = append_triplets(env, c, count, rows, cols, vals);
  }
  if (rc != 0 && was_empty && c->nnz == 0 && c->ncols == 0 && c->nrows == 0) {
    lp_cache_clear(env, c);
  }
  return rc;
}
