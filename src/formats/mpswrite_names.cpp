// Names of one class as the MPS writer puts them into the file: stored names
// made fit to be read back, or default names.
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "formats/mpswrite_blocks.h"

#include "formats/mpswrite_names.h"
#include "problem/defnames.h"
#include "problem/namelist.h"
#include "problem/names.h"
#include "runtime/env.h"
#include "runtime/mem.h"

// A '$' at the start of a name ends a record or drops a bound line.
bool mpsnames_readable(const char* name) {
  if (name == nullptr || name[0] == '\0' || name[0] == '$') return false;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
  for (; *p != 0; ++p) {
    if (*p <= 0x20 || *p == 0x7F) return false;
  }
  return p - reinterpret_cast<const unsigned char*>(name) <= 255;
}

void mpsnames_free(vrnenv* env, mpsnames* n) {
  mem_free_null(env->allocator, &n->own_ptrs);
  mem_free_null(env->allocator, &n->own_text);
  names_free(env, &n->unique);
  n->names = nullptr;
}

int mpsnames_mend_all(vrnenv* env, char* const* names, int64_t count, const char* stem_default,
                      mpsnames* out) {
  uint64_t bytes = 0;
  for (int64_t j = 0; j < count; ++j) {
    const char* stem = mpsnames_readable(names[j]) ? names[j] : stem_default;
    bytes += strlen(stem) + 23;  // '#', up to 20 digits, terminator, spare
  }
  vrnallocator* a = env->allocator;
  out->own_ptrs = static_cast<char**>(mem_malloc(a, sizeof(char*) * static_cast<size_t>(count + 1)));
  out->own_text = static_cast<char*>(mem_malloc(a, bytes + 1));
  if (out->own_ptrs == nullptr || out->own_text == nullptr) {
    mpsnames_free(env, out);
    return 1001;
  }
  uint64_t at = 0;
  for (int64_t j = 0; j < count; ++j) {
    const char* stem = mpsnames_readable(names[j]) ? names[j] : stem_default;
    out->own_ptrs[j] = out->own_text + at;
    at += static_cast<uint64_t>(snprintf(out->own_text + at, bytes + 1 - at, "%s#%lld", stem,
                                         static_cast<long long>(j))) + 1;
  }
  out->names = out->own_ptrs;
  return 0;
}

int mpsnames_mend_if_needed(vrnenv* env, char* const* names, int64_t count,
                            const char* stem_default, mpsnames* out, bool* changed) {
  *out = mpsnames{};
  bool mend = false;
  for (int64_t j = 0; j < count && !mend; ++j) mend = !mpsnames_readable(names[j]);
  if (!mend && count > 1) {
    char** sorted = static_cast<char**>(
        mem_malloc(env->allocator, sizeof(char*) * static_cast<size_t>(count)));
    if (sorted == nullptr) return 1001;
    std::copy(names, names + count, sorted);
    std::sort(sorted, sorted + count,
              [](const char* a, const char* b) { return strcmp(a, b) < 0; });
    for (int64_t j = 1; j < count && !mend; ++j) mend = strcmp(sorted[j - 1], sorted[j]) == 0;
    mem_free_null(env->allocator, &sorted);
  }
  if (!mend) {
    out->names = const_cast<char**>(names);
    return 0;
  }
  *changed = true;
  return mpsnames_mend_all(env, names, count, stem_default, out);
}

int mpsnames_from_store(vrnenv* env, vrnnames* store, int64_t count, mpsnames* out,
                        bool* changed) {
  *out = mpsnames{};
  if (store == nullptr || names_count(store) < count || count == 0) return 0;
  char** names = names_array(store);
  bool all_readable = true;
  for (int64_t j = 0; j < count && all_readable; ++j) all_readable = mpsnames_readable(names[j]);
  if (!all_readable) {
    // Mended as repeated names are, with the default prefix for the names
    // the reader could not take: every name of the class carries its index.
    char prefix[4];
    names_default_prefix(store->letter, prefix);
    *changed = true;
    return mpsnames_mend_all(env, names, count, prefix, out);
  }
  vrnnames* unique = nullptr;
  if (int rc = names_make_unique(store, &unique, env)) return rc;
  if (unique != store) {
    out->unique = unique;
    *changed = true;
    out->names = names_array(unique);
  } else {
    out->names = names;
  }
  return 0;
}

int mpsnames_finish(vrnenv* env, mpsnames* n, int64_t count, int letter, const char* kind,
                    int64_t* longest) {
  char digits[24];
  char** made_names = nullptr;
  char* made_text = nullptr;
  int made = 0;
  if (int rc = names_default_for_write(env, n->names, count, letter, kind, digits, &made_names,
                                       &made_text, longest, &made)) {
    return rc;
  }
  if (made) {
    n->own_ptrs = made_names;
    n->own_text = made_text;
    n->names = made_names;
  }
  return 0;
}

namespace {

bool name_less(const char* a, const char* b) { return strcmp(a, b) < 0; }

// Every name of n becomes name#<letter><index>.
int mend_with_letter(vrnenv* env, mpsnames* n, int64_t count, int letter) {
  uint64_t bytes = 0;
  for (int64_t j = 0; j < count; ++j) bytes += strlen(n->names[j]) + 24;
  vrnallocator* a = env->allocator;
  mpsnames out{};
  out.own_ptrs = static_cast<char**>(mem_malloc(a, sizeof(char*) * static_cast<size_t>(count + 1)));
  out.own_text = static_cast<char*>(mem_malloc(a, bytes + 1));
  if (out.own_ptrs == nullptr || out.own_text == nullptr) {
    mpsnames_free(env, &out);
    return 1001;
  }
  uint64_t at = 0;
  for (int64_t j = 0; j < count; ++j) {
    out.own_ptrs[j] = out.own_text + at;
    at += static_cast<uint64_t>(snprintf(out.own_text + at, bytes + 1 - at, "%s#%c%lld",
                                         n->names[j], letter, static_cast<long long>(j))) + 1;
  }
  out.names = out.own_ptrs;
  mpsnames_free(env, n);
  *n = out;
  return 0;
}

}  // namespace

int mpsnames_separate(vrnenv* env, mpsnames* const* classes, const int64_t* counts,
                      const int* letters, int n, bool* changed, int64_t* longest) {
  int64_t total = 0;
  for (int k = 0; k < n; ++k) total += counts[k];
  char** seen = static_cast<char**>(
      mem_malloc(env->allocator, sizeof(char*) * static_cast<size_t>(total + 1)));
  if (seen == nullptr) return 1001;
  int64_t nseen = 0;
  int rc = 0;
  for (int k = 0; k < n && rc == 0; ++k) {
    mpsnames* c = classes[k];
    std::sort(seen, seen + nseen, name_less);
    // A mended name can meet a stored name of that form: mend again.
    for (int round = 0; round < 4 && nseen > 0; ++round) {
      bool meets = false;
      for (int64_t j = 0; j < counts[k] && !meets; ++j) {
        meets = std::binary_search(seen, seen + nseen, c->names[j], name_less);
      }
      if (!meets) break;
      rc = mend_with_letter(env, c, counts[k], letters[k]);
      if (rc != 0) break;
      *changed = true;
      const int64_t len = mps_longest_name(c->names, counts[k]);
      if (len > *longest) *longest = len;
    }
    for (int64_t j = 0; j < counts[k]; ++j) seen[nseen++] = c->names[j];
  }
  mem_free_null(env->allocator, &seen);
  return rc;
}
