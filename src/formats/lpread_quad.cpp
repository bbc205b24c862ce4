// The quadratic-bracket state machine: '[ 2 x ^ 2 + 4 x * y ] / 2' in an
// objective, '[ x ^ 2 + x * y ]' in a constraint. Terms are kept as written
// (first column, second column, coefficient with the term's and the
// bracket's signs applied); the objective's halving is the assembler's job.
#include <math.h>
#include <string.h>

#include "formats/lpcoll.h"
#include "formats/lpread.h"
#include "formats/lpread_rows.h"

namespace {

int append(vrnenv* env, vrnlpqterms* quad, lprow_state* st, int second) {
  double v = st->qcoef;
  if (st->term_sign == '-') v = -v;
  if (st->bracket_sign == '-') v = -v;
  st->term_sign = '+';
  st->quad = kQuadAfterTerm;
  if (v == 0.0) return 0;
  if (quad->count >= quad->capacity) {
    if (const int rc = lpqterms_grow(env, quad)) return rc;
  }
  quad->col1[quad->count] = st->qcol;
  quad->col2[quad->count] = second;
  quad->coef[quad->count] = v;
  ++quad->count;
  return 0;
}

// A run of digits and points (the exponent or the divisor), converted.
int small_number(vrnenv* env, const char* text, int64_t line, const uint32_t* classes, int64_t* len,
                 double* value) {
  char run[64];
  int64_t n = 0;
  while (n < 63 && (lp_has_class(classes, text[n], kLpDigit) || text[n] == '.')) {
    run[n] = text[n];
    ++n;
  }
  run[n] = '\0';
  *len = n;
  if (n == 0) return 1;
  return lpread_number(env, run, line, classes, value);
}

}  // namespace

int lpread_quad_step(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                     vrnnames* columns, int is_objective, vrnlpqterms* quad, char* scratch,
                     lprow_state* st, int64_t* pos) {
  const auto ll = static_cast<long long>(line);
  int64_t p = *pos < 0 ? 0 : *pos;
  *pos = -1;
  for (;;) {
    const char c = text[p];
    if (c == '\0') return 0;  // every state continues on the next line
    switch (st->quad) {
      case kQuadOpened:
        st->term_sign = '+';
        st->quad = kQuadTerm;
        [[fallthrough]];
      case kQuadTerm:
      case kQuadAfterSign: {
        if (c == '+' || c == '-') {
          if (st->quad == kQuadAfterSign)
            return lprow_fail(st,
                              lpread_error(env, 1602, static_cast<long long>(st->sign_line), ll));
          st->term_sign = c;
          st->sign_line = line;
          st->quad = kQuadAfterSign;
          ++p;
          continue;
        }
        if (st->quad == kQuadAfterSign) {
          if (lp_has_class(classes, c, kLpSense))
            return lprow_fail(st, lpread_error(env, 1603, ll));
          if (lp_has_class(classes, c, kLpQuadOp))
            return lprow_fail(st,
                              lpread_error(env, 1606, static_cast<long long>(st->sign_line), ll));
        }
        if (c == ']' && st->quad == kQuadTerm) {  // an empty bracket
          st->quad = kQuadClosedBracket;
          ++p;
          continue;
        }
        double value = 0.0, pending = 0.0;
        int column = -1, complete = 0;
        int64_t consumed = 0;
        if (!lp_has_class(classes, c, kLpNameStart) && !lp_has_class(classes, c, kLpDigit) &&
            c != '.')
          return lprow_fail(st, lpread_error(env, 1616, ll, static_cast<int>(c)));
        const int rc = lpread_term(env, &value, &column, text + p, line, classes, columns, scratch,
                                   &consumed, &pending, &complete);
        if (rc != 0) return lprow_fail(st, rc);
        p += consumed;
        if (!complete) {
          st->qcoef = pending;
          st->quad = kQuadPending;
          return 0;
        }
        st->qcoef = value;
        st->qcol = column;
        st->quad = kQuadAfterName;
        continue;
      }
      case kQuadPending: {
        int column = -1;
        int64_t consumed = 0;
        const int rc = lpread_identifier_term(env, text + p, line, classes, columns, scratch,
                                              &column, &consumed);
        if (rc != 0) return lprow_fail(st, rc);
        p += consumed;
        st->qcol = column;
        st->quad = kQuadAfterName;
        continue;
      }
      case kQuadAfterName:
        if (c == '^') {
          st->quad = kQuadPower;
        } else if (c == '*') {
          st->quad = kQuadTimes;
        } else {
          return lprow_fail(st, lpread_error(env, 1614, ll));
        }
        ++p;
        continue;
      case kQuadPower: {
        if (c == '+') ++p;
        int64_t len = 0;
        double power = 0.0;
        const int rc = small_number(env, text + p, line, classes, &len, &power);
        if (rc == 1) return lprow_fail(st, lpread_error(env, 1612, ll));
        if (rc != 0) return lprow_fail(st, rc);
        if (power != 2.0) return lprow_fail(st, lpread_error(env, 1613, ll));
        p += len;
        if (const int arc = append(env, quad, st, st->qcol)) return arc;
        continue;
      }
      case kQuadTimes: {
        // The second factor may carry its own coefficient ('a x * b y' is
        // a b x y): both coefficients are kept.
        double value = 0.0, pending = 0.0;
        int column = -1, complete = 0;
        int64_t consumed = 0;
        const bool numeric = lp_has_class(classes, c, kLpDigit) || c == '.';
        if (!numeric && !lp_has_class(classes, c, kLpNameStart))
          return lprow_fail(st, lpread_error(env, 1616, ll, static_cast<int>(c)));
        const int rc = lpread_term(env, &value, &column, text + p, line, classes, columns, scratch,
                                   &consumed, &pending, &complete);
        if (rc != 0) return lprow_fail(st, rc);
        if (!complete) return lprow_fail(st, lpread_error(env, 1616, ll, static_cast<int>(' ')));
        p += consumed;
        st->qcoef *= value;
        if (const int arc = append(env, quad, st, column)) return arc;
        continue;
      }
      case kQuadAfterTerm:
        if (c == ']') {
          st->quad = kQuadClosedBracket;
          ++p;
          continue;
        }
        if (c == '+' || c == '-') {
          st->term_sign = c;
          st->sign_line = line;
          st->quad = kQuadAfterSign;
          ++p;
          continue;
        }
        return lprow_fail(st, lpread_error(env, 1607, ll, static_cast<int>(c)));
      case kQuadClosedBracket:
        if (is_objective && c == '/') {
          st->quad = kQuadDivide;
          ++p;
          continue;
        }
        if (is_objective) {
          st->deprecated = 1;
          lpread_warning(env, "Warning, line %lld: Deprecated format, expecting '] / 2'.\n", ll);
        }
        st->quad = kQuadClosed;
        st->state = kRowAfterTerm;
        *pos = p;
        return 0;
      case kQuadDivide: {
        int64_t len = 0;
        double divisor = 0.0;
        const int rc = small_number(env, text + p, line, classes, &len, &divisor);
        if (rc == 1) return lprow_fail(st, lpread_error(env, 1615, ll, static_cast<int>(c)));
        if (rc != 0) return lprow_fail(st, rc);
        if (fabs(divisor - 2.0) > 1e-10) return lprow_fail(st, lpread_error(env, 1619, ll));
        p += len;
        st->quad = kQuadClosed;
        st->state = kRowAfterTerm;
        *pos = p;
        return 0;
      }
      default:
        return 0;
    }
  }
}
