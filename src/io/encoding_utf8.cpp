// Small UTF-8 helpers of the writers: character counts, the 7-bit test and
// the check whether one character can be written in a file's encoding.
#include <limits.h>

#include <unicode/utf8.h>
#include <unicode/utf16.h>

#include "io/encoding.h"

int64_t enc_utf8_char_count(const char* s) {
  if (s == nullptr) return 0;
  int64_t count = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p != 0; ++p) {
    if (*p < 0x80 || *p > 0xBF) ++count;
  }
  return count;
}

int enc_is_ascii7_n(const char* s, int64_t n) {
  if (s == nullptr) return 1;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  for (int64_t i = 0; i < n && p[i] != 0; ++i) {
    if (p[i] >= 0x80) return 0;
  }
  return 1;
}

namespace {

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one character; the common two- and three-byte forms directly, the
// rest through ICU's checked decoder. -1 for a malformed character.
int32_t decode_utf8_char(const unsigned char* p, int64_t avail, int* len) {
  const unsigned char lead = p[0];
  if (lead < 0x80) {
    *len = 1;
    return lead;
  }
  if (lead >= 0xE1 && lead <= 0xEC && avail >= 3 && is_continuation(p[1]) &&
      is_continuation(p[2])) {
    *len = 3;
    return ((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  }
  if (lead >= 0xC2 && lead <= 0xDF && avail >= 2 && is_continuation(p[1])) {
    *len = 2;
    return ((lead & 0x1F) << 6) | (p[1] & 0x3F);
  }
  if (lead < 0xC0 || lead > 0xFD) return -1;
  const int32_t length = avail > 8 ? 8 : static_cast<int32_t>(avail);
  int32_t i = 0;
  UChar32 c;
  U8_NEXT(p, i, length, c);
  if (c < 0) return -1;
  *len = i;
  return c;
}

}  // namespace

int enc_utf8_char_check(UConverter* conv, const char* text, int64_t avail, char* scratch,
                        int* char_len, int* unrepresentable) {
  if (conv == nullptr || text == nullptr || scratch == nullptr || char_len == nullptr ||
      unrepresentable == nullptr || avail <= 0)
    return VRNERR_ENCODING_CONVERSION;
  int len = 0;
  const int32_t cp = decode_utf8_char(reinterpret_cast<const unsigned char*>(text), avail, &len);
  if (cp < 0) return VRNERR_ENCODING_CONVERSION;

  UChar units[2];
  int32_t nunits = 0;
  U16_APPEND_UNSAFE(units, nunits, cp);

  const UChar* src = units;
  char* target = scratch;
  UErrorCode err = U_ZERO_ERROR;
  ucnv_fromUnicode(conv, &target, scratch + 32, &src, units + nunits, nullptr, true, &err);
  int flag = 0;
  if (U_FAILURE(err)) {
    // A refused character leaves the converter in its error state.
    ucnv_resetFromUnicode(conv);
    if (err != U_INVALID_CHAR_FOUND) return VRNERR_ENCODING_CONVERSION;
    flag = 1;
  }
  *char_len = len;
  *unrepresentable = flag;
  return 0;
}
