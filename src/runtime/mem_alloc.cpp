// Allocator records: the process-wide default record, the system counting
// record every environment without a client allocator uses, and the counting
// wrapper over a client's record. The slots deal in raw blocks; alignment is
// the block layer's business (mem_block.cpp).
#include <stdlib.h>
#include <string.h>

#include "runtime/mem.h"

namespace {

vrnallocrec* as_rec(vrnallocator* self) { return reinterpret_cast<vrnallocrec*>(self); }

// The failure count is a plain counter: concurrent failures may be
// under-counted, and only zero versus non-zero is ever read.
void* note(vrnallocator* self, void* p) {
  if (p == nullptr) as_rec(self)->failures++;
  return p;
}

bool product_fits(size_t n, size_t size, size_t* bytes) {
  return !__builtin_mul_overflow(n, size, bytes);
}

void* sys_malloc(vrnallocator*, size_t size) { return malloc(size); }
// n * size is taken by malloc and zeroed here, never by calloc, so that all
// three kinds serve zeroed requests the same way.
void* sys_calloc(vrnallocator*, size_t n, size_t size) {
  size_t bytes;
  if (!product_fits(n, size, &bytes)) return nullptr;
  void* p = malloc(bytes);
  if (p != nullptr) memset(p, 0, bytes);
  return p;
}
void* sys_memalign(vrnallocator*, size_t align, size_t size) {
  void* p = nullptr;
  return posix_memalign(&p, align, size) == 0 ? p : nullptr;
}
void* sys_realloc(vrnallocator*, void* p, size_t size) { return realloc(p, size); }
void sys_free(vrnallocator*, void* p) { free(p); }

void* cnt_sys_malloc(vrnallocator* self, size_t size) { return note(self, sys_malloc(self, size)); }
void* cnt_sys_calloc(vrnallocator* self, size_t n, size_t size) {
  return note(self, sys_calloc(self, n, size));
}
void* cnt_sys_memalign(vrnallocator* self, size_t align, size_t size) {
  return note(self, sys_memalign(self, align, size));
}
void* cnt_sys_realloc(vrnallocator* self, void* p, size_t size) {
  return note(self, sys_realloc(self, p, size));
}

// A client record is reached through its self word, as every holder of a
// record does.
vrnallocator* base_of(vrnallocator* self) { return as_rec(self)->base->self; }

void* wrap_malloc(vrnallocator* self, size_t size) {
  vrnallocator* b = base_of(self);
  return note(self, b->malloc(b, size));
}
void* wrap_calloc(vrnallocator* self, size_t n, size_t size) {
  size_t bytes;
  if (!product_fits(n, size, &bytes)) return note(self, nullptr);
  vrnallocator* b = base_of(self);
  void* p = b->malloc(b, bytes);
  if (p != nullptr) memset(p, 0, bytes);
  return note(self, p);
}
void* wrap_memalign(vrnallocator* self, size_t align, size_t size) {
  vrnallocator* b = base_of(self);
  return note(self, b->memalign(b, align, size));
}
void* wrap_realloc(vrnallocator* self, void* p, size_t size) {
  vrnallocator* b = base_of(self);
  return note(self, b->realloc(b, p, size));
}
void wrap_free(vrnallocator* self, void* p) {
  vrnallocator* b = base_of(self);
  b->free(b, p);
}

vrnallocrec default_record = {
    {&default_record.fns, sys_malloc, sys_calloc, sys_memalign, sys_realloc, sys_free}, 0, nullptr};

}  // namespace

vrnallocator* mem_default_allocator = &default_record.fns;

void mem_alloc_init_system(vrnallocrec* rec) {
  rec->fns = {&rec->fns,        cnt_sys_malloc,  cnt_sys_calloc,
              cnt_sys_memalign, cnt_sys_realloc, sys_free};
  rec->failures = 0;
  rec->base = nullptr;
}

void mem_alloc_init_counting(vrnallocrec* rec, vrnallocator* base) {
  rec->fns = {&rec->fns, wrap_malloc, wrap_calloc, wrap_memalign, wrap_realloc, wrap_free};
  rec->failures = 0;
  rec->base = base;
}

uint32_t mem_alloc_take_failures(vrnallocator* rec) {
  vrnallocrec* r = as_rec(rec->self);
  const uint32_t n = r->failures;
  r->failures = 0;
  return n;
}
