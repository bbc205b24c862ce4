// The limits every pass of a primal loop polls: the LP callback, the
// termination check (user abort, time and tick limits), the iteration limit
// and the caller's aborted flag. Every pass polls them, in both phases and
// inside the dual driver too: a pass that skipped them could run past every
// limit the user set.
#include "params/callback.h"
#include "params/term.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "simplex/primal_loop.h"

int spx_primal_pass_check(vrnenv* env, vrnlp* lp, int64_t iteration_limit, const int* aborted) {
  bool callback_stop = false;
  vrnlegacycb func = nullptr;
  void* handle = nullptr;
  cb_get_lpcallback(env, &func, &handle);
  if (func != nullptr) {
    vrnenvguard guard;
    env_mutex_enter(&guard, env);
    callback_stop = func(env, lp, 1, handle) != 0;
    env_mutex_leave(&guard);
  }
  const int term = term_check(env);
  const bool stop_flag = aborted != nullptr && *aborted != 0;
  const int64_t it = lp->sol->counters[VRN_SOLCNT_SIMPLEX];
  if (callback_stop) return 13;
  if (it >= iteration_limit) return term >= 1000 || term <= -1000 ? term : 10;
  if (term != 0) return term;
  return stop_flag ? 13 : 0;
}
