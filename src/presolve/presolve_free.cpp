// Freeing the presolve record of a problem: its contents (every owned array,
// the reduced problem, the pool and its blocks), the record itself unless a
// model change made it kept, and the uncrush records attached to the problem.
#include "presolve/presolve_internal.h"
#include "runtime/mem.h"

void presolve_free_blocks(vrnenv* env, vrnpresolveinfo* info) {
  if (info == nullptr) return;
  uint64_t nodes = 0;
  while (info->blocks != nullptr) {
    vrnpsblock* node = info->blocks;
    info->blocks = node->next;
    mem_free_null(env->allocator, &node->block);
    mem_free_null(env->allocator, &node);
    ++nodes;
  }
  ticks_charge(presolve_ticks(env), 2 * nodes);
}

void presolve_free_contents(vrnenv* env, vrnpresolveinfo* info) {
  if (info == nullptr) return;
  vrnallocator* a = env->allocator;
  lp_free(env, &info->presolved_lp);
  mem_free_null(a, &info->col_beg);
  mem_free_null(a, &info->col_len0);
  mem_free_null(a, &info->col_ind);
  mem_free_null(a, &info->col_val);
  mem_free_null(a, &info->lb);
  mem_free_null(a, &info->ub);
  info->orig_lb = info->orig_ub = nullptr;
  mem_free_null(a, &info->rhs);
  mem_free_null(a, &info->obj);
  mem_free_null(a, &info->q_beg);
  mem_free_null(a, &info->q_cnt);
  mem_free_null(a, &info->q_ind);
  mem_free_null(a, &info->q_val);
  mem_free_null(a, &info->q_diag);
  mem_free_null(a, &info->sense);
  mem_free_null(a, &info->ctype);
  mem_free_null(a, &info->col_name);
  mem_free_null(a, &info->col_name_buf);
  mem_free_null(a, &info->col_name_index);
  mem_free_null(a, &info->row_name);
  mem_free_null(a, &info->row_name_buf);
  mem_free_null(a, &info->row_name_index);
  mem_free_null(a, &info->row_map);
  mem_free_null(a, &info->col_map);
  mem_free_null(a, &info->sos_map);
  mem_free_null(a, &info->col_growth);
  mem_free_null(a, &info->trans_list_a);
  mem_free_null(a, &info->trans_list_b);
  mem_free_null(a, &info->trans_cols_a);
  mem_free_null(a, &info->trans_cols_b);
  mem_free_null(a, &info->col_limit);
  mem_free_null(a, &info->affine_store);
  mem_free_null(a, &info->symm_generators);
  mem_free_null(a, &info->symm_cols);
  mem_free_null(a, &info->symm_rows);
  mem_free_null(a, &info->row_hash);
  gran_free(env, &info->granularity);
  mem_free_null(a, &info->col_end);
  mem_free_null(a, &info->row_beg);
  mem_free_null(a, &info->row_end);
  mem_free_null(a, &info->row_ind);
  mem_free_null(a, &info->row_val);
  mem_free_null(a, &info->row_cnt);
  mem_free_null(a, &info->col_cnt);
  mem_free_null(a, &info->row_act);
  info->row_act_len = 0;
  mem_free_null(a, &info->row_nint);
  mem_free_null(a, &info->row_dual_lo);
  mem_free_null(a, &info->row_dual_hi);
  mem_free_null(a, &info->col_mark);
  mem_free_null(a, &info->col_flags);
  mem_free_null(a, &info->ref_x);
  // Records live in the blocks: the lists go with them.
  info->col_records = info->red_records = nullptr;
  presolve_free_blocks(env, info);
  mem_free_null(a, &info->pool);
  mem_free_null(a, &info->qcp);
  mem_free_null(a, &info->qcp_dual_idx);
  mem_free_null(a, &info->sos_store);
  mem_free_null(a, &info->ind_store);
  mem_free_null(a, &info->col_round_mark);
  mem_free_null(a, &info->row_round_mark);
  mem_free_null(a, &info->col_cum_mark);
  mem_free_null(a, &info->row_cum_mark);
  mem_free_null(a, &info->col_round);
  mem_free_null(a, &info->row_round);
  mem_free_null(a, &info->col_cum);
  mem_free_null(a, &info->row_cum);
  // The shared empty record is not ours; a record of the MIP presolve's
  // parallel passes is one block whose clocks and mutex its builder owns.
  info->par = nullptr;
  mem_free_null(a, &info->benders_part);
  info->benders_part_len = -1;
  mem_free_null(a, &info->scratch);
  info->scratch_len = 0;
}

void presolve_free(vrnenv* env, vrnlp* lp) {
  vrnpresolveinfo* info = lp->presolve;
  if (info == nullptr || info->keep_mark == 2) return;
  // The larger growth factors survive: the next factorization of the
  // original starts from what the presolved problem needed.
  if (lp_is_valid(info->presolved_lp) && lp->data != nullptr) {
    const vrnlpdata* pd = info->presolved_lp->data;
    if (pd->lu_growth_row > lp->data->lu_growth_row) lp->data->lu_growth_row = pd->lu_growth_row;
    if (pd->lu_growth_col > lp->data->lu_growth_col) lp->data->lu_growth_col = pd->lu_growth_col;
  }
  presolve_free_contents(env, info);
  mem_free_null(env->allocator, &lp->presolve);
  presolve_free_attached_records(env, lp);
}

void presolve_free_attached_records(vrnenv* env, vrnlp* lp) {
  // No attached record kind exists yet; the list is always empty.
  (void)env;
  if (lp == nullptr) return;
  lp->red_head = lp->red_tail = nullptr;
}
