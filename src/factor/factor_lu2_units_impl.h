// Candidate compaction and completion with unit columns of the second
// procedure. The candidate list grows with admissions; candidates whose
// entries have all been eliminated only cost column space, so they are
// dropped and the rest renumbered. At the end of the elimination the open
// rows get unit pivots (their slack, else a new artificial) so that the
// pivot sequence covers every row the caller wants covered.
#pragma once

#include <stdint.h>

#include "factor/factor_arrays.h"
#include "factor/factor_cand_select_impl.h"
#include "factor/factor_internal.h"
#include "factor/factor_lu2.h"
#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"

namespace varno {

namespace lu2_detail {

// Entries a problem column brings into the candidate count U: its matrix
// entries for a column stored in the matrix, 1 for one stored by its row.
inline int64_t column_length(const vrnlpdata* d, int32_t v) {
  return v >= 0 && v < d->icols ? d->matcnt[v] : 1;
}

// Keeps the entries of a row block whose candidate map is not negative,
// renumbered, in their order; the vacated tail becomes -1 and a block left
// empty loses its header. Returns the entries dropped.
template <class S, class V>
int64_t rewrite_row(S beg, int32_t* cnt, int32_t* ind, V* val, const int32_t* map, int32_t c) {
  const int32_t n = *cnt;
  int32_t kept = 0;
  for (int32_t t = 0; t < n; ++t) {
    const int32_t q = ind[beg + t];
    const int32_t to = q >= 0 && q < c ? map[q] : q;
    if (to < 0) continue;
    ind[beg + kept] = to;
    val[beg + kept] = val[beg + t];
    ++kept;
  }
  for (int32_t t = kept; t < n; ++t) ind[beg + t] = -1;
  if (kept == 0 && n > 0) ind[beg - 1] = -1;
  *cnt = kept;
  return n - kept;
}

}  // namespace lu2_detail

template <class C>
int Lu2<C>::drop_empty_columns(St& st) {
  const int32_t c = st.c;
  int32_t* map = static_cast<int32_t*>(
      mem_malloc(st.env->allocator, sizeof(int32_t) * static_cast<size_t>(c > 0 ? c : 1)));
  if (map == nullptr) return 1001;
  uint64_t work = static_cast<uint64_t>(c);
  int32_t removed = 0;
  for (int32_t p = 0; p < c; ++p) {
    const bool gone = st.coldone[p] == 0 && st.colcnt[p] == 0;
    map[p] = gone ? -1 : p;
    removed += gone ? 1 : 0;
  }
  if (removed > 0) {
    // Dead columns may still sit in rows with pending removals.
    rowfile_purge_dropped(st, 0);
    const vrnlpdata* d = st.lp->data;
    FactorRec<C>* f = st.f;
    int32_t next = 0;
    int64_t lost_len = 0, lost_entries = 0;
    for (int32_t p = 0; p < c; ++p) {
      if (map[p] >= 0) {
        map[p] = next++;
      } else {
        lost_len += lu2_detail::column_length(d, st.cand[p]);
      }
    }
    // Every row, pivoted ones included: their entries name candidates.
    for (int32_t i = 0; i < st.m; ++i) {
      if (f->row_cnt[i] <= 0 || f->row_beg[i] < 1) continue;
      work += static_cast<uint64_t>(f->row_cnt[i]);
      lost_entries +=
          lu2_detail::rewrite_row(f->row_beg[i], &f->row_cnt[i], f->rf_ind, f->rf_val, map, c);
    }
    for (int32_t p = 0; p < c; ++p) {
      const int32_t q = map[p];
      if (q < 0) {
        if (st.cf_beg[p] >= 0) {
          st.cf[st.cf_beg[p] - 1] = -1;
          st.cf_beg[p] = -1;
        }
        continue;
      }
      st.cf_beg[q] = st.cf_beg[p];
      st.colcnt[q] = st.colcnt[p];
      st.pending[q] = st.pending[p];
      st.cand[q] = st.cand[p];
      if (st.coldone[p] == 0 && st.colcnt[p] > 0 && st.cf_beg[q] >= 0) st.cf[st.cf_beg[q] - 1] = q;
    }
    // Slots past the new count must not look like blocks.
    for (int32_t p = next; p < c; ++p) {
      st.cf_beg[p] = -1;
      st.colcnt[p] = 0;
      st.pending[p] = 0;
    }
    for (int32_t p = 0; p < c; ++p) st.coldone[p] = 0;
    for (int32_t t = 0; t < st.k; ++t) {
      const int32_t p = f->step_col[t];
      if (p < 0 || p >= c) continue;
      f->step_col[t] = map[p];
      st.coldone[map[p]] = 1;
    }
    st.c = next;
    if (st.cset != nullptr) {
      factor_cand_build(st.cset, next, st.m, st.colcnt, st.coldone, nullptr, st.clock);
    }
    st.ucnt -= lost_len;
    st.bal += lost_len - lost_entries;
    work += 3 * static_cast<uint64_t>(c) + static_cast<uint64_t>(st.k);
  }
  st.ucnt_copy[0] = st.ucnt;
  st.ucnt_copy[1] = st.ucnt;
  mem_free_null(st.env->allocator, &map);
  ticks_charge(st.clock, work);
  return 0;
}

template <class C>
int Lu2<C>::complete_with_units(St& st, double cut, int prio_flag, const int32_t* excl,
                                int32_t nexcl, int32_t* out, int purge_rows) {
  vrnlp* lp = st.lp;
  lp_invalidate(st.env, lp, 58);
  const int32_t m = st.m;
  const int32_t c = st.c;
  const bool with_excl = excl != nullptr;
  uint64_t bytes = 0;
  void* block = nullptr;
  if (mem_size_add(&bytes, 3, sizeof(int32_t), static_cast<int64_t>(m), sizeof(int32_t),
                   static_cast<int64_t>(c), sizeof(int32_t),
                   static_cast<int64_t>(with_excl ? m : 0)) &&
      bytes > 0) {
    block = mem_malloc(st.env->allocator, static_cast<size_t>(bytes));
  }
  if (block == nullptr) {
    st.work = 0.0;
    return 1001;
  }
  char* mem = static_cast<char*>(block);
  int32_t* unit = factor_detail::carve<int32_t>(mem, m);
  int32_t* map = factor_detail::carve<int32_t>(mem, c);
  int32_t* xmark = with_excl ? factor_detail::carve<int32_t>(mem, m) : nullptr;
  if (with_excl) {
    for (int32_t i = 0; i < m; ++i) xmark[i] = 0;
    for (int32_t t = 0; t < nexcl; ++t) {
      if (excl[t] >= 0 && excl[t] < m) xmark[excl[t]] = 1;
    }
  }
  if (purge_rows) rowfile_purge_dropped(st, 0);
  vrnlpdata* d = lp->data;
  FactorRec<C>* f = st.f;
  uint64_t work = static_cast<uint64_t>(c) + static_cast<uint64_t>(with_excl ? m + nexcl : 0);

  // Artificial candidates are renumbered: all leave the problem, and the
  // pivoted ones come back in candidate order. Until then the candidate
  // slot holds -2 - the artificial's row (-1 stays what it was: no variable).
  for (int32_t p = 0; p < c; ++p) {
    const int32_t v = st.cand[p];
    if (v >= d->slack_end && v < d->nvars) st.cand[p] = -2 - d->slack_row[v - d->icols];
    map[p] = -1;
  }
  spx_drop_artificials(lp);

  int32_t next = 0;
  for (int32_t p = 0; p < c; ++p) {
    const int32_t v = st.cand[p];
    if (st.coldone[p] == 0) {
      const int64_t len = lu2_detail::column_length(d, v);
      st.act -= st.colcnt[p];
      st.ucnt -= len;
      st.bal += len - st.colcnt[p];
      if (st.cf_beg[p] >= 0) {
        const S b = st.cf_beg[p];
        st.cf[b - 1] = -1;
        for (int32_t t = 0; t < st.colcnt[p] + st.pending[p]; ++t) st.cf[b + t] = -1;
      }
      st.cf_beg[p] = -1;
      st.colcnt[p] = 0;
      st.pending[p] = 0;
      continue;
    }
    int32_t var = v;
    if (v <= -2) {
      const int32_t row = -2 - v;
      var = spx_add_artificial(lp, row);
      if (var < 0) {
        mem_free_null(st.env->allocator, &block);
        return 1001;
      }
      st.colpri[var] = st.rowpri[row];
    }
    st.cand[next] = var;
    st.cf_beg[next] = st.cf_beg[p];
    st.colcnt[next] = st.colcnt[p];
    st.pending[next] = st.pending[p];
    if (next != p) {
      st.cf_beg[p] = -1;
      st.colcnt[p] = 0;
      st.pending[p] = 0;
      st.coldone[p] = 0;
    }
    st.coldone[next] = 1;
    map[p] = next++;
  }
  for (int32_t t = 0; t < st.k; ++t) {
    const int32_t p = f->step_col[t];
    if (p >= 0 && p < c) f->step_col[t] = map[p];
  }
  work += static_cast<uint64_t>(st.k) + 2 * static_cast<uint64_t>(c);
  if (out != nullptr) *out = next;

  // Open rows give up their blocks; pivoted rows keep the entries of kept
  // candidates, and their ends are recorded for the factor layout.
  for (int32_t i = 0; i < m; ++i) {
    const S b = f->row_beg[i];
    const int32_t n = f->row_cnt[i];
    if (st.rowdone[i] == 0) {
      if (b >= 1 && n > 0) {
        f->rf_ind[b - 1] = -1;
        for (int32_t t = 0; t < n; ++t) f->rf_ind[b + t] = -1;
      }
      f->row_beg[i] = 0;
      f->row_end[i] = 0;
      f->row_cnt[i] = 0;
    } else if (b >= 1 && n > 0) {
      lu2_detail::rewrite_row(b, &f->row_cnt[i], f->rf_ind, f->rf_val, map, c);
      f->row_end[i] = b + f->row_cnt[i];
    } else {
      f->row_end[i] = b;
    }
    work += 2 + static_cast<uint64_t>(n > 0 ? n : 0);
  }
  st.c = next;

  // Unit pivots on the open rows that are wanted covered.
  for (int32_t i = 0; i < m; ++i) unit[i] = st.rowdone[i] != 0 ? -2 : -1;
  factor_detail::unit_columns(d, unit);
  work += 2 * static_cast<uint64_t>(m) + static_cast<uint64_t>(d->slack_end - d->cols);
  const int32_t k0 = next;
  for (int32_t r = 0; r < m; ++r) {
    if (unit[r] == -2 || (with_excl && xmark[r] != 0)) continue;
    if (prio_flag && st.rowpri[r] < cut) continue;
    int32_t j = unit[r];
    double inv = 0.0;
    if (j >= 0 && j < d->icols) {
      inv = 1.0 / d->matval[d->matbeg[j]];
    } else {
      if (j < 0) {
        j = spx_add_artificial(lp, r);
        if (j < 0) {
          mem_free_null(st.env->allocator, &block);
          return 1001;
        }
        st.colpri[j] = st.rowpri[r];
      }
      inv = d->slack_sign[j - d->icols] > 0.0 ? 1.0 : -1.0;
    }
    st.cand[next] = j;
    f->step_col[next] = next;
    f->pos_row[next] = r;
    f->inv_pivot[next] = static_cast<V>(inv);
    st.coldone[next] = 1;
    st.rowdone[r] = 1;
    ++next;
    ++st.ucnt;
    work += 6;
  }
  // The unit steps have empty L columns placed at the L top reached so far.
  const S lstart =
      k0 > 0 ? static_cast<S>(f->lbeg[k0 - 1] + static_cast<S>(st.colcnt[k0 - 1])) : S{0};
  for (int32_t t = k0; t < next; ++t) {
    st.cf_beg[t] = -1;
    st.colcnt[t] = 1;
    st.pending[t] = 0;
    f->lbeg[t] = lstart;
    f->row_pos[t] = 0;
  }
  st.k = next;
  st.c = next;
  if (st.cset != nullptr) {
    factor_cand_build(st.cset, st.c, m, st.colcnt, st.coldone, nullptr, st.clock);
  }
  if (st.rset != nullptr) {
    factor_cand_build(st.rset, m, st.room - st.k, f->row_cnt, st.rowdone, st.rowmask, st.clock);
  }
  st.work = 0.0;
  work += 3 * static_cast<uint64_t>(next - k0);
  mem_free_null(st.env->allocator, &block);
  ticks_charge(st.clock, work);
  return 0;
}

}  // namespace varno
