// The primal superbasis crash: a basis chosen around a user's primal start
// so that the first basic solution reproduces the start as closely as the
// basis allows. Variables away from their bounds are asked into the basis;
// those left out stay at their start values as superbasics. A dual start,
// when there is one, steers the choice by the ratio of distance to reduced
// cost.
#include <math.h>

#include <algorithm>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/ticks.h"
#include "simplex/crash.h"
#include "simplex/simplex.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_records.h"
#include "solution/solution.h"

namespace {

constexpr double kCrashSuperbasisInf = 1e20;

bool taken_out_crash_superbasis(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags != nullptr && w->flags_in_use && w->flags[j] == 2;
}

int32_t range_row(const vrnlpdata* d, int32_t j) { return d->matind[d->matbeg[j]]; }

// Start value and bounds of variable j < N (range and slack columns take
// the row value of their row).
struct StartVar {
  double x, l, u;
  int32_t row;  // -1 for a problem column
};

StartVar start_var(const vrnlp* lp, int32_t j) {
  const vrnlpdata* d = lp->data;
  const vrnstart* st = lp->start;
  if (j < d->cols) return {st->cprim[j], d->lb[j], d->ub[j], -1};
  if (j < d->icols) {
    const int32_t r = range_row(d, j);
    return {st->rprim[r], d->lb[j], d->ub[j], r};
  }
  const int32_t r = d->slack_row[j - d->icols];
  return {st->rprim[r], 0.0, kLpInfBound, r};
}

double distance(const StartVar& v) {
  if (v.l <= -kCrashSuperbasisInf && v.u >= kCrashSuperbasisInf) return 1e20;
  return fabs(std::min(v.x - v.l, v.u - v.x));
}

// Dual magnitude of variable j < N in the dual start.
double dual_magnitude(const vrnlp* lp, int32_t j) {
  const vrnlpdata* d = lp->data;
  const vrnstart* st = lp->start;
  if (j < d->cols) return fabs(st->cdual[j]);
  if (j < d->icols) return fabs(d->matval[d->matbeg[j]] * st->rdual[range_row(d, j)]);
  return fabs(st->rdual[d->slack_row[j - d->icols]]);
}

// Scaled-space factor of a variable's distance (the dual magnitude takes
// its inverse).
double distance_scale(const vrnlp* lp, int32_t j) {
  if (!lp_is_scaled(lp)) return 1.0;
  const vrnlpdata* d = lp->data;
  if (j < d->cols) return 1.0 / d->colscale_act[j];
  if (j < d->icols) return d->rowscale_act[range_row(d, j)];
  return d->rowscale_act[d->slack_row[j - d->icols]];
}

int64_t live_entries(const vrnlp* lp) {
  int64_t e = 0;
  for (int32_t j = 0; j < lp->data->icols; ++j) {
    if (!taken_out_crash_superbasis(lp, j)) e += lp->data->matcnt[j];
  }
  return e;
}

}  // namespace

int crash_primal_start_residual(vrnenv* env, vrnlp* lp, double* residual, double* bound_infeas) {
  const vrnlpdata* d = lp->data;
  const vrnstart* st = lp->start;
  const int32_t m = d->rows, c = d->cols, n = d->icols;
  CrashScratch scratch(env);
  double* r = scratch.take<double>(m);
  if (scratch.failed()) return 1001;
  double infeas = 0.0;
  for (int32_t i = 0; i < m; ++i) {
    r[i] = d->rhs[i];
    if (d->sense[i] == 'G') r[i] += st->rprim[i];
    if (d->sense[i] == 'L') r[i] -= st->rprim[i];
    if (d->sense[i] != 'R' && d->sense[i] != 'E' && st->rprim[i] < 0.0) infeas -= st->rprim[i];
  }
  for (int32_t j = 0; j < n; ++j) {
    if (taken_out_crash_superbasis(lp, j)) continue;
    const StartVar v = start_var(lp, j);
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
      r[d->matind[p]] -= v.x * d->matval[p];
    }
    if (v.x < v.l)
      infeas += v.l - v.x;
    else if (v.x > v.u)
      infeas += v.x - v.u;
  }
  double sum = 0.0;
  for (int32_t i = 0; i < m; ++i) sum += fabs(r[i]);
  *residual = sum;
  *bound_infeas = infeas;
  ticks_charge(lp_ticks(env), 3 * static_cast<uint64_t>(n + c) + 4 * static_cast<uint64_t>(n - c) +
                                  7 * static_cast<uint64_t>(m) +
                                  3 * static_cast<uint64_t>(live_entries(lp)));
  return 0;
}

void crash_dual_start_residual(const vrnlp* lp, double* residual, double* sign_infeas,
                               detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const vrnstart* st = lp->start;
  const int32_t c = d->cols, n = d->icols, N = d->slack_end;
  double res = 0.0, sign = 0.0;
  auto wrong_sign = [](double l, double u, double dj) {
    const bool lo = l > -kCrashSuperbasisInf, up = u < kCrashSuperbasisInf;
    if (lo && !up) return dj < 0.0 ? -dj : 0.0;
    if (!lo && up) return dj > 0.0 ? dj : 0.0;
    if (!lo && !up) return fabs(dj);
    return 0.0;
  };
  for (int32_t j = 0; j < n; ++j) {
    if (taken_out_crash_superbasis(lp, j)) continue;
    if (j < c) {
      double r = st->cdual[j] - d->objsen * d->obj[j];
      for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
        r += st->rdual[d->matind[p]] * d->matval[p];
      }
      res += fabs(r);
      sign += wrong_sign(d->lb[j], d->ub[j], st->cdual[j]);
    } else {
      const int64_t p = d->matbeg[j];
      sign += wrong_sign(d->lb[j], d->ub[j], -d->matval[p] * st->rdual[d->matind[p]]);
    }
  }
  for (int32_t j = n; j < N; ++j) {
    vrnworkcol col;
    lp_get_work_column(const_cast<vrnlp*>(lp), j, &col);
    const double v = col.count > 0 ? -col.values[0] * st->rdual[col.rows[0]] : 0.0;
    if (v < 0.0) sign -= v;
  }
  *residual = res;
  *sign_infeas = sign;
  ticks_charge(ticks,
               3 * static_cast<uint64_t>(c + N) + 3 * static_cast<uint64_t>(live_entries(lp)));
}

void crash_start_keys(const vrnlp* lp, double* row_keys, double* row_dual, double* col_keys,
                      double* col_dual, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const vrnstart* st = lp->start;
  const bool dual = lp_has_dual_start(lp);
  const bool scaled = lp_is_scaled(lp);
  for (int32_t i = 0; i < d->rows; ++i) {
    const double rs = scaled ? d->rowscale_act[i] : 1.0;
    row_keys[i] = fabs(st->rprim[i]) * rs;
    row_dual[i] = dual ? fabs(st->rdual[i]) / rs : 0.0;
  }
  for (int32_t j = 0; j < d->slack_end; ++j) {
    if (j < d->icols && taken_out_crash_superbasis(lp, j)) {
      col_keys[j] = col_dual[j] = 0.0;
    } else if (j >= d->icols) {
      const int32_t r = d->slack_row[j - d->icols];
      col_keys[j] = row_keys[r];
      col_dual[j] = row_dual[r];
    } else {
      const double s = distance_scale(lp, j);
      col_keys[j] = distance(start_var(lp, j)) * s;
      col_dual[j] = dual ? dual_magnitude(lp, j) / s : 0.0;
    }
  }
  ticks_charge(ticks, 7 * static_cast<uint64_t>(d->slack_end) + 2 * static_cast<uint64_t>(d->rows));
}

void crash_ratio_keys(const vrnlp* lp, double* keys, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  for (int32_t j = 0; j < d->slack_end; ++j) {
    if (j < d->icols && taken_out_crash_superbasis(lp, j)) {
      keys[j] = 0.0;
      continue;
    }
    const double s = distance_scale(lp, j);
    const double dist = (j < d->icols ? distance(start_var(lp, j)) : fabs(start_var(lp, j).x)) * s;
    const double g = dual_magnitude(lp, j) / s;
    keys[j] = dist == 0.0 ? 0.0 : g == 0.0 ? 1e75 : dist / g;
  }
  ticks_charge(ticks, 4 * static_cast<uint64_t>(d->slack_end));
}

int crash_primal_evaluate(vrnenv* env, vrnlp* lp, int* code, double* infeas, const double* keys,
                          double t) {
  const vrnlpdata* d = lp->data;
  vrnspxsoln* sol = lp->sol;
  int32_t* status = sol->stat;
  detclock* ticks = lp_ticks(env);
  const double f = lp->primal != nullptr ? lp->primal->tol_feas : env->params->eprhs;
  for (int32_t j = 0; j < d->slack_end; ++j) {
    if (status[j] == 1) continue;
    if (j < d->icols && taken_out_crash_superbasis(lp, j)) {
      status[j] = 0;
      continue;
    }
    const StartVar v = start_var(lp, j);
    if (j >= d->icols) {
      status[j] = keys[j] > t && v.x > f ? 3 : 0;
      continue;
    }
    const bool lo = v.l > -kCrashSuperbasisInf, up = v.u < kCrashSuperbasisInf;
    const bool near_lower = v.x - v.l < v.u - v.x;
    const double dist = near_lower ? (lo ? v.x - v.l : fabs(v.x)) : (up ? v.u - v.x : fabs(v.x));
    if ((!lo && !up) || (keys[j] > t && dist > f)) {
      status[j] = 3;
    } else {
      status[j] = !up || (lo && near_lower) ? 0 : 2;
    }
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(d->icols) +
                          2 * static_cast<uint64_t>(d->slack_end - d->icols));
  const int rc = crash_record_superbasics(env, lp);
  if (rc != 0) return rc;
  spx_compute_xb_rhs(lp, lp->work->vec, ticks);
  factor_ftran(lp->factor, sol->xb, lp->work->vec, ticks);
  *code = spx_primal_is_feasible(f, lp, ticks) != 0 ? 2 : 1;
  *infeas = spx_primal_infeas_sum(lp, 1, 1, ticks);
  return 0;
}

void crash_ratio_lists(const vrnlp* lp, double tp, double td, double* row_keys,
                       const double* row_dual, double* col_keys, const double* col_dual,
                       int32_t* mark, int32_t* req, int32_t* nreq, int32_t* opt, int32_t* nopt) {
  const int32_t m = lp->data->rows, N = lp->data->slack_end;
  for (int32_t j = 0; j < N; ++j) {
    const double dist = col_keys[j];
    col_keys[j] = (dist + tp) / (col_dual[j] + td);
    if (dist > tp && col_keys[j] > 1.5) {
      mark[j] = 1;
      req[(*nreq)++] = j;
    }
  }
  for (int32_t i = 0; i < m; ++i) row_keys[i] = (row_keys[i] + tp) / (row_dual[i] + td);
  for (int32_t j = 0; j < N; ++j) {
    if (mark[j] == 0 && col_keys[j] > 1.5) opt[(*nopt)++] = j;
  }
}

// The slack basis (artificials for rows without a slack), factored.
int crash_slack_basis(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head) {
  const vrnlpdata* d = lp->data;
  for (int32_t j = 0; j < d->slack_end; ++j) status[j] = 0;
  spx_drop_artificials(lp);
  int32_t next = d->icols;
  for (int32_t i = 0; i < d->rows; ++i) {
    head[i] = d->sense[i] == 'L' || d->sense[i] == 'G' ? next++ : spx_add_artificial(lp, i);
  }
  vrnspxwork* w = lp->work;
  const int rc = factor_lu(env, lp, &w->markowitz, 1, nullptr, w->tiny);
  if (rc != 0) return rc;
  for (int32_t i = 0; i < d->rows; ++i) status[head[i]] = 1;
  ticks_charge(lp_ticks(env),
               static_cast<uint64_t>(d->slack_end) + 5 * static_cast<uint64_t>(d->rows));
  return 0;
}

namespace {

// The threshold search over the superbasic keys: the best threshold's
// statuses, list and basic values are left in place.
int threshold_search(vrnenv* env, vrnlp* lp, const double* keys, bool dual, double rp, double bp,
                     double* best) {
  double t = dual ? 100.0 : 1e-4;
  double best_t = 1e75;
  *best = 1e75;
  bool last_best = false;
  int code = 1;
  double sum = 0.0;
  int64_t evaluations = 0;
  do {
    const int rc = crash_primal_evaluate(env, lp, &code, &sum, keys, t);
    if (rc != 0) return rc;
    ++evaluations;
    last_best = sum < *best;
    if (last_best) {
      *best = sum;
      best_t = t;
    }
    t /= 10.0;
  } while (code == 1 && (sum > rp || sum > bp) && sum > 0.001 && t > 1e-6);
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(evaluations));
  if (last_best) return 0;
  return crash_primal_evaluate(env, lp, &code, &sum, keys, best_t) != 0 ? 9001 : 0;
}

int primal_superbasis(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows, N = d->slack_end;
  const int64_t size = static_cast<int64_t>(N) + m;
  detclock* ticks = lp_ticks(env);
  const vrnparams* par = env->params;
  CrashScratch scratch(env);
  const CrashLists lists = crash_take_lists(&scratch, m, size);
  if (scratch.failed()) return 1001;
  int32_t *mark = lists.mark, *req = lists.req, *opt = lists.opt;
  double *col_keys = lists.col_keys, *col_dual = lists.col_dual;
  double *row_keys = lists.row_keys, *row_dual = lists.row_dual;
  double rp = 0.0, bp = 0.0;
  int rc = crash_primal_start_residual(env, lp, &rp, &bp);
  if (rc != 0) return rc;
  const double quality = std::max({bp, rp, par->eprhs, par->epopt});
  spx_drop_artificials(lp);
  const bool dual = lp_has_dual_start(lp);
  crash_start_keys(lp, row_keys, row_dual, col_keys, col_dual, ticks);
  for (int32_t j = 0; j < N; ++j) status[j] = 0;
  const double tp = std::max(1e-10, std::min({rp, bp, par->eprhs, 1e-8}));
  double td = std::max(1e-10, std::min(par->epopt, 1e-8));
  int32_t nreq = 0, nopt = 0;
  if (dual) {
    double rd = 0.0, bd = 0.0;
    crash_dual_start_residual(lp, &rd, &bd, ticks);
    td = std::max(1e-10, std::min({std::max(rd, bd), par->epopt, 1e-8}));
    crash_ratio_lists(lp, tp, td, row_keys, row_dual, col_keys, col_dual, mark, req, &nreq, opt,
                      &nopt);
  } else {
    for (int32_t j = 0; j < N; ++j) {
      if (col_keys[j] > tp) req[nreq++] = j;
    }
  }
  ticks_charge(ticks, 5 * static_cast<uint64_t>(size));
  rc = crash_select_basis(env, lp, &nreq, req, nopt, opt, quality, row_keys, col_keys);
  if (rc != 0) return rc;
  for (int32_t p = 0; p < m; ++p) {
    head[p] = req[p];
    status[req[p]] = 1;
  }
  double* sb_keys = scratch.take<double>(size);
  if (scratch.failed()) return 1001;
  if (dual) {
    crash_ratio_keys(lp, sb_keys, ticks);
  } else {
    for (int32_t j = 0; j < N; ++j) {
      if (j < d->icols && taken_out_crash_superbasis(lp, j)) continue;
      const StartVar v = start_var(lp, j);
      if (j >= d->icols) {
        sb_keys[j] = fabs(v.x) * distance_scale(lp, j);
        continue;
      }
      const bool free = v.l <= -kCrashSuperbasisInf && v.u >= kCrashSuperbasisInf;
      const double key =
          free ? fabs(v.x)
               : (fabs(v.l - v.x) < fabs(v.u - v.x) ? fabs(v.x - v.l) : fabs(v.u - v.x));
      sb_keys[j] = key * (lp_is_scaled(lp) && j < d->cols ? 1.0 / d->colscale_act[j] : 1.0);
    }
  }
  rc = crash_primal_start_residual(env, lp, &rp, &bp);
  if (rc != 0) return rc;
  double best = 0.0;
  rc = threshold_search(env, lp, sb_keys, dual, rp, bp, &best);
  if (rc != 0) return rc;
  if (best > 1.0 && best > 1e6 * rp) {
    rc = crash_slack_basis(env, lp, status, head);
    if (rc == 0) rc = threshold_search(env, lp, sb_keys, dual, rp, bp, &best);
    if (rc != 0) return rc;
  }
  if (lp->sol->psb.length > 0 && lp->primal != nullptr) {
    shift_superbasics_to_bounds(&lp->primal->perturb, lp, ticks);
  }
  return 0;
}

}  // namespace

int spx_crash_primal_superbasis(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head) {
  // The crash factors with the row singletons taken first; a basis it
  // installs keeps the mode its factorisations left, a failure puts the
  // caller's back.
  int rc = lp->factor == nullptr ? factor_select_create(env, lp) : 0;
  const int32_t mode = lp->factor != nullptr ? factor_get_triangular_mode(lp->factor) : 1;
  if (rc == 0) {
    factor_set_triangular_mode(lp->factor, 0);
    rc = primal_superbasis(env, lp, status, head);
  }
  if (rc == 0) return 0;
  if (lp->factor != nullptr) factor_set_triangular_mode(lp->factor, mode);
  // The start did not give a basis: the installation goes on without it.
  lp_start_free(env, lp);
  mapvec_clear(&lp->sol->psb, lp_ticks(env));
  chan_printf(env, env->chan_warning, "Primal superbasis not built.\n");
  return rc;
}
