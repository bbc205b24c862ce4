// What the entry layer decides before any body runs: whether the Benders
// optimiser takes a solve (and when a problem's Benders state goes), and
// whether an LP solve may race its methods.
#include "model/annot.h"
#include "opt/opt_internal.h"
#include "opt/optentry.h"
#include "problem/lp_parts.h"

namespace {

constexpr const char* kBendersAnnotation = "vrnBendersPartition";

// Types that may carry a Benders run: LP, MILP, fixed MILP, node LP.
constexpr uint64_t kBendersTypes = (1u << VRN_PROB_LP) | (1u << VRN_PROB_MILP) |
                                   (1u << VRN_PROB_FIXEDMILP) | (1u << VRN_PROB_NODELP);

bool benders_done(const vrnlp* lp) { return lp->benders != nullptr && lp->benders->flags != 0; }

bool benders_keep(vrnenv* env, vrnlp* lp) {
  if (env == nullptr || !lp_type_in(lp->type, kBendersTypes) || benders_done(lp)) return false;
  const int strategy = env->bendersparams->bendersstrategy;
  if (strategy == -1) return false;
  int annotation = -1;
  (void)annot_find(lp, kAnnotLong, kBendersAnnotation, &annotation);
  if (lp_is_mip(lp)) return annotation >= 0 || strategy != 0;
  return annotation >= 0 && strategy != 3;
}

}  // namespace

int opt_benders_wanted(vrnenv* env, vrnlp* lp) {
  if (lp == nullptr) return 0;
  if (benders_keep(env, lp)) return 1;
  benders_free(env != nullptr ? env : lp->owner, lp);
  return 0;
}

int opt_mip_with_vmconfig(vrnenv* env, vrnlp* lp) {
  return lp_is_mip(lp) && env != nullptr && env->vmconfig != nullptr ? 1 : 0;
}

int opt_concurrency_allowed(vrnenv* env) {
  // The automatic choice never picks an optimiser the library lacks; an
  // explicit request reaches its slot, which answers for itself.
  return optbody_table()->concurrent != nullptr || env->params->lpmethod == 6;
}
