// The empty-row pass: rows without live entries are checked against their
// sense and removed; a row with an infinite right-hand side is free on one
// side (removed) or proves that no finite optimum exists on the other.
#include <math.h>
#include <stdio.h>

#include "params/params.h"
#include "presolve/presolve_driver.h"
#include "presolve/presolve_internal.h"
#include "runtime/chan.h"

namespace {

double emptyrow_limit(vrnenv* env) {
  double b = kPresolveInf;
  if (env != nullptr) (void)param_get_dbl(env, 1153, &b);
  return b;
}

void emptyrow_print(vrnenv* env, const vrnpresolveinfo* info, int32_t i, const char* format,
                    char s, double b) {
  if (!presolve_messages_on(env) || info->copy_kind != 0 || i >= info->n_rows) return;
  char name[256];
  if (info->row_name != nullptr && info->row_name[i] != nullptr) {
    snprintf(name, sizeof name, "%s", info->row_name[i]);
  } else {
    snprintf(name, sizeof name, "c%d", i + 1);
  }
  const char c = s == 'L' ? '<' : s == 'G' ? '>' : s == 'E' ? ' ' : '?';
  chan_printf(env, env->chan_results, format, name, c, b);
}

}  // namespace

int presolve_check_empty_row(vrnenv* env, vrnpresolveinfo* info, const char* sense,
                             const double* rhs, int32_t i, int32_t g, double tol) {
  const double big = emptyrow_limit(env);
  const char s = sense[i];
  const double b = rhs[i];
  int rc = 0;
  if (s == 'L') {
    rc = g > 0 ? (b <= -big ? 1101 : 0) : (b < -tol ? 1117 : 0);
  } else if (s == 'G') {
    rc = g > 0 ? (b >= big ? 1101 : 0) : (b > tol ? 1117 : 0);
  } else if (fabs(b) >= big) {
    if (g == 1) {
      // A ranged row whose range column is its only entry and costs nothing
      // is a free row: the range column takes any value.
      rc = 1101;
      for (int64_t k = info->row_beg[i]; k < info->row_end[i]; ++k) {
        const int32_t j = info->row_ind[k];
        if (info->col_cnt[j] <= 0) continue;
        if (j >= info->n_cols_struct && j < info->n_cols && info->col_cnt[j] == 1 &&
            info->obj[j] == 0.0) {
          rc = 0;
        }
        break;
      }
    } else {
      rc = g > 1 ? 1101 : 1117;
    }
  } else if (g == 0 && fabs(b) > tol) {
    rc = 1117;
  }
  if (rc == 1117) {
    emptyrow_print(env, info, i, "Infeasibility row '%.255s':  0 %c= %g.\n", s, b);
  } else if (rc == 1101) {
    emptyrow_print(env, info, i, "Infeasibility or unboundedness row '%.255s':  ax %c= %g.\n", s,
                   b);
  }
  return rc;
}

int presolve_empty_rows(vrnenv* env, vrnpresolveinfo* info) {
  const double big = emptyrow_limit(env);
  detclock* ticks = presolve_ticks(env);
  const bool listed = info->track_mode != 0 && info->row_round != nullptr &&
                      info->row_round_start < info->n_rows / 3;
  const int32_t count = listed ? info->row_round_start : info->n_rows;
  uint64_t work = 0;
  int rc = 0;
  for (int32_t k = 0; k < count && rc == 0; ++k) {
    const int32_t i = listed ? info->row_round[k] : k;
    const int32_t g = info->row_cnt[i];
    ++work;
    if (g < 0 || (g > 0 && !(fabs(info->rhs[i]) >= big))) continue;
    if (g == 0) info->row_cnt[i] = -1;
    ++info->rows_removed;
    rc = presolve_check_empty_row(env, info, info->sense, info->rhs, i, g, info->feas_tol);
    if (rc != 0 || g == 0) continue;
    // A free row: its columns lose an entry each. The row is marked first so
    // that a column emptied here leaves without an entry in it.
    info->row_cnt[i] = -1;
    for (int64_t p = info->row_beg[i]; p < info->row_end[i] && rc == 0; ++p) {
      const int32_t j = info->row_ind[p];
      work += 2;
      if (info->col_cnt[j] <= 0) continue;
      if (--info->col_cnt[j] == 0) {
        rc = presolve_check_column(env, info, 0, j, info->lb[j], info->ub[j], info->obj[j]);
      }
    }
    presolve_queue_neighbours(info, i, 0, 0, ticks);
  }
  ticks_charge(ticks, work);
  return rc;
}
