// Environment and problem checks of the implementation wrappers.
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/env.h"

namespace {
constexpr int kCheckEnvNoEnvironment = 1002;
constexpr int kCheckEnvNoProblem = 1009;
constexpr int kNotSingleProblem = 1023;
constexpr int kCheckEnvInInfoCallback = 1804;
constexpr int kNotMember = 1806;
}  // namespace

int api_check_env(vrnenv* env, vrnlp* lp) {
  if (!env_is_valid(env)) return kCheckEnvNoEnvironment;
  int32_t level = 0;
  vrnenv* root = env_root(env, &level);
  // Membership before the callback test: a foreign problem is the worse fault.
  if (lp != nullptr && lp->owner != root) return kNotMember;
  return level == 1 ? kCheckEnvInInfoCallback : 0;
}

int api_check_env_single_problem(vrnenv* env, vrnlp* lp) {
  const int rc = api_check_env(env, lp);
  if (rc != 0 && rc != kCheckEnvInInfoCallback) return rc;
  if (!lp_is_valid(lp)) return kCheckEnvNoProblem;
  if (!lp_is_single(lp)) return kNotSingleProblem;
  return rc;
}

int api_check_env_problem(vrnenv* env, vrnlp* lp, vrnlp** resolved) {
  const int rc = api_check_env(env, lp);
  if (rc != 0 && rc != kCheckEnvInInfoCallback) return rc;
  vrnlp* work = lp;
  if (!lp_resolve_orig(lp, &work)) return kCheckEnvNoProblem;
  if (resolved != nullptr) *resolved = work;
  return rc;
}
