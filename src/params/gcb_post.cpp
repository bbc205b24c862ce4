// Heuristic solutions a generic callback posts for the search to try. The
// user's index array addresses the solution being built, so every index is
// checked before the first value is stored, whatever the data-check level.
#include <math.h>
#include <string.h>

#include "params/gcb_internal.h"
#include "params/params.h"
#include "problem/argcheck.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

constexpr int kNotMip = 3003;

}  // namespace

int gcb_postheursoln(vrnenv* env, vrncallbackcontext* ctx, int cnt, const int* ind,
                     const double* val, double obj, int strategy) {
  if ((ctx->info_flags & kGcbFlagNoPosting) || ctx->posted == nullptr) return kGcbUnsupported;
  if (cnt > 0 && (ind == nullptr || val == nullptr)) return kGcbNullPointer;
  if (strategy < -1 || strategy > 2) return kGcbBadArgument;
  if (!gcb_run_is_mip(ctx)) return kNotMip;
  const int64_t n = gcb_run_ncols(ctx);
  const int bound = static_cast<int>(n);
  if (int status = api_check_index_range(env, 'c', bound, cnt, ind)) return status;
  if (env->params->datacheck != 0) {
    if (int status = api_check_indices(env, 'c', bound, cnt, ind)) return status;
    if (int status = api_check_no_inf(env, cnt, val)) return status;
  }

  uint64_t size = 0;
  if (!mem_size_add(&size, 2, uint64_t{sizeof(vrngcbsolution)}, uint64_t{1},
                    uint64_t{sizeof(double)}, static_cast<uint64_t>(n))) {
    return kGcbNoMemory;
  }
  auto* block = static_cast<unsigned char*>(mem_malloc(env->allocator, size));
  if (block == nullptr) return kGcbNoMemory;
  auto* sol = reinterpret_cast<vrngcbsolution*>(block);
  *sol = vrngcbsolution{};
  sol->values = reinterpret_cast<double*>(block + ((sizeof(vrngcbsolution) + 15) & ~size_t{15}));
  for (int64_t j = 0; j < n; ++j) sol->values[j] = NAN;
  int64_t filled = 0;
  for (int k = 0; k < cnt; ++k) {
    if (isnan(val[k])) continue;  // a NaN leaves its column unset
    if (isnan(sol->values[ind[k]])) ++filled;
    sol->values[ind[k]] = val[k];
  }
  // Strategies -1 and 0 take the solution as it is: it must be complete.
  if (strategy <= 0 && filled < n) {
    mem_free(env->allocator, sol);
    return kGcbBadArgument;
  }
  sol->objective = obj;
  sol->strategy = strategy;
  sol->problem = ctx->run_problem;
  gcb_list_append(ctx->posted, &sol->link);
  return 0;
}
