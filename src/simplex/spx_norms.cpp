// Discarding the pricing norms a problem keeps between solves: the primal
// steepest-edge norms and the dual norms of its start record. The next run
// computes them afresh.
#include "runtime/mem.h"
#include "simplex/simplex.h"

int lp_kill_pnorms(vrnenv* env, vrnlp* lp) {
  if (!lp_is_single(lp)) return 1023;
  vrnstart* s = lp->start;
  if (s == nullptr) return 0;
  mem_free_null(env->allocator, &s->cpnorm);
  mem_free_null(env->allocator, &s->rpnorm);
  s->npnorm = 0;
  return 0;
}

int lp_kill_dnorms(vrnenv* env, vrnlp* lp) {
  if (!lp_is_single(lp)) return 1023;
  if (lp->dual != nullptr) lp->dual->norm.initialised = 0;
  vrnstart* s = lp->start;
  if (s == nullptr) return 0;
  mem_free_null(env->allocator, &s->dnorm);
  mem_free_null(env->allocator, &s->dnorm_head);
  s->ndnorm = 0;
  return 0;
}

void price_primal_se_free(vrnenv* env, vrnlp* lp) {
  vrnprimalstate* p = lp->primal;
  if (p == nullptr || p->steep == nullptr) return;
  if (p->list_buf == p->steep->area) {
    p->list_buf = nullptr;
    p->list_len = 0;
  }
  mem_free_null(env->allocator, &p->steep->ref_flags);
  mem_free_null(env->allocator, &p->steep);
}
