// The dual pricing records as the pricing dispatch sees them: the plain
// and the weighted leaving-row record, and what every dual pricing kind
// shares through the dynamic rows.
#include "simplex/dual_price.h"
#include "simplex/dynrows.h"
#include "simplex/spx_dispatch.h"

namespace {

int plain_exists(const vrnlp* lp) { return lp->dual != nullptr && lp->dual->rowprice != nullptr; }
int steep_exists(const vrnlp* lp) { return lp->dual != nullptr && lp->dual->steep != nullptr; }

void plain_choose(vrnenv* env, vrnlp* lp, int32_t* row, int32_t* second, double tol) {
  vrndualstate* ds = lp->dual;
  dual_price_row_plain(env, ds->rowprice, lp, ds->posflag, tol, row, second);
}

void steep_choose(vrnenv* env, vrnlp* lp, int32_t* row, int32_t* second, double tol) {
  vrndualstate* ds = lp->dual;
  dual_price_row_weighted(env, ds->steep, lp, ds->posflag, tol, row, second);
}

void plain_update(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows) {
  dual_price_update_plain(env, lp->dual->rowprice, lp, count, rows);
}

void steep_update(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows) {
  dual_price_update_weighted(env, lp->dual->steep, lp, count, rows);
}

void plain_reset(vrndualstate* ds, int) { dual_price_mark_plain_stale(ds->rowprice); }
void steep_reset(vrndualstate* ds, int) { dual_price_mark_weighted_stale(ds->steep); }

int steep_ftran(vrnlp* lp, vrnidxvec* out, int32_t entering, const vrnsvec* rho,
                const vrnidxvec* pivot_row, detclock* ticks) {
  dual_price_ftran_entering(lp->dual->steep, out, lp, entering, rho, pivot_row, ticks);
  return 0;
}

// Called before the basis change moves the header and the factor.
void steep_update_norms(vrnlp* lp, int32_t leave_pos, const vrnsvec* rho, int32_t entering,
                        const vrnidxvec* column, const vrnidxvec* pivot_row, detclock* ticks) {
  vrndualsteep* rec = lp->dual->steep;
  if (!rec->valid) return;
  // A basis change made outside the dual loop (the pivoting interface, the
  // pushes) brings no leaving row: the weights cannot follow it.
  if (rho == nullptr || pivot_row == nullptr) {
    dual_norms_invalidate(lp);
    return;
  }
  dual_price_update_weights(rec, entering, column, leave_pos, rho, pivot_row, lp, ticks);
}

int after_pricing(vrnenv* env, vrnlp* lp, int* changed, int flag) {
  return dynrows_after_pricing(env, lp, changed, flag);
}

}  // namespace

void dual_pricing_fill(vrnpricingtables* t) {
  vrndualrecordops& plain = t->dual[VRN_DPRICE_STD];
  plain.exists = plain_exists;
  plain.choose = plain_choose;
  plain.update_rows = plain_update;
  plain.reset = plain_reset;
  vrndualrecordops& steep = t->dual[VRN_DPRICE_NORM];
  steep.exists = steep_exists;
  steep.choose = steep_choose;
  steep.update_rows = steep_update;
  steep.reset = steep_reset;
  steep.ftran_column = steep_ftran;
  steep.update_norms = steep_update_norms;
  t->common.prepare = dynrows_phase_change;
  t->common.refresh = after_pricing;
  t->common.post_refactor = dynrows_check;
}
