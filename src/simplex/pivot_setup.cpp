// The working state the pivoting interface acts on: the records of both
// simplex sides, the factor, the row-wise copy and the values, duals and
// reduced costs of the current basis; and the completion that stores the
// result as the problem's solution (method 10) and as its start.
//
// A rebuild needs a basis to rebuild on: the current basic solution when an
// advanced start is allowed (VRN_PARAM_ADVIND non-zero). Installing a
// starting basis belongs to the simplex drivers' start-basis code; until it
// is in the library a rebuild without a usable basic solution answers 1811,
// before anything changes. Fixed columns stay in the working problem while
// pivoting (at their one value, they never block a step); the pricing
// records and norms are not set up here, since no pricing runs.
#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_scale.h"
#include "runtime/ticks.h"
#include "simplex/binv.h"
#include "simplex/pivot_internal.h"
#include "simplex/pivot_row.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_basis.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"
#include "solution/solution.h"

namespace {

constexpr int kPivotSetupFactorRepaired = 9002;
constexpr int kBoundContradiction = 9022;

bool basic_method(int32_t kind) {
  return kind == 1 || kind == 2 || kind == 8 || kind == 9 || kind == 10;
}

// R: the values are rebuilt unless the basic solution is a finished optimum.
bool needs_rebuild(const vrnlp* lp) {
  const vrnspxsoln* s = lp->sol;
  if (s == nullptr || !basic_method(s->kind)) return true;
  return !(lp->status == 1 || lp->status == 5);
}

int ratio_workspace(vrnenv* env, vrnratiotest** ws, int32_t capacity) {
  if (*ws != nullptr) return 0;
  int status = 0;
  *ws = ratio_ws_create(env, capacity > 0 ? capacity : 1, &status);
  return status;
}

void copy_working_data(vrnlp* lp) {
  vrnprimalstate* ps = lp->primal;
  const vrnlpdata* d = lp->data;
  if (ps == nullptr) return;
  for (int32_t j = 0; j < d->icols; ++j) {
    ps->lb[j] = d->lb[j];
    ps->ub[j] = d->ub[j];
  }
  for (int32_t i = 0; i < d->rows; ++i) ps->rhs[i] = d->rhs[i];
}

// Values, duals and reduced costs of the current basis, saved as the start.
int rebuild_values(vrnenv* env, vrnlp* lp, detclock* ticks) {
  if (lp->primal != nullptr) spx_load_cb_primal(lp, ticks);
  if (lp->rowmat == nullptr || lp->rowmat->valid == 0) {
    if (int rc = rowmat_build(env, lp)) return rc;
  }
  spx_primal_reset_signed_costs(lp, ticks);
  spx_dual_reset_ratio_keys(lp, ticks);
  if (int rc = pivot_refresh_values(lp, ticks)) return rc;
  if (int rc = spx_save_solution_as_start(env, lp, nullptr)) return rc;
  lp->status = 13;
  return 0;
}

int setup(vrnenv* env, vrnlp* lp, int want_primal, int want_dual, bool api) {
  detclock* ticks = lp_ticks(env);
  const vrnparams* par = env->params;
  const bool was_scaled = lp_is_scaled(lp);
  if (api) lp_scale(env, lp, par->scaind);
  // Values kept in the units of another scaling are no values: rebuild.
  const bool rebuild = needs_rebuild(lp) || was_scaled != lp_is_scaled(lp);
  if (rebuild && (!lp_has_basic_sol(lp) || par->advind == 0)) return core_not_built();
  vrnlpdata* d = lp->data;
  if (lp->work == nullptr) {
    if (int rc = lp_work_init(env, lp, d->slack_end, par->epmrk)) return rc;
  }
  if (want_dual || rebuild) {
    if (int rc = spx_init_dual_state(env, lp)) return rc;
  }
  if (want_primal && lp->primal == nullptr) {
    if (int rc = spx_init_primal_state(env, lp)) return rc;
  }
  if (lp->factor == nullptr) {
    if (int rc = factor_select_create(env, lp)) return rc;
  }
  if (want_primal) {
    if (int rc = ratio_workspace(env, &lp->primal->ratio, d->rows)) return rc;
    if (int rc = ratio_ws_init_primal(env, lp->primal->ratio, lp)) return rc;
  }
  vrndualstate* ds = lp->dual;
  if (want_dual) {
    if (int rc = ratio_workspace(env, &ds->ratio, d->slack_end)) return rc;
    ds->tol_opt = par->epopt;
    perturb_rec_set_shifting(&ds->perturb, 0);
    ds->perturb.shifts = 0;
    ds->perturb.shift_limit = 0;
  }
  if (int rc = lp_check_bound_contradictions(env, lp, lp->work->flags);
      rc != 0 && rc != kBoundContradiction) {
    return rc;
  }
  copy_working_data(lp);
  if (int rc = spx_build_bhead_posmap(env, lp)) return rc;
  if (lp->rowmat == nullptr || lp->rowmat->valid == 0) {
    if (int rc = rowmat_build(env, lp)) return rc;
  }
  if (want_dual) {
    if (int rc = ratio_ws_init_dual(env, ds->ratio, lp)) return rc;
  }
  if (!lp_has_factor(lp)) {
    vrnspxwork* w = lp->work;
    const int rc = factor_lu(env, lp, &w->markowitz, 1, nullptr, w->tiny);
    if (rc != 0 && rc != kPivotSetupFactorRepaired) return rc;
  }
  if (rebuild) {
    if (int rc = rebuild_values(env, lp, ticks)) return rc;
  }
  lp_sol_mark_valid(lp);
  return 0;
}

}  // namespace

int spx_setup_for_pivoting(vrnenv* env, vrnlp* lp, int want_primal, int want_dual) {
  int32_t saved = 0;
  param_get_int(env, 1120, &saved);
  param_set_int(env, 1120, -1);
  const int rc = setup(env, lp, want_primal, want_dual, false);
  param_set_int(env, 1120, saved);
  ticks_charge(lp_ticks(env), 1);
  return rc;
}

int spx_prepare_api_pivot(vrnenv* env, vrnlp* lp, int want_primal, int want_dual) {
  const int rc = setup(env, lp, want_primal, want_dual, true);
  ticks_charge(lp_ticks(env), 1);
  return rc;
}

int spx_complete_pivoting(vrnenv* env, vrnlp* lp) {
  detclock* ticks = lp_ticks(env);
  vrnspxsoln* s = lp->sol;
  s->objective = spx_primal_infeas_sum(lp, 0, 2, ticks);
  lp_sol_mark_valid(lp);
  s->kind = VRN_SOL_ADVPIVOT;
  if (lp->work != nullptr) {
    lp->work->flags_in_use = 0;
    lp->work->removed_fixed = 0;
  }
  return spx_save_solution_as_start(env, lp, nullptr);
}
