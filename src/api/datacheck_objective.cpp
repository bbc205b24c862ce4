// The shape of a single objective: coefficients in decades with an empty
// decade between them, or spread over several decades with one decade of
// repeated equal values, suggest several objectives folded into one (1062);
// otherwise coefficients of both signs are worth a look (1063). The list of
// several objectives is a store this library does not hold yet, so every
// objective here is a plain single one.
#include <math.h>

#include "api/datacheck_scans.h"
#include "problem/lp.h"
#include "runtime/env.h"

namespace {
constexpr int kLowDecade = -13;
constexpr int kHighDecade = 20;
constexpr int kDecades = kHighDecade - kLowDecade + 1;  // 34

struct decade {
  int64_t count;
  double first;
  bool all_equal;
};
}  // namespace

int datacheck_objective_shape(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  decade dec[kDecades] = {};
  bool positive = false, negative = false;
  for (int32_t j = 0; j < d->cols; ++j) {
    const double c = d->obj[j];
    if (c == 0) continue;
    positive = positive || c > 0;
    negative = negative || c < 0;
    const double k = floor(log10(fabs(c)));
    if (k < kLowDecade || k > kHighDecade) continue;
    decade& x = dec[static_cast<int>(k) - kLowDecade];
    if (x.count++ == 0) {
      x.first = c;
      x.all_equal = true;
    } else if (c != x.first) {
      x.all_equal = false;
    }
  }
  int used = 0, previous = -1;
  bool gap = false, repeated = false;
  for (int k = 0; k < kDecades; ++k) {
    if (dec[k].count == 0) continue;
    ++used;
    if (previous >= 0 && k - previous >= 2) gap = true;
    if (dec[k].count >= 2 && dec[k].all_equal) repeated = true;
    previous = k;
  }
  if (gap || (used > 1 && repeated)) return datacheck_warn(env, 1062, nullptr);
  if (positive && negative) return datacheck_warn(env, 1063, nullptr);
  return 0;
}
