// The cores of adding rows and columns: checks, then either the in-place
// path (the cache is empty and everything fits the arrays as they are) or
// the cache path, flushed at once when the cache has outgrown the problem.
// Index checks run at every data-check level, because an index outside the
// model would be written outside the matrix; value checks run only while the
// data check is on.
#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp_add.h"
#include "problem/lp_cache.h"
#include "problem/lp_parts.h"
#include "runtime/check.h"

namespace {

// An addition that went into the cache is flushed at once when the cache
// has outgrown the problem. That flush only saves work later: when it fails,
// the addition stays pending and the next flush reports the failure.
void flush_if_outgrown(vrnenv* env, vrnlp* lp) {
  if (cache_outgrown(lp->data->cache)) (void)lp_flush_pending(env, lp);
}

// Runs add(cache) and takes everything it added back when it fails.
template <class Add>
int add_to_cache(vrnenv* env, vrnlp* lp, Add&& add) {
  vrnlpcache* c = cache_get(env, lp);
  if (c == nullptr) return 1001;
  const CacheMark mark = cache_mark(c);
  if (int rc = add()) {
    cache_rollback(env, c, mark);
    return rc;
  }
  flush_if_outgrown(env, lp);
  return 0;
}

bool cols_fit_in_place(const vrnlp* lp, int32_t ccnt, int64_t nzcnt) {
  const vrnlpdata* d = lp->data;
  if (cache_holds(lp) || d->col_cap - ccnt < d->icols || d->icols != d->cols) return false;
  if (d->cols == 0) return d->nz_cap >= nzcnt;
  const int64_t top = d->matbeg[d->cols - 1] + d->matcnt[d->cols - 1];
  return d->nz_cap - nzcnt >= top + (d->icols + d->pending_ranges - d->cols);
}

// Columns with their coefficients written straight into the model.
int cols_in_place(vrnenv* env, vrnlp* lp, int32_t ccnt, int64_t nzcnt, const double* obj,
                  const int64_t* beg, const int32_t* ind, const double* val, const double* lb,
                  const double* ub, const char* xctype, const char* const* names) {
  const LpAddMark mark = lp_add_mark(lp);
  lp_invalidate(env, lp, 30);
  if (int rc = lp_append_cols(env, lp, ccnt, obj, lb, ub, xctype, names)) return rc;
  if (int rc = lp_place_new_col_nonzeros(env, lp, mark.cols, ccnt, nzcnt, beg, ind, val)) {
    lp_remove_appended(env, lp, mark);
    return rc;
  }
  lp_update_dj_new_cols(env, lp, mark.cols);
  return 0;
}

}  // namespace

int lp_newcols(vrnenv* env, vrnlp* lp, int32_t ccnt, const double* obj, const double* lb,
               const double* ub, const char* xctype, const char* const* colname) {
  if (int rc = api_check_env_single_problem(env, lp)) return rc;
  if (ccnt < 0) return 1003;
  if (ccnt == 0) return 0;
  if (param_datacheck_on(env)) {
    if (int rc = api_check_finite(env, ccnt, obj)) return rc;
    if (int rc = api_check_nan(env, ccnt, lb)) return rc;
    if (int rc = api_check_nan(env, ccnt, ub)) return rc;
    if (int rc = api_check_ctypes(env, ccnt, xctype)) return rc;
    if (int rc = api_check_none(env, ccnt, colname)) return rc;
  }
  solnpool_note_change(lp, 3);
  if (cols_fit_in_place(lp, ccnt, 0)) {
    return cols_in_place(env, lp, ccnt, 0, obj, nullptr, nullptr, nullptr, lb, ub, xctype,
                         colname);
  }
  const int rc = add_to_cache(
      env, lp, [&] { return cache_new_cols(env, lp, ccnt, obj, lb, ub, xctype, colname); });
  if (rc == 0 && xctype != nullptr && lp->data->ctype == nullptr) {
    // Pending typed columns make the problem a mixed-integer one now.
    lp->type = lp_is_qp(lp) ? VRN_PROB_MIQP : (lp_is_qcp(lp) ? VRN_PROB_MIQCP : VRN_PROB_MILP);
  }
  return rc;
}

int lp_newrows(vrnenv* env, vrnlp* lp, int32_t rcnt, const double* rhs, const char* sense,
               const double* rngval, const char* const* rowname) {
  if (int rc = api_check_env_single_problem(env, lp)) return rc;
  if (rcnt < 0) return 1003;
  if (rcnt == 0) return 0;
  if (param_datacheck_on(env)) {
    if (int rc = api_check_senses(env, rcnt, sense)) return rc;
    if (int rc = api_check_ranges(env, rcnt, sense, rngval)) return rc;
    if (int rc = api_check_finite(env, rcnt, rhs)) return rc;
    if (int rc = api_check_none(env, rcnt, rowname)) return rc;
  }
  solnpool_note_change(lp, 1);
  lp_invalidate(env, lp, 19);
  if (lp_rows_fit_in_place(lp, rcnt, 0, sense, nullptr, nullptr)) {
    return lp_append_rows(env, lp, rcnt, rhs, sense, rngval, rowname, 1);
  }
  return add_to_cache(
      env, lp, [&] { return cache_new_rows(env, lp, rcnt, rhs, sense, rngval, rowname); });
}

int lp_addcols(vrnenv* env, vrnlp* lp, int32_t ccnt, int64_t nzcnt, const double* obj,
               const int64_t* cmatbeg, const int32_t* cmatind, const double* cmatval,
               const double* lb, const double* ub, const char* const* colname) {
  if (int rc = api_check_env_single_problem(env, lp)) return rc;
  if (ccnt < 0 || nzcnt < 0) return 1003;
  if (ccnt == 0) return 0;
  if (nzcnt > 0 && (cmatbeg == nullptr || cmatind == nullptr || cmatval == nullptr)) return 1004;
  const int32_t rows = lp_num_rows(lp);
  if (param_datacheck_on(env)) {
    if (int rc = api_check_finite(env, ccnt, obj)) return rc;
    if (int rc = api_check_sparse(env, 'r', rows, ccnt, nzcnt, cmatbeg, cmatind, cmatval)) {
      return rc;
    }
    if (int rc = api_check_nan(env, ccnt, lb)) return rc;
    if (int rc = api_check_nan(env, ccnt, ub)) return rc;
    if (int rc = api_check_none(env, ccnt, colname)) return rc;
  } else if (int rc = api_check_sparse_shape(env, 'r', rows, ccnt, nzcnt, cmatbeg, cmatind)) {
    return rc;
  }
  solnpool_note_change(lp, 3);
  if (cols_fit_in_place(lp, ccnt, nzcnt)) {
    return cols_in_place(env, lp, ccnt, nzcnt, obj, cmatbeg, cmatind, cmatval, lb, ub, nullptr,
                         colname);
  }
  lp_invalidate(env, lp, 31);
  const int32_t first = lp_num_cols(lp);
  return add_to_cache(env, lp, [&] {
    int rc = cache_new_cols(env, lp, ccnt, obj, lb, ub, nullptr, colname);
    if (rc == 0 && nzcnt > 0) {
      rc = cache_new_col_nzs(env, lp, first, ccnt, nzcnt, cmatbeg, cmatind, cmatval);
    }
    return rc;
  });
}

int lp_addrows(vrnenv* env, vrnlp* lp, int32_t ccnt, int32_t rcnt, int64_t nzcnt,
               const double* rhs, const char* sense, const int64_t* rmatbeg,
               const int32_t* rmatind, const double* rmatval, const char* const* colname,
               const char* const* rowname) {
  if (int rc = api_check_env_single_problem(env, lp)) return rc;
  if (ccnt < 0 || rcnt < 0 || nzcnt < 0) return 1003;
  if (rcnt == 0) return 0;
  if (nzcnt > 0 && (rmatbeg == nullptr || rmatind == nullptr || rmatval == nullptr)) return 1004;
  const int64_t bound64 = int64_t{lp_num_cols(lp)} + ccnt;
  const int32_t bound = bound64 > 2147483647 ? 2147483647 : static_cast<int32_t>(bound64);
  if (param_datacheck_on(env)) {
    if (int rc = api_check_senses(env, rcnt, sense)) return rc;
    if (int rc = api_check_finite(env, rcnt, rhs)) return rc;
    if (int rc = api_check_sparse(env, 'c', bound, rcnt, nzcnt, rmatbeg, rmatind, rmatval)) {
      return rc;
    }
    if (int rc = api_check_none(env, rcnt, rowname)) return rc;
    if (int rc = api_check_none(env, ccnt, colname)) return rc;
  } else if (int rc = api_check_sparse_shape(env, 'c', bound, rcnt, nzcnt, rmatbeg, rmatind)) {
    return rc;
  }
  solnpool_note_change(lp, 1);
  if (ccnt == 0 && lp_rows_fit_in_place(lp, rcnt, nzcnt, sense, rmatbeg, rmatind)) {
    lp_invalidate(env, lp, 19);
    const int32_t first = lp->data->rows;
    if (int rc = lp_append_rows(env, lp, rcnt, rhs, sense, nullptr, rowname, 1)) return rc;
    lp_insert_row_nonzeros(env, lp, first, rcnt, nzcnt, rmatbeg, rmatind, rmatval, 1);
    lp_update_slacks_new_rows(env, lp, first);
    return 0;
  }
  lp_invalidate(env, lp, 19);
  const int32_t first = lp_num_rows(lp);
  return add_to_cache(env, lp, [&] {
    int rc = cache_new_cols(env, lp, ccnt, nullptr, nullptr, nullptr, nullptr, colname);
    if (rc == 0) rc = cache_new_rows(env, lp, rcnt, rhs, sense, nullptr, rowname);
    if (rc == 0 && nzcnt > 0) {
      rc = cache_new_row_nzs(env, lp, first, rcnt, nzcnt, rmatbeg, rmatind, rmatval);
    }
    return rc;
  });
}
