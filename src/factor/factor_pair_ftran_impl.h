// The paired FTRAN of the dual pricing: alpha = B^-1 a for the entering
// column a, keeping its column spike for the update, and tau = B^-1 s for a
// second vector s, delivered only where alpha is nonzero. Both travel through
// L, the update file and U together. A dense route sweeps every position; a
// hypersparse route follows the reached entries with heaps. The counted
// twin adds to c1 the entries used because a is nonzero and to c2 those used
// for s alone.
//
// Scratch: WP holds a by position and WC holds s by position; alpha's value
// array serves as a's row scratch and tau as s's row scratch during L (both
// are consumed before U writes them by basis column). The column spike's
// position array lists the positions reached.
#pragma once

#include <math.h>

#include "factor/factor_engine.h"
#include "factor/factor_eta_impl.h"
#include "runtime/profile.h"
#include "sparse/sparse.h"

namespace varno {

// L for both vectors from positions b (s) and c (a): the one that starts
// first runs alone up to the other's start, then both together. Listed:
// a's positions are marked and listed.
template <class C>
void FactorEngine<C>::pair_lpass(Rec* f, double* arow, double* srow, int32_t b, int32_t c,
                                 int listed, int32_t* cnt, detclock* clock, const PairCounts& k) {
  const int32_t n = f->dim;
  const Sizes z = solve_sizes(f);
  V* wc = f->work_col;
  V* wp = f->work_pos;
  int32_t* list = f->col_spike.ind;
  auto take = [&](int32_t i) {
    if (listed != 0 && f->marks[i] == 0) {
      f->marks[i] = 1;
      list[(*cnt)++] = i;
    }
  };
  const int32_t lo = b < c ? b : c;
  const int32_t hi = b < c ? c : b;
  const bool s_first = b < c;
  double* lead = s_first ? srow : arow;
  V* out = s_first ? wc : wp;
  int64_t alone = 0, alone_listed = 0;
  for (int32_t i = lo; i < hi; ++i) {
    const int32_t r = f->pos_row[i];
    const double v = lead[r];
    if (v == 0.0) continue;
    lead[r] = 0.0;
    for (S t = f->lbeg[i]; t < f->lend[i]; ++t) lead[f->lind[t]] += v * f->lval[t];
    out[i] = f->inv_pivot[i] * v;
    ++alone;
    if (!s_first) {
      take(i);
      ++alone_listed;
    } else {
      k.s(static_cast<int64_t>(f->lend[i] - f->lbeg[i]) + 1);
    }
  }
  int64_t joint = 0;
  for (int32_t i = hi; i < n; ++i) {
    const int32_t r = f->pos_row[i];
    const double va = arow[r];
    const double vs = srow[r];
    const int64_t len = static_cast<int64_t>(f->lend[i] - f->lbeg[i]);
    if (va != 0.0) {
      arow[r] = 0.0;
      srow[r] = 0.0;
      for (S t = f->lbeg[i]; t < f->lend[i]; ++t) {
        arow[f->lind[t]] += va * f->lval[t];
        srow[f->lind[t]] += vs * f->lval[t];
      }
      wp[i] = f->inv_pivot[i] * va;
      wc[i] = f->inv_pivot[i] * vs;
      take(i);
      k.a(len + 1);
    } else if (vs != 0.0) {
      srow[r] = 0.0;
      for (S t = f->lbeg[i]; t < f->lend[i]; ++t) srow[f->lind[t]] += vs * f->lval[t];
      wc[i] = f->inv_pivot[i] * vs;
      k.s(len + 1);
    }
    ++joint;
  }
  const int64_t scanned = hi - lo;
  const int64_t counted_lead = listed != 0 && !s_first ? alone_listed : scanned;
  const uint64_t lead_units =
      listed != 0 && !s_first ? static_cast<uint64_t>(2 * scanned + 6 * alone_listed)
                              : static_cast<uint64_t>((k.on() ? 4 : 3) * scanned);
  ticks_charge(clock, lead_units + 1 + static_cast<uint64_t>(3.0 * z.nl * counted_lead / z.nprime));
  ticks_charge(clock, static_cast<uint64_t>((k.on() ? 10 : (listed != 0 ? 9 : 8)) * joint + 1) +
                          static_cast<uint64_t>(3.0 * z.nl * joint / z.nprime));
  (void)alone;
}

// U for both vectors from step `from` down: a step with a's value nonzero
// gives alpha's entry and tau's value; s alone is carried on but gives no
// result. Then the steps below tU. Exact zeros only are skipped.
template <class C>
void FactorEngine<C>::pair_upass(Rec* f, vrnidxvec* alpha, double* tau, int32_t from,
                                 int32_t* count, detclock* clock, const PairCounts& k) {
  const int32_t tu = f->empty_u_steps;
  const Sizes z = solve_sizes(f);
  V* wc = f->work_col;
  V* wp = f->work_pos;
  int32_t c = *count;
  int64_t swept = 0;
  for (int32_t i = from; i >= tu; --i) {
    const int32_t p = f->step_pos[i];
    const int32_t j = f->step_col[i];
    const V fv = wp[p];
    const V h = wc[p];
    const int64_t len = static_cast<int64_t>(f->ucol_end[j] - f->ucol_beg[j]);
    ++swept;
    if (fv != 0.0) {
      wp[p] = 0.0;
      wc[p] = 0.0;
      for (S t = f->ucol_beg[j]; t < f->ucol_end[j]; ++t) {
        wc[f->ucol_ind[t]] -= h * f->ucol_val[t];
        wp[f->ucol_ind[t]] -= f->ucol_val[t] * fv;
      }
      alpha->indices[c++] = j;
      alpha->values[j] = static_cast<double>(fv);
      tau[j] = static_cast<double>(h);
      k.a(len);
    } else if (h != 0.0) {
      wc[p] = 0.0;
      for (S t = f->ucol_beg[j]; t < f->ucol_end[j]; ++t) wc[f->ucol_ind[t]] -= h * f->ucol_val[t];
      k.s(len);
    }
  }
  int64_t low = 0;
  for (int32_t i = 0; i < tu; ++i) {
    const int32_t p = f->step_pos[i];
    if (wp[p] != 0.0) {
      const int32_t j = f->step_col[i];
      alpha->indices[c++] = j;
      alpha->values[j] = static_cast<double>(wp[p]);
      tau[j] = static_cast<double>(wc[p]);
      wp[p] = 0.0;
      ++low;
    }
    wc[p] = 0.0;
  }
  *count = c;
  alpha->count = c;
  ticks_charge(clock, static_cast<uint64_t>(8 * (swept + 1) + (k.on() ? 9 : 13) * low +
                                            (k.on() ? 4 : 5) * tu) +
                          static_cast<uint64_t>(3.0 * swept * z.nu / z.nprime));
}

// Steps 3 to 7 of the dense route, s already loaded (WC below g, tau from
// position b on): a's load (dense, or listed and marked), L for both, the
// update file, the column spike, U from the last step.
template <class C>
void FactorEngine<C>::pair_dense_route(Rec* f, vrnidxvec* alpha, const vrnsvec* a, double* tau,
                                       int32_t b, int dense_a, detclock* clock,
                                       const PairCounts& k) {
  const int32_t n = f->dim;
  const int32_t g = f->first_lpos;
  V* wc = f->work_col;
  V* wp = f->work_pos;
  int32_t* marks = f->marks;
  int32_t* list = f->col_spike.ind;
  int32_t cnt = 0;
  int32_t c = n;
  for (int32_t e = 0; e < a->length; ++e) {
    const int32_t r = a->indices[e];
    const int32_t p = f->row_pos[r];
    if (p < g) {
      wp[p] = f->inv_pivot[p] * a->values[e];
      if (dense_a == 0 && marks[p] == 0) {
        marks[p] = 1;
        list[cnt++] = p;
      }
    } else {
      alpha->values[r] = a->values[e];
      if (p < c) c = p;
    }
  }
  pair_lpass(f, alpha->values, tau, b, c, dense_a == 0, &cnt, clock, k);
  int32_t kept = 0;
  // The spike keeps a's significant values (the list is read behind it).
  auto keep = [&](int32_t l) {
    if (vabs(wp[l]) > kDrop) {
      f->col_spike.ind[kept] = l;
      f->col_spike.val[kept] = wp[l];
      ++kept;
    } else {
      wp[l] = 0.0;
    }
  };
  if (dense_a != 0) {
    k.a(eta_apply_pair(&f->eta, wc, wp, clock));
    for (int32_t l = 0; l < n; ++l) {
      if (wp[l] != 0.0) keep(l);
    }
    ticks_charge(clock, static_cast<uint64_t>(5 * a->length + (k.on() ? 3 : 2) * n));
  } else {
    k.a(eta_apply_pair_listed(&f->eta, wc, wp, marks, list, &cnt, clock, 0));
    for (int32_t e = 0; e < cnt; ++e) {
      marks[list[e]] = 0;
      keep(list[e]);
    }
    ticks_charge(clock, static_cast<uint64_t>((k.on() ? 5 : 6) * a->length + 4 * cnt));
  }
  f->col_spike.length = kept;
  int32_t count = 0;
  pair_upass(f, alpha, tau, n - 1, &count, clock, k);
}

template <class C>
void FactorEngine<C>::ftran_pair(Rec* f, vrnidxvec* alpha, const vrnsvec* a, double* tau,
                                 const vrnsvec* sp, detclock* clock, int64_t* c1, int64_t* c2) {
  const int32_t n = f->dim;
  const int32_t g = f->first_lpos;
  const PairCounts k{c1, c2};
  V* wc = f->work_col;
  V* wp = f->work_pos;
  int32_t* marks = f->marks;
  int32_t* rmarks = f->row_marks;
  int32_t* list = f->col_spike.ind;
  vrnintheap* heap = &f->heap;
  int32_t* items = heap->items;
  const int32_t ls = sp->length, la = a->length;
  idxvec_clear(alpha, clock);
  if (f->heavy_fill != 0 || 20 * static_cast<int64_t>(la > ls ? la : ls) >= n) {
    int32_t b = n;
    for (int32_t e = 0; e < ls; ++e) {
      const int32_t r = sp->indices[e];
      const int32_t p = f->row_pos[r];
      if (p < g) {
        wc[p] = f->inv_pivot[p] * sp->values[e];
        k.s(1);
      } else {
        tau[r] = sp->values[e];
        if (p < b) b = p;
      }
    }
    ticks_charge(clock, 5 * static_cast<uint64_t>(ls));
    const int dense_a = f->heavy_fill != 0 || 10 * static_cast<int64_t>(la) >= n;
    pair_dense_route(f, alpha, a, tau, b, dense_a, clock, k);
    return;
  }
  const Sizes z = solve_sizes(f);
  // Hypersparse route. Loads: s first (it may live in the spike's arrays,
  // which the list overwrites behind the reading), then a.
  prof_mark_hypersparse();
  int32_t cnt = 0;
  heap->count = 0;
  auto load = [&](int32_t r, double v, V* w, double* row, bool is_s) {
    const int32_t p = f->row_pos[r];
    if (p < g) {
      if (marks[p] == 0) {
        marks[p] = 1;
        list[cnt++] = p;
      }
      w[p] = f->inv_pivot[p] * v;
      if (is_s) k.s(1);
    } else {
      row[r] = v;
      if (rmarks[r] == 0) {
        rmarks[r] = 1;
        heap_int_min_push(heap, p);
      }
    }
  };
  for (int32_t e = 0; e < ls; ++e) load(sp->indices[e], sp->values[e], wc, tau, true);
  for (int32_t e = 0; e < la; ++e) load(a->indices[e], a->values[e], wp, alpha->values, false);
  double* arow = alpha->values;
  // One position of L for both vectors (or s alone); reached rows are pushed
  // when push is set.
  auto lstep = [&](int32_t i, bool push) {
    const int32_t r = f->pos_row[i];
    const double va = arow[r];
    const double vs = tau[r];
    if (va == 0.0 && vs == 0.0) return false;
    const int64_t len = static_cast<int64_t>(f->lend[i] - f->lbeg[i]);
    arow[r] = 0.0;
    tau[r] = 0.0;
    for (S t = f->lbeg[i]; t < f->lend[i]; ++t) {
      const int32_t r2 = f->lind[t];
      if (va != 0.0) arow[r2] += va * f->lval[t];
      tau[r2] += vs * f->lval[t];
      if (push && rmarks[r2] == 0) {
        rmarks[r2] = 1;
        heap_int_min_push(heap, f->row_pos[r2]);
      }
    }
    if (va != 0.0) {
      wp[i] = f->inv_pivot[i] * va;
      k.a(len + 1);
    } else {
      k.s(len + 1);
    }
    wc[i] = f->inv_pivot[i] * vs;
    marks[i] = 1;
    list[cnt++] = i;
    return true;
  };
  int64_t lh = 0;
  while (heap->count > 0) {
    const int32_t i = heap_int_min_pop(heap);
    rmarks[f->pos_row[i]] = 0;
    if (lstep(i, true)) ++lh;
    if (heap->count == 0 || 10 * static_cast<int64_t>(heap->count) > n - heap->items[0]) break;
  }
  ticks_charge(clock, static_cast<uint64_t>(12 * lh + 1) +
                          static_cast<uint64_t>(5.0 * z.nl * lh / z.nprime));
  if (heap->count > 0) {
    const int32_t b = items[0];
    for (int32_t t = 0; t < heap->count; ++t) rmarks[f->pos_row[items[t]]] = 0;
    const int64_t unmarked = heap->count;
    heap->count = 0;
    int64_t ls2 = 0;
    for (int32_t i = b; i < n; ++i) {
      if (lstep(i, false)) ++ls2;
    }
    ticks_charge(clock, static_cast<uint64_t>(3 * unmarked + (k.on() ? 10 : 2) * (n - b) +
                                              (k.on() ? 0 : 10) * ls2 + 1) +
                            static_cast<uint64_t>(4.0 * z.nl * ls2 / z.nprime));
  }
  k.a(eta_apply_pair_listed(&f->eta, wc, wp, marks, list, &cnt, clock, 1));
  // The column spike, and the steps U must visit: a front list and the
  // steps below tU at the tail of the item array.
  const int32_t tu = f->empty_u_steps;
  int32_t kept = 0, front = 0, low = n, top = -1;
  for (int32_t e = 0; e < cnt; ++e) {
    const int32_t p = list[e];
    if (vabs(wp[p]) > kDrop) {
      f->col_spike.ind[kept] = p;
      f->col_spike.val[kept] = wp[p];
      ++kept;
    } else {
      wp[p] = 0.0;
      if (!(vabs(wc[p]) > C::kSecondDrop)) {
        wc[p] = 0.0;
        marks[p] = 0;
        continue;
      }
    }
    const int32_t s = f->pos_step[p];
    if (s < tu) {
      items[--low] = s;
    } else {
      items[front++] = s;
    }
    if (s > top) top = s;
  }
  f->col_spike.length = kept;
  ticks_charge(clock, static_cast<uint64_t>(6 * ls + 6 * la + (k.on() ? 7 : 5) * cnt));
  int32_t bound = top + 1;
  int32_t results = 0;
  if (bound > 30 * static_cast<int64_t>(front)) {
    heap->count = 0;
    for (int32_t t = 0; t < front; ++t) heap_int_max_push(heap, items[t]);
    int64_t rec = 0, alone = 0;
    bool early = false;
    bound = 0;
    while (heap->count > 0) {
      const int32_t i = heap_int_max_pop(heap);
      const int32_t p = f->step_pos[i];
      const int32_t j = f->step_col[i];
      const V fv = wp[p];
      const V h = wc[p];
      marks[p] = 0;
      const int64_t len = static_cast<int64_t>(f->ucol_end[j] - f->ucol_beg[j]);
      const bool with_a = vabs(fv) > kDrop;
      const bool carry = with_a || vabs(h) > C::kSecondDrop;
      if (!with_a) wp[p] = 0.0;
      if (!carry) {
        wc[p] = 0.0;
      } else if (static_cast<double>(len) > i / 20.0) {
        // A long column: the rest goes through every step from here down.
        bound = i + 1;
        early = true;
        break;
      } else {
        wp[p] = 0.0;
        wc[p] = 0.0;
        for (S t = f->ucol_beg[j]; t < f->ucol_end[j]; ++t) {
          const int32_t q = f->ucol_ind[t];
          if (with_a) wp[q] -= f->ucol_val[t] * fv;
          wc[q] -= h * f->ucol_val[t];
          if (marks[q] == 0) {
            marks[q] = 1;
            const int32_t sq = f->pos_step[q];
            if (sq < tu) {
              items[--low] = sq;
            } else {
              heap_int_max_push(heap, sq);
            }
          }
        }
        if (with_a) {
          alpha->indices[results++] = j;
          alpha->values[j] = static_cast<double>(fv);
          tau[j] = static_cast<double>(h);
          k.a(len);
          ++rec;
        } else {
          k.s(len);
          ++alone;
        }
      }
      if (heap->count > 0 && 20 * static_cast<int64_t>(heap->count) >= items[0]) {
        bound = items[0] + 1;
        early = true;
        break;
      }
    }
    ticks_charge(clock, static_cast<uint64_t>(11 * rec + 8 * alone + 2) +
                            static_cast<uint64_t>(6.0 * z.nu * rec / z.nprime) +
                            static_cast<uint64_t>(5.0 * z.nu * alone / z.nprime));
    if (!early) {
      for (int32_t t = low; t < n; ++t) {
        const int32_t p = f->step_pos[items[t]];
        marks[p] = 0;
        if (vabs(wp[p]) > kDrop) {
          const int32_t j = f->step_col[items[t]];
          alpha->indices[results++] = j;
          alpha->values[j] = static_cast<double>(wp[p]);
          tau[j] = static_cast<double>(wc[p]);
        }
        wp[p] = 0.0;
        wc[p] = 0.0;
      }
      ticks_charge(clock, 12 * static_cast<uint64_t>(n - low));
    } else {
      for (int32_t t = low; t < n; ++t) marks[f->step_pos[items[t]]] = 0;
      for (int32_t t = 0; t < heap->count; ++t) marks[f->step_pos[items[t]]] = 0;
      ticks_charge(clock, 3 * static_cast<uint64_t>(n - low + heap->count));
    }
    heap->count = 0;
  } else {
    for (int32_t t = low; t < n; ++t) marks[f->step_pos[items[t]]] = 0;
    for (int32_t t = 0; t < front; ++t) marks[f->step_pos[items[t]]] = 0;
    ticks_charge(clock, static_cast<uint64_t>(2 * (n - low) + 3 * front));
  }
  alpha->count = results;
  if (bound > 0) pair_upass(f, alpha, tau, bound - 1, &results, clock, k);
}

// s dense by row (tau may be s; otherwise tau is all zero on entry).
template <class C>
void FactorEngine<C>::ftran_pair_dense(Rec* f, double* tau, double* s, vrnidxvec* alpha,
                                       const vrnsvec* a, detclock* clock) {
  const int32_t n = f->dim;
  const int32_t g = f->first_lpos;
  const bool in_place = tau == s;
  int32_t b = n;
  for (int32_t r = 0; r < n; ++r) {
    const double v = s[r];
    if (!(fabs(v) > kDrop)) {
      // Ignored; in place it must not be taken for a value by L.
      if (in_place) s[r] = 0.0;
      continue;
    }
    const int32_t p = f->row_pos[r];
    if (p < g) {
      f->work_col[p] = f->inv_pivot[p] * v;
      if (in_place) s[r] = 0.0;
    } else {
      if (!in_place) tau[r] = v;
      if (p < b) b = p;
    }
  }
  ticks_charge(clock, static_cast<uint64_t>((in_place ? 4 : 3) * n));
  idxvec_clear(alpha, clock);
  pair_dense_route(f, alpha, a, tau, b, 10 * static_cast<int64_t>(a->length) >= n, clock,
                   PairCounts{nullptr, nullptr});
}

// s dense, packed into the column spike's arrays first (in place its
// nonzeros move out, leaving s zero), then the paired solve.
template <class C>
void FactorEngine<C>::ftran_pair_packed(Rec* f, double* tau, double* s, vrnidxvec* alpha,
                                        const vrnsvec* a, detclock* clock) {
  const int32_t n = f->dim;
  const bool in_place = tau == s;
  // The record carries s as a packed vector of doubles in the column spike's
  // value slots (each holds a double in every copy).
  double* packed = reinterpret_cast<double*>(f->col_spike.val);
  int32_t len = 0;
  for (int32_t r = 0; r < n; ++r) {
    const double v = s[r];
    if (in_place ? v != 0.0 : fabs(v) > kDrop) {
      f->col_spike.ind[len] = r;
      packed[len] = v;
      ++len;
      if (in_place) s[r] = 0.0;
    }
  }
  ticks_charge(clock, 2 * static_cast<uint64_t>(n));
  const vrnsvec sp{len, f->col_spike.ind, packed};
  ftran_pair(f, alpha, a, tau, &sp, clock, nullptr, nullptr);
}

}  // namespace varno
