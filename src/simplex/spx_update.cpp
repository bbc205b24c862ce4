// Updates of primal values and reduced costs after a pivot or bound flip,
// instead of recomputing them. With alpha_q = B^-1 a_q the entering column,
// rho_r = e_r' B^-1 the row of the leaving position and alpha_r = -rho_r N
// the pivot row as the row-wise copy forms it (signs normalised as the
// reduced costs are):
//   x_B += theta_p alpha_q, the leaving position then holds x_q - theta_p;
//   x_B += B^-1 (-sum a_j delta_j) for the flipped variables (delta_j their
//     move from one bound to the other);
//   d += theta_d alpha_r and pi += theta_d rho_r (d = c - A' pi), with
//     theta_d = -d_q / alpha_rq.
// A flipped variable's stored reduced cost changes sign with its status.
#include <algorithm>

#include "problem/lp_parts.h"
#include "simplex/ratio_ws.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_phase.h"

namespace {

constexpr double kSpxUpdateBasicDj = 1e37;

bool taken_out_spx_update(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags_in_use && j < lp->data->slack_end && w->flags[j] == 2;
}

bool dual_side(const vrnlp* lp) { return lp->sol->kind == VRN_SOL_DUAL && lp->dual != nullptr; }

// The entering variable of a bound flip keeps the sign of its stored
// reduced cost only when it was free and does not go to its upper bound.
bool flip_negates(const vrnlp* lp, int32_t j, int32_t old_status) {
  return old_status != 3 || lp->sol->stat[j] == 2;
}

}  // namespace

void spx_update_primal_values(vrnenv* env, vrnlp* lp, const vrnidxvec* column, int32_t leave_pos,
                              const vrnsvec* flips, double step, double enter_value) {
  detclock* ticks = lp_ticks(env);
  double* xb = lp->sol->xb;
  const bool with_column = column != nullptr && column->count != 0;
  if (with_column) {
    if (step != 0.0) idxvec_axpy_to_dense(xb, column, ticks, step);
    if (leave_pos >= 0) xb[leave_pos] = enter_value;
  }
  vrndualstate* ds = lp->dual;
  int32_t touched = 0;
  if (flips != nullptr && flips->length > 0 && ds != nullptr) {
    spx_neg_column_combination(lp, &ds->rho2, flips, ds->list, ticks);
    if (spx_ftran_sparse(lp, &ds->col2, &ds->rho2, ticks) == 0) {
      idxvec_add_to_dense(xb, &ds->col2, ticks);
      touched = ds->col2.count;
    }
  }
  if (!dual_side(lp)) return;
  const int32_t m = lp->data->rows;
  const int32_t col_rows = with_column ? column->count : 0;
  if (touched > 0 && static_cast<int64_t>(m) <= 3 * (static_cast<int64_t>(touched) + col_rows)) {
    dual_pricing_reset(ds, m);
    return;
  }
  if (col_rows > 0) dual_pricing_update_rows(env, ds, lp, col_rows, column->indices);
  if (touched > 0) dual_pricing_update_rows(env, ds, lp, touched, ds->col2.indices);
}

namespace {

// The pricing records end at the slack columns: a leaving artificial is
// never priced again.
void insert_one(vrnenv* env, vrnlp* lp, int32_t j) {
  if (lp->primal != nullptr && j < lp->data->slack_end) {
    primal_pricing_insert(env, lp->primal, lp, 1, &j);
  }
}

// One entry per basis position: a second change of a position adds up.
void add_change(vrnsvec* changes, int32_t pos, double v) {
  for (int32_t k = 0; k < changes->length; ++k) {
    if (changes->indices[k] == pos) {
      changes->values[k] += v;
      return;
    }
  }
  svec_append(changes, pos, v);
}

bool engine_keeps_dj(const vrnlp* lp) {
  const vrnpricingtables* t = spx_pricing_tables();
  for (int kind : {VRN_PRICE_DEVEX, VRN_PRICE_STEEP, VRN_PRICE_CAND}) {
    if (t->primal[kind].exists != nullptr && t->primal[kind].exists(lp) != 0) return true;
  }
  return false;
}

// The primal side: the engine in force keeps the reduced costs; every one
// that changes is handed to it.
void spx_primal_update_dj(vrnenv* env, vrnlp* lp, int32_t entering, int32_t leave_pos,
                          int32_t leaving, double dual_step, double leave_dj,
                          double enter_signed_dj, int32_t enter_status, vrnsvec* cb_changes,
                          double* duals, const vrnsvec* rho, double* dj, vrnidxvec* pivot_row) {
  detclock* ticks = lp_ticks(env);
  vrnspxsoln* s = lp->sol;
  const int kind = lp->primal != nullptr ? spx_primal_engine_in_force(lp) : -1;
  const vrnpricingtables* t = spx_pricing_tables();
  if (kind == VRN_PRICE_PARTIAL) {
    const vrnprimalengineops& ops = t->primal[VRN_PRICE_PARTIAL];
    if (ops.update != nullptr) {
      ops.update(lp, entering, leave_pos, leaving, cb_changes, dual_step, enter_signed_dj, duals,
                 rho, ticks);
    }
    return;
  }
  if (!engine_keeps_dj(lp)) {
    ticks_charge(ticks, 1);
    return;
  }
  if (leave_pos < 0) {
    if (entering >= 0 && flip_negates(lp, entering, enter_status)) dj[entering] = -dj[entering];
    if (entering >= 0) insert_one(env, lp, entering);
  } else if (pivot_row != nullptr && rho != nullptr) {
    svec_axpy_to_dense(duals, rho, ticks, dual_step);
    idxvec_axpy_to_dense(dj, pivot_row, ticks, dual_step);
    dj[leaving] = leave_dj;
    insert_one(env, lp, leaving);
    if (lp->primal != nullptr && pivot_row->count > 0) {
      primal_pricing_insert(env, lp->primal, lp, pivot_row->count, pivot_row->indices);
    }
  } else if (cb_changes != nullptr) {
    add_change(cb_changes, leave_pos, enter_signed_dj);
  }
  vrndualstate* ds = lp->dual;
  vrnprimalstate* ps = lp->primal;
  const bool row_copy = lp->rowmat != nullptr && lp->rowmat->valid != 0;
  if (cb_changes != nullptr && cb_changes->length > 0 && (ds != nullptr || ps != nullptr) &&
      row_copy) {
    // pi' = pi + B^-T dc, d' = d - (B^-T dc)' N: the pivot-row product
    // gives the negated row.
    vrnsvec* solved = ds != nullptr ? &ds->rho2 : &ps->p1_rho;
    vrnidxvec* row = ds != nullptr ? &ds->pivot_row : &ps->p1_row;
    if (spx_btran_sparse(lp, solved, cb_changes, ticks) == 0) {
      svec_add_to_dense(duals, solved, ticks);
      if (ds != nullptr) idxvec_clear(&ds->col2, ticks);
      idxvec_clear(row, ticks);
      spx_compute_pivot_row(row, solved, lp->rowmat, s->stat, nullptr, ticks);
      idxvec_add_to_dense(dj, row, ticks);
      if (lp->primal != nullptr && row->count > 0) {
        primal_pricing_insert(env, lp->primal, lp, row->count, row->indices);
      }
    }
    svec_clear(cb_changes);
  }
  if (leave_pos >= 0) {
    if (taken_out_spx_update(lp, leaving)) {
      dj[leaving] = kSpxUpdateBasicDj;
    } else if (lp->primal != nullptr && lp->primal->phase == 1) {
      spx_column_dj(lp, leaving, &dj[leaving], duals, ticks);
    } else {
      const int32_t slot = mapvec_find(&s->dsb, leave_pos);
      dj[leaving] = leave_dj + (slot >= 0 ? s->dsb.values[slot] : 0.0);
    }
    dj[entering] = kSpxUpdateBasicDj;
    insert_one(env, lp, leaving);
    insert_one(env, lp, entering);
  }
}

}  // namespace

void spx_update_reduced_costs(vrnenv* env, vrnlp* lp, int32_t entering, const vrnsvec* flips,
                              int32_t leave_pos, int32_t leaving, double dual_step, double leave_dj,
                              double enter_signed_dj, int32_t enter_status,
                              const vrnsvec* cb_changes, double* duals, const vrnsvec* rho,
                              double* dj, vrnidxvec* pivot_row) {
  if (!dual_side(lp)) {
    spx_primal_update_dj(env, lp, entering, leave_pos, leaving, dual_step, leave_dj,
                         enter_signed_dj, enter_status, const_cast<vrnsvec*>(cb_changes), duals,
                         rho, dj, pivot_row);
    return;
  }
  detclock* ticks = lp_ticks(env);
  vrndualstate* ds = lp->dual;
  const bool phase1 = ds->phase == 1;
  if (leave_pos < 0) {
    if (entering >= 0 && flip_negates(lp, entering, enter_status)) dj[entering] = -dj[entering];
    if (phase1 && entering >= 0) dual_pricing_update_cands(env, ds, lp, 1, &entering);
  } else {
    if (dual_step != 0.0 && pivot_row != nullptr) {
      idxvec_axpy_to_dense(dj, pivot_row, ticks, dual_step);
      if (phase1 && pivot_row->count > 0) {
        dual_pricing_update_cands(env, ds, lp, pivot_row->count, pivot_row->indices);
      }
    }
    dj[entering] = kSpxUpdateBasicDj;
    dj[leaving] = taken_out_spx_update(lp, leaving) ? kSpxUpdateBasicDj : leave_dj;
    if (phase1) dual_pricing_update_cands(env, ds, lp, 1, &leaving);
  }
  if (flips != nullptr) {
    for (int32_t k = 0; k < flips->length; ++k) dj[flips->indices[k]] = -dj[flips->indices[k]];
  }
}

int32_t dual_apply_flips(vrnsvec* out, vrnlp* lp, int32_t selector, int32_t var, detclock* ticks,
                         double step, double tol) {
  vrndualstate* ds = lp->dual;
  svec_clear(out);
  int32_t examined = 0;
  auto rebox = [&](int32_t j) {
    const double before = ds->values[j];
    spx_dual_box_status(lp, j, tol);
    const double change = ds->values[j] - before;
    if (change != 0.0) svec_append(out, j, change);
    ++examined;
  };
  if (selector < 0) {
    rebox(var);
  } else if (step < -10 * tol) {
    const vrnidxvec* row = &ds->pivot_row;
    for (int32_t k = 0; k < row->count; ++k) rebox(row->indices[k]);
  } else {
    int32_t* list = ds->list;
    const int32_t n = ratio_ws_copy_flip_positions(ds->ratio, list);
    std::sort(list, list + n);
    for (int32_t k = 0; k < n; ++k) rebox(list[k]);
    for (int32_t k = 0; k < n; ++k) list[k] = 0;
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(examined));
  return examined;
}

void flip_bound_deltas(vrnsvec* deltas, vrnlp* lp, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const int32_t* stat = lp->sol->stat;
  std::sort(deltas->indices, deltas->indices + deltas->length);
  for (int32_t k = 0; k < deltas->length; ++k) {
    const int32_t j = deltas->indices[k];
    const double range = d->ub[j] - d->lb[j];
    deltas->values[k] = stat[j] != 0 ? range : -range;
  }
  ticks_charge(ticks, 5 * static_cast<uint64_t>(deltas->length));
}
