// Factor-copy dispatch of the simplex iteration: each operation reads the
// factor's two flags and calls the slot of that copy's table (copies A to D
// are the factor engine's).
#include "factor/factor.h"
#include "problem/lp_parts.h"
#include "simplex/spx_dispatch.h"

namespace {

// Updates since the last factorisation, read from the copy's own record.
template <class C>
int32_t updates_of(const vrnfactor* f) {
  return reinterpret_cast<const varno::FactorRec<C>*>(f)->updates;
}

// The table of a copy the factor engine builds: its entry points choose the
// copy by the same flags.
template <class C>
constexpr vrnspxfactorops engine_copy() {
  return {factor_ftran,     factor_ftran_sparse, factor_ftran_spike,
          factor_btran,     factor_btran_sparse, factor_btran_unit,
          factor_update_at, updates_of<C>,       factor_condition_estimate};
}

const vrnspxfactorops kCopyA = engine_copy<varno::FactorCopyA>();
const vrnspxfactorops kCopyB = engine_copy<varno::FactorCopyB>();
const vrnspxfactorops kCopyC = engine_copy<varno::FactorCopyC>();
const vrnspxfactorops kCopyD = engine_copy<varno::FactorCopyD>();

const vrnspxfactorops* const kBuiltIn[4] = {&kCopyA, &kCopyB, &kCopyC, &kCopyD};
const vrnspxfactorops* installed[4] = {&kCopyA, &kCopyB, &kCopyC, &kCopyD};

const vrnspxfactorops* ops_of(const vrnlp* lp, int* status) {
  if (lp->factor == nullptr) {
    *status = 1258;
    return nullptr;
  }
  const vrnspxfactorops* ops = installed[spx_factor_copy(lp->factor)];
  *status = ops == nullptr ? 1811 : 0;
  return ops;
}

}  // namespace

int spx_factor_copy(const vrnfactor* f) {
  const vrnfactorhead* h = factor_head(f);
  return (h->extended != 0 ? 2 : 0) + (h->narrow != 0 ? 1 : 0);
}

const vrnspxfactorops* spx_factor_ops_install(int copy, const vrnspxfactorops* ops) {
  const vrnspxfactorops* before = installed[copy];
  installed[copy] = ops != nullptr ? ops : kBuiltIn[copy];
  return before;
}

// One dispatch: the slot of the copy in force, or the status that stands
// for it missing.
#define SPX_DISPATCH(slot, ...)                     \
  int status = 0;                                   \
  const vrnspxfactorops* ops = ops_of(lp, &status); \
  if (ops == nullptr) return status;                \
  if (ops->slot == nullptr) return 1811;            \
  ops->slot(__VA_ARGS__);                           \
  return 0

int spx_ftran(vrnlp* lp, double* x, const double* b, detclock* ticks) {
  SPX_DISPATCH(ftran, lp->factor, x, b, ticks);
}
int spx_ftran_sparse(vrnlp* lp, vrnidxvec* out, const vrnsvec* in, detclock* ticks) {
  SPX_DISPATCH(ftran_sparse, lp->factor, out, in, ticks);
}
int spx_ftran_spike(vrnlp* lp, vrnidxvec* out, const vrnsvec* in, detclock* ticks) {
  SPX_DISPATCH(ftran_spike, lp->factor, out, in, ticks);
}
int spx_btran(vrnlp* lp, double* y, const double* c, detclock* ticks) {
  SPX_DISPATCH(btran, lp->factor, y, c, ticks);
}
int spx_btran_sparse(vrnlp* lp, vrnsvec* out, const vrnsvec* in, detclock* ticks) {
  SPX_DISPATCH(btran_sparse, lp->factor, out, in, ticks);
}
int spx_btran_unit(vrnlp* lp, vrnsvec* out, int32_t i, detclock* ticks) {
  SPX_DISPATCH(btran_unit, lp->factor, out, i, ticks);
}

#undef SPX_DISPATCH

int spx_factor_update(vrnenv* env, vrnlp* lp, int32_t pos, int32_t entering, int32_t leaving,
                      double alpha) {
  int status = 0;
  const vrnspxfactorops* ops = ops_of(lp, &status);
  if (ops == nullptr) return status;
  return ops->update != nullptr ? ops->update(env, lp, pos, entering, leaving, alpha) : 1811;
}

int spx_factor_updates(const vrnlp* lp, int32_t* count) {
  int status = 0;
  const vrnspxfactorops* ops = ops_of(lp, &status);
  if (ops == nullptr) return status;
  if (ops->updates == nullptr) return 1811;
  *count = ops->updates(lp->factor);
  return 0;
}

int spx_factor_condition(vrnenv* env, vrnlp* lp, double* estimate, double cap) {
  int status = 0;
  const vrnspxfactorops* ops = ops_of(lp, &status);
  if (ops == nullptr) return status;
  return ops->condition != nullptr ? ops->condition(env, lp, estimate, cap) : 1811;
}
