// Replacing names in place. A name that does not grow is written over its old
// text; the names that grow are handled in one pass that shifts the text
// after each of them right by the growth so far, so the text keeps index
// order and no name moves more than once.
#include <string.h>

#include <algorithm>

#include "problem/names_internal.h"
#include "runtime/mem.h"

namespace {

struct Change {
  int32_t index;     // name to replace
  int32_t order;     // position in the caller's list: the last change of an index wins
  const char* text;  // new text, never NULL
  int64_t growth;    // bytes more than the old slot (terminator included)
};

int64_t slot_bytes(const char* name) {
  return name != nullptr ? static_cast<int64_t>(strlen(name)) + 1 : 0;
}

// Where a name without text would sit: after the last text before it.
int64_t gap_position(const vrnnames* s, int32_t index) {
  for (int32_t i = index - 1; i >= 0; --i) {
    if (s->names[i] != nullptr) return s->names[i] - s->buffer + slot_bytes(s->names[i]);
  }
  return 0;
}

int set_key(vrnenv* env, vrnnames* s, int32_t i, bool had_text) {
  if (s->hash == nullptr) return 0;
  if (had_text) {
    hash_rekey(s->hash, s->names[i], i);
    return 0;
  }
  return hash_insert(names_alloc(env), s->hash, s->names[i], i);
}

// Writes the growing changes (sorted by index, total growth `total`); the
// buffer has room for used + total bytes and its text is in index order.
int shift_and_write(vrnenv* env, vrnnames* s, const Change* grow, int64_t k, int64_t total) {
  int64_t shift = total;
  int64_t j = k - 1;
  int st = 0;
  for (int32_t i = s->count - 1; j >= 0 && i >= grow[0].index; --i) {
    char* old = s->names[i];
    if (i == grow[j].index) {
      const int64_t pos = old != nullptr ? old - s->buffer : gap_position(s, i);
      shift -= grow[j].growth;
      char* dst = s->buffer + pos + shift;
      memcpy(dst, grow[j].text, strlen(grow[j].text) + 1);
      s->names[i] = dst;
      if (const int r = set_key(env, s, i, old != nullptr); r != 0 && st == 0) st = r;
      --j;
    } else if (old != nullptr && shift > 0) {
      memmove(old + shift, old, static_cast<size_t>(slot_bytes(old)));
      s->names[i] = old + shift;
      if (s->hash != nullptr) hash_set_key(s->hash, s->names[i], i);
    }
  }
  s->used += total;
  return st;
}

}  // namespace

int names_change(vrnenv* env, vrnnames* s, int64_t m, const int* indices,
                 const char* const* new_names) {
  if (s == nullptr) return 1004;
  if (m <= 0) return 0;
  if (indices == nullptr || new_names == nullptr) return 1004;
  for (int64_t k = 0; k < m; ++k) {
    if (indices[k] < 0 || indices[k] >= s->count) return 1200;
  }
  vrnallocator* alloc = names_alloc(env);
  const char* const* texts = nullptr;
  void* copy = nullptr;
  int st = names_detach_aliases(env, s, m, new_names, &texts, &copy);
  uint64_t bytes = 0;
  Change* changes = nullptr;
  if (st == 0) {
    changes = mem_size_add(&bytes, 1, sizeof(Change), m)
                  ? static_cast<Change*>(mem_malloc(alloc, bytes))
                  : nullptr;
    if (changes == nullptr) st = 1001;
  }
  if (st != 0) {
    mem_free_null(alloc, &copy);
    return st;
  }
  for (int64_t k = 0; k < m; ++k) {
    changes[k].index = indices[k];
    changes[k].order = static_cast<int32_t>(k);
    changes[k].text = texts[k] != nullptr ? texts[k] : "";
  }
  std::sort(changes, changes + m, [](const Change& a, const Change& b) {
    return a.index != b.index ? a.index < b.index : a.order < b.order;
  });
  // Keep the last change of each index; write shrinking ones at once and
  // gather the growing ones, still sorted by index.
  int64_t ngrow = 0;
  int64_t total = 0;
  for (int64_t k = 0; k < m; ++k) {
    if (k + 1 < m && changes[k + 1].index == changes[k].index) continue;
    Change c = changes[k];
    char* old = s->names[c.index];
    const int64_t need = static_cast<int64_t>(strlen(c.text)) + 1;
    c.growth = need - slot_bytes(old);
    if (c.growth <= 0) {
      memmove(old, c.text, static_cast<size_t>(need));
      s->reclaimable -= c.growth;
      if (s->hash != nullptr) hash_rekey(s->hash, old, c.index);
    } else {
      changes[ngrow++] = c;
      total += c.growth;
    }
  }
  s->compact = 0;
  if (ngrow > 0) {
    if (total > kNamesMaxBytes - s->used) st = 1012;
    if (st == 0 && names_mostly_garbage(s)) st = names_compact(env, s);
    if (st == 0 && s->used + total >= s->capacity && s->compact == 0 &&
        s->used + total < s->capacity + s->reclaimable) {
      st = names_compact(env, s);
    }
    // Shifting relies on index order in the buffer; foreign arrays get it here.
    if (st == 0 && !names_text_in_order(s)) st = names_compact(env, s);
    if (st == 0) st = names_grow_buffer(env, s, s->used + total);
    if (st == 0) st = shift_and_write(env, s, changes, ngrow, total);
    s->compact = 0;
  }
  mem_free_null(alloc, &changes);
  mem_free_null(alloc, &copy);
  return st;
}
