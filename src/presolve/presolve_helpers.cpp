// Small helpers the LP presolve shares with the MIP side: moving a bound's
// part of the row activities to the infinite counts, the plain column-to-row
// transpose with row ends, and the granularity record operations, which do
// nothing on a record without granularity (every LP record).
#include <math.h>
#include <string.h>

#include "presolve/presolve_internal.h"
#include "runtime/mem.h"

void act_bound_made_infinite(const int32_t* rows, const double* vals, int32_t n,
                             const int32_t* row_cnt, vrnrowact* act, detclock* ticks, double b,
                             int sign) {
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = rows[k];
    if (row_cnt[i] <= 0) continue;
    const double a = vals[k];
    if (sign * a > 0) {
      ++act[i].n_inf_min;
      act[i].min_act -= a * b;
    } else {
      ++act[i].n_inf_max;
      act[i].max_act -= a * b;
    }
  }
  ticks_charge(ticks, 4 * static_cast<uint64_t>(n > 0 ? n : 0));
}

void sparse_transpose_ends(int32_t n_cols, int32_t n_rows, const int64_t* col_beg,
                           const int64_t* col_end, const int32_t* row_ind, const double* val,
                           int64_t* row_beg, int64_t* row_end, int32_t* col_ind, double* row_val,
                           detclock* ticks) {
  for (int32_t i = 0; i <= n_rows; ++i) row_beg[i] = 0;
  int64_t nz = 0;
  for (int32_t j = 0; j < n_cols; ++j) {
    for (int64_t k = col_beg[j]; k < col_end[j]; ++k) ++row_beg[row_ind[k] + 1];
    nz += col_end[j] - col_beg[j];
  }
  for (int32_t i = 0; i < n_rows; ++i) row_beg[i + 1] += row_beg[i];
  for (int32_t i = 0; i < n_rows; ++i) row_end[i] = row_beg[i];
  for (int32_t j = 0; j < n_cols; ++j) {
    for (int64_t k = col_beg[j]; k < col_end[j]; ++k) {
      const int64_t at = row_end[row_ind[k]]++;
      col_ind[at] = j;
      row_val[at] = val[k];
    }
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(n_rows) + static_cast<uint64_t>(n_cols) +
                          3 * static_cast<uint64_t>(nz));
}

int gran_resize(vrnenv* env, vrngranularity* g, int32_t n) {
  if (g == nullptr) return 0;
  if (n < 0) return 1001;
  const size_t bytes = sizeof(double) * 2 * static_cast<size_t>(n > 0 ? n : 1);
  // The block layer's realloc does not allocate for a NULL block.
  void* p = g->steps != nullptr ? mem_realloc(env->allocator, g->steps, bytes)
                                : mem_malloc(env->allocator, bytes);
  if (p == nullptr) return 1001;
  g->steps = static_cast<double*>(p);
  if (n > g->n)
    memset(g->steps + 2 * static_cast<size_t>(g->n), 0,
           sizeof(double) * 2 * static_cast<size_t>(n - g->n));
  g->n = n;
  return 0;
}

void gran_set_from_type(vrngranularity* g, int32_t j, char type) {
  if (g == nullptr || j < 0 || j >= g->n) return;
  g->steps[2 * j] = type == 'C' ? 0.0 : 1.0;
  g->steps[2 * j + 1] = 0.0;
}

void gran_round_bounds(const vrngranularity* g, int32_t j, double* l, double* u, double tol) {
  if (g == nullptr || j < 0 || j >= g->n) return;
  const double step = g->steps[2 * j], off = g->steps[2 * j + 1];
  if (!(step > 0)) return;
  if (fabs(*l) < 1e20) *l = off + step * ceil((*l - off) / step - tol);
  if (fabs(*u) < 1e20) *u = off + step * floor((*u - off) / step + tol);
}

void gran_free(vrnenv* env, vrngranularity** g) {
  if (*g == nullptr) return;
  mem_free_null(env->allocator, &(*g)->steps);
  mem_free_null(env->allocator, g);
}
