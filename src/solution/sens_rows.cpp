// Ranges of right-hand sides and of the rows' activity limits: how far one
// row datum may move while the basis stays primal feasible. One solve per
// row whose logical variable is nonbasic; a basic one needs none.
#include "params/params.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "simplex/simplex.h"
#include "simplex/spx_rows.h"
#include "solution/sens_internal.h"
#include "solution/solution_internal.h"

int sens_rhs_worker(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* low, double* high) {
  SensBasis b;
  if (int rc = sens_basis_open(env, lp, &b, 1)) return rc;
  const vrnlpdata* d = lp->data;
  for (int32_t i = begin; i <= end; ++i) {
    if (int rc = sens_solve_row(&b, i)) return rc;
    double t = 0.0;
    double u = 0.0;
    sens_ratio(&b, 1.0, &t, &u);
    // The current right-hand side always lies inside its range.
    const double lo = sens_snap(d->rhs[i] + (u < 0.0 ? u : 0.0));
    const double hi = sens_snap(d->rhs[i] + (t > 0.0 ? t : 0.0));
    const double r = sol_row_factor(d, i);
    low[i - begin] = lo < -1e19 ? -kSensNoLimit : lo * r;
    high[i - begin] = hi > 1e19 ? kSensNoLimit : hi * r;
    b.work += 8;
  }
  return 0;
}

namespace {

// Per row, the basis position of its logical (slack, range or artificial)
// column, -1 when that column is not basic.
int row_positions(const vrnlp* lp, SolArray<int32_t>& pos) {
  const vrnlpdata* d = lp->data;
  if (!pos.ok()) return 1001;
  for (int32_t i = 0; i < d->rows; ++i) pos[i] = -1;
  for (int32_t p = 0; p < d->rows; ++p) {
    const int32_t v = lp->sol->head[p];
    if (v >= d->cols) pos[spx_logical_row(lp, v)] = p;
  }
  return 0;
}

// The row's basis status as the last simplex solve left it in the start
// record (0, 1 basic, 2 range column at its upper bound); without such a
// record the same reading of the solution.
int32_t row_status(const vrnlp* lp, int32_t i, int32_t position) {
  const vrnstart* st = lp->start;
  if (st != nullptr && st->rstat != nullptr) return st->rstat[i];
  if (position >= 0) return 1;
  const vrnlpdata* d = lp->data;
  for (int32_t j = d->cols; j < d->icols; ++j) {
    if (spx_logical_row(lp, j) == i) return lp->sol->stat[j] == 2 ? 2 : 0;
  }
  return 0;
}

struct Limits {
  double lo_low, lo_high, up_low, up_high;
};

// A row whose logical column is basic at p: its activity K against its
// limits [L, U].
Limits basic_row_limits(const vrnlp* lp, int32_t i, int32_t p, double L, double U, double tol) {
  const vrnlpdata* d = lp->data;
  vrnworkcol col;
  lp_get_work_column(lp, lp->sol->head[p], &col);
  const double K = (d->rhs[i] - col.values[0] * lp->sol->xb[p]) * sol_row_factor(d, i);
  if (K < L - tol) return {K, kSensNoLimit, K, kSensNoLimit};
  if (K > U + tol) return {-kSensNoLimit, K, -kSensNoLimit, K};
  return {-kSensNoLimit, K, K, kSensNoLimit};
}

}  // namespace

int sens_row_limit_worker(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* lblower,
                          double* lbupper, double* ublower, double* ubupper) {
  const vrnlpdata* d = lp->data;
  SolArray<int32_t> pos(env, d->rows);
  if (int rc = row_positions(lp, pos)) return rc;
  SensBasis b;
  if (int rc = sens_basis_open(env, lp, &b, 1)) return rc;
  b.work += 3 * static_cast<uint64_t>(d->rows);
  const double tol = env->params->eprhs;
  for (int32_t i = begin; i <= end; ++i) {
    const double C = sol_row_factor(d, i);
    const double rhs = d->rhs[i] * C;
    const double g = d->sense[i] == 'R' ? sol_range_value(d, i) : 0.0;
    // The row's activity limits in the user's terms; a negative range value
    // puts the range below the right-hand side.
    const double row_lo = d->sense[i] == 'L' ? -kSensNoLimit : rhs + (g < 0.0 ? g : 0.0);
    const double row_hi = d->sense[i] == 'G' ? kSensNoLimit : rhs + (g > 0.0 ? g : 0.0);
    const int32_t status = row_status(lp, i, pos[i]);
    Limits out{};
    // A row the start record calls basic whose logical column is not in the
    // header (the record is older than the basis) is ranged by its solve.
    if (status == 1 && pos[i] >= 0) {
      out = basic_row_limits(lp, i, pos[i], row_lo, row_hi, tol);
    } else {
      if (int rc = sens_solve_row(&b, i)) return rc;
      double t = 0.0;
      double u = 0.0;
      sens_ratio(&b, 1.0, &t, &u);
      // A ranged row nonbasic at status 0 sits at its lower limit.
      const double base = d->sense[i] == 'R' ? (status == 0 ? row_lo : row_hi) : rhs;
      const double low = u > -kSensNoLimit ? base + C * u : -kSensNoLimit;
      const double high = t < kSensNoLimit ? base + C * t : kSensNoLimit;
      switch (d->sense[i]) {
        case 'L':
          out = {-kSensNoLimit, rhs, low, high};
          break;
        case 'G':
          out = {low, high, rhs, kSensNoLimit};
          break;
        case 'E':
          out = status == 0 ? Limits{low, rhs, rhs, kSensNoLimit}
                            : Limits{-kSensNoLimit, rhs, rhs, high};
          break;
        default: {
          const double capped_high = high < row_hi ? high : row_hi;
          const double raised_low = low > row_lo ? low : row_lo;
          out = status == 0 ? Limits{low, capped_high, raised_low, kSensNoLimit}
                            : Limits{-kSensNoLimit, capped_high, raised_low, high};
          break;
        }
      }
    }
    lblower[i - begin] = out.lo_low;
    lbupper[i - begin] = out.lo_high;
    ublower[i - begin] = out.up_low;
    ubupper[i - begin] = out.up_high;
    b.work += 10;
  }
  return 0;
}
