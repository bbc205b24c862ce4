// The infeasibilities of the final basis, in scaled and unscaled terms, and
// the downgrade of an optimal status whose unscaled solution is not within
// the tolerances: the simplex decides optimality on the scaled working
// problem, the user reads the unscaled one. Scaled values relate to the
// unscaled ones as x' = c x, s' = s / r, d' = d / c and pi' = r pi (c the
// column, r the row scale factors).
#include <math.h>

#include "params/params.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "simplex/spx_rows.h"

namespace {

struct Measures {
  double pc = 0.0;  // primal, unscaled
  double ps = 0.0;  // primal, scaled
  double dc = 0.0;  // dual, unscaled
  double ds = 0.0;  // dual, scaled
};

// A primal violation v of working variable j: matrix-stored columns unscale
// by their column factor, logicals by their row factor.
void raise_primal(Measures* m, const vrnlp* lp, int32_t j, double v) {
  const vrnlpdata* d = lp->data;
  m->ps = fmax(m->ps, v);
  if (!lp_is_scaled(lp)) return;
  const double u =
      j < d->icols ? v / d->colscale_act[j] : v * d->rowscale_act[spx_logical_row(lp, j)];
  m->pc = fmax(m->pc, u);
}

// A dual violation v (a reduced cost's magnitude) of working variable j.
void raise_dual(Measures* m, const vrnlp* lp, int32_t j, double v) {
  const vrnlpdata* d = lp->data;
  m->ds = fmax(m->ds, v);
  if (!lp_is_scaled(lp)) return;
  const double u =
      j < d->icols ? v * d->colscale_act[j] : v / d->rowscale_act[spx_logical_row(lp, j)];
  m->dc = fmax(m->dc, u);
}

void primal_part(Measures* m, const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  for (int32_t i = 0; i < d->rows; ++i) {
    const int32_t j = s->head[i];
    const double x = s->xb[i];
    if (j >= d->slack_end) {
      raise_primal(m, lp, j, fabs(x));
    } else if (j < d->icols) {
      double v = 0.0;
      if (d->lb[j] > -kLpInfBound && x < d->lb[j]) {
        v = d->lb[j] - x;
      } else if (d->ub[j] < kLpInfBound && x > d->ub[j]) {
        v = x - d->ub[j];
      }
      raise_primal(m, lp, j, v);
    } else {
      raise_primal(m, lp, j, -x);
    }
  }
  // Dual superbasic values sit on basic variables: their distance to the
  // bound they must reach is a primal violation.
  const vrnmapvec* list = &s->dsb;
  for (int32_t k = 0; k < list->length; ++k) {
    const int32_t p = list->indices[k];
    const double w = list->values[k];
    const int32_t j = s->head[p];
    const double x = s->xb[p];
    const bool logical = j >= d->icols;
    if (w > 0) {
      raise_primal(m, lp, j, logical ? x : x - d->lb[j]);
    } else if (w < 0) {
      if (j >= d->slack_end) {
        raise_primal(m, lp, j, -x);
      } else if (!logical) {
        raise_primal(m, lp, j, d->ub[j] - x);
      }
    }
  }
}

void dual_part(Measures* m, const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  for (int32_t j = 0; j < d->icols; ++j) {
    if (s->dj[j] < 0) raise_dual(m, lp, j, -s->dj[j]);
  }
  for (int32_t j = d->icols; j < d->slack_end; ++j) {
    if (s->stat[j] == 1) continue;
    const int32_t k = j - d->icols;
    const double t = s->pi[d->slack_row[k]] * d->slack_sign[k];
    if (t > 0) raise_dual(m, lp, j, t);
  }
  // Free and superbasic nonbasic variables must have zero reduced costs.
  const bool listed = lp->primal != nullptr || (lp->work != nullptr && lp->work->free_cols > 0) ||
                      s->psb.length > 0;
  if (!listed) return;
  for (int32_t j = 0; j < d->slack_end; ++j) {
    if (s->stat[j] == 3) raise_dual(m, lp, j, fabs(s->dj[j]));
  }
}

}  // namespace

double spx_final_infeasibilities(vrnenv* env, vrnlp* lp) {
  if (!lp_basic_sol_ready(lp)) return 0.0;
  Measures m;
  primal_part(&m, lp);
  dual_part(&m, lp);
  if (!lp_is_scaled(lp)) {
    m.pc = m.ps;
    m.dc = m.ds;
  }
  vrnspxsoln* s = lp->sol;
  s->infeas[0] = m.pc;
  s->infeas[1] = m.ps;
  s->infeas[2] = m.dc;
  s->infeas[3] = m.ds;
  const double eprhs = env->params->eprhs;
  const double epopt = env->params->epopt;
  if (lp->status == 1 && (m.pc > eprhs || m.ps > eprhs || m.dc > epopt || m.ds > epopt)) {
    lp->status = 5;
    // The flags say what the unscaled measures show: an optimal-in-scaled-
    // terms basis can still be feasible on one side.
    s->primal_feasible = m.pc <= eprhs ? 1 : 0;
    s->dual_feasible = m.dc <= epopt ? 1 : 0;
  }
  const vrnlpdata* d = lp->data;
  ticks_charge(lp_ticks(env), 4 * static_cast<uint64_t>(d->rows) +
                                  2 * static_cast<uint64_t>(d->icols) +
                                  5 * static_cast<uint64_t>(d->slack_end - d->icols) +
                                  3 * static_cast<uint64_t>(s->dsb.length));
  return m.pc;
}

double spx_primal_degeneracy_fraction(vrnenv* env, vrnlp* lp) {
  const vrnspxsoln* s = lp->sol;
  const int32_t m = lp->data->rows;
  const double tol = env->params->eprhs;
  int32_t count = 0;
  for (int32_t i = 0; i < m; ++i) {
    const double x = s->xb[i];
    if (fabs(x - s->lbb[i]) < tol || fabs(x - s->ubb[i]) < tol) ++count;
  }
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(m));
  return m > 0 ? static_cast<double>(count) / m : 0.0;
}

double spx_dual_degeneracy_fraction(vrnenv* env, vrnlp* lp) {
  const vrnspxsoln* s = lp->sol;
  const int32_t n = lp->data->slack_end;
  const double tol = env->params->epopt;
  int32_t count = 0;
  for (int32_t j = 0; j < n; ++j) count += fabs(s->dj[j]) < tol ? 1 : 0;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(n));
  return n > 0 ? static_cast<double>(count) / n : 0.0;
}
