// Giving a stream its encoding after the first bytes were read (an XML
// document names its encoding in its first line).
#include <string.h>

#include "io/encoding.h"
#include "io/textstream.h"
#include "io/textstream_internal.h"

int textstream_set_encoding(vrntextstream* s, const char* encoding) {
  if (s == nullptr || encoding == nullptr || s->converter != nullptr) {
    return s == nullptr ? VRNERR_BAD_ARGUMENT : textstream_offer(s, VRNERR_BAD_ARGUMENT);
  }
  if (strncmp(encoding, "no_encoding", 11) == 0) return 0;
  // Bytes taken from the device but not read yet go back in front of the
  // transfer buffer in data order: decoded text (raw bytes without a
  // converter), then the chunk, then the rest of the transfer buffer.
  const size_t rest = static_cast<size_t>(s->xfer_end - s->xfer_pos);
  const size_t front = s->decoded_left + s->chunk_count;
  if (front + rest > s->xfer_capacity) return textstream_offer(s, VRNERR_BAD_ARGUMENT);
  UConverter* conv = nullptr;
  if (const int rc = textstream_open_converter(encoding, &conv); rc != 0) {
    return textstream_offer(s, rc);
  }
  memmove(s->xfer_start + front, s->xfer_pos, rest);
  memcpy(s->xfer_start, s->decoded_pos, s->decoded_left);
  memcpy(s->xfer_start + s->decoded_left, s->chunk, s->chunk_count);
  s->xfer_pos = s->xfer_start;
  s->xfer_end = s->xfer_start + front + rest;
  s->decoded_pos = s->decoded;
  s->decoded_left = 0;
  s->decoded_room = kTextDecodedBytes;
  s->chunk_count = 0;
  s->converter = conv;
  s->ascii_compatible = enc_converter_is_ascii_compatible(conv);
  return 0;
}
