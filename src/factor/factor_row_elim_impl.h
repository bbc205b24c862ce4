// The update of one row by the pivot row, shared by the eliminations of both
// LU procedures: where the row maximum stood, the L entry, the scan over the
// pivot-row columns with its drops, the fill-in, and the maximum brought back
// to the first slot. Each procedure keeps its own column file and counters
// and hands in what differs as callbacks.
#pragma once

#include "factor/factor_engine.h"

namespace varno::factor_detail {

template <class C>
struct RowElim {
  using S = typename C::Start;
  using V = typename C::Value;
  // Where the maximum stood: 1 the pivot column's entry, 2 in a pivot-row
  // column (both change), 3 elsewhere (kept unless an update passes it).
  int kind = 3;
  V runmax = 0.0;      // largest updated or new magnitude known
  V oldless = 0.0;     // the old maximum less 1e-10 (kinds 1 and 2)
  S place = -1;        // slot of runmax, -1 when unknown
  int32_t met = 0;     // pivot-row columns met in the row
  int32_t drops = 0;
  uint64_t scanned = 0;    // slots visited by the update scan
  uint64_t rescanned = 0;  // slots visited to find the maximum again
};

// Starts row s: notes where its maximum stands, writes the L entry (s, mult)
// at the L top and lowers it, and takes the pivot column's entry at slot js
// out (the row's last entry moves into it).
template <class C>
void row_elim_begin(FactorRec<C>* f, const int32_t* mark, int32_t s, typename C::Start js,
                    typename C::Value mult, typename C::Start* ltop, RowElim<C>* r) {
  using S = typename C::Start;
  const S first = f->row_beg[s];
  const int32_t cnt = f->row_cnt[s];
  if (js == first) {
    r->kind = 1;
  } else if (mark[f->rf_ind[first]] != 0) {
    r->kind = 2;
  }
  if (r->kind != 3) {
    r->runmax = C::kDrop;
    r->oldless = vabs(f->rf_val[first]) - 1e-10;
  } else {
    r->runmax = vabs(f->rf_val[first]) + 1e-10;
    r->place = first;
  }
  f->rf_ind[*ltop] = s;
  f->rf_val[*ltop] = mult;
  --*ltop;
  const S last = first + cnt - 1;
  f->rf_ind[js] = f->rf_ind[last];
  f->rf_val[js] = f->rf_val[last];
  f->rf_ind[last] = -1;
  f->row_cnt[s] = cnt - 1;
}

// Updates row s's entries in marked (pivot-row) columns by pivrow[p] * mult,
// stopping once all cnt_i were met; each met column's mark is cleared.
// ratio(|old|, |new|) sees every update. A result below the drop tolerance
// leaves the row (the rest compacted in order) and drop(p) takes row s out
// of column p.
template <class C, class Ratio, class Drop>
void row_elim_update(FactorRec<C>* f, int32_t* mark, const typename C::Value* pivrow,
                     typename C::Value mult, int32_t s, int32_t cnt_i, RowElim<C>* r,
                     Ratio&& ratio, Drop&& drop) {
  using S = typename C::Start;
  using V = typename C::Value;
  const S first = f->row_beg[s];
  int32_t cnt = f->row_cnt[s];
  S end = first + cnt;
  for (S t = first; t < end && r->met < cnt_i;) {
    const int32_t p = f->rf_ind[t];
    ++r->scanned;
    if (mark[p] == 0) {
      ++t;
      continue;
    }
    ++r->met;
    mark[p] = 0;
    const V nv = f->rf_val[t] + pivrow[p] * mult;
    const V mag = vabs(nv);
    ratio(vabs(f->rf_val[t]), mag);
    if (mag > r->runmax) {
      r->runmax = mag;
      r->place = t;
      f->rf_val[t] = nv;
      ++t;
    } else if (mag < C::kDrop) {
      for (S x = t + 1; x < end; ++x) {
        f->rf_ind[x - 1] = f->rf_ind[x];
        f->rf_val[x - 1] = f->rf_val[x];
      }
      --end;
      f->rf_ind[end] = -1;
      --cnt;
      drop(p);
      ++r->drops;
    } else {
      f->rf_val[t] = nv;
      ++t;
    }
  }
  f->row_cnt[s] = cnt;
}

// Fill-in of row s (room already made): every pivot-row column of row i
// still marked gets pivrow[p] * mult appended unless it is below the drop
// tolerance (then skip()); add(p) puts row s into column p (0, or a failure
// status returned at once). grow(|v|) sees every fill-in value. Columns the
// update met get their mark back.
template <class C, class Grow, class Skip, class Add>
int row_elim_fill(FactorRec<C>* f, int32_t* mark, const typename C::Value* pivrow,
                  typename C::Value mult, int32_t i, int32_t s, int32_t cnt_i, RowElim<C>* r,
                  Grow&& grow, Skip&& skip, Add&& add) {
  using S = typename C::Start;
  using V = typename C::Value;
  const S bi = f->row_beg[i];
  for (S t = bi; t < bi + cnt_i; ++t) {
    const int32_t p = f->rf_ind[t];
    if (mark[p] == 0) {
      mark[p] = 1;
      continue;
    }
    const V v = pivrow[p] * mult;
    const V mag = vabs(v);
    grow(mag);
    if (mag < C::kDrop) {
      skip();
      continue;
    }
    const S pos = f->row_beg[s] + f->row_cnt[s];
    f->rf_ind[pos] = p;
    f->rf_val[pos] = v;
    ++f->row_cnt[s];
    const int rc = add(p);
    if (rc != 0) return rc;
    if (r->drops == 0 && mag > r->runmax) {
      r->runmax = mag;
      r->place = pos;
    }
  }
  return 0;
}

// Brings row s's maximum to its first slot: the whole row is scanned when an
// entry was dropped, the row moved, or no updated or new entry is known to
// beat the old maximum; otherwise the remembered place is taken.
template <class C>
void row_elim_finish(FactorRec<C>* f, int32_t s, int moved, RowElim<C>* r) {
  using S = typename C::Start;
  using V = typename C::Value;
  const S first = f->row_beg[s];
  const int32_t n = f->row_cnt[s];
  if (n == 0) return;
  S place = r->place;
  bool scan = r->drops > 0 || moved != 0 || place < 0;
  if (!scan && r->kind != 3 && r->runmax <= r->oldless) scan = true;
  if (scan) {
    place = first;
    V big = vabs(f->rf_val[first]);
    for (S t = first + 1; t < first + n; ++t) {
      const V v = vabs(f->rf_val[t]);
      if (v > big) {
        big = v;
        place = t;
      }
    }
    r->rescanned += static_cast<uint64_t>(n);
  }
  if (place != first) {
    const int32_t ti = f->rf_ind[first];
    const V tv = f->rf_val[first];
    f->rf_ind[first] = f->rf_ind[place];
    f->rf_val[first] = f->rf_val[place];
    f->rf_ind[place] = ti;
    f->rf_val[place] = tv;
  }
}

}  // namespace varno::factor_detail
