// Deleting names: the pointer array closes up and later names take lower
// indices (their hash ids move with them); the text stays where it is and
// counts as reclaimable until a compaction.
#include <string.h>

#include "problem/names_internal.h"

namespace {

int64_t drop(vrnnames* s, int32_t i) {
  if (s->hash != nullptr) hash_remove(s->hash, i);
  return s->names[i] != nullptr ? static_cast<int64_t>(strlen(s->names[i])) + 1 : 0;
}

void move_down(vrnenv* env, vrnnames* s, int32_t from, int32_t to) {
  s->names[to] = s->names[from];
  // Moving to a lower id needs no growth, so this cannot fail.
  if (s->hash != nullptr && s->names[to] != nullptr) hash_move_id(names_alloc(env), s->hash, from, to);
}

}  // namespace

void names_delete_range(vrnenv* env, vrnnames* s, int64_t first, int64_t last) {
  if (s == nullptr || first < 0 || first > last || last >= s->count) return;
  const int32_t lo = static_cast<int32_t>(first);
  const int32_t hi = static_cast<int32_t>(last);
  for (int32_t i = lo; i <= hi; ++i) s->reclaimable += drop(s, i);
  const int32_t gone = hi - lo + 1;
  for (int32_t i = hi + 1; i < s->count; ++i) move_down(env, s, i, i - gone);
  s->count -= gone;
  s->compact = 0;
}

void names_delete_one(vrnenv* env, vrnnames* s, int64_t index) {
  names_delete_range(env, s, index, index);
}

int64_t names_delete_marked(vrnenv* env, vrnnames* s, int* marks) {
  if (s == nullptr || marks == nullptr) return 0;
  int64_t reclaimed = 0;
  int32_t kept = 0;
  for (int32_t i = 0; i < s->count; ++i) {
    if (marks[i] < 0) {
      reclaimed += drop(s, i);
      marks[i] = -1;
    } else {
      if (kept != i) move_down(env, s, i, kept);
      marks[i] = kept++;
    }
  }
  if (kept != s->count) {
    s->count = kept;
    s->compact = 0;
    s->reclaimable += reclaimed;
  }
  return reclaimed;
}
