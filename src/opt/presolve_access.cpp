// What a problem keeps of its last presolve, as far as the interface reads or
// drops it, and additions of rows to a problem that keeps a presolved copy.
#include "opt/opt.h"
#include "presolve/presolve.h"
#include "problem/lp.h"
#include "problem/lp_add.h"
#include "problem/lp_parts.h"
#include "runtime/chan.h"

bool presolve_has_reduced(const vrnlp* lp) {
  return lp != nullptr && lp->presolve != nullptr && lp->presolve->presolved_lp != nullptr;
}

int presolve_get_redlp(vrnenv*, vrnlp* lp, const vrnlp** redlp) {
  *redlp = presolve_has_reduced(lp) ? lp->presolve->presolved_lp : nullptr;
  return 0;
}

void presolve_free_forced(vrnenv* env, vrnlp* lp) {
  if (lp == nullptr || lp->presolve == nullptr) return;
  // The keep mark protects the information from ordinary changes only.
  if (lp->presolve->keep_mark == 2) lp->presolve->keep_mark = 0;
  presolve_free(env, lp);
}

int lp_preaddrows(vrnenv* env, vrnlp* lp, int32_t rcnt, int64_t nzcnt, const double* rhs,
                  const char* sense, const int64_t* beg, const int32_t* ind, const double* val,
                  const char* const* names) {
  int rc = lp_addrows(env, lp, 0, rcnt, nzcnt, rhs, sense, beg, ind, val, nullptr, names);
  if (rc != 0 || rcnt == 0 || lp->presolve == nullptr) return rc;
  // Rows cannot be carried into presolved form without the reductions'
  // history, so the presolved problem would no longer describe this one.
  chan_puts(env, env->chan_warning, "Warning: Adding rows to the presolved model fails.\n");
  presolve_free_forced(env, lp);
  return 0;
}
