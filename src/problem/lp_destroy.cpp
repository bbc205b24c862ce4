// Destruction of problem objects and of the companion problems they own.
// Every step accepts an absent part, so the constructor's failure path can
// destroy a partly built object.
#include "mip/search/search.h"
#include "presolve/presolve.h"
#include "problem/lp.h"
#include "problem/lp_cache.h"
#include "problem/lp_parts.h"
#include "problem/names.h"
#include "runtime/mem.h"

namespace {

// Unlinks a problem held by one of lp's fields and destroys it.
void free_companion(vrnenv* env, vrnlp** slot) {
  if (*slot == nullptr) return;
  env_list_detach((*slot)->owner, &(*slot)->link);
  lp_destroy(env, slot, 1);
}

void free_model_data(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  if (d == nullptr) return;
  vrnallocator* alloc = env->allocator;
  // First: inside a hiding period the column arrays are the record's.
  hidden_rows_free(env, lp);
  lp_drop_scaling(env, lp);
  mem_free_null(alloc, &d->slack_row);
  mem_free_null(alloc, &d->slack_sign);
  mem_free_null(alloc, &d->matend);
  mem_free_null(alloc, &d->name);
  mem_free_null(alloc, &d->obj);
  mem_free_null(alloc, &d->rhs);
  mem_free_null(alloc, &d->sense);
  mem_free_null(alloc, &d->matbeg);
  mem_free_null(alloc, &d->matcnt);
  mem_free_null(alloc, &d->matind);
  mem_free_null(alloc, &d->matval);
  mem_free_null(alloc, &d->lb);
  mem_free_null(alloc, &d->ub);
  mem_free_null(alloc, &d->rngval);
  mem_free_null(alloc, &d->lb2);
  mem_free_null(alloc, &d->ub2);
  spx_rowchg_reset(env, lp);
  mem_free_null(alloc, &d->rowchg);
  lp_free_name_store(env, &d->colnames);
  lp_free_name_store(env, &d->rownames);
  mip_free_problem_structures(env, lp);
  multiobj_free_problem_list(env, lp);
  lp_free_colrow_maps(env, lp);
  cache_free(env, &d->cache);
  mem_free_null(alloc, &lp->data);
}

}  // namespace

void lp_free_name_store(vrnenv* env, vrnnames** store) { names_free(env, store); }

void lp_free(vrnenv* env, vrnlp** lpp) {
  if (lpp == nullptr || *lpp == nullptr) return;
  env_list_detach((*lpp)->owner, &(*lpp)->link);
  lp_destroy(env, lpp, 1);
}

void lp_free_related(vrnenv* env, vrnlp* lp) {
  if (env_is_valid(env)) free_companion(env, &lp->related);
}
void lp_free_nodeqcp(vrnenv* env, vrnlp* lp) {
  if (env_is_valid(env)) free_companion(env, &lp->nodeqcp);
}
void lp_free_indefqp(vrnenv* env, vrnlp* lp) { free_companion(env, &lp->indefqp); }

void lp_drop_fixed(vrnenv* env, vrnlp* lp) {
  vrnlp* fixed = lp->fixed;
  if (fixed == nullptr || !env_is_valid(env)) return;
  // The start found on the fixed problem is the best start the problem has;
  // a running MIP search keeps its own.
  if (lp_is_valid(lp) && lp->start == nullptr && fixed->start != nullptr &&
      search_context_of(lp) == nullptr) {
    lp->start = fixed->start;
    fixed->start = nullptr;
  }
  if (lp_is_valid(lp) && lp_is_valid(fixed)) *lp->cb_in_force = *fixed->cb_in_force;
  free_companion(env, &lp->fixed);
}

void lp_release_work(vrnenv* env, vrnlp* lp) {
  lp_free_sifting(env, lp);
  lp_free_barrier_work(env, lp);
  lp_drop_fixed(env, lp);
  lp_free_related(env, lp);
  presolve_free(env, lp);
}

void lp_free_conflict_work(vrnenv* env, vrnlp* lp) {
  if (lp->conflict_work == nullptr) return;
  for (void*& a : lp->conflict_work->arrays) mem_free_null(env->allocator, &a);
  mem_free_null(env->allocator, &lp->conflict_work);
}

void lp_free_protected(vrnenv* env, vrnlp* lp) {
  if (lp->protected_cols == nullptr) return;
  mem_free_null(env->allocator, &lp->protected_cols->ind);
  mem_free_null(env->allocator, &lp->protected_cols);
}

void lp_free_colrow_maps(vrnenv* env, vrnlp* lp) {
  if (lp->data == nullptr) return;
  mem_free_null(env->allocator, &lp->data->rowmap);
  mem_free_null(env->allocator, &lp->data->colmap);
}

void lp_destroy(vrnenv* env, vrnlp** lpp, int free_object) {
  if (lpp == nullptr || *lpp == nullptr) return;
  vrnlp* lp = *lpp;
  qcp_free_qconstrs(env, lp);
  lp_free_sifting(env, lp);
  qp_free_q(env, lp);
  lp_free_objscale(env, lp);
  lp_free_barrier_work(env, lp);
  if (env_is_valid(env)) {
    lp_free_nodeqcp(env, lp);
    lp_free_indefqp(env, lp);
    lp_drop_fixed(env, lp);
    lp_free_related(env, lp);
  }
  lp_free_linkrec(env, lp);
  mip_workspace_free(env, lp);
  // The destructor frees the presolve information even when it is marked
  // kept: nothing refers to it once the problem is gone.
  if (lp->presolve != nullptr) lp->presolve->keep_mark = 0;
  presolve_free(env, lp);
  presolve_free_attached_records(env, lp);
  rowmat_free(env, lp);
  spx_free_dual_state(env, lp);
  lp_free_conflict_work(env, lp);
  conflict_free(env, lp);
  spx_free_primal_state(env, lp);
  qp_free_simplex_state(env, lp);
  lp_work_free(env, lp);
  factor_free(env, lp);
  lp_sol_free(env, lp);
  lp_start_free(env, lp);
  lp_free_protected(env, lp);
  lp_free_locks(env, lp);
  prodmap_free(env, lp);
  solnpool_filters_free(env, lp);
  solnpool_free(env, lp);
  annot_lists_free(env, lp);
  benders_free(env, lp);
  lp_free_multiobj_work(env, lp);
  free_model_data(env, lp);
  if (free_object) {
    lp->self = nullptr;
    mem_free_null(env->allocator, lpp);
  }
}
