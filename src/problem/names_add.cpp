// Appending names: sizing, the compaction test, growth, and default names for
// entries that come without text.
#include <string.h>

#include "problem/defnames.h"
#include "problem/names_internal.h"
#include "runtime/mem.h"

namespace {

// Room for n more names and need more bytes. Garbage is reclaimed only when
// the text would not fit otherwise and the reclaimable bytes would cover the
// need, or when the buffer is mostly garbage.
int make_room(vrnenv* env, vrnnames* s, int64_t n, int64_t need) {
  if (need > kNamesMaxBytes - s->used) return 1012;
  if (s->used + need > s->capacity && s->compact == 0 &&
      (s->reclaimable > need || names_mostly_garbage(s))) {
    if (const int st = names_compact(env, s); st != 0) return st;
  }
  if (n > kNamesMaxCount - s->count) return 1012;
  if (const int st = names_grow_buffer(env, s, s->used + need); st != 0) return st;
  return names_grow_pointers(env, s, s->count + n);
}

// Copies n names that all have text to the end; room is there already.
int append_text(vrnenv* env, vrnnames* s, int64_t n, const char* const* names, bool advance) {
  int64_t at = s->used;
  int st = 0;
  int64_t added = 0;
  for (; added < n; ++added) {
    const size_t len = strlen(names[added]) + 1;
    char* dst = s->buffer + at;
    memcpy(dst, names[added], len);
    if (s->hash != nullptr) {
      st = hash_insert(names_alloc(env), s->hash, dst, s->count);
      if (st != 0) break;
    }
    s->names[s->count++] = dst;
    at += static_cast<int64_t>(len);
  }
  s->used = at;
  // Explicit names take indices too: a known start moves along with them so
  // that later default numbers keep following the indices.
  if (advance && s->default_start >= 0) {
    const int64_t next = s->default_start + added;
    s->default_start = next <= INT32_MAX ? static_cast<int32_t>(next) : -1;
  }
  return st;
}

// A written name of the default form whose number is too long to count
// (more than 13 digits, as a file may hold) must not keep the store from
// naming the entries that come without a name: the numbering passes over it.
int make_past_long_numbers(vrnenv* env, const vrnnames* s, int64_t n, char*** ptrs, char** text,
                           int64_t* text_size, int32_t* cache) {
  int64_t start = 0;
  int64_t per_name = 0;
  detclock* clock = names_env_clock(env);
  if (int st = names_default_start_past_long(s->count, s->count + n, s->letter, s->names, &start,
                                             &per_name, clock)) {
    return st;
  }
  if (int st = names_default_make_numbered(names_alloc(env), start, n, per_name, ptrs, 0, text,
                                           text_size, s->letter, clock)) {
    return st;
  }
  const int64_t next = start + n;
  *cache = next <= INT32_MAX ? static_cast<int32_t>(next) : -1;
  return 0;
}

int add_defaults(vrnenv* env, vrnnames* s, int64_t n) {
  if (n > kNamesMaxCount - s->count) return 1012;
  char** ptrs = nullptr;
  char* text = nullptr;
  int64_t text_size = 0;
  int32_t cache = s->default_start;
  vrnallocator* alloc = names_alloc(env);
  int st = names_default_make(env, s->count, s->count + n, &ptrs, 0, &text, &text_size, s->letter,
                              s->names, &cache);
  if (st == 1209) st = make_past_long_numbers(env, s, n, &ptrs, &text, &text_size, &cache);
  if (st != 0) return st;
  const int64_t end = n > 0 ? ptrs[n - 1] - text + static_cast<int64_t>(strlen(ptrs[n - 1])) + 1 : 0;
  if (s->count > 0) {
    st = make_room(env, s, n, end);
    if (st == 0) st = append_text(env, s, n, ptrs, false);
    mem_free_null(alloc, &ptrs);
    mem_free_null(alloc, &text);
  } else {
    // An empty store takes the made arrays as its own: no copy.
    if (n < 1) {
      mem_free_null(alloc, &ptrs);
      mem_free_null(alloc, &text);
      return 0;
    }
    mem_free_null(alloc, &s->names);
    mem_free_null(alloc, &s->buffer);
    s->names = ptrs;
    s->buffer = text;
    s->ptr_capacity = static_cast<int32_t>(n);
    s->capacity = text_size;
    s->used = end;
    s->reclaimable = 0;
    s->compact = 1;
    for (int64_t i = 0; i < n; ++i) {
      if (s->hash != nullptr) {
        st = hash_insert(alloc, s->hash, ptrs[i], static_cast<int>(i));
        if (st != 0) break;
      }
      ++s->count;
    }
    if (st != 0) s->used = s->count > 0 ? ptrs[s->count] - text : 0;
  }
  if (st == 0) s->default_start = cache;
  return st;
}

}  // namespace

int names_detach_aliases(vrnenv* env, const vrnnames* s, int64_t m, const char* const* names,
                         const char* const** use, void** copy) {
  *use = names;
  *copy = nullptr;
  const uintptr_t lo = reinterpret_cast<uintptr_t>(s->buffer);
  const uintptr_t hi = lo + static_cast<uintptr_t>(s->capacity);
  bool alias = false;
  int64_t text = 0;
  for (int64_t k = 0; k < m; ++k) {
    if (names[k] == nullptr) continue;
    const uintptr_t p = reinterpret_cast<uintptr_t>(names[k]);
    if (p >= lo && p < hi) alias = true;
    text += static_cast<int64_t>(strlen(names[k])) + 1;
  }
  if (!alias) return 0;
  uint64_t bytes = 0;
  if (!mem_size_add(&bytes, 2, sizeof(char*), m, 1, text)) return 1001;
  void* block = mem_malloc(names_alloc(env), bytes);
  if (block == nullptr) return 1001;
  auto** ptrs = static_cast<const char**>(block);
  char* at = static_cast<char*>(block) + (bytes - static_cast<uint64_t>(((text + 15) / 16) * 16));
  for (int64_t k = 0; k < m; ++k) {
    if (names[k] == nullptr) {
      ptrs[k] = nullptr;
      continue;
    }
    const size_t len = strlen(names[k]) + 1;
    memcpy(at, names[k], len);
    ptrs[k] = at;
    at += len;
  }
  *use = ptrs;
  *copy = block;
  return 0;
}

int names_add(vrnenv* env, vrnnames* s, int64_t n, const char* const* names) {
  if (s == nullptr) return 1004;
  if (n < 0) return 1200;
  if (n == 0) return 0;
  if (names == nullptr) return add_defaults(env, s, n);
  int64_t need = 0;
  bool defaults = false;
  for (int64_t k = 0; k < n; ++k) {
    if (names[k] == nullptr || names[k][0] == '\0') {
      need += kNamesDefaultRoom;
      defaults = true;
    } else {
      need += static_cast<int64_t>(strlen(names[k])) + 1;
    }
  }
  const char* const* use = names;
  void* copy = nullptr;
  int st = names_detach_aliases(env, s, n, names, &use, &copy);
  if (st == 0) st = make_room(env, s, n, need);
  if (st == 0 && !defaults) {
    st = append_text(env, s, n, use, true);
  } else if (st == 0) {
    for (int64_t k = 0; k < n && st == 0; ++k) {
      const bool none = use[k] == nullptr || use[k][0] == '\0';
      st = none ? add_defaults(env, s, 1) : names_add(env, s, 1, &use[k]);
    }
  }
  mem_free_null(names_alloc(env), &copy);
  return st;
}
