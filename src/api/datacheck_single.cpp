// Decimal parts that look like a fraction p/q rounded to single precision
// (within 1e-7 of the float value, yet more than 1e-11 from p/q itself): a
// value that passed through a float on its way into the model, 1036.
// Indicator, quadratic-constraint and quadratic-objective data and further
// objectives are stores this library does not hold yet.
#include <math.h>

#include <algorithm>

#include "api/datacheck_scans.h"
#include "problem/lp.h"
#include "runtime/env.h"

const single_precision_record* single_precision_fraction(double v) {
  if (v == 0) return nullptr;
  const double a = fabs(v);
  const double d = a - floor(a);
  if (!(d > 1e-11 && d < 0.99999999999)) return nullptr;
  const single_precision_record* first = single_precision_fractions;
  const single_precision_record* last = first + kSinglePrecisionRecords;
  // The neighbours below d and at or above d; only the latter when d is a
  // value of the table.
  const single_precision_record* at = std::lower_bound(
      first, last, d, [](const single_precision_record& r, double x) { return r.value < x; });
  const single_precision_record* candidates[2] = {nullptr, nullptr};
  int n = 0;
  if (at != first && !(at != last && at->value == d)) candidates[n++] = at - 1;
  if (at != last) candidates[n++] = at;
  for (int k = 0; k < n; ++k) {
    const single_precision_record* r = candidates[k];
    if (fabs(d - static_cast<double>(r->fvalue)) < 1e-7 && fabs(d - r->value) > 1e-11) return r;
  }
  return nullptr;
}

namespace {
int check(vrnenv* env, double v, int32_t column, int32_t owner, int32_t kind) {
  const single_precision_record* r = single_precision_fraction(v);
  if (r == nullptr) return 0;
  const wp_single w{static_cast<double>(r->fvalue), r->value, r->p, r->q, column, owner, -1,
                    kind};
  return datacheck_warn(env, 1036, &w);
}
}  // namespace

int datacheck_single_precision(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  for (int32_t j = 0; j < d->cols; ++j) {
    if (const int rc = check(env, d->obj[j], j, 0, 1); rc != 0) return rc;
    if (const int rc = check(env, d->lb[j], j, -1, 2); rc != 0) return rc;
    if (const int rc = check(env, d->ub[j], j, -1, 3); rc != 0) return rc;
    for (int64_t k = d->matbeg[j]; k < d->matbeg[j] + d->matcnt[j]; ++k) {
      if (const int rc = check(env, d->matval[k], j, d->matind[k], 4); rc != 0) return rc;
    }
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    if (const int rc = check(env, d->rhs[i], -1, i, 5); rc != 0) return rc;
  }
  return 0;
}
