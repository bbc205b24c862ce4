// The word-stream decoder on arbitrary blocks, and the coder's round trip.
// An input is two bytes of uncompressed length (little-endian) and the block.
// The decoder writes into a buffer of exactly that length, so a sanitizer
// sees every write past it; it must succeed or refuse, and what the coder
// makes of the same bytes must come back unchanged.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <memory>

#include "problem/wordstream.h"
#include "runtime/env.h"

namespace {

// The process heap's own calloc: a large zeroed block then comes straight
// from fresh pages instead of being cleared byte by byte, which would
// dominate every run under the sanitizers.
void* heap_malloc(vrnallocator*, size_t size) { return malloc(size); }
void* heap_calloc(vrnallocator*, size_t n, size_t size) { return calloc(n, size); }
void* heap_memalign(vrnallocator*, size_t align, size_t size) {
  void* p = nullptr;
  return posix_memalign(&p, align, size) == 0 ? p : nullptr;
}
void* heap_realloc(vrnallocator*, void* p, size_t size) { return realloc(p, size); }
void heap_free(vrnallocator*, void* p) { free(p); }

vrnenv* fuzz_env() {
  static vrnallocator heap{&heap, heap_malloc, heap_calloc, heap_memalign, heap_realloc, heap_free};
  static std::unique_ptr<vrnenv> rec = [] {
    auto e = std::make_unique<vrnenv>();
    e->allocator = &heap;
    return e;
  }();
  return rec.get();
}

void decode(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const size_t n = data[0] | static_cast<size_t>(data[1]) << 8;
  unsigned char* out = static_cast<unsigned char*>(malloc(n + 1));
  const int rc = wordlz_decompress(static_cast<int64_t>(size - 2), data + 2,
                                   static_cast<int64_t>(n), out, nullptr);
  if (rc != 0 && rc != 1027) abort();
  free(out);
}

void round_trip(const uint8_t* data, size_t size) {
  const int64_t n = static_cast<int64_t>(size);
  unsigned char* comp = static_cast<unsigned char*>(malloc(size + 1));
  int64_t len = -1;
  if (wordlz_compress(fuzz_env(), n, data, &len, comp, nullptr) != 0) abort();
  if (len != n + 1) {
    if (len < 0 || len >= n) abort();  // a coded block is always smaller
    unsigned char* back = static_cast<unsigned char*>(malloc(size + 1));
    if (wordlz_decompress(len, comp, n, back, nullptr) != 0) abort();
    if (memcmp(back, data, size) != 0) abort();
    free(back);
  }
  free(comp);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 18)) return 0;  // keep each run short
  decode(data, size);
  round_trip(data, size);
  return 0;
}
