// The dual superbasic push: every basic variable of the dual superbasic list
// (a basis position still carrying a dual value) leaves the basis at the
// bound the value's sign names, a nonbasic variable entering by the dual
// ratio test. Two passes (minimum pivot 0.001, then 1e-8); without a ratio
// threshold (-1e75) a refused entry is released in the second pass: its
// dual value dropped, the variable kept basic. When the second pass moved
// nothing, the best refused entry is forced.
#include <math.h>

#include "params/params.h"
#include "params/term.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/ticks.h"
#include "simplex/pivot_internal.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

struct Leave {
  int32_t position;
  int32_t status;
  int direction;
  double amount;    // the dual value to remove: the step's bound
  double distance;  // how far the basic value is from that bound: the slope
};

Leave leave_of(const vrnlp* lp, int32_t slot) {
  const vrnspxsoln* s = lp->sol;
  const int32_t p = s->dsb.indices[slot];
  const double r = s->dsb.values[slot];
  if (r < 0.0) return {p, 2, 'I', -r, s->ubb[p] - s->xb[p]};
  return {p, 0, 'D', r, s->xb[p] - s->lbb[p]};
}

// The listed dual value goes; the variable stays basic.
int release(vrnenv* env, vrnlp* lp, int32_t position) {
  double obj_change = 0.0;
  return spx_change_basis(env, lp, position, 1, -1, nullptr, &obj_change, nullptr, nullptr,
                          nullptr);
}

struct DualLoop {
  vrnenv* env;
  vrnlp* lp;
  vrntimer* timer;
  double threshold;
  int64_t iterations = 0;
  vrnpushlog log;
};

void after_iteration(DualLoop& loop) {
  ++loop.iterations;
  pivot_push_after_iteration(loop.env, loop.lp, loop.timer, &loop.log);
}

// One step (spx_dual_push_step): 0 after a change, 9003 refused, 2 when
// nothing enters, or another status.
int push_step(DualLoop& loop, const Leave& leave, double min_pivot, double* ratio) {
  vrnenv* env = loop.env;
  vrnlp* lp = loop.lp;
  detclock* ticks = lp_ticks(env);
  vrndualstate* ds = lp->dual;
  vrnratiotest* ws = ds->ratio;
  svec_clear(&ds->rho);
  if (int rc = spx_btran_unit(lp, &ds->rho, leave.position, ticks)) return rc;
  idxvec_clear(&ds->pivot_row, ticks);
  int64_t acc = 0;
  const int rc = ds->phase == 1
                     ? dual_ratio_test_phase1(env, ws, lp, leave.direction, &ds->rho,
                                              &ds->pivot_row, leave.amount, leave.distance)
                     : dual_ratio_test(env, ws, lp, leave.direction, &ds->rho, &ds->pivot_row,
                                       leave.amount, leave.distance, &acc);
  *ratio = ws->step;
  if (rc != 0) return rc;
  if (*ratio < loop.threshold) return kPivotRefused;
  const int32_t q = ws->result_index;
  if (q < 0) {
    // The whole dual value goes before any variable must enter.
    if (int rrc = release(env, lp, leave.position)) return rrc;
    after_iteration(loop);
    return 0;
  }
  const int32_t leaving = lp->sol->head[leave.position];
  const int32_t status = leave.status == 2 && leaving < lp->data->icols ? 2 : 0;
  // The entering column decides the pivot size.
  vrnidxvec* column = &lp->work->enter_col;
  vrnworkcol col;
  lp_get_work_column(lp, q, &col);
  const vrnsvec in{col.count, const_cast<int32_t*>(col.rows), const_cast<double*>(col.values)};
  idxvec_clear(column, ticks);
  if (int frc = spx_ftran_sparse(lp, column, &in, ticks)) return frc;
  if (!(fabs(column->values[leave.position]) >= min_pivot)) return kPivotRefused;
  if (int crc = pivot_change_updated(env, lp, leave.position, status, q, ticks)) return crc;
  after_iteration(loop);
  return 0;
}

int dual_walk(DualLoop& loop) {
  vrnlp* lp = loop.lp;
  vrnmapvec* list = &lp->sol->dsb;
  int32_t best_position = -1;
  Leave best{};
  double best_ratio = -varno::kRatioNone;
  int32_t pass_length = list->length;
  for (int pass = 1; pass <= 2; ++pass) {
    const double min_pivot = pass == 1 ? 1e-3 : 1e-8;
    pass_length = list->length;
    int32_t b = 0;
    while (b < list->length) {
      if (int rc = term_check(loop.env)) return rc;
      const Leave leave = leave_of(lp, b);
      double ratio = 0.0;
      const int rc = push_step(loop, leave, min_pivot, &ratio);
      if (rc == 0) continue;  // the slot now holds the list's last entry
      if (rc != kPivotRefused) return rc;
      if (pass == 2 && loop.threshold <= kNoRatioThreshold) {
        if (int rrc = release(loop.env, lp, leave.position)) return rrc;
        continue;
      }
      if (best_position < 0 || ratio > best_ratio) {
        best_position = leave.position;
        best = leave;
        best_ratio = ratio;
      }
      ++b;
    }
    if (list->length == 0) return 0;
  }
  if (list->length != pass_length || best_position < 0) return 0;
  if (mapvec_find(list, best_position) < 0) return 0;
  const double threshold = loop.threshold;
  loop.threshold = kNoRatioThreshold;
  double ratio = 0.0;
  int rc = push_step(loop, best, 1e-8, &ratio);
  loop.threshold = threshold;
  if (rc == kPivotRefused) rc = release(loop.env, lp, best.position);
  return rc;
}

}  // namespace

int spx_dual_push(vrnenv* env, vrnlp* lp, vrntimer* timer, double threshold) {
  vrnspxsoln* s = lp->sol;
  const int32_t kind = pivot_push_open(lp);
  DualLoop loop{env, lp, timer, threshold};
  loop.log.method = kind;
  loop.log.last_report = s->counters[VRN_SOLCNT_SIMPLEX];
  detclock* ticks = lp_ticks(env);
  bool made = false;
  int rc = 0;
  if (lp->dual == nullptr) {
    rc = spx_init_dual_state(env, lp);
    made = rc == 0;
    if (rc == 0) {
      lp->dual->tol_opt = env->params->epopt;
      if (lp->rowmat == nullptr || lp->rowmat->valid == 0) rc = rowmat_build(env, lp);
    }
    if (rc == 0) {
      spx_dual_reset_ratio_keys(lp, ticks);
      rc = pivot_refresh_values(lp, ticks);
    }
  }
  vrndualstate* ds = lp->dual;
  if (rc == 0 && ds->ratio == nullptr) {
    ds->ratio = ratio_ws_create(env, lp->data->slack_end > 0 ? lp->data->slack_end : 1, &rc);
    if (rc == 0) rc = ratio_ws_init_dual(env, ds->ratio, lp);
  }
  if (rc == 0) rc = pivot_enter_col_ready(env, lp);
  if (rc == 0) {
    vrnratiotest* ws = ds->ratio;
    const int64_t shift_limit = ds->perturb.shift_limit;
    const double feas_tol = ws->feas_tol;
    const double pivot_tol = ws->pivot_tol;
    const int64_t sort_below = ws->sort_below_iterations;
    ds->perturb.shift_limit = 0;
    ws->forced = 1;
    ws->feas_tol = ds->tol_opt;
    ws->pivot_tol = 1e-8;
    ws->sort_below_iterations = 0;
    rc = spx_dual_set_phase(env, lp, ds->tol_opt);
    if (rc == 0) rc = dual_walk(loop);
    if (rc == 2) {
      lp->status = ds->phase == 1 ? 2 : 3;
      rc = 0;
    }
    ws->forced = 0;
    ws->feas_tol = feas_tol;
    ws->pivot_tol = pivot_tol;
    ws->sort_below_iterations = sort_below;
    ds->perturb.shift_limit = shift_limit;
  }
  if (made) spx_free_dual_state(env, lp);
  ticks_charge(ticks, 5 * static_cast<uint64_t>(loop.iterations));
  s->kind = kind;
  return rc;
}
