// Quality measures of a solution, of the incumbent or of a pool solution.
// The keys answered are fixed here, so a key that names no measure is
// refused whatever the problem holds; the measures themselves read the
// solution and belong to the optimisers' subsystems.
#include "problem/lp.h"
#include "solution/solution.h"

namespace {

bool dbl_key_known(int key) {
  return (key >= 1 && key <= 19) || key == 21 || (key >= 23 && key <= 59);
}

bool int_key_known(int key) {
  switch (key) {
    case 1: case 2: case 5: case 6: case 9: case 11: case 12: case 15: case 16: case 19:
    case 43: case 45: case 47: case 49: case 58:
      return true;
    default:
      return key >= 23 && key <= 30;
  }
}

bool kappa_key(int key) { return key >= 52 && key <= 57; }

// Order shared by both kinds of measure: flush, solution, key, problem kind.
// kappa_out is the double measure's output, NULL for the int measures.
int quality_open(vrnenv* env, vrnlp* lp, const void* out, int key, const double* pool_x,
                 bool known, bool integrality, double* kappa_out) {
  if (out == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (lp_is_mip(lp)) {
    if (pool_x == nullptr && !kappa_key(key) && lp->mip == nullptr) return 1217;
  } else if (!lp_has_solution(lp)) {
    return 1217;
  }
  if (!known) return 1003;
  if (integrality && !lp_is_mip(lp)) return 3003;
  // The basis-condition statistics of a MIP count the search's bases: none
  // before a search has run.
  if (kappa_out != nullptr && lp_is_mip(lp) && kappa_key(key) && lp->mip == nullptr) {
    *kappa_out = 0.0;
    return 0;
  }
  return core_not_built();
}

int pool_open(vrnenv* env, vrnlp* lp) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_is_mip(lp)) return 3003;
  if (lp->pool == nullptr) return 3024;
  return core_not_built();
}

}  // namespace

int quality_get_dbl(vrnenv* env, vrnlp* lp, double* out, int key, const double* pool_x) {
  return quality_open(env, lp, out, key, pool_x, dbl_key_known(key), key == 9 || key == 10,
                      out);
}

int quality_get_int(vrnenv* env, vrnlp* lp, int* out, int key, const double* pool_x) {
  return quality_open(env, lp, out, key, pool_x, int_key_known(key), key == 9,
                      nullptr);
}

int quality_get_pool_dbl(vrnenv* env, vrnlp* lp, int soln, double* out, int key) {
  if (soln == -1) return quality_get_dbl(env, lp, out, key, nullptr);
  if (out == nullptr) return 1004;
  return pool_open(env, lp);
}

int quality_get_pool_int(vrnenv* env, vrnlp* lp, int soln, int* out, int key) {
  if (soln == -1) return quality_get_int(env, lp, out, key, nullptr);
  if (out == nullptr) return 1004;
  return pool_open(env, lp);
}
