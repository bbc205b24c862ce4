// Freeing the simplex states and the flags the problem object resets on
// them. Each part of a state is its own block (or absent), so these frees
// serve a state in any stage of construction.
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "simplex/primal_price.h"
#include "simplex/simplex.h"
#include "simplex/spx_state.h"

void price_weights_free(vrnenv* env, vrnpriceweights* rec) {
  mem_free_null(env->allocator, &rec->weights);
  mem_free_null(env->allocator, &rec->reach);
  mem_free_null(env->allocator, &rec->length);
}

void spx_free_primal_state(vrnenv* env, vrnlp* lp) {
  if (!lp_is_valid(lp) || lp->primal == nullptr) return;
  primal_price_partial_free(env, lp);
  primal_price_full_free(env, lp);
  primal_price_devex_free(env, lp);
  price_primal_se_free(env, lp);
  vrnprimalstate* p = lp->primal;
  vrnallocator* a = env->allocator;
  mem_free_null(a, &p->lb);
  mem_free_null(a, &p->ub);
  mem_free_null(a, &p->rhs);
  svec_free(env, &p->row_vec);
  svec_free(env, &p->p1_changes);
  svec_free(env, &p->p1_rho);
  idxvec_free(env, &p->p1_row);
  ratio_ws_free(env, &p->ratio);
  price_weights_free(env, &p->weights);
  mem_free_null(a, &lp->primal);
}

void spx_free_dual_state(vrnenv* env, vrnlp* lp) {
  if (!lp_is_valid(lp) || lp->dual == nullptr) return;
  vrndualstate* d = lp->dual;
  vrnallocator* a = env->allocator;
  mem_free_null(a, &d->extra);
  mem_free_null(a, &d->rowprice);
  mem_free_null(a, &d->steep);
  mem_free_null(a, &d->saved_cost);
  mem_free_null(a, &d->norm.norms);
  ratio_ws_free(env, &d->ratio);
  idxvec_free(env, &d->pivot_row);
  svec_free(env, &d->rho);
  svec_free(env, &d->flips);
  svec_free(env, &d->rho2);
  idxvec_free(env, &d->col2);
  mem_free_null(a, &d->list);
  mem_free_null(a, &d->box_lower);
  mem_free_null(a, &d->box_upper);
  mem_free_null(a, &d->values);
  mem_free_null(a, &d->signed_cost);
  mem_free_null(a, &d->cost);
  mem_free_null(a, &d->posflag);
  mem_free_null(a, &d->cand_block);
  price_weights_free(env, &d->weights);
  mem_free_null(a, &lp->dual);
}

void dual_state_clear_flag(vrnlp* lp) { spx_dual_clear_keep_costs(lp); }

void dual_state_clear_norm_flag(vrnlp* lp) {
  if (lp->dual != nullptr) lp->dual->norm.flag = 0;
}

void dual_state_free_extra(vrnenv* env, vrnlp* lp) {
  if (lp->dual != nullptr) mem_free_null(env->allocator, &lp->dual->extra);
}
