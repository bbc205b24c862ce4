// Entry of the sensitivity ranges of right-hand sides, bounds, row limits
// and objective coefficients: the checks that decide whether the stored
// basis can be ranged, then the worker of each kind (sens_*.cpp). The
// ranges need a basic solution of a simplex method with its factor, whose
// status says the basis is final.
#include "problem/lp.h"
#include "solution/sens_internal.h"
#include "solution/solution.h"

namespace {

// 0 when the solution's status allows ranging: optimal (1, 5), or unbounded
// or infeasible (2, 3) from a method other than the dual simplex, which
// stops before the primal side is final.
int ranging_allowed(const vrnlp* lp, bool infeasible_ok) {
  const int s = lp->status;
  if (s == 1 || s == 5) return 0;
  const bool from_dual = lp->sol != nullptr && lp->sol->kind == VRN_SOL_DUAL;
  if ((s == 2 || (infeasible_ok && s == 3)) && !from_dual) return 0;
  return 1260;
}

int open_problem(vrnenv* env, vrnlp* lp, bool single) {
  if (single && !lp_is_single(lp)) return 1023;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_basic_sol_ready(lp)) return 1217;
  return 0;
}

// The checks of the right-hand side, bound and row-limit ranges after the
// arrays': the factor before the status.
int open_primal_ranging(vrnenv* env, vrnlp* lp, bool single, int32_t begin, int32_t end,
                        int32_t count) {
  if (int rc = open_problem(env, lp, single)) return rc;
  if (!lp_has_factor(lp)) return 1258;
  if (int rc = ranging_allowed(lp, true)) return rc;
  if (end < begin || begin < 0 || end >= count) return 1200;
  return 0;
}

}  // namespace

int sens_bound_ranges(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* lblower,
                      double* lbupper, double* ublower, double* ubupper) {
  if (!lp_is_valid(lp)) return 1009;
  const bool lower_pair = lblower != nullptr && lbupper != nullptr;
  const bool upper_pair = ublower != nullptr && ubupper != nullptr;
  if (!lower_pair && !upper_pair) return 1004;
  if (int rc = open_primal_ranging(env, lp, true, begin, end, lp_num_cols(lp))) return rc;
  return sens_bound_worker(env, lp, begin, end, lower_pair ? lblower : nullptr,
                           lower_pair ? lbupper : nullptr, upper_pair ? ublower : nullptr,
                           upper_pair ? ubupper : nullptr);
}

int sens_rhs_ranges(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* low, double* high) {
  if (!lp_is_valid(lp)) return 1009;
  if (low == nullptr || high == nullptr) return 1004;
  if (int rc = open_primal_ranging(env, lp, true, begin, end, lp_num_rows(lp))) return rc;
  return sens_rhs_worker(env, lp, begin, end, low, high);
}

int sens_row_limit_ranges(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* lblower,
                          double* lbupper, double* ublower, double* ubupper) {
  if (!lp_is_valid(lp)) return 1009;
  if (lblower == nullptr || lbupper == nullptr || ublower == nullptr || ubupper == nullptr) {
    return 1004;
  }
  if (int rc = open_primal_ranging(env, lp, false, begin, end, lp_num_rows(lp))) return rc;
  return sens_row_limit_worker(env, lp, begin, end, lblower, lbupper, ublower, ubupper);
}

// Unlike the primal ranges, an infeasible status is refused, and before
// the factor is looked for.
int sens_obj_ranges(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* low, double* high) {
  if (!lp_is_valid(lp)) return 1009;
  if (low == nullptr || high == nullptr) return 1004;
  if (int rc = open_problem(env, lp, true)) return rc;
  if (int rc = ranging_allowed(lp, false)) return rc;
  if (!lp_has_factor(lp)) return 1258;
  const int32_t n = lp_num_cols(lp);
  if (end < begin || begin < 0 || end >= n) return 1200;
  int32_t basic = 0;
  for (int32_t j = begin; j <= end; ++j) basic += lp->sol->stat[j] == 1 ? 1 : 0;
  if (basic > lp_num_rows(lp) / 4)
    return sens_obj_ranges_by_columns(env, lp, begin, end, low, high);
  return sens_obj_ranges_by_rows(env, lp, begin, end, low, high);
}
