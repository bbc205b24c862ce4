// The second procedure's core before its elimination loop: the count of the
// active submatrix, the row file and the two singleton phases. Unlike the
// first procedure's phases, a queued singleton only names the row (or
// column) in which the pivot is chosen: among the competing singletons there
// the one that serves the candidate basis best wins (highest column
// priority for a row full of column singletons, lowest row priority for a
// column full of row singletons), subject to a relative threshold. Rows the
// driver flagged never take a singleton pivot.
#pragma once

#include <math.h>
#include <string.h>

#include "factor/factor_engine.h"
#include "factor/factor_files_impl.h"
#include "factor/factor_lu2.h"
#include "factor/factor_lu_single_impl.h"
#include "problem/lp.h"

namespace varno {

namespace lu2_detail {

// The candidate's entries that take part: none for an unknown variable or a
// column holding a NaN or an infinity (it cannot be pivoted on).
inline bool usable_column(const vrnlpdata* d, int32_t v, WorkColumn* col) {
  if (!factor_work_column(d, v, col)) return false;
  for (int32_t t = 0; t < col->cnt; ++t) {
    if (!isfinite(col->val[t])) return false;
  }
  return true;
}

inline bool flagged(const int32_t* rowmask, int32_t r) {
  return rowmask != nullptr && rowmask[r] != 0;
}

// Row and column counts of the active submatrix (rows of the available mask
// only, when there is one); returns its entry count A0.
template <class C>
int64_t count_active(Lu2State<C>& st) {
  FactorRec<C>* f = st.f;
  const vrnlpdata* d = st.lp->data;
  memset(f->row_cnt, 0, sizeof(int32_t) * static_cast<size_t>(st.m));
  int64_t a0 = 0;
  uint64_t work = static_cast<uint64_t>(st.m) / 2;
  for (int32_t p = 0; p < st.c; ++p) {
    WorkColumn col{};
    int32_t n = 0;
    if (usable_column(d, st.cand[p], &col)) {
      for (int32_t t = 0; t < col.cnt; ++t) {
        const int32_t r = col.ind[t];
        if (st.avail != nullptr && st.avail[r] == 0) continue;
        ++f->row_cnt[r];
        ++n;
      }
      work += (st.avail != nullptr ? 3 : 2) * static_cast<uint64_t>(col.cnt);
    }
    st.colcnt[p] = n;
    a0 += n;
    work += st.avail != nullptr ? 5 : 4;
  }
  for (int32_t p = st.c; p < st.m && p < st.room; ++p) st.colcnt[p] = 0;
  st.pending_work += work;
  return a0;
}

// The first procedure's purge of finished positions from the unfinished
// rows, run over this state's files.
template <class C>
void purge_finished(Lu2State<C>& st) {
  LuState<C> lu{};
  lu.f = st.f;
  lu.m = st.m;
  lu.rowdone = st.rowdone;
  lu.coldone = st.coldone;
  lu.clock = st.clock;
  FactorEngine<C>::rowfile_purge(lu);
}

// The row-singleton phase with (guarded) or without room checks on the L
// file. 0, or 1001 when the row file cannot grow.
template <class C>
int row_singleton_phase(Lu2State<C>& st, bool guarded) {
  using S = typename C::Start;
  using V = typename C::Value;
  FactorRec<C>* f = st.f;
  const vrnlpdata* d = st.lp->data;
  int32_t* queue = st.list;
  const int32_t* rmask = st.rowmask;
  for (int32_t i = 0; i < st.m; ++i) f->row_end[i] = f->row_cnt[i];
  int32_t qn = 0;
  for (int32_t i = 0; i < st.m; ++i) {
    if (st.rowdone[i] == 0 && f->row_cnt[i] == 1 && !flagged(rmask, i)) queue[qn++] = i;
  }
  uint64_t work = 3 * static_cast<uint64_t>(st.m) + static_cast<uint64_t>(qn);
  if (qn > 0) work += 2 * static_cast<uint64_t>(st.m) + static_cast<uint64_t>(st.act);
  for (int32_t q = 0; q < qn; ++q) {
    const int32_t w = queue[q];
    if (st.rowdone[w] != 0) continue;
    const S b = f->row_beg[w];
    if (f->row_cnt[w] == 0) {
      f->rf_ind[b - 1] = -1;
      continue;
    }
    const S end = b + static_cast<S>(f->row_end[w]);
    S s = b;
    while (s < end && st.coldone[f->rf_ind[s]] != 0) ++s;
    work += 2 * static_cast<uint64_t>(s - b);
    if (s >= end) continue;
    const int32_t p = f->rf_ind[s];
    if (!guarded && fabs(static_cast<double>(f->rf_val[s])) < st.tol) continue;
    const int32_t j = st.cand[p];
    WorkColumn col{};
    factor_work_column(d, j, &col);
    int32_t r = -1;
    double a = 0.0;
    if (j >= d->icols) {
      r = w;
      a = col.coef;
    } else {
      // The pivot row: the row singleton of lowest priority in column j
      // among the entries that pass the threshold against the largest.
      double big = 0.0;
      for (int32_t t = 0; t < col.cnt; ++t) {
        const int32_t i = col.ind[t];
        if (st.rowdone[i] != 0 || f->row_cnt[i] != 1 || flagged(rmask, i)) continue;
        const double v = fabs(col.val[t]);
        if (v > big) big = v;
      }
      const double lim = st.u * big > st.tol ? st.u * big : st.tol;
      for (int32_t t = 0; t < col.cnt; ++t) {
        const int32_t i = col.ind[t];
        if (st.rowdone[i] != 0 || f->row_cnt[i] != 1 || flagged(rmask, i)) continue;
        if (!(fabs(col.val[t]) > lim)) continue;
        if (r < 0 || st.rowpri[i] < st.rowpri[r]) {
          r = i;
          a = col.val[t];
        }
      }
      work += 8 * static_cast<uint64_t>(col.cnt);
      if (r < 0) continue;
    }
    // Room for the L column first, while the pivot is still open: the
    // purge must not take its entries out of rows whose counts still hold
    // them.
    if (guarded && static_cast<int64_t>(st.ltop) - col.cnt < static_cast<int64_t>(st.rf_used)) {
      purge_finished(st);
      for (int32_t i = 0; i < st.m; ++i) f->row_end[i] = f->row_cnt[i];
      FactorEngine<C>::rowfile_compress(f, &st.rf_used, st.clock);
      const int64_t need = static_cast<int64_t>(st.rf_used) - (st.ltop - col.cnt);
      if (static_cast<double>(st.ltop - col.cnt - st.rf_used) <
          0.2 * static_cast<double>(st.rf_cap)) {
        if (FactorEngine<C>::rowfile_grow(f->alloc, f, &st.rf_cap, &st.ltop, st.k - 1, need,
                                          st.fill_row, f->compressed, st.clock) != 0) {
          st.pending_work += work;
          return 1001;
        }
      }
      work += 2 * static_cast<uint64_t>(st.m);
      if (static_cast<int64_t>(st.ltop) - col.cnt < static_cast<int64_t>(st.rf_used)) {
        st.pending_work += work;
        return 1001;
      }
    }
    // Row r's whole block goes: a row singleton has an empty U row.
    const S rb = f->row_beg[r];
    f->rf_ind[rb - 1] = -1;
    for (S t = rb; t < rb + static_cast<S>(f->row_end[r]); ++t) f->rf_ind[t] = -1;
    f->row_cnt[r] = 0;
    f->row_end[r] = 0;
    f->inv_pivot[st.k] = static_cast<V>(1.0) / static_cast<V>(a);
    f->pos_row[st.k] = r;
    f->step_col[st.k] = p;
    st.rowdone[r] = 1;
    st.coldone[p] = 1;
    int32_t written = 0;
    if (j < d->icols) {
      for (int32_t t = 0; t < col.cnt; ++t) {
        const int32_t i = col.ind[t];
        if (st.rowdone[i] != 0) continue;
        f->rf_ind[st.ltop] = i;
        f->rf_val[st.ltop] = -static_cast<V>(col.val[t]) / static_cast<V>(a);
        --st.ltop;
        ++written;
        if (--f->row_cnt[i] == 1 && !flagged(rmask, i)) queue[qn++] = i;
      }
    }
    f->lbeg[st.k] = st.ltop + 1;
    st.act -= written + 1;
    ++st.k;
    work += 10 + 2 * static_cast<uint64_t>(written);
  }
  st.pending_work += work;
  purge_finished(st);
  return 0;
}

}  // namespace lu2_detail

// The row file of the candidates in row order: a header slot per row (the
// row, or -1 when empty), then its entries (position, value); the counts
// come from the counting of the active submatrix.
template <class C>
int Lu2<C>::rowfile_build(St& st) {
  FactorRec<C>* f = st.f;
  const vrnlpdata* d = st.lp->data;
  const int32_t w = st.m > st.room ? st.m : st.room;
  memset(st.coldone, 0, sizeof(int32_t) * static_cast<size_t>(st.room));
  memset(st.rowdone, 0, sizeof(int32_t) * static_cast<size_t>(st.m));
  if (st.avail != nullptr) {
    for (int32_t i = 0; i < st.m; ++i) st.rowdone[i] = st.avail[i] == 0 ? 1 : 0;
  }
  S at = 0;
  for (int32_t i = 0; i < st.m; ++i) {
    f->row_beg[i] = at + 1;
    f->row_end[i] = at + 1;  // insertion point meanwhile
    at += f->row_cnt[i] + 1;
  }
  int64_t filled = 0;
  for (int32_t p = 0; p < st.c; ++p) {
    if (st.colcnt[p] == 0) continue;
    WorkColumn col{};
    factor_work_column(d, st.cand[p], &col);
    for (int32_t t = 0; t < col.cnt; ++t) {
      const int32_t r = col.ind[t];
      if (st.rowdone[r] != 0) continue;
      const S s = f->row_end[r]++;
      f->rf_ind[s] = p;
      f->rf_val[s] = col.val[t];
      ++filled;
    }
  }
  for (int32_t i = 0; i < st.m; ++i) {
    f->rf_ind[f->row_beg[i] - 1] = f->row_cnt[i] > 0 ? i : -1;
  }
  st.rf_used = at;
  st.pending_work += 5 * static_cast<uint64_t>(filled) + 3 * static_cast<uint64_t>(st.m) +
                     static_cast<uint64_t>(w + st.m) / 2;
  return 0;
}

// Column singletons: the queued position names its row; the pivot is the
// column singleton of that row with the highest column priority among those
// above max(u * largest singleton, tol) (the first in the row on a tie).
template <class C>
void Lu2<C>::col_singletons(St& st) {
  FactorRec<C>* f = st.f;
  const vrnlpdata* d = st.lp->data;
  int32_t* queue = st.list;
  int32_t qn = 0;
  for (int32_t p = 0; p < st.c; ++p) {
    if (st.coldone[p] == 0 && st.colcnt[p] == 1) queue[qn++] = p;
  }
  uint64_t work = 2 * static_cast<uint64_t>(st.c);
  const int32_t first = st.k;
  for (int32_t q = 0; q < qn; ++q) {
    const int32_t j = queue[q];
    if (st.coldone[j] != 0 || st.colcnt[j] != 1) continue;
    WorkColumn col{};
    factor_work_column(d, st.cand[j], &col);
    int32_t r = -1;
    for (int32_t t = 0; t < col.cnt; ++t) {
      work += 2;
      if (st.rowdone[col.ind[t]] == 0) {
        r = col.ind[t];
        break;
      }
    }
    if (r < 0 || lu2_detail::flagged(st.rowmask, r)) continue;
    const S b = f->row_beg[r];
    const int32_t cnt = f->row_cnt[r];
    double big = 0.0;
    for (S t = b; t < b + cnt; ++t) {
      const int32_t p = f->rf_ind[t];
      if (st.coldone[p] != 0 || st.colcnt[p] != 1) continue;
      const double v = fabs(static_cast<double>(f->rf_val[t]));
      if (v > big) big = v;
    }
    const double lim = st.u * big > st.tol ? st.u * big : st.tol;
    S at = -1;
    for (S t = b; t < b + cnt; ++t) {
      const int32_t p = f->rf_ind[t];
      if (st.coldone[p] != 0 || st.colcnt[p] != 1) continue;
      if (!(fabs(static_cast<double>(f->rf_val[t])) > lim)) continue;
      if (at < 0 || st.colpri[st.cand[p]] > st.colpri[st.cand[f->rf_ind[at]]]) at = t;
    }
    work += 4 * static_cast<uint64_t>(cnt);
    if (at < 0) continue;
    const int32_t p = f->rf_ind[at];
    const V recip = static_cast<V>(1.0) / f->rf_val[at];
    const int32_t left = cnt - 1;
    f->row_cnt[r] = left;
    if (left == 0) {
      f->rf_ind[b - 1] = -1;
      f->rf_ind[b] = -1;
    } else {
      const S last = b + left;
      f->rf_ind[at] = f->rf_ind[last];
      f->rf_val[at] = f->rf_val[last];
      f->rf_ind[last] = -1;
      for (S t = b; t < last; ++t) {
        f->rf_val[t] *= recip;
        const int32_t o = f->rf_ind[t];
        if (--st.colcnt[o] == 1) {
          queue[qn++] = o;
          work += 2;
        }
      }
      work += 3 * static_cast<uint64_t>(left);
    }
    st.act -= left + 1;
    f->pos_row[st.k] = r;
    f->step_col[st.k] = p;
    f->inv_pivot[st.k] = recip;
    st.rowdone[r] = 1;
    st.coldone[p] = 1;
    ++st.k;
    work += 7;
  }
  for (int32_t k = first; k < st.k; ++k) f->lbeg[k] = st.ltop + 1;
  st.pending_work += work;
}

template <class C>
void Lu2<C>::row_singletons(St& st) {
  lu2_detail::row_singleton_phase(st, false);
}

template <class C>
int Lu2<C>::row_singletons_guarded(St& st) {
  return lu2_detail::row_singleton_phase(st, true);
}

}  // namespace varno
