// Dual pricing weights computed for the current basis: from the norms a
// start stored, as unit weights, in closed form for an all-slack basis and
// for rows of the basis that meet a single basic column (w = 1/a^2), and
// otherwise by one backward solve per position. Full norms (kind 3) add
// 1 + ||rho_k N||^2 through the row-wise copy.
#include <math.h>
#include <string.h>

#include "factor/factor.h"
#include "params/params.h"
#include "params/term.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/dual_price.h"
#include "simplex/simplex.h"

namespace {

constexpr double kZeroNorm = 1e-13;

void say(vrnenv* env, const char* text) {
  if (env->params->simdisplay == 0) return;
  ticks_suspend(env);
  chan_printf(env, env->chan_results, "%s", text);
  chan_flush(env->chan_results);
  ticks_resume(env);
}

bool steepest_kind(int kind) { return kind == 0 || kind == 2 || kind == 4 || kind == 5; }

// Sum of squares of the nonbasic entries of row i in the row-wise copy
// (the full form lists basic variables too).
double row_nonbasic_sumsq(const vrnlp* lp, int32_t i, detclock* ticks) {
  const vrnrowmat* rm = lp->rowmat;
  const int32_t* stat = lp->sol->stat;
  double sum = 0.0;
  for (int64_t p = rm->start[i]; p < rm->end[i]; ++p) {
    if (rm->sections > 0 && stat[rm->index[p]] == 1) continue;
    sum += rm->value[p] * rm->value[p];
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(rm->end[i] - rm->start[i]));
  return sum;
}

// ||rho_k||^2 + 1 + ||rho_k N||^2 with the pivot-row work vector.
double full_norm(vrnlp* lp, int32_t k, detclock* ticks) {
  vrndualstate* ds = lp->dual;
  factor_btran_unit(lp->factor, &ds->rho, k, ticks);
  double w = svec_sumsq(&ds->rho, ticks) + 1.0;
  idxvec_clear(&ds->pivot_row, ticks);
  spx_compute_pivot_row(&ds->pivot_row, &ds->rho, lp->rowmat, lp->sol->stat, nullptr, ticks);
  w += idxvec_sumsq(&ds->pivot_row, ticks);
  return w == 0.0 ? kZeroNorm : w;
}

double norm_by_kind(vrnlp* lp, int kind, int32_t k, detclock* ticks) {
  if (kind == 3) return full_norm(lp, k, ticks);
  return dual_norm_of_row(lp->factor, k, &lp->dual->rho, ticks);
}

// Rows that meet exactly one basic column: count, the last position met
// and the coefficient there (a logical is one entry of its row). 5 units
// per entry.
struct Singletons {
  int32_t* count = nullptr;
  int32_t* last = nullptr;
  double* value = nullptr;
  vrnenv* env;
  explicit Singletons(vrnenv* e) : env(e) {}
  ~Singletons() {
    mem_free_null(env->allocator, &count);
    mem_free_null(env->allocator, &last);
    mem_free_null(env->allocator, &value);
  }
  bool build(const vrnlp* lp, detclock* ticks) {
    const int32_t m = lp->data->rows;
    const size_t rows = static_cast<size_t>(m > 0 ? m : 1);
    count = static_cast<int32_t*>(mem_calloc(env->allocator, rows, sizeof(int32_t)));
    last = static_cast<int32_t*>(mem_calloc(env->allocator, rows, sizeof(int32_t)));
    value = static_cast<double*>(mem_calloc(env->allocator, rows, sizeof(double)));
    if (count == nullptr || last == nullptr || value == nullptr) return false;
    uint64_t entries = 0;
    for (int32_t j = 0; j < m; ++j) {
      vrnworkcol col;
      lp_get_work_column(lp, lp->sol->head[j], &col);
      for (int32_t e = 0; e < col.count; ++e) {
        const int32_t i = col.rows[e];
        ++count[i];
        last[i] = j;
        value[i] = col.values[e];
      }
      entries += static_cast<uint64_t>(col.count);
    }
    ticks_charge(ticks, 5 * entries);
    return true;
  }
};

// Positions whose weight is below limit get the kind's norm, polling the
// termination check after each when asked; the code that stopped it, or 0.
int compute_below(vrnenv* env, vrnlp* lp, int kind, double* w, double limit, bool poll,
                  int64_t* computed, detclock* ticks) {
  const int32_t m = lp->data->rows;
  for (int32_t k = 0; k < m; ++k) {
    if (!(w[k] < limit)) continue;
    w[k] = norm_by_kind(lp, kind, k, ticks);
    if (computed != nullptr) ++*computed;
    if (poll) {
      if (int code = term_check(env)) return code;
    }
  }
  return 0;
}

int steepest_init(vrnenv* env, vrnlp* lp, vrndualsteep* rec, detclock* ticks) {
  if (lp->dual->cleanup == 0) say(env, "Initializing dual steep norms . . .\n");
  const int32_t m = rec->rows;
  for (int32_t k = 0; k < m; ++k) rec->weights[k] = -1.0;
  Singletons one(env);
  if (one.build(lp, ticks)) {
    for (int32_t i = 0; i < m; ++i) {
      if (one.count[i] == 1) rec->weights[one.last[i]] = 1.0 / (one.value[i] * one.value[i]);
    }
    ticks_charge(ticks, static_cast<uint64_t>(m));
  }
  return compute_below(env, lp, rec->kind, rec->weights, 0.0, true, nullptr, ticks);
}

// The stored norms of a start, matched to the basic variables by column or
// by row; positions without one are computed.
int from_start(vrnenv* env, vrnlp* lp, vrndualsteep* rec, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const vrnstart* st = lp->start;
  if (env->params->simdisplay != 0 && lp->sol->counters[VRN_SOLCNT_SIMPLEX] == 0) {
    say(env, "Reinitializing dual norms . . .\n");
  }
  const size_t cols = static_cast<size_t>(d->cols > 0 ? d->cols : 1);
  const size_t rows = static_cast<size_t>(d->rows > 0 ? d->rows : 1);
  double* by_col = static_cast<double*>(mem_calloc(env->allocator, cols, sizeof(double)));
  double* by_row = static_cast<double*>(mem_calloc(env->allocator, rows, sizeof(double)));
  if (by_col == nullptr || by_row == nullptr) {
    mem_free_null(env->allocator, &by_col);
    mem_free_null(env->allocator, &by_row);
    return 1001;
  }
  for (int32_t k = 0; k < st->ndnorm; ++k) {
    const int32_t id = st->dnorm_head[k];
    if (id >= 0 && id < d->cols) by_col[id] = st->dnorm[k];
    if (id < 0 && ~id < d->rows) by_row[~id] = st->dnorm[k];
  }
  const int32_t m = d->rows;
  for (int32_t k = 0; k < m; ++k) {
    const int32_t j = lp->sol->head[k];
    double* slot;
    if (j < d->cols) {
      slot = &by_col[j];
    } else {
      vrnworkcol col;
      lp_get_work_column(lp, j, &col);
      slot = col.count > 0 ? &by_row[col.rows[0]] : nullptr;
    }
    rec->weights[k] = slot != nullptr ? *slot : 0.0;
    if (slot != nullptr) *slot = 0.0;
  }
  mem_free_null(env->allocator, &by_col);
  mem_free_null(env->allocator, &by_row);
  ticks_charge(ticks, 3 * static_cast<uint64_t>(m) + 2 * static_cast<uint64_t>(st->ndnorm));
  int64_t computed = 0;
  if (rec->kind != 1 && rec->kind != 6) {
    compute_below(env, lp, rec->kind, rec->weights, 1e-10, false, &computed, ticks);
  }
  if (computed > 0 && env->params->simdisplay != 0) {
    ticks_suspend(env);
    chan_printf(env, env->chan_results, "Computed %lld new norms.\n",
                static_cast<long long>(computed));
    chan_flush(env->chan_results);
    ticks_resume(env);
  }
  return 0;
}

}  // namespace

double dual_norm_of_row(vrnfactor* f, int32_t k, vrnsvec* rho, detclock* ticks) {
  factor_btran_unit(f, rho, k, ticks);
  const double w = svec_sumsq(rho, ticks);
  return w == 0.0 ? kZeroNorm : w;
}

void dual_norms_init(vrnenv* env, vrnlp* lp, int* status, int use_stored) {
  if (status != nullptr) *status = 0;
  vrndualstate* ds = lp->dual;
  vrndualsteep* rec = ds != nullptr ? ds->steep : nullptr;
  if (rec == nullptr || rec->valid) return;
  detclock* ticks = lp_ticks(env);
  const vrnlpdata* d = lp->data;
  const int32_t m = rec->rows;
  const int kind = rec->kind;
  int code = 0;
  const vrnstart* st = lp->start;
  if (use_stored != 0 && st != nullptr && st->ndnorm > 0 && st->dnorm != nullptr &&
      st->dnorm_head != nullptr) {
    code = from_start(env, lp, rec, ticks);
  } else if (kind == 4 || ((kind == 0 || kind == 5) && ds->norm_reinit == 1)) {
    for (int32_t k = 0; k < m; ++k) rec->weights[k] = 1.0;
    ticks_charge(ticks, static_cast<uint64_t>(m));
  } else {
    bool structural = false;
    for (int32_t k = 0; k < m && !structural; ++k) structural = lp->sol->head[k] < d->icols;
    ticks_charge(ticks, static_cast<uint64_t>(m));
    if (kind == 3 && structural) {
      int stop = 0;
      dual_norms_init_full(env, lp, rec->weights, &stop);
      code = stop;
    } else if (kind == 3) {
      for (int32_t k = 0; k < m; ++k) {
        vrnworkcol col;
        lp_get_work_column(lp, lp->sol->head[k], &col);
        rec->weights[k] = 2.0 + row_nonbasic_sumsq(lp, col.rows[0], ticks);
      }
    } else if (structural) {
      code = steepest_init(env, lp, rec, ticks);
    } else {
      for (int32_t k = 0; k < m; ++k) rec->weights[k] = 1.0;
      ticks_charge(ticks, static_cast<uint64_t>(m));
    }
  }
  if (code == 0) rec->valid = 1;
  if (status != nullptr) *status = code;
}

void dual_norms_init_full(vrnenv* env, vrnlp* lp, double* weights, int* status) {
  detclock* ticks = lp_ticks(env);
  say(env, "Initializing dual full norms . . .\n");
  const int32_t m = lp->data->rows;
  memset(weights, 0, sizeof(double) * static_cast<size_t>(m > 0 ? m : 0));
  Singletons one(env);
  if (one.build(lp, ticks)) {
    for (int32_t i = 0; i < m; ++i) {
      if (one.count[i] != 1) continue;
      const double a = one.value[i];
      weights[one.last[i]] = (1.0 + row_nonbasic_sumsq(lp, i, ticks)) / (a * a) + 1.0;
    }
  }
  const int code = compute_below(env, lp, 3, weights, 1.0, status != nullptr, nullptr, ticks);
  if (status != nullptr) *status = code;
  idxvec_clear(&lp->dual->pivot_row, ticks);
}

void dual_norms_refresh_rows(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* positions) {
  vrndualsteep* rec = lp->dual != nullptr ? lp->dual->steep : nullptr;
  if (rec == nullptr || !rec->valid) return;
  detclock* ticks = lp_ticks(env);
  const double fill = rec->kind == 1 || rec->kind == 4 || rec->kind == 5 ? 1.0 : 0.0;
  for (int32_t k = 0; k < count; ++k) rec->weights[positions[k]] = fill;
  ticks_charge(ticks, static_cast<uint64_t>(rec->rows) + 2 * static_cast<uint64_t>(count));
  const int kind = lp->dual->pricing;
  if (steepest_kind(kind) || kind == 3) {
    compute_below(env, lp, kind, rec->weights, 1e-10, false, nullptr, ticks);
  }
}
