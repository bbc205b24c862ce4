// The encoding guess from a document's first four bytes, and the prefix
// readers that decode characters one at a time until the parser has seen
// enough of the document to name its encoding.
#include <stdint.h>

#include "io/xml.h"

namespace {

constexpr int kPrefixEnd = -1;
// What a prefix reader gives for a character it cannot pass on (beyond
// Unicode, so the driver refuses it in either phase).
constexpr int kNotPassable = 0x110000;

// The first four bytes after the byte-order mark first, then the source.
int next_byte(vrnxmlreader* r) {
  if (r->head_pos < r->head_count) return r->head[r->head_pos++];
  unsigned char b;
  if (r->source->read_raw(&b, 1, 1, r->source->ctx) != 1) return kPrefixEnd;
  return b;
}

int read_utf8(vrnxmlreader* r) {
  const int lead = next_byte(r);
  if (lead == kPrefixEnd) return kPrefixEnd;
  int more;
  int32_t value;
  if (lead >= 0xFC) {
    more = 5, value = lead & 0x01;
  } else if (lead >= 0xF8) {
    more = 4, value = lead & 0x03;
  } else if (lead >= 0xF0) {
    more = 3, value = lead & 0x07;
  } else if (lead >= 0xE0) {
    more = 2, value = lead & 0x0F;
  } else if (lead >= 0xC0) {
    more = 1, value = lead & 0x1F;
  } else {
    return lead;
  }
  while (more-- > 0) {
    const int b = next_byte(r);
    if (b == kPrefixEnd) return kPrefixEnd;
    value = (value << 6) | (b & 0x3F);
  }
  return value;
}

template <bool BigEndian>
int read_unit16(vrnxmlreader* r) {
  const int b0 = next_byte(r);
  if (b0 == kPrefixEnd) return kPrefixEnd;
  const int b1 = next_byte(r);
  if (b1 == kPrefixEnd) return kPrefixEnd;
  return BigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0;
}

template <bool BigEndian>
int read_utf16(vrnxmlreader* r) {
  const int high = read_unit16<BigEndian>(r);
  if (high < 0xD800 || high > 0xDBFF) return high;
  const int low = read_unit16<BigEndian>(r);
  if (low == kPrefixEnd) return kPrefixEnd;
  if (low < 0xDC00 || low > 0xDFFF) return kNotPassable;
  return 0x10000 + (high - 0xD800) * 0x400 + (low - 0xDC00);
}

// Order gives, from most to least significant, which byte (0-based) of the
// four read lands there.
template <int A, int B, int C, int D>
int read_utf32(vrnxmlreader* r) {
  int b[4];
  for (int& x : b) {
    x = next_byte(r);
    if (x == kPrefixEnd) return kPrefixEnd;
  }
  const uint32_t value =
      (uint32_t(b[A]) << 24) | (uint32_t(b[B]) << 16) | (uint32_t(b[C]) << 8) | uint32_t(b[D]);
  return value > 127 ? kNotPassable : int(value);
}

// EBCDIC code page 037 back to ASCII for the characters a declaration or a
// first start tag may use; 0 stands for "not passed" except at index 0.
// clang-format off
constexpr unsigned char kEbcdicToAscii[256] = {
    // 0x00-0x0F: NUL, HT at 0x05, DEL at 0x07, VT FF CR at 0x0B-0x0D
    0x00, 0, 0, 0, 0, 0x09, 0, 0x7F, 0, 0, 0, 0x0B, 0x0C, 0x0D, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x20-0x2F: LF at 0x25
    0, 0, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '.', '<', '(', '+', '|',      // 0x40
    '&', 0, 0, 0, 0, 0, 0, 0, 0, 0, '!', '$', '*', ')', ';', 0,      // 0x50
    '-', '/', 0, 0, 0, 0, 0, 0, 0, 0, '|', ',', '%', '_', '>', '?',  // 0x60; 0x6A is a broken bar
    0, 0, 0, 0, 0, 0, 0, 0, 0, '`', ':', '#', '@', '\'', '=', '"',   // 0x70
    0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0, 0, 0, 0, 0, 0,  // 0x80
    0, 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 0, 0, 0, 0, 0, 0,  // 0x90
    0, '~', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', 0, 0, 0, 0, 0, 0,  // 0xA0
    '^', 0, 0, 0, 0, 0, 0, 0, 0, 0, '[', ']', 0, 0, 0, 0,              // 0xB0
    '{', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 0, 0, 0, 0, 0, 0,  // 0xC0
    '}', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 0, 0, 0, 0, 0, 0,  // 0xD0
    '\\', 0, 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 0, 0, 0, 0, 0, 0,  // 0xE0
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0, 0, 0, 0, 0, 0,  // 0xF0
};
// clang-format on

int read_ebcdic(vrnxmlreader* r) {
  const int b = next_byte(r);
  if (b == kPrefixEnd) return kPrefixEnd;
  const int c = kEbcdicToAscii[b];
  return c == 0 && b != 0 ? kNotPassable : c;
}

struct Guess {
  uint8_t bytes[4];
  uint8_t mask;  // bit i set: byte i must match
  const char* encoding;
  int (*reader)(vrnxmlreader*);
  int skip;
};

// "UNKNON" is a name no converter knows: such a document can be read only
// when its declaration names its encoding. First match wins.
constexpr Guess kGuesses[] = {
    {{0x00, 0x00, 0xFE, 0xFF}, 0xF, "UTF-32BE", read_utf32<0, 1, 2, 3>, 4},
    {{0xFF, 0xFE, 0x00, 0x00}, 0xF, "UTF-32LE", read_utf32<3, 2, 1, 0>, 4},
    {{0x00, 0x00, 0xFF, 0xFE}, 0xF, "UNKNON", read_utf32<1, 0, 3, 2>, 4},
    {{0xFE, 0xFF, 0x00, 0x00}, 0xF, "UNKNON", read_utf32<2, 3, 0, 1>, 4},
    {{0xFE, 0xFF, 0x00, 0x00}, 0x3, "UTF-16BE", read_utf16<true>, 2},
    {{0xFF, 0xFE, 0x00, 0x00}, 0x3, "UTF-16LE", read_utf16<false>, 2},
    {{0xEF, 0xBB, 0xBF, 0x00}, 0x7, "UTF-8", read_utf8, 3},
    {{0x00, 0x00, 0x00, 0x3C}, 0xF, "UTF-32BE", read_utf32<0, 1, 2, 3>, 0},
    {{0x00, 0x00, 0x3C, 0x00}, 0xF, "UNKNON", read_utf32<1, 0, 3, 2>, 0},
    {{0x00, 0x3C, 0x00, 0x00}, 0xF, "UNKNON", read_utf32<2, 3, 0, 1>, 0},
    {{0x3C, 0x00, 0x00, 0x00}, 0xF, "UTF-32LE", read_utf32<3, 2, 1, 0>, 0},
    {{0x00, 0x3C, 0x00, 0x3F}, 0xF, "UTF-16BE", read_utf16<true>, 0},
    {{0x3C, 0x00, 0x3F, 0x00}, 0xF, "UTF-16LE", read_utf16<false>, 0},
    {{0x3C, 0x3F, 0x78, 0x6D}, 0xF, "UTF-8", read_utf8, 0},
    {{0x4C, 0x6F, 0xA7, 0x94}, 0xF, "UNKNON", read_ebcdic, 0},
};

bool matches(const Guess& g, const unsigned char* head) {
  for (int i = 0; i < 4; ++i)
    if ((g.mask >> i & 1) && head[i] != g.bytes[i]) return false;
  return true;
}

}  // namespace

void xml_detect_encoding(vrnxmlreader* r) {
  r->detected = "UTF-8";
  r->next_char = read_utf8;
  r->head_pos = 0;
  r->head_count = 4;
  for (const Guess& g : kGuesses) {
    if (!matches(g, r->head)) continue;
    r->detected = g.encoding;
    r->next_char = g.reader;
    r->head_pos = g.skip;
    return;
  }
}
