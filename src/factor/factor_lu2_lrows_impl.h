// The row-wise copy of the partial L, extended as pivots are taken: the
// pool search solves with the rows of L, and pivots come one at a time, so
// the copy grows in place (a full row moves to the end of the used part
// instead of shifting others) and is rebuilt, with spare room, only when
// the arrays run out.
#pragma once

#include <stdint.h>
#include <string.h>

#include "factor/factor_internal.h"
#include "factor/factor_lu2.h"
#include "runtime/mem.h"

namespace varno {

namespace lu2_detail {

// The L column of step s: its entries lie at lbeg[s] and up, one fewer than
// the column count of the step's pivot candidate.
template <class C>
inline int32_t lcol_length(const Lu2State<C>& st, int32_t s) {
  const int32_t n = st.colcnt[st.f->step_col[s]] - 1;
  return n > 0 ? n : 0;
}

// Calls fn(row) for every L entry from entry t0 of step s0 to the end of
// step k-1, in step order.
template <class C, class Fn>
inline void for_each_lentry(const Lu2State<C>& st, int32_t s0, int32_t t0, Fn&& fn) {
  for (int32_t s = s0; s < st.k; ++s) {
    const int32_t n = lcol_length(st, s);
    const auto b = st.f->lbeg[s];
    for (int32_t t = s == s0 ? t0 : 0; t < n; ++t) fn(st.f->rf_ind[b + t]);
  }
}

// Lays every row out afresh in new arrays: each row reserves its count, the
// entries still to come (from entry t0 of step s0 on) and 2 more, and the
// arrays hold 30 % more than that. 0, or 1001 with nothing changed.
template <class C>
int lrows_rebuild(Lu2State<C>& st, int32_t s0, int32_t t0, uint64_t* work) {
  Lu2Lrows* L = st.lrows;
  vrnallocator* al = st.f->alloc;
  const int32_t m = st.m;
  for_each_lentry(st, s0, t0, [&](int32_t r) { ++L->cnt[r]; });
  int64_t entries = 0;
  for (int32_t r = 0; r < m; ++r) entries += L->cnt[r];
  const int64_t cap =
      static_cast<int64_t>(static_cast<double>(2 * static_cast<int64_t>(m) + entries) * 1.3);
  int32_t* step = nullptr;
  double* val = nullptr;
  if (!factor_detail::resize_array(al, &step, cap) || !factor_detail::resize_array(al, &val, cap)) {
    mem_free_null(al, &step);
    for_each_lentry(st, s0, t0, [&](int32_t r) { --L->cnt[r]; });
    return 1001;
  }
  for (int32_t r = 0; r < m; ++r) L->room[r] = L->cnt[r] + 2;
  for_each_lentry(st, s0, t0, [&](int32_t r) { --L->cnt[r]; });
  int64_t at = 0;
  for (int32_t r = 0; r < m; ++r) {
    const int64_t from = L->beg[r];
    const int32_t n = L->cnt[r];
    if (n > 0) {
      memcpy(step + at, L->step + from, static_cast<size_t>(n) * sizeof(int32_t));
      memcpy(val + at, L->val + from, static_cast<size_t>(n) * sizeof(double));
    }
    L->beg[r] = at;
    at += L->room[r];
    *work += 2 * static_cast<uint64_t>(n);
  }
  mem_free_null(al, &L->step);
  mem_free_null(al, &L->val);
  L->step = step;
  L->val = val;
  L->capacity = cap;
  L->used = at;
  *work += 4 * static_cast<uint64_t>(m);
  return 0;
}

}  // namespace lu2_detail

// The L columns of the steps not yet copied become entries (step, multiplier)
// of their rows, in step order. 0, or 1001 when a rebuild cannot allocate:
// the copy then holds the same entries as before (rows that moved to the end
// keep their new place).
template <class C>
int Lu2<C>::lrows_append(St& st) {
  Lu2Lrows* L = st.lrows;
  FactorRec<C>* f = st.f;
  if (L == nullptr || L->steps >= st.k) return 0;
  uint64_t work = 2 * static_cast<uint64_t>(st.k - L->steps);
  int64_t fresh = 0;
  for (int32_t s = L->steps; s < st.k; ++s) fresh += lu2_detail::lcol_length(st, s);
  int64_t used = L->used;
  int64_t placed = 0;
  int status = 0;
  for (int32_t s = L->steps; s < st.k && status == 0; ++s) {
    const int32_t len = lu2_detail::lcol_length(st, s);
    const S b = f->lbeg[s];
    for (int32_t t = 0; t < len; ++t) {
      const int32_t r = f->rf_ind[b + t];
      int64_t at = L->beg[r] + L->cnt[r];
      if (L->cnt[r] >= L->room[r]) {
        if (at == used && used < L->capacity) {
          ++used;
          L->room[r] = L->cnt[r] + 1;
        } else if (used + L->cnt[r] + 1 <= L->capacity) {
          // Full in the middle: the row moves behind the used part.
          const int64_t from = L->beg[r];
          for (int32_t e = 0; e < L->cnt[r]; ++e) {
            L->step[used + e] = L->step[from + e];
            L->val[used + e] = L->val[from + e];
          }
          work += 2 * static_cast<uint64_t>(L->cnt[r]);
          L->beg[r] = used;
          L->room[r] = L->cnt[r] + 1;
          used += L->cnt[r] + 1;
          at = L->beg[r] + L->cnt[r];
        } else {
          // Out of room: a rebuild sizes every row for what is still to come.
          status = lu2_detail::lrows_rebuild(st, s, t, &work);
          if (status != 0) break;
          used = L->used;
          at = L->beg[r] + L->cnt[r];
        }
      }
      L->step[at] = s;
      L->val[at] = static_cast<double>(f->rf_val[b + t]);
      ++L->cnt[r];
      ++placed;
    }
  }
  work += 8 * static_cast<uint64_t>(fresh);
  if (status != 0) {
    // The entries placed so far are taken back: the counts end as they were.
    int64_t left = placed;
    for (int32_t s = L->steps; s < st.k && left > 0; ++s) {
      const int32_t len = lu2_detail::lcol_length(st, s);
      for (int32_t t = 0; t < len && left > 0; ++t, --left) --L->cnt[f->rf_ind[f->lbeg[s] + t]];
    }
    L->used = used;
    ticks_charge(st.clock, work);
    return status;
  }
  L->total += fresh;
  L->used = used;
  L->steps = st.k;
  ticks_charge(st.clock, work);
  return 0;
}

}  // namespace varno
