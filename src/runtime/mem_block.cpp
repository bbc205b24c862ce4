// Block layer over an allocator record: every block is 16-byte aligned and
// the byte just before it holds its distance d from the raw block the slot
// returned, so that any slot result (even an odd address) can be used and
// the raw block found again on free and realloc. Also the size accumulator.
#include <string.h>

#include "runtime/mem.h"

namespace {

constexpr size_t kHeader = 16;

unsigned char* place(void* raw, size_t align) {
  auto* r = static_cast<unsigned char*>(raw);
  const size_t d = align - reinterpret_cast<uintptr_t>(r) % align;  // 1..align
  r[d - 1] = static_cast<unsigned char>(d);
  return r + d;
}

size_t distance(const void* p) { return static_cast<const unsigned char*>(p)[-1]; }

}  // namespace

void* mem_malloc(vrnallocator* rec, size_t size) {
  if (size > SIZE_MAX - kHeader) return nullptr;
  vrnallocator* r = rec->self;
  void* raw = r->malloc(r, size + kHeader);
  return raw == nullptr ? nullptr : place(raw, kHeader);
}

void* mem_calloc(vrnallocator* rec, size_t n, size_t size) {
  size_t bytes;
  if (__builtin_mul_overflow(n, size, &bytes) || bytes > SIZE_MAX - kHeader) return nullptr;
  vrnallocator* r = rec->self;
  void* raw = r->calloc(r, 1, bytes + kHeader);
  return raw == nullptr ? nullptr : place(raw, kHeader);
}

void* mem_malloc_aligned(vrnallocator* rec, size_t align, size_t size) {
  const size_t a = align < kHeader ? kHeader : align;
  if (a > 128 || (a & (a - 1)) != 0 || size > SIZE_MAX - a) return nullptr;
  vrnallocator* r = rec->self;
  void* raw = r->malloc(r, size + a);
  return raw == nullptr ? nullptr : place(raw, a);
}

// The payload moves inside the new raw block when its distance changes. A
// block from mem_malloc_aligned may sit more than 16 bytes into its raw block;
// it is then resized with that larger header so the move never reads past the
// new raw block (the result is 16-byte aligned like every other block).
void* mem_realloc(vrnallocator* rec, void* p, size_t size) {
  if (p == nullptr) return nullptr;
  const size_t d_old = distance(p);
  const size_t head = d_old > kHeader ? d_old : kHeader;
  if (size > SIZE_MAX - head) return nullptr;
  vrnallocator* r = rec->self;
  auto* raw = static_cast<unsigned char*>(
      r->realloc(r, static_cast<unsigned char*>(p) - d_old, size + head));
  if (raw == nullptr) return nullptr;
  const size_t d_new = kHeader - reinterpret_cast<uintptr_t>(raw) % kHeader;
  if (d_new != d_old && size > 0) memmove(raw + d_new, raw + d_old, size);
  raw[d_new - 1] = static_cast<unsigned char>(d_new);
  return raw + d_new;
}

void mem_free(vrnallocator* rec, void* p) {
  if (p == nullptr) return;
  vrnallocator* r = rec->self;
  r->free(r, static_cast<unsigned char*>(p) - distance(p));
}

void mem_free_null(vrnallocator* rec, void** pp) {
  if (*pp == nullptr) return;
  mem_free(rec, *pp);
  *pp = nullptr;
}

// Each pair adds s * c rounded up to a multiple of 16; all ones in the total
// marks an overflow and is sticky. Counts that were negative arrive here as
// huge values and overflow.
int mem_size_add_array(uint64_t* total, int npairs, const uint64_t* pairs) {
  constexpr uint64_t kAll = UINT64_MAX;
  uint64_t sum = 0;
  for (int i = 0; i < npairs; ++i) {
    const uint64_t s = pairs[2 * i];
    const uint64_t c = pairs[2 * i + 1];
    if (s == 0) continue;
    if (c > (kAll - 16) / s) {
      sum = kAll;
      break;
    }
    const uint64_t rounded = (s * c + 15) & ~uint64_t{15};
    if (rounded >= kAll - sum) {
      sum = kAll;
      break;
    }
    sum += rounded;
  }
  if (sum < kAll - *total) {
    *total += sum;
    return 1;
  }
  *total = kAll;
  return 0;
}
