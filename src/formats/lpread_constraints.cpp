// Constraint, user-cut and lazy-constraint sections. Rows go to the list of
// the section; in the constraints section a row with a bracket becomes a
// quadratic constraint, and a row 'x = 1' followed by an arrow becomes the
// condition of an indicator constraint whose constraint is read next.
#include <math.h>

#include "formats/assembly.h"
#include "formats/lpcoll.h"
#include "formats/lpcoll_internal.h"
#include "formats/lpread_model.h"
#include "problem/names.h"
#include "qp/qcset.h"

namespace {

struct Section {
  lpread_ctx* ctx;
  vrnreadbuf* list;    // rows of this section
  vrnreadbuf* target;  // where the open row goes: list, or the indicators
  int allow;           // brackets and arrows accepted
  lprow_state st;
};

// Takes the last completed row out of buf (entries, name).
void pop_row(vrnreadbuf* buf) {
  --buf->rows;
  buf->nnz = buf->begin[buf->rows];
  names_truncate(buf->names, buf->rows);
}

// Moves the completed row with a bracket into the quadratic constraints.
int move_to_quadratic(Section* s) {
  lpread_ctx* ctx = s->ctx;
  lpread_model* m = ctx->model;
  vrnreadbuf* buf = s->list;
  const int r = buf->rows - 1;
  const int64_t first = buf->begin[r];
  const int64_t linnz = buf->nnz - first;
  if (linnz > 2147483647) return 1012;
  const char* name = s->st.labelled ? names_get(buf->names, r) : nullptr;
  const vrnlpqterms* q = m->qrow;
  if (const int rc = qcp_list_add(ctx->env, m->qcons, 0, static_cast<int32_t>(linnz), q->count,
                                  buf->senses[r], buf->rhs[r], buf->indices + first,
                                  buf->values + first, q->col1, q->col2, q->coef, name))
    return rc;
  lpqterms_clear(m->qrow);
  pop_row(buf);
  return 0;
}

// The last row of list is an indicator's condition: checks it, takes it out
// and opens the indicator entry whose constraint follows.
int open_indicator(Section* s) {
  lpread_ctx* ctx = s->ctx;
  vrnreadbuf* buf = s->list;
  vrnreadbuf* ind = ctx->model->indicators;
  const int r = buf->rows - 1;
  const int64_t first = buf->begin[r];
  const double rhs = buf->rhs[r];
  const bool value_ok = fabs(rhs) <= 1e-10 || fabs(rhs - 1.0) <= 1e-10;
  if (s->target != buf || s->st.has_quad || buf->nnz - first != 1 ||
      fabs(buf->values[first] - 1.0) > 1e-10 || buf->senses[r] != 'E' || !value_ok)
    return lpread_error(ctx->env, 1439, static_cast<long long>(ctx->line));
  const int column = buf->indices[first];
  const int type = fabs(rhs) <= 1e-10 ? -s->st.indtype : s->st.indtype;
  const char* names[] = {s->st.labelled ? names_get(buf->names, r) : nullptr};
  if (ind->rows >= ind->rowcap) {
    int status = 0;
    readbuf_grow_rows(ctx->env, ind, &status);
    if (status != 0) return status;
  }
  if (const int rc = names_add(ctx->env, ind->names, 1, names)) return rc;
  // The condition row leaves the list when the indicator is complete, so
  // that a console line taken back finds it where it was.
  ind->begin[ind->rows] = ind->nnz;
  ind->indcols[ind->rows] = column;
  ind->indtypes[ind->rows] = type;
  s->target = ind;
  lprow_state_init(&s->st);
  s->st.state = kRowAfterName;
  s->st.opened = 1;
  s->st.named = 1;
  return 0;
}

int section_line(Section* s) {
  lpread_ctx* ctx = s->ctx;
  lpread_model* m = ctx->model;
  const char* text = ctx->buf->text;
  int64_t pos = 0;
  while (pos >= 0) {
    int rc = 0;
    if (s->st.quad != kQuadClosed) {
      rc = lpread_quad_step(ctx->env, text, ctx->line, ctx->classes, m->columns, 0, m->qrow,
                            ctx->scratch, &s->st, &pos);
      if (rc != 0) return rc;
      continue;
    }
    vrnreadbuf* target = s->target;
    const int32_t rows_before = target->rows;
    rc = lpread_row_step(ctx->env, text, ctx->line, ctx->classes, m->columns, 0, s->allow, target,
                         ctx->scratch, &s->st, &pos);
    if (rc != 0) return rc;
    // An indicator's constraint is linear.
    if (target != s->list && s->st.quad != kQuadClosed)
      return lprow_fail(&s->st, lpread_error(ctx->env, 1439, static_cast<long long>(ctx->line)));
    if (s->st.state == kRowArrow) {
      if (const int irc = open_indicator(s)) return irc;
      continue;
    }
    if (target->rows > rows_before) {
      if (s->target != s->list) {
        pop_row(s->list);  // the indicator is complete: its condition goes
        s->target = s->list;
      } else if (s->st.has_quad) {
        if (const int qrc = move_to_quadratic(s)) return qrc;
      }
    }
  }
  return 0;
}

// Drops an unfinished row (and an indicator whose constraint is missing).
void drop_unfinished(Section* s) {
  lpread_model* m = s->ctx->model;
  const lprow_state& st = s->st;
  // A row has begun once it has a name, a term or an open bracket.
  const bool begun = st.state != kRowStart || st.quad != kQuadClosed || st.named;
  lpqterms_clear(m->qrow);
  if (st.state == kRowComplete || !begun) return;
  lpread_warning(s->ctx->env, "Warning, line %lld: Unfinished constraint is discarded.\n",
                 static_cast<long long>(s->ctx->line));
  lpread_drop_open_row(s->target, &s->st);
  if (s->target != s->list) pop_row(s->list);  // the condition of the dropped indicator
}

}  // namespace

int lpread_constraints(lpread_ctx* ctx, int code, int* status) {
  lpread_model* m = ctx->model;
  Section s{ctx, nullptr, nullptr, code == kLpConstraints, {}};
  s.list = code == kLpConstraints ? m->rows : code == kLpUserCuts ? m->usercuts : m->lazy;
  s.target = s.list;
  lprow_state_init(&s.st);
  lpqterms_clear(m->qrow);
  for (;;) {
    if (ctx->buf->text[0] != '\0') {
      lpread_mark mark;
      lpread_mark_take(m, &mark);
      const Section before = s;
      const int rc = section_line(&s);
      if (rc != 0) {
        if (!lpread_console_recover(ctx, &mark, rc)) {
          *status = rc;
          return kLpReadError;
        }
        s = before;
      }
    }
    const int next = lpread_next_line(ctx->env, kLpConstraints, ctx->stream, ctx->buf, &ctx->line,
                                      ctx->classes, 0, status);
    if (*status != 0) return kLpReadError;
    if (next != kLpContent) {
      drop_unfinished(&s);
      return next;
    }
  }
}
