// The pivot check and the update entry of one copy: the check rejects a
// pivot whose spikes would make the updated factor unstable; the update
// computes the spikes it lacks, decides by the average work per update
// whether a new factorisation is cheaper, and otherwise replaces the column.
#pragma once

#include <math.h>

#include "factor/factor_btran_impl.h"
#include "factor/factor_engine.h"
#include "factor/factor_ftran_impl.h"
#include "factor/factor_update_impl.h"
#include "problem/lp.h"
#include "simplex/simplex.h"

namespace varno {

template <class C>
double FactorEngine<C>::spike_max_abs(const FactorSpike<V>& sp, detclock* clock) {
  double big = 0.0;
  for (int32_t t = 0; t < sp.length; ++t) {
    const V v = vabs(sp.val[t]);
    if (v > big) big = v;
  }
  ticks_charge(clock, static_cast<uint64_t>(sp.length));
  return big;
}

template <class C>
void FactorEngine<C>::check_pivot(vrnlp* lp, int32_t pos, int32_t entering, int discard, int* status,
                                  detclock* clock, double alpha) {
  Rec* f = rec(lp);
  if (f == nullptr || f->valid == 0) {
    *status = 1258;
    return;
  }
  WorkColumn col{};
  if (pos < 0 || pos >= f->dim || !factor_work_column(lp->data, entering, &col)) {
    *status = 1003;
    return;
  }
  const int32_t row_kept = f->row_spike.length;
  const int32_t col_kept = f->col_spike.length;
  compute_row_spike(f, pos, clock);
  const double mag = fabs(alpha);
  int rejected = 0;
  if (!(mag > 1e-13)) {
    rejected = 1;
  } else if (spike_max_abs(f->row_spike, clock) > mag * C::kRowSpikeLimit) {
    rejected = 1;
  } else {
    if (col_kept == 0) {
      const vrnsvec in{col.cnt, const_cast<int32_t*>(col.ind), const_cast<double*>(col.val)};
      column_spike(f, &in, clock);
    }
    if (spike_max_abs(f->col_spike, clock) > C::kColSpikeLimit) rejected = 1;
  }
  if (rejected != 0) *status = 9003;
  // Until the next factorisation at most 100 updates follow a failed check.
  if (*status != 0) eta_request_refactor(&f->eta);
  if (*status != 0 || discard != 0) {
    if (row_kept == 0) {
      f->row_spike.length = 0;
      f->row_spike_col = -1;
    }
    if (col_kept == 0) f->col_spike.length = 0;
  }
}

template <class C>
int FactorEngine<C>::update(vrnenv* env, vrnlp* lp, int32_t a, int32_t entering, int32_t leaving,
                            double alpha) {
  Rec* f = rec(lp);
  if (f == nullptr || f->valid == 0) return 1258;
  const int32_t n = f->dim;
  if (n == 0) return 0;
  WorkColumn col{};
  if (a < 0 || a >= n || !factor_work_column(lp->data, entering, &col)) return 1003;
  detclock* clock = factor_clock(env);
  vrnlpdata* d = lp->data;
  const int32_t h = f->step_pos[f->col_step[a]];
  compute_row_spike(f, a, clock);
  if (f->col_spike.length == 0) {
    const vrnsvec in{col.cnt, const_cast<int32_t*>(col.ind), const_cast<double*>(col.val)};
    column_spike(f, &in, clock);
  }
  f->factor_size += static_cast<double>(f->row_spike.length) -
                    static_cast<double>(f->ucol_end[a] - f->ucol_beg[a]) -
                    static_cast<double>(f->row_end[h] - f->row_beg[h]) +
                    static_cast<double>(f->col_spike.length);
  if (f->eta.default_interval != 0) {
    // A factorisation costs about R; refactorise once the average work per
    // update starts to rise, after more than 60 updates.
    const double before = f->last_avg_work;
    const double weight = factor_update_weight(lp);
    const double nb0 = static_cast<double>(f->basis_nnz_fact);
    const double na = lp->work != nullptr ? static_cast<double>(lp->work->unfixed_nz) : 0.0;
    const double r = 2.0 * n +
                     (nb0 > 0.0 ? static_cast<double>(f->basis_nnz) *
                                      static_cast<double>(f->factor_nnz_fact) / nb0
                                : 0.0) +
                     0.1 * na;
    WorkColumn out{};
    const int64_t left = factor_work_column(d, leaving, &out) ? out.cnt : 0;
    f->basis_nnz = static_cast<S>(static_cast<int64_t>(f->basis_nnz) + col.cnt - left);
    const double avg = (weight * r + f->acc_factor_size) / (f->updates + 1);
    f->last_avg_work = avg;
    if (avg > before && f->updates > 60) return factor_refactor_for_work(env, lp);
    f->acc_factor_size += f->factor_size;
  }
  const int refuse = update_replace(f, a, &d->runmax[1], &d->lu_growth_row, alpha, clock);
  d->runmax[0] = f->eta.capacity;
  if (refuse != 0) return factor_refactor_refused(env, lp);
  if (lp->dual != nullptr) price_weights_note_update(&lp->dual->weights, lp, clock);
  ticks_charge(clock, 1);
  f->row_spike_col = -1;
  f->row_spike.length = 0;
  f->col_spike.length = 0;
  return 0;
}

}  // namespace varno
