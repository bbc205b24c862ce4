// Services of the LP presolve driver that the other presolve drivers share:
// the mapping of solver and limit statuses to presolve error codes, the
// periodic progress line with the LP callback and the termination check, the
// choice of forming the dual, the row-dual bounds of a dual formation with
// the sign-constrained column singletons that tighten them, and the scratch
// array.
#include <math.h>

#include "params/callback.h"
#include "params/params.h"
#include "params/term.h"
#include "presolve/presolve_driver.h"
#include "presolve/presolve_internal.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/timer.h"

namespace {

int32_t drvsvc_param_int(vrnenv* env, int id) {
  int32_t v = 0;
  if (env != nullptr) (void)param_get_int(env, id, &v);
  return v;
}

}  // namespace

int presolve_result_to_error(int status, int mip) {
  switch (status) {
    case 2:
      return 1118;
    case 3:
      return 1117;
    case 4:
      return 1101;
    case 11:
      return 1123;
    case 13:
      return 1106;
    case 25:
      return 1124;
    default:
      break;
  }
  if (mip == 0) return status;
  switch (status) {
    case 103:
      return 1117;
    case 107:
    case 108:
      return 1123;
    case 113:
    case 114:
      return 1106;
    case 118:
      return 1118;
    case 119:
      return 1101;
    case 131:
    case 132:
      return 1124;
    default:
      return status;
  }
}

int presolve_status_to_error(int status) {
  switch (status) {
    case 11:
      return 1123;
    case 25:
      return 1124;
    case 13:
      return 1106;
    default:
      return status;
  }
}

int presolve_final_status(int status, int mip, int32_t reduce) {
  int rc = presolve_result_to_error(status, mip);
  // Without dual reductions every proof is a primal one: infeasible. A proof
  // made by dual arguments alone shows only that no finite optimum exists,
  // which may be infeasibility as well as unboundedness, so 1101 stays.
  if (rc == 1101 && (reduce & 2) == 0) rc = 1117;
  return rc;
}

bool presolve_messages_on(vrnenv* env) {
  return env != nullptr && drvsvc_param_int(env, kPresolveMessagesParam) == 1;
}

int presolve_log_progress(vrnenv* env, vrnlp* lp, vrntimer* timer) {
  if (lp == nullptr || lp->presolve == nullptr || env == nullptr) return 0;
  const vrnpresolveinfo* info = lp->presolve;
  if (presolve_messages_on(env) && timer_ticks_due(env, timer, 10000.0)) {
    if (info->agg_substitutions != 0) {
      chan_printf(env, env->chan_results, "Aggregator has done %lld substitutions...\n",
                  static_cast<long long>(info->agg_substitutions));
    } else {
      chan_printf(env, env->chan_results, "Presolve has eliminated %lld rows and %lld columns...\n",
                  static_cast<long long>(info->rows_removed),
                  static_cast<long long>(info->cols_removed));
      if (info->is_mip && info->bounds_tightened > 0) {
        chan_printf(env, env->chan_results, "Presolve has improved bounds %lld times...\n",
                    static_cast<long long>(info->bounds_tightened));
      }
    }
  }
  const vrncbslot& cb = env->params->lp_callback;
  if (cb.func != nullptr) {
    vrnenvguard guard;
    env_mutex_enter(&guard, env);
    const int answer = cb.func(env, lp, kPresolveCallbackWhere, cb.handle);
    env_mutex_leave(&guard);
    if (answer != 0) return 1106;
  }
  return presolve_status_to_error(term_check(env));
}

int presolve_choose_dual(vrnenv* env, vrnpresolveinfo* info) {
  const int method = info->caller_method;
  if (method != 1 && method != 2) return 1811;
  detclock* ticks = presolve_ticks(env);
  int64_t live_rows = 0, live_cols = 0;
  for (int32_t i = 0; i < info->n_rows; ++i) live_rows += info->row_cnt[i] > 0;
  for (int32_t j = 0; j < info->n_cols; ++j) live_cols += info->col_cnt[j] > 0;
  int64_t work = info->n_rows + info->n_cols;
  int choice = 0;
  if (method == 2 && drvsvc_param_int(env, VRN_PARAM_DYNAMICROWS) != 0) {
    // Rows that may be left out of the dual simplex are those with a zero
    // right-hand side; the dual helps only when a long row carries one.
    int32_t seen = 0;
    for (int32_t i = 0; i < info->n_rows && choice == 0; ++i) {
      ++work;
      if (info->row_cnt[i] <= 0 || !(fabs(info->rhs[i]) > kPresolveTiny)) continue;
      if (seen++ > 0) break;
      if (static_cast<double>(info->row_cnt[i]) <= 0.5 * static_cast<double>(live_cols)) {
        choice = -1;
      }
    }
    if (seen == 0) choice = -1;
  }
  if (choice == 0) {
    choice = live_cols <= live_rows / 4 && live_rows >= 5000 ? 1 : -1;
    if (choice == 1 && presolve_messages_on(env)) {
      chan_puts(env, env->chan_results, "DUAL formed by presolve\n");
    }
  }
  info->dual_choice = choice;
  ticks_charge(ticks, static_cast<uint64_t>(work));
  return 0;
}

int presolve_alloc_scratch(vrnenv* env, vrnpresolveinfo* info) {
  presolve_free_scratch(env, info);
  int32_t len = info->row_cap > info->col_cap ? info->row_cap : info->col_cap;
  if (len < 1) len = 1;
  info->scratch =
      static_cast<int32_t*>(mem_malloc(env->allocator, static_cast<size_t>(len) * sizeof(int32_t)));
  if (info->scratch == nullptr) return 1001;
  info->scratch_len = len;
  return 0;
}

int presolve_row_dual_bounds(vrnenv* env, vrnpresolveinfo* info) {
  const size_t m = static_cast<size_t>(info->n_rows > 0 ? info->n_rows : 1);
  if (info->row_dual_lo == nullptr) {
    info->row_dual_lo = static_cast<double*>(mem_malloc(env->allocator, m * sizeof(double)));
  }
  if (info->row_dual_hi == nullptr) {
    info->row_dual_hi = static_cast<double*>(mem_malloc(env->allocator, m * sizeof(double)));
  }
  if (info->row_dual_lo == nullptr || info->row_dual_hi == nullptr) return 1001;
  for (int32_t i = 0; i < info->n_rows; ++i) {
    double lo = -kPresolveInf, hi = kPresolveInf;
    const char s = info->sense[i];
    if (s == 'G') {
      if (info->obj_sense > 0) {
        lo = 0.0;
      } else {
        hi = 0.0;
      }
    } else if (s == 'L') {
      if (info->obj_sense < 0) {
        lo = 0.0;
      } else {
        hi = 0.0;
      }
    }
    info->row_dual_lo[i] = lo;
    info->row_dual_hi[i] = hi;
  }
  ticks_charge(presolve_ticks(env), static_cast<uint64_t>(2 * static_cast<int64_t>(info->n_rows)));
  return 0;
}

int presolve_dual_singletons(vrnenv* env, vrnpresolveinfo* info) {
  // The row-dual bounds exist only for a dual formation: in the primal
  // reduced problem a column fixed here would cut off the optimum.
  if (info->dual_choice != 1 || info->row_dual_lo == nullptr || info->row_dual_hi == nullptr ||
      info->reduce < 2 || info->symm_cols != nullptr) {
    return 0;
  }
  int64_t work = 0;
  int rc = 0;
  for (int32_t j = 0; j < info->n_cols && rc == 0; ++j) {
    work += 7;
    if (info->col_cnt[j] != 1) continue;
    const double c = info->obj[j], l = info->lb[j], u = info->ub[j];
    const bool at_lower = l == 0.0 && u >= kPresolveInf;
    const bool at_upper = u == 0.0 && l <= -kPresolveInf;
    if (c == 0.0 || !(at_lower || at_upper)) continue;
    int32_t row = -1;
    double a = 0.0;
    for (int64_t k = info->col_beg[j]; k < info->col_end[j]; ++k) {
      work += 2;
      if (info->row_cnt[info->col_ind[k]] > 0) {
        row = info->col_ind[k];
        a = info->col_val[k];
        break;
      }
    }
    if (row < 0 || info->row_cnt[row] == 1) continue;
    const double t = c / a;
    const int parity = (at_lower ? 1 : 0) + (info->obj_sense > 0 ? 1 : 0) + (a > 0 ? 1 : 0);
    bool tightened = false;
    if (parity % 2 == 1) {
      if (t < info->row_dual_hi[row]) info->row_dual_hi[row] = t, tightened = true;
    } else if (t > info->row_dual_lo[row]) {
      info->row_dual_lo[row] = t, tightened = true;
    }
    const int which = at_lower ? 0 : 1;
    const int32_t kind = tightened ? 20 : (at_lower ? 4 : 5);
    rc = presolve_push_column_removal(env, info, j, kind, 1, info->row_cnt, c, l, u, info->col_beg,
                                      info->col_end, info->col_ind, info->col_val, which);
    if (rc == 0) rc = presolve_fix_column_at_bound(env, info, j, which);
  }
  ticks_charge(presolve_ticks(env), static_cast<uint64_t>(work));
  return rc;
}
