// What the solution folder's files share: work arrays over the environment's
// allocator, the user-unit reading of the stored model data, the figures the
// quality measures keep (sum, running maximum, index of the maximum) and the
// measure families themselves.
//
// Model data of a scaled problem is stored as a'_ij = a_ij / (r_i c_j),
// b'_i = b_i / r_i, obj'_j = obj_j / c_j, l'_j = c_j l_j (range values stay
// as given); the factors are
// powers of two, so multiplying back gives the user's numbers exactly and
// the measures never write the problem to unscale it.
#pragma once

#include <math.h>
#include <stdint.h>

#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "qp/qobj.h"
#include "runtime/env.h"
#include "runtime/mem.h"

struct detclock;

// ---- Work arrays ----

// n elements (at least one slot) from the environment's allocator, freed
// with the object. data() is NULL when the allocation failed or n < 0.
template <class T>
class SolArray {
 public:
  SolArray(vrnenv* env, int64_t n) : alloc_(env->allocator) {
    if (n < 0 || static_cast<uint64_t>(n) > SIZE_MAX / sizeof(T) - 1) return;
    p_ = static_cast<T*>(mem_malloc(alloc_, sizeof(T) * static_cast<size_t>(n > 0 ? n : 1)));
  }
  ~SolArray() { mem_free_null(alloc_, &p_); }
  SolArray(const SolArray&) = delete;
  SolArray& operator=(const SolArray&) = delete;
  T* data() const { return p_; }
  bool ok() const { return p_ != nullptr; }
  T& operator[](int64_t k) const { return p_[k]; }

 private:
  vrnallocator* alloc_;
  T* p_ = nullptr;
};

// ---- User-unit model data ----

inline double sol_row_factor(const vrnlpdata* d, int32_t i) {
  return d->rowscale_act != nullptr ? d->rowscale_act[i] : 1.0;
}
inline double sol_col_factor(const vrnlpdata* d, int32_t j) {
  return d->colscale_act != nullptr ? d->colscale_act[j] : 1.0;
}
// a_ij of stored entry k of column j in row i.
inline double sol_user_coef(const vrnlpdata* d, int32_t i, int32_t j, double stored) {
  if (d->rowscale_act == nullptr || d->colscale_act == nullptr) return stored;
  return stored * d->rowscale_act[i] * d->colscale_act[j];
}
inline double sol_user_rhs(const vrnlpdata* d, int32_t i) {
  return d->rhs[i] * sol_row_factor(d, i);
}
inline double sol_user_obj(const vrnlpdata* d, int32_t j) {
  return d->obj[j] * sol_col_factor(d, j);
}
// Bounds of magnitude 1e20 stay infinite.
inline double sol_user_lb(const vrnlpdata* d, int32_t j) {
  const double l = d->lb[j];
  return l > -kLpInfBound ? l / sol_col_factor(d, j) : l;
}
inline double sol_user_ub(const vrnlpdata* d, int32_t j) {
  const double u = d->ub[j];
  return u < kLpInfBound ? u / sol_col_factor(d, j) : u;
}
// Range values are kept in the user's terms; scaling leaves them alone.
inline double sol_range_value(const vrnlpdata* d, int32_t i) {
  return d->rngval != nullptr ? d->rngval[i] : 0.0;
}
inline bool sol_semi_column(const vrnlpdata* d, int32_t j) {
  return d->ctype != nullptr && (d->ctype[j] == 'S' || d->ctype[j] == 'N');
}

// Violation of a row's slack s (as the getters report it) with range value
// rg: beyond the rhs for 'E', 'L' and 'G' rows, outside [0, rg] (or [rg, 0])
// for ranged rows, whose infinite ranges are never exceeded. Signed: may be
// negative for a satisfied 'L' or 'G' row.
inline double quality_row_violation(char sense, double s, double rg) {
  switch (sense) {
    case 'E':
      return fabs(s);
    case 'G':
      return s;
    case 'L':
      return -s;
    case 'R':
      if (s * rg < 0.0) return fabs(s);
      if (fabs(s) > fabs(rg) && fabs(rg) < kLpInfBound) return fabs(s - rg);
      return 0.0;
    default:
      return 0.0;
  }
}

// Row i of a MIP's or LP's model for the measures: its name, or "c<i+1>".
// buffer holds kNamesDefaultBuffer bytes.
const char* sol_row_name(const vrnlp* lp, int32_t i, char* buffer);
const char* sol_col_name(const vrnlp* lp, int32_t j, char* buffer);

// A MIP search has run on the problem: only then can it hold an incumbent
// or basis-condition statistics.
inline bool sol_mip_has_search(const vrnlp* lp) { return lp->mip != nullptr; }

// Kinds of the stored solution (valid record; "ready": with a status).
inline bool sol_usable(const vrnlp* lp) { return lp->sol != nullptr && lp->sol->valid != 0; }
inline bool sol_kind_ready(const vrnlp* lp, int32_t kind) {
  return sol_usable(lp) && lp->sol->kind == kind && lp->status != 0;
}
inline bool sol_is_dual_simplex(const vrnlp* lp) {
  return lp->sol != nullptr && lp->sol->kind == VRN_SOL_DUAL;
}
inline bool sol_is_robust(const vrnlp* lp) {
  return sol_usable(lp) && lp->sol->kind == VRN_SOL_ROBUST;
}
inline bool sol_is_feasopt(const vrnlp* lp) { return sol_kind_ready(lp, VRN_SOL_FEASOPT); }
inline bool sol_is_multiobj(const vrnlp* lp) { return sol_kind_ready(lp, VRN_SOL_MULTIOBJ); }
bool sol_is_benders(const vrnlp* lp);

// (Qx)_k of the quadratic objective's column k (listed with entries);
// *units receives its work.
inline double qobj_column_times_x(const vrnqmatrix* q, int32_t k, const double* x,
                                  uint64_t* units) {
  if (q->qisdiag) {
    *units += 3;
    return q->qdiag[k] * x[k];
  }
  double s = 0.0;
  const int64_t first = q->qmatbeg[k], last = first + q->qmatcnt[k];
  for (int64_t e = first; e < last; ++e) s += q->qmatval[e] * x[q->qmatind[e]];
  *units += 3 * static_cast<uint64_t>(last - first) + 4;
  return s;
}
// The quadratic objective's matrix; NULL without one.
inline const vrnqmatrix* qobj_matrix(const vrnlp* lp) {
  return lp->quad != nullptr ? lp->quad->qmat : nullptr;
}
// 1/2 x'Qx of the quadratic objective; 0 without one.
double qobj_value_of_x(const vrnlp* lp, const double* x, detclock* ticks);
// rhs - (linear part + quadratic part) at x of every quadratic constraint
// into slack (one per constraint); no set: nothing written.
void qcp_slacks_from_x(const vrnlp* lp, const double* x, double* slack, detclock* ticks);

// ---- Quality figures ----

constexpr double kQualityNone = -1e75;  // start of signed running maxima

// A sum, a running maximum taken with strict comparison in index order (so
// the first index wins a tie) and the index that set it, -1 while untouched.
struct QualityFig {
  double sum = 0.0;
  double max;
  int32_t idx = -1;
  QualityFig(double start = -1.0) : max(start) {}
  void take(double v, int32_t i) {
    if (v > max) {
      max = v;
      idx = i;
    }
  }
  // The maximum as reported: never below 0 (the figure of an empty set).
  double reported() const { return max > 0.0 ? max : 0.0; }
};

// Column primal family: |x|, |x_j c_j| and the bound violations.
struct QualityColPrimal {
  QualityFig abs_x, abs_x_sc, viol{kQualityNone}, viol_sc;
};
// Row primal family: |slack|, |slack / r_i| (equality rows left out of the
// scaled maximum) and the row violations.
struct QualityRowPrimal {
  QualityFig abs_s, abs_s_sc, viol{kQualityNone}, viol_sc;
};
// A figure in user units and in the problem's internal (scaled) units.
struct QualityPair {
  QualityFig unscaled, scaled;
};
struct QualityColDual {
  QualityFig abs_d, abs_d_sc, inf{kQualityNone}, inf_sc{kQualityNone};
};
struct QualityRowDual {
  QualityFig abs_pi, abs_pi_sc, inf{kQualityNone}, inf_sc{kQualityNone};
};
struct QualityQcPrimal {
  QualityFig abs_s, viol{kQualityNone};
};
// Complementarity of a barrier solution; maxima are not clamped (-1: no
// contribution). idx names a column j or row i as -i-1.
struct QualityComplementarity {
  QualityFig col, row;
  double sum = 0.0;
  double max = -1.0;
  int32_t idx = -1;
};
struct QualityObjectives {
  double primal = 0.0, dual = 0.0, gap = 0.0;
};

// Primal families (sol_quality_primal.cpp). x: the caller's values of all
// columns, or NULL for the stored solution. Every family fills its record
// as far as it got, also after a failure.
int quality_col_primal(vrnenv* env, vrnlp* lp, const double* x, QualityColPrimal* out);
int quality_row_primal(vrnenv* env, vrnlp* lp, const double* x, QualityRowPrimal* out);
int quality_primal_residual(vrnenv* env, vrnlp* lp, const double* x, QualityPair* out);
// Integrality of the non-continuous columns (types other than 'C' and 'S');
// 3003 for a problem that is not a MIP. The figure starts at -1.
int quality_integrality(vrnenv* env, vrnlp* lp, const double* x, QualityFig* out);
int quality_int_max(vrnenv* env, vrnlp* lp, const double* x, double* max);
int quality_int_sum(vrnenv* env, vrnlp* lp, const double* x, double* sum);
int quality_qc_primal(vrnenv* env, vrnlp* lp, const double* x, QualityQcPrimal* out);
int quality_qc_residual(vrnenv* env, vrnlp* lp, const double* x, QualityFig* out);
int quality_indicator(vrnenv* env, vrnlp* lp, const double* x, QualityFig* out);
// |f(x_arg) - x_res| over the piecewise-linear constraints; maximum from 0.
int gc_pwl_violation(vrnenv* env, vrnlp* lp, const double* x, QualityFig* out);

// Dual families (sol_quality_dual.cpp); they read the stored solution.
int quality_col_dual(vrnenv* env, vrnlp* lp, QualityColDual* out);
int quality_row_dual(vrnenv* env, vrnlp* lp, QualityRowDual* out);
int quality_dual_residual(vrnenv* env, vrnlp* lp, QualityPair* out);
int quality_complementarity(vrnenv* env, vrnlp* lp, QualityComplementarity* out);
int quality_objective_gap(vrnenv* env, vrnlp* lp, bool want_dual, QualityObjectives* out);
// Normalised residuals of a barrier solution; a side not wanted stays 0.
int quality_relative_residuals(vrnenv* env, vrnlp* lp, double* rel_primal, double* rel_dual);

// The sign that puts the solution's user-sign duals in minimisation form.
double quality_dual_sign(const vrnlp* lp);

// The figures of one shape of the quality report (and of the metrics'
// layout of the same kind), each family computed once in the report's order.
enum class QualityShape { kPrimalOnly, kBasic, kQcpBarrier, kBarrier };
struct QualityShapeFigures {
  QualityColPrimal col;
  QualityRowPrimal row;
  QualityPair pres;
  QualityColDual cd;  // basic and barrier shapes
  QualityRowDual rd;
  QualityPair dres;
  QualityQcPrimal qc;  // quadratic-constraint shape
  QualityFig qres;
  QualityComplementarity comp;  // barrier shapes
  QualityObjectives obj;
  double rel_primal = 0.0, rel_dual = 0.0;
  // Largest bound violation and dual infeasibility (columns or rows).
  double bound() const { return fmax(col.viol.reported(), row.viol.reported()); }
  double bound_sc() const { return fmax(col.viol_sc.reported(), row.viol_sc.reported()); }
  double dinf() const { return fmax(cd.inf.reported(), rd.inf.reported()); }
  double dinf_sc() const { return fmax(cd.inf_sc.reported(), rd.inf_sc.reported()); }
};
// The shape a continuous problem's solution is reported in; the report
// gives Benders and multi-objective solutions the primal-only shape too,
// the metrics do not (with_primal_only false).
QualityShape quality_shape_of(const vrnlp* lp, bool with_primal_only);
int quality_shape_figures(vrnenv* env, vrnlp* lp, QualityShape shape, QualityShapeFigures* out);

// Figures of one MIP solution x (the report's and the metrics' MIP shape).
struct QualityMipFigures {
  double objective = 0.0;
  QualityColPrimal col;
  QualityRowPrimal row;
  QualityPair residual;
  QualityFig integrality;
  QualityFig qc_residual;
  QualityQcPrimal qc;
  QualityFig indicator{kQualityNone};
  QualityFig pwl_viol{0.0};
  bool qp = false, qcp = false, indicators = false, pwl = false;
};
int quality_mip_figures(vrnenv* env, vrnlp* lp, const double* x, QualityMipFigures* out);
// The report of one MIP solution under its heading (sol_quality_report.cpp),
// and its figures in the metrics' MIP layout (sol_quality_metrics.cpp).
int quality_report_mip_values(vrnenv* env, vrnlp* lp, const double* x, const char* heading);
int quality_metrics_mip_values(vrnenv* env, vrnlp* lp, const double* x, double* metrics,
                               int* flags);

// The values of a solution-pool member: 3003 for a problem that is not a
// MIP, 3024 while it has no pool; the pool is the MIP search's.
int sol_mip_pool_values(const vrnlp* lp);

// Condition numbers of the current basis (sol_quality_kappa.cpp); -1 on
// failure.
int quality_basis_kappa_exact(vrnenv* env, vrnlp* lp, double* kappa);

// Infeasibility lists of the quality report on the log channel
// (sol_quality_lists.cpp).
int quality_list_bound_infeas(vrnenv* env, vrnlp* lp);
int quality_list_basic_infeas(vrnenv* env, vrnlp* lp);
// One list line into buffer (1024 bytes): the name padded to 22 characters
// (one blank after a longer one, cut where the buffer ends), "=", the value
// and with scaled the scaled value in parentheses.
void quality_list_line(char* buffer, size_t size, int scaled, const char* name, double factor,
                       double value);
