// The working copy of an LP in the presolve record: rows (ranged rows as
// equality rows with their range column), bounds, objective, the matrix
// column-wise and row-wise with tiny entries dropped and counted, names, and
// the protected-column flags. The problem is only read; everything the passes
// edit later is the record's own.
#include <stdio.h>
#include <string.h>

#include "presolve/presolve_internal.h"
#include "problem/names.h"
#include "runtime/mem.h"

namespace {

// Copies the names of a store into pointer array and storage sized by
// preparation; a line without a name keeps a NULL pointer.
void copy_names_into(const vrnnames* store, int32_t n, char** names, char* buf, int64_t size,
                     int64_t* used) {
  for (int32_t k = 0; k < n; ++k) {
    const char* s = names_get(store, k);
    names[k] = nullptr;
    if (s == nullptr) continue;
    const int64_t len = static_cast<int64_t>(strlen(s)) + 1;
    if (*used + len > size) continue;
    memcpy(buf + *used, s, static_cast<size_t>(len));
    names[k] = buf + *used;
    *used += len;
  }
}

}  // namespace

int presolve_copy_problem(vrnenv* env, vrnlp* lp, vrnpresolveinfo* info, int32_t m, int32_t n) {
  const vrnlpdata* d = lp->data;
  detclock* ticks = presolve_ticks(env);
  uint64_t work = 0;
  int32_t eq = 0, le = 0, ge = 0, ranged = 0;
  for (int32_t i = 0; i < m; ++i) {
    info->rhs[i] = d->rhs[i];
    info->row_cnt[i] = 0;
    info->row_map[i] = 0;
    char s = d->sense[i];
    if (s == 'R') {
      ++ranged;
      s = 'E';
    } else if (s == 'E') {
      ++eq;
    } else if (s == 'L') {
      ++le;
    } else {
      ++ge;
    }
    info->sense[i] = s;
  }
  for (int32_t j = 0; j < n; ++j) {
    info->lb[j] = d->lb[j];
    info->ub[j] = d->ub[j];
  }
  if (info->col_flags != nullptr) {
    memset(info->col_flags, 0, sizeof(uint32_t) * static_cast<size_t>(info->col_cap));
    // Indices are stored unchecked when data checking is off: only those
    // naming a structural column are flags.
    const vrnprotected* pc = lp->protected_cols;
    for (int32_t k = 0; pc != nullptr && k < pc->count; ++k) {
      const int32_t j = pc->ind[k];
      if (j >= 0 && j < d->cols) info->col_flags[j] = 1;
    }
  }
  // Column-wise: entries in increasing row order as stored; a column stored
  // otherwise is sorted below by transposing twice.
  int64_t pos = 0, dropped = 0;
  bool ascending = true;
  for (int32_t j = 0; j < n; ++j) {
    info->col_beg[j] = pos;
    info->obj[j] = j < d->cols ? d->obj[j] : 0.0;
    info->col_map[j] = 0;
    const int64_t b = d->matbeg[j];
    const int64_t e = j < d->cols ? b + d->matcnt[j] : d->matend[j];
    int32_t last = -1;
    for (int64_t k = b; k < e; ++k) {
      const double v = d->matval[k];
      if (v <= kPresolveTiny && v >= -kPresolveTiny) {
        ++dropped;
        continue;
      }
      const int32_t i = d->matind[k];
      if (i <= last) ascending = false;
      last = i;
      info->col_ind[pos] = i;
      info->col_val[pos++] = v;
      ++info->row_cnt[i];
    }
    const int64_t len = pos - info->col_beg[j];
    if (len > 2100000000) return 1012;
    info->col_len0[j] = info->col_cnt[j] = static_cast<int32_t>(len);
    info->col_end[j] = pos;
    work += static_cast<uint64_t>(e - b) * 3 + 4;
  }
  info->col_beg[n] = pos;
  if ((info->red_switch1 & (uint64_t{1} << 21)) == 0) info->coefs_modified += dropped;
  if (info->col_name != nullptr && d->colnames != nullptr) {
    int64_t used = 0;
    copy_names_into(d->colnames, d->cols, info->col_name, info->col_name_buf, info->col_name_size,
                    &used);
    // A range column is named after the row it ranges.
    for (int32_t j = d->cols; j < n; ++j) {
      info->col_name[j] = nullptr;
      if (info->col_end[j] <= info->col_beg[j]) continue;
      char text[32];
      const int len = snprintf(text, sizeof text, "Rg%lld",
                               static_cast<long long>(info->col_ind[info->col_beg[j]]));
      if (used + len + 1 > info->col_name_size) continue;
      memcpy(info->col_name_buf + used, text, static_cast<size_t>(len) + 1);
      info->col_name[j] = info->col_name_buf + used;
      used += len + 1;
    }
  }
  if (info->row_name != nullptr && d->rownames != nullptr) {
    int64_t used = 0;
    copy_names_into(d->rownames, m, info->row_name, info->row_name_buf, info->row_name_size, &used);
  }
  mat_transpose_filtered(m, n, info->row_cnt, info->col_beg, info->col_end, info->col_ind, -1.0,
                         info->col_val, info->row_beg, info->row_end, info->row_ind, info->row_val,
                         ticks);
  if (!ascending) {
    mat_transpose_filtered(n, m, info->col_cnt, info->row_beg, info->row_end, info->row_ind, -1.0,
                           info->row_val, info->col_beg, info->col_end, info->col_ind,
                           info->col_val, ticks);
  }
  info->n_binary = info->n_integer = 0;
  info->n_continuous = d->cols;
  info->n_rows_eq = eq;
  info->n_rows_le = le;
  info->n_rows_ge = ge;
  info->n_rows_ranged = ranged;
  ticks_charge(ticks, work + 3 * static_cast<uint64_t>(m));
  return 0;
}
