// The search view: pointers into the problem data and the search context,
// gathered once so that propagation, probing and the heuristics take one
// argument. Objects whose owners have not arrived (thread conflict data,
// indicator store, granularity steps, implication table) read as NULL.
#include <string.h>

#include "mip/search/search.h"
#include "mip/sos.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "qp/qobj.h"

void search_view_init(vrnsearchview* v, vrnlp* lp, vrnsearchcontext* ctx, vrnmipthread* thread,
                      void* work_a, void* work_b, const char* row_sense, void** extra) {
  (void)thread;  // its conflict data joins with the thread record
  memset(v, 0, sizeof *v);
  const vrnlpdata* d = lp->data;
  v->nrows = d->rows;
  v->ncols = d->cols;
  v->col_beg = d->matbeg;
  v->col_cnt = d->matcnt;
  v->col_ind = d->matind;
  v->col_val = d->matval;
  v->row_beg = static_cast<const int64_t*>(search_slot_value(ctx, row_beg_slot));
  v->row_end = static_cast<const int64_t*>(search_slot_value(ctx, row_end_slot));
  v->row_ind = static_cast<const int32_t*>(search_slot_value(ctx, row_ind_slot));
  v->row_val = static_cast<const double*>(search_slot_value(ctx, row_val_slot));
  v->root_colmat_beg = static_cast<const int64_t*>(search_slot_value(ctx, root_colmat_beg_slot));
  v->root_colmat_ind = static_cast<const int32_t*>(search_slot_value(ctx, root_colmat_ind_slot));
  v->root_colmat_val = static_cast<const double*>(search_slot_value(ctx, root_colmat_val_slot));
  v->root_colmat_empty = v->root_colmat_beg != nullptr && v->root_colmat_beg[d->cols] == 0 ? 1 : 0;
  v->root_pass_data = search_slot_value(ctx, root_pass_data_slot);
  v->row_classes = static_cast<const int32_t*>(search_slot_value(ctx, row_classes_slot));
  v->row_class_counts = static_cast<const int32_t*>(search_slot_value(ctx, row_class_counts_slot));
  if (d->sos != nullptr && d->sos->count > 0) {
    v->sos_count = d->sos->count;
    v->sos_beg = d->sos->begins;
    v->sos_ind = d->sos->members;
    v->sos_type = d->sos->types;
  }
  v->row_array9 = static_cast<const int64_t*>(search_slot_value(ctx, row_array9_slot));
  v->row_array10 = static_cast<const int32_t*>(search_slot_value(ctx, row_array10_slot));
  v->row_sense_arg = row_sense;
  v->rhs = d->rhs;
  v->qcon = lp->qconstrs;
  v->cone_data = search_slot_value(ctx, cone_data_slot);
  v->objective = d->obj;
  v->objective_sense = d->objsen < 0 ? -1.0 : 1.0;
  v->objective_constant = ctx->objective_constant;
  v->objective_flag = ctx->objective_flag;
  v->row_array7 = static_cast<const int32_t*>(search_slot_value(ctx, row_array7_slot));
  v->row_array8 = static_cast<const double*>(search_slot_value(ctx, row_array8_slot));
  v->view_value = ctx->view_value;
  v->lower_cutoff = -1e75;
  v->upper_cutoff = 1e75;
  v->q_is_diagonal = 1;
  const vrnqmatrix* q = lp->quad != nullptr ? lp->quad->qmat : nullptr;
  if (q != nullptr && q->nqcols > 0) {
    v->q_beg = q->qmatbeg;
    v->q_cnt = q->qmatcnt;
    v->q_ind = q->qmatind;
    v->q_val = q->qmatval;
    v->q_diag = q->qdiag;
    v->q_count = q->nqcols;
    v->q_is_diagonal = q->qisdiag;
    v->q_cols = q->qcols;
  }
  v->col_types = d->ctype;
  v->col_types_copy = static_cast<const char*>(search_slot_value(ctx, col_types_slot));
  v->var_types = static_cast<const char*>(search_slot_value(ctx, var_types_slot));
  v->root_row_values = static_cast<const double*>(search_slot_value(ctx, root_row_values_slot));
  v->root_row_values2 = static_cast<const double*>(search_slot_value(ctx, root_row_values2_slot));
  if (v->root_row_values2 == nullptr) v->root_row_values2 = v->root_row_values;
  v->work_a = work_a;
  v->work_b = work_b;
  v->extra = extra != nullptr ? *extra : nullptr;
  v->incumbent = ctx->incumbent;
  v->clique_table = ctx->clique_table;
  v->impl_table = search_slot_value(ctx, impl_table_slot);
}
