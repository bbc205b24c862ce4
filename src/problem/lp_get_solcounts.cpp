// Counters of the solution record: the simplex and barrier iteration counts
// and the lengths of the superbasic lists.
#include "problem/lp_solget.h"
#include "solution/solution.h"

namespace {

int open_counted(vrnenv* env, vrnlp* lp) {
  if (!lp_is_valid(lp)) return 1009;
  if (!lp_is_single(lp)) return 1023;
  return lp_flush_pending(env, lp);
}

bool counts_iterations(const vrnlp* lp) {
  const bool multiobj = lp->sol != nullptr && lp->sol->valid && lp->sol->kind == VRN_SOL_MULTIOBJ;
  return lp_has_basic_sol(lp) || lp_qp_has_basic_sol(lp) || lp_sol_is_barrier(lp) || multiobj;
}

int64_t read_counter(vrnenv* env, vrnlp* lp, int* status, int which) {
  int rc = open_counted(env, lp);
  if (rc == 0 && !counts_iterations(lp)) rc = 1217;
  if (status != nullptr) *status = rc;
  return rc == 0 ? lp->sol->counters[which] : 0;
}

int superbasic_count(vrnenv* env, vrnlp* lp, int* status, bool primal) {
  int rc = lp_flush_pending(env, lp);
  if (rc == 0) {
    const vrnmapvec* list = lp->sol == nullptr ? nullptr : primal ? &lp->sol->psb : &lp->sol->dsb;
    if (list == nullptr || list->length == 0) {
      rc = 1255;
    } else {
      if (status != nullptr) *status = 0;
      return list->length;
    }
  }
  if (status != nullptr) *status = rc;
  return 0;
}

}  // namespace

bool lp_qp_has_basic_sol(const vrnlp* lp) { return lp_qp_sol_basic_kind(lp) && lp->sol->valid; }

int64_t lp_get_itcnt(vrnenv* env, vrnlp* lp, int* status) {
  return read_counter(env, lp, status, VRN_SOLCNT_SIMPLEX);
}

int64_t lp_get_baritcnt(vrnenv* env, vrnlp* lp, int* status) {
  return read_counter(env, lp, status, VRN_SOLCNT_BARRIER);
}

int lp_get_psbcnt(vrnenv* env, vrnlp* lp, int* status) {
  return superbasic_count(env, lp, status, true);
}

int lp_get_dsbcnt(vrnenv* env, vrnlp* lp, int* status) {
  return superbasic_count(env, lp, status, false);
}
