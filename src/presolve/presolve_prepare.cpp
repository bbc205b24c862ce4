// Preparation of the presolve record of an LP: the settings snapshot, the
// sizes and arrays, the postsolve pool, the working copy and the optional
// reference solution that later passes check themselves against. Problems
// whose reformulation road is not built (quadratic parts, column types, SOS,
// indicators, general constraints) are refused with 1811 before anything of
// theirs is touched; the caller's problem is only read.
#include <math.h>
#include <string.h>

#include "params/params.h"
#include "presolve/presolve_internal.h"
#include "problem/lp_copy.h"
#include "problem/names.h"
#include "runtime/env_child.h"
#include "runtime/mem.h"
#include "runtime/timer.h"
#include "solution/solution.h"

namespace {

// The optimiser of the self-check's reference solve, installed by the
// optimiser layer (which calls presolve, so presolve does not call it).
PresolveLpSolver prepare_reference_solver = nullptr;

// The record of a presolve without parallel passes: never written.
vrnpspar prepare_no_par{};

int32_t prepare_int(vrnenv* env, int id) {
  int32_t v = 0;
  (void)param_get_int(env, id, &v);
  return v;
}
int64_t prepare_long(vrnenv* env, int id) {
  int64_t v = 0;
  (void)param_get_long(env, id, &v);
  return v;
}
double prepare_dbl(vrnenv* env, int id) {
  double v = 0;
  (void)param_get_dbl(env, id, &v);
  return v;
}

template <class T>
bool prepare_alloc(vrnenv* env, T** out, int64_t n) {
  *out = static_cast<T*>(mem_calloc(env->allocator, static_cast<size_t>(n > 0 ? n : 1), sizeof(T)));
  return *out != nullptr;
}

// The reference solution passes when every bound and row holds within the
// feasibility tolerance at the working bounds.
bool prepare_reference_ok(const vrnpresolveinfo* p, const double* x) {
  for (int32_t j = 0; j < p->n_cols; ++j) {
    if (p->lb[j] - x[j] > p->feas_tol || x[j] - p->ub[j] > p->feas_tol) return false;
  }
  for (int32_t i = 0; i < p->n_rows; ++i) {
    if (p->row_cnt[i] < 0) continue;
    double act = 0;
    for (int64_t k = p->row_beg[i]; k < p->row_end[i]; ++k) {
      if (p->col_cnt[p->row_ind[k]] >= 0) act += p->row_val[k] * x[p->row_ind[k]];
    }
    const char s = p->sense[i];
    if ((s == 'L' || s == 'E') && act - p->rhs[i] > p->feas_tol) return false;
    if ((s == 'G' || s == 'E') && p->rhs[i] - act > p->feas_tol) return false;
  }
  return true;
}

// Solves a copy of the working problem without presolve in a child
// environment; *got when the solve ended optimal and x holds its values (a
// range column's value closes its row). A non-zero status of the solve is
// returned; a solve without an optimal solution is not a failure.
int prepare_reference_solve(vrnenv* env, vrnlp* work, const vrnpresolveinfo* p, double* x,
                            bool* got) {
  *got = false;
  if (prepare_reference_solver == nullptr) return 0;  // no optimiser: no reference
  int status = 0;
  vrnenv* child = env_create_child(env, 0, 1, 0, &status);
  if (child == nullptr) return status != 0 ? status : 1001;
  (void)param_set_int(child, VRN_PARAM_PREIND, 0);
  (void)param_set_int(child, VRN_PARAM_REPEATPRESOLVE, 0);
  (void)param_set_int(child, 1085, 0);
  (void)param_set_int(child, VRN_PARAM_SOLNPOOLCAPACITY, -1);
  vrnlp* copy = lp_clone(child, work, &status);
  int rc = copy != nullptr ? presolve_reference_solver(child, copy) : (status != 0 ? status : 1001);
  if (rc == 0 && lp_is_optimal(copy)) {
    const int32_t cols = work->data->cols;
    rc = cols > 0 ? sol_get_x(child, copy, x, 0, cols - 1) : 0;
    for (int32_t j = cols; rc == 0 && j < p->n_cols; ++j) {
      const int64_t b = p->col_beg[j];
      x[j] = 0.0;
      if (p->col_end[j] <= b) continue;
      const int32_t i = p->col_ind[b];
      double rest = p->rhs[i];
      for (int64_t k = p->row_beg[i]; k < p->row_end[i]; ++k)
        if (p->row_ind[k] < cols) rest -= p->row_val[k] * x[p->row_ind[k]];
      x[j] = rest / p->col_val[b];
    }
    *got = rc == 0;
  }
  if (copy != nullptr) lp_free(child, &copy);
  env_free_child(env, &child);
  return rc;
}

// Settings snapshot of an LP record (copies that later presolve calls compare).
void prepare_settings(vrnenv* env, vrnlp* lp, vrnpresolveinfo* p, int method, int mode) {
  p->caller_method = method;
  p->preind = prepare_int(env, VRN_PARAM_PREIND);
  p->prepass = prepare_int(env, VRN_PARAM_PREPASS);
  p->reduce = prepare_int(env, VRN_PARAM_REDUCE);
  p->prelinear = prepare_int(env, VRN_PARAM_PRELINEAR);
  p->setting_1165 = prepare_int(env, 1165);
  p->setting_1166 = prepare_int(env, 1166);
  const int32_t m1071 = prepare_int(env, 1071);
  p->pass_mask = m1071 == -1 ? 0 : m1071 == 0 ? 1 : m1071;
  p->setting_1092 = prepare_int(env, 1092);
  p->setting_1059 = prepare_int(env, 1059);
  p->setting_1069 = prepare_int(env, 1069);
  p->prop_at_start = prepare_int(env, 1060);
  p->agg_sort_rows = prepare_int(env, 1061);
  p->setting_1094 = prepare_int(env, 1094);
  p->setting_1070 = prepare_int(env, 1070);
  p->setting_1072 = prepare_int(env, 1072);
  p->setting_1091 = prepare_int(env, 1091);
  p->setting_2180 = prepare_int(env, 2180);
  if (p->setting_2180 == -1 && method == 13) p->setting_2180 = 4;
  p->setting_1100 = prepare_int(env, 1100);
  p->dup_rows = prepare_int(env, 1079);
  if (p->prelinear == 0 || p->setting_1165 == 0 || p->setting_1166 == 0) p->dup_rows = 0;
  p->agg_ratio = prepare_dbl(env, 1055);
  p->setting_2096 = prepare_dbl(env, 2096);
  p->setting_2097 = prepare_dbl(env, 2097);
  p->agg_growth_limit = prepare_dbl(env, 1095);
  p->aggind = prepare_int(env, VRN_PARAM_AGGIND);
  p->depind = prepare_int(env, VRN_PARAM_DEPIND);
  p->predual = prepare_int(env, VRN_PARAM_PREDUAL);
  p->coeredind = 0;  // a MIP copy only
  p->symmetry = 0;
  p->setting_1042 = prepare_int(env, 1042);
  p->bndstrenind = prepare_int(env, VRN_PARAM_BNDSTRENIND);
  p->aggfill = prepare_long(env, VRN_PARAM_AGGFILL);
  p->prepare_mode = mode;
  p->qpmakepsdind = prepare_int(env, VRN_PARAM_QPMAKEPSDIND);
  p->qtolinind = prepare_int(env, VRN_PARAM_QTOLININD);
  p->setting_3031 = prepare_dbl(env, 3031);
  p->optimality_target = prepare_int(env, VRN_PARAM_OPTIMALITYTARGET);
  p->setting_1126 = prepare_int(env, 1126);
  p->setting_1125 = prepare_int(env, 1125);
  p->feas_tol = prepare_dbl(env, VRN_PARAM_EPRHS);
  p->opt_tol = prepare_dbl(env, VRN_PARAM_EPOPT);
  p->int_tol = 0.0;
  p->copy_kind = 0;
  p->round_limit = 2100000000;
  p->obj_offset = lp->data->objoffset;
  p->obj_sense = lp->data->objsen < 0 ? -1.0 : 1.0;
  p->trans_mark_a = p->trans_mark_b = -1;
  // A pure LP: the dual may be formed when asked for, or decided later for
  // the simplex and barrier methods.
  if (method != 13 && (p->predual != 0 || method == 1 || method == 2 || method == 4)) {
    p->dual_choice = p->predual;
  } else {
    p->dual_choice = -1;
  }
  const bool ranged = p->n_rows_ranged > 0;
  p->keep_mark = p->preind != 0 && !ranged && lp->type != VRN_PROB_NODELP &&
                         (p->reduce == 1 || p->reduce == 2) && p->dual_choice != 1 &&
                         p->dup_rows == 0
                     ? 1
                     : 0;
}

}  // namespace

int presolve_prepare(vrnenv* env, vrnlp* lp, vrnlp* work, int method, int mode, int parallel) {
  (void)parallel;  // the parallel record serves the MIP presolve only
  if (!lp_is_valid(lp)) return 1009;
  const bool benders = method == 13;
  const uint64_t s1 = static_cast<uint64_t>(prepare_long(env, benders ? 1504 : 1145));
  const uint64_t s2 = static_cast<uint64_t>(prepare_long(env, benders ? 1505 : 2189));
  const uint64_t s3 = static_cast<uint64_t>(prepare_long(env, benders ? 1506 : 2200));
  presolve_free(env, lp);
  if (work == nullptr) work = lp;
  if (!lp_is_valid(work)) return 1009;
  vrnlpdata* d = work->data;
  // The reformulation roads (working copies for general constraints,
  // semi-continuous columns, aggregation; quadratic forms; types) are not
  // built: such problems are refused, and the caller's stores stay its own.
  if (lp_is_mip(work) || lp_is_qp(work) || lp_is_qcp(work) || d->ctype != nullptr ||
      d->sos != nullptr || d->indicators != nullptr || d->gcs != nullptr || benders)
    return 1811;
  if (int rc = lp_flush_pending(env, work); rc != 0) return rc;
  auto* p = static_cast<vrnpresolveinfo*>(mem_calloc(env->allocator, 1, sizeof(vrnpresolveinfo)));
  if (p == nullptr) return 1001;
  lp->presolve = p;
  timer_init(&p->timer);
  timer_start(env, &p->timer);
  p->benders_part_len = -1;
  p->red_switch1 = s1;
  p->red_switch2 = s2;
  p->red_switch3 = s3;
  p->calcqcpduals = 0;  // not a QCP
  p->qc_duals_off = 1;
  p->par = &prepare_no_par;
  const int32_t m = d->rows, n = d->icols > d->cols ? d->icols : d->cols;
  int32_t ranged = 0;
  for (int32_t i = 0; i < m; ++i) ranged += d->sense[i] == 'R';
  p->n_rows_ranged = ranged;
  prepare_settings(env, work, p, method, mode);
  p->n_rows = m;
  p->n_cols_struct = d->cols;
  p->n_cols = p->n_cols_initial = n;
  p->n_cols_orig = lp->data->cols;
  p->row_cap = m > 0 ? m : 1;
  p->col_cap = n > 0 ? n : 1;
  p->is_mip = 0;
  p->orig_lb = lp->data->lb;
  p->orig_ub = lp->data->ub;
  p->work_copy_mark = 0;
  const int64_t R = p->row_cap, C = p->col_cap;
  bool ok = prepare_alloc(env, &p->col_beg, C + 1) && prepare_alloc(env, &p->col_len0, C) &&
            prepare_alloc(env, &p->rhs, R) && prepare_alloc(env, &p->obj, C) &&
            prepare_alloc(env, &p->sense, R) && prepare_alloc(env, &p->col_map, C) &&
            prepare_alloc(env, &p->lb, C) && prepare_alloc(env, &p->ub, C) &&
            prepare_alloc(env, &p->row_map, R) && prepare_alloc(env, &p->pool, 1) &&
            prepare_alloc(env, &p->col_end, C) && prepare_alloc(env, &p->row_beg, R + 1) &&
            prepare_alloc(env, &p->row_end, R) && prepare_alloc(env, &p->row_cnt, R) &&
            prepare_alloc(env, &p->col_cnt, C);
  if (ok && lp->protected_cols != nullptr && lp->protected_cols->count > 0)
    ok = prepare_alloc(env, &p->col_flags, C);
  if (ok) ok = prepare_alloc(env, &p->row_act, R);
  if (!ok) return 1001;
  p->row_act_len = m;
  // The initial bound propagation has no engine yet: it runs as with its
  // switch bit set, and every entry counts.
  int64_t N = 0;
  for (int32_t j = 0; j < n; ++j) {
    const int64_t b = d->matbeg[j];
    N += (j < d->cols ? b + d->matcnt[j] : d->matend[j]) - b;
  }
  if (N < 0) return 1012;
  p->nnz = N;
  p->nnz_cap = N > 0 ? N : 1;
  double fraction = 0.1;
  (void)param_get_dbl(env, 1045, &fraction);
  const int rc_pool = presolve_pool_init(env, p, static_cast<int64_t>(m) + n, N, fraction);
  if (rc_pool != 0) return rc_pool;
  if (!prepare_alloc(env, &p->col_ind, p->nnz_cap) ||
      !prepare_alloc(env, &p->col_val, p->nnz_cap) ||
      !prepare_alloc(env, &p->row_ind, p->nnz_cap) || !prepare_alloc(env, &p->row_val, p->nnz_cap))
    return 1001;
  if (d->colnames != nullptr) {
    const int64_t bytes = names_buffer_size(d->colnames) + 19 * static_cast<int64_t>(n - d->cols);
    if (bytes < 0) return 1012;
    p->col_name_size = bytes > 0 ? bytes : 1;
    if (!prepare_alloc(env, &p->col_name, C) ||
        !prepare_alloc(env, &p->col_name_buf, p->col_name_size))
      return 1001;
  }
  if (d->rownames != nullptr) {
    const int64_t bytes = names_buffer_size(d->rownames);
    p->row_name_size = bytes > 0 ? bytes : 1;
    if (!prepare_alloc(env, &p->row_name, R) ||
        !prepare_alloc(env, &p->row_name_buf, p->row_name_size))
      return 1001;
  }
  if (int rc = presolve_copy_problem(env, work, p, m, n); rc != 0) return rc;
  // Reference solution, from the caller's primal start (1085 = 2) or a solve
  // without presolve (1085 = 3): kept only when it holds at the working
  // bounds, dropped silently otherwise.
  const int32_t check = prepare_int(env, 1085);
  const bool from_start = check == 2 && lp_has_primal_start(work);
  if ((from_start || check == 3) && p->dup_rows == 0 && p->setting_2096 >= 1e20) {
    if (!prepare_alloc(env, &p->ref_x, C)) return 1001;
    bool got = true;
    if (from_start) {
      const vrnstart* st = work->start;
      for (int32_t j = 0; j < d->cols; ++j) p->ref_x[j] = st->cprim[j];
      for (int32_t j = d->cols; j < n; ++j) {
        const int64_t b = p->col_beg[j];
        p->ref_x[j] = p->col_end[j] > b ? st->rprim[p->col_ind[b]] : 0.0;
      }
    } else if (int rc = prepare_reference_solve(env, work, p, p->ref_x, &got); rc != 0) {
      mem_free_null(env->allocator, &p->ref_x);
      return rc;
    }
    if (!got || !prepare_reference_ok(p, p->ref_x)) mem_free_null(env->allocator, &p->ref_x);
  }
  return 0;
}

void presolve_set_reference_solver(PresolveLpSolver solver) { prepare_reference_solver = solver; }

int presolve_reference_solver(vrnenv* env, vrnlp* lp) {
  return prepare_reference_solver != nullptr ? prepare_reference_solver(env, lp) : 1811;
}
