// Admission of variables in the middle of the second procedure's
// elimination. A newcomer must look as if it had been a candidate from the
// start: its column goes through the partial L, its entries in pivoted rows
// become entries of those U rows and its entries in open rows join the
// active submatrix. Columns the partial factor shows to be useless (nothing
// left in the open rows, huge, or mostly noise in the pivoted rows) are
// refused before they cost room in the files.
#pragma once

#include <math.h>
#include <stdint.h>
#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_files_impl.h"
#include "factor/factor_internal.h"
#include "factor/factor_lu2.h"
#include "factor/factor_lu2_admit_files_impl.h"
#include "factor/factor_lu2_lrows_impl.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "sparse/sparse.h"

namespace varno {

namespace lu2_detail {

// Magnitudes at or below this are cancellation noise and count as zero.
constexpr double kAdmitZero = 1e-13;

// Work space of one admission call. The dense values, marks and pattern
// are zero/empty between variables; the buffer holds the entries of the
// variables the current batch accepted.
template <class C>
struct Admit {
  using V = typename C::Value;
  vrnallocator* al = nullptr;
  void* block = nullptr;
  V* x = nullptr;            // per row: transformed value
  int32_t* mark = nullptr;   // per row: in the pattern
  int32_t* pat = nullptr;    // pattern rows
  int32_t np = 0;
  int32_t* pivpos = nullptr; // per row: the step that transforms it, -1 for none
  int32_t* newcnt = nullptr; // per row: entries the batch brings (relayout)
  int32_t* seen = nullptr;   // per row: met in the relayout walk
  int32_t* touched = nullptr;  // rows the batch brings entries to
  int32_t* var = nullptr;    // per accepted variable of the batch
  int32_t* open = nullptr;   // its entries in open rows
  int32_t* cost = nullptr;   // its column count (1 for a logical)
  int64_t* end = nullptr;    // end of its entries in the buffer
  int32_t* bind = nullptr;   // buffer: rows
  V* bval = nullptr;         // buffer: values
  int64_t bcap = 0;
  int64_t bused = 0;
  vrnsvec col{0, nullptr, nullptr};  // the column cut to the available rows
  uint64_t work = 0;
};

template <class C>
void admit_free(vrnenv* env, Admit<C>& a) {
  mem_free_null(a.al, &a.block);
  mem_free_null(a.al, &a.bind);
  mem_free_null(a.al, &a.bval);
  svec_free(env, &a.col);
}

template <class C>
int admit_alloc(Lu2State<C>& st, Admit<C>& a, int32_t limit, int64_t bcap, bool with_avail) {
  using V = typename C::Value;
  const int64_t m = st.m;
  a.al = st.env->allocator;
  uint64_t bytes = 0;
  if (!mem_size_add(&bytes, 9, sizeof(V), m, sizeof(int32_t), m, sizeof(int32_t), m,
                    sizeof(int32_t), m, sizeof(int32_t), m, sizeof(int32_t), m, sizeof(int32_t), m,
                    sizeof(int32_t), 3 * static_cast<int64_t>(limit), sizeof(int64_t),
                    static_cast<int64_t>(limit)) ||
      bytes > SIZE_MAX) {
    return 1001;
  }
  a.block = mem_calloc(a.al, 1, bytes == 0 ? 1 : static_cast<size_t>(bytes));
  if (a.block == nullptr) return 1001;
  char* at = static_cast<char*>(a.block);
  a.x = factor_detail::carve<V>(at, m);
  for (int32_t** p : {&a.mark, &a.pat, &a.pivpos, &a.newcnt, &a.seen, &a.touched}) {
    *p = factor_detail::carve<int32_t>(at, m);
  }
  a.var = factor_detail::carve<int32_t>(at, 3 * static_cast<int64_t>(limit));
  a.open = a.var + limit;
  a.cost = a.open + limit;
  a.end = factor_detail::carve<int64_t>(at, limit);
  a.bcap = bcap;
  if (!factor_detail::resize_array(a.al, &a.bind, bcap) ||
      !factor_detail::resize_array(a.al, &a.bval, bcap)) {
    return 1001;
  }
  if (with_avail && svec_alloc(st.env, &a.col, m) != 0) return 1001;
  a.work += bytes / 8;
  return 0;
}

// The rows the partial factor transforms: the pivot row of a step whose
// pivot is not 1 or whose L column is not empty.
template <class C>
void admit_pivot_positions(const Lu2State<C>& st, Admit<C>& a) {
  const FactorRec<C>* f = st.f;
  for (int32_t r = 0; r < st.m; ++r) a.pivpos[r] = -1;
  for (int32_t s = 0; s < st.k; ++s) {
    if (f->inv_pivot[s] != 1 || lcol_length(st, s) > 0) a.pivpos[f->pos_row[s]] = s;
  }
  a.work += static_cast<uint64_t>(st.m) + 3 * static_cast<uint64_t>(st.k);
}

template <class C>
inline void admit_join(Admit<C>& a, int32_t r) {
  a.mark[r] = 1;
  a.pat[a.np++] = r;
}

// Step s applied to the transformed column: the pivot row's value is
// scaled by the reciprocal pivot and the L column adds its multiples. New
// nonzero rows join the pattern and are handed to join_new. The largest
// magnitude met at a pivot row raises *big.
template <class C, class JoinNew>
inline void admit_apply_step(const Lu2State<C>& st, Admit<C>& a, int32_t s,
                             typename C::Value* big, JoinNew&& join_new) {
  using V = typename C::Value;
  const FactorRec<C>* f = st.f;
  const int32_t r = f->pos_row[s];
  const V z = a.x[r];
  if (!(vabs(z) > kAdmitZero)) {
    a.x[r] = 0;
    return;
  }
  const V y = f->inv_pivot[s] * z;
  a.x[r] = y;
  if (vabs(y) > *big) *big = vabs(y);
  const int32_t len = lcol_length(st, s);
  const auto b = f->lbeg[s];
  for (int32_t t = 0; t < len; ++t) {
    const int32_t q = f->rf_ind[b + t];
    V v = a.x[q] + f->rf_val[b + t] * z;
    if (!(vabs(v) > kAdmitZero)) v = 0;
    a.x[q] = v;
    if (a.mark[q] == 0 && v != 0) {
      admit_join(a, q);
      join_new(q);
    }
  }
  a.work += 6 * static_cast<uint64_t>(len);
}

// The column of variable v through the partial L: a.x over a.pat. False for
// a variable outside the working matrix. *big is the largest magnitude in
// rows without a pivot position and at the pivot rows met.
template <class C>
bool admit_transform(Lu2State<C>& st, Admit<C>& a, int32_t v, const int32_t* avail,
                     typename C::Value* big, int32_t* cost) {
  using V = typename C::Value;
  WorkColumn col{};
  if (!factor_work_column(st.lp->data, v, &col)) return false;
  *cost = col.cnt;
  const int32_t* ind = col.ind;
  const double* val = col.val;
  int32_t cnt = col.cnt;
  if (avail != nullptr) {
    a.col.length = 0;
    for (int32_t t = 0; t < col.cnt; ++t) {
      if (avail[col.ind[t]] != 0) svec_append(&a.col, col.ind[t], col.val[t]);
    }
    ind = a.col.indices;
    val = a.col.values;
    cnt = a.col.length;
  }
  a.work += 5 * static_cast<uint64_t>(col.cnt);
  *big = 0;
  for (int32_t t = 0; t < cnt; ++t) {
    const int32_t r = ind[t];
    if (a.mark[r] == 0) admit_join(a, r);
    a.x[r] += static_cast<V>(val[t]);
  }
  for (int32_t t = 0; t < a.np; ++t) {
    const int32_t r = a.pat[t];
    if (a.pivpos[r] < 0 && vabs(a.x[r]) > *big) *big = vabs(a.x[r]);
  }
  const int32_t k = st.k;
  const int64_t start_est = 6 * static_cast<int64_t>(cnt);
  int32_t from = 0;  // first step of the dense sweep
  if (k >= start_est) {
    // Sparse sweep: the pivot positions of the pattern in increasing order,
    // until the rows it reaches make a dense sweep cheaper.
    vrnintheap* heap = &st.f->heap;
    int64_t est = start_est;
    for (int32_t t = 0; t < a.np; ++t) {
      if (a.pivpos[a.pat[t]] >= 0) heap_int_min_push(heap, a.pivpos[a.pat[t]]);
    }
    from = k;
    while (heap->count > 0) {
      const int32_t s = heap_int_min_pop(heap);
      a.work += 5;
      admit_apply_step(st, a, s, big, [&](int32_t q) {
        est += 6;
        if (a.pivpos[q] >= 0) heap_int_min_push(heap, a.pivpos[q]);
      });
      if (est > k) {
        heap_int_clear(heap);
        from = s + 1;
        break;
      }
    }
  }
  if (from < k) {
    for (int32_t s = from; s < k; ++s) admit_apply_step(st, a, s, big, [](int32_t) {});
    a.work += 5 * static_cast<uint64_t>(k);
  }
  return true;
}

// Empties the dense values and marks over the pattern.
template <class C>
void admit_clear(Admit<C>& a) {
  for (int32_t t = 0; t < a.np; ++t) {
    a.x[a.pat[t]] = 0;
    a.mark[a.pat[t]] = 0;
  }
  a.work += 2 * static_cast<uint64_t>(a.np);
  a.np = 0;
}

// Whether the transformed column (a.x over a.pat) may join: it must reach
// an open row above tau, stay below 1e12 and (outside pattern-only mode) not
// carry many noise-sized entries in pivoted rows; with the filter it must
// touch a row whose priority is below the cut. *open receives the entries
// in open rows.
template <class C>
bool admit_accept(const Lu2State<C>& st, const Admit<C>& a, typename C::Value big, double small,
                  int filter, int32_t* open) {
  using V = typename C::Value;
  if (!(big > st.tol) || (!st.pattern_only && big >= 1e12)) return false;
  int32_t g = 0, nsmall = 0, nlow = 0, nent = 0;
  V open_big = 0;
  for (int32_t t = 0; t < a.np; ++t) {
    const int32_t r = a.pat[t];
    const V mag = vabs(a.x[r]);
    if (!(mag > kAdmitZero)) continue;
    ++nent;
    if (st.rowdone[r] == 0) {
      ++g;
      if (mag > open_big) open_big = mag;
    } else if (!st.pattern_only) {
      const int32_t p = a.pivpos[r];
      const V scaled = p < 0 ? mag : vabs(st.f->inv_pivot[p] * a.x[r]);
      if (scaled < small) ++nsmall;
    }
    if (st.rowpri != nullptr && st.rowpri[r] < st.cut) ++nlow;
  }
  *open = g;
  if (!st.pattern_only) {
    const int32_t pivoted = nent - g;
    if (10 * nsmall > (pivoted < 100 ? pivoted : 100)) return false;
  }
  return open_big > st.tol && g > 0 && (filter == 0 || nlow > 0);
}

// Grows the buffer to hold `need` more entries (to 1.3 times the demand).
template <class C>
int admit_reserve(Admit<C>& a, int64_t need) {
  if (a.bused + need <= a.bcap) return 0;
  int64_t cap = static_cast<int64_t>(1.3 * static_cast<double>(a.bused + need));
  if (cap < a.bused + need) cap = a.bused + need;
  if (!factor_detail::resize_array(a.al, &a.bind, cap) ||
      !factor_detail::resize_array(a.al, &a.bval, cap)) {
    return 1001;
  }
  a.bcap = cap;
  return 0;
}

// Keeps the accepted column's entries above the noise level in the buffer.
template <class C>
void admit_keep(Admit<C>& a, int32_t nb, int32_t v, int32_t open, int32_t cost) {
  for (int32_t t = 0; t < a.np; ++t) {
    const int32_t r = a.pat[t];
    if (!(vabs(a.x[r]) > kAdmitZero)) continue;
    a.bind[a.bused] = r;
    a.bval[a.bused] = a.x[r];
    ++a.bused;
  }
  a.var[nb] = v;
  a.open[nb] = open;
  a.cost[nb] = cost;
  a.end[nb] = a.bused;
}

}  // namespace lu2_detail

template <class C>
int Lu2<C>::admit_columns(St& st, int32_t* list, int32_t* nlist, const int32_t* avail, int filter,
                          int32_t* admitted, int32_t limit) {
  using namespace lu2_detail;
  // The candidate arrays end at the column space.
  if (limit > st.room - st.c) limit = st.room - st.c;
  if (limit < 1 || *nlist <= 0) return 0;
  const double share = static_cast<double>(limit) *
                       static_cast<double>(st.ucnt + st.bal) / (static_cast<double>(st.c) + 1.0);
  int64_t bcap = 2 * static_cast<int64_t>(st.m);
  if (share > static_cast<double>(bcap)) {
    bcap = share < 1e15 ? static_cast<int64_t>(share) : static_cast<int64_t>(1e15);
  }
  Admit<C> a;
  int status = admit_alloc(st, a, limit, bcap, avail != nullptr);
  if (status == 0) admit_pivot_positions(st, a);
  int32_t taken = 0;   // admitted by this call
  double small = st.u;  // the small-entry threshold, halved per variable tested
  while (status == 0 && *nlist > 0 && taken < limit) {
    a.bused = 0;
    int32_t nb = 0, scanned = 0;
    while (scanned < *nlist && taken + nb < limit && a.bused != a.bcap) {
      const int32_t v = list[scanned++];
      V big = 0;
      int32_t cost = 0;
      if (!admit_transform(st, a, v, avail, &big, &cost)) continue;
      status = admit_reserve(a, a.np);
      if (status != 0) {
        admit_clear(a);
        break;
      }
      small *= 0.5;
      int32_t open = 0;
      if (admit_accept(st, a, big, small, filter, &open)) {
        admit_keep(a, nb++, v, open, cost);
      }
      a.work += 4 * static_cast<uint64_t>(a.np);
      admit_clear(a);
    }
    if (status != 0) break;
    if (nb > 0) {
      status = admit_append(st, a, nb);
      if (status != 0) break;
      taken += nb;
    }
    // Only a batch whose admissions are in place leaves the list.
    const int32_t rest = *nlist - scanned;
    if (rest > 0) memmove(list, list + scanned, static_cast<size_t>(rest) * sizeof(int32_t));
    *nlist = rest;
    a.work += 2 * static_cast<uint64_t>(rest);
    if (nb == 0) break;
  }
  *admitted += taken;
  admit_free(st.env, a);
  ticks_charge(st.clock, a.work);
  return status;
}

}  // namespace varno
