// Bringing the model data up to date before a query or change: the pending
// additions are written in one batch, then the range columns and the slack
// list are built again where an addition left them stale; the same for the
// presolved problem. Counts that include the pending additions are here too.
#include "presolve/presolve.h"
#include "problem/lp_add.h"
#include "problem/lp_cache.h"
#include "problem/lp_parts.h"
#include "problem/names.h"

namespace {

// Places the pending coefficients; nothing is written when this fails.
int apply_entries(vrnenv* env, vrnlp* lp, vrnlpcache* c, int invalidate) {
  int rc = 0;
  int kind = 36;
  switch (c->form) {
    case VRN_CACHE_TRIPLETS:
      rc = lp_apply_triplets(env, lp, c->nnz, c->trow, c->tcol, c->val);
      break;
    case VRN_CACHE_ROWLISTS:
      rc = lp_insert_row_nonzeros(env, lp, c->first, c->nlists, c->nnz, c->liststart, c->member,
                                  c->val, 0);
      break;
    case VRN_CACHE_COLLISTS:
      rc = lp_place_new_col_nonzeros(env, lp, c->first, c->nlists, c->nnz, c->liststart,
                                     c->member, c->val);
      kind = 7;
      break;
    default:
      return 0;
  }
  if (rc == 0 && invalidate) lp_invalidate(env, lp, kind);
  return rc;
}

}  // namespace

int lp_cache_flush(vrnenv* env, vrnlp* lp, int invalidate) {
  if (!cache_holds(lp)) return 0;
  vrnlpcache* c = lp->data->cache;
  const LpAddMark mark = lp_add_mark(lp);
  int rc = lp_append_cols(env, lp, c->ncols, c->obj, c->lb, c->ub, c->ctype,
                          names_array(c->colnames));
  if (rc == 0 && c->ncols > 0 && invalidate) lp_invalidate(env, lp, 31);
  if (rc == 0) {
    rc = lp_append_rows(env, lp, c->nrows, c->rhs, c->sense, c->rngval, names_array(c->rownames),
                        0);
    if (rc == 0 && c->nrows > 0 && invalidate) lp_invalidate(env, lp, 19);
  }
  if (rc == 0 && c->nnz > 0) rc = apply_entries(env, lp, c, invalidate);
  if (rc != 0) {
    // Rows and columns without their coefficients would be a different
    // model: everything this flush appended goes, and stays pending.
    lp_remove_appended(env, lp, mark);
    return rc;
  }
  if (c->nnz > 0) {
    if (c->ncols > 0) lp_update_dj_new_cols(env, lp, mark.cols);
    if (c->nrows > 0) lp_update_slacks_new_rows(env, lp, mark.rows);
  }
  lp_cache_clear(env, c);
  return 0;
}

int lp_flush_pending(vrnenv* env, vrnlp* lp) {
  for (vrnlp* p = lp; p != nullptr;) {
    vrnlpdata* d = p->data;
    if (int rc = lp_cache_flush(env, p, 1)) return rc;
    if (d->pending_ranges > 0) {
      if (int rc = lp_build_range_columns(env, p)) return rc;
    }
    if (!d->slacks_current) {
      if (int rc = lp_build_slack_list(env, p)) return rc;
    }
    p = p->presolve != nullptr ? p->presolve->presolved_lp : nullptr;
    if (p != nullptr && !lp_is_valid(p)) break;
  }
  return 0;
}

int32_t lp_num_cols(const vrnlp* lp) {
  const vrnlpcache* c = lp->data->cache;
  return lp->data->cols + (c != nullptr && !c->empty ? c->ncols : 0);
}

int32_t lp_num_rows(const vrnlp* lp) {
  const vrnlpcache* c = lp->data->cache;
  return lp->data->rows + (c != nullptr && !c->empty ? c->nrows : 0);
}

int64_t cache_pending_nnz(vrnenv* env, vrnlp* lp, int* status) {
  *status = 0;
  const vrnlpcache* c = lp->data->cache;
  if (c == nullptr || c->empty) return 0;
  // Triplets may replace or remove stored coefficients: only a flush tells.
  if (c->form == VRN_CACHE_TRIPLETS) {
    *status = lp_flush_pending(env, lp);
    return 0;
  }
  return c->nnz;
}
