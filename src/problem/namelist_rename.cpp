// Rewriting names in a store: replacing names that begin with a character a
// file format reserves, and exchanging two names.
#include <string.h>

#include "problem/defnames.h"
#include "problem/namelist.h"
#include "problem/names_internal.h"
#include "runtime/mem.h"

int names_rename_by_first_char(vrnnames* s, int ch, const vrnnames* other, vrnenv* env) {
  if (s == nullptr) return 0;
  const int32_t n = s->count;
  int64_t base = -1;
  bool first = true;
  for (int32_t e = 0; e < n; ++e) {
    const char* name = s->names[e];
    if (name == nullptr || static_cast<unsigned char>(name[0]) != static_cast<unsigned>(ch) ||
        ch == '\0') {
      continue;
    }
    if (first) {
      // The new numbers pass every default-form name of both stores, so a
      // renamed entry never collides with a name that is already there.
      first = false;
      int32_t mine = -1;
      int32_t theirs = -1;
      int st = names_default_start(n, 2 * static_cast<int64_t>(n), s->letter, s->names, &mine,
                                   nullptr, names_env_clock(env));
      if (st == 0 && other != nullptr) {
        st = names_default_start(other->count, other->count + static_cast<int64_t>(n), s->letter,
                                 other->names, &theirs, nullptr, names_env_clock(env));
      }
      if (st != 0) return st;
      base = mine > theirs ? mine : theirs;
      if (base < -1) base = -1;
    }
    char fresh[kDefaultNameMax];
    names_default_format(fresh, s->letter, e + base + 1);
    const char* text[] = {fresh};
    const int idx[] = {e};
    if (const int st = names_change(env, s, 1, idx, text); st != 0) return st;
  }
  return 0;
}

int names_swap(vrnenv* env, vrnnames* s, int i, int j) {
  if (s == nullptr) return 1004;
  if (i < 0 || j < 0 || i >= s->count || j >= s->count) return 1200;
  if (i == j) return 0;
  const int32_t n = s->count;
  const int64_t text = names_text_bytes(s);
  const int64_t size = text > s->used ? text : s->used;
  vrnallocator* alloc = names_alloc(env);
  char** ptrs = static_cast<char**>(mem_malloc(alloc, sizeof(char*) * static_cast<size_t>(n)));
  char* buf = ptrs != nullptr ? static_cast<char*>(mem_malloc(alloc, static_cast<size_t>(size > 0 ? size : 1)))
                              : nullptr;
  if (buf == nullptr) {
    mem_free_null(alloc, &ptrs);
    return 1001;
  }
  int64_t at = 0;
  for (int32_t k = 0; k < n; ++k) {
    const char* name = s->names[k == i ? j : (k == j ? i : k)];
    if (name == nullptr) {
      ptrs[k] = nullptr;
      continue;
    }
    const size_t len = strlen(name) + 1;
    memcpy(buf + at, name, len);
    ptrs[k] = buf + at;
    at += static_cast<int64_t>(len);
  }
  const int64_t old_used = s->used;
  mem_free_null(alloc, &s->names);
  mem_free_null(alloc, &s->buffer);
  s->names = ptrs;
  s->buffer = buf;
  s->ptr_capacity = n;
  s->capacity = size > 0 ? size : 1;
  s->used = at;
  s->reclaimable = old_used > at ? old_used - at : 0;
  s->compact = s->reclaimable == 0;
  if (s->hash == nullptr) return 0;
  hash_free(alloc, &s->hash);
  return names_ensure_hash(env, s);
}
