// Freeing a search context, also a partly built one: every field may still
// hold its creation value. Slot objects go through the release their setter
// gave (a borrow is only given back), so owners that arrive later free their
// objects without touching this file; pointer fields of objects whose owners
// have not arrived yet are always NULL here.
#include "mip/search/search.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

void search_context_free_data(vrnenv* env, vrnsearchcontext* ctx) {
  if (ctx == nullptr) return;
  // The row view and its statistics arrays.
  for (vrnslotid id :
       {row_beg_slot, row_end_slot, row_array3_slot, row_ind_slot, row_val_slot, row_array6_slot,
        row_array7_slot, row_array8_slot, row_array9_slot, row_array10_slot}) {
    slot_release(env, &ctx->slots[id]);
  }
  slot_release(env, &ctx->slots[row_stat_extra_slot]);
  sos_degradation_free(env, &ctx->sos_degradation);
  slot_release(env, &ctx->slots[heur_record_slot]);
  for (vrnslotid id :
       {root_row_values_slot, root_conflicts_slot, root_conflict_marks_slot, root_colmat_beg_slot,
        root_colmat_ind_slot, root_colmat_val_slot, row_classes_slot, row_class_counts_slot}) {
    slot_release(env, &ctx->slots[id]);
  }
  slot_release(env, &ctx->slots[col_types_slot]);
  slot_release(env, &ctx->slots[var_types_slot]);
  mem_free_null(env->allocator, &ctx->global_lb);
  mem_free_null(env->allocator, &ctx->global_ub);
  mem_free_null(env->allocator, &ctx->row_marks);
  slot_release(env, &ctx->slots[branch_data_slot]);
  slot_release(env, &ctx->slots[redcost_data_slot]);
  for (vrnslotid id : {impl_table_slot, kscover_slot, mcf_network_slot, granularity_slot,
                       root_pass_data_slot, zerohalf_slot, sep_local_a_slot, sep_local_b_slot,
                       sep_local_c_slot, cone_data_slot, bqp_data_slot, presolve_view_slot,
                       presolve_view_a_slot, presolve_view_b_slot, root_row_values2_slot}) {
    slot_release(env, &ctx->slots[id]);
  }
  ctx->mip_stats = nullptr;
}

void search_context_free(vrnenv* env, vrnsearchcontext** pctx) {
  if (pctx == nullptr || *pctx == nullptr) return;
  vrnsearchcontext* ctx = *pctx;
  search_context_free_data(env, ctx);
  bestbound_free(env, &ctx->best_bound);
  incumbent_free(env, &ctx->incumbent);
  heur_stats_free(env, &ctx->heur_stats);
  const int32_t pending = ctx->pending_solution_count;
  if (ctx->pending_solutions != nullptr) {
    for (int32_t i = 0; i < pending; ++i) mem_free(env->allocator, ctx->pending_solutions[i]);
    mem_free_null(env->allocator, &ctx->pending_solutions);
  }
  ctx->pending_solution_count = 0;
  ctx->pending_solutions_flag = 0;
  heur_stats_free(env, &ctx->heur_stats_total);
  for (vrnsharedslot& s : ctx->slots) slot_destroy(&s);
  thr_rwlock_destroy(&ctx->lock);
  mem_free_null(env->allocator, pctx);
  ticks_charge(env->tickctx != nullptr && env->tickctx->current != nullptr ? env->tickctx->current
                                                                           : &detclock_dummy,
               static_cast<uint64_t>(pending > 0 ? pending : 0));
}
