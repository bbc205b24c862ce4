// The LU's two work files: compaction and growth of the shared row/L file
// and of the column file. Fill-in first uses free slots beside a line and
// the end of its file; compaction and geometric growth come only when the
// end is reached, and growth raises the fill factors so that the next
// factorisation starts with room enough.
#pragma once

#include "factor/factor_arrays.h"
#include "factor/factor_engine.h"
#include "factor/factor_eta_impl.h"

namespace varno {

// Compacts the row blocks at the front of the shared file (headers hold the
// row, free slots -1); row starts and the used length follow.
template <class C>
void FactorEngine<C>::rowfile_compress(Rec* f, S* used, detclock* clock) {
  int32_t* ind = f->rf_ind;
  V* val = f->rf_val;
  const S end = *used;
  const int32_t saved = ind[end];
  ind[end] = 0;  // sentinel: stops the skip over free slots
  S w = 0, s = 0;
  int64_t kept = 0;
  for (;;) {
    while (ind[s] < 0) ++s;
    if (s >= end) break;
    const int32_t r = ind[s];
    const int32_t cnt = f->row_cnt[r];
    const S from = s + 1;
    ind[w] = r;
    f->row_beg[r] = w + 1;
    for (int32_t t = 0; t < cnt; ++t) {
      ind[w + 1 + t] = ind[from + t];
      val[w + 1 + t] = val[from + t];
    }
    w += cnt + 1;
    kept += cnt + 1;
    s = from + cnt;
  }
  ind[end] = saved;
  *used = w;
  ticks_charge(clock, static_cast<uint64_t>(s + 4 * kept));
}

// Grows the shared file by need (after a 1.3-fold while the capacity allows)
// and moves the L part to the new top; every nonzero L start of the pivots
// 0 .. last_pivot and the L top move by the same shift. 0 also when nothing
// grows (need below 1, or beyond the start maximum); 1001 when memory fails.
template <class C>
int FactorEngine<C>::rowfile_grow(vrnallocator* a, Rec* f, S* cap, S* ltop, int32_t last_pivot,
                                  int64_t need, double* fill, int no_growth, detclock* clock) {
  const int64_t old = *cap;
  const int64_t grown = factor_rowfile_grow_size(old, need, C::kGrowLimit, C::kStartMax);
  if (grown == 0) return 0;
  if (!factor_detail::resize_array(a, &f->rf_ind, grown + 1)) return 1001;
  f->lind = f->rf_ind;
  if (!factor_detail::resize_array(a, &f->rf_val, grown)) return 1001;
  f->lval = f->rf_val;
  const int64_t shift = grown - old;
  for (int64_t t = old - 1; t > static_cast<int64_t>(*ltop); --t) {
    f->rf_ind[t + shift] = f->rf_ind[t];
    f->rf_val[t + shift] = f->rf_val[t];
  }
  for (int32_t k = 0; k <= last_pivot; ++k) {
    if (f->lbeg[k] != 0) f->lbeg[k] = static_cast<S>(f->lbeg[k] + shift);
  }
  const int64_t moved = old - 1 - static_cast<int64_t>(*ltop);
  *ltop = static_cast<S>(*ltop + shift);
  if (!no_growth && fill != nullptr) {
    *fill *= static_cast<double>(grown) / (static_cast<double>(old) + 1.0);
  }
  *cap = static_cast<S>(grown);
  f->rf_cap = *cap;
  ticks_charge(clock, static_cast<uint64_t>(4 * (moved > 0 ? moved : 0) + last_pivot + 1));
  return 0;
}

// Compacts the column file (header slot = basis column, then its rows) and,
// when more than one column remains and room allows, spreads half of the
// free room evenly behind the columns as room for fill-in.
template <class C>
void FactorEngine<C>::colfile_compress(int32_t* cf, S* beg, const int32_t* cnt, int32_t,
                                       S* used, S cap, int64_t need, detclock* clock) {
  const S end = *used;
  S w = 0, s = 0;
  int64_t ncols = 0, moved = 0;
  while (s < end) {
    if (cf[s] < 0) {
      ++s;
      continue;
    }
    const int32_t p = cf[s];
    const int32_t n = cnt[p];
    const S from = s + 1;
    cf[w] = p;
    beg[p] = w + 1;
    for (int32_t t = 0; t < n; ++t) cf[w + 1 + t] = cf[from + t];
    w += n + 1;
    moved += n + 1;
    s = from + n;
    ++ncols;
  }
  const int64_t u = w;
  const int64_t gap = factor_colfile_gap(cap, u, ncols, need);
  if (gap > 0) {
    // The column order goes to the file's tail, beyond every slot the
    // spread columns reach ((cap + u) / 2 at most).
    int32_t* order = cf + (static_cast<int64_t>(cap) + 1 - ncols);
    int64_t at = 0;
    for (int64_t i = 0; i < ncols; ++i) {
      const int32_t p = cf[at];
      order[i] = p;
      at += cnt[p] + 1;
    }
    int64_t stop = u + (ncols - 1) * gap;  // new used length
    for (int64_t i = ncols - 1; i >= 0; --i) {
      const int32_t p = order[i];
      const int32_t n = cnt[p];
      const int64_t dst = stop - n - 1;  // header slot
      const int64_t src = static_cast<int64_t>(beg[p]) - 1;
      for (int64_t t = n; t >= 0; --t) cf[dst + t] = cf[src + t];
      for (int64_t t = stop; t < stop + (i < ncols - 1 ? gap : 0); ++t) cf[t] = -1;
      beg[p] = static_cast<S>(dst + 1);
      stop = dst - gap;
    }
    w = static_cast<S>(u + (ncols - 1) * gap);
    moved += u;
  }
  *used = w;
  ticks_charge(clock, static_cast<uint64_t>(end + 3 * moved));
}

// Grows the column file to max(1.3 capacity, capacity + need); 1001 beyond
// the start maximum or when memory fails (nothing changed then).
template <class C>
int FactorEngine<C>::colfile_grow(vrnallocator* a, int32_t** cf, S* cap, int64_t need,
                                  double* fill) {
  const int64_t old = *cap;
  int64_t grown = 0;
  if (factor_colfile_grow_size(old, need, C::kGrowLimit, C::kStartMax, &grown) != 0) return 1001;
  if (grown == old) return 0;
  if (!factor_detail::resize_array(a, cf, grown + 1)) return 1001;
  if (fill != nullptr) *fill *= static_cast<double>(grown) / (static_cast<double>(old) + 1.0);
  *cap = static_cast<S>(grown);
  return 0;
}

// The row file as the room rule for fill-in sees it: both procedures keep
// the used length, capacity and L top in their own states.
template <class C>
struct RowRoom {
  FactorRec<C>* f;
  typename C::Start* used;
  typename C::Start* cap;
  typename C::Start* ltop;
  int32_t k;        // current pivot: its L column bounds the row part
  int32_t m;
  int32_t p1156;    // 1: rows grow in place when free slots allow
  double* fill_row;
  detclock* clock;
  int grow_soft = 0;  // 1: a failed growth is not returned, the room test decides
};

namespace factor_detail {

// Room for f >= 2 fill-ins behind row s: in place, by shifting the row down
// into free slots before it (*moved = 1), or by moving it to the end of the
// used part (*moved = 2; the f slots behind its entries are reserved and
// free). 0, or 1001 when even growth leaves no room.
template <class C>
int row_room(const RowRoom<C>& x, int32_t s, int32_t f, int* moved) {
  using S = typename C::Start;
  FactorRec<C>* r = x.f;
  int32_t* ind = r->rf_ind;
  const int32_t cnt = r->row_cnt[s];
  S b = r->row_beg[s];
  S& used = *x.used;
  if (x.p1156 == 1) {
    int32_t after = 0;
    for (S t = b + cnt; after < f && t < used && ind[t] < 0; ++t) ++after;
    if (after >= f) return 0;
    if (b >= 2 && ind[b - 2] < 0) {
      const int32_t want = f - after;
      int32_t before = 0;
      for (S t = b - 2; before < want && t >= 1 && ind[t] < 0; --t) ++before;
      if (before >= want) {
        const S nb = b - want;
        for (int32_t t = 0; t < cnt; ++t) {
          ind[nb + t] = ind[b + t];
          r->rf_val[nb + t] = r->rf_val[b + t];
        }
        for (S t = nb + cnt; t < b + cnt; ++t) ind[t] = -1;
        ind[nb - 1] = s;
        r->row_beg[s] = nb;
        *moved = 1;
        return 0;
      }
    }
  }
  // Move to the end of the used part, below the current pivot's L column.
  const int32_t k = x.k;
  if (static_cast<int64_t>(r->lbeg[k]) - used - cnt - f <= 0) {
    bool compress = true;
    if (x.p1156 == 1) {
      int64_t sum = k;
      for (int32_t i = 0; i < x.m; ++i) sum += r->row_cnt[i];
      compress = 0.7692307692307692 * static_cast<double>(r->lbeg[k]) > static_cast<double>(sum);
    }
    if (compress) FactorEngine<C>::rowfile_compress(r, x.used, x.clock);
    const int64_t room = static_cast<int64_t>(r->lbeg[k]) - used;
    if (static_cast<double>(room - 1) < 0.2 * static_cast<double>(*x.cap)) {
      const int64_t need = cnt + f + static_cast<int64_t>(used) - r->lbeg[k] + 1;
      const int rc = FactorEngine<C>::rowfile_grow(r->alloc, r, x.cap, x.ltop, k, need,
                                                   x.fill_row, r->compressed, x.clock);
      if (rc != 0 && x.grow_soft == 0) return rc;
      ind = r->rf_ind;
    }
    if (static_cast<int64_t>(r->lbeg[k]) - used < cnt + f + 1) return 1001;
    b = r->row_beg[s];
  }
  const S h = used;
  ind[h] = s;
  ind[b - 1] = -1;
  for (int32_t t = 0; t < cnt; ++t) {
    ind[h + 1 + t] = ind[b + t];
    r->rf_val[h + 1 + t] = r->rf_val[b + t];
    ind[b + t] = -1;
  }
  r->row_beg[s] = h + 1;
  used = h + 1 + cnt + f;
  for (S t = h + 1 + cnt; t < used; ++t) ind[t] = -1;
  *moved = 2;
  return 0;
}

}  // namespace factor_detail

}  // namespace varno
