// Memory resource over an allocator record: lets standard containers take
// their memory through an environment's allocator like all other code.
#include <new>

#include "runtime/mem.h"

void* MemResource::do_allocate(size_t bytes, size_t align) {
  void* p = align <= 16 ? mem_malloc(rec_, bytes == 0 ? 1 : bytes)
                        : mem_malloc_aligned(rec_, align, bytes == 0 ? 1 : bytes);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void MemResource::do_deallocate(void* p, size_t, size_t) { mem_free(rec_, p); }

bool MemResource::do_is_equal(const std::pmr::memory_resource& other) const noexcept {
  const auto* o = dynamic_cast<const MemResource*>(&other);
  return o != nullptr && o->rec_->self == rec_->self;
}
