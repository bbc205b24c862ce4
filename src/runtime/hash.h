// Chained hash table that files small non-negative int ids under keys whose
// meaning only the owner knows: the owner supplies the hash and equality
// functions and a user-data pointer both receive. Entries live in one array
// indexed by id, so an id's key is read without a lookup, and the doubly
// linked bucket lists let any entry be removed, moved to another id or
// re-keyed in constant time. The table takes no lock; owners that share it
// between threads guard it themselves.
#pragma once

#include <stdint.h>

#include "varno.h"

// An 8-byte key cell: a pointer or any 8-byte value. Int keys occupy the
// first four bytes (i32); the owner's functions read only those.
union vrnhashkey {
  const void* ptr;
  uint64_t bits;
  int32_t i32;
};

// Bucket of the key in *cell; must lie in 0 .. nbuckets - 1 and be the same
// for equal keys.
using vrnhashfn = int (*)(void* user, const vrnhashkey* cell, int nbuckets);
// Non-zero when the probe's key equals the entry's key.
using vrnhasheqfn = int (*)(void* user, const vrnhashkey* probe, const vrnhashkey* entry);

struct vrnhashentry {
  vrnhashentry* prev;  // previous entry of the same bucket list; NULL for the head
  vrnhashentry* next;  // next entry of the same bucket list; NULL for the last
  vrnhashkey key;      // the id's key while in use
  int32_t id;          // own index while in use, -1 while free
  int32_t bucket;      // bucket whose list holds the entry while in use
};

struct vrnhash {
  void* user;              // passed unchanged to hash and equal
  vrnhashfn hash;          // owner's hash function
  vrnhasheqfn equal;       // owner's equality function
  int32_t capacity;        // entries, ids 0 .. capacity - 1; only grows
  int32_t nbuckets;        // from kHashBucketCounts; only grows
  vrnhashentry** buckets;  // nbuckets list heads, NULL for an empty bucket
  vrnhashentry* entries;   // capacity entries indexed by id
  int32_t tag;             // kept for the owner, never read here
};

constexpr int kHashBucketCountNum = 17;
extern const int32_t kHashBucketCounts[kHashBucketCountNum];

// The bucket count for a capacity m: the first value of kHashBucketCounts
// above 0.35 * m, else the last one. At full capacity the lists then hold
// fewer than three entries on average.
int32_t hash_bucket_count(int64_t capacity);

// A table with every entry free, its memory taken through alloc. NULL with
// 1001 in *status (when given) when an allocation fails or the capacity is
// negative; nothing stays allocated then. 0 in *status on success.
vrnhash* hash_create(vrnallocator* alloc, void* user, vrnhashfn hash, vrnhasheqfn equal,
                     int capacity, int tag, int* status);
// Frees buckets, entries and record and clears *table; a NULL table does nothing.
void hash_free(vrnallocator* alloc, vrnhash** table);

// The id of an entry whose key equals key (the first in its bucket list, which
// is the most recently linked one), or -1 when there is none or table is NULL.
int hash_find(const vrnhash* table, const void* key);
int hash_find_int(const vrnhash* table, int key);

// Puts key into the free entry id, growing the table first when id >= capacity.
// No equality test: an equal key already present gets a second entry. 0; 1001
// or 1012 (id 2147483647 would need growth) with nothing inserted.
int hash_insert(vrnallocator* alloc, vrnhash* table, const void* key, int id);
int hash_insert_int(vrnallocator* alloc, vrnhash* table, int key, int id);
// Grows the table as insert does so that id is a valid entry; for an id below
// the capacity only completes a rehash that an earlier growth could not make.
// 0, 1001 or 1012; the table stays consistent and usable on failure.
int hash_reserve(vrnallocator* alloc, vrnhash* table, int id);

// Takes entry id out of its list and frees it; a free entry is left alone.
void hash_remove(vrnhash* table, int id);
// Removes every used entry whose id is first or greater.
void hash_truncate(vrnhash* table, int first);
// Moves the used entry from to the free entry to (growing when to >= capacity);
// the key keeps its bucket and its place in the list. 0, 1001 or 1012 with
// nothing moved.
int hash_move(vrnallocator* alloc, vrnhash* table, int from, int to);
inline int hash_move_id(vrnallocator* alloc, vrnhash* table, int from, int to) {
  return hash_move(alloc, table, from, to);
}

// Replaces the key of entry id in place, for keys whose hash cannot have
// changed (the same name at a new address after its buffer moved).
void hash_set_key(vrnhash* table, const void* key, int id);
void hash_set_key_int(vrnhash* table, int key, int id);
// Gives the used entry id a new key, relinking it first in the new key's
// bucket when that differs.
void hash_rekey(vrnhash* table, const void* key, int id);
void hash_rekey_int(vrnhash* table, int key, int id);

// List primitives shared by the table's sources. Linking puts e first in
// bucket b's list; unlinking leaves e in no list.
inline void hash_link_entry(vrnhash* t, vrnhashentry* e, int32_t b) {
  e->bucket = b;
  e->prev = nullptr;
  e->next = t->buckets[b];
  if (e->next != nullptr) e->next->prev = e;
  t->buckets[b] = e;
}
inline void hash_unlink_entry(vrnhash* t, vrnhashentry* e) {
  if (e->next != nullptr) e->next->prev = e->prev;
  if (e->prev != nullptr) {
    e->prev->next = e->next;
  } else {
    t->buckets[e->bucket] = e->next;
  }
  e->prev = nullptr;
  e->next = nullptr;
}
