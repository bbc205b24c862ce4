// Getters of the start record: the basis statuses and the dual norms with
// their basis header, as kept from the last solve or given by the caller.
#include <string.h>

#include "problem/lp.h"
#include "runtime/ticks.h"

namespace {

// The problem the getters read: valid, not a fixed copy, brought up to date.
int open_start(vrnenv* env, vrnlp* lp) {
  if (!lp_is_valid(lp)) return 1009;
  if (lp->source != nullptr) return 1023;
  return lp_flush_pending(env, lp);
}

}  // namespace

int lp_can_get_base(const vrnlp* lp) { return lp_has_basis(lp) ? 1 : 0; }

int lp_get_base(vrnenv* env, vrnlp* lp, int32_t* cstat, int32_t* rstat) {
  if (int rc = open_start(env, lp)) return rc;
  if (!lp_has_basis(lp)) return 1262;
  const vrnlpdata* d = lp->data;
  if (cstat != nullptr && d->cols > 0) {
    memcpy(cstat, lp->start->cstat, sizeof(int32_t) * static_cast<size_t>(d->cols));
  }
  if (rstat != nullptr && d->rows > 0) {
    memcpy(rstat, lp->start->rstat, sizeof(int32_t) * static_cast<size_t>(d->rows));
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->cols) + static_cast<uint64_t>(d->rows));
  return 0;
}

int lp_get_dnorms(vrnenv* env, vrnlp* lp, double* norm, int32_t* head, int32_t* count) {
  if (int rc = open_start(env, lp)) return rc;
  if (!lp_has_dnorms(lp)) return 1264;
  const vrnstart* s = lp->start;
  const size_t n = static_cast<size_t>(s->ndnorm);
  if (norm != nullptr) memcpy(norm, s->dnorm, sizeof(double) * n);
  if (head != nullptr) memcpy(head, s->dnorm_head, sizeof(int32_t) * n);
  if (count != nullptr) *count = s->ndnorm;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(n));
  return 0;
}
