// What the generic callback reads of the run problem: its column count,
// objective sense and objective, column types and bounds. Values go out
// unscaled, as the client gave them.
#include "params/gcb_internal.h"
#include "problem/lp.h"

namespace {

const vrnlpdata* run_data(const vrncallbackcontext* ctx) {
  return lp_is_valid(ctx->run_problem) ? ctx->run_problem->data : nullptr;
}

}  // namespace

int64_t gcb_run_ncols(const vrncallbackcontext* ctx) {
  const vrnlpdata* d = run_data(ctx);
  return d != nullptr ? d->cols : 0;
}

int gcb_run_objsen(const vrncallbackcontext* ctx) {
  const vrnlpdata* d = run_data(ctx);
  return d != nullptr && d->objsen < 0 ? -1 : 1;
}

double gcb_run_objective(const vrncallbackcontext* ctx, const double* x) {
  const vrnlpdata* d = run_data(ctx);
  if (d == nullptr) return 0.0;
  const double* colscale = lp_is_scaled(ctx->run_problem) ? d->colscale_act : nullptr;
  double sum = d->objoffset;
  for (int32_t j = 0; j < d->cols; ++j) {
    // A scaled problem stores c_j / s_j; the client's coefficient is c_j.
    const double c = colscale != nullptr ? d->obj[j] * colscale[j] : d->obj[j];
    sum += c * x[j];
  }
  return sum;
}

int gcb_run_is_mip(const vrncallbackcontext* ctx) { return lp_is_mip(ctx->run_problem); }

char gcb_run_coltype(const vrncallbackcontext* ctx, int64_t j) {
  const vrnlpdata* d = run_data(ctx);
  return d != nullptr && d->ctype != nullptr ? d->ctype[j] : 'C';
}

double gcb_run_bound(const vrncallbackcontext* ctx, int upper, int64_t j) {
  const vrnlpdata* d = run_data(ctx);
  const double v = upper ? d->ub[j] : d->lb[j];
  if (!lp_is_scaled(ctx->run_problem)) return v;
  // Infinite bounds are stored as they are; finite ones divided by the
  // column's factor.
  const bool infinite = upper ? v >= kLpInfBound : v <= -kLpInfBound;
  return infinite ? v : v / d->colscale_act[j];
}

int gcb_lp_solstat(const vrnlp* lp) { return lp != nullptr ? lp->status : 0; }

void gcb_lp_set_solstat(vrnlp* lp, int status) { lp->status = status; }
