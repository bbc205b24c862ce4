// The check an unbounded or infeasible simplex answer passes before it is
// reported: the ray the interface would hand out (VRNgetray) must be an
// improving ray of the user's model, the Farkas multipliers of a dual run
// (VRNdualfarkas) must prove the user's model infeasible, both judged on the
// unscaled data with tolerances relative to the terms summed. A verdict
// reached on scaled data with drifted reduced costs or stale bounds fails
// here instead of reaching the user.
#include <math.h>

#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_scale.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/binv.h"
#include "simplex/spx_driver.h"
#include "simplex/spx_records.h"

namespace {

constexpr double kVerdictInfinite = 1e20;
// Relative size of a residual that counts as zero, and of a proof's margin.
constexpr double kVerdictRelTol = 1e-9;
// A primal infeasibility this many feasibility tolerances wide is clear.
constexpr double kVerdictClearMiss = 1000.0;

// The model data unscaled for the life of the guard.
struct VerdictUnscaled {
  vrnlp* lp;
  detclock* ticks;
  bool scaled;
  VerdictUnscaled(vrnlp* l, detclock* t) : lp(l), ticks(t), scaled(lp_is_scaled(l)) {
    if (scaled) lp_unscale_matrix(lp, ticks);
  }
  ~VerdictUnscaled() {
    if (scaled) lp_scale_matrix(lp, ticks);
  }
};

// A work array of n doubles released on every path.
struct VerdictArray {
  vrnenv* env;
  double* data;
  VerdictArray(vrnenv* e, int32_t n)
      : env(e),
        data(static_cast<double*>(
            mem_calloc(e->allocator, n > 0 ? static_cast<size_t>(n) : 1, sizeof(double)))) {}
  ~VerdictArray() { mem_free_null(env->allocator, reinterpret_cast<void**>(&data)); }
};

// The row's interval [lo, hi] in the user's terms.
void verdict_row_bounds(const vrnlpdata* d, int32_t i, double* lo, double* hi) {
  const double r = d->rhs[i];
  *lo = -kVerdictInfinite;
  *hi = kVerdictInfinite;
  switch (d->sense[i]) {
    case 'L': *hi = r; break;
    case 'G': *lo = r; break;
    case 'E': *lo = *hi = r; break;
    default: {
      const double g = d->rngval != nullptr ? d->rngval[i] : 0.0;
      *lo = g >= 0.0 ? r : r + g;
      *hi = g >= 0.0 ? r + g : r;
    }
  }
}

// z improves the objective, keeps every row within its sense (A z on the
// side each finite row bound allows) and every finite bound.
bool verdict_ray_holds(vrnenv* env, vrnlp* lp, const double* z) {
  detclock* ticks = lp_ticks(env);
  const VerdictUnscaled unscaled(lp, ticks);
  const vrnlpdata* d = lp->data;
  VerdictArray act(env, d->rows), size(env, d->rows);
  if (act.data == nullptr || size.data == nullptr) return false;
  double gain = 0.0, gain_size = 0.0, largest = 0.0;
  int64_t entries = 0;
  bool ok = true;
  for (int32_t j = 0; j < d->cols; ++j) {
    const double v = z[j];
    if (!isfinite(v)) return false;
    largest = fmax(largest, fabs(v));
    if (v == 0.0) continue;
    const int64_t end = d->matbeg[j] + d->matcnt[j];
    for (int64_t e = d->matbeg[j]; e < end; ++e) {
      act.data[d->matind[e]] += d->matval[e] * v;
      size.data[d->matind[e]] += fabs(d->matval[e] * v);
    }
    entries += d->matcnt[j];
    gain += d->objsen * d->obj[j] * v;
    gain_size += fabs(d->obj[j] * v);
  }
  const double tiny = kVerdictRelTol * largest;
  for (int32_t j = 0; j < d->cols && ok; ++j) {
    if (d->lb[j] > -kVerdictInfinite && z[j] < -tiny) ok = false;
    if (d->ub[j] < kVerdictInfinite && z[j] > tiny) ok = false;
  }
  for (int32_t i = 0; i < d->rows && ok; ++i) {
    double lo, hi;
    verdict_row_bounds(d, i, &lo, &hi);
    const double slack = kVerdictRelTol * size.data[i];
    if (lo > -kVerdictInfinite && act.data[i] < -slack) ok = false;
    if (hi < kVerdictInfinite && act.data[i] > slack) ok = false;
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(entries) + 4 * static_cast<uint64_t>(d->cols) +
                          3 * static_cast<uint64_t>(d->rows));
  return ok && largest > 0.0 && gain < -kVerdictRelTol * gain_size && gain < 0.0;
}

// y proves infeasibility: y_i > 0 only on rows with a finite lower side,
// y_i < 0 only with a finite upper side, and the rows' least y'Ax exceeds
// the most the column bounds allow, by a margin relative to the terms.
bool verdict_farkas_holds(vrnenv* env, vrnlp* lp, const double* y) {
  detclock* ticks = lp_ticks(env);
  const VerdictUnscaled unscaled(lp, ticks);
  const vrnlpdata* d = lp->data;
  double rows = 0.0, terms = 0.0;
  for (int32_t i = 0; i < d->rows; ++i) {
    if (!isfinite(y[i])) return false;
    if (y[i] == 0.0) continue;
    double lo, hi;
    verdict_row_bounds(d, i, &lo, &hi);
    const double side = y[i] > 0.0 ? lo : hi;
    if (!(fabs(side) < kVerdictInfinite)) return false;
    rows += y[i] * side;
    terms += fabs(y[i] * side);
  }
  double largest_y = 0.0;
  for (int32_t i = 0; i < d->rows; ++i) largest_y = fmax(largest_y, fabs(y[i]));
  double box = 0.0;
  int64_t entries = 0;
  for (int32_t j = 0; j < d->cols; ++j) {
    double t = 0.0, t_size = 0.0, largest_a = 0.0;
    const int64_t end = d->matbeg[j] + d->matcnt[j];
    for (int64_t e = d->matbeg[j]; e < end; ++e) {
      t += y[d->matind[e]] * d->matval[e];
      t_size += fabs(y[d->matind[e]] * d->matval[e]);
      largest_a = fmax(largest_a, fabs(d->matval[e]));
    }
    entries += d->matcnt[j];
    // A sum that vanishes up to rounding, measured against the multipliers
    // as a whole (entries of y far below its largest are rounding too).
    if (fabs(t) <= kVerdictRelTol * fmax(t_size, largest_y * largest_a)) continue;
    const double bound = t > 0.0 ? d->ub[j] : d->lb[j];
    if (!(fabs(bound) < kVerdictInfinite)) return false;
    box += t * bound;
    terms += fabs(t * bound);
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(entries) + 3 * static_cast<uint64_t>(d->cols) +
                          3 * static_cast<uint64_t>(d->rows));
  return rows - box > kVerdictRelTol * (1.0 + terms);
}

}  // namespace

int spx_verdict_holds(vrnenv* env, vrnlp* lp) {
  if (lp->sol == nullptr || (lp->status != 2 && lp->status != 3)) return 1;
  // Contradictory bounds prove infeasibility without a basis.
  if (!lp_has_solution(lp)) return 1;
  const vrnlpdata* d = lp->data;
  if (lp->status == 2) {
    VerdictArray z(env, d->cols);
    if (z.data == nullptr) return 1;  // no room to check: the verdict stands
    if (sol_get_ray(env, lp, z.data) != 0) return 0;
    return verdict_ray_holds(env, lp, z.data) ? 1 : 0;
  }
  // An infeasible answer of the primal simplex carries no multipliers. One
  // whose final basis misses feasibility clearly stands; one that misses it
  // by little more than the tolerance (a phase 1 ended on rounding, scaled
  // violations grown by unscaling) waits for a dual run to prove it.
  if (lp->sol->kind != VRN_SOL_DUAL) {
    const double clear = kVerdictClearMiss * env->params->eprhs;
    return lp->sol->infeas[0] > clear && lp->sol->infeas[1] > clear ? 1 : 0;
  }
  VerdictArray y(env, d->rows);
  if (y.data == nullptr) return 1;
  double proof = 0.0;
  if (binv_dual_farkas(env, lp, y.data, &proof) != 0) return 0;
  return verdict_farkas_holds(env, lp, y.data) ? 1 : 0;
}
