// Pivoting lists of slacks into the basis and of fixed columns out of it,
// with the entry routines that count them as running optimisations. What is
// decided from the stored basis (counts, indices, columns that are not
// fixed, lists with nothing to do) is final here; the pivots themselves
// change the factor and belong to the simplex.
#include <math.h>

#include "params/params.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/binv.h"
#include "simplex/pivot_internal.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_dispatch.h"
#include "solution/solution.h"

namespace {

// Bounds closer than this make a column fixed for the pivot-out list.
constexpr double kPivotListsFixedGap = 1e-10;
constexpr int kFactorRepaired = 9002;

bool display_on(vrnenv* env) {
  int32_t v = 0;
  param_get_int(env, VRN_PARAM_SIMDISPLAY, &v);
  return v != 0;
}

void notice(vrnenv* env, const char* text) {
  if (display_on(env)) chan_printf(env, env->chan_warning, "%s", text);
}

int index_error(vrnenv* env, int code, int32_t index) {
  chan_printf(env, env->chan_error, err_message_text(env, code), static_cast<long long>(index));
  return -code;
}

int open_list(vrnenv* env, vrnlp* lp, int32_t count, int32_t dim) {
  if (!lp_is_valid(lp)) return 1009;
  if (lp_is_mip(lp)) return 1017;
  if (lp_is_qp(lp)) return 1018;
  if (lp_is_qcp(lp)) return 1031;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_has_basis(lp)) return 1262;
  if (count < 0 || count > dim) return 1003;
  return 0;
}

double unscaled_gap(const vrnlpdata* d, int32_t j) {
  const double gap = d->ub[j] - d->lb[j];
  return d->colscale_act != nullptr ? gap / d->colscale_act[j] : gap;
}

// The entry frame: counted as a running optimisation; a problem with a
// generic callback registered cannot be pivoted by a list.
template <class Body>
int run_list(vrnenv* env, vrnlp* lp, Body&& body) {
  env_run_depth_add(env, 1);
  int rc = 1811;
  if (lp->cb_in_force == nullptr || lp->cb_in_force->mask == 0) rc = body();
  env_run_depth_add(env, -1);
  return rc;
}

// Basic logicals of the listed rows may not leave: their positions get
// free bounds (again after every change, which reloads them).
void free_listed_positions(vrnlp* lp, const uint8_t* listed) {
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  for (int32_t k = 0; k < d->rows; ++k) {
    const int32_t v = s->head[k];
    if (v >= d->icols && listed[d->slack_row[v - d->icols]] != 0) {
      s->lbb[k] = -kLpInfBound;
      s->ubb[k] = kLpInfBound;
    }
  }
}

// One listed logical into the basis: up first, then down; 9003 or 2 on
// both sides leaves it free (status 3). Returns 1 when it entered.
int enter_logical(vrnenv* env, vrnlp* lp, int32_t j, vrnidxvec* column, int* entered) {
  detclock* ticks = lp_ticks(env);
  vrnspxsoln* s = lp->sol;
  vrnratiotest* ws = lp->primal->ratio;
  *entered = 0;
  s->stat[j] = 3;
  double dj = 0.0;
  spx_column_dj(lp, j, &dj, s->pi, ticks);
  vrnworkcol col;
  lp_get_work_column(lp, j, &col);
  const vrnsvec in{col.count, const_cast<int32_t*>(col.rows), const_cast<double*>(col.values)};
  idxvec_clear(column, ticks);
  if (int rc = spx_ftran_sparse(lp, column, &in, ticks)) return rc;
  int test = primal_ratio_test(env, ws, lp, 'I', column, j, dj, varno::kRatioNone);
  if (test == 2 || test == kPivotRefused) {
    test = primal_ratio_test(env, ws, lp, 'D', column, j, dj, varno::kRatioNone);
  }
  if (test == 2 || test == kPivotRefused) return 0;
  if (test != 0) return test;
  const int32_t pos = ws->result_index;
  if (pos < 0) return 0;
  const int32_t leaving = s->head[pos];
  const int32_t status = leaving >= lp->data->icols ? 0 : ws->leave_status;
  const int rc = pivot_change(env, lp, pos, status, j, ticks);
  if (rc == kPivotRefused) return 0;
  if (rc != 0) return rc;
  *entered = s->stat[j] == 1 ? 1 : 0;
  return 0;
}

int pivot_in_body(vrnenv* env, vrnlp* lp, const int32_t* rows, int32_t count, int64_t* moved) {
  detclock* ticks = lp_ticks(env);
  vrnlpdata* d = lp->data;
  lp->status = 0;
  if (int rc = spx_setup_for_pivoting(env, lp, 1, 0)) return rc;
  vrnratiotest* ws = lp->primal->ratio;
  const int32_t flip = ws->flip_allowed;
  const int32_t forced = ws->forced;
  const double pivot_tol = ws->pivot_tol;
  const double feas_tol = ws->feas_tol;
  // No shifting while pivoting rows in: bounds stay as the model has them.
  const int64_t shift_limit = lp->primal->perturb.shift_limit;
  lp->primal->perturb.shift_limit = 0;
  ws->flip_allowed = 0;
  ws->forced = 1;
  ws->pivot_tol = 1e-8;
  ws->feas_tol = env->params->eprhs;
  uint8_t* listed = static_cast<uint8_t*>(mem_calloc(env->allocator, d->rows > 0 ? d->rows : 1, 1));
  vrnidxvec column{};
  int rc = listed == nullptr ? 1001 : idxvec_alloc(env, &column, d->rows > 0 ? d->rows : 1);
  if (rc == 0) {
    // Rows without a logical column get an artificial one.
    for (int32_t k = 0; k < count && rc == 0; ++k) {
      if (spx_row_column_or_artificial(lp, rows[k], ticks) < 0) rc = 1001;
      listed[rows[k]] = 1;
    }
  }
  if (rc == 0) free_listed_positions(lp, listed);
  for (int32_t j = d->icols; j < d->nvars && rc == 0; ++j) {
    if (lp->sol->stat[j] == 1 || listed[d->slack_row[j - d->icols]] == 0) continue;
    int entered = 0;
    rc = enter_logical(env, lp, j, &column, &entered);
    free_listed_positions(lp, listed);
    *moved += entered;
  }
  idxvec_free(env, &column);
  mem_free_null(env->allocator, &listed);
  lp->primal->perturb.shift_limit = shift_limit;
  ws->flip_allowed = flip;
  ws->forced = forced;
  ws->pivot_tol = pivot_tol;
  ws->feas_tol = feas_tol;
  if (rc == kFactorRepaired) return 1256;
  if (rc != 0) return rc;
  spx_load_cb_primal(lp, ticks);
  return spx_complete_pivoting(env, lp);
}

// Slacks (or artificials) of the listed rows into the basis, the Markowitz
// threshold at least 0.1 meanwhile; the solution ends non-optimal (status
// 6) with method 8.
int pivot_rows_in(vrnenv* env, vrnlp* lp, const int32_t* rows, int32_t count) {
  double markowitz = 0.0;
  param_get_dbl(env, VRN_PARAM_EPMRK, &markowitz);
  if (markowitz < 0.1) param_set_dbl(env, VRN_PARAM_EPMRK, 0.1);
  int64_t moved = 0;
  const int rc = pivot_in_body(env, lp, rows, count, &moved);
  param_set_dbl(env, VRN_PARAM_EPMRK, markowitz);
  if (rc != 0) return rc;
  vrnspxsoln* s = lp->sol;
  s->kind = VRN_SOL_PASSED;
  if (display_on(env)) {
    if (moved == 1) {
      chan_printf(env, env->chan_results, "1 row pivoted in.\n");
    } else {
      chan_printf(env, env->chan_results, "%lld rows pivoted in.\n", static_cast<long long>(moved));
    }
  }
  s->primal_feasible = spx_find_primal_infeas(env, lp, nullptr) == kNoVariable ? 1 : 0;
  s->dual_feasible = 0;
  lp->status = 6;
  return 0;
}

// One basic fixed column out by a dual pivot of its row: up first, then
// down. Returns 1 in *out when it left.
int leave_fixed(vrnenv* env, vrnlp* lp, int32_t j, int* out) {
  *out = 0;
  const int32_t p = lp->sol->posmap[j];
  if (p < 0) return 0;
  for (int side = 0; side < 2; ++side) {
    double ratio = 0.0;
    int32_t enter = kNoVariable;
    int32_t status = 1267;
    const int rc = side == 0 ? spx_dual_ratio_rows(env, lp, &p, 1, nullptr, &ratio, nullptr, &enter,
                                                   nullptr, &status)
                             : spx_dual_ratio_rows(env, lp, &p, 1, &ratio, nullptr, &enter, nullptr,
                                                   &status, nullptr);
    if (rc != 0) return rc;
    if (status != 0 || enter == kNoVariable) continue;
    const int crc = pivot_change(env, lp, p, 0, enter, lp_ticks(env));
    if (crc == kPivotRefused) continue;
    if (crc != 0) return crc;
    *out = lp->sol->stat[j] != 1 ? 1 : 0;
    return 0;
  }
  return 0;
}

}  // namespace

int spx_pivotin(vrnenv* env, vrnlp* lp, const int32_t* rows, int32_t count) {
  if (int rc = open_list(env, lp, count, lp->data->rows)) return rc;
  if (count == 0) {
    notice(env, "No rows to pivot in.\n");
    return 0;
  }
  const vrnstart* s = lp->start;
  bool all_basic = true;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t i = rows[k];
    if (i < 0 || i >= lp->data->rows) return index_error(env, 1203, i);
    all_basic = all_basic && s->rstat[i] == 1;
  }
  if (all_basic && display_on(env)) {
    notice(env, "All indicated row variables are basic.\n");
    return 0;
  }
  return pivot_rows_in(env, lp, rows, count);
}

int spx_pivotout(vrnenv* env, vrnlp* lp, const int32_t* cols, int32_t count) {
  if (int rc = open_list(env, lp, count, lp->data->cols)) return rc;
  if (count == 0) {
    notice(env, "No variables to pivot out.\n");
    return 0;
  }
  const vrnlpdata* d = lp->data;
  const vrnstart* s = lp->start;
  bool all_nonbasic = true;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t j = cols[k];
    if (j < 0 || j >= d->cols) return index_error(env, 1201, j);
    if (!(unscaled_gap(d, j) < kPivotListsFixedGap)) return 1221;
    all_nonbasic = all_nonbasic && s->cstat[j] != 1;
  }
  if (all_nonbasic && display_on(env)) {
    notice(env, "All indicated variables are nonbasic.\n");
    return 0;
  }
  return pivot_columns_out_core(env, lp, cols, count);
}

int opt_pivotin(vrnenv* env, vrnlp* lp, const int32_t* rows, int32_t count) {
  return run_list(env, lp, [&] { return spx_pivotin(env, lp, rows, count); });
}

int opt_pivotout(vrnenv* env, vrnlp* lp, const int32_t* cols, int32_t count) {
  return run_list(env, lp, [&] { return spx_pivotout(env, lp, cols, count); });
}

int pivot_columns_out_core(vrnenv* env, vrnlp* lp, const int32_t* cols, int32_t count) {
  if ((lp->sol != nullptr && (lp->sol->psb.length > 0 || lp->sol->dsb.length > 0)) ||
      lp_has_primal_start(lp) || lp_has_dual_start(lp)) {
    return 1255;
  }
  lp->status = 0;
  if (int rc = spx_setup_for_pivoting(env, lp, 0, 1)) return rc == kFactorRepaired ? 1256 : rc;
  int64_t moved = 0;
  int rc = 0;
  for (int32_t k = 0; k < count && rc == 0; ++k) {
    int left = 0;
    rc = leave_fixed(env, lp, cols[k], &left);
    moved += left;
  }
  if (rc == 0) rc = spx_complete_pivoting(env, lp);
  if (rc != 0) return rc == kFactorRepaired ? 1256 : rc == kPivotRefused ? 1267 : rc;
  vrnspxsoln* s = lp->sol;
  s->kind = VRN_SOL_PIVOT;
  if (display_on(env)) {
    if (moved == 1) {
      chan_printf(env, env->chan_results, "One variable pivoted out.\n");
    } else {
      chan_printf(env, env->chan_results, "%lld variables pivoted out.\n",
                  static_cast<long long>(moved));
    }
  }
  s->dual_feasible = spx_find_dual_infeas(env, lp, nullptr) == kNoVariable ? 1 : 0;
  s->primal_feasible = 0;
  lp->status = 6;
  return 0;
}
