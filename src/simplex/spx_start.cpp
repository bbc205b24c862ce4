// Installation of a starting basis: the basis the problem holds, an
// advanced basis from the start record, the crash of the simplex the
// solution record is set up for, or the slack basis, which never fails. The
// factor is left to the caller; after a crash it may already be valid.
#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/ticks.h"
#include "simplex/crash.h"
#include "simplex/simplex.h"
#include "simplex/spx_basis.h"

namespace {

// Every problem column nonbasic at the bound its bounds suggest, the range
// and slack columns basic in the positions of the rows that have a logical
// (handed out in index order), an artificial for every other row.
void install_slack_basis(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows, c = d->cols;
  for (int32_t j = 0; j < c; ++j) crash_bound_status(d, j, status);
  int32_t next = c;
  for (int32_t i = 0; i < m; ++i) {
    if (d->sense[i] == 'E') {
      head[i] = -1;
      continue;
    }
    status[next] = 1;
    head[i] = next++;
  }
  uint64_t units = static_cast<uint64_t>(c) + 3 * static_cast<uint64_t>(m);
  if (next - c < m) {
    spx_drop_artificials(lp);
    for (int32_t i = 0; i < m; ++i) {
      if (head[i] >= 0) continue;
      const int32_t a = spx_add_artificial(lp, i);
      status[a] = 1;
      head[i] = a;
    }
    units += 3 * static_cast<uint64_t>(m);
  }
  ticks_charge(lp_ticks(env), units);
  factor_invalidate(lp);
}

// The sources of an advanced start, then the crash of the record's
// simplex; true when one of them installed a basis.
bool install_crash(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head, int advind) {
  const int32_t kind = lp->sol->kind;
  if (advind != 0) {
    if (lp_has_basis(lp) && spx_crash_from_start(env, lp, status, head) == 0) return true;
    if (kind == VRN_SOL_PRIMAL && lp_has_primal_start(lp) &&
        spx_crash_primal_superbasis(env, lp, status, head) == 0) {
      return true;
    }
    if (kind == VRN_SOL_DUAL && lp_has_dual_start(lp) &&
        spx_crash_dual_superbasis(env, lp, status, head) == 0) {
      return true;
    }
  }
  if (kind == VRN_SOL_PRIMAL) return spx_crash_primal(env, lp, status, head) == 0;
  if (kind == VRN_SOL_DUAL) return spx_crash_dual(env, lp, status, head) == 0;
  return false;
}

}  // namespace

void spx_install_start_basis(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head,
                             int advind) {
  vrnparams* par = env->params;
  // Every factorisation of the crashes runs without the basis reordering.
  const int32_t saved = par->p1120;
  par->p1120 = -1;
  bool keep = false;
  if (lp_has_basic_sol(lp)) {
    lp_sol_mark_invalid(lp);
    keep = advind != 0;
  }
  if (!keep) {
    detclock* ticks = lp_ticks(env);
    mapvec_clear(&lp->sol->psb, ticks);
    mapvec_clear(&lp->sol->dsb, ticks);
    lp_invalidate(env, lp, 55);
    if (!install_crash(env, lp, status, head, advind)) {
      install_slack_basis(env, lp, status, head);
      // A crash that factorised its basis before rejecting it left basic
      // costs and bounds loaded for that basis; the slack basis has other
      // variables at those positions (an artificial where a slack stood
      // would keep the slack's infinite upper bound and never be driven
      // out of dual phase 1), so they load again with its first factor.
      lp_sol_clear_flag(lp);
    }
  }
  spx_free_bhead_posmap(env, lp);
  par->p1120 = saved;
}
