// The primal pricing engines as the pricing dispatch sees them: each record
// kind's operations behind the dispatch's slots (partial, devex, steepest
// edge, full pricing as the candidate-list engine). A slot whose record is
// not set up does nothing: the rule in force may name an engine before the
// pricing set-up has made it (a basis change on a bare state).
#include "problem/lp_parts.h"
#include "simplex/primal_price_ops.h"
#include "simplex/spx_dispatch.h"

namespace {

vrnprimalpartial* partial_of(const vrnlp* lp) {
  return lp->primal != nullptr ? lp->primal->partial : nullptr;
}
vrnprimalfull* devex_of(const vrnlp* lp) {
  return lp->primal != nullptr ? lp->primal->devex : nullptr;
}
vrnprimalfull* full_of(const vrnlp* lp) {
  return lp->primal != nullptr ? lp->primal->full : nullptr;
}
vrnsteepedge* steep_of(const vrnlp* lp) {
  return lp->primal != nullptr ? lp->primal->steep : nullptr;
}

// ---- partial: reduced costs on the fly, multipliers kept in pi ----

int partial_exists(const vrnlp* lp) { return partial_of(lp) != nullptr; }

int32_t partial_choose(vrnenv* env, vrnlp* lp, const int32_t*, double tol) {
  int32_t out = -1;
  if (partial_of(lp) == nullptr) return out;
  // The record marks its candidates in the work flags.
  return primal_partial_choose(env, partial_of(lp), lp, lp->work->flags, &out, tol);
}

void partial_insert(vrnenv*, vrnlp* lp, int32_t, const int32_t*, double) {
  if (partial_of(lp) != nullptr) primal_partial_mark_stale(partial_of(lp));
}

void partial_reset(vrnlp* lp) {
  if (partial_of(lp) != nullptr) primal_partial_mark_stale(partial_of(lp));
}

void partial_compute(vrnlp* lp, double*, double*, detclock* ticks) {
  if (partial_of(lp) != nullptr) primal_partial_compute_pi(partial_of(lp), lp, lp->sol->pi, ticks);
}

double partial_value(const vrnlp* lp) {
  return partial_of(lp) != nullptr ? primal_partial_last_value(partial_of(lp)) : 0.0;
}

// After a basis change: pi follows the dual step along rho (the old row r
// of B^-1) when the change had it, else along row r of the updated
// inverse scaled back by the pivot; basic-cost changes are solved and added.
void partial_update(vrnlp* lp, int32_t entering, int32_t leave_pos, int32_t, vrnsvec* cb_changes,
                    double dual_step, double, double* duals, const vrnsvec* rho, detclock* ticks) {
  vrnprimalpartial* rec = partial_of(lp);
  // A state without the record (pricing not set up yet) keeps no pricing
  // data to follow.
  if (rec == nullptr) return;
  if (leave_pos >= 0 && rho != nullptr && rho->length > 0) {
    primal_partial_update_pi(rec, lp, entering, leave_pos, 0, 0.0, dual_step, nullptr, rho, duals,
                             ticks);
  } else if (leave_pos >= 0) {
    const double pivot = lp->work->enter_col.values[leave_pos];
    primal_partial_update_pi(rec, lp, entering, leave_pos, 0, dual_step * pivot, 0.0, nullptr,
                             nullptr, duals, ticks);
  } else {
    primal_partial_update_pi(rec, lp, entering, -1, -1, 0.0, 0.0, nullptr, nullptr, duals, ticks);
  }
  if (cb_changes != nullptr && cb_changes->length > 0) {
    primal_partial_update_pi(rec, lp, -1, -1, -1, 0.0, 0.0, cb_changes, nullptr, duals, ticks);
    svec_clear(cb_changes);
  }
}

// ---- devex ----

int devex_exists(const vrnlp* lp) { return devex_of(lp) != nullptr; }

int32_t devex_choose(vrnenv* env, vrnlp* lp, const int32_t* flags, double tol) {
  if (devex_of(lp) == nullptr) return -1;
  int32_t out = -1;
  return primal_devex_choose(env, devex_of(lp), lp, flags, &out, tol);
}

void devex_insert(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* vars, double) {
  if (devex_of(lp) == nullptr) return;
  primal_devex_update_keys(env, devex_of(lp), lp, count, vars);
}

void devex_reset(vrnlp* lp) {
  if (devex_of(lp) != nullptr) primal_devex_mark_stale(devex_of(lp));
}

void devex_compute(vrnlp* lp, double*, double*, detclock* ticks) {
  if (devex_of(lp) == nullptr) return;
  primal_devex_compute_pi_d(devex_of(lp), lp, lp->sol->pi, ticks);
}

void devex_weights(vrnenv* env, vrnlp* lp, int32_t entering, int32_t leaving, int32_t leave_pos,
                   vrnidxvec* column, vrnsvec* rho, vrnidxvec* pivot_row) {
  if (devex_of(lp) == nullptr) return;
  primal_devex_update_weights(env, devex_of(lp), lp, leave_pos, leaving, entering, column, &rho,
                              &pivot_row);
}

// ---- steepest edge ----

int steep_exists_price_engines(const vrnlp* lp) { return steep_of(lp) != nullptr; }

int32_t steep_choose(vrnenv* env, vrnlp* lp, const int32_t* flags, double tol) {
  if (steep_of(lp) == nullptr) return -1;
  int32_t out = -1;
  return primal_steep_choose(env, steep_of(lp), lp, flags, &out, tol);
}

void steep_insert(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* vars, double) {
  if (steep_of(lp) == nullptr) return;
  primal_steep_update_keys(env, steep_of(lp), lp, count, vars, 0.0);
}

void steep_reset(vrnlp* lp) {
  if (steep_of(lp) != nullptr) primal_steep_mark_stale(steep_of(lp));
}

void steep_compute(vrnlp* lp, double* dj, double*, detclock* ticks) {
  if (steep_of(lp) == nullptr) return;
  primal_steep_compute_pi_d(steep_of(lp), dj, lp, lp->sol->pi, ticks);
}

void steep_weights(vrnenv* env, vrnlp* lp, int32_t entering, int32_t leaving, int32_t leave_pos,
                   vrnidxvec* column, vrnsvec* rho, vrnidxvec* pivot_row) {
  if (steep_of(lp) == nullptr) return;
  primal_steep_update_weights(steep_of(lp), lp, leave_pos, leaving, entering, column, &rho,
                              &pivot_row, lp_ticks(env));
}

// ---- full pricing ----

int full_exists(const vrnlp* lp) { return full_of(lp) != nullptr; }

int32_t full_choose(vrnenv* env, vrnlp* lp, const int32_t* flags, double tol) {
  if (full_of(lp) == nullptr) return -1;
  int32_t out = -1;
  return primal_full_choose(env, full_of(lp), lp, flags, &out, tol);
}

void full_insert(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* vars, double) {
  if (full_of(lp) == nullptr) return;
  primal_full_update_keys(env, full_of(lp), lp, count, vars);
}

void full_reset(vrnlp* lp) {
  if (full_of(lp) != nullptr) primal_full_reset(full_of(lp));
}

void full_compute(vrnlp* lp, double*, double*, detclock* ticks) {
  if (full_of(lp) == nullptr) return;
  primal_full_compute_pi_d(full_of(lp), lp, lp->sol->pi, ticks);
}

}  // namespace

void primal_pricing_fill(vrnpricingtables* t) {
  vrnprimalengineops& p = t->primal[VRN_PRICE_PARTIAL];
  p.exists = partial_exists;
  p.choose = partial_choose;
  p.insert = partial_insert;
  p.reset = partial_reset;
  p.compute_dj = partial_compute;
  p.value = partial_value;
  p.update = partial_update;
  vrnprimalengineops& dv = t->primal[VRN_PRICE_DEVEX];
  dv.exists = devex_exists;
  dv.choose = devex_choose;
  dv.insert = devex_insert;
  dv.reset = devex_reset;
  dv.compute_dj = devex_compute;
  dv.update_weights = devex_weights;
  vrnprimalengineops& se = t->primal[VRN_PRICE_STEEP];
  se.exists = steep_exists_price_engines;
  se.choose = steep_choose;
  se.insert = steep_insert;
  se.reset = steep_reset;
  se.compute_dj = steep_compute;
  se.update_weights = steep_weights;
  vrnprimalengineops& fu = t->primal[VRN_PRICE_CAND];
  fu.exists = full_exists;
  fu.choose = full_choose;
  fu.insert = full_insert;
  fu.reset = full_reset;
  fu.compute_dj = full_compute;
}
