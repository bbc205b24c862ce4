// Preparation of an attached search context for a solve of the problem in
// its current form: the row view with its statistics, the global bound
// arrays tightened by single-entry rows, the column-type copies and the cut
// budgets. Each object is made only when missing, so a second preparation
// keeps what exists. Pools, conflict pool, propagation records, the affine
// store, the fixing record and the granularity record join here as their
// owners arrive.
#include <assert.h>
#include <math.h>
#include <string.h>

#include "mip/search/search.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "varno.h"

namespace {

int prepare_bound_arrays(vrnenv* env, vrnlp* lp, vrnsearchcontext* ctx) {
  const vrnlpdata* d = lp->data;
  const int64_t n = d->cols;
  const int64_t total = n + d->rows;
  mem_free_null(env->allocator, &ctx->global_lb);
  mem_free_null(env->allocator, &ctx->global_ub);
  if (total > (int64_t{1} << 61) - 4) return 1001;
  const size_t bytes = sizeof(double) * static_cast<size_t>(total > 0 ? total : 1);
  ctx->global_lb = static_cast<double*>(mem_malloc(env->allocator, bytes));
  ctx->global_ub = static_cast<double*>(mem_malloc(env->allocator, bytes));
  if (ctx->global_lb == nullptr || ctx->global_ub == nullptr) {
    mem_free_null(env->allocator, &ctx->global_lb);
    mem_free_null(env->allocator, &ctx->global_ub);
    return 1001;
  }
  double* lb = ctx->global_lb;
  double* ub = ctx->global_ub;
  for (int64_t j = 0; j < n; ++j) {
    lb[j] = d->lb[j];
    ub[j] = d->ub[j];
    // The search works in the user's units.
    if (d->colscale_act != nullptr) {
      if (lb[j] > -1e20) lb[j] /= d->colscale_act[j];
      if (ub[j] < 1e20) ub[j] /= d->colscale_act[j];
    }
  }
  for (int64_t i = n; i < total; ++i) {
    lb[i] = 0;
    ub[i] = 1e75;
  }
  double t = 0;
  param_get_dbl(env, VRN_PARAM_EPINT, &t);
  for (int64_t j = 0; d->ctype != nullptr && j < n; ++j) {
    const char type = d->ctype[j];
    if (type == 'C') continue;
    if (lb[j] > -1e20) lb[j] = ceil(lb[j] - t);
    if (ub[j] < 1e20) ub[j] = floor(ub[j] + t);
    if (type == 'B') {
      lb[j] = fmax(lb[j], 0.0);
      ub[j] = fmin(ub[j], 1.0);
    }
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(4 * total));
  return 0;
}

int prepare_type_copies(vrnenv* env, vrnlp* lp, vrnsearchcontext* ctx) {
  const vrnlpdata* d = lp->data;
  const int64_t n = d->cols;
  const int64_t m = d->rows;
  char* cols = static_cast<char*>(mem_malloc(env->allocator, static_cast<size_t>(n > 0 ? n : 1)));
  char* vars =
      static_cast<char*>(mem_malloc(env->allocator, static_cast<size_t>(n + m > 0 ? n + m : 1)));
  if (cols == nullptr || vars == nullptr) {
    mem_free(env->allocator, cols);
    mem_free(env->allocator, vars);
    return 1001;
  }
  for (int64_t j = 0; j < n; ++j) cols[j] = d->ctype != nullptr ? d->ctype[j] : 'C';
  if (n > 0) memcpy(vars, cols, static_cast<size_t>(n));
  memset(vars + n, 'C', static_cast<size_t>(m));
  search_slot_replace_array(env, ctx, col_types_slot, cols, n);
  search_slot_replace_array(env, ctx, var_types_slot, vars, n + m);
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(2 * n + m));
  return 0;
}

int64_t prepare_nz_budget(double unrounded) {
  return unrounded >= 9.2233720368e18 ? int64_t{9223372036800000000}
                                      : static_cast<int64_t>(floor(unrounded));
}

}  // namespace

void singleton_row_bounds(vrnlp* lp, vrnsearchcontext* ctx, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const auto* beg = static_cast<const int64_t*>(search_slot_value(ctx, row_beg_slot));
  const auto* end = static_cast<const int64_t*>(search_slot_value(ctx, row_end_slot));
  const auto* ind = static_cast<const int32_t*>(search_slot_value(ctx, row_ind_slot));
  const auto* val = static_cast<const double*>(search_slot_value(ctx, row_val_slot));
  const auto* vtypes = static_cast<const char*>(search_slot_value(ctx, var_types_slot));
  if (beg == nullptr || ctx->global_lb == nullptr || ctx->global_ub == nullptr) return;
  for (int32_t i = 0; i < d->rows; ++i) {
    if (end[i] - beg[i] != 1) continue;
    const double a = val[beg[i]];
    const int32_t j = ind[beg[i]];
    if (fabs(a) <= 1e-10) continue;
    const char t = vtypes != nullptr ? vtypes[j] : d->ctype != nullptr ? d->ctype[j] : 'C';
    const bool integer = t != 'C';
    const char s = d->sense[i];
    const double r = d->rhs[i];
    // The row's activity interval [lo, hi]; a ranged row uses both of its
    // ends (rhs and rhs + range).
    double lo = -1e75, hi = 1e75;
    if (s == 'L' || s == 'E') hi = r;
    if (s == 'G' || s == 'E') lo = r;
    if (s == 'R') {
      const double w = d->rngval != nullptr ? d->rngval[i] : 0;
      lo = fmin(r, r + w);
      hi = fmax(r, r + w);
    }
    const double up_end = a > 0 ? hi : lo;  // a x <= hi gives x <= hi / a for a > 0
    const double low_end = a > 0 ? lo : hi;
    if (fabs(up_end) < 1e75) {
      double u = up_end / a;
      if (integer) u = floor(u + 1e-6);
      if (u < ctx->global_ub[j]) ctx->global_ub[j] = u;
    }
    if (fabs(low_end) < 1e75) {
      double l = low_end / a;
      if (integer) l = ceil(l - 1e-6);
      if (l > ctx->global_lb[j]) ctx->global_lb[j] = l;
    }
  }
  if (ticks != nullptr) ticks_charge(ticks, 2 * static_cast<uint64_t>(d->rows > 0 ? d->rows : 0));
}

void cut_budgets_compute(vrnenv* env, vrnlp* lp, vrnsearchcontext* ctx) {
  (void)lp;  // product maps and Benders sizes raise R, C and Z once they exist
  const double R = ctx->nrows;
  const double C = ctx->ncols;
  const double Z = static_cast<double>(ctx->nnz);
  double f = -1;
  param_get_dbl(env, VRN_PARAM_CUTSFACTOR, &f);
  int32_t aggressive = 0;
  param_get_int(env, 2135, &aggressive);
  if (f < 0) {
    const double x = R * (aggressive >= 2 ? 6 : 4);
    if (x >= 2.1e9) {
      ctx->cut_limit = ctx->cut_limit_min = 2100000000;
    } else {
      ctx->cut_limit = static_cast<int32_t>(floor(x));
      ctx->cut_limit_min = static_cast<int32_t>(fmax(floor(x), C));
    }
  } else {
    const double x = R * f;
    ctx->cut_limit = ctx->cut_limit_min = x >= 2.1e9 ? 2100000000 : static_cast<int32_t>(floor(x));
  }
  double g = -1;
  param_get_dbl(env, 2131, &g);
  if (g < 0) {
    ctx->cut_nz_limit = prepare_nz_budget(1000000 + 8 * Z);
    ctx->cut_nz_limit2 = prepare_nz_budget(5000000 + 10 * Z);
    ctx->cut_nz_limit3 = prepare_nz_budget(100000 + 2 * Z);
  } else if (g <= 1) {
    ctx->cut_nz_limit = ctx->cut_nz_limit2 = ctx->cut_nz_limit3 = 0;
  } else {
    ctx->cut_nz_limit = ctx->cut_nz_limit2 = prepare_nz_budget(Z * g);
    ctx->cut_nz_limit3 = 0;
  }
}

void search_context_free_pools(vrnenv* env, vrnsearchcontext* ctx) {
  // The pool sets and row pools are freed here once they exist.
  (void)env;
  ctx->cut_pools = nullptr;
  ctx->branch_pools = nullptr;
  ctx->user_cut_pool = nullptr;
  ctx->user_cut_pool2 = nullptr;
  ctx->lazy_pool = nullptr;
}

void node_threshold_set(vrnenv* env, vrnsearchcontext* ctx, int64_t value) {
  (void)env;  // the MIP statistics record takes the value once it exists
  ctx->progress.node_threshold = value;
}

int search_context_prepare(vrnenv* env, vrnlp* lp, vrnsearchcontext* ctx) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
#ifndef NDEBUG
  // The search has no ranged rows: the MIP entry refuses them until MIP
  // presolve turns them into rows the search handles.
  for (int32_t i = 0; i < lp->data->rows; ++i) {
    assert(lp->data->sense[i] != 'R' && "ranged row reached the search");
  }
#endif
  if (search_slot_value(ctx, row_beg_slot) == nullptr) {
    if (int rc = row_view_build(env, lp, ctx)) return rc;
  }
  if (ctx->global_lb == nullptr || ctx->global_ub == nullptr) {
    if (int rc = prepare_bound_arrays(env, lp, ctx)) return rc;
  }
  singleton_row_bounds(lp, ctx, lp_ticks(env));
  if (search_slot_value(ctx, col_types_slot) == nullptr) {
    if (int rc = prepare_type_copies(env, lp, ctx)) return rc;
  }
  cut_budgets_compute(env, lp, ctx);
  return 0;
}
