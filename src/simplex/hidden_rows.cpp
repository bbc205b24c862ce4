// Hidden rows: the record, hiding periods, queries and upkeep. Inside a
// period the entries of structural column j are ordered
//   [begin, private end)   entries of visible rows
//   [private end, own end) entries of hidden rows
// with own end = begin + own count; the problem data reads the private
// counts (and ends), the record keeps the own ones.
#include "simplex/hidden_rows.h"

#include <assert.h>
#include <string.h>

#include <type_traits>

#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/rowmat.h"
#include "simplex/spx_state.h"

namespace {

vrnhiddenrows* record(const vrnlp* lp) { return lp->data->hidden; }

int32_t* int_array(vrnenv* env, int64_t n, int fill) {
  auto* p = static_cast<int32_t*>(spx_alloc_array(env, sizeof(int32_t), n, fill == 0));
  if (p != nullptr && fill != 0) {
    for (int64_t k = 0; k < n; ++k) p[k] = fill;
  }
  return p;
}

// Columns and rows the per-column and per-row arrays must cover: the
// problem's, with pending additions.
int32_t column_need(const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  const int32_t pending = lp_num_cols(lp) - d->cols;
  return d->icols + (pending > 0 ? pending : 0);
}
int32_t row_need(const vrnlp* lp) {
  const int32_t r = lp_num_rows(lp);
  return r > lp->data->rows ? r : lp->data->rows;
}

// The own and the private column arrays change places (both directions).
void swap_columns(vrnlpdata* d, vrnhiddenrows* h) {
  int32_t* c = d->matcnt;
  d->matcnt = h->col_cnt;
  h->col_cnt = c;
  if (h->ends_swapped) {
    int64_t* e = d->matend;
    d->matend = h->col_end;
    h->col_end = e;
  }
}

void restore_rhs(vrnlpdata* d, const vrnhiddenrows* h, uint64_t* units) {
  for (int32_t k = 0; k < h->count; ++k) {
    const int32_t i = h->rows[k];
    d->rhs[i] = h->saved_rhs[i];
    if (d->rngval != nullptr) d->rngval[i] = h->saved_rng[i];
  }
  *units += 3 * static_cast<uint64_t>(h->count);
}

// The own period ends: arrays back, right-hand sides restored.
void close_outermost(vrnlp* lp, vrnhiddenrows* h, uint64_t* units) {
  swap_columns(lp->data, h);
  restore_rhs(lp->data, h, units);
}

int alloc_work(vrnenv* env, vrnlp* lp, vrnhiddenrows* h) {
  const vrnlpdata* d = lp->data;
  const int64_t m = d->rows, n = d->icols;
  uint64_t total = 0;
  const uint64_t sizes[] = {8, static_cast<uint64_t>(m > n ? m : n), 4, static_cast<uint64_t>(n),
                            4, static_cast<uint64_t>(n), 8, static_cast<uint64_t>(m),
                            8, static_cast<uint64_t>(m), 8, static_cast<uint64_t>(n),
                            4, static_cast<uint64_t>(n)};
  if (!mem_size_add_array(&total, 7, sizes)) return 1001;
  char* b = static_cast<char*>(mem_malloc(env->allocator, total > 0 ? total : 1));
  if (b == nullptr) return 1001;
  uint64_t at = 0;
  auto next = [&](auto** p, int k) {
    *p = reinterpret_cast<std::remove_reference_t<decltype(**p)>*>(b + at);
    mem_size_add_array(&at, 1, sizes + 2 * k);
  };
  next(&h->scratch, 0);
  next(&h->restored_count, 1);
  next(&h->restored_cols, 2);
  next(&h->saved_rhs, 3);
  next(&h->saved_rng, 4);
  next(&h->col_end, 5);
  next(&h->col_cnt, 6);
  if (n > 0) memset(h->restored_count, 0, sizeof(int32_t) * static_cast<size_t>(n));
  h->work = b;
  h->work_rows = d->rows;
  h->work_cols = d->icols;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(n / 2));
  return 0;
}

// Hidden entries to the tail of every structural column: a front index
// walks visible entries, a hidden one is exchanged with the last unexamined
// entry (which is examined next).
void partition_columns(vrnlpdata* d, const vrnhiddenrows* h, uint64_t* units) {
  const int32_t* listpos = h->listpos;
  for (int32_t j = 0; j < d->icols; ++j) {
    const int64_t beg = d->matbeg[j];
    int64_t k = beg, e = beg + h->col_cnt[j];
    *units += 2 * static_cast<uint64_t>(e - beg) + 4;
    while (k < e) {
      const int32_t i = d->matind[k];
      if (i >= h->row_room || listpos[i] == -1) {
        ++k;
        continue;
      }
      --e;
      d->matind[k] = d->matind[e];
      d->matind[e] = i;
      const double v = d->matval[k];
      d->matval[k] = d->matval[e];
      d->matval[e] = v;
    }
    d->matcnt[j] = static_cast<int32_t>(e - beg);
    if (h->ends_swapped) d->matend[j] = e;
  }
}

// Right-hand sides of the listed rows saved and zeroed (ranges saved only).
void hide_rhs(vrnlp* lp, vrnhiddenrows* h, const int32_t* rows, int32_t count, uint64_t* units) {
  vrnlpdata* d = lp->data;
  double* vec = lp->work != nullptr ? lp->work->vec : nullptr;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t i = rows[k];
    h->saved_rhs[i] = d->rhs[i];
    d->rhs[i] = 0.0;
    if (vec != nullptr) vec[i] = 0.0;
    if (d->rngval != nullptr) h->saved_rng[i] = d->rngval[i];
  }
  *units += 3 * static_cast<uint64_t>(count);
}

// Per-row arrays for the problem's rows, when they cover fewer: both are
// made before either replaces the old one, so a failure changes nothing.
int fit_rows(vrnenv* env, vrnlp* lp, vrnhiddenrows* h) {
  const int32_t need = row_need(lp);
  if (h->row_room >= need) return 0;
  int32_t* listpos = int_array(env, need, -1);
  int32_t* rowpos = listpos != nullptr ? int_array(env, need, 0) : nullptr;
  if (rowpos == nullptr) {
    mem_free_null(env->allocator, &listpos);
    return 1001;
  }
  for (int32_t k = 0; k < h->count; ++k) listpos[h->rows[k]] = k;
  mem_free_null(env->allocator, &h->listpos);
  mem_free_null(env->allocator, &h->rowpos);
  h->listpos = listpos;
  h->rowpos = rowpos;
  h->row_room = need;
  return 0;
}

int fit_list(vrnenv* env, const vrnlp* lp, vrnhiddenrows* h) {
  const int32_t rows = lp->data->rows;
  if (h->capacity >= rows) return 0;
  uint64_t bytes = 0;
  if (!mem_size_add(&bytes, 1, sizeof(int32_t), rows)) return 1001;
  void* p = h->rows != nullptr ? mem_realloc(env->allocator, h->rows, bytes)
                               : mem_malloc(env->allocator, bytes > 0 ? bytes : 1);
  if (p == nullptr) return 1001;
  h->rows = static_cast<int32_t*>(p);
  h->capacity = rows;
  return 0;
}

// Entries between the private and the own end of every column, and the
// saved right-hand sides, divided (scaling) or multiplied by the factors.
void scale_hidden(vrnlp* lp, detclock* ticks, bool apply) {
  if (!lp_is_valid(lp) || !lp_is_scaled(lp)) return;
  vrnlpdata* d = lp->data;
  vrnhiddenrows* h = d->hidden;
  if (h == nullptr || h->count <= 0 || h->nesting <= 0) return;
  const double* r = d->rowscale_act;
  const double* c = d->colscale_act;
  uint64_t units = 0;
  for (int32_t j = 0; j < d->icols; ++j) {
    const int64_t beg = d->matbeg[j];
    const int64_t own = beg + h->col_cnt[j];
    for (int64_t p = beg + d->matcnt[j]; p < own; ++p) {
      const double f = r[d->matind[p]] * c[j];
      d->matval[p] = apply ? d->matval[p] / f : d->matval[p] * f;
    }
    units += 3 * static_cast<uint64_t>(own - beg - d->matcnt[j]) + 2;
  }
  for (int32_t k = 0; k < h->count; ++k) {
    const int32_t i = h->rows[k];
    h->saved_rhs[i] = apply ? h->saved_rhs[i] / r[i] : h->saved_rhs[i] * r[i];
  }
  units += 3 * static_cast<uint64_t>(h->count);
  ticks_charge(ticks, units);
}

void free_arrays(vrnenv* env, vrnhiddenrows* h) {
  vrnallocator* a = env->allocator;
  mem_free_null(a, &h->rows);
  mem_free_null(a, &h->listpos);
  mem_free_null(a, &h->rowpos);
  mem_free_null(a, &h->colpos);
  mem_free_null(a, &h->full_end);
}

}  // namespace

int hidden_rows_create(vrnenv* env, vrnlp* lp, vrnhiddenrows** out) {
  auto* h = static_cast<vrnhiddenrows*>(spx_alloc_array(env, sizeof(vrnhiddenrows), 1, true));
  if (h == nullptr) return 1001;
  const int32_t cols = column_need(lp), rows = row_need(lp);
  h->colpos = int_array(env, cols, 0);
  h->rowpos = h->colpos != nullptr ? int_array(env, rows, 0) : nullptr;
  h->listpos = h->rowpos != nullptr ? int_array(env, rows, -1) : nullptr;
  if (h->listpos == nullptr) {
    free_arrays(env, h);
    mem_free_null(env->allocator, &h);
    return 1001;
  }
  h->col_room = cols;
  h->row_room = rows;
  *out = h;
  return 0;
}

void hidden_rows_free(vrnenv* env, vrnlp* lp) {
  if (lp->data == nullptr || lp->data->hidden == nullptr) return;
  vrnhiddenrows* h = lp->data->hidden;
  // The problem data must not keep arrays of the work block.
  if (h->nesting > 0) {
    uint64_t units = 0;
    close_outermost(lp, h, &units);
    h->nesting = 0;
  }
  hidden_rows_drop_work(env, lp);
  free_arrays(env, h);
  mem_free_null(env->allocator, &lp->data->hidden);
}

void hidden_rows_drop_work(vrnenv* env, vrnlp* lp) {
  if (lp->data == nullptr) return;
  vrnhiddenrows* h = lp->data->hidden;
  // Inside a period the problem reads the block's arrays.
  if (h == nullptr || h->nesting > 0) return;
  h->begin_count = 0;
  h->saved_rhs = h->saved_rng = nullptr;
  h->col_end = nullptr;
  h->col_cnt = nullptr;
  h->scratch = nullptr;
  h->restored_count = h->restored_cols = nullptr;
  mem_free_null(env->allocator, &h->work);
}

int lp_has_hidden_rows(const vrnlp* lp) {
  return lp->data->hidden != nullptr && lp->data->hidden->count > 0;
}

int lp_hide_rows_begin(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  const bool created = d->hidden == nullptr;
  if (created) {
    vrnhiddenrows* h = nullptr;
    if (int rc = hidden_rows_create(env, lp, &h)) return rc;
    d->hidden = h;
  }
  vrnhiddenrows* h = d->hidden;
  if (h->work != nullptr && (h->work_rows != d->rows || h->work_cols != d->icols) &&
      h->nesting == 0) {
    hidden_rows_drop_work(env, lp);
  }
  int rc = fit_rows(env, lp, h);
  if (rc == 0) rc = fit_list(env, lp, h);
  if (rc == 0 && h->work == nullptr) rc = alloc_work(env, lp, h);
  if (rc != 0) {
    if (created) {
      hidden_rows_free(env, lp);
    } else {
      hidden_rows_drop_work(env, lp);
    }
    return rc;
  }
  if (h->nesting++ > 0) return 0;
  uint64_t units = 3 * static_cast<uint64_t>(d->icols);
  const size_t n = static_cast<size_t>(d->icols);
  if (n > 0) memcpy(h->col_cnt, d->matcnt, sizeof(int32_t) * n);
  h->ends_swapped = d->matend != nullptr;
  if (h->ends_swapped && n > 0) memcpy(h->col_end, d->matend, sizeof(int64_t) * n);
  h->begin_count = h->count;
  swap_columns(d, h);
  if (h->count > 0) {
    partition_columns(d, h, &units);
    hide_rhs(lp, h, h->rows, h->count, &units);
  }
  ticks_charge(lp_ticks(env), units);
  return 0;
}

void lp_hide_rows_end(vrnenv* env, vrnlp* lp) {
  vrnhiddenrows* h = record(lp);
  if (h == nullptr) return;
  // An end without an open period is a caller's slip (a frame that left
  // before it hid anything); counting below zero would make the next begin
  // skip its set-up and lose the hidden rows' right-hand sides.
  assert(h->nesting > 0);
  if (h->nesting <= 0) return;
  if (--h->nesting > 0) return;
  uint64_t units = 0;
  close_outermost(lp, h, &units);
  ticks_charge(lp_ticks(env), units);
  if (h->begin_count > 0) {
    rowmat_free(env, lp);
    return;
  }
  const int32_t listed =
      rowmat_show_rows(env, lp, h->count, h->rows, h->restored_cols, h->restored_count);
  for (int32_t k = 0; k < listed; ++k) h->restored_count[h->restored_cols[k]] = 0;
}

const int32_t* lp_get_hidden_rows(const vrnlp* lp, int32_t* count) {
  const vrnhiddenrows* h = record(lp);
  if (count != nullptr) *count = h != nullptr ? h->count : 0;
  return h != nullptr ? h->rows : nullptr;
}

int lp_rows_are_hidden(const vrnlp* lp) {
  const vrnhiddenrows* h = record(lp);
  return h != nullptr && h->count > 0 && h->nesting > 0;
}

int lp_row_is_hidden(const vrnlp* lp, int32_t row) {
  const vrnhiddenrows* h = record(lp);
  return h != nullptr && h->count > 0 && row >= 0 && row < h->row_room && h->listpos[row] != -1;
}

const int32_t* hidden_rows_own_counts(const vrnlp* lp) {
  const vrnhiddenrows* h = record(lp);
  return h != nullptr && h->nesting > 0 ? h->col_cnt : lp->data->matcnt;
}

int64_t* hidden_rows_get_column_ends(const vrnlp* lp, int64_t** current, int64_t** own) {
  const vrnhiddenrows* h = record(lp);
  const bool any = h != nullptr && h->count > 0;
  int64_t* now = any ? lp->data->matend : nullptr;
  if (current != nullptr) *current = now;
  if (own != nullptr) *own = any && (h->nesting == 0 || h->ends_swapped) ? h->col_end : nullptr;
  return now;
}

void rowmat_get_hidden(const vrnlp* lp, int64_t** row_end, int64_t** full_end,
                       int32_t** listpos) {
  const vrnhiddenrows* h = record(lp);
  const vrnrowmat* rm = lp->rowmat;
  const bool ok = h != nullptr && rm != nullptr && rm->valid;
  if (row_end != nullptr) *row_end = ok ? rm->end : nullptr;
  if (full_end != nullptr) *full_end = ok ? h->full_end : nullptr;
  if (listpos != nullptr) *listpos = ok ? h->listpos : nullptr;
}

int hidden_rows_alloc_row_ends(vrnenv* env, vrnlp* lp) {
  vrnhiddenrows* h = record(lp);
  if (h == nullptr || h->full_end != nullptr) return 0;
  // Zero: no row is marked (a mark is negative).
  h->full_end = static_cast<int64_t*>(
      spx_alloc_array(env, sizeof(int64_t), lp->data->rows > 0 ? lp->data->rows : 1, true));
  return h->full_end != nullptr ? 0 : 1001;
}

void hidden_rows_free_row_ends(vrnenv* env, vrnlp* lp) {
  if (lp->data == nullptr || lp->data->hidden == nullptr) return;
  mem_free_null(env->allocator, &lp->data->hidden->full_end);
}

void hidden_rows_scale(vrnlp* lp, detclock* ticks) { scale_hidden(lp, ticks, true); }
void hidden_rows_unscale(vrnlp* lp, detclock* ticks) { scale_hidden(lp, ticks, false); }

int hidden_rows_grow_columns(vrnenv* env, vrnlp* lp) {
  vrnhiddenrows* h = record(lp);
  if (h == nullptr) return 0;
  const int32_t cols = column_need(lp);
  int32_t* colpos = int_array(env, cols, 0);
  if (colpos == nullptr) {
    hidden_rows_drop_work(env, lp);
    return 1001;
  }
  mem_free_null(env->allocator, &h->colpos);
  h->colpos = colpos;
  h->col_room = cols;
  return 0;
}

int hidden_rows_grow_rows(vrnenv* env, vrnlp* lp) {
  vrnhiddenrows* h = record(lp);
  if (h == nullptr) return 0;
  if (fit_rows(env, lp, h) != 0) {
    hidden_rows_drop_work(env, lp);
    return 1001;
  }
  return 0;
}

void hidden_rows_partition_columns(vrnlp* lp, detclock* ticks) {
  const vrnhiddenrows* h = record(lp);
  if (h == nullptr || h->nesting <= 0) return;
  uint64_t units = 0;
  partition_columns(lp->data, h, &units);
  ticks_charge(ticks, units);
}

void hidden_rows_hide_rhs(vrnlp* lp, int32_t count, const int32_t* rows, detclock* ticks) {
  vrnhiddenrows* h = record(lp);
  if (h == nullptr || h->nesting <= 0) return;
  uint64_t units = 0;
  hide_rhs(lp, h, rows, count, &units);
  ticks_charge(ticks, units);
}
