// Life of the row cache and the row hash and equality its hash table calls.
#include <string.h>

#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/rowcache.h"

int rowcache_create(vrnenv* env, vrnrowcache** out) {
  vrnallocator* a = env->allocator;
  *out = nullptr;
  vrnrowcache* c = static_cast<vrnrowcache*>(mem_calloc(a, 1, sizeof(vrnrowcache)));
  if (c == nullptr) return VRNERR_NO_MEMORY;
  int status = 0;
  c->hash = hash_create(a, c, rowcache_hash, rowcache_equal, static_cast<int>(kRowCacheEntries),
                        kRowCacheHashTag, &status);
  if (c->hash == nullptr) {
    mem_free_null(a, &c);
    return status;
  }
  c->starts = static_cast<int64_t*>(mem_calloc(a, kRowCacheRows + 1, sizeof(int64_t)));
  c->results = static_cast<int32_t*>(mem_malloc(a, sizeof(int32_t) * kRowCacheRows));
  c->key1 = static_cast<double*>(mem_malloc(a, sizeof(double) * kRowCacheEntries));
  c->key2 = static_cast<double*>(mem_malloc(a, sizeof(double) * kRowCacheEntries));
  c->values = static_cast<double*>(mem_malloc(a, sizeof(double) * kRowCacheEntries));
  if (c->starts == nullptr || c->results == nullptr || c->key1 == nullptr || c->key2 == nullptr ||
      c->values == nullptr) {
    rowcache_free(env, &c);
    return VRNERR_NO_MEMORY;
  }
  c->row_capacity = kRowCacheRows;
  c->entry_capacity = kRowCacheEntries;
  *out = c;
  return 0;
}

void rowcache_free(vrnenv* env, vrnrowcache** cache) {
  if (cache == nullptr || *cache == nullptr) return;
  vrnallocator* a = env->allocator;
  vrnrowcache* c = *cache;
  hash_free(a, &c->hash);
  mem_free_null(a, &c->starts);
  mem_free_null(a, &c->results);
  mem_free_null(a, &c->key1);
  mem_free_null(a, &c->key2);
  mem_free_null(a, &c->values);
  mem_free_null(a, cache);
}

namespace {

uint32_t word_at(const double* v, int64_t w) {
  uint32_t out;
  memcpy(&out, reinterpret_cast<const unsigned char*>(v) + 4 * w, sizeof(out));
  return out;
}

}  // namespace

int rowcache_hash(void* cache, const vrnhashkey* cell, int nbuckets) {
  const vrnrowcache* c = static_cast<const vrnrowcache*>(cache);
  const int32_t r = cell->i32;
  const int64_t words = 2 * (c->starts[r + 1] - c->starts[r]);
  if (words < 2) return 0;
  const double* a = c->key1 + c->starts[r];
  const double* b = c->key2 + c->starts[r];
  uint32_t h = 0;
  for (int64_t k = 0; k < words; ++k) {
    h = h * 31u + word_at(a, k);
    h = h * 31u + word_at(b, k);
  }
  return static_cast<int>(h % static_cast<uint32_t>(nbuckets));
}

int rowcache_equal(void* cache, const vrnhashkey* a, const vrnhashkey* b) {
  const vrnrowcache* c = static_cast<const vrnrowcache*>(cache);
  const int64_t sa = c->starts[a->i32];
  const int64_t sb = c->starts[b->i32];
  const int64_t n = c->starts[a->i32 + 1] - sa;
  if (n != c->starts[b->i32 + 1] - sb) return 0;
  if (sa == sb) return 1;
  for (int64_t k = 0; k < n; ++k) {
    if (!(c->key2[sa + k] == c->key2[sb + k]) || !(c->key1[sa + k] == c->key1[sb + k])) return 0;
  }
  return 1;
}
