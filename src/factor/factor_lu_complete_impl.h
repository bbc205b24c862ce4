// Completion of the LU core: the dense remainder, the layout of L and U by
// pivot position with the row-wise L, the column-wise and row-wise U, the
// permutations, the statistics for the update and the next factorisation,
// the pivot-ratio test, and the clean-up after a failure.
#pragma once

#include <math.h>
#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_engine.h"
#include "factor/factor_files_impl.h"
#include "problem/lp.h"
#include "runtime/mem.h"

namespace varno {

namespace factor_detail {

// Status 9009 when the pivot ratio and the threshold meet a row of the table.
// The extended copies compare their extended ratio with the levels.
template <class R>
int ratio_status(R ratio, double u) {
  static const double kRatio[] = {1e9, 1e10, 1e11, 1e12, 1e13};
  static const double kU[] = {0.1, 0.2, 0.3, 0.5, 0.9999899999};
  for (int t = 0; t < 5; ++t) {
    if (ratio > kRatio[t] && u < kU[t]) return 9009;
  }
  return 0;
}

}  // namespace factor_detail

// Column-wise U from the U rows (by position): entries (position, value) in
// increasing position per column; tU = the first step whose column has any.
template <class C>
int FactorEngine<C>::ucols_build(Rec* f, int32_t m, detclock* clock) {
  if (f->ucol_len == 0) {
    for (int32_t p = 0; p < m; ++p) {
      f->ucol_beg[p] = f->ucol_end[p] = 0;
      f->ucol_cnt[p] = 0;
    }
    f->empty_u_steps = m;
    f->ucol_used = 0;
    ticks_charge(clock, static_cast<uint64_t>(m) * (1 + 2 * C::kStartBytes / 4) / 2);
    return 0;
  }
  for (int32_t p = 0; p < m; ++p) f->ucol_cnt[p] = 0;
  int64_t total = 0;
  for (int32_t k = 0; k < m; ++k) {
    for (S t = f->row_beg[k]; t < f->row_end[k]; ++t) ++f->ucol_cnt[f->rf_ind[t]];
    total += f->row_end[k] - f->row_beg[k];
  }
  int32_t tu = m;
  for (int32_t k = 0; k < m; ++k) {
    if (f->ucol_cnt[f->step_col[k]] != 0) {
      tu = k;
      break;
    }
  }
  f->empty_u_steps = tu;
  S at = 0;
  for (int32_t p = 0; p < m; ++p) {
    f->ucol_end[p] = at;
    at += f->ucol_cnt[p];
  }
  for (int32_t k = 0; k < m; ++k) {
    for (S t = f->row_beg[k]; t < f->row_end[k]; ++t) {
      const S s = f->ucol_end[f->rf_ind[t]]++;
      f->ucol_ind[s] = k;
      f->ucol_val[s] = f->rf_val[t];
    }
  }
  for (int32_t p = 0; p < m; ++p) f->ucol_beg[p] = f->ucol_end[p] - f->ucol_cnt[p];
  f->ucol_used = m > 0 ? f->ucol_end[m - 1] : 0;
  ticks_charge(clock, static_cast<uint64_t>(6 * m + 4 * total));
  return 0;
}

// Row-wise U by position, rebuilt in the front of the shared file from the
// column-wise U: packed when the room is short, else 2 * count + 1 slots a row.
template <class C>
void FactorEngine<C>::build_rowwise(Rec* f, int32_t n, detclock* clock) {
  const S lambda = f->rf_top;
  if (n == 0) {
    f->rf_used = lambda;
    return;
  }
  int64_t total = 0;
  for (int32_t p = 0; p < n; ++p) total += f->row_cnt[p];
  const bool packed = (static_cast<int64_t>(lambda) - n) / 2 < total;
  S at = 0;
  for (int32_t p = 0; p < n; ++p) {
    f->row_beg[p] = at;
    f->row_end[p] = at;
    at += packed ? f->row_cnt[p] : 2 * f->row_cnt[p] + 1;
  }
  const S last = f->row_beg[n - 1] + f->row_cnt[n - 1];
  f->rf_used = last < lambda ? last : lambda;
  for (S t = 0; t <= lambda; ++t) f->rf_ind[t] = -1;
  for (int32_t c = 0; c < n; ++c) {
    for (S t = f->ucol_beg[c]; t < f->ucol_end[c]; ++t) {
      const S s = f->row_end[f->ucol_ind[t]]++;
      f->rf_ind[s] = c;
      f->rf_val[s] = f->ucol_val[t];
    }
  }
  // Copying the starts into the ends costs one unit per 4 bytes of a start.
  const int64_t per_row = 5 + C::kStartBytes / 4;
  ticks_charge(clock, static_cast<uint64_t>(per_row * n + 6 * total + (4 * lambda + 4) / 8));
}

template <class C>
int FactorEngine<C>::lu_complete(Lu& st, int status, int analysis, double* ratio) {
  Rec* f = st.f;
  vrnallocator* a = f->alloc;
  const int32_t m = st.m;
  uint64_t work = 0;
  // L lengths of the pivots taken (column singletons have none).
  if (st.k > 0) {
    int32_t first = 0, end = st.col_single_end;
    if (f->single_order != 1) {
      first = f->row_single_end;
      st.col_single_end = 0;
    }
    for (int32_t k = 0; k < st.k; ++k) {
      f->row_pos[k] = (k >= first && k < end) ? 0 : st.colcnt[f->step_col[k]] - 1;
    }
    work += 3 * static_cast<uint64_t>(st.k);
  }
  f->first_lpos = f->single_order == 1 ? st.col_single_end : 0;
  if (status == 0 && st.k < st.c && st.k < st.m && st.mask == nullptr && st.c <= st.m) {
    status = dense(st, st.colcnt);
  }

  const int32_t taken = st.k;
  if (status == 0) {
    const int64_t n_tot = st.a0 + st.fill;
    f->factor_nnz_fact = static_cast<S>(n_tot);
    f->factor_size = static_cast<double>(n_tot - m);
    f->acc_factor_size = static_cast<double>(n_tot);
    f->last_avg_work = 1e75;
  }
  if (status == 0 && !analysis) {
    // U rows and L columns by position.
    for (int32_t k = 0; k < m; ++k) {
      const int32_t r = f->pos_row[k];
      f->int_work[k] = f->row_beg[r];
      f->row_end[k] = f->row_beg[r] + f->row_cnt[r];
      f->lend[k] = f->lbeg[k] + f->row_pos[k];
    }
    for (int32_t k = 0; k < m; ++k) {
      f->row_beg[k] = static_cast<S>(f->int_work[k]);
      f->row_cnt[k] = static_cast<int32_t>(f->row_end[k] - f->row_beg[k]);
    }
    work += 15 * static_cast<uint64_t>(m);
    f->heavy_fill = 0.3 * static_cast<double>(st.a0) > static_cast<double>(st.fill) ? 0 : 1;
    const int64_t nl = static_cast<int64_t>(st.cap) - st.ltop - 1;
    f->l_nnz = static_cast<S>(nl);
    if (f->heavy_fill) {
      mem_free_null(a, &f->lrow_ind);
      mem_free_null(a, &f->lrow_val);
      mem_free_null(a, &f->lrow_beg);
      mem_free_null(a, &f->lrow_end);
      f->lrow_cap = 0;
    } else {
      bool ok = true;
      if (nl == 0) {
        mem_free_null(a, &f->lrow_ind);
        mem_free_null(a, &f->lrow_val);
        f->lrow_cap = 0;
      } else if (static_cast<int64_t>(f->lrow_cap) < nl || f->lrow_ind == nullptr ||
                 f->lrow_val == nullptr) {
        ok = factor_detail::resize_array(a, &f->lrow_ind, nl) &&
             factor_detail::resize_array(a, &f->lrow_val, nl);
        if (ok) f->lrow_cap = static_cast<S>(nl);
      }
      ok = ok && factor_detail::resize_array(a, &f->lrow_beg, m) &&
           factor_detail::resize_array(a, &f->lrow_end, m);
      if (!ok) {
        status = 1001;
      } else {
        // Count per row, starts, then fill from the last pivot down.
        for (int32_t r = 0; r < m; ++r) f->int_work[r] = 0;
        for (int64_t t = st.ltop + 1; t < st.cap; ++t) ++f->int_work[f->rf_ind[t]];
        S at = 0;
        for (int32_t r = 0; r < m; ++r) {
          const int64_t c = f->int_work[r];
          f->int_work[r] = at;
          f->lrow_end[r] = at;
          at += static_cast<S>(c);
        }
        for (int32_t k = m - 1; k >= 0; --k) {
          for (S t = f->lbeg[k]; t < f->lend[k]; ++t) {
            const S s = f->lrow_end[f->rf_ind[t]]++;
            f->lrow_ind[s] = k;
            f->lrow_val[s] = f->rf_val[t];
          }
        }
        for (int32_t k = 0; k < m; ++k) f->lrow_beg[k] = static_cast<S>(f->int_work[f->pos_row[k]]);
        for (int32_t r = 0; r < m; ++r) f->int_work[r] = f->lrow_end[r];
        for (int32_t k = 0; k < m; ++k) f->lrow_end[k] = static_cast<S>(f->int_work[f->pos_row[k]]);
        work += 4 * static_cast<uint64_t>(m) + 5 * static_cast<uint64_t>(nl);
      }
    }
  }
  if (status == 0 && !analysis) {
    // Column-wise U with the room the problem asks for its updates.
    vrnlpdata* d = st.lp->data;
    int64_t nu = 0;
    for (int32_t k = 0; k < m; ++k) nu += f->row_cnt[k];
    int64_t want = nu;
    const int64_t extra = d->runmax[1] > 0 ? d->runmax[1] : 0;
    want = want > C::kStartMax - extra ? C::kStartMax : want + extra;
    const int64_t room = f->ucol_room > 0 ? static_cast<int64_t>(f->ucol_room) : 0;
    f->ucol_limit = static_cast<S>(nu > C::kStartMax - room ? C::kStartMax : nu + room);
    if (want == 0) {
      mem_free_null(a, &f->ucol_ind);
      mem_free_null(a, &f->ucol_val);
      f->ucol_len = 0;
    } else if (static_cast<int64_t>(f->ucol_len) < want || f->ucol_ind == nullptr ||
               f->ucol_val == nullptr) {
      if (factor_detail::resize_array(a, &f->ucol_ind, want) &&
          factor_detail::resize_array(a, &f->ucol_val, want)) {
        f->ucol_len = static_cast<S>(want);
      } else {
        status = 1001;
      }
    }
    if (status == 0) {
      ucols_build(f, m, st.clock);
      f->rf_top = st.ltop;
      f->rf_cap = st.cap;
      build_rowwise(f, m, st.clock);
      const int64_t hint = d->runmax[0] < C::kStartMax ? d->runmax[0] : C::kStartMax;
      if (eta_resize_entries(a, &f->eta, hint) != 0) status = 1001;
    }
    if (status == 0) {
      for (int32_t k = 0; k < m; ++k) {
        f->col_step[f->step_col[k]] = k;
        f->step_pos[k] = k;
        f->pos_step[k] = k;
        f->row_pos[f->pos_row[k]] = k;
      }
      work += 5 * static_cast<uint64_t>(m);
    }
  }
  // Pivot-ratio test over the pivots taken.
  if (!analysis) {
    const int32_t npiv = status == 0 ? st.c : taken;
    V big = 1.0, small = 1.0;
    for (int32_t k = 0; k < npiv && k < m; ++k) {
      const V v = vabs(f->inv_pivot[k]);
      if (v > big) big = v;
      if (v < small) small = v;
    }
    const V r = big / small;
    if (ratio != nullptr) {
      *ratio = static_cast<double>(r);
    } else if (status == 0) {
      status = factor_detail::ratio_status(r, st.u);
    }
    work += static_cast<uint64_t>(npiv);
  }
  if (status != 0 || analysis) {
    if (status == 1001) {
      mem_free_null(a, &f->lrow_ind);
      mem_free_null(a, &f->lrow_val);
      mem_free_null(a, &f->lrow_beg);
      mem_free_null(a, &f->lrow_end);
      mem_free_null(a, &f->ucol_ind);
      mem_free_null(a, &f->ucol_val);
      mem_free_null(a, &f->rf_ind);
      mem_free_null(a, &f->rf_val);
      f->lind = nullptr;
      f->lval = nullptr;
      eta_resize_entries(a, &f->eta, 0);
      f->rf_cap = 0;
      f->lrow_cap = 0;
      f->ucol_len = 0;
      f->ucol_limit = 0;
    }
    if (status == 1256 && st.mask != nullptr) {
      f->valid = 1;
      ticks_charge(st.clock, work);
      return status;
    }
    factor_invalidate(st.lp);
  } else {
    f->valid = 1;
  }
  f->row_spike.length = 0;
  f->col_spike.length = 0;
  ticks_charge(st.clock, work);
  return status;
}

}  // namespace varno
