// Coefficients of appended rows. A row that fits the gaps behind the columns
// it touches is written there and moves nothing; otherwise every column is
// laid out again, back to front, with the free room spread evenly behind the
// structural columns so that later single rows fit in place.
#include <math.h>

#include "problem/lp_add.h"
#include "problem/lp_cache.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

int64_t list_end(const int64_t* beg, int32_t k, int32_t n, int64_t nnz) {
  return k + 1 < n ? beg[k + 1] : nnz;
}

// Writes the rows' entries at the ends of their columns; zeros are skipped.
int64_t write_rows(vrnlpdata* d, int32_t first_row, int32_t rcnt, int64_t nzcnt,
                   const int64_t* beg, const int32_t* ind, const double* val) {
  int64_t written = 0;
  for (int32_t k = 0; k < rcnt; ++k) {
    const int32_t i = first_row + k;
    for (int64_t p = beg[k]; p < list_end(beg, k, rcnt, nzcnt); ++p) {
      const int32_t j = ind[p];
      const double v = lp_stored_coef(d, i, j, val[p]);
      if (v == 0.0) continue;
      const int64_t at = lp_col_end(d, j);
      d->matind[at] = i;
      d->matval[at] = v;
      ++d->matcnt[j];
      if (d->matend != nullptr) d->matend[j] = at + 1;
      ++written;
    }
  }
  return written;
}

}  // namespace

bool lp_rows_fit_in_place(const vrnlp* lp, int32_t rcnt, int64_t nzcnt, const char* sense,
                          const int64_t* rmatbeg, const int32_t* rmatind) {
  if (cache_holds(lp)) return false;
  vrnlpdata* d = lp->data;
  int32_t ranged = 0;
  if (sense != nullptr) {
    for (int32_t k = 0; k < rcnt; ++k) ranged += sense[k] == 'R';
  }
  if (ranged > 0 && nzcnt > 0) return false;
  if (int64_t{d->rows} + rcnt > d->row_cap) return false;
  const int64_t extra = int64_t{ranged} + d->pending_ranges;
  if (d->col_cap - extra < d->icols) return false;
  const bool coefs = nzcnt > 0 && rmatbeg != nullptr && rmatind != nullptr;
  const int64_t first = coefs ? rmatbeg[0] : 0;
  // The new entries are counted into the columns for the test and taken out
  // again before returning.
  if (coefs) {
    for (int64_t p = first; p < nzcnt; ++p) ++d->matcnt[rmatind[p]];
  }
  bool fits = true;
  if (coefs) {
    const int32_t last = d->icols - 1;
    for (int64_t p = first; p < nzcnt && fits; ++p) {
      const int32_t j = rmatind[p];
      if (j == last && d->icols == d->cols) continue;
      if (j + 1 < d->icols && lp_col_end(d, j) > d->matbeg[j + 1]) fits = false;
    }
  }
  if (fits && d->icols > 0 && d->nz_cap - extra < lp_col_end(d, d->icols - 1)) fits = false;
  if (coefs) {
    for (int64_t p = first; p < nzcnt; ++p) --d->matcnt[rmatind[p]];
  }
  return fits;
}

int lp_insert_row_nonzeros(vrnenv* env, vrnlp* lp, int32_t first_row, int32_t rcnt,
                           int64_t nzcnt, const int64_t* rmatbeg, const int32_t* rmatind,
                           const double* rmatval, int in_place) {
  vrnlpdata* d = lp->data;
  if (rcnt <= 0 || nzcnt <= 0 || rmatbeg == nullptr) return 0;
  const int64_t news = nzcnt - rmatbeg[0];
  if (in_place) {
    const int64_t w = write_rows(d, first_row, rcnt, nzcnt, rmatbeg, rmatind, rmatval);
    ticks_charge(lp_ticks(env), static_cast<uint64_t>(w));
    return 0;
  }
  const int32_t n = d->icols;
  auto* add = static_cast<int64_t*>(
      mem_calloc(env->allocator, static_cast<size_t>(n > 0 ? n : 1), sizeof(int64_t)));
  if (add == nullptr) return 1001;
  for (int64_t p = rmatbeg[0]; p < nzcnt; ++p) ++add[rmatind[p]];
  int rc = 0;
  const int64_t h = news + d->pending_ranges;
  const int64_t top = n > 0 ? lp_col_end(d, n - 1) : 0;
  if (n == 0 || d->nz_cap - h < top) {
    rc = lp_reserve_for_add(env, lp, 0, 0, 0, news, nullptr, nullptr, nullptr);
  }
  if (rc != 0) {
    mem_free_null(env->allocator, &add);
    return rc;
  }
  // Packed first, every column's new start is at or above its old one, so
  // moving the columns from the last one down overwrites nothing unread.
  lp_matrix_squeeze(d, lp_ticks(env));
  int64_t held = 0;
  for (int32_t j = 0; j < n; ++j) held += d->matcnt[j];
  const int64_t free_room = d->nz_cap - h - held;
  int64_t spare = 0;
  if (d->cols > 0) {
    spare = static_cast<int64_t>(
        floor((static_cast<double>(free_room) - 1.0) / static_cast<double>(d->cols)));
    if (spare < 0) spare = 0;
  }
  int64_t sum = 0;
  for (int32_t j = 0; j < n; ++j) {
    const int64_t start = sum;
    sum += d->matcnt[j] + add[j] + (j < d->cols ? spare : 0);
    add[j] = start;  // from here on the new start
  }
  for (int32_t j = n - 1; j >= 0; --j) {
    const int64_t from = d->matbeg[j];
    const int64_t to = add[j];
    for (int64_t p = d->matcnt[j] - 1; p >= 0; --p) {
      d->matind[to + p] = d->matind[from + p];
      d->matval[to + p] = d->matval[from + p];
    }
    d->matbeg[j] = to;
    if (d->matend != nullptr) d->matend[j] = to + d->matcnt[j];
  }
  mem_free_null(env->allocator, &add);
  const int64_t w = write_rows(d, first_row, rcnt, nzcnt, rmatbeg, rmatind, rmatval);
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(held + w + n));
  return 0;
}
