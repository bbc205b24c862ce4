// The solution-quality report on the results channel. Its shape follows the
// kind of solution: a MIP solution, a primal-only one (feasibility
// relaxation, Benders, several objectives), a basic simplex one, a barrier
// solution of a problem with quadratic constraints, and any other barrier
// solution. The simplex and primal-only shapes also print the infeasibility
// lists on the log channel.
#include <math.h>
#include <stdio.h>

#include "model/gc_store.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "runtime/chan.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

namespace {

class Printer {
 public:
  Printer(vrnenv* env, bool scaled) : env_(env), scaled_(scaled) {}
  // label_scaled / label_plain carry the format of their line.
  void pair(const char* label_scaled, const char* label_plain, double v, double v_sc) {
    if (scaled_) {
      chan_printf(env_, env_->chan_results, label_scaled, v, v_sc);
    } else {
      chan_printf(env_, env_->chan_results, label_plain, v);
    }
  }
  void text(const char* line) { chan_puts(env_, env_->chan_results, line); }
  void value(const char* format, const char* label, double v) {
    chan_printf(env_, env_->chan_results, format, label, v);
  }
  void two(const char* format, const char* label, double a, double b) {
    chan_printf(env_, env_->chan_results, format, label, a, b);
  }

 private:
  vrnenv* env_;
  bool scaled_;
};

void print_bound_line(Printer& out, double b, double b_sc) {
  out.pair("Max. unscaled (scaled) bound infeas.        = %g (%g)\n",
           "Maximum bound infeasibility        = %g\n", b, b_sc);
}

void print_residual_line(Printer& out, const QualityPair& r) {
  out.pair("Max. unscaled (scaled) Ax-b resid.          = %g (%g)\n",
           "Maximum Ax-b residual              = %g\n", r.unscaled.reported(), r.scaled.reported());
}

void print_abs_x_line(Printer& out, const QualityColPrimal& c) {
  out.pair("Max. unscaled (scaled) |x|                  = %g (%g)\n",
           "Maximum |x|                        = %g\n", c.abs_x.reported(), c.abs_x_sc.reported());
}

void print_abs_slack_line(Printer& out, const QualityRowPrimal& r) {
  out.pair("Max. unscaled (scaled) |slack|              = %g (%g)\n",
           "Maximum |slack|                    = %g\n", r.abs_s.reported(), r.abs_s_sc.reported());
}

// The lists of a problem that is not a QP, on the log channel.
int print_lists(vrnenv* env, vrnlp* lp, QualityShape shape) {
  if (lp_is_qp(lp)) return 0;
  return shape == QualityShape::kBasic ? quality_list_basic_infeas(env, lp)
                                       : quality_list_bound_infeas(env, lp);
}

void report_primal_only(vrnenv* env, vrnlp* lp, const QualityShapeFigures& f) {
  Printer out(env, lp_is_scaled(lp));
  if (f.bound() == 0.0) {
    out.text("There are no bound infeasibilities.\n");
  } else {
    print_bound_line(out, f.bound(), f.bound_sc());
  }
  print_residual_line(out, f.pres);
  print_abs_x_line(out, f.col);
  if (lp->data->rows > 0) print_abs_slack_line(out, f.row);
}

void report_simplex(vrnenv* env, vrnlp* lp, const QualityShapeFigures& f) {
  const bool scaled = lp_is_scaled(lp);
  Printer out(env, scaled);
  if (f.bound() == 0.0) out.text("There are no bound infeasibilities.\n");
  if (f.dinf() == 0.0) out.text("There are no reduced-cost infeasibilities.\n");
  if (f.bound() != 0.0) print_bound_line(out, f.bound(), f.bound_sc());
  if (f.dinf() != 0.0) {
    out.pair("Max. unscaled (scaled) reduced-cost infeas. = %g (%g)\n",
             "Maximum reduced-cost infeasibility = %g\n", f.dinf(), f.dinf_sc());
  }
  print_residual_line(out, f.pres);
  out.pair("Max. unscaled (scaled) c-B'pi resid.        = %g (%g)\n",
           "Maximum c-B'pi residual            = %g\n", f.dres.unscaled.reported(),
           f.dres.scaled.reported());
  print_abs_x_line(out, f.col);
  if (lp->data->rows > 0) print_abs_slack_line(out, f.row);
  out.pair("Max. unscaled (scaled) |pi|                 = %g (%g)\n",
           "Maximum |pi|                       = %g\n", f.rd.abs_pi.reported(),
           f.rd.abs_pi_sc.reported());
  out.pair("Max. unscaled (scaled) |red-cost|           = %g (%g)\n",
           "Maximum |red-cost|                 = %g\n", f.cd.abs_d.reported(),
           f.cd.abs_d_sc.reported());
  // A basis whose condition cannot be estimated gets no line.
  double kappa = -1.0;
  if (lp_flush_pending(env, lp) == 0 && lp_has_factor(lp) &&
      quality_basis_kappa(env, lp, &kappa) == 0) {
    out.value("%s%.1e\n",
              scaled ? "Condition number of scaled basis            = "
                     : "Condition number of unscaled basis = ",
              kappa);
  }
}

constexpr const char* kValue46 = "%-46s%17.10e\n";
constexpr const char* kPair46 = "%-46s%12.5e %12.5e\n";
constexpr const char* kOne46 = "%-46s%12.5e\n";

void report_qcp_barrier(vrnenv* env, const QualityShapeFigures& f) {
  Printer out(env, false);
  out.value(kValue46, "Primal objective", f.obj.primal);
  out.two(kPair46, "Primal norm |x| (Total, Max)", f.col.abs_x.sum, f.col.abs_x.reported());
  out.two(kPair46, "Primal error (Ax=b) (Total, Max)", f.pres.unscaled.sum,
          f.pres.unscaled.reported());
  out.two(kPair46, "Primal error (x'Qx+dx=f) (Total, Max)", f.qres.sum, f.qres.reported());
  out.two(kPair46, "Primal x bound error (Total, Max)", f.col.viol.sum, f.col.viol.reported());
  out.two(kPair46, "Primal slack bound error (Total, Max)", f.row.viol.sum, f.row.viol.reported());
  out.two(kPair46, "Primal quad. slack bound error (Total, Max)", f.qc.viol.sum,
          f.qc.viol.reported());
  out.value(kOne46, "Primal normalized error (Ax=b) (Max)", f.rel_primal);
}

constexpr const char* kValue40 = "%-40s%17.10e\n";
constexpr const char* kPair40 = "%-40s%12.5e %12.5e\n";
constexpr const char* kOne40 = "%-40s%12.5e\n";

void report_barrier(vrnenv* env, const QualityShapeFigures& f) {
  Printer out(env, false);
  out.value(kValue40, "Primal objective", f.obj.primal);
  out.value(kValue40, "Dual objective", f.obj.dual);
  out.value(kOne40, "Duality gap", f.obj.gap);
  out.value(kOne40, "Complementarity (Total)", f.comp.sum);
  out.two(kPair40, "Column complementarity (Total, Max)", f.comp.col.sum, f.comp.col.max);
  out.two(kPair40, "Row complementarity (Total, Max)", f.comp.row.sum, f.comp.row.max);
  out.two(kPair40, "Primal norm |x| (Total, Max)", f.col.abs_x.sum, f.col.abs_x.reported());
  out.two(kPair40, "Dual norm |rc| (Total, Max)", f.cd.abs_d.sum, f.cd.abs_d.reported());
  out.two(kPair40, "Primal error (Ax=b) (Total, Max)", f.pres.unscaled.sum,
          f.pres.unscaled.reported());
  out.two(kPair40, "Dual error (A'pi+rc=c) (Total, Max)", f.dres.unscaled.sum,
          f.dres.unscaled.reported());
  out.two(kPair40, "Primal x bound error (Total, Max)", f.col.viol.sum, f.col.viol.reported());
  out.two(kPair40, "Primal slack bound error (Total, Max)", f.row.viol.sum, f.row.viol.reported());
  out.two(kPair40, "Dual pi bound error (Total, Max)", f.rd.inf.sum, f.rd.inf.reported());
  out.two(kPair40, "Dual rc bound error (Total, Max)", f.cd.inf.sum, f.cd.inf.reported());
  out.value(kOne40, "Primal normalized error (Ax=b) (Max)", f.rel_primal);
  out.value(kOne40, "Dual normalized error (A'pi+rc=c) (Max)", f.rel_dual);
}

}  // namespace

int quality_mip_figures(vrnenv* env, vrnlp* lp, const double* x, QualityMipFigures* out) {
  *out = QualityMipFigures{};
  out->objective = sol_objval_of_x(lp, x, lp_ticks(env));
  out->qcp = lp_is_qcp(lp);
  out->qp = lp_is_qp(lp);
  int rc = quality_col_primal(env, lp, x, &out->col);
  if (rc == 0) rc = quality_primal_residual(env, lp, x, &out->residual);
  if (rc == 0) rc = quality_row_primal(env, lp, x, &out->row);
  if (rc == 0) rc = quality_integrality(env, lp, x, &out->integrality);
  if (rc == 0 && out->qcp) rc = quality_qc_residual(env, lp, x, &out->qc_residual);
  if (rc == 0 && out->qcp) rc = quality_qc_primal(env, lp, x, &out->qc);
  out->indicators = gc_num_of_kind(lp, kGcIndicator) > 0;
  if (rc == 0 && out->indicators) rc = quality_indicator(env, lp, x, &out->indicator);
  out->pwl = gc_num_of_kind(lp, kGcPwl) > 0;
  if (rc == 0 && out->pwl) rc = gc_pwl_violation(env, lp, x, &out->pwl_viol);
  return rc;
}

int quality_report_mip_values(vrnenv* env, vrnlp* lp, const double* x, const char* heading) {
  QualityMipFigures f;
  if (int rc = quality_mip_figures(env, lp, x, &f)) return rc;
  const char* word = f.qcp ? "MIQCP" : f.qp ? "MIQP" : "MILP";
  vrnchannel* ch = env->chan_results;
  chan_puts(env, ch, heading);
  char label[55];
  auto line = [&](const char* pattern, double sum, double max) {
    snprintf(label, sizeof label, pattern, word);
    chan_printf(env, ch, kPair46, label, sum, max);
  };
  snprintf(label, sizeof label, "%s objective", word);
  chan_printf(env, ch, kValue46, label, f.objective);
  line("%s solution norm |x| (Total, Max)", f.col.abs_x.sum, f.col.abs_x.reported());
  line("%s solution error (Ax=b) (Total, Max)", f.residual.unscaled.sum,
       f.residual.unscaled.reported());
  if (f.qcp) {
    line("%s solution error (x'Qx+dx=f) (Total, Max)", f.qc_residual.sum, f.qc_residual.reported());
  }
  line("%s x bound error (Total, Max)", f.col.viol.sum, f.col.viol.reported());
  line("%s x integrality error (Total, Max)", f.integrality.sum, f.integrality.reported());
  line("%s slack bound error (Total, Max)", f.row.viol.sum, f.row.viol.reported());
  if (f.qcp) line("%s quad. slack bound error (Total, Max)", f.qc.viol.sum, f.qc.viol.reported());
  if (f.indicators) {
    line("%s indicator slack bound error (Total, Max)", f.indicator.sum, f.indicator.reported());
  }
  if (f.pwl) line("%s piecewise linear error (Total, Max)", f.pwl_viol.sum, f.pwl_viol.reported());
  return 0;
}

int quality_show(vrnenv* env, vrnlp* lp, int soln) {
  if (lp_is_mip(lp)) {
    // The incumbent and the pool are the search's; before a search there is
    // neither, and no basis-condition statistics to show.
    if (soln >= 0) return sol_mip_pool_values(lp);
    if (sol_mip_has_search(lp)) return core_not_built();
    chan_puts(env, env->chan_results, "No incumbent solution exists.\n");
    return 0;
  }
  if (!lp_has_solution(lp)) return 1217;
  const QualityShape shape = quality_shape_of(lp, true);
  QualityShapeFigures f;
  if (int rc = quality_shape_figures(env, lp, shape, &f)) return rc;
  switch (shape) {
    case QualityShape::kPrimalOnly:
      if (int rc = print_lists(env, lp, shape)) return rc;
      report_primal_only(env, lp, f);
      break;
    case QualityShape::kBasic:
      if (int rc = print_lists(env, lp, shape)) return rc;
      report_simplex(env, lp, f);
      break;
    case QualityShape::kQcpBarrier:
      report_qcp_barrier(env, f);
      break;
    case QualityShape::kBarrier:
      report_barrier(env, f);
      break;
  }
  return 0;
}
