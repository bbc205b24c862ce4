// The solution's values: the whole problem at once, the objective, and the
// vectors over an index range. A MIP answers from its incumbent (it has no
// duals: 1017), a continuous problem from its solution record.
#include "problem/lp.h"
#include "runtime/check.h"
#include "solution/solution.h"

namespace {

int primal_answer(const vrnlp* lp) {
  return lp_is_mip(lp) ? sol_from_incumbent(lp) : sol_from_record(lp);
}

int dual_answer(const vrnlp* lp) {
  if (lp_is_mip(lp)) return 1017;
  if (!lp_has_solution(lp)) return 1217;
  if (!lp_sol_has_duals(lp)) return 1232;
  return core_not_built();
}

// A vector over begin..end of rows (by_rows) or columns. With a name the
// range is checked here and its message names the int-family function
// whatever family called.
int vector_answer(vrnenv* env, vrnlp* lp, double* out, const char* name, int32_t begin,
                  int32_t end, bool by_rows, int (*answer)(const vrnlp*)) {
  if (out == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const int32_t count = by_rows ? lp_num_rows(lp) : lp_num_cols(lp);
  if (name != nullptr && !api_check_begin_end(env, name, begin, end, 0, count)) return 1200;
  return answer(lp);
}

}  // namespace

int sol_solution(vrnenv* env, vrnlp* lp, int* stat, double* obj, double* x, double* pi,
                 double* slack, double* dj) {
  (void)stat;
  (void)obj;
  (void)x;
  (void)slack;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (lp_is_mip(lp)) {
    if (pi != nullptr || dj != nullptr) return 1017;
    return sol_from_incumbent(lp);
  }
  if (!lp_has_solution(lp)) return 1217;
  if ((pi != nullptr || dj != nullptr) && !lp_sol_has_duals(lp)) return 1232;
  return core_not_built();
}

int sol_solninfo(vrnenv* env, vrnlp* lp, int* method, int* type, int* pfeas, int* dfeas) {
  if (method != nullptr) *method = -1;
  if (type != nullptr) *type = 0;
  if (pfeas != nullptr) *pfeas = 0;
  if (dfeas != nullptr) *dfeas = 0;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  // Without an incumbent or a solution the defaults are the answer.
  if (lp_is_mip(lp) ? lp->mip == nullptr : !lp_has_solution(lp)) return 0;
  return core_not_built();
}

int sol_get_objval(vrnenv* env, vrnlp* lp, double* out) {
  (void)out;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  return primal_answer(lp);
}

int sol_get_x(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end) {
  return vector_answer(env, lp, out, "VRNgetx", begin, end, false, primal_answer);
}

int sol_get_pi(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end) {
  return vector_answer(env, lp, out, "VRNgetpi", begin, end, true, dual_answer);
}

int sol_get_dj(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end) {
  return vector_answer(env, lp, out, "VRNgetdj", begin, end, false, dual_answer);
}

// Ranges checked by the caller.
int sol_get_slack(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end) {
  return vector_answer(env, lp, out, nullptr, begin, end, true, primal_answer);
}

int sol_get_ax(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end) {
  return vector_answer(env, lp, out, nullptr, begin, end, true, primal_answer);
}
