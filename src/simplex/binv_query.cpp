// The basis-inverse queries: what each needs of the problem before the
// factor is read.
#include "problem/lp.h"
#include "runtime/check.h"
#include "simplex/binv.h"
#include "solution/solution.h"

namespace {

int with_factor(vrnenv* env, vrnlp* lp) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_has_factor(lp)) return 1258;
  return core_not_built();
}

// The variable j names (column, or -i-1 for row i's slack) within the model.
bool variable_in_range(vrnenv* env, vrnlp* lp, int32_t j, const char* name) {
  if (j >= 0) return api_check_begin_end(env, name, j, j, 0, lp_num_cols(lp)) != 0;
  const int64_t row = -int64_t{j} - 1;
  return api_check_begin_end(env, name, row, row, 0, lp_num_rows(lp)) != 0;
}

}  // namespace

int binv_acol(vrnenv* env, vrnlp* lp, int32_t j, double* x, const char* name) {
  if (int rc = api_check_env(env, lp); rc != 0 && rc != 1804) return rc;
  if (!lp_is_valid(lp)) return 1009;
  if (!lp_is_single(lp)) return 1023;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_has_factor(lp)) return 1258;
  if (!variable_in_range(env, lp, j, name)) return 1200;
  return core_not_built();
}

int binv_arow(vrnenv* env, vrnlp* lp, int32_t i, double* z) { return with_factor(env, lp); }
int binv_col(vrnenv* env, vrnlp* lp, int32_t j, double* x) { return with_factor(env, lp); }
int binv_row(vrnenv* env, vrnlp* lp, int32_t i, double* y) { return with_factor(env, lp); }
int binv_ftran(vrnenv* env, vrnlp* lp, double* x) { return with_factor(env, lp); }
int binv_btran(vrnenv* env, vrnlp* lp, double* y) { return with_factor(env, lp); }

int binv_get_bhead(vrnenv* env, vrnlp* lp, int32_t* head, double* x) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_has_basic_sol(lp)) return 1217;
  return core_not_built();
}

int binv_get_ijrow(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, int32_t* out) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (out != nullptr) *out = -1;
  if (!lp_basic_sol_ready(lp)) return 1217;
  if ((i >= 0 && j >= 0) || j >= lp_num_cols(lp) || i >= lp_num_rows(lp)) return 1200;
  return core_not_built();
}

int lp_get_ijdiv(vrnenv* env, vrnlp* lp, int32_t* idiv, int32_t* jdiv) {
  if (idiv != nullptr) *idiv = -1;
  if (jdiv != nullptr) *jdiv = -1;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_basic_sol_ready(lp)) return 1217;
  if (lp->sol->kind == VRN_SOL_PRIMAL && lp->status != 2) return 1254;
  if (lp->sol->kind == VRN_SOL_DUAL && lp->status != 3) return 1265;
  if (idiv == nullptr || jdiv == nullptr) return 1004;
  return core_not_built();
}

int binv_get_grad(vrnenv* env, vrnlp* lp, int32_t j, int32_t* head, double* y) {
  if (y != nullptr) {
    if (!lp_is_valid(lp)) return 1009;
    if (!lp_is_single(lp)) return 1023;
    if (int rc = lp_flush_pending(env, lp)) return rc;
    if (!lp_has_factor(lp)) return 1258;
    if (!variable_in_range(env, lp, j, "VRNgetgrad")) return 1200;
    return core_not_built();
  }
  if (head != nullptr) return lp_has_basic_sol(lp) ? core_not_built() : 1217;
  return 0;
}
