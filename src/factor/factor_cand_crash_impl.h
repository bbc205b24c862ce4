// Crash selection of the second procedure: pool variables picked for open
// rows in which each is the only acceptable choice, so that the picked set
// is triangular on those rows and can later be pivoted there without fill
// among them. A column-singleton phase, then optionally a row phase with a
// priority-ordered fallback; the passes run it up to three times with
// growing freedom.
#pragma once

#include <math.h>
#include <stdint.h>

#include "factor/factor_arrays.h"
#include "factor/factor_cand.h"
#include "factor/factor_cand_pool_impl.h"
#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/sort.h"

namespace varno {

namespace factor_detail {

// Cost of a variable for the selection: its column's entries, 1 for a
// logical.
inline int64_t crash_cost(const vrnlpdata* d, int32_t j) {
  return j >= 0 && j < d->icols ? d->matcnt[j] : 1;
}

// Whether the counter plus the pending work passes a tick limit (all ones:
// none).
inline bool crash_ticks_over(const detclock* clock, uint64_t work, uint64_t limit) {
  if (limit == ~uint64_t{0}) return false;
  return clock->count + (work << (clock->shift & 63)) > limit;
}

}  // namespace factor_detail

template <class C>
int CandEngine<C>::crash_select(vrnenv* env, vrnlp* lp, const Crash& x, int32_t* out,
                                int32_t* nout, int64_t* cost, int32_t* pool, int32_t* npool,
                                int32_t* covered, int32_t* ncov, Pool* pix, detclock* clock) {
  *nout = 0;
  if (cost != nullptr) *cost = 0;
  if (covered != nullptr) *ncov = 0;
  if (x.limit <= 0 || *npool <= 0) return 0;
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  const int32_t nv = pix->nvars;
  const int32_t np = *npool;
  uint64_t bytes = 0;
  void* block = nullptr;
  if (mem_size_add(&bytes, 7, sizeof(int32_t), static_cast<int64_t>(m), sizeof(int32_t),
                   static_cast<int64_t>(nv), sizeof(int32_t), static_cast<int64_t>(nv),
                   sizeof(int32_t), static_cast<int64_t>(nv) + np, sizeof(int32_t),
                   static_cast<int64_t>(m), sizeof(int32_t), static_cast<int64_t>(m),
                   sizeof(double), static_cast<int64_t>(m))) {
    block = mem_calloc(env->allocator, 1, static_cast<size_t>(bytes));
  }
  if (block == nullptr) return 1001;
  char* mem = static_cast<char*>(block);
  int32_t* cov = factor_detail::carve<int32_t>(mem, m);    // row closed or covered
  int32_t* tk = factor_detail::carve<int32_t>(mem, nv);    // 1 picked, -1 eliminated
  int32_t* cnt = factor_detail::carve<int32_t>(mem, nv);   // open rows with a pool entry
  int32_t* fifo = factor_detail::carve<int32_t>(mem, static_cast<int64_t>(nv) + np);
  int32_t* srows = factor_detail::carve<int32_t>(mem, m);  // singleton rows
  int32_t* sorted = factor_detail::carve<int32_t>(mem, m);
  double* keys = factor_detail::carve<double>(mem, m);
  uint64_t work = bytes / 8;
  auto costof = [&](int32_t j) { return factor_detail::crash_cost(d, j); };
  auto over = [&]() { return factor_detail::crash_ticks_over(clock, work, x.tick_limit); };
  auto in_pool = [&](int32_t j) { return j >= 0 && j < nv; };
  int status = 0;
  int32_t nsel = 0, nc = 0;
  int64_t total = 0;

  for (int32_t i = 0; i < m; ++i) {
    cov[i] = (x.taken != nullptr && x.taken[i] != 0) || x.rho[i] > x.cut ||
             (x.avail != nullptr && x.avail[i] == 0) ||
             (x.excluded != nullptr && x.excluded[i] != 0);
  }
  work += 3 * static_cast<uint64_t>(m);
  for (int32_t t = 0; t < x.nactive && x.active != nullptr; ++t) {
    WorkColumn col{};
    if (!factor_work_column(d, x.active[t], &col)) continue;
    for (int32_t e = 0; e < col.cnt; ++e) cov[col.ind[e]] = 1;
    work += 2 * static_cast<uint64_t>(col.cnt);
  }
  if (over()) status = 25;
  if (status == 0) status = pool_sync(env, lp, np, pool, x.avail, x.taken, pix, clock);
  if (status == 0) {
    for (int32_t i = 0; i < m; ++i) {
      if (cov[i] != 0 || pix->valid[i] == 0) continue;
      for (S t = pix->start[i]; t < pix->start[i] + pix->active[i]; ++t) {
        ++cnt[pool_var(pix->var[t])];
      }
      work += 3 + 2 * static_cast<uint64_t>(pix->active[i]);
    }
    int32_t nfifo = 0;
    for (int32_t t = 0; t < np; ++t) {
      if (in_pool(pool[t]) && cnt[pool[t]] == 1) fifo[nfifo++] = pool[t];
    }
    if (over()) status = 25;
    // Column singletons: a variable met by one open row may take it; the
    // row goes to its singleton of highest column priority.
    for (int32_t h = 0; status == 0 && h < nfifo && nsel < x.limit; ++h) {
      const int32_t v = fifo[h];
      work += 3;
      if (cnt[v] != 1 || tk[v] != 0) continue;
      WorkColumn col{};
      if (!factor_work_column(d, v, &col)) continue;
      int32_t w = -1;
      for (int32_t e = 0; e < col.cnt; ++e) {
        if (cov[col.ind[e]] != 0) {
          work += 2;
          continue;
        }
        if (v >= d->icols || fabs(col.val[e]) >= x.tau) w = col.ind[e];
        break;
      }
      if (w < 0) continue;
      line_purge(pix, w, tk, clock);
      const S b = pix->start[w];
      const int32_t na = pix->active[w];
      int32_t pick = -1;
      for (S t = b; t < b + na; ++t) {
        const int32_t code = pix->var[t];
        if (code < 0 || cnt[code] != 1 || tk[code] != 0) continue;
        if (total + costof(code) > x.budget) continue;
        if (pick < 0 || x.pi[code] > x.pi[pick]) pick = code;
      }
      work += 4 * static_cast<uint64_t>(na);
      if (pick < 0) continue;
      if (x.score && static_cast<double>(costof(pick)) * x.rho[w] > x.pi[pick]) continue;
      if (na > 1) {
        for (S t = b; t < b + na; ++t) {
          const int32_t j = pool_var(pix->var[t]);
          if (--cnt[j] == 1) fifo[nfifo++] = j;
        }
        work += 3 * static_cast<uint64_t>(na);
      }
      work += 2 * static_cast<uint64_t>(pool_leave(d, pix, pick, nullptr, nullptr));
      cov[w] = 1;
      tk[pick] = 1;
      out[nsel++] = pick;
      total += costof(pick);
      if (covered != nullptr) covered[nc++] = w;
    }
  }
  if (status == 0 && x.rows && nsel < x.limit) {
    if (over()) status = 25;
    int32_t ns = 0, nsort = 0;
    for (int32_t i = 0; i < m && status == 0; ++i) {
      if (cov[i] != 0) continue;
      if (pix->active[i] == 1) srows[ns++] = i;
      if (pix->active[i] > 0) {
        sorted[nsort] = i;
        keys[nsort++] = -(x.rho[i] * pix->active[i]);
      }
    }
    work += 5 * static_cast<uint64_t>(m) + 4 * static_cast<uint64_t>(nsort);
    if (status == 0) sort_dbl_desc_with_int(nsort, keys, sorted, clock);
    int32_t hs = 0, hq = 0;
    while (status == 0 && nsel < x.limit) {
      if (hs >= ns) {
        if (!x.fallback || hq >= nsort) break;
        // Fallback: the open row of smallest priority times count keeps its
        // best variable by priority per entry; its competitors leave the
        // index (not the pool list), which makes new singleton rows.
        const int32_t i = sorted[hq++];
        line_purge(pix, i, tk, clock);
        const S b = pix->start[i];
        const int32_t na = pix->active[i];
        int32_t pick = -1;
        double bestr = 0.0;
        for (S t = b; t < b + na; ++t) {
          const int32_t code = pix->var[t];
          if (code < 0) continue;
          const int64_t cj = code < d->icols && d->matcnt[code] > 1 ? d->matcnt[code] : 1;
          const double r = x.pi[code] / static_cast<double>(cj);
          if (pick < 0 || r > bestr) {
            pick = code;
            bestr = r;
          }
        }
        work += 4 * static_cast<uint64_t>(na);
        if (pick < 0) continue;
        for (S t = b; t < b + na; ++t) {
          const int32_t code = pix->var[t];
          if (code < 0 || code == pick || tk[code] != 0) continue;
          tk[code] = -1;
          work += 3 * static_cast<uint64_t>(pool_leave(d, pix, code, srows, &ns));
        }
        continue;
      }
      const int32_t r = srows[hs++];
      work += 6;
      if (cov[r] != 0 || pix->active[r] != 1) continue;
      line_purge(pix, r, tk, clock);
      int32_t g = -1;
      for (S t = pix->start[r]; t < pix->start[r] + pix->active[r]; ++t) {
        if (pix->var[t] >= 0) {
          g = pix->var[t];
          break;
        }
      }
      if (g < 0 || total + costof(g) > x.budget) continue;
      int32_t hrow = -1;
      WorkColumn col{};
      if (!factor_work_column(d, g, &col)) continue;
      if (g < d->icols) {
        for (int32_t e = 0; e < col.cnt; ++e) {
          const int32_t q = col.ind[e];
          if (!(fabs(col.val[e]) > x.tau) || cov[q] != 0 || pix->active[q] != 1) continue;
          if (hrow < 0 || x.rho[q] < x.rho[hrow]) hrow = q;
        }
        work += 5 * static_cast<uint64_t>(col.cnt);
      } else if (cov[col.ind[0]] == 0) {
        hrow = col.ind[0];
      }
      if (hrow < 0) continue;
      if (x.score && static_cast<double>(costof(g)) * x.rho[hrow] > x.pi[g]) continue;
      work += 2 * static_cast<uint64_t>(pool_leave(d, pix, g, srows, &ns));
      total += costof(g);
      cov[hrow] = 1;
      tk[g] = 1;
      out[nsel++] = g;
      if (covered != nullptr) covered[nc++] = hrow;
    }
  }
  if (status == 0 && over()) status = 25;
  if (status == 0) {
    if (nsel > 0) {
      if (cost != nullptr) *cost = total;
      int32_t w = 0;
      for (int32_t t = 0; t < np; ++t) {
        const int32_t j = pool[t];
        if (in_pool(j) && tk[j] >= 1) continue;
        pool[w++] = j;
      }
      work += static_cast<uint64_t>(np) + 2 * static_cast<uint64_t>(w);
      *npool = w;
    }
    *nout = nsel;
    if (covered != nullptr) *ncov = nc;
  }
  // The index is left consistent whatever happened.
  for (int32_t i = 0; i < m; ++i) {
    if (pix->valid[i] != 0) {
      line_purge(pix, i, nullptr, clock);
    } else {
      pix->active[i] = 0;
      pix->stale[i] = 0;
    }
  }
  work += 3 * static_cast<uint64_t>(m);
  ticks_charge(clock, work);
  mem_free_null(env->allocator, &block);
  return status;
}

template <class C>
int CandEngine<C>::crash_passes(vrnenv* env, vrnlp* lp, const Crash& x, int avail_mode,
                                int32_t* out, int32_t* nout, int64_t* cost, int32_t* pool,
                                int32_t* npool, Pool* pix, detclock* clock) {
  if (cost != nullptr) *cost = 0;
  if (x.limit <= *nout || *npool <= 0) return 0;
  const int32_t m = lp->data->rows;
  if (avail_mode && x.avail == nullptr) avail_mode = 0;
  const bool own_taken = !avail_mode && x.taken == nullptr;
  const int64_t nact = x.active != nullptr && x.nactive > 0 ? x.nactive : 0;
  uint64_t bytes = 0;
  void* block = nullptr;
  if (mem_size_add(&bytes, 4, sizeof(int32_t), static_cast<int64_t>(m), sizeof(int32_t),
                   static_cast<int64_t>(m), sizeof(int32_t), nact, sizeof(int32_t),
                   static_cast<int64_t>(own_taken ? m : 0))) {
    block = mem_calloc(env->allocator, 1, static_cast<size_t>(bytes));
  }
  if (block == nullptr) return 1001;
  char* mem = static_cast<char*>(block);
  int32_t* cov = factor_detail::carve<int32_t>(mem, m);
  int32_t* closed = factor_detail::carve<int32_t>(mem, m);
  int32_t* act = factor_detail::carve<int32_t>(mem, nact);
  int32_t* own = own_taken ? factor_detail::carve<int32_t>(mem, m) : nullptr;
  for (int64_t t = 0; t < nact; ++t) act[t] = x.active[t];
  uint64_t work = static_cast<uint64_t>(own_taken ? m : 0) / 4 + static_cast<uint64_t>(nact);
  Crash y = x;
  y.active = act;
  y.nactive = static_cast<int32_t>(nact);
  y.score = 0;
  if (own_taken) y.taken = own;
  int32_t nclosed = 0;
  // Closing a row clears its available flag or sets its taken flag.
  auto set_closed = [&](int32_t r, bool on) {
    if (avail_mode) {
      y.avail[r] = on ? 0 : 1;
    } else {
      y.taken[r] = on ? 1 : 0;
    }
  };
  auto close = [&](int32_t ncovered) {
    for (int32_t t = 0; t < ncovered; ++t) {
      set_closed(cov[t], true);
      closed[nclosed++] = cov[t];
    }
  };
  int status = 0;
  int64_t spent = 0;
  for (int pass = 1; pass <= 3 && status == 0; ++pass) {
    if (pass == 3 && *npool == 0) break;
    y.rows = pass < 3 ? 1 : 0;
    y.fallback = pass == 2 ? 1 : 0;
    y.budget = INT64_MAX - spent;
    y.limit = x.limit - *nout;
    if (pass == 3) {
      y.active = nullptr;
      y.nactive = 0;
    }
    int32_t n = 0, ncovered = 0;
    int64_t c = 0;
    status = crash_select(env, lp, y, out + *nout, &n, &c, pool, npool, pass < 3 ? cov : nullptr,
                          &ncovered, pix, clock);
    if (status != 0) break;
    *nout += n;
    spent += c;
    if (pass < 3) {
      work += 3 * static_cast<uint64_t>(n) + static_cast<uint64_t>(pass == 1 ? 3 : 2) * ncovered;
      if (pass == 1 || *npool > 0) close(ncovered);
    }
  }
  // The closed rows come back open, also after a failure, so that the
  // caller's masks are as they were given.
  for (int32_t t = 0; t < nclosed; ++t) {
    set_closed(closed[t], false);
    pool_repartition(pix, closed[t], nullptr, clock);
  }
  work += 2 * static_cast<uint64_t>(nclosed);
  if (cost != nullptr) *cost = spent;
  ticks_charge(clock, work);
  mem_free_null(env->allocator, &block);
  return status;
}

}  // namespace varno
