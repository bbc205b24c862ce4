// The pool row index of the second procedure: which pool variables have an
// entry in a row, answered many times while the pool changes. Rows are only
// permuted in place; membership changes mark rows stale, and a stale row is
// compacted (its front part) or partitioned again (its whole storage) only
// before it is read.
#pragma once

#include <math.h>
#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_cand.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace varno {

namespace factor_detail {

// Swaps entries a and b of a pool index row (variable and value together).
template <class P, class S>
inline void pool_swap(P* pix, S a, S b) {
  const int32_t v = pix->var[a];
  const double x = pix->val[a];
  pix->var[a] = pix->var[b];
  pix->val[a] = pix->val[b];
  pix->var[b] = v;
  pix->val[b] = x;
}

}  // namespace factor_detail

template <class C>
int CandEngine<C>::pool_build(vrnenv* env, vrnlp* lp, int32_t ncand, const int32_t* cand,
                              int32_t npool, const int32_t* pool, double tol, int32_t nsecond,
                              const int32_t* second, const int32_t* avail, Pool** out,
                              detclock* clock) {
  vrnallocator* a = env->allocator;
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  const int32_t ns = d->icols;
  const int32_t nv = m + ns;
  Pool* pix = static_cast<Pool*>(mem_calloc(a, 1, sizeof(Pool)));
  *out = pix;
  if (pix == nullptr) return 1001;
  pix->m = m;
  pix->nvars = nv;
  const size_t rows = static_cast<size_t>(m > 0 ? m : 1);
  pix->active = static_cast<int32_t*>(mem_calloc(a, rows, sizeof(int32_t)));
  pix->start = static_cast<S*>(mem_malloc(a, sizeof(S) * (static_cast<size_t>(m) + 1)));
  pix->stale = static_cast<int32_t*>(mem_calloc(a, rows, sizeof(int32_t)));
  pix->valid = static_cast<int32_t*>(mem_calloc(a, rows, sizeof(int32_t)));
  pix->member = static_cast<int32_t*>(mem_calloc(a, static_cast<size_t>(nv > 0 ? nv : 1),
                                                 sizeof(int32_t)));
  if (pix->active == nullptr || pix->start == nullptr || pix->stale == nullptr ||
      pix->valid == nullptr || pix->member == nullptr) {
    return 1001;
  }
  uint64_t work = (3 * static_cast<uint64_t>(m) * 4 + static_cast<uint64_t>(nv) * 4) / 8;
  for (int32_t i = 0; i < m; ++i) pix->valid[i] = avail == nullptr || avail[i] != 0 ? 1 : 0;
  work += (avail != nullptr ? 2 : 1) * static_cast<uint64_t>(m);
  const int32_t* lists[3] = {pool, cand, second};
  const int32_t counts[3] = {npool, ncand, nsecond};
  int64_t entries = 0;
  for (int l = 0; l < 3; ++l) {
    for (int32_t t = 0; t < counts[l]; ++t) {
      const int32_t j = lists[l][t];
      WorkColumn col{};
      if (j < 0 || j >= nv || !factor_work_column(d, j, &col)) continue;
      pix->member[j] = 1;
      for (int32_t e = 0; e < col.cnt; ++e) {
        if (pix->valid[col.ind[e]] != 0) ++pix->active[col.ind[e]];
      }
      entries += col.cnt;
    }
    work += 2 * static_cast<uint64_t>(counts[l] > 0 ? counts[l] : 0);
  }
  work += (avail != nullptr ? 3 : 2) * static_cast<uint64_t>(entries);
  int64_t total = 0;
  for (int32_t i = 0; i < m; ++i) {
    pix->start[i] = static_cast<S>(total);
    total += pix->active[i];
    if (total > C::kStartMax) return 1001;  // beyond the copy's starts
  }
  pix->start[m] = static_cast<S>(total);
  work += 2 * static_cast<uint64_t>(m);
  if (total > 0) {
    pix->var = static_cast<int32_t*>(mem_malloc(a, sizeof(int32_t) * static_cast<size_t>(total)));
    pix->val = static_cast<double*>(mem_malloc(a, sizeof(double) * static_cast<size_t>(total)));
    if (pix->var == nullptr || pix->val == nullptr) return 1001;
    for (int32_t i = 0; i < m; ++i) pix->active[i] = 0;
    for (int l = 0; l < 3; ++l) {
      for (int32_t t = 0; t < counts[l]; ++t) {
        const int32_t j = lists[l][t];
        WorkColumn col{};
        if (j < 0 || j >= nv || !factor_work_column(d, j, &col)) continue;
        for (int32_t e = 0; e < col.cnt; ++e) {
          const int32_t r = col.ind[e];
          if (pix->valid[r] == 0) continue;
          const S at = static_cast<S>(pix->start[r] + pix->active[r]++);
          pix->var[at] = j < ns && fabs(col.val[e]) < tol ? ~j : j;
          pix->val[at] = col.val[e];
        }
      }
      work += 2 * static_cast<uint64_t>(counts[l] > 0 ? counts[l] : 0);
    }
    work += 3 * static_cast<uint64_t>(entries);
  }
  ticks_charge(clock, work);
  return 0;
}

template <class C>
void CandEngine<C>::pool_free(vrnenv* env, Pool** pix) {
  if (pix == nullptr || *pix == nullptr) return;
  vrnallocator* a = env->allocator;
  Pool* p = *pix;
  mem_free_null(a, &p->valid);
  mem_free_null(a, &p->member);
  mem_free_null(a, &p->start);
  mem_free_null(a, &p->active);
  mem_free_null(a, &p->stale);
  mem_free_null(a, &p->var);
  mem_free_null(a, &p->val);
  mem_free_null(a, pix);
}

template <class C>
void CandEngine<C>::pool_repartition(Pool* pix, int32_t row, const int32_t* member,
                                     detclock* clock) {
  if (member == nullptr) member = pix->member;
  S t = pix->start[row];
  S end = pix->start[row + 1];
  const int64_t scanned = end - t;
  while (t < end) {
    if (member[pool_var(pix->var[t])] != 0) {
      ++t;
    } else {
      --end;
      factor_detail::pool_swap(pix, t, end);
    }
  }
  pix->active[row] = static_cast<int32_t>(t - pix->start[row]);
  pix->stale[row] = 0;
  ticks_charge(clock, 3 * static_cast<uint64_t>(scanned));
}

template <class C>
void CandEngine<C>::line_purge(Pool* pix, int32_t row, const int32_t* drop, detclock* clock) {
  if (pix->stale[row] == 0) return;
  const S b = pix->start[row];
  S t = b;
  S end = b + pix->active[row] + pix->stale[row];
  const int64_t scanned = end - t;
  while (t < end) {
    const int32_t j = pool_var(pix->var[t]);
    const bool gone = drop != nullptr ? drop[j] != 0 : pix->member[j] == 0;
    if (!gone) {
      ++t;
    } else {
      --end;
      factor_detail::pool_swap(pix, t, end);
    }
  }
  pix->active[row] = static_cast<int32_t>(t - b);
  pix->stale[row] = 0;
  ticks_charge(clock, 3 * static_cast<uint64_t>(scanned));
}

template <class C>
int CandEngine<C>::pool_sync(vrnenv* env, vrnlp* lp, int32_t npool, const int32_t* pool,
                             const int32_t* avail, const int32_t* taken, Pool* pix,
                             detclock* clock) {
  const vrnlpdata* d = lp->data;
  const int32_t nv = pix->nvars;
  const int32_t m = pix->m;
  int32_t* now = static_cast<int32_t*>(
      mem_calloc(env->allocator, static_cast<size_t>(nv > 0 ? nv : 1), sizeof(int32_t)));
  if (now == nullptr) return 1001;
  uint64_t work = static_cast<uint64_t>(nv) / 2 + 2 * static_cast<uint64_t>(npool);
  for (int32_t t = 0; t < npool; ++t) {
    if (pool[t] >= 0 && pool[t] < nv) now[pool[t]] = 1;
  }
  for (int32_t j = 0; j < nv; ++j) {
    if (now[j] == pix->member[j]) continue;
    WorkColumn col{};
    if (factor_work_column(d, j, &col)) {
      for (int32_t e = 0; e < col.cnt; ++e) pix->stale[col.ind[e]] = 1;
      work += 3 * static_cast<uint64_t>(col.cnt);
    }
    pix->member[j] = now[j];
  }
  work += 2 * static_cast<uint64_t>(nv) + 2 * static_cast<uint64_t>(m);
  mem_free_null(env->allocator, &now);
  for (int32_t i = 0; i < m; ++i) {
    if ((taken != nullptr && taken[i] != 0) || (avail != nullptr && avail[i] == 0)) {
      pix->valid[i] = 0;
      pix->active[i] = 0;
      pix->stale[i] = 0;
    } else if (pix->stale[i] != 0 || pix->valid[i] == 0) {
      pool_repartition(pix, i, nullptr, clock);
      pix->valid[i] = 1;
    }
  }
  ticks_charge(clock, work);
  return 0;
}

template <class C>
int64_t CandEngine<C>::pool_leave(const vrnlpdata* d, Pool* pix, int32_t j, int32_t* out,
                                  int32_t* nout) {
  pix->member[j] = 0;
  WorkColumn col{};
  if (!factor_work_column(d, j, &col)) return 0;
  for (int32_t e = 0; e < col.cnt; ++e) {
    const int32_t r = col.ind[e];
    if (pix->valid[r] == 0 || pix->active[r] == 0) continue;
    if (--pix->active[r] == 1 && out != nullptr) out[(*nout)++] = r;
    ++pix->stale[r];
  }
  return col.cnt;
}

}  // namespace varno
