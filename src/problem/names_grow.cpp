// Room in a name store: growth of the buffer and the pointer array by the
// store's policy, rebasing after the buffer moved, and compaction, which
// gives back the bytes of deleted and shortened names.
#include <string.h>

#include "problem/names_internal.h"
#include "runtime/mem.h"

namespace {

// Fixed steps keep many small additions from reallocating each time;
// proportional growth keeps the total copying linear for large stores.
int64_t grown_size(const vrnnames* s, int64_t need, int64_t step, int64_t cap) {
  double want;
  if (s->growth_mode == 1) {
    want = static_cast<double>(need) + static_cast<double>(step);
  } else {
    want = static_cast<double>(need) * 1.2 + 100.0;
  }
  if (want >= static_cast<double>(cap)) return cap;
  int64_t size = static_cast<int64_t>(want);
  if (s->growth_mode == 1 && step <= cap - need) size = need + step;
  return size < need ? need : size;
}

// Pointers and keys follow the text to its new block. Only the numeric value
// of the old address is used: the old block may be gone.
void rebase(vrnnames* s, uintptr_t old_base) {
  for (int32_t i = 0; i < s->count; ++i) {
    if (s->names[i] == nullptr) continue;
    s->names[i] = s->buffer + (reinterpret_cast<uintptr_t>(s->names[i]) - old_base);
    if (s->hash != nullptr) hash_set_key(s->hash, s->names[i], i);
  }
}

}  // namespace

int64_t names_text_bytes(const vrnnames* s) {
  int64_t total = 0;
  for (int32_t i = 0; i < s->count; ++i) {
    if (s->names[i] != nullptr) total += static_cast<int64_t>(strlen(s->names[i])) + 1;
  }
  return total;
}

int names_text_in_order(const vrnnames* s) {
  const char* end = s->buffer;
  for (int32_t i = 0; i < s->count; ++i) {
    const char* name = s->names[i];
    if (name == nullptr) continue;
    if (name < end || name >= s->buffer + s->used) return 0;
    end = name + strlen(name) + 1;
  }
  return 1;
}

int names_grow_buffer(vrnenv* env, vrnnames* s, int64_t new_end) {
  if (new_end > kNamesMaxBytes) return 1012;
  if (new_end <= s->capacity) return 0;
  if (s->capacity >= kNamesMaxBytes) return 1012;
  const int64_t size = grown_size(s, new_end, s->byte_step, kNamesMaxBytes);
  const uintptr_t old_base = reinterpret_cast<uintptr_t>(s->buffer);
  void* grown = mem_realloc(names_alloc(env), s->buffer, static_cast<size_t>(size));
  if (grown == nullptr) return 1001;
  s->buffer = static_cast<char*>(grown);
  s->capacity = size;
  rebase(s, old_base);
  return 0;
}

int names_grow_pointers(vrnenv* env, vrnnames* s, int64_t need) {
  if (need > kNamesMaxCount) return 1012;
  if (need <= s->ptr_capacity) return 0;
  const int64_t slots = grown_size(s, need, s->name_step, kNamesMaxCount);
  void* grown = mem_realloc(names_alloc(env), s->names, sizeof(char*) * static_cast<size_t>(slots));
  if (grown == nullptr) return 1001;
  s->names = static_cast<char**>(grown);
  s->ptr_capacity = static_cast<int32_t>(slots);
  return 0;
}

int names_compact(vrnenv* env, vrnnames* s) {
  if (names_text_in_order(s)) {
    int64_t at = 0;
    for (int32_t i = 0; i < s->count; ++i) {
      char* name = s->names[i];
      if (name == nullptr) continue;
      const size_t len = strlen(name) + 1;
      if (name != s->buffer + at) {
        memmove(s->buffer + at, name, len);
        s->names[i] = s->buffer + at;
        if (s->hash != nullptr) hash_set_key(s->hash, s->names[i], i);
      }
      at += static_cast<int64_t>(len);
    }
    s->used = at;
  } else {
    // Foreign arrays may hold names in any order, even share text: copying
    // in place could overwrite a name before it is moved.
    const int64_t total = names_text_bytes(s);
    const int64_t size = total > s->capacity ? total : s->capacity;
    vrnallocator* alloc = names_alloc(env);
    char* fresh = static_cast<char*>(mem_malloc(alloc, static_cast<size_t>(size > 0 ? size : 1)));
    if (fresh == nullptr) return 1001;
    int64_t at = 0;
    for (int32_t i = 0; i < s->count; ++i) {
      if (s->names[i] == nullptr) continue;
      const size_t len = strlen(s->names[i]) + 1;
      memcpy(fresh + at, s->names[i], len);
      s->names[i] = fresh + at;
      if (s->hash != nullptr) hash_set_key(s->hash, s->names[i], i);
      at += static_cast<int64_t>(len);
    }
    mem_free_null(alloc, &s->buffer);
    s->buffer = fresh;
    s->capacity = size;
    s->used = at;
  }
  s->compact = 1;
  s->reclaimable = 0;
  return 0;
}

int names_reserve(vrnenv* env, vrnnames* s, int64_t names, int64_t bytes) {
  if (s == nullptr) return 1004;
  if (names_mostly_garbage(s)) {
    if (const int st = names_compact(env, s); st != 0) return st;
  }
  const int64_t need = bytes > s->used ? bytes : s->used;
  if (const int st = names_grow_buffer(env, s, need); st != 0) return st;
  return names_grow_pointers(env, s, names > s->count ? names : s->count);
}
