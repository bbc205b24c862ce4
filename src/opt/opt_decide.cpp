// What the entry layer decides before any body runs: whether the Benders
// optimiser takes a solve (and when a problem's Benders state goes), and
// which LP method an LP solve uses.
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

// Threshold of the larger dimension from which the automatic choice races
// the methods; a node LP built by the MIP search would use 1000, but no node
// LP carries the MIP-relaxation record yet.
constexpr int32_t kConcurrentSize = 3000;
// Answer of the basis test when no basic variable is primal infeasible.
constexpr int32_t kNoInfeasibleBasic = 2100000000;

int automatic_method(vrnenv* env, vrnlp* lp, int concurrency_allowed) {
  const vrnlpdata* d = lp->data;
  const int32_t size = d->rows > d->cols ? d->rows : d->cols;
  if (concurrency_allowed && env->params->memoryemphasis == 0 && size >= kConcurrentSize &&
      thr_count_for(env, 1, nullptr) > 1) {
    return 6;
  }
  if (env->params->advind != 0 && lp_has_basis(lp) && !lp_has_qdata(lp)) {
    const auto test = optbody_table()->basis_test;
    int32_t index = 0;
    if (test == nullptr || test(env, lp, &index) != 0) return 2;
    return index == kNoInfeasibleBasic ? 1 : 2;
  }
  return 2;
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

int spx_choose_lp_method(vrnenv* env, vrnlp* lp, int concurrency_allowed, int* method) {
  vrnlp* work = lp;
  if (!lp_resolve_orig(lp, &work)) return VRNERR_NO_PROBLEM;
  if (int rc = lp_flush_pending(env, work)) return rc;
  int chosen = env->params->lpmethod;
  if (chosen == 6 && !concurrency_allowed) chosen = 0;
  if (chosen == 0) chosen = automatic_method(env, work, concurrency_allowed);
  *method = chosen;
  return 0;
}
