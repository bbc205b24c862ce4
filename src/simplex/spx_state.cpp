// Freeing the simplex states and the flags the problem object resets on
// them. Each part of a state is its own block (or absent), so these frees
// serve a state in any stage of construction.
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "simplex/simplex.h"

void price_weights_free(vrnenv* env, vrnpriceweights* rec) {
  mem_free_null(env->allocator, &rec->weights);
  mem_free_null(env->allocator, &rec->reach);
  mem_free_null(env->allocator, &rec->length);
}

void spx_free_primal_state(vrnenv* env, vrnlp* lp) {
  vrnprimalstate* p = lp->primal;
  if (p == nullptr) return;
  price_primal_se_free(env, lp);
  vrnallocator* a = env->allocator;
  mem_free_null(a, &p->cost);
  mem_free_null(a, &p->lb);
  mem_free_null(a, &p->ub);
  mem_free_null(a, &p->rhs);
  ratio_ws_free(env, &p->ratio);
  price_weights_free(env, &p->weights);
  mem_free_null(a, &lp->primal);
}

void spx_free_dual_state(vrnenv* env, vrnlp* lp) {
  vrndualstate* d = lp->dual;
  if (d == nullptr) return;
  vrnallocator* a = env->allocator;
  mem_free_null(a, &d->extra);
  mem_free_null(a, &d->norm.norms);
  mem_free_null(a, &d->cost);
  mem_free_null(a, &d->dj);
  mem_free_null(a, &d->rowcand_block);
  mem_free_null(a, &d->box_lower);
  mem_free_null(a, &d->box_upper);
  ratio_ws_free(env, &d->ratio);
  mem_free_null(a, &d->posflag);
  mem_free_null(a, &d->values);
  mem_free_null(a, &d->list);
  idxvec_free(env, &d->pivot_row);
  svec_free(env, &d->flips);
  svec_free(env, &d->rho2);
  idxvec_free(env, &d->col2);
  svec_free(env, &d->rho);
  price_weights_free(env, &d->weights);
  mem_free_null(a, &lp->dual);
}

void dual_state_clear_flag(vrnlp* lp) {
  if (lp->dual != nullptr) lp->dual->flag = 0;
}

void dual_state_clear_norm_flag(vrnlp* lp) {
  if (lp->dual != nullptr) lp->dual->norm.flag = 0;
}

void dual_state_free_extra(vrnenv* env, vrnlp* lp) {
  if (lp->dual != nullptr) mem_free_null(env->allocator, &lp->dual->extra);
}
