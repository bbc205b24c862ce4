// Objective changes meant for a problem and the presolved problem kept with
// it. The presolved problem sees the change through the column map: a change
// on a column presolve removed (fixed or substituted) would have to be
// crushed into other columns and the offset, which needs the reductions'
// history; such a change is not carried and the presolve information goes.
#include "presolve/presolve.h"
#include "problem/argcheck.h"
#include "problem/lp_chg.h"
#include "problem/lp_parts.h"
#include "runtime/chan.h"

namespace {

// Every entry names a stored column that the presolved problem keeps under
// a plain column map.
bool carried(const vrnlp* lp, int32_t cnt, const int32_t* ind) {
  const vrnpresolveinfo* info = lp->presolve;
  if (info == nullptr || info->keep_mark == 0 || info->crush != 0 || info->col_map == nullptr ||
      !lp_is_valid(info->presolved_lp)) {
    return false;
  }
  for (int32_t k = 0; k < cnt; ++k) {
    const int32_t j = ind[k];
    if (j >= lp->data->cols || j >= info->n_cols || info->col_map[j] < 0) return false;
  }
  return true;
}

}  // namespace

int lp_prechgobj(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val) {
  if (int rc = chg_check_problem(env, lp)) return rc;
  if (cnt <= 0) return cnt < 0 ? 1003 : 0;
  if (ind == nullptr || val == nullptr) return 1004;
  if (int rc = chg_check_index_values(env, 1201, lp_num_cols(lp), cnt, ind)) return rc;
  if (chg_datacheck(env)) {
    if (int rc = api_check_duplicates(env, cnt, ind)) return rc;
    if (int rc = api_check_finite(env, cnt, val)) return rc;
  }
  solnpool_note_change(lp, 3);
  if (!carried(lp, cnt, ind)) {
    chan_puts(env, env->chan_warning,
              "Warning: Changing the objective of the presolved model fails.\n");
    if (lp->presolve != nullptr) lp->presolve->keep_mark = 0;
    presolve_free(env, lp);
  }
  // Kept in step, the change reaches the presolved problem column by column.
  return lp_chgobj(env, lp, cnt, ind, val);
}
