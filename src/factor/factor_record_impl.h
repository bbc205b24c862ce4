// Record lifecycle of one copy: creation sized by the row count (or the keep
// path), reset, invalidation and freeing.
#pragma once

#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_engine.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace varno {

template <class C>
FactorRec<C>* FactorEngine<C>::rec(const vrnlp* lp) {
  return reinterpret_cast<FactorRec<C>*>(lp->factor);
}

namespace factor_detail {

// The update-file size hint for an interval: k * min(m, 50) + 1 (100 for the
// default interval), saturated at the start maximum.
inline int64_t eta_hint(int32_t m, int32_t interval, int32_t dflt, int64_t start_max) {
  const int64_t k = dflt ? 100 : interval;
  const int64_t rows = m < 50 ? m : 50;
  const double d = static_cast<double>(k) * static_cast<double>(rows) + 1.0;
  if (d > static_cast<double>(start_max)) return start_max;
  return k * rows + 1;
}

}  // namespace factor_detail

template <class C>
void FactorEngine<C>::set_update_limits(vrnlp* lp, Rec* f) {
  vrnlpdata* d = lp->data;
  f->file_limit = static_cast<S>(C::kFileLimit);
  const int64_t n = d->rows < d->cols ? d->rows : d->cols;
  const int64_t k = f->eta.max_updates < 0 ? 0 : f->eta.max_updates;
  const double prod = static_cast<double>(n) * static_cast<double>(k) + 1.0;
  f->eta.limit = prod > C::kFileLimitD ? static_cast<S>(C::kFileLimit) : static_cast<S>(n * k + 1);
  if (d->runmax[0] > static_cast<int64_t>(f->eta.limit)) d->runmax[0] = f->eta.limit;
  if (d->runmax[1] > static_cast<int64_t>(f->file_limit)) d->runmax[1] = f->file_limit;
}

template <class C>
void FactorEngine<C>::invalidate(vrnlp* lp) {
  Rec* f = rec(lp);
  if (f == nullptr) return;
  f->valid = 0;
  f->valid_b = 0;
  f->heavy_fill = 0;
  f->tri_count = 0;
  f->first_lpos = 0;
  f->row_single_end = 0;
  f->empty_u_steps = 0;
  eta_clear(&f->eta);
  f->basis_nnz_fact = 0;
  f->factor_nnz_fact = 0;
  f->row_spike.length = 0;
  f->col_spike.length = 0;
  f->ucol_used = 0;
  f->rf_top = 0;
  f->rf_used = 0;
  if (f->lsep_ind != nullptr || f->lsep_val != nullptr) {
    vrnallocator* a = f->alloc != nullptr ? f->alloc : lp->owner->allocator;
    mem_free_null(a, &f->lsep_ind);
    mem_free_null(a, &f->lsep_val);
    f->lind = nullptr;
    f->lval = nullptr;
  }
}

template <class C>
void FactorEngine<C>::free_rec(vrnenv* env, vrnlp* lp) {
  Rec* f = rec(lp);
  if (f == nullptr) return;
  vrnallocator* a = f->alloc != nullptr ? f->alloc : env->allocator;
  invalidate(lp);
  heap_int_free(a, &f->heap);
  eta_free(a, &f->eta);
  mem_free_null(a, &f->ucol_ind);
  mem_free_null(a, &f->ucol_val);
  mem_free_null(a, &f->lrow_ind);
  mem_free_null(a, &f->lrow_val);
  mem_free_null(a, &f->lrow_beg);
  mem_free_null(a, &f->lrow_end);
  mem_free_null(a, &f->rf_ind);
  mem_free_null(a, &f->rf_val);
  f->lind = nullptr;
  f->lval = nullptr;
  mem_free_null(a, &f->block);
  mem_free_null(a, &lp->factor);
}

// Creation (or reset) in this copy. A record of another copy is freed first.
template <class C>
int FactorEngine<C>::create(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  detclock* clock = factor_clock(env);
  int32_t interval = 0, dflt = 1;
  factor_refactor_interval(env, &interval, &dflt);
  const int64_t hint = factor_detail::eta_hint(m, interval, dflt, C::kStartMax);
  if (d->runmax[0] < hint) d->runmax[0] = hint;
  if (d->runmax[1] < hint) d->runmax[1] = hint;

  if (lp->factor != nullptr) {
    const vrnfactorhead* h = reinterpret_cast<const vrnfactorhead*>(lp->factor);
    // A record of another copy, or sized for another row count, is replaced.
    if (h->extended != C::kExtended || h->narrow != C::kNarrow ||
        reinterpret_cast<const Rec*>(lp->factor)->dim != m) {
      factor_free(env, lp);
    }
  }
  Rec* f = rec(lp);
  if (f != nullptr && f->valid != 0 && factor_param_int(env, 1001, 1) != 0) {
    // Keep path: an advanced start keeps a valid factor.
    f->update_decisions = 0;
    int rc = eta_resize_updates(f->alloc, &f->eta, interval, dflt);
    if (rc == 0) {
      set_update_limits(lp, f);
      rc = eta_resize_entries(f->alloc, &f->eta, d->runmax[0]);
    }
    if (rc != 0) free_rec(env, lp);
    return rc;
  }

  const bool fresh = f == nullptr;
  if (fresh) {
    f = static_cast<Rec*>(mem_calloc(env->allocator, 1, sizeof(Rec)));
    if (f == nullptr) return 1001;
    lp->factor = reinterpret_cast<vrnfactor*>(f);
    f->extended = C::kExtended;
    f->narrow = C::kNarrow;
    f->alloc = env->allocator;
    eta_init(&f->eta);
  } else {
    invalidate(lp);
    if (f->alloc == nullptr) f->alloc = env->allocator;
  }
  // Creation values.
  f->valid = f->valid_b = 0;
  f->dim = m;
  f->dense_density = 0.5;
  f->dense_forced = -1;
  f->careful = 0;
  f->dense_auto = 3;
  f->compressed = 0;
  f->heavy_fill = f->tri_count = f->first_lpos = f->row_single_end = f->empty_u_steps = 0;
  f->work_est = 0.0;
  f->row_spike.length = f->col_spike.length = 0;
  f->row_spike_col = -1;
  f->heap.count = 0;
  f->updates = 0;
  f->update_decisions = 0;
  f->reorder_iter = 0;
  f->last_avg_work = f->factor_size = f->acc_factor_size = 0.0;
  f->updates_prev = 0;
  f->single_order = 1;
  f->basis_nnz_fact = f->factor_nnz_fact = 0;
  f->file_limit = 0;
  // The update's extra room in the U column file is bounded by the starts.
  f->ucol_room = static_cast<S>(C::kStartMax);
  f->ucol_used = f->rf_top = f->rf_used = 0;
  f->basis_nnz = f->l_nnz = 0;

  int rc = 0;
  if (fresh) {
    uint64_t total = 0;
    const int64_t n = m;
    // Seven value arrays (the int work is 8 bytes too), the two spike
    // buffers, then the start and int arrays in their fixed order.
    int ok = mem_size_add(&total, 7, sizeof(V), n, sizeof(V), n, sizeof(V), n, sizeof(V), n,
                          sizeof(V), n, sizeof(V), n, sizeof(int64_t), n);
    ok = ok && mem_size_add(&total, 4, sizeof(int32_t), n, sizeof(V), n, sizeof(int32_t), n,
                            sizeof(V), n);
    ok = ok && mem_size_add(&total, 6, sizeof(S), n, sizeof(S), n, sizeof(int32_t), n,
                            sizeof(S), n, sizeof(S), n, sizeof(int32_t), n);
    ok = ok && mem_size_add(&total, 5, sizeof(int32_t), n, sizeof(int32_t), n, sizeof(int32_t),
                            n, sizeof(int32_t), n, sizeof(int32_t), n);
    ok = ok && mem_size_add(&total, 5, sizeof(S), n, sizeof(S), n, sizeof(int32_t), n,
                            sizeof(int32_t), n, sizeof(int32_t), n);
    if (!ok || total > SIZE_MAX) {
      rc = 1001;
    } else {
      f->block = mem_malloc(f->alloc, total == 0 ? 1 : static_cast<size_t>(total));
      if (f->block == nullptr) rc = 1001;
    }
    if (rc == 0) {
      char* p = static_cast<char*>(f->block);
      using factor_detail::carve;
      f->inv_pivot = carve<V>(p, n);
      f->work_dense = carve<V>(p, n);
      f->work_col = carve<V>(p, n);
      f->work_pos = carve<V>(p, n);
      f->work_col2 = carve<V>(p, n);
      f->work_pos2 = carve<V>(p, n);
      f->int_work = carve<int64_t>(p, n);
      f->row_spike.ind = carve<int32_t>(p, n);
      f->row_spike.val = carve<V>(p, n);
      f->col_spike.ind = carve<int32_t>(p, n);
      f->col_spike.val = carve<V>(p, n);
      f->lbeg = carve<S>(p, n);
      f->lend = carve<S>(p, n);
      f->row_pos = carve<int32_t>(p, n);
      f->row_end = carve<S>(p, n);
      f->row_beg = carve<S>(p, n);
      f->row_cnt = carve<int32_t>(p, n);
      f->pos_row = carve<int32_t>(p, n);
      f->step_col = carve<int32_t>(p, n);
      f->step_pos = carve<int32_t>(p, n);
      f->col_step = carve<int32_t>(p, n);
      f->pos_step = carve<int32_t>(p, n);
      f->ucol_beg = carve<S>(p, n);
      f->ucol_end = carve<S>(p, n);
      f->ucol_cnt = carve<int32_t>(p, n);
      f->marks = carve<int32_t>(p, n);
      f->row_marks = carve<int32_t>(p, n);
      rc = heap_int_create(f->alloc, &f->heap, m);
    }
    if (rc == 0) rc = eta_alloc(f->alloc, &f->eta, interval, dflt, m);
    if (rc == 0) set_update_limits(lp, f);
  } else {
    const bool had_entries = f->eta.ind != nullptr;
    rc = eta_resize_updates(f->alloc, &f->eta, interval, dflt);
    if (rc == 0) set_update_limits(lp, f);
    if (rc == 0 && had_entries) rc = eta_resize_entries(f->alloc, &f->eta, d->runmax[0]);
  }
  if (rc != 0) {
    free_rec(env, lp);
    return rc;
  }
  eta_clear(&f->eta);
  if (fresh && m > 0) {
    const size_t n = static_cast<size_t>(m);
    memset(f->marks, 0, n * sizeof(int32_t));
    memset(f->row_marks, 0, n * sizeof(int32_t));
    memset(static_cast<void*>(f->work_col), 0, n * sizeof(V));
    memset(static_cast<void*>(f->work_pos), 0, n * sizeof(V));
    memset(static_cast<void*>(f->work_col2), 0, n * sizeof(V));
    memset(static_cast<void*>(f->work_pos2), 0, n * sizeof(V));
    ticks_charge(clock, (2 * n * sizeof(int32_t) + 4 * n * sizeof(V)) / 8);
  }
  return 0;
}

}  // namespace varno
