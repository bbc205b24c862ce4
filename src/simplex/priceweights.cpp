// Pricing sparsity weights: on large models the selection keys are scaled so
// that pivots keeping the factors sparse win. Dual side, per basis position:
//   w_i = (len(basic column) + base) / (reach_i + 100),
// preferring leaving rows whose row of the basis inverse reaches few entries
// and whose basic column is long; primal side, per working column:
//   w_j = 1 / (len(j) + base)   (1.0 for an empty structural column),
// preferring short entering columns. base is half the average length of a
// structural column still in the problem.
#include <string.h>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp_parts.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"

namespace {

constexpr double kSmallModel = 3e7;     // rows * structural columns below this: no weights
constexpr double kDenseReach = 100.0;   // a position reaching more entries counts as dense
constexpr double kDenseShare = 0.2;     // more dense positions than this share: no weights
constexpr double kFillLimit = 1.1;      // primal weights while LU <= 1.1 * basis

void fill_ones(vrnpriceweights* rec) {
  for (int32_t i = 0; i < rec->count; ++i) rec->weights[i] = 1.0;
}

// 0.5 * (nnz - (n - cols)) / (cols - nfixed), or 1.0 when that means nothing.
double weight_base(const vrnlp* lp) {
  const vrnspxwork* w = lp->work;
  const vrnlpdata* d = lp->data;
  const int32_t n = d->slack_end;
  if (w == nullptr || w->unfixed_nz < 1 || d->cols <= w->removed_fixed) return 1.0;
  return 0.5 * static_cast<double>(w->unfixed_nz - (n - d->cols)) /
         static_cast<double>(d->cols - w->removed_fixed);
}

int32_t column_length(const vrnlp* lp, int32_t j) {
  vrnworkcol col;
  return lp_get_work_column(lp, j, &col);
}

}  // namespace

int price_weights_init(vrnenv* env, vrnlp* lp, vrnpriceweights* rec, int32_t count, int dual) {
  memset(rec, 0, sizeof *rec);
  vrnallocator* a = env->allocator;
  const size_t n = static_cast<size_t>(count > 0 ? count : 1);
  rec->weights = static_cast<double*>(mem_malloc(a, sizeof(double) * n));
  if (rec->weights != nullptr && dual) {
    rec->reach = static_cast<double*>(mem_malloc(a, sizeof(double) * n));
    rec->length = static_cast<double*>(mem_malloc(a, sizeof(double) * n));
  }
  if (rec->weights == nullptr || (dual && (rec->reach == nullptr || rec->length == nullptr))) {
    price_weights_free(env, rec);
    return 1001;
  }
  rec->count = count;
  price_weights_restart(env, lp, rec);
  return 0;
}

void price_weights_restart(vrnenv* env, const vrnlp* lp, vrnpriceweights* rec) {
  rec->base = -1.0;
  fill_ones(rec);
  const vrnlpdata* d = lp->data;
  if (env->params->p1054 == 0) {
    rec->state = 4;
  } else if (static_cast<double>(d->rows) * static_cast<double>(d->cols) < kSmallModel) {
    rec->state = 3;
  } else {
    rec->state = 0;
  }
}

void price_dual_weights_from_reach(vrnpriceweights* rec, const vrnlp* lp, detclock* ticks) {
  if (rec->state == 3 || rec->state == 4) return;
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  rec->base = weight_base(lp);
  rec->cap = 0.2 * m;
  int32_t dense = 0;
  for (int32_t i = 0; i < m; ++i) {
    if (rec->reach[i] > kDenseReach) ++dense;
    if (rec->reach[i] > rec->cap) rec->reach[i] = rec->cap;
  }
  const bool trouble = rec->state == 5 || rec->state == 6;
  if (trouble || dense <= kDenseShare * m) {
    const int32_t* head = lp->sol->head;
    for (int32_t i = 0; i < m; ++i) {
      const int32_t len = column_length(lp, head[i]);
      rec->length[i] = len;
      rec->weights[i] = (len + rec->base) / (rec->reach[i] + 100.0);
    }
    rec->state = trouble ? 6 : 1;
  } else {
    if (rec->state != 0 && rec->state != 3) fill_ones(rec);
    rec->state = 3;
  }
  ticks_charge(ticks, 4 * static_cast<uint64_t>(m));
}

void price_primal_weights_from_sizes(vrnpriceweights* rec, const vrnlp* lp, int64_t size_lu,
                                     int64_t size_basis, detclock* ticks) {
  if (rec->state == 4) return;
  if (static_cast<double>(size_lu) <= kFillLimit * static_cast<double>(size_basis)) {
    if (rec->state == 2 || rec->state == 3) return;
    rec->base = weight_base(lp);
    const vrnlpdata* d = lp->data;
    for (int32_t j = 0; j < d->cols && j < rec->count; ++j) {
      const int32_t len = column_length(lp, j);
      rec->weights[j] = len > 0 ? 1.0 / (len + rec->base) : 1.0;
    }
    for (int32_t j = d->cols; j < rec->count; ++j) rec->weights[j] = 1.0 / (rec->base + 1.0);
    rec->state = 2;
    ticks_charge(ticks, 3 * static_cast<uint64_t>(rec->count));
  } else {
    if (rec->state == 1 || rec->state == 2) fill_ones(rec);
    rec->state = 3;
  }
}

void price_dual_weights_after_refactor(vrnpriceweights* rec, const vrnlp* lp, detclock* ticks) {
  if (rec->state == 3 || rec->state == 4) return;
  const int32_t m = lp->data->rows;
  for (int32_t i = 0; i < m; ++i) rec->reach[i] = 1.0;
  factor_ftran_count_paths(lp->factor, rec->reach, rec->reach, ticks);
  price_dual_weights_from_reach(rec, lp, ticks);
}

void price_primal_weights_after_refactor(vrnpriceweights* rec, const vrnlp* lp,
                                         detclock* ticks) {
  price_primal_weights_from_sizes(rec, lp, factor_get_factor_nnz(lp->factor),
                                  factor_get_basis_nnz(lp->factor), ticks);
}

void price_weights_note_update(vrnpriceweights* rec, const vrnlp* lp, detclock* ticks) {
  if (rec->state != 1 && rec->state != 6) return;
  const vrnspxwork* w = lp->work;
  const int32_t r = w->last_pos;
  const double reach = lp->dual != nullptr ? lp->dual->rho.length : 0;
  rec->length[r] = column_length(lp, w->last_enter);
  const vrnidxvec* col = &w->enter_col;
  const int32_t listed = col->count > 0 ? col->count : 0;
  for (int32_t k = 0; k < listed; ++k) {
    const int32_t i = col->indices[k];
    rec->reach[i] = rec->reach[i] + reach < rec->cap ? rec->reach[i] + reach : rec->cap;
  }
  rec->reach[r] = reach;
  for (int32_t k = 0; k < listed; ++k) {
    const int32_t i = col->indices[k];
    rec->weights[i] = (rec->base + rec->length[i]) / (rec->reach[i] + 100.0);
  }
  ticks_charge(ticks, 4 * static_cast<uint64_t>(listed));
}

void price_weights_mark_stale(vrnpriceweights* rec) {
  switch (rec->state) {
    case 1: rec->state = 6; break;
    case 2: rec->state = 7; break;
    case 4: break;
    default: rec->state = 5; break;
  }
}

void price_weights_set_state(vrnpriceweights* rec, int want, detclock* ticks) {
  const int s = rec->state;
  const bool off = s == 0 || s == 3 || s == 4;
  switch (want) {
    case 0:
    case 3:
    case 4:
      if (!off) fill_ones(rec);
      rec->state = want;
      break;
    case 1:
    case 2:
      if (s == want) return;
      if (!off) fill_ones(rec);
      rec->state = 0;
      break;
    case 5:
    case 6:
    case 7:
      if (s == 1) {
        rec->state = 6;
      } else if (s == 2) {
        rec->state = 7;
      } else if (s != want) {
        rec->state = 5;
      }
      return;
    default: return;
  }
  ticks_charge(ticks, static_cast<uint64_t>(rec->count > 0 ? rec->count : 0));
}

int price_weights_suspend(vrnenv* env, vrnpriceweights* rec, vrnpriceweightsave* saved) {
  saved->state = rec->state;
  saved->weights = nullptr;
  const int s = rec->state;
  if (s == 1 || s == 2 || s == 6 || s == 7) {
    const size_t n = static_cast<size_t>(rec->count > 0 ? rec->count : 1);
    saved->weights = static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * n));
    if (saved->weights == nullptr) return 1001;
    if (rec->count > 0) memcpy(saved->weights, rec->weights, sizeof(double) * n);
    fill_ones(rec);
  }
  rec->state = 4;
  return 0;
}

void price_weights_restore(vrnenv* env, vrnpriceweights* rec, vrnpriceweightsave* saved) {
  if (rec != nullptr) {
    rec->state = saved->state;
    const int s = saved->state;
    if ((s == 1 || s == 2 || s == 6 || s == 7) && saved->weights != nullptr && rec->count > 0) {
      memcpy(rec->weights, saved->weights, sizeof(double) * static_cast<size_t>(rec->count));
    }
  }
  mem_free_null(env->allocator, &saved->weights);
  saved->state = 3;
}
