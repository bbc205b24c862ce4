// Tests on a problem's optional parts, its solution record and its status.
// They read only; the scans charge their work to the counter passed in.
#include <math.h>

#include "presolve/presolve.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "runtime/ticks.h"

namespace {

constexpr uint64_t kQpTypes = (1u << 5) | (1u << 7) | (1u << 8) | (1u << 9);
constexpr uint64_t kBasicKinds = (1u << 1) | (1u << 2) | (1u << 8) | (1u << 9) | (1u << 10);

bool sol_usable_lp_pred(const vrnlp* lp) {
  return lp != nullptr && lp->sol != nullptr && lp->sol->valid;
}
bool with_status(const vrnlp* lp) { return sol_usable_lp_pred(lp) && lp->status != 0; }
bool kind_is(const vrnlp* lp, int32_t kind) {
  return lp != nullptr && lp->sol != nullptr && lp->sol->kind == kind;
}

// The kinds that count as a solution, without the status clause.
bool solution_kind(const vrnlp* lp) {
  if (!sol_usable_lp_pred(lp)) return false;
  const int32_t k = lp->sol->kind;
  return lp_sol_basic_kind(lp) || lp_qp_sol_basic_kind(lp) || k == 11 || k == 15 || k == 14 ||
         k == 4 || (lp->benders != nullptr && lp->benders->flags == 0);
}

}  // namespace

bool lp_has_primal_start(const vrnlp* lp) {
  return lp_has_start(lp) && lp->start->cprim != nullptr && lp->start->rprim != nullptr;
}
bool lp_has_dual_start(const vrnlp* lp) {
  return lp_has_start(lp) && lp->start->rdual != nullptr && lp->start->cdual != nullptr;
}
bool lp_has_pnorms(const vrnlp* lp) {
  return lp_has_start(lp) && lp->start->cpnorm != nullptr && lp->start->rpnorm != nullptr;
}
bool lp_has_dnorms(const vrnlp* lp) {
  return lp_has_start(lp) && lp->start->dnorm != nullptr && lp->start->dnorm_head != nullptr &&
         lp->start->ndnorm != 0;
}
bool lp_has_presolve(const vrnlp* lp) { return lp_is_valid(lp) && lp->presolve != nullptr; }
bool lp_has_factor(const vrnlp* lp) {
  return lp_is_valid(lp) && lp->factor != nullptr && factor_head(lp->factor)->valid != 0;
}
bool lp_has_factor_b(const vrnlp* lp) {
  return lp_is_valid(lp) && lp->factor != nullptr && factor_head(lp->factor)->valid_b != 0;
}
bool lp_has_qdata(const vrnlp* lp) { return lp_is_valid(lp) && lp->quad != nullptr; }
bool lp_has_nodeqcp(const vrnlp* lp) { return lp_is_valid(lp) && lp->nodeqcp != nullptr; }

bool lp_objective_is_zero(const vrnlp* lp, detclock* ticks) {
  if (!lp_is_valid(lp) || lp->quad != nullptr) return false;
  const vrnlpdata* d = lp->data;
  int32_t j = 0;
  bool zero = true;
  for (; j < d->cols && zero; ++j) zero = d->obj[j] == 0.0;  // a NaN compares unequal
  ticks_charge(ticks, static_cast<uint64_t>(j));
  return zero;
}

bool lp_sol_basic_kind(const vrnlp* lp) {
  if (lp == nullptr || lp->sol == nullptr) return false;
  if (lp_is_valid(lp) && lp_type_in(lp->type, kQpTypes)) return false;
  return lp_type_in(lp->sol->kind, kBasicKinds);
}
bool lp_qp_sol_basic_kind(const vrnlp* lp) {
  return lp_is_qp(lp) && lp->sol != nullptr && (lp->sol->kind == 1 || lp->sol->kind == 2);
}
bool lp_has_basic_sol(const vrnlp* lp) { return lp_sol_basic_kind(lp) && sol_usable_lp_pred(lp); }
bool lp_basic_sol_ready(const vrnlp* lp) { return lp_sol_basic_kind(lp) && with_status(lp); }
bool lp_sol_is_barrier(const vrnlp* lp) { return kind_is(lp, 4) && sol_usable_lp_pred(lp); }
bool lp_sol_barrier_ready(const vrnlp* lp) { return kind_is(lp, 4) && with_status(lp); }
bool lp_sol_has_duals(const vrnlp* lp) {
  return sol_usable_lp_pred(lp) && lp->sol->pi != nullptr && lp->sol->dj != nullptr;
}
bool lp_sol_has_psb(const vrnlp* lp) { return lp_has_sol(lp) && lp->sol->psb.length > 0; }
bool lp_sol_has_dsb(const vrnlp* lp) { return lp_has_sol(lp) && lp->sol->dsb.length > 0; }
bool lp_sol_is_phase1(const vrnlp* lp) {
  if (!lp_has_basic_sol(lp)) return false;
  const vrnspxsoln* s = lp->sol;
  return (s->kind == VRN_SOL_PRIMAL && s->primal_feasible != 1) ||
         (s->kind == VRN_SOL_DUAL && s->dual_feasible != 1);
}
bool lp_has_solution(const vrnlp* lp) { return solution_kind(lp) && lp->status != 0; }
bool lp_is_optimal(const vrnlp* lp) {
  return solution_kind(lp) && (lp->status == 1 || lp->status == 5);
}

bool lp_stat_is_unbounded(const vrnlp* lp) {
  return lp_is_valid(lp) && lp_type_in(lp->status, 0x200014u);
}
bool lp_stat_not_final(const vrnlp* lp) {
  return lp_is_valid(lp) && !lp_type_in(lp->status, (1u << 1) | (1u << 2) | (1u << 3) | (1u << 5));
}

bool lp_stat_usable(const vrnlp* lp, int lenient) {
  const bool valid = lp_is_valid(lp);
  if (valid && lp_type_in(lp->status, (1u << 1) | (1u << 5) | (1u << 6) | (1u << 20))) {
    return true;
  }
  if (!lenient) return false;
  if (valid && lp->status == 13) return false;
  const int32_t s = lp != nullptr ? lp->status : 0;
  return s != 10 && s != 11 && s != 25;
}

bool lp_keep_presolve(const vrnlp* lp) {
  if (!lp_is_valid(lp)) return false;
  const vrnpresolveinfo* info = lp->presolve;
  if (info != nullptr && info->keep_mark == 2) return true;
  if (lp_type_in(lp->status, (1u << 1) | (1u << 2) | (1u << 3) | (1u << 5))) return false;
  if (info == nullptr) return true;
  const vrnlp* p = info->presolved_lp;
  if (p == nullptr) return false;
  return lp_is_valid(p) && (lp_has_basis(p) || lp_has_primal_start(p) || p->barrier != nullptr);
}
