// Appending rows and columns without coefficients: room first (capacities,
// name stores, range values, column types), then the names, then the data,
// so that a failure leaves the model as it was. Removing what an addition
// appended is here too: it is the undo of exactly these steps.
#include "problem/lp_add.h"
#include "problem/names.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

// Any non-NULL pointer: lp_reserve_for_add only tests its arguments for NULL.
const char kWanted = 1;

double clamp_lb(double v) { return v < -kLpInfBound ? -kLpInfBound : v; }
double clamp_ub(double v) { return v > kLpInfBound ? kLpInfBound : v; }

// Names for n new entries on a store synced to count first; a failure puts
// the store back (freed when it was made for this addition).
int add_names(vrnenv* env, vrnlp* lp, bool cols, bool had, int32_t n, const char* const* names) {
  vrnlpdata* d = lp->data;
  vrnnames** store = cols ? &d->colnames : &d->rownames;
  const int32_t count = cols ? d->cols : d->rows;
  int rc = cols ? lp_sync_colnames(env, lp) : lp_sync_rownames(env, lp);
  if (rc == 0) rc = names_add(env, *store, n, names);
  if (rc != 0) {
    if (!had) {
      names_free(env, store);
    } else if (*store != nullptr) {
      names_truncate(*store, count);
    }
  }
  return rc;
}

void undo_parts(vrnenv* env, vrnlp* lp, const LpAddMark& m) {
  vrnlpdata* d = lp->data;
  if (!m.colnames) names_free(env, &d->colnames);
  if (!m.rownames) names_free(env, &d->rownames);
  if (!m.ctype) mem_free_null(env->allocator, &d->ctype);
  if (!m.rngval) mem_free_null(env->allocator, &d->rngval);
}

}  // namespace

LpAddMark lp_add_mark(const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  return LpAddMark{d->cols,
                   d->rows,
                   lp->type,
                   d->colnames != nullptr,
                   d->rownames != nullptr,
                   d->ctype != nullptr,
                   d->rngval != nullptr};
}

void lp_remove_appended(vrnenv* env, vrnlp* lp, const LpAddMark& m) {
  vrnlpdata* d = lp->data;
  if (d->icols > d->cols) lp_drop_range_columns(lp, 0);
  if (d->ctype != nullptr) {
    for (int32_t j = m.cols; j < d->cols; ++j) d->noncont -= d->ctype[j] != 'C';
  }
  if (d->colnames != nullptr) names_truncate(d->colnames, m.cols);
  if (d->rownames != nullptr) names_truncate(d->rownames, m.rows);
  undo_parts(env, lp, m);
  if (!m.ctype) d->noncont = 0;
  d->cols = d->icols = m.cols;
  d->rows = m.rows;
  int32_t ranged = 0;
  for (int32_t i = 0; i < d->rows; ++i) ranged += d->sense[i] == 'R';
  d->pending_ranges = ranged;
  d->slack_end = d->nvars = d->icols;
  lp_mark_slacks_stale(lp);
  lp->type = m.type;
}

int lp_append_cols(vrnenv* env, vrnlp* lp, int32_t ccnt, const double* obj, const double* lb,
                   const double* ub, const char* xctype, const char* const* colname) {
  if (ccnt <= 0) return 0;
  vrnlpdata* d = lp->data;
  const LpAddMark mark = lp_add_mark(lp);
  const bool names = ptr_array_any(colname, ccnt) != 0 || mark.colnames;
  int rc = lp_reserve_for_add(env, lp, ccnt, 0, 0, 0, names ? &kWanted : nullptr, nullptr,
                              xctype);
  if (rc == 0 && names) rc = add_names(env, lp, true, mark.colnames, ccnt, colname);
  if (rc != 0) {
    undo_parts(env, lp, mark);
    return rc;
  }
  // The range columns sit where the new columns go: they are built again.
  if (d->icols > d->cols) lp_drop_range_columns(lp, 0);
  const int32_t first = d->cols;
  const int64_t top = first > 0 ? d->matbeg[first - 1] + d->matcnt[first - 1] : 0;
  vrnstart* s = lp->start;
  for (int32_t k = 0; k < ccnt; ++k) {
    const int32_t j = first + k;
    d->matbeg[j] = top;
    d->matcnt[j] = 0;
    if (d->matend != nullptr) d->matend[j] = top;
    d->obj[j] = obj != nullptr ? obj[k] : 0.0;
    d->lb[j] = lb != nullptr ? clamp_lb(lb[k]) : 0.0;
    d->ub[j] = ub != nullptr ? clamp_ub(ub[k])
                             : (xctype != nullptr && xctype[k] == 'B' ? 1.0 : kLpInfBound);
    if (d->ctype != nullptr) {
      d->ctype[j] = xctype != nullptr ? xctype[k] : 'C';
      d->noncont += d->ctype[j] != 'C';
    }
    if (d->colscale != nullptr) d->colscale[j] = 1.0;
    if (s != nullptr) {
      // A start's status from the bounds: finite in practice below 1e17.
      if (s->cstat != nullptr) s->cstat[j] = d->lb[j] > -1e17 ? 0 : (d->ub[j] < 1e17 ? 2 : 3);
      if (s->cprim != nullptr) s->cprim[j] = 0.0;
      if (s->cdual != nullptr) s->cdual[j] = d->objsen * d->obj[j];
    }
  }
  if (d->ctype != nullptr) {
    lp->type = lp_is_qp(lp) ? VRN_PROB_MIQP : (lp_is_qcp(lp) ? VRN_PROB_MIQCP : VRN_PROB_MILP);
  }
  d->cols += ccnt;
  d->icols += ccnt;
  d->slack_end += ccnt;
  d->nvars = d->slack_end;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(ccnt));
  return 0;
}

int lp_append_rows(vrnenv* env, vrnlp* lp, int32_t rcnt, const double* rhs, const char* sense,
                   const double* rngval, const char* const* rowname, int from_api) {
  if (rcnt <= 0) return 0;
  vrnlpdata* d = lp->data;
  const LpAddMark mark = lp_add_mark(lp);
  int32_t ranged = 0;
  if (sense != nullptr) {
    for (int32_t k = 0; k < rcnt; ++k) ranged += sense[k] == 'R';
  }
  const bool names = ptr_array_any(rowname, rcnt) != 0 || mark.rownames;
  int rc = lp_reserve_for_add(env, lp, 0, rcnt, ranged, 0, nullptr, names ? &kWanted : nullptr,
                              nullptr);
  if (rc == 0 && names) rc = add_names(env, lp, false, mark.rownames, rcnt, rowname);
  if (rc != 0) {
    undo_parts(env, lp, mark);
    return rc;
  }
  const int32_t first = d->rows;
  vrnstart* s = lp->start;
  for (int32_t k = 0; k < rcnt; ++k) {
    const int32_t i = first + k;
    d->rhs[i] = rhs != nullptr ? rhs[k] : 0.0;
    d->sense[i] = sense != nullptr ? sense[k] : 'E';
    if (d->rngval != nullptr) d->rngval[i] = ranged > 0 && rngval != nullptr ? rngval[k] : 0.0;
    if (d->rowscale != nullptr) d->rowscale[i] = 1.0;
    if (s != nullptr) {
      if (s->rstat != nullptr) s->rstat[i] = 1;
      if (s->rprim != nullptr) s->rprim[i] = d->sense[i] == 'G' ? -d->rhs[i] : d->rhs[i];
      if (s->rpnorm != nullptr) s->rpnorm[i] = 2.0;
      if (s->rdual != nullptr) s->rdual[i] = 0.0;
    }
  }
  d->rows += rcnt;
  if (ranged > 0 || (from_api == 0 && d->cols < d->icols + d->pending_ranges)) {
    lp_drop_range_columns(lp, ranged);
  } else if (d->slacks_current && d->pending_ranges == 0 && d->slack_row != nullptr &&
             d->slack_sign != nullptr) {
    // The slack list stays in row order: new rows come last.
    d->nvars = d->slack_end;
    for (int32_t i = first; i < d->rows; ++i) {
      if (d->sense[i] != 'L' && d->sense[i] != 'G') continue;
      const int32_t k = d->slack_end - d->icols;
      d->slack_row[k] = i;
      d->slack_sign[k] = d->sense[i] == 'L' ? 1.0 : -1.0;
      ++d->slack_end;
    }
    d->nvars = d->slack_end;
  } else {
    lp_mark_slacks_stale(lp);
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(rcnt));
  return 0;
}
