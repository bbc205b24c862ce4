// Reading from a stream: lines and chunks of decoded text, single characters,
// raw bytes, and the end, error and rewind queries.
#include <string.h>
#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include "io/textstream.h"
#include "io/textstream_internal.h"

namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Next byte of the decoded text, decoding more when it is empty; -1 at the end.
int next_decoded_byte(vrntextstream* s, size_t max_raw, int* byte) {
  if (s->decoded_left == 0) {
    int end = 0;
    if (const int rc = textstream_decode_step(s, max_raw, &end); rc != 0) return rc;
    if (end != 0) {
      *byte = -1;
      return 0;
    }
  }
  *byte = static_cast<unsigned char>(*s->decoded_pos++);
  --s->decoded_left;
  return 0;
}

}  // namespace

int textstream_is_console(const vrntextstream* s) {
  return s->compression == VRN_TEXT_NO_COMPRESSION &&
         (s->carrier == VRN_TEXT_FILE_BY_NAME || s->carrier == VRN_TEXT_CALLER_FILE) &&
         s->file == stdin;
}

int textstream_gets(char* buf, int64_t size, int64_t* len, vrntextstream* s) {
  return textstream_read(buf, size, len, s, '\n');
}

int textstream_read(char* buf, int64_t size, int64_t* len, vrntextstream* s, int stop) {
  if (size <= 1) {
    if (size == 1) buf[0] = '\0';
    if (len != nullptr) *len = 0;
    return 0;
  }
  if (textstream_is_console(s)) return textstream_read_console(buf, size, len, s, stop);
  size_t stored = 0;
  const size_t limit = static_cast<size_t>(size) - 1;
  int rc = 0;
  for (;;) {
    const size_t room = limit - stored;
    const size_t look = s->decoded_left < room ? s->decoded_left : room;
    if (stop >= 0 && look > 0) {
      const void* hit = memchr(s->decoded_pos, stop, look);
      if (hit != nullptr) {
        const size_t n = static_cast<size_t>(static_cast<const char*>(hit) - s->decoded_pos) + 1;
        memcpy(buf + stored, s->decoded_pos, n);
        s->decoded_pos += n;
        s->decoded_left -= n;
        stored += n;
        break;
      }
    }
    if (s->decoded_left > room) {
      // Never end inside a character: its first byte starts the next piece.
      size_t cut = room;
      while (cut > 0 && is_continuation(s->decoded_pos[cut])) --cut;
      if (cut == 0 && stored == 0) {
        rc = VRNERR_NEGATIVE_SURPLUS;  // not even one character fits
        break;
      }
      memcpy(buf + stored, s->decoded_pos, cut);
      s->decoded_pos += cut;
      s->decoded_left -= cut;
      stored += cut;
      break;
    }
    memcpy(buf + stored, s->decoded_pos, s->decoded_left);
    stored += s->decoded_left;
    s->decoded_pos += s->decoded_left;
    s->decoded_left = 0;
    if (stored == limit) break;
    int end = 0;
    rc = textstream_decode_step(s, kTextChunkBytes, &end);
    if (rc != 0 || end != 0) break;
  }
  buf[stored] = '\0';
  if (rc == 0 && len != nullptr) *len = static_cast<int64_t>(stored);
  return rc == 0 ? 0 : textstream_offer(s, rc);
}

int textstream_getchar(vrntextstream* s, int32_t* cp) {
  *cp = -1;
  if (textstream_is_console(s)) {
    int32_t len = 0;
    if (s->converter != nullptr) return textstream_getc(s, cp, &len);
    int c = EOF;
    if (s->xfer_pos < s->xfer_end) {
      c = *s->xfer_pos++;
    } else {
      c = fgetc(s->file);
      if (c == EOF && ferror(s->file) != 0) return textstream_offer(s, VRNERR_FILE_IO);
    }
    *cp = c == EOF ? -1 : c;
    return 0;
  }
  // Six raw bytes at a time hold any one character of any encoding.
  constexpr size_t kCharRaw = 6;
  int lead = 0;
  if (const int rc = next_decoded_byte(s, kCharRaw, &lead); rc != 0) {
    return textstream_offer(s, rc);
  }
  if (lead < 0xC0 || lead > 0xF4) {
    *cp = lead;
    return 0;
  }
  const int trail = U8_COUNT_TRAIL_BYTES(lead);
  int32_t c = lead & ((1 << (6 - trail)) - 1);
  for (int i = 0; i < trail; ++i) {
    int b = 0;
    if (const int rc = next_decoded_byte(s, kCharRaw, &b); rc != 0) {
      return textstream_offer(s, rc);
    }
    if (b < 0x80 || b > 0xBF) return textstream_offer(s, VRNERR_ENCODING_CONVERSION);
    c = (c << 6) | (b & 0x3F);
  }
  *cp = c;
  return 0;
}

size_t textstream_read_raw(void* buf, size_t size, size_t count, vrntextstream* s) {
  if (size == 0 || count == 0) return 0;
  auto fail = [s]() {
    s->xfer_pos = s->xfer_end = s->xfer_start;
    textstream_set_error(s, VRNERR_FILE_IO);
    return size_t{0};
  };
  if (s->error == nullptr || s->error(s) != 0) return fail();
  auto* out = static_cast<unsigned char*>(buf);
  const size_t want = count > SIZE_MAX / size ? SIZE_MAX / size * size : size * count;
  size_t copied = 0;
  for (;;) {
    const size_t held = static_cast<size_t>(s->xfer_end - s->xfer_pos);
    if (held >= want - copied) {
      memcpy(out + copied, s->xfer_pos, want - copied);
      s->xfer_pos += want - copied;
      copied = want;
      break;
    }
    // Whole elements now; the bytes of a partial one wait for the refill.
    const size_t whole = (copied + held) / size * size - copied;
    memcpy(out + copied, s->xfer_pos, whole);
    s->xfer_pos += whole;
    copied += whole;
    size_t got = 0;
    const int rc = textstream_refill(s, &got);
    if (rc != 0 || s->error(s) != 0) return fail();
    if (got == 0) break;
  }
  return copied / size;
}

int textstream_eof(vrntextstream* s, int* flag) {
  *flag = 0;
  if (s->xfer_pos != s->xfer_end || s->chunk_count != 0 || s->decoded_left != 0 ||
      s->held_len != 0) {
    return 0;
  }
  if (s->eof == nullptr) {
    *flag = 1;
    return textstream_offer(s, VRNERR_FILE_IO);
  }
  *flag = s->eof(s) != 0 ? 1 : 0;
  return 0;
}

int textstream_error(vrntextstream* s, int* flag) {
  *flag = s->error == nullptr || s->error(s) != 0 ? 1 : 0;
  return *flag != 0 ? textstream_offer(s, VRNERR_FILE_IO) : 0;
}

int textstream_rewind(vrntextstream* s) {
  if (s->rewind == nullptr) return textstream_offer(s, VRNERR_FILE_IO);
  // A failed rewind leaves the data as they were, so it is not kept as the
  // stream's error.
  if (s->rewind(s) != 0) return VRNERR_FILE_IO;
  s->xfer_pos = s->xfer_end = s->xfer_start;
  s->chunk_count = 0;
  s->decoded_pos = s->decoded;
  s->decoded_left = 0;
  s->decoded_room = kTextDecodedBytes;
  s->held_len = 0;
  if (s->converter != nullptr) ucnv_reset(s->converter);
  return 0;
}
