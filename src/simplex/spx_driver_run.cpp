// The drivers' state machine: set-up, outer loop, finishing check, final
// stage and closing, with the restarts and resumptions bounded by counters
// held in the run.
#include "simplex/spx_driver_run.h"

#include <math.h>
#include <string.h>

#include "factor/factor.h"
#include "params/callback.h"
#include "params/params.h"
#include "params/term.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_scale.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/random.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"
#include "simplex/dynrows.h"
#include "simplex/hidden_rows.h"
#include "simplex/simplex.h"
#include "simplex/spx_handoff.h"
#include "simplex/spx_sparse.h"
#include "sparse/sparse.h"

namespace {

constexpr int kLimitCodes[] = {10, 11, 13, 25};
constexpr double kIllConditioned = 1e11;
constexpr double kNoLimit = 1e20;

bool is_error_driver_run(int code) { return code >= 1000 || code <= -1000; }

bool is_limit_status(int status) {
  for (int c : kLimitCodes) {
    if (status == c) return true;
  }
  return false;
}

int64_t iterations_driver_run(const vrnlp* lp) { return lp->sol->counters[VRN_SOLCNT_SIMPLEX]; }

double call_objective_limit(const vrnenv* env, const vrnlp* lp) {
  return lp->data->objsen == -1 ? -env->params->objllim : env->params->objulim;
}

// ---- Set-up: scaling, records, limits, bounds, starting basis, pricing ----

int create_records(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  env->params->p1017 = r.saved_1017;
  lp_scale(env, lp, r.scale_mode);
  if (int rc = lp_work_init(env, lp, lp->data->slack_end, *r.markowitz)) return rc;
  if (int rc = lp_sol_alloc(env, lp, r.side->solution_kind)) return rc;
  return r.side->create_state(env, lp);
}

void set_limits(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  const vrnparams* p = env->params;
  vrnspxwork* w = lp->work;
  w->singtol = p->singtol;
  w->repair_limit = p->singlim;
  const int32_t m = lp->data->rows;
  int32_t threshold = m < 10 ? 0 : m < 100 ? 1 : m < 1000 ? 2 : m < 10000 ? 3 : 4;
  if (p->singlim != 0 && p->singlim <= threshold) threshold = p->singlim - 1;
  w->fix_threshold = threshold;
  w->obj_limit = r.obj_limit;
  if (r.restart == RestartState::kFirst) r.itlim = p->itlim;
  r.side->set_limits(r);
  w->itlim = r.itlim;
  vrnspxsoln* s = lp->sol;
  s->counters[VRN_SOLCNT_SIMPLEX] = r.carried[0];
  s->counters[VRN_SOLCNT_PHASE1] = r.carried[1];
  s->counters[VRN_SOLCNT_DEGENERATE] = r.carried[2];
  memcpy(s->cross, r.cross, sizeof r.cross);
}

// A primal and a dual start without a basis: crossover makes the basis
// (and may finish the solve). While crossover is not in the library the
// driver solves from the start it installed; an aborted caller skips it.
int crossover_start(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  const vrnspxhandoffs* slots = spx_handoffs();
  int (*xover)(vrnenv*, vrnlp*, vrntimer*, int*) =
      r.side->solution_kind == 1 ? slots->xover_primal : slots->xover_dual;
  if (xover == nullptr || r.aborted) return 0;
  if (r.saved_1137 == 0) env->params->p1137 = -1;
  int finished = 0;
  const int rc = xover(env, lp, r.timer, &finished);
  r.crossover_done = finished;
  lp->sol->cb_loaded = 0;
  if (lp->dual != nullptr) lp->dual->keep_costs = 0;
  // The row-wise copy follows the basis crossover left.
  rowmat_invalidate_and_links(env, lp);
  return rc;
}

DriverStage set_up(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  if ((r.code = create_records(r)) != 0) return DriverStage::kDone;
  lp->status = 0;
  set_limits(r);
  spx_sparse_marker_reset(env, lp);
  vrnspxwork* w = lp->work;
  vrnlpdata* d = lp->data;
  r.code = lp_check_bound_contradictions(env, lp, w->flags);
  if (r.code == 9022) {
    lp_work_flags_clear(lp);
    lp_work_clear_pending(lp);
    return DriverStage::kFinal;
  }
  // The working objective carries the model's constant.
  if (r.code == 0) r.code = spx_remove_fixed_columns(env, lp, d->lb, d->ub, d->rhs, d->objoffset);
  if (r.code != 0) return DriverStage::kFinal;
  if (r.side->load_bounds != nullptr) r.side->load_bounds(env, lp);
  vrnspxsoln* s = lp->sol;
  // Dynamic rows (dual side) are for a cold start: no factor, no start in use.
  r.dynrows_pending = !lp_has_factor(lp) && (env->params->advind == 0 || !lp_has_start(lp));
  const bool crossover = spx_crossover_applies(env, lp);
  spx_install_start_basis(env, lp, s->stat, s->head, env->params->advind);
  r.start_installed = 1;
  if (crossover) {
    r.code = crossover_start(r);
    if (r.code != 0 || lp->status != 0) return DriverStage::kFinish;
  }
  if ((r.code = rowmat_build(env, lp)) != 0) return DriverStage::kFinal;
  if ((r.code = r.side->prepare(r)) != 0) return DriverStage::kFinal;
  return DriverStage::kOuter;
}

// ---- Outer loop ----

int call_lp_callback(DriverRun& r) { return driver_lp_callback(r.env, r.lp, r.side->lp_callback_code); }

void log_pass(DriverRun& r) {
  const int display = r.env->params->simdisplay;
  if (display >= 2) {
    r.side->log_detail(r.env, r.lp);
  } else if (display == 1) {
    // A short line after each refactorisation and at a change of phase.
    const int phase = driver_phase(r);
    const int64_t mark = r.lp->work->factor_count;
    if (mark != r.last_logged || phase != r.last_phase) {
      r.side->log_short(r.env, r.lp);
      r.last_logged = mark;
    }
  }
  r.last_phase = driver_phase(r);
}

// After the perturbation came off an optimal end: go on with the same
// method, or run one pass of the other (internal parameter 1096: -1 never,
// 1 at the first chance, 0 by the side's degeneracy rule).
int other_method_pass(DriverRun& r, int status_before) {
  const int32_t rule = r.env->params->p1096;
  if (r.decisions == -1 || status_before != 1 || rule == -1) return 0;
  int rc = 0;
  if (rule != 1 && !r.side->other_pass_pays(r, &rc)) return rc;
  r.decisions = -1;
  return r.side->other_pass(r);
}

bool perturbation_in_force(DriverRun& r) {
  const vrnperturb* p = r.side->perturb(r.lp);
  return p != nullptr && (p->perturbed || p->shifts > 0);
}

// The limit a perturbed or shifted pass tests against: eased by the
// feasibility tolerance in the direction the side moves the objective, so
// that the perturbation alone never stops a solve. The first entry tests
// the exact limit.
double relaxed_limit(const DriverRun& r, double limit) {
  if (!(limit < kNoLimit) || r.outer_passes <= 1) return limit;
  const double ease = (fabs(limit) + 1.0) * r.env->params->eprhs;
  return r.side->solution_kind == 2 ? limit + ease : limit - ease;
}

DriverStage outer(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  if ((r.code = r.side->recompute(r)) != 0) return DriverStage::kFinish;
  if (r.saved_1137 == 0) env->params->p1137 = -1;
  vrnprogress* progress = r.side->progress(lp);
  progress_set_reference(progress, lp);
  ++r.outer_passes;
  r.pass_limit = lp->work->obj_limit;
  const double relaxed = relaxed_limit(r, r.pass_limit);
  int terminate = 0;
  int rc = 0;
  while (iterations_driver_run(lp) < r.itlim && !r.aborted && !r.callback_stop &&
         (terminate = term_check(env)) == 0) {
    if (r.side->sparse_try != nullptr) {
      if ((rc = r.side->sparse_try(r)) != 0) break;
      // The passes poll the limits and stop quietly; the loop reports them.
      if (iterations_driver_run(lp) >= r.itlim) continue;
    }
    if ((rc = r.side->iterate(env, lp)) != 0) break;
    r.iterated = 1;
    if (perturbation_in_force(r)) lp->work->obj_limit = relaxed;
    if ((rc = r.side->objective_limit(r)) != 0) break;
    spx_backup_after_iteration(env, lp);
    if (lp->status != 0) break;
    if ((rc = r.side->between(r)) != 0) break;
    if (env->params->simdisplay != 0 && r.timer != nullptr && timer_ticks_due(env, r.timer, -1)) {
      timer_print(env, env->chan_results, "Elapsed time = ", r.timer, iterations_driver_run(lp),
                  "iterations");
    }
    if ((rc = stall_monitor(progress, env, lp)) != 0) break;
    log_pass(r);
    r.callback_stop = call_lp_callback(r);
  }
  if (rc != 0) {
    r.code = rc;
  } else if (lp->status != 0) {
    r.code = 0;
  } else if (r.callback_stop) {
    r.code = 13;
  } else if (iterations_driver_run(lp) >= r.itlim) {
    r.code = 10;
  } else if (terminate != 0) {
    r.code = terminate;
  } else {
    r.code = 13;  // the caller's earlier solve was aborted
  }
  return DriverStage::kFinish;
}

// ---- Finishing check ----

// The side's optimality tolerance, which the superbasic tolerance never
// passes.
double optimality_tolerance(const DriverRun& r) {
  if (r.side->solution_kind == 2) return r.lp->dual != nullptr ? r.lp->dual->tol_opt : 0.0;
  return r.lp->primal != nullptr ? r.lp->primal->tol_opt : 0.0;
}

// Tenfold while the dual list (the primal side: either list) stays.
void grow_superbasic_tol(DriverRun& r) {
  const bool left = r.side->solution_kind == 2 ? lp_sol_has_dsb(r.lp)
                                               : lp_sol_has_psb(r.lp) || lp_sol_has_dsb(r.lp);
  if (!left) return;
  r.superbasic_tol = fmin(optimality_tolerance(r), 10.0 * r.superbasic_tol);
}

// An optimum (the primal side: or unbounded end) that still lists
// superbasics is not a basic solution: they are pushed to bounds or into
// the basis, and the solve iterates again from there. true when it does;
// an error of a push is left in r.code. The pushes are bounded per call.
bool superbasic_pushes(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  const int status = lp->status;
  const bool primal_side = r.side->solution_kind == 1;
  if (r.pushes >= kDriverMaxPushes || lp->sol == nullptr) return false;
  if (status != 1 && !(primal_side && status == 2)) return false;
  const bool push_primal = status == 1 && lp_sol_has_psb(lp);
  const bool push_dual = lp_sol_has_dsb(lp);
  if (!push_primal && !push_dual) return false;
  ++r.pushes;
  const double tol = -r.superbasic_tol;
  if (primal_side) {
    if (push_primal) r.code = spx_primal_push(env, lp, r.timer, tol);
    if (r.code == 0 && lp_sol_has_dsb(lp)) r.code = spx_dual_push(env, lp, r.timer, tol);
    if (r.code == 0) grow_superbasic_tol(r);
  } else {
    if (push_dual) {
      r.code = spx_dual_push(env, lp, r.timer, tol);
      if (r.code == 0) grow_superbasic_tol(r);
    }
    if (r.code == 0 && lp_sol_has_psb(lp)) {
      r.code = spx_primal_push(env, lp, r.timer, tol);
      if (r.code == 0) grow_superbasic_tol(r);
    }
  }
  if (is_error_driver_run(r.code)) return false;
  r.code = 0;
  // A push that met an unbounded or infeasible direction has its answer
  // (a push that pivoted leaves the status 0).
  if (lp->status != 0 && lp->status != status) return false;
  lp->status = 0;
  // The pushes moved the basis: the dual norms start afresh.
  r.norms_pending = 1;
  return true;
}

DriverStage finish(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  ticks_charge(lp_ticks(env), 2);
  r.code = r.side->status_from_limit(env, lp, r.code);
  lp->work->obj_limit = r.outer_passes > 0 ? r.pass_limit : r.obj_limit;
  if (r.code == 0 && superbasic_pushes(r)) {
    lp->sol->primal_feasible = lp->sol->dual_feasible = -1;
    return DriverStage::kOuter;
  }
  tol_note_first_iteration(&r.first_end, iterations_driver_run(lp));
  if (perturbation_in_force(r)) {
    const int before = lp->status;
    perturb_remove(nullptr, env, lp);
    // A dual's infeasibility proof holds whatever its costs were; a primal
    // phase 1 that ended short of feasibility on shifted or perturbed bounds
    // proves nothing about the true ones and goes on from its basis.
    const bool proved = before == 3 && r.side->solution_kind == 2;
    if (r.code != 0 || proved || before == 13 || r.crossover_done ||
        r.resumes >= kDriverMaxResumes) {
      return DriverStage::kFinal;
    }
    // The perturbed optimum is a start: iterate again on the true data.
    ++r.resumes;
    lp->status = 0;
    lp->sol->primal_feasible = lp->sol->dual_feasible = 0;
    if (r.side->other_pass != nullptr) {
      if ((r.code = other_method_pass(r, before)) != 0) return DriverStage::kFinal;
    }
    lp->sol->primal_feasible = lp->sol->dual_feasible = -1;
    return DriverStage::kOuter;
  }
  if (r.side->reopen(env, lp, &r.reopen_count, r.code) == 1) {
    lp->sol->primal_feasible = lp->sol->dual_feasible = -1;
    return DriverStage::kOuter;
  }
  if (r.code != 0) return DriverStage::kFinal;
  const int again = r.side->check_repairs(env, lp, &r.repair_attempts);
  if (again < 0) {
    r.code = -again;
  } else if (again == 1) {
    lp->sol->primal_feasible = lp->sol->dual_feasible = -1;
    return DriverStage::kOuter;
  }
  return DriverStage::kFinal;
}

// ---- Final stage and restarts ----

void carry_counters(DriverRun& r) {
  const vrnspxsoln* s = r.lp->sol;
  r.carried[0] = s->counters[VRN_SOLCNT_SIMPLEX];
  r.carried[1] = s->counters[VRN_SOLCNT_PHASE1];
  r.carried[2] = s->counters[VRN_SOLCNT_DEGENERATE];
  memcpy(r.cross, s->cross, sizeof r.cross);
}

// An optimum of the scaled problem that is not optimal unscaled: solve
// again unscaled from it, once per call.
bool unscaled_restart(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  if (env->params->p1017 != 0 || lp->status != 5 || *r.unscaled_ok == 0 ||
      r.restart != RestartState::kFirst || !lp_is_scaled(lp)) {
    return false;
  }
  double kappa = 0.0;
  if (quality_basis_kappa(env, lp, &kappa) != 0) return false;
  if (spx_save_solution_as_start(env, lp, nullptr) != 0) return false;
  r.restart_markowitz = *r.markowitz;
  r.side->save_tolerances(lp, r.restart_tols);
  r.restart_reopen = r.reopen_count;
  r.restart_attempts = r.repair_attempts;
  r.restart_itlim = r.itlim;
  const int64_t limit =
      static_cast<int64_t>(1.025 * static_cast<double>(iterations_driver_run(lp)) + 20);
  if (kappa * (fabs(lp->sol->objective) + 1.0) >= kIllConditioned && limit < r.itlim) {
    r.itlim = limit;
  }
  env->params->advind = 1;
  r.reopen_count = 0;
  r.repair_attempts = 0;
  r.scale_mode = -1;
  carry_counters(r);
  lp_invalidate(env, lp, r.side->invalidate_kind);
  r.restart = RestartState::kUnscaled;
  return true;
}

// The unscaled restart ran into a limit or a singular basis: go back to the
// scaled problem from the start saved at the restart decision.
bool back_to_scaled(DriverRun& r) {
  if (r.restart != RestartState::kUnscaled) return false;
  if (!is_limit_status(r.lp->status) && r.code != 1256) return false;
  *r.unscaled_ok = 0;
  r.scale_mode = r.env->params->scaind;
  *r.markowitz = r.restart_markowitz;
  r.reopen_count = r.restart_reopen;
  r.repair_attempts = r.restart_attempts;
  r.itlim = r.restart_itlim;
  carry_counters(r);
  r.code = 0;
  lp_invalidate(r.env, r.lp, r.side->invalidate_kind);
  r.restart = RestartState::kScaledAgain;
  return true;
}

// Memory ran out while iterating: the records the solve built go first, so
// that the basis reached can be kept as the start of a retry (and, when
// backups are asked for, written as the recovery file).
void keep_basis_after_out_of_memory(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  r.side->free_state(env, lp);
  factor_free(env, lp);
  lp_work_free(env, lp);
  if (spx_save_solution_as_start(env, lp, nullptr) != 0) return;
  // The primal side's recovery file carries a plain basis.
  if (r.side->solution_kind == 1) mapvec_clear(&lp->sol->psb, lp_ticks(env));
  spx_backup_after_out_of_memory(env, lp);
}

DriverStage final_stage(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  detclock* ticks = lp_ticks(env);
  if (lp->sol != nullptr && lp_has_factor(lp) && !is_error_driver_run(r.code) && r.code != 9022) {
    const int rc = r.side->final_values(r);
    if (rc != 0) r.code = rc;
  }
  if (r.dynrows_active) {
    // Every row they hid comes back before the basis leaves the call.
    r.dynrows_active = 0;
    if (const int rc = dynrows_end(env, lp); rc != 0 && !is_error_driver_run(r.code)) r.code = rc;
  }
  if (lp->work != nullptr) {
    *r.markowitz = lp->work->markowitz;
    if (r.code != 9022) spx_final_infeasibilities(env, lp);
    spx_restore_fixed_columns(lp, env->params->p1017, ticks);
  }
  if (!is_error_driver_run(r.code) && r.code != 9022 && unscaled_restart(r))
    return DriverStage::kSetUp;
  if (back_to_scaled(r)) {
    r.side->load_tolerances(lp, r.restart_tols);
    return DriverStage::kSetUp;
  }
  if (r.code == 0 && lp_basic_sol_ready(lp)) {
    if (int rc = spx_save_solution_as_start(env, lp, nullptr)) {
      r.code = rc;
      lp->status = 0;
      lp->sol->primal_feasible = lp->sol->dual_feasible = 0;
    }
  } else if (r.code == 1001 && r.start_installed && lp->sol != nullptr) {
    keep_basis_after_out_of_memory(r);
  }
  return DriverStage::kDone;
}

// Closing: statuses of contradictory bounds, hidden rows, parameters, the
// generator and the Markowitz threshold back as the caller had them.
int close_call(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  chan_flush(env->chan_results);
  if (lp->sol != nullptr) tol_tighten_after_solve(r.first_end, env, lp);
  if (r.code == 9022) {
    lp->status = 3;
    if (lp->sol != nullptr) {
      lp_sol_mark_invalid(lp);
      lp->sol->primal_feasible = 0;
    }
    r.code = 0;
  }
  if (r.rows_hidden) lp_hide_rows_end(env, lp);
  vrnparams* p = env->params;
  p->p1017 = r.saved_1017;
  p->p1137 = r.saved_1137;
  p->advind = r.saved_advind;
  env_rand_set_state(env, r.saved_random);
  if (lp->work != nullptr) lp->work->markowitz = *r.markowitz;
  return r.code;
}

// Starts handed to other optimisers before the driver's own: symmetry
// aggregation, sifting, the side's own search. Each optimiser is called only
// while its slot is filled; an empty slot leaves the solve to the driver.
// true in *answered when the problem has its status already.
int start_handoffs(DriverRun& r, bool* answered) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  const int side = r.side->solution_kind;
  const vrnspxhandoffs* slots = spx_handoffs();
  bool own_search = true;
  if (slots->symmetry != nullptr && spx_symmetry_applies(env, lp)) {
    if (int rc = slots->symmetry(env, lp, side, r.timer)) return rc;
    if (lp->sol != nullptr) spx_add_handoff_counters(lp, r.carried);
    if (lp->status > 0) {
      *answered = true;
      return 0;
    }
    env->params->advind = 1;
    own_search = false;
  }
  if (spx_sifting_applies(env, lp, side)) {
    if (int rc = spx_sifting_handoff(env, lp, side, r.timer, r.carried)) return rc;
  }
  if (own_search && r.side->start_search != nullptr) return r.side->start_search(r);
  return 0;
}

}  // namespace

int driver_lp_callback(vrnenv* env, vrnlp* lp, int where) {
  const vrncbslot& cb = env->params->lp_callback;
  if (cb.func == nullptr) return 0;
  vrnenvguard guard;
  env_mutex_enter(&guard, env);
  const int answer = cb.func(env, lp, where, cb.handle);
  env_mutex_leave(&guard);
  return answer != 0 ? 1 : 0;
}

void driver_begin(DriverRun& r, vrnenv* env, vrnlp* lp, const DriverSide* side, int64_t itcnt,
                  int64_t phase1cnt, int64_t count3, vrntimer* timer, int pricing,
                  double* markowitz, int aborted, int* unscaled_ok, int extended) {
  r.env = env;
  r.lp = lp;
  r.side = side;
  r.timer = timer;
  r.pricing = pricing;
  r.markowitz = markowitz;
  r.aborted = aborted;
  r.unscaled_ok = unscaled_ok;
  r.extended = extended;
  r.carried[0] = itcnt;
  r.carried[1] = phase1cnt;
  r.carried[2] = count3;
  memset(r.cross, 0, sizeof r.cross);
  if (lp_has_sol(lp)) memcpy(r.cross, lp->sol->cross, sizeof r.cross);
}

int driver_phase(const DriverRun& r) {
  if (r.side->solution_kind == 2) return r.lp->dual != nullptr ? r.lp->dual->phase : 0;
  return r.lp->primal != nullptr ? r.lp->primal->phase : 0;
}

int driver_run(DriverRun& r) {
  vrnenv* env = r.env;
  vrnlp* lp = r.lp;
  vrnparams* p = env->params;
  // Chance refactorisations draw from the generator: every call starts it
  // afresh so that runs repeat, and the caller's state comes back after.
  r.saved_random = env_rand_get_state(env, nullptr);
  env_rand_reset(env);
  r.saved_advind = p->advind;
  r.saved_1017 = p->p1017;
  r.saved_1137 = p->p1137;
  r.rows_hidden = 0;
  r.scale_mode = p->scaind;
  r.obj_limit = call_objective_limit(env, lp);
  tol_refresh_from_params(&r.first_end, env, lp);
  bool answered = false;
  r.code = start_handoffs(r, &answered);
  if (r.code != 0 || answered) return close_call(r);
  lp_invalidate(env, lp, r.side->invalidate_kind);
  if (p->p1137 == 0) p->p1137 = 1;
  DriverStage stage = DriverStage::kSetUp;
  if (lp_has_hidden_rows(lp)) {
    r.code = lp_hide_rows_begin(env, lp);
    if (r.code == 0) {
      r.rows_hidden = 1;
    } else {
      stage = DriverStage::kDone;
    }
  }
  // Each way back is bounded: set-up runs at most once per restart state,
  // outer at most once per resume or reopening.
  while (stage != DriverStage::kDone) {
    switch (stage) {
      case DriverStage::kSetUp:
        stage = set_up(r);
        break;
      case DriverStage::kOuter:
        stage = outer(r);
        break;
      case DriverStage::kFinish:
        stage = finish(r);
        break;
      case DriverStage::kFinal:
        stage = final_stage(r);
        break;
      case DriverStage::kDone:
        break;
    }
  }
  return close_call(r);
}
