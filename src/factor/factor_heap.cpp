// Creation and release of the int heap of a factor record.
#include "factor/factor_internal.h"
#include "runtime/mem.h"

namespace varno {

int heap_int_create(vrnallocator* alloc, vrnintheap* heap, int32_t capacity) {
  heap->capacity = 0;
  heap->count = 0;
  heap->items = nullptr;
  if (capacity < 0) return 1001;
  const size_t bytes = capacity == 0 ? 1 : static_cast<size_t>(capacity) * sizeof(int32_t);
  heap->items = static_cast<int32_t*>(mem_malloc(alloc, bytes));
  if (heap->items == nullptr) return 1001;
  heap->capacity = capacity;
  return 0;
}

void heap_int_free(vrnallocator* alloc, vrnintheap* heap) {
  heap->capacity = 0;
  heap->count = 0;
  if (heap->items != nullptr) mem_free_null(alloc, &heap->items);
}

}  // namespace varno
