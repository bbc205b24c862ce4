// Primal quality families: how far a primal solution (the stored one or the
// caller's x) is from its bounds, rows, integrality and constraints, and the
// residual of Ax + s = b. Scaled figures are those of the problem's internal
// data: x_j c_j for a column value, s_i / r_i for a row slack or violation.
#include <math.h>

#include "model/gc_store.h"
#include "params/params.h"
#include "problem/lp.h"
#include "qp/qcset.h"
#include "runtime/ticks.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

namespace {

// The values to judge: the caller's x, else the stored solution's, read
// into own (n columns).
int values_to_judge(vrnenv* env, vrnlp* lp, const double* x, SolArray<double>& own,
                    const double** out) {
  *out = x;
  if (x != nullptr) return 0;
  if (!own.ok()) return 1001;
  if (int rc = sol_get_x(env, lp, own.data(), 0, lp->data->cols - 1)) return rc;
  *out = own.data();
  return 0;
}

// Row slacks for the row families: from the caller's x, else the stored ones.
int slacks_to_judge(vrnenv* env, vrnlp* lp, const double* x, double* slack) {
  if (x != nullptr) return sol_slack_from_x(env, lp, x, slack, 0);
  return sol_get_slack(env, lp, slack, 0, lp->data->rows - 1);
}

// One bound-violation pair enters a figure: the upper side when its bound is
// finite and it counts, else the lower side.
void take_bound_pair(QualityFig* f, int32_t j, bool upfin, double up, bool lofin, double lo) {
  if (upfin && up > 0.0) {
    f->sum += up;
  } else if (lofin && lo > 0.0) {
    f->sum += lo;
  }
  if (upfin && up > f->max) {
    f->take(up, j);
  } else if (lofin && lo > f->max) {
    f->take(lo, j);
  }
}

double indicator_violation(const vrnindconstr* c, const double* x, double tol) {
  const double z = c->indcol >= 0 ? x[c->indcol] : 0.0;
  double act = 0.0;
  for (int32_t e = 0; e < c->nz; ++e) act += c->val[e] * x[c->ind[e]];
  const double d = c->rhs - act;
  const bool on = c->complemented ? z < 0.99999 : z > 1e-5;
  const bool off = c->complemented ? z > 1e-5 : z < 0.99999;
  double v = 0.0;
  if ((c->type & 1) != 0 && on) {
    if (c->sense == 'G') v = fmax(d, 0.0);
    if (c->sense == 'L') v = fmax(-d, 0.0);
    if (c->sense == 'E') v = fabs(d);
  }
  if ((c->type & 2) != 0 && off) {
    if (c->sense == 'L') v = fmax(v, d + tol);
    if (c->sense == 'G') v = fmax(v, -d + tol);
    if (c->sense == 'E') v = tol < fabs(d) ? 0.0 : tol - fabs(d);
  }
  return v;
}

// The function value of a piecewise-linear constraint at v: its stored
// points carry the slope to their right, with sentinels at -1e20 and 1e20;
// at a jump the value nearer to target counts. false when v lies outside
// the function's domain.
bool pwl_value(const vrnpwl* p, double v, double target, double* f) {
  const int32_t n = p->count;
  if (n == 0 || v < p->x[0]) return false;
  int32_t k = 0;
  while (k + 1 < n && p->x[k + 1] <= v) ++k;
  if (p->x[k] <= -kLpInfBound) {
    if (k + 1 >= n) return false;
    *f = p->y[k + 1] - p->slope[k] * (p->x[k + 1] - v);
    return true;
  }
  *f = p->y[k] + p->slope[k] * (v - p->x[k]);
  if (k > 0 && p->x[k - 1] == p->x[k] && p->x[k] == v &&
      fabs(p->y[k - 1] - target) < fabs(*f - target)) {
    *f = p->y[k - 1];
  }
  return true;
}

}  // namespace

int quality_col_primal(vrnenv* env, vrnlp* lp, const double* x, QualityColPrimal* out) {
  *out = QualityColPrimal{};
  const vrnlpdata* d = lp->data;
  SolArray<double> own(env, x == nullptr ? d->cols : 0);
  if (int rc = values_to_judge(env, lp, x, own, &x)) return rc;
  const bool scaled = lp_is_scaled(lp);
  for (int32_t j = 0; j < d->cols; ++j) {
    const double c = sol_col_factor(d, j);
    const double a = fabs(x[j]);
    out->abs_x.sum += a;
    out->abs_x.take(a, j);
    const double l = d->lb[j] / c, u = d->ub[j] / c;
    double up = x[j] - u, lo = l - x[j];
    if (sol_semi_column(d, j) && x[j] < l) {
      // Below its lower bound a semi-continuous column is judged against
      // the nearer of 0 and that bound.
      if (x[j] <= 0.0) {
        lo = 0.0;
        up = -x[j];
      } else {
        lo = fmin(l - x[j], x[j]);
      }
    }
    const bool upfin = d->ub[j]<kLpInfBound, lofin = d->lb[j]> - kLpInfBound;
    take_bound_pair(&out->viol, j, upfin, up, lofin, lo);
    if (scaled) {
      const double as = fabs(x[j] * c);
      out->abs_x_sc.sum += as;
      out->abs_x_sc.take(as, j);
      take_bound_pair(&out->viol_sc, j, upfin, up * c, lofin, lo * c);
    }
  }
  if (!scaled) {
    out->abs_x_sc = out->abs_x;
    out->viol_sc = out->viol;
  }
  ticks_charge(lp_ticks(env), 4 * static_cast<uint64_t>(d->cols));
  return 0;
}

int quality_row_primal(vrnenv* env, vrnlp* lp, const double* x, QualityRowPrimal* out) {
  *out = QualityRowPrimal{};
  const vrnlpdata* d = lp->data;
  SolArray<double> slack(env, d->rows);
  if (!slack.ok()) return 1001;
  if (int rc = slacks_to_judge(env, lp, x, slack.data())) return rc;
  const bool scaled = lp_is_scaled(lp);
  for (int32_t i = 0; i < d->rows; ++i) {
    const double s = slack[i];
    out->abs_s.sum += fabs(s);
    out->abs_s.take(fabs(s), i);
    const double v = quality_row_violation(d->sense[i], s, sol_range_value(d, i));
    if (v > 0.0) out->viol.sum += v;
    out->viol.take(v, i);
    if (scaled) {
      const double r = sol_row_factor(d, i);
      out->abs_s_sc.sum += fabs(s / r);
      if (d->sense[i] != 'E') out->abs_s_sc.take(fabs(s / r), i);
      if (v > 0.0) out->viol_sc.sum += v / r;
      out->viol_sc.take(v / r, i);
    }
  }
  if (!scaled) {
    out->abs_s_sc = out->abs_s;
    out->viol_sc = out->viol;
  }
  ticks_charge(lp_ticks(env), 3 * static_cast<uint64_t>(d->rows));
  return 0;
}

// r = b - s (b + s for a ranged row) - Ax in the internal units, summed in
// extended precision; the user's residual is r_i times the row factor.
int quality_primal_residual(vrnenv* env, vrnlp* lp, const double* x, QualityPair* out) {
  *out = QualityPair{};
  if (!lp_resolve_orig(lp, &lp)) return 1009;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnlpdata* d = lp->data;
  SolArray<double> xs(env, d->cols), slack(env, d->rows);
  SolArray<long double> r(env, d->rows);
  if (!xs.ok() || !slack.ok() || !r.ok()) return 1001;
  if (x != nullptr) {
    for (int32_t j = 0; j < d->cols; ++j) xs[j] = x[j];
    if (int rc = sol_slack_from_x(env, lp, x, slack.data(), 0)) return rc;
  } else if (int rc = sol_get_core(env, lp, nullptr, nullptr, xs.data(), nullptr, slack.data(),
                                   nullptr, 0, d->rows - 1, 0, d->cols - 1)) {
    return rc;
  }
  uint64_t units =
      2 * static_cast<uint64_t>(d->cols + d->rows) + 4 * static_cast<uint64_t>(d->rows);
  for (int32_t i = 0; i < d->rows; ++i) {
    const long double s = slack[i] / sol_row_factor(d, i);
    r[i] = d->sense[i] == 'R' ? d->rhs[i] + s : d->rhs[i] - s;
  }
  for (int32_t j = 0; j < d->cols; ++j) {
    const double xj = xs[j] * sol_col_factor(d, j);
    if (xj == 0.0) continue;
    const int64_t first = d->matbeg[j], last = first + d->matcnt[j];
    for (int64_t e = first; e < last; ++e) {
      r[d->matind[e]] -= static_cast<long double>(d->matval[e]) * xj;
    }
    units += 3 * static_cast<uint64_t>(last - first) + 2;
  }
  const bool scaled = lp_is_scaled(lp);
  for (int32_t i = 0; i < d->rows; ++i) {
    const double a = static_cast<double>(fabsl(r[i]));
    out->scaled.sum += a;
    out->scaled.take(a, i);
    if (scaled) {
      const double au = static_cast<double>(fabsl(r[i] * sol_row_factor(d, i)));
      out->unscaled.sum += au;
      out->unscaled.take(au, i);
    }
  }
  if (!scaled) out->unscaled = out->scaled;
  ticks_charge(lp_ticks(env), units + (scaled ? 2 : 1) * static_cast<uint64_t>(d->rows));
  return 0;
}

int quality_integrality(vrnenv* env, vrnlp* lp, const double* x, QualityFig* out) {
  *out = QualityFig{};
  if (!lp_is_mip(lp)) return 3003;
  const vrnlpdata* d = lp->data;
  SolArray<double> own(env, x == nullptr ? d->cols : 0);
  if (int rc = values_to_judge(env, lp, x, own, &x)) return rc;
  for (int32_t j = 0; j < d->cols; ++j) {
    if (d->ctype == nullptr || d->ctype[j] == 'C' || d->ctype[j] == 'S') continue;
    const double f = x[j] - floor(x[j]);
    const double v = f > 0.5 ? 1.0 - f : f;
    out->sum += v;
    out->take(v, j);
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->cols));
  return 0;
}

int quality_int_max(vrnenv* env, vrnlp* lp, const double* x, double* max) {
  QualityFig f;
  const int rc = quality_integrality(env, lp, x, &f);
  *max = f.reported();
  return rc;
}

int quality_int_sum(vrnenv* env, vrnlp* lp, const double* x, double* sum) {
  QualityFig f;
  const int rc = quality_integrality(env, lp, x, &f);
  *sum = f.sum;
  return rc;
}

// The slacks of the stored solution are those of its values: no record
// keeps them apart.
int quality_qc_primal(vrnenv* env, vrnlp* lp, const double* x, QualityQcPrimal* out) {
  *out = QualityQcPrimal{};
  const int32_t q = qcp_num_qconstrs(lp->qconstrs);
  if (q == 0) return 0;
  SolArray<double> own(env, x == nullptr ? lp->data->cols : 0), slack(env, q);
  if (!slack.ok()) return 1001;
  if (int rc = values_to_judge(env, lp, x, own, &x)) return rc;
  qcp_slacks_from_x(lp, x, slack.data(), lp_ticks(env));
  for (int32_t k = 0; k < q; ++k) {
    const double s = slack[k];
    out->abs_s.sum += fabs(s);
    out->abs_s.take(fabs(s), k);
    const char sense = lp->qconstrs->items[k].sense;
    const double v = sense == 'G' ? s : sense == 'L' ? -s : fabs(s);
    if (v > 0.0) out->viol.sum += v;
    out->viol.take(v, k);
  }
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(q));
  return 0;
}

int quality_qc_residual(vrnenv* env, vrnlp* lp, const double* x, QualityFig* out) {
  *out = QualityFig{};
  if (!lp_resolve_orig(lp, &lp)) return 1009;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const int32_t q = qcp_num_qconstrs(lp->qconstrs);
  if (q == 0) return 0;
  const int32_t n = lp->data->cols;
  SolArray<double> stored(env, n), stored_slack(env, q), slack(env, q);
  if (!stored.ok() || !stored_slack.ok() || !slack.ok()) return 1001;
  if (int rc = sol_get_x(env, lp, stored.data(), 0, n - 1)) return rc;
  qcp_slacks_from_x(lp, stored.data(), stored_slack.data(), lp_ticks(env));
  qcp_slacks_from_x(lp, x != nullptr ? x : stored.data(), slack.data(), lp_ticks(env));
  for (int32_t k = 0; k < q; ++k) {
    // rhs - s - activity = slack at x - stored slack.
    const double r = fabs(slack[k] - stored_slack[k]);
    out->sum += r;
    out->take(r, k);
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(q));
  return 0;
}

int quality_indicator(vrnenv* env, vrnlp* lp, const double* x, QualityFig* out) {
  *out = QualityFig{kQualityNone};
  const int32_t count = gc_num_of_kind(lp, kGcIndicator);
  if (count == 0) return 0;
  SolArray<double> own(env, x == nullptr ? lp->data->cols : 0);
  if (int rc = values_to_judge(env, lp, x, own, &x)) return rc;
  const double tol = env->params->eprhs;
  for (int32_t k = 0; k < count; ++k) {
    const auto* c = static_cast<const vrnindconstr*>(gc_object(lp, kGcIndicator, k));
    const double v = indicator_violation(c, x, tol);
    if (v > 0.0) out->sum += v;
    out->take(v, k);
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(count));
  return 0;
}

int gc_pwl_violation(vrnenv* env, vrnlp* lp, const double* x, QualityFig* out) {
  *out = QualityFig{0.0};
  const int32_t count = gc_num_of_kind(lp, kGcPwl);
  if (count == 0) return 0;
  SolArray<double> own(env, x == nullptr ? lp->data->cols : 0);
  if (int rc = values_to_judge(env, lp, x, own, &x)) return rc;
  for (int32_t k = 0; k < count; ++k) {
    const auto* p = static_cast<const vrnpwl*>(gc_object(lp, kGcPwl, k));
    if (p->argcol < 0 || p->rescol < 0) continue;
    double f = 0.0;
    if (!pwl_value(p, x[p->argcol], x[p->rescol], &f)) continue;
    const double v = fabs(f - x[p->rescol]);
    out->sum += v;
    out->take(v, k);
  }
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(count));
  return 0;
}
