// The primal form of sparse mode: entering columns priced once against the
// pass-start factor, sorted, and pivoted in order while their solved
// columns stay clear of every basis position the pass has changed (and,
// under the row-interaction test, of every row an earlier pivot's row of
// the inverse reaches), so the pass-start factor solves them exactly.
#include <math.h>
#include <string.h>

#include "factor/factor.h"
#include "params/limit.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/sort.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"
#include "simplex/pivot_internal.h"
#include "simplex/pivot_row.h"
#include "simplex/primal_loop.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_sparse.h"
#include "simplex/spx_state.h"

namespace {

constexpr int32_t kSparsePrimalMinCandidates = 200;
constexpr int64_t kSparsePrimalPivotsForAnotherPass = 2000;
constexpr int64_t kPivotsPerIteration = 8;
constexpr double kPivotTol = 1e-8;
constexpr double kShortStep = 1e-6;
constexpr double kCountFloor = 1e-4;

// Scratch of one pass, freed on every way out.
class PassScratchSparsePrimal {
 public:
  explicit PassScratchSparsePrimal(vrnenv* env) : env_(env) {}
  ~PassScratchSparsePrimal() {
    mem_free_null(env_->allocator, &block_);
    svec_free(env_, &rho);
  }
  PassScratchSparsePrimal(const PassScratchSparsePrimal&) = delete;
  PassScratchSparsePrimal& operator=(const PassScratchSparsePrimal&) = delete;

  int allocate(int32_t n, int32_t m) {
    uint64_t bytes = 0;
    if (!mem_size_add(&bytes, 5, sizeof(int32_t), n, sizeof(double), n, sizeof(int), n,
                      sizeof(int32_t), m, sizeof(uint8_t), m)) {
      return 1001;
    }
    block_ = static_cast<char*>(mem_malloc(env_->allocator, bytes));
    if (block_ == nullptr) return 1001;
    uint64_t at = 0;
    vars = reinterpret_cast<int32_t*>(block_);
    mem_size_add(&at, 1, sizeof(int32_t), n);
    keys = reinterpret_cast<double*>(block_ + at);
    mem_size_add(&at, 1, sizeof(double), n);
    order = reinterpret_cast<int*>(block_ + at);
    mem_size_add(&at, 1, sizeof(int), n);
    head0 = reinterpret_cast<int32_t*>(block_ + at);
    mem_size_add(&at, 1, sizeof(int32_t), m);
    row_mark = reinterpret_cast<uint8_t*>(block_ + at);
    memset(row_mark, 0, static_cast<size_t>(m));
    return svec_alloc(env_, &rho, m > 0 ? m : 1) != 0 ? 1001 : 0;
  }

  int32_t* vars = nullptr;    // candidates
  double* keys = nullptr;     // one per candidate, most attractive lowest
  int* order = nullptr;       // candidates sorted by key
  int32_t* head0 = nullptr;   // the basis header at the start of the pass
  uint8_t* row_mark = nullptr;
  vrnsvec rho{0, nullptr, nullptr};  // a row of the pass-start inverse

 private:
  vrnenv* env_;
  char* block_ = nullptr;
};

// The pricing weight of column j: the devex reference weight, or the
// steepest-edge weight of a column inside the reference framework.
double pricing_weight(const vrnprimalstate* ps, int32_t j) {
  if (ps->devex != nullptr && ps->devex->ref_weights != nullptr) return ps->devex->ref_weights[j];
  const vrnsteepedge* se = ps->steep;
  if (se != nullptr && se->ref_flags != nullptr && se->ref_flags[j] != 0) return se->norms[j];
  return 1.0;
}

void working_bounds(const vrnlp* lp, int32_t j, double* lo, double* up) {
  const vrnlpdata* d = lp->data;
  const vrnprimalstate* ps = lp->primal;
  if (j < d->icols) {
    *lo = ps->lb[j];
    *up = ps->ub[j];
  } else {
    *lo = 0.0;
    *up = j < d->slack_end ? kLpInfBound : 0.0;
  }
}

// The value nonbasic j holds before it enters.
double entering_value(const vrnlp* lp, int32_t j) {
  const vrnspxsoln* s = lp->sol;
  if (s->stat[j] == 3) {
    const int32_t slot = mapvec_find(&s->psb, j);
    return slot >= 0 ? s->psb.values[slot] : 0.0;
  }
  double lo = 0.0, up = 0.0;
  working_bounds(lp, j, &lo, &up);
  if (s->stat[j] == 2) return up < kLpInfBound ? up : 0.0;
  return lo > -kLpInfBound ? lo : 0.0;
}

class PrimalPass {
 public:
  PrimalPass(vrnenv* env, vrnlp* lp, vrntimer* timer)
      : env_(env),
        lp_(lp),
        timer_(timer),
        ps_(lp->primal),
        s_(lp->sol),
        w_(lp->work),
        d_(lp->data),
        ticks_(lp_ticks(env)),
        scratch_(env),
        mode_(env->params->p1054) {}

  int run(int* again) {
    *again = 0;
    if (int rc = scratch_.allocate(d_->slack_end, d_->rows)) return rc;
    if (int rc = pivot_enter_col_ready(env_, lp_)) return rc;
    const int32_t count = price();
    if (count < kSparsePrimalMinCandidates) {
      ticks_charge(ticks_, units_);
      return 0;
    }
    const bool complete = walk(count);
    ticks_charge(ticks_, units_);
    if (int rc = limit_check_ticks(env_)) return rc;
    *again = pivots_ >= kSparsePrimalPivotsForAnotherPass && complete ? 1 : 0;
    if (int rc = refresh()) return rc;
    report();
    return 0;
  }

  int64_t pivots() const { return pivots_; }

 private:
  // Multipliers from the basic costs, then every attractive nonbasic
  // column with its key; the candidates sorted, most attractive first.
  int32_t price() {
    factor_btran(lp_->factor, s_->pi, s_->cb, ticks_);
    const double tol = ps_->phase == 1 ? ps_->tol_p1_opt : ps_->tol_opt;
    const int32_t* flags = w_->flags != nullptr && w_->flags_in_use ? w_->flags : nullptr;
    int32_t count = 0;
    for (int32_t j = 0; j < d_->slack_end; ++j) {
      const int32_t st = s_->stat[j];
      if (st == 1 || (flags != nullptr && flags[j] != 0)) continue;
      spx_column_dj(lp_, j, &s_->dj[j], s_->pi, ticks_);
      const double dj = s_->dj[j];
      if (st == 3 ? !(fabs(dj) > tol) : !(dj < -tol)) continue;
      int direction = 'I';
      double signed_dj = 0.0;
      spx_primal_entering_dj(lp_, j, &direction, &signed_dj);
      const double entries = j < d_->icols ? d_->matcnt[j] : 1.0;
      scratch_.vars[count] = j;
      scratch_.keys[count] = signed_dj / ((entries + kCountFloor) * pricing_weight(ps_, j));
      scratch_.order[count] = count;
      ++count;
    }
    units_ += 2 * static_cast<uint64_t>(d_->slack_end);
    if (count >= kSparsePrimalMinCandidates)
      sort_idx_by_dbl_asc(count, scratch_.keys, scratch_.order, ticks_);
    return count;
  }

  // True when every candidate was examined.
  bool walk(int32_t count) {
    memcpy(scratch_.head0, s_->head, sizeof(int32_t) * static_cast<size_t>(d_->rows));
    units_ += static_cast<uint64_t>(d_->rows);
    int64_t polled = s_->counters[VRN_SOLCNT_SIMPLEX];
    for (int32_t k = 0; k < count; ++k) {
      if (spx_sparse_poll(env_, lp_, polled) != 0) return false;
      polled = s_->counters[VRN_SOLCNT_SIMPLEX];
      if (ps_->phase == 2 && w_->obj_limit > s_->objective * d_->objsen) return false;
      try_candidate(scratch_.vars[scratch_.order[k]]);
    }
    return true;
  }

  bool touches_marked_row(const vrnworkcol& col) {
    units_ += static_cast<uint64_t>(col.count);
    for (int32_t p = 0; p < col.count; ++p) {
      if (scratch_.row_mark[col.rows[p]] != 0) return true;
    }
    return false;
  }

  // A position changed in this pass: the pass-start factor no longer
  // solves a column that reaches it.
  bool touches_changed_position(const vrnidxvec* column) {
    units_ += static_cast<uint64_t>(column->count);
    for (int32_t p = 0; p < column->count; ++p) {
      const int32_t i = column->indices[p];
      if (column->values[i] != 0.0 && s_->head[i] != scratch_.head0[i]) return true;
    }
    return false;
  }

  void try_candidate(int32_t j) {
    units_ += 4;
    vrnworkcol wc;
    lp_get_work_column(lp_, j, &wc);
    if (mode_ > 1 && touches_marked_row(wc)) return;
    int direction = 'I';
    double dj = 0.0;
    double range = 0.0;
    spx_primal_entering_dj(lp_, j, &direction, &dj);
    spx_primal_entering_range(lp_, j, direction, &range);
    vrnidxvec* column = &w_->enter_col;
    const vrnsvec in{wc.count, const_cast<int32_t*>(wc.rows), const_cast<double*>(wc.values)};
    factor_ftran_spike(lp_->factor, column, &in, ticks_);
    if (touches_changed_position(column)) return;
    vrnratiotest* ws = ps_->ratio;
    ws->feas_tol = ps_->tol_feas_sec2;
    ws->pivot_tol = kPivotTol;
    ws->forced = 0;
    const int rc = ps_->phase == 1
                       ? primal_ratio_test_breakpoints(env_, ws, lp_, direction, column, j, dj, range)
                       : primal_ratio_test(env_, ws, lp_, direction, column, j, dj, range);
    if (rc != 0) return;
    const int32_t r = ws->result_index;
    if (r >= 0) {
      factor_btran_pivot_row(lp_->factor, &scratch_.rho, r, ticks_);
      w_->last_pos = r;
      w_->last_enter = j;
      int check = 0;
      const double alpha = column->values[r];
      factor_check_pivot(lp_, 0, &check, ticks_, fabs(alpha));
      if (check != 0 || !(fabs(alpha) >= kPivotTol)) return;
    }
    double theta = ws->step;
    if (mode_ == 3 && !(fabs(theta) >= kShortStep)) return;
    if (direction == 'D') theta = -theta;
    pivot(j, r, theta, column);
  }

  void pivot(int32_t j, int32_t r, double theta, const vrnidxvec* column) {
    const vrnratiotest* ws = ps_->ratio;
    for (int32_t p = 0; p < column->count; ++p) {
      const int32_t i = column->indices[p];
      s_->xb[i] -= theta * column->values[i];
    }
    units_ += static_cast<uint64_t>(column->count);
    int32_t leaving = -1;
    if (r < 0) {
      s_->stat[j] = ws->leave_status;
    } else {
      const double value = entering_value(lp_, j);
      leaving = s_->head[r];
      if (s_->posmap != nullptr) {
        s_->posmap[leaving] = -1;
        s_->posmap[j] = r;
      }
      s_->stat[leaving] = ws->leave_status;
      s_->stat[j] = 1;
      s_->head[r] = j;
      s_->xb[r] = theta + value;
      working_bounds(lp_, j, &s_->lbb[r], &s_->ubb[r]);
      if (ps_->phase == 1) spx_primal_set_phase1_box(lp_, r);
      if (mode_ > 1) {
        for (int32_t p = 0; p < scratch_.rho.length; ++p) {
          scratch_.row_mark[scratch_.rho.indices[p]] = 1;
        }
        units_ += static_cast<uint64_t>(scratch_.rho.length);
      }
    }
    const double sense = ps_->phase == 2 ? d_->objsen : 1.0;
    s_->objective += sense * ws->obj_change;
    if (pivots_ % kPivotsPerIteration == 0) count_iteration(j, leaving);
    ++pivots_;
  }

  void count_iteration(int32_t j, int32_t leaving) {
    ++s_->counters[VRN_SOLCNT_SIMPLEX];
    if (ps_->phase == 1) ++s_->counters[VRN_SOLCNT_PHASE1];
    w_->last_enter = j;
    w_->last_leave = leaving;
    const int display = env_->params->simdisplay;
    if (display == 2) {
      spx_primal_log_detail(env_, lp_);
    } else if (display == 1 && s_->counters[VRN_SOLCNT_SIMPLEX] == 1) {
      spx_primal_log_line(env_, lp_);
    }
  }

  // The pass-end factor and the data derived from it.
  int refresh() {
    mapvec_keep_status(&s_->psb, s_->stat, ticks_);
    if (int rc = spx_refactor_primal(env_, lp_)) return rc;
    spx_compute_xb_rhs(lp_, w_->vec, ticks_);
    factor_ftran(lp_->factor, s_->xb, w_->vec, ticks_);
    if (ps_->phase == 1) {
      s_->objective = spx_primal_infeas_sum(lp_, 1, 1, ticks_);
      if (100 * ps_->tol_feas > s_->objective) {
        spx_primal_set_phase(ps_->tol_feas, lp_, 0, ticks_);
      } else {
        for (int32_t i = 0; i < d_->rows; ++i) spx_primal_set_phase1_box(lp_, i);
        ticks_charge(ticks_, static_cast<uint64_t>(d_->rows));
      }
    } else {
      spx_load_cb_primal(lp_, ticks_);
      ps_->refresh_mark = kSpxRefreshMark;
      s_->objective = spx_primal_infeas_sum(lp_, 1, 2, ticks_);
    }
    spx_primal_reset_signed_costs(lp_, ticks_);
    return 0;
  }

  void report() {
    const int display = env_->params->simdisplay;
    if (display == 1) spx_primal_log_line(env_, lp_);
    if (display != 0 && timer_ != nullptr && timer_ticks_due(env_, timer_, -1)) {
      timer_print(env_, env_->chan_results, "Elapsed time = ", timer_,
                  s_->counters[VRN_SOLCNT_SIMPLEX], "iterations");
    }
  }

  vrnenv* env_;
  vrnlp* lp_;
  vrntimer* timer_;
  vrnprimalstate* ps_;
  vrnspxsoln* s_;
  vrnspxwork* w_;
  const vrnlpdata* d_;
  detclock* ticks_;
  PassScratchSparsePrimal scratch_;
  int32_t mode_;
  int64_t pivots_ = 0;
  uint64_t units_ = 0;
};

}  // namespace

int spx_primal_sparse_pass(vrnenv* env, vrnlp* lp, vrntimer* timer, int* again) {
  return PrimalPass(env, lp, timer).run(again);
}
