// Condition numbers of the current basis: the factor's estimate and the
// exact infinity-norm figure |B| |B^-1|, the latter from m solves with the
// factor (the termination check polled after each).
#include <math.h>

#include "factor/factor.h"
#include "params/term.h"
#include "problem/lp.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "solution/solution_internal.h"
#include "sparse/sparse.h"

namespace {

// The problem whose factor describes the basis. A QP's basis belongs to the
// quadratic simplex's own problem, which this library does not build yet.
vrnlp* factored_problem(vrnlp* lp) {
  if (lp_is_qp(lp)) return nullptr;
  return lp_has_factor(lp) && lp->sol != nullptr && lp->sol->head != nullptr ? lp : nullptr;
}

bool is_error_code(int status) { return status >= 1000 || status <= -1000; }

// Largest row sum of |B| over the header's working columns.
double basis_norm(const vrnlp* lp, double* acc, uint64_t* units) {
  const int32_t m = lp->data->rows;
  for (int32_t i = 0; i < m; ++i) acc[i] = 0.0;
  for (int32_t k = 0; k < m; ++k) {
    vrnworkcol col;
    const int32_t cnt = lp_get_work_column(lp, lp->sol->head[k], &col);
    for (int32_t e = 0; e < cnt; ++e) acc[col.rows[e]] += fabs(col.values[e]);
    *units += 3 + 3 * static_cast<uint64_t>(cnt);
  }
  double norm = 0.0;
  for (int32_t i = 0; i < m; ++i) norm = fmax(norm, acc[i]);
  *units += 2 * static_cast<uint64_t>(m);
  return norm;
}

}  // namespace

int quality_basis_kappa_exact(vrnenv* env, vrnlp* lp, double* kappa) {
  *kappa = -1.0;
  vrnlp* work = factored_problem(lp);
  if (work == nullptr) return 1258;
  const int32_t m = work->data->rows;
  SolArray<double> acc(env, m);
  if (m < 0 || !acc.ok()) return 1001;
  vrnsvec unit{};
  vrnidxvec y{};
  int rc = svec_alloc(env, &unit, m);
  if (rc == 0) rc = idxvec_alloc(env, &y, m);
  uint64_t units = 0;
  detclock* clock = lp_ticks(env);
  if (rc == 0) {
    const double norm_b = basis_norm(work, acc.data(), &units);
    for (int32_t i = 0; i < m; ++i) acc[i] = 0.0;
    units += static_cast<uint64_t>(m);
    for (int32_t i = 0; i < m && rc == 0; ++i) {
      svec_set_unit(&unit, i);
      factor_ftran_sparse(work->factor, &y, &unit, clock);
      idxvec_add_abs_to_dense(acc.data(), &y, clock);
      if (int stop = term_check(env)) rc = is_error_code(stop) ? stop : 1268;
    }
    if (rc == 0) {
      double norm_inv = 0.0;
      for (int32_t i = 0; i < m; ++i) norm_inv = fmax(norm_inv, acc[i]);
      units += static_cast<uint64_t>(m);
      *kappa = norm_b * norm_inv;
    }
  }
  idxvec_free(env, &y);
  svec_free(env, &unit);
  ticks_charge(clock, units);
  return rc;
}
