// Lookups and entry changes of the hash table: find, insert, remove,
// truncate, move and re-key. A linked entry always stands first in its
// bucket's list, so among equal keys a lookup finds the latest one.
#include <string.h>

#include "runtime/hash.h"

namespace {

vrnhashkey key_of(const void* key) {
  vrnhashkey cell;
  cell.bits = 0;
  cell.ptr = key;
  return cell;
}

// Int keys fill the first four bytes; the other four are cleared so that the
// cell's contents never depend on what the stack held before.
vrnhashkey key_of_int(int key) {
  vrnhashkey cell;
  cell.bits = 0;
  cell.i32 = key;
  return cell;
}

int find_cell(const vrnhash* t, const vrnhashkey* cell) {
  if (t == nullptr) return -1;
  const int b = t->hash(t->user, cell, t->nbuckets);
  for (const vrnhashentry* e = t->buckets[b]; e != nullptr; e = e->next) {
    if (t->equal(t->user, cell, &e->key) != 0) return e->id;
  }
  return -1;
}

int insert_cell(vrnallocator* alloc, vrnhash* t, const vrnhashkey& cell, int id) {
  if (id >= t->capacity) {
    if (const int rc = hash_reserve(alloc, t, id); rc != 0) return rc;
  }
  vrnhashentry* e = &t->entries[id];
  e->key = cell;
  e->id = id;
  hash_link_entry(t, e, t->hash(t->user, &e->key, t->nbuckets));
  return 0;
}

void rekey_cell(vrnhash* t, const vrnhashkey& cell, int id) {
  vrnhashentry* e = &t->entries[id];
  const int b = t->hash(t->user, &cell, t->nbuckets);
  if (b == e->bucket) {
    e->key = cell;
    return;
  }
  hash_unlink_entry(t, e);
  e->key = cell;
  hash_link_entry(t, e, b);
}

}  // namespace

int hash_find(const vrnhash* t, const void* key) {
  const vrnhashkey cell = key_of(key);
  return find_cell(t, &cell);
}

int hash_find_int(const vrnhash* t, int key) {
  const vrnhashkey cell = key_of_int(key);
  return find_cell(t, &cell);
}

int hash_insert(vrnallocator* alloc, vrnhash* t, const void* key, int id) {
  return insert_cell(alloc, t, key_of(key), id);
}

int hash_insert_int(vrnallocator* alloc, vrnhash* t, int key, int id) {
  return insert_cell(alloc, t, key_of_int(key), id);
}

void hash_remove(vrnhash* t, int id) {
  vrnhashentry* e = &t->entries[id];
  if (e->id != id) return;
  hash_unlink_entry(t, e);
  e->id = -1;
}

void hash_truncate(vrnhash* t, int first) {
  for (int id = first < 0 ? 0 : first; id < t->capacity; ++id) hash_remove(t, id);
}

int hash_move(vrnallocator* alloc, vrnhash* t, int from, int to) {
  if (to >= t->capacity) {
    if (const int rc = hash_reserve(alloc, t, to); rc != 0) return rc;
  }
  vrnhashentry* src = &t->entries[from];
  vrnhashentry* dst = &t->entries[to];
  *dst = *src;
  dst->id = to;
  if (dst->prev != nullptr) {
    dst->prev->next = dst;
  } else {
    t->buckets[dst->bucket] = dst;
  }
  if (dst->next != nullptr) dst->next->prev = dst;
  memset(src, 0, sizeof(vrnhashentry));
  src->id = -1;
  return 0;
}

void hash_set_key(vrnhash* t, const void* key, int id) { t->entries[id].key = key_of(key); }

void hash_set_key_int(vrnhash* t, int key, int id) { t->entries[id].key = key_of_int(key); }

void hash_rekey(vrnhash* t, const void* key, int id) { rekey_cell(t, key_of(key), id); }

void hash_rekey_int(vrnhash* t, int key, int id) { rekey_cell(t, key_of_int(key), id); }
