// Frame allocator: an allocator record whose blocks stay chained in a doubly
// linked list until freed, so that a call that is abandoned midway (number
// conversion recovering through longjmp) can free everything it left behind
// with one mem_frame_release.
#include <string.h>

#include "runtime/mem.h"

namespace {

constexpr size_t kMemFrameHeader = sizeof(vrnframehdr);
static_assert(kMemFrameHeader == 16, "the header keeps the base's 16-byte alignment");

vrnallocframe* as_frame(vrnallocator* self) { return reinterpret_cast<vrnallocframe*>(self); }
vrnallocator* base_of(vrnallocframe* f) { return f->rec.base->self; }

void link_newest(vrnallocframe* f, vrnframehdr* h) {
  h->newer = nullptr;
  h->older = f->newest;
  if (f->newest != nullptr) f->newest->newer = h;
  f->newest = h;
}

void unlink(vrnallocframe* f, vrnframehdr* h) {
  if (h->newer != nullptr) {
    h->newer->older = h->older;
  } else {
    f->newest = h->older;
  }
  if (h->older != nullptr) h->older->newer = h->newer;
}

vrnframehdr* header_of(void* p) {
  return reinterpret_cast<vrnframehdr*>(static_cast<unsigned char*>(p) - kMemFrameHeader);
}

}  // namespace

void mem_frame_init(vrnallocframe* frame, vrnallocator* base) {
  frame->rec.fns = {&frame->rec.fns,    mem_frame_malloc,  mem_frame_calloc,
                    mem_frame_memalign, mem_frame_realloc, mem_frame_free};
  frame->rec.failures = 0;
  frame->rec.base = base;
  frame->newest = nullptr;
}

void mem_frame_release(vrnallocframe* frame) {
  vrnallocator* b = base_of(frame);
  while (frame->newest != nullptr) {
    vrnframehdr* h = frame->newest;
    frame->newest = h->older;
    b->free(b, h);
  }
}

void* mem_frame_malloc(vrnallocator* self, size_t size) {
  if (size > SIZE_MAX - kMemFrameHeader) return nullptr;
  vrnallocframe* f = as_frame(self);
  vrnallocator* b = base_of(f);
  auto* h = static_cast<vrnframehdr*>(b->malloc(b, size + kMemFrameHeader));
  if (h == nullptr) return nullptr;
  link_newest(f, h);
  return h + 1;
}

void* mem_frame_calloc(vrnallocator* self, size_t n, size_t size) {
  size_t bytes;
  if (__builtin_mul_overflow(n, size, &bytes)) return nullptr;
  void* p = mem_frame_malloc(self, bytes);
  if (p != nullptr) memset(p, 0, bytes);
  return p;
}

void* mem_frame_memalign(vrnallocator*, size_t, size_t) { return nullptr; }

// The header is unlinked before the base may move it. When the base refuses,
// the old block is still allocated, so it is chained again (as the newest):
// left out of the list it would never be freed by mem_frame_release.
void* mem_frame_realloc(vrnallocator* self, void* p, size_t size) {
  if (p == nullptr) return mem_frame_malloc(self, size);
  if (size > SIZE_MAX - kMemFrameHeader) return nullptr;
  vrnallocframe* f = as_frame(self);
  vrnallocator* b = base_of(f);
  vrnframehdr* old = header_of(p);
  unlink(f, old);
  auto* h = static_cast<vrnframehdr*>(b->realloc(b, old, size + kMemFrameHeader));
  link_newest(f, h != nullptr ? h : old);
  return h != nullptr ? h + 1 : nullptr;
}

void mem_frame_free(vrnallocator* self, void* p) {
  if (p == nullptr) return;
  vrnallocframe* f = as_frame(self);
  vrnframehdr* h = header_of(p);
  unlink(f, h);
  vrnallocator* b = base_of(f);
  b->free(b, h);
}
