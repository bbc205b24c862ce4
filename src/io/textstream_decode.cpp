// Reading side of a stream's buffers: the transfer buffer is refilled from the
// device, and raw bytes move through the chunk buffer and the converter into
// the decoded UTF-8 text the readers take lines and characters from.
#include <string.h>
#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include "io/textstream.h"
#include "io/textstream_internal.h"

namespace {

// Room for the converter's output: one unit per raw byte of a full chunk, so
// that a surrogate pair is never split at the end of a pass.
constexpr int32_t kDecodeUnits = static_cast<int32_t>(kTextChunkBytes);
constexpr int32_t kNormUnits = 3 * kDecodeUnits;  // NFC grows text at most threefold

bool all_ascii7(const unsigned char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (p[i] >= 0x80) return false;
  }
  return true;
}

// A character cut off by the end of the data is malformed input, not text.
int check_nothing_pending(vrntextstream* s) {
  if (s->converter == nullptr) return 0;
  UChar unit[4];
  UChar* target = unit;
  const char* src = reinterpret_cast<const char*>(s->chunk);
  UErrorCode err = U_ZERO_ERROR;
  ucnv_toUnicode(s->converter, &target, unit + 4, &src, src, nullptr, true, &err);
  ucnv_resetToUnicode(s->converter);
  return U_FAILURE(err) || target != unit ? VRNERR_ENCODING_CONVERSION : 0;
}

// Takes up to max_raw bytes from the transfer buffer into the chunk.
int fill_chunk(vrntextstream* s, size_t max_raw) {
  size_t room = kTextChunkBytes - s->chunk_count;
  if (room > max_raw) room = max_raw;
  if (room == 0) return 0;
  if (s->xfer_pos == s->xfer_end) {
    size_t got = 0;
    if (const int rc = textstream_refill(s, &got); rc != 0) return rc;
  }
  size_t take = static_cast<size_t>(s->xfer_end - s->xfer_pos);
  if (take > room) take = room;
  memcpy(s->chunk + s->chunk_count, s->xfer_pos, take);
  s->chunk_count += take;
  s->xfer_pos += take;
  return 0;
}

bool converter_holds_bytes(UConverter* conv) {
  UErrorCode err = U_ZERO_ERROR;
  return ucnv_toUCountPending(conv, &err) > 0;
}

// Chunk through ICU: to UTF-16, NFC, UTF-8 into the decoded buffer.
int convert_chunk(vrntextstream* s) {
  auto* units = reinterpret_cast<UChar*>(s->work16);
  UChar* target = units;
  const char* src = reinterpret_cast<const char*>(s->chunk);
  const char* src_end = src + s->chunk_count;
  UErrorCode err = U_ZERO_ERROR;
  // Never flushed: a character cut at the chunk's end waits in the converter.
  ucnv_toUnicode(s->converter, &target, units + kDecodeUnits, &src, src_end, nullptr, false, &err);
  if (err == U_BUFFER_OVERFLOW_ERROR) err = U_ZERO_ERROR;
  if (U_FAILURE(err)) return VRNERR_ENCODING_CONVERSION;
  const size_t rest = static_cast<size_t>(src_end - src);
  memmove(s->chunk, src, rest);
  s->chunk_count = rest;

  const UNormalizer2* nfc = unorm2_getNFCInstance(&err);
  auto* norm = reinterpret_cast<UChar*>(s->norm16);
  const int32_t nlen =
      unorm2_normalize(nfc, units, static_cast<int32_t>(target - units), norm, kNormUnits, &err);
  int32_t n = 0;
  u_strToUTF8(s->decoded, static_cast<int32_t>(kTextDecodedBytes), &n, norm, nlen, &err);
  if (U_FAILURE(err)) return VRNERR_ENCODING_CONVERSION;
  s->decoded_left = strnlen(s->decoded, static_cast<size_t>(n));
  return 0;
}

}  // namespace

int textstream_refill(vrntextstream* s, size_t* got) {
  *got = 0;
  if (s->error == nullptr || s->read == nullptr || s->error(s) != 0) return VRNERR_FILE_IO;
  const size_t keep = static_cast<size_t>(s->xfer_end - s->xfer_pos);
  if (keep > 0 && s->xfer_pos != s->xfer_start) memmove(s->xfer_start, s->xfer_pos, keep);
  s->xfer_pos = s->xfer_start;
  s->xfer_end = s->xfer_start + keep;
  const size_t room = s->xfer_capacity - keep;
  if (room == 0) return 0;
  const size_t n = s->read(s->xfer_end, room, s);
  s->xfer_end += n;
  *got = n;
  // A read that stopped on a failure must not pass for the end of the data.
  if (n == 0 && s->error(s) != 0) return VRNERR_FILE_IO;
  return 0;
}

int textstream_decode_step(vrntextstream* s, size_t max_raw, int* end) {
  *end = 0;
  s->decoded_pos = s->decoded;
  s->decoded_left = 0;
  s->decoded_room = kTextDecodedBytes;
  while (s->decoded_left == 0) {
    if (const int rc = fill_chunk(s, max_raw); rc != 0) return rc;
    if (s->chunk_count == 0) {
      if (const int rc = check_nothing_pending(s); rc != 0) return rc;
      *end = 1;
      return 0;
    }
    if (s->converter == nullptr ||
        (s->ascii_compatible != 0 && all_ascii7(s->chunk, s->chunk_count) &&
         !converter_holds_bytes(s->converter))) {
      memcpy(s->decoded, s->chunk, s->chunk_count);
      s->decoded_left = s->chunk_count;
      s->chunk_count = 0;
      continue;
    }
    if (const int rc = convert_chunk(s); rc != 0) return rc;
  }
  return 0;
}
