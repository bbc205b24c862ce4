// Bound changes that keep the row-wise copy of the nonbasic matrix. The copy
// holds the columns outside the basis; moving the bounds of basic columns
// that are not fixed leaves that set as it was, so the copy stays usable.
#include <math.h>

#include "problem/lp_chg.h"
#include "problem/lp_parts.h"

namespace {

constexpr double kLpTightenFixedGap = 1e-10;

// Whether the copy may stay valid across a change of these columns' bounds;
// the indices have been checked against the stored columns.
bool copy_survives(const vrnlp* lp, int32_t cnt, const int32_t* ind) {
  if (lp->rowmat == nullptr || lp->rowmat->valid == 0) return false;
  if (lp->sol == nullptr || lp->sol->stat == nullptr) return false;
  const vrnlpdata* d = lp->data;
  for (int32_t k = 0; k < cnt; ++k) {
    const int32_t j = ind[k];
    if (lp->sol->stat[j] != 1 || fabs(d->ub[j] - d->lb[j]) < kLpTightenFixedGap) return false;
  }
  return true;
}

}  // namespace

int lp_tightenbds(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const char* lu,
                  const double* bd) {
  if (!lp_is_single(lp)) return lp_is_valid(lp) ? 1023 : 1009;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (cnt < 0) return 1003;
  if (cnt == 0) return 0;
  if (ind == nullptr || lu == nullptr || bd == nullptr) return 1004;
  if (int rc = chg_check_index_values(env, 1201, lp->data->cols, cnt, ind)) return rc;
  const bool keep = copy_survives(lp, cnt, ind);
  if (int rc = lp_chgbds(env, lp, cnt, ind, lu, bd)) return rc;
  if (lp->rowmat != nullptr) lp->rowmat->valid = keep ? 1 : 0;
  return 0;
}
