// The formatter over the digit generator: fixed, exponential and general
// notation with the settings the model, basis, parameter and XML writers
// pass, the printf-like format front end and the stream writer.
#include <limits.h>
#include <string.h>

#include "runtime/numconv.h"

namespace {

constexpr size_t kDigitBuffer = 16384;
constexpr size_t kStreamBuffer = 400;
constexpr int kNonFinite = 9999;

size_t max3(size_t a, size_t b, size_t c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }

struct FormatParts {
  int left;       // '-' given
  int width;      // minimum length
  int precision;  // 6 when absent
  char letter;    // e, E, f, g or G
};

// False for anything but [-][width][.[precision]]letter, and for a width or
// precision too large to add to a length.
bool parse_format(const char* p, FormatParts* out) {
  constexpr int kLimit = INT_MAX / 4;
  FormatParts s{0, 0, 6, 0};
  if (*p == '-') {
    s.left = 1;
    ++p;
  }
  for (; *p >= '0' && *p <= '9'; ++p) {
    s.width = s.width * 10 + (*p - '0');
    if (s.width > kLimit) return false;
  }
  if (*p == '.') {
    ++p;
    if (*p >= '0' && *p <= '9') s.precision = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
      s.precision = s.precision * 10 + (*p - '0');
      if (s.precision > kLimit) return false;
    }
  }
  s.letter = *p;
  if (strchr("eEfgG", s.letter) == nullptr || s.letter == '\0' || p[1] != '\0') return false;
  *out = s;
  return true;
}

}  // namespace

size_t num_text_room(int fixed, int exponential, int width, int precision, int upper, int lower) {
  const size_t prec = precision > 0 ? static_cast<size_t>(precision) : 0;
  size_t body;
  if (fixed) {
    body = 311 + prec;  // sign, 309 integer digits, point
  } else if (exponential) {
    body = prec + 8;  // sign, digit, point, letter, exponent sign and three digits
  } else {
    const size_t up = upper > 0 ? static_cast<size_t>(upper < 309 ? upper : 309) : 0;
    const size_t low = lower < 0 ? static_cast<size_t>(-static_cast<int64_t>(lower)) : 0;
    body = max3(prec + 7, 2 + (up > prec ? up : prec), 3 + low + prec);
  }
  if (body < 9) body = 9;  // "-Infinity"
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  return (body > w ? body : w) + 1;
}

int num_double_to_text(vrnallocator* base, char* out, int fixed, int exponential, char exp_letter,
                       int short_exp, double value, int left, int width, int precision, int upper,
                       int lower, int sign, int mark_nonfinite, int report_nonfinite, int* len) {
  if (precision < 0) precision = 0;
  char digits[kDigitBuffer];
  int decpt = 0, negative = 0;
  const int mode = fixed ? 3 : 2;
  const int ndigits = fixed || !exponential ? precision : precision + 1;
  if (const int rc = num_digits_framed(base, value, mode, ndigits, &decpt, &negative, digits,
                                       sizeof digits - 1);
      rc != 0) {
    return rc;
  }

  int status = 0;
  char* p = out;
  if (negative && sign) *p++ = '-';
  const int nd = static_cast<int>(strlen(digits));
  if (decpt == kNonFinite) {
    const char* text = mark_nonfinite ? "?" : digits;
    const size_t n = strlen(text);
    memcpy(p, text, n);
    p += n;
    if (report_nonfinite) status = VRNERR_NO_EXP_NOTATION;
  } else if (!fixed && (exponential || decpt > upper || decpt < lower)) {
    *p++ = digits[0];
    if (exponential && precision > 0) {
      *p++ = '.';
      for (int i = 1; i <= precision; ++i) *p++ = i < nd ? digits[i] : '0';
    } else if (nd > 1) {
      *p++ = '.';
      memcpy(p, digits + 1, static_cast<size_t>(nd - 1));
      p += nd - 1;
    }
    *p++ = exp_letter;
    int x = decpt - 1;
    *p++ = x < 0 ? '-' : '+';
    if (x < 0) x = -x;
    const int hundreds = x / 100, tens = x / 10 % 10;
    if (hundreds != 0) {
      if (hundreds >= 10) *p++ = static_cast<char>('0' + hundreds / 10);
      *p++ = static_cast<char>('0' + hundreds % 10);
    }
    if (hundreds != 0 || tens != 0 || !short_exp) *p++ = static_cast<char>('0' + tens);
    *p++ = static_cast<char>('0' + x % 10);
  } else {
    // Digit i of the string stands for the place 10^(decpt - 1 - i).
    if (decpt <= 0) {
      *p++ = '0';
    } else {
      for (int i = 0; i < decpt; ++i) *p++ = i < nd ? digits[i] : '0';
    }
    const int first = decpt > 0 ? decpt : 0;  // first digit after the point
    if (fixed && precision > 0) {
      *p++ = '.';
      for (int j = 0; j < precision; ++j) {
        const int i = decpt + j;
        *p++ = i >= 0 && i < nd ? digits[i] : '0';
      }
    } else if (nd > first) {
      *p++ = '.';
      for (int i = decpt; i < nd; ++i) *p++ = i >= 0 ? digits[i] : '0';
    }
  }

  const int n = static_cast<int>(p - out);
  int total = n;
  if (n < width) {
    const size_t pad = static_cast<size_t>(width - n);
    if (left) {
      memset(out + n, ' ', pad);
    } else {
      memmove(out + pad, out, static_cast<size_t>(n));
      memset(out, ' ', pad);
    }
    total = width;
  }
  out[total] = '\0';
  if (len != nullptr) *len = total;
  return status;
}

size_t num_format_room(const char* format) {
  FormatParts s;
  if (!parse_format(format, &s)) return 0;
  const int fixed = s.letter == 'f', exponential = s.letter == 'e' || s.letter == 'E';
  return num_text_room(fixed, exponential, s.width, s.precision, s.precision, -3);
}

int num_format_by_spec(vrnallocator* base, char* out, const char* format, int report_nonfinite,
                       int* len, double value) {
  FormatParts s;
  if (!parse_format(format, &s)) return -1;
  const int fixed = s.letter == 'f', exponential = s.letter == 'e' || s.letter == 'E';
  const char letter = s.letter == 'E' || s.letter == 'G' ? 'E' : 'e';
  return num_double_to_text(base, out, fixed, exponential, letter, 0, value, s.left, s.width,
                            s.precision, s.precision, -3, 1, 0, report_nonfinite, len);
}

int num_fprint_by_spec(vrnallocator* base, FILE* stream, const char* format, int report_nonfinite,
                       int* status, double value) {
  const size_t room = num_format_room(format);
  if (room == 0) {
    if (status != nullptr) *status = -1;
    return 0;
  }
  // Texts longer than the stack buffer (a wide field, a long fixed text)
  // get a block of their own rather than run past it.
  char local[kStreamBuffer];
  char* buf = local;
  vrnallocator* rec = base != nullptr ? base : mem_default_allocator;
  if (room > sizeof local) {
    buf = static_cast<char*>(mem_malloc(rec, room));
    if (buf == nullptr) {
      if (status != nullptr) *status = VRNERR_NO_MEMORY;
      return 0;
    }
  }
  int n = 0;
  const int rc = num_format_by_spec(base, buf, format, report_nonfinite, &n, value);
  if (status != nullptr) *status = rc;
  int result = rc == 0 || rc == VRNERR_NO_EXP_NOTATION ? n : 0;
  if (result > 0 && fprintf(stream, "%s", buf) < 0) result = VRNERR_FILE_IO;
  if (buf != local) mem_free(rec, buf);
  return result;
}
