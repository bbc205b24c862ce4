// Count lists of rows and columns by nonzero count, and the pivot-candidate
// sets built on them, shared unchanged by every copy of the engine.
#include <string.h>

#include "factor/factor_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace varno {

namespace {

// A node outside every list has no back link and is no list's head.
bool in_list(const CountLists& l, int32_t list, int32_t i) {
  const vrncountnode* n = &l.nodes[i];
  return n->prev != nullptr || l.heads[list] == n;
}

CountLists lists_of(const vrncandset* s) { return CountLists{s->heads, s->nodes, s->maxcount}; }

}  // namespace

void factor_countlist_build(const CountLists& l, int32_t n, const int32_t* counts,
                            const int32_t* done, detclock* clock) {
  const int32_t nheads = l.maxcount + 2;
  for (int32_t c = 0; c < nheads; ++c) l.heads[c] = nullptr;
  int64_t linked = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (done != nullptr && done[i] != 0) continue;
    countlist_push(l, counts[i], i, i);
    ++linked;
  }
  ticks_charge(clock, static_cast<uint64_t>(nheads + 7 * linked + 2 * (l.maxcount + 1)));
}

void factor_countlist_link(const CountLists& l, int32_t i, int32_t count) {
  if (l.nodes[i].tag < 0) return;
  countlist_push(l, count, i, i);
}

void factor_countlist_relink(const CountLists& l, int32_t i, int32_t count, int kind) {
  if (l.nodes[i].tag < 0) {
    if (count != 1 && kind != 'r') return;
    countlist_unlink(l, countlist_park_index(l), i);
  }
  countlist_push(l, count, i, i);
}

void factor_countlist_park(const CountLists& l, int32_t i, int32_t count) {
  countlist_unlink(l, count, i);
  countlist_push(l, countlist_park_index(l), i, ~i);
}

void factor_countlist_insert_range(const CountLists& l, int32_t first, int32_t end,
                                   const int32_t* counts, const int32_t* list, detclock* clock) {
  for (int32_t t = first; t < end; ++t) factor_countlist_link(l, list[t], counts[list[t]]);
  if (end > first) ticks_charge(clock, 5 * static_cast<uint64_t>(end - first));
}

void factor_countlist_reinsert_range(const CountLists& l, int32_t first, int32_t end,
                                     const int32_t* counts, const int32_t* list, int kind,
                                     detclock* clock) {
  for (int32_t t = first; t < end; ++t) {
    factor_countlist_relink(l, list[t], counts[list[t]], kind);
  }
  if (end > first) ticks_charge(clock, 5 * static_cast<uint64_t>(end - first));
}

void factor_countlist_remove_range(const CountLists& l, int32_t first, int32_t end,
                                   const int32_t* counts, const int32_t* list, detclock* clock) {
  for (int32_t t = first; t < end; ++t) {
    const int32_t i = list[t];
    if (l.nodes[i].tag >= 0) countlist_unlink(l, counts[i], i);
  }
  if (end > first) ticks_charge(clock, 3 * static_cast<uint64_t>(end - first));
}

// ---- candidate sets ----

int factor_cand_create(vrnenv* env, int32_t n, int32_t maxcount, int kind, vrncandset** out) {
  *out = nullptr;
  if (n < 0 || maxcount < 0) return 1001;
  vrncandset* s = static_cast<vrncandset*>(mem_calloc(env->allocator, 1, sizeof(vrncandset)));
  if (s == nullptr) return 1001;
  uint64_t total = 0;
  if (!mem_size_add(&total, 2, sizeof(vrncountnode), static_cast<int64_t>(n),
                    sizeof(vrncountnode*), static_cast<int64_t>(maxcount) + 2) ||
      total > SIZE_MAX) {
    mem_free_null(env->allocator, &s);
    return 1001;
  }
  s->block = mem_malloc(env->allocator, total == 0 ? 1 : static_cast<size_t>(total));
  if (s->block == nullptr) {
    mem_free_null(env->allocator, &s);
    return 1001;
  }
  const uint64_t node_bytes = (static_cast<uint64_t>(n) * sizeof(vrncountnode) + 15) & ~15ull;
  s->nodes = static_cast<vrncountnode*>(s->block);
  s->heads = reinterpret_cast<vrncountnode**>(static_cast<char*>(s->block) + node_bytes);
  s->maxcount = maxcount;
  s->cursor = 1;
  s->kind = kind;
  s->size = n;
  *out = s;
  return 0;
}

void factor_cand_free(vrnenv* env, vrncandset** set) {
  if (set == nullptr || *set == nullptr) return;
  mem_free_null(env->allocator, &(*set)->block);
  mem_free_null(env->allocator, set);
}

void factor_cand_rewind(vrncandset* s) { s->cursor = 1; }

void factor_cand_build(vrncandset* s, int32_t n, int32_t bound, const int32_t* counts,
                       const int32_t* exclude, const int32_t* remove, detclock* clock) {
  const CountLists l = lists_of(s);
  for (int32_t c = 0; c < s->maxcount + 2; ++c) s->heads[c] = nullptr;
  int64_t linked = 0;
  for (int32_t i = 0; i < n; ++i) {
    vrncountnode* node = &s->nodes[i];
    if (exclude != nullptr && exclude[i] != 0) {
      // Outside every list and counted as removed.
      node->next = node->prev = nullptr;
      node->tag = ~i;
      continue;
    }
    countlist_push(l, counts[i], i, i);
    ++linked;
  }
  uint64_t work = static_cast<uint64_t>(s->maxcount + 2 + 7 * linked) +
                  2 * static_cast<uint64_t>(bound < 0 ? 0 : bound + 1);
  if (remove != nullptr) {
    for (int32_t i = 0; i < n; ++i) {
      if (remove[i] != 0 && s->nodes[i].tag >= 0) factor_cand_remove(s, i, counts[i]);
    }
    work += 3 * static_cast<uint64_t>(n);
  }
  ticks_charge(clock, work);
}

void factor_cand_insert(vrncandset* s, int32_t line, int32_t count) {
  const CountLists l = lists_of(s);
  vrncountnode* node = &s->nodes[line];
  if (node->tag < 0) {
    const int32_t park = countlist_park_index(l);
    if (s->heads[park] == nullptr) return;
    if (count != 1 && s->kind != 'r') return;
    if (!in_list(l, park, line)) return;
    countlist_unlink(l, park, line);
  }
  countlist_push(l, count, line, line);
}

void factor_cand_insert_list(vrncandset* s, int32_t n, const int32_t* lines,
                             const int32_t* counts, const int32_t* skip, detclock* clock) {
  uint64_t work = 0;
  for (int32_t t = 0; t < n; ++t) {
    const int32_t line = lines[t];
    if (skip != nullptr) {
      work += 2;
      if (skip[line] != 0) continue;
      work += 5;
    } else {
      work += 7;
    }
    factor_cand_insert(s, line, counts[line]);
  }
  ticks_charge(clock, work);
}

void factor_cand_move(vrncandset* s, int32_t line, int32_t old_count, int32_t new_count) {
  if (old_count == new_count) return;
  const CountLists l = lists_of(s);
  if (s->nodes[line].tag < 0) {
    const int32_t park = countlist_park_index(l);
    if (in_list(l, park, line)) countlist_unlink(l, park, line);
  } else {
    countlist_unlink(l, old_count, line);
  }
  countlist_push(l, new_count, line, line);
}

void factor_cand_remove_list(vrncandset* s, int32_t n, const int32_t* lines,
                             const int32_t* counts, detclock* clock) {
  const CountLists l = lists_of(s);
  for (int32_t t = 0; t < n; ++t) {
    const int32_t line = lines[t];
    if (s->nodes[line].tag >= 0) countlist_unlink(l, counts[line], line);
  }
  ticks_charge(clock, 3 * static_cast<uint64_t>(n < 0 ? 0 : n));
}

void factor_cand_remove(vrncandset* s, int32_t line, int32_t count) {
  const CountLists l = lists_of(s);
  countlist_unlink(l, count, line);
  countlist_push(l, countlist_park_index(l), line, ~line);
}

void factor_cand_restore_removed(vrncandset* s, const int32_t* mask, const int32_t* counts,
                                 detclock* clock) {
  const CountLists l = lists_of(s);
  const int32_t park = countlist_park_index(l);
  vrncountnode* n = s->heads[park];
  s->heads[park] = nullptr;
  uint64_t work = 0;
  while (n != nullptr) {
    vrncountnode* next = n->next;
    const int32_t line = ~n->tag;
    n->next = n->prev = nullptr;
    if (mask == nullptr || mask[line] == 0) countlist_push(l, counts[line], line, line);
    work += 2;
    n = next;
  }
  ticks_charge(clock, work);
}

int32_t factor_cand_first(vrncandset* s, double* weight, detclock* clock) {
  int32_t c = s->cursor;
  const int32_t start = c;
  while (c <= s->maxcount && s->heads[c] == nullptr) ++c;
  ticks_charge(clock, static_cast<uint64_t>(c - start));
  if (c > s->maxcount) {
    s->cursor = s->maxcount + 1;
    *weight = 0.0;
    return -1;
  }
  s->cursor = c;
  const int32_t tag = s->heads[c]->tag;
  *weight = tag < 0 ? 0.0 : 1.0 / c;
  return tag;
}

int32_t factor_cand_next(vrncandset* s, double* weight, detclock* clock) {
  int32_t c = s->cursor;
  const int32_t start = c;
  while (c <= s->maxcount && s->heads[c] == nullptr) ++c;
  if (c <= s->maxcount && s->heads[c]->next != nullptr) {
    ticks_charge(clock, static_cast<uint64_t>(c - start));
    *weight = 1.0 / c;
    return s->heads[c]->next->tag;
  }
  ++c;
  while (c <= s->maxcount && s->heads[c] == nullptr) ++c;
  ticks_charge(clock, static_cast<uint64_t>(c - start));
  if (c > s->maxcount) {
    *weight = 0.0;
    return -1;
  }
  *weight = 1.0 / c;
  return s->heads[c]->tag;
}

}  // namespace varno
