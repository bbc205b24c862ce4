// The condition estimate of the basis from its factor (the LINPACK
// estimator): y solves B^T y = e with the signs of e chosen during U
// transposed so that y grows, z = B^-1 y, and the estimate is
// norm(B) * norm(z) / norm(y), all in the maximum-row-sum norm. Since z =
// B^-1 y, the estimate never exceeds the true condition number.
#pragma once

#include <math.h>

#include <cmath>

#include "factor/factor_engine.h"
#include "factor/factor_eta_impl.h"
#include "factor/factor_ftran_impl.h"
#include "problem/lp.h"
#include "runtime/mem.h"

namespace varno {

// y = the transposed solve with the sign choices, by row; false as soon as
// a value exceeds the limit (the column work vector is zero either way).
template <class C>
bool FactorEngine<C>::cond_transposed(Rec* f, V* w, double* y, double limit, detclock* clock) {
  const int32_t n = f->dim;
  V* x = f->work_col;
  bool within = true;
  int64_t entries = 0;
  for (int32_t k = 0; k < n && within; ++k) {
    const int32_t p = f->step_pos[k];
    const V pv = x[f->step_col[k]];
    const V wplus = 1.0 - pv, wminus = -1.0 - pv;
    V gplus = std::fabs(wplus), gminus = std::fabs(wminus);
    for (S t = f->row_beg[p]; t < f->row_end[p]; ++t) {
      const V xj = x[f->rf_ind[t]];
      gplus += std::fabs(xj + wplus * f->rf_val[t]);
      gminus += std::fabs(xj + wminus * f->rf_val[t]);
    }
    const V wk = gplus >= gminus ? wplus : wminus;
    if (std::fabs(wk) > limit) {
      within = false;
      break;
    }
    for (S t = f->row_beg[p]; t < f->row_end[p]; ++t) x[f->rf_ind[t]] += wk * f->rf_val[t];
    w[p] = wk;
    entries += static_cast<int64_t>(f->row_end[p] - f->row_beg[p]);
  }
  for (int32_t j = 0; j < n; ++j) x[j] = 0.0;
  ticks_charge(clock, static_cast<uint64_t>(8 * n + 6 * entries + n));
  if (!within) return false;
  eta_apply_transposed(&f->eta, w, clock, 0);
  // L transposed with the reciprocal pivots, as in the dense BTRAN.
  const int32_t g = f->first_lpos;
  int32_t h = n - 1;
  while (h >= 0 && w[h] == 0.0) y[f->pos_row[h--]] = 0.0;
  int64_t lread = 0;
  if (f->heavy_fill != 0) {
    for (int32_t k = h; k >= g; --k) {
      V sum = f->inv_pivot[k] * w[k];
      for (S t = f->lbeg[k]; t < f->lend[k]; ++t) sum += f->lval[t] * y[f->lind[t]];
      if (std::fabs(sum) > limit) return false;
      y[f->pos_row[k]] = static_cast<double>(sum);
      lread += static_cast<int64_t>(f->lend[k] - f->lbeg[k]);
    }
  } else {
    for (int32_t k = g; k <= h; ++k) w[k] *= f->inv_pivot[k];
    for (int32_t k = h; k >= g; --k) {
      const V v = w[k];
      if (std::fabs(v) > limit) return false;
      y[f->pos_row[k]] = static_cast<double>(v);
      if (v == 0.0) continue;
      for (S t = f->lrow_beg[k]; t < f->lrow_end[k]; ++t) w[f->lrow_ind[t]] += f->lrow_val[t] * v;
      lread += static_cast<int64_t>(f->lrow_end[k] - f->lrow_beg[k]);
    }
  }
  for (int32_t k = 0; k < g && k <= h; ++k) {
    const V v = w[k] * f->inv_pivot[k];
    if (std::fabs(v) > limit) return false;
    y[f->pos_row[k]] = static_cast<double>(v);
  }
  ticks_charge(clock, static_cast<uint64_t>(5 * (h + 1) + 3 * lread + 1));
  return true;
}

template <class C>
int FactorEngine<C>::condition_estimate(vrnenv* env, vrnlp* lp, double* estimate, double limit) {
  Rec* f = rec(lp);
  const int32_t n = f->dim;
  const vrnlpdata* d = lp->data;
  const int32_t* head = lp->sol != nullptr ? lp->sol->head : nullptr;
  if (head == nullptr && n > 0) return 1258;
  detclock* clock = factor_clock(env);
  uint64_t bytes = 0;
  if (!mem_size_add(&bytes, 2, sizeof(V), static_cast<int64_t>(n), sizeof(double),
                    static_cast<int64_t>(n)) ||
      bytes > SIZE_MAX) {
    return 1001;
  }
  void* block = mem_malloc(f->alloc, bytes == 0 ? 1 : static_cast<size_t>(bytes));
  if (block == nullptr) return 1001;
  char* at = static_cast<char*>(block);
  V* w = factor_detail::carve<V>(at, n);
  double* y = factor_detail::carve<double>(at, n);
  // norm(B): the largest row sum of |B|, a logical counting 1 in its row.
  // The sums are kept in the copy's value width: an extended copy adds the
  // doubles of a row without rounding each partial sum to double.
  for (int32_t i = 0; i < n; ++i) w[i] = 0.0;
  int64_t entries = 0;
  for (int32_t j = 0; j < n; ++j) {
    WorkColumn col{};
    if (!factor_work_column(d, head[j], &col)) continue;
    const bool logical = head[j] >= d->icols;
    for (int32_t t = 0; t < col.cnt; ++t) w[col.ind[t]] += logical ? 1.0 : fabs(col.val[t]);
    entries += col.cnt;
  }
  V norm_b = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    if (w[i] > norm_b) norm_b = w[i];
  }
  ticks_charge(clock, static_cast<uint64_t>(3 * entries + 2 * n + n));
  for (int32_t i = 0; i < n; ++i) w[i] = 0.0;
  if (!cond_transposed(f, w, y, limit, clock)) {
    *estimate = 1e75;
  } else {
    double norm_y = kDrop;  // floor: the copy's drop tolerance
    for (int32_t i = 0; i < n; ++i) norm_y = fmax(norm_y, fabs(y[i]));
    ftran(f, y, y, clock);
    double norm_z = 0.0;
    for (int32_t i = 0; i < n; ++i) norm_z = fmax(norm_z, fabs(y[i]));
    // The quotient in double, the product in the copy's width, one rounding.
    const double ratio = norm_z / norm_y;
    *estimate = static_cast<double>(norm_b * ratio);
  }
  mem_free_null(f->alloc, &block);
  return 0;
}

}  // namespace varno
