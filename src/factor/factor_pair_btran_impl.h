// The paired BTRAN of the primal pricing: row r of the basis inverse
// (packed, by row) and the BTRAN of a second vector x (dense z, by row) in
// one pass over U transposed, the update file and L transposed. Where only
// the second vector is nonzero, values of magnitude at most the copy's
// second-vector threshold are not carried on. The counted twin sets c1 to
// the entries used for the row and c2 to those used for x alone.
//
// Scratch: WC and WC2 hold the two vectors by basis column in U transposed
// and serve as the row scratch of L transposed; WP and WP2 hold them by
// position in between; the row marks list the positions recorded for x.
#pragma once

#include <math.h>

#include "factor/factor_engine.h"
#include "factor/factor_eta_impl.h"
#include "factor/factor_pair_ftran_impl.h"
#include "runtime/profile.h"

namespace varno {

// L transposed by dot products from position h down, for both vectors; a
// vector takes part from its first nonzero position on. Nothing is dropped
// but exact zeros of the first vector.
template <class C>
void FactorEngine<C>::pair_ltpass_dense(Rec* f, int32_t h, vrnsvec* out, int32_t* len, double* z,
                                        detclock* clock, const PairCounts& k) {
  const int32_t g = f->first_lpos;
  const Sizes z0 = solve_sizes(f);
  V* wp = f->work_pos;
  V* wp2 = f->work_pos2;
  V* wr = f->work_col;
  V* wr2 = f->work_col2;
  bool on1 = false, on2 = false;
  int64_t one = 0, both = 0, computed = 0;
  for (int32_t i = h; i >= g; --i) {
    on1 = on1 || wp[i] != 0.0;
    on2 = on2 || wp2[i] != 0.0;
    const int32_t r = f->pos_row[i];
    const int64_t ll = static_cast<int64_t>(f->lend[i] - f->lbeg[i]) + 1;
    if (on1) {
      V u = f->inv_pivot[i] * wp[i];
      for (S t = f->lbeg[i]; t < f->lend[i]; ++t) u += f->lval[t] * wr[f->lind[t]];
      wp[i] = 0.0;
      if (u != 0.0) {
        out->indices[*len] = r;
        out->values[*len] = static_cast<double>(u);
        ++*len;
        wr[r] = u;
      }
      k.a(ll);
    }
    if (on2) {
      V t2 = f->inv_pivot[i] * wp2[i];
      for (S t = f->lbeg[i]; t < f->lend[i]; ++t) t2 += f->lval[t] * wr2[f->lind[t]];
      wp2[i] = 0.0;
      wr2[r] = t2;
      z[r] = static_cast<double>(t2);
      if (!on1) k.s(ll);
    }
    if (on1 || on2) ++computed;
    if (on1 && on2) {
      ++both;
    } else if (on1 || on2) {
      ++one;
    }
  }
  for (int32_t i = h; i >= g; --i) {
    wr[f->pos_row[i]] = 0.0;
    wr2[f->pos_row[i]] = 0.0;
  }
  const int32_t below = h + 1 < g ? h + 1 : g;
  for (int32_t p = 0; p < below; ++p) {
    const V u = f->inv_pivot[p] * wp[p];
    const int32_t r = f->pos_row[p];
    if (u != 0.0) {
      out->indices[*len] = r;
      out->values[*len] = static_cast<double>(u);
      ++*len;
      k.a(1);
    } else if (wp2[p] != 0.0) {
      k.s(1);
    }
    z[r] = static_cast<double>(f->inv_pivot[p] * wp2[p]);
    wp[p] = 0.0;
    wp2[p] = 0.0;
  }
  const int64_t swept = h >= g ? h - g + 1 : 0;
  ticks_charge(clock, static_cast<uint64_t>(9 * computed + 2 + 3 * swept + 8 * below) +
                          static_cast<uint64_t>(3.0 * one * z0.nl / z0.nprime) +
                          static_cast<uint64_t>(4.0 * both * z0.nl / z0.nprime));
}

// The update file and L transposed for both vectors: the first listed in
// list1 (k1 positions, values in WP), the second in l2 (k2, values in WP2;
// l2 is cleared).
template <class C>
void FactorEngine<C>::pair_ltpass(Rec* f, vrnsvec* out, int32_t k1, const int32_t* list1,
                                  double* z, int32_t k2, int32_t* l2, detclock* clock,
                                  const PairCounts& k) {
  const int32_t n = f->dim;
  const int32_t g = f->first_lpos;
  const Sizes z0 = solve_sizes(f);
  V* wp = f->work_pos;
  V* wp2 = f->work_pos2;
  int32_t* marks = f->marks;
  vrnintheap* heap = &f->heap;
  int32_t* items = heap->items;
  const bool counted = k.on();
  int32_t len = 0;
  if (f->heavy_fill != 0 || 20 * static_cast<int64_t>(k1) >= n) {
    for (int32_t t = 0; t < k2; ++t) l2[t] = 0;
    k.a(eta_apply_transposed(&f->eta, wp, clock, counted));
    k.s(eta_apply_transposed(&f->eta, wp2, clock, counted));
    int32_t h = n - 1;
    while (h >= 0 && wp[h] == 0.0 && wp2[h] == 0.0) --h;
    ticks_charge(clock, static_cast<uint64_t>(2 * (n - h) - 2 + k2 / 2));
    pair_ltpass_dense(f, h, out, &len, z, clock, k);
    out->length = len;
    return;
  }
  int32_t kk = 0;
  for (int32_t t = 0; t < k1; ++t) {
    items[kk++] = list1[t];
    marks[list1[t]] = 1;
  }
  for (int32_t t = 0; t < k2; ++t) {
    const int32_t p = l2[t];
    l2[t] = 0;
    if (marks[p] == 0) {
      marks[p] = 1;
      items[kk++] = p;
    }
  }
  ticks_charge(clock, static_cast<uint64_t>(3 * k1 + 4 * k2));
  k.a(eta_apply_transposed_pattern(&f->eta, wp, marks, items, &kk, clock, counted));
  k.s(eta_apply_transposed_pattern(&f->eta, wp2, marks, items, &kk, clock, counted));
  if (20.0 * static_cast<double>(n - g) * kk >= static_cast<double>(n) * n) {
    int32_t h = -1;
    for (int32_t t = 0; t < kk; ++t) {
      marks[items[t]] = 0;
      if (items[t] > h) h = items[t];
    }
    ticks_charge(clock, 2 * static_cast<uint64_t>(kk));
    pair_ltpass_dense(f, h, out, &len, z, clock, k);
    out->length = len;
    return;
  }
  heap->count = 0;
  int32_t low = n;  // positions below g: items[low .. n)
  for (int32_t t = 0; t < kk; ++t) {
    const int32_t p = items[t];
    wp[p] *= f->inv_pivot[p];
    wp2[p] *= f->inv_pivot[p];
    if (p < g) {
      items[--low] = p;
    } else {
      heap_int_max_push(heap, p);
    }
  }
  ticks_charge(clock, static_cast<uint64_t>(4 * kk + 2 * (n - low)));
  // One position: the first vector's value above the drop tolerance gives a
  // result and pushes both; else the second alone above its threshold.
  auto step = [&](int32_t p, bool push) {
    const V fv = wp[p];
    const V gv = wp2[p];
    wp[p] = 0.0;
    wp2[p] = 0.0;
    const bool first = vabs(fv) > kDrop;
    if (!first && !(vabs(gv) > C::kSecondDrop)) return 0;
    const int32_t r = f->pos_row[p];
    if (first) {
      out->indices[len] = r;
      out->values[len] = static_cast<double>(fv);
      ++len;
    }
    z[r] = static_cast<double>(gv);
    for (S t = f->lrow_beg[p]; t < f->lrow_end[p]; ++t) {
      const int32_t q = f->lrow_ind[t];
      if (first) wp[q] += f->lrow_val[t] * fv;
      wp2[q] += f->lrow_val[t] * gv;
      if (push && marks[q] == 0) {
        marks[q] = 1;
        if (q < g) {
          items[--low] = q;
        } else {
          heap_int_max_push(heap, q);
        }
      }
    }
    const int64_t read = static_cast<int64_t>(f->lrow_end[p] - f->lrow_beg[p]) + 1;
    if (first) {
      k.a(read);
    } else {
      k.s(read);
    }
    return first ? 1 : 2;
  };
  // A position below g (or left at the end): its values are final.
  auto finish = [&](int32_t q) {
    const int32_t r = f->pos_row[q];
    if (vabs(wp[q]) > kDrop) {
      out->indices[len] = r;
      out->values[len] = static_cast<double>(wp[q]);
      ++len;
      k.a(1);
    } else if (wp2[q] != 0.0) {
      k.s(1);
    }
    z[r] = static_cast<double>(wp2[q]);
    wp[q] = 0.0;
    wp2[q] = 0.0;
  };
  bool finished = heap->count == 0;
  if (!finished && items[0] > 30 * heap->count) {
    prof_mark_hypersparse();
    int64_t n1 = 0, n2 = 0;
    while (heap->count > 0) {
      const int32_t p = heap_int_max_pop(heap);
      marks[p] = 0;
      const int kind = step(p, true);
      n1 += kind == 1;
      n2 += kind == 2;
      if (heap->count == 0 || 10 * static_cast<int64_t>(heap->count) >= items[0]) break;
    }
    ticks_charge(clock, static_cast<uint64_t>(10 * n1 + 7 * n2 + 2) +
                            static_cast<uint64_t>(6.0 * n1 * z0.nl / z0.nprime) +
                            static_cast<uint64_t>(5.0 * n2 * z0.nl / z0.nprime));
    finished = heap->count == 0;
  }
  if (finished) {
    for (int32_t t = low; t < n; ++t) {
      marks[items[t]] = 0;
      finish(items[t]);
    }
    ticks_charge(clock, 9 * static_cast<uint64_t>(n - low));
    out->length = len;
    return;
  }
  const int32_t b = items[0];
  for (int32_t t = 0; t < heap->count; ++t) marks[items[t]] = 0;
  for (int32_t t = low; t < n; ++t) marks[items[t]] = 0;
  const int64_t unmarked = heap->count + (n - low);
  heap->count = 0;
  int64_t n1 = 0, n2 = 0;
  for (int32_t p = b; p >= g; --p) {
    if (wp[p] == 0.0 && wp2[p] == 0.0) continue;
    const int kind = step(p, false);
    n1 += kind == 1;
    n2 += kind == 2;
  }
  for (int32_t p = g - 1; p >= 0; --p) finish(p);
  const int64_t swept = b >= g ? b - g + 1 : 0;
  ticks_charge(clock, static_cast<uint64_t>(9 * swept + 2 * unmarked + 2 + 8 * g) +
                          static_cast<uint64_t>(4.0 * n1 * z0.nl / z0.nprime) +
                          static_cast<uint64_t>(3.0 * n2 * z0.nl / z0.nprime));
  out->length = len;
}

template <class C>
void FactorEngine<C>::btran_pair(Rec* f, vrnsvec* out, int32_t r, double* z, const vrnidxvec* x,
                                 detclock* clock, int64_t* c1, int64_t* c2) {
  const int32_t n = f->dim;
  const Sizes z0 = solve_sizes(f);
  const PairCounts k{c1, c2};
  if (c1 != nullptr) *c1 = 0;
  if (c2 != nullptr) *c2 = 0;
  for (int32_t i = 0; i < n; ++i) z[i] = 0.0;
  V* wc = f->work_col;
  V* wc2 = f->work_col2;
  V* wp = f->work_pos;
  V* wp2 = f->work_pos2;
  int32_t* marks = f->marks;
  int32_t* l2 = f->row_marks;
  vrnintheap* heap = &f->heap;
  int32_t* items = heap->items;
  wc[r] = 1.0;
  marks[r] = 1;
  items[0] = f->col_step[r];
  int32_t listed = 1;
  int32_t b = items[0];
  for (int32_t t = 0; t < x->count; ++t) {
    const int32_t j = x->indices[t];
    wc2[j] = x->values[j];
    const int32_t s = f->col_step[j];
    if (marks[j] == 0) {
      marks[j] = 1;
      items[listed++] = s;
    }
    if (s < b) b = s;
  }
  int32_t k1 = 0, k2 = 0;
  // One step of U transposed: the first vector's value above the drop
  // tolerance records both; else the second alone above its threshold.
  auto step = [&](int32_t s, bool push) {
    const int32_t j = f->step_col[s];
    const int32_t p = f->step_pos[s];
    const V v = wc[j];
    const V w = wc2[j];
    wc[j] = 0.0;
    wc2[j] = 0.0;
    const bool first = vabs(v) > kDrop;
    if (!first && !(vabs(w) > C::kSecondDrop)) return 0;
    if (first) {
      wp[p] = v;
      out->indices[k1++] = p;
    }
    wp2[p] = w;
    l2[k2++] = p;
    for (S t = f->row_beg[p]; t < f->row_end[p]; ++t) {
      const int32_t j2 = f->rf_ind[t];
      if (first) wc[j2] -= v * f->rf_val[t];
      wc2[j2] -= f->rf_val[t] * w;
      if (push && marks[j2] == 0) {
        marks[j2] = 1;
        heap_int_min_push(heap, f->col_step[j2]);
      }
    }
    const int64_t row = static_cast<int64_t>(f->row_end[p] - f->row_beg[p]) + (push ? 1 : 0);
    if (first) {
      k.a(row);
    } else {
      k.s(row);
    }
    return first ? 1 : 2;
  };
  uint64_t work = 5 * static_cast<uint64_t>(x->count) + 6;
  if (n - b > 30) {
    prof_mark_hypersparse();
    heap->count = 0;
    for (int32_t t = 0; t < listed; ++t) heap_int_min_push(heap, items[t]);
    int64_t pushes = listed, rec1 = 0, rec2 = 0;
    while (heap->count > 0) {
      const int32_t s = heap_int_min_pop(heap);
      marks[f->step_col[s]] = 0;
      const int32_t before = heap->count;
      const int kind = step(s, true);
      pushes += heap->count - before;
      rec1 += kind == 1;
      rec2 += kind != 0;
      if (kind != 0 && (heap->count == 0 || 10 * static_cast<int64_t>(heap->count) >= items[0])) break;
    }
    work += static_cast<uint64_t>(pushes + 13 * rec2 + 2 * rec1 + 1) +
            static_cast<uint64_t>(5.0 * rec2 * z0.nu / z0.nprime);
    b = heap->count > 0 ? items[0] : n;
  } else {
    heap->count = listed;
  }
  for (int32_t t = 0; t < heap->count; ++t) marks[f->step_col[items[t]]] = 0;
  work += 3 * static_cast<uint64_t>(heap->count);
  heap->count = 0;
  int64_t recorded = 0;
  for (int32_t s = b; s < n; ++s) {
    const int32_t j = f->step_col[s];
    if (wc[j] == 0.0 && wc2[j] == 0.0) continue;
    recorded += step(s, false) != 0;
  }
  const int64_t swept = n - b;
  work += static_cast<uint64_t>(3 * swept + 7 * recorded + 1 + n) +
          static_cast<uint64_t>(3.0 * recorded * z0.nu / z0.nprime);
  ticks_charge(clock, work);
  pair_ltpass(f, out, k1, out->indices, z, k2, l2, clock, k);
}

}  // namespace varno
