// The simplex records kept by basis position, as the factor's driver moves
// or replaces positions: a reorder of the header permutes them, a repair
// of a singular basis leaves them meaningless, a refactorisation renews
// the basic costs and the pricing sparsity weights.
#include "factor/factor.h"
#include "problem/lp_parts.h"
#include "runtime/ticks.h"
#include "simplex/dual_price.h"
#include "simplex/simplex.h"

namespace {

template <class T>
uint64_t permute(int32_t m, T* v, const int32_t* perm, T* scratch) {
  if (v == nullptr) return 0;
  for (int32_t k = 0; k < m; ++k) scratch[k] = v[perm[k]];
  for (int32_t k = 0; k < m; ++k) v[k] = scratch[k];
  return 3 * static_cast<uint64_t>(m);
}

}  // namespace

void spx_positions_permuted(vrnlp* lp, const int32_t* perm, int32_t* int_scratch,
                            double* scratch, detclock* ticks) {
  const int32_t m = lp->data->rows;
  uint64_t units = 0;
  vrndualstate* ds = lp->dual;
  if (ds != nullptr) {
    units += permute(m, ds->posflag, perm, int_scratch);
    if (ds->weights.count == m) {
      units += permute(m, ds->weights.weights, perm, scratch);
      units += permute(m, ds->weights.reach, perm, scratch);
      units += permute(m, ds->weights.length, perm, scratch);
    }
    units += permute(m, ds->norm.norms, perm, scratch);
    if (ds->rowprice != nullptr) units += permute(m, ds->rowprice->values, perm, scratch);
    if (ds->steep != nullptr) {
      units += permute(m, ds->steep->sq, perm, scratch);
      units += permute(m, ds->steep->weights, perm, scratch);
      units += permute(m, ds->steep->tau, perm, scratch);
    }
  }
  vrnprimalstate* ps = lp->primal;
  if (ps != nullptr && ps->steep != nullptr) {
    units += permute(m, ps->steep->ref_rows, perm, int_scratch);
  }
  // The dual superbasics are keyed by position: old position perm[k] is k.
  vrnmapvec* dsb = &lp->sol->dsb;
  if (dsb->length > 0) {
    for (int32_t k = 0; k < m; ++k) int_scratch[perm[k]] = k;
    for (int32_t s = 0; s < dsb->length; ++s) dsb->indices[s] = int_scratch[dsb->indices[s]];
    if (dsb->position != nullptr) {
      for (int32_t k = 0; k < m; ++k) dsb->position[k] = -1;
      for (int32_t s = 0; s < dsb->length; ++s) dsb->position[dsb->indices[s]] = s;
    }
    units += 2 * static_cast<uint64_t>(m) + 3 * static_cast<uint64_t>(dsb->length);
  }
  ticks_charge(ticks, units);
}

void spx_positions_invalidated(vrnlp* lp) {
  vrndualstate* ds = lp->dual;
  if (ds == nullptr) return;
  dual_norms_invalidate(lp);
  dual_price_mark_plain_stale(ds->rowprice);
  dual_price_mark_weighted_stale(ds->steep);
}

void spx_after_refactor(vrnlp* lp, detclock* ticks) {
  vrnspxsoln* s = lp->sol;
  vrndualstate* ds = lp->dual;
  const bool dual_leads = ds != nullptr && (lp->primal == nullptr || s->kind == VRN_SOL_DUAL);
  if (dual_leads && s->cb != nullptr && s->cb_loaded == 0) {
    spx_load_cb_dual(lp, lp->data->lb, lp->data->ub, ticks);
  }
  if (!lp_has_factor(lp)) return;
  if (ds != nullptr && lp->primal == nullptr) {
    price_dual_weights_after_refactor(&ds->weights, lp, ticks);
  }
  if (lp->primal != nullptr) price_primal_weights_after_refactor(&lp->primal->weights, lp, ticks);
}
