// The SOS section: headers 'name: S1::' or 'S2::' open a set, members
// 'column:weight' follow on the same and later lines until the next header.
// A set whose weights are all zero gets the weights 1, 2, 3, ...
#include <math.h>
#include <string.h>

#include "formats/assembly.h"
#include "formats/lpread.h"
#include "formats/lpread_model.h"
#include "mip/sos.h"
#include "problem/names.h"

namespace {

enum TokenKind { kEol, kColon, kDoubleColon, kSosType, kWord };

struct Token {
  TokenKind kind;
  const char* text;
  int64_t len;
};

// The next token from *p; a sign followed by blanks is joined to what
// follows (the blanks are dropped from the text in place).
Token next_token(char* text, int64_t* p) {
  while (text[*p] == ' ') ++*p;
  char* at = text + *p;
  if (*at == '\0') return {kEol, at, 0};
  if (at[0] == ':' && at[1] == ':') {
    *p += 2;
    return {kDoubleColon, at, 2};
  }
  if (at[0] == ':') {
    *p += 1;
    return {kColon, at, 1};
  }
  if ((at[0] == '+' || at[0] == '-') && at[1] == ' ') {
    int64_t q = 1;
    while (at[q] == ' ') ++q;
    if (at[q] != '\0' && at[q] != ':') {
      memmove(at + 1, at + q, strlen(at + q) + 1);
    }
  }
  int64_t n = 0;
  while (at[n] != '\0' && at[n] != ' ' && at[n] != ':') ++n;
  *p += n;
  const bool type = n == 2 && (at[0] == 'S' || at[0] == 's') && (at[1] == '1' || at[1] == '2');
  return {type ? kSosType : kWord, at, n};
}

int add_member(lpread_ctx* ctx, vrnreadbuf* sets, int column, double weight) {
  if (sets->nnz >= sets->nzcap) {
    int status = 0;
    readbuf_grow_nonzeros(ctx->env, sets, nullptr, nullptr, &status);
    if (status != 0) return status;
  }
  sets->indices[sets->nnz] = column;
  sets->values[sets->nnz] = weight;
  ++sets->nnz;
  return 0;
}

void close_set(vrnreadbuf* sets, bool* open) {
  if (!*open) return;
  ++sets->rows;
  sets->begin[sets->rows] = sets->nnz;
  *open = false;
}

// A set name longer than 255 bytes is cut before the character that would
// cross the limit, never inside it, and the cut is warned about.
void set_name(lpread_ctx* ctx, const Token& a, char* name) {
  int64_t n = a.len < kLpNameScratch - 1 ? a.len : kLpNameScratch - 1;
  if (n < a.len) {
    while (n > 0 && (static_cast<unsigned char>(a.text[n]) & 0xC0) == 0x80) --n;
  }
  memcpy(name, a.text, static_cast<size_t>(n));
  name[n] = '\0';
  if (n < a.len) {
    lpread_warning(ctx->env, "Warning, line %lld: '%s' truncated.\n",
                   static_cast<long long>(ctx->line), name);
  }
}

int open_set(lpread_ctx* ctx, vrnreadbuf* sets, const char* name, char type, bool* open) {
  close_set(sets, open);
  if (sets->rows >= sets->rowcap) {
    int status = 0;
    readbuf_grow_rows(ctx->env, sets, &status);
    if (status != 0) return status;
  }
  const char* names[] = {name};
  if (const int rc = names_add(ctx->env, sets->names, 1, names)) return rc;
  sets->begin[sets->rows] = sets->nnz;
  sets->sostypes[sets->rows] = type;
  *open = true;
  return 0;
}

int sos_line(lpread_ctx* ctx, bool* open) {
  vrnreadbuf* sets = ctx->model->sos;
  char* text = ctx->buf->text;
  const auto ll = static_cast<long long>(ctx->line);
  int64_t p = 0;
  // A header: [name ':'] S1|S2 '::'.
  int64_t q = p;
  Token a = next_token(text, &q);
  int64_t r = q;
  Token b = next_token(text, &r);
  if (a.kind == kSosType && b.kind == kDoubleColon) {
    if (const int rc = open_set(ctx, sets, nullptr, a.text[1], open)) return rc;
    p = r;
  } else if ((a.kind == kWord || a.kind == kSosType) && b.kind == kColon) {
    int64_t s = r;
    Token c = next_token(text, &s);
    int64_t t = s;
    Token d = next_token(text, &t);
    if (c.kind == kSosType && d.kind == kDoubleColon) {
      char name[kLpNameScratch];
      set_name(ctx, a, name);
      if (const int rc = open_set(ctx, sets, name, c.text[1], open)) return rc;
      p = t;
    }
  }
  for (;;) {
    Token m = next_token(text, &p);
    if (m.kind == kEol) return 0;
    if (m.kind != kWord && m.kind != kSosType)
      return lpread_error(ctx->env, 1616, ll, static_cast<int>(m.text[0]));
    if (!(ctx->classes[static_cast<unsigned char>(m.text[0])] & kLpNameStart))
      return lpread_error(ctx->env, 1616, ll, static_cast<int>(m.text[0]));
    if (!*open) return lpread_error(ctx->env, 1616, ll, static_cast<int>(m.text[0]));
    const int column = [&] {
      char* name = ctx->scratch;
      const int64_t n = m.len < kLpNameScratch - 1 ? m.len : kLpNameScratch - 1;
      memcpy(name, m.text, static_cast<size_t>(n));
      name[n] = '\0';
      const int j = names_find(ctx->model->columns, name);
      if (j < 0) lpread_name_warning(ctx, name, lpread_name_is_exponent(name));
      return j;
    }();
    double weight = 0.0;
    int64_t after = p;
    if (next_token(text, &after).kind == kColon) {
      p = after;
      Token w = next_token(text, &p);
      if (w.kind != kWord) return lpread_error(ctx->env, 1434, ll, "");
      char run[64];
      const int64_t n = w.len < 63 ? w.len : 63;
      memcpy(run, w.text, static_cast<size_t>(n));
      run[n] = '\0';
      const bool lone = (n == 1 && (run[0] == '+' || run[0] == '-')) ||
                        (ctx->classes[static_cast<unsigned char>(run[0])] & kLpSense);
      if (lone || w.len >= 64) return lpread_error(ctx->env, 1434, ll, run);
      if (const int rc = lpread_number(ctx->env, run, ctx->line, ctx->classes, &weight)) return rc;
    }
    if (column >= 0) {
      if (const int rc = add_member(ctx, sets, column, weight)) return rc;
    }
  }
}

}  // namespace

int lpread_sos(lpread_ctx* ctx, int* status) {
  bool open = false;
  for (;;) {
    const int code = lpread_next_line(ctx->env, kLpPwl, ctx->stream, ctx->buf, &ctx->line,
                                      ctx->classes, 1, status);
    if (*status != 0) return kLpReadError;
    if (code != kLpContent) {
      close_set(ctx->model->sos, &open);
      const vrnreadbuf* sets = ctx->model->sos;
      sos_default_weights(ctx->env, sets->rows, sets->begin, sets->values, sets->names);
      return code;
    }
    lpread_mark mark;
    lpread_mark_take(ctx->model, &mark);
    const bool was_open = open;
    const int rc = sos_line(ctx, &open);
    if (rc != 0) {
      if (!lpread_console_recover(ctx, &mark, rc)) {
        *status = rc;
        return kLpReadError;
      }
      open = was_open;
    }
  }
}
