// The drivers' start hand-offs: when each applies, the slots of the
// optimisers behind them, and the sifting call with its display and
// algorithm parameters.
#include "simplex/spx_handoff.h"

#include <math.h>

#include "opt/optbody.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/env.h"

namespace {

constexpr double kNoObjectiveLimit = 1e75;
constexpr int64_t kSiftingWidth = 61;

const vrnspxhandoffs kEmpty = {};
const vrnspxhandoffs* installed_spx_handoff = &kEmpty;

bool start_in_force(const vrnenv* env, const vrnlp* lp) {
  return env->params->advind != 0 &&
         (lp_has_basis(lp) || lp_has_primal_start(lp) || lp_has_dual_start(lp));
}

bool has_column_beyond_two_entries(const vrnlpdata* d) {
  for (int32_t j = 0; j < d->cols; ++j) {
    if (d->matcnt[j] > 2) return true;
  }
  return false;
}

}  // namespace

const vrnspxhandoffs* spx_handoffs(void) { return installed_spx_handoff; }

const vrnspxhandoffs* spx_handoffs_install(const vrnspxhandoffs* table) {
  const vrnspxhandoffs* before = installed_spx_handoff;
  installed_spx_handoff = table != nullptr ? table : &kEmpty;
  return before;
}

bool spx_symmetry_applies(const vrnenv* env, const vrnlp* lp) {
  return lp->status <= 0 && !(lp_has_start(lp) && env->params->advind != 0);
}

bool spx_sifting_applies(const vrnenv* env, const vrnlp* lp, int side) {
  const vrnparams* p = env->params;
  const vrnlpdata* d = lp->data;
  if (p->siftsim == 0 || start_in_force(env, lp) || p->lp_callback.func != nullptr) return false;
  const double limit = d->objsen == -1 ? -p->objllim : p->objulim;
  if (fabs(limit) != kNoObjectiveLimit) return false;
  const int64_t width = (static_cast<int64_t>(d->cols) + 1) / (static_cast<int64_t>(d->rows) + 1);
  if (width < kSiftingWidth) return false;
  return side != 2 || has_column_beyond_two_entries(d);
}

int spx_sifting_algorithm(const vrnlp* lp, int side) {
  if (side != 2) return 1;
  const int32_t structure = lp->data->structure;
  return structure >= 1 && structure <= 3 ? 1 : 2;
}

int spx_sifting_handoff(vrnenv* env, vrnlp* lp, int side, vrntimer* timer, int64_t counters[3]) {
  int (*sifting)(vrnenv*, vrnlp*, void*) = optbody_table()->sifting;
  if (sifting == nullptr) return 0;
  vrnparams* p = env->params;
  const int32_t simdisplay = p->simdisplay;
  const int32_t siftdisplay = p->siftdisplay;
  const int32_t siftalg = p->siftalg;
  p->siftdisplay = simdisplay;
  p->simdisplay = 0;
  p->siftalg = spx_sifting_algorithm(lp, side);
  const int rc = sifting(env, lp, timer);
  p->simdisplay = simdisplay;
  p->siftdisplay = siftdisplay;
  p->siftalg = siftalg;
  if (lp->sol != nullptr) spx_add_handoff_counters(lp, counters);
  return rc;
}

void spx_add_handoff_counters(const vrnlp* lp, int64_t counters[3]) {
  counters[0] += lp->sol->counters[VRN_SOLCNT_SIMPLEX];
  counters[1] += lp->sol->counters[VRN_SOLCNT_PHASE1];
  counters[2] += lp->sol->counters[VRN_SOLCNT_DEGENERATE];
}

bool spx_crossover_applies(const vrnenv* env, const vrnlp* lp) {
  return env->params->advind != 0 && !lp_has_basis(lp) && lp_has_primal_start(lp) &&
         lp_has_dual_start(lp);
}

bool spx_objfree_applies(const vrnenv* env, const vrnlp* lp) {
  const vrnparams* p = env->params;
  if (p->p1097 == 2) return true;
  if (p->p1097 < 0 || p->preind == 0 || p->reduce != 3) return false;
  return !(p->advind != 0 && (lp_has_basis(lp) || lp_has_primal_start(lp)));
}
