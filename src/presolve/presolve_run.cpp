// The body of the stand-alone presolve (VRNpresolve) and the protected
// columns that presolve keeps out of its reductions.
#include <string.h>

#include "model/multiobj.h"
#include "params/params.h"
#include "presolve/presolve_driver.h"
#include "presolve/presolve_run.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "problem/lp_scale.h"
#include "runtime/mem.h"

int presolve_run(vrnenv* env, vrnlp* lp, void*, int method) {
  if (multiobj_is_nontrivial(lp)) return 1070;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  // Only the LP presolve exists: mixed-integer and quadratic problems wait
  // for theirs.
  if (lp_is_mip(lp) || lp_is_qp(lp) || lp_is_qcp(lp)) return 1811;
  lp_unscale(env, lp);
  return presolve_lp(env, lp, method);
}

int presolve_copyprotected(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* ind) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  lp_free_protected(env, lp);
  if (count == 0) return 0;
  if (ind == nullptr) return 1004;
  if (count < 0) return 1003;
  int32_t check = 0;
  (void)param_get_int(env, VRN_PARAM_DATACHECK, &check);
  if (check != 0) {
    if (int rc = api_check_indices(env, 'c', lp->data->cols, count, ind)) return rc;
  }
  auto* rec = static_cast<vrnprotected*>(mem_calloc(env->allocator, 1, sizeof(vrnprotected)));
  int32_t* copy = static_cast<int32_t*>(
      mem_malloc(env->allocator, static_cast<size_t>(count) * sizeof(int32_t)));
  if (rec == nullptr || copy == nullptr) {
    mem_free_null(env->allocator, &rec);
    mem_free_null(env->allocator, &copy);
    return 1001;
  }
  memcpy(copy, ind, static_cast<size_t>(count) * sizeof(int32_t));
  rec->count = count;
  rec->ind = copy;
  lp->protected_cols = rec;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(count));
  return 0;
}

int presolve_getprotected(vrnenv* env, vrnlp* lp, int32_t* count, int32_t* ind, int32_t space,
                          int32_t* surplus) {
  if (surplus != nullptr) *surplus = 0;
  if (count != nullptr) *count = 0;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (surplus == nullptr) return 1004;
  const int32_t n = lp->protected_cols != nullptr ? lp->protected_cols->count : 0;
  *surplus = space - n;
  if (*surplus < 0) return 1207;
  if (space == 0) return 0;
  if (ind == nullptr || count == nullptr) return 1004;
  *count = n;
  if (n > 0) memcpy(ind, lp->protected_cols->ind, static_cast<size_t>(n) * sizeof(int32_t));
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(n));
  return 0;
}
