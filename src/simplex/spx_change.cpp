// The basis change: the outcome of a ratio test carried out on the whole
// simplex state. A pivot (entering variable q replaces the basic variable
// at position r), a bound flip of q (no position leaves), or the release of
// a position's own reduced-cost limit in the dual (nothing enters). The
// statuses, header and position map, per-position data, the row-wise copy,
// the pricing records and the factor change first; then the values and
// reduced costs are updated along the column and the pivot row, or, when
// the factor update ended in a refactorisation, recomputed.
#include <math.h>

#include "problem/lp_solget.h"
#include "runtime/profile.h"
#include "simplex/ratio_ws.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_phase.h"

namespace {

constexpr double kSpxChangeZeroPivot = 1e-13;
constexpr double kErrorFactor = 1e-13;
constexpr double kBasicDj = 1e37;
constexpr int32_t kFlagRejected = 33;

struct SideSpxChange {
  bool dual;       // the dual simplex is in force (solution kind 2)
  bool dual_p1;    // dual phase 1: nonbasic values are box values
  bool primal_p1;  // primal phase 1: phase-1 costs and working bounds
};

// Bounds of working variable j as the side in force keeps them.
void bounds_of(const vrnlp* lp, const SideSpxChange& side, int32_t j, double* lo, double* up) {
  const vrnlpdata* d = lp->data;
  if (j < d->icols) {
    const vrnprimalstate* ps = lp->primal;
    const bool own = !side.dual && ps != nullptr && ps->lb != nullptr;
    *lo = own ? ps->lb[j] : d->lb[j];
    *up = own ? ps->ub[j] : d->ub[j];
  } else {
    *lo = 0.0;
    *up = j < d->slack_end ? kLpInfBound : 0.0;
  }
}

// The value of a nonbasic variable: its box value in dual phase 1, its
// superbasic value, else the bound its status names.
double nonbasic_value(const vrnlp* lp, const SideSpxChange& side, int32_t j) {
  const vrnspxsoln* s = lp->sol;
  if (side.dual_p1 && lp->dual->values != nullptr) return lp->dual->values[j];
  const int32_t slot = mapvec_find(&s->psb, j);
  if (slot >= 0) return s->psb.values[slot];
  double lo = 0.0;
  double up = 0.0;
  bounds_of(lp, side, j, &lo, &up);
  if (s->stat[j] == 0) return lo > -kLpInfBound ? lo : 0.0;
  if (s->stat[j] == 2) return up < kLpInfBound ? up : 0.0;
  return 0.0;
}

// The basic cost of working variable j: the dual state's shifted cost in
// dual phase 2, else its objective coefficient, in minimisation form.
double basic_cost(const vrnlp* lp, const SideSpxChange& side, int32_t j) {
  const vrnlpdata* d = lp->data;
  double c = 0.0;
  if (side.dual && !side.dual_p1 && lp->dual->cost != nullptr && j < d->slack_end) {
    c = lp->dual->cost[j];
  } else if (j < d->cols) {
    c = d->obj[j];
  }
  return d->objsen * c;
}

struct Step {
  double pivot = 0.0;
  double dual = 0.0;    // theta_d
  double primal = 0.0;  // theta_p
  double enter_value = 0.0;
  double leave_dj = 0.0;
  double enter_signed_dj = 0.0;
};

Step step_quantities(vrnenv* env, vrnlp* lp, const SideSpxChange& side, int32_t leave_pos,
                     int32_t leave_status, int32_t entering, vrnidxvec* column,
                     const vrnidxvec* pivot_row, double enter_value) {
  vrnspxsoln* s = lp->sol;
  Step st;
  st.enter_value = enter_value;
  const double dq = s->dj[entering];
  const double dq_true = s->stat[entering] == 2 ? -dq : dq;
  st.enter_signed_dj = dq_true;
  if (leave_pos < 0) {
    // A bound flip: the entering variable moves to the bound leave_status names.
    double lo = 0.0;
    double up = 0.0;
    bounds_of(lp, side, entering, &lo, &up);
    const double target = leave_status == 2 ? up : (leave_status == 0 ? lo : 0.0);
    st.primal = enter_value - target;
    st.enter_value = target;
    return st;
  }
  double pivot = column->values[leave_pos];
  if (pivot == 0.0) {
    pivot = kSpxChangeZeroPivot;
    column->values[leave_pos] = pivot;
  }
  st.pivot = pivot;
  const bool row_known = pivot_row != nullptr && pivot_row->count != 0;
  if (row_known && fabs(pivot_row->values[entering]) > 1e-10) {
    st.dual = -dq / pivot_row->values[entering];
  } else {
    st.dual = dq_true / pivot;
  }
  const int32_t slot = mapvec_find(&s->dsb, leave_pos);
  const double basic_dj = slot >= 0 ? s->dsb.values[slot] : 0.0;
  st.leave_dj = (leave_status == 2 ? 1.0 : -1.0) * (st.dual - basic_dj);
  // The leaving variable lands on the bound it leaves to.
  const int32_t leaving = s->head[leave_pos];
  double lo = s->lbb[leave_pos];
  double up = s->ubb[leave_pos];
  if (!side.dual) bounds_of(lp, side, leaving, &lo, &up);
  const double target = leave_status == 2 ? up : lo;
  const double xr = s->xb[leave_pos];
  if (side.dual_p1 || leave_status == 3 || !(fabs(target) < kLpInfBound)) {
    st.primal = -xr / pivot;
  } else {
    st.primal = (target - xr) / pivot;
  }
  st.enter_value = enter_value - st.primal;
  vrnprimalstate* ps = lp->primal;
  if (!side.dual && ps != nullptr && ps->perturb.perturbed != 0) {
    // Perturbing the entering variable's working bounds may move the
    // leaving position's value; the entering value follows.
    const double before = s->xb[leave_pos];
    perturb_bounds_one(&ps->perturb, env, lp, entering);
    st.enter_value += s->xb[leave_pos] - before;
  }
  return st;
}

// Counts the iteration; a pivot that moves (primal) or gains (dual) less
// than the perturbation size or the tolerance in force is degenerate.
void count_iteration(vrnlp* lp, const SideSpxChange& side, int32_t leave_pos, int32_t leave_status,
                     int32_t leaving, double dq, double target_distance) {
  vrnspxsoln* s = lp->sol;
  ++s->counters[VRN_SOLCNT_SIMPLEX];
  if (side.dual_p1 || side.primal_p1) ++s->counters[VRN_SOLCNT_PHASE1];
  if (leave_pos < 0) return;
  bool degenerate = false;
  if (side.dual && lp->dual != nullptr) {
    const vrnperturb* p = &lp->dual->perturb;
    const double limit = p->perturbed != 0 ? p->magnitude : lp->dual->tol_opt_sec2;
    degenerate = leave_status != 3 && fabs(dq) < limit;
  } else if (lp->primal != nullptr) {
    const vrnperturb* p = &lp->primal->perturb;
    const double limit = p->perturbed != 0 ? p->magnitude : lp->primal->tol_feas_sec2;
    const vrnlpdata* d = lp->data;
    const bool fixed = leaving < d->icols && d->lb[leaving] == d->ub[leaving];
    degenerate = !fixed && target_distance < limit;
  }
  if (degenerate) ++s->counters[VRN_SOLCNT_DEGENERATE];
}

// The objective after the step: the change the ratio test gave, unless it
// is missing or has the wrong sign for the method, in which case it is
// computed afresh.
void update_objective(vrnlp* lp, const SideSpxChange& side, const double* obj_change,
                      detclock* ticks) {
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  if (side.dual) {
    const int phase = lp->dual->phase;
    if (obj_change == nullptr || *obj_change < -1e-6) {
      s->objective = spx_dual_infeas_sum(lp, 1, phase, ticks);
      return;
    }
    const bool subtract = d->objsen < 0 || phase == 1;
    s->objective += subtract ? -*obj_change : *obj_change;
    if (phase == 1 && s->objective < 0) s->objective = spx_dual_infeas_sum(lp, 1, phase, ticks);
    return;
  }
  const int phase = lp->primal != nullptr ? lp->primal->phase : 2;
  if (obj_change == nullptr || *obj_change > 1e-6) {
    s->objective = spx_primal_infeas_sum(lp, 1, phase, ticks);
    return;
  }
  const bool add = d->objsen > 0 || phase == 1;
  s->objective += add ? *obj_change : -*obj_change;
  if (phase == 1 && s->objective < 0) s->objective = spx_primal_infeas_sum(lp, 1, phase, ticks);
}

int ensure_enter_col(vrnenv* env, vrnlp* lp) {
  vrnidxvec* col = &lp->work->enter_col;
  if (col->values != nullptr && col->dimension == lp->data->rows) return 0;
  idxvec_free(env, col);
  return idxvec_alloc(env, col, lp->data->rows);
}

// Primal phase 1: positions whose feasibility may have changed get their
// phase-1 cost and working bounds again; every cost that moves by more than
// 1e-10 is a basic-cost change for the reduced-cost update.
void reset_phase1_positions(vrnlp* lp, int32_t leave_pos, vrnsvec* changes) {
  vrnspxsoln* s = lp->sol;
  const vrnratiotest* ws = lp->primal->ratio;
  auto reset = [&](int32_t pos) {
    const double before = s->cb[pos];
    spx_primal_set_phase1_box(lp, pos);
    const double after = s->cb[pos];
    if (changes != nullptr && fabs(after - before) > 1e-10) {
      svec_append(changes, pos, after - before);
    }
  };
  const bool all = ws != nullptr && ws->step < -10 * lp->primal->tol_feas_sec2;
  if (all || ws == nullptr) {
    for (int32_t i = 0; i < lp->data->rows; ++i) {
      if (i != leave_pos) reset(i);
    }
    return;
  }
  for (int32_t k = 0; k < ws->primal_flip_count; ++k) {
    if (ws->flip_list[k] != leave_pos) reset(ws->flip_list[k]);
  }
}

// The multipliers the pivot's dual step gives price the entering variable
// at its nonbasic phase-1 cost 0; a position it takes while still outside
// its box costs more.
void entering_phase1_cost(const vrnlp* lp, int32_t leave_pos, vrnsvec* changes) {
  const double c = lp->sol->cb[leave_pos];
  if (changes != nullptr && leave_pos >= 0 && c != 0.0) svec_append(changes, leave_pos, c);
}

// Dual phase 1: the entering and leaving variables and the passed
// breakpoints take the box end their new reduced cost gives; the changed
// box values move the basic values (x_B solves B x_B = -N v for the box
// values v) and go to the column search.
void rebox_dual_phase1(vrnenv* env, vrnlp* lp, int32_t entering, int32_t leaving, detclock* ticks,
                       bool move_xb) {
  vrndualstate* ds = lp->dual;
  const double tol = ds->tol_opt;
  const int32_t ends = lp->data->slack_end;
  const int32_t own[2] = {entering >= 0 && entering < ends ? entering : -1,
                          leaving >= 0 && leaving < ends ? leaving : -1};
  const double before[2] = {own[0] >= 0 ? ds->values[own[0]] : 0.0,
                            own[1] >= 0 ? ds->values[own[1]] : 0.0};
  // Phase 1 has no long-step flips, so the flip vector (over the
  // variables) takes the box changes. The ratio workspace and the pivot row
  // belong to this change only when it has a leaving variable: a bound flip
  // chosen by the pricing (no leaving row) runs no ratio test, and the
  // workspace still holds an earlier test's lists (after a phase-2 test its
  // flip list names variables, not candidate positions).
  vrnsvec* changed = &ds->flips;
  svec_clear(changed);
  if (ds->ratio != nullptr && leaving >= 0) {
    dual_apply_flips(changed, lp, 0, -1, ticks, ds->ratio->step, tol);
  }
  int32_t kept = 0;
  for (int32_t k = 0; k < changed->length; ++k) {
    const int32_t j = changed->indices[k];
    if (j == own[0] || j == own[1]) continue;
    changed->indices[kept] = j;
    changed->values[kept++] = changed->values[k];
  }
  changed->length = kept;
  // An entering variable's box value is already in its new basic value; a
  // leaving one left at 0 and may now sit at a box end; a flipped one (no
  // leaving variable) moves x_B by its change of box value.
  for (int k = 0; k < 2; ++k) {
    if (own[k] < 0) continue;
    spx_dual_box_status(lp, own[k], tol);
    const double change = ds->values[own[k]] - before[k];
    if (change != 0.0 && !(k == 0 && leaving >= 0)) svec_append(changed, own[k], change);
  }
  if (changed->length > 0) {
    if (move_xb) spx_update_primal_values(env, lp, nullptr, -1, changed, 0.0, 0.0);
    dual_pricing_update_cands(env, ds, lp, changed->length, changed->indices);
  }
}

// frozen: the factor stays as it is (a sparse-mode pass keeps its
// pass-start factor), no pricing weight is updated and the caller counts
// the iteration.
int change_basis(vrnenv* env, vrnlp* lp, int32_t leave_pos, int32_t leave_status,
                 int32_t entering, vrnsvec* flips, double* obj_change, vrnidxvec* column,
                 vrnsvec* rho, vrnidxvec* pivot_row, bool frozen) {
  VARNO_PROF_SCOPE(kProfUpdate);
  detclock* ticks = lp_ticks(env);
  vrnspxsoln* s = lp->sol;
  vrnspxwork* w = lp->work;
  const vrnlpdata* d = lp->data;
  vrndualstate* ds = lp->dual;
  vrnprimalstate* ps = lp->primal;
  SideSpxChange side;
  side.dual = s->kind == VRN_SOL_DUAL && ds != nullptr;
  side.dual_p1 = side.dual && ds->phase == 1;
  side.primal_p1 = !side.dual && ps != nullptr && ps->phase == 1;
  const int32_t leaving = leave_pos >= 0 ? s->head[leave_pos] : -1;
  w->last_enter = entering;
  w->last_leave = leaving;
  w->last_pos = leave_pos;

  // 1-3. The entering column and the step quantities.
  int32_t enter_status = -1;
  Step st;
  if (entering >= 0) {
    enter_status = s->stat[entering];
    const double value = nonbasic_value(lp, side, entering);
    if (column == nullptr && leave_pos >= 0) {
      if (int rc = ensure_enter_col(env, lp)) return rc;
      column = &w->enter_col;
      const int rc = side.dual
                         ? spx_ftran_entering_dual(ds, column, lp, entering, rho, pivot_row, ticks)
                         : [&] {
                             vrnworkcol col;
                             lp_get_work_column(lp, entering, &col);
                             vrnsvec in{col.count, const_cast<int32_t*>(col.rows),
                                        const_cast<double*>(col.values)};
                             return spx_ftran_spike(lp, column, &in, ticks);
                           }();
      if (rc != 0) return rc;
    }
    st =
        step_quantities(env, lp, side, leave_pos, leave_status, entering, column, pivot_row, value);
  }

  // 4. Error estimates; the entering variable is no longer superbasic and
  // the leaving position keeps no reduced cost.
  w->refactor_zero[0] += kErrorFactor * fabs(st.dual * st.pivot);
  w->refactor_zero[1] += kErrorFactor * fabs(st.primal * st.pivot);
  if (entering >= 0) mapvec_remove(&s->psb, entering);
  if (leave_pos >= 0) mapvec_remove(&s->dsb, leave_pos);

  const bool pivot = entering >= 0 && leave_pos >= 0;
  // 5. Pricing bookkeeping of a pivot.
  if (pivot && ps != nullptr && !frozen) {
    if (w->flags_in_use && entering < d->slack_end && w->flags[entering] == kFlagRejected) {
      w->flags[entering] = 0;
      --ps->rejected;
    }
    primal_pricing_update_weights(env, ps, lp, entering, leaving, leave_pos, column, rho,
                                  pivot_row);
  }
  if (pivot && ds != nullptr) {
    if (ds->posflag != nullptr && ds->posflag[leave_pos] == kFlagRejected) {
      ds->posflag[leave_pos] = 0;
      --ds->rejected;
    }
    if (!frozen) dual_norms_update(ds, leaving, rho, leave_pos, pivot_row, column, lp, ticks);
  }

  // 6. Bound flips of the long step.
  const bool with_flips = flips != nullptr && flips->length > 0;
  if (with_flips) {
    for (int32_t k = 0; k < flips->length; ++k) {
      const int32_t j = flips->indices[k];
      s->stat[j] = s->stat[j] == 2 ? 0 : 2;
      spx_refresh_signed_cost(lp, j);
    }
    rowmat_negate_cols(lp, flips->length, flips->indices, ds != nullptr ? ds->list : nullptr,
                       ticks);
    flip_bound_deltas(flips, lp, ticks);
  }

  // 7. The change itself.
  int32_t updates_after = 1;
  double target_distance = 0.0;
  if (entering >= 0 && leave_pos < 0) {
    const int32_t now = leave_status;
    if (!(enter_status == 3 && now != 2)) rowmat_negate_col(lp, entering, ticks);
    s->stat[entering] = now;
    spx_refresh_signed_cost(lp, entering);
  } else if (entering < 0 && leave_pos >= 0) {
    double lo = 0.0;
    double up = 0.0;
    bounds_of(lp, side, leaving, &lo, &up);
    const bool bounded = lo > -kLpInfBound || up < kLpInfBound;
    s->cb[leave_pos] = bounded ? basic_cost(lp, side, leaving) : 0.0;
  } else if (pivot) {
    double lo = 0.0;
    double up = 0.0;
    bounds_of(lp, side, leaving, &lo, &up);
    target_distance = fabs(s->xb[leave_pos] - (leave_status == 2 ? up : lo));
    s->stat[leaving] = leave_status;
    s->stat[entering] = 1;
    if (s->posmap != nullptr) {
      s->posmap[entering] = leave_pos;
      s->posmap[leaving] = -1;
    }
    s->head[leave_pos] = entering;
    s->cb[leave_pos] = basic_cost(lp, side, entering);
    bounds_of(lp, side, entering, &lo, &up);
    s->lbb[leave_pos] = lo;
    s->ubb[leave_pos] = up;
    if (side.primal_p1) {
      s->xb[leave_pos] = st.enter_value;
      spx_primal_set_phase1_box(lp, leave_pos);
    }
    if (ds != nullptr && ds->perturb.perturbed != 0 && leaving < d->slack_end) {
      s->dj[leaving] = st.leave_dj;
      perturb_cost_one(&ds->perturb, env, lp, leaving);
      st.leave_dj = s->dj[leaving];
    }
    rowmat_remove_col(lp, entering, ticks);
    spx_refresh_signed_cost(lp, entering);
    // A leaving artificial is never priced again: the per-variable records
    // and the row-wise copy end at the slack columns.
    if (leaving < d->slack_end) {
      rowmat_add_col(lp, leaving, ticks);
      spx_refresh_signed_cost(lp, leaving);
    }
    if (!frozen) {
      if (int rc = spx_factor_update(env, lp, leave_pos, entering, leaving, st.pivot)) return rc;
      if (int rc = spx_factor_updates(lp, &updates_after)) return rc;
    }
  }

  // 8. Counters.
  if (!frozen && (entering >= 0 || leave_pos >= 0)) {
    count_iteration(lp, side, leave_pos, leave_status, leaving,
                    entering >= 0 ? st.enter_signed_dj : 0.0, target_distance);
  }

  if (updates_after == 0) {
    // 10. The update refactorised: recompute instead of updating. Dual
    // phase 1 first takes the box values the new reduced costs give (the
    // entering variable's leaves the right-hand side), then solves x_B.
    if (side.dual_p1) {
      primal_pricing_compute_dj(lp, s->dj, w->vec, ticks);
      rebox_dual_phase1(env, lp, entering, leaving, ticks, false);
      spx_compute_neg_ax(lp, w->vec, ticks);
    } else {
      spx_compute_xb_rhs(lp, w->vec, ticks);
    }
    if (int rc = dual_compute_xb(lp, s->xb, ticks)) return rc;
    if (!side.dual_p1) primal_pricing_compute_dj(lp, s->dj, w->vec, ticks);
    const vrndualpricecommon& common = spx_pricing_tables()->common;
    if (ds != nullptr && common.post_refactor != nullptr) {
      if (int rc = common.post_refactor(env, lp)) return rc;
    }
  } else if (entering >= 0 || with_flips) {
    // 9. Updates along the column, the flips and the pivot row.
    spx_update_primal_values(env, lp, column, leave_pos, side.dual ? flips : nullptr, st.primal,
                             st.enter_value);
    vrnsvec* cb_changes = nullptr;
    if (side.primal_p1) {
      cb_changes = ds != nullptr ? &ds->flips : &ps->p1_changes;
      svec_clear(cb_changes);
      reset_phase1_positions(lp, leave_pos, cb_changes);
      if (pivot) entering_phase1_cost(lp, leave_pos, cb_changes);
    }
    spx_update_reduced_costs(env, lp, entering, flips, leave_pos, leaving, st.dual, st.leave_dj,
                             st.enter_signed_dj, enter_status, cb_changes, s->pi, rho, s->dj,
                             pivot_row);
    if (side.dual_p1) rebox_dual_phase1(env, lp, entering, leaving, ticks, true);
  }

  // 11. The objective.
  update_objective(lp, side, obj_change, ticks);
  if (pivot) s->dj[entering] = kBasicDj;
  return 0;
}

}  // namespace

int spx_change_basis(vrnenv* env, vrnlp* lp, int32_t leave_pos, int32_t leave_status,
                     int32_t entering, vrnsvec* flips, double* obj_change, vrnidxvec* column,
                     vrnsvec* rho, vrnidxvec* pivot_row) {
  return change_basis(env, lp, leave_pos, leave_status, entering, flips, obj_change, column, rho,
                      pivot_row, false);
}

int spx_change_basis_frozen(vrnenv* env, vrnlp* lp, int32_t leave_pos, int32_t leave_status,
                            int32_t entering, vrnsvec* flips, double* obj_change,
                            vrnidxvec* column, vrnsvec* rho, vrnidxvec* pivot_row) {
  return change_basis(env, lp, leave_pos, leave_status, entering, flips, obj_change, column, rho,
                      pivot_row, true);
}
