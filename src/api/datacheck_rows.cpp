// Two scans of coefficient vectors: rows whose magnitudes span a range the
// tolerances cannot resolve (largest / smallest at least min(EPOPT, EPRHS) x
// 1e14), 1048; and vectors holding two different coefficients closer than
// 1e-10, which usually means one of them was meant to equal the other
// (columns 1050, rows 1049, right-hand sides 1056, objective 1057). The
// vectors of quadratic, indicator, lazy and user-cut constraints and of
// further objectives are stores this library does not hold yet.
#include <math.h>

#include <algorithm>

#include "api/datacheck_scans.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {
constexpr int kDatacheckRowsStatusNoMemory = 1001;
constexpr double kDatacheckRowsEps = 1e-10;
}  // namespace

int datacheck_row_range(vrnenv* env, vrnlp* lp) {
  const double T = fmin(env->params->epopt, env->params->eprhs) * 1e14;
  dc_rowwise rw{};
  if (const int rc = dc_rowwise_make(env, lp, true, &rw); rc != 0) return rc;
  int rc = 0;
  for (int32_t i = 0; i < rw.rows && rc == 0; ++i) {
    double largest = 0, smallest = 0;
    for (int64_t k = rw.start[i]; k < rw.start[i + 1]; ++k) {
      const double a = fabs(rw.value[k]);
      if (a < kDatacheckRowsEps) continue;  // counts as zero
      if (largest == 0 || a > largest) largest = a;
      if (smallest == 0 || a < smallest) smallest = a;
    }
    if (largest != 0 && largest / smallest >= T) {
      const wp_range w{i, largest, smallest};
      rc = datacheck_warn(env, 1048, &w);
    }
  }
  dc_rowwise_free(env, &rw);
  return rc;
}

int almost_equal_scan(vrnenv* env, int owner, int64_t n, const int32_t* indices,
                      const double* values, int32_t* ibuf, double* vbuf, int code) {
  if (n < 2) return 0;
  // Sort positions by magnitude (ties by position, so the order is fixed),
  // then lay the entries out in that order.
  int32_t* order = ibuf;
  for (int64_t k = 0; k < n; ++k) order[k] = static_cast<int32_t>(k);
  std::sort(order, order + n, [&](int32_t x, int32_t y) {
    const double ax = fabs(values[x]), ay = fabs(values[y]);
    return ax < ay || (ax == ay && x < y);
  });
  for (int64_t k = 0; k < n; ++k) vbuf[k] = fabs(values[order[k]]);
  for (int64_t k = 0; k < n; ++k) order[k] = indices[order[k]];
  for (int64_t k = 0; k + 1 < n; ++k) {
    const double gap = vbuf[k + 1] - vbuf[k];
    if (gap == 0 || !(gap < kDatacheckRowsEps)) continue;
    const wp_pair w{owner, std::min(order[k], order[k + 1]), std::max(order[k], order[k + 1])};
    if (const int rc = datacheck_warn(env, code, &w); rc != 0) return rc;
  }
  return 0;
}

namespace {

int scan_all(vrnenv* env, vrnlp* lp, const dc_rowwise& rw, int32_t* ibuf, double* vbuf,
             int32_t* iota) {
  const vrnlpdata* d = lp->data;
  for (int32_t j = 0; j < d->cols; ++j) {
    const int64_t b = d->matbeg[j];
    const int rc = almost_equal_scan(env, j, d->matcnt[j], d->matind + b, d->matval + b, ibuf,
                                     vbuf, 1050);
    if (rc != 0) return rc;
  }
  for (int32_t i = 0; i < rw.rows; ++i) {
    const int64_t b = rw.start[i];
    const int rc = almost_equal_scan(env, i, rw.start[i + 1] - b, rw.index + b, rw.value + b,
                                     ibuf, vbuf, 1049);
    if (rc != 0) return rc;
  }
  if (const int rc = almost_equal_scan(env, -1, d->rows, iota, d->rhs, ibuf, vbuf, 1056);
      rc != 0) {
    return rc;
  }
  return almost_equal_scan(env, -1, d->cols, iota, d->obj, ibuf, vbuf, 1057);
}

}  // namespace

int datacheck_almost_equal(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  dc_rowwise rw{};
  if (const int rc = dc_rowwise_make(env, lp, false, &rw); rc != 0) return rc;
  // Buffers for the longest vector: a column, a row, or one of the dense ones.
  int64_t widest = std::max<int64_t>({1, d->rows, d->cols});
  for (int32_t j = 0; j < d->cols; ++j) widest = std::max<int64_t>(widest, d->matcnt[j]);
  for (int32_t i = 0; i < rw.rows; ++i) widest = std::max(widest, rw.start[i + 1] - rw.start[i]);
  auto* ibuf = static_cast<int32_t*>(mem_malloc(env->allocator, 2 * widest * sizeof(int32_t)));
  auto* vbuf = static_cast<double*>(mem_malloc(env->allocator, widest * sizeof(double)));
  int rc = kDatacheckRowsStatusNoMemory;
  if (ibuf != nullptr && vbuf != nullptr) {
    int32_t* iota = ibuf + widest;
    for (int64_t k = 0; k < widest; ++k) iota[k] = static_cast<int32_t>(k);
    rc = scan_all(env, lp, rw, ibuf, vbuf, iota);
  }
  mem_free_null(env->allocator, &ibuf);
  mem_free_null(env->allocator, &vbuf);
  dc_rowwise_free(env, &rw);
  return rc;
}
