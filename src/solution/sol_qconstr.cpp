// Quadratic constraints seen from a solution: the dual slack vector the
// barrier keeps per constraint, and the slacks of all constraints at given
// primal values.
#include "problem/lp.h"
#include "qp/qcset.h"
#include "runtime/ticks.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

int sol_get_qconstr_dslack(vrnenv* env, vrnlp* lp, int32_t qind, int32_t* nz, int32_t* ind,
                           double* val, int32_t space, int32_t* surplus) {
  // A failed flush is the answer only when nothing else fails.
  const int flushed = lp_flush_pending(env, lp);
  if (lp_is_mip(lp)) return 1017;
  if (!lp_has_solution(lp)) return 1217;
  const vrnspxsoln* s = lp->sol;
  if (s->svecs == nullptr || s->pi == nullptr || s->dj == nullptr) return 1232;
  if (qind < 0 || qind >= s->nsvecs) return 1200;
  if (space > 0 && (ind == nullptr || val == nullptr)) return 1004;
  const vrnsvec& v = s->svecs[qind];
  const int32_t n = space <= 0 ? 0 : (space < v.length ? space : v.length);
  const double sense = lp_sol_is_phase1(lp) ? 1.0 : lp->data->objsen;
  for (int32_t k = 0; k < n; ++k) {
    ind[k] = v.indices[k];
    val[k] = sense * v.values[k];
  }
  if (nz != nullptr) *nz = n;
  ticks_charge(lp_ticks(env), 3 * static_cast<uint64_t>(n));
  if (space < v.length) {
    if (surplus != nullptr) *surplus = space - v.length;
    return 1207;
  }
  if (surplus != nullptr) *surplus = 0;
  return flushed;
}

void qcp_slacks_from_x(const vrnlp* lp, const double* x, double* slack, detclock* ticks) {
  const vrnqconstrset* set = lp->qconstrs;
  if (set == nullptr) return;
  uint64_t units = 0;
  for (int32_t k = 0; k < set->count; ++k) {
    const vrnqconstr& q = set->items[k];
    double act = 0.0;
    for (int32_t e = 0; e < q.linnz; ++e) act += q.linval[e] * x[q.linind[e]];
    for (int32_t e = 0; e < q.quadnz; ++e) act += q.quadval[e] * x[q.quadrow[e]] * x[q.quadcol[e]];
    slack[k] = q.rhs - act;
    units += 3 * static_cast<uint64_t>(q.linnz) + 5 * static_cast<uint64_t>(q.quadnz) + 3;
  }
  ticks_charge(ticks, units);
}
