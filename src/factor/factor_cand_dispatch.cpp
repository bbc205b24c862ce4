// Entry points of the column-list LU and the second procedure: each reads
// the copy flags (the problem's record, or without one the hidden
// parameters) and runs the copy they name.
#include "factor/factor.h"
#include "factor/factor_cand.h"
#include "problem/lp.h"

namespace varno {

const CandOps* cand_ops(int extended, int narrow) {
  switch (factor_copy_index(extended, narrow)) {
    case 0: return &kCandOpsA;
    case 1: return &kCandOpsB;
    case 2: return &kCandOpsC;
    case 3: return &kCandOpsD;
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

int factor_lu_candidates(vrnenv* env, vrnlp* lp, int32_t* ncand, int32_t* cand, int32_t* nsecond,
                         int32_t* second, double priority_cut, double pivot_tol,
                         double pool_floor, int32_t npool, int32_t* pool, double* growth,
                         int32_t* npiv, const double* row_prio, double* col_prio,
                         double* threshold, int repair, double* pivot_ratio, int wide_admission,
                         int64_t tick_limit) {
  if (!lp_is_valid(lp)) return 1009;
  if (env == nullptr) env = lp->owner;
  if (ncand == nullptr || cand == nullptr || row_prio == nullptr || col_prio == nullptr ||
      threshold == nullptr) {
    return 1004;
  }
  if (*ncand < 0 || npool < 0 || (npool > 0 && pool == nullptr) ||
      (nsecond != nullptr && (*nsecond < 0 || (*nsecond > 0 && second == nullptr)))) {
    return 1003;
  }
  varno::CandArgs a{};
  a.ncand = ncand;
  a.cand = cand;
  a.nsecond = nsecond;
  a.second = second;
  a.cut = priority_cut;
  a.tol = pivot_tol;
  a.floor = pool_floor;
  a.npool = npool;
  a.pool = pool;
  a.growth = growth;
  a.npiv = npiv;
  a.rowpri = row_prio;
  a.colpri = col_prio;
  a.threshold = threshold;
  a.repair = repair;
  a.ratio = pivot_ratio;
  a.wide = wide_admission;
  a.tick_limit = tick_limit < 0 ? ~uint64_t{0} : static_cast<uint64_t>(tick_limit);
  for (;;) {
    int ext = 0, nar = 1;
    if (lp->factor != nullptr) {
      const vrnfactorhead* h = reinterpret_cast<const vrnfactorhead*>(lp->factor);
      ext = h->extended;
      nar = h->narrow;
    } else {
      factor_variant_flags(env, lp, &ext, &nar);
    }
    const CandOps* ops = varno::cand_ops(ext, nar);
    if (ops == nullptr) return 1811;
    const int status = ops->candidates(env, lp, &a);
    if (status != 9023) return status;
    if (nar == 0) return 1001;
    const int rc = factor_switch_wide_starts(env, lp);
    if (rc != 0) return rc;
  }
}

int factor_find_dependent_eqrows(vrnenv* env, vrnlp* lp, int32_t* ndep, int32_t* marks,
                                 double* rhs, int64_t tick_limit, double tol) {
  if (!lp_is_valid(lp)) return 1009;
  if (env == nullptr) env = lp->owner;
  if (ndep == nullptr || marks == nullptr || rhs == nullptr) return 1004;
  int ext = 0, nar = 1;
  factor_variant_flags(env, lp, &ext, &nar);
  const CandOps* ops = varno::cand_ops(ext, nar);
  if (ops == nullptr) return 1811;
  const uint64_t limit = tick_limit < 0 ? ~uint64_t{0} : static_cast<uint64_t>(tick_limit);
  return ops->dependent_eqrows(env, lp, ndep, marks, rhs, limit, tol);
}
