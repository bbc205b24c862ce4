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

void feasopt_layout(const vrnlp* lp, const QualityShapeFigures& f, Layout& out) {
  out.f[0] = 0;
  out.f[1] = out.scaled;
  if (f.bound() != 0.0) {
    out.f[2] = 1;
    out.pair(0, f.bound(), f.bound_sc());
  }
  out.f[3] = 1;
  out.pair(2, f.pres.unscaled.reported(), f.pres.scaled.reported());
  out.pair(4, f.col.abs_x.reported(), f.col.abs_x_sc.reported());
  if (lp->data->rows > 0) {
    out.f[4] = 1;
    out.pair(6, f.row.abs_s.reported(), f.row.abs_s_sc.reported());
  }
}

int basic_layout(vrnenv* env, vrnlp* lp, const QualityShapeFigures& f, Layout& out) {
  out.f[0] = 1;
  out.f[1] = out.scaled;
  out.f[f.bound() != 0.0 ? 2 : 4] = 1;
  if (f.bound() != 0.0) out.pair(0, f.bound(), f.bound_sc());
  out.f[f.dinf() != 0.0 ? 3 : 5] = 1;
  if (f.dinf() != 0.0) out.pair(2, f.dinf(), f.dinf_sc());
  out.f[6] = out.f[7] = 1;
  out.pair(4, f.pres.unscaled.reported(), f.pres.scaled.reported());
  out.pair(6, f.dres.unscaled.reported(), f.dres.scaled.reported());
  out.pair(8, f.col.abs_x.reported(), f.col.abs_x_sc.reported());
  if (lp->data->rows > 0) {
    out.f[8] = 1;
    out.pair(10, f.row.abs_s.reported(), f.row.abs_s_sc.reported());
  }
  out.pair(12, f.rd.abs_pi.reported(), f.rd.abs_pi_sc.reported());
  out.pair(14, f.cd.abs_d.reported(), f.cd.abs_d_sc.reported());
  if (lp_has_factor(lp)) {
    // A factor without a condition estimate leaves the slot unset.
    double kappa = -1.0;
    const int rc = quality_basis_kappa(env, lp, &kappa);
    if (rc == 0) {
      out.f[9] = 1;
      out.m[16] = kappa;
    } else if (rc != 1258) {
      return rc;
    }
  }
  return 0;
}

void qcp_layout(const QualityShapeFigures& f, Layout& out) {
  out.f[0] = 2;
  out.m[0] = f.obj.primal;
  out.sum_max(1, f.col.abs_x);
  out.sum_max(3, f.pres.unscaled);
  out.sum_max(5, f.qres);
  out.sum_max(7, f.col.viol);
  out.sum_max(9, f.row.viol);
  out.sum_max(11, f.qc.viol);
  out.m[13] = f.rel_primal;
}

void barrier_layout(const QualityShapeFigures& f, Layout& out) {
  out.f[0] = 3;
  out.m[0] = f.obj.primal;
  out.m[1] = f.obj.dual;
  out.m[2] = f.obj.gap;
  out.m[3] = f.comp.sum;
  // Maxima from 0: nothing contributing reads 0.
  out.sum_max(4, f.comp.col);
  out.sum_max(6, f.comp.row);
  out.sum_max(8, f.col.abs_x);
  out.sum_max(10, f.cd.abs_d);
  out.sum_max(12, f.pres.unscaled);
  out.sum_max(14, f.dres.unscaled);
  out.sum_max(16, f.col.viol);
  out.sum_max(18, f.row.viol);
  out.sum_max(20, f.rd.inf);
  out.sum_max(22, f.cd.inf);
  out.m[24] = f.rel_primal;
  out.m[25] = f.rel_dual;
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
  const QualityShape shape = quality_shape_of(lp, false);
  QualityShapeFigures f;
  if (int rc = quality_shape_figures(env, lp, shape, &f)) return rc;
  switch (shape) {
    case QualityShape::kPrimalOnly:
      feasopt_layout(lp, f, out);
      return lp_is_qp(lp) ? 0 : quality_list_bound_infeas(env, lp);
    case QualityShape::kBasic:
      if (int rc = basic_layout(env, lp, f, out)) return rc;
      return lp_is_qp(lp) ? 0 : quality_list_basic_infeas(env, lp);
    case QualityShape::kQcpBarrier:
      qcp_layout(f, out);
      return 0;
    case QualityShape::kBarrier:
      barrier_layout(f, out);
      return 0;
  }
  return 0;
}
