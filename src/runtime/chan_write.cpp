// The channel writers and the cleaning of formatted text to UTF-8.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unicode/utf8.h>

#include "io/textstream.h"
#include "runtime/chan.h"
#include "runtime/chan_internal.h"
#include "runtime/env.h"

namespace {

constexpr size_t kPrintfBytes = 2048;  // chan_printf family: text up to 2047 bytes
constexpr size_t kMsgBytes = 1024;     // chan_vmsg family: text up to 1023 bytes

bool is_continuation_chan_write(unsigned char b) { return (b & 0xC0) == 0x80; }

int count_chars(const char* text) {
  int n = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    if (!is_continuation_chan_write(*p)) ++n;
  }
  return n;
}

// Writes text to every destination of the channel. A screen destination
// opens its stream on standard output at its first message; when that
// fails the destination is skipped.
void write_all(vrnallocator* alloc, vrnchannel* channel, const char* text) {
  if (channel == nullptr) return;
  // The screen stream is closed with the channel's allocator, so it is opened
  // with it too.
  vrnallocator* own = channel->env != nullptr ? channel->env->allocator : nullptr;
  if (alloc == nullptr) alloc = own;
  for (vrnchnldest* d = channel->head; d != nullptr; d = d->next) {
    chan_dest_lock(d);
    if (d->stream == nullptr && own != nullptr &&
        textstream_open(own, nullptr, nullptr, nullptr, stdout, nullptr, nullptr, nullptr, nullptr,
                        0, nullptr, nullptr, VRN_TEXT_NO_COMPRESSION, &d->stream) == 0) {
      d->flags |= VRN_DEST_OWNS_STREAM;
    }
    if (d->stream != nullptr) (void)textstream_puts(alloc, text, d->stream);
    chan_dest_unlock(d);
  }
}

int vprintf_to(vrnallocator* alloc, vrnchannel* channel, const char* format, va_list args) {
  char buf[kPrintfBytes];
  const int n = chan_vformat_utf8(buf, sizeof buf, format, args);
  write_all(alloc, channel, buf);
  return n;
}

int vmsg_to(vrnallocator* alloc, vrnchannel* channel, const char* format, va_list args) {
  char buf[kMsgBytes];
  if (vsnprintf(buf, sizeof buf, format, args) < 0) buf[0] = '\0';
  buf[sizeof buf - 1] = '\0';
  write_all(alloc, channel, buf);
  return count_chars(buf);
}

int puts_to(vrnallocator* alloc, vrnchannel* channel, const char* text) {
  if (text == nullptr) return 0;
  write_all(alloc, channel, text);
  return count_chars(text);
}

vrnallocator* env_allocator(vrnenv* env) { return env != nullptr ? env->allocator : nullptr; }

}  // namespace

int chan_clean_utf8(char* buf, size_t len) {
  auto* s = reinterpret_cast<uint8_t*>(buf);
  const int32_t n = static_cast<int32_t>(len);
  int32_t r = 0;
  int32_t w = 0;
  int chars = 0;
  while (r < n) {
    const uint8_t b = s[r];
    if (b < 0x80) {
      s[w++] = b;
      ++r;
      ++chars;
    } else if (b >= 0xE1 && b <= 0xEC && r + 2 < n && is_continuation_chan_write(s[r + 1]) &&
               is_continuation_chan_write(s[r + 2])) {
      s[w++] = s[r++];
      s[w++] = s[r++];
      s[w++] = s[r++];
      ++chars;
    } else if (b >= 0xC2 && b <= 0xDF && r + 1 < n && is_continuation_chan_write(s[r + 1])) {
      s[w++] = s[r++];
      s[w++] = s[r++];
      ++chars;
    } else if (b >= 0xC0 && b <= 0xFD) {
      // Overlong forms, surrogates, values above U+10FFFF and sequences cut
      // by the end of the buffer come back negative; their bytes are dropped.
      UChar32 c;
      U8_NEXT(s, r, n, c);
      if (c >= 0) {
        U8_APPEND_UNSAFE(s, w, c);
        ++chars;
      }
    } else {
      ++r;  // stray continuation byte, 0xFE or 0xFF
    }
  }
  s[w] = 0;
  return chars;
}

int chan_vformat_utf8(char* buf, size_t size, const char* format, va_list args) {
  if (size == 0) return 0;
  if (vsnprintf(buf, size, format, args) < 0) buf[0] = '\0';
  buf[size - 1] = '\0';
  return chan_clean_utf8(buf, strlen(buf));
}

int chan_printf(vrnenv* env, vrnchannel* channel, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = vprintf_to(env_allocator(env), channel, format, args);
  va_end(args);
  return n;
}

int chan_vprintf(vrnenv* env, vrnchannel* channel, const char* format, va_list args) {
  return vprintf_to(env_allocator(env), channel, format, args);
}

int chan_printf_alloc(vrnallocator* alloc, vrnchannel* channel, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = vprintf_to(alloc, channel, format, args);
  va_end(args);
  return n;
}

int chan_vmsg(vrnenv* env, vrnchannel* channel, const char* format, va_list args) {
  return vmsg_to(env_allocator(env), channel, format, args);
}

int chan_vmsg_alloc(vrnallocator* alloc, vrnchannel* channel, const char* format, va_list args) {
  return vmsg_to(alloc, channel, format, args);
}

int chan_puts(vrnenv* env, vrnchannel* channel, const char* text) {
  return puts_to(env_allocator(env), channel, text);
}

int chan_puts_alloc(vrnallocator* alloc, vrnchannel* channel, const char* text) {
  return puts_to(alloc, channel, text);
}
