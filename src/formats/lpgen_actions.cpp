// Grammar actions of the generated LP reader. They fill the same model
// record as the hand-written reader, in the same shapes: columns by first
// appearance in the column name store, the objective as one row of the
// objectives buffer, rows, cuts and lazy constraints in their buffers,
// quadratic terms as written, bound statements and type declarations in
// order (resolved per column at the end), sets and piecewise-linear
// definitions in their collections. Coefficients of zero are dropped from
// rows and the objective, as the hand reader does; set weights are kept.
// Every value handed in is consumed, whatever the outcome.
#include <string.h>

#include "formats/assembly.h"
#include "formats/lpcoll.h"
#include "formats/lpcoll_internal.h"
#include "formats/lpgen_ctx.h"
#include "formats/lpgen_state.h"
#include "formats/lpread_model.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "runtime/env.h"

namespace {

lpread_model* model_of(vrnlpgenctx* ctx) { return ctx->state->model; }

// Column of name, added at the end when new. -1 with *status on failure.
int column_of(vrnlpgenctx* ctx, const char* name, int* status) {
  *status = 0;
  const int j = names_find_or_add(ctx->env, model_of(ctx)->columns, name, status);
  if (*status == 0 && j < 0) *status = 1001;
  return *status == 0 ? j : -1;
}

int append_term(vrnlpgenctx* ctx, int column, double coef) {
  vrnlpterms* t = ctx->state->terms;
  if (t->count >= t->capacity) {
    if (const int rc = lpterms_grow(ctx->env, t)) return rc;
  }
  t->col[t->count] = column;
  t->coef[t->count] = coef;
  ++t->count;
  return 0;
}

// Removes the terms of coefficient 0 from a list of n entries; returns the
// entries kept.
int drop_zeros(int32_t* col, int32_t* col2, double* coef, int n) {
  int kept = 0;
  for (int k = 0; k < n; ++k) {
    if (coef[k] == 0.0) continue;
    col[kept] = col[k];
    if (col2 != nullptr) col2[kept] = col2[k];
    coef[kept] = coef[k];
    ++kept;
  }
  return kept;
}

void take_pending(vrnlpgenctx* ctx) {
  lpgen_free(ctx, ctx->state->pending_name);
  ctx->state->pending_name = nullptr;
}

// Appends the term list as one row of buf with the pending name; clears the
// list and the name.
int append_row(vrnlpgenctx* ctx, vrnreadbuf* buf, char sense, double rhs, bool keep_zeros) {
  vrnlpterms* t = ctx->state->terms;
  const int n = keep_zeros ? t->count : drop_zeros(t->col, nullptr, t->coef, t->count);
  const int rc =
      readbuf_add_row(ctx->env, buf, ctx->state->pending_name, n, t->col, t->coef, sense, rhs);
  lpterms_clear(t);
  take_pending(ctx);
  return rc;
}

vrnreadbuf* section_buffer(vrnlpgenctx* ctx) {
  lpread_model* m = model_of(ctx);
  return ctx->section == 1 ? m->lazy : ctx->section == 2 ? m->usercuts : m->rows;
}

int append_type(vrnlpgenctx* ctx, int column, char letter) {
  lpread_typelist& t = model_of(ctx)->types;
  if (t.count >= t.capacity) {
    const int64_t grown = t.capacity < 60000 ? 2 * t.capacity : t.capacity + 60000;
    if (grown >= 2147483647) return 1012;
    if (const int rc = lpcoll_resize(ctx->env, &t.col, t.capacity, grown, false)) return rc;
    if (const int rc = lpcoll_resize(ctx->env, &t.kind, t.capacity, grown, false)) return rc;
    t.capacity = grown;
  }
  t.col[t.count] = column;
  t.kind[t.count] = letter;
  ++t.count;
  return 0;
}

// 'v sense column': the sense reads from the value's side.
int bound_value_side(vrnlpgenctx* ctx, char sense, int column, double value) {
  const char kind = sense == 'L' ? 'L' : sense == 'G' ? 'U' : 'B';
  return lpread_add_bound(ctx->state->shared, column, kind, value);
}

// 'column sense v'.
int bound_column_side(vrnlpgenctx* ctx, int column, char sense, double value) {
  const char kind = sense == 'L' ? 'U' : sense == 'G' ? 'L' : 'B';
  return lpread_add_bound(ctx->state->shared, column, kind, value);
}

}  // namespace

extern "C" int lpgen_set_objsense(vrnlpgenctx* ctx, int sense) {
  model_of(ctx)->objsense = sense;
  return 0;
}

extern "C" int lpgen_set_objconst(vrnlpgenctx* ctx, double value) {
  ctx->state->objconst = value;
  return 0;
}

extern "C" int lpgen_end_objective(vrnlpgenctx* ctx) {
  lpgen_state* st = ctx->state;
  if (st->objective_closed) return 0;
  st->objective_closed = 1;
  lpread_model* m = model_of(ctx);
  vrnlpterms* t = st->terms;
  const int n = drop_zeros(t->col, nullptr, t->coef, t->count);
  m->objective_labelled = st->objective_name != nullptr;
  int rc =
      readbuf_add_row(ctx->env, m->objectives, st->objective_name, n, t->col, t->coef, 'N', 0.0);
  lpterms_clear(t);
  lpgen_free(ctx, st->objective_name);
  st->objective_name = nullptr;
  if (rc != 0) return rc;
  m->objectives->offsets[m->objectives->rows - 1] = st->objconst;
  vrnlpqterms* q = st->qterms;
  const int nq = drop_zeros(q->col1, q->col2, q->coef, q->count);
  vrnlpqterms* out = m->qobj;
  while (out->capacity < nq) {
    if ((rc = lpqterms_grow(ctx->env, out)) != 0) return rc;
  }
  memcpy(out->col1, q->col1, sizeof(int32_t) * nq);
  memcpy(out->col2, q->col2, sizeof(int32_t) * nq);
  memcpy(out->coef, q->coef, sizeof(double) * nq);
  out->count = nq;
  lpqterms_clear(q);
  return 0;
}

extern "C" int lpgen_sign_objective_quad(vrnlpgenctx* ctx, char sign) {
  if (sign != '-') return 0;
  vrnlpqterms* q = ctx->state->qterms;
  for (int k = 0; k < q->count; ++k) q->coef[k] = -q->coef[k];
  return 0;
}

extern "C" int lpgen_add_term(vrnlpgenctx* ctx, lpgen_term* term) {
  int status = 0;
  const int j = column_of(ctx, term->name, &status);
  if (status == 0) status = append_term(ctx, j, term->coef);
  lpgen_destruct_term(ctx, term);
  return status;
}

extern "C" int lpgen_add_name_term(vrnlpgenctx* ctx, char* name) {
  int status = 0;
  const int j = column_of(ctx, name, &status);
  if (status == 0) status = append_term(ctx, j, 1.0);
  lpgen_free(ctx, name);
  return status;
}

extern "C" int lpgen_add_qterm(vrnlpgenctx* ctx, lpgen_qterm* term) {
  int status = 0;
  const int first = column_of(ctx, term->first, &status);
  int second = first;
  if (status == 0 && term->second != nullptr) second = column_of(ctx, term->second, &status);
  vrnlpqterms* q = ctx->state->qterms;
  if (status == 0 && q->count >= q->capacity) status = lpqterms_grow(ctx->env, q);
  if (status == 0) {
    q->col1[q->count] = first;
    q->col2[q->count] = second;
    q->coef[q->count] = term->coef;
    ++q->count;
  }
  lpgen_destruct_qterm(ctx, term);
  return status;
}

extern "C" int lpgen_set_section(vrnlpgenctx* ctx, int section) {
  ctx->section = section;
  return 0;
}

extern "C" int lpgen_set_row_name(vrnlpgenctx* ctx, char* label) {
  lpgen_state* st = ctx->state;
  if (!st->objective_closed) {  // the label of the objective
    lpgen_free(ctx, st->objective_name);
    st->objective_name = label;
    return 0;
  }
  take_pending(ctx);
  st->pending_name = label;
  return 0;
}

extern "C" int lpgen_add_row(vrnlpgenctx* ctx, lpgen_rhs rhs) {
  return append_row(ctx, section_buffer(ctx), rhs.sense, rhs.value, false);
}

extern "C" int lpgen_begin_indicator(vrnlpgenctx* ctx, lpgen_indicator* ind) {
  int status = 0;
  const int j = column_of(ctx, ind->name, &status);
  ctx->state->indicator_column = j;
  ctx->state->indicator_type = ind->complemented ? -ind->type : ind->type;
  lpgen_destruct_indicator(ctx, ind);
  return status;
}

extern "C" int lpgen_add_indicator_row(vrnlpgenctx* ctx, lpgen_rhs rhs) {
  if (ctx->section != 0) return 1439;
  vrnreadbuf* ind = model_of(ctx)->indicators;
  if (const int rc = append_row(ctx, ind, rhs.sense, rhs.value, false)) return rc;
  ind->indcols[ind->rows - 1] = ctx->state->indicator_column;
  ind->indtypes[ind->rows - 1] = ctx->state->indicator_type;
  return 0;
}

extern "C" int lpgen_add_quad_row(vrnlpgenctx* ctx, char sign, lpgen_rhs rhs) {
  if (ctx->section != 0) return 1605;
  lpgen_state* st = ctx->state;
  vrnlpqterms* q = st->qterms;
  if (q->count == 0) return lpgen_add_row(ctx, rhs);
  if (sign == '-')
    for (int k = 0; k < q->count; ++k) q->coef[k] = -q->coef[k];
  vrnlpterms* t = st->terms;
  const int n = drop_zeros(t->col, nullptr, t->coef, t->count);
  const int nq = drop_zeros(q->col1, q->col2, q->coef, q->count);
  const int rc = qcp_list_add(ctx->env, model_of(ctx)->qcons, 0, n, nq, rhs.sense, rhs.value,
                              t->col, t->coef, q->col1, q->col2, q->coef, st->pending_name);
  lpterms_clear(t);
  lpqterms_clear(q);
  take_pending(ctx);
  return rc;
}

extern "C" int lpgen_set_types(vrnlpgenctx* ctx, char letter) {
  vrnlpterms* t = ctx->state->terms;
  int rc = 0;
  for (int k = 0; k < t->count && rc == 0; ++k) rc = append_type(ctx, t->col[k], letter);
  lpterms_clear(t);
  return rc;
}

extern "C" int lpgen_bound_value_first(vrnlpgenctx* ctx, char sense, char* name, double value) {
  int status = 0;
  const int j = column_of(ctx, name, &status);
  lpgen_free(ctx, name);
  return status != 0 ? status : bound_value_side(ctx, sense, j, value);
}

extern "C" int lpgen_bound_name_first(vrnlpgenctx* ctx, char* name, char sense, double value) {
  int status = 0;
  const int j = column_of(ctx, name, &status);
  lpgen_free(ctx, name);
  return status != 0 ? status : bound_column_side(ctx, j, sense, value);
}

extern "C" int lpgen_bound_range(vrnlpgenctx* ctx, char sense1, char* name, char sense2,
                                 double value1, double value2) {
  int status = 0;
  const int j = column_of(ctx, name, &status);
  lpgen_free(ctx, name);
  if (status == 0) status = bound_value_side(ctx, sense1, j, value1);
  return status != 0 ? status : bound_column_side(ctx, j, sense2, value2);
}

extern "C" int lpgen_set_sos_type(vrnlpgenctx* ctx, char letter) {
  ctx->state->sos_type = letter;
  return 0;
}

extern "C" int lpgen_add_sos_set(vrnlpgenctx* ctx) {
  return append_row(ctx, model_of(ctx)->sos, ctx->state->sos_type, 0.0, true);
}

extern "C" int lpgen_add_breakpoint(vrnlpgenctx* ctx, double x, double y) {
  vrnlppoints* p = ctx->state->points;
  if (p->count >= p->capacity) {
    if (const int rc = lppoints_grow(ctx->env, p)) return rc;
  }
  p->x[p->count] = x;
  p->y[p->count] = y;
  ++p->count;
  return 0;
}

extern "C" int lpgen_add_pwl(vrnlpgenctx* ctx, char* result, char* argument, double preslope,
                             double postslope) {
  lpgen_state* st = ctx->state;
  vrnpwlbuf* pwl = model_of(ctx)->pwl;
  vrnlppoints* p = st->points;
  const char* names[] = {st->pending_name};
  int status = names_add(ctx->env, pwl->names, 1, names);
  int xcol = -1, ycol = -1;
  if (status == 0) xcol = column_of(ctx, argument, &status);
  if (status == 0) ycol = column_of(ctx, result, &status);
  lpgen_free(ctx, argument);
  lpgen_free(ctx, result);
  take_pending(ctx);
  while (status == 0 && pwl->npoints + p->count >= pwl->point_capacity)
    status = pwlbuf_grow_points(ctx->env, pwl);
  if (status == 0 && pwl->count >= pwl->capacity) status = pwlbuf_grow_defs(ctx->env, pwl);
  if (status != 0) return status;
  pwl->xcol[pwl->count] = xcol;
  pwl->ycol[pwl->count] = ycol;
  pwl->preslope[pwl->count] = preslope;
  pwl->postslope[pwl->count] = postslope;
  ++pwl->count;
  memcpy(pwl->x + pwl->npoints, p->x, sizeof(double) * p->count);
  memcpy(pwl->y + pwl->npoints, p->y, sizeof(double) * p->count);
  pwl->npoints += p->count;
  pwl->begin[pwl->count] = pwl->npoints;
  lppoints_clear(p);
  return 0;
}

extern "C" int lpgen_end_file(vrnlpgenctx* ctx) { return lpgen_end_objective(ctx); }
