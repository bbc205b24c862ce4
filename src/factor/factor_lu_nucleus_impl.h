// The Markowitz nucleus of the LU core: pivot search over the count lists
// with a row-wise threshold test, elimination with fill-in into the row and
// column files, and the hand-over of a dense remainder.
#pragma once

#include <math.h>

#include "factor/factor_engine.h"
#include "factor/factor_files_impl.h"
#include "factor/factor_row_elim_impl.h"
#include "params/term.h"

namespace varno {

namespace factor_detail {

template <class S>
S find_in_row(const int32_t* ind, S b, int32_t cnt, int32_t j) {
  S s = b;
  const S end = b + cnt;
  while (s < end && ind[s] != j) ++s;
  return s;
}

// Row s into column p's block of n slots at b without moving anything else:
// into the free slot right behind it (not the used length), or, when the
// slot before its header is free, by moving the block one slot down. False
// when neither slot is free.
template <class S>
bool col_add_beside(int32_t* cf, S* beg, int32_t p, int32_t n, int32_t s, S used) {
  const S b = beg[p];
  const S endslot = b + n;
  if (endslot != used && cf[endslot] < 0) {
    cf[endslot] = s;
    return true;
  }
  if (b >= 3 && cf[b - 2] < 0) {
    cf[b - 2] = p;
    for (int32_t t = 0; t < n; ++t) cf[b - 1 + t] = cf[b + t];
    cf[b - 1 + n] = s;
    beg[p] = b - 1;
    return true;
  }
  return false;
}

// Moves column p's block (n entries) behind the used part, row s appended
// and one free slot left after it; the old slots and header become free.
template <class S>
void col_move_to_end(int32_t* cf, S* beg, int32_t p, int32_t n, int32_t s, S* used) {
  const S b = beg[p];
  const S h = *used;
  cf[h] = p;
  for (int32_t t = 0; t < n; ++t) {
    cf[h + 1 + t] = cf[b + t];
    cf[b + t] = -1;
  }
  cf[b - 1] = -1;
  cf[h + 1 + n] = s;
  cf[h + 2 + n] = -1;
  beg[p] = h + 1;
  *used = h + n + 3;
}

}  // namespace factor_detail

// Removes row s from the row list of column p (the last row moves into its
// slot). The caller lowers the column count.
template <class C>
void FactorEngine<C>::col_remove_row(Lu& st, int32_t p, int32_t s) {
  const S b = st.cf_beg[p];
  const S last = b + st.colcnt[p] - 1;
  S t = b;
  while (st.cf[t] != s) ++t;
  st.cf[t] = st.cf[last];
  st.cf[last] = -1;
}

// Adds row s to the row list of column p: into a free slot behind it, by
// moving it one slot down, at the end of the file, or by moving it to the
// end (compacting and growing the file as needed). The caller raises the count.
template <class C>
int FactorEngine<C>::col_add_row(Lu& st, int32_t p, int32_t s) {
  const int32_t n = st.colcnt[p];
  if (factor_detail::col_add_beside(st.cf, st.cf_beg, p, n, s, st.cf_used)) return 0;
  const S endslot = st.cf_beg[p] + n;
  vrnallocator* a = st.f->alloc;
  if (endslot == st.cf_used) {
    if (st.cf_cap - st.cf_used < 1) {
      colfile_compress(st.cf, st.cf_beg, st.colcnt, st.c, &st.cf_used, st.cf_cap, 1, st.clock);
      if (static_cast<double>(st.cf_cap - st.cf_used - 1) < 0.2 * static_cast<double>(st.cf_cap)) {
        const int64_t need = static_cast<int64_t>(st.cf_used) - st.cf_cap + 1;
        if (colfile_grow(a, &st.cf, &st.cf_cap, need, st.fill_col) != 0) return 1001;
      }
      if (st.cf_cap - st.cf_used < 1) return 1001;
    }
    st.cf[st.cf_used] = s;
    ++st.cf_used;
    return 0;
  }
  if (st.cf_cap - st.cf_used - n < 3) {
    colfile_compress(st.cf, st.cf_beg, st.colcnt, st.c, &st.cf_used, st.cf_cap, n + 2, st.clock);
    if (static_cast<double>(st.cf_cap - st.cf_used - n - 3) < 0.2 * static_cast<double>(st.cf_cap)) {
      const int64_t need = static_cast<int64_t>(st.cf_used) + n - st.cf_cap + 3;
      if (colfile_grow(a, &st.cf, &st.cf_cap, need, st.fill_col) != 0) return 1001;
    }
    if (st.cf_cap - st.cf_used - n < 3) return 1001;
  }
  factor_detail::col_move_to_end(st.cf, st.cf_beg, p, n, s, &st.cf_used);
  return 0;
}

// Room for f >= 2 fill-ins behind row s (the file rules shared with the
// second procedure).
template <class C>
int FactorEngine<C>::row_room(Lu& st, int32_t s, int32_t f, int* moved) {
  RowRoom<C> rr{st.f, &st.used, &st.cap, &st.ltop, st.k, st.m, st.p1156, st.fill_row, st.clock};
  return factor_detail::row_room(rr, s, f, moved);
}

// Eliminates pivot (i, j) with reciprocal q from every other row of column
// j: writes the L column, updates the rows, drops results below the copy's
// drop tolerance and
// adds the fill-in. 0, 9009 (growth limit passed) or 1001.
template <class C>
int FactorEngine<C>::eliminate(Lu& st, int32_t i, int32_t j, S, V q) {
  Rec* f = st.f;
  // Collect the rows of column j but the pivot row.
  const S cb = st.cf_beg[j];
  const int32_t cj = st.colcnt[j];
  st.cf[cb - 1] = -1;
  int32_t ncand = 0;
  for (S t = cb; t < cb + cj; ++t) {
    if (st.cf[t] != i) st.cand[ncand++] = st.cf[t];
    st.cf[t] = -1;
  }
  const int32_t cnt_i = f->row_cnt[i];
  uint64_t work = 11 * static_cast<uint64_t>(cnt_i) + static_cast<uint64_t>(cj);
  // The growth this pivot causes, measured only when asked for.
  const bool measure = st.gstat != nullptr;
  const double piv = measure ? static_cast<double>(1.0 / vabs(q)) : 1.0;
  double gam = 1.0;
  for (int32_t c = 0; c < ncand; ++c) {
    const int32_t s = st.cand[c];
    const S first = f->row_beg[s];
    const S js = factor_detail::find_in_row(f->rf_ind, first, f->row_cnt[s], j);
    work += static_cast<uint64_t>(js - first + 1);
    const V mult = -f->rf_val[js] * q;
    if (measure && vabs(f->rf_val[js]) > st.tol) gam = factor_detail::growth_of(gam, piv);
    factor_detail::RowElim<C> r;
    factor_detail::row_elim_begin(f, st.mark, s, js, mult, &st.ltop, &r);
    const int32_t after_b = f->row_cnt[s];
    factor_detail::row_elim_update(
        f, st.mark, st.pivrow, mult, s, cnt_i, &r,
        [&](V old, V mag) {
          if (measure && mag > st.tol && old > st.tol) {
            gam = factor_detail::growth_of(gam, static_cast<double>(mag / old));
          }
        },
        [&](int32_t p) {
          col_remove_row(st, p, s);
          --st.colcnt[p];
        });
    work += 5 * r.scanned;
    const int32_t cnt = f->row_cnt[s];
    if (st.growth > 0.0 && r.runmax > st.growth) return 9009;
    f->work_est += after_b;
    const int32_t nfill = cnt_i - r.met;
    st.active += nfill - r.drops;
    st.fill += nfill - r.drops;
    int moved = 0;
    if (cnt == 0 && nfill == 0) {
      f->rf_ind[first - 1] = -1;
    } else if (nfill >= 2) {
      const int rc = row_room(st, s, nfill, &moved);
      if (rc != 0) return rc;
    }
    // Fill-in, and every pivot-row column marked again.
    const int rc = factor_detail::row_elim_fill(
        f, st.mark, st.pivrow, mult, i, s, cnt_i, &r,
        [&](V mag) {
          if (measure && mag > st.tol) gam = factor_detail::growth_of(gam, static_cast<double>(mag));
        },
        [&] {
          --st.active;
          --st.fill;
        },
        [&](int32_t p) {
          const int status = col_add_row(st, p, s);
          if (status == 0) ++st.colcnt[p];
          return status;
        });
    if (rc != 0) return rc;
    factor_detail::row_elim_finish(f, s, moved, &r);
    work += r.rescanned;
  }
  st.ncand = ncand;
  if (measure) st.gstat[j] = gam;
  ticks_charge(st.clock, work);
  return 0;
}

// Pivot search: column then row singletons (magnitude strictly above the
// tolerance), then lines of count 2, 3, ... by the Markowitz cost with a
// row-wise threshold test. 0 with the pivot, or 1256.
template <class C>
int FactorEngine<C>::pivot_search(Lu& st, int32_t* prow, int32_t* pcol, S* pslot) {
  Rec* f = st.f;
  uint64_t work = 0;
  for (;;) {
    const int32_t j = countlist_first(st.cols, 1);
    if (j < 0) break;
    const int32_t i = st.cf[st.cf_beg[j]];
    const S s = factor_detail::find_in_row(f->rf_ind, f->row_beg[i], f->row_cnt[i], j);
    work += static_cast<uint64_t>(s - f->row_beg[i] + 1);
    if (vabs(f->rf_val[s]) > st.tol) {
      *prow = i, *pcol = j, *pslot = s;
      ticks_charge(st.clock, work);
      return 0;
    }
    factor_countlist_park(st.cols, j, 1);
    work += 2;
  }
  for (;;) {
    const int32_t i = countlist_first(st.rows, 1);
    if (i < 0) break;
    const S s = f->row_beg[i];
    if (vabs(f->rf_val[s]) > st.tol) {
      *prow = i, *pcol = f->rf_ind[s], *pslot = s;
      ticks_charge(st.clock, work);
      return 0;
    }
    factor_countlist_park(st.rows, i, 1);
    work += 6;
  }
  double best = 1e75, bigger = 0.0;
  // An entry that passed the threshold test: the best candidate when its
  // cost is lower (or equal with a larger magnitude) and it reaches the
  // tolerance. It flags its line as eligible unless it would have been
  // better but is too small.
  auto consider = [&](int32_t i, int32_t j, S s, double a, double cost) {
    const bool better = cost < best || (cost == best && a > bigger);
    if (better && a >= st.tol) {
      best = cost, bigger = a;
      *prow = i, *pcol = j, *pslot = s;
      return true;
    }
    return !better;
  };
  int64_t searched = 0;
  const int32_t nmax = st.m < 32767 ? st.m : 32767;
  int32_t n = 2;
  bool stop = false;
  for (; n <= nmax && !stop; ++n) {
    // Each list's heads end at its own largest count (the next one is its
    // park list): with fewer columns than rows the row lists end early.
    for (vrncountnode* node = n <= st.cols.maxcount ? st.cols.heads[n] : nullptr;
         node != nullptr && !stop;) {
      vrncountnode* next = node->next;
      const int32_t j = node->tag;
      bool flagged = false;
      for (S t = st.cf_beg[j]; t < st.cf_beg[j] + n; ++t) {
        const int32_t i = st.cf[t];
        const S b = f->row_beg[i];
        const S s = factor_detail::find_in_row(f->rf_ind, b, f->row_cnt[i], j);
        work += static_cast<uint64_t>(s - b + 1);
        const V a = vabs(f->rf_val[s]);
        if (a < st.u * vabs(f->rf_val[b])) continue;
        const double cost = static_cast<double>(f->row_cnt[i] - 1) * static_cast<double>(n - 1);
        flagged = consider(i, j, s, a, cost) || flagged;
      }
      work += 1 + 4 * static_cast<uint64_t>(n);
      if (!flagged) factor_countlist_park(st.cols, j, n);
      ++searched;
      if (static_cast<double>(n - 1) * (n - 1) >= best || (searched >= 2 && best < 1e75)) {
        stop = true;
      }
      node = next;
    }
    for (vrncountnode* node = n <= st.rows.maxcount ? st.rows.heads[n] : nullptr;
         node != nullptr && !stop;) {
      vrncountnode* next = node->next;
      const int32_t i = node->tag;
      const S b = f->row_beg[i];
      const double thr = st.u * vabs(f->rf_val[b]);
      bool flagged = false;
      for (S s = b; s < b + n; ++s) {
        const V a = vabs(f->rf_val[s]);
        if (a < thr) continue;
        const int32_t j = f->rf_ind[s];
        const double cost = static_cast<double>(n - 1) * static_cast<double>(st.colcnt[j] - 1);
        flagged = consider(i, j, s, a, cost) || flagged;
      }
      work += 1 + 4 * static_cast<uint64_t>(n);
      if (!flagged) factor_countlist_park(st.rows, i, n);
      ++searched;
      if (static_cast<double>(n) * (n - 1) >= best || (searched >= 2 && best < 1e75)) stop = true;
      node = next;
    }
  }
  if (!stop) work += static_cast<uint64_t>(n);
  ticks_charge(st.clock, work);
  return stop ? 0 : 1256;
}

template <class C>
int FactorEngine<C>::nucleus(Lu& st) {
  Rec* f = st.f;
  for (int32_t t = 0; t < st.w; ++t) st.mark[t] = 0;
  ticks_charge(st.clock, static_cast<uint64_t>(st.w / 2 + 3 * st.active));
  const int32_t k0 = st.k;
  int status = 0;
  while (st.k < st.m) {
    if (st.p1137 == 1) {
      status = term_check(st.env);
      if (status != 0) break;
    }
    const double rem = static_cast<double>(st.m - st.k);
    // The dense remainder takes a square list only: its orders live in the
    // record's arrays of the dimension.
    if (st.mask == nullptr && st.c <= st.m &&
        static_cast<double>(st.active) > f->dense_density * rem * rem + 1e-10) {
      break;
    }
    int32_t i = -1, j = -1;
    S slot = 0;
    status = pivot_search(st, &i, &j, &slot);
    if (status != 0) break;
    const int32_t k = st.k;
    f->pos_row[k] = i;
    f->step_col[k] = j;
    st.rowdone[i] = 1;
    st.coldone[j] = 1;
    const int32_t cj = st.colcnt[j];
    f->lbeg[k] = st.ltop - cj + 2;
    const S off = slot - f->row_beg[i];
    if (f->lbeg[k] < st.used) {
      rowfile_compress(f, &st.used, st.clock);
      slot = f->row_beg[i] + off;
    }
    if (static_cast<double>(f->lbeg[k] - st.used) < 0.2 * static_cast<double>(st.cap)) {
      const int64_t need = static_cast<int64_t>(st.used) - f->lbeg[k];
      status = rowfile_grow(f->alloc, f, &st.cap, &st.ltop, k, need, st.fill_row, f->compressed,
                            st.clock);
      if (status != 0) break;
      if (f->lbeg[k] < st.used) {
        status = 1001;
        break;
      }
    }
    const V a = f->rf_val[slot];
    f->inv_pivot[k] = 1.0 / a;
    // Out of the count lists: the rows of column j, the columns of row i.
    factor_countlist_remove_range(st.rows, 0, cj, f->row_cnt, st.cf + st.cf_beg[j], st.clock);
    const S b = f->row_beg[i];
    const int32_t cnt = f->row_cnt[i] - 1;
    factor_countlist_remove_range(st.cols, 0, cnt + 1, st.colcnt, f->rf_ind + b, st.clock);
    f->row_cnt[i] = cnt;
    f->rf_ind[slot] = f->rf_ind[b + cnt];
    f->rf_val[slot] = f->rf_val[b + cnt];
    f->rf_ind[b + cnt] = -1;
    if (cnt == 0) f->rf_ind[b - 1] = -1;
    st.active -= cnt + cj;
    f->work_est += cnt + cj;
    for (S t = b; t < b + cnt; ++t) {
      const int32_t p = f->rf_ind[t];
      st.pivrow[p] = f->rf_val[t];
      f->rf_val[t] = f->rf_val[t] / a;
      st.mark[p] = 1;
      col_remove_row(st, p, i);
      --st.colcnt[p];
    }
    const V q = 1.0 / a;
    status = eliminate(st, i, j, slot, q);
    if (status != 0) break;
    const int32_t ncand = st.ncand;
    if (st.rows.heads[countlist_park_index(st.rows)] != nullptr) {
      factor_countlist_reinsert_range(st.rows, 0, ncand, f->row_cnt, st.cand, 'r', st.clock);
    } else {
      factor_countlist_insert_range(st.rows, 0, ncand, f->row_cnt, st.cand, st.clock);
    }
    const S bi = f->row_beg[i];
    for (S t = bi; t < bi + cnt; ++t) {
      const int32_t p = f->rf_ind[t];
      st.mark[p] = 0;
      if (st.colcnt[p] == 0) st.cf[st.cf_beg[p] - 1] = -1;
    }
    if (st.cols.heads[countlist_park_index(st.cols)] != nullptr) {
      factor_countlist_reinsert_range(st.cols, 0, cnt, st.colcnt, f->rf_ind + bi, 'c', st.clock);
    } else {
      factor_countlist_insert_range(st.cols, 0, cnt, st.colcnt, f->rf_ind + bi, st.clock);
    }
    ++st.k;
  }
  // Parked lines that are still unfinished go back to their lists.
  int64_t relinked = 0;
  for (const CountLists* l : {&st.cols, &st.rows}) {
    const int32_t park = countlist_park_index(*l);
    const int32_t* done = l == &st.cols ? st.coldone : st.rowdone;
    const int32_t* cnt = l == &st.cols ? st.colcnt : f->row_cnt;
    vrncountnode* node = l->heads[park];
    l->heads[park] = nullptr;
    while (node != nullptr) {
      vrncountnode* next = node->next;
      const int32_t x = ~node->tag;
      node->next = node->prev = nullptr;
      node->tag = x;
      if (done[x] == 0) countlist_push(*l, cnt[x], x, x);
      ++relinked;
      node = next;
    }
  }
  for (int32_t t = 0; t < st.w; ++t) st.mark[t] = 0;
  ticks_charge(st.clock, static_cast<uint64_t>(17 * (st.k - k0) + 2 * relinked));
  return status;
}

}  // namespace varno
