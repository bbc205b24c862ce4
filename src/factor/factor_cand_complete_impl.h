// Candidate compaction and completion with unit columns: candidates that
// are neither pivoted nor hold an active entry leave the list (the rest are
// renumbered everywhere they are named), and the elimination ends for the
// rows still open by giving each a unit pivot on its slack column or on a
// new artificial column.
#pragma once

#include <math.h>

#include "factor/factor_arrays.h"
#include "factor/factor_cand.h"
#include "factor/factor_cand_purge_impl.h"
#include "problem/lp.h"
#include "runtime/mem.h"
#include "simplex/simplex.h"

namespace varno {

namespace factor_detail {

// Entries of variable j's column in the working matrix (1 for a logical).
inline int64_t var_length(const vrnlpdata* d, int32_t j) {
  return j >= 0 && j < d->icols ? d->matcnt[j] : 1;
}

// unit[r] == -1 (an open row) receives the row's first one-entry slack: one
// stored as a matrix column first, in column order, then one stored by its
// row; rows without one keep -1, other entries are left alone.
inline void unit_columns(const vrnlpdata* d, int32_t* unit) {
  for (int32_t j = d->cols; j < d->icols; ++j) {
    if (d->matcnt[j] != 1) continue;
    const int32_t r = d->matind[d->matbeg[j]];
    if (unit[r] == -1) unit[r] = j;
  }
  for (int32_t j = d->icols; j < d->slack_end; ++j) {
    const int32_t r = d->slack_row[j - d->icols];
    if (unit[r] == -1) unit[r] = j;
  }
}

}  // namespace factor_detail

template <class C>
int CandEngine<C>::drop_empty_columns(St& st) {
  Rec* f = st.f;
  const vrnlpdata* d = st.lp->data;
  const int32_t c = *st.nc;
  int32_t* map = static_cast<int32_t*>(
      mem_malloc(f->alloc, sizeof(int32_t) * static_cast<size_t>(c > 0 ? c : 1)));
  if (map == nullptr) return 1001;
  int32_t dropped = 0;
  for (int32_t p = 0; p < c; ++p) {
    map[p] = p;
    if (st.coldone[p] == 0 && st.colcnt[p] == 0) {
      map[p] = -1;
      ++dropped;
    }
  }
  uint64_t work = 2 * static_cast<uint64_t>(c);
  if (dropped > 0) {
    rowfile_purge_dropped(st, false);
    int32_t kept = 0;
    int64_t len = 0, removed = 0;
    for (int32_t p = 0; p < c; ++p) {
      if (map[p] >= 0) {
        map[p] = kept++;
      } else {
        len += factor_detail::var_length(d, st.cand[p]);
      }
    }
    for (int32_t i = 0; i < st.m; ++i) {
      const int32_t cnt = f->row_cnt[i];
      if (cnt == 0) continue;
      const S b = f->row_beg[i];
      S w = b;
      for (S t = b; t < b + cnt; ++t) {
        const int32_t q = map[f->rf_ind[t]];
        if (q < 0) {
          ++removed;
          continue;
        }
        f->rf_ind[w] = q;
        f->rf_val[w] = f->rf_val[t];
        ++w;
      }
      for (S t = w; t < b + cnt; ++t) f->rf_ind[t] = -1;
      if (w == b) f->rf_ind[b - 1] = -1;
      f->row_cnt[i] = static_cast<int32_t>(w - b);
      work += 3 * static_cast<uint64_t>(cnt);
    }
    for (int32_t p = 0; p < c; ++p) {
      const int32_t q = map[p];
      const S b = st.cf_beg[p];
      if (q < 0) {
        if (b >= 0) {
          for (S t = b - 1; t < b + st.colcnt[p] + st.pending[p]; ++t) st.cf[t] = -1;
        }
        continue;
      }
      st.cand[q] = st.cand[p];
      st.colcnt[q] = st.colcnt[p];
      st.pending[q] = st.pending[p];
      st.cf_beg[q] = b;
      if (st.coldone[p] == 0 && st.colcnt[p] > 0 && b >= 0) st.cf[b - 1] = q;
    }
    for (int32_t p = 0; p < c; ++p) st.coldone[p] = 0;
    for (int32_t s = 0; s < st.k; ++s) {
      st.pcand[s] = map[st.pcand[s]];
      st.coldone[st.pcand[s]] = 1;
    }
    *st.nc = kept;
    factor_cand_build(st.cset, kept, st.m, st.colcnt, st.coldone, nullptr, st.clock);
    st.cand_nnz -= len;
    st.fill += len - removed;
    work += 4 * static_cast<uint64_t>(c) + 2 * static_cast<uint64_t>(st.k);
  }
  st.e = 0;
  f->basis_nnz = static_cast<S>(st.cand_nnz);
  f->basis_nnz_fact = static_cast<S>(st.cand_nnz);
  mem_free_null(f->alloc, &map);
  ticks_charge(st.clock, work);
  return 0;
}

template <class C>
int CandEngine<C>::complete_with_units(St& st, double cut, int use_prio, const int32_t* excl,
                                       int32_t nexcl, int32_t* npiv) {
  Rec* f = st.f;
  vrnlp* lp = st.lp;
  lp_invalidate(st.env, lp, 58);
  const vrnlpdata* d = lp->data;
  const int32_t m = st.m;
  const int32_t c = *st.nc;
  uint64_t bytes = 0;
  void* block = nullptr;
  if (mem_size_add(&bytes, 4, sizeof(int32_t), static_cast<int64_t>(m), sizeof(int32_t),
                   static_cast<int64_t>(c), sizeof(int32_t), static_cast<int64_t>(c),
                   sizeof(int32_t), static_cast<int64_t>(excl != nullptr ? m : 0))) {
    block = mem_malloc(f->alloc, static_cast<size_t>(bytes));
  }
  if (block == nullptr) {
    f->work_est = 0.0;
    return 1001;
  }
  char* mem = static_cast<char*>(block);
  int32_t* unit = factor_detail::carve<int32_t>(mem, m);
  int32_t* map = factor_detail::carve<int32_t>(mem, c);
  int32_t* artrow = factor_detail::carve<int32_t>(mem, c);
  int32_t* xmark = excl != nullptr ? factor_detail::carve<int32_t>(mem, m) : nullptr;
  if (xmark != nullptr) {
    for (int32_t i = 0; i < m; ++i) xmark[i] = 0;
    for (int32_t t = 0; t < nexcl; ++t) xmark[excl[t]] = 1;
  }
  rowfile_purge_dropped(st, false);
  uint64_t work = 3 * static_cast<uint64_t>(c) + 2 * static_cast<uint64_t>(m);
  for (int32_t p = 0; p < c; ++p) {
    const int32_t j = st.cand[p];
    artrow[p] = j >= d->slack_end && j < d->nvars ? d->slack_row[j - d->icols] : -1;
    map[p] = -1;
  }
  spx_drop_artificials(lp);
  int status = 0;
  int32_t fnew = 0;
  for (int32_t p = 0; p < c; ++p) {
    const S b = st.cf_beg[p];
    if (st.coldone[p] != 0) {
      int32_t j = st.cand[p];
      if (artrow[p] >= 0) {
        j = spx_add_artificial(lp, artrow[p]);
        if (j < 0) {
          status = 1001;
          j = st.cand[p];
        } else {
          st.colpri[j] = st.rowpri[artrow[p]];
        }
      }
      st.cand[fnew] = j;
      st.colcnt[fnew] = st.colcnt[p];
      st.pending[fnew] = st.pending[p];
      st.cf_beg[fnew] = b;
      map[p] = fnew++;
      continue;
    }
    const int32_t n = st.colcnt[p];
    const int64_t len = factor_detail::var_length(d, st.cand[p]);
    st.active -= n;
    st.cand_nnz -= len;
    st.fill += len - n;
    if (b >= 0) {
      for (S t = b - 1; t < b + n + st.pending[p]; ++t) st.cf[t] = -1;
    }
    st.colcnt[p] = 0;
    st.pending[p] = 0;
    st.cf_beg[p] = -1;
  }
  for (int32_t p = 0; p < c; ++p) st.coldone[p] = p < fnew ? 1 : 0;
  for (int32_t s = 0; s < st.k; ++s) st.pcand[s] = map[st.pcand[s]];
  if (npiv != nullptr) *npiv = fnew;
  // Rows: open rows lose their blocks; pivoted rows keep the entries of
  // the kept candidates, renumbered.
  for (int32_t i = 0; i < m; ++i) {
    const int32_t cnt = f->row_cnt[i];
    const S b = f->row_beg[i];
    if (st.rowdone[i] == 0) {
      if (cnt > 0) {
        for (S t = b - 1; t < b + cnt; ++t) f->rf_ind[t] = -1;
      }
      f->row_beg[i] = 0;
      f->row_end[i] = 0;
      f->row_cnt[i] = 0;
      continue;
    }
    if (cnt == 0) {
      f->row_end[i] = b;
      continue;
    }
    S w = b;
    for (S t = b; t < b + cnt; ++t) {
      const int32_t q = map[f->rf_ind[t]];
      if (q < 0) continue;
      f->rf_ind[w] = q;
      f->rf_val[w] = f->rf_val[t];
      ++w;
    }
    for (S t = w; t < b + cnt; ++t) f->rf_ind[t] = -1;
    if (w == b) f->rf_ind[b - 1] = -1;
    f->row_cnt[i] = static_cast<int32_t>(w - b);
    f->row_end[i] = w;
    work += 3 * static_cast<uint64_t>(cnt);
  }
  // A unit column per open row: a slack stored as a matrix column first,
  // then one stored by its row.
  for (int32_t i = 0; i < m; ++i) unit[i] = st.rowdone[i] != 0 ? -2 : -1;
  factor_detail::unit_columns(d, unit);
  const int32_t k0 = st.k;
  const S lstart =
      k0 > 0 ? static_cast<S>(f->lbeg[k0 - 1] + st.colcnt[st.pcand[k0 - 1]] - 1) : S{0};
  for (int32_t r = 0; r < m && status == 0; ++r) {
    if (unit[r] == -2 || (xmark != nullptr && xmark[r] != 0)) continue;
    if (use_prio && st.rowpri[r] < cut) continue;
    int32_t j = unit[r];
    if (j < 0) {
      j = spx_add_artificial(lp, r);
      if (j < 0) {
        status = 1001;
        break;
      }
      st.colpri[j] = st.rowpri[r];
    }
    V recip;
    if (j < d->icols) {
      recip = 1.0 / static_cast<V>(d->matval[d->matbeg[j]]);
    } else {
      recip = d->slack_sign[j - d->icols] > 0.0 ? V{1} : V{-1};
    }
    st.cand[fnew] = j;
    st.pcand[fnew] = fnew;
    f->pos_row[fnew] = r;
    f->inv_pivot[fnew] = recip;
    f->lbeg[fnew] = lstart;
    st.coldone[fnew] = 1;
    st.rowdone[r] = 1;
    st.cf_beg[fnew] = -1;
    st.colcnt[fnew] = 1;
    st.pending[fnew] = 0;
    ++fnew;
    ++st.cand_nnz;
    work += 8;
  }
  st.k = fnew;
  *st.nc = fnew;
  st.e = 0;
  factor_cand_build(st.cset, fnew, m, st.colcnt, st.coldone, nullptr, st.clock);
  factor_cand_build(st.rset, m, st.space - st.k, f->row_cnt, st.rowdone, st.rowmask, st.clock);
  f->basis_nnz = static_cast<S>(st.cand_nnz);
  f->basis_nnz_fact = static_cast<S>(st.cand_nnz);
  f->work_est = 0.0;
  mem_free_null(f->alloc, &block);
  ticks_charge(st.clock, work);
  return status;
}

}  // namespace varno
