// Changes of the linear objective: coefficients, sense and constant. A
// stored dual start keeps its reduced costs d_j = c_j - a_j' pi consistent:
// a coefficient that moves by delta moves d_j by sense * delta.
#include <math.h>

#include "problem/argcheck.h"
#include "problem/lp_cache.h"
#include "problem/lp_chg.h"
#include "problem/lp_parts.h"
#include "problem/lp_presolved_sync.h"

namespace {

int check_obj_args(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val) {
  if (int rc = chg_check_problem(env, lp)) return rc;
  if (cnt < 0) return 1003;
  if (cnt == 0) return 0;
  if (ind == nullptr || val == nullptr) return 1004;
  if (int rc = chg_check_index_values(env, 1201, lp_num_cols(lp), cnt, ind)) return rc;
  if (!chg_datacheck(env)) return 0;
  if (int rc = api_check_duplicates(env, cnt, ind)) return rc;
  return api_check_finite(env, cnt, val);
}

}  // namespace

int lp_chgobj(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val) {
  if (int rc = check_obj_args(env, lp, cnt, ind, val)) return rc;
  if (cnt == 0) return 0;
  solnpool_note_change(lp, 2);
  if (int rc = psync_obj(env, lp, cnt, ind, val)) return rc;
  vrnlpdata* d = lp->data;
  const bool dual = lp_has_dual_start(lp);
  bool first = true;
  for (int32_t k = 0; k < cnt; ++k) {
    const int32_t j = ind[k];
    // A pending column keeps its coefficient with the other pending data.
    if (j >= d->cols) {
      (void)cache_set_obj(env, lp, j, val[k]);
      continue;
    }
    if (first) lp_invalidate(env, lp, 17);
    first = false;
    const double now = d->colscale_act != nullptr ? val[k] / d->colscale_act[j] : val[k];
    if (dual) lp->start->cdual[j] += d->objsen * (now - d->obj[j]);
    d->obj[j] = now;
  }
  psync_settle(env, lp, 0);
  return 0;
}

int lp_chgobjsen(vrnenv* env, vrnlp* lp, int sense) {
  if (int rc = chg_check_problem(env, lp)) return rc;
  if (chg_datacheck(env)) {
    if (int rc = api_check_objsense(sense)) return rc;
  }
  const int32_t now = sense < 0 ? -1 : 1;
  if (now != lp->data->objsen) {
    solnpool_note_change(lp, 1);
    psync_objsen(env, lp, now);
    lp_invalidate(env, lp, 13);
    lp->data->objsen = now;
  }
  psync_settle(env, lp, 0);
  return 0;
}

int lp_chgobjoffset(vrnenv* env, vrnlp* lp, double offset) {
  if (int rc = chg_check_problem(env, lp)) return rc;
  if (chg_datacheck(env)) {
    if (int rc = api_check_finite(env, 1, &offset)) return rc;
  }
  if (offset == lp->data->objoffset) return 0;  // a NaN never compares equal
  lp->data->objoffset = offset;
  lp_invalidate(env, lp, 14);
  return 0;
}

int lp_get_objoffset(vrnenv* env, vrnlp* lp, double* offset) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  *offset = lp->data->objoffset;
  return 0;
}
