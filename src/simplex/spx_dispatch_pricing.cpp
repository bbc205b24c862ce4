// Pricing dispatch of the simplex iteration: the primal engine in force by
// the primal state's rule, the dual records by the dual state's mode. The
// entering choice does not trust an engine's stale reduced cost: every
// candidate is priced afresh before it is accepted, and a rejected one is
// replaced by a fresh choice (partial pricing) or by a full scan's best.
#include <math.h>

#include "simplex/spx_dispatch.h"
#include "simplex/spx_phase.h"

namespace {

vrnpricingtables builtin_tables() {
  vrnpricingtables t = {};
  dual_pricing_fill(&t);
  primal_pricing_fill(&t);
  return t;
}

const vrnpricingtables kBuiltin = builtin_tables();
const vrnpricingtables* tables = &kBuiltin;

bool exists(const vrnprimalengineops& ops, const vrnlp* lp) {
  return ops.exists != nullptr && ops.exists(lp) != 0;
}

bool exists(const vrndualrecordops& ops, const vrnlp* lp) {
  return ops.exists != nullptr && ops.exists(lp) != 0;
}

// A candidate is attractive when its reduced cost (minus its magnitude for
// a free or superbasic variable) lies below the tolerance by more than a
// relative 1e-13.
double pricing_key(const vrnspxsoln* s, int32_t j) {
  return s->stat[j] == 3 ? -fabs(s->dj[j]) : s->dj[j];
}

}  // namespace

const vrnpricingtables* spx_pricing_install(const vrnpricingtables* t) {
  const vrnpricingtables* before = tables;
  tables = t != nullptr ? t : &kBuiltin;
  return before;
}

const vrnpricingtables* spx_pricing_tables(void) { return tables; }

int spx_primal_engine_in_force(const vrnlp* lp) {
  switch (lp->primal->pricing) {
    case -1:
      return VRN_PRICE_PARTIAL;
    case 0:
      return exists(tables->primal[VRN_PRICE_DEVEX], lp) ? VRN_PRICE_DEVEX : VRN_PRICE_PARTIAL;
    case 1:
      return VRN_PRICE_DEVEX;
    case 2:
    case 3:
      return VRN_PRICE_STEEP;
    case 4:
      return VRN_PRICE_CAND;
    default:
      return -1;
  }
}

int primal_pricing_choose_entering(vrnenv* env, vrnprimalstate* ps, vrnlp* lp, int32_t* out) {
  detclock* ticks = lp_ticks(env);
  vrnspxsoln* s = lp->sol;
  const int kind = spx_primal_engine_in_force(lp);
  *out = -1;
  if (kind < 0) return 0;
  const vrnprimalengineops& ops = tables->primal[kind];
  const int32_t* flags = lp->work != nullptr && lp->work->flags_in_use ? lp->work->flags : nullptr;
  const double tol = ps->tol_opt;
  const double accept = -0.9999999999999 * tol;
  int32_t j = ops.choose != nullptr ? ops.choose(env, lp, flags, tol) : -1;
  const int32_t n = lp->data->slack_end;
  uint64_t units = 0;
  bool partial_retried = false;
  // Each rejection stores an exact reduced cost that no longer qualifies,
  // so a scan never returns the same variable twice.
  for (int32_t round = 0; j >= 0 && round <= n + 1; ++round) {
    double dj = s->dj[j];
    if (kind == VRN_PRICE_PARTIAL && ops.value != nullptr) {
      dj = ops.value(lp);
    } else {
      spx_column_dj(lp, j, &dj, s->pi, ticks);
    }
    s->dj[j] = dj;
    if (ops.insert != nullptr) ops.insert(env, lp, 1, &j, dj);
    if (pricing_key(s, j) < accept) {
      *out = j;
      ticks_charge(ticks, units);
      return 1;
    }
    if (kind == VRN_PRICE_PARTIAL && !partial_retried) {
      // The partial sections are stale: weights off, a fresh choice.
      partial_retried = true;
      price_weights_set_state(&ps->weights, 4, ticks);
      if (ops.reset != nullptr) ops.reset(lp);
      j = ops.choose != nullptr ? ops.choose(env, lp, flags, tol) : -1;
      continue;
    }
    int32_t best = -1;
    double best_key = -tol;
    for (int32_t v = 0; v < n; ++v) {
      if (s->stat[v] == 1 || (flags != nullptr && flags[v] != 0)) continue;
      const double key = pricing_key(s, v);
      if (key < best_key) {
        best_key = key;
        best = v;
      }
    }
    units += 2 * static_cast<uint64_t>(n);
    j = best;
  }
  ticks_charge(ticks, units);
  return 0;
}

void primal_pricing_insert(vrnenv* env, vrnprimalstate*, vrnlp* lp, int32_t count,
                           const int32_t* vars) {
  const int kind = spx_primal_engine_in_force(lp);
  if (kind < 0) return;
  const vrnprimalengineops& ops = tables->primal[kind];
  if (ops.insert != nullptr) {
    ops.insert(env, lp, count, vars, count == 1 ? lp->sol->dj[vars[0]] : 0.0);
  }
}

void primal_pricing_update_weights(vrnenv* env, vrnprimalstate*, vrnlp* lp, int32_t entering,
                                   int32_t leaving, int32_t leave_pos, vrnidxvec* column,
                                   vrnsvec* rho, vrnidxvec* pivot_row) {
  for (int kind : {VRN_PRICE_STEEP, VRN_PRICE_DEVEX}) {
    const vrnprimalengineops& ops = tables->primal[kind];
    if (exists(ops, lp) && ops.update_weights != nullptr) {
      ops.update_weights(env, lp, entering, leaving, leave_pos, column, rho, pivot_row);
    }
  }
}

void primal_pricing_compute_dj(vrnlp* lp, double* dj, double* work, detclock* ticks) {
  const bool primal_leads = lp->dual == nullptr || lp->sol->kind == VRN_SOL_PRIMAL;
  if (!primal_leads) {
    spx_dual_compute_pi_d(lp, dj, lp->sol->pi, ticks);
    return;
  }
  for (int kind : {VRN_PRICE_DEVEX, VRN_PRICE_STEEP, VRN_PRICE_CAND, VRN_PRICE_PARTIAL}) {
    const vrnprimalengineops& ops = tables->primal[kind];
    if (exists(ops, lp) && ops.compute_dj != nullptr) {
      ops.compute_dj(lp, dj, work, ticks);
      if (lp->primal != nullptr) lp->primal->refresh_mark = 0;
      return;
    }
  }
}

// ---- dual side ----

namespace {

// The records a dual pricing mode keeps: 1 the standard record, 0 and 2 to
// 5 the norm record, 6 both.
bool mode_uses(const vrndualstate* ds, int record) {
  if (ds->pricing == 6) return true;
  return record == VRN_DPRICE_STD ? ds->pricing == 1 : ds->pricing != 1;
}

}  // namespace

int spx_ftran_entering_dual(vrndualstate*, vrnidxvec* out, vrnlp* lp, int32_t entering,
                            const vrnsvec* rho, const vrnidxvec* pivot_row, detclock* ticks) {
  const vrndualrecordops& norm = tables->dual[VRN_DPRICE_NORM];
  if (rho != nullptr && exists(norm, lp) && norm.ftran_column != nullptr) {
    return norm.ftran_column(lp, out, entering, rho, pivot_row, ticks);
  }
  vrnworkcol col;
  lp_get_work_column(lp, entering, &col);
  // A view of the working column as a packed vector; the solve only reads it.
  vrnsvec in{col.count, const_cast<int32_t*>(col.rows), const_cast<double*>(col.values)};
  return spx_ftran_spike(lp, out, &in, ticks);
}

void dual_pricing_reset(vrndualstate* ds, int value) {
  price_cand_reset(&ds->cand);
  for (int record : {VRN_DPRICE_STD, VRN_DPRICE_NORM}) {
    const vrndualrecordops& ops = tables->dual[record];
    if (mode_uses(ds, record) && ops.reset != nullptr) ops.reset(ds, value);
  }
}

int dual_pricing_choose_row(vrnenv* env, vrnlp* lp, int32_t* row, int32_t* second) {
  *row = -1;
  *second = -1;
  const vrndualstate* ds = lp->dual;
  const vrndualpricecommon& common = tables->common;
  if (common.prepare != nullptr) {
    if (int rc = common.prepare(env, lp)) return rc;
  }
  const double tol = ds->phase == 1 ? ds->tol_p1_feas : ds->tol_feas;
  const vrndualrecordops& std_rec = tables->dual[VRN_DPRICE_STD];
  const vrndualrecordops& norm_rec = tables->dual[VRN_DPRICE_NORM];
  const vrndualrecordops* rec = &norm_rec;
  if (ds->pricing == 1 || (ds->pricing == 6 && exists(std_rec, lp))) rec = &std_rec;
  if (rec->choose == nullptr) return 1811;
  // A kind changed after its record was set up (dynamic rows choose kind 5
  // when they start) has nothing to choose with.
  if (!exists(*rec, lp)) return 1257;
  // Each refresh that reports a change brings rows into the choice; the
  // record ends it by finding a row or by reporting no change.
  for (int32_t round = 0; round <= lp->data->rows + 1; ++round) {
    rec->choose(env, lp, row, second, tol);
    if (*row >= 0 || *second >= 0 || common.refresh == nullptr) return 0;
    int changed = 0;
    if (int rc = common.refresh(env, lp, &changed, 1)) return rc;
    if (changed == 0) return 0;
  }
  return 0;
}

void dual_pricing_update_rows(vrnenv* env, vrndualstate* ds, vrnlp* lp, int32_t count,
                              const int32_t* rows) {
  if (tables->common.update_infeas != nullptr) tables->common.update_infeas(env, lp, count, rows);
  for (int record : {VRN_DPRICE_STD, VRN_DPRICE_NORM}) {
    const vrndualrecordops& ops = tables->dual[record];
    if (mode_uses(ds, record) && exists(ops, lp) && ops.update_rows != nullptr) {
      ops.update_rows(env, lp, count, rows);
    }
  }
}

void dual_pricing_update_cands(vrnenv* env, vrndualstate* ds, vrnlp* lp, int32_t count,
                               const int32_t* rows) {
  const vrnlpdata* d = lp->data;
  price_cand_update_bounded(env, &ds->cand, lp->sol->dj, count, rows, ds->box_upper, ds->tol_opt,
                            d->lb, d->ub);
}

void dual_norms_update(vrndualstate*, int32_t leaving, const vrnsvec* rho, int32_t leave_pos,
                       const vrnidxvec* pivot_row, const vrnidxvec* column, vrnlp* lp,
                       detclock* ticks) {
  const vrndualrecordops& norm = tables->dual[VRN_DPRICE_NORM];
  (void)leaving;
  if (exists(norm, lp) && norm.update_norms != nullptr) {
    norm.update_norms(lp, leave_pos, rho, lp->work->last_enter, column, pivot_row, ticks);
  }
}

int dual_compute_xb(vrnlp* lp, double* out, detclock* ticks) {
  if (int rc = spx_ftran(lp, out, lp->work->vec, ticks)) return rc;
  if (lp->dual != nullptr) dual_pricing_reset(lp->dual, 0);
  return 0;
}
