// The whole-problem LP reader: the objective section, then the sections in
// their order, each reader returning the keyword that ends it. At the
// console a bad line is taken back and typed again; from a file the first
// error ends the read. Either the caller gets the whole model or nothing.
#include <string.h>

#include <initializer_list>

#include "formats/assembly.h"
#include "formats/fieldparse.h"
#include "formats/lpcoll.h"
#include "formats/lpread_model.h"
#include "problem/namelist.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// Ends a clean term: a following "name:" line begins another objective.
bool term_ended(const lprow_state& st) {
  return st.quad == kQuadClosed &&
         (st.state == kRowPending || st.state == kRowAfterTerm || st.state == kRowAfterName);
}

int objective_line(lpread_ctx* ctx, lprow_state* st, int multi) {
  lpread_model* m = ctx->model;
  const char* text = ctx->buf->text;
  if (term_ended(*st) && (ctx->classes[static_cast<unsigned char>(text[0])] & kLpNameStart)) {
    const int64_t n = lpread_name_span(text, ctx->classes);
    if (text[n] == ':') {
      if (!multi)
        return lpread_error(ctx->env, 1607, static_cast<long long>(ctx->line),
                            static_cast<int>(static_cast<unsigned char>(text[0])));
      const double constant = st->state == kRowPending ? st->pending : 0.0;
      if (const int rc = lpread_close_objective(ctx->env, m->objectives, st, constant)) return rc;
    }
  }
  int64_t pos = 0;
  while (pos >= 0) {
    int rc = 0;
    if (st->quad != kQuadClosed)
      rc = lpread_quad_step(ctx->env, text, ctx->line, ctx->classes, m->columns, 1, m->qobj,
                            ctx->scratch, st, &pos);
    else
      rc = lpread_row_step(ctx->env, text, ctx->line, ctx->classes, m->columns, 1, 1, m->objectives,
                           ctx->scratch, st, &pos);
    if (rc != 0) return rc;
  }
  return 0;
}

// The objective section, from the keyword line's content on. Returns the
// keyword that ends it.
int read_objective(lpread_ctx* ctx, int multi, int* status) {
  lpread_model* m = ctx->model;
  m->objectives->multiobj = multi;
  lprow_state st;
  lprow_state_init(&st);
  bool first = true;
  int code = kLpContent;
  for (;;) {
    if (ctx->buf->text[0] != '\0') {
      lpread_mark mark;
      lpread_mark_take(m, &mark);
      const lprow_state before = st;
      const int rc = objective_line(ctx, &st, multi);
      if (rc != 0) {
        // The line that opened the objective cannot be typed again.
        if (first || !lpread_console_recover(ctx, &mark, rc)) {
          *status = rc;
          return kLpReadError;
        }
        st = before;
      }
    }
    first = false;
    code = lpread_next_line(ctx->env, kLpConstraints, ctx->stream, ctx->buf, &ctx->line,
                            ctx->classes, 0, status);
    if (*status != 0) return kLpReadError;
    if (code != kLpContent) break;
  }
  const auto ll = static_cast<long long>(ctx->line);
  if (st.quad == kQuadClosedBracket) {
    lpread_warning(ctx->env, "Warning, line %lld: Deprecated format, expecting '] / 2'.\n", ll);
  } else if (st.quad != kQuadClosed || !(st.state == kRowStart || st.state == kRowPending ||
                                         st.state == kRowAfterTerm || st.state == kRowAfterName)) {
    lpread_warning(ctx->env, "Warning, line %lld: Objective ended unexpectedly.\n", ll);
  }
  if (!multi || st.opened) {
    if (!multi) m->objective_labelled = st.labelled;
    const double constant = st.state == kRowPending ? st.pending : 0.0;
    if (const int rc = lpread_close_objective(ctx->env, m->objectives, &st, constant)) {
      *status = rc;
      return kLpReadError;
    }
  }
  return code;
}

// The first keyword: from a file, content lines before it are skipped; at
// the console only the first line counts.
int first_keyword(lpread_ctx* ctx, int* status) {
  for (;;) {
    const int code =
        lpread_next_line(ctx->env, 0, ctx->stream, ctx->buf, &ctx->line, ctx->classes, 0, status);
    if (*status != 0) return kLpReadError;
    if (code != kLpContent || ctx->console) return code;
  }
}

int read_sections(lpread_ctx* ctx) {
  int status = 0;
  const int first = first_keyword(ctx, &status);
  if (status != 0) return status;
  if (first != kLpMin && first != kLpMinMulti && first != kLpMax && first != kLpMaxMulti)
    return lpread_error(ctx->env, 1436);
  ctx->model->objsense = (first == kLpMax || first == kLpMaxMulti) ? -1 : 1;
  int code = read_objective(ctx, first == kLpMinMulti || first == kLpMaxMulti, &status);
  if (status == 0) code = lpread_section_loop(ctx, code, &status);
  if (status != 0) return status;
  if (code != kLpEnd) lpread_warning(ctx->env, "Warning: 'End' missing.\n");
  if (const int rc = lpread_check_lists(ctx, nullptr)) return rc;
  if (const int rc = lpread_resolve_columns(ctx)) return rc;
  // Indicator columns become binary, their bounds mended or warned about.
  const vrnreadbuf* ind = ctx->model->indicators;
  if (const int rc =
          reader_check_indicator_vars(ctx->env, names_array(ctx->model->columns), ind->indcols,
                                      ind->rows, ctx->model->ctype, ctx->model->lb, ctx->model->ub))
    return rc;
  if (ctx->name_warnings > 20)
    lpread_warning(ctx->env, "%d name warnings not printed.\n",
                   static_cast<int>(ctx->name_warnings - 20));
  return 0;
}

}  // namespace

int lpread_section_loop(lpread_ctx* ctx, int code, int* status) {
  while (*status == 0) {
    switch (code) {
      case kLpConstraints:
      case kLpUserCuts:
      case kLpLazy:
        code = lpread_constraints(ctx, code, status);
        continue;
      case kLpBounds:
        code = lpread_bounds(ctx, status);
        continue;
      case kLpInteger:
      case kLpBinary:
      case kLpGeneral:
      case kLpSemi:
        code = lpread_types(ctx, code, status);
        continue;
      case kLpSos:
        code = lpread_sos(ctx, status);
        continue;
      case kLpPwl:
        code = lpread_pwl(ctx, status);
        continue;
      default:
        return code;
    }
  }
  return code;
}

int lpread_check_lists(lpread_ctx* ctx, const vrnnames* problem_rows) {
  lpread_model* m = ctx->model;
  if (names_count(m->columns) > 2100000000) return lpread_error(ctx->env, 1432);
  for (const vrnreadbuf* b : {m->rows, m->usercuts, m->lazy, m->indicators}) {
    if (b->rows > 2100000000) return lpread_error(ctx->env, 1431);
    if (b->nnz > 9223372036800000000LL) return lpread_error(ctx->env, 1433);
  }
  if (qcp_num_qconstrs(m->qcons) > 2100000000) return lpread_error(ctx->env, 1431);
  const struct {
    const vrnnames* store;
    const char* label;
    const vrnnames* other;
  } lists[] = {{m->rows->names, "Row", problem_rows},
               {m->usercuts->names, "User Cut", nullptr},
               {m->lazy->names, "Lazy Constraint", nullptr},
               {m->indicators->names, "Indicator", nullptr},
               {m->qcons->names, "Quadratic constraint", nullptr},
               {m->sos->names, "SOS", nullptr},
               {m->pwl->names, "PWL", nullptr}};
  for (const auto& list : lists)
    if (const int rc = names_warn_repeats(list.store, list.label, list.other, ctx->env, nullptr))
      return rc;
  return 0;
}

int lpread_problem(vrnenv* env, vrnchannel* prompt, vrntextstream* stream, int console,
                   lpread_model** out) {
  *out = nullptr;
  lpread_ctx* ctx = static_cast<lpread_ctx*>(mem_calloc(env->allocator, 1, sizeof(lpread_ctx)));
  if (ctx == nullptr) return 1001;
  ctx->env = env;
  ctx->stream = stream;
  ctx->console = console;
  ctx->prompt = prompt;
  lp_charclass_init(ctx->classes);
  int rc = lpread_linebuf_create(env, &ctx->buf);
  if (rc == 0) rc = lpread_model_create(env, &ctx->model);
  if (rc == 0) {
    if (console) lpread_prompt(ctx, "Enter new problem ['end' on a separate line terminates]:\n");
    rc = read_sections(ctx);
  }
  if (rc == 0) {
    *out = ctx->model;
    ctx->model = nullptr;
  }
  lpread_model_free(env, &ctx->model);
  lpread_linebuf_free(env, &ctx->buf);
  mem_free(env->allocator, ctx);
  return rc;
}
