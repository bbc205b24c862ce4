// Row cache: a memo table keyed by pairs of double vectors. Each row holds
// two key vectors of equal length and a cached result (one int and a vector
// of doubles in the same entry range as its keys). Rows are stored one after
// another in growing arrays and found through a hash table whose keys are
// row numbers and whose hash and equality look at the rows' key vectors.
// This file provides the record, its life and the row hash and equality; the
// lookup-and-insert step and the size limits belong to the cache's user.
#pragma once

#include <stdint.h>

#include "runtime/hash.h"

struct vrnenv;

struct vrnrowcache {
  vrnhash* hash;           // row numbers keyed by their rows; user data is this record
  int64_t* starts;         // row r: entries starts[r] .. starts[r+1] - 1; starts[0] = 0
  int32_t* results;        // cached int result, one per row
  double* key1;            // first key values, by entry
  double* key2;            // second key values, by entry
  double* values;          // cached result values, by entry
  int32_t nrows;           // rows stored
  int32_t row_capacity;    // rows the arrays hold (starts holds one more)
  int64_t nentries;        // entries stored, == starts[nrows]
  int64_t entry_capacity;  // entries the three value arrays hold
};

constexpr int32_t kRowCacheRows = 10000;
constexpr int64_t kRowCacheEntries = 100000;
constexpr int kRowCacheHashTag = 2;

// A new empty cache through env's allocator in *out. 0, or the hash table's
// status (1001) or 1001 for a failed array; *out is NULL then and nothing
// stays allocated.
int rowcache_create(vrnenv* env, vrnrowcache** out);
// Frees the hash table, the arrays and the record and clears *cache; NULL is ignored.
void rowcache_free(vrnenv* env, vrnrowcache** cache);

// Hash of the row whose number is in cell: the two key vectors read as
// little-endian 32-bit words, folded h = 31h + a, h = 31h + b word by word
// in wrapping unsigned arithmetic, then taken mod nbuckets. An empty row
// hashes to 0. Signed zeros hash apart although they compare equal.
int rowcache_hash(void* cache, const vrnhashkey* cell, int nbuckets);
// 1 when the two rows have equal length and equal keys (second key first,
// compared as doubles, so a NaN never matches) or start at the same entry; else 0.
int rowcache_equal(void* cache, const vrnhashkey* a, const vrnhashkey* b);
