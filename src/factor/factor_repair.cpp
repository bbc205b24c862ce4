// Singularity repair: a new basis header from the pivots the LU core took.
#include "factor/factor_repair.h"

#include <math.h>

#include "factor/factor_internal.h"
#include "problem/lp_parts.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/text.h"
#include "simplex/simplex.h"
#include "simplex/spx_basis.h"

namespace varno {

namespace {

constexpr int32_t kFlagFixed = 32;
constexpr int32_t kFlagRejected = 33;

const char* col_name(const vrnlpdata* d, int32_t j, char* buf) {
  if (d->colnames != nullptr) return names_get_or_default(d->colnames, j, buf);
  return names_col_or_default(nullptr, d->cols, j, buf);
}

const char* row_name(const vrnlpdata* d, int32_t i, char* buf) {
  if (d->rownames != nullptr) return names_get_or_default(d->rownames, i, buf);
  return names_row_or_default(nullptr, d->rows, i, buf);
}

// Status of a dropped structural or range column from its bounds.
int32_t dropped_status(double lb, double ub, double x, int repair) {
  const bool nolb = lb <= -kLpInfBound, noub = ub >= kLpInfBound;
  if (nolb && noub) return 3;
  if (nolb) return 2;
  if (noub) return 0;
  if (repair) return (ub - x) > (x - lb) ? 0 : 2;
  return fabs(lb) > fabs(ub) ? 2 : 0;
}

}  // namespace

int factor_repair_singular(vrnenv* env, vrnlp* lp, const int32_t* rowcover,
                           const int32_t* colkeep, int repair) {
  vrnlpdata* d = lp->data;
  vrnspxsoln* sol = lp->sol;
  vrnspxwork* work = lp->work;
  const int32_t m = d->rows;
  const int32_t a = d->icols;       // first logical
  const int32_t e = d->slack_end;   // first artificial
  int32_t* head = sol->head;
  int32_t* stat = sol->stat;
  double* xb = spx_basic_values(sol);
  const int display = factor_param_int(env, 1019, 1);
  vrnchannel* warn = env != nullptr ? env->chan_warning : nullptr;
  lp_invalidate(env, lp, 58);
  int32_t* w = static_cast<int32_t*>(
      mem_malloc(env->allocator, sizeof(int32_t) * static_cast<size_t>(m > 0 ? m : 1)));
  if (w == nullptr) return 1001;
  uint64_t units = 2 * static_cast<uint64_t>(m);
  for (int32_t j = 0; j < m; ++j) {
    if (head[j] >= e) w[j] = d->slack_row[head[j] - a];
  }
  spx_drop_artificials(lp);
  const bool fixing = work != nullptr && work->repair_count > work->fix_threshold;
  char buf[64];
  int32_t i = 0;
  for (int32_t j = 0; j < m; ++j) {
    int32_t v = head[j];
    const double x = xb != nullptr ? xb[j] : 0.0;
    units += 16;
    if (colkeep[j] != 0) {
      if (v >= e) v = spx_add_artificial(lp, w[j]);
      if (v < 0) {
        mem_free_null(env->allocator, &w);
        return 1001;
      }
      head[i] = v;
      if (xb != nullptr) xb[i] = x;
      ++i;
      continue;
    }
    if (v < a) {
      if (fixing && lp->primal != nullptr) {
        if (v < d->cols) {
          if (work->flags != nullptr) work->flags[v] = kFlagFixed;
          if (display) {
            chan_printf(env, warn, "Variable '%.255s' fixed because of singularity.\n",
                        col_name(d, v, buf));
          }
        } else if (display) {
          const int32_t row = d->matcnt[v] > 0 ? d->matind[d->matbeg[v]] : 0;
          chan_printf(env, warn, "Variable 'range %.255s' caused singularity.\n",
                      row_name(d, row, buf));
        }
      }
      stat[v] = dropped_status(d->lb[v], d->ub[v], x, repair);
    } else if (v < e) {
      if (display) chan_printf(env, warn, "Slack removed by singularity.\n");
      stat[v] = 0;
    }
  }
  // Rows without a pivot: their slack, else a range variable, else an artificial.
  for (int32_t r = 0; r < m; ++r) w[r] = rowcover[r];
  for (int32_t v = a; v < e; ++v) {
    const int32_t r = d->slack_row[v - a];
    if (w[r] == 0) w[r] = ~v;
  }
  units += 2 * static_cast<uint64_t>(m) + 3 * static_cast<uint64_t>(e - a);
  int32_t unrejected = 0;
  for (int32_t k = 0; k < m; ++k) {
    if (w[k] == 1) continue;
    units += 16;
    if (fixing && lp->dual != nullptr && display) {
      chan_printf(env, warn, "Dual '%.255s' fixed because of singularity.\n", row_name(d, k, buf));
    }
    if (xb != nullptr) xb[i] = 0.0;
    int32_t v = -1;
    if (w[k] < 0) {
      v = ~w[k];
    } else {
      for (int32_t c = d->cols; c < a && v < 0; ++c) {
        units += 2;
        if (d->matcnt[c] > 0 && d->matind[d->matbeg[c]] == k) v = c;
      }
      for (int32_t c = a; c < d->nvars && v < 0; ++c) {
        units += 1;
        if (d->slack_row[c - a] == k) v = c;
      }
      if (v < 0) v = spx_add_artificial(lp, k);
      if (v < 0) {
        // No room for an artificial: the logical list is sized for one per row.
        mem_free_null(env->allocator, &w);
        return 1001;
      }
      if (v >= 0 && v < e && work != nullptr && work->flags_in_use && work->flags != nullptr &&
          work->flags[v] == kFlagRejected) {
        work->flags[v] = 0;
        ++unrejected;
      }
    }
    head[i] = v;
    stat[v] = 1;
    // The dual of the row is fixed: its position stays out of the leaving
    // rows until the end of the solve checks it.
    if (fixing && lp->dual != nullptr && lp->dual->posflag != nullptr) {
      lp->dual->posflag[i] = kFlagFixed;
    }
    ++i;
  }
  mem_free_null(env->allocator, &w);
  int rc = 0;
  if (sol->posmap != nullptr) rc = spx_build_bhead_posmap(env, lp);
  // Statuses and positions moved: the row-wise copy of the nonbasic part
  // and the dual pricing weights by position no longer fit.
  rowmat_invalidate(env, lp);
  spx_positions_invalidated(lp);
  ticks_charge(factor_clock(env), units);
  return rc;
}

}  // namespace varno
