// The update file of one copy: sizing, appending an update, the room test,
// and the forward and transposed applications to dense and listed vectors.
#pragma once

#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_engine.h"
#include "runtime/mem.h"

namespace varno {

template <class C>
void FactorEngine<C>::eta_init(File* e) {
  memset(static_cast<void*>(e), 0, sizeof(File));
  e->max_updates = -1;
  e->default_interval = 1;
  e->limit = static_cast<S>(C::kFileLimit);
}

template <class C>
void FactorEngine<C>::eta_free(vrnallocator* a, File* e) {
  mem_free_null(a, &e->positions);
  mem_free_null(a, &e->starts);
  mem_free_null(a, &e->ind);
  mem_free_null(a, &e->val);
  mem_free_null(a, &e->first_update);
  e->max_updates = -1;
  e->default_interval = 1;
  e->count = 0;
  e->capacity = 0;
  e->dimension = 0;
}

template <class C>
int FactorEngine<C>::eta_resize_updates(vrnallocator* a, File* e, int32_t interval,
                                        int32_t dflt) {
  if (interval == e->max_updates) return 0;
  if (interval < 0) {
    mem_free_null(a, &e->positions);
    mem_free_null(a, &e->starts);
    e->max_updates = -1;
    e->default_interval = 1;
    e->count = 0;
    return 0;
  }
  const int64_t n = static_cast<int64_t>(interval) + 1;
  if (e->positions != nullptr && e->starts != nullptr) {
    if (!factor_detail::resize_array(a, &e->positions, n) ||
        !factor_detail::resize_array(a, &e->starts, n)) {
      return 1001;
    }
    if (e->count > interval) e->count = interval;
  } else {
    mem_free_null(a, &e->positions);
    mem_free_null(a, &e->starts);
    if (!factor_detail::resize_array(a, &e->positions, n) ||
        !factor_detail::resize_array(a, &e->starts, n)) {
      mem_free_null(a, &e->positions);
      mem_free_null(a, &e->starts);
      e->max_updates = -1;
      e->default_interval = 1;
      e->count = 0;
      return 1001;
    }
    e->count = 0;
    e->starts[0] = 0;
  }
  e->max_updates = interval;
  e->default_interval = dflt;
  return 0;
}

template <class C>
int FactorEngine<C>::eta_alloc(vrnallocator* a, File* e, int32_t interval, int32_t dflt,
                               int32_t m) {
  if (m <= 0) {
    mem_free_null(a, &e->first_update);
    e->dimension = 0;
  } else if (m != e->dimension || e->first_update == nullptr) {
    if (e->first_update == nullptr) e->dimension = 0;
    if (!factor_detail::resize_array(a, &e->first_update, m)) return 1001;
    e->dimension = m;
  }
  return eta_resize_updates(a, e, interval, dflt);
}

template <class C>
int FactorEngine<C>::eta_resize_entries(vrnallocator* a, File* e, int64_t requested) {
  if (requested <= 0) {
    mem_free_null(a, &e->ind);
    mem_free_null(a, &e->val);
    e->capacity = 0;
    e->count = 0;
    return 0;
  }
  if (requested == static_cast<int64_t>(e->capacity)) return 0;
  const int64_t n = requested < static_cast<int64_t>(e->limit) ? requested : e->limit;
  if (e->ind != nullptr && e->val != nullptr) {
    if (!factor_detail::resize_array(a, &e->ind, n) || !factor_detail::resize_array(a, &e->val, n))
      return 1001;
    // A shrink below the used entries drops the records.
    if (e->count > 0 && static_cast<int64_t>(e->starts[e->count]) > n) e->count = 0;
  } else {
    mem_free_null(a, &e->ind);
    mem_free_null(a, &e->val);
    e->count = 0;
    if (!factor_detail::resize_array(a, &e->ind, n) ||
        !factor_detail::resize_array(a, &e->val, n)) {
      mem_free_null(a, &e->ind);
      mem_free_null(a, &e->val);
      e->capacity = 0;
      return 1001;
    }
  }
  e->capacity = static_cast<S>(n);
  return 0;
}

// Room for one more record of `extra` entries: 0, growing when needed, or 1
// (refactorise) when the limit is reached or memory cannot be had; a failed
// growth lowers the limit to the old capacity.
template <class C>
int FactorEngine<C>::eta_reserve(vrnallocator* a, File* e, int64_t extra) {
  const int64_t used = e->count > 0 ? static_cast<int64_t>(e->starts[e->count]) : 0;
  const int64_t need = used + extra;
  const int64_t cap = e->capacity;
  if (need < cap) return 0;
  const int64_t limit = e->limit;
  if (limit < need) return 1;
  int64_t proposal = cap;
  if (e->count > 4) {
    double g = 1.2 * static_cast<double>(need);
    if (e->default_interval == 0) {
      g = g / static_cast<double>(e->count + 1) * static_cast<double>(e->max_updates);
    } else if (e->count < 100) {
      g = g / static_cast<double>(e->count + 1) * 100.0;
    }
    // A proposal beyond the limit is cut to it below; keep the conversion defined.
    const int64_t gi = g >= static_cast<double>(limit) ? limit : static_cast<int64_t>(g);
    proposal = gi > need ? gi : need;
  }
  if (proposal <= need) proposal = need + extra + 1;
  if (proposal < 1) {
    mem_free_null(a, &e->ind);
    mem_free_null(a, &e->val);
    e->capacity = 0;
    e->count = 0;
    return 0;
  }
  if (proposal == cap) return 0;
  if (proposal > limit) proposal = limit;
  if (cap == 0) {
    mem_free_null(a, &e->ind);
    mem_free_null(a, &e->val);
    e->count = 0;
    if (!factor_detail::resize_array(a, &e->ind, proposal) ||
        !factor_detail::resize_array(a, &e->val, proposal)) {
      mem_free_null(a, &e->ind);
      mem_free_null(a, &e->val);
      e->capacity = 0;
      e->limit = static_cast<S>(cap);
      return 1;
    }
  } else if (!factor_detail::resize_array(a, &e->ind, proposal) ||
             !factor_detail::resize_array(a, &e->val, proposal)) {
    e->limit = static_cast<S>(cap);
    return 1;
  }
  e->capacity = static_cast<S>(proposal);
  return 0;
}

template <class C>
void FactorEngine<C>::eta_append(File* e, int32_t p, const FactorSpike<V>& spike,
                                 detclock* clock, double pivot) {
  const int32_t n = spike.length;
  const int32_t cnt = e->count;
  const S s = cnt > 0 ? e->starts[cnt] : 0;
  e->last_length = n;
  if (n == 1 && spike.ind[0] == p && spike.val[0] == pivot) {
    // The identity update: written for the view, never counted.
    e->ind[s] = p;
    e->val[s] = 1.0;
    e->last_appended = 0;
    return;
  }
  e->last_appended = 1;
  const V r = 1.0 / static_cast<V>(pivot);
  uint64_t work = 5 * static_cast<uint64_t>(n);
  if (cnt == 0) {
    for (int32_t i = 0; i < e->dimension; ++i) e->first_update[i] = kEtaUntouched;
    work += static_cast<uint64_t>(e->dimension);
    e->starts[0] = 0;
  }
  for (int32_t q = 0; q < n; ++q) {
    const int32_t st = spike.ind[q];
    e->ind[s + q] = st;
    e->val[s + q] = spike.val[q] * r;
    if (e->first_update[st] > cnt) e->first_update[st] = cnt;
  }
  e->positions[cnt] = p;
  e->count = cnt + 1;
  e->starts[cnt + 1] = static_cast<S>(s + n);
  ticks_charge(clock, work);
}

template <class C>
void FactorEngine<C>::eta_last_view(const File* e, FactorSpike<V>* out) {
  const int32_t k = e->count - e->last_appended;
  const S s = k > 0 ? e->starts[k] : 0;
  out->length = e->last_length;
  out->ind = e->ind + s;
  out->val = e->val + s;
}

template <class C>
void FactorEngine<C>::eta_apply(const File* e, V* x, detclock* clock) {
  const int32_t cnt = e->count;
  for (int32_t k = 0; k < cnt; ++k) {
    V sum = 0.0;
    for (S t = e->starts[k]; t < e->starts[k + 1]; ++t) sum += e->val[t] * x[e->ind[t]];
    x[e->positions[k]] = sum;
  }
  ticks_charge(clock, static_cast<uint64_t>(3 * eta_entries(e) + 4 * cnt));
}

// Forward pass on a listed vector: starts at the first record that touches
// a listed position (when the list is shorter than twice the entries);
// positions that become nonzero are marked and listed. Returns the entries
// visited plus one per record applied (counted form).
template <class C>
int64_t FactorEngine<C>::eta_apply_pattern(const File* e, V* x, int32_t* marks, int32_t* list,
                                           int32_t* n, detclock* clock, int counted) {
  const int32_t cnt = e->count;
  if (cnt == 0) return 0;
  const int64_t entries = eta_entries(e);
  int32_t first = 0;
  int64_t scanned = 0;
  if (static_cast<int64_t>(*n) < 2 * entries) {
    first = kEtaUntouched;
    for (int32_t i = 0; i < *n && first > 0; ++i) {
      ++scanned;
      const int32_t r = e->first_update[list[i]];
      if (r < first) first = r;
    }
  }
  int64_t visited = 0;
  int32_t applied = 0;
  for (int32_t k = first; k < cnt; ++k) {
    V sum = 0.0;
    for (S t = e->starts[k]; t < e->starts[k + 1]; ++t) sum += e->val[t] * x[e->ind[t]];
    const int32_t p = e->positions[k];
    x[p] = sum;
    if (marks[p] == 0 && sum != 0.0) {
      marks[p] = 1;
      list[(*n)++] = p;
    }
    visited += static_cast<int64_t>(e->starts[k + 1] - e->starts[k]) + 1;
    ++applied;
  }
  ticks_charge(clock, static_cast<uint64_t>(2 * scanned + 3 * entries +
                                            (counted ? 4 : 5) * static_cast<int64_t>(applied)));
  return visited;
}

// Two dense vectors through every record in one pass; returns the file's
// entries.
template <class C>
int64_t FactorEngine<C>::eta_apply_pair(const File* e, V* w1, V* w2, detclock* clock) {
  const int32_t cnt = e->count;
  for (int32_t k = 0; k < cnt; ++k) {
    V s1 = 0.0, s2 = 0.0;
    for (S t = e->starts[k]; t < e->starts[k + 1]; ++t) {
      s1 += e->val[t] * w1[e->ind[t]];
      s2 += e->val[t] * w2[e->ind[t]];
    }
    w1[e->positions[k]] = s1;
    w2[e->positions[k]] = s2;
  }
  const int64_t entries = eta_entries(e);
  ticks_charge(clock, static_cast<uint64_t>(4 * entries + 5 * static_cast<int64_t>(cnt)));
  return entries;
}

// Two vectors with a listed pattern. With skip, the pass starts at the first
// record that touches a listed position (when the list is shorter than twice
// the entries) and a position joins the list when either result is nonzero;
// without, every record is applied and only w2's pattern is tracked. Returns
// the entries of the records from the first one applied.
template <class C>
int64_t FactorEngine<C>::eta_apply_pair_listed(const File* e, V* w1, V* w2, int32_t* marks,
                                               int32_t* list, int32_t* n, detclock* clock,
                                               int skip) {
  const int32_t cnt = e->count;
  if (cnt == 0) return 0;
  const int64_t entries = eta_entries(e);
  int32_t first = 0;
  int64_t scanned = 0;
  if (skip != 0 && static_cast<int64_t>(*n) < 2 * entries) {
    first = kEtaUntouched;
    for (int32_t i = 0; i < *n && first > 0; ++i) {
      ++scanned;
      const int32_t r = e->first_update[list[i]];
      if (r < first) first = r;
    }
  }
  int32_t applied = 0;
  for (int32_t k = first; k < cnt; ++k) {
    V s1 = 0.0, s2 = 0.0;
    for (S t = e->starts[k]; t < e->starts[k + 1]; ++t) {
      s1 += e->val[t] * w1[e->ind[t]];
      s2 += e->val[t] * w2[e->ind[t]];
    }
    const int32_t p = e->positions[k];
    w1[p] = s1;
    w2[p] = s2;
    if (marks[p] == 0 && (s2 != 0.0 || (skip != 0 && s1 != 0.0))) {
      marks[p] = 1;
      list[(*n)++] = p;
    }
    ++applied;
  }
  const int64_t used = first < cnt ? entries - static_cast<int64_t>(e->starts[first]) : 0;
  ticks_charge(clock, static_cast<uint64_t>(4 * entries + 6 * static_cast<int64_t>(applied) +
                                            2 * scanned));
  return skip != 0 ? used : entries;
}

// Transposed pass, newest record first, from the last record whose position
// holds a nonzero (a NaN counts). Returns the entries of the records applied.
template <class C>
int64_t FactorEngine<C>::eta_apply_transposed(const File* e, V* x, detclock* clock, int) {
  const int32_t cnt = e->count;
  int32_t i0 = cnt - 1;
  while (i0 >= 0 && x[e->positions[i0]] == 0.0) --i0;
  int64_t applied = 0;
  for (int32_t k = i0; k >= 0; --k) {
    const int32_t p = e->positions[k];
    const V c = x[p];
    if (c == 0.0) continue;
    x[p] = 0.0;
    for (S t = e->starts[k]; t < e->starts[k + 1]; ++t) x[e->ind[t]] += e->val[t] * c;
    applied += static_cast<int64_t>(e->starts[k + 1] - e->starts[k]);
  }
  const int64_t units = 3 * eta_entries(e) + 3 * (static_cast<int64_t>(i0) + 1) +
                        (static_cast<int64_t>(cnt) - 1 - i0) - 1;
  ticks_charge(clock, static_cast<uint64_t>(units < 0 ? 0 : units));
  return applied;
}

// Transposed pass on a listed vector: every record, newest first; every
// entry position of an applied record that is not marked is marked and listed.
template <class C>
int64_t FactorEngine<C>::eta_apply_transposed_pattern(const File* e, V* x, int32_t* marks,
                                                      int32_t* list, int32_t* n,
                                                      detclock* clock, int) {
  const int32_t cnt = e->count;
  int64_t applied = 0;
  for (int32_t k = cnt - 1; k >= 0; --k) {
    const int32_t p = e->positions[k];
    const V c = x[p];
    if (c == 0.0) continue;
    x[p] = 0.0;
    for (S t = e->starts[k]; t < e->starts[k + 1]; ++t) {
      const int32_t q = e->ind[t];
      x[q] += e->val[t] * c;
      if (marks[q] == 0) {
        marks[q] = 1;
        list[(*n)++] = q;
      }
    }
    applied += static_cast<int64_t>(e->starts[k + 1] - e->starts[k]);
  }
  ticks_charge(clock, static_cast<uint64_t>(4 * eta_entries(e) + 3 * static_cast<int64_t>(cnt)));
  return applied;
}

}  // namespace varno
