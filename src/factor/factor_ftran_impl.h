// Forward solves B x = b: L with the reciprocal pivots, the update file
// forward, U backward. Dense, listed and hypersparse forms share the L and
// U kernels; the spike-keeping solves leave the entering column after L and
// the update file in the record for the next update.
#pragma once

#include <math.h>
#include <string.h>

#include "factor/factor_engine.h"
#include "factor/factor_eta_impl.h"
#include "runtime/profile.h"
#include "sparse/sparse.h"

namespace varno {

namespace factor_detail {

// The right-hand side into the result, when they are different arrays (2n).
inline void copy_rhs(double* x, const double* b, int32_t n, detclock* clock) {
  if (x == b || n < 1) return;
  memcpy(x, b, sizeof(double) * static_cast<size_t>(n));
  ticks_charge(clock, 2 * static_cast<uint64_t>(n));
}

}  // namespace factor_detail

template <class C>
typename FactorEngine<C>::Sizes FactorEngine<C>::solve_sizes(const Rec* f) {
  Sizes z;
  z.nprime = f->dim > 0 ? f->dim : 1;
  z.nl = static_cast<double>(f->l_nnz);
  z.nu = f->dim > 0 ? f->factor_size - (static_cast<double>(eta_entries(&f->eta)) + z.nl) : 0.0;
  return z;
}

template <class C>
void FactorEngine<C>::ftran(Rec* f, double* x, const double* b, detclock* clock) {
  const int32_t n = f->dim;
  const Sizes z = solve_sizes(f);
  factor_detail::copy_rhs(x, b, n, clock);
  V* w = f->work_dense;
  const int32_t g = f->first_lpos;
  for (int32_t k = 0; k < g; ++k) w[k] = x[f->pos_row[k]] * f->inv_pivot[k];
  for (int32_t k = g; k < n; ++k) {
    const double v = x[f->pos_row[k]];
    if (fabs(v) > kDrop) {
      w[k] = f->inv_pivot[k] * v;
      // L works in the caller's doubles: an extended product is rounded
      // once, then added in double.
      for (S t = f->lbeg[k]; t < f->lend[k]; ++t) {
        x[f->lind[t]] += static_cast<double>(v * f->lval[t]);
      }
    } else {
      w[k] = 0.0;
    }
  }
  eta_apply(&f->eta, w, clock);
  usolve_dense(f, w, x, clock);
  ticks_charge(clock, static_cast<uint64_t>(4 * n + 1) +
                          static_cast<uint64_t>(3.0 * z.nl * (n - g) / z.nprime));
}

template <class C>
void FactorEngine<C>::usolve_dense(Rec* f, V* w, double* x, detclock* clock) {
  const int32_t n = f->dim;
  const int32_t tu = f->empty_u_steps;
  const Sizes z = solve_sizes(f);
  for (int32_t i = n - 1; i >= tu; --i) {
    const V v = w[f->step_pos[i]];
    const int32_t j = f->step_col[i];
    if (vabs(v) > kDrop) {
      x[j] = v;
      for (S t = f->ucol_beg[j]; t < f->ucol_end[j]; ++t) w[f->ucol_ind[t]] -= v * f->ucol_val[t];
    } else {
      x[j] = 0.0;
    }
  }
  for (int32_t i = 0; i < tu; ++i) x[f->step_col[i]] = w[f->step_pos[i]];
  ticks_charge(clock, static_cast<uint64_t>(4 * (n - tu) + 1 + 3 * tu) +
                          static_cast<uint64_t>(3.0 * (n - tu) * z.nu / z.nprime));
}

// L and the update file on a sparse right-hand side (by row): leaves the
// values by position in WC, every position that may be nonzero listed and
// marked, and WP and the row marks zero. Counted form: *touched grows by the
// entries + 1 of every L column and update applied.
template <class C>
void FactorEngine<C>::ftran_l_sparse(Rec* f, const vrnsvec* in, int32_t* list, int32_t* count,
                                     detclock* clock, int64_t* touched) {
  const int32_t n = f->dim;
  const int32_t g = f->first_lpos;
  const Sizes z = solve_sizes(f);
  V* wc = f->work_col;
  V* wp = f->work_pos;
  int32_t* marks = f->marks;
  int32_t* rmarks = f->row_marks;
  vrnintheap* heap = &f->heap;
  const int32_t len = in->length;
  const bool hyper = f->heavy_fill == 0 && static_cast<int64_t>(n) > 50 * static_cast<int64_t>(len);
  int32_t cnt = 0;
  int32_t b = n;
  heap->count = 0;
  for (int32_t e = 0; e < len; ++e) {
    const int32_t r = in->indices[e];
    const double v = in->values[e];
    const int32_t k = f->row_pos[r];
    if (k < g) {
      if (marks[k] == 0) list[cnt++] = k;
      marks[k] = 1;
      wc[k] = v * f->inv_pivot[k];
    } else {
      wp[r] = v;
      if (hyper) {
        if (rmarks[r] == 0) {
          rmarks[r] = 1;
          heap_int_min_push(heap, k);
        }
      } else if (k < b) {
        b = k;
      }
    }
  }
  ticks_charge(clock, static_cast<uint64_t>((touched != nullptr && !hyper ? 5 : 6) * len));
  if (heap->count > 0) {
    prof_mark_hypersparse();
    int64_t ch = 0, tau = 0;
    while (heap->count > 0) {
      const int32_t k = heap_int_min_pop(heap);
      const int32_t r = f->pos_row[k];
      const V v = wp[r];
      rmarks[r] = 0;
      if (v != 0.0) {
        wp[r] = 0.0;
        for (S t = f->lbeg[k]; t < f->lend[k]; ++t) {
          const int32_t r2 = f->lind[t];
          wp[r2] += f->lval[t] * v;
          if (rmarks[r2] == 0) {
            rmarks[r2] = 1;
            heap_int_min_push(heap, f->row_pos[r2]);
          }
        }
        wc[k] = f->inv_pivot[k] * v;
        marks[k] = 1;
        list[cnt++] = k;
        ++ch;
        tau += static_cast<int64_t>(f->lend[k] - f->lbeg[k]) + 1;
      }
      if (heap->count == 0 ||
          50 * static_cast<int64_t>(heap->count) >= static_cast<int64_t>(n) - heap->items[0]) {
        break;
      }
    }
    if (touched != nullptr) {
      *touched += tau;
      ticks_charge(clock, static_cast<uint64_t>(10 * ch + 4 * tau));
    } else {
      ticks_charge(clock, static_cast<uint64_t>(9 * ch + 1) +
                              static_cast<uint64_t>(4.0 * z.nl * ch / z.nprime));
    }
    if (heap->count > 0) {
      b = heap->items[0];
      for (int32_t t = 0; t < heap->count; ++t) rmarks[f->pos_row[heap->items[t]]] = 0;
      ticks_charge(clock, 3 * static_cast<uint64_t>(heap->count));
      heap->count = 0;
    } else {
      b = n;
    }
  }
  // Sweep from the smallest pending position.
  const int32_t first = cnt;
  for (int32_t k = b; k < n; ++k) {
    const V v = wp[f->pos_row[k]];
    if (v == 0.0) continue;
    for (S t = f->lbeg[k]; t < f->lend[k]; ++t) wp[f->lind[t]] += f->lval[t] * v;
    list[cnt++] = k;
    wc[k] = v * f->inv_pivot[k];
    if (touched != nullptr) *touched += static_cast<int64_t>(f->lend[k] - f->lbeg[k]) + 1;
  }
  for (int32_t e = first; e < cnt; ++e) {
    marks[list[e]] = 1;
    wp[f->pos_row[list[e]]] = 0.0;
  }
  const int64_t cs = cnt - first;
  if (b < n || cs > 0) {
    ticks_charge(clock, static_cast<uint64_t>(5 * cs + 2 * (n - b) + 1 + 3 * cs) +
                            static_cast<uint64_t>(3.0 * z.nl * cs / z.nprime));
  }
  const int64_t applied = eta_apply_pattern(&f->eta, wc, marks, list, &cnt, clock, 0);
  if (touched != nullptr) *touched += applied;
  *count = cnt;
}

// U backward from a step down, into an indexed result: every step from
// `from` down is swept; values above the drop tolerance are appended.
template <class C>
void FactorEngine<C>::usolve_from(Rec* f, vrnidxvec* out, int32_t from, int32_t* count,
                                  detclock* clock, int64_t* touched) {
  const int32_t tu = f->empty_u_steps;
  const Sizes z = solve_sizes(f);
  V* wc = f->work_col;
  int32_t c = *count;
  int64_t c1 = 0, c2 = 0;
  for (int32_t s = from; s >= tu; --s) {
    const int32_t k = f->step_pos[s];
    const V v = wc[k];
    wc[k] = 0.0;
    if (vabs(v) > kDrop) {
      const int32_t j = f->step_col[s];
      out->indices[c++] = j;
      out->values[j] = v;
      for (S t = f->ucol_beg[j]; t < f->ucol_end[j]; ++t) wc[f->ucol_ind[t]] -= v * f->ucol_val[t];
      ++c1;
      if (touched != nullptr) *touched += static_cast<int64_t>(f->ucol_end[j] - f->ucol_beg[j]) + 1;
    }
  }
  const int32_t low = from < tu - 1 ? from : tu - 1;
  for (int32_t s = 0; s <= low; ++s) {
    const int32_t k = f->step_pos[s];
    const V v = wc[k];
    wc[k] = 0.0;
    if (vabs(v) > kDrop) {
      out->indices[c++] = f->step_col[s];
      out->values[f->step_col[s]] = v;
      ++c2;
    }
  }
  *count = c;
  const int64_t upper = from >= tu ? from - tu + 1 : 0;
  if (touched != nullptr) {
    ticks_charge(clock, static_cast<uint64_t>(5 * c1 + 2 * upper + 1 + 6 * (low + 1)) +
                            static_cast<uint64_t>(3.0 * c1 * z.nu / z.nprime));
  } else {
    ticks_charge(clock, static_cast<uint64_t>(3 * (from + 1) + 5 * c1 + 3 * c2 + 1) +
                            static_cast<uint64_t>(3.0 * c1 * z.nu / z.nprime));
  }
}

// U backward over a max-heap of steps, for results much sparser than the
// largest pending step. Returns -1 when finished, else the step at which
// usolve_from continues (the pending values stay in WC, unmarked).
template <class C>
int32_t FactorEngine<C>::usolve_hyper(Rec* f, vrnidxvec* out, int32_t top, int32_t listed,
                                      int32_t* count, detclock* clock, int64_t* touched) {
  const int32_t n = f->dim;
  const int32_t tu = f->empty_u_steps;
  const Sizes z = solve_sizes(f);
  V* wc = f->work_col;
  int32_t* marks = f->marks;
  vrnintheap* heap = &f->heap;
  int32_t* items = heap->items;
  int32_t c = *count;
  auto gather = [&](int32_t s) {
    const int32_t k = f->step_pos[s];
    const V v = wc[k];
    marks[k] = 0;
    wc[k] = 0.0;
    if (vabs(v) > kDrop) {
      out->indices[c++] = f->step_col[s];
      out->values[f->step_col[s]] = v;
    }
  };
  if (top < tu) {
    for (int32_t t = 0; t < listed; ++t) gather(items[t]);
    *count = c;
    ticks_charge(clock, 8 * static_cast<uint64_t>(listed));
    return -1;
  }
  if (static_cast<double>(top) <= 30.0 * listed) {
    for (int32_t t = 0; t < listed; ++t) marks[f->step_pos[items[t]]] = 0;
    ticks_charge(clock, 3 * static_cast<uint64_t>(listed));
    return top;
  }
  // Steps below tU go to the tail of the item array, the others onto the heap.
  prof_mark_hypersparse();
  heap->count = 0;
  int32_t tail = n;  // the tail occupies items[tail .. n)
  for (int32_t t = 0; t < listed; ++t) {
    const int32_t s = items[t];
    if (s < tu) {
      items[--tail] = s;
    } else {
      heap_int_max_push(heap, s);
    }
  }
  uint64_t work = 3 * static_cast<uint64_t>(listed) + static_cast<uint64_t>(n - tail);
  int64_t ch = 0;
  bool dense = false;
  while (heap->count > 0) {
    const int32_t s = heap_int_max_pop(heap);
    const int32_t k = f->step_pos[s];
    const V v = wc[k];
    marks[k] = 0;
    wc[k] = 0.0;
    if (vabs(v) <= kDrop) continue;
    const int32_t j = f->step_col[s];
    const S len = f->ucol_end[j] - f->ucol_beg[j];
    if (static_cast<double>(len) >= s / 20.0) {
      // A long column: back into the vector, the rest goes densely from s.
      wc[k] = v;
      if (heap->count > 0) items[heap->count] = items[0];
      items[0] = s;
      ++heap->count;
      dense = true;
      break;
    }
    out->indices[c++] = j;
    out->values[j] = v;
    ++ch;
    if (touched != nullptr) *touched += static_cast<int64_t>(len) + 1;
    for (S t = f->ucol_beg[j]; t < f->ucol_end[j]; ++t) {
      const int32_t p = f->ucol_ind[t];
      wc[p] -= v * f->ucol_val[t];
      if (marks[p] == 0) {
        marks[p] = 1;
        const int32_t sp = f->pos_step[p];
        if (sp < tu) {
          items[--tail] = sp;
        } else {
          heap_int_max_push(heap, sp);
        }
      }
    }
    if (heap->count > 0 && 20 * static_cast<int64_t>(heap->count) >= items[0]) {
      dense = true;
      break;
    }
  }
  work += static_cast<uint64_t>(11 * ch + 1) + static_cast<uint64_t>(5.0 * ch * z.nu / z.nprime);
  int32_t next = -1;
  if (dense) {
    next = items[0];
    for (int32_t t = 0; t < heap->count; ++t) marks[f->step_pos[items[t]]] = 0;
    for (int32_t t = tail; t < n; ++t) marks[f->step_pos[items[t]]] = 0;
    work += 3 * static_cast<uint64_t>(heap->count + (n - tail));
  } else {
    for (int32_t t = n - 1; t >= tail; --t) gather(items[t]);
    work += 8 * static_cast<uint64_t>(n - tail);
  }
  heap->count = 0;
  *count = c;
  ticks_charge(clock, work);
  return next;
}

// The sparse FTRAN shared by the entries: L and the update file, the filter
// (and the column spike when keep is set), then U.
template <class C>
int32_t FactorEngine<C>::ftran_sparse_run(Rec* f, vrnidxvec* out, const vrnsvec* in, int keep,
                                          detclock* clock, int64_t* touched) {
  idxvec_clear(out, clock);
  int32_t* list = f->col_spike.ind;
  int32_t cnt = 0;
  ftran_l_sparse(f, in, list, &cnt, clock, touched);
  V* wc = f->work_col;
  int32_t* marks = f->marks;
  int32_t top = -1;
  int32_t kept = 0;
  int32_t results = 0;
  if (f->heavy_fill != 0) {
    for (int32_t e = 0; e < cnt; ++e) {
      const int32_t k = list[e];
      marks[k] = 0;
      if (vabs(wc[k]) <= kDrop) {
        wc[k] = 0.0;
        continue;
      }
      if (keep) {
        f->col_spike.ind[kept] = k;
        f->col_spike.val[kept] = wc[k];
        ++kept;
      }
      if (f->pos_step[k] > top) top = f->pos_step[k];
    }
    ticks_charge(clock, static_cast<uint64_t>((keep ? 5 : 4) * cnt));
  } else {
    int32_t* items = f->heap.items;
    int32_t listed = 0;
    for (int32_t e = 0; e < cnt; ++e) {
      const int32_t k = list[e];
      if (vabs(wc[k]) <= kDrop) {
        wc[k] = 0.0;
        marks[k] = 0;
        continue;
      }
      if (keep) {
        f->col_spike.ind[kept] = k;
        f->col_spike.val[kept] = wc[k];
        ++kept;
      }
      const int32_t s = f->pos_step[k];
      items[listed++] = s;
      if (s > top) top = s;
    }
    ticks_charge(clock, static_cast<uint64_t>((keep ? 6 : 4) * cnt));
    if (listed > 0) top = usolve_hyper(f, out, top, listed, &results, clock, touched);
  }
  f->col_spike.length = keep ? kept : 0;
  if (top >= 0) usolve_from(f, out, top, &results, clock, touched);
  out->count = results;
  return results;
}

template <class C>
int32_t FactorEngine<C>::ftran_sparse(Rec* f, vrnidxvec* out, const vrnsvec* in,
                                      detclock* clock) {
  return ftran_sparse_run(f, out, in, 0, clock, nullptr);
}

template <class C>
int32_t FactorEngine<C>::ftran_spike(Rec* f, vrnidxvec* out, const vrnsvec* in,
                                     detclock* clock) {
  return ftran_sparse_run(f, out, in, 1, clock, nullptr);
}

template <class C>
int32_t FactorEngine<C>::ftran_spike_counted(Rec* f, vrnidxvec* out, const vrnsvec* in,
                                             int64_t* touched, detclock* clock) {
  *touched = 0;
  return ftran_sparse_run(f, out, in, 1, clock, touched);
}

template <class C>
void FactorEngine<C>::column_spike(Rec* f, const vrnsvec* in, detclock* clock) {
  f->heap.count = 0;
  int32_t cnt = 0;
  ftran_l_sparse(f, in, f->col_spike.ind, &cnt, clock, nullptr);
  V* wc = f->work_col;
  int32_t kept = 0;
  for (int32_t e = 0; e < cnt; ++e) {
    const int32_t k = f->col_spike.ind[e];
    const V v = wc[k];
    wc[k] = 0.0;
    f->marks[k] = 0;
    if (vabs(v) > kDrop) {
      f->col_spike.ind[kept] = k;
      f->col_spike.val[kept] = v;
      ++kept;
    }
  }
  f->col_spike.length = kept;
  ticks_charge(clock, static_cast<uint64_t>(3 * cnt + 2 * kept));
}

// The dense FTRAN with every product by a file value replaced by adding the
// pivot's count, capped at n: counts of the paths through L and U.
template <class C>
void FactorEngine<C>::ftran_count_paths(Rec* f, double* x, const double* b, detclock* clock) {
  const int32_t n = f->dim;
  const double cap = n;
  const Sizes z = solve_sizes(f);
  factor_detail::copy_rhs(x, b, n, clock);
  V* w = f->work_dense;
  const int32_t g = f->first_lpos;
  for (int32_t k = 0; k < g; ++k) w[k] = x[f->pos_row[k]];
  for (int32_t k = g; k < n; ++k) {
    const double o = x[f->pos_row[k]];
    w[k] = o;
    for (S t = f->lbeg[k]; t < f->lend[k]; ++t) {
      double& y = x[f->lind[t]];
      y = y + o < cap ? y + o : cap;
    }
  }
  ticks_charge(clock, static_cast<uint64_t>(3 * g + 5 * (n - g) + 1) +
                          static_cast<uint64_t>(3.0 * z.nl * (n - g) / z.nprime));
  const int32_t tu = f->empty_u_steps;
  for (int32_t i = n - 1; i >= tu; --i) {
    const V t0 = w[f->step_pos[i]];
    const int32_t j = f->step_col[i];
    for (S t = f->ucol_beg[j]; t < f->ucol_end[j]; ++t) {
      V& y = w[f->ucol_ind[t]];
      y = y + t0 < cap ? y + t0 : cap;
    }
    x[j] = t0;
  }
  for (int32_t i = 0; i < tu; ++i) x[f->step_col[i]] = w[f->step_pos[i]];
  ticks_charge(clock, static_cast<uint64_t>(5 * (n - tu) + 1 + 4 * tu) +
                          static_cast<uint64_t>(3.0 * (n - tu) * z.nu / z.nprime));
}

}  // namespace varno
