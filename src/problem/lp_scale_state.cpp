// The scaling state of a problem: removing the factors from the data,
// dropping them, copying them to another problem, and the caller's request to
// unscale. Whoever lets go of factors in use unscales first, so the data never
// stays scaled without the factors that explain it.
#include <string.h>

#include "problem/lp_scale.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

bool lp_has_scale_factors(const vrnlp* lp) {
  return lp_is_valid(lp) && lp->data->rowscale != nullptr && lp->data->colscale != nullptr;
}

void lp_unscale(vrnenv* env, vrnlp* lp) {
  if (!lp_is_scaled(lp)) return;
  vrnlpdata* d = lp->data;
  lp_invalidate(env, lp, 53);
  lp_unscale_matrix(lp, lp_ticks(env));
  lp_unscale_vectors(lp, lp_ticks(env));
  d->rowscale_act = nullptr;
  d->colscale_act = nullptr;
}

void lp_drop_scaling(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  if (d == nullptr) return;
  lp_unscale(env, lp);
  d->rowscale_act = nullptr;
  d->colscale_act = nullptr;
  mem_free_null(env->allocator, &d->rowscale);
  mem_free_null(env->allocator, &d->colscale);
  d->scale_mode = -1;
}

int lp_copy_scaling(vrnenv* env, vrnlp* target, const vrnlp* source) {
  vrnlpdata* t = target->data;
  const vrnlpdata* s = source->data;
  lp_unscale(env, target);
  if (s->rowscale == nullptr || s->colscale == nullptr) {
    lp_drop_scaling(env, target);
    // A matrix found well scaled is as well scaled in its copy.
    if (s->scale_mode == -2) t->scale_mode = -2;
    return 0;
  }
  vrnallocator* a = env->allocator;
  if (t->rowscale == nullptr) {
    t->rowscale =
        static_cast<double*>(mem_malloc(a, sizeof(double) * static_cast<size_t>(t->row_cap)));
  }
  if (t->colscale == nullptr) {
    t->colscale =
        static_cast<double*>(mem_malloc(a, sizeof(double) * static_cast<size_t>(t->col_cap)));
  }
  if (t->rowscale == nullptr || t->colscale == nullptr) {
    lp_drop_scaling(env, target);
    return 1001;
  }
  // Factors past the source's capacity cover nothing: 1 leaves them inert.
  const int32_t nr = s->row_cap < t->row_cap ? s->row_cap : t->row_cap;
  const int32_t nc = s->col_cap < t->col_cap ? s->col_cap : t->col_cap;
  memcpy(t->rowscale, s->rowscale, sizeof(double) * static_cast<size_t>(nr));
  memcpy(t->colscale, s->colscale, sizeof(double) * static_cast<size_t>(nc));
  for (int32_t i = nr; i < t->row_cap; ++i) t->rowscale[i] = 1.0;
  for (int32_t j = nc; j < t->col_cap; ++j) t->colscale[j] = 1.0;
  t->rowscale_min = s->rowscale_min;
  t->colscale_min = s->colscale_min;
  t->scale_mode = s->scale_mode;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(nr + nc) * 2);
  return 0;
}

int lp_unscaleprob(vrnenv* env, vrnlp* lp) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  lp_drop_scaling(env, lp);
  return 0;
}
