// Dual pricing weights after a pivot at position r with entering column
// alpha = B^-1 a_q, the row rho_r of the basis inverse and the pivot row.
// The exact steepest-edge update (Forrest and Goldfarb) needs
// tau = B^-1 rho_r at alpha's support:
//   w_i := max(beta (a_i/a_r)^2 - 2 (a_i/a_r) tau_i + w_i, 1e-4),  i != r
//   w_r := max(beta / a_r^2, 1e-4),                      beta = ||rho_r||^2
// the approximate one keeps w_i := max(w_i, beta a_i^2 / a_r^2). Full norms
// (kind 3) use t = rho_r - N alpha_r in place of rho_r and never drop
// below 1. tau is solved here only when the entering solve did not pair it.
#include <math.h>
#include <string.h>

#include "factor/factor.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/ticks.h"
#include "simplex/dual_price.h"
#include "simplex/simplex.h"

namespace {

constexpr double kWeightFloor = 1e-4;
constexpr double kSteepUpdateBig = 1e37;

// Runs f(i) for every listed position of alpha (all when unlisted).
template <class F>
void for_each_listed(const vrnidxvec* alpha, F&& f) {
  if (alpha->count < 0) {
    for (int32_t i = 0; i < alpha->dimension; ++i) f(i);
  } else {
    for (int32_t k = 0; k < alpha->count; ++k) f(alpha->indices[k]);
  }
}

int32_t listed_count(const vrnidxvec* alpha) {
  return alpha->count < 0 ? alpha->dimension : alpha->count;
}

void reset_weights(vrndualsteep* rec, detclock* ticks) {
  for (int32_t i = 0; i < rec->rows; ++i) rec->weights[i] = 1.0;
  price_cand_reset(&rec->cand);
  ticks_charge(ticks, static_cast<uint64_t>(rec->rows));
}

void clear_tau_at(vrndualsteep* rec, const vrnidxvec* alpha) {
  for_each_listed(alpha, [rec](int32_t i) { rec->tau[i] = 0.0; });
  rec->tau_clean = 1;
}

void full_norm_update(vrndualsteep* rec, int32_t entering, const vrnidxvec* alpha, int32_t r,
                      const vrnsvec* rho, const vrnidxvec* pivot_row, const vrnlp* lp,
                      detclock* ticks) {
  const vrnspxsoln* s = lp->sol;
  double c = pivot_row->values[entering];
  if (fabs(c) < 1e-10) c = c < 0.0 ? -1e-10 : 1e-10;
  const double h = s->stat[entering] == 2 ? 1.0 / c : -1.0 / c;
  const int32_t leaving = s->head[r];
  double o = 0.0;
  if (leaving < lp->data->slack_end) {
    o = h * h * (idxvec_sumsq(pivot_row, ticks) + svec_sumsq(rho, ticks) + 1.0);
  }
  o = o < 1.0 ? 1.0 : (o > kSteepUpdateBig ? kSteepUpdateBig : o);
  double* w = rec->weights;
  const double* tau = rec->tau;
  const double* a = alpha->values;
  for_each_listed(alpha, [&](int32_t i) {
    const double next = w[i] + o * a[i] * a[i] - 2.0 * h * a[i] * tau[i];
    w[i] = next < 1.0 ? h * h * a[i] * a[i] + 1.0 : next;
  });
  w[r] = o;
  clear_tau_at(rec, alpha);
  ticks_charge(ticks, 5 * static_cast<uint64_t>(listed_count(alpha)));
}

}  // namespace

// t = rho_r - N alpha_r over the rows (the row-wise copy's signs: a column
// at its upper bound enters negated), column-wise or, for long pivot rows,
// row-wise. Returns true when formed row-wise.
bool dual_price_full_rhs(double* t, const vrnsvec* rho, const vrnidxvec* pivot_row,
                         const vrnlp* lp, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  const int32_t listed = pivot_row->count < 0 ? pivot_row->dimension : pivot_row->count;
  memset(t, 0, sizeof(double) * static_cast<size_t>(m > 0 ? m : 0));
  uint64_t units = static_cast<uint64_t>(m);
  const bool rowwise = listed >= 0.75 * (d->slack_end - m) && lp->rowmat != nullptr;
  if (rowwise) {
    const vrnrowmat* rm = lp->rowmat;
    const int32_t* stat = lp->sol->stat;
    for (int32_t i = 0; i < m; ++i) {
      double sum = 0.0;
      for (int64_t p = rm->start[i]; p < rm->end[i]; ++p) {
        const int32_t j = rm->index[p];
        double v = rm->value[p];
        if (rm->sections > 0) {
          if (stat[j] == 1) continue;
          if (stat[j] == 2 && j < d->icols) v = -v;
        }
        sum += v * pivot_row->values[j];
      }
      t[i] = -sum;
      units += 2 * static_cast<uint64_t>(rm->end[i] - rm->start[i]);
    }
    svec_add_to_dense(t, rho, ticks);
  } else {
    svec_scatter_to_dense(t, rho, ticks);
    auto add = [&](int32_t j) {
      const double a = pivot_row->values[j];
      if (a == 0.0) return;
      vrnworkcol col;
      lp_get_work_column(lp, j, &col);
      const double f = j < d->icols && lp->sol->stat[j] == 2 ? a : -a;
      for (int32_t e = 0; e < col.count; ++e) t[col.rows[e]] += f * col.values[e];
      units += 3 * static_cast<uint64_t>(col.count);
    };
    if (pivot_row->count < 0) {
      for (int32_t j = 0; j < pivot_row->dimension; ++j) add(j);
    } else {
      for (int32_t k = 0; k < pivot_row->count; ++k) add(pivot_row->indices[k]);
    }
  }
  ticks_charge(ticks, units);
  return rowwise;
}

void dual_price_ftran_entering(vrndualsteep* rec, vrnidxvec* alpha, vrnlp* lp, int32_t entering,
                               const vrnsvec* rho, const vrnidxvec* pivot_row, detclock* ticks) {
  vrnworkcol col;
  lp_get_work_column(lp, entering, &col);
  // A view of the working column; the solves only read it.
  const vrnsvec a{col.count, const_cast<int32_t*>(col.rows), const_cast<double*>(col.values)};
  vrnfactor* f = lp->factor;
  const int kind = rec->kind;
  if (!rec->tau_clean && !rec->approx) {
    memset(rec->tau, 0, sizeof(double) * static_cast<size_t>(rec->rows));
    rec->tau_clean = 1;
    ticks_charge(ticks, static_cast<uint64_t>(rec->rows));
  }
  idxvec_clear(alpha, ticks);
  if (kind == 0 && dual_price_sample_due(lp)) {
    if (rec->approx) {
      memset(rec->tau, 0, sizeof(double) * static_cast<size_t>(rec->rows));
      ticks_charge(ticks, static_cast<uint64_t>(rec->rows));
    }
    int64_t c1 = 0, c2 = 0;
    factor_ftran_pair_counted(f, alpha, &a, rec->tau, rho, &c1, &c2, ticks);
    rec->w1 += c1;
    rec->w2 += c2;
    ++rec->n1;
  } else if (kind == 5 || (kind == 0 && rec->approx)) {
    factor_ftran_spike(f, alpha, &a, ticks);
    return;
  } else if (kind == 3) {
    if (dual_price_full_rhs(rec->tau, rho, pivot_row, lp, ticks)) {
      factor_ftran_spike_pair_dense(f, rec->tau, rec->tau, alpha, &a, ticks);
    } else {
      factor_ftran_spike_pair_packed(f, rec->tau, rec->tau, alpha, &a, ticks);
    }
  } else {
    factor_ftran_spike_pair(f, alpha, &a, rec->tau, rho, ticks);
  }
  rec->tau_clean = 0;
}

void dual_price_update_weights(vrndualsteep* rec, int32_t entering, const vrnidxvec* alpha,
                               int32_t r, const vrnsvec* rho, const vrnidxvec* pivot_row,
                               vrnlp* lp, detclock* ticks) {
  const int kind = rec->kind;
  bool solved_here = false;
  if (rec->tau_clean && !rec->approx && kind != 5) {
    if (kind == 3) {
      dual_price_full_rhs(rec->tau, rho, pivot_row, lp, ticks);
    } else {
      svec_scatter_to_dense(rec->tau, rho, ticks);
    }
    factor_ftran(lp->factor, rec->tau, rec->tau, ticks);
    rec->tau_clean = 0;
    solved_here = true;
  }
  if (kind == 3) {
    full_norm_update(rec, entering, alpha, r, rho, pivot_row, lp, ticks);
  } else {
    dual_se_weight_update(rec, alpha, r, rho, lp, ticks);
  }
  if (solved_here) {
    memset(rec->tau, 0, sizeof(double) * static_cast<size_t>(rec->rows));
    rec->tau_clean = 1;
    ticks_charge(ticks, static_cast<uint64_t>(rec->rows));
  }
}

void dual_se_weight_update(vrndualsteep* rec, const vrnidxvec* alpha, int32_t r,
                           const vrnsvec* rho, vrnlp*, detclock* ticks) {
  double beta = svec_sumsq(rho, ticks);
  if (beta > kSteepUpdateBig) beta = kSteepUpdateBig;
  double* w = rec->weights;
  const double* a = alpha->values;
  const double ar = a[r];
  if (rec->approx) {
    if (w[r] > 10.0 * beta) {
      reset_weights(rec, ticks);
      return;
    }
    double g = beta / (ar * ar);
    if (!(g < kSteepUpdateBig)) g = kSteepUpdateBig;
    for_each_listed(alpha, [&](int32_t i) {
      const double next = g * a[i] * a[i];
      if (next > w[i]) w[i] = next;
    });
    w[r] = g > kWeightFloor ? g : kWeightFloor;
  } else {
    if (w[r] > 1000.0 * beta) {
      reset_weights(rec, ticks);
      clear_tau_at(rec, alpha);
      return;
    }
    const double h = 1.0 / ar;
    const double* tau = rec->tau;
    for_each_listed(alpha, [&](int32_t i) {
      const double ratio = a[i] * h;
      const double next = beta * ratio * ratio - 2.0 * ratio * tau[i] + w[i];
      w[i] = next > kWeightFloor ? next : kWeightFloor;
    });
    const double wr = beta * h * h;
    w[r] = wr > kWeightFloor ? wr : kWeightFloor;
    clear_tau_at(rec, alpha);
  }
  ticks_charge(ticks, 5 * static_cast<uint64_t>(listed_count(alpha)));
}

int dual_price_sample_due(const vrnlp* lp) {
  const vrndualstate* ds = lp->dual;
  if (ds == nullptr || ds->steep == nullptr || ds->steep->kind != 0) return 0;
  const vrnlpdata* d = lp->data;
  if (d->structure == 2 || d->structure == 6) return 0;
  const double rows = d->rows + 1e-10;
  if (rows < 5000.0 || d->icols / rows > 10.0) return 0;
  const int64_t it = lp->sol->counters[VRN_SOLCNT_SIMPLEX];
  return it % (ds->steep->approx ? 101 : 23) == 0 ? 1 : 0;
}
