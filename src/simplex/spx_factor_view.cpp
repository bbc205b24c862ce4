// What the simplex reads of the basis factor beyond its solves: the updates
// since the last refactorisation, and the move to the extended copies after
// a singular basis.
#include "factor/factor.h"
#include "factor/factor_record.h"
#include "problem/lp_parts.h"
#include "simplex/spx_phase.h"

int32_t spx_factor_updates(const vrnlp* lp) {
  if (lp->factor == nullptr) return 0;
  const vrnfactorhead* h = factor_head(lp->factor);
  // The record's layout beyond its head depends on the copy.
  switch (varno::factor_copy_index(h->extended, h->narrow)) {
    case 0:
      return reinterpret_cast<const varno::FactorRec<varno::FactorCopyA>*>(lp->factor)->updates;
    case 1:
      return reinterpret_cast<const varno::FactorRec<varno::FactorCopyB>*>(lp->factor)->updates;
    case 2:
      return reinterpret_cast<const varno::FactorRec<varno::FactorCopyC>*>(lp->factor)->updates;
    default:
      return reinterpret_cast<const varno::FactorRec<varno::FactorCopyD>*>(lp->factor)->updates;
  }
}

// A repaired singular basis continues in the extended copy of the same
// start width (the refactorisations call this unless internal parameter
// 1093 forbids the move).
int spx_factor_to_extended(vrnenv* env, vrnlp* lp) { return factor_switch_extended(env, lp); }
