// Pivot search of the second procedure: the Markowitz rule with a row-wise
// threshold test, lines drawn from the two candidate sets by weight, ties of
// cost broken by column priority minus row priority, the row mask respected,
// and column blocks purged of pivoted rows as they are visited.
#pragma once

#include <math.h>

#include "factor/factor_cand.h"
#include "factor/factor_cand_purge_impl.h"
#include "factor/factor_lu_nucleus_impl.h"

namespace varno {

template <class C>
int CandEngine<C>::pivot_search(St& st, int32_t* pr, int32_t* pc, V* pv, S* pos) {
  Rec* f = st.f;
  *pr = -1;
  *pc = -1;
  factor_cand_rewind(st.rset);
  factor_cand_rewind(st.cset);
  uint64_t work = 0;
  auto masked = [&](int32_t r) { return st.rowmask != nullptr && st.rowmask[r] != 0; };
  auto finish = [&]() {
    row_refresh(st, *pr, *pc, pos, true);
    col_purge(st, *pc, -1, true);
    ticks_charge(st.clock, work);
    return 0;
  };
  double w = 0.0;
  for (;;) {
    const int32_t p = factor_cand_first(st.cset, &w, st.clock);
    if (p < 0 || st.colcnt[p] != 1) break;
    double score = -1e75;
    if (col_singleton_pivot(st, p, pr, pc, pv, pos, &score)) return finish();
    factor_cand_remove(st.cset, p, 1);
    work += 2;
  }
  for (;;) {
    const int32_t r = factor_cand_first(st.rset, &w, st.clock);
    if (r < 0 || f->row_cnt[r] != 1) break;
    double score = -1e75;
    if (row_singleton_pivot(st, r, pr, pc, pv, pos, &score)) return finish();
    factor_cand_remove(st.rset, r, 1);
    work += 6;
  }
  double best = 1e75, diff = -1e75;
  // An entry that passed the threshold test: the best when cheaper, or as
  // cheap with a larger priority difference.
  auto consider = [&](int32_t r, int32_t p, S s, double cost) {
    const double d = st.colpri[st.cand[p]] - st.rowpri[r];
    if (cost < best || (cost == best && d > diff)) {
      best = cost;
      diff = d;
      *pr = r;
      *pc = p;
      *pv = f->rf_val[s];
      *pos = s;
    }
  };
  double G = 0.0, H = 0.0;
  int32_t r = factor_cand_first(st.rset, &G, st.clock);
  int32_t p = factor_cand_first(st.cset, &H, st.clock);
  int32_t searched = 0;
  for (;;) {
    if (r < 0 && p < 0) break;
    ++searched;
    if (p >= 0 && H >= G) {
      const int32_t n = st.colcnt[p];
      if (n == 1) {
        double score = diff;
        if (col_singleton_pivot(st, p, pr, pc, pv, pos, &score)) return finish();
        factor_cand_remove(st.cset, p, 1);
        p = factor_cand_first(st.cset, &H, st.clock);
      } else {
        // Visit the block: pivoted rows leave it in order.
        const S b = st.cf_beg[p];
        const int32_t len = n + st.pending[p];
        S wpos = b;
        for (S t = b; t < b + len; ++t) {
          const int32_t row = st.cf[t];
          if (st.rowdone[row] == 0) st.cf[wpos++] = row;
        }
        for (S t = wpos; t < b + len; ++t) st.cf[t] = -1;
        st.pending[p] = 0;
        work += static_cast<uint64_t>(len);
        bool flagged = false;
        for (S t = b; t < b + n; ++t) {
          const int32_t row = st.cf[t];
          const S rb = f->row_beg[row];
          const double rmax = fabs(static_cast<double>(f->rf_val[rb]));
          if (masked(row) || !(rmax > st.t)) continue;
          const S s = factor_detail::find_in_row(f->rf_ind, rb, f->row_cnt[row], p);
          work += static_cast<uint64_t>(s - rb + 1);
          const double a = fabs(static_cast<double>(f->rf_val[s]));
          if (a < st.t || a < st.u * rmax) continue;
          flagged = true;
          consider(row, p, s, static_cast<double>(n - 1) * static_cast<double>(f->row_cnt[row] - 1));
        }
        if (flagged) {
          p = factor_cand_next(st.cset, &H, st.clock);
        } else {
          factor_cand_remove(st.cset, p, n);
          p = factor_cand_first(st.cset, &H, st.clock);
        }
        if (static_cast<double>(n - 1) * (n - 1) >= best) return finish();
      }
    } else {
      const int32_t n = f->row_cnt[r];
      if (n == 1) {
        double score = diff;
        if (row_singleton_pivot(st, r, pr, pc, pv, pos, &score)) return finish();
        factor_cand_remove(st.rset, r, 1);
        r = factor_cand_first(st.rset, &G, st.clock);
      } else {
        const bool was_pending = st.rpend[r] != 0;
        row_refresh(st, r, r == *pr ? *pc : -1, r == *pr ? pos : nullptr, true);
        const int32_t cnt = f->row_cnt[r];
        if (r == *pr && was_pending) {
          best = static_cast<double>(st.colcnt[*pc] - 1) * static_cast<double>(cnt - 1);
        }
        const S rb = f->row_beg[r];
        const double rmax = cnt > 0 ? fabs(static_cast<double>(f->rf_val[rb])) : 0.0;
        bool flagged = false;
        if (!masked(r) && rmax > st.t) {
          const double thr = st.u * rmax > st.t ? st.u * rmax : st.t;
          for (S s = rb; s < rb + cnt; ++s) {
            if (fabs(static_cast<double>(f->rf_val[s])) < thr) continue;
            flagged = true;
            const int32_t q = f->rf_ind[s];
            consider(r, q, s, static_cast<double>(st.colcnt[q] - 1) * static_cast<double>(cnt - 1));
          }
          work += 1 + 4 * static_cast<uint64_t>(cnt);
        }
        if (flagged) {
          r = factor_cand_next(st.rset, &G, st.clock);
        } else {
          factor_cand_remove(st.rset, r, cnt);
          r = factor_cand_first(st.rset, &G, st.clock);
        }
        if (static_cast<double>(n) * (n - 1) >= best) return finish();
      }
    }
    if (searched >= 2 && best < 1e75) return finish();
  }
  *pr = -1;
  *pc = -1;
  ticks_charge(st.clock, work + 4 * static_cast<uint64_t>(searched));
  return 1256;
}

}  // namespace varno
