// Pricing weights, ratio tests, single pivots, phase 2 and the feasibility
// checks of the stored basis: the steps taken before the simplex working
// state is set up.
#include "problem/lp.h"
#include "runtime/chan.h"
#include "simplex/binv.h"
#include "solution/solution.h"

namespace {

int continuous_lp(const vrnlp* lp) {
  if (lp_is_mip(lp)) return 1017;
  if (lp_is_qp(lp)) return 1018;
  if (lp_is_qcp(lp)) return 1031;
  return 0;
}

int flushed_continuous(vrnenv* env, vrnlp* lp) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  return continuous_lp(lp);
}

void warn(vrnenv* env, const char* text) { chan_printf(env, env->chan_warning, "%s", text); }

}  // namespace

int spx_dratio(vrnenv* env, vrnlp* lp, int32_t* list, int32_t count, double* downratio,
               double* upratio, int32_t* downenter, int32_t* upenter, int32_t* downstatus,
               int32_t* upstatus) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (count == 0) {
    warn(env, "Variable list empty.\n");
    return 0;
  }
  if (downratio == nullptr && upratio == nullptr && downenter == nullptr && upenter == nullptr) {
    return 0;
  }
  return core_not_built();
}

int spx_pratio(vrnenv* env, vrnlp* lp, int32_t* list, int32_t count, double* downratio,
               double* upratio, int32_t* downleave, int32_t* upleave, int32_t* downleavestat,
               int32_t* upleavestat, int32_t* downstatus, int32_t* upstatus) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (count == 0) {
    warn(env, "Variable list empty.\n");
    return 0;
  }
  if (downratio == nullptr && upratio == nullptr && downleave == nullptr && upleave == nullptr) {
    return 0;
  }
  return core_not_built();
}

int spx_pivot(vrnenv* env, vrnlp* lp, int32_t enter, int32_t leave, int leavestat) {
  if (int rc = flushed_continuous(env, lp)) return rc;
  return core_not_built();
}

int spx_setphase2(vrnenv* env, vrnlp* lp) {
  if (int rc = flushed_continuous(env, lp)) return rc;
  return core_not_built();
}

int spx_check_pfeas(vrnenv* env, vrnlp* lp, int32_t* out) {
  if (out == nullptr) return 1004;
  if (int rc = flushed_continuous(env, lp)) return rc;
  return core_not_built();
}

int spx_check_dfeas(vrnenv* env, vrnlp* lp, int32_t* out) {
  if (out == nullptr) return 1004;
  if (int rc = flushed_continuous(env, lp)) return rc;
  return core_not_built();
}

int spx_check_soln(vrnenv* env, vrnlp* lp, int32_t* out) {
  if (out == nullptr) return 1004;
  if (int rc = flushed_continuous(env, lp)) return rc;
  return core_not_built();
}

int sol_get_ray(vrnenv* env, vrnlp* lp, double* z) {
  if (!lp_has_solution(lp)) return 1217;
  if (lp->status != 2) return 1254;
  return core_not_built();
}

int binv_dual_farkas(vrnenv* env, vrnlp* lp, double* y, double* proof) {
  if (lp->sol == nullptr || lp->sol->kind != VRN_SOL_DUAL || lp->status != 3) return 1265;
  return core_not_built();
}
