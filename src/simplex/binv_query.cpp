// The basis header and basic values, the basis position of a variable, the
// variable along which a solution diverges, and the gradient query.
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/ticks.h"
#include "simplex/binv.h"
#include "simplex/binv_space.h"
#include "solution/solution.h"

int binv_get_bhead(vrnenv* env, vrnlp* lp, int32_t* head, double* x) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_has_basic_sol(lp)) return 1217;
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const int32_t m = d->rows;
  detclock* ticks = lp_ticks(env);
  if (head != nullptr) {
    for (int32_t k = 0; k < m; ++k) head[k] = binv_interface_index(d, s->head[k]);
    ticks_charge(ticks, 2 * static_cast<uint64_t>(m));
  }
  if (x != nullptr) {
    const bool scaled = lp_is_scaled(lp);
    for (int32_t k = 0; k < m; ++k) {
      x[k] = scaled ? s->xb[k] * binv_position_scale(lp, s->head[k]) : s->xb[k];
    }
    ticks_charge(ticks, (scaled ? 4 : 2) * static_cast<uint64_t>(m));
  }
  return 0;
}

int binv_get_ijrow(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, int32_t* out) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (out != nullptr) *out = -1;
  if (!lp_basic_sol_ready(lp)) return 1217;
  if ((i >= 0 && j >= 0) || j >= lp_num_cols(lp) || i >= lp_num_rows(lp)) return 1200;
  const vrnlpdata* d = lp->data;
  const int32_t* head = lp->sol->head;
  int32_t found = -1;
  int32_t k = 0;
  for (; k < d->rows && found < 0; ++k) {
    const int32_t v = head[k];
    const bool match = j >= 0 ? v == j : (v >= d->cols && binv_var_row(d, v) == i);
    if (match) found = k;
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(k) * (j >= 0 ? 1 : 2));
  if (found < 0) return 1251;
  if (out != nullptr) *out = found;
  return 0;
}

int lp_get_ijdiv(vrnenv* env, vrnlp* lp, int32_t* idiv, int32_t* jdiv) {
  if (idiv != nullptr) *idiv = -1;
  if (jdiv != nullptr) *jdiv = -1;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_basic_sol_ready(lp)) return 1217;
  if (lp->sol->kind == VRN_SOL_PRIMAL && lp->status != 2) return 1254;
  if (lp->sol->kind == VRN_SOL_DUAL && lp->status != 3) return 1265;
  if (idiv == nullptr || jdiv == nullptr) return 1004;
  const int32_t v = lp->sol->deciding_var;
  if (v < 0 || v >= lp->data->nvars) return 1217;
  if (v < lp->data->cols) {
    *jdiv = v;
  } else {
    *idiv = binv_var_row(lp->data, v);
  }
  return 0;
}

int binv_get_grad(vrnenv* env, vrnlp* lp, int32_t j, int32_t* head, double* y) {
  if (y != nullptr) {
    if (int rc = binv_acol(env, lp, j, y, "VRNgetgrad")) return rc;
  }
  if (head != nullptr) return binv_get_bhead(env, lp, head, nullptr);
  return 0;
}
