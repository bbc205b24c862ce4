// Devex and full pricing of the primal simplex: a clearly attractive free
// variable first, then the candidate structure over the devex keys d / w
// (devex) or over the reduced costs (full); the devex reference weights
// grow from the pivot row after each basis change.
#include <math.h>

#include "factor/factor.h"
#include "problem/lp.h"
#include "runtime/ticks.h"
#include "simplex/pivot_row.h"
#include "simplex/primal_loop.h"
#include "simplex/primal_price.h"
#include "simplex/primal_price_ops.h"
#include "simplex/simplex.h"

namespace {

int32_t priced(const vrnlp* lp) { return lp->data->slack_end; }

bool excluded(const vrnlp* lp, const int32_t* flags, int32_t j) {
  return lp->sol->stat[j] == 1 || (flags != nullptr && flags[j] != 0);
}

// Every devex key rebuilt, the candidate structure reset.
void rebuild_keys(vrnprimalfull* rec, vrnlp* lp, const int32_t* flags, detclock* ticks) {
  const int32_t n = priced(lp);
  const double* d = lp->sol->dj;
  for (int32_t j = 0; j < n; ++j) {
    rec->keys[j] = excluded(lp, flags, j) ? 1e37 : d[j] / rec->ref_weights[j];
  }
  price_cand_reset(&rec->cand);
  ticks_charge(ticks, 3 * static_cast<uint64_t>(n));
}

const int32_t* work_flags(const vrnlp* lp) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags_in_use ? w->flags : nullptr;
}

// Steps 2 and 3 of both choices over the given values.
int32_t choose_over(vrnenv* env, vrnprimalfull* rec, vrnlp* lp, const int32_t* flags,
                    const double* values, double tol) {
  detclock* ticks = lp_ticks(env);
  int32_t best = -1;
  if (primal_scan_free_list(lp, rec->free_list, &rec->free_count, flags, &best, ticks)) {
    return best;
  }
  const int32_t j = price_cand_select(env, &rec->cand, values);
  const double* d = lp->sol->dj;
  if ((j < 0 || !(d[j] < -tol)) && best >= 0 && fabs(d[best]) > tol) return best;
  return j;
}

}  // namespace

bool primal_scan_free_list(vrnlp* lp, int32_t* list, int32_t* count, const int32_t* flags,
                           int32_t* best, detclock* ticks) {
  const int32_t* stat = lp->sol->stat;
  const double* d = lp->sol->dj;
  double top = -1.0;
  uint64_t units = 0;
  *best = -1;
  for (int32_t k = 0; k < *count;) {
    const int32_t j = list[k];
    if (stat[j] != 3) {
      list[k] = list[--*count];
      continue;
    }
    ++k;
    units += 3;
    if (flags != nullptr && flags[j] != 0) continue;
    if (fabs(d[j]) > top) {
      top = fabs(d[j]);
      *best = j;
      if (top > 1e-5) return true;
    }
  }
  ticks_charge(ticks, units);
  return false;
}

int32_t primal_devex_choose(vrnenv* env, vrnprimalfull* rec, vrnlp* lp, const int32_t* flags,
                            int32_t* out, double tol) {
  if (rec->flag != 0) {
    rebuild_keys(rec, lp, flags, lp_ticks(env));
    rec->flag = 0;
  }
  *out = choose_over(env, rec, lp, flags, rec->keys, tol);
  return *out;
}

int32_t primal_full_choose(vrnenv* env, vrnprimalfull* rec, vrnlp* lp, const int32_t* flags,
                           int32_t* out, double tol) {
  *out = choose_over(env, rec, lp, flags, lp->sol->dj, tol);
  return *out;
}

void primal_devex_update_keys(vrnenv* env, vrnprimalfull* rec, vrnlp* lp, int32_t count,
                              const int32_t* list) {
  if (rec->flag != 0) return;
  detclock* ticks = lp_ticks(env);
  if (2 * static_cast<int64_t>(priced(lp)) < 3 * static_cast<int64_t>(count)) {
    rebuild_keys(rec, lp, work_flags(lp), ticks);
    return;
  }
  const double* d = lp->sol->dj;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t j = list[k];
    rec->keys[j] = d[j] / rec->ref_weights[j];
  }
  price_cand_update(env, &rec->cand, rec->keys, count, list);
  ticks_charge(ticks, 4 * static_cast<uint64_t>(count));
}

void primal_full_update_keys(vrnenv* env, vrnprimalfull* rec, vrnlp* lp, int32_t count,
                             const int32_t* list) {
  price_cand_update(env, &rec->cand, lp->sol->dj, count, list);
}

void primal_devex_mark_stale(vrnprimalfull* rec) { rec->flag = 1; }

void primal_full_reset(vrnprimalfull* rec) { price_cand_reset(&rec->cand); }

void primal_devex_compute_pi_d(vrnprimalfull* rec, vrnlp* lp, double* pi, detclock* ticks) {
  spx_compute_pi_d(lp, pi, lp->sol->dj, rec->cost, ticks);
  rec->flag = 1;
}

void primal_full_compute_pi_d(vrnprimalfull* rec, vrnlp* lp, double* pi, detclock* ticks) {
  spx_compute_pi_d(lp, pi, lp->sol->dj, rec->cost, ticks);
  price_cand_reset(&rec->cand);
}

void primal_devex_update_weights(vrnenv* env, vrnprimalfull* rec, vrnlp* lp, int32_t r, int32_t l,
                                 int32_t q, const vrnidxvec* alpha_q, vrnsvec** rho,
                                 vrnidxvec** row) {
  detclock* ticks = lp_ticks(env);
  const int32_t n = priced(lp);
  vrnidxvec* pivot_row = row != nullptr ? *row : nullptr;
  if (pivot_row == nullptr) {
    pivot_row = &rec->var_vec;
    const vrnsvec* y = rho != nullptr ? *rho : nullptr;
    const bool sample = spx_primal_sample_due(lp) != 0;
    if (y == nullptr) {
      if (sample) {
        int64_t work = 0;
        factor_btran_pivot_row_counted(lp->factor, &rec->row_vec, r, &work, ticks);
        spx_primal_sample_btran(lp, static_cast<double>(work), 0.0);
      } else {
        factor_btran_pivot_row(lp->factor, &rec->row_vec, r, ticks);
      }
      y = &rec->row_vec;
      if (rho != nullptr) *rho = &rec->row_vec;
    }
    int64_t entries = 0;
    spx_compute_pivot_row(pivot_row, y, lp->rowmat, lp->sol->stat, &entries, ticks);
    if (sample) {
      spx_primal_sample_row(lp, static_cast<double>(entries),
                            static_cast<double>(pivot_row->count));
    }
    if (row != nullptr) *row = pivot_row;
  }
  double* w = rec->ref_weights;
  double gamma = sqrt(idxvec_sumsq(alpha_q, ticks));
  if (q < n && w[q] > (gamma < 1.0 ? 3.0 : 3.0 * gamma)) {
    // The reference framework has drifted too far: start a new one.
    price_reset_primal_weights(lp, ticks);
    rec->flag = 1;
    return;
  }
  gamma /= fmax(fabs(alpha_q->values[r]), 1e-10);
  const double* d = lp->sol->dj;
  for (int32_t k = 0; k < pivot_row->count; ++k) {
    const int32_t j = pivot_row->indices[k];
    const double t = fabs(pivot_row->values[j]) * gamma;
    if (w[j] < t) {
      w[j] = t;
      rec->keys[j] = d[j] / t;
    }
  }
  if (l >= 0 && l < n) w[l] = fmax(1.0, gamma);
  ticks_charge(ticks, 3 * static_cast<uint64_t>(pivot_row->count > 0 ? pivot_row->count : 0));
}
