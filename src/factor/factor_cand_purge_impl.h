// Lazy removal in the second procedure's files: a pivoted row stays in the
// blocks of its columns as a pending removal, and a dropped candidate stays
// in its rows until they are flagged and refreshed; these purges run only
// on the lines about to be read. Also the two singleton pivot choices of the
// search, which prefer the priorities of the basis being chosen.
#pragma once

#include <math.h>

#include "factor/factor_cand.h"
#include "factor/factor_files_impl.h"
#include "problem/lp.h"

namespace varno {

namespace factor_detail {

// Swaps row-file slots a and b (index and value).
template <class Rec, class S>
inline void rf_swap(Rec* f, S a, S b) {
  const int32_t i = f->rf_ind[a];
  const auto v = f->rf_val[a];
  f->rf_ind[a] = f->rf_ind[b];
  f->rf_val[a] = f->rf_val[b];
  f->rf_ind[b] = i;
  f->rf_val[b] = v;
}

}  // namespace factor_detail

template <class C>
void CandEngine<C>::row_refresh(St& st, int32_t row, int32_t pc, S* pos, bool set) {
  if (st.rpend[row] == 0) return;
  Rec* f = st.f;
  const S b = f->row_beg[row];
  const int32_t cnt = f->row_cnt[row];
  S w = b;
  for (S t = b; t < b + cnt; ++t) {
    const int32_t p = f->rf_ind[t];
    if (st.colcnt[p] <= 0) continue;
    f->rf_ind[w] = p;
    f->rf_val[w] = f->rf_val[t];
    if (w > b && fabs(static_cast<double>(f->rf_val[w])) > fabs(static_cast<double>(f->rf_val[b]))) {
      factor_detail::rf_swap(f, b, w);
    }
    ++w;
  }
  const int32_t kept = static_cast<int32_t>(w - b);
  if (pos != nullptr && pc >= 0) {
    for (S t = b; t < w; ++t) {
      if (f->rf_ind[t] == pc) *pos = t;
    }
  }
  for (S t = w; t < b + cnt; ++t) f->rf_ind[t] = -1;
  if (set && st.rset != nullptr) factor_cand_move(st.rset, row, cnt, kept);
  f->row_cnt[row] = kept;
  if (kept == 0) f->rf_ind[b - 1] = -1;
  st.rpend[row] = 0;
  ticks_charge(st.clock, 3 * static_cast<uint64_t>(cnt));
}

template <class C>
void CandEngine<C>::col_purge(St& st, int32_t p, int32_t s, bool free_if_empty) {
  const S b = st.cf_beg[p];
  int32_t r = st.pending[p];
  if (b < 0 || (r == 0 && s < 0)) return;
  const int32_t n = st.colcnt[p];
  // n counts the column's unpivoted rows, s (when given) among them.
  S end = b + n + r;
  bool seek = s >= 0;
  S t = b;
  int64_t scanned = 0;
  while (t < end && (r > 0 || seek)) {
    ++scanned;
    const int32_t row = st.cf[t];
    if ((seek && row == s) || (r > 0 && st.rowdone[row] != 0)) {
      if (seek && row == s) {
        seek = false;
      } else {
        --r;
      }
      --end;
      st.cf[t] = st.cf[end];
      st.cf[end] = -1;
    } else {
      ++t;
    }
  }
  st.pending[p] = 0;
  if (free_if_empty && st.colcnt[p] == 0) {
    for (S x = b; x < end; ++x) st.cf[x] = -1;
    st.cf[b - 1] = -1;
    st.cf_beg[p] = -1;
  }
  ticks_charge(st.clock, 3 * static_cast<uint64_t>(scanned));
}

template <class C>
void CandEngine<C>::colfile_purge(St& st) {
  const int32_t c = *st.nc;
  for (int32_t p = 0; p < c; ++p) {
    if (st.pending[p] != 0) col_purge(st, p, -1, true);
  }
  ticks_charge(st.clock, static_cast<uint64_t>(c));
}

// Compaction of the column file: each block keeps only its unpivoted rows;
// half of the free room is then spread behind the columns as room for fill.
template <class C>
void CandEngine<C>::colfile_compress(St& st, int64_t need) {
  int32_t* cf = st.cf;
  const S end = st.cf_used;
  S w = 0, s = 0;
  int64_t ncols = 0, moved = 0;
  while (s < end) {
    if (cf[s] < 0) {
      ++s;
      continue;
    }
    const int32_t p = cf[s];
    const int32_t len = st.colcnt[p] + st.pending[p];
    const S from = s + 1;
    cf[w] = p;
    st.cf_beg[p] = w + 1;
    int32_t kept = 0;
    for (int32_t t = 0; t < len; ++t) {
      const int32_t row = cf[from + t];
      if (st.pending[p] != 0 && st.rowdone[row] != 0) continue;
      cf[w + 1 + kept++] = row;
    }
    st.pending[p] = 0;
    w += kept + 1;
    moved += kept + 1;
    s = from + len;
    ++ncols;
  }
  for (S t = w; t < end; ++t) cf[t] = -1;
  const int64_t u = w;
  const int64_t gap = factor_colfile_gap(st.cf_cap, u, ncols, need);
  if (gap > 0) {
    // The column order goes to the file's tail, beyond every slot the
    // spread columns reach.
    int32_t* order = cf + (static_cast<int64_t>(st.cf_cap) + 1 - ncols);
    int64_t at = 0;
    for (int64_t i = 0; i < ncols; ++i) {
      const int32_t p = cf[at];
      order[i] = p;
      at += st.colcnt[p] + 1;
    }
    int64_t stop = u + (ncols - 1) * gap;
    for (int64_t i = ncols - 1; i >= 0; --i) {
      const int32_t p = order[i];
      const int32_t n = st.colcnt[p];
      const int64_t dst = stop - n - 1;
      const int64_t src = static_cast<int64_t>(st.cf_beg[p]) - 1;
      for (int64_t t = n; t >= 0; --t) cf[dst + t] = cf[src + t];
      for (int64_t t = stop; t < stop + (i < ncols - 1 ? gap : 0); ++t) cf[t] = -1;
      st.cf_beg[p] = static_cast<S>(dst + 1);
      stop = dst - gap;
    }
    w = static_cast<S>(u + (ncols - 1) * gap);
    moved += u;
  }
  st.cf_used = w;
  ticks_charge(st.clock, static_cast<uint64_t>(end + 3 * moved));
}

template <class C>
int CandEngine<C>::col_singleton_pivot(St& st, int32_t col, int32_t* pr, int32_t* pc, V* pv,
                                       S* pos, double* score) {
  Rec* f = st.f;
  if (st.pending[col] != 0) col_purge(st, col, -1, false);
  if (st.cf_beg[col] < 0 || st.colcnt[col] != 1) return 0;
  const int32_t r = st.cf[st.cf_beg[col]];
  if (st.rowmask != nullptr && st.rowmask[r] != 0) return 0;
  const S b = f->row_beg[r];
  const int32_t n = f->row_cnt[r];
  double big = 0.0;
  for (S t = b; t < b + n; ++t) {
    if (st.colcnt[f->rf_ind[t]] != 1) continue;
    const double a = fabs(static_cast<double>(f->rf_val[t]));
    if (a > big) big = a;
  }
  const double thr = st.u * big > st.t ? st.u * big : st.t;
  S best = -1;
  double bp = *score;
  for (S t = b; t < b + n; ++t) {
    const int32_t p = f->rf_ind[t];
    if (st.colcnt[p] != 1 || fabs(static_cast<double>(f->rf_val[t])) < thr) continue;
    const double pri = st.colpri[st.cand[p]];
    if (pri > bp) {
      bp = pri;
      best = t;
    }
  }
  ticks_charge(st.clock, 8 * static_cast<uint64_t>(n));
  if (best < 0) return 0;
  *pr = r;
  *pc = f->rf_ind[best];
  *pv = f->rf_val[best];
  *pos = best;
  *score = bp;
  return 1;
}

template <class C>
int CandEngine<C>::row_singleton_pivot(St& st, int32_t row, int32_t* pr, int32_t* pc, V* pv,
                                       S* pos, double* score) {
  Rec* f = st.f;
  const int32_t c = f->rf_ind[f->row_beg[row]];
  if (c < 0 || st.colcnt[c] <= 0 || st.cf_beg[c] < 0) return 0;
  if (st.pending[c] != 0) col_purge(st, c, -1, false);
  const S cb = st.cf_beg[c];
  const int32_t n = st.colcnt[c];
  auto usable = [&](int32_t s) {
    return f->row_cnt[s] == 1 && (st.rowmask == nullptr || st.rowmask[s] == 0);
  };
  double big = 0.0;
  for (S t = cb; t < cb + n; ++t) {
    const int32_t s = st.cf[t];
    if (!usable(s)) continue;
    const double a = fabs(static_cast<double>(f->rf_val[f->row_beg[s]]));
    if (a > big) big = a;
  }
  const double thr = st.u * big > st.t ? st.u * big : st.t;
  int32_t best = -1;
  double bp = *score;
  for (S t = cb; t < cb + n; ++t) {
    const int32_t s = st.cf[t];
    if (!usable(s) || fabs(static_cast<double>(f->rf_val[f->row_beg[s]])) < thr) continue;
    if (-st.rowpri[s] > bp) {
      bp = -st.rowpri[s];
      best = s;
    }
  }
  ticks_charge(st.clock, 8 * static_cast<uint64_t>(n));
  if (best < 0) return 0;
  *pr = best;
  *pc = c;
  *pv = f->rf_val[f->row_beg[best]];
  *pos = f->row_beg[best];
  *score = bp;
  return 1;
}

template <class C>
void CandEngine<C>::rowfile_purge_dropped(St& st, bool with_ranges) {
  Rec* f = st.f;
  const vrnlpdata* d = st.lp->data;
  bool any = false;
  uint64_t work = 3 * static_cast<uint64_t>(st.m);
  for (int32_t i = 0; i < st.m; ++i) {
    if (st.rpend[i] == 0) continue;
    st.rpend[i] = 0;
    any = true;
    const int32_t cnt = f->row_cnt[i];
    if (st.rowdone[i] != 0 || cnt == 0) continue;
    const S b = f->row_beg[i];
    S w = b;
    for (S t = b; t < b + cnt; ++t) {
      const int32_t p = f->rf_ind[t];
      const V v = f->rf_val[t];
      if (st.coldone[p] != 0 || st.colcnt[p] > 0) {
        f->rf_ind[w] = p;
        f->rf_val[w] = v;
        if (w > b && fabs(static_cast<double>(v)) > fabs(static_cast<double>(f->rf_val[b]))) {
          factor_detail::rf_swap(f, b, w);
        }
        ++w;
        continue;
      }
      const int32_t j = st.cand[p];
      const double a = fabs(static_cast<double>(v));
      if (with_ranges && st.drop_range != nullptr && j < d->icols && a > 1e-10) {
        const double r = fabs((d->ub[j] - d->lb[j]) * a);
        if (r > st.drop_range[i]) st.drop_range[i] = r;
      }
    }
    for (S t = w; t < b + cnt; ++t) f->rf_ind[t] = -1;
    f->row_cnt[i] = static_cast<int32_t>(w - b);
    if (w == b) f->rf_ind[b - 1] = -1;
    work += 6 * static_cast<uint64_t>(cnt);
  }
  if (any && st.rset != nullptr) {
    factor_cand_build(st.rset, st.m, st.space - st.k, f->row_cnt, st.rowdone, st.rowmask,
                      st.clock);
  }
  ticks_charge(st.clock, work);
}

}  // namespace varno
