// Bringing the model data up to date before a query or change. Additions wait
// in the pending-additions cache only once that cache exists; a problem
// without one has nothing pending.
#include "problem/lp.h"

int lp_flush_pending(vrnenv* env, vrnlp* lp) {
  (void)env;
  // A cache that this code cannot apply must not be read past.
  return lp->data->cache == nullptr ? 0 : 1811;
}

int32_t lp_num_cols(const vrnlp* lp) { return lp->data->cols; }
int32_t lp_num_rows(const vrnlp* lp) { return lp->data->rows; }
