// Dual quality families: magnitudes and sign violations of reduced costs and
// row duals, the residual of the dual system, and for barrier solutions the
// complementarity, the two objectives and the normalised residuals. They
// judge the stored solution only. Duals read through the getters carry the
// user's sign; quality_dual_sign puts them in minimisation form.
#include <math.h>

#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "qp/qobj.h"
#include "runtime/ticks.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

namespace {

constexpr double kQualityDualFixedWidth = 1e-10;

int dual_ready(const vrnlp* lp) {
  if (lp_is_mip(lp)) return 1017;
  if (!lp_sol_has_duals(lp)) return 1232;
  if (lp_is_qcp(lp)) return 1031;
  return 0;
}

// Barrier figures need a barrier solution, and for their dual side duals of
// a problem without quadratic constraints.
int barrier_ready(const vrnlp* lp, bool want_dual) {
  if (!lp_sol_barrier_ready(lp)) return 1223;
  if (want_dual && !lp_sol_has_duals(lp)) return 1232;
  if (want_dual && lp_is_qcp(lp)) return 1031;
  return 0;
}

// All four vectors of the stored solution in the user's terms.
struct UserSolution {
  SolArray<double> x, pi, slack, dj;
  UserSolution(vrnenv* env, const vrnlpdata* d)
      : x(env, d->cols), pi(env, d->rows), slack(env, d->rows), dj(env, d->cols) {}
  int read(vrnenv* env, vrnlp* lp, bool duals) {
    if (!x.ok() || !pi.ok() || !slack.ok() || !dj.ok()) return 1001;
    const vrnlpdata* d = lp->data;
    return sol_get_core(env, lp, nullptr, nullptr, x.data(), duals ? pi.data() : nullptr,
                        slack.data(), duals ? dj.data() : nullptr, 0, d->rows - 1, 0, d->cols - 1);
  }
};

// (Qx)_j over the quadratic objective's column j; 0 without one.
double q_times_x(const vrnlp* lp, int32_t j, const double* x) {
  const vrnqmatrix* q = qobj_matrix(lp);
  if (q == nullptr || j >= q->qncols || q->qcolpos[j] < 0) return 0.0;
  uint64_t units = 0;
  return qobj_column_times_x(q, j, x, &units);
}

// Which side of its range each ranged row lies on in a basic solution:
// 'r' when its range column sits at its upper bound. Marks are made only
// for a basic solution; without them ranged rows are not judged.
bool range_marks(const vrnlp* lp, char* marks) {
  const vrnlpdata* d = lp->data;
  if (!lp_has_basic_sol(lp) || d->icols == d->cols || lp->sol->stat == nullptr) return false;
  for (int32_t i = 0; i < d->rows; ++i) marks[i] = d->sense[i];
  for (int32_t j = d->cols; j < d->icols; ++j) {
    if (lp->sol->stat[j] == 2) marks[d->matind[d->matbeg[j]]] = 'r';
  }
  return true;
}

}  // namespace

double quality_dual_sign(const vrnlp* lp) {
  return lp_sol_is_phase1(lp) ? 1.0 : static_cast<double>(lp->data->objsen);
}

int quality_col_dual(vrnenv* env, vrnlp* lp, QualityColDual* out) {
  *out = QualityColDual{};
  if (int rc = dual_ready(lp)) return rc;
  const vrnlpdata* d = lp->data;
  SolArray<double> dj(env, d->cols);
  if (!dj.ok()) return 1001;
  if (int rc = sol_get_core(env, lp, nullptr, nullptr, nullptr, nullptr, nullptr, dj.data(), 0, -1,
                            0, d->cols - 1)) {
    return rc;
  }
  const bool scaled = lp_is_scaled(lp);
  const bool basic = lp_has_basic_sol(lp);
  const double sigma = quality_dual_sign(lp);
  for (int32_t j = 0; j < d->cols; ++j) {
    const double c = sol_col_factor(d, j);
    out->abs_d.sum += fabs(dj[j]);
    out->abs_d.take(fabs(dj[j]), j);
    const double p = sigma * dj[j];
    const bool lofin = d->lb[j] > -kLpInfBound, upfin = d->ub[j] < kLpInfBound;
    double v = 0.0;
    if (!lofin) {
      v = upfin ? p : fabs(p);
    } else if (!upfin) {
      v = -p;
    } else if (d->ub[j] - d->lb[j] >= kQualityDualFixedWidth && basic) {
      const int32_t st = lp->sol->stat[j];
      v = st == 0 ? -p : st == 2 ? p : st == 3 ? fabs(p) : 0.0;
    }
    if (v > 0.0) out->inf.sum += v;
    out->inf.take(v, j);
    if (scaled) {
      out->abs_d_sc.sum += fabs(dj[j] / c);
      out->abs_d_sc.take(fabs(dj[j] / c), j);
      if (v > 0.0) out->inf_sc.sum += v / c;
      out->inf_sc.take(v / c, j);
    }
  }
  if (!scaled) {
    out->abs_d_sc = out->abs_d;
    out->inf_sc = out->inf;
  }
  ticks_charge(lp_ticks(env), 3 * static_cast<uint64_t>(d->cols));
  return 0;
}

int quality_row_dual(vrnenv* env, vrnlp* lp, QualityRowDual* out) {
  *out = QualityRowDual{};
  if (int rc = dual_ready(lp)) return rc;
  const vrnlpdata* d = lp->data;
  SolArray<double> pi(env, d->rows);
  SolArray<char> marks(env, d->rows);
  if (!pi.ok() || !marks.ok()) return 1001;
  if (int rc = sol_get_core(env, lp, nullptr, nullptr, nullptr, pi.data(), nullptr, nullptr, 0,
                            d->rows - 1, 0, -1)) {
    return rc;
  }
  const bool marked = range_marks(lp, marks.data());
  const bool scaled = lp_is_scaled(lp);
  const double sigma = quality_dual_sign(lp);
  for (int32_t i = 0; i < d->rows; ++i) {
    const double r = sol_row_factor(d, i);
    out->abs_pi.sum += fabs(pi[i]);
    out->abs_pi.take(fabs(pi[i]), i);
    const double p = sigma * pi[i];
    const char side = marked ? marks[i] : d->sense[i];
    double v = 0.0;
    if (side == 'L' || side == 'r') v = p;
    if (side == 'G' || (side == 'R' && marked)) v = -p;
    if (v > 0.0) out->inf.sum += v;
    out->inf.take(v, i);
    if (scaled) {
      out->abs_pi_sc.sum += fabs(pi[i] * r);
      out->abs_pi_sc.take(fabs(pi[i] * r), i);
      if (v > 0.0) out->inf_sc.sum += v * r;
      out->inf_sc.take(v * r, i);
    }
  }
  if (!scaled) {
    out->abs_pi_sc = out->abs_pi;
    out->inf_sc = out->inf;
  }
  ticks_charge(lp_ticks(env), (marked ? 2 : 0) * static_cast<uint64_t>(d->icols - d->cols) +
                                  3 * static_cast<uint64_t>(d->rows) + d->rows / 4);
  return 0;
}

// A basic solution is judged on its own system B'pi = c_B in internal
// units (reduced costs kept for basis positions subtracted); any other on
// c + Qx - A'pi - d in the user's.
int quality_dual_residual(vrnenv* env, vrnlp* lp, QualityPair* out) {
  *out = QualityPair{};
  if (int rc = dual_ready(lp)) return rc;
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  uint64_t units = 0;
  if (lp_has_basic_sol(lp) && s->head != nullptr && s->cb != nullptr) {
    for (int32_t k = 0; k < d->rows; ++k) {
      const int32_t h = s->head[k];
      const int32_t slot = mapvec_find(&s->dsb, k);
      const double z = slot >= 0 ? s->dsb.values[slot] : 0.0;
      long double rho = s->cb[k];
      double factor = 1.0;
      int32_t idx = h;
      if (h < d->icols) {
        for (int64_t e = d->matbeg[h]; e < d->matbeg[h] + d->matcnt[h]; ++e) {
          rho -= static_cast<long double>(s->pi[d->matind[e]]) * d->matval[e];
        }
        units += 3 * static_cast<uint64_t>(d->matcnt[h]);
        factor = sol_col_factor(d, h);
        if (h >= d->cols) idx = -d->matind[d->matbeg[h]] - 1;
      } else {
        const int32_t i = d->slack_row[h - d->icols];
        rho -= static_cast<long double>(s->pi[i]) * d->slack_sign[h - d->icols];
        factor = 1.0 / sol_row_factor(d, i);
        idx = -i - 1;
      }
      const double res = static_cast<double>(rho) - z;
      out->unscaled.sum += fabs(res * factor);
      out->unscaled.take(fabs(res * factor), idx);
      out->scaled.sum += fabs(res);
      out->scaled.take(fabs(res), idx);
    }
    if (!lp_is_scaled(lp)) out->scaled = out->unscaled;
    ticks_charge(lp_ticks(env), units + 4 * static_cast<uint64_t>(d->rows));
    return 0;
  }
  UserSolution v(env, d);
  if (int rc = v.read(env, lp, true)) return rc;
  const double sense = d->objsen;
  for (int32_t j = 0; j < d->cols; ++j) {
    long double api = 0.0L;
    for (int64_t e = d->matbeg[j]; e < d->matbeg[j] + d->matcnt[j]; ++e) {
      const int32_t i = d->matind[e];
      api += static_cast<long double>(v.pi[i]) * sol_user_coef(d, i, j, d->matval[e]);
    }
    const long double rho =
        sense * (sol_user_obj(d, j) - v.dj[j]) - sense * api + sense * q_times_x(lp, j, v.x.data());
    const double a = static_cast<double>(fabsl(rho));
    out->unscaled.sum += a;
    out->unscaled.take(a, j);
    units += 3 * static_cast<uint64_t>(d->matcnt[j]) + 5;
  }
  out->scaled = out->unscaled;
  ticks_charge(lp_ticks(env), units + static_cast<uint64_t>(d->cols));
  return 0;
}

int quality_complementarity(vrnenv* env, vrnlp* lp, QualityComplementarity* out) {
  *out = QualityComplementarity{};
  if (int rc = barrier_ready(lp, true)) return rc;
  const vrnlpdata* d = lp->data;
  UserSolution v(env, d);
  if (int rc = v.read(env, lp, true)) return rc;
  const double sense = d->objsen;
  for (int32_t j = 0; j < d->cols; ++j) {
    const double l = sol_user_lb(d, j), u = sol_user_ub(d, j), x = v.x[j];
    const double dd = v.dj[j] * sense;
    auto add = [&](double t) {
      out->col.sum += t;
      out->col.take(t, j);
    };
    if (l > -kLpInfBound && dd > 0.0 && x > l) add((x - l) * dd);
    if (l <= -kLpInfBound && u >= kLpInfBound) add(fabs(dd) * fabs(x));
    if (u < kLpInfBound && dd < 0.0 && x < u) add(dd * (x - u));
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    const double s = v.slack[i], b = v.pi[i] * sense;
    if ((d->sense[i] == 'L' && s > 0.0 && b < 0.0) || (d->sense[i] == 'G' && s < 0.0 && b > 0.0)) {
      out->row.sum += -s * b;
      out->row.take(-s * b, i);
    }
  }
  out->sum = out->col.sum + out->row.sum;
  if (out->col.max > out->row.max) {
    out->max = out->col.max;
    out->idx = out->col.idx;
  } else {
    out->max = out->row.max;
    out->idx = -out->row.idx - 1;
  }
  ticks_charge(lp_ticks(env),
               4 * static_cast<uint64_t>(d->cols) + 3 * static_cast<uint64_t>(d->rows));
  return 0;
}

int quality_objective_gap(vrnenv* env, vrnlp* lp, bool want_dual, QualityObjectives* out) {
  *out = QualityObjectives{};
  if (int rc = barrier_ready(lp, want_dual)) return rc;
  const vrnlpdata* d = lp->data;
  UserSolution v(env, d);
  if (int rc = v.read(env, lp, want_dual)) return rc;
  const double s = d->objsen;
  long double p = s * d->objoffset, q = p;
  for (int32_t j = 0; j < d->cols; ++j) p += s * sol_user_obj(d, j) * v.x[j];
  uint64_t units = 2 * static_cast<uint64_t>(d->cols);
  if (want_dual) {
    for (int32_t j = 0; j < d->cols; ++j) {
      const double t = v.dj[j] * s, l = sol_user_lb(d, j), u = sol_user_ub(d, j);
      if (l > -kLpInfBound && t > 0.0) q += l * t;
      if (u < kLpInfBound && t < 0.0) q += u * t;
    }
    for (int32_t i = 0; i < d->rows; ++i) {
      const double t = v.pi[i] * s;
      q += sol_user_rhs(d, i) * t;
      const double rg = d->sense[i] == 'R' ? sol_range_value(d, i) : 0.0;
      if ((rg > 0.0 && t < 0.0) || (rg < 0.0 && t > 0.0)) q += rg * t;
    }
    units += 3 * static_cast<uint64_t>(d->cols + d->rows);
  }
  const double quad = 2.0 * qobj_value_of_x(lp, v.x.data(), lp_ticks(env));  // x'Qx
  p += 0.5 * s * quad;
  q -= 0.5 * s * quad;
  out->primal = static_cast<double>(s * p);
  out->dual = static_cast<double>(s * q);
  out->gap = static_cast<double>(s * (p - q));
  ticks_charge(lp_ticks(env), units);
  return 0;
}

int quality_relative_residuals(vrnenv* env, vrnlp* lp, double* rel_primal, double* rel_dual) {
  if (rel_primal != nullptr) *rel_primal = 0.0;
  if (rel_dual != nullptr) *rel_dual = 0.0;
  if (int rc = barrier_ready(lp, rel_dual != nullptr)) return rc;
  const vrnlpdata* d = lp->data;
  UserSolution v(env, d);
  if (int rc = v.read(env, lp, rel_dual != nullptr)) return rc;
  const int32_t m = d->rows;
  uint64_t units = 4 * static_cast<uint64_t>(m + d->cols);
  auto ratio = [](double num, double den) { return num / (den != 0.0 ? den : 1.0); };
  if (rel_primal != nullptr) {
    // Per row: residual, then the three scales |a|, |x| and |a x| of its
    // terms (each with |b| and |s|), gathered column by column.
    SolArray<double> r(env, m), a(env, m), xs(env, m), ax(env, m);
    if (!r.ok() || !a.ok() || !xs.ok() || !ax.ok()) return 1001;
    for (int32_t i = 0; i < m; ++i) {
      const double b = sol_user_rhs(d, i), s = v.slack[i];
      r[i] = d->sense[i] == 'R' ? b + s : b - s;
      a[i] = 1.0 + fabs(b);
      xs[i] = 1.0 + fabs(s);
      ax[i] = fabs(b) + fabs(s);
    }
    for (int32_t j = 0; j < d->cols; ++j) {
      for (int64_t e = d->matbeg[j]; e < d->matbeg[j] + d->matcnt[j]; ++e) {
        const int32_t i = d->matind[e];
        const double aij = sol_user_coef(d, i, j, d->matval[e]);
        r[i] -= aij * v.x[j];
        a[i] += fabs(aij);
        xs[i] += fabs(v.x[j]);
        ax[i] += fabs(aij * v.x[j]);
      }
      units += 5 * static_cast<uint64_t>(d->matcnt[j]) + 3;
    }
    double worst = 0.0;
    for (int32_t i = 0; i < m; ++i) {
      worst = fmax(worst, ratio(fabs(r[i]), fmax(a[i], fmax(xs[i], ax[i]))));
    }
    *rel_primal = worst;
    units += 7 * static_cast<uint64_t>(m);
  }
  if (rel_dual != nullptr) {
    const vrnqmatrix* q = qobj_matrix(lp);
    const double s = d->objsen;
    double worst = 0.0;
    for (int32_t j = 0; j < d->cols; ++j) {
      const double c = sol_user_obj(d, j), dj = v.dj[j];
      double api = 0.0, sum_a = 0.0, sum_pi = 0.0, sum_api = 0.0;
      for (int64_t e = d->matbeg[j]; e < d->matbeg[j] + d->matcnt[j]; ++e) {
        const int32_t i = d->matind[e];
        const double aij = sol_user_coef(d, i, j, d->matval[e]);
        api += v.pi[i] * aij;
        sum_a += fabs(aij);
        sum_pi += fabs(v.pi[i]);
        sum_api += fabs(v.pi[i] * aij);
      }
      double qx = 0.0, sum_q = 0.0, sum_x = 0.0, sum_qx = 0.0;
      if (q != nullptr && j < q->qncols && q->qcolpos[j] >= 0) {
        auto term = [&](double qv, double xv) {
          qx += qv * xv;
          sum_q += fabs(qv);
          sum_x += fabs(xv);
          sum_qx += fabs(qv * xv);
        };
        if (q->qisdiag) {
          term(q->qdiag[j], v.x[j]);
        } else {
          for (int64_t e = q->qmatbeg[j]; e < q->qmatbeg[j] + q->qmatcnt[j]; ++e) {
            term(q->qmatval[e], v.x[q->qmatind[e]]);
          }
        }
      }
      const double rho = s * (c - dj) - s * api + s * qx;
      const double cs = 1.0 + fabs(c) + sum_a + sum_q;
      const double ys = 1.0 + fabs(dj) + sum_pi + sum_x;
      const double zs = fabs(dj) + fabs(c) + sum_api + sum_qx;
      worst = fmax(worst, ratio(fabs(rho), fmax(cs, fmax(ys, zs))));
      units += 3 * static_cast<uint64_t>(d->matcnt[j]) + 8;
    }
    *rel_dual = worst;
  }
  ticks_charge(lp_ticks(env), units);
  return 0;
}
