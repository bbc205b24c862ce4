// The initial active set of the second procedure: the elimination works
// best on about m to 1.5 m candidates that likely hold a nonsingular basis,
// with the other variables waiting in the pool. Fill mode (the dependency
// check) builds the list from scratch by crash selection and fills it up by
// column priority; trim mode (starting bases) keeps the caller's candidates
// but trims a list much longer than m, making sure that a triangular part
// found by crash selection is among them.
#pragma once

#include <math.h>
#include <stdint.h>

#include "factor/factor_arrays.h"
#include "factor/factor_cand.h"
#include "factor/factor_cand_crash_impl.h"
#include "factor/factor_lu2.h"
#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/sort.h"
#include "runtime/ticks.h"

namespace varno {

namespace lu2_detail {

// Work of one shaping: the sort keys and an int per entry, charged to the
// clock before every tick check and crash selection, so that their limit
// sees it.
struct ActiveWork {
  detclock* clock;
  uint64_t limit;
  uint64_t pending = 0;
  void flush() {
    ticks_charge(clock, pending);
    pending = 0;
  }
  bool over() {
    flush();
    return limit != ~uint64_t{0} && clock->count > limit;
  }
};

// Column priority of a listed variable; an entry that names no variable
// sorts last.
inline double active_pri(const double* colpri, int32_t nvar, int32_t v) {
  return v >= 0 && v < nvar ? colpri[v] : -HUGE_VAL;
}

// Sorts list[0 .. n) by decreasing (sign = 1) or increasing (sign = -1)
// column priority.
inline void sort_by_pri(int32_t* list, int32_t n, double sign, const double* colpri,
                        int32_t nvar, double* keys, ActiveWork& w) {
  for (int32_t t = 0; t < n; ++t) keys[t] = sign * active_pri(colpri, nvar, list[t]);
  sort_dbl_desc_with_int(n, keys, list, w.clock);
  w.pending += 3 * static_cast<uint64_t>(n > 0 ? n : 0);
}

}  // namespace lu2_detail

template <class C>
int Lu2<C>::initial_active_set(vrnenv* env, vrnlp* lp, int32_t* ncand, int32_t* cand,
                               int32_t* npool, int32_t* pool, double floor, double tau,
                               const double* rowpri, double* colpri, const int32_t* avail,
                               int32_t* rowmask, int pattern_only, PoolIndex<C>* pix,
                               uint64_t tick_limit, detclock* clock) {
  using Eng = CandEngine<C>;
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  const int32_t nvar = d->slack_end + m;
  lu2_detail::ActiveWork w{clock, tick_limit};
  if (!pattern_only && w.over()) return 25;
  int64_t room = static_cast<int64_t>(d->icols) + m;
  const int64_t listed = static_cast<int64_t>(*ncand) + *npool;
  if (listed > room) room = listed;
  uint64_t bytes = 0;
  void* block = nullptr;
  if (mem_size_add(&bytes, 2, sizeof(double), room, sizeof(int32_t), room) && bytes > 0) {
    block = mem_malloc(env->allocator, static_cast<size_t>(bytes));
  }
  if (block == nullptr) return 1001;
  char* mem = static_cast<char*>(block);
  double* keys = factor_detail::carve<double>(mem, room);
  int32_t* ints = factor_detail::carve<int32_t>(mem, room);
  const int32_t most = static_cast<int32_t>(1.5 * m);
  typename Eng::Crash x{};
  x.cut = 1e75;
  x.tau = tau;
  x.rho = rowpri;
  x.pi = colpri;
  // The passes close rows in the available mask while they run and open
  // them again before they return: the caller's mask is as it was given.
  x.avail = const_cast<int32_t*>(avail);
  x.excluded = rowmask;
  x.rows = 1;
  x.budget = INT64_MAX;
  x.limit = m;
  x.tick_limit = tick_limit;
  int status = 0;
  int32_t nc = *ncand, np = *npool;

  if (pattern_only) {
    // Rows of much larger priority than the rest are kept out of the crash
    // selection: their best 1 % would otherwise take the triangular part.
    int32_t g = 0;
    double lo = 1e75, hi = 0.0;
    for (int32_t i = 0; i < m; ++i) {
      if (avail != nullptr && avail[i] == 0) continue;
      const double a = fabs(rowpri[i]);
      lo = a < lo ? a : lo;
      hi = a > hi ? a : hi;
      keys[g] = rowpri[i];
      ints[g++] = i;
    }
    w.pending += 3 * static_cast<uint64_t>(m);
    if ((hi - lo) / (hi > 1e-13 ? hi : 1e-13) > 0.2) {
      sort_dbl_desc_with_int(g, keys, ints, clock);
      const int32_t top = static_cast<int32_t>(0.01 * g);
      for (int32_t t = 0; t < top; ++t) rowmask[ints[t]] = 1;
      w.pending += 3 * static_cast<uint64_t>(g) + 2 * static_cast<uint64_t>(top);
    }
    for (int32_t t = 0; t < nc; ++t) pool[np++] = cand[t];
    w.pending += 2 * static_cast<uint64_t>(nc);
    nc = 0;
    *ncand = 0;
    *npool = np;
    w.flush();
    status = Eng::crash_passes(env, lp, x, 1, cand, &nc, nullptr, pool, &np, pix, clock);
    *ncand = nc;
    *npool = np;
    if (status == 0) {
      const double fill = 2.5 * m;
      const int32_t stop = static_cast<int32_t>(fill < 2.0 * g ? fill : 2.0 * g);
      if (nc < stop && np > 0) {
        // Increasing priority: the best are taken from the end.
        lu2_detail::sort_by_pri(pool, np, -1.0, colpri, nvar, keys, w);
        while (nc < stop && np > 0) cand[nc++] = pool[--np];
        w.pending += 2 * static_cast<uint64_t>(nc);
      }
      *ncand = nc;
      *npool = np;
    }
  } else {
    if (nc > 1.2 * m) {
      int32_t kept = 0;
      for (int32_t p = 0; p < nc; ++p) {
        const int32_t v = cand[p];
        if (lu2_detail::active_pri(colpri, nvar, v) < floor) {
          pool[np++] = v;
        } else {
          cand[kept++] = v;
        }
      }
      w.pending += 2 * static_cast<uint64_t>(nc);
      if (kept < nc) {
        nc = kept;
        if (nc < m) {
          lu2_detail::sort_by_pri(pool, np, 1.0, colpri, nvar, keys, w);
          int32_t taken = 0;
          while (nc <= m && taken < np) cand[nc++] = pool[taken++];
          for (int32_t t = taken; t < np; ++t) pool[t - taken] = pool[t];
          np -= taken;
          w.pending += 2 * static_cast<uint64_t>(np + taken);
        } else if (nc > 1.2 * m) {
          lu2_detail::sort_by_pri(cand, nc, -1.0, colpri, nvar, keys, w);
          int32_t out = 0;
          while (nc - out > 1.2 * m) pool[np++] = cand[out++];
          for (int32_t p = out; p < nc; ++p) cand[p - out] = cand[p];
          nc -= out;
          w.pending += 2 * static_cast<uint64_t>(nc + out);
        }
      }
      *ncand = nc;
      *npool = np;
    }
    if (w.over()) {
      status = 25;
    } else if (nc > m) {
      // The candidates themselves are the crash selection's pool.
      int32_t nsel = 0;
      status = Eng::crash_passes(env, lp, x, avail != nullptr, ints, &nsel, nullptr, cand, &nc,
                                 pix, clock);
      if (status == 0 && w.over()) status = 25;
      if (status == 0) {
        lu2_detail::sort_by_pri(cand, nc, 1.0, colpri, nvar, keys, w);
        const int32_t rest = nc;
        const int32_t need = m - nsel;
        const int32_t bound = most - nsel < rest ? most - nsel : rest;
        int32_t keep = 0;
        if (nsel < m && rest > need) {
          // A clear drop in priority past the m-th column ends the list.
          const double t = 0.8 * lu2_detail::active_pri(colpri, nvar, cand[need - 1]);
          keep = bound;
          for (int32_t p = need; p < bound; ++p) {
            if (lu2_detail::active_pri(colpri, nvar, cand[p]) < t) {
              keep = p;
              break;
            }
          }
        } else {
          keep = rest < need ? rest : need;
        }
        if (keep > most - nsel) keep = most - nsel;
        if (keep < 0) keep = 0;
        for (int32_t p = keep; p < rest; ++p) pool[np++] = cand[p];
        nc = keep;
        // Every selected variable fits (keep <= 1.5 m - nsel); one that
        // did not would go back to the pool rather than be lost.
        for (int32_t t = 0; t < nsel; ++t) {
          if (nc < most) {
            cand[nc++] = ints[t];
          } else {
            pool[np++] = ints[t];
          }
        }
        w.pending += 2 * static_cast<uint64_t>(rest + nsel);
      }
      *ncand = nc;
      *npool = np;
    }
  }
  w.flush();
  mem_free_null(env->allocator, &block);
  return status;
}

}  // namespace varno
