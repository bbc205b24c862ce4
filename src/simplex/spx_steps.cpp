// The pivoting interface: single pivots and bound moves, phase 2 on the
// current basis, the ratio queries and the feasibility checks. Each works on
// the working state of the set-up (pivot_setup.cpp) and ends with its
// completion, which stores the basis as the solution (method 10) and as the
// start. Caller lists are never changed: they are normalised in a copy.
#include <math.h>
#include <string.h>

#include "opt/opt.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/binv.h"
#include "simplex/binv_space.h"
#include "simplex/pivot_internal.h"
#include "simplex/simplex.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_phase.h"
#include "solution/solution.h"

namespace {

constexpr int kSpxStepsFactorRepaired = 9002;
constexpr double kSpxStepsZeroPivot = 1e-13;

int continuous_lp(const vrnlp* lp) {
  if (lp_is_mip(lp)) return 1017;
  if (lp_is_qp(lp)) return 1018;
  if (lp_is_qcp(lp)) return 1031;
  return 0;
}

int flushed_continuous(vrnenv* env, vrnlp* lp) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  return continuous_lp(lp);
}

int interface_status(int rc) {
  if (rc == kPivotRefused) return 1267;
  if (rc == kSpxStepsFactorRepaired) return 1256;
  return rc;
}

void warn_spx_steps(vrnenv* env, const char* text) {
  chan_printf(env, env->chan_warning, "%s", text);
}

// A private copy of a caller's list, released with it.
struct ListCopy {
  vrnenv* env;
  int32_t* v = nullptr;
  ListCopy(vrnenv* e, const int32_t* list, int32_t count) : env(e) {
    v = static_cast<int32_t*>(
        mem_malloc(env->allocator, sizeof(int32_t) * (count > 0 ? count : 1)));
    if (v != nullptr && count > 0) memcpy(v, list, sizeof(int32_t) * count);
  }
  ~ListCopy() { mem_free_null(env->allocator, &v); }
};

// Interface index -> working variable (a row's logical, added as an
// artificial when the row has none); kNoVariable for NONE or out of range.
int32_t working_variable(vrnlp* lp, int32_t j, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  if (j == kNoVariable || j >= d->cols || j < -d->rows) return kNoVariable;
  if (j >= 0) return j;
  const int32_t v = spx_row_column_or_artificial(lp, -j - 1, ticks);
  return v < 0 ? kNoVariable : v;
}

int32_t interface_of(const vrnlp* lp, int32_t v) {
  return v == kNoVariable || v < 0 ? kNoVariable : binv_interface_index(lp->data, v);
}

bool is_logical(const vrnlp* lp, int32_t v) { return v >= lp->data->icols; }

// The status a variable may take on leaving or a bound move: a logical only
// 0; a column 0 or 2 only at a finite bound, 3 only when free.
bool status_allowed(const vrnlp* lp, int32_t v, int32_t status) {
  if (is_logical(lp, v)) return status == 0;
  const double lo = lp->data->lb[v];
  const double up = lp->data->ub[v];
  if (status == 0) return lo > -kLpInfBound;
  if (status == 2) return up < kLpInfBound;
  if (status == 3) return lo <= -kLpInfBound && up >= kLpInfBound;
  return false;
}

// The side of the larger step loses; equal steps take the down side.
int pick_side(int down_status, double down_ratio, int up_status, double up_ratio) {
  const bool down = down_status == 0;
  const bool up = up_status == 0;
  if (!down && !up) return -1;
  if (down && up) return down_ratio > up_ratio ? 1 : 0;
  return up ? 1 : 0;
}

// Steps 7d and 7e: the missing partner by a ratio test.
int pivot_leaving(vrnenv* env, vrnlp* lp, int32_t p, int32_t status, detclock* ticks) {
  const vrnspxsoln* s = lp->sol;
  const double x = s->xb[p];
  const double lo = s->lbb[p];
  const double up = s->ubb[p];
  const bool lo_fin = lo > -kLpInfBound;
  const bool up_fin = up < kLpInfBound;
  bool want_down = false;
  bool want_up = false;
  if (lo_fin && up_fin && up - lo < 1e-10) {
    status = 0;
    (lo > x ? want_up : want_down) = true;
  } else if (lo_fin && up_fin) {
    (status == 0 ? want_up : want_down) = true;
  } else if (up_fin) {
    status = 2;
    want_down = true;
  } else if (lo_fin) {
    status = 0;
    want_up = true;
  } else {
    status = 3;
    want_down = want_up = true;
  }
  double dr = 0.0, ur = 0.0;
  int32_t de = kNoVariable, ue = kNoVariable, ds = 1267, us = 1267;
  if (int rc =
          spx_dual_ratio_rows(env, lp, &p, 1, want_down ? &dr : nullptr, want_up ? &ur : nullptr,
                              want_down ? &de : nullptr, want_up ? &ue : nullptr, &ds, &us)) {
    return rc;
  }
  if (!want_down) ds = 1267;
  if (!want_up) us = 1267;
  const int side = pick_side(ds, dr, us, ur);
  if (side < 0) return kPivotRefused;
  if (is_logical(lp, s->head[p])) status = 0;
  return pivot_change(env, lp, p, status, side == 1 ? ue : de, ticks);
}

int pivot_entering(vrnenv* env, vrnlp* lp, int32_t t, detclock* ticks) {
  const int32_t st = lp->sol->stat[t];
  if (st == 1) return kPivotRefused;
  const bool want_down = st == 2 || st == 3;
  const bool want_up = st == 0 || st == 3;
  double dr = 0.0, ur = 0.0;
  int32_t dl = kNoVariable, ul = kNoVariable, dls = 0, uls = 0, ds = 1267, us = 1267;
  if (int rc = spx_primal_ratio_cols(env, lp, &t, 1, want_down ? &dr : nullptr,
                                     want_up ? &ur : nullptr, want_down ? &dl : nullptr,
                                     want_up ? &ul : nullptr, &dls, &uls, &ds, &us)) {
    return rc;
  }
  if (!want_down) ds = 1267;
  if (!want_up) us = 1267;
  const int side = pick_side(ds, dr, us, ur);
  if (side < 0) return kPivotRefused;
  const int32_t pos = side == 1 ? ul : dl;
  int32_t status = side == 1 ? uls : dls;
  if (pos == kNoVariable) return kPivotRefused;
  if (pos < 0) return pivot_change(env, lp, -1, status, t, ticks);
  if (is_logical(lp, lp->sol->head[pos])) status = 0;
  return pivot_change(env, lp, pos, status, t, ticks);
}

int pivot_body(vrnenv* env, vrnlp* lp, int32_t enter, int32_t leave, int leavestat,
               detclock* ticks) {
  vrnspxsoln* s = lp->sol;
  if (enter != kNoVariable && enter == leave) {
    if (!status_allowed(lp, enter, leavestat)) return kPivotRefused;
    if (s->stat[enter] == leavestat) return 0;
    return pivot_change(env, lp, -1, leavestat, enter, ticks);
  }
  int32_t p = -1;
  if (leave != kNoVariable) {
    for (int32_t k = 0; k < lp->data->rows && p < 0; ++k) {
      if (s->head[k] == leave) p = k;
    }
    ticks_charge(ticks, static_cast<uint64_t>(p < 0 ? lp->data->rows : p + 1));
    if (p < 0) return kPivotRefused;
  }
  if (enter != kNoVariable && leave != kNoVariable) {
    const int32_t status = is_logical(lp, leave) ? 0 : leavestat;
    if (!status_allowed(lp, leave, status)) return kPivotRefused;
    return pivot_change(env, lp, p, status, enter, ticks);
  }
  if (enter == kNoVariable) return pivot_leaving(env, lp, p, leavestat, ticks);
  return pivot_entering(env, lp, enter, ticks);
}

// The frame of a query: the set-up, the body, then the completion whatever
// the body's outcome (a failed completion replaces the status).
template <class Body>
int with_state(vrnenv* env, vrnlp* lp, int want_primal, int want_dual, Body&& body) {
  if (int rc = spx_prepare_api_pivot(env, lp, want_primal, want_dual)) return rc;
  const int rc = body();
  const int done = spx_complete_pivoting(env, lp);
  return interface_status(done != 0 ? done : rc);
}

int index_error_spx_steps(vrnenv* env, int code, int32_t index) {
  chan_printf(env, env->chan_error, err_message_text(env, code), static_cast<long long>(index));
  return -code;
}

}  // namespace

// The interface recomputes after each change instead of trusting updates
// made without a pricing engine.
int pivot_refresh_values(vrnlp* lp, detclock* ticks) {
  vrnspxsoln* s = lp->sol;
  vrnspxwork* w = lp->work;
  spx_compute_xb_rhs(lp, w->vec, ticks);
  spx_dual_enter_phase2(lp, ticks);
  spx_load_cb_dual(lp, lp->data->lb, lp->data->ub, ticks);
  spx_dual_compute_pi_d(lp, s->dj, s->pi, ticks);
  return spx_ftran(lp, s->xb, w->vec, ticks);
}

namespace {

int enter_column(vrnenv* env, vrnlp* lp, int32_t v, detclock* ticks) {
  vrnspxwork* w = lp->work;
  if (int rc = pivot_enter_col_ready(env, lp)) return rc;
  idxvec_clear(&w->enter_col, ticks);
  vrnworkcol col;
  lp_get_work_column(lp, v, &col);
  const vrnsvec in{col.count, const_cast<int32_t*>(col.rows), const_cast<double*>(col.values)};
  return spx_ftran_spike(lp, &w->enter_col, &in, ticks);
}

}  // namespace

int pivot_enter_col_ready(vrnenv* env, vrnlp* lp) {
  vrnidxvec* col = &lp->work->enter_col;
  const int32_t m = lp->data->rows > 0 ? lp->data->rows : 1;
  if (col->dimension >= m) return 0;
  idxvec_free(env, col);
  return idxvec_alloc(env, col, m);
}

int pivot_change_updated(vrnenv* env, vrnlp* lp, int32_t leave_pos, int32_t status, int32_t enter,
                         detclock* ticks) {
  if (int rc = enter_column(env, lp, enter, ticks)) return rc;
  if (leave_pos >= 0 && !(fabs(lp->work->enter_col.values[leave_pos]) > kSpxStepsZeroPivot)) {
    return kPivotRefused;
  }
  double obj_change = 0.0;
  return spx_change_basis(env, lp, leave_pos, status, enter, nullptr, &obj_change,
                          &lp->work->enter_col, nullptr, nullptr);
}

int pivot_change(vrnenv* env, vrnlp* lp, int32_t leave_pos, int32_t status, int32_t enter,
                 detclock* ticks) {
  if (int rc = pivot_change_updated(env, lp, leave_pos, status, enter, ticks)) return rc;
  return pivot_refresh_values(lp, ticks);
}

int spx_pivot(vrnenv* env, vrnlp* lp, int32_t enter, int32_t leave, int leavestat) {
  if (int rc = flushed_continuous(env, lp)) return rc;
  detclock* ticks = lp_ticks(env);
  if (!lp_has_basic_sol(lp)) {
    lp->status = 0;
    if (int rc = with_state(env, lp, 1, 1, [&] {
          lp->status = 13;
          return 0;
        }))
      return rc;
  }
  const vrnlpdata* d = lp->data;
  auto in_range = [&](int32_t j) { return j == kNoVariable || (j >= -d->rows && j < d->cols); };
  if ((enter == kNoVariable && leave == kNoVariable) || !in_range(enter) || !in_range(leave)) {
    return 1267;
  }
  const int32_t t = working_variable(lp, enter, ticks);
  const int32_t l = working_variable(lp, leave, ticks);
  if (t != kNoVariable && lp->sol->stat[t] == 1) return 1267;
  ticks_charge(ticks, 1);
  return with_state(env, lp, 1, 1, [&] {
    lp->status = 13;
    lp->sol->primal_feasible = 0;
    lp->sol->dual_feasible = 0;
    return pivot_body(env, lp, t, l, leavestat, ticks);
  });
}

int spx_setphase2(vrnenv* env, vrnlp* lp) {
  if (int rc = flushed_continuous(env, lp)) return rc;
  lp->status = 0;
  return with_state(env, lp, 1, 1, [&] {
    lp->status = 13;
    return 0;
  });
}

int spx_dratio(vrnenv* env, vrnlp* lp, int32_t* list, int32_t count, double* downratio,
               double* upratio, int32_t* downenter, int32_t* upenter, int32_t* downstatus,
               int32_t* upstatus) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (count == 0) {
    warn_spx_steps(env, "Variable list empty.\n");
    return 0;
  }
  if (downratio == nullptr && upratio == nullptr && downenter == nullptr && upenter == nullptr) {
    return 0;
  }
  ListCopy pos(env, list, count);
  if (pos.v == nullptr) return 1001;
  return with_state(env, lp, 0, 1, [&] {
    detclock* ticks = lp_ticks(env);
    for (int32_t k = 0; k < count; ++k) {
      const int32_t v = working_variable(lp, pos.v[k], ticks);
      pos.v[k] = v == kNoVariable ? -1 : lp->sol->posmap[v];
    }
    const int rc = spx_dual_ratio_rows(env, lp, pos.v, count, downratio, upratio, downenter,
                                       upenter, downstatus, upstatus);
    for (int32_t k = 0; k < count; ++k) {
      if (downenter != nullptr) downenter[k] = interface_of(lp, downenter[k]);
      if (upenter != nullptr) upenter[k] = interface_of(lp, upenter[k]);
    }
    return rc;
  });
}

int spx_pratio(vrnenv* env, vrnlp* lp, int32_t* list, int32_t count, double* downratio,
               double* upratio, int32_t* downleave, int32_t* upleave, int32_t* downleavestat,
               int32_t* upleavestat, int32_t* downstatus, int32_t* upstatus) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (count == 0) {
    warn_spx_steps(env, "Variable list empty.\n");
    return 0;
  }
  if (downratio == nullptr && upratio == nullptr && downleave == nullptr && upleave == nullptr) {
    return 0;
  }
  ListCopy vars(env, list, count);
  if (vars.v == nullptr) return 1001;
  return with_state(env, lp, 1, 0, [&] {
    detclock* ticks = lp_ticks(env);
    for (int32_t k = 0; k < count; ++k) vars.v[k] = working_variable(lp, vars.v[k], ticks);
    const int rc = spx_primal_ratio_cols(env, lp, vars.v, count, downratio, upratio, downleave,
                                         upleave, downleavestat, upleavestat, downstatus, upstatus);
    // Leaving positions to interface indices; -1: the variable itself.
    auto back = [&](int32_t* out, int32_t k) {
      if (out == nullptr || out[k] == kNoVariable) return;
      out[k] = out[k] < 0 ? interface_of(lp, vars.v[k]) : interface_of(lp, lp->sol->head[out[k]]);
    };
    for (int32_t k = 0; k < count; ++k) {
      back(downleave, k);
      back(upleave, k);
    }
    return rc;
  });
}

int spx_mdleave(vrnenv* env, vrnlp* lp, const int32_t* ind, int32_t cnt, double* down, double* up) {
  if (cnt < 0) return 1003;
  if (cnt == 0) {
    warn_spx_steps(env, "Variable list empty.\n");
    return 0;
  }
  if (int rc = flushed_continuous(env, lp)) return rc;
  if (ind == nullptr) return 1004;
  if (int rc = spx_setup_for_pivoting(env, lp, 0, 1)) return interface_status(rc);
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  for (int32_t k = 0; k < cnt; ++k) {
    const int32_t j = ind[k];
    if (j < 0 || j >= d->cols) return index_error_spx_steps(env, 1201, j);
    const int32_t p = s->posmap[j];
    if (p < 0) return 1251;
    if (int rc = spx_dual_ratio_rows(env, lp, &p, 1, down != nullptr ? down + k : nullptr,
                                     up != nullptr ? up + k : nullptr, nullptr, nullptr, nullptr,
                                     nullptr)) {
      return interface_status(rc);
    }
  }
  return 0;
}

int spx_check_pfeas(vrnenv* env, vrnlp* lp, int32_t* out) {
  if (out == nullptr) return 1004;
  if (int rc = flushed_continuous(env, lp)) return rc;
  return with_state(env, lp, 1, 0, [&] {
    *out = spx_find_primal_infeas(env, lp, nullptr);
    return 0;
  });
}

int spx_check_dfeas(vrnenv* env, vrnlp* lp, int32_t* out) {
  if (out == nullptr) return 1004;
  if (int rc = flushed_continuous(env, lp)) return rc;
  return with_state(env, lp, 0, 1, [&] {
    *out = spx_find_dual_infeas(env, lp, nullptr);
    return 0;
  });
}

int spx_check_soln(vrnenv* env, vrnlp* lp, int32_t* out) {
  if (out == nullptr) return 1004;
  if (int rc = flushed_continuous(env, lp)) return rc;
  return with_state(env, lp, 1, 1, [&] {
    *out = spx_check_optimal(env, lp, nullptr);
    return 0;
  });
}

