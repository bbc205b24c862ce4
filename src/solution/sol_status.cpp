// Solution statuses for outcomes that end an optimisation without a
// solution: presolve deciding the problem (or stopping on a limit) turns its
// 1100-family code into a status, and a MIP search's end code becomes the
// variant of its status with or without an incumbent.
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "solution/solution.h"

namespace {

bool is_error_code_sol_status(int code) { return code >= 1000 || code <= -1000; }

// Parameter 1125 off and an optimality target of a first-order or global
// solution.
bool opttarget_set(const vrnenv* env) {
  return env->params->p1125 == 0 &&
         (env->params->optimalitytarget == 2 || env->params->optimalitytarget == 3);
}

}  // namespace

bool presolve_dual_reductions_on(const vrnenv* env) {
  return env->params->reduce == 2 || env->params->reduce == 3;
}

bool lp_has_unbounded_direction(const vrnlp* lp, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const double sense = d->objsen;
  int32_t j = 0;
  bool found = false;
  for (; j < d->cols && !found; ++j) {
    const double c = d->obj[j] * sense;
    found = (c > 0 && d->lb[j] <= -kLpInfBound) || (c < 0 && d->ub[j] >= kLpInfBound);
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(j));
  return found;
}

int sol_status_from_presolve_error(vrnenv* env, vrnlp* lp, int code) {
  if (!lp_is_valid(lp)) return code;
  int status = 0;
  switch (code) {
    case 1101:
      if (lp_is_qp(lp) && opttarget_set(env)) {
        status = 4;
      } else {
        status = lp_has_unbounded_direction(lp, lp_ticks(env)) ? 4 : 3;
      }
      break;
    case 1106:
      status = 13;
      break;
    case 1117:
      status = 3;
      break;
    case 1118:
      status = 2;
      break;
    case 1123:
      status = 11;
      break;
    case 1124:
      status = 25;
      break;
    default:
      return code;
  }
  lp->status = status;
  lp_sol_mark_invalid(lp);
  return 0;
}

int mip_status_for(int code, bool incumbent, bool unbounded_direction) {
  switch (code) {
    case 106:
      return incumbent ? 105 : 106;
    case 108:
    case 1123:
      return incumbent ? 107 : 108;
    case 110:
      return incumbent ? 109 : 110;
    case 112:
      return incumbent ? 111 : 112;
    case 114:
    case 1106:
      return incumbent ? 113 : 114;
    case 117:
      return incumbent ? 116 : 117;
    case 132:
    case 1124:
      return incumbent ? 131 : 132;
    case 204:
      return incumbent ? 203 : 204;
    case 1101:
      if (incumbent) return unbounded_direction ? 118 : 101;
      return unbounded_direction ? 119 : 103;
    case 1117:
      return incumbent ? 101 : 103;
    case 1118:
      return 118;
    default:
      return code;
  }
}

int mip_status_from_code(vrnlp* lp, int code, detclock* ticks) {
  if (!lp_is_valid(lp)) return code;
  if (code == 0) return 0;
  const bool unbounded = code == 1101 && lp_has_unbounded_direction(lp, ticks);
  const int status = mip_status_for(code, lp_has_incumbent(lp), unbounded);
  if (is_error_code_sol_status(status)) return code;
  lp->status = status;
  return 0;
}
