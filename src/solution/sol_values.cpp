// The solution's values: the whole problem at once, its kind, the objective,
// and the vectors over an index range. A MIP answers from its incumbent (it
// has no duals: 1017), a continuous problem from its solution record through
// sol_get_core.
#include "problem/lp.h"
#include "runtime/check.h"
#include "solution/solution.h"

namespace {

enum class Vec { kX, kPi, kSlack, kDj };

// A vector over begin..end. With a name the range is checked here and its
// message names the int-family function whatever family called.
int vector_answer(vrnenv* env, vrnlp* lp, double* out, const char* name, int32_t begin, int32_t end,
                  Vec which) {
  if (name != nullptr && !lp_is_single(lp)) return 1023;
  if (out == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const bool by_rows = which == Vec::kPi || which == Vec::kSlack;
  const int32_t count = by_rows ? lp_num_rows(lp) : lp_num_cols(lp);
  if (name != nullptr && !api_check_begin_end(env, name, begin, end, 0, count)) return 1200;
  const bool dual = which == Vec::kPi || which == Vec::kDj;
  if (lp_is_mip(lp)) return dual ? 1017 : sol_from_incumbent(lp);
  if (!lp_has_solution(lp)) return 1217;
  if (dual && !lp_sol_has_duals(lp)) return 1232;
  double* x = which == Vec::kX ? out : nullptr;
  double* pi = which == Vec::kPi ? out : nullptr;
  double* slack = which == Vec::kSlack ? out : nullptr;
  double* dj = which == Vec::kDj ? out : nullptr;
  return sol_get_core(env, lp, nullptr, nullptr, x, pi, slack, dj, begin, end, begin, end);
}

}  // namespace

int sol_solution(vrnenv* env, vrnlp* lp, int* stat, double* obj, double* x, double* pi,
                 double* slack, double* dj) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (lp_is_mip(lp)) {
    if (pi != nullptr || dj != nullptr) return 1017;
    return sol_from_incumbent(lp);
  }
  if (!lp_has_solution(lp)) return 1217;
  if ((pi != nullptr || dj != nullptr) && !lp_sol_has_duals(lp)) return 1232;
  return sol_get_core(env, lp, stat, obj, x, pi, slack, dj, 0, lp->data->rows - 1, 0,
                      lp->data->cols - 1);
}

int sol_solninfo(vrnenv* env, vrnlp* lp, int* method, int* type, int* pfeas, int* dfeas) {
  int m = -1, t = 0, pf = 0, df = 0;
  int rc = lp_flush_pending(env, lp);
  if (rc == 0 && lp_is_mip(lp)) {
    // An incumbent is the MIP search's to describe.
    if (lp->mip != nullptr) rc = core_not_built();
  } else if (rc == 0 && lp_has_solution(lp)) {
    const vrnspxsoln* s = lp->sol;
    m = s->kind;
    pf = s->primal_feasible;
    df = s->dual_feasible;
    t = !lp_sol_has_duals(lp) ? 3 : lp_has_basis(lp) ? 1 : 2;
  }
  if (method != nullptr) *method = m;
  if (type != nullptr) *type = t;
  if (pfeas != nullptr) *pfeas = pf;
  if (dfeas != nullptr) *dfeas = df;
  return rc;
}

int sol_get_objval(vrnenv* env, vrnlp* lp, double* out) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (lp_is_mip(lp)) return sol_from_incumbent(lp);
  if (!lp_has_solution(lp)) return 1217;
  return sol_get_core(env, lp, nullptr, out, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, -1);
}

int sol_method_of(const vrnlp* lp, int* error) {
  if (error != nullptr) *error = 0;
  if (lp_is_mip(lp) && lp->mip != nullptr && lp->status != 0) {
    return lp->status >= 120 && lp->status <= 127 ? 11 : 12;
  }
  if (lp_has_sol(lp)) return lp->sol->kind;
  if (error != nullptr) *error = 1217;
  return 0;
}

// The method is the result; its absence is the status.
int sol_get_method(vrnenv*, vrnlp* lp, int* method) {
  int error = 0;
  *method = sol_method_of(lp, &error);
  return error;
}

int sol_get_x(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end) {
  return vector_answer(env, lp, out, "VRNgetx", begin, end, Vec::kX);
}

int sol_get_pi(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end) {
  return vector_answer(env, lp, out, "VRNgetpi", begin, end, Vec::kPi);
}

int sol_get_dj(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end) {
  return vector_answer(env, lp, out, "VRNgetdj", begin, end, Vec::kDj);
}

// The range is checked by the caller.
int sol_get_slack(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end) {
  return vector_answer(env, lp, out, nullptr, begin, end, Vec::kSlack);
}
