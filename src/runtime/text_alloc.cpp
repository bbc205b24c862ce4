// Text helpers that take memory from an allocator.
#include <string.h>

#include "runtime/mem.h"
#include "runtime/text.h"

char* str_dup_alloc(vrnallocator* rec, const char* text) {
  const size_t n = strlen(text) + 1;
  uint64_t total = 0;
  if (!mem_size_add(&total, 1, size_t{1}, n)) return nullptr;
  auto* copy = static_cast<char*>(mem_malloc(rec, total));
  if (copy != nullptr) memcpy(copy, text, n);
  return copy;
}
