// The basis-header position map.
#include "simplex/spx_basis.h"

#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

// The map's block, room for 3m plus the column capacity entries, so that it
// survives the addition of slacks and artificials.
int ensure_posmap(vrnenv* env, vrnspxsoln* s, const vrnlpdata* d) {
  if (s->posmap != nullptr) return 0;
  uint64_t bytes = 0;
  if (!mem_size_add(&bytes, 1, sizeof(int32_t), 3 * int64_t{d->rows} + d->col_cap)) return 1001;
  s->posmap = static_cast<int32_t*>(mem_malloc(env->allocator, bytes == 0 ? 1 : bytes));
  return s->posmap == nullptr ? 1001 : 0;
}

}  // namespace

int spx_build_bhead_posmap(vrnenv* env, vrnlp* lp) {
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  if (s == nullptr || s->head == nullptr) return 0;
  const int64_t m = d->rows;
  if (int rc = ensure_posmap(env, s, d)) return rc;
  for (int32_t v = 0; v < d->nvars; ++v) s->posmap[v] = -1;
  for (int32_t i = 0; i < m; ++i) s->posmap[s->head[i]] = i;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->nvars / 2 + 2 * m));
  return 0;
}

void spx_free_bhead_posmap(vrnenv* env, vrnlp* lp) {
  if (lp->sol != nullptr) mem_free_null(env->allocator, &lp->sol->posmap);
}

int spx_set_bhead_posmap(vrnenv* env, vrnlp* lp, const int32_t* source) {
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  if (s == nullptr) return 0;
  if (int rc = ensure_posmap(env, s, d)) return rc;
  for (int32_t v = 0; v < d->nvars; ++v) s->posmap[v] = source[v];
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->nvars > 0 ? d->nvars : 0));
  return 0;
}
