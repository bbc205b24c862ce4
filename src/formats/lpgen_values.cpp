// What the generated scanner and parser call besides the grammar actions:
// frame memory, the input refill, number conversion, token values and their
// destruction, and the parser's error reporter. Numbers go through the hand
// reader's converter so that both readers give the same bits for the same
// text and refuse a value beyond the double range the same way.
#include <string.h>

#include "formats/lpgen_ctx.h"
#include "formats/lpgen_state.h"
#include "formats/lpread.h"
#include "formats/lpread_model.h"
#include "io/textstream.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

vrnallocator* frame_of(vrnlpgenctx* ctx) { return static_cast<vrnallocator*>(ctx->frame); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

extern "C" void* lpgen_alloc(vrnlpgenctx* ctx, size_t size) {
  return mem_frame_malloc(frame_of(ctx), size == 0 ? 1 : size);
}

extern "C" void* lpgen_realloc(vrnlpgenctx* ctx, void* p, size_t size) {
  return mem_frame_realloc(frame_of(ctx), p, size == 0 ? 1 : size);
}

extern "C" void lpgen_free(vrnlpgenctx* ctx, void* p) { mem_frame_free(frame_of(ctx), p); }

extern "C" char* lpgen_strndup(vrnlpgenctx* ctx, const char* text, size_t len) {
  char* copy = static_cast<char*>(lpgen_alloc(ctx, len + 1));
  if (copy == nullptr) return nullptr;
  memcpy(copy, text, len);
  copy[len] = '\0';
  return copy;
}

// Decoded text from the stream. A request too small for one encoded
// character is served from a carry of a few bytes, so the scanner never
// sees a false end of the text.
extern "C" size_t lpgen_next_buffer(vrnlpgenctx* ctx, char* buf, size_t max) {
  lpgen_state* st = lpgen_state_of(ctx);
  if (max == 0) return 0;
  if (st->carry_len == 0 && max >= sizeof st->carry) {
    int64_t len = 0;
    const int64_t size = max > 8192 ? 8193 : static_cast<int64_t>(max);
    const int rc = textstream_read(buf, size, &len, ctx->stream, -1);
    if (rc != 0) {
      if (ctx->status == 0) ctx->status = rc;
      return 0;
    }
    return static_cast<size_t>(len);
  }
  if (st->carry_len == 0) {
    int64_t len = 0;
    const int rc =
        textstream_read(st->carry, static_cast<int64_t>(sizeof st->carry), &len, ctx->stream, -1);
    if (rc != 0) {
      if (ctx->status == 0) ctx->status = rc;
      return 0;
    }
    st->carry_len = static_cast<int>(len);
  }
  const size_t n = max < static_cast<size_t>(st->carry_len) ? max : st->carry_len;
  memcpy(buf, st->carry, n);
  memmove(st->carry, st->carry + n, st->carry_len - n);
  st->carry_len -= static_cast<int>(n);
  return n;
}

extern "C" size_t lpgen_number_span(const char* text) {
  size_t n = 0;
  while (is_digit(text[n])) ++n;
  if (text[n] == '.') {
    ++n;
    while (is_digit(text[n])) ++n;
  }
  if (n == 0 || (n == 1 && text[0] == '.')) return 0;
  if (text[n] == 'e' || text[n] == 'E') {
    size_t e = n + 1;
    if (text[e] == '+' || text[e] == '-') ++e;
    if (is_digit(text[e])) {
      while (is_digit(text[e])) ++e;
      n = e;
    }
  }
  return n;
}

extern "C" int lpgen_number(vrnlpgenctx* ctx, const char* text, size_t len, int line,
                            double* value) {
  const int rc = lpread_number_span(ctx->env, text, static_cast<int64_t>(len), line,
                                    ctx->state->shared->classes, value);
  if (rc == 0) return 0;
  *value = 0.0;
  if (ctx->status == 0) ctx->status = rc;  // printed and negated, or 1001
  return -1;
}

extern "C" lpgen_term* lpgen_term_new(vrnlpgenctx* ctx, double coef, const char* name,
                                      size_t len) {
  auto* t = static_cast<lpgen_term*>(lpgen_alloc(ctx, sizeof(lpgen_term)));
  if (t == nullptr) return nullptr;
  t->coef = coef;
  t->len = static_cast<int>(len);
  t->name = lpgen_strndup(ctx, name, len);
  if (t->name == nullptr) {
    lpgen_free(ctx, t);
    return nullptr;
  }
  return t;
}

extern "C" lpgen_indicator* lpgen_indicator_new(vrnlpgenctx* ctx, const char* name, size_t len,
                                                int complemented, int type) {
  auto* v = static_cast<lpgen_indicator*>(lpgen_alloc(ctx, sizeof(lpgen_indicator)));
  if (v == nullptr) return nullptr;
  v->name = lpgen_strndup(ctx, name, len);
  if (v->name == nullptr) {
    lpgen_free(ctx, v);
    return nullptr;
  }
  v->len = static_cast<int>(len);
  v->complemented = complemented;
  v->type = type;
  return v;
}

// The coefficient of 'a x * b y' is a b: both factors' coefficients count.
extern "C" lpgen_qterm* lpgen_qterm_new(vrnlpgenctx* ctx, lpgen_term* first,
                                        lpgen_term* second) {
  auto* q = static_cast<lpgen_qterm*>(lpgen_alloc(ctx, sizeof(lpgen_qterm)));
  if (q != nullptr) {
    q->coef = second != nullptr ? first->coef * second->coef : first->coef;
    q->first = first->name;
    q->second = second != nullptr ? second->name : nullptr;
    first->name = nullptr;
    if (second != nullptr) second->name = nullptr;
  }
  lpgen_destruct_term(ctx, first);
  lpgen_destruct_term(ctx, second);
  return q;
}

extern "C" void lpgen_destruct_string(vrnlpgenctx* ctx, char* p) { lpgen_free(ctx, p); }

extern "C" void lpgen_destruct_term(vrnlpgenctx* ctx, lpgen_term* t) {
  if (t == nullptr) return;
  lpgen_free(ctx, t->name);
  lpgen_free(ctx, t);
}

extern "C" void lpgen_destruct_qterm(vrnlpgenctx* ctx, lpgen_qterm* q) {
  if (q == nullptr) return;
  lpgen_free(ctx, q->first);
  lpgen_free(ctx, q->second);
  lpgen_free(ctx, q);
}

extern "C" void lpgen_destruct_indicator(vrnlpgenctx* ctx, lpgen_indicator* ind) {
  if (ind == nullptr) return;
  lpgen_free(ctx, ind->name);
  lpgen_free(ctx, ind);
}

// Syntax errors print the line and the token; an indicator or a bracket in
// the wrong section was found only after the newline that ended its row, so
// its line is the one before. Other statuses were printed where they arose
// or are left for the caller.
extern "C" void lpgen_report_error(void* scanner, vrnlpgenctx* ctx, const char* message) {
  (void)message;  // the reader's own texts say more than the parser's
  if (ctx->fatal) return;
  const int line = lpgen_scan_line(scanner);
  if (ctx->status == 0 || ctx->status == 1427) {
    ctx->status = lpread_error(ctx->env, 1427, line, lpgen_scan_text(scanner));
  } else if (ctx->status == 1439 || ctx->status == 1605) {
    ctx->status = lpread_error(ctx->env, ctx->status, static_cast<long long>(line) - 1);
  }
}
