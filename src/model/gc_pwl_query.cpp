// Queries of piecewise-linear constraints over the general-constraint store.
// The store is not built in this library yet (the model data's pointer stays
// NULL), so every problem holds no such constraint and the queries give the
// answers for none: they never read the store.
#include "model/gc_pwl.h"

#include "problem/lp.h"
#include "runtime/check.h"

int32_t gc_num_pwl(vrnenv* env, vrnlp* lp) {
  (void)env, (void)lp;
  return 0;
}

int gc_get_pwl(vrnenv* env, vrnlp* lp, int32_t index, int32_t* rescol, int32_t* argcol,
               double* preslope, double* postslope, int32_t* nbreaks, double* x, double* y,
               int32_t space, int32_t* surplus) {
  (void)env, (void)lp, (void)index, (void)rescol, (void)argcol, (void)preslope, (void)postslope;
  (void)x, (void)y;
  if (surplus != nullptr) *surplus = space;
  if (nbreaks != nullptr) *nbreaks = 0;
  // No constraint to name: the index is out of range without a message.
  return 1200;
}

int gc_get_pwlindex(vrnenv* env, vrnlp* lp, const char* utf8, int32_t* index) {
  (void)utf8;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  *index = -1;
  return 1210;
}

int gc_get_pwlname(vrnenv* env, vrnlp* lp, char* buf, int64_t size, int64_t* surplus,
                   int32_t index) {
  (void)buf, (void)size, (void)index;
  if (surplus != nullptr) *surplus = 0;
  vrnlp* work = nullptr;
  if (int rc = api_check_env_problem(env, lp, &work)) return rc;
  if (int rc = lp_flush_pending(env, work)) return rc;
  return 1219;
}
