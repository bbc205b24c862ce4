// The primal simplex driver: the primal side of the drivers' state machine.
#include <math.h>
#include <string.h>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/env.h"
#include "runtime/ticks.h"
#include "simplex/primal_price.h"
#include "simplex/simplex.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_driver.h"
#include "simplex/spx_driver_run.h"
#include "simplex/spx_handoff.h"
#include "simplex/spx_objfree.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_sparse.h"

namespace {

constexpr int kMinPrimalPricing = -1;
constexpr int kMaxPrimalPricing = 4;
constexpr int kPriceRefresh = 2100000000;
constexpr double kDriverPrimalPhase1OptTol = 1e-7;

// Entering candidates the pricing may try per iteration, by rows.
int32_t candidate_count(int32_t rows) {
  constexpr int32_t kRows[] = {100, 500, 1000, 5000, 10000, 100000};
  int32_t count = 5;
  for (int32_t limit : kRows) {
    if (rows < limit) return count;
    count += 5;
  }
  return count;
}

void primal_set_limits(DriverRun& r) {
  spx_primal_set_limits(r.env, r.lp, r.pricing);
  r.obj_limit = r.lp->work->obj_limit;
}

void primal_load_bounds(vrnenv* env, vrnlp* lp) { spx_primal_load_bounds(env, lp); }

int primal_prepare(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  if (r.pricing < kMinPrimalPricing || r.pricing > kMaxPrimalPricing) return 1257;
  int code = r.pricing;
  if (env->params->ppriind == 0 && code == 1) code = 0;
  if (int rc = spx_primal_pricing_setup(env, lp, code)) return rc;
  if (lp->primal->ratio != nullptr) {
    if (int rc = ratio_ws_init_primal(env, lp->primal->ratio, lp)) return rc;
  }
  if (env->params->perind != 0 && r.restart == RestartState::kFirst) {
    if (int rc = spx_primal_pricing_check(env, lp)) return rc;
    perturb_bounds(&lp->primal->perturb, env, lp);
  }
  return 0;
}

int primal_recompute(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  if (!lp_has_factor(lp)) {
    if (int rc = spx_refactor_primal(env, lp)) return rc;
  }
  if (int rc = spx_primal_pricing_check(env, lp)) return rc;
  // Weights start afresh until the call has made its first iteration.
  if (lp->sol->counters[VRN_SOLCNT_SIMPLEX] == r.carried[0]) {
    price_reset_primal_weights(lp, lp_ticks(env));
    price_primal_norms_init(env, lp, &r.aborted, env->params->advind);
  }
  return 0;
}

int primal_sparse_try(DriverRun& r) {
  int64_t mark = r.last_logged;
  int phase = r.last_phase;
  const int rc = spx_primal_sparse_try(r.env, r.lp, r.timer, &mark, &phase);
  r.last_logged = mark;
  r.last_phase = phase;
  return rc;
}

int primal_objective_limit(DriverRun& r) { return spx_primal_objective_limit(r.env, r.lp); }

int primal_between(DriverRun& r) {
  if (spx_factor_updates(r.lp) == 0 && r.lp->primal->pricing == 0) {
    return spx_primal_pricing_switch(r.env, r.lp);
  }
  return 0;
}

int primal_limit(vrnenv*, vrnlp* lp, int code) { return spx_status_from_limit(lp, code); }

// The degeneracy rule: once the perturbation is off, a basis gone primal
// infeasible with many degenerate rows and many near-zero reduced costs is
// finished faster by dual iterations.
bool dual_pass_pays(DriverRun& r, int* rc) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  vrnprimalstate* ps = lp->primal;
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  const vrnspxwork* w = lp->work;
  detclock* ticks = lp_ticks(env);
  if (!lp_has_factor(lp)) {
    if ((*rc = spx_refactor_primal(env, lp)) != 0) return false;
  }
  spx_compute_xb_rhs(lp, w->vec, ticks);
  if ((*rc = spx_ftran(lp, s->xb, w->vec, ticks)) != 0) return false;
  int64_t infeasible = 0, degenerate = 0;
  const double tol = ps->tol_feas;
  for (int32_t k = 0; k < d->rows; ++k) {
    const double x = s->xb[k];
    if (x < s->lbb[k] - tol || x > s->ubb[k] + tol) {
      ++infeasible;
    } else if (x <= s->lbb[k] + tol || x >= s->ubb[k] - tol) {
      ++degenerate;
    }
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(d->rows));
  if (infeasible == 0) return false;
  spx_load_cb_primal(lp, ticks);
  if ((*rc = spx_duals_from_basic_costs(lp)) != 0) return false;
  spx_primal_compute_dj(lp, s->dj, 0, ticks);
  int64_t nonbasic = 0, small = 0;
  const bool flagged = w->flags != nullptr && w->flags_in_use;
  for (int32_t j = 0; j < d->slack_end; ++j) {
    if (s->stat[j] == 1 || (j < d->icols && flagged && w->flags[j] == 2)) continue;
    ++nonbasic;
    if (fabs(s->dj[j]) < ps->tol_opt) ++small;
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(d->slack_end));
  const bool pays = static_cast<double>(d->rows) / (r.decisions + 1) * static_cast<double>(small) <
                    (static_cast<double>(degenerate) - 10.0) * static_cast<double>(nonbasic);
  if (!pays) ++r.decisions;
  return pays;
}

// The dual-type pass, once, after the perturbation came off.
int primal_other_pass(DriverRun& r) {
  return spx_dual_pass_in_primal(r.env, r.lp, r.carried[0], r.itlim, r.timer, &r.aborted,
                                 &r.reopen_count);
}

vrnperturb* primal_perturb(vrnlp* lp) {
  return lp->primal != nullptr ? &lp->primal->perturb : nullptr;
}
vrnprogress* primal_progress(vrnlp* lp) { return &lp->primal->progress; }

// The largest residual of B x_B = b - N x_N in the user's units into *worst;
// the residual itself is left in out.
void xb_residual(vrnlp* lp, double* out, double* worst, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  spx_compute_xb_rhs(lp, out, ticks);
  uint64_t units = 2 * static_cast<uint64_t>(d->rows);
  for (int32_t i = 0; i < d->rows; ++i) {
    vrnworkcol col;
    lp_get_work_column(lp, s->head[i], &col);
    for (int32_t e = 0; e < col.count; ++e) out[col.rows[e]] -= s->xb[i] * col.values[e];
    units += 3 * static_cast<uint64_t>(col.count);
  }
  const double* rs = lp_is_scaled(lp) ? d->rowscale_act : nullptr;
  *worst = 0.0;
  for (int32_t i = 0; i < d->rows; ++i) *worst = fmax(*worst, fabs(out[i]) * (rs ? rs[i] : 1.0));
  ticks_charge(ticks, units);
}

// Basic values solved afresh from the final factor, then refined: on an
// ill-conditioned basis one solve can leave a residual that row scaling
// magnifies beyond the feasibility tolerance in the user's units, and the
// bound measures taken on x_B would not see it.
void final_basic_values(vrnlp* lp, detclock* ticks) {
  vrnspxwork* w = lp->work;
  spx_compute_xb_rhs(lp, w->vec, ticks);
  factor_ftran(lp->factor, lp->sol->xb, w->vec, ticks);
  spx_refine_basic_values(lp, ticks);
}

// Basic values and multipliers afresh when the factor moved since the loop
// last computed them, reduced costs and the objective of the phase.
int primal_final_values(DriverRun& r) {
  vrnlp* lp = r.lp;
  detclock* ticks = lp_ticks(r.env);
  vrnspxsoln* s = lp->sol;
  if (lp->primal == nullptr) return 0;
  if (!r.iterated || spx_factor_updates(lp) > 0) {
    if (int rc = spx_refactor_primal(r.env, lp)) return rc;
  }
  final_basic_values(lp, ticks);
  lp_sol_mark_valid(lp);
  if (!lp_basic_sol_ready(lp)) return 0;
  spx_load_cb_primal(lp, ticks);
  if (int rc = spx_duals_from_basic_costs(lp)) return rc;
  spx_primal_compute_dj(lp, s->dj, 0, ticks);
  s->objective = spx_primal_infeas_sum(lp, 1, lp->primal->phase, ticks);
  return 0;
}

void primal_save_tolerances(const vrnlp* lp, double out[4]) {
  const vrnprimalstate* ps = lp->primal;
  out[0] = ps->tol_feas;
  out[1] = ps->tol_feas_sec1;
  out[2] = ps->tol_feas_sec2;
  out[3] = ps->tol_opt;
}

void primal_load_tolerances(vrnlp* lp, const double in[4]) {
  vrnprimalstate* ps = lp->primal;
  if (ps == nullptr) return;
  ps->tol_feas = in[0];
  ps->tol_feas_sec1 = in[1];
  ps->tol_feas_sec2 = in[2];
  ps->tol_opt = in[3];
}

// A feasible start searched for on the presolved problem with the
// objective zeroed; found, it is the start in force and its iterations
// count with the call's.
int primal_start_search(DriverRun& r) {
  vrnenv* env = r.env;
  if (!spx_objfree_applies(env, r.lp)) return 0;
  int pricing = r.pricing;
  int64_t spent = 0;
  int produced = 0;
  if (int rc = spx_objective_free_presolve(env, r.lp, &pricing, &r.aborted, &spent, r.markowitz,
                                           &produced)) {
    return rc;
  }
  if (produced == 0) return 0;
  r.pricing = pricing;
  env->params->advind = 1;
  r.carried[0] += spent;
  r.carried[1] += spent;
  return 0;
}

const DriverSide kPrimalSide = {
    1,
    38,
    spx_init_primal_state,
    spx_free_primal_state,
    primal_set_limits,
    primal_load_bounds,
    primal_prepare,
    primal_recompute,
    spx_primal_iterate,
    primal_sparse_try,
    primal_objective_limit,
    primal_between,
    spx_primal_log_line,
    spx_primal_log_detail,
    primal_limit,
    spx_primal_reopen_tolerances,
    dual_pass_pays,
    primal_other_pass,
    spx_primal_check_dropped,
    primal_perturb,
    primal_progress,
    primal_final_values,
    primal_save_tolerances,
    primal_load_tolerances,
    1,
    primal_start_search,
};

}  // namespace

void spx_refine_basic_values(vrnlp* lp, detclock* ticks) {
  vrnspxwork* w = lp->work;
  double* xb = lp->sol->xb;
  constexpr int kRefinements = 2;
  constexpr double kNegligible = 1e-9;
  for (int k = 0; k < kRefinements; ++k) {
    double worst = 0.0;
    xb_residual(lp, w->vec, &worst, ticks);
    if (!(worst > kNegligible)) return;
    factor_ftran(lp->factor, w->row_scratch, w->vec, ticks);
    for (int32_t i = 0; i < lp->data->rows; ++i) xb[i] += w->row_scratch[i];
    ticks_charge(ticks, static_cast<uint64_t>(lp->data->rows));
  }
}

void spx_primal_set_limits(vrnenv* env, vrnlp* lp, int pricing) {
  const vrnparams* p = env->params;
  vrnprimalstate* ps = lp->primal;
  // The primal side stops at a lower limit when minimising.
  lp->work->obj_limit = lp->data->objsen < 0 ? -p->objulim : p->objllim;
  lp->work->price_tries = candidate_count(lp->data->rows);
  const double cap = lp->data->tol_cap_primal;
  ps->tol_feas = p->eprhs;
  ps->tol_feas_sec1 = ps->tol_feas_sec2 = cap > 0.0 && cap < p->eprhs ? cap : p->eprhs;
  ps->tol_opt = p->epopt;
  ps->pricing = pricing;
}

void spx_primal_load_bounds(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  vrnprimalstate* ps = lp->primal;
  const size_t n = static_cast<size_t>(d->icols);
  if (n > 0) {
    memcpy(ps->lb, d->lb, sizeof(double) * n);
    memcpy(ps->ub, d->ub, sizeof(double) * n);
  }
  if (d->rows > 0) memcpy(ps->rhs, d->rhs, sizeof(double) * static_cast<size_t>(d->rows));
  ticks_charge(lp_ticks(env), 4 * n + 2 * static_cast<uint64_t>(d->rows));
}

// The objective of primal phase 2 is attained by a feasible point: once it
// passes the limit the optimum does too. Taken at once when the caller
// trusts its tolerances, else confirmed on a fresh factor first.
int spx_primal_objective_limit(vrnenv* env, vrnlp* lp) {
  vrnspxsoln* s = lp->sol;
  const double sense = lp->data->objsen;
  if (lp->primal->phase != 2 || !(lp->work->obj_limit > s->objective * sense)) return 0;
  if (lp->status == 2) return 0;
  if (env->params->p1017 <= 0 || !lp_tolerances_at_user_values(env, lp)) {
    if (spx_factor_updates(lp) > 0) {
      if (int rc = spx_refactor_primal(env, lp)) return rc;
    }
    s->objective = spx_primal_infeas_sum(lp, 1, 2, lp_ticks(env));
    if (!(lp->work->obj_limit > s->objective * sense)) return 0;
    if (int rc = spx_duals_from_basic_costs(lp)) return rc;
  }
  lp->status = 12;
  s->primal_feasible = 1;
  s->dual_feasible = 0;
  return 0;
}

int spx_status_from_limit(vrnlp* lp, int code) {
  if (code != 10 && code != 11 && code != 13 && code != 25) return code;
  lp->status = code;
  if (lp->sol != nullptr && lp->primal != nullptr) {
    lp->sol->primal_feasible = lp->primal->phase == 1 ? 0 : 1;
    lp->sol->dual_feasible = 0;
  }
  return 0;
}

namespace {

// The most negative sign-normalised phase-2 reduced cost of a nonbasic
// variable (free and superbasic ones by magnitude), 0 when none is
// negative. The multipliers and reduced costs are computed afresh: partial
// pricing keeps no reduced costs.
double worst_dual_infeasibility(vrnlp* lp, detclock* ticks) {
  vrnspxsoln* s = lp->sol;
  spx_load_cb_primal(lp, ticks);
  if (spx_duals_from_basic_costs(lp) != 0) return 0.0;
  spx_primal_compute_dj(lp, s->dj, 0, ticks);
  ticks_charge(ticks, 2 * static_cast<uint64_t>(lp->data->slack_end));
  return spx_worst_dual_infeasibility(lp);
}

// An optimum within the optimality tolerance can still leave reduced costs
// just short of it on variables with wide ranges, and those add up to an
// objective visibly off the true optimum. Once per solve such an optimum is
// pursued further with a tolerance ten times finer.
bool polish_optimum(vrnenv* env, vrnlp* lp) {
  vrnprimalstate* ps = lp->primal;
  constexpr double kFiner = 0.1;
  if (lp->status != 1 || ps->polished != 0 || ps->phase != 2 || lp->sol == nullptr) return false;
  const double target = kFiner * env->params->epopt;
  if (!(worst_dual_infeasibility(lp, lp_ticks(env)) < -target)) return false;
  ps->polished = 1;
  ps->tol_opt = fmin(ps->tol_opt, target);
  ps->refresh_mark = kPriceRefresh;
  lp->status = 0;
  lp->sol->primal_feasible = lp->sol->dual_feasible = 0;
  return true;
}

}  // namespace

int spx_primal_reopen_tolerances(vrnenv* env, vrnlp* lp, int* count, int error) {
  vrnprimalstate* ps = lp->primal;
  if (error != 0 || ps == nullptr) return 0;
  if (*count > 0) return polish_optimum(env, lp) ? 1 : 0;
  const vrnparams* p = env->params;
  bool loose = false;
  if (lp->status == 3) loose = ps->tol_p1_opt > kDriverPrimalPhase1OptTol;
  if (lp->status == 1) loose = ps->tol_feas > p->eprhs || ps->tol_opt > p->epopt;
  if (!loose) return polish_optimum(env, lp) ? 1 : 0;
  ps->tol_feas = p->eprhs;
  ps->tol_feas_sec1 = fmin(p->eprhs, ps->tol_feas_sec1);
  ps->tol_feas_sec2 = fmin(ps->tol_feas_sec1, ps->tol_feas_sec2);
  ps->tol_opt = p->epopt;
  ps->tol_p1_opt = fmin(kDriverPrimalPhase1OptTol, ps->tol_p1_opt);
  ps->refresh_mark = kPriceRefresh;
  ps->changes = 0;
  lp->status = 0;
  if (lp->sol != nullptr) lp->sol->primal_feasible = lp->sol->dual_feasible = 0;
  ++*count;
  return 1;
}

int spx_primal_simplex(vrnenv* env, vrnlp* lp, int64_t itcnt, int64_t phase1cnt, int64_t count3,
                       vrntimer* timer, int pricing, double* markowitz, int aborted,
                       int* unscaled_ok, int extended) {
  DriverRun run{};
  driver_begin(run, env, lp, &kPrimalSide, itcnt, phase1cnt, count3, timer, pricing, markowitz,
               aborted, unscaled_ok, extended);
  // The factorisation does not reorder the basis header during the call
  // unless the caller asked for it.
  const int32_t reorder = env->params->p1120;
  if (reorder == 0) env->params->p1120 = -1;
  const int rc = driver_run(run);
  env->params->p1120 = reorder;
  return rc;
}
