// The initial active set of the second procedure: the elimination works best
// on m to 1.5 m candidates likely to hold a regular basis, the other
// variables waiting in the pool. Fill mode (the dependency check) builds the
// list by crash selection and column priority; trim mode (starting bases)
// keeps the caller's list, trimmed, with a crash-selected triangular part.
#pragma once

#include <math.h>

#include <algorithm>

#include "factor/factor_arrays.h"
#include "factor/factor_cand.h"
#include "factor/factor_cand_crash_impl.h"
#include "runtime/mem.h"
#include "runtime/sort.h"

namespace varno {

template <class C>
int CandEngine<C>::initial_active_set(vrnenv* env, vrnlp* lp, int32_t* nc, int32_t* cand,
                                      int32_t* npool, int32_t* pool, double floor, double tau,
                                      const double* rowpri, const double* colpri,
                                      int32_t* avail, int32_t* rowmask, int pattern, Pool* pix,
                                      uint64_t tick_limit, detclock* clock) {
  const int32_t m = lp->data->rows;
  const int64_t room = static_cast<int64_t>(*npool) + *nc + pix->nvars;
  uint64_t bytes = 0;
  void* block = nullptr;
  if (mem_size_add(&bytes, 3, sizeof(double), room, sizeof(int32_t), room, sizeof(int32_t),
                   static_cast<int64_t>(m))) {
    block = mem_malloc(env->allocator, static_cast<size_t>(bytes));
  }
  if (block == nullptr) return 1001;
  char* mem = static_cast<char*>(block);
  double* keys = factor_detail::carve<double>(mem, room);
  int32_t* items = factor_detail::carve<int32_t>(mem, room);
  int32_t* sel = factor_detail::carve<int32_t>(mem, m);
  uint64_t work = 0;
  auto over = [&]() { return factor_detail::ticks_over(clock, work, tick_limit); };
  Crash x{};
  x.cut = 1e75;
  x.tau = tau;
  x.rho = rowpri;
  x.pi = colpri;
  x.avail = avail;
  x.excluded = rowmask;
  x.limit = m;
  x.tick_limit = tick_limit;
  const int32_t cap15 = static_cast<int32_t>(1.5 * m);
  int status = 0;
  if (pattern) {
    // Fill mode: exclude the 1 % of available rows of largest priority when
    // the priorities spread.
    int32_t g = 0;
    double lo = 1e75, hi = 0.0;
    for (int32_t i = 0; i < m; ++i) {
      if (avail == nullptr || avail[i] == 0) continue;
      keys[g] = rowpri[i];
      items[g++] = i;
      lo = fmin(lo, fabs(rowpri[i]));
      hi = fmax(hi, fabs(rowpri[i]));
    }
    work += 3 * static_cast<uint64_t>(m);
    if ((hi - lo) / fmax(hi, 1e-13) > 0.2) {
      sort_dbl_desc_with_int(g, keys, items, clock);
      const int32_t flag = static_cast<int32_t>(0.01 * g);
      for (int32_t t = 0; t < flag; ++t) rowmask[items[t]] = 1;
      work += 2 * static_cast<uint64_t>(flag);
    }
    for (int32_t t = 0; t < *nc; ++t) pool[(*npool)++] = cand[t];
    work += 2 * static_cast<uint64_t>(*nc);
    *nc = 0;
    status = crash_passes(env, lp, x, 1, cand, nc, nullptr, pool, npool, pix, clock);
    if (status == 0) {
      const int64_t stop = std::min<int64_t>(static_cast<int64_t>(2.5 * m), 2 * int64_t{g});
      if (*nc < stop && *npool > 0) {
        for (int32_t t = 0; t < *npool; ++t) keys[t] = -colpri[pool[t]];
        sort_dbl_desc_with_int(*npool, keys, pool, clock);
        while (*nc < stop && *npool > 0) cand[(*nc)++] = pool[--*npool];
        work += 3 * static_cast<uint64_t>(*nc);
      }
    }
  } else {
    if (over()) status = 25;
    const int32_t cap12 = static_cast<int32_t>(1.2 * m);
    if (status == 0 && *nc > cap12) {
      int32_t w = 0, moved = 0;
      for (int32_t t = 0; t < *nc; ++t) {
        if (colpri[cand[t]] < floor) {
          pool[(*npool)++] = cand[t];
          ++moved;
        } else {
          cand[w++] = cand[t];
        }
      }
      *nc = w;
      work += 2 * static_cast<uint64_t>(w + moved);
      if (moved > 0 && *nc < m) {
        for (int32_t t = 0; t < *npool; ++t) keys[t] = colpri[pool[t]];
        sort_dbl_desc_with_int(*npool, keys, pool, clock);
        int32_t h = 0;
        while (*nc <= m && h < *npool) cand[(*nc)++] = pool[h++];
        for (int32_t t = h; t < *npool; ++t) pool[t - h] = pool[t];
        *npool -= h;
        work += 2 * static_cast<uint64_t>(*npool + h);
      }
      if (moved > 0 && *nc > cap12) {
        for (int32_t t = 0; t < *nc; ++t) keys[t] = -colpri[cand[t]];
        sort_dbl_desc_with_int(*nc, keys, cand, clock);
        const int32_t out = *nc - cap12;
        for (int32_t t = 0; t < out; ++t) pool[(*npool)++] = cand[t];
        for (int32_t t = out; t < *nc; ++t) cand[t - out] = cand[t];
        *nc -= out;
        work += 2 * static_cast<uint64_t>(out + *nc);
      }
    }
    if (status == 0 && over()) status = 25;
    if (status == 0 && *nc > m) {
      int32_t nsel = 0;
      status = crash_passes(env, lp, x, avail != nullptr ? 1 : 0, sel, &nsel, nullptr, cand, nc,
                            pix, clock);
      if (status == 0 && over()) status = 25;
      if (status == 0) {
        const int32_t r = *nc;
        for (int32_t t = 0; t < r; ++t) keys[t] = colpri[cand[t]];
        sort_dbl_desc_with_int(r, keys, cand, clock);
        const int32_t bound = std::min(cap15 - nsel, r);
        int32_t keep;
        if (nsel < m && r > m - nsel) {
          const double cutoff = 0.8 * colpri[cand[m - nsel - 1]];
          keep = bound;
          for (int32_t t = m - nsel; t < bound; ++t) {
            if (colpri[cand[t]] < cutoff) {
              keep = t;
              break;
            }
          }
        } else {
          keep = std::min(r, m - nsel);
        }
        keep = std::min(cap15 - nsel, keep);
        if (keep < 0) keep = 0;
        for (int32_t t = keep; t < r; ++t) pool[(*npool)++] = cand[t];
        *nc = keep;
        for (int32_t t = 0; t < nsel; ++t) {
          if (*nc < cap15) {
            cand[(*nc)++] = sel[t];
          } else {
            pool[(*npool)++] = sel[t];
          }
        }
        work += 3 * static_cast<uint64_t>(r + nsel);
      }
    }
  }
  ticks_charge(clock, work);
  mem_free_null(env->allocator, &block);
  return status;
}

}  // namespace varno
