// Copies of a store, comparison of two stores, and the hand-over of a
// store's arrays to and from callers that keep names as plain arrays (files,
// the pending additions).
#include <string.h>

#include "problem/names_internal.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

int64_t prefix_text_bytes(const vrnnames* s, int32_t m) {
  int64_t total = 0;
  for (int32_t i = 0; i < m; ++i) {
    if (s->names[i] != nullptr) total += static_cast<int64_t>(strlen(s->names[i])) + 1;
  }
  return total;
}

}  // namespace

vrnnames* names_copy(vrnenv* env, const vrnnames* src, int64_t n, int* status) {
  int st = 0;
  vrnnames* s = nullptr;
  if (src == nullptr) {
    st = 1004;
  } else if (n < -1 || src->used >= kNamesMaxBytes + 1) {
    st = 1012;
  }
  if (st == 0) {
    const int32_t m = (n == -1 || n > src->count) ? src->count : static_cast<int32_t>(n);
    // Text of foreign arrays may be shared between names, so the copy is
    // sized by what it will hold as well as by the source's used bytes.
    const int64_t text = prefix_text_bytes(src, m);
    s = names_create(env, m, text > src->used ? text : src->used, src->letter, 0, &st);
    if (st == 0) {
      int64_t at = 0;
      for (int32_t i = 0; i < m; ++i) {
        if (src->names[i] == nullptr) {
          s->names[i] = nullptr;
          continue;
        }
        const size_t len = strlen(src->names[i]) + 1;
        memcpy(s->buffer + at, src->names[i], len);
        s->names[i] = s->buffer + at;
        at += static_cast<int64_t>(len);
      }
      s->count = m;
      s->used = at;
      s->default_start = src->default_start;
      if (src->hash != nullptr) st = names_ensure_hash(env, s);
      if (st != 0) names_free(env, &s);
    }
  }
  if (status != nullptr) *status = st;
  return s;
}

int names_differ(const vrnnames* a, const vrnnames* b, detclock* clock) {
  if (a == nullptr || b == nullptr) return 0;
  if (a->count != b->count) return 1;
  int result = 0;
  int32_t i = 0;
  for (; i < a->count && result == 0; ++i) {
    const char* x = a->names[i];
    const char* y = b->names[i];
    if (x == nullptr || y == nullptr) {
      result = x != y;
    } else {
      result = strcmp(x, y) != 0;
    }
  }
  if (clock != nullptr) ticks_charge(clock, static_cast<uint64_t>(i));
  return result;
}

vrnnames* names_create_from_arrays(vrnenv* env, char*** names, char** buffer, int ptr_capacity,
                                   int count, int64_t capacity, int64_t used, int letter,
                                   int* status) {
  int st = 0;
  vrnnames* s = nullptr;
  if (names == nullptr || buffer == nullptr) {
    st = 1004;
  } else if (count < 0 || ptr_capacity < count || used < 0 || used > capacity ||
             capacity > kNamesMaxBytes || (count > 0 && *names == nullptr) ||
             (capacity > 0 && *buffer == nullptr)) {
    st = 1012;
  } else {
    s = names_new_record(env, letter, 100, 600, 0, &st);
  }
  if (st == 0) {
    s->names = *names;
    s->buffer = *buffer;
    *names = nullptr;
    *buffer = nullptr;
    s->ptr_capacity = ptr_capacity;
    s->count = count;
    s->capacity = capacity;
    s->used = used;
    s->reclaimable = used;
  }
  if (status != nullptr) *status = st;
  return s;
}

namespace {

void give_counts(const vrnnames* s, int* compact, int* ptr_capacity, int* count,
                 int64_t* capacity, int64_t* used) {
  if (compact != nullptr) *compact = s != nullptr ? s->compact : 0;
  if (ptr_capacity != nullptr) *ptr_capacity = s != nullptr ? s->ptr_capacity : 0;
  if (count != nullptr) *count = s != nullptr ? s->count : 0;
  if (capacity != nullptr) *capacity = s != nullptr ? s->capacity : 0;
  if (used != nullptr) *used = s != nullptr ? s->used : 0;
}

}  // namespace

void names_get_internals(vrnenv* env, vrnnames** store, char*** names, char** buffer,
                         int* compact, int* ptr_capacity, int* count, int64_t* capacity,
                         int64_t* used) {
  vrnnames* s = store != nullptr ? *store : nullptr;
  give_counts(s, compact, ptr_capacity, count, capacity, used);
  if (names != nullptr) *names = s != nullptr ? s->names : nullptr;
  if (buffer != nullptr) *buffer = s != nullptr ? s->buffer : nullptr;
  if (s == nullptr) return;
  // Arrays the caller did not take stay with the store and are freed with it.
  if (names != nullptr) s->names = nullptr;
  if (buffer != nullptr) s->buffer = nullptr;
  names_free(env, store);
}

int names_get_internals_copy(vrnenv* env, vrnnames** store, char*** names, char** buffer,
                             int* compact, int* ptr_capacity, int* count, int64_t* capacity,
                             int64_t* used) {
  vrnnames* s = store != nullptr ? *store : nullptr;
  if (names != nullptr) *names = nullptr;
  if (buffer != nullptr) *buffer = nullptr;
  int st = names == nullptr || buffer == nullptr ? 1004 : 0;
  if (st == 0 && s != nullptr && !names_text_in_order(s)) st = names_compact(env, s);
  if (st == 0 && s != nullptr) {
    vrnallocator* alloc = names_alloc(env);
    char** ptrs = static_cast<char**>(
        mem_malloc(alloc, sizeof(char*) * static_cast<size_t>(s->count > 0 ? s->count : 1)));
    char* text = static_cast<char*>(mem_malloc(alloc, static_cast<size_t>(s->used > 0 ? s->used : 1)));
    if (ptrs == nullptr || text == nullptr) {
      mem_free_null(alloc, &ptrs);
      mem_free_null(alloc, &text);
      st = 1001;
    } else {
      if (s->used > 0) memcpy(text, s->buffer, static_cast<size_t>(s->used));
      for (int32_t i = 0; i < s->count; ++i) {
        ptrs[i] = s->names[i] != nullptr ? text + (s->names[i] - s->buffer) : nullptr;
      }
      *names = ptrs;
      *buffer = text;
      give_counts(s, compact, ptr_capacity, count, capacity, used);
      if (ptr_capacity != nullptr) *ptr_capacity = s->count;
      if (capacity != nullptr) *capacity = s->used;
    }
  }
  if (st != 0 || s == nullptr) give_counts(nullptr, compact, ptr_capacity, count, capacity, used);
  names_free(env, store);
  return st;
}
