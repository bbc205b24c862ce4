// Scratch block cache of an environment: the large work arrays of node solves
// are taken from and given back to two LIFO lists (plain and zeroed) instead
// of the heap, and all of them are freed after the run. Only the head of a
// list is ever looked at; a head that is too small is grown in place.
#include <string.h>

#include "runtime/env.h"
#include "runtime/mem.h"

struct vrncacheblock {
  uint64_t capacity;  // granules, the header included
  union {
    vrncacheblock* next;   // while cached: next block of the list
    uint32_t from_zeroed;  // while handed out: 1 when it came from the zeroed list
  } u;
};

namespace {

constexpr int kMemCacheStatusNoMemory = 1001;
constexpr uint64_t kGranule = 16;
constexpr uint64_t kMaxBytes = uint64_t{1} << 58;  // past this the granule arithmetic overflows
static_assert(sizeof(vrncacheblock) == kGranule, "the header is one granule");

vrncacheblock** list_of(vrnblockcache* cache, bool zeroed) {
  return zeroed ? &cache->zeroed : &cache->plain;
}

void free_list(vrnallocator* rec, vrncacheblock** head) {
  while (*head != nullptr) {
    vrncacheblock* b = *head;
    *head = b->u.next;
    mem_free(rec, b);
  }
}

}  // namespace

int mem_cache_create(vrnenv* env, vrnblockcache** cache) {
  *cache = static_cast<vrnblockcache*>(mem_calloc(env->allocator, 1, sizeof(vrnblockcache)));
  return *cache == nullptr ? kMemCacheStatusNoMemory : 0;
}

int mem_cache_get(vrnenv* env, vrnblockcache* cache, void** out, uint64_t bytes, int zeroed) {
  *out = nullptr;
  if (bytes > kMaxBytes) return kMemCacheStatusNoMemory;
  const uint64_t g = (bytes + 15) / kGranule + 1;
  vrncacheblock** list = list_of(cache, zeroed != 0);
  if (*list == nullptr) {
    auto* b = static_cast<vrncacheblock*>(zeroed ? mem_calloc(env->allocator, g, kGranule)
                                                 : mem_malloc(env->allocator, g * kGranule));
    if (b == nullptr) return kMemCacheStatusNoMemory;
    b->capacity = g;
    b->u.next = nullptr;
    *list = b;
  }
  vrncacheblock* head = *list;
  if (head->capacity < g) {
    auto* b = static_cast<vrncacheblock*>(mem_realloc(env->allocator, head, g * kGranule));
    if (b == nullptr) return kMemCacheStatusNoMemory;
    if (zeroed) {
      memset(reinterpret_cast<unsigned char*>(b) + b->capacity * kGranule, 0,
             (g - b->capacity) * kGranule);
    }
    b->capacity = g;
    *list = head = b;
  }
  *list = head->u.next;
  head->u.from_zeroed = zeroed ? 1 : 0;
  *out = head + 1;
  return 0;
}

void mem_cache_put(vrnblockcache* cache, void** p) {
  if (*p == nullptr) return;
  vrncacheblock* b = static_cast<vrncacheblock*>(*p) - 1;
  vrncacheblock** list = list_of(cache, b->u.from_zeroed != 0);
  b->u.next = *list;
  *list = b;
  *p = nullptr;
}

void mem_cache_clear(vrnenv* env, vrnblockcache* cache) {
  if (cache == nullptr) return;
  free_list(env->allocator, &cache->plain);
  free_list(env->allocator, &cache->zeroed);
}

void mem_cache_free(vrnenv* env, vrnblockcache** cache) {
  if (*cache == nullptr) return;
  mem_cache_clear(env, *cache);
  mem_free_null(env->allocator, cache);
}
