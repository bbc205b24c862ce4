// Entries of the factor update and the pivot check, and the refactorisations
// the update hands over to: those of the simplex loops through the slots of
// the refactorisation table, or the LU driver itself.
#include <atomic>

#include "factor/factor_engine.h"
#include "problem/lp.h"
#include "runtime/ticks.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_records.h"

namespace {

// A factorisation's work counts 10 times for the primal simplex pricing with
// its steepest-edge record alone, 12 for the dual simplex with its weighted
// record alone, else 20.
double pricing_weight(const vrnlp* lp) {
  const vrnprimalstate* p = lp->primal;
  if (p == nullptr) {
    const vrndualstate* d = lp->dual;
    const bool weighted_only = d != nullptr && d->steep != nullptr && d->rowprice == nullptr;
    return weighted_only ? 12.0 : 20.0;
  }
  const bool steep_only = p->steep != nullptr && p->partial == nullptr && p->full == nullptr &&
                          p->devex == nullptr;
  return steep_only ? 10.0 : 20.0;
}

// A slot stays NULL until the simplex code that owns it is in the library.
vrnrefactorslots builtin_slots() {
  vrnrefactorslots t = {};
  t.primal = spx_refactor_primal;
  t.dual = spx_refactor_dual;
  t.weight = pricing_weight;
  return t;
}

const vrnrefactorslots kRefactorBuiltin = builtin_slots();

std::atomic<const vrnrefactorslots*> active{&kRefactorBuiltin};

int run_slot(int (*slot)(vrnenv*, vrnlp*), vrnenv* env, vrnlp* lp) {
  return slot != nullptr ? slot(env, lp) : 1811;
}

const varno::FactorOps* ops_of_problem(const vrnlp* lp) {
  return lp == nullptr ? nullptr : varno::factor_ops_of(lp);
}

}  // namespace

const vrnrefactorslots* factor_refactor_slots(void) {
  return active.load(std::memory_order_acquire);
}

const vrnrefactorslots* factor_refactor_install(const vrnrefactorslots* table) {
  return active.exchange(table != nullptr ? table : &kRefactorBuiltin, std::memory_order_acq_rel);
}

namespace varno {

double factor_update_weight(const vrnlp* lp) {
  const vrnrefactorslots* s = factor_refactor_slots();
  return s->weight != nullptr ? s->weight(lp) : 20.0;
}

int factor_refactor_refused(vrnenv* env, vrnlp* lp) {
  const vrnrefactorslots* s = factor_refactor_slots();
  ticks_charge(factor_clock(env), 1);
  if (lp->qpsimplex != nullptr) return run_slot(s->qp, env, lp);
  if (lp->dual != nullptr) return run_slot(s->dual, env, lp);
  return run_slot(s->primal, env, lp);
}

int factor_refactor_for_work(vrnenv* env, vrnlp* lp) {
  const vrnrefactorslots* s = factor_refactor_slots();
  ticks_charge(factor_clock(env), 1);
  const int32_t method = lp->sol != nullptr ? lp->sol->kind : 0;
  if (lp_is_qp(lp) && (method == VRN_SOL_PRIMAL || method == VRN_SOL_DUAL)) {
    return run_slot(s->qp, env, lp);
  }
  if (method == VRN_SOL_DUAL) return run_slot(s->dual, env, lp);
  if (method == VRN_SOL_PRIMAL) return run_slot(s->primal, env, lp);
  vrnspxwork* w = lp->work;
  double thr = w != nullptr ? w->markowitz : 0.01;
  const int rc = factor_lu(env, lp, &thr, 1, nullptr, w != nullptr ? w->singtol : 1e-11);
  if (w != nullptr) w->markowitz = thr;
  // A repaired basis is a success once the simplex has its values again.
  if (rc == 9002) return run_slot(s->after_repair, env, lp);
  return rc;
}

}  // namespace varno

int factor_update_at(vrnenv* env, vrnlp* lp, int32_t pos, int32_t entering, int32_t leaving,
                     double alpha) {
  const varno::FactorOps* ops = ops_of_problem(lp);
  if (ops == nullptr) return lp != nullptr && lp->factor != nullptr ? 1811 : 1258;
  return ops->update(env, lp, pos, entering, leaving, alpha);
}

int factor_update(vrnenv* env, vrnlp* lp) {
  const vrnspxwork* w = lp != nullptr ? lp->work : nullptr;
  if (w == nullptr || w->last_pos < 0 || w->enter_col.values == nullptr) return 1003;
  return factor_update_at(env, lp, w->last_pos, w->last_enter, w->last_leave,
                          w->enter_col.values[w->last_pos]);
}

void factor_check_pivot_at(vrnlp* lp, int32_t pos, int32_t entering, int discard, int* status,
                           detclock* clock, double alpha) {
  const varno::FactorOps* ops = ops_of_problem(lp);
  if (ops == nullptr) {
    *status = lp != nullptr && lp->factor != nullptr ? 1811 : 1258;
    return;
  }
  ops->check_pivot(lp, pos, entering, discard, status, clock, alpha);
}

void factor_check_pivot(vrnlp* lp, int discard, int* status, detclock* clock, double alpha) {
  const vrnspxwork* w = lp != nullptr ? lp->work : nullptr;
  if (w == nullptr || w->last_pos < 0) {
    *status = 1003;
    return;
  }
  factor_check_pivot_at(lp, w->last_pos, w->last_enter, discard, status, clock, alpha);
}

void factor_add_restored_rows(vrnenv* env, vrnlp* lp, int32_t k, const int32_t* rows,
                              const int32_t* added) {
  const varno::FactorOps* ops = ops_of_problem(lp);
  if (ops != nullptr) ops->add_restored_rows(env, lp, k, rows, added);
}

int factor_condition_estimate(vrnenv* env, vrnlp* lp, double* estimate, double limit) {
  if (estimate == nullptr) return 1004;
  *estimate = -1.0;
  if (!lp_is_valid(lp)) return 1009;
  if (const int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_has_factor(lp) && !lp_has_factor_b(lp)) return 1258;
  const varno::FactorOps* ops = ops_of_problem(lp);
  if (ops == nullptr) return 1811;
  double out = -1.0;
  const int rc = ops->condition_estimate(env, lp, &out, limit);
  if (rc == 0) *estimate = out;
  return rc;
}

int factor_copy(vrnenv* env, vrnlp* lp, const vrnfactor* src) {
  if (!lp_is_valid(lp)) return 1009;
  if (src == nullptr) return 1258;
  const vrnfactorhead* h = factor_head(src);
  const varno::FactorOps* ops = varno::factor_ops(h->extended, h->narrow);
  if (ops == nullptr) return 1811;
  return ops->copy(env, lp, src);
}

int factor_refactor_by_chance(vrnenv* env, vrnlp* lp) {
  const varno::FactorOps* ops = ops_of_problem(lp);
  return ops != nullptr ? ops->refactor_by_chance(env, lp) : 0;
}

void factor_set_unit_row_spike(vrnfactor* f, int32_t i) {
  const vrnfactorhead* h = factor_head(f);
  varno::factor_ops(h->extended, h->narrow)->set_unit_row_spike(f, i);
}
