// The piecewise-linear section: 'name: y = x preslope (x1, y1) ... postslope'
// with blanks and line ends allowed between any two items. Definitions are
// appended to the piecewise-linear buffer with their own breakpoints.
#include <string.h>

#include "formats/lpcoll.h"
#include "formats/lpread_model.h"
#include "problem/names.h"

namespace {

enum PwlKind { kPwlEnd, kPwlText, kPwlPunct };  // kPwlEnd: END keyword or end of text

struct Cursor {
  lpread_ctx* ctx;
  int64_t pos;  // in ctx->buf->text
  int code;     // code of the last line read
};

bool punct(char c) { return c == ':' || c == '=' || c == '(' || c == ')' || c == ','; }

// The next item, reading further lines while the current one is used up.
// *status set on a read failure.
PwlKind next_item(Cursor* c, const char** text, int64_t* len, int* status) {
  for (;;) {
    const char* t = c->ctx->buf->text;
    while (t[c->pos] == ' ') ++c->pos;
    if (t[c->pos] != '\0') {
      *text = t + c->pos;
      if (punct(t[c->pos])) {
        *len = 1;
        ++c->pos;
        return kPwlPunct;
      }
      int64_t n = 0;
      while (t[c->pos + n] != '\0' && t[c->pos + n] != ' ' && !punct(t[c->pos + n])) ++n;
      *len = n;
      c->pos += n;
      return kPwlText;
    }
    if (c->code == kLpEnd || c->code == kLpEndOfText || c->code == kLpReadError) return kPwlEnd;
    c->code = lpread_next_line(c->ctx->env, kLpEnd, c->ctx->stream, c->ctx->buf, &c->ctx->line,
                               c->ctx->classes, 1, status);
    c->pos = 0;
    if (*status != 0) return kPwlEnd;
    if (c->code != kLpContent) return kPwlEnd;
  }
}

int ill_defined(lpread_ctx* ctx) { return lpread_error(ctx->env, 1213); }

int number_item(lpread_ctx* ctx, const char* text, int64_t len, double* value) {
  if (len >= 64) return lpread_error(ctx->env, 1434, static_cast<long long>(ctx->line), text);
  char run[64];
  memcpy(run, text, static_cast<size_t>(len));
  run[len] = '\0';
  if (!(ctx->classes[static_cast<unsigned char>(run[0])] & kLpNumber) ||
      (ctx->classes[static_cast<unsigned char>(run[0])] & kLpExponent))
    return ill_defined(ctx);
  return lpread_number(ctx->env, run, ctx->line, ctx->classes, value);
}

int column_item(lpread_ctx* ctx, const char* text, int64_t len, int* column) {
  int64_t consumed = 0;
  char name[kLpNameScratch];
  char copy[kLpNameScratch + 1];
  const int64_t n = len < kLpNameScratch ? len : kLpNameScratch;
  memcpy(copy, text, static_cast<size_t>(n));
  copy[n] = '\0';
  lpread_copy_name(ctx->env, copy, ctx->line, ctx->classes, 256, name, &consumed);
  *column = names_find(ctx->model->columns, name);
  if (*column < 0 || lpread_name_is_exponent(name))
    return lpread_error(ctx->env, 1617, static_cast<long long>(ctx->line), name);
  return 0;
}

int append_point(lpread_ctx* ctx, vrnpwlbuf* pwl, double x, double y) {
  if (pwl->npoints >= pwl->point_capacity) {
    if (const int rc = pwlbuf_grow_points(ctx->env, pwl)) return rc;
  }
  pwl->x[pwl->npoints] = x;
  pwl->y[pwl->npoints] = y;
  ++pwl->npoints;
  return 0;
}

// Copies an item out of the line buffer, which the next line overwrites.
void keep_item(char* dst, const char* text, int64_t len) {
  const int64_t n = len < kLpNameScratch ? len : kLpNameScratch;
  memcpy(dst, text, static_cast<size_t>(n));
  dst[n] = '\0';
}

// One definition from its first item on.
int definition(Cursor* cur, const char* text, int64_t len, int* status) {
  lpread_ctx* ctx = cur->ctx;
  vrnpwlbuf* pwl = ctx->model->pwl;
  char first[kLpNameScratch + 1];
  char result[kLpNameScratch + 1];
  keep_item(first, text, len);
  bool named = false;
  const char* t2 = nullptr;
  int64_t l2 = 0;
  PwlKind k = next_item(cur, &t2, &l2, status);
  if (*status != 0) return *status;
  if (k == kPwlPunct && *t2 == ':') {
    named = true;
    k = next_item(cur, &text, &len, status);
    if (k != kPwlText) return *status != 0 ? *status : ill_defined(ctx);
    keep_item(result, text, len);
    k = next_item(cur, &t2, &l2, status);
  } else {
    memcpy(result, first, sizeof result);
  }
  if (k != kPwlPunct || *t2 != '=') return *status != 0 ? *status : ill_defined(ctx);
  int ycol = -1, xcol = -1;
  if (const int rc = column_item(ctx, text, len, &ycol)) return rc;
  if (next_item(cur, &text, &len, status) != kPwlText)
    return *status != 0 ? *status : ill_defined(ctx);
  if (const int rc = column_item(ctx, text, len, &xcol)) return rc;
  double pre = 0.0, post = 0.0;
  if (next_item(cur, &text, &len, status) != kPwlText)
    return *status != 0 ? *status : ill_defined(ctx);
  if (const int rc = number_item(ctx, text, len, &pre)) return rc;
  const int64_t first_point = pwl->npoints;
  for (;;) {
    k = next_item(cur, &text, &len, status);
    if (*status != 0) return *status;
    if (k == kPwlText) {
      if (pwl->npoints == first_point) return ill_defined(ctx);
      if (const int rc = number_item(ctx, text, len, &post)) return rc;
      break;
    }
    if (k != kPwlPunct || *text != '(') return ill_defined(ctx);
    double xy[2];
    for (int i = 0; i < 2; ++i) {
      if (next_item(cur, &text, &len, status) != kPwlText)
        return *status != 0 ? *status : ill_defined(ctx);
      if (const int rc = number_item(ctx, text, len, &xy[i])) return rc;
      if (next_item(cur, &text, &len, status) != kPwlPunct || *text != (i == 0 ? ',' : ')'))
        return *status != 0 ? *status : ill_defined(ctx);
    }
    if (const int rc = append_point(ctx, pwl, xy[0], xy[1])) return rc;
  }
  // Only blanks may follow the post-slope on its line.
  const char* rest = ctx->buf->text + cur->pos;
  while (*rest == ' ') ++rest;
  if (*rest != '\0') {
    const int rc = lpread_error(ctx->env, 1537);
    lpread_warning(ctx->env,
                   "      line %lld: Unexpected character after the definition\n"
                   "                 of a piecewise linear constraint.\n",
                   static_cast<long long>(ctx->line));
    return rc;
  }
  char name[kLpNameScratch];
  const char* names[] = {nullptr};
  if (named) {
    int64_t consumed = 0;
    lpread_copy_name(ctx->env, first, ctx->line, ctx->classes, 256, name, &consumed);
    names[0] = name;
  }
  if (pwl->count >= pwl->capacity) {
    if (const int rc = pwlbuf_grow_defs(ctx->env, pwl)) return rc;
  }
  if (const int rc = names_add(ctx->env, pwl->names, 1, names)) return rc;
  pwl->xcol[pwl->count] = xcol;
  pwl->ycol[pwl->count] = ycol;
  pwl->preslope[pwl->count] = pre;
  pwl->postslope[pwl->count] = post;
  ++pwl->count;
  pwl->begin[pwl->count] = pwl->npoints;
  return 0;
}

}  // namespace

int lpread_pwl(lpread_ctx* ctx, int* status) {
  Cursor cur{ctx, 0, kLpContent};
  ctx->buf->text[0] = '\0';
  for (;;) {
    lpread_mark mark;
    lpread_mark_take(ctx->model, &mark);
    const char* text = nullptr;
    int64_t len = 0;
    const PwlKind k = next_item(&cur, &text, &len, status);
    if (*status != 0) return kLpReadError;
    if (k == kPwlEnd) return cur.code;
    int rc = k == kPwlText ? definition(&cur, text, len, status) : ill_defined(ctx);
    if (rc != 0 && *status != 0) return kLpReadError;
    if (rc != 0) {
      if (!lpread_console_recover(ctx, &mark, rc)) {
        *status = rc;
        return kLpReadError;
      }
      *status = 0;
      ctx->buf->text[0] = '\0';  // the rest of the bad line goes with it
      cur.pos = 0;
    }
  }
}
