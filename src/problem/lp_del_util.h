// Shifting and compacting the per-row and per-column arrays of a problem
// when rows or columns are deleted. Absent (NULL) arrays are skipped, so a
// caller can pass every optional array of the model data unconditionally.
#pragma once

#include <stdint.h>
#include <string.h>

#include "problem/lp.h"

// Entries first+k .. n-1 move down by k (the entries first .. first+k-1 are
// deleted).
template <class T>
inline void del_shift(T* a, int32_t n, int32_t first, int32_t k) {
  if (a == nullptr || first + k >= n) return;
  memmove(a + first, a + first + k, sizeof(T) * static_cast<size_t>(n - first - k));
}

// Entry i moves to map[i] when that is not negative; map is increasing over
// the kept entries, so a forward pass never overwrites an entry still needed.
template <class T>
inline void del_compact(T* a, int32_t n, const int32_t* map) {
  if (a == nullptr) return;
  for (int32_t i = 0; i < n; ++i) {
    if (map[i] >= 0) a[map[i]] = a[i];
  }
}

// New index of an old one under a range deletion; -1 inside the range.
inline int32_t del_range_index(int32_t i, int32_t first, int32_t last) {
  if (i < first) return i;
  return i > last ? i - (last - first + 1) : -1;
}

// Dual norms are a list of (index, value): an index >= 0 is a column, a
// negative one the one's complement of a row. Entries of the kind selected
// by rows are mapped through map_index (-1 removes the entry); the others
// stay. The list keeps its order.
template <class Map>
inline void del_dnorms(vrnstart* s, bool rows, Map map_index) {
  if (s == nullptr || s->dnorm == nullptr || s->dnorm_head == nullptr) return;
  int32_t kept = 0;
  for (int32_t p = 0; p < s->ndnorm; ++p) {
    int32_t idx = s->dnorm_head[p];
    if (rows == (idx < 0)) {
      const int32_t mapped = map_index(rows ? ~idx : idx);
      if (mapped < 0) continue;
      idx = rows ? ~mapped : mapped;
    }
    s->dnorm_head[kept] = idx;
    s->dnorm[kept] = s->dnorm[p];
    ++kept;
  }
  s->ndnorm = kept;
}

// Whether every structural column of d is empty (true without columns).
inline bool del_all_columns_empty(const vrnlpdata* d) {
  for (int32_t j = 0; j < d->cols; ++j) {
    if (d->matcnt[j] != 0) return false;
  }
  return true;
}

// Deletes the marked names of a store kept in step with n objects (a
// store holding more is cut to n first, so map is never read past n).
void del_names_marked(vrnenv* env, vrnnames* store, int32_t n, int32_t* map);

// Scaling is dropped once nothing is left to scale.
void del_drop_scaling_if_empty(vrnenv* env, vrnlp* lp);
