// The second procedure's driver over its own elimination core: the pool row
// index and the initial active set are prepared once, then attempts call
// the core (again at once while an admission asks for a restart, six calls
// at most) and answer its statuses: one compression retry for memory, the
// dense kernel switched off, the threshold raised for growth, and repair
// attempts that start again from the caller's lists. The marked-rows entry
// runs it under an available-rows mask for the dependency checks.
#pragma once

#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_cand.h"
#include "factor/factor_colist_impl.h"
#include "factor/factor_lu2.h"
#include "factor/factor_lu2_run_impl.h"
#include "params/term.h"
#include "problem/lp.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "simplex/pivot_row.h"
#include "simplex/simplex.h"
#include "simplex/spx_records.h"

namespace varno::lu2_detail {

// The candidate-list factorisation under an optional available-rows mask;
// row_cover (with a mask) receives the core's m row cover flags.
template <class C>
int factor_candidates(vrnenv* env, vrnlp* lp, const CandArgs* a, const int32_t* avail,
                      int32_t* row_cover, int pattern_only, double* drop_range = nullptr) {
  using Core = FactorEngine<C>;
  detclock* clock = factor_clock(env);
  uint64_t work = 0;
  // A limit already passed: nothing is built, not even the record.
  if (a->tick_limit != ~uint64_t{0} && clock->count > a->tick_limit) return 25;
  if (lp->factor == nullptr) {
    const int rc = Core::create(env, lp);
    if (rc != 0) return rc;
  }
  FactorRec<C>* f = Core::rec(lp);
  vrnlpdata* d = lp->data;
  vrnspxsoln* sol = lp->sol;
  vrnspxwork* wrec = lp->work;
  const int32_t m = d->rows;
  const int32_t careful = f->careful;
  f->careful = 1;
  vrnallocator* al = f->alloc;
  const int32_t c0 = *a->ncand;
  const int32_t ns0 = a->nsecond != nullptr ? *a->nsecond : 0;
  const int32_t np0 = a->pool != nullptr ? a->npool : 0;
  // The working lists: the candidates need the core's column room, the
  // pool room for every candidate the shaping moves into it.
  int64_t room = static_cast<int64_t>(2.5 * static_cast<double>(m));
  if (room < static_cast<int64_t>(c0) + np0) room = static_cast<int64_t>(c0) + np0;
  if (room < m) room = m;
  const int64_t pcap = static_cast<int64_t>(np0) + c0 + 1;
  auto clip = [&](uint64_t limit) {
    if (limit == ~uint64_t{0}) return limit;
    const uint64_t spent = work << (clock->shift & 63);
    return limit > spent ? limit - spent : 0;
  };

  uint64_t bytes = 0;
  void* block = nullptr;
  void* core_block = nullptr;
  PoolIndex<C>* pix = nullptr;
  int status = 0;
  if (!mem_size_add(&bytes, 6, sizeof(int32_t), static_cast<int64_t>(m), sizeof(int32_t), room,
                    sizeof(int32_t), static_cast<int64_t>(c0), sizeof(int32_t),
                    static_cast<int64_t>(ns0), sizeof(int32_t), pcap, sizeof(int32_t),
                    static_cast<int64_t>(np0)) ||
      (block = mem_malloc(al, static_cast<size_t>(bytes))) == nullptr) {
    status = 1001;
  }
  int32_t *rowmask = nullptr, *cand = nullptr, *save_cand = nullptr, *save_second = nullptr;
  int32_t *pool = nullptr, *save_pool = nullptr;
  int32_t ncand = c0, npool = np0;
  if (status == 0) {
    char* p = static_cast<char*>(block);
    rowmask = factor_detail::carve<int32_t>(p, m);
    cand = factor_detail::carve<int32_t>(p, room);
    save_cand = factor_detail::carve<int32_t>(p, c0);
    save_second = factor_detail::carve<int32_t>(p, ns0);
    pool = factor_detail::carve<int32_t>(p, pcap);
    save_pool = factor_detail::carve<int32_t>(p, np0);
    if (c0 > 0) memcpy(cand, a->cand, sizeof(int32_t) * static_cast<size_t>(c0));
    if (np0 > 0) memcpy(pool, a->pool, sizeof(int32_t) * static_cast<size_t>(np0));
    status = CandEngine<C>::pool_build(env, lp, ncand, cand, npool, pool, a->tol, ns0, a->second,
                                       avail, &pix, clock);
  }
  bool changed = false;
  const int display = factor_param_int(env, 1019, 1);
  vrnchannel* warn = env != nullptr ? env->chan_warning : nullptr;
  if (status == 0) {
    auto save = [&](int32_t* to, const int32_t* from, int32_t n) {
      if (n > 0) memcpy(to, from, sizeof(int32_t) * static_cast<size_t>(n));
      work += 2 * static_cast<uint64_t>(n);
    };
    save(save_cand, cand, c0);
    save(save_second, a->second, ns0);
    save(save_pool, pool, np0);
    memset(rowmask, 0, sizeof(int32_t) * static_cast<size_t>(m));
    work += static_cast<uint64_t>(m) / 2;
    auto shape = [&]() {
      return Lu2<C>::initial_active_set(env, lp, &ncand, cand, &npool, pool, a->floor, a->tol,
                                        a->rowpri, a->colpri, avail, rowmask, pattern_only,
                                        pix, clip(a->tick_limit), clock);
    };
    status = shape();
    if (status == 0 && a->tick_limit != ~uint64_t{0} &&
        clock->count + (work << (clock->shift & 63)) > a->tick_limit) {
      status = 25;
    }
    if (status == 0) {
      // The record is prepared as for a refactorisation of the simplex basis.
      ::spx_unreject_columns(lp, clock);
      if (wrec != nullptr) wrec->refactor_zero[0] = wrec->refactor_zero[1] = 0.0;
      f->updates_prev = f->updates;
      Core::eta_clear(&f->eta);
      f->updates = 0;

      const double frow = d->lu_growth_row, fcol = d->lu_growth_col;
      double growth = 1e60;
      bool compressed = false;
      auto raise = [&]() {
        const double old = spx_raise_markowitz_tol(a->threshold);
        if (sol == nullptr ||
            (sol->counters[VRN_SOLCNT_SIMPLEX] != 0 && *a->threshold - old > 0.01)) {
          changed = true;
        }
        if (old == *a->threshold) growth = 0.0;
      };
      int32_t* core_cover = nullptr;
      int32_t* core_flags = nullptr;
      int32_t npiv = 0;
      int repairs = 0;
      for (;;) {
        rowmat_invalidate(env, lp);
        Lu2CoreArgs<C> x{};
        x.ncand = &ncand;
        x.cand = cand;
        x.npool = &npool;
        x.pool = pool;
        x.cut = a->cut;
        x.u = *a->threshold;
        x.tol = a->tol;
        x.glimit = growth;
        x.nsecond = a->nsecond;
        x.second = a->second;
        x.npiv = &npiv;
        x.rowpri = a->rowpri;
        x.colpri = a->colpri;
        x.block = &core_block;
        x.rowcover = &core_cover;
        x.candflags = &core_flags;
        x.growth = a->growth;
        x.avail = avail;
        x.drop_range = drop_range;
        x.rowmask = rowmask;
        x.ratio = a->ratio;
        x.fill_col = &d->lu_growth_col;
        x.fill_row = &d->lu_growth_row;
        x.wide = a->wide;
        x.pattern_only = pattern_only;
        x.pix = pix;
        int redo = 0;
        for (int call = 0; call < 6; ++call) {
          redo = 0;
          x.redo = call < 5 ? &redo : nullptr;
          x.tick_limit = clip(a->tick_limit);
          status = lu2_core<C>(env, lp, x);
          if (status != 0 || redo == 0) break;
        }
        if (status == 0 || stat_is_dettime_limit(status) || status == 11 || status == 13 ||
            status == 25 || status == 1256 || status == 9023 || status == 9034) {
          break;
        }
        if (status == 1001 || status == 9000) {
          if (!factor_detail::retry_after(env, d, f, status, frow, fcol, &compressed)) break;
          continue;
        }
        if (status == 9009) {
          raise();
          continue;
        }
        // A bad factor: start again from the caller's lists. A status that
        // keeps coming back on the same lists ends the call after ten rounds.
        if (lp->qpsimplex != nullptr) {
          if (wrec != nullptr) ++wrec->repair_count;
          status = 9002;
          break;
        }
        if (a->repair != 0) {
          if (wrec != nullptr && wrec->repair_count >= wrec->repair_limit) {
            ++wrec->repair_count;
            break;
          }
          if (wrec != nullptr) ++wrec->repair_count;
          raise();
          if (display) chan_printf(env, warn, "Repairing bad factors.\n");
        }
        if (++repairs > 10) break;
        ncand = c0;
        save(cand, save_cand, c0);
        if (a->nsecond != nullptr) {
          *a->nsecond = ns0;
          save(a->second, save_second, ns0);
        }
        npool = np0;
        save(pool, save_pool, np0);
        status = shape();
        if (status != 0) break;
      }
      if (status == 0) {
        if (avail != nullptr && row_cover != nullptr && core_cover != nullptr) {
          memcpy(row_cover, core_cover, sizeof(int32_t) * static_cast<size_t>(m));
          work += 2 * static_cast<uint64_t>(m);
        }
        if (a->npiv != nullptr) *a->npiv = npiv;
        // The caller's list holds max(count on entry, m) entries; pool
        // columns joining under a mask must not run past it.
        const int32_t fits = c0 > m ? c0 : m;
        int32_t kept = avail == nullptr && ncand > m ? m : ncand;
        if (kept > fits) kept = fits;
        if (kept > 0) memcpy(a->cand, cand, sizeof(int32_t) * static_cast<size_t>(kept));
        *a->ncand = kept;
      }
    }
  }
  ticks_charge(clock, work);
  if (changed && display) chan_printf(env, warn, "Markowitz threshold set to %g\n", *a->threshold);
  mem_free_null(al, &core_block);
  mem_free_null(al, &block);
  if (status == 0 && avail == nullptr && sol != nullptr && sol->head != nullptr) {
    if (sol->posmap != nullptr) {
      for (int32_t k = 0; k < m; ++k) {
        const int32_t v = sol->head[k];
        if (v >= 0 && v < d->nvars) sol->posmap[v] = -1;
      }
    }
    memcpy(sol->head, a->cand, sizeof(int32_t) * static_cast<size_t>(m));
    if (sol->posmap != nullptr) {
      for (int32_t k = 0; k < m; ++k) sol->posmap[sol->head[k]] = k;
    }
    ticks_charge(clock, 4 * static_cast<uint64_t>(m));
    if (wrec != nullptr) ++wrec->factor_count;
    if (lp->primal != nullptr) {
      price_primal_weights_after_refactor(&lp->primal->weights, lp, clock);
    } else if (lp->dual != nullptr) {
      price_dual_weights_after_refactor(&lp->dual->weights, lp, clock);
    }
  }
  f = Core::rec(lp);
  if (f != nullptr) {
    f->row_spike.length = 0;
    f->row_spike_col = -1;
    f->col_spike.length = 0;
    f->careful = careful;
  }
  CandEngine<C>::pool_free(env, &pix);
  return status;
}

// The dependency checks' entry: pattern only, no pools, the rows of avail;
// retried up to ten times on a status the driver does not end on. 9002
// when it succeeded with rows left without a pivot. drop_range (m doubles,
// optional) receives each row's range of the entries the elimination
// dropped.
template <class C>
int factor_marked_rows(vrnenv* env, vrnlp* lp, int32_t ncand, int32_t* cand,
                       const double* rowpri, double* colpri, double threshold, double tol,
                       int32_t* row_cover, const int32_t* avail, uint64_t tick_limit,
                       double* drop_range = nullptr) {
  if (env == nullptr || lp == nullptr || lp->data == nullptr) return 1009;
  detclock* clock = factor_clock(env);
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  vrnallocator* al = env->allocator;
  uint64_t bytes = 0;
  void* block = nullptr;
  if (!mem_size_add(&bytes, 2, sizeof(double), static_cast<int64_t>(d->nvars) + m,
                    sizeof(int32_t), static_cast<int64_t>(m)) ||
      (block = mem_malloc(al, static_cast<size_t>(bytes))) == nullptr) {
    return 1001;
  }
  char* p = static_cast<char*>(block);
  double* growth = factor_detail::carve<double>(p, static_cast<int64_t>(d->nvars) + m);
  int32_t* cover = factor_detail::carve<int32_t>(p, m);
  for (int32_t j = 0; j < d->nvars + m; ++j) growth[j] = 1.0;
  memset(cover, 0, sizeof(int32_t) * static_cast<size_t>(m));
  int32_t nc = ncand, npiv = 0, nsec = 0;
  double thr = threshold;
  CandArgs a{};
  a.ncand = &nc;
  a.cand = cand;
  a.nsecond = &nsec;
  a.second = nullptr;
  a.cut = 1e75;
  a.tol = tol;
  a.floor = 0.0;
  a.npool = 0;
  a.pool = nullptr;
  a.growth = growth;
  a.npiv = &npiv;
  a.rowpri = rowpri;
  a.colpri = colpri;
  a.threshold = &thr;
  a.repair = 0;
  a.ratio = nullptr;
  a.tick_limit = tick_limit;
  a.wide = 0;
  bool partial = false;
  int status = 0;
  uint64_t work = 0;
  for (int call = 0; call <= 10; ++call) {
    if (call > 0) ++work;
    status = factor_candidates<C>(env, lp, &a, avail, cover, 1, drop_range);
    if (status == 9023 || stat_is_dettime_limit(status) || status == 1001 || status == 11 ||
        status == 13 || status == 25 || status == 9034) {
      break;
    }
    if (status == 1256) {
      partial = true;
      status = 0;
    }
    if (status == 0) break;
  }
  if (status == 0 && row_cover != nullptr) {
    memcpy(row_cover, cover, sizeof(int32_t) * static_cast<size_t>(m));
    work += 2 * static_cast<uint64_t>(m);
  }
  ticks_charge(clock, work);
  mem_free(al, block);
  return status == 0 && partial ? 9002 : status;
}

}  // namespace varno::lu2_detail
