// Pool admissions of the second procedure. During the elimination, spare
// variables of a pool join the candidate list when the candidates cannot
// serve the open rows well enough: picked by the crash selection (triangular
// on the open rows), then by a row-wise search that multiplies the rows of
// the inverse of the partial L with the pool, then taken in pool order; the
// admission through the partial factor accepts or refuses each. The second
// pool admission serves the moment the elimination ran out of pivots: from
// the second pool, or, when that is empty and the caller allows it, from
// short columns outside every list.
#pragma once

#include <math.h>
#include <stdint.h>

#include "factor/factor_arrays.h"
#include "factor/factor_cand.h"
#include "factor/factor_cand_crash_impl.h"
#include "factor/factor_cand_pool_impl.h"
#include "factor/factor_internal.h"
#include "factor/factor_lu2.h"
#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/sort.h"

namespace varno {
namespace lu2_detail {

// Room of the candidate list: wider when only the pattern counts.
inline int32_t pool_cap(int32_t m, int pattern_only) {
  return static_cast<int32_t>(static_cast<double>(m) * (pattern_only ? 2.5 : 1.5));
}

// The crash settings every pool admission shares: the candidates are the
// active columns, pivoted rows and the row mask are closed.
template <class C>
typename CandEngine<C>::Crash pool_crash(const Lu2State<C>& st, int32_t limit) {
  typename CandEngine<C>::Crash x{};
  x.cut = st.cut;
  x.tau = st.tol;
  x.active = st.cand;
  x.nactive = st.c;
  x.rho = st.rowpri;
  x.pi = st.colpri;
  x.taken = st.rowdone;
  x.avail = nullptr;
  x.excluded = st.rowmask;
  x.rows = 1;
  x.budget = INT64_MAX;
  x.limit = limit;
  x.tick_limit = ~uint64_t{0};
  return x;
}

// The admission with the caller's pattern-only mode in force: the second
// pool's own columns are tested in full even inside a pattern-only run.
template <class C>
int admit_in_mode(Lu2State<C>& st, int pattern_only, int32_t* list, int32_t* n,
                  const int32_t* avail, int filter, int32_t* admitted, int32_t limit) {
  const int saved = st.pattern_only;
  st.pattern_only = pattern_only;
  const int status = Lu2<C>::admit_columns(st, list, n, avail, filter, admitted, limit);
  st.pattern_only = saved;
  return status;
}

// Work arrays of the row-wise search (one zeroed block).
struct RowSearch {
  int32_t* rows;     // m: open rows in the order they are searched
  double* keys;      // m: their negated priorities
  int32_t* pos;      // m: pivot position of a row with L entries to pass on, else -1
  double* y;         // m: the row of the inverse of L, zero between rows
  int32_t* ymark;    // m: rows in y's pattern
  int32_t* ylist;    // m: y's pattern
  double* alpha;     // per variable: product with y
  int32_t* seen;     // per variable: reached by the current row
  int32_t* touched;  // per variable: reached, in the order first reached
  int32_t* picked;   // pool count: collected variables
};

// y := row r of the inverse of the partial L. The elimination added
// multiplier x (value at the step's pivot row) to every row of a step's L
// column, so row r of the inverse gathers multipliers back through the
// pivot rows, the latest step first: a pivot row's value is final once every
// later step has passed its share on. Returns the size of y's pattern.
template <class C>
int32_t inverse_l_row(Lu2State<C>& st, int32_t r, RowSearch& w, uint64_t* work) {
  const Lu2Lrows* lr = st.lrows;
  const int32_t k = st.k;
  const int32_t* prow = st.f->pos_row;
  vrnintheap* heap = &st.f->heap;
  bool on_heap = k > 5;
  int32_t ny = 0;
  heap_int_clear(heap);
  auto reach = [&](int32_t q, double add) {
    if (w.ymark[q] == 0) {
      w.ymark[q] = 1;
      w.ylist[ny++] = q;
      if (on_heap && w.pos[q] >= 0) heap_int_max_push(heap, w.pos[q]);
    }
    w.y[q] += add;
  };
  auto pass_on = [&](int32_t p) {
    const double yp = w.y[p];
    const int64_t b = lr->beg[p];
    for (int64_t e = b; e < b + lr->cnt[p]; ++e) reach(prow[lr->step[e]], yp * lr->val[e]);
    *work += 4 * static_cast<uint64_t>(lr->cnt[p]);
  };
  w.ymark[r] = 1;
  w.ylist[ny++] = r;
  w.y[r] = 1.0;
  pass_on(r);
  // Sparse while few rows are reached; the plain downward sweep once y is
  // dense enough that popping would cost more than visiting every step.
  int32_t from = k - 1;
  if (on_heap) {
    from = -1;
    while (heap->count > 0) {
      const int32_t s = heap_int_max_pop(heap);
      *work += 5;
      if (w.y[prow[s]] != 0.0) pass_on(prow[s]);
      if (s > 0 && 6 * static_cast<int64_t>(ny) > k) {
        from = s - 1;
        break;
      }
    }
    heap_int_clear(heap);
    on_heap = false;
  }
  for (int32_t s = from; s >= 0; --s) {
    const int32_t p = prow[s];
    if (w.pos[p] >= 0 && w.y[p] != 0.0) pass_on(p);
  }
  if (from >= 0) *work += static_cast<uint64_t>(from) + 1;
  return ny;
}

// Route 2 of the pool admission: for the open rows in increasing priority,
// pool variables whose product with the row of the inverse of L exceeds the
// tolerance are collected (the first q and the shortest of each row), taken
// out of the pool and offered to the admission. *got is added the number
// admitted. 0 or a failure status.
template <class C>
int pool_row_search(Lu2State<C>& st, int32_t* pool, int32_t* npool, const int32_t* avail,
                    int filter, int pattern_only, int32_t limit, int32_t* got,
                    uint64_t* work) {
  using E = CandEngine<C>;
  const vrnlpdata* d = st.lp->data;
  const int32_t m = st.m;
  int32_t nopen = 0;
  for (int32_t i = 0; i < m; ++i) {
    nopen += st.rowdone[i] == 0 && (!filter || st.rowpri[i] < st.cut) ? 1 : 0;
  }
  *work += 2 * static_cast<uint64_t>(m);
  if (nopen == 0) return 0;
  int status = Lu2<C>::lrows_append(st);
  if (status != 0) return status;
  PoolIndex<C>* pix = st.pix;
  const int32_t nv = pix->nvars;
  const int32_t np = *npool;
  uint64_t bytes = 0;
  void* block = nullptr;
  if (mem_size_add(&bytes, 10, sizeof(int32_t), m, sizeof(double), m, sizeof(int32_t), m,
                   sizeof(double), m, sizeof(int32_t), m, sizeof(int32_t), m, sizeof(double), nv,
                   sizeof(int32_t), nv, sizeof(int32_t), nv, sizeof(int32_t), np)) {
    block = mem_calloc(st.env->allocator, 1, static_cast<size_t>(bytes));
  }
  if (block == nullptr) return 1001;
  char* at = static_cast<char*>(block);
  RowSearch w{};
  w.rows = factor_detail::carve<int32_t>(at, m);
  w.keys = factor_detail::carve<double>(at, m);
  w.pos = factor_detail::carve<int32_t>(at, m);
  w.y = factor_detail::carve<double>(at, m);
  w.ymark = factor_detail::carve<int32_t>(at, m);
  w.ylist = factor_detail::carve<int32_t>(at, m);
  w.alpha = factor_detail::carve<double>(at, nv);
  w.seen = factor_detail::carve<int32_t>(at, nv);
  w.touched = factor_detail::carve<int32_t>(at, nv);
  w.picked = factor_detail::carve<int32_t>(at, np);
  *work += bytes / 16;
  // Only a pivot row that carries L entries has anything to pass on.
  for (int32_t i = 0; i < m; ++i) w.pos[i] = -1;
  for (int32_t j = 0; j < st.k; ++j) {
    const int32_t p = st.f->pos_row[j];
    if (st.f->inv_pivot[j] != 1 || st.lrows->cnt[p] > 0) w.pos[p] = j;
  }
  *work += 4 * static_cast<uint64_t>(st.k);
  const int32_t per_row = limit / nopen < 10 ? limit / nopen : 10;
  // Pivoted rows keep their pool entries here: the products are taken over
  // the whole column, and y reaches pivot rows through L.
  status = E::pool_sync(st.env, st.lp, np, pool, avail, nullptr, pix, st.clock);
  int32_t ncol = 0;
  if (status == 0) {
    int32_t nrows = 0;
    for (int32_t i = 0; i < m; ++i) {
      if (st.rowdone[i] != 0 || (filter && !(st.rowpri[i] < st.cut))) continue;
      if (st.rowmask != nullptr && st.rowmask[i] != 0) continue;
      w.rows[nrows] = i;
      w.keys[nrows++] = -st.rowpri[i];
    }
    sort_dbl_desc_with_int(nrows, w.keys, w.rows, st.clock);
    *work += 2 * static_cast<uint64_t>(nrows);
    for (int32_t o = 0; o < nrows && ncol < limit; ++o) {
      const int32_t ny = inverse_l_row(st, w.rows[o], w, work);
      int32_t nt = 0;
      for (int32_t t = 0; t < ny; ++t) {
        const int32_t i = w.ylist[t];
        const double yi = w.y[i];
        if (!(fabs(yi) > 1e-13) || pix->valid[i] == 0) continue;
        E::line_purge(pix, i, nullptr, st.clock);
        const typename C::Start b = pix->start[i];
        for (typename C::Start e = b; e < b + pix->active[i]; ++e) {
          const int32_t j = pool_var(pix->var[e]);
          if (w.seen[j] == 0) {
            w.seen[j] = 1;
            w.touched[nt++] = j;
          }
          w.alpha[j] += yi * pix->val[e];
          if (fabs(w.alpha[j]) <= 1e-13) w.alpha[j] = 0.0;
        }
        *work += 3 * static_cast<uint64_t>(pix->active[i]) + 3;
      }
      for (int32_t t = 0; t < ny; ++t) {
        w.y[w.ylist[t]] = 0.0;
        w.ymark[w.ylist[t]] = 0;
      }
      // The first per_row usable variables, and the shortest one (first on
      // ties) as well: a short column adds little fill.
      int32_t usable = 0, shortest = -1, shortest_rank = -1;
      auto collect = [&](int32_t j) {
        w.picked[ncol++] = j;
        *work += 3 * static_cast<uint64_t>(E::pool_leave(d, pix, j, nullptr, nullptr)) + 4;
      };
      for (int32_t t = 0; t < nt; ++t) {
        const int32_t j = w.touched[t];
        if (fabs(w.alpha[j]) > st.tol) {
          if (usable < per_row) collect(j);
          if (shortest < 0 ||
              factor_detail::crash_cost(d, j) < factor_detail::crash_cost(d, shortest)) {
            shortest = j;
            shortest_rank = usable;
          }
          ++usable;
        }
        w.alpha[j] = 0.0;
        w.seen[j] = 0;
      }
      if (shortest >= 0 && shortest_rank >= per_row) collect(shortest);
      *work += 4 * static_cast<uint64_t>(nt) + 3;
    }
    // The pool keeps what is still a member; the index is exact again.
    int32_t kept = 0;
    for (int32_t t = 0; t < *npool; ++t) {
      const int32_t j = pool[t];
      if (j >= 0 && j < nv && pix->member[j] == 1) pool[kept++] = j;
    }
    *npool = kept;
    for (int32_t i = 0; i < m; ++i) {
      if (pix->valid[i] != 0) {
        E::line_purge(pix, i, nullptr, st.clock);
      } else {
        pix->active[i] = 0;
        pix->stale[i] = 0;
      }
    }
    *work += 2 * static_cast<uint64_t>(np) + 3 * static_cast<uint64_t>(m);
  }
  // Collected variables the admission refuses do not go back to the pool.
  if (status == 0 && ncol > 0) {
    status = admit_in_mode(st, pattern_only, w.picked, &ncol, avail, filter, got, limit);
  }
  mem_free_null(st.env->allocator, &block);
  return status;
}

// With no second pool: short structural columns outside the candidates,
// not taken out by the simplex and without a growth statistic at 1e75,
// that have a moderate entry in an open row of low priority (below the cut
// and below the column's priority per entry) form a pool of their own. A
// crash selection picks a triangular set of them; the other open rows end
// with unit pivots and the picked columns are admitted on the rows they
// cover. The built columns are outside the index the driver made over its
// lists, so they get an index of their own for the selection and the
// admission. *admitted is written by the admission. 0 or a failure status.
template <class C>
int second_pool_built(Lu2State<C>& st, int32_t limit, int32_t* admitted) {
  using E = CandEngine<C>;
  const vrnlpdata* d = st.lp->data;
  const int32_t m = st.m;
  const int32_t ns = d->icols;
  uint64_t bytes = 0;
  void* block = nullptr;
  if (mem_size_add(&bytes, 4, sizeof(int32_t), m, sizeof(int32_t), ns, sizeof(int32_t), ns,
                   sizeof(int32_t), ns)) {
    block = mem_calloc(st.env->allocator, 1, static_cast<size_t>(bytes));
  }
  if (block == nullptr) return 1001;
  char* at = static_cast<char*>(block);
  int32_t* cov = factor_detail::carve<int32_t>(at, m);
  int32_t* mark = factor_detail::carve<int32_t>(at, ns);
  int32_t* built = factor_detail::carve<int32_t>(at, ns);
  int32_t* picked = factor_detail::carve<int32_t>(at, ns);
  uint64_t work = static_cast<uint64_t>(ns) / 2 + static_cast<uint64_t>(st.c);
  for (int32_t p = 0; p < st.c; ++p) {
    if (st.cand[p] >= 0 && st.cand[p] < ns) mark[st.cand[p]] = 1;
  }
  const vrnspxwork* sw = st.lp->work;
  const int32_t* flags = sw != nullptr ? sw->flags : nullptr;
  const int32_t nflags = flags != nullptr ? sw->n : 0;
  const double short_len = 0.1 * m < 50.0 ? 0.1 * m : 50.0;
  int32_t nb = 0;
  for (int32_t c = 0; c < ns; ++c) {
    const int32_t len = d->matcnt[c];
    ++work;
    if (mark[c] != 0 || (c < nflags && flags[c] == 2) ||
        (st.growth != nullptr && !(st.growth[c] < 1e75)) || len == 0 ||
        !(static_cast<double>(len) < short_len)) {
      continue;
    }
    const double per_entry = st.colpri[c] / len;
    const double bound = per_entry < st.cut ? per_entry : st.cut;
    for (int64_t e = d->matbeg[c]; e < d->matbeg[c] + len; ++e) {
      const int32_t i = d->matind[e];
      const double a = fabs(d->matval[e]);
      work += 2;
      if (a > 0.01 && a < 10000.0 && st.rowdone[i] == 0 && st.rowpri[i] < bound) {
        built[nb++] = c;
        break;
      }
    }
  }
  ticks_charge(st.clock, work);
  int status = 0;
  if (nb > 0) {
    PoolIndex<C>* own = nullptr;
    status = E::pool_build(st.env, st.lp, 0, nullptr, nb, built, st.tol, 0, nullptr, st.avail,
                           &own, st.clock);
    int32_t npick = 0, ncov = 0;
    if (status == 0) {
      typename E::Crash x = pool_crash(st, limit);
      x.score = 1;
      x.fallback = 1;
      const int64_t twice = 2 * (st.bal + st.ucnt);
      x.budget = twice > 5 * static_cast<int64_t>(m) ? twice : 5 * static_cast<int64_t>(m);
      status = E::crash_select(st.env, st.lp, x, picked, &npick, nullptr, built, &nb, cov, &ncov,
                               own, st.clock);
    }
    if (status == 0 && npick > 0) {
      status = Lu2<C>::complete_with_units(st, st.cut, 0, cov, ncov, nullptr, 1);
    }
    if (status == 0 && npick > 0) {
      PoolIndex<C>* shared = st.pix;
      st.pix = own;
      status = Lu2<C>::add_pool_columns(st, picked, &npick, nullptr, 1, 1, 0, npick, admitted,
                                        st.redo);
      st.pix = shared;
    }
    E::pool_free(st.env, &own);
  }
  mem_free_null(st.env->allocator, &block);
  return status;
}

}  // namespace lu2_detail

template <class C>
int Lu2<C>::add_pool_columns(St& st, int32_t* pool, int32_t* npool, const int32_t* avail,
                             int filter, int rowsearch, int pattern_only, int32_t limit,
                             int32_t* admitted, int* redo) {
  using E = CandEngine<C>;
  *admitted = 0;
  if (*npool > 0) {
    const int status = drop_empty_columns(st);
    if (status != 0) return status;
  }
  const int32_t cap = lu2_detail::pool_cap(st.m, pattern_only);
  const int32_t allow = limit < cap - st.c ? limit : cap - st.c;
  if (allow < 1) return 0;
  uint64_t work = 0;

  // Route 1: the crash selection, columns triangular on the open rows.
  const int32_t np0 = *npool;
  int32_t* sel = static_cast<int32_t*>(
      mem_malloc(st.env->allocator, sizeof(int32_t) * static_cast<size_t>(np0 > 0 ? np0 : 1)));
  if (sel == nullptr) return 1001;
  typename E::Crash x = lu2_detail::pool_crash(st, allow);
  x.fallback = pattern_only ? 0 : 1;
  int32_t nsel = 0;
  int64_t cost = 0;
  int status = E::crash_select(st.env, st.lp, x, sel, &nsel, &cost, pool, npool, nullptr,
                               nullptr, st.pix, st.clock);
  // A large selection changes the problem the elimination works on: the
  // caller ends it and refactors with the selection as candidates.
  const double share = 0.1 * st.c > 100.0 ? 0.1 * st.c : 100.0;
  const double fill = 0.3 * static_cast<double>(st.ucnt + st.bal);
  if (status == 0 && redo != nullptr &&
      (nsel > share || static_cast<double>(cost) > (fill > 100.0 ? fill : 100.0))) {
    *redo = 1;
    for (int32_t t = 0; t < nsel; ++t) {
      if (st.c < cap) {
        st.cand[st.c++] = sel[t];
      } else {
        pool[(*npool)++] = sel[t];
      }
    }
    work += 2 * static_cast<uint64_t>(nsel);
    ticks_charge(st.clock, work);
    mem_free_null(st.env->allocator, &sel);
    return 0;
  }
  if (status == 0 && nsel == 0) {
    status = E::crash_passes(st.env, st.lp, x, 0, sel, &nsel, &cost, pool, npool, st.pix,
                             st.clock);
  }
  if (status == 0 && nsel > 0) {
    status = lu2_detail::admit_in_mode(st, pattern_only, sel, &nsel, avail, filter, admitted,
                                       allow);
    // What the admission did not reach waits in the pool again.
    for (int32_t t = 0; t < nsel; ++t) pool[(*npool)++] = sel[t];
    work += 2 * static_cast<uint64_t>(nsel);
  }
  mem_free_null(st.env->allocator, &sel);
  if (status != 0) {
    ticks_charge(st.clock, work);
    return status;
  }

  const int32_t first = *admitted;
  const int32_t left = allow - first > 0 ? allow - first : 0;
  const int32_t rest = cap - st.c < left ? cap - st.c : left;
  int32_t by_rows = 0;
  if (rest >= 0 && *npool > 0) {
    // Route 2: the row-wise search.
    if (rowsearch) {
      status = lu2_detail::pool_row_search(st, pool, npool, avail, filter, pattern_only, rest,
                                           &by_rows, &work);
    }
    // Route 3: pool order, for open rows the search could not serve. With
    // the row filter the search has already offered every usable column.
    bool open = false;
    for (int32_t i = 0; i < st.m && !open; ++i) open = st.rowdone[i] == 0;
    work += static_cast<uint64_t>(st.m);
    int32_t in_order = 0;
    if (status == 0 && open && by_rows < rest && !(rowsearch && filter)) {
      status = lu2_detail::admit_in_mode(st, pattern_only, pool, npool, avail, filter,
                                         &in_order, rest - by_rows);
    }
    *admitted = first + by_rows + in_order;
  }
  ticks_charge(st.clock, work);
  return status;
}

template <class C>
int Lu2<C>::add_columns_second_pool(St& st, int32_t limit, int32_t* admitted) {
  *admitted = 0;
  const int32_t room = lu2_detail::pool_cap(st.m, st.pattern_only) - st.c;
  const int32_t lim = limit < room ? limit : room;
  if (lim <= 0) return 0;
  if (st.nsecond != nullptr && *st.nsecond > 0) {
    return add_pool_columns(st, st.second, st.nsecond, nullptr, 1, 1, st.pattern_only, lim,
                            admitted, st.redo);
  }
  if (!st.wide) return 0;
  return lu2_detail::second_pool_built(st, lim, admitted);
}

}  // namespace varno
