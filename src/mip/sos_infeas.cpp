// How far a special ordered set is from being satisfied at a point: the
// smallest magnitude that would have to go to zero for type 1, and the
// member next to the strongest adjacent pair for type 2.
#include <math.h>

#include "mip/sos.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "solution/solution.h"

namespace {

// Second largest magnitude among the non-zero members; 0 with fewer than two.
double type1_measure(const int32_t* m, int64_t n, const double* x) {
  int64_t nonzero = 0;
  double top = 0.0, second = 0.0;
  for (int64_t k = 0; k < n; ++k) {
    const double a = fabs(x[m[k]]);
    if (a == 0.0) continue;
    ++nonzero;
    if (a >= top) {
      second = top;
      top = a;
    } else if (a > second) {
      second = a;
    }
  }
  return nonzero < 2 ? 0.0 : second;
}

double type2_measure(const int32_t* m, int64_t n, const double* x) {
  int64_t nonzero = 0, last = -1;
  bool violated = false;
  for (int64_t k = 0; k < n; ++k) {
    if (x[m[k]] == 0.0) continue;
    if (++nonzero > 2 || (last >= 0 && last != k - 1)) violated = true;
    last = k;
  }
  if (!violated) return 0.0;
  // The largest adjacent pair u and the one behind it o; a pair displaced
  // from the top becomes the second.
  int64_t u = -1, o = -1;
  double best = -1.0, second = 0.0;
  for (int64_t q = 0; q + 1 < n; ++q) {
    const double v = fabs(x[m[q]]) + fabs(x[m[q + 1]]);
    if (v > best) {
      if (u >= 0 && best > second) {
        second = best;
        o = u;
      }
      best = v;
      u = q;
    } else if (v > second) {
      second = v;
      o = q;
    }
  }
  if (o < 0) return 0.0;
  if (o == u + 1) return fabs(x[m[o + 1]]);
  if (o == u - 1) return fabs(x[m[o]]);
  return fmax(fabs(x[m[o]]), fabs(x[m[o + 1]]));
}

}  // namespace

int sos_get_infeas(vrnenv* env, vrnlp* lp, const double* x, double* infeasout, int32_t begin,
                   int32_t end) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnsos* sos = lp->data->sos;
  if (sos == nullptr || end < begin) return 0;
  double* own = nullptr;
  if (x == nullptr) {
    const int32_t cols = lp->data->cols;
    own = static_cast<double*>(
        mem_malloc(env->allocator, static_cast<size_t>(cols > 0 ? cols : 1) * sizeof(double)));
    if (own == nullptr) return 1001;
    if (int rc = cols > 0 ? sol_get_x(env, lp, own, 0, cols - 1) : 0) {
      mem_free_null(env->allocator, &own);
      return rc;
    }
    x = own;
  }
  for (int32_t s = begin; s <= end; ++s) {
    const int32_t* m = sos->members + sos->begins[s];
    const int64_t n = sos->begins[s + 1] - sos->begins[s];
    infeasout[s - begin] = sos->types[s] == '1' ? type1_measure(m, n, x) : type2_measure(m, n, x);
  }
  mem_free_null(env->allocator, &own);
  return 0;
}
