// Problem types as far as their data lives on the problem object itself:
// column types make a MILP; dropping them makes an LP again.
#include <string.h>

#include "mip/cutsets.h"
#include "mip/mipstart.h"
#include "mip/sos.h"
#include "model/gc_store.h"
#include "problem/lp.h"
#include "problem/lp_util.h"
#include "runtime/mem.h"

int mip_ctype_create(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  // One byte for a problem without column room, so that an empty problem
  // can still be mixed-integer.
  const size_t bytes = d->col_cap > 0 ? static_cast<size_t>(d->col_cap) : 1;
  char* ct = static_cast<char*>(mem_malloc(env->allocator, bytes));
  if (ct == nullptr) return 1001;
  memset(ct, 'C', static_cast<size_t>(d->col_cap));
  mem_free_null(env->allocator, &d->ctype);
  d->ctype = ct;
  d->noncont = 0;
  return 0;
}

void mip_free_problem_structures(vrnenv* env, vrnlp* lp) {
  if (lp->data == nullptr) return;
  // The single-column indicator store is not built yet.
  sos_store_free(env, &lp->data->sos);
  gc_store_free(env, &lp->data->gcs);
  rowset_free(env, &lp->data->usercuts);
  rowset_free(env, &lp->data->lazycons);
  mipstart_set_free(env, &lp->data->mipstarts);
  mem_free_null(env->allocator, &lp->data->ctype);
  lp->data->noncont = 0;
}

void lp_set_probtype_from_data(vrnlp* lp) {
  vrnlpdata* d = lp->data;
  if (d->ctype != nullptr) {
    int32_t n = 0;
    for (int32_t j = 0; j < d->cols; ++j) n += d->ctype[j] != 'C';
    d->noncont = n;
  }
  if (lp->type == VRN_PROB_NODELP || lp->type == VRN_PROB_NODEQP ||
      lp->type == VRN_PROB_NODEQCP) {
    return;
  }
  // Quadratic parts keep their types: column types only add the integer kind.
  lp_set_probtype(lp);
}

int lp_chg_probtype(vrnenv* env, vrnlp* lp, int type) {
  if (type < 0 || type > 13 || type == 2 || type == 6) return 1003;
  if (type != VRN_PROB_LP && type != VRN_PROB_MILP) return 1811;
  if (lp->type == type) return 0;
  if (lp->type != VRN_PROB_LP && lp->type != VRN_PROB_MILP) return 1811;
  if (type == VRN_PROB_MILP) {
    if (int rc = mip_ctype_create(env, lp)) return rc;
  } else {
    mip_free_problem_structures(env, lp);
  }
  lp_invalidate(env, lp, 29);
  lp->type = type;
  return 0;
}
