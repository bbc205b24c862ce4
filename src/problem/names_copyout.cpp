// Copying names out of a store into a caller's buffer with the size-query
// convention: the surplus is the buffer size minus the bytes the full answer
// needs, negative (with 1207) when the buffer is short.
#include <string.h>

#include "problem/names_internal.h"

namespace {

int64_t name_len(const vrnnames* s, int64_t index) {
  if (index < 0 || index >= s->count || s->names[index] == nullptr) return 0;
  return static_cast<int64_t>(strlen(s->names[index]));
}

}  // namespace

int names_copy_out(const vrnnames* store, char* buffer, int64_t size, int64_t* surplus,
                   int64_t index) {
  const int64_t len = store != nullptr ? name_len(store, index) : 0;
  if (size == 0 && surplus != nullptr) {
    *surplus = -(len + 1);
    return 1207;
  }
  if (buffer == nullptr || surplus == nullptr) return 1004;
  if (size < 0) size = 0;
  const int64_t n = len < size ? len : size;
  if (n > 0) memcpy(buffer, store->names[index], static_cast<size_t>(n));
  if (len < size) buffer[len] = '\0';
  *surplus = size - (len + 1);
  return *surplus < 0 ? 1207 : 0;
}

int64_t names_range_bytes(const vrnnames* store, int64_t first, int64_t last) {
  int64_t total = 0;
  for (int64_t i = first; i <= last; ++i) total += name_len(store, i) + 1;
  return total;
}

int names_get_range(const vrnnames* store, char** pointers, char* buffer, int64_t size,
                    int64_t* surplus, int64_t first, int64_t last) {
  if (surplus != nullptr) *surplus = 0;
  if (store == nullptr) return 1004;
  if (first < 0 || last >= store->count) return 1200;
  if (last < first) return 0;
  if (size > 0 && (buffer == nullptr || pointers == nullptr)) return 1004;
  int64_t at = 0;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t len = name_len(store, i);
    char* slot = nullptr;
    if (at + len + 1 <= size) {
      slot = buffer + at;
      if (len > 0) memcpy(slot, store->names[i], static_cast<size_t>(len));
      slot[len] = '\0';
    } else if (at < size) {
      // The part that fits is written, unterminated, so that the buffer
      // holds what a caller with a short buffer can use.
      memcpy(buffer + at, store->names[i], static_cast<size_t>(size - at));
    }
    if (pointers != nullptr) pointers[i - first] = slot;
    at += len + 1;
  }
  if (surplus == nullptr) return 0;
  *surplus = size - at;
  return at > size ? 1207 : 0;
}

int64_t names_max_len(const vrnnames* store, int64_t first, int64_t last) {
  if (store == nullptr) return 0;
  if (first < 0) first = 0;
  if (last > store->count - 1) last = store->count - 1;
  int64_t longest = 0;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t len = name_len(store, i);
    if (len > longest) longest = len;
  }
  return longest;
}
