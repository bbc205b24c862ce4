// ICU converters by name and the environment's interface converter.
#include <string.h>

#include "io/encoding.h"
#include "runtime/env.h"

UConverter* enc_open_converter(const char* name, UErrorCode* err) {
  UErrorCode local = U_ZERO_ERROR;
  if (err == nullptr) err = &local;
  *err = U_ZERO_ERROR;
  if (name == nullptr || name[0] == '\0' || strcmp(name, "*") == 0) {
    UConverter* conv = ucnv_open(nullptr, err);
    if (conv == nullptr || U_FAILURE(*err)) return conv;
    UErrorCode name_err = U_ZERO_ERROR;
    const char* actual = ucnv_getName(conv, &name_err);
    // A plain-ASCII platform default would refuse every accented name; the
    // library's own default interface encoding is the safer superset.
    if (U_SUCCESS(name_err) && actual != nullptr && strcmp(actual, "US-ASCII") == 0) {
      ucnv_close(conv);
      *err = U_ZERO_ERROR;
      return ucnv_open("ISO-8859-1", err);
    }
    return conv;
  }
  return ucnv_open(name, err);
}

void enc_close_converter(UConverter* conv) {
  if (conv != nullptr) ucnv_close(conv);
}

int enc_converter_is_ascii_compatible(UConverter* conv) {
  if (conv == nullptr) return 0;
  UChar units[128];
  char ascii7char[128];
  for (int i = 0; i < 128; ++i) {
    units[i] = static_cast<UChar>(i);
    ascii7char[i] = static_cast<char>(i);
  }
  char out[128 * 8 + 16];  // no ICU converter writes more than 8 bytes per unit
  UErrorCode err = U_ZERO_ERROR;
  const int32_t n = ucnv_fromUChars(conv, out, static_cast<int32_t>(sizeof out), units, 128, &err);
  return U_SUCCESS(err) && n == 128 && memcmp(out, ascii7char, 128) == 0 ? 1 : 0;
}

int enc_code_unit_size(const UConverter* conv) {
  if (conv == nullptr) return 1;
  switch (ucnv_getType(conv)) {
    case UCNV_UTF16:
    case UCNV_UTF16_BigEndian:
    case UCNV_UTF16_LittleEndian:
      return 2;
    case UCNV_UTF32:
    case UCNV_UTF32_BigEndian:
    case UCNV_UTF32_LittleEndian:
      return 4;
    default:
      return 1;
  }
}

int enc_max_char_size(const UConverter* conv) {
  return conv == nullptr ? 1 : ucnv_getMaxCharSize(conv);
}

int enc_converter_is_utf8(const UConverter* conv) {
  return conv != nullptr && ucnv_getType(conv) == UCNV_UTF8 ? 1 : 0;
}

const char* enc_converter_name(const UConverter* conv) {
  if (conv == nullptr) return nullptr;
  UErrorCode err = U_ZERO_ERROR;
  const char* name = ucnv_getName(conv, &err);
  return U_SUCCESS(err) ? name : nullptr;
}

int enc_env_open(vrnenv* env, const char* name) {
  UErrorCode err = U_ZERO_ERROR;
  UConverter* conv = enc_open_converter(name, &err);
  if (conv == nullptr || U_FAILURE(err)) {
    enc_close_converter(conv);
    return VRNERR_ENCODING_CONVERSION;
  }
  enc_env_install(env, conv);
  return 0;
}

void enc_env_install(vrnenv* env, UConverter* conv) {
  if (env->api_converter != conv) enc_close_converter(env->api_converter);
  env->api_converter = conv;
  env->api_ascii_compatible = enc_converter_is_ascii_compatible(conv);
}

void enc_env_close(vrnenv* env) {
  enc_close_converter(env->api_converter);
  env->api_converter = nullptr;
  env->api_ascii_compatible = 0;
}
