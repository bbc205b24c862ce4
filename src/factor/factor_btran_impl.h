// Backward solves y B = c: U transposed in step order, the update file
// transposed (newest first), L transposed with the reciprocal pivots. The
// dense solve, the sparse and hypersparse kernels of the packed solves, and
// the row spike (the row of U^-1 of a leaving column) kept for the update.
#pragma once

#include <math.h>
#include <string.h>

#include "factor/factor_engine.h"
#include "factor/factor_eta_impl.h"
#include "factor/factor_ftran_impl.h"
#include "runtime/profile.h"
#include "sparse/sparse.h"

namespace varno {

template <class C>
void FactorEngine<C>::btran(Rec* f, double* y, const double* c, detclock* clock) {
  const int32_t n = f->dim;
  const Sizes z = solve_sizes(f);
  uint64_t copy = 0;
  if (y != c && n >= 1) {
    memcpy(y, c, sizeof(double) * static_cast<size_t>(n));
    copy = 2 * static_cast<uint64_t>(n);
  }
  V* w = f->work_dense;
  const int32_t tu = f->empty_u_steps;
  // U transposed: leading zeros, empty U columns, then the dot products.
  int32_t a = 0;
  while (a < n && y[f->step_col[a]] == 0.0) {
    w[f->step_pos[a]] = 0.0;
    ++a;
  }
  for (int32_t i = a; i < tu; ++i) w[f->step_pos[i]] = y[f->step_col[i]];
  const int32_t a2 = a > tu ? a : tu;
  for (int32_t i = a2; i < n; ++i) {
    const int32_t j = f->step_col[i];
    V sum = y[j];
    for (S t = f->ucol_beg[j]; t < f->ucol_end[j]; ++t) sum -= w[f->ucol_ind[t]] * f->ucol_val[t];
    w[f->step_pos[i]] = sum;
  }
  const int64_t ku = a2 < n ? n - a2 : 0;
  ticks_charge(clock, static_cast<uint64_t>(5 * ku + 4 * a2 + 1) +
                          static_cast<uint64_t>(3.0 * ku * z.nu / z.nprime));
  eta_apply_transposed(&f->eta, w, clock, 0);
  // Trailing zeros, then L transposed from the last nonzero position down.
  int32_t h = n - 1;
  while (h >= 0 && w[h] == 0.0) {
    y[f->pos_row[h]] = 0.0;
    --h;
  }
  const int32_t g = f->first_lpos;
  if (f->heavy_fill != 0) {
    for (int32_t k = h; k >= g; --k) {
      V sum = f->inv_pivot[k] * w[k];
      for (S t = f->lbeg[k]; t < f->lend[k]; ++t) sum += f->lval[t] * y[f->lind[t]];
      y[f->pos_row[k]] = sum;
    }
  } else {
    for (int32_t k = g; k <= h; ++k) w[k] *= f->inv_pivot[k];
    for (int32_t k = h; k >= g; --k) {
      const V v = w[k];
      y[f->pos_row[k]] = v;
      if (v != 0.0) {
        for (S t = f->lrow_beg[k]; t < f->lrow_end[k]; ++t) w[f->lrow_ind[t]] += f->lrow_val[t] * v;
      }
    }
  }
  const int64_t kl = h >= g ? h - g + 1 : 0;
  for (int32_t k = 0; k < g; ++k) y[f->pos_row[k]] = w[k] * f->inv_pivot[k];
  ticks_charge(clock, static_cast<uint64_t>(3 * (n - h) - 2 + 6 * kl) +
                          static_cast<uint64_t>(3.0 * kl * z.nl / z.nprime) +
                          static_cast<uint64_t>(4 * g) + copy);
}

// U transposed over the min-heap of steps (values by basis column in WC,
// marked): pops the smallest step, hands a significant value and the step's
// position to emit, and pushes the columns its U row reaches. Stops when the
// heap is empty or, after a value handed on, when ratio * (heap count)
// reaches the smallest pending step. Returns the values handed on.
template <class C>
template <class Emit>
int64_t FactorEngine<C>::ut_heap_sweep(Rec* f, int64_t ratio, int64_t* pops, Emit emit) {
  V* wc = f->work_col;
  int32_t* marks = f->marks;
  vrnintheap* heap = &f->heap;
  prof_mark_hypersparse();
  int64_t ch = 0;
  while (heap->count > 0) {
    const int32_t s = heap_int_min_pop(heap);
    ++*pops;
    const int32_t j = f->step_col[s];
    const V v = wc[j];
    marks[j] = 0;
    wc[j] = 0.0;
    if (vabs(v) <= kDrop) continue;
    const int32_t p = f->step_pos[s];
    emit(p, v);
    ++ch;
    for (S t = f->row_beg[p]; t < f->row_end[p]; ++t) {
      const int32_t j2 = f->rf_ind[t];
      wc[j2] -= f->rf_val[t] * v;
      if (marks[j2] == 0) {
        marks[j2] = 1;
        heap_int_min_push(heap, f->col_step[j2]);
      }
    }
    if (heap->count == 0 || ratio * heap->count >= heap->items[0]) break;
  }
  return ch;
}

// U transposed on a packed input by basis column: the values by position go
// to WP, their positions to list. Hypersparse over a min-heap of steps when
// the input is sparse against the range it can reach.
template <class C>
int32_t FactorEngine<C>::utsolve_sparse(Rec* f, const vrnsvec* in, int32_t* list,
                                        detclock* clock) {
  const int32_t n = f->dim;
  const Sizes z = solve_sizes(f);
  V* wc = f->work_col;
  V* wp = f->work_pos;
  int32_t* marks = f->marks;
  vrnintheap* heap = &f->heap;
  int32_t* items = heap->items;
  const int32_t len = in->length;
  int32_t b = n;
  int32_t cnt = 0;
  if (static_cast<int64_t>(n) > 30 * static_cast<int64_t>(len)) {
    for (int32_t e = 0; e < len; ++e) {
      const int32_t j = in->indices[e];
      wc[j] = in->values[e];
      marks[j] = 1;
      items[e] = f->col_step[j];
      if (items[e] < b) b = items[e];
    }
    ticks_charge(clock, 6 * static_cast<uint64_t>(len));
    if (static_cast<int64_t>(n) - b > 20 * static_cast<int64_t>(len)) {
      heap->count = 0;
      for (int32_t e = 0; e < len; ++e) heap_int_min_push(heap, items[e]);
      int64_t pops = 0;
      const int64_t ch = ut_heap_sweep(f, 10, &pops, [&](int32_t p, V v) {
        list[cnt++] = p;
        wp[p] = v;
      });
      ticks_charge(clock, static_cast<uint64_t>(len + 10 * ch + 1) +
                              static_cast<uint64_t>(4.0 * ch * z.nu / z.nprime));
      b = heap->count > 0 ? items[0] : n;
    } else {
      heap->count = len;
    }
    for (int32_t t = 0; t < heap->count; ++t) marks[f->step_col[items[t]]] = 0;
    ticks_charge(clock, 3 * static_cast<uint64_t>(heap->count));
    heap->count = 0;
  } else {
    for (int32_t e = 0; e < len; ++e) {
      const int32_t j = in->indices[e];
      wc[j] = in->values[e];
      if (f->col_step[j] < b) b = f->col_step[j];
    }
    ticks_charge(clock, 4 * static_cast<uint64_t>(len));
  }
  int64_t cs = 0;
  for (int32_t s = b; s < n; ++s) {
    const int32_t j = f->step_col[s];
    const V v = wc[j];
    if (v == 0.0) continue;
    wc[j] = 0.0;
    if (vabs(v) <= kDrop) continue;
    const int32_t p = f->step_pos[s];
    list[cnt++] = p;
    wp[p] = v;
    ++cs;
    for (S t = f->row_beg[p]; t < f->row_end[p]; ++t) wc[f->rf_ind[t]] -= f->rf_val[t] * v;
  }
  ticks_charge(clock, static_cast<uint64_t>(5 * cs + 3 * (n - b) + 1) +
                          static_cast<uint64_t>(3.0 * cs * z.nu / z.nprime));
  return cnt;
}

// Where the L-transposed kernel puts its results: appended to a packed
// vector (values above the drop tolerance), or added into a dense vector by
// row, where the dot form adds every value it computes.
template <class V>
struct LtPacked {
  static constexpr bool kKeepAll = false;
  vrnsvec* out;
  int32_t len = 0;
  void put(int32_t row, V v) {
    out->indices[len] = row;
    out->values[len] = static_cast<double>(v);
    ++len;
  }
  // Row scratch of the dot form: clear the rows that were put.
  void clear_rows(V* wr, int32_t from) const {
    for (int32_t e = from; e < len; ++e) wr[out->indices[e]] = 0.0;
  }
};

template <class V>
struct LtAdd {
  static constexpr bool kKeepAll = true;
  double* y;
  int32_t len = 0;
  void put(int32_t row, V v) {
    y[row] += static_cast<double>(v);
    ++len;
  }
};

// The update file and L transposed on the values listed by position in WP,
// into the sink. WC serves as the row scratch and is left zero. Counted
// form: *touched grows by the update entries applied and the L entries used.
template <class C>
template <class Sink>
void FactorEngine<C>::ltsolve_run(Rec* f, Sink& sink, int32_t k, const int32_t* list,
                                  detclock* clock, int64_t* touched) {
  const int32_t n = f->dim;
  const int32_t g = f->first_lpos;
  const Sizes z = solve_sizes(f);
  V* wp = f->work_pos;
  V* wr = f->work_col;
  int32_t* marks = f->marks;
  vrnintheap* heap = &f->heap;
  int32_t* items = heap->items;
  const int32_t len0 = sink.len;
  if (f->heavy_fill != 0 || 10 * static_cast<int64_t>(k) >= n) {
    const int64_t e = eta_apply_transposed(&f->eta, wp, clock, touched != nullptr);
    if (touched != nullptr) *touched += e;
    int32_t h = n - 1;
    while (h >= 0 && wp[h] == 0.0) --h;
    int64_t kd = 0;
    for (int32_t p = h; p >= g; --p) {
      V u = f->inv_pivot[p] * wp[p];
      for (S t = f->lbeg[p]; t < f->lend[p]; ++t) u += f->lval[t] * wr[f->lind[t]];
      if (Sink::kKeepAll || vabs(u) > kDrop) {
        wr[f->pos_row[p]] = u;
        sink.put(f->pos_row[p], u);
      }
      wp[p] = 0.0;
      ++kd;
      if (touched != nullptr) *touched += static_cast<int64_t>(f->lend[p] - f->lbeg[p]) + 1;
    }
    const int32_t gathered = sink.len - len0;
    if constexpr (Sink::kKeepAll) {
      for (int32_t p = h; p >= g; --p) wr[f->pos_row[p]] = 0.0;
    } else {
      sink.clear_rows(wr, len0);
    }
    int64_t below = 0;
    for (int32_t p = 0; p < g; ++p) {
      const V w = wp[p];
      if (Sink::kKeepAll) {
        wp[p] = 0.0;
        sink.put(f->pos_row[p], f->inv_pivot[p] * w);
        continue;
      }
      if (w == 0.0) continue;
      wp[p] = 0.0;
      if (vabs(w) > kDrop) {
        sink.put(f->pos_row[p], f->inv_pivot[p] * w);
        ++below;
      }
    }
    if (touched != nullptr) *touched += below;
    if constexpr (Sink::kKeepAll) {
      ticks_charge(clock, static_cast<uint64_t>((n - 1 - h) + 8 * kd + 1 + 5 * g) +
                              static_cast<uint64_t>(3.0 * kd * z.nl / z.nprime));
    } else {
      ticks_charge(clock, static_cast<uint64_t>((n - 1 - h) + (touched ? 7 : 5) * kd + 1 +
                                                4 * gathered + (touched ? 2 : 3) * g) +
                              static_cast<uint64_t>(3.0 * kd * z.nl / z.nprime));
    }
    return;
  }
  // Listed form: the list into the item array, marked; the update file with
  // pattern tracking.
  for (int32_t t = 0; t < k; ++t) {
    items[t] = list[t];
    marks[list[t]] = 1;
  }
  ticks_charge(clock, 3 * static_cast<uint64_t>(k));
  int32_t kk = k;
  const int64_t e = eta_apply_transposed_pattern(&f->eta, wp, marks, items, &kk, clock,
                                                 touched != nullptr);
  if (touched != nullptr) *touched += e + kk;
  int32_t b = -1;
  int32_t low = n;  // low list: items[low .. n)
  if (static_cast<int64_t>(n) > 30 * static_cast<int64_t>(kk)) {
    heap->count = 0;
    for (int32_t t = 0; t < kk; ++t) {
      const int32_t p = items[t];
      wp[p] *= f->inv_pivot[p];
      if (p < g) {
        items[--low] = p;
      } else {
        heap_int_max_push(heap, p);
      }
    }
    ticks_charge(clock, static_cast<uint64_t>(4 * kk + 2 * (n - low)));
    bool finished = heap->count == 0;
    if (!finished && items[0] > 30 * kk) {
    prof_mark_hypersparse();
      int64_t ch = 0, lread = 0;
      while (heap->count > 0) {
        const int32_t p = heap_int_max_pop(heap);
        const V v = wp[p];
        marks[p] = 0;
        wp[p] = 0.0;
        if (vabs(v) > kDrop) {
          sink.put(f->pos_row[p], v);
          ++ch;
          for (S t = f->lrow_beg[p]; t < f->lrow_end[p]; ++t) {
            const int32_t q = f->lrow_ind[t];
            wp[q] += f->lrow_val[t] * v;
            if (marks[q] == 0) {
              marks[q] = 1;
              if (q < g) {
                items[--low] = q;
              } else {
                heap_int_max_push(heap, q);
              }
            }
          }
          lread += static_cast<int64_t>(f->lrow_end[p] - f->lrow_beg[p]);
        }
        if (heap->count == 0 || 20 * static_cast<int64_t>(heap->count) >= items[0]) break;
      }
      if (touched != nullptr) {
        *touched += lread;
        ticks_charge(clock, static_cast<uint64_t>(9 * ch + 4 * lread));
      } else {
        ticks_charge(clock, static_cast<uint64_t>(9 * ch + 1) +
                                static_cast<uint64_t>(6.0 * ch * z.nl / z.nprime));
      }
      finished = heap->count == 0;
    }
    if (finished) {
      for (int32_t t = low; t < n; ++t) {
        const int32_t q = items[t];
        marks[q] = 0;
        if (vabs(wp[q]) > kDrop) sink.put(f->pos_row[q], wp[q]);
        wp[q] = 0.0;
      }
      ticks_charge(clock, 7 * static_cast<uint64_t>(n - low));
      return;
    }
    b = items[0];
    for (int32_t t = 0; t < heap->count; ++t) marks[items[t]] = 0;
    for (int32_t t = low; t < n; ++t) marks[items[t]] = 0;
    ticks_charge(clock, 2 * static_cast<uint64_t>(heap->count + (n - low)));
    heap->count = 0;
  } else {
    for (int32_t t = 0; t < kk; ++t) {
      const int32_t p = items[t];
      wp[p] *= f->inv_pivot[p];
      marks[p] = 0;
      if (p > b) b = p;
    }
    ticks_charge(clock, 4 * static_cast<uint64_t>(kk));
  }
  // Sweep from b down (the values carry their pivot factor already).
  int64_t ce = 0, swept = 0, lread = 0;
  int32_t p = b;
  for (; p >= g; --p) {
    const V o = wp[p];
    ++swept;
    if (o == 0.0) continue;
    wp[p] = 0.0;
    if (vabs(o) <= kDrop) continue;
    sink.put(f->pos_row[p], o);
    ++ce;
    for (S t = f->lrow_beg[p]; t < f->lrow_end[p]; ++t) wp[f->lrow_ind[t]] += f->lrow_val[t] * o;
    lread += static_cast<int64_t>(f->lrow_end[p] - f->lrow_beg[p]);
  }
  if (touched != nullptr) *touched += lread;
  int64_t scanned = 0, appended = 0;
  for (int32_t q = p; q >= 0; --q) {
    const V w = wp[q];
    ++scanned;
    if (w == 0.0) continue;
    wp[q] = 0.0;
    if (vabs(w) > kDrop) {
      sink.put(f->pos_row[q], w);
      ++appended;
    }
  }
  ticks_charge(clock, static_cast<uint64_t>(5 * ce + 2 * swept + 1 + 2 * scanned + 3 * appended) +
                          static_cast<uint64_t>(3.0 * ce * z.nl / z.nprime));
}

template <class C>
void FactorEngine<C>::ltsolve_sparse(Rec* f, vrnsvec* out, int32_t k, const int32_t* list,
                                     detclock* clock, int64_t* touched) {
  LtPacked<V> sink{out};
  ltsolve_run(f, sink, k, list, clock, touched);
  out->length = sink.len;
}

template <class C>
void FactorEngine<C>::ltsolve_add(Rec* f, double* y, int32_t k, const int32_t* list,
                                  detclock* clock) {
  LtAdd<V> sink{y};
  ltsolve_run(f, sink, k, list, clock, nullptr);
}

template <class C>
void FactorEngine<C>::btran_sparse(Rec* f, vrnsvec* out, const vrnsvec* in, detclock* clock) {
  const int32_t k = utsolve_sparse(f, in, out->indices, clock);
  ltsolve_sparse(f, out, k, out->indices, clock, nullptr);
}

template <class C>
void FactorEngine<C>::btran_unit(Rec* f, vrnsvec* out, int32_t i, detclock* clock) {
  out->indices[0] = i;
  out->values[0] = 1.0;
  out->length = 1;
  btran_sparse(f, out, out, clock);
}

// The row of U^-1 of basis column j (U with its unit diagonal), as
// (position, value) pairs kept as the row spike; nothing, and no work, when
// the kept spike already belongs to j. Counted form: *counted grows by the
// length of the U row of every position kept.
template <class C>
void FactorEngine<C>::compute_row_spike(Rec* f, int32_t j, detclock* clock, int64_t* counted) {
  FactorSpike<V>& sp = f->row_spike;
  if (sp.length > 0 && f->row_spike_col == j) return;
  const int32_t n = f->dim;
  const Sizes z = solve_sizes(f);
  V* wc = f->work_col;
  int32_t* marks = f->marks;
  vrnintheap* heap = &f->heap;
  int32_t* items = heap->items;
  const int32_t s0 = f->col_step[j];
  const int32_t p0 = f->step_pos[s0];
  int32_t len = 0;
  if (f->row_end[p0] == f->row_beg[p0]) {
    sp.ind[0] = p0;
    sp.val[0] = 1.0;
    sp.length = 1;
    f->row_spike_col = j;
    return;
  }
  wc[j] = 1.0;
  int32_t b = s0;
  if (n - s0 > 50) {
    heap->count = 0;
    heap_int_min_push(heap, s0);
    marks[j] = 1;
    int64_t pops = 0;
    const int64_t ch = ut_heap_sweep(f, 50, &pops, [&](int32_t p, V v) {
      sp.ind[len] = p;
      sp.val[len] = v;
      ++len;
      if (counted != nullptr) *counted += static_cast<int64_t>(f->row_end[p] - f->row_beg[p]);
    });
    const double weight = counted != nullptr ? 5.0 : 4.0;
    ticks_charge(clock, static_cast<uint64_t>(5 * ch + 4 * (pops - 1) + 1) +
                            static_cast<uint64_t>(weight * ch * z.nu / z.nprime));
    if (heap->count > 0) {
      b = items[0];
      for (int32_t t = 0; t < heap->count; ++t) marks[f->step_col[items[t]]] = 0;
      ticks_charge(clock, 3 * static_cast<uint64_t>(heap->count));
      heap->count = 0;
    } else {
      b = n;
    }
  }
  int64_t cd = 0;
  for (int32_t t = b; t < n; ++t) {
    const int32_t c = f->step_col[t];
    const V v = wc[c];
    if (v == 0.0) continue;
    wc[c] = 0.0;
    if (vabs(v) <= kDrop) continue;
    const int32_t p = f->step_pos[t];
    sp.ind[len] = p;
    sp.val[len] = v;
    ++len;
    ++cd;
    if (counted != nullptr) *counted += static_cast<int64_t>(f->row_end[p] - f->row_beg[p]);
    for (S e = f->row_beg[p]; e < f->row_end[p]; ++e) wc[f->rf_ind[e]] -= f->rf_val[e] * v;
  }
  if (b < n) {
    ticks_charge(clock, static_cast<uint64_t>(5 * cd + 2 * (n - b) + 1) +
                            static_cast<uint64_t>(3.0 * cd * z.nu / z.nprime));
  }
  sp.length = len;
  f->row_spike_col = j;
}

}  // namespace varno
