// Interface strings into the library's UTF-8: the 7-bit fast path, otherwise
// interface encoding -> UTF-16 -> NFC -> UTF-8.
#include <string.h>

#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include "io/encoding.h"
#include "io/encoding_scratch.h"
#include "runtime/env.h"

namespace {

constexpr int64_t kMaxInputBytes = 0x1FFFFFFF;  // keeps every ICU capacity below 2^31

// Bytes before the first zero code unit; counting stops once past `limit`.
int64_t measure_units(const char* s, int unit, int64_t limit) {
  int64_t n = 0;
  for (;;) {
    bool zero = true;
    for (int k = 0; k < unit; ++k) zero = zero && s[n + k] == 0;
    if (zero || n > limit) return n;
    n += unit;
  }
}

// Normalises `len` UTF-16 units to NFC (into nfc, nfc_cap units) and writes
// them as NUL-terminated UTF-8 into dst (dst_cap bytes).
int utf16_to_nfc_utf8(const UChar* src, int32_t len, UChar* nfc, int32_t nfc_cap, char* dst,
                      int32_t dst_cap) {
  UErrorCode err = U_ZERO_ERROR;
  const UNormalizer2* nfc_form = unorm2_getNFCInstance(&err);
  const int32_t nlen = unorm2_normalize(nfc_form, src, len, nfc, nfc_cap, &err);
  int32_t out_len = 0;
  u_strToUTF8(dst, dst_cap, &out_len, nfc, nlen, &err);
  if (U_FAILURE(err) || err == U_STRING_NOT_TERMINATED_WARNING) return VRNERR_ENCODING_CONVERSION;
  return 0;
}

// The buffers of one conversion of n input units: UTF-16 (2n+1 units), its
// NFC form (2n+1 units) and the NUL-terminated UTF-8 result (4n+1 bytes).
struct Utf8Work {
  int32_t units_cap;
  int32_t bytes_cap;
  EncScratch<UChar> units;
  EncScratch<UChar> nfc;
  EncScratch<char> out;

  Utf8Work(vrnallocator* alloc, int64_t n)
      : units_cap(static_cast<int32_t>(2 * n + 1)),
        bytes_cap(static_cast<int32_t>(4 * n + 1)),
        units(alloc, units_cap),
        nfc(alloc, units_cap),
        out(alloc, bytes_cap) {}
  bool ok() const { return units.ok() && nfc.ok() && out.ok(); }
  // The first len units of `units` into `out`.
  int finish(int32_t len) {
    return utf16_to_nfc_utf8(units.get(), len, nfc.get(), units_cap, out.get(), bytes_cap);
  }
};

// Malformed input is refused for the length of a call, not replaced by
// U+FFFD: a name must not change silently on its way in.
class ToUnicodeStop {
 public:
  explicit ToUnicodeStop(UConverter* conv) : conv_(conv) {
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setToUCallBack(conv_, UCNV_TO_U_CALLBACK_STOP, nullptr, &old_, &old_context_, &err);
  }
  ~ToUnicodeStop() {
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setToUCallBack(conv_, old_, old_context_, nullptr, nullptr, &err);
  }
  ToUnicodeStop(const ToUnicodeStop&) = delete;
  ToUnicodeStop& operator=(const ToUnicodeStop&) = delete;

 private:
  UConverter* conv_;
  UConverterToUCallback old_ = nullptr;
  const void* old_context_ = nullptr;
};

}  // namespace

int enc_api_string_to_utf8(vrnenv* env, const char* in, const char** utf8, char** to_free) {
  *utf8 = nullptr;
  *to_free = nullptr;
  if (in == nullptr) return 0;
  UConverter* conv = env->api_converter;
  if (conv == nullptr || (env->api_ascii_compatible && enc_is_ascii7_n(in, INT64_MAX))) {
    *utf8 = in;
    return 0;
  }

  const int64_t n = measure_units(in, enc_code_unit_size(conv), kMaxInputBytes);
  if (n > kMaxInputBytes) return VRNERR_INT_OVERFLOW;
  Utf8Work work(env->allocator, n);
  if (!work.ok()) return VRNERR_NO_MEMORY;

  UErrorCode err = U_ZERO_ERROR;
  int32_t len;
  {
    ToUnicodeStop stop(conv);
    len = ucnv_toUChars(conv, work.units.get(), work.units_cap, in, static_cast<int32_t>(n), &err);
  }
  if (U_FAILURE(err)) return VRNERR_ENCODING_CONVERSION;
  const int rc = work.finish(len);
  if (rc != 0) return rc;
  *to_free = work.out.release();
  *utf8 = *to_free;
  return 0;
}

int enc_api_strings_to_utf8(vrnenv* env, const char* const* in, int64_t count, vrnencstrings* out) {
  if (in == nullptr) return 0;
  *out = vrnencstrings{};
  if (count <= 0) return 0;
  vrnallocator* alloc = env->allocator;
  auto* strings = static_cast<const char**>(mem_calloc(alloc, static_cast<size_t>(count), sizeof(char*)));
  auto* to_free = static_cast<char**>(mem_calloc(alloc, static_cast<size_t>(count), sizeof(char*)));
  if (strings == nullptr || to_free == nullptr) {
    mem_free_null(alloc, &strings);
    mem_free_null(alloc, &to_free);
    return VRNERR_NO_MEMORY;
  }
  out->strings = strings;
  out->to_free = to_free;
  for (int64_t i = 0; i < count; ++i) {
    const int rc = enc_api_string_to_utf8(env, in[i], &strings[i], &to_free[i]);
    if (rc != 0) return rc;
    out->count = i + 1;
  }
  return 0;
}

void enc_free_converted_strings(vrnenv* env, vrnencstrings* conv) {
  vrnallocator* alloc = env->allocator;
  if (conv->to_free != nullptr) {
    for (int64_t i = 0; i < conv->count; ++i) mem_free_null(alloc, &conv->to_free[i]);
  }
  mem_free_null(alloc, &conv->to_free);
  mem_free_null(alloc, &conv->strings);
  conv->count = 0;
}

int enc_latin1_to_utf8(vrnenv* env, const char* latin1, char** utf8) {
  *utf8 = nullptr;
  if (latin1 == nullptr) return 0;
  // Beyond this the ICU capacities would not fit 32 bits: such a tail is
  // dropped like any other tail that will not convert.
  int64_t n = static_cast<int64_t>(strnlen(latin1, static_cast<size_t>(kMaxInputBytes)));
  Utf8Work work(env->allocator, n);
  if (!work.ok()) return VRNERR_NO_MEMORY;

  // ISO-8859-1 is the first 256 code points: each byte is its own unit.
  for (int64_t i = 0; i < n; ++i) work.units.get()[i] = static_cast<unsigned char>(latin1[i]);
  while (n > 0 && work.finish(static_cast<int32_t>(n)) != 0) --n;
  if (n == 0) work.out.get()[0] = '\0';
  *utf8 = work.out.release();
  return 0;
}
