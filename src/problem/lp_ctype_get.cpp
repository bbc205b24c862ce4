// Reading column types: a range of the type string and the counts of one
// letter. A problem whose type string is absent is continuous, so its
// counts are 0; pending columns carry their own types in the cache.
#include "problem/lp.h"
#include "problem/lp_cache.h"
#include "runtime/check.h"
#include "runtime/ticks.h"

namespace {

int32_t count_letter(vrnenv* env, const vrnlp* lp, char letter) {
  if (!lp_is_mip(lp)) return 0;
  const vrnlpdata* d = lp->data;
  int32_t n = 0;
  uint64_t scanned = 0;
  if (d->ctype != nullptr) {
    for (int32_t j = 0; j < d->cols; ++j) n += d->ctype[j] == letter ? 1 : 0;
    scanned += static_cast<uint64_t>(d->cols);
  }
  const vrnlpcache* c = d->cache;
  if (c != nullptr && c->ctype != nullptr) {
    for (int32_t j = 0; j < c->ncols; ++j) n += c->ctype[j] == letter ? 1 : 0;
    scanned += static_cast<uint64_t>(c->ncols);
  }
  ticks_charge(lp_ticks(env), scanned);
  return n;
}

}  // namespace

int ctype_get(vrnenv* env, vrnlp* lp, char* xctype, int32_t begin, int32_t end) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnlpdata* d = lp->data;
  if (!api_check_begin_end(env, "VRNgetctype", begin, end, 0, d->cols)) return 1200;
  if (end < begin) return 0;
  for (int32_t j = begin; j <= end; ++j) {
    xctype[j - begin] = d->ctype != nullptr ? d->ctype[j] : 'C';
  }
  ticks_charge(lp_ticks(env), (static_cast<uint64_t>(end) - begin + 1) / 4);
  return 0;
}

int32_t mip_num_int(vrnenv* env, const vrnlp* lp) { return count_letter(env, lp, 'I'); }
int32_t mip_num_bin(vrnenv* env, const vrnlp* lp) { return count_letter(env, lp, 'B'); }
int32_t mip_num_semicont(vrnenv* env, const vrnlp* lp) { return count_letter(env, lp, 'S'); }
int32_t mip_num_semiint(vrnenv* env, const vrnlp* lp) { return count_letter(env, lp, 'N'); }
