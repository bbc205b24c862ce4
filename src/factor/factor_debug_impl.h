// Invariant checks of a factor record, run by the tests after every engine
// call: the zero-between-calls arrays, the heap, the permutations and file
// bounds of a valid factor, and on request L*U = P*B*Q.
#pragma once

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "factor/factor_engine.h"
#include "problem/lp.h"
#include "runtime/mem.h"

namespace varno {

namespace factor_detail {

inline int debug_fail(char* msg, int size, const char* what, int64_t a, int64_t b) {
  if (msg != nullptr && size > 0) snprintf(msg, static_cast<size_t>(size), "%s (%lld, %lld)",
                                           what, static_cast<long long>(a),
                                           static_cast<long long>(b));
  return 1;
}

inline bool inverse_pair(const int32_t* a, const int32_t* b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if (a[i] < 0 || a[i] >= n || b[a[i]] != i) return false;
  }
  return true;
}

}  // namespace factor_detail

template <class C>
int FactorEngine<C>::debug_check(const vrnlp* lp, const int32_t* head, int product, char* msg,
                                 int size) {
  using factor_detail::debug_fail;
  const Rec* f = rec(lp);
  if (f == nullptr) return 0;
  if (f->extended != C::kExtended || f->narrow != C::kNarrow) {
    return debug_fail(msg, size, "copy flags", f->extended, f->narrow);
  }
  const int32_t m = f->dim;
  if (f->block == nullptr) return 0;  // a record made by hand: nothing to check
  for (int32_t i = 0; i < m; ++i) {
    if (f->marks[i] != 0) return debug_fail(msg, size, "mark set", i, f->marks[i]);
    if (f->row_marks[i] != 0) return debug_fail(msg, size, "row mark set", i, f->row_marks[i]);
    if (f->work_col[i] != 0.0 || f->work_pos[i] != 0.0 || f->work_col2[i] != 0.0 ||
        f->work_pos2[i] != 0.0) {
      return debug_fail(msg, size, "work vector not zero", i, 0);
    }
  }
  if (f->heap.count != 0) return debug_fail(msg, size, "heap not empty", f->heap.count, 0);
  if (f->heap.capacity != m) return debug_fail(msg, size, "heap capacity", f->heap.capacity, m);
  if (f->valid == 0) return 0;

  if (!factor_detail::inverse_pair(f->pos_row, f->row_pos, m)) {
    return debug_fail(msg, size, "position/row maps", m, 0);
  }
  if (!factor_detail::inverse_pair(f->step_col, f->col_step, m)) {
    return debug_fail(msg, size, "step/column maps", m, 0);
  }
  if (!factor_detail::inverse_pair(f->step_pos, f->pos_step, m)) {
    return debug_fail(msg, size, "step/position maps", m, 0);
  }
  const int64_t lcap = f->lsep_ind != nullptr ? 0 : static_cast<int64_t>(f->rf_cap);
  for (int32_t k = 0; k < m; ++k) {
    if (f->lend[k] < f->lbeg[k] || (f->lend[k] > f->lbeg[k] && lcap > 0 &&
                                    (f->lbeg[k] <= f->rf_top || f->lend[k] > lcap))) {
      return debug_fail(msg, size, "L column bounds", k, f->lbeg[k]);
    }
    if (k < f->first_lpos && f->lend[k] != f->lbeg[k]) {
      return debug_fail(msg, size, "L column below g", k, f->lend[k] - f->lbeg[k]);
    }
    if (f->ucol_end[k] - f->ucol_beg[k] != f->ucol_cnt[k] || f->ucol_beg[k] < 0 ||
        f->ucol_end[k] > f->ucol_len) {
      return debug_fail(msg, size, "U column bounds", k, f->ucol_cnt[k]);
    }
    if (f->row_end[k] < f->row_beg[k] || f->row_end[k] > f->rf_top + 1) {
      return debug_fail(msg, size, "U row bounds", k, f->row_end[k]);
    }
  }
  for (int32_t i = 0; i < f->empty_u_steps; ++i) {
    if (f->ucol_cnt[f->step_col[i]] != 0) return debug_fail(msg, size, "tU step", i, 0);
  }
  // U upper triangular in the step order, and its row-wise copy holding
  // exactly the entries of the column file.
  int64_t in_columns = 0, in_rows = 0;
  for (int32_t c = 0; c < m; ++c) {
    for (S t = f->ucol_beg[c]; t < f->ucol_end[c]; ++t) {
      const int32_t p = f->ucol_ind[t];
      if (p < 0 || p >= m || f->pos_step[p] >= f->col_step[c]) {
        return debug_fail(msg, size, "U not triangular at (column, position)", c, p);
      }
      ++in_columns;
    }
  }
  for (int32_t p = 0; p < m; ++p) {
    if (f->row_cnt[p] != static_cast<int64_t>(f->row_end[p] - f->row_beg[p])) {
      return debug_fail(msg, size, "row-wise U count", p, f->row_cnt[p]);
    }
    for (S t = f->row_beg[p]; t < f->row_end[p]; ++t) {
      const int32_t c = f->rf_ind[t];
      if (c < 0 || c >= m) return debug_fail(msg, size, "row-wise U slot", p, c);
      S x = f->ucol_beg[c];
      while (x < f->ucol_end[c] && !(f->ucol_ind[x] == p && f->ucol_val[x] == f->rf_val[t])) ++x;
      if (x == f->ucol_end[c]) return debug_fail(msg, size, "row-wise U entry not in U", p, c);
      ++in_rows;
    }
  }
  if (in_rows != in_columns) return debug_fail(msg, size, "U entry counts", in_rows, in_columns);
  if (!product) return 0;
  if (head == nullptr) return debug_fail(msg, size, "no basis list", 0, 0);
  if (f->eta.count != 0) return 0;  // the product holds for fresh factors only

  // Column c of L*D^-1*U: L column of its own position scaled by the pivot,
  // plus the L columns of the positions its U column names.
  const vrnlpdata* d = lp->data;
  vrnallocator* a = f->alloc;
  long double* acc = static_cast<long double*>(mem_calloc(a, m > 0 ? m : 1, sizeof(long double)));
  long double* mag = static_cast<long double*>(mem_calloc(a, m > 0 ? m : 1, sizeof(long double)));
  if (acc == nullptr || mag == nullptr) {
    mem_free_null(a, &acc);
    mem_free_null(a, &mag);
    return debug_fail(msg, size, "no memory for the product check", 0, 0);
  }
  int bad = 0;
  int64_t bad_col = 0, bad_row = 0;
  auto add_lcol = [&](int32_t k, long double scale) {
    const int32_t r = f->pos_row[k];
    const long double piv = 1.0L / static_cast<long double>(f->inv_pivot[k]);
    acc[r] += scale * piv;
    mag[r] += fabsl(scale * piv);
    for (S t = f->lbeg[k]; t < f->lend[k]; ++t) {
      const long double v = -scale * piv * static_cast<long double>(f->lval[t]);
      acc[f->lind[t]] += v;
      mag[f->lind[t]] += fabsl(v);
    }
  };
  for (int32_t c = 0; c < m && !bad; ++c) {
    add_lcol(f->step_pos[f->col_step[c]], 1.0L);
    for (S t = f->ucol_beg[c]; t < f->ucol_end[c]; ++t) {
      add_lcol(f->ucol_ind[t], static_cast<long double>(f->ucol_val[t]));
    }
    WorkColumn col{};
    if (factor_work_column(d, head[c], &col)) {
      bool finite = true;
      for (int32_t t = 0; t < col.cnt; ++t) finite = finite && isfinite(col.val[t]);
      if (finite) {
        for (int32_t t = 0; t < col.cnt; ++t) {
          acc[col.ind[t]] -= col.val[t];
          mag[col.ind[t]] += fabs(col.val[t]);
        }
      }
    }
    for (int32_t r = 0; r < m; ++r) {
      if (fabsl(acc[r]) > 1e-13L * (mag[r] > 1.0L ? mag[r] : 1.0L) && !bad) {
        bad = 1;
        bad_col = c;
        bad_row = r;
      }
      acc[r] = 0.0L;
      mag[r] = 0.0L;
    }
  }
  mem_free_null(a, &acc);
  mem_free_null(a, &mag);
  if (bad) return debug_fail(msg, size, "L*U differs from B at (column, row)", bad_col, bad_row);
  return 0;
}

}  // namespace varno
