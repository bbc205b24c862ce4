// The estimated condition number of the current basis, from its factor (of
// the quadratic simplex's internal problem for a QP). It refers to the
// basis of the internal, scaled data.
#include "problem/lp_parts.h"
#include "simplex/spx_dispatch.h"

int quality_basis_kappa(vrnenv* env, vrnlp* lp, double* estimate) {
  *estimate = -1.0;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  vrnlp* target = lp;
  if (lp_is_qp(lp)) {
    target = lp->quad != nullptr ? lp->quad->sub : nullptr;
    if (target == nullptr || !(lp_has_factor(target) || lp_has_factor_b(target))) return 1258;
  } else if (!lp_has_factor(lp)) {
    return 1258;
  }
  double value = -1.0;
  const int rc = spx_factor_condition(env, target, &value, 1e37);
  if (rc == 0) *estimate = value;
  return rc;
}
