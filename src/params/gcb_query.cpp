// Queries of a running generic callback: the incumbent, global and local
// bounds, the candidate, the relaxation; and the flags that prune a node or
// end its cut loop. Values over the run problem's columns are computed once
// per invocation and served from the context's caches. Queries do not count
// as the optimiser's work.
#include <math.h>
#include <string.h>

#include "params/gcb_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "params/params.h"

namespace {

constexpr int kNoSolution = 1217;
constexpr int kNotPoint = 3025;
constexpr int kNotRay = 3026;

void copy_range(double* dst, const double* src, int begin, int end) {
  if (end < begin) return;
  memcpy(dst, src + begin, static_cast<size_t>(end - begin + 1) * sizeof(double));
}

bool is_relaxation_or_branching(const vrncallbackcontext* ctx) {
  return ctx->context_id == kGcbRelaxation || ctx->context_id == kGcbBranching;
}

vrngcbcandidate* candidate(const vrncallbackcontext* ctx) {
  if (ctx->context_id != kGcbCandidate) return nullptr;
  return static_cast<vrngcbcandidate*>(ctx->record);
}

// The objective of x on the run problem, cached in *cache.
double cached_objective(const vrncallbackcontext* ctx, double* cache, const double* x) {
  if (isnan(*cache)) *cache = gcb_run_objective(ctx, x);
  return *cache;
}

// The solved problem's values mapped to the run problem's columns. Only the
// run problem itself is solved here, so the map is a copy.
int uncrush(vrnenv* env, const vrncallbackcontext* ctx, const double* values, double** out) {
  if (gcb_solved(ctx) != ctx->run_problem) return kGcbUnsupported;
  if (int status = gcb_alloc_columns(env, ctx, out)) return status;
  const int64_t n = gcb_run_ncols(ctx);
  if (n > 0) memcpy(*out, values, static_cast<size_t>(n) * sizeof(double));
  return 0;
}

int global_bound(vrnenv* env, vrncallbackcontext* ctx, int upper, double* out, int begin,
                 int end) {
  if (ctx->context_id == kGcbThreadBegin || ctx->context_id == kGcbThreadEnd)
    return kGcbUnsupported;
  // Under Benders decomposition the global bounds belong to the master.
  if (env->bendersparams->bendersstrategy > 0) return kGcbUnsupported;
  if (int status = gcb_check_range(ctx, out, begin, end)) return status;
  // Bounds of a presolved problem would have to be carried outward through
  // each reduction; the search here works on the run problem itself.
  if (gcb_solved(ctx) != ctx->run_problem) return kGcbUnsupported;
  for (int j = begin; j <= end; ++j) out[j - begin] = gcb_run_bound(ctx, upper, j);
  return 0;
}

}  // namespace

int gcb_getincumbent(vrnenv* env, vrncallbackcontext* ctx, double* x, int begin, int end,
                     double* obj) {
  GcbTicksSuspended quiet(env);
  if (ctx->search == nullptr || ctx->search_ops == nullptr) return kGcbUnsupported;
  // Without x only the objective is asked for; the range must still be valid.
  const double* any = x != nullptr ? x : obj;
  if (int status = gcb_check_range(ctx, any, begin, end)) return status;
  const vrngcbsearchops* ops = ctx->search_ops;
  const bool none = !ops->has_store(ctx->search) ||
                    ops->incumbent_objective(ctx->search) >= kGcbInfinity;
  if (none) {
    if (obj != nullptr) *obj = gcb_run_objsen(ctx) * kGcbInfinity;
    return x != nullptr ? kNoSolution : 0;
  }
  if (ctx->incumbent == nullptr) {
    if (int status = gcb_alloc_columns(env, ctx, &ctx->incumbent)) return status;
    if (int status = ops->incumbent_values(ctx->search, ctx->incumbent, gcb_run_ncols(ctx))) {
      gcb_free_held(env, &ctx->incumbent);
      return status;
    }
  }
  if (x != nullptr) copy_range(x, ctx->incumbent, begin, end);
  if (obj != nullptr) *obj = cached_objective(ctx, &ctx->double_result, ctx->incumbent);
  return 0;
}

int gcb_getgloballb(vrnenv* env, vrncallbackcontext* ctx, double* lb, int begin, int end) {
  GcbTicksSuspended quiet(env);
  return global_bound(env, ctx, 0, lb, begin, end);
}

int gcb_getglobalub(vrnenv* env, vrncallbackcontext* ctx, double* ub, int begin, int end) {
  GcbTicksSuspended quiet(env);
  return global_bound(env, ctx, 1, ub, begin, end);
}

namespace {

int local_bound(vrnenv* env, vrncallbackcontext* ctx, int upper, double* out, int begin, int end) {
  GcbTicksSuspended quiet(env);
  bool allowed = is_relaxation_or_branching(ctx);
  if (const vrngcbcandidate* c = candidate(ctx)) {
    allowed = c->kind == kGcbCandRelaxation && c->thread != nullptr && c->node != nullptr;
  }
  if (!allowed) return kGcbUnsupported;
  if (int status = gcb_check_range(ctx, out, begin, end)) return status;
  // The bounds of a node live with the node records of the search; no node
  // here knows them yet.
  (void)upper;
  return kGcbUnsupported;
}

}  // namespace

int gcb_getlocallb(vrnenv* env, vrncallbackcontext* ctx, double* lb, int begin, int end) {
  return local_bound(env, ctx, 0, lb, begin, end);
}

int gcb_getlocalub(vrnenv* env, vrncallbackcontext* ctx, double* ub, int begin, int end) {
  return local_bound(env, ctx, 1, ub, begin, end);
}

int gcb_candidateispoint(vrnenv*, vrncallbackcontext* ctx, int* out) {
  const vrngcbcandidate* c = candidate(ctx);
  if (c == nullptr) return kGcbUnsupported;
  *out = c->ray == nullptr;
  return 0;
}

int gcb_candidateisray(vrnenv*, vrncallbackcontext* ctx, int* out) {
  const vrngcbcandidate* c = candidate(ctx);
  if (c == nullptr) return kGcbUnsupported;
  *out = c->ray != nullptr;
  return 0;
}

int gcb_getcandidatepoint(vrnenv* env, vrncallbackcontext* ctx, double* x, int begin, int end,
                          double* obj) {
  GcbTicksSuspended quiet(env);
  vrngcbcandidate* c = candidate(ctx);
  if (c == nullptr) return kGcbUnsupported;
  if (c->ray != nullptr) return kNotPoint;
  if (int status = gcb_check_range(ctx, x, begin, end)) return status;
  if (c->point == nullptr) return kGcbUnsupported;
  if (x != nullptr) copy_range(x, c->point, begin, end);
  if (obj != nullptr) *obj = cached_objective(ctx, &c->objective, c->point);
  return 0;
}

int gcb_getcandidateray(vrnenv* env, vrncallbackcontext* ctx, double* ray, int begin, int end) {
  GcbTicksSuspended quiet(env);
  vrngcbcandidate* c = candidate(ctx);
  if (c == nullptr) return kGcbUnsupported;
  if (c->ray == nullptr) return kNotRay;
  if (int status = gcb_check_range(ctx, ray, begin, end)) return status;
  // Without reductions between the problems the postsolve map is the
  // identity and u(2r) - u(r) is r itself.
  if (c->point == nullptr) {
    if (int status = uncrush(env, ctx, c->ray, &c->point)) return status;
  }
  copy_range(ray, c->point, begin, end);
  return 0;
}

int gcb_getrelaxationpoint(vrnenv* env, vrncallbackcontext* ctx, double* x, int begin, int end,
                           double* obj) {
  GcbTicksSuspended quiet(env);
  if (!is_relaxation_or_branching(ctx) || ctx->record == nullptr) return kGcbUnsupported;
  if (int status = gcb_check_range(ctx, x, begin, end)) return status;
  // Both records begin with the same point, uncrushed point and cache.
  const double* point;
  double** uncrushed;
  double* cache;
  if (ctx->context_id == kGcbRelaxation) {
    auto* r = static_cast<vrngcbrelaxation*>(ctx->record);
    point = r->point, uncrushed = &r->uncrushed, cache = &r->objective;
  } else {
    auto* b = static_cast<vrngcbbranching*>(ctx->record);
    point = b->point, uncrushed = &b->uncrushed, cache = &b->objective;
  }
  if (*uncrushed == nullptr) {
    if (point == nullptr) return kGcbUnsupported;
    if (int status = uncrush(env, ctx, point, uncrushed)) return status;
  }
  if (x != nullptr) copy_range(x, *uncrushed, begin, end);
  if (obj != nullptr) *obj = cached_objective(ctx, cache, *uncrushed);
  return 0;
}

int gcb_getrelaxationstatus(vrnenv* env, vrncallbackcontext* ctx, int* status, int64_t flags) {
  GcbTicksSuspended quiet(env);
  if (!is_relaxation_or_branching(ctx)) return kGcbUnsupported;
  // Bringing the node's LP to a solved state is the node-LP solver's; a
  // caller that asks for it gets the operation refused until it exists.
  if ((flags & 1) == 0) return kGcbUnsupported;
  if (status != nullptr) *status = gcb_lp_solstat(ctx->node_problem);
  return 0;
}

int gcb_exitcutloop(vrnenv*, vrncallbackcontext* ctx) {
  if (ctx->context_id != kGcbRelaxation || ctx->record == nullptr) return kGcbUnsupported;
  static_cast<vrngcbrelaxation*>(ctx->record)->exit_cut_loop = 1;
  return 0;
}

int gcb_prunenode(vrnenv*, vrncallbackcontext* ctx) {
  if (ctx->record == nullptr) return kGcbUnsupported;
  if (ctx->context_id == kGcbRelaxation) {
    static_cast<vrngcbrelaxation*>(ctx->record)->prune = 1;
    return 0;
  }
  if (ctx->context_id == kGcbBranching) {
    static_cast<vrngcbbranching*>(ctx->record)->prune = 1;
    return 0;
  }
  return kGcbUnsupported;
}
