// Registration of a problem's generic and modelling-assistance callbacks,
// and the way from a context handle to its environment.
#include "params/gcb_internal.h"
#include "runtime/env.h"

int gcb_setfunc(vrnenv*, vrnlp* lp, int64_t mask, vrngenericfn func, void* handle) {
  vrngenericcb* reg = gcb_registration(lp);
  reg->fn = reinterpret_cast<void*>(func);
  reg->handle = handle;
  // Without a function no context may be asked for: the consistency check
  // and the invokers read only the mask.
  reg->mask = func != nullptr ? mask : 0;
  return 0;
}

int gcb_getfunc(vrnenv*, vrnlp* lp, int64_t* mask, vrngenericfn* func, void** handle) {
  const vrngenericcb* reg = gcb_registration(lp);
  if (mask != nullptr) *mask = reg->mask;
  if (func != nullptr) *func = reinterpret_cast<vrngenericfn>(reg->fn);
  if (handle != nullptr) *handle = reg->handle;
  return 0;
}

int gcb_modelasst_setfunc(vrnenv*, vrnlp* lp, vrnmodelasstfn func, void* handle) {
  lp->modelasst_fn = reinterpret_cast<void*>(func);
  lp->modelasst_handle = handle;
  return 0;
}

int gcb_modelasst_getfunc(vrnenv*, vrnlp* lp, vrnmodelasstfn* func, void** handle) {
  if (func != nullptr) *func = reinterpret_cast<vrnmodelasstfn>(lp->modelasst_fn);
  if (handle != nullptr) *handle = lp->modelasst_handle;
  return 0;
}

vrnenv* callback_context_env(const vrncallbackcontext* ctx) {
  return ctx != nullptr ? ctx->invoking_env : nullptr;
}

void cb_copy_callback_record(vrnenv* dst, const vrnenv* src) {
  // Only the run's data carries over: caches and records belong to an
  // invocation of the parent and must not be freed twice.
  const vrncallbackcontext& from = src->cbctx;
  vrncallbackcontext& to = dst->cbctx;
  to.run_env = from.run_env;
  to.run_problem = from.run_problem;
  to.thread_count = from.thread_count;
  to.info_flags = from.info_flags;
}
