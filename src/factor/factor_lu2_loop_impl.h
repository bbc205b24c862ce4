// The elimination loop of the second procedure: one pivot per pass until
// every row has one, with a dense remainder handed to the dense kernel,
// pool columns admitted in batches while the open candidates run low,
// candidates without an acceptable pivot rejected, and the open rows
// completed with unit columns when the second pool is offered.
#pragma once

#include <utility>

#include "factor/factor_arrays.h"
#include "factor/factor_lu2.h"
#include "factor/factor_lu2_handover_impl.h"
#include "params/term.h"
#include "runtime/mem.h"

namespace varno {

namespace lu2_detail {

// Rows of step k's L column (slots from the L top up to the column's top;
// the L start moves with any growth of the file) back into the row set.
template <class C>
void rows_of_lcol_back(Lu2State<C>& st, int32_t k, int32_t cj) {
  using S = typename C::Start;
  FactorRec<C>* f = st.f;
  const S lo = st.ltop + 1;
  const S hi = f->lbeg[k] + cj - 1;
  if (hi > lo) {
    factor_cand_insert_list(st.rset, static_cast<int32_t>(hi - lo), f->rf_ind + lo, f->row_cnt,
                            nullptr, st.clock);
  }
}

// Row singleton pivot (i, j) whose column holds other rows: each of them
// loses its entry in j to the L column; the column block goes.
template <class C>
void row_singleton_step(Lu2State<C>& st, int32_t i, int32_t j, typename C::Value a, int32_t cj,
                        uint64_t* work) {
  using S = typename C::Start;
  using V = typename C::Value;
  FactorRec<C>* f = st.f;
  const double amag = static_cast<double>(vabs(a));
  double g = 1.0;
  const S cb = st.cf_beg[j];
  for (S t = cb; t < cb + cj; ++t) {
    const int32_t s = st.cf[t];
    st.cf[t] = -1;
    *work += 2;
    if (s == i || st.rowdone[s] != 0) continue;
    if (st.rpend[s] != 0) Lu2<C>::row_refresh(st, s, -1, nullptr, nullptr);
    const S rb = f->row_beg[s];
    int32_t rc = f->row_cnt[s];
    S at = rb;
    while (at < rb + rc && f->rf_ind[at] != j) ++at;
    *work += static_cast<uint64_t>(at - rb + 1);
    if (at >= rb + rc) continue;  // no entry left: the column had dropped it
    const V v = f->rf_val[at];
    --rc;
    f->rf_ind[at] = f->rf_ind[rb + rc];
    f->rf_val[at] = f->rf_val[rb + rc];
    f->rf_ind[rb + rc] = -1;
    f->row_cnt[s] = rc;
    if (rc == 0) {
      f->rf_ind[rb - 1] = -1;
    } else if (at == rb) {
      // The row maximum left: the largest remaining entry (first of equals) leads.
      S big = rb;
      for (S u = rb + 1; u < rb + rc; ++u) {
        if (vabs(f->rf_val[u]) > vabs(f->rf_val[big])) big = u;
      }
      std::swap(f->rf_ind[rb], f->rf_ind[big]);
      std::swap(f->rf_val[rb], f->rf_val[big]);
      *work += static_cast<uint64_t>(rc);
    }
    f->rf_ind[st.ltop] = s;
    f->rf_val[st.ltop] = -(v / a);
    --st.ltop;
    if (static_cast<double>(vabs(v)) > st.tol) {
      g = factor_detail::growth_of(g, amag);
    }
  }
  st.cf[cb - 1] = -1;
  st.cf_beg[j] = -1;
  f->row_pos[st.k] = static_cast<int32_t>(f->lbeg[st.k] + cj - 2 - st.ltop);
  if (st.growth != nullptr) st.growth[st.cand[j]] = g;
}

// Takes the pivot (i, j) at row-file slot pos as step k: records it, makes
// room for its L column, takes the pivot out of its row and eliminates it
// by the case it is (column singleton, ordinary, row singleton). 0, 1001,
// 9009 or a status of the file growth.
template <class C>
int take_pivot(Lu2State<C>& st, int32_t i, int32_t j, typename C::Start pos, uint64_t* work) {
  using S = typename C::Start;
  using V = typename C::Value;
  using E = FactorEngine<C>;
  FactorRec<C>* f = st.f;
  detclock* clock = st.clock;
  const int32_t k = st.k;
  f->pos_row[k] = i;
  f->step_col[k] = j;
  st.rowdone[i] = 1;
  st.coldone[j] = 1;
  const int32_t cj = st.colcnt[j];
  f->lbeg[k] = static_cast<S>(st.ltop - cj + 2);
  const S off = pos - f->row_beg[i];
  if (f->lbeg[k] < st.rf_used) {
    E::rowfile_compress(f, &st.rf_used, clock);
    pos = f->row_beg[i] + off;
  }
  if (static_cast<double>(f->lbeg[k] - st.rf_used) < 0.2 * static_cast<double>(st.rf_cap)) {
    const int64_t need = static_cast<int64_t>(st.rf_used) - static_cast<int64_t>(f->lbeg[k]);
    const int status = E::rowfile_grow(f->alloc, f, &st.rf_cap, &st.ltop, k, need, st.fill_row,
                                       f->compressed, clock);
    if (status != 0) return status;
  }
  if (f->lbeg[k] < st.rf_used) return 1001;
  const V a = f->rf_val[pos];
  const V q = V{1} / a;
  f->inv_pivot[k] = q;

  factor_cand_remove_list(st.rset, cj, st.cf + st.cf_beg[j], f->row_cnt, clock);
  const S b = f->row_beg[i];
  const int32_t cnt = f->row_cnt[i] - 1;
  factor_cand_remove_list(st.cset, cnt + 1, f->rf_ind + b, st.colcnt, clock);
  f->row_cnt[i] = cnt;
  f->rf_ind[pos] = f->rf_ind[b + cnt];
  f->rf_val[pos] = f->rf_val[b + cnt];
  f->rf_ind[b + cnt] = -1;
  if (cnt == 0) f->rf_ind[b - 1] = -1;
  st.act -= cnt + cj;
  st.work += cnt + cj;

  if (cj == 1) {
    Lu2<C>::eliminate_col_singleton(st, i, j, q);
  } else if (cnt > 0) {
    for (S t = b; t < b + cnt; ++t) {
      const int32_t p = f->rf_ind[t];
      st.pivrow[p] = f->rf_val[t];
      f->rf_val[t] = f->rf_val[t] / a;
      st.marks[p] = 1;
      --st.colcnt[p];
      ++st.pending[p];
    }
    *work += 11 * static_cast<uint64_t>(cnt);
    const int status = Lu2<C>::eliminate_pivot(st, i, j, q);
    if (status != 0) return status;
    rows_of_lcol_back(st, k, cj);
    const S bi = f->row_beg[i];
    for (S t = bi; t < bi + f->row_cnt[i]; ++t) {
      const int32_t p = f->rf_ind[t];
      st.marks[p] = 0;
      if (st.colcnt[p] != 0) continue;
      ++st.empty;
      if (st.pending[p] == 0 && st.cf_beg[p] >= 0) {
        st.cf[st.cf_beg[p] - 1] = -1;
        st.cf_beg[p] = -1;
      }
    }
  } else {
    row_singleton_step(st, i, j, a, cj, work);
    rows_of_lcol_back(st, k, cj);
  }

  const S bi = f->row_beg[i];
  const int32_t ci = f->row_cnt[i];
  if (ci > 0) factor_cand_insert_list(st.cset, ci, f->rf_ind + bi, st.colcnt, nullptr, clock);
  if (st.pattern_only) {
    // Only the pattern is wanted: the U row is not kept.
    for (S t = bi - 1; t < bi + ci; ++t) f->rf_ind[t] = -1;
    f->row_beg[i] = -1;
    st.bal -= ci;
    f->row_cnt[i] = 0;
    *work += 2 * static_cast<uint64_t>(ci + 1);
  }
  ++st.k;
  return 0;
}

// Rejects every open candidate that still has entries: none offered an
// acceptable pivot. Its rows are flagged for the purge of its entries.
// True when any was rejected.
template <class C>
bool reject_open(Lu2State<C>& st, uint64_t* work) {
  using S = typename C::Start;
  bool any = false;
  for (int32_t p = 0; p < st.c; ++p) {
    const int32_t n = st.colcnt[p];
    if (st.coldone[p] != 0 || n <= 0) continue;
    Lu2<C>::col_purge(st, p, -1, 1);
    st.act -= n;
    st.bal -= n;
    factor_cand_move(st.cset, p, n, 0);
    const S b = st.cf_beg[p];
    if (b >= 0) {
      for (S t = b; t < b + n; ++t) {
        st.rpend[st.cf[t]] = 1;
        st.cf[t] = -1;
      }
      st.cf[b - 1] = -1;
      st.cf_beg[p] = -1;
    }
    st.colcnt[p] = 0;
    ++st.empty;
    any = true;
    *work += 3 + 2 * static_cast<uint64_t>(n);
  }
  return any;
}

// The pool batch for o open candidates: at least 100 (1000 when only the
// pattern is wanted) and at most the column space left.
inline int32_t pool_batch(int pattern_only, int64_t open, int64_t space) {
  int64_t b = open / 2;
  const int64_t floor_b = pattern_only ? 1000 : 100;
  if (b < floor_b) b = floor_b;
  if (b > space) b = space;
  return static_cast<int32_t>(b);
}

}  // namespace lu2_detail

template <class C>
int Lu2<C>::eliminate(St& st) {
  FactorRec<C>* f = st.f;
  if (st.clock == nullptr) st.clock = factor_clock(st.env);
  detclock* clock = st.clock;
  vrnallocator* al = f->alloc;
  const int32_t m = st.m;
  uint64_t work = 0;
  int status = 0;
  const int32_t k0 = st.k;
  const int64_t w0 = st.act;

  // Work arrays of this call; the state's own are kept when the caller set
  // them up (and restored at the end).
  Lu2Lrows* const lrows_in = st.lrows;
  int32_t* const pending_in = st.pending;
  int32_t* const rpend_in = st.rpend;
  Lu2Lrows* lrows = nullptr;
  void* lblock = nullptr;
  void* fblock = nullptr;
  bool purge_at_exit = false;

  {
    uint64_t bytes = 0;
    const int64_t mm = m;
    if (!mem_size_add(&bytes, 4, sizeof(Lu2Lrows), int64_t{1}, sizeof(int64_t), mm,
                      sizeof(int32_t), mm, sizeof(int32_t), mm) ||
        bytes > SIZE_MAX || (lblock = mem_malloc(al, static_cast<size_t>(bytes))) == nullptr) {
      return 1001;
    }
    char* p = static_cast<char*>(lblock);
    lrows = factor_detail::carve<Lu2Lrows>(p, 1);
    lrows->steps = 0;
    lrows->used = 0;
    lrows->capacity = 0;
    lrows->total = 0;
    lrows->beg = factor_detail::carve<int64_t>(p, mm);
    lrows->cnt = factor_detail::carve<int32_t>(p, mm);
    lrows->room = factor_detail::carve<int32_t>(p, mm);
    lrows->step = nullptr;
    lrows->val = nullptr;
    for (int32_t i = 0; i < m; ++i) {
      lrows->beg[i] = 0;
      lrows->cnt[i] = 0;
      lrows->room[i] = 0;
    }
    work += 2 * static_cast<uint64_t>(m);
    st.lrows = lrows;
  }
  if (st.tick_limit != ~uint64_t{0} && clock->count > st.tick_limit) {
    status = 25;
    goto leave;
  }
  {
    uint64_t bytes = 0;
    if (!mem_size_add(&bytes, 2, sizeof(int32_t), static_cast<int64_t>(st.room), sizeof(int32_t),
                      static_cast<int64_t>(m)) ||
        bytes > SIZE_MAX || (fblock = mem_malloc(al, static_cast<size_t>(bytes))) == nullptr) {
      status = 1001;
      goto leave;
    }
    char* p = static_cast<char*>(fblock);
    st.pending = factor_detail::carve<int32_t>(p, st.room);
    st.rpend = factor_detail::carve<int32_t>(p, m);
    for (int32_t t = 0; t < st.room; ++t) st.pending[t] = 0;
    for (int32_t i = 0; i < m; ++i) st.rpend[i] = 0;
    for (int32_t t = 0; t < st.room; ++t) st.marks[t] = 0;
    work += static_cast<uint64_t>(st.room + m / 2 + st.room);
  }
  st.bal = 0;
  st.empty = 0;
  for (int32_t p = 0; p < st.c; ++p) {
    if (st.coldone[p] == 0 && st.colcnt[p] == 0) ++st.empty;
  }
  work += 3 * static_cast<uint64_t>(st.c);

  {
    int32_t cref = st.c, kref = k0;
    double rt = static_cast<double>(m - k0);
    const int32_t big = m / 2 > 100 ? m / 2 : 100;
    const int32_t lim = st.pattern_only ? static_cast<int32_t>(2.5 * m)
                                        : static_cast<int32_t>(1.5 * m);
    const int poll = factor_param_int(st.env, 1137, 0);
    const uint64_t count0 = clock->count;
    const bool have_pool = st.npool != nullptr && st.pool != nullptr;
    // An empty second pool may come without its list.
    const bool have_second = st.nsecond != nullptr;
    auto admitted_now = [&](int32_t admitted) {
      if (admitted > 0) {
        cref = st.c;
        kref = st.k;
      }
    };
    auto redo_raised = [&]() { return st.redo != nullptr && *st.redo != 0; };

    while (st.k < m) {
      // Dense switch: the active part is dense enough and still large.
      const int32_t left = m - st.k;
      if (static_cast<double>(st.act) > rt * f->dense_density * (st.c - st.k) && left > 100 &&
          left > 0.05 * (m - k0) && st.k < st.c && st.avail == nullptr) {
        status = lu2_detail::dense_remainder(st, &work);
        if (status != 0) goto leave;
      }
      // Tick limit on the projected work of the whole call.
      if (st.tick_limit != ~uint64_t{0}) {
        const uint64_t charged = clock->count - count0;
        uint64_t used = charged + (work << (clock->shift & 63));
        const int64_t took = st.k - k0, total = m - k0;
        if (10 * took >= total) {
          used *= static_cast<uint64_t>(10 * total / (took + 1));
        }
        if (used > st.tick_limit) {
          status = 25;
          goto leave;
        }
      }
      if (poll == 1) {
        status = term_check(st.env);
        if (status != 0) goto leave;
      }
      rt -= 1.0;

      int32_t prow = -1, pcol = -1;
      double pval = 0.0;
      S ppos = 0;
      for (;;) {
        // Pool gate: admit when the open candidates have fallen well below
        // their count at the last admission.
        if (have_pool && *st.npool > 0) {
          const int64_t open = static_cast<int64_t>(st.c) - st.k - st.empty;
          const int32_t b =
              lu2_detail::pool_batch(st.pattern_only, open, int64_t{lim} + st.empty - st.c);
          if (static_cast<double>(lim - st.empty - st.c) > 1.2 * open &&
              0.2 * (cref - kref) > static_cast<double>(open)) {
            colfile_purge(st);
            if (lim - st.c < b) {
              status = drop_empty_columns(st);
              if (status != 0) goto leave;
            }
            int32_t admitted = 0;
            status = add_pool_columns(st, st.pool, st.npool, st.avail, 0, 1, st.pattern_only, b,
                                      &admitted, st.redo);
            if (status != 0) goto leave;
            st.empty = 0;
            admitted_now(admitted);
            if (redo_raised()) goto leave;
          }
        }
        status = pivot_search(st, &prow, &pcol, &pval, &ppos);
        if (status == 0) break;
        if (status != 1256) goto leave;

        // No acceptable pivot anywhere.
        colfile_purge(st);
        rowfile_purge_dropped(st, 0);
        bool masked = false;
        if (st.rowmask != nullptr) {
          for (int32_t i = 0; i < m && !masked; ++i) masked = st.rowmask[i] != 0;
          work += static_cast<uint64_t>(m);
        }
        if (st.c - st.k - st.empty > 0 && !masked && lu2_detail::reject_open(st, &work)) {
          rowfile_purge_dropped(st, 1);
        }
        if (have_pool && *st.npool > 0) {
          const int64_t open = static_cast<int64_t>(st.c) - st.k - st.empty;
          const int32_t b =
              lu2_detail::pool_batch(st.pattern_only, open, int64_t{lim} + st.empty - st.c);
          int32_t admitted = 0;
          status = add_pool_columns(st, st.pool, st.npool, st.avail, 0, 1, st.pattern_only, b,
                                    &admitted, st.redo);
          if (status != 0) goto leave;
          st.empty = 0;
          admitted_now(admitted);
          if (redo_raised()) goto leave;
          if (admitted > 0) continue;
        }
        status = 1256;
        if (have_second && st.avail == nullptr) {
          status = complete_with_units(st, st.cut, 1, nullptr, 0, nullptr, 1);
          if (status != 0) goto leave;
          if (st.k >= m) {
            purge_at_exit = true;
            goto finish;
          }
          const int32_t room_left = lim - st.c;
          const int32_t first = st.wide ? m : big;
          const int32_t b = first < room_left ? first : room_left;
          int32_t admitted = 0;
          status = add_columns_second_pool(st, b, &admitted);
          if (status != 0) goto leave;
          st.empty = 0;
          st.wide = 0;
          admitted_now(admitted);
          if (redo_raised()) goto leave;
          if (admitted > 0) continue;
          status = 1256;
        }
        if (st.rowmask != nullptr && masked) {
          // The masked rows may serve after all: unmask them and look again.
          for (int32_t i = 0; i < m; ++i) st.rowmask[i] = 0;
          factor_cand_restore_removed(st.cset, st.coldone, st.colcnt, clock);
          factor_cand_restore_removed(st.rset, st.rowdone, f->row_cnt, clock);
          factor_cand_build(st.rset, m, st.room - st.k, f->row_cnt, st.rowdone, nullptr, clock);
          work += static_cast<uint64_t>(m);
          status = 0;
          continue;
        }
        status = 1256;
        purge_at_exit = true;
        goto finish;
      }

      static_cast<void>(pval);
      status = lu2_detail::take_pivot(st, prow, pcol, ppos, &work);
      if (status != 0) goto leave;
    }
    purge_at_exit = true;
  }

finish:
  if (purge_at_exit) {
    rowfile_purge_dropped(st, 0);
    colfile_purge(st);
    const int dropped = drop_empty_columns(st);
    if (dropped == 0) {
      factor_cand_restore_removed(st.cset, st.coldone, st.colcnt, clock);
      factor_cand_restore_removed(st.rset, st.rowdone, f->row_cnt, clock);
    } else {
      status = dropped;
    }
  }

leave:
  work += 3 * static_cast<uint64_t>(w0 > 0 ? w0 : 0) + 17 * static_cast<uint64_t>(st.k - k0);
  ticks_charge(clock, work);
  mem_free_null(al, &fblock);
  if (lrows != nullptr) {
    mem_free_null(al, &lrows->step);
    mem_free_null(al, &lrows->val);
  }
  mem_free_null(al, &lblock);
  st.lrows = lrows_in;
  st.pending = pending_in;
  st.rpend = rpend_in;
  return status;
}

}  // namespace varno
