// Operations on the minimal derived parts of a problem object: free, reset
// and invalidate, each a no-op on an absent part.
#include "problem/lp_parts.h"

#include "runtime/mem.h"

namespace {

template <class T>
void free_record(vrnenv* env, T** slot) {
  mem_free_null(env->allocator, slot);
}

}  // namespace

void qp_free_simplex_state(vrnenv* env, vrnlp* lp) { free_record(env, &lp->qpsimplex); }

void spx_rowchg_reset(vrnenv* env, vrnlp* lp) {
  if (lp->data == nullptr || lp->data->rowchg == nullptr) return;
  vrnrowchg* r = lp->data->rowchg;
  r->count[0] = r->count[1] = 0;
  mem_free_null(env->allocator, &r->array);
}

void lp_free_linkrec(vrnenv* env, vrnlp* lp) { free_record(env, &lp->linkrec); }

void lp_free_barrier_work(vrnenv* env, vrnlp* lp) { free_record(env, &lp->barrier); }
void lp_free_sifting(vrnenv* env, vrnlp* lp) { free_record(env, &lp->sifting); }
void lp_free_multiobj_work(vrnenv* env, vrnlp* lp) { free_record(env, &lp->multiobj_work); }
void lp_free_objscale(vrnenv* env, vrnlp* lp) { free_record(env, &lp->objscale); }
void lp_free_locks(vrnenv* env, vrnlp* lp) { free_record(env, &lp->locks); }
void benders_free(vrnenv* env, vrnlp* lp) { free_record(env, &lp->benders); }
void conflict_free(vrnenv* env, vrnlp* lp) { free_record(env, &lp->conflict); }
void prodmap_free(vrnenv* env, vrnlp* lp) { free_record(env, &lp->prodmap); }

void solnpool_note_change(vrnlp* lp, int level) {
  if (lp->pool != nullptr && level > lp->pool->change_level) lp->pool->change_level = level;
}

void solnpool_free(vrnenv* env, vrnlp* lp) { free_record(env, &lp->pool); }

void solnpool_filters_clear(vrnenv* env, vrnlp* lp) {
  if (lp->pool_filters == nullptr) return;
  mem_free_null(env->allocator, &lp->pool_filters->array);
  lp->pool_filters->count = 0;
}

void solnpool_filters_free(vrnenv* env, vrnlp* lp) {
  solnpool_filters_clear(env, lp);
  free_record(env, &lp->pool_filters);
}

void qp_free_subproblem(vrnenv* env, vrnlp* lp) {
  if (lp->quad != nullptr) lp_free(env, &lp->quad->sub);
}

void qp_free_workspaces(vrnenv* env, vrnlp* lp) {
  if (lp->quad != nullptr) mem_free_null(env->allocator, &lp->quad->workspaces);
}

void qp_invalidate_subproblem(vrnenv* env, vrnlp* lp) {
  if (lp->quad != nullptr && lp->quad->sub != nullptr) lp_invalidate(env, lp->quad->sub, 44);
}

void qp_subproblem_clear_flag(vrnlp* lp) {
  if (lp->quad != nullptr) lp->quad->sub_flag = 0;
}
