// What the compressed devices share: their record block, the codecs'
// allocation hooks and the format signatures.
#include <string.h>

#include "io/compress.h"
#include "runtime/mem.h"

vrntextstream* compress_alloc_stream(vrnallocator* alloc, size_t record_size, size_t capacity,
                                     size_t extra, unsigned char** extra_out) {
  uint64_t total = 0;
  if (!mem_size_add(&total, 3, size_t{1}, record_size, size_t{1}, capacity, size_t{1}, extra) ||
      total > SIZE_MAX) {
    return nullptr;
  }
  auto* base = static_cast<unsigned char*>(mem_calloc(alloc, 1, static_cast<size_t>(total)));
  if (base == nullptr) return nullptr;
  auto* s = reinterpret_cast<vrntextstream*>(base);
  const size_t at = (record_size + 15) & ~size_t{15};
  s->xfer_start = base + at;
  s->xfer_pos = s->xfer_end = s->xfer_start;
  s->xfer_capacity = capacity;
  if (extra_out != nullptr) *extra_out = base + at + ((capacity + 15) & ~size_t{15});
  return s;
}

void compress_free_stream(vrnallocator* alloc, vrntextstream** place) {
  mem_free_null(alloc, place);
}

void compress_empty_transfer(vrntextstream* s) {
  if (s->xfer_start != nullptr) s->xfer_pos = s->xfer_end = s->xfer_start;
}

void* compress_zalloc(void* opaque, unsigned items, unsigned size) {
  uint64_t total = 0;
  if (!mem_size_add(&total, 1, size, items) || total > SIZE_MAX) return nullptr;
  return mem_malloc(static_cast<vrnallocator*>(opaque), static_cast<size_t>(total));
}
void compress_zfree(void* opaque, void* p) { mem_free(static_cast<vrnallocator*>(opaque), p); }

void* compress_bzalloc(void* opaque, int items, int size) {
  if (items < 0 || size < 0) return nullptr;
  return compress_zalloc(opaque, static_cast<unsigned>(items), static_cast<unsigned>(size));
}
void compress_bzfree(void* opaque, void* p) { compress_zfree(opaque, p); }

bool compress_is_gzip(const unsigned char* p, size_t n) {
  return n >= 2 && p[0] == 0x1f && p[1] == 0x8b;
}
bool compress_is_bzip2(const unsigned char* p, size_t n) {
  return n >= 4 && memcmp(p, "BZh", 3) == 0 && p[3] >= '1' && p[3] <= '9';
}
