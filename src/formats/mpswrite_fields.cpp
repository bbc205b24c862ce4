// Number and name fields of the MPS writers and the paired entry layout.
//
// Short form: the magnitude is rounded to p significant digits, p chosen by
// the value so that the text always fits 12 characters (the sign, "0." and
// leading zeros, or an exponent, take the room of digits). Plain notation
// while the decimal point position e lies in -2 .. 11 (10 for negative
// values), else one digit, the rest after a point and "E" with the signed
// exponent. Long form: 15 digits, plain while e lies in -5 .. 15, exponent
// letter "e".
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "formats/fieldparse.h"
#include "formats/mpswrite.h"
#include "io/textstream.h"
#include "params/params.h"
#include "problem/defnames.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/numconv.h"

namespace {

// Significant digits of the short form by value.
int short_digits(double x) {
  if ((x > -1e-99 && x < 0) || x <= -1e100) return 5;
  if (x >= 1e100 || (x > -1e-9 && x < 1e-99) || x <= -1e10) return 6;
  if (x >= 1e11 || (x > -0.01 && x < 1e-9)) return 7;
  if (x > -0.1 && x < 0.01) return 8;
  if (x > -1 && x < 0.1) return 9;
  if (x < 1) return 10;
  return 11;
}

// digits (k >= 1 of them) with the point after position e, as plain or
// exponent text into p; returns the end.
char* place_digits(char* p, const char* digits, int e, int lo, int hi, char letter) {
  const int k = static_cast<int>(strlen(digits));
  if (e >= lo && e <= hi) {
    if (e <= 0) {
      *p++ = '0';
      *p++ = '.';
      for (int i = 0; i < -e; ++i) *p++ = '0';
      memcpy(p, digits, static_cast<size_t>(k));
      return p + k;
    }
    for (int i = 0; i < e; ++i) *p++ = i < k ? digits[i] : '0';
    if (k > e) {
      *p++ = '.';
      memcpy(p, digits + e, static_cast<size_t>(k - e));
      p += k - e;
    }
    return p;
  }
  *p++ = digits[0];
  if (k > 1) {
    *p++ = '.';
    memcpy(p, digits + 1, static_cast<size_t>(k - 1));
    p += k - 1;
  }
  const int x = e - 1;
  return p + snprintf(p, 8, "%c%c%d", letter, x < 0 ? '-' : '+', x < 0 ? -x : x);
}

void right_align(char* out, const char* text, int width) {
  const int len = static_cast<int>(strlen(text));
  const int lead = len < width ? width - len : 0;
  memset(out, ' ', static_cast<size_t>(lead));
  memcpy(out + lead, text, static_cast<size_t>(len) + 1);
}

}  // namespace

void mpswrite_number_field(vrnenv* env, char* out, int datacheck, int longform, int* status,
                           double value) {
  const int width = longform ? 23 : 12;
  char text[kMpsNumberRoom];
  *status = 0;
  if (!isfinite(value)) {
    if (datacheck != 0) {
      *status = 1650;
      out[0] = '\0';
      return;
    }
    if (longform) {
      snprintf(text, sizeof text, "%s", isinf(value) && value < 0 ? "-?" : "?");
    } else if (isinf(value)) {
      snprintf(text, sizeof text, "%s", value < 0 ? "-Infinity" : "Infinity");
    } else {
      snprintf(text, sizeof text, "%s", signbit(value) ? "-NaN" : "NaN");
    }
    right_align(out, text, width);
    return;
  }
  const int p = longform ? 15 : short_digits(value);
  char digits[24];
  int e = 0, negative = 0;
  const int rc = num_digits_framed(env != nullptr ? env->allocator : nullptr, fabs(value), 2, p, &e,
                                   &negative, digits, sizeof digits - 1);
  if (rc != 0) {
    *status = rc;
    out[0] = '\0';
    return;
  }
  char* q = text;
  if (value < 0) *q++ = '-';
  if (longform) {
    q = place_digits(q, digits, e, -5, 15, 'e');
  } else {
    q = place_digits(q, digits, e, -2, value >= 0 ? 11 : 10, 'E');
  }
  *q = '\0';
  right_align(out, text, width);
}

int mpswriter_init(mpswriter* w, vrnenv* env, vrntextstream* stream, int width) {
  *w = mpswriter{};
  w->env = env;
  w->stream = stream;
  w->width = width;
  int32_t v = 1;
  param_get_int(env, VRN_PARAM_MPSLONGNUM, &v);
  w->longform = v != 0;
  v = 0;
  param_get_int(env, VRN_PARAM_DATACHECK, &v);
  w->datacheck = v;
  w->paired = 3 * width + (w->longform ? 92 : 48) <= 74;
  w->clock = names_env_clock(env);
  for (char*& b : w->pad) {
    b = static_cast<char*>(mem_malloc(env->allocator, static_cast<size_t>(width) + 1));
    if (b == nullptr) return 1001;
  }
  return 0;
}

void mpswriter_free(mpswriter* w) {
  if (w->env == nullptr) return;
  for (char*& b : w->pad) mem_free_null(w->env->allocator, &b);
}

void mpswriter_printf(mpswriter* w, const char* format, ...) {
  if (w->status != 0) return;
  va_list args;
  va_start(args, format);
  char small[512];
  va_list copy;
  va_copy(copy, args);
  const int len = vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (len < 0) {
    w->status = 1426;
  } else if (static_cast<size_t>(len) < sizeof small) {
    w->status = textstream_puts(w->env->allocator, small, w->stream);
  } else {
    char* big = static_cast<char*>(mem_malloc(w->env->allocator, static_cast<size_t>(len) + 1));
    if (big == nullptr) {
      w->status = 1001;
    } else {
      vsnprintf(big, static_cast<size_t>(len) + 1, format, args);
      w->status = textstream_puts(w->env->allocator, big, w->stream);
      mem_free_null(w->env->allocator, &big);
    }
  }
  va_end(args);
}

const char* mpswriter_pad(mpswriter* w, int k, const char* name) {
  name_pad_field(name != nullptr ? name : "", w->width, w->pad[k], w->clock);
  return w->pad[k];
}

bool mpswriter_number(mpswriter* w, char* out, double value) {
  if (w->status != 0) return false;
  int st = 0;
  mpswrite_number_field(w->env, out, w->datacheck, w->longform, &st, value);
  if (st != 0) w->status = st;
  return st == 0;
}

void mpswriter_entry(mpswriter* w, const char* first, const char* second, double value) {
  char num[kMpsNumberRoom];
  if (!mpswriter_number(w, num, value)) return;
  if (w->paired && w->half_open) {
    mpswriter_printf(w, "   %.255s  %s\n", mpswriter_pad(w, 1, second), num);
    w->half_open = 0;
    return;
  }
  mpswriter_printf(w, "    %.255s  %.255s  %s%s", mpswriter_pad(w, 0, first),
                   mpswriter_pad(w, 1, second), num, w->paired ? "" : "\n");
  w->half_open = w->paired;
}

void mpswriter_line(mpswriter* w, const char* first, const char* second, double value) {
  char num[kMpsNumberRoom];
  if (!mpswriter_number(w, num, value)) return;
  mpswriter_printf(w, "    %.255s  %.255s  %s\n", mpswriter_pad(w, 0, first),
                   mpswriter_pad(w, 1, second), num);
}

void mpswriter_group_end(mpswriter* w) {
  if (w->half_open) mpswriter_printf(w, "\n");
  w->half_open = 0;
}

int mpswrite_open(vrnenv* env, const char* filename, vrniodev* dev, vrntextstream** stream) {
  *stream = nullptr;
  if (filename == nullptr || filename[0] == '\0') return 1421;
  char encoding[kParamStrSize] = "";
  if (int rc = param_get_str(env, VRN_PARAM_FILEENCODING, encoding)) return rc;
  const int compression = dev != nullptr ? file_compression_from_name(filename, nullptr, nullptr)
                                         : VRN_TEXT_AUTO_COMPRESSION;
  const int rc = textstream_open(nullptr, env, dev != nullptr ? nullptr : filename, nullptr,
                                 nullptr, nullptr, dev, "w", nullptr, 0, nullptr, encoding,
                                 compression, stream);
  if (rc == 1422) return reader_error(env, 1422, filename);
  return rc;
}
