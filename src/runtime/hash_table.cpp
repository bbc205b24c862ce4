// Life and growth of the hash table: creation with the bucket count its
// capacity calls for, release, and growth of the entry array with a rehash
// into a larger bucket array. Lookups and entry changes are in
// hash_entries.cpp.
#include <stdint.h>
#include <string.h>

#include "runtime/hash.h"
#include "runtime/mem.h"

const int32_t kHashBucketCounts[kHashBucketCountNum] = {
    1021,    8191,     65521,    131071,   262139,    524287,    1048573,   2097143,    4194301,
    8388593, 16777213, 33554393, 67108859, 134217689, 268435399, 536870909, 1073741788,
};

namespace {

constexpr int32_t kIdMax = 2147483647;

// Rebuilds the bucket lists at the count the current capacity calls for,
// when that is larger than the present one. The bucket count never shrinks.
int rehash_to_capacity(vrnallocator* alloc, vrnhash* t) {
  const int32_t want = hash_bucket_count(t->capacity);
  if (want <= t->nbuckets) return 0;
  void* grown = mem_realloc(alloc, t->buckets, sizeof(vrnhashentry*) * static_cast<size_t>(want));
  if (grown == nullptr) return VRNERR_NO_MEMORY;  // old lists remain valid
  t->buckets = static_cast<vrnhashentry**>(grown);
  t->nbuckets = want;
  memset(t->buckets, 0, sizeof(vrnhashentry*) * static_cast<size_t>(want));
  for (int32_t i = 0; i < t->capacity; ++i) {
    vrnhashentry* e = &t->entries[i];
    if (e->id == i) hash_link_entry(t, e, t->hash(t->user, &e->key, want));
  }
  return 0;
}

// After the entry array moved, every list pointer still holds an address in
// the old array; the same index in the new one is the entry it meant. Only
// the numeric value of the old address is used, the old block is gone.
vrnhashentry* translate(vrnhashentry* p, uintptr_t old_base, vrnhashentry* base) {
  if (p == nullptr) return nullptr;
  return base + (reinterpret_cast<uintptr_t>(p) - old_base) / sizeof(vrnhashentry);
}

}  // namespace

int32_t hash_bucket_count(int64_t capacity) {
  const double wanted = 0.35 * static_cast<double>(capacity);
  for (int32_t n : kHashBucketCounts) {
    if (static_cast<double>(n) > wanted) return n;
  }
  return kHashBucketCounts[kHashBucketCountNum - 1];
}

vrnhash* hash_create(vrnallocator* alloc, void* user, vrnhashfn hash, vrnhasheqfn equal,
                     int capacity, int tag, int* status) {
  vrnhash* t = nullptr;
  if (capacity >= 0) t = static_cast<vrnhash*>(mem_calloc(alloc, 1, sizeof(vrnhash)));
  if (t != nullptr) {
    t->user = user;
    t->hash = hash;
    t->equal = equal;
    t->tag = tag;
    t->nbuckets = hash_bucket_count(capacity);
    t->buckets = static_cast<vrnhashentry**>(
        mem_calloc(alloc, static_cast<size_t>(t->nbuckets), sizeof(vrnhashentry*)));
    t->entries = static_cast<vrnhashentry*>(
        mem_calloc(alloc, capacity > 0 ? static_cast<size_t>(capacity) : 1, sizeof(vrnhashentry)));
    if (t->buckets == nullptr || t->entries == nullptr) hash_free(alloc, &t);
  }
  if (t == nullptr) {
    if (status != nullptr) *status = VRNERR_NO_MEMORY;
    return nullptr;
  }
  t->capacity = capacity;
  for (int32_t i = 0; i < capacity; ++i) t->entries[i].id = -1;
  if (status != nullptr) *status = 0;
  return t;
}

void hash_free(vrnallocator* alloc, vrnhash** table) {
  if (table == nullptr || *table == nullptr) return;
  mem_free_null(alloc, &(*table)->buckets);
  mem_free_null(alloc, &(*table)->entries);
  mem_free_null(alloc, table);
}

int hash_reserve(vrnallocator* alloc, vrnhash* t, int id) {
  if (id < t->capacity) return rehash_to_capacity(alloc, t);
  if (id == kIdMax) return VRNERR_LIMITS_TOO_BIG;
  const int64_t doubled = t->capacity > kIdMax / 2 ? kIdMax : int64_t{2} * t->capacity;
  const int64_t wanted = static_cast<int64_t>(id) + 1;
  const int32_t cap = static_cast<int32_t>(doubled > wanted ? doubled : wanted);

  const uintptr_t old_base = reinterpret_cast<uintptr_t>(t->entries);
  void* grown = mem_realloc(alloc, t->entries, sizeof(vrnhashentry) * static_cast<size_t>(cap));
  if (grown == nullptr) return VRNERR_NO_MEMORY;
  vrnhashentry* base = static_cast<vrnhashentry*>(grown);
  t->entries = base;
  for (int32_t i = 0; i < t->capacity; ++i) {
    if (base[i].id != i) continue;
    base[i].prev = translate(base[i].prev, old_base, base);
    base[i].next = translate(base[i].next, old_base, base);
  }
  for (int32_t b = 0; b < t->nbuckets; ++b)
    t->buckets[b] = translate(t->buckets[b], old_base, base);
  for (int32_t i = t->capacity; i < cap; ++i) {
    memset(&base[i], 0, sizeof(vrnhashentry));
    base[i].id = -1;
  }
  t->capacity = cap;
  // A failure here keeps the larger entry array with the old, still valid,
  // lists; a later reserve completes the rehash.
  return rehash_to_capacity(alloc, t);
}
