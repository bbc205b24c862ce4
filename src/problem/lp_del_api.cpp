// The deletion cores the interface calls: flush, refuse what cannot be
// renumbered, check the range, delete. Also the removal of every name.
#include "mip/mipstart.h"
#include "mip/sos.h"
#include "model/gc_store.h"
#include "model/multiobj.h"
#include "qp/qcset.h"
#include "problem/lp_delete.h"
#include "runtime/ticks.h"

int lp_check_deletable(const vrnlp* lp, int rows) {
  const vrnlpdata* d = lp->data;
  if (rows) return 0;
  return d->indicators != nullptr ? 1811 : 0;
}

namespace {

using RangeDelete = void (*)(vrnenv*, vrnlp*, int32_t, int32_t);

int delete_range(vrnenv* env, vrnlp* lp, int32_t first, int32_t last, bool rows,
                 RangeDelete del) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (last < first) return 0;
  const int32_t count = rows ? lp->data->rows : lp->data->cols;
  if (first < 0 || last >= count) return 1200;
  if (int rc = lp_check_deletable(lp, rows ? 1 : 0)) return rc;
  del(env, lp, first, last);
  return 0;
}

}  // namespace

int lp_delrows(vrnenv* env, vrnlp* lp, int32_t first, int32_t last) {
  return delete_range(env, lp, first, last, true, lp_delete_row_range);
}

int lp_delcols(vrnenv* env, vrnlp* lp, int32_t first, int32_t last) {
  return delete_range(env, lp, first, last, false, lp_delete_col_range);
}

int lp_delnames(vrnenv* env, vrnlp* lp) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  // Every store keeps "no names" as an absent name store, so freeing them
  // cannot fail and no part is left with only some of its names.
  vrnlpdata* d = lp->data;
  lp_invalidate(env, lp, 25);
  lp_free_name_store(env, &d->rownames);
  lp_free_name_store(env, &d->colnames);
  multiobj_list_free_names(env, d->objlist);
  if (lp->qconstrs != nullptr) lp_free_name_store(env, &lp->qconstrs->names);
  if (d->sos != nullptr) lp_free_name_store(env, &d->sos->names);
  if (d->gcs != nullptr) {
    for (vrngckindslot& slot : d->gcs->slots) lp_free_name_store(env, &slot.names);
  }
  mipstart_drop_names(env, lp);
  return 0;
}
