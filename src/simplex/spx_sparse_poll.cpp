// What every sparse-mode pass shares: its once-per-phase marker and the poll
// of the limits between its pivots.
#include "params/callback.h"
#include "params/term.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/env.h"
#include "simplex/spx_sparse.h"

void spx_sparse_marker_reset(vrnenv*, vrnlp* lp) {
  if (lp != nullptr && lp->work != nullptr) lp->work->sparse_marker = -1;
}

int spx_sparse_poll(vrnenv* env, vrnlp* lp, int64_t last_polled) {
  const int64_t it = lp->sol->counters[VRN_SOLCNT_SIMPLEX];
  vrnlegacycb func = nullptr;
  void* handle = nullptr;
  cb_get_lpcallback(env, &func, &handle);
  if (func != nullptr && it > last_polled) {
    vrnenvguard guard;
    env_mutex_enter(&guard, env);
    const int stop = func(env, lp, 1, handle);
    env_mutex_leave(&guard);
    if (stop != 0) return 1;
  }
  if (it >= lp->work->itlim) return 1;
  return term_check(env) != 0 ? 1 : 0;
}
