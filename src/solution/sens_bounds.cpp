// Ranges of the columns' bounds: how far a column's lower or upper bound may
// move while the basis stays primal feasible. A basic column's bounds bind
// nothing until they pass its value; a nonbasic column at a bound moves the
// basic variables along B^-1 a_j, so one solve serves both ends of that
// bound's range, and a pair not asked for needs no solve.
#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "solution/sens_internal.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

namespace {

struct Range {
  double low, high;
};

// An internal bound value in the user's terms; infinite ends stay infinite.
double user_end(double v, double factor) {
  if (v <= -kSensNoLimit) return -kSensNoLimit;
  if (v >= kSensNoLimit) return kSensNoLimit;
  return v / factor;
}

// The steps of a bound of column j: *t up, *u down, each 0 when it points
// the wrong way or vanishes.
int bound_steps(SensBasis* b, int32_t j, double* t, double* u) {
  if (int rc = sens_solve_column(b, j)) return rc;
  sens_ratio(b, -1.0, t, u);
  if (*t < 1e-10) *t = 0.0;
  if (*u > -1e-10) *u = 0.0;
  return 0;
}

Range around(double base, double t, double u) {
  return {u < -1e19 ? -kSensNoLimit : base + u, t > 1e19 ? kSensNoLimit : base + t};
}

// A lower bound's range ends at the upper bound; an upper bound's starts at
// the lower bound.
void cap_high(Range* r, double ub) {
  if (ub < kSensNoLimit && ub < r->high) r->high = ub;
}
void raise_low(Range* r, double lb) {
  if (lb > -kSensNoLimit && lb > r->low) r->low = lb;
}

}  // namespace

int sens_bound_worker(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* lblower,
                      double* lbupper, double* ublower, double* ubupper) {
  const vrnlpdata* d = lp->data;
  const bool want_lower = lblower != nullptr && lbupper != nullptr;
  const bool want_upper = ublower != nullptr && ubupper != nullptr;
  SolArray<double> x(env, d->cols);
  if (!x.ok()) return 1001;
  if (int rc = sol_get_x(env, lp, x.data(), 0, d->cols - 1)) return rc;
  SensBasis b;
  if (int rc = sens_basis_open(env, lp, &b, d->rows)) return rc;
  const bool feasible = lp->sol->primal_feasible == 1;
  for (int32_t j = 0; j < d->cols; ++j) {
    x[j] *= sol_col_factor(d, j);
    if (feasible) {
      if (x[j] < d->lb[j]) {
        x[j] = d->lb[j];
      } else if (x[j] > d->ub[j]) {
        x[j] = d->ub[j];
      }
    }
  }
  b.work += 3 * static_cast<uint64_t>(d->cols);
  const double tol = env->params->eprhs;
  for (int32_t j = begin; j <= end; ++j) {
    const double lb = d->lb[j];
    const double ub = d->ub[j];
    const double xj = x[j];
    Range lower{-kSensNoLimit, kSensNoLimit};
    Range upper{-kSensNoLimit, kSensNoLimit};
    double t = 0.0;
    double u = 0.0;
    switch (lp->sol->stat[j]) {
      case 1:
        lower = xj < lb - tol ? Range{xj, kSensNoLimit} : Range{-kSensNoLimit, xj};
        cap_high(&lower, ub);
        upper = xj > ub + tol ? Range{-kSensNoLimit, xj} : Range{xj, kSensNoLimit};
        raise_low(&upper, lb);
        break;
      case 0:
        upper = {lb, kSensNoLimit};
        if (want_lower) {
          if (int rc = bound_steps(&b, j, &t, &u)) return rc;
          lower = around(lb, t, u);
          cap_high(&lower, ub);
        }
        break;
      case 2:
        lower = {-kSensNoLimit, ub};
        if (want_upper) {
          if (int rc = bound_steps(&b, j, &t, &u)) return rc;
          upper = around(ub, t, u);
          raise_low(&upper, lb);
        }
        break;
      case 3:
        if (int rc = bound_steps(&b, j, &t, &u)) return rc;
        lower = {-kSensNoLimit, around(xj, t, u).high};
        upper = {around(xj, t, u).low, kSensNoLimit};
        cap_high(&lower, ub);
        raise_low(&upper, lb);
        break;
      default:
        chan_printf(env, env->chan_error, err_message_text(env, 1253), static_cast<long long>(j));
        return -1253;
    }
    const double o = sol_col_factor(d, j);
    if (want_lower) {
      lblower[j - begin] = user_end(lower.low, o);
      lbupper[j - begin] = user_end(lower.high, o);
    }
    if (want_upper) {
      ublower[j - begin] = user_end(upper.low, o);
      ubupper[j - begin] = user_end(upper.high, o);
    }
    b.work += 8;
  }
  return 0;
}
