// The matrix read back by columns or by rows, with the size-query convention:
// space 0 asks only for the surplus, a short space gets what fits.
#include <string.h>

#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/ticks.h"

namespace {

double unscaled(const vrnlpdata* d, int32_t row, int32_t col, double v) {
  if (d->colscale_act == nullptr || d->rowscale_act == nullptr) return v;
  return v * d->colscale_act[col] * d->rowscale_act[row];
}

int64_t col_end(const vrnlpdata* d, int32_t j) {
  return d->matend != nullptr ? d->matend[j] : d->matbeg[j] + d->matcnt[j];
}

// Common frame: outputs cleared, flush, range check, size query.
int open_query(vrnenv* env, vrnlp* lp, const char* fn, int64_t* nzcnt, int64_t* surplus,
               int32_t begin, int32_t end, bool by_rows) {
  if (nzcnt != nullptr) *nzcnt = 0;
  if (surplus != nullptr) *surplus = 0;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  // The counts after the flush: pending additions are in range.
  const int64_t count = by_rows ? lp->data->rows : lp->data->cols;
  if (!api_check_begin_end(env, fn, begin, end, 0, count)) return 1200;
  return 0;
}

int size_query(int64_t* beg, int64_t* surplus, int32_t begin, int32_t end, int64_t needed) {
  *surplus = -needed;
  if (beg != nullptr && end >= begin) {
    memset(beg, 0, sizeof(int64_t) * static_cast<size_t>(end - begin + 1));
  }
  return needed > 0 ? 1207 : 0;
}

}  // namespace

int lp_get_cols(vrnenv* env, vrnlp* lp, int64_t* nzcnt, int64_t* beg, int32_t* ind, double* val,
                int64_t space, int64_t* surplus, int32_t begin, int32_t end) {
  const vrnlpdata* d = lp->data;
  if (int rc = open_query(env, lp, "VRNgetcols", nzcnt, surplus, begin, end, false)) return rc;
  if (space == 0 && surplus != nullptr) {
    int64_t needed = 0;
    for (int32_t j = begin; j <= end; ++j) needed += col_end(d, j) - d->matbeg[j];
    return size_query(beg, surplus, begin, end, needed);
  }
  if (nzcnt == nullptr || beg == nullptr || ind == nullptr || val == nullptr ||
      surplus == nullptr) {
    return 1004;
  }
  int64_t total = 0;
  for (int32_t j = begin; j <= end; ++j) {
    beg[j - begin] = total;
    for (int64_t p = d->matbeg[j]; p < col_end(d, j); ++p, ++total) {
      if (total < space) {
        ind[total] = d->matind[p];
        val[total] = unscaled(d, d->matind[p], j, d->matval[p]);
      }
    }
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(total) + 1);
  *surplus = space - total;
  if (*surplus < 0) {
    *nzcnt = space;
    return 1207;
  }
  *nzcnt = total;
  return 0;
}

int lp_get_rows(vrnenv* env, vrnlp* lp, int64_t* nzcnt, int64_t* beg, int32_t* ind, double* val,
                int64_t space, int64_t* surplus, int32_t begin, int32_t end) {
  const vrnlpdata* d = lp->data;
  if (int rc = open_query(env, lp, "VRNgetrows", nzcnt, surplus, begin, end, true)) return rc;
  const bool query = space == 0 && surplus != nullptr;
  if (!query && (nzcnt == nullptr || beg == nullptr || ind == nullptr || val == nullptr ||
                 surplus == nullptr)) {
    return 1004;
  }
  if (end < begin) return query ? size_query(beg, surplus, begin, end, 0) : (*nzcnt = 0, 0);
  // Count the entries of each row of the range: one pass over the columns.
  // beg serves as the counter array; a query without one only sums.
  const int32_t n = end - begin + 1;
  if (beg != nullptr) memset(beg, 0, sizeof(int64_t) * static_cast<size_t>(n));
  int64_t total = 0;
  for (int32_t j = 0; j < d->cols; ++j) {
    for (int64_t p = d->matbeg[j]; p < col_end(d, j); ++p) {
      const int32_t r = d->matind[p];
      if (r < begin || r > end) continue;
      ++total;
      if (beg != nullptr) ++beg[r - begin];
      if (begin == end) break;  // a column holds a row at most once
    }
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->cols) + static_cast<uint64_t>(total));
  if (query) return size_query(beg, surplus, begin, end, total);
  // Counts become starts.
  int64_t run = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int64_t c = beg[k];
    beg[k] = run;
    run += c;
  }
  *surplus = space - total;
  if (*surplus < 0) {
    *nzcnt = space;
    return 1207;
  }
  // Placing row by row in column order: a second pass with the starts as
  // cursors, restored afterwards.
  for (int32_t j = 0; j < d->cols; ++j) {
    for (int64_t p = d->matbeg[j]; p < col_end(d, j); ++p) {
      const int32_t r = d->matind[p];
      if (r < begin || r > end) continue;
      const int64_t at = beg[r - begin]++;
      ind[at] = j;
      val[at] = unscaled(d, r, j, d->matval[p]);
      if (begin == end) break;
    }
  }
  for (int32_t k = n - 1; k > 0; --k) beg[k] = beg[k - 1];
  beg[0] = 0;
  *nzcnt = total;
  return 0;
}
