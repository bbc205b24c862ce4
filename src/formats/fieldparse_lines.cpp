// Significant lines and fields of the line-oriented readers. Fields are runs
// of printable bytes, so blanks, tabs and control bytes end them; text in the
// buffer is always UTF-8.
#include <string.h>

#include "formats/fieldparse.h"
#include "io/textstream.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/ticks.h"
#include "varno.h"

using namespace varno;

void reader_char_classes_init(unsigned char* table) {
  for (int c = 0; c < 256; ++c) {
    unsigned char bits = 0;
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') bits |= kClassExponent;
    if (c >= '0' && c <= '9') bits |= kClassDigit;
    if (c == '*' || c <= 0x08 || (c >= 0x0E && c <= 0x1F) || c == 0x7F) bits |= kClassComment;
    if ((c >= 0x21 && c <= 0x7E) || c >= 0x80) bits |= kClassField;
    if (strchr("ELGNelgn", c) != nullptr && c != 0) bits |= kClassSense;
    table[c] = bits;
  }
}

int reader_is_space(unsigned char c) { return c < 128 && VRNisspacelookup[c] != 0; }

const char* reader_skip_space(const char* text) {
  while (reader_is_space(static_cast<unsigned char>(*text))) ++text;
  return text;
}

int reader_next_line(vrnenv* env, vrntextstream* stream, char* line, const unsigned char* classes,
                     int64_t* lineno, int* stream_status) {
  for (;;) {
    int64_t len = 0;
    *stream_status = textstream_gets(line, kReaderLineSize, &len, stream);
    if (*stream_status != 0 || len <= 0) {
      line[0] = '\0';
      return 0;
    }
    ++*lineno;
    if (line[len - 1] != '\n' && len > kReaderLineLimit - 4) {
      // The stream never splits a character, so a chunk of up to three bytes
      // short of the limit may also be a cut line: only the end of the data
      // proves that it is whole.
      bool too_long = len >= kReaderLineLimit;
      if (!too_long) {
        char probe[8];
        int64_t more = 0;
        too_long = textstream_gets(probe, sizeof probe, &more, stream) == 0 && more > 0;
      }
      if (too_long) {
        chan_printf(env, env->chan_error, err_message_text(env, VRNERR_LINE_TOO_LONG),
                    static_cast<long long>(*lineno), kReaderLineLimit);
        *stream_status = -VRNERR_LINE_TOO_LONG;
        line[0] = '\0';
        return 0;
      }
    }
    const unsigned char first = static_cast<unsigned char>(line[0]);
    if ((classes[first] & kClassComment) != 0) continue;
    int64_t k = 0;
    while (k < len && (classes[static_cast<unsigned char>(line[k])] & kClassField) == 0) ++k;
    if (k == len) continue;
    ticks_charge(lp_ticks(env), static_cast<uint64_t>(k));
    return 1;
  }
}

namespace {

// Copies one field of at most limit bytes; see reader_get_name. utf8_cut
// moves a cut back to a character boundary.
const char* get_field(vrnenv* env, const char* pos, char* dest, int limit, bool zero_last,
                      bool utf8_cut, const unsigned char* classes, int64_t lineno,
                      int64_t* truncations) {
  if (zero_last) dest[limit] = '\0';
  const char* start = pos;
  pos = reader_skip_space(pos);
  int n = 0;
  while (n < limit && (classes[static_cast<unsigned char>(pos[n])] & kClassField) != 0) {
    dest[n] = pos[n];
    ++n;
  }
  const char* after = pos + n;
  if ((classes[static_cast<unsigned char>(*after)] & kClassField) != 0) {
    if (utf8_cut) {
      // A name cut inside a multi-byte character would no longer be UTF-8.
      while (n > 0 && (static_cast<unsigned char>(pos[n]) & 0xC0) == 0x80) --n;
    }
    dest[n] = '\0';
    while ((classes[static_cast<unsigned char>(*after)] & kClassField) != 0) ++after;
    if (truncations != nullptr) {
      if (*truncations < kReaderWarnLimit) {
        chan_printf(env, env->chan_warning, "Warning, line %lld:  '%s' truncated.\n",
                    static_cast<long long>(lineno), dest);
      }
      ++*truncations;
    }
  } else {
    dest[n] = '\0';
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(after - start));
  return after;
}

}  // namespace

const char* reader_get_name(vrnenv* env, const char* pos, char* dest, const unsigned char* classes,
                            int64_t lineno, int64_t* truncations) {
  return get_field(env, pos, dest, kReaderNameSize - 1, true, true, classes, lineno, truncations);
}

const char* reader_get_number_field(vrnenv* env, const char* pos, char* dest,
                                    const unsigned char* classes, int64_t lineno,
                                    int64_t* truncations) {
  return get_field(env, pos, dest, kReaderNumberSize - 1, true, false, classes, lineno,
                   truncations);
}

const char* reader_get_short_field(vrnenv* env, const char* pos, char* dest,
                                   const unsigned char* classes, int64_t lineno,
                                   int64_t* truncations) {
  return get_field(env, pos, dest, kReaderShortSize - 1, false, false, classes, lineno,
                   truncations);
}

int reader_get_sense(const char* pos, const unsigned char* classes, char* letter,
                     const char** after) {
  pos = reader_skip_space(pos);
  const unsigned char c = static_cast<unsigned char>(*pos);
  if ((classes[c] & kClassSense) == 0) return 0;
  *letter = static_cast<char>(char_upper(c));
  *after = pos + 1;
  return 1;
}

int char_upper(int c) {
  if (c >= 0 && c < 128) return VRNtoupperlookup[c];
  return c;
}

int64_t str_copy_len(char* dest, const char* src) {
  if (src == nullptr) src = "";
  const size_t n = strlen(src);
  memcpy(dest, src, n + 1);
  return static_cast<int64_t>(n);
}
