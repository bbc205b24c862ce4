// Number text from outside (parameter files, model files, XML attributes)
// through the parser, in the rounding mode the first byte picks. Beyond
// crashes and leaks it checks: the end pointer stays inside the text; short
// texts of number characters read exactly as the C library reads them; and
// the value's "%.17g" text, and a text of a format the second byte picks,
// match printf, with the 17-digit text reading back to the same bits when
// rounding to nearest.
#include <errno.h>
#include <fenv.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "runtime/numconv.h"

namespace {

constexpr int kModes[4] = {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD};
constexpr size_t kMaxText = 1 << 16;
constexpr size_t kCompareText = 64;  // exponent limits cannot matter at this length

// Characters whose texts both parsers read alike (no NaN payloads, whose
// accepted characters differ).
bool plain_number_text(const char* s) {
  return strspn(s, "0123456789abcdefABCDEFxXpP.+-eEinftyINFTY \t\n") == strlen(s);
}

bool same_bits(double a, double b) { return memcmp(&a, &b, sizeof a) == 0; }

void check_format(const char* format, double v) {
  char want[512], got[512], fmt[32];
  if (num_format_room(format) > sizeof got) return;
  snprintf(fmt, sizeof fmt, "%%%s", format);
  snprintf(want, sizeof want, fmt, v);
  if (num_format_by_spec(nullptr, got, format, 0, nullptr, v) != 0) abort();
  if (strcmp(want, got) != 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > kMaxText) return 0;
  const int mode = kModes[data[0] & 3];
  const int precision = 1 + data[1] % 20;
  const char letter = "eEfgG"[(data[1] >> 5) % 5];
  char* text = static_cast<char*>(malloc(size - 1));
  if (text == nullptr) return 0;
  memcpy(text, data + 2, size - 2);
  text[size - 2] = '\0';
  const size_t len = strlen(text);

  fesetround(mode);
  errno = 0;
  char* end = nullptr;
  const double v = num_strtod(text, &end);
  const int err = errno;
  if (end < text || end > text + len) abort();
  if (end == text && !same_bits(v, 0.0)) abort();

  if (len <= kCompareText && plain_number_text(text)) {
    errno = 0;
    char* libc_end = nullptr;
    const double libc = strtod(text, &libc_end);
    const int libc_err = errno;
    if (libc_end != end) abort();
    if (!(isnan(v) && isnan(libc)) && !same_bits(v, libc)) abort();
    // Range errors agree away from the edges of the range: the C library
    // also reports a value that rounds up to the smallest normal double, and
    // not an exact subnormal one, while ours reports exactly the subnormal
    // and zero results.
    if (fabs(v) >= 2.3e-308 && fabs(v) < 1e308 && libc_err != err) abort();
  }

  if (isfinite(v)) {
    check_format(".17g", v);
    char format[16];
    snprintf(format, sizeof format, ".%d%c", precision, letter);
    check_format(format, v);
    if (mode == FE_TONEAREST) {
      char t[64];
      num_format_by_spec(nullptr, t, ".17g", 0, nullptr, v);
      if (!same_bits(num_strtod(t, nullptr), v)) abort();
    }
  }
  fesetround(FE_TONEAREST);
  free(text);
  return 0;
}
