// Rows entering and leaving the hidden set. Outside a hiding period this is
// bookkeeping plus an invalidation of derived data; inside one the change
// reaches everything that already sees the reduced problem at once: the
// column partition, the right-hand sides, the row-wise copy, the working
// costs and basic values, the factor and the dual pricing. Rows given by
// basis position are the rows of the logicals basic there.
#include <string.h>

#include "factor/factor.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/dual_price.h"
#include "simplex/dynrows.h"
#include "simplex/hidden_rows.h"
#include "simplex/rowmat.h"
#include "simplex/simplex.h"
#include "simplex/spx_phase.h"

namespace {

// Row and coefficient of logical j: a stored (range) column's one entry,
// else the logical arrays.
int32_t logical_row(const vrnlpdata* d, int32_t j, double* coef) {
  if (j < d->icols) {
    *coef = d->matval[d->matbeg[j]];
    return d->matind[d->matbeg[j]];
  }
  *coef = d->slack_sign[j - d->icols];
  return d->slack_row[j - d->icols];
}

int grow_list(vrnenv* env, vrnhiddenrows* h, int32_t add) {
  const int64_t need = static_cast<int64_t>(h->count) + add;
  if (h->capacity >= need) return 0;
  int64_t cap = h->capacity > 16 ? h->capacity : 16;
  while (cap < need) cap *= 2;
  uint64_t bytes = 0;
  if (cap > INT32_MAX || !mem_size_add(&bytes, 1, sizeof(int32_t), cap)) return 1001;
  void* p = h->rows != nullptr ? mem_realloc(env->allocator, h->rows, bytes)
                               : mem_malloc(env->allocator, bytes);
  if (p == nullptr) return 1001;
  h->rows = static_cast<int32_t*>(p);
  h->capacity = static_cast<int32_t>(cap);
  return 0;
}

// Appends the rows not yet hidden (in order, repeats skipped) behind the
// list without counting them; returns how many.
int32_t append_new(vrnhiddenrows* h, int32_t count, const int32_t* rows, detclock* ticks) {
  int32_t added = 0;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t r = rows[k];
    if (r < 0 || r >= h->row_room || h->listpos[r] != -1) continue;
    h->listpos[r] = h->count + added;
    h->rows[h->count + added++] = r;
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(count));
  return added;
}

// Stored start: the added rows' logicals read as basic.
void mark_start_basic(vrnlp* lp, const int32_t* rows, int32_t added) {
  if (!lp_has_basis(lp)) return;
  for (int32_t k = 0; k < added; ++k) lp->start->rstat[rows[k]] = 1;
}

// The basic values solved from the work vector, the dual pricing values
// stale with them.
void solve_basic_values(vrnlp* lp, detclock* ticks) {
  factor_ftran(lp->factor, lp->sol->xb, lp->work->vec, ticks);
  if (lp->dual != nullptr) {
    dual_price_mark_plain_stale(lp->dual->rowprice);
    dual_price_mark_weighted_stale(lp->dual->steep);
    price_cand_reset(&lp->dual->cand);
  }
}

// The dual pricing values of positions whose basic values were set.
void positions_changed(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* positions) {
  vrndualstate* ds = lp->dual;
  dynrows_note_restored(lp);
  dual_price_update_plain(env, ds->rowprice, lp, count, positions);
  dual_price_update_weighted(env, ds->steep, lp, count, positions);
}

// Counts, per structural column, the entries of the removed rows in its
// hidden tail, for a row-wise copy that could not list them.
int32_t count_restored(const vrnlp* lp, const vrnhiddenrows* h, int32_t* cols, int32_t* counts) {
  const vrnlpdata* d = lp->data;
  int32_t listed = 0;
  for (int32_t j = 0; j < d->icols; ++j) {
    const int64_t beg = d->matbeg[j];
    for (int64_t e = beg + d->matcnt[j]; e < beg + h->col_cnt[j]; ++e) {
      if (h->listpos[d->matind[e]] != -1) continue;
      if (counts[j]++ == 0) cols[listed++] = j;
    }
  }
  return listed;
}

// Entries of rows now visible move from the hidden tail of each listed
// column to its visible part.
void move_restored(vrnlp* lp, vrnhiddenrows* h, int32_t listed, uint64_t* units) {
  vrnlpdata* d = lp->data;
  for (int32_t k = 0; k < listed; ++k) {
    const int32_t j = h->restored_cols[k];
    const int64_t beg = d->matbeg[j];
    int64_t end = beg + d->matcnt[j];
    int32_t left = h->restored_count[j];
    for (int64_t p = end; left > 0 && p < beg + h->col_cnt[j]; ++p) {
      *units += 2;
      if (h->listpos[d->matind[p]] != -1) continue;
      const int32_t i = d->matind[p];
      const double v = d->matval[p];
      d->matind[p] = d->matind[end];
      d->matval[p] = d->matval[end];
      d->matind[end] = i;
      d->matval[end] = v;
      ++end;
      --left;
    }
    d->matcnt[j] = static_cast<int32_t>(end - beg);
    if (h->ends_swapped) d->matend[j] = end;
    *units += 4;
  }
}

// The dual side after rows came back that the factor did not take:
// refactorisation, basic values, the progress check.
int refactor_after_restore(vrnenv* env, vrnlp* lp, detclock* ticks) {
  if (lp->primal != nullptr || lp->dual == nullptr) return 0;
  if (int rc = spx_refactor_dual(env, lp)) return rc;
  if (lp->dual->phase == 1) {
    spx_compute_neg_ax(lp, lp->work->vec, ticks);
  } else {
    spx_compute_xb_rhs(lp, lp->work->vec, ticks);
  }
  solve_basic_values(lp, ticks);
  return dynrows_check(env, lp);
}

}  // namespace

int lp_hide_rows(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows) {
  vrnlpdata* d = lp->data;
  if (d->hidden == nullptr) {
    vrnhiddenrows* h = nullptr;
    if (int rc = hidden_rows_create(env, lp, &h)) return rc;
    d->hidden = h;
  }
  if (int rc = grow_list(env, d->hidden, count)) return rc;
  return lp_hide_rows_apply(env, lp, count, rows);
}

int lp_hide_rows_from_copy(vrnenv* env, vrnlp* lp, const vrnhiddenrows* source) {
  if (source == nullptr || source->count <= 0) return 0;
  return lp_hide_rows(env, lp, source->count, source->rows);
}

int lp_hide_rows_apply(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows) {
  detclock* ticks = lp_ticks(env);
  vrnhiddenrows* h = lp->data->hidden;
  const int32_t added = append_new(h, count, rows, ticks);
  if (added == 0) return 0;
  const int32_t* fresh = h->rows + h->count;
  mark_start_basic(lp, fresh, added);
  h->count += added;
  if (h->nesting <= 0) {
    lp_invalidate(env, lp, 68);
    return 0;
  }
  hidden_rows_hide_rhs(lp, added, fresh, ticks);
  hidden_rows_partition_columns(lp, ticks);
  if (int rc = rowmat_hide_rows(env, lp, added, fresh)) return rc;
  hidden_rows_fold_duals(env, lp, added, fresh);
  factor_invalidate(lp);
  return 0;
}

int lp_hide_rows_at_positions(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* positions) {
  detclock* ticks = lp_ticks(env);
  vrnlpdata* d = lp->data;
  vrnhiddenrows* h = d->hidden;
  // The rows go to the scratch list first; an open period leaves the
  // list room for every row.
  int32_t* rows = h->rowpos;
  for (int32_t k = 0; k < count; ++k) {
    double coef = 0.0;
    rows[k] = logical_row(d, lp->sol->head[positions[k]], &coef);
  }
  if (h->nesting <= 0 && grow_list(env, h, count) != 0) return 1001;
  const int32_t added = append_new(h, count, rows, ticks);
  if (added == 0) return 0;
  const int32_t* fresh = h->rows + h->count;
  mark_start_basic(lp, fresh, added);
  h->count += added;
  if (h->nesting <= 0) {
    lp_invalidate(env, lp, 68);
    return 0;
  }
  hidden_rows_partition_columns(lp, ticks);
  if (int rc = rowmat_hide_rows(env, lp, added, fresh)) {
    for (int32_t k = 0; k < added; ++k) h->listpos[fresh[k]] = -1;
    h->count -= added;
    return rc;
  }
  hidden_rows_hide_rhs(lp, added, fresh, ticks);
  hidden_rows_fold_duals(env, lp, added, fresh);
  factor_invalidate(lp);
  return 0;
}

int lp_unhide_rows_at_positions(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* positions,
                                const double* values) {
  detclock* ticks = lp_ticks(env);
  vrnlpdata* d = lp->data;
  vrnhiddenrows* h = d->hidden;
  if (h == nullptr) return 0;
  int32_t* removed = h->rowpos;
  int32_t gone = 0;
  for (int32_t k = 0; k < count; ++k) {
    double coef = 0.0;
    const int32_t r = logical_row(d, lp->sol->head[positions[k]], &coef);
    const int32_t at = h->listpos[r];
    if (at < 0) continue;
    removed[gone++] = r;
    const int32_t last = h->rows[--h->count];
    h->rows[at] = last;
    h->listpos[last] = at;
    h->listpos[r] = -1;
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(count));
  if (gone == 0) return 0;
  if (h->nesting <= 0) {
    lp_invalidate(env, lp, 69);
    return 0;
  }
  const bool was_valid = lp_has_factor(lp);
  uint64_t units = 3 * static_cast<uint64_t>(gone);
  for (int32_t k = 0; k < gone; ++k) {
    const int32_t r = removed[k];
    d->rhs[r] = h->saved_rhs[r];
    if (d->rngval != nullptr) d->rngval[r] = h->saved_rng[r];
  }
  const vrnrowmat* rm = lp->rowmat;
  const bool listed_by_copy = rm != nullptr && rm->valid && h->full_end != nullptr;
  int32_t listed = listed_by_copy ? rowmat_show_rows(env, lp, gone, removed, h->restored_cols,
                                                     h->restored_count)
                                  : count_restored(lp, h, h->restored_cols, h->restored_count);
  if (h->count > 0) {
    move_restored(lp, h, listed, &units);
    factor_add_restored_rows(env, lp, gone, removed, h->restored_count);
  } else {
    const size_t n = static_cast<size_t>(d->icols);
    if (n > 0) memcpy(d->matcnt, h->col_cnt, sizeof(int32_t) * n);
    if (h->ends_swapped && n > 0) memcpy(d->matend, h->col_end, sizeof(int64_t) * n);
    units += 3 * static_cast<uint64_t>(d->icols);
  }
  for (int32_t k = 0; k < listed; ++k) h->restored_count[h->restored_cols[k]] = 0;
  ticks_charge(ticks, units);
  if (h->count == 0 || (was_valid && !lp_has_factor(lp))) {
    int rc = refactor_after_restore(env, lp, ticks);
    dual_norms_refresh_rows(env, lp, count, positions);
    return rc;
  }
  for (int32_t k = 0; k < count; ++k) {
    double coef = 0.0;
    const int32_t p = positions[k];
    lp->sol->xb[p] = values[logical_row(d, lp->sol->head[p], &coef)];
  }
  dual_norms_refresh_rows(env, lp, count, positions);
  if (lp->dual != nullptr) positions_changed(env, lp, count, positions);
  return 0;
}

int lp_unhide_rows(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows,
                   const double* values) {
  vrnhiddenrows* h = lp->data->hidden;
  if (h == nullptr) return 0;
  if (h->nesting <= 0) {
    int32_t gone = 0;
    for (int32_t k = 0; k < count; ++k) {
      const int32_t r = rows[k];
      if (r < 0 || r >= h->row_room || h->listpos[r] < 0) continue;
      const int32_t at = h->listpos[r];
      const int32_t last = h->rows[--h->count];
      h->rows[at] = last;
      h->listpos[last] = at;
      h->listpos[r] = -1;
      ++gone;
    }
    if (gone > 0) lp_invalidate(env, lp, 69);
    return 0;
  }
  // Inside a period: by the positions of the rows' basic logicals.
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const size_t m = static_cast<size_t>(d->rows > 0 ? d->rows : 1);
  int32_t* at = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * m));
  int32_t* positions = static_cast<int32_t*>(
      mem_malloc(env->allocator, sizeof(int32_t) * static_cast<size_t>(count > 0 ? count : 1)));
  int rc = 1001;
  if (at != nullptr && positions != nullptr) {
    for (int32_t i = 0; i < d->rows; ++i) at[i] = -1;
    for (int32_t p = 0; p < d->rows; ++p) {
      const int32_t j = s->head[p];
      double coef = 0.0;
      if (j >= d->cols) at[logical_row(d, j, &coef)] = p;
    }
    int32_t found = 0;
    for (int32_t k = 0; k < count; ++k) {
      const int32_t r = rows[k];
      if (r < 0 || r >= d->rows || at[r] < 0) continue;
      positions[found++] = at[r];
      at[r] = -1;  // a repeat names no second position
    }
    ticks_charge(lp_ticks(env), 3 * static_cast<uint64_t>(d->rows) + count);
    rc = lp_unhide_rows_at_positions(env, lp, found, positions, values);
  }
  mem_free_null(env->allocator, &at);
  mem_free_null(env->allocator, &positions);
  return rc;
}

void hidden_rows_save_rhs(vrnenv* env, vrnlp* lp) {
  const vrnhiddenrows* h = lp->data->hidden;
  if (h != nullptr) hidden_rows_hide_rhs(lp, h->count, h->rows, lp_ticks(env));
}

void hidden_rows_fold_duals(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows) {
  vrndualstate* ds = lp->dual;
  const vrnrowmat* rm = lp->rowmat;
  vrnhiddenrows* h = lp->data->hidden;
  if (ds == nullptr || rm == nullptr || !rm->valid || rm->sections != 0 || h == nullptr ||
      h->full_end == nullptr) {
    return;
  }
  const vrnlpdata* d = lp->data;
  vrnspxsoln* s = lp->sol;
  const double sense = d->objsen;
  const int32_t m = d->rows;
  uint64_t units = 3 * static_cast<uint64_t>(m) + 7 * static_cast<uint64_t>(count);
  for (int32_t p = 0; p < m; ++p) {
    const int32_t v = s->head[p];
    if (v < d->icols) h->colpos[v] = p;
    if (v >= d->cols) {
      double coef = 0.0;
      h->rowpos[logical_row(d, v, &coef)] = p;
    }
  }
  for (int32_t k = 0; k < count; ++k) {
    const int32_t r = rows[k];
    const int32_t p = h->rowpos[r];
    const int32_t v = s->head[p];
    s->xb[p] = 0.0;
    double u = s->cb[p] * sense;
    s->cb[p] = 0.0;
    if (u == 0.0) continue;
    if (v < d->slack_end) ds->cost[v] = 0.0;
    if (v < d->icols) {
      u *= d->matval[d->matbeg[v]];
    } else if (v < d->slack_end) {
      u *= d->slack_sign[v - d->icols];
    }
    for (int64_t e = rm->start[r]; e < h->full_end[r]; ++e) {
      const int32_t j = rm->index[e];
      const double a = rm->value[e];
      ds->cost[j] -= u * a;
      if (s->stat[j] == 1) {
        if (j < d->icols) s->cb[h->colpos[j]] = ds->cost[j] * sense;
      } else if (s->stat[j] == 2) {
        ds->signed_cost[j] += sense * u * a;
      } else {
        ds->signed_cost[j] -= sense * u * a;
      }
    }
    units += 4 * static_cast<uint64_t>(h->full_end[r] - rm->start[r]);
  }
  ticks_charge(lp_ticks(env), units);
}
