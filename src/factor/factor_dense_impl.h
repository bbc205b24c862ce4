// Dense remainder of the LU: the active submatrix is scattered into a full
// column-major block, factored by one of two left-looking Crout methods
// (method 2 row first, method 3 column first, both over dtrsv/dgemv for
// double values and over written-out loops for extended ones), and its L
// columns and U rows are written back into the record's files.
#pragma once

#include <math.h>
#include <string.h>

#include <cblas.h>

#include <type_traits>

#include "factor/factor_dense_steps.h"
#include "factor/factor_arrays.h"
#include "factor/factor_engine.h"
#include "params/term.h"
#include "runtime/mem.h"
#include "runtime/sort.h"

namespace varno {

namespace factor_detail {

// What a dense method works on and leaves behind (pivots numbered from the
// hand-over pivot a).
template <class S, class V>
struct DenseRun {
  vrnenv* env;
  int64_t m, n;        // block rows and columns
  V* D;                // m x n, leading dimension m
  V* T;                // m x m, leading dimension m
  int32_t* perm;       // column permutation (slot <- hand-over column)
  int32_t* rows;       // row order from pivot a (row numbers)
  int32_t* cols;       // position order from pivot a (basis columns)
  int32_t* rowdone;
  S* ltop;
  S* lbeg;             // from pivot a
  int32_t* llen;       // from pivot a
  V* recip;            // from pivot a; holds the parked pivot magnitudes meanwhile
  int32_t* lind;       // L file
  V* lval;
  double* cw;          // column weights (follow the column swaps)
  double* rw;          // row weights (follow the row swaps)
  double u, t;
  double drop;         // the copy's drop tolerance
  int careful;         // second procedure: row look-ups in method 3
  int poll;            // hidden parameter 1137
  int32_t* dense_auto; // method 3 may switch later factorisations to method 2
  double* gstat;       // growth statistic per basis column, or NULL
  const int32_t* var;  // variable of each basis column: gstat kept by variable; or NULL
  detclock* clock;
  int64_t pivots;      // S
};

template <class V>
void swap_cols(V* D, int64_t m, int64_t a, int64_t b) {
  if (a == b) return;
  V* x = D + a * m;
  V* y = D + b * m;
  for (int64_t i = 0; i < m; ++i) {
    const V t = x[i];
    x[i] = y[i];
    y[i] = t;
  }
}

template <class V>
void swap_rows(V* D, int64_t m, int64_t n, int64_t a, int64_t b) {
  if (a == b) return;
  for (int64_t j = 0; j < n; ++j) {
    const V t = D[a + j * m];
    D[a + j * m] = D[b + j * m];
    D[b + j * m] = t;
  }
}

template <class T>
inline void swap_items(T* v, int64_t a, int64_t b) {
  const T t = v[a];
  v[a] = v[b];
  v[b] = t;
}

template <class S, class V>
void dense_col_swap(DenseRun<S, V>& r, int64_t a, int64_t b) {
  if (a == b) return;
  swap_cols(r.D, r.m, a, b);
  swap_items(r.perm, a, b);
  swap_items(r.cw, a, b);
  ticks_charge(r.clock, static_cast<uint64_t>(3 * r.m));
}

template <class S, class V>
void dense_row_swap(DenseRun<S, V>& r, int64_t a, int64_t b) {
  if (a == b) return;
  swap_rows(r.D, r.m, r.n, a, b);
  swap_items(r.rows, a, b);
  swap_items(r.rw, a, b);
  ticks_charge(r.clock, static_cast<uint64_t>(3 * r.n));
}

// L extraction with the growth statistic, then the finishing steps: the
// position order, the reciprocal pivots, the L columns scaled and renumbered.
template <class S, class V>
void dense_finish(DenseRun<S, V>& r, int32_t* scratch) {
  const int64_t m = r.m, n = r.n, sp = r.pivots;
  const S top0 = *r.ltop;
  for (int64_t l = 0; l < sp; ++l) {
    int32_t stored = 0;
    const V p = r.D[l + l * m];
    double gam = r.gstat != nullptr ? factor_detail::growth_of(1.0, static_cast<double>(vabs(p)))
                                    : 1.0;
    for (int64_t i = l + 1; i < m; ++i) {
      const V x = r.D[i + l * m];
      if (vabs(x) > r.drop) {
        r.lind[*r.ltop] = static_cast<int32_t>(i);
        r.lval[*r.ltop] = -x;
        --*r.ltop;
        ++stored;
        if (vabs(x) > r.t) gam = factor_detail::growth_of(gam, static_cast<double>(vabs(p / x)));
      }
    }
    // Slot l holds hand-over column perm[l] until the position order below.
    if (r.gstat != nullptr) {
      const int32_t col = r.cols[r.perm[l]];
      r.gstat[r.var != nullptr ? r.var[col] : col] = gam;
    }
    r.llen[l] = stored;
    r.lbeg[l] = *r.ltop + 1;
  }
  ticks_charge(r.clock, static_cast<uint64_t>(4 * m * (sp > 0 ? 1 : 0) + 6 * sp));
  for (int64_t i = 0; i < n; ++i) scratch[i] = r.cols[i];
  for (int64_t i = 0; i < n; ++i) r.cols[i] = scratch[r.perm[i]];
  for (int64_t k = 0; k < sp; ++k) r.recip[k] = 1.0 / r.D[k + k * m];
  // Scale each new L column by its reciprocal pivot.
  const S e = top0 + 1;
  for (int64_t k = 0; k < sp; ++k) {
    const S hi = k == 0 ? e : r.lbeg[k - 1];
    for (S t = r.lbeg[k]; t < hi; ++t) r.lval[t] *= r.recip[k];
  }
  if (sp > 0) {
    for (S t = r.lbeg[sp - 1]; t <= top0; ++t) r.lind[t] = r.rows[r.lind[t]];
  }
  ticks_charge(r.clock, static_cast<uint64_t>(4 * n + 4 * sp + 3 * (top0 - *r.ltop)));
}

// Method 3: column-first Crout with threshold row choice and deferral of
// columns with poor pivots.
template <class S, class V>
int dense_lu_crout_cols(DenseRun<S, V>& r, V* w, V* x, int32_t* scratch) {
  const int64_t m = r.m, n = r.n;
  const double beta = r.u > 0.8 ? r.u : 0.8;
  const double gamma = r.u > 0.95 ? r.u : 0.95;
  int64_t j = 0, cend = n, d = 0, g = 0, switches = 0;
  bool defer = true;
  V win = 0.0;
  int status = 0;
  auto reactivate = [&]() {
    cend += d;
    d = 0;
    defer = false;
  };
  while (g < cend && j < m) {
    if (r.poll == 1) {
      status = term_check(r.env);
      if (status != 0) break;
    }
    dense_col_step(m, j, w, r.D, r.clock);
    V mu = 0.0;
    for (int64_t i = j; i < m; ++i) {
      if (vabs(w[i]) < r.drop) w[i] = 0.0;
      if (vabs(w[i]) > mu) mu = vabs(w[i]);
    }
    const V t = r.t;
    const V bound = mu > 10.0 ? (t > mu * beta ? t : mu * beta)
                               : (t > mu * gamma ? t : mu * gamma);
    int64_t pick = -1;
    V best = 0.0;
    for (int64_t i = j; i < m; ++i) {
      if (w[i] == 0.0 || vabs(w[i]) < bound) continue;
      const V score = vabs(w[i]) / (r.rw[i] + 1.0);
      if (best == 0.0 || score > best) {
        best = score;
        pick = i;
      }
    }
    ticks_charge(r.clock, static_cast<uint64_t>(6 * (m - j)));
    if (pick < 0) {
      --cend;
      dense_col_swap(r, j, cend);
      if (d > 0) dense_col_swap(r, cend, cend + d);
      if (g >= cend && d > 0) reactivate();
      continue;
    }
    V o = vabs(w[pick]);
    if (defer && j + 1 < cend && o < 10.0 && j > 50 && win / 50.0 > 10000.0 * o) {
      ++d;
      --cend;
      dense_col_swap(r, j, cend);
      if (g >= cend && d > 0) reactivate();
      continue;
    }
    if (r.careful && o < 10.0 && (j < 50 || win / 50.0 > 1000.0 * o)) {
      dense_row_step(m, cend - j, j, pick, x, r.T, r.D, r.clock);
      int64_t xcol = -1;
      dense_pick_pivot(cend - j, j, r.cw, x + j, &xcol, r.clock, 0.95, r.t);
      if (xcol >= 0 && 5.0 * o <= vabs(x[xcol])) {
        if (j > 50) ++switches;
        if (xcol != j) {
          dense_col_swap(r, xcol, j);
          dense_col_step(m, j, w, r.D, r.clock);
        }
      }
      o = vabs(w[pick]);
      if (o < r.t || xcol < 0) {
        ++g;
        continue;
      }
    }
    if (j >= 50) win -= r.recip[j - 50];
    win += o;
    memcpy(r.D + j * m, w, sizeof(V) * static_cast<size_t>(m));
    if (pick != j) dense_row_swap(r, pick, j);
    dense_copy_transposed(m, j, r.T, r.D, r.clock);
    r.rowdone[r.rows[j]] = 1;
    r.recip[j] = o;
    if (d > 0 && g + 1 >= cend) reactivate();
    ++g;
    ++j;
  }
  ticks_charge(r.clock, static_cast<uint64_t>(8 * g));
  r.pivots = j;
  if (status == 0) {
    dense_finish(r, scratch);
    if (j < m || n < m) status = 1256;
  }
  if (r.pivots > 70 && 5 * switches > r.pivots - 50) *r.dense_auto = 2;
  return status;
}

// Method 2: row-first Crout with weighted threshold column choice and
// deferral of rows with poor pivots.
template <class S, class V>
int dense_lu_crout_rows(DenseRun<S, V>& r, V* x, V* y, int32_t* scratch) {
  const int64_t m = r.m, n = r.n;
  int64_t k = 0, i = 0, a8 = m, d = 0, nleft = n;
  bool defer = true;
  V win = 0.0;
  int status = 0;
  auto reactivate = [&]() {
    a8 += d;
    d = 0;
    defer = false;
  };
  while (k < a8) {
    if (r.poll == 1) {
      status = term_check(r.env);
      if (status != 0) break;
    }
    if constexpr (std::is_same_v<V, double>) {
      for (int64_t c = 0; c < i; ++c) x[c] = -r.D[k + c * m];
      for (int64_t c = 0; c < nleft; ++c) x[i + c] = r.D[k + (i + c) * m];
      if (i > 0) {
        cblas_dtrsv(CblasColMajor, CblasUpper, CblasNoTrans, CblasNonUnit, static_cast<int>(i),
                    r.T, static_cast<int>(m), x, 1);
        if (nleft > 0) {
          cblas_dgemv(CblasColMajor, CblasTrans, static_cast<int>(i), static_cast<int>(nleft),
                      1.0, r.D + i * m, static_cast<int>(m), x, 1, 1.0, x + i, 1);
        }
      }
      ticks_charge(r.clock, static_cast<uint64_t>(nleft * i + (i / 2) * i + 2 * (i + nleft)));
    } else {
      dense_row_step(m, nleft, i, k, x, r.T, r.D, r.clock);
    }
    int64_t c = -1;
    dense_pick_pivot(nleft, i, r.cw, x + i, &c, r.clock, r.u, r.t);
    if (c < 0) {
      --a8;
      if (k != a8) dense_row_swap(r, k, a8);
      if (d > 0) dense_row_swap(r, a8, a8 + d);
      if (k >= a8 && d > 0) reactivate();
      continue;
    }
    const V xc = x[c];
    if (c != i && defer && i + 1 < a8 && vabs(xc) < 10.0 && i > 50 &&
        win / 50.0 > 10000.0 * vabs(xc)) {
      ++d;
      --a8;
      if (k != a8) dense_row_swap(r, k, a8);
      if (k >= a8 && d > 0) reactivate();
      continue;
    }
    if (c != i) dense_col_swap(r, c, i);
    if constexpr (std::is_same_v<V, double>) {
      memcpy(y, r.D + i * m, sizeof(double) * static_cast<size_t>(m));
      uint64_t work = static_cast<uint64_t>((i / 2) * i + 2 * m + (m - i));
      if (i > 0) {
        cblas_dtrsv(CblasColMajor, CblasLower, CblasNoTrans, CblasNonUnit, static_cast<int>(i),
                    r.D, static_cast<int>(m), y, 1);
        int64_t nz = 0;
        for (int64_t t = 0; t < i; ++t) nz += y[t] != 0.0;
        if (nz > 0 && m > i) {
          cblas_dgemv(CblasColMajor, CblasNoTrans, static_cast<int>(m - i), static_cast<int>(i),
                      -1.0, r.D + i, static_cast<int>(m), y, 1, 1.0, y + i, 1);
          work += static_cast<uint64_t>(nz * (m - i));
        }
      }
      ticks_charge(r.clock, work);
    } else {
      dense_col_step(m, i, y, r.D, r.clock);
    }
    if (vabs(y[k]) < r.t) y[k] = xc;
    if (i >= 50) win -= r.recip[i - 50];
    win += vabs(y[k]);
    r.recip[i] = vabs(y[k]);
    memcpy(r.D + i * m, y, sizeof(V) * static_cast<size_t>(m));
    dense_copy_transposed(m, i, r.T, r.D, r.clock);
    r.rowdone[r.rows[k]] = 1;
    ++k;
    ++i;
    --nleft;
    if (d > 0 && k >= a8) reactivate();
    ticks_charge(r.clock, static_cast<uint64_t>(2 * m));
  }
  ticks_charge(r.clock, static_cast<uint64_t>(8 * k));
  r.pivots = i;
  if (status == 0) {
    dense_finish(r, scratch);
    if (i < m || n < m) status = 1256;
  }
  return status;
}

}  // namespace factor_detail

// The hand-over of the active remainder: counts and orders its rows and
// columns, makes m * m free slots in the shared file, runs the method and
// writes the U rows back. 0, 1256 (fewer pivots than rows; 0 in the second
// procedure's hand-over, st.lu2.on), 1001, 9000 (no memory or index range
// for the block), or a termination status.
template <class C>
int FactorEngine<C>::dense(Lu& st, int32_t* colcnt) {
  Rec* f = st.f;
  const int64_t a = st.k;
  const bool hand = st.lu2.on != 0;
  const int method = st.u > 0.1 ? 2 : (f->dense_auto == 2 ? 2 : 3);
  int64_t empty = 0;
  for (int32_t i = 0; i < st.m; ++i) {
    if (st.rowdone[i] == 0 && f->row_cnt[i] == 0) ++empty;
  }
  const int64_t md = st.m - a - empty;
  int64_t nd = 0;
  for (int32_t p = 0; p < st.c; ++p) {
    if (st.coldone[p] == 0 && colcnt[p] != 0) ++nd;
  }
  uint64_t work = 2 * static_cast<uint64_t>(st.m + st.c);
  if (nd > C::kStartMax / (md + 1)) {
    ticks_charge(st.clock, work);
    return 9000;
  }
  f->work_est += (static_cast<double>(md) + md) * md * nd / 3.0;
  const int64_t elems = md * nd;
  // Clearing a value array is charged per 8-byte word of its slots.
  constexpr uint64_t kValueWords = sizeof(V) / sizeof(double);
  // The largest array of value slots an allocation may describe.
  constexpr int64_t kMaxSlots = static_cast<int64_t>((UINT64_MAX - 16) / sizeof(V));
  V* block = nullptr;
  V* dmat = nullptr;
  if (static_cast<int64_t>(f->ucol_len) >= elems && f->ucol_val != nullptr) {
    dmat = f->ucol_val;
    memset(static_cast<void*>(dmat), 0, sizeof(V) * static_cast<size_t>(elems));
    work += static_cast<uint64_t>(elems) * kValueWords;
  } else if (elems > kMaxSlots) {
    return 9000;
  } else {
    block = static_cast<V*>(mem_calloc(f->alloc, elems > 0 ? elems : 1, sizeof(V)));
    if (block == nullptr) {
      ticks_charge(st.clock, work);
      return 9000;
    }
    dmat = block;
  }
  // Column order by increasing count (list order within a count); row order alike.
  int32_t* map = hand ? st.lu2.colmap : f->pos_step;
  int32_t* cols = hand ? st.lu2.order : f->step_col + a;
  int64_t idx = 0;
  for (int32_t cnt = 1; cnt <= st.cols.maxcount && idx < nd; ++cnt) {
    for (vrncountnode* node = st.cols.heads[cnt]; node != nullptr; node = node->next) {
      cols[idx] = node->tag;
      map[node->tag] = static_cast<int32_t>(idx);
      ++idx;
    }
  }
  int64_t placed = 0;
  for (int32_t cnt = 1; cnt <= st.rows.maxcount && placed < md; ++cnt) {
    for (vrncountnode* node = st.rows.heads[cnt]; node != nullptr; node = node->next) {
      f->pos_row[a + placed] = node->tag;
      ++placed;
    }
  }
  work += 2 * static_cast<uint64_t>(nd + md) + static_cast<uint64_t>(st.m);
  // Shorter rows first; within a count the rows better to cover.
  if (hand && st.lu2.rowpri != nullptr && placed > 0) {
    double* keys = static_cast<double*>(
        mem_malloc(f->alloc, sizeof(double) * static_cast<size_t>(placed)));
    if (keys == nullptr) {
      ticks_charge(st.clock, work);
      mem_free_null(f->alloc, &block);
      return 1001;
    }
    int32_t* rows = f->pos_row + a;
    for (int64_t i = 0; i < placed; ++i) {
      keys[i] = 0.001 / (st.lu2.rowpri[rows[i]] + 1.0) - f->row_cnt[rows[i]];
    }
    sort_dbl_desc_with_int(placed, keys, rows, st.clock);
    work += 3 * static_cast<uint64_t>(placed);
    mem_free_null(f->alloc, &keys);
  }
  // Scatter the active rows.
  for (int64_t i = 0; i < md; ++i) {
    const int32_t row = f->pos_row[a + i];
    const S b = f->row_beg[row];
    for (S t = b; t < b + f->row_cnt[row]; ++t) {
      dmat[i + static_cast<int64_t>(map[f->rf_ind[t]]) * md] = f->rf_val[t];
      f->rf_ind[t] = -1;
    }
    if (f->row_cnt[row] != 0) f->rf_ind[b - 1] = -1;
    work += 8 * static_cast<uint64_t>(f->row_cnt[row]) + 3;
    f->row_cnt[row] = 0;
  }
  // m * m free slots between the used part and the L top.
  int status = 0;
  const double mm = static_cast<double>(md) * static_cast<double>(md);
  if (mm > static_cast<double>(C::kStartMax)) status = 9000;
  if (status == 0 && static_cast<double>(st.ltop - st.used) < mm) {
    S wpos = 0;
    for (S s = 0; s < st.used;) {
      if (f->rf_ind[s] < 0) {
        ++s;
        continue;
      }
      const int32_t row = f->rf_ind[s];
      const int32_t cnt = f->row_cnt[row];
      if (hand) f->rf_ind[wpos++] = row;
      f->row_beg[row] = wpos;
      for (int32_t t = 0; t < cnt; ++t) {
        f->rf_ind[wpos + t] = f->rf_ind[s + 1 + t];
        f->rf_val[wpos + t] = f->rf_val[s + 1 + t];
      }
      work += 2 * static_cast<uint64_t>(cnt + 1) + 4 * static_cast<uint64_t>(cnt);
      wpos += cnt;
      s += 1 + cnt;
    }
    st.used = wpos;
    const int64_t short_by = md * md - (static_cast<int64_t>(st.ltop) - st.used);
    if (short_by > 0) {
      const int64_t old = st.cap;
      if (old > C::kStartMax - short_by) {
        status = 9000;
      } else {
        const int64_t grown = old + short_by;
        const bool ok = factor_detail::resize_array(f->alloc, &f->rf_val, grown) &&
                        factor_detail::resize_array(f->alloc, &f->rf_ind, grown + 1);
        f->lind = f->rf_ind;
        f->lval = f->rf_val;
        if (!ok) {
          status = 9000;
        } else {
          if (f->compressed == 0 && old > 0) {
            *st.fill_row *= static_cast<double>(grown) / static_cast<double>(old);
          }
          for (int64_t t = old - 1; t > static_cast<int64_t>(st.ltop); --t) {
            f->rf_ind[t + short_by] = f->rf_ind[t];
            f->rf_val[t + short_by] = f->rf_val[t];
          }
          for (int64_t k = 0; k < a; ++k) f->lbeg[k] = static_cast<S>(f->lbeg[k] + short_by);
          st.ltop = static_cast<S>(st.ltop + short_by);
          st.cap = static_cast<S>(grown);
          f->rf_cap = st.cap;
          work += 4 * static_cast<uint64_t>(old - 1 - (st.ltop - short_by)) +
                  static_cast<uint64_t>(a);
        }
      }
    }
  }
  void* wblock = nullptr;
  if (status == 0) {
    uint64_t bytes = 0;
    if (!mem_size_add(&bytes, 4, sizeof(double), md, sizeof(double), nd, sizeof(V), md + nd,
                      sizeof(V), md + nd)) {
      status = 1001;
    } else {
      wblock = mem_malloc(f->alloc, static_cast<size_t>(bytes));
      if (wblock == nullptr) status = 1001;
    }
  }
  int64_t sp = 0;
  if (status == 0) {
    char* p = static_cast<char*>(wblock);
    double* rw = factor_detail::carve<double>(p, md);
    double* cw = factor_detail::carve<double>(p, nd);
    V* v1 = factor_detail::carve<V>(p, md + nd);
    V* v2 = factor_detail::carve<V>(p, md + nd);
    int32_t* perm = hand ? st.lu2.perm : f->step_pos;
    const double* rpri = hand ? st.lu2.rowpri : nullptr;
    const double* cpri = hand ? st.lu2.colpri : nullptr;
    for (int64_t i = 0; i < md; ++i) {
      rw[i] = rpri != nullptr ? rpri[f->pos_row[a + i]] : static_cast<double>(i + 1);
    }
    for (int64_t j = 0; j < nd; ++j) {
      cw[j] = cpri != nullptr ? cpri[st.head[cols[j]]] : 1.0 / (colcnt[cols[j]] + 1.0);
      perm[j] = static_cast<int32_t>(j);
    }
    V* tmat = f->rf_val + st.used;
    memset(static_cast<void*>(tmat), 0, sizeof(V) * static_cast<size_t>(md * md));
    work += static_cast<uint64_t>(md * md) * kValueWords;
    factor_detail::DenseRun<S, V> run{};
    run.env = st.env;
    run.m = md;
    run.n = nd;
    run.D = dmat;
    run.T = tmat;
    run.perm = perm;
    run.rows = f->pos_row + a;
    run.cols = cols;
    run.rowdone = st.rowdone;
    run.ltop = &st.ltop;
    run.lbeg = f->lbeg + a;
    run.llen = f->row_pos + a;
    run.recip = f->inv_pivot + a;
    run.lind = f->rf_ind;
    run.lval = f->rf_val;
    run.cw = cw;
    run.rw = rw;
    run.u = st.u;
    run.t = st.tol > kDrop ? st.tol : kDrop;
    run.drop = kDrop;
    run.careful = f->careful;
    run.poll = st.p1137;
    run.dense_auto = &f->dense_auto;
    run.gstat = st.gstat;
    run.var = hand ? st.head : nullptr;
    run.clock = st.clock;
    st.fill += st.ltop;
    int32_t* scratch = map;  // the position map is done with
    status = method == 2 ? factor_detail::dense_lu_crout_rows(run, v1, v2, scratch)
                         : factor_detail::dense_lu_crout_cols(run, v1, v2, scratch);
    st.fill -= st.ltop;
    sp = run.pivots;
    for (int64_t k = 0; k < sp; ++k) st.coldone[cols[k]] = 1;
    if (hand) {
      for (int64_t k = 0; k < sp; ++k) f->step_col[a + k] = cols[k];
    }
    work += 3 * static_cast<uint64_t>(sp);
    if (status == 0 && empty > 0) status = 1256;
    // Positions left without a pivot leave the counts.
    const vrnlpdata* d = st.lp->data;
    for (int64_t k = sp; k < nd; ++k) {
      const int32_t p = cols[k];
      WorkColumn col{};
      const int64_t wv = factor_work_column(d, st.head[p], &col) ? col.cnt : 1;
      st.a0 -= wv;
      st.fill += wv - colcnt[p];
      st.active -= colcnt[p];
    }
    // U rows of the dense pivots behind the used part.
    st.fill -= st.used;
    for (int64_t v = 0; v < sp; ++v) {
      const int32_t row = f->pos_row[a + v];
      if (hand) f->rf_ind[st.used++] = row;
      f->row_beg[row] = st.used;
      int32_t cnt = 0;
      // The block holds U with unit diagonal: the drop tolerance applies to
      // the entry before the division by the pivot, as in the sparse part
      // (a scaled entry below it may still be large against the pivot).
      const V pivot = vabs(dmat[v + v * md]);
      for (int64_t c = v + 1; c < sp; ++c) {
        const V x = dmat[v + c * md];
        if (vabs(x) * pivot > kDrop) {
          f->rf_ind[st.used] = cols[c];
          f->rf_val[st.used] = x;
          ++st.used;
          ++cnt;
        }
      }
      f->row_cnt[row] = cnt;
      work += 5 + 2 * static_cast<uint64_t>(cnt);
    }
    st.fill += static_cast<int64_t>(st.used) + (hand ? 0 : sp) - st.active;
    st.active = 0;
    st.k = static_cast<int32_t>(a + sp);
  }
  ticks_charge(st.clock, work);
  mem_free_null(f->alloc, &wblock);
  mem_free_null(f->alloc, &block);
  if (hand && status == 1256) status = 0;
  return status == 9023 ? 9000 : status;
}

}  // namespace varno
