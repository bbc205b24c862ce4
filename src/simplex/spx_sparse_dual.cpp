// The dual form of the sparse-mode passes: leaving rows. A pass prices every
// infeasible basis position once, sorts them, and pivots through the list
// with the pass-start factor. A position that an entering column touches is
// marked and never taken again in the pass: the row of the basis inverse of
// an unmarked position is then the same for the pass-start and the current
// basis, so the ratio test, the pivot element and the reduced-cost update
// stay exact, and the basic values only go wrong at marked positions.
#include <math.h>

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
#include "simplex/dual_loop.h"
#include "simplex/dual_loop_internal.h"
#include "simplex/dual_price.h"
#include "simplex/dynrows.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_driver.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_sparse.h"

namespace {

constexpr int32_t kMinCandidates = 200;
constexpr int64_t kPivotsForAnotherPass = 2000;
constexpr int64_t kPivotsPerCount = 8;
constexpr double kPassPivotTol = 1e-8;
constexpr double kWrongWayStep = -1e-10;
constexpr int64_t kRowsPerColumnLength = 500;

int64_t iterations_sparse_dual(const vrnlp* lp) { return lp->sol->counters[VRN_SOLCNT_SIMPLEX]; }

// The infeasibility of the basic variable at position r in the phase.
double position_infeasibility(const vrnlp* lp, int32_t r, int phase) {
  return -dual_price_infeas(lp, r, phase);
}

// Scratch of one pass: the candidates with their keys, and a mark per basis
// position. One block.
struct PassScratch {
  int32_t* list = nullptr;
  double* keys = nullptr;
  int32_t* mark = nullptr;
  void* block = nullptr;
};

int scratch_alloc(vrnenv* env, int32_t m, PassScratch* sc) {
  const size_t n = static_cast<size_t>(m > 0 ? m : 1);
  sc->block = mem_calloc(env->allocator, n, sizeof(double) + 2 * sizeof(int32_t));
  if (sc->block == nullptr) return 1001;
  sc->keys = static_cast<double*>(sc->block);
  sc->list = reinterpret_cast<int32_t*>(sc->keys + n);
  sc->mark = sc->list + n;
  return 0;
}

// Candidates with their keys: the infeasibility times the entry count of
// the basic variable's column (short columns make independent pivots), or
// its square over the row's dual weight when the weights belong to this
// basis.
int32_t collect_candidates(vrnlp* lp, double tol, PassScratch* sc, detclock* ticks) {
  const vrnspxsoln* s = lp->sol;
  const vrndualstate* ds = lp->dual;
  const int32_t m = lp->data->rows;
  const vrndualsteep* steep = ds->steep;
  const bool weighted = steep != nullptr && steep->valid != 0 && steep->weights != nullptr &&
                        steep->weights[0] >= 0.0;
  int32_t count = 0;
  for (int32_t r = 0; r < m; ++r) {
    const double f = position_infeasibility(lp, r, ds->phase);
    if (!(f > tol)) continue;
    vrnworkcol col;
    const double entries = lp_get_work_column(lp, s->head[r], &col);
    double key = entries * f;
    if (weighted && steep->weights[r] > 0.0) key = entries * f * f / steep->weights[r];
    sc->keys[r] = key;
    sc->list[count++] = r;
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(m));
  sort_idx_by_dbl_asc(count, sc->keys, sc->list, ticks);
  return count;
}

enum class DualPassOutcome { kSkipped, kPivoted, kFailed };

// One candidate position r: the row of the inverse, the ratio test of the
// phase, the entering column and its pivot check, then the basis change
// with the pass-start factor. *rc holds an error.
DualPassOutcome try_position(vrnenv* env, vrnlp* lp, int32_t r, PassScratch* sc, int* rc) {
  detclock* ticks = lp_ticks(env);
  vrndualstate* ds = lp->dual;
  vrnspxwork* w = lp->work;
  vrnspxsoln* s = lp->sol;
  vrnratiotest* ws = ds->ratio;
  int dir = kDualIncrease;
  double infeas = 0.0;
  spx_dual_leaving_infeas(lp, r, &dir, &infeas);
  double bound = 0.0;
  const int side = spx_dual_superbasic_side(lp, r, dir, &bound);

  factor_btran_pivot_row(lp->factor, &ds->rho, r, ticks);
  idxvec_clear(&ds->pivot_row, ticks);
  ws->pivot_tol = kPassPivotTol;
  ws->feas_tol = ds->p1_threshold;
  ws->forced = 0;
  int test;
  if (ds->phase == 1) {
    test = dual_ratio_test_phase1(env, ws, lp, dir, &ds->rho, &ds->pivot_row, bound, infeas);
  } else {
    int64_t row_work = 0;
    test = dual_ratio_test(env, ws, lp, dir, &ds->rho, &ds->pivot_row, bound, infeas, &row_work);
  }
  if (test != 0 || ws->step * ws->max_abs < kWrongWayStep) return DualPassOutcome::kSkipped;
  // Without an entering variable the row only frees a dual superbasic's
  // bound, and those positions are never candidates here.
  const int32_t q = ws->result_index;
  if (q < 0) return DualPassOutcome::kSkipped;

  if ((*rc = dual_enter_col_ready(env, lp)) != 0) return DualPassOutcome::kFailed;
  vrnidxvec* column = &w->enter_col;
  vrnworkcol col;
  lp_get_work_column(lp, q, &col);
  vrnsvec in{col.count, const_cast<int32_t*>(col.rows), const_cast<double*>(col.values)};
  if ((*rc = spx_ftran_spike(lp, column, &in, ticks)) != 0) return DualPassOutcome::kFailed;
  const double alpha = column->values[r];
  const int32_t kept[3] = {w->last_pos, w->last_enter, w->last_leave};
  w->last_pos = r;
  w->last_enter = q;
  w->last_leave = s->head[r];
  int check = 0;
  factor_check_pivot(lp, 1, &check, ticks, fabs(alpha));
  if (check != 0 || !(fabs(alpha) >= kPassPivotTol)) {
    w->last_pos = kept[0];
    w->last_enter = kept[1];
    w->last_leave = kept[2];
    return DualPassOutcome::kSkipped;
  }
  for (int32_t k = 0; k < column->count; ++k) {
    const int32_t p = column->indices[k];
    if (column->values[p] != 0.0) sc->mark[p] = 1;
  }
  sc->mark[r] = 1;
  ticks_charge(ticks, static_cast<uint64_t>(column->count));

  vrnsvec* flips = nullptr;
  svec_clear(&ds->flips);
  if (ds->phase == 2 && ws->flip_allowed != 0) {
    ds->flips.length = ratio_ws_copy_flips(ws, ds->flips.indices);
    flips = &ds->flips;
  }
  double obj_change = ws->obj_change;
  *rc = spx_change_basis_frozen(env, lp, r, side, q, flips, &obj_change, column, &ds->rho,
                                &ds->pivot_row);
  return *rc == 0 ? DualPassOutcome::kPivoted : DualPassOutcome::kFailed;
}

// Every eighth pivot of a pass counts as an iteration (the first, ninth,
// ...), with its log line; the other pivots leave the work record's last
// pivot as the counted one named it.
void count_pivot(vrnenv* env, vrnlp* lp, int64_t pivots, const int32_t last[3]) {
  vrnspxsoln* s = lp->sol;
  vrnspxwork* w = lp->work;
  if (pivots % kPivotsPerCount != 0) {
    w->last_pos = last[0];
    w->last_enter = last[1];
    w->last_leave = last[2];
    return;
  }
  ++s->counters[VRN_SOLCNT_SIMPLEX];
  if (lp->dual->phase == 1) ++s->counters[VRN_SOLCNT_PHASE1];
  const int display = env->params->simdisplay;
  if (display >= 2) {
    spx_dual_log_detail(env, lp);
  } else if (display == 1 && iterations_sparse_dual(lp) == 1) {
    spx_dual_log_short(env, lp);
  }
}

// After the walk: one refactorisation and fresh basic data for the phase.
int close_pass(vrnenv* env, vrnlp* lp) {
  detclock* ticks = lp_ticks(env);
  vrndualstate* ds = lp->dual;
  vrnspxsoln* s = lp->sol;
  vrnspxwork* w = lp->work;
  const vrnlpdata* d = lp->data;
  mapvec_keep_status(&s->psb, s->stat, ticks);
  spx_dual_reset_ratio_keys(lp, ticks);
  spx_load_cb_dual(lp, d->lb, d->ub, ticks);
  if (int rc = spx_refactor_dual(env, lp)) return rc;
  if (ds->phase == 1) {
    if (s->objective >= d->rows * ds->tol_opt) {
      if (int rc = spx_dual_reset_phase(env, lp, 1, ds->tol_opt)) return rc;
    } else {
      for (int32_t j = 0; j < d->slack_end; ++j) spx_dual_box_status(lp, j, ds->p1_threshold);
      ticks_charge(ticks, 2 * static_cast<uint64_t>(d->slack_end));
      spx_compute_neg_ax(lp, w->vec, ticks);
    }
  } else {
    spx_compute_xb_rhs(lp, w->vec, ticks);
  }
  if (int rc = dual_compute_xb(lp, s->xb, ticks)) return rc;
  dual_pricing_reset(ds, d->rows);
  return stall_monitor(&ds->progress, env, lp);
}

}  // namespace

int spx_dual_sparse_pass(vrnenv* env, vrnlp* lp, vrntimer* timer, int* again) {
  *again = 0;
  detclock* ticks = lp_ticks(env);
  vrndualstate* ds = lp->dual;
  vrnspxsoln* s = lp->sol;
  vrnspxwork* w = lp->work;
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  const int phase = ds->phase;
  const double tol = phase == 1 ? ds->tol_p1_feas : ds->tol_feas;

  PassScratch sc;
  if (scratch_alloc(env, m, &sc) != 0) return 1001;
  const int32_t count = collect_candidates(lp, tol, &sc, ticks);
  if (count < kMinCandidates) {
    mem_free_null(env->allocator, &sc.block);
    return 0;
  }

  int rc = 0;
  int64_t pivots = 0;
  int64_t examined = 0;
  int64_t polled = iterations_sparse_dual(lp);
  bool walked_all = true;
  const double sense = d->objsen;
  for (int32_t k = 0; k < count; ++k) {
    if (spx_sparse_poll(env, lp, polled) != 0 ||
        (phase == 2 && s->objective * sense > w->obj_limit)) {
      walked_all = false;
      break;
    }
    polled = iterations_sparse_dual(lp);
    const int32_t r = sc.list[k];
    if (sc.mark[r] != 0 || !(position_infeasibility(lp, r, phase) > tol) ||
        mapvec_find(&s->dsb, r) >= 0) {
      continue;
    }
    ++examined;
    const int32_t last[3] = {w->last_pos, w->last_enter, w->last_leave};
    const DualPassOutcome out = try_position(env, lp, r, &sc, &rc);
    if (out == DualPassOutcome::kFailed) break;
    if (out == DualPassOutcome::kSkipped) continue;
    count_pivot(env, lp, pivots, last);
    ++pivots;
  }
  ticks_charge(ticks, 4 * static_cast<uint64_t>(count) + 8 * static_cast<uint64_t>(examined));
  mem_free_null(env->allocator, &sc.block);
  // The basis moved without the factor: it is factored again before any
  // code, the tick limit's included, goes back to the driver.
  const int limit = rc == 0 ? limit_check_ticks(env) : 0;
  if (pivots > 0 || rc == 0) {
    const int closed = close_pass(env, lp);
    if (rc == 0) rc = closed;
  }
  if (rc == 0) rc = limit;
  if (rc != 0) return rc;
  *again = pivots >= kPivotsForAnotherPass && walked_all ? 1 : 0;

  const int display = env->params->simdisplay;
  if (display == 1) spx_dual_log_short(env, lp);
  if (display != 0 && timer != nullptr && timer_ticks_due(env, timer, -1)) {
    timer_print(env, env->chan_results, "Elapsed time = ", timer, iterations_sparse_dual(lp),
                "iterations");
  }
  return 0;
}

int spx_dual_sparse_mode(vrnenv* env, vrnlp* lp, vrntimer* timer) {
  vrndualstate* ds = lp->dual;
  if (ds == nullptr || lp->sol == nullptr || lp->work == nullptr || ds->ratio == nullptr) return 0;
  const vrnlpdata* d = lp->data;
  const int kind = ds->pricing;
  if (dual_price_sample_due(lp) == 0 && kind == 0) return 0;
  if (kind != 0 && kind != 1 && kind != 4 && kind != 5) return 0;
  const int64_t m1 = static_cast<int64_t>(d->rows) + 1;
  const int64_t c = d->cols;
  if (c > m1) return 0;
  int status = 0;
  const int64_t nnz = lp_get_numnz(env, lp, &status);
  if (status != 0 || c / (nnz / m1 + 1) < kRowsPerColumnLength) return 0;

  detclock* ticks = lp_ticks(env);
  vrnratiotest* ws = ds->ratio;
  const int64_t it0 = iterations_sparse_dual(lp);
  const int32_t flip0 = ws->flip_allowed;
  // Rows the dynamic rows hid come back for the passes; the freeing starts
  // afresh after them. Only a freeing already running is restarted: one
  // started here would outlive the driver that ends it.
  const int freeing = dynrows_mode(lp);
  const bool restart_freeing = freeing == 1 || freeing == 3;
  if (restart_freeing) {
    if (int rc = dynrows_end(env, lp)) return rc;
  }
  int rc = 0;
  if (ds->phase_mark != 0 && ds->changes == 0) rc = spx_dual_compute_primal_values(lp, ticks);
  int again = rc == 0 ? 1 : 0;
  while (again != 0) {
    lp->work->sparse_marker = ds->phase;
    if (ds->phase == 1) ws->flip_allowed = 0;
    rc = spx_dual_sparse_pass(env, lp, timer, &again);
    ws->flip_allowed = flip0;
    if (rc != 0) break;
  }
  if (rc == 0 && iterations_sparse_dual(lp) != it0) dual_norms_invalidate(lp);
  if (restart_freeing) {
    const int started = dynrows_start(env, lp);
    if (rc == 0) rc = started;
  }
  return rc;
}
