// Dropping the dual pricing norms kept in a problem's start record, so that
// the next dual simplex run computes them afresh.
#include "problem/lp.h"
#include "runtime/mem.h"
#include "solution/solution.h"

int start_kill_dnorms(vrnenv* env, vrnlp* lp) {
  if (!lp_is_single(lp)) return 1023;
  vrnstart* s = lp->start;
  if (s == nullptr) return 0;
  mem_free_null(env->allocator, &s->dnorm);
  mem_free_null(env->allocator, &s->dnorm_head);
  s->ndnorm = 0;
  return 0;
}
