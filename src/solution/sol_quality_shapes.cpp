// The figure sets of the quality report's shapes, shared by the report and
// by the metrics: which shape a solution takes, and its families computed in
// the report's order (the first failing family ends the set).
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

bool sol_is_benders(const vrnlp* lp) {
  return lp->benders != nullptr && lp->benders->flags == 0 && sol_usable(lp) && lp->status != 0;
}

QualityShape quality_shape_of(const vrnlp* lp, bool with_primal_only) {
  if (sol_is_feasopt(lp)) return QualityShape::kPrimalOnly;
  if (with_primal_only && (sol_is_benders(lp) || sol_is_multiobj(lp))) {
    return QualityShape::kPrimalOnly;
  }
  if (lp_basic_sol_ready(lp)) return QualityShape::kBasic;
  return lp_is_qcp(lp) ? QualityShape::kQcpBarrier : QualityShape::kBarrier;
}

int quality_shape_figures(vrnenv* env, vrnlp* lp, QualityShape shape, QualityShapeFigures* out) {
  int rc = quality_col_primal(env, lp, nullptr, &out->col);
  if (rc == 0) rc = quality_row_primal(env, lp, nullptr, &out->row);
  switch (shape) {
    case QualityShape::kPrimalOnly:
      break;
    case QualityShape::kBasic:
      if (rc == 0) rc = quality_col_dual(env, lp, &out->cd);
      if (rc == 0) rc = quality_row_dual(env, lp, &out->rd);
      if (rc == 0) rc = quality_dual_residual(env, lp, &out->dres);
      break;
    case QualityShape::kQcpBarrier:
      if (rc == 0) rc = quality_qc_primal(env, lp, nullptr, &out->qc);
      if (rc == 0) rc = quality_objective_gap(env, lp, false, &out->obj);
      if (rc == 0) rc = quality_relative_residuals(env, lp, &out->rel_primal, nullptr);
      if (rc == 0) rc = quality_qc_residual(env, lp, nullptr, &out->qres);
      break;
    case QualityShape::kBarrier:
      if (rc == 0) rc = quality_col_dual(env, lp, &out->cd);
      if (rc == 0) rc = quality_row_dual(env, lp, &out->rd);
      if (rc == 0) rc = quality_dual_residual(env, lp, &out->dres);
      if (rc == 0) rc = quality_complementarity(env, lp, &out->comp);
      if (rc == 0) rc = quality_objective_gap(env, lp, true, &out->obj);
      if (rc == 0) rc = quality_relative_residuals(env, lp, &out->rel_primal, &out->rel_dual);
      break;
  }
  if (rc == 0) rc = quality_primal_residual(env, lp, nullptr, &out->pres);
  return rc;
}
