// Big-M constructs on binary variables, in three passes over the rows; a row
// reported by one pass is skipped by the later ones:
//  - a binary whose coefficient exceeds what the row's activity can use
//    (consider an indicator), 1041;
//  - a two-entry row linking a binary to one other variable at a wide ratio,
//    1042;
//  - a binary coefficient dominating every non-binary one, 1040.
// R = min(parameter 2096, 1000) is the ratio that counts as wide.
#include <math.h>

#include "api/datacheck_scans.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

constexpr int kStatusNoMemory = 1001;
constexpr double kInf = 1e20;

bool is_binary(const vrnlpdata* d, int32_t j) { return d->ctype[j] == 'B'; }

// The big-M pass for row i: the activity range over finite bounds and the
// part of it beyond the right-hand side ("excess"); a binary coefficient
// larger than both R and the excess is more than the row can ever need.
int bigm_row(vrnenv* env, const vrnlpdata* d, const dc_rowwise& rw, int32_t i, double f,
             double R, bool* marked) {
  const int64_t b = rw.start[i], e = rw.start[i + 1];
  if (e - b < 2 || (d->sense[i] != 'L' && d->sense[i] != 'G')) return 0;
  double lo = 0, hi = 0;
  bool binary = false;
  for (int64_t k = b; k < e; ++k) {
    const int32_t j = rw.index[k];
    const double a = rw.value[k], l = d->lb[j], u = d->ub[j];
    if (l <= -kInf || u >= kInf) return 0;
    if (a >= 0) {
      lo += a * l, hi += a * u;
    } else {
      lo += a * u, hi += a * l;
    }
    binary = binary || is_binary(d, j);
  }
  if (!binary) return 0;
  const double excess = d->sense[i] == 'L' ? hi - d->rhs[i] : d->rhs[i] - lo;
  if (!(excess > f)) return 0;
  double best = fmax(R, excess - 1e-10);
  int32_t col = -1;
  for (int64_t k = b; k < e; ++k) {
    const double a = fabs(rw.value[k]);
    if (is_binary(d, rw.index[k]) && a > best) best = a, col = rw.index[k];
  }
  if (col < 0) return 0;
  *marked = true;
  const wp_rowcol w{i, col, best};
  return datacheck_warn(env, 1041, &w);
}

int link_row(vrnenv* env, const vrnlpdata* d, const dc_rowwise& rw, int32_t i, double R,
             bool* marked) {
  const int64_t b = rw.start[i];
  if (rw.start[i + 1] - b != 2) return 0;
  const bool bin0 = is_binary(d, rw.index[b]), bin1 = is_binary(d, rw.index[b + 1]);
  if (bin0 == bin1) return 0;
  const int64_t kb = bin0 ? b : b + 1, ko = bin0 ? b + 1 : b;
  const double ab = fabs(rw.value[kb]), ao = fabs(rw.value[ko]);
  const double ratio = fmax(ao / ab, ab / ao);
  if (!(ratio > R)) return 0;
  *marked = true;
  const wp_link w{i, rw.index[kb], rw.index[ko], ratio};
  return datacheck_warn(env, 1042, &w);
}

int dominant_row(vrnenv* env, const vrnlpdata* d, const dc_rowwise& rw, int32_t i, double R) {
  double bin_max = -1, other_max = -1;
  int32_t bin_col = -1;
  for (int64_t k = rw.start[i]; k < rw.start[i + 1]; ++k) {
    const double a = fabs(rw.value[k]);
    if (is_binary(d, rw.index[k])) {
      if (a > bin_max) bin_max = a, bin_col = rw.index[k];
    } else if (a > other_max) {
      other_max = a;
    }
  }
  if (bin_col < 0 || other_max < 0 || !(bin_max / other_max > R)) return 0;
  const wp_rowcol w{i, bin_col, bin_max / other_max};
  return datacheck_warn(env, 1040, &w);
}

}  // namespace

int datacheck_bigm(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  if (!lp_is_mip(lp) || d->ctype == nullptr || d->rows < 1 || d->cols < 1) return 0;
  int64_t nz = 0;
  for (int32_t j = 0; j < d->cols; ++j) nz += d->matcnt[j];
  if (nz == 0) return 0;
  const double f = fmax(1e-6, env->params->eprhs);
  const double R = fmin(env->mipparams->p2096, 1000.0);
  dc_rowwise rw{};
  if (const int rc = dc_rowwise_make(env, lp, false, &rw); rc != 0) return rc;
  bool* marked = static_cast<bool*>(mem_calloc(env->allocator, d->rows, sizeof(bool)));
  if (marked == nullptr) {
    dc_rowwise_free(env, &rw);
    return kStatusNoMemory;
  }
  int rc = 0;
  for (int32_t i = 0; i < d->rows && rc == 0; ++i) rc = bigm_row(env, d, rw, i, f, R, &marked[i]);
  for (int32_t i = 0; i < d->rows && rc == 0; ++i) {
    if (!marked[i]) rc = link_row(env, d, rw, i, R, &marked[i]);
  }
  for (int32_t i = 0; i < d->rows && rc == 0; ++i) {
    if (!marked[i]) rc = dominant_row(env, d, rw, i, R);
  }
  mem_free_null(env->allocator, &marked);
  dc_rowwise_free(env, &rw);
  return rc;
}
