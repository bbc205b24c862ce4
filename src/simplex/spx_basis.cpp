// Artificial columns and the basis-header position map.
#include "simplex/spx_basis.h"

#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

void spx_drop_artificials(vrnlp* lp) { lp->data->nvars = lp->data->slack_end; }

int32_t spx_add_artificial(vrnlp* lp, int32_t row) {
  vrnlpdata* d = lp->data;
  const int32_t v = d->nvars;
  if (d->slack_row == nullptr || d->slack_sign == nullptr || v - d->icols >= d->row_cap) return -1;
  d->slack_row[v - d->icols] = row;
  d->slack_sign[v - d->icols] = 1.0;
  d->nvars = v + 1;
  if (lp->sol != nullptr && lp->sol->stat != nullptr) lp->sol->stat[v] = 0;
  return v;
}

int spx_build_bhead_posmap(vrnenv* env, vrnlp* lp) {
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  if (s == nullptr || s->head == nullptr) return 0;
  const int64_t m = d->rows;
  if (s->aux == nullptr) {
    uint64_t bytes = 0;
    if (!mem_size_add(&bytes, 1, sizeof(int32_t), 3 * m + d->col_cap)) return 1001;
    s->aux = static_cast<int32_t*>(mem_malloc(env->allocator, bytes == 0 ? 1 : bytes));
    if (s->aux == nullptr) return 1001;
  }
  for (int32_t v = 0; v < d->nvars; ++v) s->aux[v] = -1;
  for (int32_t i = 0; i < m; ++i) s->aux[s->head[i]] = i;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->nvars / 2 + 2 * m));
  return 0;
}

void spx_free_bhead_posmap(vrnenv* env, vrnlp* lp) {
  if (lp->sol != nullptr) mem_free_null(env->allocator, &lp->sol->aux);
}
