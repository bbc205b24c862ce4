// The proofs a simplex run leaves behind when it ends without an optimum:
// the Farkas certificate of an infeasible dual simplex answer (row
// multipliers from the row of B^-1 at the infeasible basic variable) and the
// improving direction of an unbounded answer (the entering column through
// B^-1). Both read the final basis and its factor; the solution is not
// changed.
#include <math.h>

#include "problem/lp.h"
#include "problem/lp_scale.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/binv.h"
#include "simplex/binv_space.h"
#include "simplex/spx_records.h"
#include "solution/solution.h"

namespace {

constexpr double kInfinite = 1e20;
constexpr double kZeroSum = 1e-13;
constexpr double kScalingSuspect = 1e-8;

// A work array of n doubles released on every path; the caller's when given.
struct WorkArray {
  vrnenv* env;
  double* own = nullptr;
  double* data = nullptr;
  WorkArray(vrnenv* e, double* given, int32_t n) : env(e), data(given) {
    if (data == nullptr) data = own = static_cast<double*>(
        mem_calloc(env->allocator, n > 0 ? static_cast<size_t>(n) : 1, sizeof(double)));
  }
  ~WorkArray() { mem_free_null(env->allocator, &own); }
};

int32_t position_of(const vrnlp* lp, int32_t v, detclock* ticks) {
  const int32_t m = lp->data->rows;
  const int32_t* head = lp->sol->head;
  for (int32_t k = 0; k < m; ++k) {
    if (head[k] == v) {
      ticks_charge(ticks, static_cast<uint64_t>(k + 1));
      return k;
    }
  }
  ticks_charge(ticks, static_cast<uint64_t>(m));
  return -1;
}

// y'b minus the largest y'Ax the column bounds allow, on unscaled data.
double farkas_proof(vrnenv* env, vrnlp* lp, const double* y, detclock* ticks) {
  const bool scaled = lp_is_scaled(lp);
  if (scaled) lp_unscale_matrix(lp, ticks);
  const vrnlpdata* d = lp->data;
  double p = 0.0;
  for (int32_t i = 0; i < d->rows; ++i) p += y[i] * d->rhs[i];
  bool warned = false;
  int64_t entries = 0;
  for (int32_t j = 0; j < d->icols; ++j) {
    double t = 0.0;
    const int64_t end = d->matbeg[j] + d->matcnt[j];
    for (int64_t e = d->matbeg[j]; e < end; ++e) t += y[d->matind[e]] * d->matval[e];
    entries += d->matcnt[j];
    if (fabs(t) <= kZeroSum) continue;
    const double bound = t > 0.0 ? d->ub[j] : d->lb[j];
    if (fabs(bound) >= kInfinite) {
      // A proof that leans on an infinite bound is no proof; the sum should
      // have vanished and did not, which points at the scaling.
      if (fabs(t) > kScalingSuspect && !warned) {
        chan_printf(env, env->chan_warning, "Warning in Dual Farkas: possible scaling problem\n");
        warned = true;
      }
      continue;
    }
    p -= bound * t;
  }
  if (scaled) lp_scale_matrix(lp, ticks);
  ticks_charge(ticks, static_cast<uint64_t>(2 * int64_t{d->rows} + 3 * entries +
                                            3 * int64_t{d->icols}));
  return p;
}

int farkas_of_variable(vrnenv* env, vrnlp* lp, double* y, double* proof, int32_t v) {
  detclock* ticks = lp_ticks(env);
  if (lp->sol == nullptr || lp->sol->head == nullptr) return 1265;
  const int32_t g = position_of(lp, v, ticks);
  if (g < 0) return 1265;
  const int32_t m = lp->data->rows;
  WorkArray w(env, y, m);
  if (w.data == nullptr) return 1001;
  if (int rc = binv_row(env, lp, g, w.data)) return rc;
  const vrnlpdata* d = lp->data;
  const double lower = v < d->icols ? d->lb[v] : 0.0;
  if (lower > lp->sol->xb[g]) {
    for (int32_t i = 0; i < m; ++i) w.data[i] = -w.data[i];
    ticks_charge(ticks, static_cast<uint64_t>(m));
  }
  for (int32_t i = 0; i < m; ++i) {
    if (d->sense[i] == 'L' && w.data[i] > 0.0) w.data[i] = 0.0;
    if (d->sense[i] == 'G' && w.data[i] < 0.0) w.data[i] = 0.0;
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(m));
  if (proof != nullptr) *proof = farkas_proof(env, lp, w.data, ticks);
  return 0;
}

// The direction of a nonbasic variable v through the basis: v moves by
// -delta, each basic variable by delta times its entry w_k of B^-1 a_v
// (w holds those entries on return).
int column_ray(vrnenv* env, vrnlp* lp, int32_t v, double* w, double* z, double* delta_out) {
  const vrnlpdata* d = lp->data;
  const int32_t idiv = binv_var_row(d, v);
  double delta = 1.0;
  if (v < d->cols) {
    if (int rc = binv_acol(env, lp, v, w, "VRNbinvacol")) return rc;
    double dj = 0.0;
    if (int rc = sol_get_dj(env, lp, &dj, v, v)) return rc;
    delta = dj * d->objsen < 0.0 ? -1.0 : 1.0;
  } else {
    if (int rc = binv_col(env, lp, idiv, w)) return rc;
    if (v < d->icols) {
      double pi = 0.0;
      if (int rc = sol_get_pi(env, lp, &pi, idiv, idiv)) return rc;
      delta = pi * d->objsen > 0.0 ? 1.0 : -1.0;
    } else {
      const double coef = v < d->slack_end ? d->slack_sign[v - d->icols] : 1.0;
      delta = coef > 0.0 ? -1.0 : 1.0;
    }
  }
  const int32_t n = d->cols;
  const int32_t m = d->rows;
  for (int32_t j = 0; j < n; ++j) z[j] = 0.0;
  const int32_t* head = lp->sol->head;
  for (int32_t k = 0; k < m; ++k) {
    if (head[k] < n) z[head[k]] = delta * w[k];
  }
  if (v < n) z[v] = -delta;
  *delta_out = delta;
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(m) + static_cast<uint64_t>(n));
  return 0;
}

// The basis a dual run ends with need not let its deciding column move
// without limit; a structural column is a ray only when the objective
// improves along it and its own bound and every basic variable it moves lie
// at infinity that way (the model's bounds: those in force at the end of a
// dual run may be the boxes of its phase 1; slacks lie in [0, inf),
// artificials at 0).
bool is_unbounded_ray(const vrnlp* lp, int32_t v, const double* w, double delta,
                      const double* z) {
  const vrnlpdata* d = lp->data;
  const bool scaled = lp_is_scaled(lp);
  double gain = 0.0;
  for (int32_t j = 0; j < d->cols; ++j) {
    gain += (scaled ? d->obj[j] / d->colscale_act[j] : d->obj[j]) * z[j];
  }
  if (d->objsen * gain >= -1e-9) return false;
  if (-delta > 0.0 ? d->ub[v] < kInfinite : d->lb[v] > -kInfinite) return false;
  const int32_t* head = lp->sol->head;
  for (int32_t k = 0; k < d->rows; ++k) {
    const double move = delta * w[k];
    const int32_t b = head[k];
    const double lo = b < d->icols ? d->lb[b] : 0.0;
    const double up = b < d->icols ? d->ub[b] : (b < d->slack_end ? kInfinite : 0.0);
    if (move > 1e-9 && up < kInfinite) return false;
    if (move < -1e-9 && lo > -kInfinite) return false;
  }
  return true;
}

// Tries the column both ways; z keeps the direction that is a ray.
bool column_is_ray(const vrnlp* lp, int32_t v, const double* w, double delta, double* z) {
  if (is_unbounded_ray(lp, v, w, delta, z)) return true;
  for (int32_t j = 0; j < lp->data->cols; ++j) z[j] = -z[j];
  return is_unbounded_ray(lp, v, w, -delta, z);
}

int dual_run_ray(vrnenv* env, vrnlp* lp, double* w, double* z) {
  const vrnlpdata* d = lp->data;
  const vrndualstate* ds = lp->dual;
  if (ds != nullptr && ds->ray_valid && ds->ray != nullptr) {
    // The direction the dual loop found when it proved dual infeasibility.
    const double* scale = lp_is_scaled(lp) ? d->colscale_act : nullptr;
    for (int32_t j = 0; j < d->cols; ++j) z[j] = scale != nullptr ? ds->ray[j] / scale[j] : ds->ray[j];
    ticks_charge(lp_ticks(env), (scale != nullptr ? 4 : 2) * static_cast<uint64_t>(d->cols));
    return 0;
  }
  // Otherwise a column of the final basis that moves without limit, if any.
  const int32_t first = lp->sol->deciding_var;
  double delta = 1.0;
  if (first >= 0 && first < d->cols && lp->sol->stat[first] != 1) {
    if (int rc = column_ray(env, lp, first, w, z, &delta)) return rc;
    if (column_is_ray(lp, first, w, delta, z)) return 0;
  }
  for (int32_t j = 0; j < d->cols; ++j) {
    if (j == first || lp->sol->stat[j] == 1) continue;
    if (int rc = column_ray(env, lp, j, w, z, &delta)) return rc;
    if (column_is_ray(lp, j, w, delta, z)) return 0;
  }
  for (int32_t j = 0; j < d->cols; ++j) z[j] = 0.0;
  return 1217;
}

}  // namespace

int binv_dual_farkas(vrnenv* env, vrnlp* lp, double* y, double* proof) {
  if (!lp_has_solution(lp) || lp->sol->kind != VRN_SOL_DUAL || lp->status != 3) return 1265;
  return farkas_of_variable(env, lp, y, proof, lp->sol->deciding_var);
}

int sol_dual_farkas_var(vrnenv* env, vrnlp* lp, double* y, double* proof, int32_t v) {
  return farkas_of_variable(env, lp, y, proof, v);
}

int sol_get_ray(vrnenv* env, vrnlp* lp, double* z) {
  if (!lp_has_solution(lp)) return 1217;
  if (lp->status != 2) return 1254;
  const int32_t kind = lp->sol->kind;
  if (kind != VRN_SOL_PRIMAL && kind != VRN_SOL_DUAL) return 1292;
  const int32_t n = lp->data->cols;
  for (int32_t j = 0; j < n; ++j) z[j] = 0.0;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(n));
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_basic_sol_ready(lp)) return 1217;
  const vrnlpdata* d = lp->data;
  const int32_t v = lp->sol->deciding_var;
  WorkArray w(env, nullptr, d->rows);
  if (w.data == nullptr) return 1001;
  if (kind == VRN_SOL_DUAL) return dual_run_ray(env, lp, w.data, z);
  if (v < 0 || v >= d->nvars) return 1217;
  double delta = 1.0;
  return column_ray(env, lp, v, w.data, z, &delta);
}
