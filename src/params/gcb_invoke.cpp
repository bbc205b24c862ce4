// The invocation protocol: attach what the invoker lends, call the client's
// function, turn its answer and an abort into a status, hand posted
// solutions to the search, and leave the context record as it was found.
#include <math.h>

#include "params/gcb_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

constexpr int kUserAbort = 13;
constexpr int kGcbInvokeMipAbort = 114;

// Steps 2 to 4 of every invocation: attach, call, restore. The caller
// detaches its record and lists afterwards (detach()).
int call_attached(vrnenv* env, vrngenericfn func, void* handle, vrncallbackcontext* ctx,
                  int32_t flags, int64_t id, const vrngcbsite* site, vrngcblist* posted,
                  void* record) {
  ctx->context_id = id;
  ctx->invoking_env = env;
  if (site != nullptr) {
    ctx->solved_problem = site->solved_problem;
    ctx->node_problem = site->node_problem;
    ctx->search = site->search;
    ctx->search_ops = site->search_ops;
  }
  ctx->posted = posted;
  ctx->record = record;
  ctx->double_result = NAN;
  ctx->abort = 0;
  const int32_t saved_flags = ctx->info_flags;
  ctx->info_flags |= flags;

  int status = func(ctx, id, handle) != 0 ? kGcbCallbackError : 0;
  if (status == 0 && ctx->abort) status = kUserAbort;

  ctx->info_flags = saved_flags;
  ctx->context_id = 0;
  ctx->invoking_env = nullptr;
  gcb_free_held(env, &ctx->incumbent);
  gcb_free_held(env, &ctx->global_lb);
  gcb_free_held(env, &ctx->global_ub);
  ctx->double_result = NAN;
  return status;
}

// Step 5: an abort of a MIP run is 114 and keeps the posted solutions out
// of the store; a clean invocation hands them over in list order.
int finish(vrncallbackcontext* ctx, int32_t flags, int status) {
  if ((flags & kGcbFlagMip) && status == kUserAbort) return kGcbInvokeMipAbort;
  if (status == 0 && ctx->search != nullptr && ctx->search_ops != nullptr &&
      ctx->posted != nullptr) {
    vrngcblist* list = ctx->posted;
    vrngcbnode* node = list->head;
    *list = vrngcblist{};
    while (node != nullptr) {
      vrngcbnode* next = node->next;
      node->prev = node->next = nullptr;
      ctx->search_ops->queue_solution(ctx->search, reinterpret_cast<vrngcbsolution*>(node));
      node = next;
    }
  }
  return status;
}

// Step 6.
void detach(vrncallbackcontext* ctx) {
  ctx->record = nullptr;
  ctx->posted = nullptr;
  ctx->search = nullptr;
  ctx->search_ops = nullptr;
  ctx->solved_problem = nullptr;
  ctx->node_problem = nullptr;
}

int invoke_with(vrnenv* env, vrngenericfn func, void* handle, vrncallbackcontext* ctx,
                int32_t flags, int64_t id, const vrngcbsite* site, vrngcblist* posted,
                void* record) {
  int status = call_attached(env, func, handle, ctx, flags, id, site, posted, record);
  status = finish(ctx, flags, status);
  detach(ctx);
  return status;
}

}  // namespace

int gcb_invoke_threadbegin(vrnenv* env, vrngenericfn func, void* handle, vrncallbackcontext* ctx,
                           int32_t flags) {
  int status = call_attached(env, func, handle, ctx, flags, kGcbThreadBegin, nullptr, nullptr,
                             nullptr);
  if ((flags & kGcbFlagMip) && status == kUserAbort) status = kGcbInvokeMipAbort;
  return status;
}

void gcb_invoke_threadend(vrnenv* env, vrngenericfn func, void* handle, vrncallbackcontext* ctx,
                          int32_t flags) {
  // A thread that ends has nothing left to stop.
  (void)call_attached(env, func, handle, ctx, flags, kGcbThreadEnd, nullptr, nullptr, nullptr);
}

int gcb_invoke_localprogress(vrnenv* env, vrngenericfn func, void* handle, vrncallbackcontext* ctx,
                             int32_t flags, const vrngcbsite* site, vrngcblist* posted) {
  return invoke_with(env, func, handle, ctx, flags, kGcbLocalProgress, site, posted, nullptr);
}

int gcb_invoke_globalprogress(vrnenv* env, vrngenericfn func, void* handle,
                              vrncallbackcontext* ctx, int32_t flags, const vrngcbsite* site,
                              vrngcblist* posted) {
  return invoke_with(env, func, handle, ctx, flags, kGcbGlobalProgress, site, posted, nullptr);
}

int gcb_invoke_candidate(vrnenv* env, vrngenericfn func, void* handle, vrncallbackcontext* ctx,
                         int32_t flags, const vrngcbsite* site, vrngcbcandidate* rec,
                         void* thread, void* node, int32_t kind, double* point) {
  rec->thread = thread;
  rec->node = node;
  rec->kind = kind;
  rec->point = point;
  rec->ray = nullptr;
  rec->objective = NAN;
  rec->rejected = 0;
  return invoke_with(env, func, handle, ctx, flags, kGcbCandidate, site, &rec->posted, rec);
}

int gcb_invoke_candidate_ray(vrnenv* env, vrngenericfn func, void* handle,
                             vrncallbackcontext* ctx, int32_t flags, const vrngcbsite* site,
                             vrngcbcandidate* rec, void* thread, void* node, const double* ray) {
  rec->thread = thread;
  rec->node = node;
  rec->kind = kGcbCandRelaxation;
  rec->point = nullptr;  // the uncrushed ray, made on first request
  rec->ray = ray;
  rec->objective = NAN;
  rec->rejected = 0;
  const int status =
      invoke_with(env, func, handle, ctx, flags, kGcbCandidate, site, &rec->posted, rec);
  gcb_free_held(env, &rec->point);
  return status;
}

int gcb_invoke_node_relaxation(vrnenv* env, vrngenericfn func, void* handle,
                               vrncallbackcontext* ctx, int32_t flags, const vrngcbsite* site,
                               vrngcbrelaxation* rec) {
  rec->objective = NAN;
  rec->search = site != nullptr ? site->search : nullptr;
  const int status =
      invoke_with(env, func, handle, ctx, flags, kGcbRelaxation, site, &rec->posted, rec);
  gcb_free_held(env, &rec->uncrushed);
  rec->point = nullptr;
  return status;
}

int gcb_invoke_branching(vrnenv* env, vrngenericfn func, void* handle, vrncallbackcontext* ctx,
                         int32_t flags, const vrngcbsite* site, vrngcbbranching* rec) {
  rec->objective = NAN;
  rec->search = site != nullptr ? site->search : nullptr;
  const int status =
      invoke_with(env, func, handle, ctx, flags, kGcbBranching, site, &rec->posted, rec);
  gcb_free_held(env, &rec->uncrushed);
  rec->point = nullptr;
  return status;
}

void gcb_candidate_lists_free(vrnenv* env, vrngcbcandidate* rec) {
  GcbTicksSuspended quiet(env);
  gcb_list_free_all(env, &rec->rejections);
  gcb_list_free_all(env, &rec->posted);
  *rec = vrngcbcandidate{};
}

void gcb_relaxation_record_free(vrnenv* env, vrngcbrelaxation* rec) {
  GcbTicksSuspended quiet(env);
  gcb_list_free_all(env, &rec->posted);
  gcb_list_free_all(env, &rec->usercuts);
  gcb_free_held(env, &rec->uncrushed);
  *rec = vrngcbrelaxation{};
}

void gcb_branching_record_free(vrnenv* env, vrngcbbranching* rec) {
  GcbTicksSuspended quiet(env);
  gcb_list_free_all(env, &rec->posted);
  gcb_free_held(env, &rec->uncrushed);
  *rec = vrngcbbranching{};
}

void gcb_progress_list_free(vrnenv* env, vrngcblist* list) {
  GcbTicksSuspended quiet(env);
  gcb_list_free_all(env, list);
}
