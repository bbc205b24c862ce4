// What every sparse-mode pass shares: its once-per-phase marker and the poll
// of the limits between its pivots.
#include "params/term.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "simplex/spx_driver_run.h"
#include "simplex/spx_sparse.h"

void spx_sparse_marker_reset(vrnenv*, vrnlp* lp) {
  if (lp != nullptr && lp->work != nullptr) lp->work->sparse_marker = -1;
}

int spx_sparse_poll(vrnenv* env, vrnlp* lp, int64_t last_polled) {
  const int64_t it = lp->sol->counters[VRN_SOLCNT_SIMPLEX];
  if (it > last_polled && driver_lp_callback(env, lp, 1) != 0) return 1;
  if (it >= lp->work->itlim) return 1;
  return term_check(env) != 0 ? 1 : 0;
}
