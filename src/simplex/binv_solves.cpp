// Rows and columns of the basis inverse and of the tableau, and the two
// solves with the basis, in the user's units: each input is taken into the
// factor's scaled space and each result back out (binv_space.h).
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/binv.h"
#include "simplex/binv_space.h"
#include "simplex/spx_dispatch.h"

namespace {

// Work vectors of one call, released on every path.
struct SolveWork {
  vrnenv* env;
  vrnsvec in{};
  vrnsvec packed{};
  vrnidxvec dense{};
  double* row = nullptr;
  explicit SolveWork(vrnenv* e) : env(e) {}
  ~SolveWork() {
    svec_free(env, &in);
    svec_free(env, &packed);
    idxvec_free(env, &dense);
    mem_free_null(env->allocator, &row);
  }
};

int ready(vrnenv* env, vrnlp* lp) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  return lp_has_factor(lp) ? 0 : 1258;
}

bool variable_in_range(vrnenv* env, vrnlp* lp, int32_t j, const char* name) {
  if (j >= 0) return api_check_begin_end(env, name, j, j, 0, lp_num_cols(lp)) != 0;
  const int64_t row = -int64_t{j} - 1;
  return api_check_begin_end(env, name, row, row, 0, lp_num_rows(lp)) != 0;
}

// x := (the forward solve of w.in) scaled by D per position and by factor.
int ftran_out(vrnlp* lp, SolveWork& w, double factor, double* x, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  if (int rc = idxvec_alloc(w.env, &w.dense, m)) return rc;
  if (int rc = spx_ftran_sparse(lp, &w.dense, &w.in, ticks)) return rc;
  for (int32_t k = 0; k < m; ++k) x[k] = 0.0;
  const bool scaled = lp_is_scaled(lp);
  const int32_t* head = lp->sol->head;
  int64_t listed = 0;
  auto put = [&](int32_t k) {
    const double v = w.dense.values[k];
    x[k] = scaled ? v * binv_position_scale(lp, head[k]) * factor : v;
  };
  if (w.dense.count >= 0) {
    listed = w.dense.count;
    for (int32_t s = 0; s < w.dense.count; ++s) put(w.dense.indices[s]);
  } else {
    listed = m;
    for (int32_t k = 0; k < m; ++k) put(k);
  }
  ticks_charge(ticks, static_cast<uint64_t>(m + listed * (scaled ? 5 : 3)));
  return 0;
}

// Row pos of B'^-1 (scaled by D at pos) into w.packed, by row.
int btran_position(vrnlp* lp, SolveWork& w, int32_t pos, detclock* ticks) {
  const int32_t m = lp->data->rows;
  if (int rc = svec_alloc(w.env, &w.packed, m > 0 ? m : 1)) return rc;
  svec_append(&w.packed, pos, binv_position_scale(lp, lp->sol->head[pos]));
  return spx_btran_sparse(lp, &w.packed, &w.packed, ticks);
}

}  // namespace

int binv_col(vrnenv* env, vrnlp* lp, int32_t i, double* x) {
  if (int rc = ready(env, lp)) return rc;
  SolveWork w(env);
  if (int rc = svec_alloc(env, &w.in, 1)) return rc;
  svec_append(&w.in, i, binv_row_unit(lp, i));
  return ftran_out(lp, w, 1.0, x, lp_ticks(env));
}

int binv_acol(vrnenv* env, vrnlp* lp, int32_t j, double* x, const char* name) {
  if (int rc = api_check_env(env, lp); rc != 0 && rc != 1804) return rc;
  if (!lp_is_valid(lp)) return 1009;
  if (!lp_is_single(lp)) return 1023;
  if (int rc = ready(env, lp)) return rc;
  if (!variable_in_range(env, lp, j, name)) return 1200;
  SolveWork w(env);
  const vrnlpdata* d = lp->data;
  const bool scaled = lp_is_scaled(lp);
  double factor = 1.0;
  if (j < 0) {
    const int32_t row = -j - 1;
    if (int rc = svec_alloc(env, &w.in, 1)) return rc;
    svec_append(&w.in, row, 1.0);
    if (scaled) factor = 1.0 / d->rowscale_act[row];
  } else {
    vrnworkcol col;
    lp_get_work_column(lp, j, &col);
    if (int rc = svec_alloc(env, &w.in, col.count > 0 ? col.count : 1)) return rc;
    for (int32_t e = 0; e < col.count; ++e) svec_append(&w.in, col.rows[e], col.values[e]);
    if (scaled) factor = d->colscale_act[j];
  }
  return ftran_out(lp, w, factor, x, lp_ticks(env));
}

int binv_row(vrnenv* env, vrnlp* lp, int32_t i, double* y) {
  if (int rc = ready(env, lp)) return rc;
  detclock* ticks = lp_ticks(env);
  SolveWork w(env);
  if (int rc = btran_position(lp, w, i, ticks)) return rc;
  const vrnlpdata* d = lp->data;
  const bool scaled = lp_is_scaled(lp);
  for (int32_t r = 0; r < d->rows; ++r) y[r] = 0.0;
  for (int32_t s = 0; s < w.packed.length; ++s) {
    const int32_t r = w.packed.indices[s];
    y[r] = scaled ? w.packed.values[s] / d->rowscale_act[r] : w.packed.values[s];
  }
  ticks_charge(ticks, static_cast<uint64_t>(d->rows + int64_t{w.packed.length} * (scaled ? 4 : 3)));
  return 0;
}

int binv_arow(vrnenv* env, vrnlp* lp, int32_t i, double* z) {
  if (int rc = ready(env, lp)) return rc;
  detclock* ticks = lp_ticks(env);
  const vrnlpdata* d = lp->data;
  SolveWork w(env);
  w.row =
      static_cast<double*>(mem_calloc(env->allocator, d->rows > 0 ? d->rows : 1, sizeof(double)));
  if (w.row == nullptr) return 1001;
  if (int rc = btran_position(lp, w, i, ticks)) return rc;
  svec_scatter_to_dense(w.row, &w.packed, ticks);
  const int32_t* stat = lp->sol->stat;
  const bool scaled = lp_is_scaled(lp);
  int64_t entries = 0;
  for (int32_t c = 0; c < d->cols; ++c) {
    double sum = 0.0;
    if (stat[c] != 1) {
      const int64_t end = d->matbeg[c] + d->matcnt[c];
      for (int64_t e = d->matbeg[c]; e < end; ++e) sum += w.row[d->matind[e]] * d->matval[e];
      entries += d->matcnt[c];
      if (scaled) sum *= d->colscale_act[c];
    }
    z[c] = sum;
  }
  // The basic column of the position asked is exactly 1, whatever rounding
  // the solve left; other basic columns are exactly 0 above.
  const int32_t v = lp->sol->head[i];
  if (v < d->cols) z[v] = 1.0;
  ticks_charge(ticks, static_cast<uint64_t>(3 * int64_t{w.packed.length} + 2 * int64_t{d->rows} +
                                            3 * entries + (scaled ? 5 : 3) * int64_t{d->cols}));
  return 0;
}

int binv_ftran(vrnenv* env, vrnlp* lp, double* x) {
  if (int rc = ready(env, lp)) return rc;
  detclock* ticks = lp_ticks(env);
  const vrnlpdata* d = lp->data;
  const bool scaled = lp_is_scaled(lp);
  if (scaled) {
    for (int32_t r = 0; r < d->rows; ++r) x[r] /= d->rowscale_act[r];
  }
  if (int rc = spx_ftran(lp, x, x, ticks)) return rc;
  if (scaled) {
    const int32_t* head = lp->sol->head;
    for (int32_t k = 0; k < d->rows; ++k) x[k] *= binv_position_scale(lp, head[k]);
    ticks_charge(ticks, 5 * static_cast<uint64_t>(d->rows));
  }
  return 0;
}

int binv_btran(vrnenv* env, vrnlp* lp, double* y) {
  if (int rc = ready(env, lp)) return rc;
  detclock* ticks = lp_ticks(env);
  const vrnlpdata* d = lp->data;
  const bool scaled = lp_is_scaled(lp);
  if (scaled) {
    const int32_t* head = lp->sol->head;
    for (int32_t k = 0; k < d->rows; ++k) y[k] *= binv_position_scale(lp, head[k]);
  }
  if (int rc = spx_btran(lp, y, y, ticks)) return rc;
  if (scaled) {
    for (int32_t r = 0; r < d->rows; ++r) y[r] /= d->rowscale_act[r];
    ticks_charge(ticks, 5 * static_cast<uint64_t>(d->rows));
  }
  return 0;
}
