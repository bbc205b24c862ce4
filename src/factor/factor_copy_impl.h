// Copying a factor record into another problem (strong branching and the
// parallel solves work on copies), the chance decision to refactorise
// instead of updating, and the unit row spike of crossover.
#pragma once

#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_engine.h"
#include "factor/factor_eta_impl.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/random.h"

namespace varno {

namespace factor_detail {

// dst[0 .. n) := src[0 .. n), charged one unit per 4 bytes.
template <class T>
void copy_part(T* dst, const T* src, int64_t n, detclock* clock) {
  if (n <= 0) return;
  memcpy(static_cast<void*>(dst), static_cast<const void*>(src), static_cast<size_t>(n) * sizeof(T));
  ticks_charge(clock, static_cast<uint64_t>(n) * sizeof(T) / 4);
}

// A separately allocated array pair of the destination with room for scap
// entries of the source's pair (absent in the source: freed), the used part
// copied; *dcap is the destination's room and follows a growth. false when
// memory fails.
template <class A, class B, class S>
bool copy_pair(vrnallocator* al, A** da, B** db, S* dcap, const A* sa, const B* sb, int64_t scap,
               int64_t used, detclock* clock) {
  if (sa == nullptr || sb == nullptr) {
    mem_free_null(al, da);
    mem_free_null(al, db);
    *dcap = 0;
    return true;
  }
  if (*da == nullptr || *db == nullptr || static_cast<int64_t>(*dcap) < scap) {
    if (!resize_array(al, da, scap) || !resize_array(al, db, scap)) return false;
    *dcap = static_cast<S>(scap);
  }
  copy_part(*da, sa, used, clock);
  copy_part(*db, sb, used, clock);
  return true;
}

}  // namespace factor_detail

// The update file: records, the first-update index and the entries in use
// (with the identity update written behind them); 1001 when memory fails.
template <class C>
int FactorEngine<C>::eta_copy(vrnallocator* al, File* dst, const File* src, detclock* clock) {
  using factor_detail::copy_part;
  if (eta_resize_updates(al, dst, src->max_updates, src->default_interval) != 0) return 1001;
  dst->limit = src->limit > dst->capacity ? src->limit : dst->capacity;
  if (src->capacity > dst->capacity && eta_resize_entries(al, dst, src->capacity) != 0) return 1001;
  if (src->dimension != dst->dimension) {
    if (!factor_detail::resize_array(al, &dst->first_update, src->dimension)) return 1001;
    dst->dimension = src->dimension;
  }
  const int32_t cnt = src->count;
  int64_t used = cnt > 0 ? static_cast<int64_t>(src->starts[cnt]) : 0;
  if (src->last_appended == 0) used += src->last_length;
  if (used > static_cast<int64_t>(src->capacity)) used = src->capacity;
  if (cnt > 0 || used > 0) {
    copy_part(dst->positions, src->positions, cnt, clock);
    copy_part(dst->starts, src->starts, static_cast<int64_t>(cnt) + 1, clock);
    copy_part(dst->first_update, src->first_update, src->dimension, clock);
    copy_part(dst->ind, src->ind, used, clock);
    copy_part(dst->val, src->val, used, clock);
  }
  dst->count = cnt;
  dst->last_length = src->last_length;
  dst->last_appended = src->last_appended;
  dst->refactor_requested = src->refactor_requested;
  return 0;
}

// Makes the problem's record an independent copy of src (a record of this
// copy with the problem's row count). The destination is marked factored
// only once everything is copied: a failure leaves it unfactored, so that
// no solve reads its counts beside arrays that were not copied. The spikes
// are not copied.
template <class C>
int FactorEngine<C>::copy_from(vrnenv* env, vrnlp* lp, const Rec* src) {
  using factor_detail::copy_pair;
  using factor_detail::copy_part;
  const int32_t n = src->dim;
  if (lp->data->rows != n) return 1003;
  if (lp->factor != nullptr && rec(lp) == src) return 0;
  if (lp->factor != nullptr) {
    const vrnfactorhead* h = factor_head(lp->factor);
    if (h->extended != C::kExtended || h->narrow != C::kNarrow || rec(lp)->dim != n) {
      factor_free(env, lp);
    }
  }
  if (lp->factor == nullptr) {
    const int rc = create(env, lp);
    if (rc != 0) return rc;
  }
  Rec* f = rec(lp);
  vrnallocator* al = f->alloc;
  detclock* clock = factor_clock(env);
  f->valid = f->valid_b = 0;
  f->row_spike.length = 0;
  f->row_spike_col = -1;
  f->col_spike.length = 0;
  f->heap.count = 0;
  f->lind = nullptr;
  f->lval = nullptr;

  f->dense_density = src->dense_density;
  f->dense_forced = src->dense_forced;
  f->careful = src->careful;
  f->dense_auto = src->dense_auto;
  f->compressed = src->compressed;
  f->heavy_fill = src->heavy_fill;
  f->tri_count = src->tri_count;
  f->first_lpos = src->first_lpos;
  f->row_single_end = src->row_single_end;
  f->empty_u_steps = src->empty_u_steps;
  f->work_est = src->work_est;
  f->file_limit = src->file_limit;
  f->basis_nnz_fact = src->basis_nnz_fact;
  f->factor_nnz_fact = src->factor_nnz_fact;
  f->updates_prev = src->updates_prev;
  f->single_order = src->single_order;
  f->ucol_used = src->ucol_used;
  f->rf_top = src->rf_top;
  f->rf_used = src->rf_used;
  if (n > 0) {
    copy_part(f->inv_pivot, src->inv_pivot, n, clock);
    copy_part(f->lbeg, src->lbeg, n, clock);
    copy_part(f->lend, src->lend, n, clock);
    copy_part(f->row_pos, src->row_pos, n, clock);
    copy_part(f->row_end, src->row_end, n, clock);
    copy_part(f->row_beg, src->row_beg, n, clock);
    copy_part(f->row_cnt, src->row_cnt, n, clock);
    copy_part(f->pos_row, src->pos_row, n, clock);
    copy_part(f->step_col, src->step_col, n, clock);
    copy_part(f->col_step, src->col_step, n, clock);
    copy_part(f->step_pos, src->step_pos, n, clock);
    copy_part(f->pos_step, src->pos_step, n, clock);
    copy_part(f->ucol_beg, src->ucol_beg, n, clock);
    copy_part(f->ucol_end, src->ucol_end, n, clock);
    copy_part(f->ucol_cnt, src->ucol_cnt, n, clock);
  }
  // The shared file (row-wise U, and L until an update moved it), whole.
  // (one index more than values: the index array's last slot is copied too).
  const bool l_shared = src->lind != nullptr && src->lind == src->rf_ind;
  S rf = f->rf_cap + 1;
  if (!copy_pair(al, &f->rf_ind, &f->rf_val, &rf, src->rf_ind, src->rf_val,
                 static_cast<int64_t>(src->rf_cap) + 1, static_cast<int64_t>(src->rf_cap), clock)) {
    return 1001;
  }
  if (src->rf_ind != nullptr) f->rf_ind[src->rf_cap] = src->rf_ind[src->rf_cap];
  f->rf_cap = src->rf_cap;
  // L moved out of the shared file: the destination's own pair.
  const int64_t nl = static_cast<int64_t>(src->l_nnz);
  S lsep_cap = 0;
  if (!copy_pair(al, &f->lsep_ind, &f->lsep_val, &lsep_cap, src->lsep_ind, src->lsep_val, nl, nl,
                 clock)) {
    return 1001;
  }
  f->lind = l_shared ? f->rf_ind : (src->lind != nullptr ? f->lsep_ind : nullptr);
  f->lval = l_shared ? f->rf_val : (src->lval != nullptr ? f->lsep_val : nullptr);
  // Row-wise L and the U column file.
  S lrow = f->lrow_cap;
  if (!copy_pair(al, &f->lrow_ind, &f->lrow_val, &lrow, src->lrow_ind, src->lrow_val,
                 static_cast<int64_t>(src->lrow_cap), nl, clock)) {
    return 1001;
  }
  f->lrow_cap = lrow;
  S starts = 0;
  if (!copy_pair(al, &f->lrow_beg, &f->lrow_end, &starts, src->lrow_beg, src->lrow_end, n, n,
                 clock)) {
    return 1001;
  }
  S ulen = f->ucol_len;
  if (!copy_pair(al, &f->ucol_ind, &f->ucol_val, &ulen, src->ucol_ind, src->ucol_val,
                 static_cast<int64_t>(src->ucol_len), static_cast<int64_t>(src->ucol_used),
                 clock)) {
    return 1001;
  }
  f->ucol_len = ulen;
  f->ucol_room = src->ucol_room;
  f->ucol_limit = src->ucol_limit;
  f->factor_size = src->factor_size;
  f->acc_factor_size = src->acc_factor_size;
  f->last_avg_work = src->last_avg_work;
  f->updates = src->updates;
  f->basis_nnz = src->basis_nnz;
  f->l_nnz = src->l_nnz;
  f->reorder_iter = src->reorder_iter;
  if (eta_copy(al, &f->eta, &src->eta, clock) != 0) return 1001;
  lp->data->runmax[0] = f->eta.capacity;
  f->valid = src->valid;
  f->valid_b = src->valid_b;
  return 0;
}

// The row spike becomes the unit vector of basis column i's position and
// belongs to i (an update of i then uses it as it is).
template <class C>
void FactorEngine<C>::set_unit_row_spike(Rec* f, int32_t i) {
  f->row_spike.ind[0] = f->step_pos[f->col_step[i]];
  f->row_spike.val[0] = 1.0;
  f->row_spike.length = 1;
  f->row_spike_col = i;
}

// 1: refactorise now instead of updating. Twenty times after one or two
// updates (the first at even odds), then with probability 0.05 per update.
template <class C>
int FactorEngine<C>::refactor_by_chance(vrnenv* env, vrnlp* lp) {
  Rec* f = rec(lp);
  const int32_t u = f->updates;
  int32_t& k = f->update_decisions;
  int yes = 0;
  if (k < 20) {
    if (u == 1) {
      yes = env_rand_uniform(env) > 0.5 ? 1 : 0;
    } else {
      yes = u > 1 ? 1 : 0;
    }
  } else if (u != 0) {
    yes = env_rand_uniform(env) > 0.95 ? 1 : 0;
  }
  if (yes != 0 && u < 20 && k < 20) ++k;
  return yes;
}

}  // namespace varno
