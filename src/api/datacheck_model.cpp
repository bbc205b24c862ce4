// Row-wise copies of a problem's matrix for the modelling-assistance scans,
// which read rows while the problem stores columns.
#include <string.h>

#include "api/datacheck_scans.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {
constexpr int kDatacheckModelStatusNoMemory = 1001;
constexpr double kFixedWidth = 1e-10;

bool column_kept(const vrnlpdata* d, int32_t j, bool skip_fixed) {
  if (!skip_fixed) return true;
  const double w = d->ub[j] - d->lb[j];
  return (w < 0 ? -w : w) >= kFixedWidth;
}
}  // namespace

int dc_rowwise_make(vrnenv* env, const vrnlp* lp, bool skip_fixed, dc_rowwise* out) {
  const vrnlpdata* d = lp->data;
  const int32_t rows = d->rows > 0 ? d->rows : 0;
  const int32_t cols = d->cols > 0 ? d->cols : 0;
  int64_t nz = 0;
  for (int32_t j = 0; j < cols; ++j) {
    if (column_kept(d, j, skip_fixed)) nz += d->matcnt[j];
  }
  dc_rowwise rw{rows, nullptr, nullptr, nullptr};
  // One entry more than needed keeps every allocation non-empty.
  rw.start = static_cast<int64_t*>(mem_calloc(env->allocator, rows + 1, sizeof(int64_t)));
  rw.index = static_cast<int32_t*>(mem_malloc(env->allocator, (nz + 1) * sizeof(int32_t)));
  rw.value = static_cast<double*>(mem_malloc(env->allocator, (nz + 1) * sizeof(double)));
  if (rw.start == nullptr || rw.index == nullptr || rw.value == nullptr) {
    dc_rowwise_free(env, &rw);
    return kDatacheckModelStatusNoMemory;
  }
  // Counting pass, prefix sums, then a fill pass in column order, so each
  // row lists its columns in increasing order.
  for (int32_t j = 0; j < cols; ++j) {
    if (!column_kept(d, j, skip_fixed)) continue;
    for (int64_t k = d->matbeg[j]; k < d->matbeg[j] + d->matcnt[j]; ++k) ++rw.start[d->matind[k] + 1];
  }
  for (int32_t i = 0; i < rows; ++i) rw.start[i + 1] += rw.start[i];
  int64_t* fill = static_cast<int64_t*>(mem_malloc(env->allocator, (rows + 1) * sizeof(int64_t)));
  if (fill == nullptr) {
    dc_rowwise_free(env, &rw);
    return kDatacheckModelStatusNoMemory;
  }
  memcpy(fill, rw.start, (rows + 1) * sizeof(int64_t));
  for (int32_t j = 0; j < cols; ++j) {
    if (!column_kept(d, j, skip_fixed)) continue;
    for (int64_t k = d->matbeg[j]; k < d->matbeg[j] + d->matcnt[j]; ++k) {
      const int64_t at = fill[d->matind[k]]++;
      rw.index[at] = j;
      rw.value[at] = d->matval[k];
    }
  }
  mem_free_null(env->allocator, &fill);
  *out = rw;
  return 0;
}

void dc_rowwise_free(vrnenv* env, dc_rowwise* rw) {
  mem_free_null(env->allocator, &rw->start);
  mem_free_null(env->allocator, &rw->index);
  mem_free_null(env->allocator, &rw->value);
}
