// Bounds and type sections, and the resolution of bound statements and type
// declarations into one lower bound, upper bound and type per column. Names
// here only refer to columns that expressions created; an unknown name is
// warned about and its line or item skipped.
#include <math.h>
#include <string.h>

#include "formats/lpcoll_internal.h"
#include "formats/lpread_model.h"
#include "problem/names.h"

namespace {

constexpr double kLpreadBoundsInf = 1e20;

bool equals_upper(const char* text, int64_t len, const char* word) {
  return lpread_word_is(text, len, word) != 0;
}

bool is_sense(char c) { return c == '<' || c == '>' || c == '='; }

// 'L', 'G', 'E' for the sense run at text, 0 for an invalid one.
char sense_of(const char* text, int64_t* len) {
  int64_t n = 0;
  while (is_sense(text[n])) ++n;
  *len = n;
  const char a = text[0], b = n > 1 ? text[1] : '\0';
  if (n == 1) return a == '<' ? 'L' : a == '>' ? 'G' : 'E';
  if (n == 2 && ((a == '<' && b == '=') || (a == '=' && b == '<'))) return 'L';
  if (n == 2 && ((a == '>' && b == '=') || (a == '=' && b == '>'))) return 'G';
  return 0;
}

// A bound value: a number or an optionally signed "inf"/"infinity".
int bound_value(lpread_ctx* ctx, const char* text, int64_t len, double* value) {
  if (len == 0) return lpread_error(ctx->env, 1623, static_cast<long long>(ctx->line));
  const char* word = text;
  int64_t wlen = len;
  double sign = 1.0;
  if (word[0] == '+' || word[0] == '-') {
    sign = word[0] == '-' ? -1.0 : 1.0;
    ++word;
    --wlen;
  }
  if (equals_upper(word, wlen, "INF") || equals_upper(word, wlen, "INFINITY")) {
    *value = sign * kLpreadBoundsInf;
    return 0;
  }
  const int rc = lpread_number_span(ctx->env, text, len, ctx->line, ctx->classes, value);
  if (rc == 0 && fabs(*value) >= kLpreadBoundsInf)
    *value = *value < 0 ? -kLpreadBoundsInf : kLpreadBoundsInf;
  return rc;
}

bool looks_like_value(const lpread_ctx* ctx, const char* text, int64_t len) {
  if (len == 0) return true;
  const uint32_t k = ctx->classes[static_cast<unsigned char>(text[0])];
  if ((k & kLpNumber) && !(k & kLpExponent)) return true;
  return equals_upper(text, len, "INF") || equals_upper(text, len, "INFINITY");
}

// The column of a name written in a bounds, type or SOS line; -1 (warned)
// when there is none.
int find_column(lpread_ctx* ctx, const char* text, int64_t len) {
  char* name = ctx->scratch;
  if (len >= kLpNameScratch) len = kLpNameScratch - 1;
  memcpy(name, text, static_cast<size_t>(len));
  name[len] = '\0';
  const int j = names_find(ctx->model->columns, name);
  if (j >= 0) return j;
  const uint32_t k = ctx->classes[static_cast<unsigned char>(name[0])];
  const bool numeric = (k & kLpNumber) != 0 && (k & kLpExponent) == 0;
  lpread_name_warning(ctx, name, lpread_name_is_exponent(name) || numeric);
  return -1;
}

// Applies the bound 'column sense value' (name first) or 'value sense
// column' (value_first, the sense read from the value's side).
int apply(lpread_ctx* ctx, int column, char sense, double value, bool value_first) {
  if (value_first && sense != 'E') sense = sense == 'L' ? 'G' : 'L';
  if (sense == 'E') return lpread_add_bound(ctx, column, 'B', value);
  return lpread_add_bound(ctx, column, sense == 'L' ? 'U' : 'L', value);
}

}  // namespace

int lpread_add_bound(lpread_ctx* ctx, int column, char kind, double value) {
  lpread_boundlist& b = ctx->model->bounds;
  if (b.count >= b.capacity) {
    const int64_t next = b.capacity < 60000 ? 2 * b.capacity + 1 : b.capacity + 60000;
    if (next > 1152921504599999999LL) return 1012;
    if (const int rc = lpcoll_resize(ctx->env, &b.col, b.capacity, next, false)) return rc;
    if (const int rc = lpcoll_resize(ctx->env, &b.kind, b.capacity, next, false)) return rc;
    if (const int rc = lpcoll_resize(ctx->env, &b.value, b.capacity, next, false)) return rc;
    b.capacity = next;
  }
  b.col[b.count] = column;
  b.kind[b.count] = kind;
  b.value[b.count] = value;
  ++b.count;
  return 0;
}

int lpread_bound_line(lpread_ctx* ctx, const char* text) {
  const auto ll = static_cast<long long>(ctx->line);
  const int64_t len = static_cast<int64_t>(strlen(text));
  int64_t s1 = 0;
  while (s1 < len && !is_sense(text[s1])) ++s1;
  if (s1 == len) {
    if (len > 4 && equals_upper(text + len - 4, 4, "FREE")) {
      const int j = find_column(ctx, text, len - 4);
      if (j < 0) return 0;
      if (const int rc = lpread_add_bound(ctx, j, 'L', -kLpreadBoundsInf)) return rc;
      return lpread_add_bound(ctx, j, 'U', kLpreadBoundsInf);
    }
    return lpread_error(ctx->env, 1621, ll);
  }
  int64_t slen = 0;
  const char sense1 = sense_of(text + s1, &slen);
  if (sense1 == 0) return lpread_error(ctx->env, 1622, ll);
  const int64_t after1 = s1 + slen;
  int64_t s2 = after1;
  while (s2 < len && !is_sense(text[s2])) ++s2;
  if (!looks_like_value(ctx, text, s1)) {
    // name sense value
    if (s2 < len) return lpread_error(ctx->env, 1621, ll);
    double value = 0.0;
    if (const int rc = bound_value(ctx, text + after1, len - after1, &value)) return rc;
    const int j = find_column(ctx, text, s1);
    return j < 0 ? 0 : apply(ctx, j, sense1, value, false);
  }
  // value sense name [sense value]
  double first = 0.0;
  if (const int rc = bound_value(ctx, text, s1, &first)) return rc;
  if (s2 == after1) return lpread_error(ctx->env, 1623, ll);
  double second = 0.0;
  char sense2 = 0;
  if (s2 < len) {
    int64_t slen2 = 0;
    sense2 = sense_of(text + s2, &slen2);
    if (sense2 == 0) return lpread_error(ctx->env, 1622, ll);
    const int64_t after2 = s2 + slen2;
    int64_t end = after2;
    while (end < len && !is_sense(text[end])) ++end;
    if (end < len) return lpread_error(ctx->env, 1621, ll);
    if (const int rc = bound_value(ctx, text + after2, len - after2, &second)) return rc;
  }
  const int j = find_column(ctx, text + after1, s2 - after1);
  if (j < 0) return 0;
  if (sense2 != 0 && sense2 != sense1)
    lpread_warning(ctx->env, "Warning, line %lld: Possible sense conflict.\n", ll);
  if (const int rc = apply(ctx, j, sense1, first, true)) return rc;
  return sense2 != 0 ? apply(ctx, j, sense2, second, false) : 0;
}

int lpread_bounds(lpread_ctx* ctx, int* status) {
  for (;;) {
    const int code = lpread_next_line(ctx->env, kLpInteger, ctx->stream, ctx->buf, &ctx->line,
                                      ctx->classes, 0, status);
    if (*status != 0) return kLpReadError;
    if (code != kLpContent) return code;
    const int rc = lpread_bound_line(ctx, ctx->buf->text);
    if (rc != 0) {
      lpread_mark mark;
      lpread_mark_take(ctx->model, &mark);  // a bound line adds nothing before it is accepted
      if (!lpread_console_recover(ctx, &mark, rc)) {
        *status = rc;
        return kLpReadError;
      }
    }
  }
}

int lpread_types(lpread_ctx* ctx, int code, int* status) {
  lpread_typelist& t = ctx->model->types;
  char letter = code == kLpInteger ? 'I' : code == kLpBinary ? 'B' : code == kLpGeneral ? 'G' : 'S';
  for (;;) {
    const int next = lpread_next_line(ctx->env, kLpInteger, ctx->stream, ctx->buf, &ctx->line,
                                      ctx->classes, 1, status);
    if (*status != 0) return kLpReadError;
    if (next == kLpInteger || next == kLpBinary || next == kLpGeneral || next == kLpSemi) {
      letter = next == kLpInteger ? 'I' : next == kLpBinary ? 'B' : next == kLpGeneral ? 'G' : 'S';
      continue;
    }
    if (next != kLpContent) return next;
    const char* text = ctx->buf->text;
    for (int64_t p = 0; text[p] != '\0';) {
      if (text[p] == ' ') {
        ++p;
        continue;
      }
      int64_t e = p;
      while (text[e] != '\0' && text[e] != ' ') ++e;
      const int j = find_column(ctx, text + p, e - p);
      p = e;
      if (j < 0) continue;
      if (t.count >= t.capacity) {
        const int64_t grown = t.capacity < 60000 ? 2 * t.capacity : t.capacity + 60000;
        if (grown >= 2147483647) {
          *status = 1012;
          return kLpReadError;
        }
        int rc = lpcoll_resize(ctx->env, &t.col, t.capacity, grown, false);
        if (rc == 0) rc = lpcoll_resize(ctx->env, &t.kind, t.capacity, grown, false);
        if (rc != 0) {
          *status = rc;
          return kLpReadError;
        }
        t.capacity = grown;
      }
      t.col[t.count] = j;
      t.kind[t.count] = letter;
      ++t.count;
    }
  }
}

int lpread_resolve_columns(lpread_ctx* ctx) {
  lpread_model* m = ctx->model;
  const int n = names_count(m->columns);
  m->lb = lpcoll_alloc<double>(ctx->env, n);
  m->ub = lpcoll_alloc<double>(ctx->env, n);
  m->ctype = lpcoll_alloc<char>(ctx->env, n);
  char* bounded = lpcoll_alloc<char>(ctx->env, n);
  if (m->lb == nullptr || m->ub == nullptr || m->ctype == nullptr || bounded == nullptr) {
    mem_free(ctx->env->allocator, bounded);
    return 1001;
  }
  m->ncols = n;
  for (int j = 0; j < n; ++j) {
    m->ub[j] = kLpreadBoundsInf;
    m->ctype[j] = 'C';
  }
  const lpread_boundlist& b = m->bounds;
  for (int64_t k = 0; k < b.count; ++k) {
    const int j = b.col[k];
    if (b.kind[k] != 'U') m->lb[j] = b.value[k];
    if (b.kind[k] != 'L') m->ub[j] = b.value[k];
    bounded[j] = 1;
  }
  bool binary_warning = false;
  const lpread_typelist& t = m->types;
  for (int64_t k = 0; k < t.count; ++k) {
    const int j = t.col[k];
    char& type = m->ctype[j];
    switch (t.kind[k]) {
      case 'G':
        type = type == 'S' ? 'N' : 'I';
        break;
      case 'S':
        type = (type == 'I' || type == 'B') ? 'N' : 'S';
        break;
      case 'I':
        if (!bounded[j]) {
          type = 'B';
          m->ub[j] = 1.0;
        } else {
          type = (m->lb[j] == 0.0 && m->ub[j] == 1.0) ? 'B' : 'I';
        }
        break;
      case 'B': {
        type = 'B';
        if (!bounded[j]) {
          m->lb[j] = 0.0;
          m->ub[j] = 1.0;
          break;
        }
        const double lo = m->lb[j], up = m->ub[j];
        const bool fixed01 =
            fabs(lo - up) <= 1e-10 && (fabs(lo) <= 1e-10 || fabs(lo - 1.0) <= 1e-10);
        if (!fixed01 && !(lo == 0.0 && up == 1.0)) binary_warning = true;
        break;
      }
      default:
        break;
    }
  }
  mem_free(ctx->env->allocator, bounded);
  if (binary_warning)
    lpread_warning(ctx->env,
                   "Warning:  Binary variables declared with bounds "
                   "other than 0 and 1.\n");
  return 0;
}
