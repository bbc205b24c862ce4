// Lookup by name: the hash index over the name pointers, built on first need
// (under the store's mutex, so concurrent first lookups build it once), and
// the backward scan used without one.
#include <string.h>

#include "problem/names_internal.h"
#include "runtime/mem.h"

int names_hash_fn(void*, const vrnhashkey* cell, int nbuckets) {
  uint32_t h = 0;
  for (const char* p = static_cast<const char*>(cell->ptr); *p != '\0'; ++p) {
    h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*p)));
  }
  return static_cast<int>(h % static_cast<uint32_t>(nbuckets));
}

int names_equal_fn(void*, const vrnhashkey* probe, const vrnhashkey* entry) {
  return strcmp(static_cast<const char*>(probe->ptr), static_cast<const char*>(entry->ptr)) == 0;
}

vrnhash* names_hash_new(vrnenv* env, const vrnnames* store, int64_t capacity, int* status) {
  vrnallocator* alloc = names_alloc(env);
  if (capacity > kNamesMaxCount) capacity = kNamesMaxCount;
  vrnhash* h = hash_create(alloc, nullptr, names_hash_fn, names_equal_fn,
                           static_cast<int>(capacity < 0 ? 0 : capacity), 0, status);
  if (h == nullptr) return nullptr;
  // Inserted in index order: the table finds the most recently linked of
  // equal keys first, so the highest index wins as in the scan.
  for (int32_t i = 0; i < store->count; ++i) {
    if (store->names[i] == nullptr) continue;
    if (const int st = hash_insert(alloc, h, store->names[i], i); st != 0) {
      hash_free(alloc, &h);
      *status = st;
      return nullptr;
    }
  }
  *status = 0;
  return h;
}

int names_build_hash(vrnenv* env, vrnnames* store) {
  if (store == nullptr) return 1004;
  if (store->hash != nullptr) return 0;
  int st = 0;
  store->hash = names_hash_new(env, store, store->count, &st);
  return st;
}

int names_ensure_hash(vrnenv* env, vrnnames* store) {
  if (store == nullptr) return 1004;
  // The unlocked test is only a shortcut: the index is published by one
  // pointer store after it is complete, and the test repeats under the lock.
  if (__atomic_load_n(&store->hash, __ATOMIC_ACQUIRE) != nullptr) return 0;
  pthread_mutex_lock(store->mutex);
  int st = 0;
  if (store->hash == nullptr) {
    vrnhash* h = names_hash_new(env, store, store->ptr_capacity, &st);
    if (h != nullptr) __atomic_store_n(&store->hash, h, __ATOMIC_RELEASE);
  }
  pthread_mutex_unlock(store->mutex);
  return st;
}

int names_find(const vrnnames* store, const char* name) {
  if (store == nullptr || name == nullptr) return -1;
  const vrnhash* h = __atomic_load_n(&store->hash, __ATOMIC_ACQUIRE);
  if (h != nullptr) return hash_find(h, name);
  for (int32_t i = store->count - 1; i >= 0; --i) {
    if (store->names[i] != nullptr && strcmp(store->names[i], name) == 0) return i;
  }
  return -1;
}

int names_find_or_add(vrnenv* env, vrnnames* store, const char* name, int* status) {
  if (status != nullptr) *status = 0;
  if (store == nullptr || name == nullptr || store->hash == nullptr) return -1;
  const int found = hash_find(store->hash, name);
  if (found >= 0) return found;
  const int st = names_add(env, store, 1, &name);
  if (status != nullptr) *status = st;
  return st == 0 ? store->count - 1 : -1;
}
