// Writing to text streams.
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>

#include "io/textstream.h"
#include "io/textstream_internal.h"
#include "runtime/mem.h"

namespace {

int offer_textstream_write(vrntextstream* s, int status) { return textstream_offer(s, status); }

}  // namespace

int textstream_puts(vrnallocator* alloc, const char* text, vrntextstream* s) {
  if (s->converter != nullptr) return textstream_write_encoded(alloc, text, s);
  if (s->puts == nullptr) return offer_textstream_write(s, VRNERR_FILE_IO);
  return offer_textstream_write(s, s->puts(text, s) == -1 ? VRNERR_FILE_IO : 0);
}

int textstream_printf(vrnallocator* alloc, vrntextstream* s, const char* format, ...) {
  // Most texts are lines; a longer one gets a block of its exact size rather
  // than being cut or written past the end of the first.
  size_t size = 4096;
  char* buf = static_cast<char*>(mem_malloc(alloc, size));
  if (buf == nullptr) return offer_textstream_write(s, VRNERR_NO_MEMORY);
  va_list ap;
  va_start(ap, format);
  int n = vsnprintf(buf, size, format, ap);
  va_end(ap);
  if (n >= 0 && static_cast<size_t>(n) >= size) {
    size = static_cast<size_t>(n) + 1;
    char* bigger = static_cast<char*>(mem_realloc(alloc, buf, size));
    if (bigger == nullptr) {
      mem_free_null(alloc, &buf);
      return offer_textstream_write(s, VRNERR_NO_MEMORY);
    }
    buf = bigger;
    va_start(ap, format);
    n = vsnprintf(buf, size, format, ap);
    va_end(ap);
  }
  const int rc = n < 0 ? offer_textstream_write(s, VRNERR_FILE_IO) : textstream_puts(alloc, buf, s);
  mem_free_null(alloc, &buf);
  return rc;
}

size_t textstream_write_raw(const void* buf, size_t size, size_t count, vrntextstream* s) {
  if (s->write == nullptr || size == 0 || count > SIZE_MAX / size) return 0;
  return s->write(buf, size * count, s) / size;
}

int textstream_flush(vrntextstream* s) {
  if (s->flush == nullptr || s->flush(s) != 0) return offer_textstream_write(s, VRNERR_FILE_IO);
  return 0;
}
