// Removing scaling from the model data. The scale factors are made and
// applied by the scaling code; what the problem object itself needs is to
// drop them with the problem.
#include "problem/lp.h"
#include "runtime/mem.h"

// Only the scaling code sets the active factors, and it unscales the data
// before it lets them go; here the arrays are released and the mode reset.
void lp_drop_scaling(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  if (d == nullptr) return;
  d->rowscale_act = nullptr;
  d->colscale_act = nullptr;
  mem_free_null(env->allocator, &d->rowscale);
  mem_free_null(env->allocator, &d->colscale);
  d->scale_mode = -1;
}
