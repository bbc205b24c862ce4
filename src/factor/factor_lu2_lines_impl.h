// Lazy purges of the second procedure's two files and its singleton pivot
// choices. A pivoted row stays in the column blocks of its candidates (only
// counted as a pending removal) and a dropped candidate stays in the rows
// that hold it (the row carries a pending flag): both are taken out here,
// when the line is about to be read, so that a pivot costs one counter step
// per entry instead of a scan of every block it touches.
#pragma once

#include <math.h>

#include "factor/factor_internal.h"
#include "factor/factor_lu2.h"
#include "problem/lp.h"
#include "runtime/ticks.h"

namespace varno {

namespace lu2_detail {

// Packs row i's entries that keep(candidate) accepts to the front of its
// block, the largest magnitude first (a later entry takes the first slot
// only when strictly larger); dropped(candidate, value) sees each entry
// that goes. The freed tail gets -1, the count the number kept, an empty
// row -1 in its header slot. When pivcol is kept, *pos receives its final
// slot. Returns the entries scanned.
template <class C, class Keep, class Dropped>
int64_t pack_row(Lu2State<C>& st, int32_t i, Keep&& keep, Dropped&& dropped, int32_t pivcol,
                 typename C::Start* pos) {
  using S = typename C::Start;
  using V = typename C::Value;
  FactorRec<C>* f = st.f;
  int32_t* ind = f->rf_ind;
  V* val = f->rf_val;
  const S b = f->row_beg[i];
  const int32_t n = f->row_cnt[i];
  if (n <= 0 || b < 1) return 0;  // empty, or a released block
  S at = b;          // next free slot of the packed front
  S piv = -1;        // slot of pivcol among the kept entries
  for (S t = b; t < b + n; ++t) {
    const int32_t p = ind[t];
    const V v = val[t];
    if (!keep(p)) {
      dropped(p, v);
      continue;
    }
    ind[at] = p;
    val[at] = v;
    if (p == pivcol) piv = at;
    if (at > b && vabs(v) > vabs(val[b])) {
      ind[at] = ind[b];
      val[at] = val[b];
      ind[b] = p;
      val[b] = v;
      if (piv == b) piv = at;
      else if (piv == at) piv = b;
    }
    ++at;
  }
  for (S t = at; t < b + n; ++t) ind[t] = -1;
  const int32_t kept = static_cast<int32_t>(at - b);
  f->row_cnt[i] = kept;
  if (kept == 0) ind[b - 1] = -1;
  if (piv >= 0 && pos != nullptr) *pos = piv;
  return n;
}

}  // namespace lu2_detail

template <class C>
void Lu2<C>::row_refresh(St& st, int32_t i, int32_t pivcol, S* pos, vrncandset* set) {
  if (st.rpend[i] == 0) return;
  const int32_t old = st.f->row_cnt[i];
  const int32_t* colcnt = st.colcnt;
  const int64_t scanned = lu2_detail::pack_row(
      st, i, [colcnt](int32_t p) { return colcnt[p] > 0; }, [](int32_t, V) {}, pivcol, pos);
  if (set != nullptr) factor_cand_move(set, i, old, st.f->row_cnt[i]);
  st.rpend[i] = 0;
  ticks_charge(st.clock, 3 * static_cast<uint64_t>(scanned));
}

template <class C>
int Lu2<C>::col_singleton_pivot(St& st, int32_t p, int32_t* prow, int32_t* pcol, double* pval,
                                S* ppos, double* best) {
  if (st.pending[p] != 0) col_purge(st, p, -1, 1);
  if (st.colcnt[p] != 1 || st.cf_beg[p] < 0) return 0;
  const int32_t r = st.cf[st.cf_beg[p]];
  if (st.rowdone[r] != 0) return 0;  // a block whose pending count fell short
  if (st.rowmask != nullptr && st.rowmask[r] != 0) return 0;
  const FactorRec<C>* f = st.f;
  const S b = f->row_beg[r];
  const S e = b + f->row_cnt[r];
  // The threshold is relative to the row's singleton columns only: they
  // are the entries that compete for this pivot.
  V big = 0;
  for (S t = b; t < e; ++t) {
    if (st.colcnt[f->rf_ind[t]] == 1 && vabs(f->rf_val[t]) > big) big = vabs(f->rf_val[t]);
  }
  const double thr = fmax(st.u * static_cast<double>(big), st.tol);
  S pick = -1;
  double score = *best;
  for (S t = b; t < e; ++t) {
    const int32_t q = f->rf_ind[t];
    if (st.colcnt[q] != 1 || !(static_cast<double>(vabs(f->rf_val[t])) >= thr)) continue;
    const double pri = st.colpri[st.cand[q]];
    if (pri > score) {
      score = pri;
      pick = t;
    }
  }
  ticks_charge(st.clock, 2 * static_cast<uint64_t>(e - b));
  if (pick < 0) return 0;
  *prow = r;
  *pcol = f->rf_ind[pick];
  *pval = static_cast<double>(f->rf_val[pick]);
  *ppos = pick;
  *best = score;
  return 1;
}

template <class C>
int Lu2<C>::row_singleton_pivot(St& st, int32_t r, int32_t* prow, int32_t* pcol, double* pval,
                                S* ppos, double* best) {
  const FactorRec<C>* f = st.f;
  const int32_t c = f->rf_ind[f->row_beg[r]];
  // A row still holding a dropped candidate has no column to offer.
  if (c < 0 || st.colcnt[c] <= 0) return 0;
  if (st.pending[c] != 0) col_purge(st, c, -1, 1);
  if (st.cf_beg[c] < 0) return 0;
  const S b = st.cf_beg[c];
  const S e = b + st.colcnt[c];
  auto open = [&](int32_t s) {
    return f->row_cnt[s] == 1 && st.rowdone[s] == 0 &&
           (st.rowmask == nullptr || st.rowmask[s] == 0);
  };
  V big = 0;
  for (S t = b; t < e; ++t) {
    const int32_t s = st.cf[t];
    if (open(s) && vabs(f->rf_val[f->row_beg[s]]) > big) big = vabs(f->rf_val[f->row_beg[s]]);
  }
  const double thr = fmax(st.u * static_cast<double>(big), st.tol);
  int32_t pick = -1;
  double score = *best;
  for (S t = b; t < e; ++t) {
    const int32_t s = st.cf[t];
    if (!open(s) || !(static_cast<double>(vabs(f->rf_val[f->row_beg[s]])) >= thr)) continue;
    if (-st.rowpri[s] > score) {
      score = -st.rowpri[s];
      pick = s;
    }
  }
  ticks_charge(st.clock, 2 * static_cast<uint64_t>(e - b));
  if (pick < 0) return 0;
  *prow = pick;
  *pcol = c;
  *pval = static_cast<double>(f->rf_val[f->row_beg[pick]]);
  *ppos = f->row_beg[pick];
  *best = score;
  return 1;
}

template <class C>
void Lu2<C>::rowfile_purge_dropped(St& st, int with_cand) {
  FactorRec<C>* f = st.f;
  const vrnlpdata* d = st.lp != nullptr ? st.lp->data : nullptr;
  const int32_t* colcnt = st.colcnt;
  const int32_t* coldone = st.coldone;
  bool flagged = false;
  int64_t scanned = 0;
  for (int32_t i = 0; i < st.m; ++i) {
    if (st.rpend[i] == 0) continue;
    st.rpend[i] = 0;
    flagged = true;
    if (st.rowdone[i] != 0 || f->row_cnt[i] <= 0 || f->row_beg[i] < 0) continue;
    double range = st.drop_range[i];
    // The bounds of a dropped structural column tell how much of the row's
    // activity the basis can no longer account for.
    auto dropped = [&](int32_t p, V v) {
      if (with_cand == 0 || d == nullptr) return;
      const int32_t j = st.cand[p];
      const double a = fabs(static_cast<double>(v));
      if (j >= 0 && j < d->cols && a > 1e-10) range = fmax(range, fabs((d->ub[j] - d->lb[j]) * a));
    };
    scanned += lu2_detail::pack_row(
        st, i, [&](int32_t p) { return coldone[p] != 0 || colcnt[p] > 0; }, dropped, -1,
        static_cast<S*>(nullptr));
    st.drop_range[i] = range;
  }
  ticks_charge(st.clock, 6 * static_cast<uint64_t>(scanned) + 3 * static_cast<uint64_t>(st.m));
  if (!flagged || st.rset == nullptr) return;
  // Masked rows are parked, not left out: they come back with the removed
  // lines once the loop clears the mask.
  factor_cand_build(st.rset, st.m, st.room - st.k, f->row_cnt, st.rowdone, st.rowmask, st.clock);
}

template <class C>
void Lu2<C>::colfile_purge(St& st) {
  for (int32_t p = 0; p < st.c; ++p) {
    if (st.pending[p] != 0) col_purge(st, p, -1, 1);
  }
  ticks_charge(st.clock, static_cast<uint64_t>(st.c));
}

}  // namespace varno
