// The checks after a successful operation: the condition of the final basis
// (or the kappa statistics of a MIP search), and a MIP solved within the
// relative gap only because its objective offset inflates the objective.
// What they read of the solver comes through a sources record; the default
// record's slots answer 1811 until the solver parts that answer them exist.
#include <math.h>

#include "api/datacheck_scans.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "varno.h"

namespace {

constexpr int kNotBuilt = 1811;
constexpr int kStatusMipOptimalTol = 102;

// Lower ends of the suspicious, unstable and ill-posed classes.
constexpr double kSuspicious = 1e7;
constexpr double kUnstable = 1e10;
constexpr double kIllPosed = 1e14;

int no_basis_kappa(vrnenv*, vrnlp*, double*) { return kNotBuilt; }
int no_mip_kappa(vrnenv*, vrnlp*, datacheck_kappa_stats*) { return kNotBuilt; }
int no_value(vrnenv*, vrnlp*, double*) { return kNotBuilt; }

bool at_default(vrnenv* env, int id, double value) {
  double def = 0, lo = 0, hi = 0;
  return param_info_dbl(env, id, &def, &lo, &hi) == 0 && value == def;
}

}  // namespace

const datacheck_sources datacheck_default_sources = {no_basis_kappa, no_mip_kappa, no_value,
                                                     no_value};

int datacheck_kappa(vrnenv* env, vrnlp* lp, const datacheck_sources* src) {
  if (lp_is_mip(lp)) {
    datacheck_kappa_stats s{};
    if (src->mip_kappa(env, lp, &s) != 0 || s.samples <= 0) return 0;
    const struct {
      int code;
      int64_t count;
      double threshold;
    } classes[] = {{1033, s.suspicious, kSuspicious},
                   {1034, s.unstable, kUnstable},
                   {1035, s.illposed, kIllPosed}};
    for (const auto& c : classes) {
      if (c.count <= 0) continue;
      const wp_kappa w{c.count, s.samples, c.threshold};
      if (const int rc = datacheck_warn(env, c.code, &w); rc != 0) return rc;
    }
    return 0;
  }
  double kappa = 0;
  if (src->basis_kappa(env, lp, &kappa) != 0) return 0;
  int code = 0;
  double threshold = 0;
  if (kappa > kIllPosed) {
    code = 1035, threshold = kIllPosed;
  } else if (kappa > kUnstable) {
    code = 1034, threshold = kUnstable;
  } else if (kappa > kSuspicious) {
    code = 1033, threshold = kSuspicious;
  }
  if (code == 0) return 0;
  const wp_kappa w{1, 1, threshold};
  return datacheck_warn(env, code, &w);
}

// The objective list of several objectives is not held by this library yet,
// so every objective is a plain single one.
int datacheck_mipgap(vrnenv* env, vrnlp* lp, const datacheck_sources* src) {
  if (!lp_is_mip(lp) || lp->status != kStatusMipOptimalTol) return 0;
  const double r = env->mipparams->epgap;
  const double a = env->mipparams->epagap;
  if (!at_default(env, VRN_PARAM_EPGAP, r) || !at_default(env, VRN_PARAM_EPAGAP, a)) return 0;
  double z = 0, b = 0;
  if (src->objval(env, lp, &z) != 0 || src->best_bound(env, lp, &b) != 0) return 0;
  const double o = lp->data->objoffset;
  const double g = fabs(z - b);
  if (1.0000000000001 * a > g) return 0;        // the absolute criterion holds
  if (!(r * (fabs(z) + 1e-10) > g)) return 0;   // not within the relative gap either
  const wp_gap w{r, a, o};
  // Within the relative gap only while the offset is counted in z.
  if (r * (fabs(z - o) + 1e-10) <= g) return datacheck_warn(env, 1037, &w);
  if (0.1 * r <= 1e-10 || 0.1 * r * (fabs(z) + 1e-10) > g) return 0;
  return datacheck_warn(env, 1038, &w);
}
