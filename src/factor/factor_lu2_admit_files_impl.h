// The file side of an admission: room in the row file (headers for rows
// that had none, a slot per new entry) and in the column file, the row file
// laid out again with the new entries' slots beside their rows, and the
// admitted variables written in as candidates.
#pragma once

#include <stdint.h>
#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_files_impl.h"
#include "factor/factor_internal.h"
#include "factor/factor_lu2.h"
#include "runtime/mem.h"

namespace varno {

namespace lu2_detail {

template <class C>
struct Admit;

// Room for need more slots in the row file below the L top (slots used ..
// ltop are free): compression first, growth when less than a fifth of the
// file would stay free. 0 or 1001.
template <class C>
int admit_rowfile_room(Lu2State<C>& st, int64_t need) {
  FactorRec<C>* f = st.f;
  int64_t room = static_cast<int64_t>(st.ltop) - static_cast<int64_t>(st.rf_used) + 1;
  if (room >= need) return 0;
  FactorEngine<C>::rowfile_compress(f, &st.rf_used, st.clock);
  for (int32_t r = 0; r < st.m; ++r) f->row_end[r] = f->row_cnt[r];
  room = static_cast<int64_t>(st.ltop) - static_cast<int64_t>(st.rf_used) + 1;
  if (static_cast<double>(room - need) < 0.2 * static_cast<double>(st.rf_cap)) {
    const int32_t last = st.k < st.m ? st.k : st.m - 1;
    if (FactorEngine<C>::rowfile_grow(f->alloc, f, &st.rf_cap, &st.ltop, last, need - room,
                                      st.fill_row, f->compressed, st.clock) != 0) {
      return 1001;
    }
    room = static_cast<int64_t>(st.ltop) - static_cast<int64_t>(st.rf_used) + 1;
  }
  return room >= need ? 0 : 1001;
}

// Room for need free slots at the column file's end. 0 or 1001.
template <class C>
int admit_colfile_room(Lu2State<C>& st, int64_t need) {
  int64_t free_slots = static_cast<int64_t>(st.cf_cap) - static_cast<int64_t>(st.cf_used);
  if (free_slots >= need) return 0;
  Lu2<C>::colfile_compress(st, need);
  free_slots = static_cast<int64_t>(st.cf_cap) - static_cast<int64_t>(st.cf_used);
  if (static_cast<double>(free_slots - need) < 0.2 * static_cast<double>(st.cf_cap)) {
    // Growth is asked for its effect; the room is checked again below.
    (void)FactorEngine<C>::colfile_grow(st.f->alloc, &st.cf, &st.cf_cap, need - free_slots,
                                        st.fill_col);
    free_slots = static_cast<int64_t>(st.cf_cap) - static_cast<int64_t>(st.cf_used);
  }
  return free_slots >= need ? 0 : 1001;
}

// Rewrites the used part of the row file row by row in storage order, each
// row followed by a free slot per entry it is about to receive; rows that
// receive entries and had no storage are appended. 0 or 1001 (nothing
// changed) when the copy cannot be allocated.
template <class C>
int admit_relayout(Lu2State<C>& st, Admit<C>& a, int32_t nt) {
  using V = typename C::Value;
  FactorRec<C>* f = st.f;
  const int64_t old = st.rf_used;
  void* block = nullptr;
  int32_t* ci = nullptr;
  V* cv = nullptr;
  if (old > 0) {
    uint64_t bytes = 0;
    if (mem_size_add(&bytes, 2, sizeof(int32_t), old, sizeof(V), old) && bytes <= SIZE_MAX) {
      block = mem_malloc(a.al, static_cast<size_t>(bytes));
    }
    if (block == nullptr) return 1001;
    char* at = static_cast<char*>(block);
    ci = factor_detail::carve<int32_t>(at, old);
    cv = factor_detail::carve<V>(at, old);
    memcpy(ci, f->rf_ind, static_cast<size_t>(old) * sizeof(int32_t));
    memcpy(static_cast<void*>(cv), static_cast<const void*>(f->rf_val),
           static_cast<size_t>(old) * sizeof(V));
  }
  const int32_t after = f->rf_ind[old];
  int64_t w = 0;
  auto put_row = [&](int32_t r, const int32_t* from_i, const V* from_v, int32_t cnt) {
    f->rf_ind[w] = r;
    f->row_beg[r] = static_cast<typename C::Start>(w + 1);
    for (int32_t t = 0; t < cnt; ++t) {
      f->rf_ind[w + 1 + t] = from_i[t];
      f->rf_val[w + 1 + t] = from_v[t];
    }
    for (int32_t t = 0; t < a.newcnt[r]; ++t) f->rf_ind[w + 1 + cnt + t] = -1;
    w += 1 + cnt + a.newcnt[r];
  };
  int64_t s = 0;
  while (s < old) {
    const int32_t r = ci[s];
    // Free slots, and headers a row left behind, are skipped.
    if (r < 0 || r >= st.m || static_cast<int64_t>(f->row_beg[r]) != s + 1 || a.seen[r] != 0) {
      ++s;
      continue;
    }
    const int32_t cnt = f->row_cnt[r];
    a.seen[r] = 1;
    put_row(r, ci + s + 1, cv + s + 1, cnt);
    s += 1 + cnt;
  }
  for (int32_t t = 0; t < nt; ++t) {
    const int32_t r = a.touched[t];
    if (a.seen[r] == 0) {
      f->row_cnt[r] = 0;
      put_row(r, ci, cv, 0);
    }
  }
  for (int32_t r = 0; r < st.m; ++r) a.seen[r] = 0;
  if (w <= static_cast<int64_t>(st.ltop)) f->rf_ind[w] = after;
  st.rf_used = static_cast<typename C::Start>(w);
  a.work += 2 * static_cast<uint64_t>(old) + 2 * static_cast<uint64_t>(w) + st.m;
  mem_free_null(a.al, &block);
  return 0;
}

// Writes the batch's nb accepted variables in as candidates c .. c+nb-1:
// column blocks of their open rows, every buffered entry into its row (in
// front when it is the row's new largest), counters, and both candidate
// sets rebuilt. 0 or 1001; on failure no candidate has been added.
template <class C>
int admit_append(Lu2State<C>& st, Admit<C>& a, int32_t nb) {
  FactorRec<C>* f = st.f;
  int32_t nt = 0;
  for (int64_t e = 0; e < a.bused; ++e) {
    const int32_t r = a.bind[e];
    if (a.newcnt[r]++ == 0) a.touched[nt++] = r;
  }
  int64_t nhead = 0, open_total = 0;
  for (int32_t t = 0; t < nt; ++t) nhead += f->row_cnt[a.touched[t]] == 0 ? 1 : 0;
  for (int32_t i = 0; i < nb; ++i) open_total += a.open[i];
  a.work += 3 * static_cast<uint64_t>(a.bused);
  // The room checks may grow the file and move L; step k's start moves too.
  if (st.k < st.m) f->lbeg[st.k] = st.ltop;
  int status = admit_rowfile_room(st, a.bused + nhead);
  if (status == 0) status = admit_colfile_room(st, open_total + nb + 3);
  if (status == 0) status = admit_relayout(st, a, nt);
  if (status != 0) {
    for (int32_t t = 0; t < nt; ++t) a.newcnt[a.touched[t]] = 0;
    return status;
  }
  int64_t e = 0;
  for (int32_t i = 0; i < nb; ++i) {
    const int32_t p = st.c + i;
    int64_t at = st.cf_used;
    st.cf[at] = p;
    st.cf_beg[p] = static_cast<typename C::Start>(at + 1);
    int32_t n = 0;
    for (; e < a.end[i]; ++e) {
      const int32_t r = a.bind[e];
      const auto v = a.bval[e];
      if (st.rowdone[r] == 0) st.cf[at + 1 + n++] = r;
      const int64_t b = f->row_beg[r];
      const int32_t cnt = f->row_cnt[r];
      f->row_end[r] = static_cast<typename C::Start>(b + cnt);
      if (cnt > 0 && vabs(v) > vabs(f->rf_val[b])) {
        f->rf_ind[b + cnt] = f->rf_ind[b];
        f->rf_val[b + cnt] = f->rf_val[b];
        f->rf_ind[b] = p;
        f->rf_val[b] = v;
      } else {
        f->rf_ind[b + cnt] = p;
        f->rf_val[b + cnt] = v;
      }
      f->row_cnt[r] = cnt + 1;
    }
    st.cf_used = static_cast<typename C::Start>(at + 1 + n);
    st.colcnt[p] = n;
    st.pending[p] = 0;
    st.coldone[p] = 0;
    st.cand[p] = a.var[i];
    st.ucnt += a.cost[i];
    st.bal += (a.end[i] - (i > 0 ? a.end[i - 1] : 0)) - a.cost[i];
    st.act += n;
    a.work += 6 * static_cast<uint64_t>(n + 1) + 4;
  }
  for (int32_t t = 0; t < nt; ++t) a.newcnt[a.touched[t]] = 0;
  st.c += nb;
  factor_cand_build(st.cset, st.c, st.m, st.colcnt, st.coldone, nullptr, st.clock);
  factor_cand_build(st.rset, st.m, st.room - st.k, st.f->row_cnt, st.rowdone, st.rowmask,
                    st.clock);
  return 0;
}

}  // namespace lu2_detail

}  // namespace varno
