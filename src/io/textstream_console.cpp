// Console input: never read ahead, so an interactive reader gets each line as
// soon as it is typed. Characters are decoded one at a time from standard
// input (after any bytes still in the transfer buffer).
#include <stdio.h>
#include <string.h>
#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include "io/encoding.h"
#include "io/textstream.h"
#include "io/textstream_internal.h"

namespace {

// Next raw byte, or -1 at the end of the data.
int next_raw_byte(vrntextstream* s, int* byte) {
  if (s->xfer_pos < s->xfer_end) {
    *byte = *s->xfer_pos++;
    return 0;
  }
  if (textstream_is_console(s)) {
    const int c = fgetc(s->file);
    *byte = c == EOF ? -1 : c;
    return 0;
  }
  size_t got = 0;
  if (const int rc = textstream_refill(s, &got); rc != 0) return rc;
  *byte = got == 0 ? -1 : *s->xfer_pos++;
  return 0;
}

// The end of the data: clean, or a device failure.
int end_status(vrntextstream* s) {
  return s->error == nullptr || s->error(s) != 0 ? VRNERR_FILE_IO : 0;
}

int getc_utf8(vrntextstream* s, int lead, int32_t* cp, int32_t* len) {
  int trail;
  if (lead >= 0xC0 && lead <= 0xDF) {
    trail = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
  } else if (lead >= 0xF0 && lead <= 0xF7) {
    trail = 3;
  } else {
    return VRNERR_ENCODING_CONVERSION;  // a stray continuation byte or 0xF8..0xFF
  }
  uint8_t seq[4] = {static_cast<uint8_t>(lead)};
  for (int i = 1; i <= trail; ++i) {
    int b = 0;
    if (const int rc = next_raw_byte(s, &b); rc != 0) return rc;
    if (b < 0) return end_status(s) != 0 ? VRNERR_FILE_IO : VRNERR_ENCODING_CONVERSION;
    seq[i] = static_cast<uint8_t>(b);
  }
  // ICU's safe decoder refuses overlong forms, surrogates and bad trail bytes.
  int32_t i = 0;
  UChar32 c = 0;
  U8_NEXT(seq, i, trail + 1, c);
  if (c < 0 || i != trail + 1) return VRNERR_ENCODING_CONVERSION;
  *cp = c;
  *len = trail + 1;
  return 0;
}

// Any other encoding: bytes are added one at a time until the converter
// accepts the sequence as a whole character.
int getc_converted(vrntextstream* s, int first, int32_t* cp, int32_t* len) {
  char seq[8];
  int32_t n = 0;
  int b = first;
  UChar units[18];
  int32_t ulen = 0;
  for (;;) {
    seq[n++] = static_cast<char>(b);
    UErrorCode err = U_ZERO_ERROR;
    ulen = ucnv_toUChars(s->converter, units, 18, seq, n, &err);
    if (U_SUCCESS(err) && ulen > 0) break;
    ucnv_resetToUnicode(s->converter);
    if (n == static_cast<int32_t>(sizeof seq)) return VRNERR_ENCODING_CONVERSION;
    if (const int rc = next_raw_byte(s, &b); rc != 0) return rc;
    if (b < 0) return end_status(s) != 0 ? VRNERR_FILE_IO : VRNERR_ENCODING_CONVERSION;
  }
  UErrorCode err = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&err);
  UChar norm[54];
  const int32_t nlen = unorm2_normalize(nfc, units, ulen, norm, 54, &err);
  char utf8[216];
  int32_t blen = 0;
  u_strToUTF8(utf8, static_cast<int32_t>(sizeof utf8), &blen, norm, nlen, &err);
  if (U_FAILURE(err) || blen == 0) return VRNERR_ENCODING_CONVERSION;
  int32_t i = 0;
  UChar32 c = 0;
  U8_NEXT(reinterpret_cast<const uint8_t*>(utf8), i, blen, c);
  if (c < 0) return VRNERR_ENCODING_CONVERSION;
  *cp = c;
  *len = blen;
  return 0;
}

int getc_any(vrntextstream* s, int32_t* cp, int32_t* len) {
  *cp = -1;
  *len = 0;
  if (s->held_len != 0) {
    *cp = s->held_char;
    *len = s->held_len;
    s->held_len = 0;
    return 0;
  }
  int b = 0;
  if (const int rc = next_raw_byte(s, &b); rc != 0) return rc;
  if (b < 0) return end_status(s);
  if (s->converter == nullptr || (s->ascii_compatible != 0 && b < 0x80)) {
    *cp = b;
    *len = 1;
    return 0;
  }
  if (enc_converter_is_utf8(s->converter)) return getc_utf8(s, b, cp, len);
  return getc_converted(s, b, cp, len);
}

}  // namespace

int textstream_getc(vrntextstream* s, int32_t* cp, int32_t* len) {
  const int rc = getc_any(s, cp, len);
  return rc == 0 ? 0 : textstream_offer(s, rc);
}

int textstream_read_console(char* buf, int64_t size, int64_t* len, vrntextstream* s, int stop) {
  const size_t limit = static_cast<size_t>(size) - 1;
  size_t stored = 0;
  int rc = 0;
  while (stored < limit) {
    int32_t c = -1;
    int32_t clen = 0;
    if (s->converter == nullptr) {
      int b = 0;
      rc = next_raw_byte(s, &b);
      if (rc == 0 && b < 0) rc = end_status(s);
      if (rc != 0 || b < 0) break;
      buf[stored++] = static_cast<char>(b);
      if (b == stop) break;
      continue;
    }
    rc = getc_any(s, &c, &clen);
    if (rc != 0 || c < 0) break;
    const int32_t need = U8_LENGTH(c);
    if (stored + static_cast<size_t>(need) > limit) {
      // Kept for the next read rather than lost with the full line.
      s->held_char = c;
      s->held_len = clen;
      if (stored == 0) rc = VRNERR_NEGATIVE_SURPLUS;  // not even one character fits
      break;
    }
    int32_t w = 0;
    U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buf + stored), w, c);
    stored += static_cast<size_t>(w);
    if (c == stop) break;
  }
  buf[stored] = '\0';
  if (rc != 0) return textstream_offer(s, rc);
  if (len != nullptr) *len = static_cast<int64_t>(stored);
  return 0;
}
