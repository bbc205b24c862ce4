// Changes of matrix coefficients, one at a time or as a list. A stored
// start follows the change: with row activity a_i'x, a coefficient that
// moves by delta moves the slack of row i by -delta x_j ('L', 'E') or
// +delta x_j ('G', 'R'), and the reduced cost d_j = c_j - a_j'pi by
// -sense delta pi_i.
#include <math.h>

#include <algorithm>

#include "problem/argcheck.h"
#include "problem/lp_chg.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"

namespace {

double scaled_coef(const vrnlpdata* d, int32_t i, int32_t j, double v) {
  if (d->rowscale_act == nullptr || d->colscale_act == nullptr) return v;
  return v / (d->rowscale_act[i] * d->colscale_act[j]);
}

// Removes the entry at pos of column j; later entries move down by one.
void remove_entry(vrnlpdata* d, int32_t j, int64_t pos) {
  const int64_t end = d->matbeg[j] + d->matcnt[j];
  for (int64_t p = pos + 1; p < end; ++p) {
    d->matind[p - 1] = d->matind[p];
    d->matval[p - 1] = d->matval[p];
  }
  d->matcnt[j] -= 1;
  if (d->matend != nullptr) d->matend[j] -= 1;
}

int chg_offset(vrnenv* env, vrnlp* lp, double value) {
  if (chg_datacheck(env)) {
    if (int rc = api_check_finite(env, 1, &value)) return rc;
  }
  if (value == lp->data->objoffset) return 0;
  lp->data->objoffset = value;
  lp_invalidate(env, lp, 14);
  return 0;
}

// a_ij of a stored row and column.
int chg_stored_coef(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, double value) {
  vrnlpdata* d = lp->data;
  const double v = scaled_coef(d, i, j, value);
  int found = 0;
  int64_t pos = 0;
  lp_find_coef(d, i, j, &found, &pos, lp_ticks(env));
  if (!found) {
    if (v == 0.0 && !chg_pending_coefs(lp)) return 0;
    return chg_new_coefs(env, lp, 1, &i, &j, &value);
  }
  const double old = d->matval[pos];
  const bool basic_j = lp->sol != nullptr && lp->sol->stat != nullptr && lp->sol->stat[j] == 1;
  const bool derived = lp_has_basic_sol(lp) || lp_has_factor(lp);
  lp_invalidate(env, lp, !derived || basic_j ? 36 : 7);
  double delta;
  if (v == 0.0) {
    remove_entry(d, j, pos);
    delta = -old;
    if (chg_work_has_flags(lp) && lp->work->flags[j] != 2) lp->work->unfixed_nz -= 1;
  } else {
    d->matval[pos] = v;
    delta = v - old;
  }
  if (lp_has_primal_start(lp)) {
    const double shift = delta * lp->start->cprim[j];
    if (shift != 0.0) lp->start->rprim[i] -= chg_slack_sign(d->sense[i]) * shift;
  }
  if (lp_has_dual_start(lp)) {
    const double shift = delta * lp->start->rdual[i];
    if (shift != 0.0) lp->start->cdual[j] -= d->objsen * shift;
  }
  if (v == 0.0) chg_drop_scaling_if_empty(env, lp);
  return 0;
}

bool coef_in_range(const vrnlp* lp, int32_t i, int32_t j) {
  return i >= -1 && i < lp_num_rows(lp) && j >= -2 && j < lp_num_cols(lp);
}

int coef_one(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, double value) {
  if (!coef_in_range(lp, i, j)) return 1200;
  solnpool_note_change(lp, 1);
  if (i == -1) {
    if (j == -2) return 1211;
    if (j == -1) return chg_offset(env, lp, value);
    return lp_chgobj(env, lp, 1, &j, &value);
  }
  if (j == -1) return lp_chgrhs(env, lp, 1, &i, &value);
  if (j == -2) return lp_chgrngval(env, lp, 1, &i, &value);
  // A pending row or column takes the value with the other pending data.
  if (i >= lp->data->rows || j >= lp->data->cols) return chg_new_coefs(env, lp, 1, &i, &j, &value);
  return chg_stored_coef(env, lp, i, j, value);
}

// Entry order by (column, row); equal positions are adjacent.
struct ByPosition {
  const int32_t* rows;
  const int32_t* cols;
  bool operator()(int64_t a, int64_t b) const {
    if (cols[a] != cols[b]) return cols[a] < cols[b];
    if (rows[a] != rows[b]) return rows[a] < rows[b];
    return a < b;
  }
};

// Three or more entries, indices checked: new positions first (nothing is
// written when they cannot be taken), then the replacements.
int coef_many(vrnenv* env, vrnlp* lp, int64_t n, const int32_t* rows, const int32_t* cols,
              const double* vals) {
  vrnallocator* a = env->allocator;
  const size_t sz = static_cast<size_t>(n);
  int64_t* order = static_cast<int64_t*>(mem_malloc(a, sz * sizeof(int64_t)));
  int32_t* nrow = static_cast<int32_t*>(mem_malloc(a, sz * sizeof(int32_t)));
  int32_t* ncol = static_cast<int32_t*>(mem_malloc(a, sz * sizeof(int32_t)));
  double* nval = static_cast<double*>(mem_malloc(a, sz * sizeof(double)));
  int64_t* where = static_cast<int64_t*>(mem_malloc(a, sz * sizeof(int64_t)));
  int rc = order && nrow && ncol && nval && where ? 0 : 1001;
  if (rc == 0) {
    for (int64_t k = 0; k < n; ++k) order[k] = k;
    std::sort(order, order + n, ByPosition{rows, cols});
    for (int64_t k = 1; k < n && rc == 0; ++k) {
      if (rows[order[k]] == rows[order[k - 1]] && cols[order[k]] == cols[order[k - 1]]) rc = 1222;
    }
  }
  if (rc == 0) {
    // Positions beyond the stored model wait with the pending additions.
    bool beyond = false;
    for (int64_t k = 0; k < n; ++k) {
      beyond = beyond || rows[k] >= lp->data->rows || cols[k] >= lp->data->cols;
    }
    if (beyond) rc = lp_flush_pending(env, lp);
  }
  int64_t fresh = 0, replaced = 0;
  vrnlpdata* d = lp->data;
  for (int64_t k = 0; k < n && rc == 0; ++k) {
    int found = 0;
    lp_find_coef(d, rows[k], cols[k], &found, &where[k], lp_ticks(env));
    if (found) {
      ++replaced;
      continue;
    }
    where[k] = -1;
    nrow[fresh] = rows[k];
    ncol[fresh] = cols[k];
    nval[fresh] = vals[k];
    ++fresh;
  }
  if (rc == 0 && replaced == 0) {
    rc = chg_new_coefs(env, lp, fresh, nrow, ncol, nval);
  } else if (rc == 0) {
    // Zeros at new positions change nothing unless earlier pending values
    // for those positions must be overridden.
    int64_t keep = 0;
    for (int64_t k = 0; k < fresh; ++k) {
      if (nval[k] == 0.0 && !chg_pending_coefs(lp)) continue;
      nrow[keep] = nrow[k], ncol[keep] = ncol[k], nval[keep] = nval[k];
      ++keep;
    }
    rc = chg_new_coefs(env, lp, keep, nrow, ncol, nval);
    if (rc == 0) {
      lp_invalidate(env, lp, 36);
      // Column by column from the last position down, so removals do not
      // move an entry still to be visited.
      for (int64_t q = n - 1; q >= 0; --q) {
        const int64_t k = order[q];
        if (where[k] < 0) continue;
        int found = 0;
        int64_t pos = 0;
        lp_find_coef(d, rows[k], cols[k], &found, &pos, lp_ticks(env));
        const double v = scaled_coef(d, rows[k], cols[k], vals[k]);
        if (v == 0.0) {
          remove_entry(d, cols[k], pos);
        } else {
          d->matval[pos] = v;
        }
      }
      chg_drop_scaling_if_empty(env, lp);
    }
  }
  mem_free_null(a, &order);
  mem_free_null(a, &nrow);
  mem_free_null(a, &ncol);
  mem_free_null(a, &nval);
  mem_free_null(a, &where);
  return rc;
}

}  // namespace

int lp_chgcoef(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, double value) {
  if (int rc = chg_check_problem(env, lp)) return rc;
  return coef_one(env, lp, i, j, value);
}

int lp_chgcoeflist(vrnenv* env, vrnlp* lp, int64_t n, const int32_t* rows, const int32_t* cols,
                   const double* vals) {
  if (int rc = chg_check_problem(env, lp)) return rc;
  if (n < 0) return 1003;
  if (n == 0) return 0;
  if (rows == nullptr || cols == nullptr || vals == nullptr) return 1004;
  if (chg_datacheck(env)) {
    if (int rc = api_check_finite(env, n, vals)) return rc;
  }
  solnpool_note_change(lp, 1);
  if (n <= 2) {
    // Both entries are checked before the first is applied.
    for (int64_t k = 0; k < n; ++k) {
      if (!coef_in_range(lp, rows[k], cols[k])) return 1200;
    }
    if (n == 2 && rows[0] == rows[1] && cols[0] == cols[1]) return 1222;
    for (int64_t k = 0; k < n; ++k) {
      if (int rc = coef_one(env, lp, rows[k], cols[k], vals[k])) return rc;
    }
    return 0;
  }
  // Checked whatever the data check: the pass below reads the columns.
  for (int64_t k = 0; k < n; ++k) {
    if (rows[k] < 0 || rows[k] >= lp_num_rows(lp)) return chg_report_index(env, 1203, rows[k]);
    if (cols[k] < 0 || cols[k] >= lp_num_cols(lp)) return chg_report_index(env, 1201, cols[k]);
  }
  return coef_many(env, lp, n, rows, cols, vals);
}
