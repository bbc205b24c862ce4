// The second procedure's pivot search: Markowitz cost with a row-wise
// threshold, lines drawn from the two candidate sets by increasing count
// (columns first on equal weight), ties of cost broken by the column's
// priority less the row's, so that sparse stable pivots come first and,
// among equals, the better-priced column covers the row most worth
// covering. Lines without an acceptable entry are parked in the sets'
// removed lists, so later searches skip them until the loop restores them.
#pragma once

#include <math.h>

#include "factor/factor_internal.h"
#include "factor/factor_lu2.h"
#include "factor/factor_lu2_lines_impl.h"
#include "runtime/ticks.h"

namespace varno {

namespace lu2_detail {

// The best pivot met so far: cost F and priority difference P decide.
template <class S>
struct SearchBest {
  int32_t row = -1;
  int32_t col = -1;
  double val = 0.0;
  S pos = -1;
  double cost = 1e75;
  double diff = -1e75;

  void offer(int32_t r, int32_t p, double v, S at, double c, double d) {
    if (c < cost || (c == cost && d > diff)) {
      row = r;
      col = p;
      val = v;
      pos = at;
      cost = c;
      diff = d;
    }
  }
};

// Searches candidate p (count n > 1): its block loses the pivoted rows (in
// order, tail -1) and each unmasked row whose maximum exceeds the tolerance
// offers its entry in p. True when some entry passed the test.
template <class C>
bool search_column(Lu2State<C>& st, int32_t p, int32_t n, SearchBest<typename C::Start>& best,
                   uint64_t* work) {
  using S = typename C::Start;
  const FactorRec<C>* f = st.f;
  int32_t* cf = st.cf;
  const S b = st.cf_beg[p];
  const S end = b + n + st.pending[p];
  st.pending[p] = 0;
  if (b < 0) return false;
  const double cpri = st.colpri[st.cand[p]];
  bool flagged = false;
  S at = b;
  for (S t = b; t < end; ++t) {
    const int32_t r = cf[t];
    if (st.rowdone[r] != 0) continue;
    cf[at++] = r;
    if (st.rowmask != nullptr && st.rowmask[r] != 0) continue;
    const S rb = f->row_beg[r];
    const int32_t nr = f->row_cnt[r];
    if (nr <= 0) continue;
    const double rmax = static_cast<double>(vabs(f->rf_val[rb]));
    if (!(rmax > st.tol)) continue;
    S q = rb;
    while (q < rb + nr && f->rf_ind[q] != p) ++q;
    *work += static_cast<uint64_t>(q - rb + 1);
    if (q == rb + nr) continue;
    const double v = static_cast<double>(f->rf_val[q]);
    if (!(fabs(v) >= st.tol && fabs(v) >= st.u * rmax)) continue;
    flagged = true;
    best.offer(r, p, v, q, static_cast<double>(n - 1) * static_cast<double>(nr - 1),
               cpri - st.rowpri[r]);
  }
  for (S t = at; t < end; ++t) cf[t] = -1;
  *work += static_cast<uint64_t>(end - b);
  return flagged;
}

// Searches row r (refreshed, count n > 1, unmasked, maximum above the
// tolerance): every entry passing max(u x maximum, tolerance) is offered.
template <class C>
bool search_row(Lu2State<C>& st, int32_t r, SearchBest<typename C::Start>& best,
                uint64_t* work) {
  using S = typename C::Start;
  const FactorRec<C>* f = st.f;
  const S rb = f->row_beg[r];
  const int32_t nr = f->row_cnt[r];
  const double thr = fmax(st.u * static_cast<double>(vabs(f->rf_val[rb])), st.tol);
  const double rpri = st.rowpri[r];
  bool flagged = false;
  for (S q = rb; q < rb + nr; ++q) {
    const double v = static_cast<double>(f->rf_val[q]);
    if (!(fabs(v) >= thr)) continue;
    flagged = true;
    const int32_t p = f->rf_ind[q];
    best.offer(r, p, v, q, static_cast<double>(st.colcnt[p] - 1) * static_cast<double>(nr - 1),
               st.colpri[st.cand[p]] - rpri);
  }
  *work += static_cast<uint64_t>(nr);
  return flagged;
}

}  // namespace lu2_detail

template <class C>
int Lu2<C>::pivot_search(St& st, int32_t* prow, int32_t* pcol, double* pval, S* ppos) {
  FactorRec<C>* f = st.f;
  vrncandset* rs = st.rset;
  vrncandset* cs = st.cset;
  detclock* clock = st.clock;
  lu2_detail::SearchBest<S> best;
  uint64_t work = 0;
  *prow = -1;
  *pcol = -1;
  factor_cand_rewind(rs);
  factor_cand_rewind(cs);
  double H = 0.0;
  double G = 0.0;
  // Offers a singleton line to its choice, which must beat floor; a line
  // that offers nothing is parked and replaced by its set's first line.
  auto single = [&](bool column, int32_t& line, double floor) {
    double score = floor;
    const int got =
        column ? col_singleton_pivot(st, line, &best.row, &best.col, &best.val, &best.pos, &score)
               : row_singleton_pivot(st, line, &best.row, &best.col, &best.val, &best.pos, &score);
    if (got != 0) return true;
    vrncandset* set = column ? cs : rs;
    factor_cand_remove(set, line, 1);
    work += column ? 2 : 6;
    line = factor_cand_first(set, column ? &H : &G, clock);
    return false;
  };
  // Singletons first: a singleton pivot adds no fill at all.
  bool found = false;
  int32_t p = factor_cand_first(cs, &H, clock);
  while (!found && p >= 0 && st.colcnt[p] == 1) found = single(true, p, -1e75);
  int32_t r = factor_cand_first(rs, &G, clock);
  while (!found && r >= 0 && f->row_cnt[r] == 1) found = single(false, r, -1e75);
  int64_t searched = 0;
  while (!found) {
    if (r < 0 && p < 0) {
      ticks_charge(clock, work + 4 * static_cast<uint64_t>(searched));
      return 1256;
    }
    ++searched;
    bool stop = false;
    if (H >= G) {
      const int32_t n = st.colcnt[p];
      if (n == 1) {
        if ((found = single(true, p, best.diff))) break;
      } else if (lu2_detail::search_column(st, p, n, best, &work)) {
        p = factor_cand_next(cs, &H, clock);
      } else {
        factor_cand_remove(cs, p, n);
        p = factor_cand_first(cs, &H, clock);
      }
      stop = static_cast<double>(n - 1) * static_cast<double>(n - 1) >= best.cost;
    } else {
      const int32_t n = f->row_cnt[r];
      if (n == 1) {
        if ((found = single(false, r, best.diff))) break;
      } else {
        const bool was_pending = st.rpend[r] != 0;
        const bool holds_best = r == best.row;
        row_refresh(st, r, holds_best ? best.col : -1, holds_best ? &best.pos : nullptr, rs);
        const int32_t n2 = f->row_cnt[r];
        if (holds_best && was_pending) {
          best.cost = static_cast<double>(st.colcnt[best.col] - 1) * static_cast<double>(n2 - 1);
        }
        const bool open = (st.rowmask == nullptr || st.rowmask[r] == 0) && n2 > 0 &&
                          static_cast<double>(vabs(f->rf_val[f->row_beg[r]])) > st.tol;
        if (open && lu2_detail::search_row(st, r, best, &work)) {
          r = factor_cand_next(rs, &G, clock);
        } else {
          factor_cand_remove(rs, r, n2);
          r = factor_cand_first(rs, &G, clock);
        }
      }
      stop = static_cast<double>(n) * static_cast<double>(n - 1) >= best.cost;
    }
    if (stop || (searched >= 2 && best.cost < 1e75)) break;
  }
  ticks_charge(clock, work);
  // The pivot row may still hold dropped candidates and the pivot column
  // pivoted rows: both are cleaned before the elimination reads them.
  row_refresh(st, best.row, best.col, &best.pos, rs);
  col_purge(st, best.col, -1, 1);
  *prow = best.row;
  *pcol = best.col;
  *pval = best.val;
  *ppos = best.pos;
  return 0;
}

}  // namespace varno
