// Repeated names: warnings after a model is read, and a copy with unique
// names for the file formats that cannot hold two equal names.
#include <stdio.h>
#include <string.h>

#include "problem/defnames.h"
#include "problem/namelist.h"
#include "problem/names_internal.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "varno.h"

namespace {

constexpr int kRepeatsPrinted = 5;

// Calls on_repeat(name) once for every name that repeats an earlier one (by
// the hash index: every name whose lookup finds another index; by the sorted
// permutation: every equal neighbour). NULL names are skipped here.
template <class F>
int64_t each_repeat(const vrnnames* s, const int* perm, F&& on_repeat) {
  int64_t count = 0;
  if (s->hash != nullptr) {
    for (int32_t j = 0; j < s->count; ++j) {
      if (s->names[j] != nullptr && names_find(s, s->names[j]) != j) {
        ++count;
        on_repeat(s->names[j]);
      }
    }
    return count;
  }
  for (int32_t k = 1; k < s->count; ++k) {
    const char* a = s->names[perm[k - 1]];
    const char* b = s->names[perm[k]];
    if (a != nullptr && b != nullptr && strcmp(a, b) == 0) {
      ++count;
      on_repeat(b);
    }
  }
  return count;
}

// The sorted permutation, needed only without a hash index. 0 or 1001.
int sorted_perm(vrnenv* env, const vrnnames* s, int** perm) {
  *perm = nullptr;
  if (s->hash != nullptr) return 0;
  *perm = static_cast<int*>(
      mem_malloc(names_alloc(env), sizeof(int) * static_cast<size_t>(s->count > 0 ? s->count : 1)));
  if (*perm == nullptr) return 1001;
  names_sort_index(s, *perm);
  return 0;
}

}  // namespace

int names_warn_repeats(const vrnnames* s, const char* label, const vrnnames* other, vrnenv* env,
                       int* found) {
  if (found != nullptr) *found = 0;
  if (s == nullptr || s->count == 0) return 0;
  int* perm = nullptr;
  if (const int st = sorted_perm(env, s, &perm); st != 0) return st;
  int64_t printed = 0;
  auto report = [&](const char* name) {
    if (label != nullptr && printed < kRepeatsPrinted) {
      chan_printf(env, env->chan_warning, "%s '%s' repeats.\n", label, name);
      ++printed;
    }
  };
  int64_t count = each_repeat(s, perm, report);
  if (other != nullptr) {
    for (int32_t i = 0; i < other->count; ++i) {
      const char* name = other->names[i];
      if (name == nullptr) continue;
      const int at = perm != nullptr ? names_find_sorted(s, perm, name) : names_find(s, name);
      if (at >= 0) {
        ++count;
        report(name);
      }
    }
  }
  if (label != nullptr && count > kRepeatsPrinted) {
    const unsigned char first = static_cast<unsigned char>(label[0]);
    const int lower = first < 128 ? VRNtolowerlookup[first] : first;
    chan_printf(env, env->chan_warning, "%lld repeated %c%s warnings not printed.\n",
                static_cast<long long>(count - kRepeatsPrinted), lower,
                label[0] != '\0' ? label + 1 : label);
  }
  if (found != nullptr) *found = count > 0;
  mem_free_null(names_alloc(env), &perm);
  return 0;
}

int names_make_unique(vrnnames* s, vrnnames** out, vrnenv* env) {
  *out = nullptr;
  if (s == nullptr) return 1004;
  int* perm = nullptr;
  if (const int st = sorted_perm(env, s, &perm); st != 0) return st;
  int64_t repeats = each_repeat(s, perm, [](const char*) {});
  for (int32_t j = 0; j < s->count; ++j) repeats += s->names[j] == nullptr;
  vrnallocator* alloc = names_alloc(env);
  mem_free_null(alloc, &perm);
  if (repeats == 0) {
    *out = s;
    return 0;
  }
  // '#', up to ten digits and a terminator fit in the 14 (16 for "obj")
  // bytes added per name.
  const int64_t per_name = s->letter == 'o' ? 16 : 14;
  const int64_t text = names_text_bytes(s);
  const int64_t base = text > s->used ? text : s->used;
  uint64_t ptr_bytes = 0;
  uint64_t size = 0;
  const int32_t n = s->count;
  if (!mem_size_add(&ptr_bytes, 1, sizeof(char*), n > 0 ? n : 1) ||
      !mem_size_add(&size, 2, 1, base, per_name, n)) {
    return 1001;
  }
  char** ptrs = static_cast<char**>(mem_malloc(alloc, ptr_bytes));
  char* buf = ptrs != nullptr ? static_cast<char*>(mem_malloc(alloc, size)) : nullptr;
  if (buf == nullptr) {
    mem_free_null(alloc, &ptrs);
    return 1001;
  }
  char prefix[4];
  names_default_prefix(s->letter, prefix);
  int64_t at = 0;
  for (int32_t j = 0; j < n; ++j) {
    const char* stem = s->names[j] != nullptr ? s->names[j] : prefix;
    const size_t len = strlen(stem);
    ptrs[j] = buf + at;
    memcpy(buf + at, stem, len);
    at += static_cast<int64_t>(len);
    at += snprintf(buf + at, static_cast<size_t>(size) - static_cast<size_t>(at), "#%d", j) + 1;
  }
  int st = 0;
  vrnnames* u = names_create_from_arrays(env, &ptrs, &buf, n > 0 ? n : 1, n,
                                         static_cast<int64_t>(size), at, s->letter, &st);
  if (u == nullptr) {
    mem_free_null(alloc, &ptrs);
    mem_free_null(alloc, &buf);
    return st;
  }
  *out = u;
  return 0;
}
