// The two singleton (triangular) phases of the LU core: column singletons
// and row singletons, each with a first-in first-out queue so that the
// singletons its own pivots create are taken in the same pass. They test
// only the absolute pivot tolerance (a magnitude equal to it is taken).
#pragma once

#include <math.h>

#include "factor/factor_engine.h"
#include "factor/factor_files_impl.h"
#include "problem/lp.h"

namespace varno {

template <class C>
void FactorEngine<C>::col_singletons(Lu& st) {
  Rec* f = st.f;
  const vrnlpdata* d = st.lp->data;
  int32_t qn = 0;
  for (int32_t j = 0; j < st.c; ++j) {
    if (st.coldone[j] == 0 && st.colcnt[j] == 1) st.cand[qn++] = j;
  }
  uint64_t work = 2 * static_cast<uint64_t>(st.c);
  const int32_t first = st.k;
  for (int32_t q = 0; q < qn; ++q) {
    const int32_t j = st.cand[q];
    if (st.colcnt[j] == 0 || st.coldone[j] != 0) continue;  // left to the nucleus
    WorkColumn col{};
    factor_work_column(d, st.head[j], &col);
    int32_t i = -1;
    double v = 0.0;
    for (int32_t t = 0; t < col.cnt; ++t) {
      work += 2;
      if (st.rowdone[col.ind[t]] == 0) {
        i = col.ind[t];
        v = col.val[t];
        break;
      }
    }
    if (i < 0 || fabs(v) < st.tol) continue;
    const V recip = 1.0 / static_cast<V>(v);
    const int32_t cnt = --f->row_cnt[i];
    const S b = f->row_beg[i];
    if (cnt == 0) {
      f->rf_ind[b - 1] = -1;
      f->rf_ind[b] = -1;
    } else {
      S s = b;
      while (f->rf_ind[s] != j) ++s;
      const S last = b + cnt;
      f->rf_ind[s] = f->rf_ind[last];
      f->rf_val[s] = f->rf_val[last];
      f->rf_ind[last] = -1;
      for (S t = b; t < last; ++t) {
        f->rf_val[t] *= recip;
        const int32_t p = f->rf_ind[t];
        if (--st.colcnt[p] == 1) st.cand[qn++] = p;
      }
      work += 3 * static_cast<uint64_t>(cnt);
    }
    st.active -= cnt + 1;
    f->pos_row[st.k] = i;
    f->step_col[st.k] = j;
    f->inv_pivot[st.k] = recip;
    st.rowdone[i] = 1;
    st.coldone[j] = 1;
    ++st.k;
    work += 9;
  }
  for (int32_t k = first; k < st.k; ++k) f->lbeg[k] = st.ltop + 1;
  ticks_charge(st.clock, work);
}

// Drops from every unfinished row the entries of finished columns (a row
// whose count fell short of its saved block length); freed tails get -1.
template <class C>
void FactorEngine<C>::rowfile_purge(Lu& st) {
  Rec* f = st.f;
  uint64_t work = 3 * static_cast<uint64_t>(st.m);
  for (int32_t i = 0; i < st.m; ++i) {
    if (st.rowdone[i] != 0) continue;
    const int32_t saved = static_cast<int32_t>(f->row_end[i]);
    const int32_t cnt = f->row_cnt[i];
    if (cnt == saved) continue;
    const S b = f->row_beg[i];
    if (saved - cnt == 1) {
      S s = b;
      while (st.coldone[f->rf_ind[s]] == 0) ++s;
      const S last = b + saved - 1;
      f->rf_ind[s] = f->rf_ind[last];
      f->rf_val[s] = f->rf_val[last];
      f->rf_ind[last] = -1;
      work += static_cast<uint64_t>(s - b + 2);
    } else {
      S w = b;
      for (S t = b; t < b + saved; ++t) {
        if (st.coldone[f->rf_ind[t]] != 0) continue;
        f->rf_ind[w] = f->rf_ind[t];
        f->rf_val[w] = f->rf_val[t];
        ++w;
      }
      for (S t = w; t < b + saved; ++t) f->rf_ind[t] = -1;
      work += 2 * static_cast<uint64_t>(saved);
    }
    if (cnt == 0) f->rf_ind[b - 1] = -1;
    f->row_end[i] = cnt;
  }
  ticks_charge(st.clock, work);
}

// Row singletons with room checks (guarded: row-file fill factor below 2):
// an L column that does not fit first purges and compacts the row file,
// then grows it. 1001 when it cannot grow.
template <class C>
int FactorEngine<C>::row_singletons_guarded(Lu& st) {
  Rec* f = st.f;
  const vrnlpdata* d = st.lp->data;
  const bool guarded = *st.fill_row < 2.0;
  for (int32_t i = 0; i < st.m; ++i) f->row_end[i] = f->row_cnt[i];
  int32_t qn = 0;
  for (int32_t i = 0; i < st.m; ++i) {
    if (st.rowdone[i] == 0 && f->row_cnt[i] == 1) st.cand[qn++] = i;
  }
  uint64_t work = 3 * static_cast<uint64_t>(st.m);
  if (qn > 0) work += static_cast<uint64_t>(st.active);
  for (int32_t q = 0; q < qn; ++q) {
    const int32_t i = st.cand[q];
    if (st.rowdone[i] != 0) continue;
    const S b = f->row_beg[i];
    if (f->row_cnt[i] == 0) {
      f->rf_ind[b - 1] = -1;
      continue;
    }
    const S end = b + f->row_end[i];
    S s = b;
    while (s < end && st.coldone[f->rf_ind[s]] != 0) ++s;
    if (s >= end) continue;
    const int32_t j = f->rf_ind[s];
    const double v = static_cast<double>(f->rf_val[s]);
    if (fabs(v) < st.tol) continue;
    f->inv_pivot[st.k] = 1.0 / static_cast<V>(v);
    f->rf_ind[b - 1] = -1;
    for (S t = b; t < end; ++t) f->rf_ind[t] = -1;
    f->row_cnt[i] = 0;
    f->row_end[i] = 0;
    f->pos_row[st.k] = i;
    f->step_col[st.k] = j;
    st.rowdone[i] = 1;
    st.coldone[j] = 1;
    WorkColumn col{};
    factor_work_column(d, st.head[j], &col);
    if (guarded && static_cast<int64_t>(st.ltop) - col.cnt < static_cast<int64_t>(st.used)) {
      rowfile_purge(st);
      rowfile_compress(f, &st.used, st.clock);
      const int64_t need = static_cast<int64_t>(st.used) - (st.ltop - col.cnt);
      if (static_cast<double>(st.ltop - col.cnt - st.used) < 0.2 * static_cast<double>(st.cap)) {
        if (rowfile_grow(f->alloc, f, &st.cap, &st.ltop, st.k - 1, need, st.fill_row,
                         f->compressed, st.clock) != 0) {
          return 1001;
        }
      }
      if (static_cast<int64_t>(st.ltop) - col.cnt < static_cast<int64_t>(st.used)) return 1001;
    }
    int32_t written = 0;
    for (int32_t t = 0; t < col.cnt; ++t) {
      const int32_t r = col.ind[t];
      if (st.rowdone[r] != 0) continue;
      f->rf_ind[st.ltop] = r;
      f->rf_val[st.ltop] = -static_cast<V>(col.val[t]) / static_cast<V>(v);
      --st.ltop;
      ++written;
      if (--f->row_cnt[r] == 1) st.cand[qn++] = r;
    }
    f->lbeg[st.k] = st.ltop + 1;
    st.active -= written + 1;
    ++st.k;
    work += 10 + 2 * static_cast<uint64_t>(written);
  }
  rowfile_purge(st);
  ticks_charge(st.clock, work);
  return 0;
}

template <class C>
void FactorEngine<C>::row_singletons(Lu& st) {
  // With the fill factor at 2 or more the room checks never fire.
  row_singletons_guarded(st);
}

}  // namespace varno
