// Pricing norms read back from the start record: the dual norms in the order
// of the basis the stored statuses define, and the primal norms.
#include <string.h>

#include "problem/lp_solget.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

// Position in the stored header of every variable (columns, then rows), -1
// for those it does not hold. map has cols + rows entries.
void header_positions(const vrnlpdata* d, const vrnstart* s, int32_t* map) {
  const int64_t n = int64_t{d->cols} + d->rows;
  for (int64_t v = 0; v < n; ++v) map[v] = -1;
  for (int32_t k = 0; k < s->ndnorm; ++k) {
    const int32_t h = s->dnorm_head[k];
    const int64_t v = h >= 0 ? h : int64_t{d->cols} + (-int64_t{h} - 1);
    if (v >= 0 && v < n) map[v] = k;
  }
}

int norms_in_basis_order(vrnenv* env, const vrnlpdata* d, const vrnstart* s, double* dnorm) {
  const int64_t n = int64_t{d->cols} + d->rows;
  vrnallocator* alloc = env->allocator;
  int32_t* map = static_cast<int32_t*>(
      mem_malloc(alloc, sizeof(int32_t) * static_cast<size_t>(n > 0 ? n : 1)));
  if (map == nullptr) return 1001;
  header_positions(d, s, map);
  int rc = 0;
  int32_t basic = 0;
  for (int64_t v = 0; v < n && rc == 0; ++v) {
    const int32_t st = v < d->cols ? s->cstat[v] : s->rstat[v - d->cols];
    if (st != 1) continue;
    if (map[v] < 0 || basic >= d->rows) {
      rc = 1262;
    } else {
      dnorm[basic++] = s->dnorm[map[v]];
    }
  }
  if (rc == 0 && basic != d->rows) rc = 1262;
  mem_free_null(alloc, &map);
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(n));
  return rc;
}

}  // namespace

int lp_get_basednorms(vrnenv* env, vrnlp* lp, int32_t* cstat, int32_t* rstat, double* dnorm) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_has_basis(lp)) return 1262;
  const vrnlpdata* d = lp->data;
  const vrnstart* s = lp->start;
  if (dnorm != nullptr && (!lp_has_dnorms(lp) || s->ndnorm != d->rows)) return 1264;
  if (int rc = lp_get_base(env, lp, cstat, rstat)) return rc;
  return dnorm != nullptr ? norms_in_basis_order(env, d, s, dnorm) : 0;
}

int lp_get_pnorms(vrnenv* env, vrnlp* lp, double* cnorm, double* rnorm, int32_t* count) {
  if (count != nullptr) *count = 0;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_has_pnorms(lp)) return 1264;
  const vrnlpdata* d = lp->data;
  const vrnstart* s = lp->start;
  const int32_t n = s->npnorm < d->cols ? s->npnorm : d->cols;
  if (cnorm != nullptr && n > 0) memcpy(cnorm, s->cpnorm, sizeof(double) * static_cast<size_t>(n));
  if (rnorm != nullptr && d->rows > 0) {
    memcpy(rnorm, s->rpnorm, sizeof(double) * static_cast<size_t>(d->rows));
  }
  if (count != nullptr) *count = n;
  return 0;
}
