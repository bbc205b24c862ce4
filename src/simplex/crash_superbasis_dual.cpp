// The dual superbasis crash: a basis chosen around a user's dual start
// that keeps the start's reduced costs where it can. Basic variables whose
// start reduced cost is kept are dual superbasics (their values sit in the
// solution's list by basis position); the duals are solved so that each of
// them has exactly that reduced cost. A primal start, when there is one,
// steers the choice of basic columns and of the bounds of nonbasic ones.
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

namespace {

constexpr double kSuperbasisDualInf = 1e20;
constexpr double kKeyHuge = 1e75;

bool taken_out_superbasis_dual(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags != nullptr && w->flags_in_use && w->flags[j] == 2;
}

int32_t range_row_superbasis_dual(const vrnlpdata* d, int32_t j) { return d->matind[d->matbeg[j]]; }

double inverse_key(double magnitude) { return magnitude < 1e-75 ? kKeyHuge : 1.0 / magnitude; }

// The start's value of column or range column j (range: its row's value).
double start_value(const vrnlp* lp, int32_t j) {
  const vrnlpdata* d = lp->data;
  return j < d->cols ? lp->start->cprim[j] : lp->start->rprim[range_row_superbasis_dual(d, j)];
}

double dual_tolerance(const vrnenv* env, const vrnlp* lp) {
  return lp->dual != nullptr ? lp->dual->tol_opt : env->params->epopt;
}

}  // namespace

void crash_dual_start_values(const vrnlp* lp, double* v, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  spx_start_reduced_costs(lp, v, ticks);
  for (int32_t j = 0; j < d->icols; ++j) {
    if (v[j] < 0.0 && !(d->ub[j] < kSuperbasisDualInf)) v[j] = 0.0;
    if (v[j] > 0.0 && !(d->lb[j] > -kSuperbasisDualInf)) v[j] = 0.0;
  }
  for (int32_t j = d->icols; j < d->slack_end; ++j) v[j] = std::max(0.0, v[j]);
  ticks_charge(
      ticks, 3 * static_cast<uint64_t>(d->icols) + static_cast<uint64_t>(d->slack_end - d->icols));
}

int crash_dual_evaluate(vrnenv* env, vrnlp* lp, int* code, double* infeas, const double* keys,
                        const double* v, double x, int mode) {
  const vrnlpdata* d = lp->data;
  vrnspxsoln* sol = lp->sol;
  const int32_t m = d->rows, c = d->cols, n = d->icols, N = d->slack_end;
  detclock* ticks = lp_ticks(env);
  const bool primal = lp_has_primal_start(lp);
  mapvec_clear(&sol->dsb, ticks);
  for (int32_t p = 0; p < m; ++p) {
    const int32_t j = sol->head[p];
    const double t = v[j];
    double key;
    if (mode == 'b') {
      key = keys[p];
    } else if (!primal) {
      key = inverse_key(fabs(t));
    } else {
      key = j < N ? keys[j] : (fabs(t) < 1e-75 ? 1.0 : 1e-13 / fabs(t));
    }
    if (!(x > key) || !(fabs(t) > 1e-8) || fabs(t) > 1e17) continue;
    const int rc = mapvec_set(env, &sol->dsb, p, t);
    if (rc != 0) {
      mapvec_clear(&sol->dsb, ticks);
      return rc;
    }
  }
  const double sigma = d->objsen;
  double* rhs = lp->work->vec;
  for (int32_t p = 0; p < m; ++p) {
    const int32_t j = sol->head[p];
    rhs[p] = lp->dual != nullptr && lp->dual->cost != nullptr && j < N ? sigma * lp->dual->cost[j]
             : j < c                                                   ? sigma * d->obj[j]
                                                                       : 0.0;
  }
  mapvec_subtract_from_dense(&sol->dsb, rhs, ticks);
  factor_btran(lp->factor, sol->pi, rhs, ticks);
  uint64_t units = 3 * static_cast<uint64_t>(m);
  for (int32_t j = 0; j < N; ++j) {
    vrnworkcol col;
    lp_get_work_column(lp, j, &col);
    double dj = j < c ? sigma * d->obj[j] : 0.0;
    for (int32_t e = 0; e < col.count; ++e) dj -= sol->pi[col.rows[e]] * col.values[e];
    sol->dj[j] = dj;
    units += 3 * static_cast<uint64_t>(col.count) + 2;
  }
  for (int32_t j = 0; j < N; ++j) sol->stat[j] = 0;
  for (int32_t p = 0; p < m; ++p) {
    const int32_t j = sol->head[p];
    sol->stat[j] = 1;
    if (j < N) sol->dj[j] = 0.0;
  }
  double sum = 0.0;
  for (int32_t j = 0; j < n; ++j) {
    if (sol->stat[j] == 1) continue;
    const double l = d->lb[j], u = d->ub[j], dj = sol->dj[j];
    const bool lo = l > -kSuperbasisDualInf, up = u < kSuperbasisDualInf;
    int32_t st;
    if (primal && lo && up) {
      const double s = start_value(lp, j);
      st = dj > 1e-10 || (!(fabs(dj) > 1e-10) && s - l < u - s) ? 0 : 2;
    } else {
      st = !lo && !up ? 3 : !lo ? 2 : !up || dj >= 0.0 ? 0 : 2;
    }
    sol->stat[j] = st;
    if (st == 2) sol->dj[j] = -dj;
    if (taken_out_superbasis_dual(lp, j)) continue;
    if (st == 3) {
      sum += fabs(sol->dj[j]);
    } else if (sol->dj[j] < 0.0) {
      sum -= sol->dj[j];
    }
  }
  for (int32_t j = n; j < N; ++j) {
    if (sol->stat[j] != 1 && sol->dj[j] < 0.0) sum -= sol->dj[j];
  }
  units += 4 * static_cast<uint64_t>(N);
  ticks_charge(ticks, units);
  *infeas = sum;
  *code = spx_dual_is_feasible(lp, ticks, dual_tolerance(env, lp)) != 0 ? 2 : 1;
  return 0;
}

namespace {

// The search of one basis: thresholds rise by 10 from a start value;
// the best one's list, duals and statuses are left in place.
int threshold_search(vrnenv* env, vrnlp* lp, const double* keys, const double* v, double rd,
                     double bd, double* best, double* best_t) {
  const bool primal = lp_has_primal_start(lp);
  double t = primal ? 0.01 : 1000.0;
  const double ceiling = primal ? 1e7 : 1e9;
  *best = kKeyHuge;
  *best_t = -kKeyHuge;
  bool last_best = false;
  int code = 1;
  double sum = 0.0;
  int64_t evaluations = 0;
  do {
    const int rc = crash_dual_evaluate(env, lp, &code, &sum, keys, v, t, 'n');
    if (rc != 0) return rc;
    ++evaluations;
    last_best = sum < *best;
    if (last_best) {
      *best = sum;
      *best_t = t;
    }
    t *= 10.0;
  } while (code == 1 && (sum > rd || sum > bd) && sum > 1e-5 && t < ceiling);
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(evaluations));
  if (last_best) return 0;
  return crash_dual_evaluate(env, lp, &code, &sum, keys, v, *best_t, 'n');
}

// Per-variable keys of the search without a primal start: the inverse of
// each variable's dual magnitude (range and slack columns also by row).
void inverse_magnitude_keys(const vrnlp* lp, double* keys) {
  const vrnlpdata* d = lp->data;
  const vrnstart* st = lp->start;
  const int32_t c = d->cols, n = d->icols, N = d->slack_end;
  const bool scaled = lp_is_scaled(lp);
  for (int32_t i = 0; i < d->rows; ++i) keys[N + i] = 0.0;
  for (int32_t j = 0; j < N; ++j) {
    if (j < n && taken_out_superbasis_dual(lp, j)) {
      keys[j] = j < c ? 0.0 : kKeyHuge;
      continue;
    }
    if (j < c) {
      keys[j] = inverse_key(fabs(st->cdual[j]) * (scaled ? d->colscale_act[j] : 1.0));
      continue;
    }
    const int32_t r = j < n ? range_row_superbasis_dual(d, j) : d->slack_row[j - n];
    const double a = j < n ? d->matval[d->matbeg[j]] : d->slack_sign[j - n];
    keys[j] = inverse_key(fabs(a * st->rdual[r]) / (scaled ? d->rowscale_act[r] : 1.0));
    keys[N + r] = keys[j];
  }
}

// Fewer than all dual superbasics: a bisection on the per-position
// threshold keeps the list short while the dual infeasibility stays near
// the best found.
int thin_list(vrnenv* env, vrnlp* lp, double* pos_keys, const double* v, double best) {
  vrnspxsoln* sol = lp->sol;
  const int32_t m = lp->data->rows;
  for (int32_t p = 0; p < m; ++p) pos_keys[p] = kKeyHuge;
  double lo = kKeyHuge, hi = 0.0;
  for (int32_t k = 0; k < sol->dsb.length; ++k) {
    const int32_t p = sol->dsb.indices[k];
    pos_keys[p] = inverse_key(fabs(v[sol->head[p]]));
    lo = std::min(lo, pos_keys[p]);
    hi = std::max(hi, pos_keys[p]);
  }
  hi += 1e-10;
  int32_t accepted = sol->dsb.length, rejected = 0;
  bool last_rejected = false;
  int code = 1;
  double sum = 0.0;
  do {
    const double h = sqrt(hi * lo);
    const int rc = crash_dual_evaluate(env, lp, &code, &sum, pos_keys, v, h, 'b');
    if (rc != 0) return rc;
    last_rejected = false;
    if (code == 2) {
      best = 0.0;
      hi = h;
      accepted = sol->dsb.length;
    } else if (sum <= 1.01 * best) {
      hi = h;
      accepted = sol->dsb.length;
    } else {
      lo = h;
      rejected = sol->dsb.length;
      last_rejected = true;
    }
  } while (hi / lo > 2.0 && rejected + 100 < accepted);
  if (!last_rejected) return 0;
  return crash_dual_evaluate(env, lp, &code, &sum, pos_keys, v, hi, 'b');
}

}  // namespace

int crash_dual_superbasic_search(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head,
                                 int32_t* initial, int32_t* final_length, double rd, double bd) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows, n = d->icols, N = d->slack_end;
  const vrnparams* par = env->params;
  detclock* ticks = lp_ticks(env);
  CrashScratch scratch(env);
  double* keys = scratch.take<double>(static_cast<int64_t>(N) + m);
  double* v = scratch.take<double>(static_cast<int64_t>(n) + m);
  if (scratch.failed()) return 1001;
  const double quality = std::max({bd, rd, par->eprhs, par->epopt});
  if (lp_has_primal_start(lp)) {
    crash_ratio_keys(lp, keys, ticks);
  } else {
    inverse_magnitude_keys(lp, keys);
  }
  crash_dual_start_values(lp, v, ticks);
  int code = 1;
  double sum = 0.0;
  int rc = crash_dual_evaluate(env, lp, &code, &sum, keys, v, kKeyHuge, 'n');
  if (rc != 0) return rc;
  *initial = lp->sol->dsb.length;
  double best = 0.0, best_t = 0.0;
  rc = threshold_search(env, lp, keys, v, rd, bd, &best, &best_t);
  if (rc != 0) return rc;
  if (best > 1.0 && best > 1e6 * rd) {
    rc = crash_slack_basis(env, lp, status, head);
    if (rc != 0) return rc;
    int32_t nreq = m;
    for (int32_t p = 0; p < m; ++p) status[head[p]] = 0;
    rc = crash_select_basis(env, lp, &nreq, head, 0, nullptr, quality, keys, keys);
    if (rc != 0) return rc;
    for (int32_t p = 0; p < m; ++p) status[head[p]] = 1;
    crash_dual_start_values(lp, v, ticks);
    rc = threshold_search(env, lp, keys, v, rd, bd, &best, &best_t);
    if (rc != 0) return rc;
  }
  if (lp->sol->dsb.length > 100) {
    rc = thin_list(env, lp, keys, v, best);
    if (rc != 0) return rc;
  }
  *final_length = lp->sol->dsb.length;
  ticks_charge(ticks, 2 * static_cast<uint64_t>(N + m));
  return 0;
}

namespace {

int dual_superbasis(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows, c = d->cols, n = d->icols, N = d->slack_end;
  const int64_t size = static_cast<int64_t>(N) + m;
  const vrnparams* par = env->params;
  detclock* ticks = lp_ticks(env);
  spx_drop_artificials(lp);
  CrashScratch scratch(env);
  const CrashLists lists = crash_take_lists(&scratch, m, size);
  if (scratch.failed()) return 1001;
  int32_t *mark = lists.mark, *req = lists.req, *opt = lists.opt;
  double *col_keys = lists.col_keys, *col_dual = lists.col_dual;
  double *row_keys = lists.row_keys, *row_dual = lists.row_dual;
  double rd = 0.0, bd = 0.0;
  crash_dual_start_residual(lp, &rd, &bd, ticks);
  const double quality = std::max({bd, rd, par->eprhs, par->epopt});
  const bool primal = lp_has_primal_start(lp);
  if (primal) {
    crash_start_keys(lp, row_keys, row_dual, col_keys, col_dual, ticks);
  } else {
    const vrnstart* st = lp->start;
    const bool scaled = lp_is_scaled(lp);
    for (int32_t i = 0; i < m; ++i) {
      row_dual[i] = fabs(st->rdual[i]) / (scaled ? d->rowscale_act[i] : 1.0);
    }
    for (int32_t j = 0; j < N; ++j) {
      if (j < n && taken_out_superbasis_dual(lp, j)) continue;
      if (j < c) {
        col_dual[j] = fabs(st->cdual[j]) * (scaled ? d->colscale_act[j] : 1.0);
      } else if (j < n) {
        const int32_t r = range_row_superbasis_dual(d, j);
        col_dual[j] =
            fabs(d->matval[d->matbeg[j]] * st->rdual[r]) / (scaled ? d->rowscale_act[r] : 1.0);
      } else {
        col_dual[j] = row_dual[d->slack_row[j - n]];
      }
    }
  }
  for (int32_t j = 0; j < N; ++j) status[j] = 0;
  const double td = std::max(1e-10, std::min({rd, bd, par->epopt, 1e-8}));
  double tp = std::max(1e-10, std::min(par->eprhs, 1e-8));
  int32_t nreq = 0, nopt = 0;
  if (primal) {
    double rp = 0.0, bp = 0.0;
    const int rc = crash_primal_start_residual(env, lp, &rp, &bp);
    if (rc != 0) return rc;
    tp = std::max(1e-10, std::min({std::max(rp, bp), par->eprhs, 1e-8}));
    crash_ratio_lists(lp, tp, td, row_keys, row_dual, col_keys, col_dual, mark, req, &nreq, opt,
                      &nopt);
  } else {
    for (int32_t j = 0; j < N; ++j) {
      if (col_dual[j] < td) opt[nopt++] = j;
    }
  }
  ticks_charge(ticks, 5 * static_cast<uint64_t>(size));
  int rc = crash_select_basis(env, lp, &nreq, req, nopt, opt, quality, row_keys, col_keys);
  if (rc != 0) return rc;
  for (int32_t p = 0; p < m; ++p) {
    head[p] = req[p];
    status[req[p]] = 1;
  }
  int32_t initial = 0, final_length = 0;
  return crash_dual_superbasic_search(env, lp, status, head, &initial, &final_length, rd, bd);
}

}  // namespace

int spx_crash_dual_superbasis(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head) {
  // The crash factors with the row singletons taken first; a basis it
  // installs keeps the mode its factorisations left, a failure puts the
  // caller's back.
  int rc = lp->factor == nullptr ? factor_select_create(env, lp) : 0;
  const int32_t mode = lp->factor != nullptr ? factor_get_triangular_mode(lp->factor) : 1;
  if (rc == 0) {
    factor_set_triangular_mode(lp->factor, 0);
    rc = dual_superbasis(env, lp, status, head);
  }
  if (rc == 0) return 0;
  if (lp->factor != nullptr) factor_set_triangular_mode(lp->factor, mode);
  // The start did not give a basis: the installation goes on without it.
  lp_start_free(env, lp);
  mapvec_clear(&lp->sol->dsb, lp_ticks(env));
  chan_printf(env, env->chan_warning, "Dual superbasis not built.\n");
  return rc;
}
