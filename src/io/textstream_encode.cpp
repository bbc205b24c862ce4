// Writing UTF-8 text through a stream's converter. Every path skips bytes
// that form no valid character, so a stray byte never reaches the file.
#include <string.h>
#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "io/encoding.h"
#include "io/textstream.h"
#include "io/textstream_internal.h"
#include "runtime/mem.h"

namespace {

// Units collected before a conversion pass, leaving room for a surrogate pair.
constexpr int32_t kUnitsPerPass = static_cast<int32_t>(kTextWorkUnits) - 2;

int offer(vrntextstream* s, int status) { return textstream_offer(s, status); }

bool is_ascii7(const char* text, size_t len) {
  for (size_t i = 0; i < len; ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  }
  return true;
}

// Next valid character at *i, or -1 after skipping malformed bytes.
UChar32 next_char(const uint8_t* text, int32_t* i, int32_t len) {
  UChar32 c;
  U8_NEXT(text, *i, len, c);
  return c;
}

// The valid characters of text, re-encoded as UTF-8 into a new block.
int utf8_copy(vrnallocator* alloc, const char* text, int32_t len, char** out) {
  auto* buf = static_cast<uint8_t*>(mem_malloc(alloc, static_cast<size_t>(len) + 1));
  if (buf == nullptr) return VRNERR_NO_MEMORY;
  const auto* in = reinterpret_cast<const uint8_t*>(text);
  int32_t w = 0;
  for (int32_t i = 0; i < len;) {
    const UChar32 c = next_char(in, &i, len);
    if (c >= 0) U8_APPEND_UNSAFE(buf, w, c);
  }
  buf[w] = 0;
  *out = reinterpret_cast<char*>(buf);
  return 0;
}

// A sink gets each string whole, NUL-terminated in its encoding.
int write_to_sink(vrnallocator* alloc, const char* text, int32_t len, vrntextstream* s) {
  if (enc_converter_is_utf8(s->converter)) {
    char* copy = nullptr;
    if (utf8_copy(alloc, text, len, &copy) != 0) return VRNERR_NO_MEMORY;
    s->puts(copy, s);
    mem_free_null(alloc, &copy);
    return 0;
  }
  // Each UTF-8 byte gives at most one UTF-16 unit.
  auto* units = static_cast<UChar*>(mem_malloc(alloc, (static_cast<size_t>(len) + 1) * 2));
  if (units == nullptr) return VRNERR_NO_MEMORY;
  const auto* in = reinterpret_cast<const uint8_t*>(text);
  int32_t n = 0;
  for (int32_t i = 0; i < len;) {
    const UChar32 c = next_char(in, &i, len);
    if (c >= 0) U16_APPEND_UNSAFE(units, n, c);
  }
  const size_t unit_size = static_cast<size_t>(enc_code_unit_size(s->converter));
  const size_t room =
      (static_cast<size_t>(n) + 10) * static_cast<size_t>(enc_max_char_size(s->converter));
  char* out = static_cast<char*>(mem_malloc(alloc, room + unit_size));
  if (out == nullptr) {
    mem_free_null(alloc, &units);
    return VRNERR_NO_MEMORY;
  }
  char* target = out;
  const UChar* source = units;
  UErrorCode err = U_ZERO_ERROR;
  ucnv_fromUnicode(s->converter, &target, out + room, &source, units + n, nullptr, true, &err);
  int rc = VRNERR_ENCODING_CONVERSION;
  if (U_SUCCESS(err)) {
    memset(target, 0, unit_size);
    s->puts(out, s);
    rc = 0;
  } else {
    ucnv_resetFromUnicode(s->converter);
  }
  mem_free_null(alloc, &out);
  mem_free_null(alloc, &units);
  return rc;
}

int write_bytes(vrntextstream* s, const void* buf, size_t n) {
  if (n == 0) return 0;
  if (s->write == nullptr || s->write(buf, n, s) != n) return VRNERR_FILE_IO;
  return 0;
}

// UTF-8 out: valid characters through the chunk buffer.
int write_utf8(const char* text, int32_t len, vrntextstream* s) {
  const auto* in = reinterpret_cast<const uint8_t*>(text);
  const int32_t cap = static_cast<int32_t>(kTextChunkBytes);
  const int32_t max_char = enc_max_char_size(s->converter);
  int32_t w = 0;
  for (int32_t i = 0; i < len;) {
    const UChar32 c = next_char(in, &i, len);
    if (c >= 0) U8_APPEND_UNSAFE(s->chunk, w, c);
    if (cap - w <= max_char) {
      if (write_bytes(s, s->chunk, static_cast<size_t>(w)) != 0) return VRNERR_FILE_IO;
      w = 0;
    }
  }
  return write_bytes(s, s->chunk, static_cast<size_t>(w));
}

// Converts the collected units into the chunk buffer, writing every full chunk.
int convert_units(vrntextstream* s, int32_t n) {
  const UChar* source = reinterpret_cast<const UChar*>(s->work16);
  const UChar* end = source + n;
  char* const chunk = reinterpret_cast<char*>(s->chunk);
  for (;;) {
    char* target = chunk;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_fromUnicode(s->converter, &target, chunk + kTextChunkBytes, &source, end, nullptr, true,
                     &err);
    if (err != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(err)) {
      ucnv_resetFromUnicode(s->converter);
      return VRNERR_ENCODING_CONVERSION;
    }
    if (write_bytes(s, chunk, static_cast<size_t>(target - chunk)) != 0) return VRNERR_FILE_IO;
    if (err != U_BUFFER_OVERFLOW_ERROR) return 0;
  }
}

int write_converted(const char* text, int32_t len, vrntextstream* s) {
  const auto* in = reinterpret_cast<const uint8_t*>(text);
  auto* units = reinterpret_cast<UChar*>(s->work16);
  int32_t n = 0;
  for (int32_t i = 0; i < len;) {
    const UChar32 c = next_char(in, &i, len);
    if (c >= 0) U16_APPEND_UNSAFE(units, n, c);
    if (n >= kUnitsPerPass) {
      if (const int rc = convert_units(s, n); rc != 0) return rc;
      n = 0;
    }
  }
  return n > 0 ? convert_units(s, n) : 0;
}

}  // namespace

int textstream_write_encoded(vrnallocator* alloc, const char* text, vrntextstream* s) {
  const size_t full = strlen(text);
  if (full > INT32_MAX) return offer(s, VRNERR_INT_OVERFLOW);
  const int32_t len = static_cast<int32_t>(full);
  const bool plain = s->ascii_compatible != 0 && is_ascii7(text, full);
  int rc;
  if (s->carrier == VRN_TEXT_SINK) {
    if (s->puts == nullptr) return offer(s, VRNERR_FILE_IO);
    if (plain) {
      s->puts(text, s);
      rc = 0;
    } else {
      rc = write_to_sink(alloc, text, len, s);
    }
  } else if (plain) {
    rc = write_bytes(s, text, full);
  } else if (enc_converter_is_utf8(s->converter)) {
    rc = write_utf8(text, len, s);
  } else {
    rc = write_converted(text, len, s);
  }
  return offer(s, rc);
}

int textstream_put_repeat(vrntextstream* s, int c, int64_t count) {
  if (count <= 0) return 0;
  if (s->converter == nullptr || (s->ascii_compatible != 0 && c >= 0 && c < 0x80)) {
    if (s->putc == nullptr) return offer(s, VRNERR_FILE_IO);
    for (int64_t i = 0; i < count; ++i) {
      if (s->putc(c, s) == -1) return offer(s, VRNERR_FILE_IO);
    }
    return 0;
  }
  if (c < 0 || c > 0x10FFFF) return offer(s, VRNERR_ENCODING_CONVERSION);
  UChar units[2];
  int32_t n = 0;
  U16_APPEND_UNSAFE(units, n, c);
  char bytes[8];
  UErrorCode err = U_ZERO_ERROR;
  const int32_t len = ucnv_fromUChars(s->converter, bytes, sizeof bytes, units, n, &err);
  if (U_FAILURE(err)) return offer(s, VRNERR_ENCODING_CONVERSION);
  for (int64_t i = 0; i < count; ++i) {
    if (write_bytes(s, bytes, static_cast<size_t>(len)) != 0) return offer(s, VRNERR_FILE_IO);
  }
  return 0;
}
