// Pooled block allocator: small blocks (cuts, cliques) are cut from large
// chunks. Free blocks sit in 20 size classes of 16-byte granules; a request
// takes the first block that fits, searching its own class and every larger
// one, and splits off the rest. Released blocks are never merged with their
// neighbours; mem_pool_reset makes every chunk one free block again.
// Every operation holds the pool's own mutex.
#include <string.h>

#include <bit>

#include "runtime/mem.h"

namespace {

constexpr int kMemPoolStatusNoMemory = 1001;
constexpr int kStatusMutex = 1234;
constexpr uint64_t kMemPoolGranule = 16;
constexpr uint64_t kMinChunk = 1024;         // granules
constexpr uint64_t kMaxNextChunk = 1 << 20;  // granules (16 MiB)
// Requests beyond this cannot be served and would overflow the granule
// arithmetic; they fail as out of memory.
constexpr uint64_t kMemPoolMaxBytes = uint64_t{1} << 58;

// One header granule, then the payload rounded up to whole granules.
uint64_t granules(uint64_t bytes, uint32_t pow2) {
  const uint64_t g = (bytes + 15) / kMemPoolGranule + 1;
  return pow2 ? std::bit_ceil(g) : g;
}

int size_class(uint64_t g) {
  if (g >= (uint64_t{1} << (kPoolClasses - 1))) return kPoolClasses - 1;
  return 63 - __builtin_clzll(g);
}

void push_free(vrnblockpool* pool, void* at, uint64_t g) {
  auto* b = static_cast<vrnpoolfree*>(at);
  vrnpoolfree** head = &pool->free_lists[size_class(g)];
  b->size = g;
  b->next = *head;
  *head = b;
}

// First fit from the class of need upwards; the surplus of a larger block
// becomes a free block of its own class.
unsigned char* take_fit(vrnblockpool* pool, uint64_t need) {
  for (int k = size_class(need); k < kPoolClasses; ++k) {
    for (vrnpoolfree** link = &pool->free_lists[k]; *link != nullptr; link = &(*link)->next) {
      vrnpoolfree* b = *link;
      if (b->size < need) continue;
      *link = b->next;
      auto* start = reinterpret_cast<unsigned char*>(b);
      if (b->size > need) push_free(pool, start + need * kMemPoolGranule, b->size - need);
      return start;
    }
  }
  return nullptr;
}

// The chunk record and its data area are one block; the area starts at the
// first granule boundary after the record.
constexpr uint64_t kChunkHead = (sizeof(vrnpoolchunk) + 15) / 16 * 16;

bool add_chunk(vrnallocator* rec, vrnblockpool* pool, uint64_t need) {
  uint64_t c = need > pool->next_chunk ? need : pool->next_chunk;
  if (c < kMinChunk) c = kMinChunk;
  uint64_t bytes = 0;
  if (!mem_size_add(&bytes, 2, sizeof(vrnpoolchunk), 1, kMemPoolGranule, c)) return false;
  auto* chunk = static_cast<vrnpoolchunk*>(mem_malloc(rec, bytes));
  if (chunk == nullptr) return false;
  chunk->size = c;
  chunk->data = reinterpret_cast<unsigned char*>(chunk) + kChunkHead;
  chunk->next = pool->chunks;
  pool->chunks = chunk;
  push_free(pool, chunk->data, c);
  pool->next_chunk = 2 * c < kMaxNextChunk ? 2 * c : kMaxNextChunk;
  return true;
}

uint64_t stored_bytes(const void* p) {
  uint64_t bytes;
  memcpy(&bytes, static_cast<const unsigned char*>(p) - kMemPoolGranule, sizeof bytes);
  return bytes;
}

struct PoolLock {
  pthread_mutex_t* m;
  explicit PoolLock(vrnblockpool* pool) : m(pool->mutex) { pthread_mutex_lock(m); }
  ~PoolLock() { pthread_mutex_unlock(m); }
};

}  // namespace

int mem_pool_create(vrnallocator* rec, vrnblockpool** pool, uint64_t initial_bytes, int pow2) {
  *pool = nullptr;
  auto* p = static_cast<vrnblockpool*>(mem_calloc(rec, 1, sizeof(vrnblockpool)));
  if (p == nullptr) return kMemPoolStatusNoMemory;
  p->pow2 = pow2 ? 1 : 0;
  p->next_chunk =
      granules(initial_bytes < kMemPoolMaxBytes ? initial_bytes : kMemPoolMaxBytes, p->pow2);
  p->mutex = static_cast<pthread_mutex_t*>(mem_malloc(rec, sizeof(pthread_mutex_t)));
  if (p->mutex == nullptr) {
    mem_free(rec, p);
    return kMemPoolStatusNoMemory;
  }
  if (pthread_mutex_init(p->mutex, nullptr) != 0) {
    mem_free(rec, p->mutex);
    mem_free(rec, p);
    return kStatusMutex;
  }
  *pool = p;
  return 0;
}

void mem_pool_free(vrnallocator* rec, vrnblockpool** pool) {
  vrnblockpool* p = *pool;
  if (p == nullptr) return;
  while (p->chunks != nullptr) {
    vrnpoolchunk* c = p->chunks;
    p->chunks = c->next;
    mem_free(rec, c);
  }
  pthread_mutex_destroy(p->mutex);
  mem_free(rec, p->mutex);
  mem_free(rec, p);
  *pool = nullptr;
}

int mem_pool_alloc(vrnallocator* rec, vrnblockpool* pool, void** out, uint64_t bytes) {
  *out = nullptr;
  if (bytes > kMemPoolMaxBytes) return kMemPoolStatusNoMemory;
  const uint64_t need = granules(bytes, pool->pow2);
  PoolLock lock(pool);
  unsigned char* block = take_fit(pool, need);
  if (block == nullptr) {
    if (!add_chunk(rec, pool, need)) return kMemPoolStatusNoMemory;
    block = take_fit(pool, need);
  }
  memcpy(block, &bytes, sizeof bytes);
  *out = block + kMemPoolGranule;
  return 0;
}

void mem_pool_release(vrnblockpool* pool, void** p) {
  if (*p == nullptr) return;
  const uint64_t g = granules(stored_bytes(*p), pool->pow2);
  {
    PoolLock lock(pool);
    push_free(pool, static_cast<unsigned char*>(*p) - kMemPoolGranule, g);
  }
  *p = nullptr;
}

// On failure *out is left as it was, so a caller that passes the same
// variable for p and out keeps its old block.
int mem_pool_realloc(vrnallocator* rec, vrnblockpool* pool, void* p, void** out, uint64_t bytes) {
  if (p == nullptr) return mem_pool_alloc(rec, pool, out, bytes);
  if (bytes > kMemPoolMaxBytes) return kMemPoolStatusNoMemory;
  const uint64_t old = stored_bytes(p);
  if (granules(old, pool->pow2) == granules(bytes, pool->pow2)) {
    memcpy(static_cast<unsigned char*>(p) - kMemPoolGranule, &bytes, sizeof bytes);
    *out = p;
    return 0;
  }
  void* q = nullptr;
  if (const int rc = mem_pool_alloc(rec, pool, &q, bytes); rc != 0) return rc;
  memcpy(q, p, old < bytes ? old : bytes);
  mem_pool_release(pool, &p);
  *out = q;
  return 0;
}

void mem_pool_reset(vrnblockpool* pool) {
  if (pool == nullptr) return;
  PoolLock lock(pool);
  for (vrnpoolfree*& head : pool->free_lists) head = nullptr;
  for (vrnpoolchunk* c = pool->chunks; c != nullptr; c = c->next) push_free(pool, c->data, c->size);
}

// Source first, then destination: the one lock order for every merge.
void mem_pool_merge(vrnblockpool* dst, vrnblockpool* src) {
  if (dst == nullptr || src == nullptr || dst == src) return;
  PoolLock src_lock(src);
  if (src->chunks == nullptr) return;
  PoolLock dst_lock(dst);
  vrnpoolchunk** chunk_end = &dst->chunks;
  while (*chunk_end != nullptr) chunk_end = &(*chunk_end)->next;
  *chunk_end = src->chunks;
  src->chunks = nullptr;
  for (int k = 0; k < kPoolClasses; ++k) {
    vrnpoolfree** end = &dst->free_lists[k];
    while (*end != nullptr) end = &(*end)->next;
    *end = src->free_lists[k];
    src->free_lists[k] = nullptr;
  }
}
