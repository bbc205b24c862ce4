// Dropping the primal pricing norms kept in a problem's start record.
#include "problem/lp.h"
#include "runtime/mem.h"
#include "simplex/binv.h"

int start_kill_pnorms(vrnenv* env, vrnlp* lp) {
  if (!lp_is_single(lp)) return 1023;
  vrnstart* s = lp->start;
  if (s == nullptr) return 0;
  mem_free_null(env->allocator, &s->cpnorm);
  mem_free_null(env->allocator, &s->rpnorm);
  s->npnorm = 0;
  return 0;
}
