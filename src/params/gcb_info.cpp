// The information codes a generic callback asks with VRNcallbackgetinfoint,
// ...long and ...dbl: which thread, how far the search is, the candidate's
// kind, the times. Codes that need a search or a node answer 1811 where the
// invocation has none, as told per code.
#include <math.h>

#include "params/gcb_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/runframe.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"

namespace {

constexpr int kGcbInfoIntOverflow = 1810;

bool thread_bracket(const vrncallbackcontext* ctx) {
  return ctx->context_id == kGcbThreadBegin || ctx->context_id == kGcbThreadEnd;
}

bool has_search(const vrncallbackcontext* ctx) {
  return ctx->search != nullptr && ctx->search_ops != nullptr;
}

void* current_node(const vrncallbackcontext* ctx) {
  if (ctx->record == nullptr) return nullptr;
  if (ctx->context_id == kGcbRelaxation) return static_cast<vrngcbrelaxation*>(ctx->record)->node;
  if (ctx->context_id == kGcbBranching) return static_cast<vrngcbbranching*>(ctx->record)->node;
  return nullptr;
}

// The integer codes, as 64-bit values; long_only marks codes that the long
// variant answers and the int variant does too.
int info_value(vrnenv* env, vrncallbackcontext* ctx, int what, int64_t* out) {
  switch (what) {
    case 0: {
      const int index = env != nullptr ? thr_worker_index_env(env) : 0;
      *out = index < 0 ? 0 : index;
      return 0;
    }
    case 1:
    case 2:
      if (thread_bracket(ctx)) return kGcbUnsupported;
      if (!has_search(ctx)) {
        *out = 0;
        return 0;
      }
      *out = what == 1 ? ctx->search_ops->node_count(ctx->search)
                       : ctx->search_ops->iteration_count(ctx->search);
      return 0;
    case 5:
      *out = ctx->thread_count;
      return 0;
    case 6:
      if (!has_search(ctx) || !ctx->search_ops->has_store(ctx->search)) return kGcbUnsupported;
      *out = ctx->search_ops->incumbent_objective(ctx->search) < kGcbInfinity ? 1 : 0;
      return 0;
    case 9:
    case 10: {
      if (ctx->context_id != kGcbRelaxation && ctx->context_id != kGcbBranching)
        return kGcbUnsupported;
      void* node = current_node(ctx);
      if (node == nullptr || !has_search(ctx)) return kGcbUnsupported;
      int64_t seq = 0, depth = 0;
      ctx->search_ops->node_info(ctx->search, node, &seq, &depth);
      *out = what == 9 ? seq : depth;
      return 0;
    }
    case 11:
      if (ctx->context_id != kGcbCandidate || ctx->record == nullptr) return kGcbUnsupported;
      *out = static_cast<vrngcbcandidate*>(ctx->record)->kind;
      return 0;
    case 12:
      if (thread_bracket(ctx) || !has_search(ctx)) return kGcbUnsupported;
      *out = ctx->search_ops->restart_count(ctx->search);
      return 0;
    default:
      return kGcbBadArgument;
  }
}

}  // namespace

void gcb_context_abort(vrnenv*, vrncallbackcontext* ctx) { ctx->abort = 1; }

int gcb_getinfoint(vrnenv* env, vrncallbackcontext* ctx, int what, int32_t* out) {
  int64_t value = 0;
  const int status = info_value(env, ctx, what, &value);
  if (status != 0) return status;
  int narrowed = 0;
  const int rc = api_narrow_checked(value, &narrowed);
  *out = narrowed;
  return rc != 0 ? kGcbInfoIntOverflow : 0;
}

int gcb_getinfolong(vrnenv* env, vrncallbackcontext* ctx, int what, int64_t* out) {
  // The candidate kind and the restart count are int answers only.
  if (what == 11 || what == 12) return kGcbBadArgument;
  int64_t value = 0;
  const int status = info_value(env, ctx, what, &value);
  if (status == 0) *out = value;
  return status;
}

int gcb_getinfodbl(vrnenv* env, vrncallbackcontext* ctx, int what, double* out) {
  const double sense = gcb_run_objsen(ctx);
  switch (what) {
    case 3:
      if (thread_bracket(ctx)) return kGcbUnsupported;
      if (ctx->search == nullptr || ctx->search_ops == nullptr ||
          !ctx->search_ops->has_store(ctx->search)) {
        *out = sense * kGcbInfinity;
      } else {
        *out = sense * ctx->search_ops->incumbent_objective(ctx->search);
      }
      return 0;
    case 4:
      if (thread_bracket(ctx)) return kGcbUnsupported;
      if (ctx->search == nullptr || ctx->search_ops == nullptr) {
        *out = sense * -kGcbInfinity;
      } else {
        *out = sense * ctx->search_ops->best_bound(ctx->search);
      }
      return 0;
    case 7:
      if (env == nullptr) return kGcbBadArgument;
      return timer_env_now(env, out);
    case 8: {
      if (env == nullptr) return kGcbUnsupported;
      // An environment that counts on the default counter measures nothing.
      if (env->tickctx == nullptr || env->tickctx->current == default_tick_counter()) {
        *out = HUGE_VAL;
        return 0;
      }
      return env_deterministic_time(env, out);
    }
    default:
      return kGcbBadArgument;
  }
}
