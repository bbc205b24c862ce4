// Quality measures by code: the preconditions shared by every code, then the
// family that computes it. A double query answers the figure, an integer
// query the index of the family's maximum. Primal figures judge the caller's
// x when one is given; dual figures and condition numbers always judge the
// stored solution.
#include "problem/lp.h"
#include "simplex/simplex.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

namespace {

bool kappa_key(int key) { return key >= 52 && key <= 57; }

bool dbl_key_known(int key) { return key >= 1 && key <= 59 && key != 20 && key != 22; }

// Flush, then a solution to judge: the caller's x or an incumbent for a MIP
// (the search's statistics need neither), the stored one otherwise.
int quality_open(vrnenv* env, vrnlp* lp, const void* out, int key, const double* x) {
  if (out == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (lp_is_mip(lp)) {
    if (x == nullptr && !kappa_key(key) && !sol_mip_has_search(lp)) return 1217;
  } else if (!lp_has_solution(lp)) {
    return 1217;
  }
  return 0;
}

// The basis-condition statistics of the last MIP search: none before a
// search has run; the search keeps them.
int kappa_statistics(const vrnlp* lp) { return sol_mip_has_search(lp) ? core_not_built() : 1269; }

// The larger of two reported maxima and its encoded index: a column j, or
// row i as -1-i when the row maximum is strictly larger.
struct Combined {
  double value;
  int32_t idx;
};
Combined combine(const QualityFig& col, const QualityFig& row) {
  const double v = col.reported() > row.reported() ? col.reported() : row.reported();
  return {v, row.max > col.max ? -1 - row.idx : col.idx};
}

int primal_bounds(vrnenv* env, vrnlp* lp, const double* x, int key, double* v, int32_t* idx) {
  QualityColPrimal c;
  QualityRowPrimal r;
  int rc = quality_col_primal(env, lp, x, &c);
  // A robust solution is judged on its columns alone (the double query).
  const bool rows = v == nullptr || !sol_is_robust(lp);
  if (rc == 0 && rows) rc = quality_row_primal(env, lp, x, &r);
  const bool scaled = key == 2 || key == 4;
  const QualityFig& cf = scaled ? c.viol_sc : c.viol;
  const QualityFig& rf = scaled ? r.viol_sc : r.viol;
  if (idx != nullptr) *idx = combine(cf, rf).idx;
  if (v != nullptr) {
    if (key <= 2) *v = rows ? combine(cf, rf).value : cf.reported();
    if (key >= 3) *v = cf.sum + (rows ? rf.sum : 0.0);
  }
  return rc;
}

int dual_bounds(vrnenv* env, vrnlp* lp, int key, double* v, int32_t* idx) {
  QualityColDual c;
  QualityRowDual r;
  int rc = quality_row_dual(env, lp, &r);
  if (rc == 0) rc = quality_col_dual(env, lp, &c);
  const bool scaled = key == 6 || key == 8;
  const QualityFig& cf = scaled ? c.inf_sc : c.inf;
  const QualityFig& rf = scaled ? r.inf_sc : r.inf;
  if (idx != nullptr) *idx = combine(cf, rf).idx;
  if (v != nullptr) *v = key <= 6 ? combine(cf, rf).value : cf.sum + rf.sum;
  return rc;
}

// A figure of one family by code: fig receives the family's figure for the
// code, and *is_max tells whether the code reads its maximum or its sum.
int family_figure(vrnenv* env, vrnlp* lp, const double* x, int key, QualityFig* fig, bool* is_max) {
  *is_max = true;
  switch (key) {
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18: {
      QualityPair p;
      const int rc =
          key <= 14 ? quality_primal_residual(env, lp, x, &p) : quality_dual_residual(env, lp, &p);
      const int k = (key - 11) % 4;  // max unscaled, max scaled, sum unscaled, sum scaled
      *fig = (k == 1 || k == 3) ? p.scaled : p.unscaled;
      *is_max = k < 2;
      return rc;
    }
    case 23:
    case 24:
    case 31:
    case 32: {
      QualityColPrimal c;
      const int rc = quality_col_primal(env, lp, x, &c);
      *fig = (key == 24 || key == 32) ? c.abs_x_sc : c.abs_x;
      *is_max = key <= 24;
      return rc;
    }
    case 27:
    case 28:
    case 35:
    case 36: {
      QualityRowPrimal r;
      const int rc = quality_row_primal(env, lp, x, &r);
      *fig = (key == 28 || key == 36) ? r.abs_s_sc : r.abs_s;
      *is_max = key <= 28;
      return rc;
    }
    case 25:
    case 26:
    case 33:
    case 34: {
      QualityRowDual r;
      const int rc = quality_row_dual(env, lp, &r);
      *fig = (key == 26 || key == 34) ? r.abs_pi_sc : r.abs_pi;
      *is_max = key <= 26;
      return rc;
    }
    case 29:
    case 30:
    case 37:
    case 38: {
      QualityColDual c;
      const int rc = quality_col_dual(env, lp, &c);
      *fig = (key == 30 || key == 38) ? c.abs_d_sc : c.abs_d;
      *is_max = key <= 30;
      return rc;
    }
    case 9:
    case 10:
      *is_max = key == 9;
      return quality_integrality(env, lp, x, fig);
    case 43:
    case 44:
      *is_max = key == 43;
      return quality_qc_residual(env, lp, x, fig);
    case 45:
    case 46:
    case 47:
    case 48: {
      QualityQcPrimal q;
      const int rc = quality_qc_primal(env, lp, x, &q);
      *fig = key <= 46 ? q.viol : q.abs_s;
      *is_max = key == 45 || key == 47;
      return rc;
    }
    case 49:
    case 50:
      *is_max = key == 49;
      return quality_indicator(env, lp, x, fig);
    case 58:
    case 59:
      *is_max = key == 58;
      return gc_pwl_violation(env, lp, x, fig);
    default:
      return 1003;
  }
}

int barrier_figure(vrnenv* env, vrnlp* lp, int key, double* out) {
  if (key == 19 || key == 21) {
    QualityComplementarity c;
    const int rc = quality_complementarity(env, lp, &c);
    *out = key == 19 ? c.max : c.sum;
    return rc;
  }
  QualityObjectives o;
  const int rc = quality_objective_gap(env, lp, key != 42, &o);
  *out = key == 40 ? o.gap : key == 41 ? o.dual : o.primal;
  return rc;
}

}  // namespace

int sol_mip_pool_values(const vrnlp* lp) {
  if (!lp_is_mip(lp)) return 3003;
  return lp->pool == nullptr ? 3024 : core_not_built();
}

int quality_get_dbl(vrnenv* env, vrnlp* lp, double* out, int key, const double* x) {
  if (int rc = quality_open(env, lp, out, key, x)) return rc;
  if (!dbl_key_known(key)) return 1003;
  switch (key) {
    case 1:
    case 2:
    case 3:
    case 4:
      return primal_bounds(env, lp, x, key, out, nullptr);
    case 5:
    case 6:
    case 7:
    case 8:
      return dual_bounds(env, lp, key, out, nullptr);
    case 19:
    case 21:
    case 40:
    case 41:
    case 42:
      return barrier_figure(env, lp, key, out);
    case 39:
      return quality_basis_kappa(env, lp, out);
    case 51:
      return quality_basis_kappa_exact(env, lp, out);
    case 52:
    case 53:
    case 54:
    case 55:
    case 56:
    case 57:
      return kappa_statistics(lp);
    default:
      break;
  }
  QualityFig fig;
  bool is_max = true;
  const int rc = family_figure(env, lp, x, key, &fig, &is_max);
  *out = is_max ? fig.reported() : fig.sum;
  return rc;
}

int quality_get_int(vrnenv* env, vrnlp* lp, int* out, int key, const double* x) {
  if (int rc = quality_open(env, lp, out, key, x)) return rc;
  int32_t idx = -1;
  int rc = 0;
  switch (key) {
    case 1:
    case 2:
      rc = primal_bounds(env, lp, x, key, nullptr, &idx);
      break;
    case 5:
    case 6:
      rc = dual_bounds(env, lp, key, nullptr, &idx);
      break;
    case 19: {
      QualityComplementarity c;
      rc = quality_complementarity(env, lp, &c);
      idx = c.idx;
      break;
    }
    case 9:
    case 11:
    case 12:
    case 15:
    case 16:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 43:
    case 45:
    case 47:
    case 49:
    case 58: {
      QualityFig fig;
      bool is_max = true;
      rc = family_figure(env, lp, x, key, &fig, &is_max);
      idx = fig.idx;
      break;
    }
    default:
      return 1003;
  }
  *out = idx;
  return rc;
}

// A pool solution is judged as the caller's x; the pool belongs to the MIP
// search.
int quality_get_pool_dbl(vrnenv* env, vrnlp* lp, int soln, double* out, int key) {
  if (soln == -1) return quality_get_dbl(env, lp, out, key, nullptr);
  if (out == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  return sol_mip_pool_values(lp);
}

int quality_get_pool_int(vrnenv* env, vrnlp* lp, int soln, int* out, int key) {
  if (soln == -1) return quality_get_int(env, lp, out, key, nullptr);
  if (out == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  return sol_mip_pool_values(lp);
}
