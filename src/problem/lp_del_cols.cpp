// Deleting columns: a range or a marked set. The internal-column arrays
// close up so that the range columns follow the kept structural columns;
// matrix entries stay where they are (the deleted columns' positions become
// room between columns). The start, the column names and types, the dual
// norms and the protected-column list follow.
#include "problem/lp_del_util.h"
#include "problem/lp_delete.h"
#include "problem/names.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

// Arrays with an entry per internal column (structural and range columns).
template <class Op>
void for_internal_col_arrays(vrnlpdata* d, Op op) {
  op(d->obj);
  op(d->lb);
  op(d->ub);
  op(d->matbeg);
  op(d->matend);
  op(d->matcnt);
  op(d->colscale);
  op(d->ctype);
  op(d->lb2);
  op(d->ub2);
}

// Arrays of the start with an entry per structural column.
template <class Op>
void for_start_col_arrays(vrnstart* s, Op op) {
  if (s == nullptr) return;
  op(s->cstat);
  op(s->cprim);
  op(s->cdual);
  op(s->cpnorm);
}

template <class Map>
void renumber_protected(vrnprotected* pc, Map map_col) {
  if (pc == nullptr || pc->ind == nullptr) return;
  int32_t kept = 0;
  for (int32_t p = 0; p < pc->count; ++p) {
    const int32_t j = map_col(pc->ind[p]);
    if (j >= 0) pc->ind[kept++] = j;
  }
  pc->count = kept;
}

// The column primal norms carry their own count, which need not cover every
// column: deleted columns below it leave it, the others keep their norms.
void pnorm_count_range(vrnstart* s, int32_t first, int32_t last) {
  if (s == nullptr || first >= s->npnorm) return;
  s->npnorm = last < s->npnorm ? s->npnorm - (last - first + 1) : first;
}

void pnorm_count_marked(vrnstart* s, const int32_t* map, int32_t cols) {
  if (s == nullptr) return;
  const int32_t n = s->npnorm < cols ? s->npnorm : cols;
  int32_t kept = 0;
  for (int32_t j = 0; j < n; ++j) kept += map[j] >= 0;
  s->npnorm = kept;
}

// Counts and what follows from them, once the arrays are in place.
void finish_cols(vrnenv* env, vrnlp* lp, int32_t k, int32_t noncont_gone) {
  vrnlpdata* d = lp->data;
  d->cols -= k;
  d->icols -= k;
  d->slack_end -= k;
  d->nvars -= k;
  d->noncont -= noncont_gone;
  del_drop_scaling_if_empty(env, lp);
}

int32_t count_noncont(const char* ctype, int32_t from, int32_t to) {
  int32_t n = 0;
  if (ctype == nullptr) return 0;
  for (int32_t j = from; j < to; ++j) n += ctype[j] != 'C';
  return n;
}

}  // namespace

void lp_delete_col_range(vrnenv* env, vrnlp* lp, int32_t first, int32_t last) {
  vrnlpdata* d = lp->data;
  const int32_t k = last - first + 1;
  lp_invalidate(env, lp, 33);
  auto map_col = [&](int32_t j) { return del_range_index(j, first, last); };
  del_dnorms(lp->start, false, map_col);
  names_delete_range(env, d->colnames, first, last);
  const int32_t gone = count_noncont(d->ctype, first, last + 1);
  const int32_t icols = d->icols;
  const int32_t cols = d->cols;
  for_internal_col_arrays(d, [&](auto* a) { del_shift(a, icols, first, k); });
  for_start_col_arrays(lp->start, [&](auto* a) { del_shift(a, cols, first, k); });
  pnorm_count_range(lp->start, first, last);
  renumber_protected(lp->protected_cols, map_col);
  lp_delete_parts_range(env, lp, 0, first, last);
  finish_cols(env, lp, k, gone);
  if (d->cols == 0) lp_free_name_store(env, &d->colnames);
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(icols));
}

int lp_delsetcols(vrnenv* env, vrnlp* lp, int32_t* delstat) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (int rc = lp_check_deletable(lp, 0)) return rc;
  vrnlpdata* d = lp->data;
  const int32_t cols = d->cols;
  const int32_t icols = d->icols;
  // Everything that can fail comes first: after the map exists the deletion
  // runs to its end.
  int32_t* map = static_cast<int32_t*>(
      mem_malloc(env->allocator, sizeof(int32_t) * static_cast<size_t>(icols > 0 ? icols : 1)));
  if (map == nullptr) return 1001;
  int32_t kept = 0;
  for (int32_t j = 0; j < cols; ++j) map[j] = delstat[j] == 1 ? -1 : kept++;
  const int32_t k = cols - kept;
  // The range columns follow the kept columns.
  for (int32_t j = cols; j < icols; ++j) map[j] = j - k;
  auto map_col = [&](int32_t j) { return j >= 0 && j < icols ? map[j] : (j >= icols ? j - k : -1); };
  int32_t gone = 0;
  if (d->ctype != nullptr) {
    for (int32_t j = 0; j < cols; ++j) gone += map[j] < 0 && d->ctype[j] != 'C';
  }
  lp_invalidate(env, lp, 34);
  del_dnorms(lp->start, false, map_col);
  del_names_marked(env, d->colnames, cols, map);
  for_internal_col_arrays(d, [&](auto* a) { del_compact(a, icols, map); });
  for_start_col_arrays(lp->start, [&](auto* a) { del_compact(a, cols, map); });
  pnorm_count_marked(lp->start, map, cols);
  renumber_protected(lp->protected_cols, map_col);
  lp_delete_parts_marked(env, lp, 0, map);
  finish_cols(env, lp, k, gone);
  if (d->icols < 1) lp_free_name_store(env, &d->colnames);
  memcpy(delstat, map, sizeof(int32_t) * static_cast<size_t>(cols));
  mem_free_null(env->allocator, &map);
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(icols));
  return 0;
}
