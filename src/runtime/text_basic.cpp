// Lengths, spans, copies, decimal digits and default names of texts.
#include <string.h>

#include "runtime/text.h"
#include "varno.h"

namespace {

inline bool is_space(unsigned char c) { return c < 128 && VRNisspacelookup[c] != 0; }

const char* name_or_default(char letter, char* const* names, int64_t n, int64_t i,
                            char* buffer) {
  if (i < 0 || i >= n) {
    buffer[0] = '\0';
    return buffer;
  }
  if (names != nullptr) return names[i];
  buffer[0] = letter;
  str_from_long(buffer + 1, i + 1);
  return buffer;
}

}  // namespace

void str_fill_blanks(char* buffer, int64_t length) {
  int64_t i = 0;
  for (; i < length; ++i) buffer[i] = ' ';
  buffer[i] = '\0';
}

const char* names_col_or_default(char* const* names, int64_t n, int64_t i, char* buffer) {
  return name_or_default('x', names, n, i, buffer);
}

const char* names_row_or_default(char* const* names, int64_t n, int64_t i, char* buffer) {
  return name_or_default('c', names, n, i, buffer);
}

int64_t str_span_space(const char* text) {
  int64_t n = 0;
  while (is_space(static_cast<unsigned char>(text[n]))) ++n;
  return n;
}

int64_t str_span_nonspace(const char* text) {
  int64_t n = 0;
  while (text[n] != '\0' && !is_space(static_cast<unsigned char>(text[n]))) ++n;
  return n;
}

int64_t str_len(const char* text) { return static_cast<int64_t>(strlen(text)); }

int64_t str_len_null(const char* text) { return text == nullptr ? 0 : str_len(text); }

int64_t str_utf16_bytes(const void* text) {
  const auto* u = static_cast<const uint16_t*>(text);
  int64_t n = 0;
  while (u[n] != 0) ++n;
  return 2 * n;
}

int64_t str_utf32_bytes(const void* text) {
  const auto* u = static_cast<const uint32_t*>(text);
  int64_t n = 0;
  while (u[n] != 0) ++n;
  return 4 * n;
}

int str_has_suffix(const char* text, const char* suffix) {
  if (text == nullptr || suffix == nullptr) return 0;
  const size_t lt = strlen(text);
  const size_t ls = strlen(suffix);
  return ls <= lt && memcmp(text + (lt - ls), suffix, ls) == 0 ? 1 : 0;
}

int str_from_ulong(char* buffer, uint64_t value) {
  char digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = 0; i < n; ++i) buffer[i] = digits[n - 1 - i];
  buffer[n] = '\0';
  return n;
}

int str_from_long(char* buffer, int64_t value) {
  if (value >= 0) return str_from_ulong(buffer, static_cast<uint64_t>(value));
  buffer[0] = '-';
  // Negate in unsigned arithmetic: the most negative value has no positive twin.
  return 1 + str_from_ulong(buffer + 1, 0 - static_cast<uint64_t>(value));
}

char* str_copy_end(char* destination, const char* text, char** end) {
  const size_t n = strlen(text) + 1;
  memcpy(destination, text, n);
  if (end != nullptr) *end = destination + n;
  return destination;
}

void* util_pass_through(void* value) { return value; }

int64_t util_identity(int64_t value) { return value; }
