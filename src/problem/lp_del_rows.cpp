// Deleting rows: a range or a marked set. The row arrays close up, every
// structural column drops the entries of deleted rows and renumbers the
// rest in place (its start stays, so the freed positions become room), the
// start and the row names follow, and the range columns and slack list are
// rebuilt or marked stale.
#include "problem/lp_del_util.h"
#include "problem/lp_delete.h"
#include "problem/names.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

// Row arrays of the model and of the start, mapped through op(array).
template <class Op>
void for_row_arrays(vrnlp* lp, Op op) {
  vrnlpdata* d = lp->data;
  op(d->sense);
  op(d->rhs);
  op(d->rowscale);
  op(d->rngval);
  if (vrnstart* s = lp->start) {
    op(s->rstat);
    op(s->rprim);
    op(s->rdual);
    op(s->rpnorm);
  }
}

// Every structural column keeps the entries whose row maps to a new index,
// in their order; returns the entries scanned.
template <class Map>
uint64_t renumber_matrix_rows(vrnlpdata* d, Map map_row) {
  uint64_t scanned = 0;
  for (int32_t j = 0; j < d->cols; ++j) {
    const int64_t beg = d->matbeg[j];
    const int64_t end = beg + d->matcnt[j];
    int64_t out = beg;
    for (int64_t p = beg; p < end; ++p) {
      const int32_t r = map_row(d->matind[p]);
      if (r < 0) continue;
      d->matind[out] = r;
      d->matval[out] = d->matval[p];
      ++out;
    }
    d->matcnt[j] = static_cast<int32_t>(out - beg);
    if (d->matend != nullptr) d->matend[j] = out;
    scanned += static_cast<uint64_t>(end - beg);
  }
  return scanned;
}

// The slack list up to row first stays; from there it is rebuilt from the
// senses of the rows that follow.
void rebuild_slacks_from(vrnlpdata* d, int32_t first) {
  d->nvars = d->slack_end;  // artificial columns refer to the old rows
  if (d->slack_row == nullptr || d->slack_sign == nullptr || !d->slacks_current) {
    d->slacks_current = 0;
    return;
  }
  int32_t p = 0;
  const int32_t nslacks = d->slack_end - d->icols;
  while (p < nslacks && d->slack_row[p] < first) ++p;
  for (int32_t r = first; r < d->rows; ++r) {
    if (d->sense[r] != 'L' && d->sense[r] != 'G') continue;
    d->slack_row[p] = r;
    d->slack_sign[p] = d->sense[r] == 'L' ? 1.0 : -1.0;
    ++p;
  }
  d->slack_end = d->nvars = d->icols + p;
}

// What every row deletion does last: no names for no rows, scaling dropped
// when nothing is left to scale.
void finish_rows(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  if (d->rows == 0) lp_free_name_store(env, &d->rownames);
  del_drop_scaling_if_empty(env, lp);
}

}  // namespace

void del_drop_scaling_if_empty(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  if (d->rowscale == nullptr && d->colscale == nullptr) return;
  if (d->rows == 0 || d->cols == 0 || del_all_columns_empty(d)) lp_drop_scaling(env, lp);
}

void del_names_marked(vrnenv* env, vrnnames* store, int32_t n, int32_t* map) {
  if (store == nullptr) return;
  if (names_count(store) > n) names_truncate(store, n);
  names_delete_marked(env, store, map);
}

void lp_delete_row_range(vrnenv* env, vrnlp* lp, int32_t first, int32_t last) {
  vrnlpdata* d = lp->data;
  const int32_t k = last - first + 1;
  lp_invalidate(env, lp, 23);
  del_dnorms(lp->start, true, [&](int32_t r) { return del_range_index(r, first, last); });
  names_delete_range(env, d->rownames, first, last);
  lp_delete_parts_range(env, lp, 1, first, last);
  const int32_t rows = d->rows;
  for_row_arrays(lp, [&](auto* a) { del_shift(a, rows, first, k); });
  uint64_t work = 0;
  if (k == 1) {
    // One row: each column holds it at most once; the tail after it moves.
    for (int32_t j = 0; j < d->cols; ++j) {
      const int64_t beg = d->matbeg[j];
      int64_t end = beg + d->matcnt[j];
      for (int64_t p = beg; p < end; ++p) {
        if (d->matind[p] == first) {
          for (int64_t q = p + 1; q < end; ++q) {
            d->matind[q - 1] = d->matind[q];
            d->matval[q - 1] = d->matval[q];
          }
          --end;
          --p;
          continue;
        }
        if (d->matind[p] > first) --d->matind[p];
      }
      d->matcnt[j] = static_cast<int32_t>(end - beg);
      if (d->matend != nullptr) d->matend[j] = end;
      work += static_cast<uint64_t>(end - beg);
    }
  } else {
    work = renumber_matrix_rows(d, [&](int32_t r) { return del_range_index(r, first, last); });
  }
  d->rows -= k;
  if (d->rngval != nullptr) {
    lp_drop_range_columns(lp, 0);
  } else {
    rebuild_slacks_from(d, first);
  }
  finish_rows(env, lp);
  ticks_charge(lp_ticks(env), work + static_cast<uint64_t>(rows));
}

int lp_delsetrows(vrnenv* env, vrnlp* lp, int32_t* delstat) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (int rc = lp_check_deletable(lp, 1)) return rc;
  vrnlpdata* d = lp->data;
  const int32_t rows = d->rows;
  int32_t* map = static_cast<int32_t*>(
      mem_malloc(env->allocator, sizeof(int32_t) * static_cast<size_t>(rows > 0 ? rows : 1)));
  if (map == nullptr) return 1001;
  int32_t kept = 0;
  for (int32_t i = 0; i < rows; ++i) map[i] = delstat[i] == 1 ? -1 : kept++;
  lp_invalidate(env, lp, 24);
  del_names_marked(env, d->rownames, rows, map);
  lp_delete_parts_marked(env, lp, 1, map);
  del_dnorms(lp->start, true, [&](int32_t r) { return r < rows ? map[r] : -1; });
  for_row_arrays(lp, [&](auto* a) { del_compact(a, rows, map); });
  const uint64_t work = renumber_matrix_rows(d, [&](int32_t r) { return map[r]; });
  d->rows = kept;
  if (d->rngval != nullptr) lp_drop_range_columns(lp, 0);
  lp_mark_slacks_stale(lp);
  finish_rows(env, lp);
  memcpy(delstat, map, sizeof(int32_t) * static_cast<size_t>(rows));
  mem_free_null(env->allocator, &map);
  ticks_charge(lp_ticks(env), work + static_cast<uint64_t>(rows));
  return 0;
}
