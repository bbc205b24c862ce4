// The basic-bound table, the solves and the ratio test the ranging
// routines share.
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "simplex/spx_dispatch.h"
#include "solution/sens_internal.h"

namespace {

// Limits of a basic variable in a basis that is not primal feasible: it
// stays on the side of the bound it violates, so that the ranges describe
// how far the datum may move before the infeasibility pattern changes.
void infeasible_limits(const vrnlpdata* d, int32_t v, double x, double* lo, double* hi) {
  *lo = -kSensNoLimit;
  *hi = kSensNoLimit;
  if (v < d->icols) {
    if (x < d->lb[v]) {
      *hi = d->lb[v];
    } else if (x > d->ub[v]) {
      *lo = d->ub[v];
    } else {
      *lo = d->lb[v];
      *hi = d->ub[v];
    }
  } else if (v >= d->slack_end) {
    if (x < -1e-10) {
      *hi = 0.0;
    } else if (x > 1e-10) {
      *lo = 0.0;
    } else {
      *lo = 0.0;
      *hi = 0.0;
    }
  } else if (x < 0.0) {
    *hi = 0.0;
  } else {
    *lo = 0.0;
  }
}

}  // namespace

SensBasis::~SensBasis() {
  if (env == nullptr) return;
  mem_free_null(env->allocator, &lower);
  mem_free_null(env->allocator, &upper);
  svec_free(env, &rhs);
  idxvec_free(env, &y);
  ticks_charge(lp_ticks(env), work);
}

int sens_basis_open(vrnenv* env, vrnlp* lp, SensBasis* b, int32_t rhs_capacity) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  b->env = env;
  b->lp = lp;
  b->m = d->rows;
  const size_t slots = d->rows > 0 ? static_cast<size_t>(d->rows) : 1;
  b->lower = static_cast<double*>(mem_calloc(env->allocator, slots, sizeof(double)));
  b->upper = static_cast<double*>(mem_calloc(env->allocator, slots, sizeof(double)));
  if (b->lower == nullptr || b->upper == nullptr) return 1001;
  if (svec_alloc(env, &b->rhs, rhs_capacity > 0 ? rhs_capacity : 1) != 0) return 1001;
  if (idxvec_alloc(env, &b->y, d->rows) != 0) return 1001;
  const bool feasible = s->primal_feasible == 1;
  for (int32_t p = 0; p < d->rows; ++p) {
    const int32_t v = s->head[p];
    if (!feasible) {
      infeasible_limits(d, v, s->xb[p], &b->lower[p], &b->upper[p]);
    } else if (v < d->icols) {
      b->lower[p] = d->lb[v];
      b->upper[p] = d->ub[v];
    } else if (v < d->slack_end) {
      b->lower[p] = 0.0;
      b->upper[p] = kSensNoLimit;
    } else {
      b->lower[p] = 0.0;
      b->upper[p] = 0.0;
    }
  }
  b->work += 3 * static_cast<uint64_t>(d->rows);
  return 0;
}

namespace {

int solve_rhs(SensBasis* b) {
  vrnidxvec& y = b->y;
  if (y.count < 0) {
    for (int32_t p = 0; p < y.dimension; ++p) y.values[p] = 0.0;
    y.count = 0;
    b->work += static_cast<uint64_t>(y.dimension);
  } else {
    idxvec_clear(&y, lp_ticks(b->env));
  }
  return spx_ftran_sparse(b->lp, &y, &b->rhs, lp_ticks(b->env));
}

}  // namespace

int sens_solve_row(SensBasis* b, int32_t row) {
  svec_set_unit(&b->rhs, row);
  return solve_rhs(b);
}

int sens_solve_column(SensBasis* b, int32_t j) {
  vrnworkcol col;
  lp_get_work_column(b->lp, j, &col);
  svec_clear(&b->rhs);
  for (int32_t e = 0; e < col.count; ++e) svec_append(&b->rhs, col.rows[e], col.values[e]);
  b->work += static_cast<uint64_t>(col.count);
  return solve_rhs(b);
}

void sens_ratio(SensBasis* b, double sign, double* t, double* u) {
  double up = kSensNoLimit;
  double down = -kSensNoLimit;
  const double* xb = b->lp->sol->xb;
  sens_for_each_entry(b, [&](int32_t p, double value) {
    const double y = sign * value;
    if (y == 0.0) return;  // a listed entry that cancelled
    const bool has_lo = b->lower[p] > -kSensNoLimit;
    const bool has_hi = b->upper[p] < kSensNoLimit;
    const double to_lo = has_lo ? (b->lower[p] - xb[p]) / y : 0.0;
    const double to_hi = has_hi ? (b->upper[p] - xb[p]) / y : 0.0;
    if (y > 0.0) {
      if (has_hi && to_hi < up) up = to_hi;
      if (has_lo && to_lo > down) down = to_lo;
    } else {
      if (has_lo && to_lo < up) up = to_lo;
      if (has_hi && to_hi > down) down = to_hi;
    }
  });
  *t = up;
  *u = down;
}
