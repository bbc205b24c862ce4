// The solution, simplex work and start records of a problem: flags, resets
// and frees. Optimisers of other subsystems fill them.
#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

void lp_clear_status(vrnlp* lp) {
  if (lp_is_valid(lp)) lp->status = 0;
}

void lp_sol_clear_flag(vrnlp* lp) {
  if (lp->sol != nullptr) lp->sol->cb_loaded = 0;
}

void lp_sol_mark_valid(vrnlp* lp) {
  if (lp->sol != nullptr) lp->sol->valid = 1;
}

void lp_sol_mark_invalid(vrnlp* lp) {
  if (lp->sol != nullptr) lp->sol->valid = 0;
}

void lp_sol_free_aux(vrnenv* env, vrnlp* lp) {
  if (lp->sol != nullptr) mem_free_null(env->allocator, &lp->sol->posmap);
}

void lp_sol_free(vrnenv* env, vrnlp* lp) {
  vrnspxsoln* s = lp->sol;
  if (s == nullptr) return;
  vrnallocator* alloc = env->allocator;
  mapvec_free(env, &s->psb);
  mapvec_free(env, &s->dsb);
  mem_free_null(alloc, &s->posmap);
  mem_free_null(alloc, &s->apart);
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(s->nsvecs));
  mem_free_null(alloc, &s->svecs);
  mem_free_null(alloc, &s->block);
  mem_free_null(alloc, &lp->sol);
}

void lp_work_flags_clear(vrnlp* lp) {
  if (lp->work != nullptr) lp->work->flags_in_use = 0;
}

void lp_work_clear_pending(vrnlp* lp) {
  if (lp->work != nullptr) lp->work->fixed_removed = 0;
}

void lp_work_free(vrnenv* env, vrnlp* lp) {
  vrnspxwork* w = lp->work;
  if (w == nullptr) return;
  vrnallocator* alloc = env->allocator;
  mem_free_null(alloc, &w->flags);
  mem_free_null(alloc, &w->vec);
  mem_free_null(alloc, &w->row_scratch);
  mem_free_null(alloc, &w->fixed_ind);
  mem_free_null(alloc, &w->fixed_lb);
  mem_free_null(alloc, &w->fixed_ub);
  mem_free_null(alloc, &w->fixed_rhs);
  mem_free_null(alloc, &w->idx);
  mem_free_null(alloc, &w->tiny_pivots);
  for (int32_t*& a : w->cand_i) mem_free_null(alloc, &a);
  for (double*& a : w->cand_d) mem_free_null(alloc, &a);
  mem_free_null(alloc, &w->cand_i2);
  idxvec_free(env, &w->enter_col);
  mem_free_null(alloc, &lp->work);
}

int lp_start_alloc(vrnenv* env, vrnlp* lp) {
  lp_start_free(env, lp);
  lp->start = static_cast<vrnstart*>(mem_calloc(env->allocator, 1, sizeof(vrnstart)));
  return lp->start == nullptr ? 1001 : 0;
}

void lp_start_free(vrnenv* env, vrnlp* lp) {
  vrnstart* s = lp->start;
  if (s == nullptr) return;
  vrnallocator* alloc = env->allocator;
  mem_free_null(alloc, &s->cstat);
  mem_free_null(alloc, &s->rstat);
  mem_free_null(alloc, &s->cprim);
  mem_free_null(alloc, &s->rprim);
  mem_free_null(alloc, &s->cdual);
  mem_free_null(alloc, &s->rdual);
  for (void*& a : s->extra) mem_free_null(alloc, &a);
  mem_free_null(alloc, &s->cpnorm);
  mem_free_null(alloc, &s->rpnorm);
  mem_free_null(alloc, &s->dnorm);
  mem_free_null(alloc, &s->dnorm_head);
  mem_free_null(alloc, &lp->start);
}

void lp_structure_reset(vrnlp* lp) {
  if (lp->data != nullptr) lp->data->structure = -1;
}
