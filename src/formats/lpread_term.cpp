// Names and terms of LP expressions. A term is an optional coefficient (a
// run of number bytes) directly followed by a column name; blanks were
// removed by the line reader, so '2 e1 x' arrives as '2e1x' and reads as
// 20 x, while a run that ends in an exponent letter followed by a name byte
// gives that letter back to the name ('3ex' is 3 ex).
#include <string.h>

#include "formats/lpread.h"
#include "problem/names.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

int utf8_length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// The column of the name in scratch, added when new.
int lookup_column(vrnenv* env, vrnnames* columns, const char* name, int* column) {
  if (columns->hash == nullptr) {
    if (const int rc = names_ensure_hash(env, columns)) return rc;
  }
  int status = 0;
  const int j = names_find_or_add(env, columns, name, &status);
  if (status != 0) return status;
  if (j < 0) return 1001;
  *column = j;
  return 0;
}

// The name at text (a name-start byte) as a column: cut, checked, looked up.
int read_column(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                vrnnames* columns, char* scratch, int* column, int64_t* consumed) {
  lpread_copy_name(env, text, line, classes, 255, scratch, consumed);
  if (lpread_name_is_exponent(scratch))
    return lpread_error(env, 1617, static_cast<long long>(line), scratch);
  return lookup_column(env, columns, scratch, column);
}

}  // namespace

int64_t lpread_name_span(const char* text, const uint32_t* classes) {
  int64_t n = 0;
  while (!(classes[static_cast<unsigned char>(text[n])] & (kLpDelimiter | kLpBlank))) ++n;
  return n;
}

void lpread_copy_name(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                      int limit, char* scratch, int64_t* consumed) {
  const int64_t span = lpread_name_span(text, classes);
  int64_t kept = 0;
  while (kept < span) {
    int64_t len = utf8_length(static_cast<unsigned char>(text[kept]));
    if (len > span - kept) len = span - kept;
    if (kept + len >= limit) break;
    kept += len;
  }
  memcpy(scratch, text, static_cast<size_t>(kept));
  scratch[kept] = '\0';
  if (kept < span)
    lpread_warning(env, "Warning, line %lld: '%s' truncated.\n", static_cast<long long>(line),
                   scratch);
  *consumed = span;
}

int lpread_name_is_exponent(const char* name) {
  if (name[0] != 'e' && name[0] != 'E') return 0;
  return name[1] == '\0' || (name[1] >= '0' && name[1] <= '9');
}

int lpread_term(vrnenv* env, double* value, int* column, const char* text, int64_t line,
                const uint32_t* classes, vrnnames* columns, char* scratch, int64_t* consumed,
                double* pending, int* complete) {
  const auto ll = static_cast<long long>(line);
  *complete = 1;
  *column = -1;
  int64_t p = 0;
  double coef = 1.0;
  const uint32_t first = classes[static_cast<unsigned char>(text[0])];
  if ((first & kLpNumber) && !(first & kLpExponent)) {
    int64_t q = 0;
    if (first & kLpSign) ++q;
    // After a sign an exponent letter begins a name, never a number.
    if (!(q == 1 && (classes[static_cast<unsigned char>(text[1])] & kLpExponent))) {
      while (classes[static_cast<unsigned char>(text[q])] & kLpNumber) ++q;
      if (q > 1 && (classes[static_cast<unsigned char>(text[q - 1])] & kLpExponent) &&
          (classes[static_cast<unsigned char>(text[q])] & kLpNameStart))
        --q;
    }
    const int rc = lpread_number_span(env, text, q, line, classes, &coef);
    if (rc != 0) return rc;
    p = q;
    const unsigned char c = static_cast<unsigned char>(text[p]);
    if (c == '\0') {
      *pending = coef;
      *complete = 0;
      *value = 0.0;
      *consumed = p;
      return 0;
    }
    if (!(classes[c] & kLpNameStart)) return lpread_error(env, 1616, ll, static_cast<int>(c));
  } else if (!(first & kLpNameStart)) {
    return lpread_error(env, 1616, ll, static_cast<int>(static_cast<unsigned char>(text[0])));
  }
  int64_t name_len = 0;
  if (const int rc = read_column(env, text + p, line, classes, columns, scratch, column, &name_len))
    return rc;
  *value = coef;
  *consumed = p + name_len;
  return 0;
}

int lpread_identifier_term(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                           vrnnames* columns, char* scratch, int* column, int64_t* consumed) {
  if (!(classes[static_cast<unsigned char>(text[0])] & kLpNameStart))
    return lpread_error(env, 1609, static_cast<long long>(line));
  return read_column(env, text, line, classes, columns, scratch, column, consumed);
}
