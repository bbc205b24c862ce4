// Changes to rows and columns that are still pending: the change functions
// address them by problem index (stored count + position in the cache) and
// the edit is made in the cache, to be applied with the rest at the flush.
#include <string.h>

#include "problem/lp_cache.h"
#include "problem/names.h"
#include "runtime/mem.h"

namespace {

// Cache position of a pending column (row), or -1.
int32_t col_pos(const vrnlp* lp, int32_t col) {
  const vrnlpcache* c = lp->data->cache;
  if (c == nullptr || c->empty) return -1;
  const int64_t k = int64_t{col} - c->snap_cols;
  return k >= 0 && k < c->ncols ? static_cast<int32_t>(k) : -1;
}

int32_t row_pos(const vrnlp* lp, int32_t row) {
  const vrnlpcache* c = lp->data->cache;
  if (c == nullptr || c->empty) return -1;
  const int64_t k = int64_t{row} - c->snap_rows;
  return k >= 0 && k < c->nrows ? static_cast<int32_t>(k) : -1;
}

int32_t count_type(const vrnlp* lp, char type) {
  const vrnlpcache* c = lp->data->cache;
  if (c == nullptr || c->empty || c->ctype == nullptr) return 0;
  int32_t n = 0;
  for (int32_t k = 0; k < c->ncols; ++k) n += c->ctype[k] == type;
  return n;
}

// Renames pending entries; the store is made first when absent, with default
// names for every pending entry, numbered on from the stored count.
int change_names(vrnenv* env, vrnnames** store, int32_t cap, int letter, int32_t snapshot,
                 int32_t pending, int32_t count, const int32_t* idx, const char* const* names) {
  if (count <= 0) return 0;
  int* pos = static_cast<int*>(mem_malloc(env->allocator, sizeof(int) * count));
  if (pos == nullptr) return 1001;
  int rc = 0;
  for (int32_t k = 0; k < count && rc == 0; ++k) {
    pos[k] = idx[k] - snapshot;
    if (pos[k] < 0 || pos[k] >= pending) rc = 1200;
  }
  bool made = false;
  if (rc == 0 && *store == nullptr) {
    *store = names_create(env, cap, int64_t{19} * cap, letter, 0, &rc);
    if (*store != nullptr) {
      made = true;
      names_set_growth_mode(*store, 0);
      names_set_default_start(*store, snapshot);
      rc = names_add(env, *store, pending, nullptr);
    }
  }
  if (rc == 0) rc = names_change(env, *store, count, pos, names);
  if (rc != 0 && made) names_free(env, store);
  mem_free_null(env->allocator, &pos);
  return rc;
}

}  // namespace

int cache_set_bound(vrnenv* env, vrnlp* lp, int32_t col, char which, double value) {
  (void)env;
  const int32_t k = col_pos(lp, col);
  if (k < 0) return 1200;
  vrnlpcache* c = lp->data->cache;
  if (which == 'L' || which == 'B') c->lb[k] = value;
  if (which == 'U' || which == 'B') c->ub[k] = value;
  return 0;
}

int cache_set_obj(vrnenv* env, vrnlp* lp, int32_t col, double value) {
  (void)env;
  const int32_t k = col_pos(lp, col);
  if (k < 0) return 1200;
  lp->data->cache->obj[k] = value;
  return 0;
}

int cache_set_type(vrnenv* env, vrnlp* lp, int32_t col, char type) {
  const int32_t k = col_pos(lp, col);
  if (k < 0) return 1200;
  vrnlpcache* c = lp->data->cache;
  if (c->ctype == nullptr) {
    c->ctype = static_cast<char*>(mem_malloc(env->allocator, static_cast<size_t>(c->col_cap)));
    if (c->ctype == nullptr) return 1001;
    memset(c->ctype, 'C', static_cast<size_t>(c->ncols));
  }
  const char old = c->ctype[k];
  if ((old == 'S' || old == 'N') && (type == 'B' || type == 'C' || type == 'I')) c->lb[k] = 0.0;
  c->ctype[k] = type;
  return 0;
}

namespace {

// One pending row's entry of the given per-row array; 1200 for a row that is
// not pending.
template <typename T>
int set_pending_row(vrnlp* lp, int32_t row, T* vrnlpcache::*array, T value) {
  const int32_t k = row_pos(lp, row);
  if (k < 0) return 1200;
  (lp->data->cache->*array)[k] = value;
  return 0;
}

}  // namespace

int cache_set_rhs(vrnenv*, vrnlp* lp, int32_t row, double value) {
  return set_pending_row(lp, row, &vrnlpcache::rhs, value);
}

int cache_set_range(vrnenv*, vrnlp* lp, int32_t row, double value) {
  return set_pending_row(lp, row, &vrnlpcache::rngval, value);
}

int cache_set_sense(vrnenv*, vrnlp* lp, int32_t row, char sense) {
  return set_pending_row(lp, row, &vrnlpcache::sense, sense);
}

int cache_change_col_names(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* cols,
                           const char* const* names) {
  vrnlpcache* c = lp->data->cache;
  if (c == nullptr || c->empty) return count > 0 ? 1200 : 0;
  return change_names(env, &c->colnames, c->col_cap, 'x', c->snap_cols, c->ncols, count, cols,
                      names);
}

int cache_change_row_names(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows,
                           const char* const* names) {
  vrnlpcache* c = lp->data->cache;
  if (c == nullptr || c->empty) return count > 0 ? 1200 : 0;
  return change_names(env, &c->rownames, c->row_cap, 'c', c->snap_rows, c->nrows, count, rows,
                      names);
}

int32_t cache_num_int(const vrnlp* lp) { return count_type(lp, 'I'); }
int32_t cache_num_bin(const vrnlp* lp) { return count_type(lp, 'B'); }
int32_t cache_num_semicont(const vrnlp* lp) { return count_type(lp, 'S'); }
int32_t cache_num_semiint(const vrnlp* lp) { return count_type(lp, 'N'); }
