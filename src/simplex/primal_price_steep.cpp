// Steepest-edge pricing of the primal simplex: keys d |d| / w ranked by the
// candidate structure after a clearly attractive free variable, and the
// exact update of the weights w_j = 1 + ||B^-1 a_j||^2 (in the reference
// framework when the record keeps one) from the pivot row and
// tau = B^-T alpha_q.
#include <math.h>

#include "factor/factor.h"
#include "problem/lp.h"
#include "runtime/ticks.h"
#include "simplex/pivot_row.h"
#include "simplex/primal_loop.h"
#include "simplex/primal_price_ops.h"
#include "simplex/simplex.h"

namespace {

double key_of(double d, double w) { return fabs(d) < 1e37 ? d * fabs(d) / w : d; }

void rebuild_keys(vrnsteepedge* rec, const vrnlp* lp, const int32_t* mask, detclock* ticks) {
  const int32_t n = lp->data->slack_end;
  const int32_t* stat = lp->sol->stat;
  const double* d = lp->sol->dj;
  for (int32_t j = 0; j < n; ++j) {
    const bool out = stat[j] == 1 || (mask != nullptr && mask[j] != 0);
    rec->keys[j] = out ? 1e37 : key_of(d[j], rec->norms[j]);
  }
  price_cand_reset(&rec->cand);
  ticks_charge(ticks, 3 * static_cast<uint64_t>(n));
}

const int32_t* work_flags_price_steep(const vrnlp* lp) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags_in_use ? w->flags : nullptr;
}

// -(column j . tau), oriented like the pivot row.
double column_dot(const vrnlp* lp, int32_t j, const double* tau, uint64_t* units) {
  const vrnlpdata* d = lp->data;
  if (j >= d->icols) {
    const int32_t k = j - d->icols;
    *units += 6;
    return -d->slack_sign[k] * tau[d->slack_row[k]];
  }
  double s = 0.0;
  const int64_t b = d->matbeg[j];
  for (int64_t p = b; p < b + d->matcnt[j]; ++p) s += d->matval[p] * tau[d->matind[p]];
  *units += 4 + 3 * static_cast<uint64_t>(d->matcnt[j]);
  return lp->sol->stat[j] == 2 ? s : -s;
}

}  // namespace

int32_t primal_steep_choose(vrnenv* env, vrnsteepedge* rec, vrnlp* lp, const int32_t* mask,
                            int32_t* out, double tol) {
  detclock* ticks = lp_ticks(env);
  if (rec->rescan != 0) {
    rebuild_keys(rec, lp, mask, ticks);
    rec->rescan = 0;
  }
  int32_t best = -1;
  if (primal_scan_free_list(lp, rec->free_list, &rec->free_count, mask, &best, ticks)) {
    *out = best;
    return best;
  }
  const int32_t j = price_cand_select(env, &rec->cand, rec->keys);
  const double* d = lp->sol->dj;
  *out = (j < 0 || !(d[j] < -tol)) && best >= 0 && fabs(d[best]) > tol ? best : j;
  return *out;
}

void primal_steep_mark_stale(vrnsteepedge* rec) { rec->rescan = 1; }

void primal_steep_update_keys(vrnenv* env, vrnsteepedge* rec, vrnlp* lp, int32_t count,
                              const int32_t* list, double) {
  if (rec->rescan != 0) return;
  detclock* ticks = lp_ticks(env);
  if (2 * static_cast<int64_t>(lp->data->slack_end) < 3 * static_cast<int64_t>(count)) {
    rebuild_keys(rec, lp, work_flags_price_steep(lp), ticks);
    return;
  }
  const double* d = lp->sol->dj;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t j = list[k];
    rec->keys[j] = fabs(d[j]) < 1e75 ? d[j] * fabs(d[j]) / rec->norms[j] : d[j];
  }
  price_cand_update(env, &rec->cand, rec->keys, count, list);
  ticks_charge(ticks, 4 * static_cast<uint64_t>(count));
}

void primal_steep_compute_pi_d(vrnsteepedge* rec, double* d, vrnlp* lp, double* pi,
                               detclock* ticks) {
  spx_compute_pi_d(lp, pi, d, rec->cost, ticks);
  rec->rescan = 1;
}

void primal_steep_update_weights(vrnsteepedge* rec, vrnlp* lp, int32_t r, int32_t l, int32_t q,
                                 vrnidxvec* alpha_q, vrnsvec** rho, vrnidxvec** row,
                                 detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows, n = d->slack_end;
  const int32_t* frame = rec->ref_flags;
  uint64_t units = 0;
  // With a framework only its basis positions of alpha_q count.
  const int32_t full_count = alpha_q->count;
  if (frame != nullptr) {
    if (alpha_q->count < 0) idxvec_rebuild_index(alpha_q, ticks);
    alpha_q->count = idxvec_partition_marked(alpha_q, rec->ref_rows, ticks);
    rec->ref_rows[r] = frame[q];
  }
  // gamma = ||alpha_q||^2 over the counted positions (plus the flag).
  double gamma = frame != nullptr ? frame[q] : 1.0;
  if (alpha_q->count < 0) idxvec_rebuild_index(alpha_q, ticks);
  for (int32_t k = 0; k < alpha_q->count; ++k) {
    const double v = alpha_q->values[alpha_q->indices[k]];
    gamma += v * v;
  }
  units += 2 * static_cast<uint64_t>(alpha_q->count);
  // The pivot row, and tau = B^-T alpha_q: with rho_r in the same backward
  // pass when the row is formed here.
  double* tau = rec->tau;
  vrnidxvec* pivot_row = row != nullptr ? *row : nullptr;
  const vrnsvec* y = rho != nullptr ? *rho : nullptr;
  bool tau_done = false;
  if (pivot_row == nullptr) {
    pivot_row = &rec->pivot_row;
    const bool sample = spx_primal_sample_due(lp) != 0;
    int64_t total = 0;
    if (y == nullptr) {
      if (sample) {
        int64_t c1 = 0, c2 = 0;
        factor_btran_unit_pair_counted(lp->factor, &rec->row_vec, r, tau, alpha_q, &c1, &c2,
                                       ticks);
        spx_primal_sample_btran(lp, static_cast<double>(c1), static_cast<double>(c2));
      } else {
        factor_btran_unit_pair(lp->factor, &rec->row_vec, r, tau, alpha_q, ticks);
      }
      tau_done = true;
      y = &rec->row_vec;
      if (rho != nullptr) *rho = &rec->row_vec;
    }
    int32_t first = -1;
    spx_compute_pivot_row_split(d->icols, pivot_row, y, lp->rowmat, lp->sol->stat, &first,
                                sample ? &total : nullptr, ticks);
    if (sample) {
      spx_primal_sample_row(lp, static_cast<double>(total), static_cast<double>(pivot_row->count));
    }
    if (row != nullptr) *row = pivot_row;
  }
  if (!tau_done) {
    for (int32_t i = 0; i < m; ++i) tau[i] = 0.0;
    for (int32_t k = 0; k < alpha_q->count; ++k) {
      const int32_t i = alpha_q->indices[k];
      tau[i] = alpha_q->values[i];
    }
    factor_btran(lp->factor, tau, tau, ticks);
    units += 2 * static_cast<uint64_t>(m);
  }
  double e = alpha_q->values[r];
  if (fabs(e) < 1e-10) e = e < 0.0 ? -1e-10 : 1e-10;
  alpha_q->count = full_count;
  const double h = 2.0 / e, c = gamma / (e * e);
  double* w = rec->norms;
  for (int32_t k = 0; k < pivot_row->count; ++k) {
    const int32_t j = pivot_row->indices[k];
    const double a = pivot_row->values[j];
    const double t = column_dot(lp, j, tau, &units);
    w[j] += (c * a - t * h) * a;
    if (frame != nullptr) {
      if (w[j] < 1e-4 || w[j] < frame[j]) w[j] = fmax(1e-4, a * a + frame[j]);
    } else if (w[j] < 1.0) {
      w[j] = a * a + 1.0;
    }
    units += 5;
  }
  if (l >= 0 && l < n) w[l] = fmax(1e-4, c);
  ticks_charge(ticks, units);
}
