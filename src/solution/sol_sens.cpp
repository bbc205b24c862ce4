// Sensitivity ranges of bounds, objective and right-hand sides. They need an
// optimal or suitably final basic solution with its factor; the checks that
// decide whether ranging is possible are here, the ranging itself reads the
// factor and belongs to the simplex.
#include "problem/lp.h"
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

int open_problem(vrnenv* env, vrnlp* lp) {
  if (!lp_is_valid(lp)) return 1009;
  if (!lp_is_single(lp)) return 1023;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_basic_sol_ready(lp)) return 1217;
  return 0;
}

int range_status(int32_t begin, int32_t end, int32_t count) {
  if (end < begin || begin < 0 || end >= count) return 1200;
  return core_not_built();
}

}  // namespace

int sens_bounds(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* lblower,
                double* lbupper, double* ublower, double* ubupper) {
  const bool lower_pair = lblower != nullptr && lbupper != nullptr;
  const bool upper_pair = ublower != nullptr && ubupper != nullptr;
  if (!lower_pair && !upper_pair) return 1004;
  if (int rc = open_problem(env, lp)) return rc;
  if (!lp_has_factor(lp)) return 1258;
  if (int rc = ranging_allowed(lp, true)) return rc;
  return range_status(begin, end, lp_num_cols(lp));
}

int sens_obj(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* low, double* high) {
  if (low == nullptr || high == nullptr) return 1004;
  if (int rc = open_problem(env, lp)) return rc;
  if (int rc = ranging_allowed(lp, false)) return rc;
  if (!lp_has_factor(lp)) return 1258;
  return range_status(begin, end, lp_num_cols(lp));
}

int sens_rhs(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* low, double* high) {
  if (low == nullptr || high == nullptr) return 1004;
  if (int rc = open_problem(env, lp)) return rc;
  if (!lp_has_factor(lp)) return 1258;
  if (int rc = ranging_allowed(lp, true)) return rc;
  return range_status(begin, end, lp_num_rows(lp));
}
