// Fixed columns and bound contradictions. A matrix-stored column whose
// bounds lie within 1e-10 is taken out of the working problem for the run:
// bounds [0, 0], its value (the lower bound) moved into the right-hand side
// and the objective constant, so that the simplex never prices or pivots on
// it; the list is kept after the restore, so the next removal reapplies it
// without collecting it again. Bounds further apart the wrong way than the
// feasibility tolerance make the problem infeasible (9022).
#include <string.h>

#include "params/params.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/mem.h"
#include "runtime/text.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"

namespace {

constexpr double kSpxFixedFixedGap = 1e-10;
constexpr int32_t kListSlack = 100;     // extra list room, so small changes reuse it
constexpr int32_t kReuseWindow = 200;   // a list this much larger is still reused

bool node_problem(const vrnlp* lp) { return lp->type == 4 || lp->type == 9 || lp->type == 12; }

// "Warning:  Bounds on '%s' contradictory.\n" naming the column, or the row
// of a range column.
void warn_contradiction(vrnenv* env, const vrnlp* lp, int32_t j) {
  const vrnlpdata* d = lp->data;
  char buffer[32];
  const char* name;
  if (j < d->cols) {
    name = names_col_or_default(names_array(d->colnames), d->cols, j, buffer);
  } else {
    const int32_t row = d->matind[d->matbeg[j]];
    name = names_row_or_default(names_array(d->rownames), d->rows, row, buffer);
  }
  chan_printf(env, env->chan_warning, "Warning:  Bounds on '%s' contradictory.\n", name);
}

void release_list(vrnenv* env, vrnspxwork* w) {
  vrnallocator* a = env->allocator;
  mem_free_null(a, &w->fixed_ind);
  mem_free_null(a, &w->fixed_lb);
  mem_free_null(a, &w->fixed_ub);
  mem_free_null(a, &w->fixed_rhs);
  w->fixed_cap = 0;
  w->fixed_cnt = 0;
}

int alloc_list(vrnenv* env, vrnspxwork* w, int32_t fixed, int32_t rows) {
  release_list(env, w);
  const int32_t cap = fixed > INT32_MAX - kListSlack ? fixed : fixed + kListSlack;
  vrnallocator* a = env->allocator;
  const size_t n = static_cast<size_t>(cap);
  w->fixed_ind = static_cast<int32_t*>(mem_malloc(a, sizeof(int32_t) * n));
  w->fixed_lb = static_cast<double*>(mem_malloc(a, sizeof(double) * n));
  w->fixed_ub = static_cast<double*>(mem_malloc(a, sizeof(double) * n));
  w->fixed_rhs = static_cast<double*>(mem_malloc(a, sizeof(double) * (rows > 0 ? rows : 1)));
  if (w->fixed_ind == nullptr || w->fixed_lb == nullptr || w->fixed_ub == nullptr ||
      w->fixed_rhs == nullptr) {
    release_list(env, w);
    return 1001;
  }
  w->fixed_cap = cap;
  return 0;
}

void copy_obj_const_to_dual(vrnlp* lp) {
  if (lp->dual != nullptr) lp->dual->obj_const = lp->work->obj_const;
}

}  // namespace

int lp_check_bound_contradictions(vrnenv* env, vrnlp* lp, int32_t* flags) {
  vrnspxwork* w = lp->work;
  if (w->flags_in_use) return 0;
  const vrnlpdata* d = lp->data;
  const int32_t nr = d->icols;
  const int32_t ns = d->slack_end;
  if (ns > 0) memset(flags, 0, sizeof(int32_t) * static_cast<size_t>(ns));
  const double eprhs = env->params->eprhs;
  int status = 0;
  int32_t free_cols = 0;
  int32_t fixed = 0;
  for (int32_t j = 0; j < nr; ++j) {
    const double l = d->lb[j];
    const double u = d->ub[j];
    if (l <= -kLpInfBound && u >= kLpInfBound) {
      ++free_cols;
    } else if (u < kLpInfBound && u - l < kSpxFixedFixedGap) {
      if (u - l < -eprhs) {
        if (status == 0 && !node_problem(lp)) warn_contradiction(env, lp, j);
        status = 9022;
      } else {
        flags[j] = 2;
        ++fixed;
      }
    }
  }
  int64_t nz = ns - nr;
  for (int32_t j = 0; j < nr; ++j) {
    if (flags[j] != 2) nz += d->matcnt[j];
  }
  w->unfixed_nz = nz;
  w->free_cols = free_cols;
  w->removed_fixed = fixed;
  w->flags_in_use = 1;
  w->fixed_removed = 0;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(ns / 2) + 4 * static_cast<uint64_t>(nr));
  return status;
}

int spx_remove_fixed_columns(vrnenv* env, vrnlp* lp, double* lower, double* upper, double* rhs,
                             double constant) {
  vrnspxwork* w = lp->work;
  const vrnlpdata* d = lp->data;
  w->obj_const = constant;
  const int32_t fixed = w->removed_fixed;
  if (fixed == 0) {
    w->fixed_removed = 1;
    copy_obj_const_to_dual(lp);
    return 0;
  }
  uint64_t units = 0;
  const bool reuse = w->fixed_cap >= fixed && fixed >= w->fixed_cap - kReuseWindow &&
                     w->fixed_ind != nullptr && w->fixed_rhs != nullptr;
  if (!reuse) {
    w->fixed_removed = 0;
    if (alloc_list(env, w, fixed, d->rows) != 0) return 1001;
  }
  if (!w->fixed_removed) {
    int32_t k = 0;
    for (int32_t j = 0; j < d->icols && k < w->fixed_cap; ++j) {
      if (w->flags[j] != 2) continue;
      w->fixed_ind[k] = j;
      w->fixed_lb[k] = lower[j];
      w->fixed_ub[k] = upper[j];
      lower[j] = upper[j] = 0.0;
      ++k;
    }
    w->fixed_cnt = k;
    units += 2 * static_cast<uint64_t>(d->icols);
  }
  if (d->rows > 0) memcpy(w->fixed_rhs, rhs, sizeof(double) * static_cast<size_t>(d->rows));
  units += 2 * static_cast<uint64_t>(d->rows);
  double sum = 0.0;
  for (int32_t k = 0; k < w->fixed_cnt; ++k) {
    const int32_t j = w->fixed_ind[k];
    const double v = w->fixed_lb[k];
    lower[j] = upper[j] = 0.0;
    if (v != 0.0) {
      const int64_t begin = d->matbeg[j];
      const int64_t end = begin + d->matcnt[j];
      for (int64_t e = begin; e < end; ++e) rhs[d->matind[e]] -= v * d->matval[e];
      units += 3 * static_cast<uint64_t>(end - begin);
    }
    sum += d->obj[j] * v;
  }
  units += 8 * static_cast<uint64_t>(w->fixed_cnt);
  w->obj_const += sum;
  w->fixed_removed = 1;
  copy_obj_const_to_dual(lp);
  ticks_charge(lp_ticks(env), units);
  return 0;
}

void spx_restore_fixed_columns(vrnlp* lp, int mode, detclock* ticks) {
  vrnspxwork* w = lp->work;
  vrnspxsoln* s = lp->sol;
  if (w == nullptr || s == nullptr || w->removed_fixed == 0 || w->fixed_ind == nullptr ||
      w->fixed_rhs == nullptr || !w->fixed_removed) {
    return;
  }
  vrnlpdata* d = lp->data;
  const int32_t n = w->fixed_cnt;
  for (int32_t k = 0; k < n; ++k) {
    d->lb[w->fixed_ind[k]] = w->fixed_lb[k];
    d->ub[w->fixed_ind[k]] = w->fixed_ub[k];
  }
  if (d->rows > 0) memcpy(d->rhs, w->fixed_rhs, sizeof(double) * static_cast<size_t>(d->rows));
  uint64_t units = 5 * static_cast<uint64_t>(n) + 2 * static_cast<uint64_t>(d->rows);
  const int status = lp->status;
  bool correct = mode <= 0 || status == 1 || status == 5 ||
                 (status == 3 && s->kind == VRN_SOL_DUAL && mode < 3);
  correct = correct && (s->dual_feasible == 1 || s->kind != VRN_SOL_DUAL);
  if (correct && s->head != nullptr && s->xb != nullptr && s->stat != nullptr) {
    bool any_basic = false;
    for (int32_t k = 0; k < n && !any_basic; ++k) any_basic = s->stat[w->fixed_ind[k]] == 1;
    units += 2 * static_cast<uint64_t>(n);
    if (any_basic || 2 * int64_t{w->removed_fixed} >= d->rows) {
      for (int32_t i = 0; i < d->rows; ++i) {
        const int32_t j = s->head[i];
        if (j < d->icols && w->flags[j] == 2) s->xb[i] += d->lb[j];
      }
      units += 3 * static_cast<uint64_t>(d->rows);
    }
  }
  w->obj_const = d->objoffset;
  ticks_charge(ticks, units);
}
