// The row state machine of the LP reader. Terms are appended to the buffer's
// nonzeros as they are read, so that a row spread over many lines needs no
// list of its own; the row is completed (its end recorded, the row count
// raised) only when its right-hand side has been read, and an unfinished row
// is dropped by resetting the nonzero count to the row's start.
#include <math.h>
#include <string.h>

#include "formats/assembly.h"
#include "formats/lpread.h"
#include "formats/lpread_rows.h"
#include "problem/names.h"
#include "runtime/env.h"
#include "runtime/mem.h"

void lprow_state_init(lprow_state* st) {
  memset(st, 0, sizeof *st);
  st->state = kRowStart;
  st->sign = '+';
  st->quad = kQuadClosed;
  st->bracket_sign = '+';
  st->term_sign = '+';
  st->qcol = -1;
}

namespace {

int append_entry(vrnenv* env, vrnreadbuf* buf, int column, double value) {
  if (value == 0.0) return 0;
  if (buf->nnz >= buf->nzcap) {
    int status = 0;
    readbuf_grow_nonzeros(env, buf, nullptr, nullptr, &status);
    if (status != 0) return status;
  }
  buf->indices[buf->nnz] = column;
  buf->values[buf->nnz] = value;
  ++buf->nnz;
  return 0;
}

int add_name(vrnenv* env, vrnreadbuf* buf, const char* name) {
  const char* names[] = {name};
  return names_add(env, buf->names, 1, names);
}

// The row's own start: room for its per-row entries.
int open_row(vrnenv* env, vrnreadbuf* buf) {
  if (buf->rows < buf->rowcap) return 0;
  int status = 0;
  readbuf_grow_rows(env, buf, &status);
  return status;
}

// Length of a leading "name:" at text, or 0.
int64_t row_label(const char* text, const uint32_t* classes) {
  if (!lp_has_class(classes, text[0], kLpNameStart)) return 0;
  const int64_t n = lpread_name_span(text, classes);
  return text[n] == ':' ? n : 0;
}

int arrow_at(const char* text, int* type, int64_t* len) {
  if (text[0] == '-' && text[1] == '>') {
    *type = 1;
    *len = 2;
  } else if (text[0] == '<' && text[1] == '-' && text[2] == '>') {
    *type = 3;
    *len = 3;
  } else if (text[0] == '<' && text[1] == '-') {
    *type = 2;
    *len = 2;
  } else {
    return 0;
  }
  return 1;
}

// Length of the right-hand-side run at text: an optional sign, then number
// bytes up to a sign that does not follow an exponent letter.
int64_t rhs_run(const char* text, const uint32_t* classes) {
  int64_t n = 0;
  if (text[0] == '+' || text[0] == '-') ++n;
  for (; lp_has_class(classes, text[n], kLpNumber); ++n)
    if (lp_has_class(classes, text[n], kLpSign) && n > 0 &&
        !lp_has_class(classes, text[n - 1], kLpExponent))
      break;
  return n;
}

// Reads the right-hand side at *p (sign already applied through sign) and
// completes the row.
int read_rhs(vrnenv* env, const char* text, int64_t line, const uint32_t* classes, int allow,
             vrnreadbuf* buf, char* scratch, lprow_state* st, int64_t* p, char sign) {
  const auto ll = static_cast<long long>(line);
  const char* at = text + *p;
  const int64_t n = rhs_run(at, classes);
  const int64_t sign_len = (at[0] == '+' || at[0] == '-') ? 1 : 0;
  if (n == sign_len) return lprow_fail(st, lpread_error(env, 1615, ll, static_cast<int>(at[n])));
  double value = 0.0;
  const int rc = lpread_number_span(env, at, n, line, classes, &value);
  if (rc != 0) return lprow_fail(st, rc);
  if (sign == '-') value = -value;
  if (!st->named) {
    if (const int arc = add_name(env, buf, nullptr)) return arc;
    st->named = 1;
  }
  buf->rhs[buf->rows] = value;
  ++buf->rows;
  buf->begin[buf->rows] = buf->nnz;
  st->state = kRowComplete;
  *p += n;
  int type = 0;
  int64_t len = 0;
  if (allow && arrow_at(text + *p, &type, &len)) {
    st->indtype = type;
    st->state = kRowArrow;
    *p += len;
    return 0;
  }
  if (text[*p] != '\0')
    lpread_warning(env, "Warning, line %lld: Characters after %s value are ignored.\n", ll, "RHS");
  *p = -1;
  return 0;
}

// A sense at *p: stores it and goes on to the right-hand side.
int read_sense(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
               int is_objective, int allow, vrnreadbuf* buf, char* scratch, lprow_state* st,
               int64_t* p) {
  const auto ll = static_cast<long long>(line);
  if (is_objective) return lprow_fail(st, lpread_error(env, 1603, ll));
  const char c = text[*p], d = text[*p + 1];
  char sense = 'E';
  int64_t len = 1;
  if (c == '<') {
    sense = 'L';
    len = d == '=' ? 2 : 1;
  } else if (c == '>') {
    sense = 'G';
    len = d == '=' ? 2 : 1;
  } else if (d == '<' || d == '>') {
    sense = d == '<' ? 'L' : 'G';
    len = 2;
  }
  buf->senses[buf->rows] = sense;
  *p += len;
  const char* rest = text + *p;
  if (rest[0] == '\0') {
    st->state = kRowAfterSense;
    *p = -1;
    return 0;
  }
  if ((rest[0] == '+' || rest[0] == '-') && rest[1] == '\0') {
    st->state = kRowSenseSign;
    st->sign = rest[0];
    st->sign_line = line;
    *p = -1;
    return 0;
  }
  return read_rhs(env, text, line, classes, allow, buf, scratch, st, p, '+');
}

int open_bracket(vrnenv* env, int64_t line, int allow, lprow_state* st, int64_t* p, char sign,
                 int64_t len) {
  if (!allow) return lprow_fail(st, lpread_error(env, 1605, static_cast<long long>(line)));
  st->quad = kQuadOpened;
  st->bracket_sign = sign;
  st->has_quad = 1;
  *p += len;
  return 0;
}

// Terms, signs, a bracket or a sense, from *p to the end of the line.
int parse_body(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
               vrnnames* columns, int is_objective, int allow, vrnreadbuf* buf, char* scratch,
               lprow_state* st, int64_t* p) {
  const auto ll = static_cast<long long>(line);
  const int unexpected = is_objective ? 1607 : 1608;
  for (;;) {
    const char c = text[*p];
    if (c == '\0') {
      *p = -1;
      return 0;
    }
    const bool after_term = st->state == kRowAfterTerm;
    if (c == '+' || c == '-') {
      if (text[*p + 1] == '\0') {
        st->state = kRowAfterSign;
        st->sign = c;
        st->sign_line = line;
        *p = -1;
        return 0;
      }
      const char d = text[*p + 1];
      if (d == '[') return open_bracket(env, line, allow, st, p, c, 2);
      if (d == '+' || d == '-') return lprow_fail(st, lpread_error(env, 1602, ll, ll));
      if (lp_has_class(classes, d, kLpSense))
        return lprow_fail(
            st, is_objective ? lpread_error(env, 1603, ll) : lpread_error(env, 1604, ll, ll));
      if (lp_has_class(classes, d, kLpQuadOp))
        return lprow_fail(st, lpread_error(env, 1606, ll, ll));
    } else if (lp_has_class(classes, c, kLpSense)) {
      return read_sense(env, text, line, classes, is_objective, allow, buf, scratch, st, p);
    } else if (c == '[' && !after_term) {
      return open_bracket(env, line, allow, st, p, '+', 1);
    } else if (after_term) {
      return lprow_fail(st, lpread_error(env, unexpected, ll, static_cast<int>(c)));
    }
    double value = 0.0, pending = 0.0;
    int column = -1, complete = 0;
    int64_t consumed = 0;
    const int rc = lpread_term(env, &value, &column, text + *p, line, classes, columns, scratch,
                               &consumed, &pending, &complete);
    if (rc != 0) return lprow_fail(st, rc);
    *p += consumed;
    if (!complete) {
      st->pending = pending;
      st->state = kRowPending;
      *p = -1;
      return 0;
    }
    if (const int arc = append_entry(env, buf, column, value)) return arc;
    st->state = kRowAfterTerm;
  }
}

// The first line of a multi-objective entry: its name and attributes.
int open_objective(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                   vrnreadbuf* buf, char* scratch, lprow_state* st, int64_t* p) {
  const char* at = text + *p;
  const int64_t label = row_label(at, classes);
  if (label == 0) return lprow_fail(st, lpread_error(env, 1489, static_cast<long long>(line)));
  int64_t consumed = 0;
  lpread_copy_name(env, at, line, classes, 255, scratch, &consumed);
  const int r = buf->rows;
  buf->priorities[r] = 0;
  buf->weights[r] = 1.0;
  buf->abstols[r] = 0.0;
  buf->reltols[r] = 0.0;
  buf->offsets[r] = 0.0;
  const int rc = lpread_objective_attrs(env, line, at + label + 1, classes, &buf->priorities[r],
                                        &buf->weights[r], &buf->abstols[r], &buf->reltols[r]);
  if (rc != 0) return lprow_fail(st, rc);
  if (const int arc = add_name(env, buf, scratch)) return arc;
  st->named = 1;
  st->state = kRowAfterName;
  *p = -1;
  return 0;
}

}  // namespace

int lpread_row_step(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                    vrnnames* columns, int is_objective, int allow, vrnreadbuf* buf, char* scratch,
                    lprow_state* st, int64_t* pos) {
  const auto ll = static_cast<long long>(line);
  int64_t p = *pos < 0 ? 0 : *pos;
  *pos = -1;
  const char c = text[p];
  const bool sign_alone = (c == '+' || c == '-') && text[p + 1] == '\0';
  int rc = 0;
  switch (st->state) {
    case kRowComplete: {
      int type = 0;
      int64_t len = 0;
      if (arrow_at(text + p, &type, &len)) {
        if (!allow) return lprow_fail(st, lpread_error(env, 1439, ll));
        st->indtype = type;
        st->state = kRowArrow;
        *pos = p + len;
        return 0;
      }
      st->state = kRowStart;
    }
      [[fallthrough]];
    case kRowStart: {
      st->named = 0;
      st->labelled = 0;
      st->opened = 1;
      st->has_quad = 0;
      st->sign = '+';
      if (const int grc = open_row(env, buf)) return grc;
      buf->begin[buf->rows] = buf->nnz;
      if (is_objective && buf->multiobj) {
        rc = open_objective(env, text, line, classes, buf, scratch, st, &p);
        *pos = p;
        return rc;
      }
      if (const int64_t label = row_label(text + p, classes)) {
        int64_t consumed = 0;
        lpread_copy_name(env, text + p, line, classes, 256, scratch, &consumed);
        if (const int arc = add_name(env, buf, scratch)) return arc;
        st->named = 1;
        st->labelled = 1;
        st->state = kRowAfterName;
        p += label + 1;
      }
      if (text[p] == '[') {
        rc = open_bracket(env, line, allow, st, &p, '+', 1);
        *pos = p;
        return rc;
      }
      break;
    }
    case kRowAfterSign: {
      if (c == '+' || c == '-')
        return lprow_fail(st, lpread_error(env, 1602, static_cast<long long>(st->sign_line), ll));
      if (lp_has_class(classes, c, kLpSense))
        return lprow_fail(
            st, lpread_error(env, is_objective ? 1603 : 1604,
                             is_objective ? ll : static_cast<long long>(st->sign_line), ll));
      if (c == '[') {
        rc = open_bracket(env, line, allow, st, &p, st->sign, 1);
        *pos = p;
        return rc;
      }
      if (lp_has_class(classes, c, kLpQuadOp))
        return lprow_fail(st, lpread_error(env, 1606, static_cast<long long>(st->sign_line), ll));
      // The sign from the end of the last line belongs to this line's first term.
      double value = 0.0, pending = 0.0;
      int column = -1, complete = 0;
      int64_t consumed = 0;
      rc = lpread_term(env, &value, &column, text + p, line, classes, columns, scratch, &consumed,
                       &pending, &complete);
      if (rc != 0) return lprow_fail(st, rc);
      const double sign = st->sign == '-' ? -1.0 : 1.0;
      p += consumed;
      if (!complete) {
        st->pending = sign * pending;
        st->state = kRowPending;
        return 0;
      }
      if (const int arc = append_entry(env, buf, column, sign * value)) return arc;
      st->state = kRowAfterTerm;
      break;
    }
    case kRowPending: {
      int column = -1;
      int64_t consumed = 0;
      rc = lpread_identifier_term(env, text + p, line, classes, columns, scratch, &column,
                                  &consumed);
      if (rc != 0) return lprow_fail(st, rc);
      if (const int arc = append_entry(env, buf, column, st->pending)) return arc;
      p += consumed;
      st->state = kRowAfterTerm;
      break;
    }
    case kRowAfterTerm:
    case kRowAfterName:
      if (sign_alone) {
        st->state = kRowAfterSign;
        st->sign = c;
        st->sign_line = line;
        return 0;
      }
      break;
    case kRowAfterSense:
      if (sign_alone) {
        st->state = kRowSenseSign;
        st->sign = c;
        st->sign_line = line;
        return 0;
      }
      if (!lp_has_class(classes, c, kLpNumber) || lp_has_class(classes, c, kLpExponent))
        return lprow_fail(st, lpread_error(env, 1610, ll));
      rc = read_rhs(env, text, line, classes, allow, buf, scratch, st, &p, '+');
      *pos = p;
      return rc;
    case kRowSenseSign:
      if (c == '+' || c == '-')
        return lprow_fail(st, lpread_error(env, 1602, static_cast<long long>(st->sign_line), ll));
      if (!lp_has_class(classes, c, kLpDigit) && c != '.')
        return lprow_fail(st, lpread_error(env, 1611, ll));
      rc = read_rhs(env, text, line, classes, allow, buf, scratch, st, &p, st->sign);
      *pos = p;
      return rc;
    default:
      return 0;
  }
  rc = parse_body(env, text, line, classes, columns, is_objective, allow, buf, scratch, st, &p);
  *pos = p;
  return rc;
}

int lpread_close_objective(vrnenv* env, vrnreadbuf* buf, lprow_state* st, double constant) {
  if (!st->opened) {
    if (const int rc = open_row(env, buf)) return rc;
    buf->begin[buf->rows] = buf->nnz;
  }
  if (!st->named) {
    if (const int rc = add_name(env, buf, nullptr)) return rc;
  }
  if (!buf->multiobj) {
    buf->priorities[buf->rows] = 0;
    buf->weights[buf->rows] = 1.0;
    buf->abstols[buf->rows] = 0.0;
    buf->reltols[buf->rows] = 0.0;
  }
  buf->offsets[buf->rows] = constant;
  buf->rhs[buf->rows] = 0.0;
  buf->senses[buf->rows] = 'N';
  ++buf->rows;
  buf->begin[buf->rows] = buf->nnz;
  lprow_state_init(st);
  return 0;
}

void lpread_drop_open_row(vrnreadbuf* buf, lprow_state* st) {
  if (st->state != kRowComplete && st->state != kRowArrow) {
    buf->nnz = buf->begin[buf->rows];
    if (st->named) names_truncate(buf->names, buf->rows);
  }
  lprow_state_init(st);
}
