// Entry points of the column-list LU and the second procedure: each reads
// the copy flags (the problem's record, or without one the hidden
// parameters) and runs the copy they name. Copies C and D have no table yet.
#include "factor/factor.h"
#include "factor/factor_cand.h"
#include "problem/lp.h"

namespace varno {

const CandOps* cand_ops(int extended, int narrow) {
  switch (factor_copy_index(extended, narrow)) {
    case 0: return &kCandOpsA;
    case 1: return &kCandOpsB;
    default: return nullptr;
  }
}

}  // namespace varno

using varno::CandOps;

int factor_lu_columns(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* list,
                      int32_t* colkeep, int32_t* rowcover, double u, double tol,
                      const int32_t* mask) {
  if (!lp_is_valid(lp)) return 1009;
  if (env == nullptr) env = lp->owner;
  if (lp->factor == nullptr) return 1258;
  if (count < 0 || (count > 0 && list == nullptr)) return 1003;
  const vrnfactorhead* h = reinterpret_cast<const vrnfactorhead*>(lp->factor);
  const CandOps* ops = varno::cand_ops(h->extended, h->narrow);
  if (ops == nullptr) return 1811;
  return ops->lu_columns(env, lp, count, list, colkeep, rowcover, u, tol, mask);
}

int factor_find_dependent_rows(vrnenv* env, vrnlp* lp, int32_t* ndep, int32_t* marks,
                               double* rhs, double tol) {
  if (!lp_is_valid(lp)) return 1009;
  if (env == nullptr) env = lp->owner;
  if (ndep == nullptr || marks == nullptr || rhs == nullptr) return 1004;
  int ext = 0, nar = 1;
  factor_variant_flags(env, lp, &ext, &nar);
  const CandOps* ops = varno::cand_ops(ext, nar);
  if (ops == nullptr) return 1811;
  return ops->dependent_rows(env, lp, ndep, marks, rhs, tol);
}
