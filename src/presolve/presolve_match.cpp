// Whether a kept presolve record may serve another optimiser call: it must
// have been made under the presolve settings in force now and, unless the
// caller accepts any, for the same method.
#include "params/params.h"
#include "presolve/presolve.h"

namespace {

int32_t presolve_match_int(vrnenv* env, int id) {
  int32_t v = 0;
  (void)param_get_int(env, id, &v);
  return v;
}

}  // namespace

bool presolve_info_matches(vrnenv* env, const vrnlp* lp, int method) {
  if (!lp_is_valid(lp) || lp->presolve == nullptr) return false;
  const vrnpresolveinfo* p = lp->presolve;
  int64_t aggfill = 0;
  (void)param_get_long(env, VRN_PARAM_AGGFILL, &aggfill);
  double s3031 = 0.0;
  (void)param_get_dbl(env, 3031, &s3031);
  // The order is the order in which the copies are compared.
  if (p->preind != presolve_match_int(env, VRN_PARAM_PREIND)) return false;
  if (p->prepass != presolve_match_int(env, VRN_PARAM_PREPASS)) return false;
  if (p->aggind != presolve_match_int(env, VRN_PARAM_AGGIND)) return false;
  if (p->depind != presolve_match_int(env, VRN_PARAM_DEPIND)) return false;
  if (p->aggfill != aggfill) return false;
  if (p->reduce != presolve_match_int(env, VRN_PARAM_REDUCE)) return false;
  if (p->prelinear != presolve_match_int(env, VRN_PARAM_PRELINEAR)) return false;
  if (p->setting_1165 != presolve_match_int(env, 1165)) return false;
  if (p->setting_1166 != presolve_match_int(env, 1166)) return false;
  if (p->setting_3031 != s3031) return false;
  if (p->setting_1126 != presolve_match_int(env, 1126)) return false;
  if (p->qtolinind != presolve_match_int(env, VRN_PARAM_QTOLININD)) return false;
  if (p->predual != presolve_match_int(env, VRN_PARAM_PREDUAL)) return false;
  if (p->optimality_target != presolve_match_int(env, VRN_PARAM_OPTIMALITYTARGET)) return false;
  if (p->setting_1125 != presolve_match_int(env, 1125)) return false;
  return method == 2100000000 || p->caller_method == method;
}
