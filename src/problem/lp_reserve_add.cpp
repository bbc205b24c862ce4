// Making room before an addition of columns, rows, ranged rows or
// coefficients: free room inside the matrix is reused first, the name
// stores, range values and column types the addition needs are made, then
// the capacities grow by the proportional rule.
#include <string.h>

#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/mem.h"

namespace {

int make_store(vrnenv* env, vrnnames** store, int32_t cap, int32_t count, int letter) {
  int status = 0;
  const int64_t per = count > 0 ? 8 : 19;
  vrnnames* s = names_create(env, cap, per * cap, letter, 0, &status);
  if (s == nullptr) return status;
  // The existing rows or columns answer with their default names.
  status = count > 0 ? names_add(env, s, count, nullptr) : 0;
  if (status != 0) {
    names_free(env, &s);
    return status;
  }
  *store = s;
  return 0;
}

}  // namespace

int lp_reserve_for_add(vrnenv* env, vrnlp* lp, int64_t add_cols, int64_t add_rows,
                       int64_t add_ranged, int64_t add_nz, const void* colnames,
                       const void* rownames, const void* ctypes) {
  vrnlpdata* d = lp->data;
  int64_t top = 0;
  if (d->icols > 0) {
    const int32_t last = d->icols - 1;
    top = d->matend != nullptr ? d->matend[last] : d->matbeg[last] + d->matcnt[last];
    const int64_t needed = top + add_nz + add_ranged;
    if (needed < 0 || add_nz < 0 || add_ranged < 0) return 1810;
    if (needed > d->nz_cap) {
      lp_matrix_squeeze(d, lp_ticks(env));
      top = d->matend != nullptr ? d->matend[last] : d->matbeg[last] + d->matcnt[last];
    }
  }
  if (add_cols > 0 && colnames != nullptr && d->colnames == nullptr) {
    if (int rc = make_store(env, &d->colnames, d->col_cap, d->cols, 'x')) return rc;
  }
  if (add_rows > 0 && rownames != nullptr && d->rownames == nullptr) {
    if (int rc = make_store(env, &d->rownames, d->row_cap, d->rows, 'c')) return rc;
  }
  if (add_ranged > 0 && d->rngval == nullptr) {
    d->rngval = static_cast<double*>(
        mem_calloc(env->allocator, static_cast<size_t>(d->row_cap), sizeof(double)));
    if (d->rngval == nullptr) return 1001;
  }
  if (add_cols > 0 && ctypes != nullptr && d->ctype == nullptr) {
    if (int rc = mip_ctype_create(env, lp)) return rc;
  }
  const int64_t cols = int64_t{d->icols} + d->pending_ranges + add_cols + add_ranged;
  const int64_t rows = int64_t{d->rows} + add_rows;
  const int64_t nz = top + d->pending_ranges + add_ranged + add_nz;
  // Totals past the 32-bit range are the counts that would have wrapped.
  if (rows < 0 || cols < 0 || nz < 0 || rows > 2147483647 || cols > 2147483647) return 1810;
  return lp_reserve(env, lp, cols, rows, nz, 1);
}
