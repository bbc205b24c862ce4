// What singular-basis repairs leave behind when a solve ends: the primal
// side's dropped columns (work flag 32) and the dual side's fixed rows
// (basis positions flagged 32) were kept out of the pricing. At the end
// they are let back in and checked: none violating optimality is the
// answer; violations get one more attempt with them back in, after which
// the solve is non-optimal.
#include <math.h>

#include "params/params.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/text.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "simplex/spx_driver.h"
#include "simplex/spx_records.h"
#include "simplex/spx_rows.h"

namespace {

constexpr int32_t kFlagRepaired = 32;
constexpr int32_t kDriverRepairsRecheck = 2100000000;
constexpr double kDriverRepairsInfinite = 1e20;

// Shared closing of both checks: 1 when the solve iterates again.
int conclude(vrnenv* env, vrnlp* lp, int64_t examined, int64_t violations, int* attempts,
             const char* satisfied, const char* attempting, int phase) {
  vrnchannel* warn = env->chan_warning;
  const bool display = env->params->simdisplay != 0;
  if (examined == 0) return 0;
  if (violations == 0) {
    if (display) chan_printf(env, warn, "%s", satisfied);
    return 0;
  }
  vrnspxsoln* s = lp->sol;
  if (*attempts == 0) {
    ++*attempts;
    if (display) chan_printf(env, warn, "%s", attempting);
    lp->status = 0;
    s->primal_feasible = s->dual_feasible = 0;
    return 1;
  }
  if (display) chan_printf(env, warn, "There are %lld violations to optimality.\n",
                           static_cast<long long>(violations));
  lp->status = 6;
  s->primal_feasible = s->dual_feasible = phase == 2 ? 1 : 0;
  return 0;
}

}  // namespace

int spx_primal_check_dropped(vrnenv* env, vrnlp* lp, int* attempts) {
  vrnspxwork* w = lp->work;
  vrnprimalstate* ps = lp->primal;
  vrnspxsoln* s = lp->sol;
  if (w == nullptr || ps == nullptr || s == nullptr || w->flags == nullptr ||
      w->repair_count <= w->fix_threshold || (lp->status != 1 && lp->status != 3)) {
    return 0;
  }
  const vrnlpdata* d = lp->data;
  detclock* ticks = lp_ticks(env);
  // The multipliers of the phase in force, on the factor as it stands.
  spx_load_cb_primal(lp, ticks);
  if (int rc = spx_duals_from_basic_costs(lp)) return -rc;
  const int phase = ps->phase;
  const double tol = phase == 1 ? ps->tol_p1_opt : ps->tol_opt;
  const bool keeps_dj = ps->full != nullptr || ps->devex != nullptr || ps->steep != nullptr;
  const bool scaled = lp_is_scaled(lp);
  const bool display = env->params->simdisplay != 0;
  int64_t reincluded = 0, violations = 0;
  uint64_t units = 0;
  char buf[kNamesDefaultBuffer + 256];
  for (int32_t j = 0; j < d->cols; ++j) {
    if (w->flags[j] != kFlagRepaired) continue;
    w->flags[j] = 0;
    spx_refresh_signed_cost(lp, j);
    ++reincluded;
    double dj = phase == 2 ? d->obj[j] * d->objsen : 0.0;
    const int64_t end = d->matbeg[j] + d->matcnt[j];
    for (int64_t p = d->matbeg[j]; p < end; ++p) dj -= s->pi[d->matind[p]] * d->matval[p];
    units += 3 * static_cast<uint64_t>(d->matcnt[j]) + 3;
    if (s->stat[j] == 2) dj = -dj;
    if (s->stat[j] == 3) dj = -fabs(dj);
    if (keeps_dj) s->dj[j] = dj;
    if (!(dj < -tol)) continue;
    ++violations;
    if (display) {
      chan_printf(env, env->chan_warning,
                  scaled ? "Scaled reduced cost of dropped variable '%.255s' = %g\n"
                         : "Reduced cost of dropped variable '%.255s' = %g\n",
                  names_col_or_default(names_array(d->colnames), d->cols, j, buf), dj);
    }
  }
  ticks_charge(ticks, units);
  const int resume = conclude(env, lp, reincluded, violations, attempts,
                              "Dropped variables satisfy optimality criteria.\n",
                              "Attempting to reinclude dropped variables.\n", phase);
  if (resume) {
    ps->refresh_mark = kDriverRepairsRecheck;
    ps->changes = 0;
  }
  return resume;
}

int spx_dual_check_fixed_rows(vrnenv* env, vrnlp* lp, int* attempts) {
  vrnspxwork* w = lp->work;
  vrndualstate* ds = lp->dual;
  vrnspxsoln* s = lp->sol;
  if (w == nullptr || ds == nullptr || s == nullptr || ds->posflag == nullptr ||
      w->repair_count <= w->fix_threshold || (lp->status != 1 && lp->status != 2)) {
    return 0;
  }
  const vrnlpdata* d = lp->data;
  const int phase = ds->phase;
  const double tol = phase == 1 ? ds->tol_p1_feas : ds->tol_feas;
  const bool display = env->params->simdisplay != 0;
  const bool scaled = lp_is_scaled(lp);
  int64_t examined = 0, violations = 0;
  char buf[kNamesDefaultBuffer + 256];
  for (int32_t k = 0; k < d->rows; ++k) {
    if (ds->posflag[k] != kFlagRepaired) continue;
    ds->posflag[k] = 0;
    ++examined;
    const double x = s->xb[k];
    double gap = 0.0;
    if (s->lbb[k] > -kDriverRepairsInfinite && x - s->lbb[k] < -tol) gap = x - s->lbb[k];
    if (s->ubb[k] < kDriverRepairsInfinite && x - s->ubb[k] > tol) gap = s->ubb[k] - x;
    if (gap == 0.0) continue;
    ++violations;
    if (display) {
      const int32_t v = s->head[k];
      const int32_t row = v >= d->icols ? spx_logical_row(lp, v) : -1;
      chan_printf(env, env->chan_warning,
                  scaled ? "Scaled reduced cost of fixed row '%.255s' %g\n"
                         : "Reduced cost of fixed row '%.255s' %g\n",
                  names_row_or_default(names_array(d->rownames), d->rows, row >= 0 ? row : k, buf), gap);
    }
  }
  ticks_charge(lp_ticks(env), 3 * static_cast<uint64_t>(d->rows));
  const int resume = conclude(env, lp, examined, violations, attempts,
                              "Fixed rows satisfy optimality criteria.\n",
                              "Attempting to free fixed rows.\n", phase);
  if (resume) {
    ds->phase_mark = kDriverRepairsRecheck;
    ds->changes = 0;
  }
  return resume;
}
