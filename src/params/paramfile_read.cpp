// Parsing a parameter file into a parameter set: the optional header line,
// comments, names or numbers, and the values of the four types with their
// checks. Nothing in the environment changes here; the values are checked
// against it and applied later as a whole.
#include <stdio.h>
#include <string.h>

#include "io/textstream.h"
#include "params/paramfile.h"
#include "params/params_internal.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/numconv.h"

namespace {

constexpr const char kVersionWarning[] =
    "Warning:  VARNO version found in file %s (%s) does not match\n"
    "          this VARNO version (%s).\n";
constexpr const char kNonIntegralWarning[] =
    "Warning, line %lld: non-integral value specified for integer parameter.\n";

bool is_space(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 128 && VRNisspacelookup[b] != 0;
}

char* skip_space(char* p) {
  while (is_space(*p)) ++p;
  return p;
}

// Ends the line at its newline and at the first number sign outside double
// quotes: the rest is a comment.
void cut_line(char* line) {
  bool quoted = false;
  for (char* p = line; *p != '\0'; ++p) {
    if (*p == '\n' || (*p == '#' && !quoted)) {
      *p = '\0';
      return;
    }
    if (*p == '"') quoted = !quoted;
  }
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An optionally signed decimal integer at the start of p. Values beyond
// [min, max] give 1014 or 1015 instead of wrapping; -1 when p holds no
// integer.
int read_integer(const char* p, int64_t min, int64_t max, int64_t* out) {
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p < '0' || *p > '9') return -1;
  // The magnitude saturates just past the largest bound it is compared with.
  const uint64_t limit = negative ? static_cast<uint64_t>(-(min + 1)) + 1 : static_cast<uint64_t>(max);
  uint64_t magnitude = 0;
  bool beyond = false;
  for (; *p >= '0' && *p <= '9'; ++p) {
    const auto digit = static_cast<uint64_t>(*p - '0');
    if (magnitude > (limit - digit) / 10) beyond = true;
    if (!beyond) magnitude = magnitude * 10 + digit;
  }
  if (beyond) return negative ? VRNERR_PARAM_TOO_SMALL : VRNERR_PARAM_TOO_BIG;
  *out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return 0;
}

// 1 when the text begins with a number (stored in *out), 0 when it does not,
// -1 when memory ran out.
int read_double(vrnenv* env, const char* text, double* out) {
  return num_text_to_double(env->allocator, text, out);
}

// Checks value as the parameter's setter would, against the environment's
// current values, without keeping it and without any side effect.
template <class T>
int check_value(vrnenv* env, const vrnparamdesc* d, T value) {
  T* slot = param_slot<T>(d, env);
  const T kept = *slot;
  const int rc = d->ops->set(d, env, &value);
  *slot = kept;
  return rc;
}

struct Parser {
  vrnenv* env;
  const char* file_name;
  vrnparamset* set;
  char* text;  // decoding buffer of kParamFileLineBytes
  long long line_no;

  int report(int code, const char* arg) const {
    if (arg != nullptr)
      chan_printf(env, env->chan_error, err_message_text(env, code), line_no, arg);
    else
      chan_printf(env, env->chan_error, err_message_text(env, code), line_no);
    return -code;
  }

  // A value that is not a number, reported up to its first white space.
  int not_a_number(const char* value) const {
    size_t n = 0;
    while (value[n] != '\0' && !is_space(value[n])) ++n;
    memcpy(text, value, n);
    text[n] = '\0';
    return report(VRNERR_BAD_NUMBER, text);
  }

  template <class T>
  int integer(const vrnparamdesc* d, const char* value, int64_t min, int64_t max) {
    int64_t v = 0;
    const int rc = read_integer(value, min, max, &v);
    if (rc < 0) return not_a_number(value);
    if (value[0] != '\0' && strpbrk(value + 1, "-.") != nullptr)
      chan_printf(env, env->chan_warning, kNonIntegralWarning, line_no);
    if (rc != 0) return rc;
    if (int c = check_value(env, d, static_cast<T>(v))) return c;
    if constexpr (sizeof(T) == sizeof(int32_t))
      return paramset_add_int(env, set, d->id, static_cast<int32_t>(v));
    else
      return paramset_add_long(env, set, d->id, v);
  }

  int dbl(const vrnparamdesc* d, const char* value) {
    double v = 0.0;
    const int got = read_double(env, value, &v);
    if (got < 0) return VRNERR_NO_MEMORY;
    if (got == 0) return not_a_number(value);
    if (int rc = check_value(env, d, v)) return rc;
    return paramset_add_dbl(env, set, d->id, v);
  }

  // A quoted text runs to the next double quote, any other to the next white
  // space; "%xx" escapes stand for the byte xx.
  int str(const vrnparamdesc* d, char* value) {
    char* start = value;
    char* end;
    if (*value == '"') {
      start = value + 1;
      end = strchr(start, '"');
      if (end == nullptr) return report(VRNERR_NOT_ENOUGH_ENTRIES, nullptr);
    } else {
      end = start;
      while (*end != '\0' && !is_space(*end)) ++end;
    }
    char* out = text;
    for (const char* p = start; p < end; ++p) {
      if (*p != '%') {
        *out++ = *p;
        continue;
      }
      const int hi = p + 1 < end ? hex_digit(p[1]) : -1;
      const int lo = p + 2 < end ? hex_digit(p[2]) : -1;
      if (hi < 0 || lo < 0) return report(VRNERR_NOT_ENOUGH_ENTRIES, nullptr);
      *out++ = static_cast<char>(hi * 16 + lo);
      p += 2;
    }
    *out = '\0';
    return paramset_add_str(env, set, d->id, text);
  }

  // One parameter line (already cut at its comment).
  int line(char* p) {
    p = skip_space(p);
    if (*p == '\0') return 0;
    char* name = p;
    while (*p != '\0' && !is_space(*p)) ++p;
    if (*p != '\0') *p++ = '\0';
    char* value = skip_space(p);

    int id = 0;
    const char* digits = name + (name[0] == '-' || name[0] == '+');
    if (*digits >= '0' && *digits <= '9') {
      int64_t number = 0;
      // A number beyond int names no parameter.
      if (read_integer(name, INT32_MIN, INT32_MAX, &number) != 0) return VRNERR_BAD_PARAM_NUM;
      id = static_cast<int>(number);
    } else if (int rc = param_find_by_name(env, name, &id)) {
      return rc;
    }
    const vrnparamdesc* d = param_find(id);
    if (d == nullptr || param_id_excluded(env, id)) return VRNERR_BAD_PARAM_NUM;
    switch (d->type & kParamTypeMask) {
      case kParamTypeInt:
        return integer<int32_t>(d, value, INT32_MIN, INT32_MAX);
      case kParamTypeLong:
        return integer<int64_t>(d, value, INT64_MIN, INT64_MAX);
      case kParamTypeDbl:
        return dbl(d, value);
      default:
        return str(d, value);
    }
  }

  // The first non-empty line may name the version that wrote the file.
  bool header(const char* line, char* version) const {
    if (sscanf(line, "VARNO Parameter File Version %40039s", version) != 1) return false;
    const char* lib = env->version;
    const size_t lib_len = strcspn(lib, " \t\n");
    if (strlen(version) != lib_len || strncmp(version, lib, lib_len) != 0)
      chan_printf(env, env->chan_warning, kVersionWarning, file_name, version, lib);
    return true;
  }
};

}  // namespace

int param_file_parse(vrnenv* env, const char* name, vrntextstream* stream, vrnparamset* set) {
  vrnallocator* alloc = env->allocator;
  char* line = static_cast<char*>(mem_malloc(alloc, kParamFileLineBytes));
  char* text = static_cast<char*>(mem_malloc(alloc, kParamFileLineBytes));
  char* version = static_cast<char*>(mem_malloc(alloc, kParamFileLineBytes));
  int rc = line != nullptr && text != nullptr && version != nullptr ? 0 : VRNERR_NO_MEMORY;
  Parser parser{env, name, set, text, 0};
  bool seen_line = false;
  while (rc == 0) {
    int64_t len = 0;
    rc = textstream_gets(line, kParamFileLineBytes, &len, stream);
    if (rc != 0 || len == 0) break;
    ++parser.line_no;
    cut_line(line);
    if (!seen_line) {
      if (*skip_space(line) == '\0') continue;
      seen_line = true;
      if (parser.header(line, version)) continue;
    }
    rc = parser.line(line);
  }
  mem_free_null(alloc, &line);
  mem_free_null(alloc, &text);
  mem_free_null(alloc, &version);
  return rc;
}
