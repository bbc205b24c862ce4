// Lifecycle of the pending-additions cache: creation on first use, emptying
// without applying, freeing with the problem, and the flush test.
#include <string.h>

#include "problem/lp_cache.h"
#include "problem/names.h"
#include "runtime/mem.h"

void lp_cache_clear(vrnenv* env, vrnlpcache* c) {
  if (c == nullptr) return;
  vrnallocator* a = env->allocator;
  mem_free_null(a, &c->obj);
  mem_free_null(a, &c->lb);
  mem_free_null(a, &c->ub);
  mem_free_null(a, &c->ctype);
  mem_free_null(a, &c->rhs);
  mem_free_null(a, &c->sense);
  mem_free_null(a, &c->rngval);
  mem_free_null(a, &c->trow);
  mem_free_null(a, &c->tcol);
  mem_free_null(a, &c->liststart);
  mem_free_null(a, &c->member);
  mem_free_null(a, &c->val);
  names_free(env, &c->colnames);
  names_free(env, &c->rownames);
  c->ncols = c->col_cap = c->nrows = c->row_cap = 0;
  c->nlists = c->list_cap = 0;
  c->nnz = c->nz_cap = 0;
  c->form = VRN_CACHE_NONE;
  c->first = -1;
  c->running = 0;
  c->empty = 1;
}

void cache_free(vrnenv* env, vrnlpcache** cache) {
  if (cache == nullptr || *cache == nullptr) return;
  lp_cache_clear(env, *cache);
  mem_free_null(env->allocator, cache);
}

int cache_create(vrnenv* env, vrnlpcache** cache, int32_t cols, int32_t rows) {
  cache_free(env, cache);
  auto* c = static_cast<vrnlpcache*>(mem_calloc(env->allocator, 1, sizeof(vrnlpcache)));
  if (c == nullptr) return 1001;
  c->snap_cols = cols;
  c->snap_rows = rows;
  c->empty = 1;
  c->first = -1;
  *cache = c;
  return 0;
}

vrnlpcache* cache_get(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  if (d->cache == nullptr && cache_create(env, &d->cache, d->cols, d->rows) != 0) return nullptr;
  return d->cache;
}

bool cache_holds(const vrnlp* lp) {
  const vrnlpcache* c = lp->data->cache;
  return c != nullptr && !c->empty;
}

bool cache_outgrown(const vrnlpcache* c) {
  if (c == nullptr || c->empty) return false;
  auto at_least_10 = [](int64_t v) { return v > 10 ? v : int64_t{10}; };
  return c->ncols > at_least_10(c->snap_cols) || c->nrows > at_least_10(c->snap_rows) ||
         c->nnz > at_least_10(c->snap_nz);
}

void cache_begin(const vrnlp* lp, vrnlpcache* c) {
  if (!c->empty) return;
  const vrnlpdata* d = lp->data;
  c->snap_cols = d->cols;
  c->snap_rows = d->rows;
  int64_t nz = 0;
  for (int32_t j = 0; j < d->cols; ++j) nz += d->matcnt[j];
  c->snap_nz = nz;
  c->empty = 0;
}

int64_t cache_grown_cap(int64_t cap, int64_t n, int64_t step, int64_t floor, int64_t limit) {
  int64_t next;
  if (cap == 0) {
    next = n < limit / 2 ? 2 * n : n;
    if (step > 0 && n < limit - step && n + step > next) next = n + step;
    if (next < floor) next = floor;
  } else {
    next = cap + n <= limit / 2 ? 2 * (cap + n) : limit;
  }
  return next < cap + n ? cap + n : next;
}

CacheMark cache_mark(const vrnlpcache* c) {
  return CacheMark{c->empty, c->ncols,   c->nrows, c->form,
                   c->nlists, c->first,  c->running, c->nnz,
                   c->colnames != nullptr, c->rownames != nullptr};
}

void cache_rollback(vrnenv* env, vrnlpcache* c, const CacheMark& m) {
  if (m.empty) {
    lp_cache_clear(env, c);
    return;
  }
  c->ncols = m.ncols;
  c->nrows = m.nrows;
  c->nnz = m.nnz;
  if (c->form == m.form || m.form == VRN_CACHE_NONE) {
    c->form = m.form;
    c->nlists = m.nlists;
    c->first = m.first;
    c->running = m.running;
  }
  if (!m.colnames) names_free(env, &c->colnames);
  if (!m.rownames) names_free(env, &c->rownames);
  if (c->colnames != nullptr) names_truncate(c->colnames, m.ncols);
  if (c->rownames != nullptr) names_truncate(c->rownames, m.nrows);
}
