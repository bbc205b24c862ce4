// The quality report's figures handed out as numbers: 26 metrics in one of
// five layouts, told apart by flags[0]. Maxima are those of the report
// (never below 0); a scaled slot holds -1 when the problem is not scaled.
#include <math.h>
#include <string.h>

#include "model/gc_store.h"
#include "problem/lp.h"
#include "simplex/simplex.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

namespace {

struct Layout {
  double* m;
  int* f;
  bool scaled;
  // An unscaled figure and its scaled form (-1 when the problem is not
  // scaled) at k and k+1.
  void pair(int k, double v, double v_sc) {
    m[k] = v;
    m[k + 1] = scaled ? v_sc : -1.0;
  }
  void sum_max(int k, const QualityFig& fig) {
    m[k] = fig.sum;
    m[k + 1] = fig.reported();
  }
};

int feasopt_layout(vrnenv* env, vrnlp* lp, Layout& out) {
  out.f[0] = 0;
  out.f[1] = out.scaled;
  QualityColPrimal col;
  QualityRowPrimal row;
  QualityPair res;
  int rc = quality_col_primal(env, lp, nullptr, &col);
  if (rc == 0) rc = quality_row_primal(env, lp, nullptr, &row);
  if (rc == 0) rc = quality_primal_residual(env, lp, nullptr, &res);
  if (rc != 0) return rc;
  const double b = fmax(col.viol.reported(), row.viol.reported());
  if (b != 0.0) {
    out.f[2] = 1;
    out.pair(0, b, fmax(col.viol_sc.reported(), row.viol_sc.reported()));
  }
  out.f[3] = 1;
  out.pair(2, res.unscaled.reported(), res.scaled.reported());
  out.pair(4, col.abs_x.reported(), col.abs_x_sc.reported());
  if (lp->data->rows > 0) {
    out.f[4] = 1;
    out.pair(6, row.abs_s.reported(), row.abs_s_sc.reported());
  }
  return lp_is_qp(lp) ? 0 : quality_list_bound_infeas(env, lp);
}

int basic_layout(vrnenv* env, vrnlp* lp, Layout& out) {
  out.f[0] = 1;
  out.f[1] = out.scaled;
  QualityColPrimal col;
  QualityRowPrimal row;
  QualityColDual cd;
  QualityRowDual rd;
  QualityPair pres, dres;
  int rc = quality_col_primal(env, lp, nullptr, &col);
  if (rc == 0) rc = quality_row_primal(env, lp, nullptr, &row);
  if (rc == 0) rc = quality_col_dual(env, lp, &cd);
  if (rc == 0) rc = quality_row_dual(env, lp, &rd);
  if (rc == 0) rc = quality_primal_residual(env, lp, nullptr, &pres);
  if (rc == 0) rc = quality_dual_residual(env, lp, &dres);
  if (rc != 0) return rc;
  const double b = fmax(col.viol.reported(), row.viol.reported());
  const double dinf = fmax(cd.inf.reported(), rd.inf.reported());
  out.f[b != 0.0 ? 2 : 4] = 1;
  if (b != 0.0) out.pair(0, b, fmax(col.viol_sc.reported(), row.viol_sc.reported()));
  out.f[dinf != 0.0 ? 3 : 5] = 1;
  if (dinf != 0.0) out.pair(2, dinf, fmax(cd.inf_sc.reported(), rd.inf_sc.reported()));
  out.f[6] = out.f[7] = 1;
  out.pair(4, pres.unscaled.reported(), pres.scaled.reported());
  out.pair(6, dres.unscaled.reported(), dres.scaled.reported());
  out.pair(8, col.abs_x.reported(), col.abs_x_sc.reported());
  if (lp->data->rows > 0) {
    out.f[8] = 1;
    out.pair(10, row.abs_s.reported(), row.abs_s_sc.reported());
  }
  out.pair(12, rd.abs_pi.reported(), rd.abs_pi_sc.reported());
  out.pair(14, cd.abs_d.reported(), cd.abs_d_sc.reported());
  if (lp_has_factor(lp)) {
    // A factor without a condition estimate leaves the slot unset.
    double kappa = -1.0;
    const int krc = quality_basis_kappa(env, lp, &kappa);
    if (krc == 0) {
      out.f[9] = 1;
      out.m[16] = kappa;
    } else if (krc != 1258) {
      return krc;
    }
  }
  return lp_is_qp(lp) ? 0 : quality_list_basic_infeas(env, lp);
}

int qcp_layout(vrnenv* env, vrnlp* lp, Layout& out) {
  out.f[0] = 2;
  QualityColPrimal col;
  QualityRowPrimal row;
  QualityQcPrimal qc;
  QualityPair res;
  QualityObjectives obj;
  QualityFig qres;
  int rc = quality_col_primal(env, lp, nullptr, &col);
  if (rc == 0) rc = quality_row_primal(env, lp, nullptr, &row);
  if (rc == 0) rc = quality_qc_primal(env, lp, nullptr, &qc);
  if (rc == 0) rc = quality_primal_residual(env, lp, nullptr, &res);
  if (rc == 0) rc = quality_objective_gap(env, lp, false, &obj);
  if (rc == 0) rc = quality_relative_residuals(env, lp, &out.m[13], nullptr);
  if (rc == 0) rc = quality_qc_residual(env, lp, nullptr, &qres);
  if (rc != 0) return rc;
  out.m[0] = obj.primal;
  out.sum_max(1, col.abs_x);
  out.sum_max(3, res.unscaled);
  out.sum_max(5, qres);
  out.sum_max(7, col.viol);
  out.sum_max(9, row.viol);
  out.sum_max(11, qc.viol);
  return 0;
}

int barrier_layout(vrnenv* env, vrnlp* lp, Layout& out) {
  out.f[0] = 3;
  QualityColPrimal col;
  QualityRowPrimal row;
  QualityColDual cd;
  QualityRowDual rd;
  QualityPair pres, dres;
  QualityComplementarity comp;
  QualityObjectives obj;
  int rc = quality_objective_gap(env, lp, true, &obj);
  if (rc == 0) rc = quality_complementarity(env, lp, &comp);
  if (rc == 0) rc = quality_col_primal(env, lp, nullptr, &col);
  if (rc == 0) rc = quality_row_primal(env, lp, nullptr, &row);
  if (rc == 0) rc = quality_col_dual(env, lp, &cd);
  if (rc == 0) rc = quality_row_dual(env, lp, &rd);
  if (rc == 0) rc = quality_primal_residual(env, lp, nullptr, &pres);
  if (rc == 0) rc = quality_dual_residual(env, lp, &dres);
  if (rc == 0) rc = quality_relative_residuals(env, lp, &out.m[24], &out.m[25]);
  if (rc != 0) return rc;
  out.m[0] = obj.primal;
  out.m[1] = obj.dual;
  out.m[2] = obj.gap;
  out.m[3] = comp.sum;
  // Maxima from 0: nothing contributing reads 0.
  out.m[4] = comp.col.sum;
  out.m[5] = comp.col.reported();
  out.m[6] = comp.row.sum;
  out.m[7] = comp.row.reported();
  out.sum_max(8, col.abs_x);
  out.sum_max(10, cd.abs_d);
  out.sum_max(12, pres.unscaled);
  out.sum_max(14, dres.unscaled);
  out.sum_max(16, col.viol);
  out.sum_max(18, row.viol);
  out.sum_max(20, rd.inf);
  out.sum_max(22, cd.inf);
  return 0;
}

}  // namespace

int quality_metrics_mip_values(vrnenv* env, vrnlp* lp, const double* x, double* metrics,
                               int* flags) {
  QualityMipFigures f;
  const int rc = quality_mip_figures(env, lp, x, &f);
  Layout out{metrics, flags, false};
  flags[2] = f.qcp ? 2 : f.qp ? 1 : 0;
  metrics[1] = f.objective;
  out.sum_max(2, f.col.abs_x);
  out.sum_max(4, f.residual.unscaled);
  if (f.qcp) out.sum_max(6, f.qc_residual);
  out.sum_max(8, f.col.viol);
  out.sum_max(10, f.integrality);
  out.sum_max(12, f.row.viol);
  if (f.qcp) out.sum_max(14, f.qc.viol);
  flags[3] = f.indicators;
  if (f.indicators) out.sum_max(16, f.indicator);
  flags[5] = f.pwl;
  if (f.pwl) out.sum_max(24, f.pwl_viol);
  return rc;
}

void quality_metrics_clear(double* metrics, int* flags) {
  memset(metrics, 0, sizeof(double) * kQualityMetrics);
  memset(flags, 0, sizeof(int) * kQualityFlags);
}

int quality_metrics(vrnenv* env, vrnlp* lp, int soln, double* metrics, int* flags) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (lp_is_mip(lp)) {
    flags[0] = 4;
    // The incumbent, the pool and the basis-condition statistics are the
    // MIP search's; before a search there is none of them.
    if (soln >= 0) {
      flags[4] = 1;
      return sol_mip_pool_values(lp);
    }
    if (sol_mip_has_search(lp)) return core_not_built();
    return 0;
  }
  if (!lp_has_solution(lp)) return 1217;
  Layout out{metrics, flags, lp_is_scaled(lp)};
  if (sol_is_feasopt(lp)) return feasopt_layout(env, lp, out);
  if (lp_basic_sol_ready(lp)) return basic_layout(env, lp, out);
  if (lp_is_qcp(lp)) return qcp_layout(env, lp, out);
  return barrier_layout(env, lp, out);
}
