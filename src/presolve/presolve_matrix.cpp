// Matrix maintenance of the presolve record: the filtered transpose, the
// compaction that makes both copies agree exactly again after passes have only
// marked lines, the growth of the nonzero arrays and of the column capacity,
// appending rows and columns with generated names, and the scratch cache.
// Passes never delete entries; compaction is the one place that does.
#include <stdio.h>
#include <string.h>

#include <cassert>

#include "presolve/presolve_internal.h"
#include "runtime/mem.h"

namespace {

// Reallocates *arr from old_cap to new_cap elements of `each` bytes after
// zeroing the slots from `used` to old_cap, so that the tail a caller fills
// later starts clean. An absent array stays absent.
int matrix_resize(vrnenv* env, void** arr, size_t each, int64_t used, int64_t old_cap,
                  int64_t new_cap) {
  if (*arr == nullptr) return 0;
  if (new_cap < 0) return 1001;
  if (used < 0) used = 0;
  if (used < old_cap) {
    memset(static_cast<char*>(*arr) + static_cast<size_t>(used) * each, 0,
           static_cast<size_t>(old_cap - used) * each);
    ticks_charge(presolve_ticks(env), static_cast<uint64_t>(old_cap - used) * each / 8);
  }
  const uint64_t bytes = static_cast<uint64_t>(new_cap > 0 ? new_cap : 1) * each;
  if (bytes > 4294967279u) return 1001;
  void* p = mem_realloc(env->allocator, *arr, static_cast<size_t>(bytes));
  if (p == nullptr) return 1001;
  *arr = p;
  if (new_cap > old_cap) {
    const int64_t from = old_cap > 0 ? old_cap : 0;
    memset(static_cast<char*>(p) + static_cast<size_t>(from) * each, 0,
           static_cast<size_t>(new_cap - from) * each);
  }
  return 0;
}

template <class T>
int matrix_resize_typed(vrnenv* env, T** arr, int64_t used, int64_t old_cap, int64_t new_cap) {
  void* p = *arr;
  const int rc = matrix_resize(env, &p, sizeof(T), used, old_cap, new_cap);
  *arr = static_cast<T*>(p);
  return rc;
}

// Bytes of a name storage in use: the end of the furthest name.
int64_t matrix_names_used(char* const* names, int32_t n, const char* buf) {
  int64_t used = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (names[k] == nullptr) continue;
    const int64_t end = (names[k] - buf) + static_cast<int64_t>(strlen(names[k])) + 1;
    if (end > used) used = end;
  }
  return used;
}

// Grows a name storage to hold `need` bytes, moving every name pointer by the
// distance the storage moved.
int matrix_names_grow(vrnenv* env, char** names, int32_t n, char** buf, int64_t* size,
                      int64_t need) {
  if (need <= *size) return 0;
  char* old = *buf;
  char* p = static_cast<char*>(mem_realloc(env->allocator, old, static_cast<size_t>(need)));
  if (p == nullptr) return 1001;
  memset(p + *size, 0, static_cast<size_t>(need - *size));
  for (int32_t k = 0; k < n; ++k)
    if (names[k] != nullptr) names[k] = p + (names[k] - old);
  *buf = p;
  *size = need;
  return 0;
}

// Writes a generated name behind the last stored one; room was made by the
// capacity growth (19 bytes per added line).
void matrix_name_append(char** names, int32_t pos, int32_t n_before, char* buf, int64_t size,
                        char letter, long long number) {
  if (names == nullptr || buf == nullptr) return;
  const int64_t used = matrix_names_used(names, n_before, buf);
  char text[24];
  const int len = snprintf(text, sizeof text, "%c%lld", letter, number);
  if (used + len + 1 > size) {
    names[pos] = nullptr;
    return;
  }
  memcpy(buf + used, text, static_cast<size_t>(len) + 1);
  names[pos] = buf + used;
}

}  // namespace

void mat_transpose_filtered(int32_t n_out, int32_t n_in, const int32_t* out_cnt,
                            const int64_t* in_beg, const int64_t* in_end, const int32_t* in_ind,
                            double tol, const double* in_val, int64_t* out_beg, int64_t* out_end,
                            int32_t* out_ind, double* out_val, detclock* ticks) {
  int64_t total = 0;
  bool some_dead = false;
  for (int32_t i = 0; i < n_out; ++i) {
    out_beg[i] = out_end[i] = total;
    if (out_cnt[i] > 0) total += out_cnt[i];
    if (out_cnt[i] < 1) some_dead = true;
  }
  out_beg[n_out] = total;
  uint64_t placed = 0;
  const bool filter = tol > 0 && in_val != nullptr;
  for (int32_t g = 0; g < n_in; ++g) {
    for (int64_t k = in_beg[g]; k < in_end[g]; ++k) {
      if (filter && (in_val[k] <= tol && in_val[k] >= -tol)) continue;
      const int32_t t = in_ind[k];
      if (some_dead && out_cnt[t] < 1) continue;
      const int64_t at = out_end[t]++;
      out_ind[at] = g;
      if (in_val != nullptr && out_val != nullptr) out_val[at] = in_val[k];
      ++placed;
    }
  }
  ticks_charge(ticks, static_cast<uint64_t>(total) + 3 * static_cast<uint64_t>(n_out) +
                          2 * static_cast<uint64_t>(n_in) + 4 * placed);
}

int presolve_compact_rows(vrnenv* env, vrnpresolveinfo* info) {
  const int32_t m = info->n_rows, n = info->n_cols;
  // The only allocation comes first: a failure leaves the record untouched.
  auto* kept_cnt =
      static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * (m > 0 ? m : 1)));
  if (kept_cnt == nullptr) return 1001;
  uint64_t work = static_cast<uint64_t>(n);
  for (int32_t j = 0; j < n; ++j) info->col_len0[j] = 0;
  for (int32_t i = 0; i < m; ++i) {
    if (info->row_cnt[i] < 1) {
      info->row_end[i] = info->row_beg[i];
      kept_cnt[i] = 0;
      continue;
    }
    vrnrowact act{};
    int32_t nint = 0;
    int64_t at = info->row_beg[i];
    for (int64_t k = info->row_beg[i]; k < info->row_end[i]; ++k) {
      const int32_t j = info->row_ind[k];
      const double a = info->row_val[k];
      ++work;
      if (info->col_cnt[j] <= 0 || (a <= kPresolveTiny && a >= -kPresolveTiny)) continue;
      info->row_ind[at] = j;
      info->row_val[at++] = a;
      ++info->col_len0[j];
      if (info->is_mip && info->ctype != nullptr && info->ctype[j] != 'C') ++nint;
      const double l = info->lb[j], u = info->ub[j];
      const double lw = l > 0 ? l * 0.9999999999999997 : l * 1.0000000000000002;
      const double uw = u > 0 ? u * 1.0000000000000002 : u * 0.9999999999999997;
      const bool linf = lw <= -kPresolveInf, uinf = uw >= kPresolveInf;
      if (a > 0) {
        if (linf)
          ++act.n_inf_min;
        else
          act.min_act += a * lw;
        if (uinf)
          ++act.n_inf_max;
        else
          act.max_act += a * uw;
      } else {
        if (uinf)
          ++act.n_inf_min;
        else
          act.min_act += a * uw;
        if (linf)
          ++act.n_inf_max;
        else
          act.max_act += a * lw;
      }
    }
    const int32_t kept = static_cast<int32_t>(at - info->row_beg[i]);
    info->row_cnt[i] = kept;
    info->row_end[i] = at;
    kept_cnt[i] = kept;
    if (i < info->row_act_len) info->row_act[i] = act;
    if (info->is_mip && info->row_nint != nullptr) info->row_nint[i] = nint;
  }
  info->col_beg[0] = 0;
  for (int32_t j = 0; j < n; ++j) {
    info->col_beg[j + 1] = info->col_beg[j] + info->col_len0[j];
    info->col_end[j] = info->col_beg[j];
  }
  // Rows in order: every column segment lists its rows ascending.
  for (int32_t i = 0; i < m; ++i) {
    for (int64_t k = info->row_beg[i]; k < info->row_end[i]; ++k) {
      const int32_t j = info->row_ind[k];
      const int64_t at = info->col_end[j]++;
      info->col_ind[at] = i;
      info->col_val[at] = info->row_val[k];
    }
  }
  for (int32_t j = 0; j < n; ++j) {
    if (info->col_cnt[j] >= 0) info->col_cnt[j] = info->col_len0[j];
  }
  work += 2 * static_cast<uint64_t>(m) + 2 * static_cast<uint64_t>(n);
  // Back to rows from the columns: row segments ascend by column.
  detclock* ticks = presolve_ticks(env);
  int64_t* row_beg_tmp = info->row_beg;
  mat_transpose_filtered(m, n, kept_cnt, info->col_beg, info->col_end, info->col_ind, kPresolveTiny,
                         info->col_val, row_beg_tmp, info->row_end, info->row_ind, info->row_val,
                         ticks);
  mem_free(env->allocator, kept_cnt);
  ticks_charge(ticks, work);
  return 0;
}

int presolve_grow_work_arrays(vrnenv* env, vrnpresolveinfo* info, int64_t extra) {
  int64_t last_col = info->n_cols > 0 ? info->col_end[info->n_cols - 1] : 0;
  if (last_col < 0) last_col = 0;
  const int64_t last_row = info->n_rows > 0 ? info->row_end[info->n_rows - 1] : 0;
  const int64_t longer = last_col > last_row ? last_col : last_row;
  if (extra < 0 || longer > INT64_MAX - extra) return 1001;
  const int64_t need = longer + extra;
  if (info->nnz_cap >= need) return 0;
  if (static_cast<uint64_t>(need) > SIZE_MAX / sizeof(double)) return 1001;
  const size_t n = static_cast<size_t>(need);
  // Exact growth: passes that need more ask again.
  void* p = mem_realloc(env->allocator, info->col_ind, n * sizeof(int32_t));
  if (p == nullptr) return 1001;
  info->col_ind = static_cast<int32_t*>(p);
  p = mem_realloc(env->allocator, info->col_val, n * sizeof(double));
  if (p == nullptr) return 1001;
  info->col_val = static_cast<double*>(p);
  p = mem_realloc(env->allocator, info->row_ind, n * sizeof(int32_t));
  if (p == nullptr) return 1001;
  info->row_ind = static_cast<int32_t*>(p);
  p = mem_realloc(env->allocator, info->row_val, n * sizeof(double));
  if (p == nullptr) return 1001;
  info->row_val = static_cast<double*>(p);
  info->nnz_cap = need;
  return 0;
}

int presolve_grow_columns(vrnenv* env, vrnpresolveinfo* info, int32_t extra) {
  if (info->benders_part != nullptr) return 2004;
  // Added columns invalidate the folding maps.
  mem_free_null(env->allocator, &info->symm_rows);
  mem_free_null(env->allocator, &info->symm_cols);
  if (extra < 0 || extra > 2147483647 - info->n_cols) return 1012;
  const int32_t need = info->n_cols + extra;
  if (info->col_cap >= need) return gran_resize(env, info->granularity, need);
  int64_t cap = info->n_rows / 2 + static_cast<int64_t>(info->n_cols_struct);
  if (cap < need) {
    cap = static_cast<int64_t>(info->n_rows) + info->n_cols_struct;
    if (cap < need) cap = need;
  }
  if (cap > 2147483647) cap = 2147483647;
  const int64_t n = info->n_cols, old = info->col_cap;
  int rc = 0;
  if (rc == 0) rc = matrix_resize_typed(env, &info->col_beg, n + 1, old + 1, cap + 1);
  if (rc == 0) rc = matrix_resize_typed(env, &info->q_beg, n + 1, old + 1, cap + 1);
  if (rc == 0) rc = matrix_resize_typed(env, &info->col_len0, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->lb, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->ub, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->obj, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->q_cnt, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->q_diag, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->ctype, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->col_map, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->col_end, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->col_cnt, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->col_flags, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->col_round_mark, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->col_cum_mark, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->col_round, n, old, cap);
  if (rc == 0) rc = matrix_resize_typed(env, &info->col_cum, n, old, cap);
  if (rc != 0) return rc;
  if (info->row_cap < cap) presolve_free_scratch(env, info);
  if (info->col_growth != nullptr) {
    if ((rc = matrix_resize_typed(env, &info->col_growth, n, old, cap)) != 0) return rc;
    for (int64_t j = n; j < cap; ++j) info->col_growth[j] = 1.0;
  }
  if (info->col_name != nullptr) {
    if ((rc = matrix_resize_typed(env, &info->col_name, n, old, cap)) != 0) return rc;
    const int64_t used = matrix_names_used(info->col_name, info->n_cols, info->col_name_buf);
    rc = matrix_names_grow(env, info->col_name, info->n_cols, &info->col_name_buf,
                           &info->col_name_size, used + 19 * (cap - old));
    if (rc != 0) return rc;
  }
  if ((rc = matrix_resize_typed(env, &info->col_limit, n, old, cap)) != 0) return rc;
  if ((rc = matrix_resize_typed(env, &info->col_mark, n, old, cap)) != 0) return rc;
  mem_free_null(env->allocator, &info->trans_cols_a);
  mem_free_null(env->allocator, &info->trans_cols_b);
  info->col_cap = static_cast<int32_t>(cap);
  return gran_resize(env, info->granularity, need);
}

int presolve_add_column(vrnenv* env, vrnpresolveinfo* info, int32_t k, char type, double c,
                        double l, double u) {
  if (int rc = presolve_grow_columns(env, info, k); rc != 0) return rc;
  const int32_t n = info->n_cols;
  const int64_t end = n > 0 ? info->col_end[n - 1] : 0;
  for (int32_t j = n; j < n + k; ++j) {
    info->col_beg[j] = info->col_end[j] = end;
    info->obj[j] = c;
    info->lb[j] = l;
    info->ub[j] = u;
    if (info->col_limit != nullptr) info->col_limit[j] = kPresolveAbsent;
    if (info->col_growth != nullptr) info->col_growth[j] = 1.0;
    info->col_len0[j] = info->col_cnt[j] = info->col_map[j] = 0;
    if (info->col_flags != nullptr) info->col_flags[j] = 0;
    if (info->col_round_mark != nullptr) info->col_round_mark[j] = 0;
    if (info->col_cum_mark != nullptr) info->col_cum_mark[j] = 0;
    if (info->ctype != nullptr) info->ctype[j] = type;
    if (info->q_beg != nullptr) {
      info->q_beg[j + 1] = info->q_beg[j];
      info->q_cnt[j] = 0;
    }
    if (info->q_diag != nullptr) info->q_diag[j] = 0.0;
    if (info->col_mark != nullptr) info->col_mark[j] = 0;
    matrix_name_append(info->col_name, j, j, info->col_name_buf, info->col_name_size, 'x',
                       static_cast<long long>(j) + 1);
  }
  info->col_beg[n + k] = end;
  info->n_cols += k;
  info->cols_added += k;
  // The granularity record (MIP side) learns the new integer columns.
  if (type != 'C' && info->granularity != nullptr) {
    if (int rc = gran_resize(env, info->granularity, info->n_cols); rc != 0) return rc;
    for (int32_t j = n; j < n + k; ++j) gran_set_from_type(info->granularity, j, type);
  }
  return 0;
}

int presolve_add_rows(vrnenv* env, vrnpresolveinfo* info, int32_t k, char sense, double b) {
  const int32_t m = info->n_rows;
  if (k < 0 || k > 2147483647 - m) return 1012;
  const int64_t need = static_cast<int64_t>(m) + k, old = info->row_cap;
  if (old < need) {
    int rc = 0;
    if (rc == 0) rc = matrix_resize_typed(env, &info->sense, m, old, need);
    if (rc == 0) rc = matrix_resize_typed(env, &info->rhs, m, old, need);
    if (rc == 0) rc = matrix_resize_typed(env, &info->row_map, m, old, need);
    if (rc == 0) rc = matrix_resize_typed(env, &info->row_beg, m + 1, old + 1, need + 1);
    if (rc == 0) rc = matrix_resize_typed(env, &info->row_end, m, old, need);
    if (rc == 0) rc = matrix_resize_typed(env, &info->row_cnt, m, old, need);
    if (rc == 0 && info->row_act != nullptr) {
      rc = matrix_resize_typed(env, &info->row_act, info->row_act_len, old, need);
      if (rc == 0) info->row_act_len = static_cast<int32_t>(need);
    }
    if (rc == 0) rc = matrix_resize_typed(env, &info->row_nint, m, old, need);
    if (rc == 0) rc = matrix_resize_typed(env, &info->row_round_mark, m, old, need);
    if (rc == 0) rc = matrix_resize_typed(env, &info->row_cum_mark, m, old, need);
    if (rc == 0) rc = matrix_resize_typed(env, &info->row_round, m, old, need);
    if (rc == 0) rc = matrix_resize_typed(env, &info->row_cum, m, old, need);
    if (rc == 0) rc = matrix_resize_typed(env, &info->row_dual_lo, m, old, need);
    if (rc == 0) rc = matrix_resize_typed(env, &info->row_dual_hi, m, old, need);
    if (rc == 0) rc = matrix_resize_typed(env, &info->row_name, m, old, need);
    if (rc != 0) return rc;
    presolve_free_scratch(env, info);
    if (info->row_name != nullptr) {
      rc = matrix_names_grow(env, info->row_name, m, &info->row_name_buf, &info->row_name_size,
                             info->row_name_size + 19 * (need - old));
      if (rc != 0) return rc;
    }
    info->row_cap = static_cast<int32_t>(need);
  }
  const int64_t end = m > 0 ? info->row_end[m - 1] : 0;
  for (int32_t i = m; i < m + k; ++i) {
    info->row_beg[i] = info->row_end[i] = end;
    info->rhs[i] = b;
    info->sense[i] = sense;
    info->row_cnt[i] = info->row_map[i] = 0;
    if (info->row_nint != nullptr) info->row_nint[i] = 0;
    if (info->row_round_mark != nullptr) info->row_round_mark[i] = 0;
    if (info->row_cum_mark != nullptr) info->row_cum_mark[i] = 0;
    if (info->row_dual_lo != nullptr) info->row_dual_lo[i] = -kPresolveInf;
    if (info->row_dual_hi != nullptr) info->row_dual_hi[i] = kPresolveInf;
    if (info->row_act != nullptr && i < info->row_act_len) info->row_act[i] = vrnrowact{};
    matrix_name_append(info->row_name, i, i, info->row_name_buf, info->row_name_size, 'c',
                       static_cast<long long>(i) + 1);
  }
  info->row_beg[m + k] = end;
  info->n_rows += k;
  info->rows_added += k;
  return 0;
}

void presolve_free_scratch(vrnenv* env, vrnpresolveinfo* info) {
  mem_free_null(env->allocator, &info->scratch);
  info->scratch_len = 0;
}

int presolve_borrow_scratch(vrnenv* env, vrnpresolveinfo* info, int32_t** out) {
  *out = nullptr;
  int32_t want = info->row_cap > info->col_cap ? info->row_cap : info->col_cap;
  if (want < 1) want = 1;
  if (info->scratch_out != nullptr) {
    // Lent already: a nested borrower gets a private array, freed on return,
    // so that the cached array and its length stay as the first borrower
    // left them.
    assert(!"nested presolve scratch borrow");
    *out = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * want));
    return *out != nullptr ? 0 : 1001;
  }
  if (info->scratch == nullptr || info->scratch_len < want) {
    presolve_free_scratch(env, info);
    info->scratch = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * want));
    if (info->scratch == nullptr) return 1001;
    info->scratch_len = want;
  }
  *out = info->scratch;
  info->scratch_out = info->scratch;
  info->scratch = nullptr;
  info->scratch_len = ~info->scratch_len;
  return 0;
}

void presolve_return_scratch(vrnenv* env, vrnpresolveinfo* info, int32_t** arr) {
  if (*arr == nullptr) return;
  // A private array of a nested borrower, or the lent array after the cache
  // was dropped (its length is no longer known): freed.
  if (*arr != info->scratch_out || info->scratch_len >= 0) {
    if (*arr == info->scratch_out) info->scratch_out = nullptr;
    mem_free_null(env->allocator, arr);
    return;
  }
  info->scratch = *arr;
  info->scratch_out = nullptr;
  info->scratch_len = ~info->scratch_len;
  *arr = nullptr;
}
