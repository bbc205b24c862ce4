// LU core of the first procedure: the singleton order, the work arrays, the
// count of the active submatrix, the row file, the singleton phases and the
// set-up of the Markowitz nucleus; then the nucleus and the completion.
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

// Entries of a basis column in the rows that take part; a column holding a
// NaN or an infinity counts as empty (it cannot be pivoted on).
inline bool finite_column(const WorkColumn& c) {
  for (int32_t t = 0; t < c.cnt; ++t) {
    if (!isfinite(c.val[t])) return false;
  }
  return true;
}

}  // namespace factor_detail

// Row-file capacity from the fill factor: 9023 when the active entries
// could pass the start maximum, else the file is (re)allocated.
template <class C>
int FactorEngine<C>::lu_size_rowfile(Lu& st) {
  Rec* f = st.f;
  const int64_t m = st.m;
  const int64_t a0 = st.a0;
  const double fr = *st.fill_row;
  // L returns to the shared file; the arrays an update moved it to go.
  mem_free_null(f->alloc, &f->lsep_ind);
  mem_free_null(f->alloc, &f->lsep_val);
  if (a0 > C::kStartMax) return 9023;
  const int64_t q = factor_size_bound(static_cast<double>(C::kStartMax - m) / fr, C::kStartMax);
  if (a0 > q) return 9023;
  const int64_t cap = factor_size_floor(static_cast<double>(a0 + m) * fr, C::kStartMax);
  if (cap < 0 || cap < a0 + m) return 9023;
  if (f->rf_ind == nullptr || f->rf_val == nullptr || static_cast<int64_t>(f->rf_cap) < cap) {
    const bool ok = factor_detail::resize_array(f->alloc, &f->rf_ind, cap + 1) &&
                    factor_detail::resize_array(f->alloc, &f->rf_val, cap);
    f->lind = f->rf_ind;
    f->lval = f->rf_val;
    if (!ok) return 1001;
    f->rf_cap = static_cast<S>(cap);
  }
  f->lind = f->rf_ind;
  f->lval = f->rf_val;
  st.cap = f->rf_cap;
  st.ltop = static_cast<S>(st.cap - 1);
  return 0;
}

// Rows in row order, one header slot each; the basis columns' entries are
// appended as (basis column, value), slacks with their coefficient.
template <class C>
void FactorEngine<C>::lu_build_rows(Lu& st) {
  Rec* f = st.f;
  const vrnlpdata* d = st.lp->data;
  S at = 0;
  for (int32_t i = 0; i < st.m; ++i) {
    f->row_beg[i] = at + 1;
    f->row_end[i] = at + 1;  // insertion point meanwhile
    at += f->row_cnt[i] + 1;
  }
  for (int32_t j = 0; j < st.c; ++j) {
    if (st.colcnt[j] == 0) continue;
    WorkColumn col{};
    factor_work_column(d, st.head[j], &col);
    for (int32_t t = 0; t < col.cnt; ++t) {
      const int32_t r = col.ind[t];
      if (st.rowdone[r] != 0) continue;
      const S s = f->row_end[r]++;
      f->rf_ind[s] = j;
      f->rf_val[s] = col.val[t];
    }
  }
  for (int32_t i = 0; i < st.m; ++i) {
    f->rf_ind[f->row_beg[i] - 1] = f->row_cnt[i] > 0 ? i : -1;
  }
  st.used = at;
  ticks_charge(st.clock, static_cast<uint64_t>(4 * st.m + 3 * st.a0 + st.c));
}

template <class C>
int FactorEngine<C>::lu_core(vrnenv* env, vrnlp* lp, const int32_t* list, int32_t count,
                             void** work, int32_t** rowcover, double u, double tol, double growth,
                             int32_t** colkeep, int analysis, const int32_t* mask, double* ratio,
                             double* fill_col, double* fill_row) {
  return lu_core_stat(env, lp, list, count, work, rowcover, u, tol, growth, colkeep, analysis,
                      mask, ratio, fill_col, fill_row, nullptr);
}

template <class C>
int FactorEngine<C>::lu_core_stat(vrnenv* env, vrnlp* lp, const int32_t* list, int32_t count,
                                  void** work, int32_t** rowcover, double u, double tol,
                                  double growth, int32_t** colkeep, int analysis,
                                  const int32_t* mask, double* ratio, double* fill_col,
                                  double* fill_row, double* gstat) {
  Rec* f = rec(lp);
  vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  if (f == nullptr || f->dim != m || f->block == nullptr) return 1258;
  if (count < 0 || (count > m && !analysis)) return 1003;
  Lu st{};
  st.env = env;
  st.lp = lp;
  st.f = f;
  st.clock = factor_clock(env);
  st.head = list;
  st.c = count;
  st.m = m;
  st.w = m > count ? m : count;
  st.mask = mask;
  st.u = u;
  st.tol = tol;
  st.growth = growth;
  st.gstat = gstat;
  st.fill_col = fill_col;
  st.fill_row = fill_row;
  st.p1156 = factor_param_int(env, 1156, 1);
  st.p1137 = factor_param_int(env, 1137, 0);

  // Singleton order, with hysteresis on the growth per update of the last factor.
  if (f->updates_prev > 0 && f->factor_nnz_fact > 0) {
    const double n = static_cast<double>(f->factor_nnz_fact);
    const double g = (m + f->factor_size - n) / n / f->updates_prev;
    if (f->single_order == 1 && g < 7.5e-5) {
      f->single_order = 0;
    } else if (f->single_order == 0 && g > 1.5e-4) {
      f->single_order = 1;
    }
  }

  // Work arrays: the record's own for a square list, a block otherwise.
  vrnallocator* a = f->alloc;
  if (work != nullptr) mem_free_null(a, work);
  factor_invalidate(lp);
  void* temp = nullptr;
  if (count <= m) {
    st.rowdone = f->col_spike.ind;
    st.coldone = reinterpret_cast<int32_t*>(f->col_spike.val);
    st.colcnt = f->ucol_cnt;
    st.cand = f->row_spike.ind;
    st.mark = f->row_pos;
    st.pivrow = f->work_dense;
  } else {
    uint64_t bytes = 0;
    if (!mem_size_add(&bytes, 2, sizeof(int32_t), static_cast<int64_t>(m),
                      sizeof(int32_t), static_cast<int64_t>(count)) ||
        work == nullptr) {
      return 1001;
    }
    *work = mem_malloc(a, static_cast<size_t>(bytes));
    uint64_t tbytes = 0;
    if (!mem_size_add(&tbytes, 4, sizeof(int32_t), static_cast<int64_t>(st.w), sizeof(int32_t),
                      static_cast<int64_t>(st.w), sizeof(int32_t), static_cast<int64_t>(st.w),
                      sizeof(V), static_cast<int64_t>(st.w))) {
      return 1001;
    }
    if (*work != nullptr) temp = mem_malloc(a, static_cast<size_t>(tbytes));
    if (*work == nullptr || temp == nullptr) {
      mem_free_null(a, work);
      mem_free_null(a, &temp);
      return 1001;
    }
    char* p = static_cast<char*>(*work);
    st.rowdone = factor_detail::carve<int32_t>(p, m);
    st.coldone = factor_detail::carve<int32_t>(p, count);
    char* q = static_cast<char*>(temp);
    st.colcnt = factor_detail::carve<int32_t>(q, st.w);
    st.cand = factor_detail::carve<int32_t>(q, st.w);
    st.mark = factor_detail::carve<int32_t>(q, st.w);
    st.pivrow = factor_detail::carve<V>(q, st.w);
  }
  *rowcover = st.rowdone;
  *colkeep = st.coldone;

  // Count the active submatrix.
  memset(f->row_cnt, 0, sizeof(int32_t) * static_cast<size_t>(m));
  for (int32_t i = 0; i < m; ++i) st.rowdone[i] = (mask != nullptr && mask[i] == 0) ? 1 : 0;
  memset(st.coldone, 0, sizeof(int32_t) * static_cast<size_t>(count));
  int64_t a0 = 0;
  for (int32_t j = 0; j < count; ++j) {
    WorkColumn col{};
    int32_t n = 0;
    if (factor_work_column(d, list[j], &col) && factor_detail::finite_column(col)) {
      for (int32_t t = 0; t < col.cnt; ++t) {
        const int32_t r = col.ind[t];
        if (st.rowdone[r] != 0) continue;
        ++f->row_cnt[r];
        ++n;
      }
    }
    st.colcnt[j] = n;
    a0 += n;
  }
  ticks_charge(st.clock, static_cast<uint64_t>((mask != nullptr ? 5 : 4) * count +
                                               (mask != nullptr ? 3 : 2) * a0 + m / 2));
  st.a0 = st.active = a0;
  int status = lu_size_rowfile(st);
  if (status == 0) {
    f->basis_nnz = static_cast<S>(a0);
    f->basis_nnz_fact = static_cast<S>(a0);
    lu_build_rows(st);
    // Singleton phases in the chosen order.
    if (f->single_order == 1) {
      col_singletons(st);
      st.col_single_end = st.k;
      if (*st.fill_row >= 2.0) {
        row_singletons(st);
      } else {
        status = row_singletons_guarded(st);
      }
      f->row_single_end = st.k;
    } else {
      if (*st.fill_row >= 2.0) {
        row_singletons(st);
      } else {
        status = row_singletons_guarded(st);
      }
      f->row_single_end = st.k;
      if (status == 0) col_singletons(st);
      st.col_single_end = st.k;
    }
    f->work_est = static_cast<double>(a0 - st.active);
  }
  void* lists = nullptr;
  if (status == 0) status = lu_setup_nucleus(st, &lists);
  if (status == 0) {
    f->tri_count = st.k;
    status = nucleus(st);
  }
  status = lu_complete(st, status, analysis, ratio);
  mem_free_null(a, &lists);
  if (st.cf != nullptr) mem_free_null(a, &st.cf);
  mem_free_null(a, &temp);
  return status;
}

// Column file and count lists of the nucleus: 9023 when the column file
// could pass the start maximum.
template <class C>
int FactorEngine<C>::lu_setup_nucleus(Lu& st, void** block) {
  Rec* f = st.f;
  const int64_t w = st.w;
  const int64_t act = st.active;
  const double fc = *st.fill_col;
  const int64_t lim =
      factor_size_bound(static_cast<double>(st.k - w + C::kStartMax) / fc, C::kStartMax);
  if (act >= lim) return 9023;
  const int64_t base = factor_size_floor(static_cast<double>(act + 1) * fc, C::kStartMax);
  if (base < 0 || base > C::kStartMax - (w - st.k)) return 9023;
  const int64_t cap = base + w - st.k;
  if (!factor_detail::resize_array(f->alloc, &st.cf, cap + 1)) return 1001;
  st.cf_cap = static_cast<S>(cap);
  uint64_t bytes = 0;
  if (!mem_size_add(&bytes, 5, sizeof(vrncountnode), w, sizeof(vrncountnode), w,
                    sizeof(vrncountnode*), w + 2, sizeof(vrncountnode*), w + 2, sizeof(S),
                    w + 1)) {
    return 1001;
  }
  *block = mem_malloc(f->alloc, static_cast<size_t>(bytes));
  if (*block == nullptr) return 1001;
  char* p = static_cast<char*>(*block);
  st.cols.nodes = factor_detail::carve<vrncountnode>(p, w);
  st.rows.nodes = factor_detail::carve<vrncountnode>(p, w);
  st.cols.heads = factor_detail::carve<vrncountnode*>(p, w + 2);
  st.rows.heads = factor_detail::carve<vrncountnode*>(p, w + 2);
  st.cf_beg = factor_detail::carve<S>(p, w + 1);
  st.cols.maxcount = st.m;
  st.rows.maxcount = st.c;

  // Column file: each unfinished column with entries, its active rows.
  const vrnlpdata* d = st.lp->data;
  S at = 0;
  int64_t written = 0;
  for (int32_t j = 0; j < st.c; ++j) {
    if (st.coldone[j] != 0 || st.colcnt[j] == 0) continue;
    st.cf[at] = j;
    st.cf_beg[j] = at + 1;
    ++at;
    WorkColumn col{};
    factor_work_column(d, st.head[j], &col);
    for (int32_t t = 0; t < col.cnt; ++t) {
      if (st.rowdone[col.ind[t]] == 0) st.cf[at++] = col.ind[t];
    }
    written += at - st.cf_beg[j] + 1;
  }
  st.cf_used = at;
  ticks_charge(st.clock, static_cast<uint64_t>(4 * st.c + 3 * written));

  factor_countlist_build(st.cols, st.c, st.colcnt, st.coldone, st.clock);
  factor_countlist_build(st.rows, st.m, f->row_cnt, st.rowdone, st.clock);

  // The first entry of every active row is a largest one (the first wins).
  for (int32_t i = 0; i < st.m; ++i) {
    if (st.rowdone[i] != 0 || f->row_cnt[i] < 2) continue;
    const S b = f->row_beg[i];
    S best = b;
    V big = vabs(f->rf_val[b]);
    for (S t = b + 1; t < b + f->row_cnt[i]; ++t) {
      const V v = vabs(f->rf_val[t]);
      if (v > big) {
        big = v;
        best = t;
      }
    }
    if (best != b) {
      const int32_t ti = f->rf_ind[b];
      const V tv = f->rf_val[b];
      f->rf_ind[b] = f->rf_ind[best];
      f->rf_val[b] = f->rf_val[best];
      f->rf_ind[best] = ti;
      f->rf_val[best] = tv;
    }
  }
  ticks_charge(st.clock, static_cast<uint64_t>(st.active + 4 * st.m));
  return 0;
}

}  // namespace varno
