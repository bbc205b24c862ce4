// The collections of one LP read: creation and freeing as a whole, the
// counts taken and restored around a console line, prompts and the shared
// name-warning counter.
#include "formats/lpread_model.h"

#include "formats/assembly.h"
#include "formats/lpcoll.h"
#include "formats/lpcoll_internal.h"
#include "io/textstream.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "runtime/chan.h"
#include "runtime/env.h"

namespace {

vrnreadbuf** buffers(lpread_model* m, int i) {
  vrnreadbuf** all[] = {&m->objectives, &m->rows, &m->usercuts, &m->lazy, &m->indicators, &m->sos};
  return all[i];
}

constexpr struct {
  int rows;
  int64_t nnz;
  int letter;
  int kind;
} kBuffers[] = {{10, 1000, 'o', varno::kReadbufRows},        {100, 1000, 'c', varno::kReadbufRows},
                {100, 1000, 'u', varno::kReadbufRows},       {100, 1000, 'l', varno::kReadbufRows},
                {100, 1000, 'i', varno::kReadbufIndicators}, {100, 1000, 's', varno::kReadbufSos}};

}  // namespace

int lpread_model_create(vrnenv* env, lpread_model** out) {
  *out = nullptr;
  auto* m = lpcoll_alloc<lpread_model>(env, 1);
  if (m == nullptr) return 1001;
  m->objsense = 1;
  int rc = 0;
  m->columns = names_create(env, 100, 1900, 'x', 1, &rc);
  if (m->columns != nullptr) {
    names_set_growth_step(m->columns, 60000);
    names_set_byte_step(m->columns, 1140000);
    names_set_growth_mode(m->columns, 0);
  }
  for (int i = 0; i < 6 && rc == 0; ++i)
    *buffers(m, i) = readbuf_create(env, kBuffers[i].rows, kBuffers[i].nnz, kBuffers[i].letter,
                                    kBuffers[i].kind, &rc);
  if (rc == 0) rc = qcp_list_create(env, &m->qcons);
  if (rc == 0) m->qobj = lpqterms_create(env, 20, &rc);
  if (rc == 0) m->qrow = lpqterms_create(env, 20, &rc);
  if (rc == 0) m->pwl = pwlbuf_create(env, 100, 1000, &rc);
  if (rc == 0) {
    m->bounds.col = lpcoll_alloc<int32_t>(env, 64);
    m->bounds.kind = lpcoll_alloc<char>(env, 64);
    m->bounds.value = lpcoll_alloc<double>(env, 64);
    m->bounds.capacity = 64;
    m->types.col = lpcoll_alloc<int32_t>(env, 64);
    m->types.kind = lpcoll_alloc<char>(env, 64);
    m->types.capacity = 64;
    if (m->bounds.col == nullptr || m->bounds.kind == nullptr || m->bounds.value == nullptr ||
        m->types.col == nullptr || m->types.kind == nullptr)
      rc = 1001;
  }
  if (rc != 0 || m->columns == nullptr) {
    lpread_model_free(env, &m);
    return rc != 0 ? rc : 1001;
  }
  *out = m;
  return 0;
}

void lpread_model_free(vrnenv* env, lpread_model** model) {
  if (model == nullptr || *model == nullptr) return;
  lpread_model* m = *model;
  names_free(env, &m->columns);
  for (int i = 0; i < 6; ++i) readbuf_free(env, buffers(m, i));
  qcp_set_free(env, &m->qcons);
  lpqterms_free(env, &m->qrow);
  lpqterms_free(env, &m->qobj);
  pwlbuf_free(env, &m->pwl);
  mem_free_null(env->allocator, &m->bounds.col);
  mem_free_null(env->allocator, &m->bounds.kind);
  mem_free_null(env->allocator, &m->bounds.value);
  mem_free_null(env->allocator, &m->types.col);
  mem_free_null(env->allocator, &m->types.kind);
  mem_free_null(env->allocator, &m->lb);
  mem_free_null(env->allocator, &m->ub);
  mem_free_null(env->allocator, &m->ctype);
  mem_free_null(env->allocator, model);
}

void lpread_mark_take(const lpread_model* model, lpread_mark* mark) {
  auto* m = const_cast<lpread_model*>(model);
  mark->ncols = names_count(m->columns);
  for (int i = 0; i < 6; ++i) {
    const vrnreadbuf* b = *buffers(m, i);
    mark->rows[i] = b->rows;
    mark->nnz[i] = b->nnz;
    mark->names[i] = names_count(b->names);
    mark->defaults[i] = names_get_default_start(b->names);
  }
  mark->qobj = m->qobj->count;
  mark->qterms = m->qrow->count;
  mark->bounds = m->bounds.count;
  mark->types = m->types.count;
  mark->pwl = m->pwl->count;
  mark->pwl_points = m->pwl->npoints;
  mark->pwl_names = names_count(m->pwl->names);
  mark->pwl_default = names_get_default_start(m->pwl->names);
}

void lpread_mark_restore(lpread_model* m, const lpread_mark* mark) {
  names_truncate(m->columns, mark->ncols);
  for (int i = 0; i < 6; ++i) {
    vrnreadbuf* b = *buffers(m, i);
    b->rows = mark->rows[i];
    b->nnz = mark->nnz[i];
    names_truncate(b->names, mark->names[i]);
    names_set_default_start(b->names, mark->defaults[i]);
  }
  m->qobj->count = mark->qobj;
  m->qrow->count = mark->qterms;
  m->bounds.count = mark->bounds;
  m->types.count = mark->types;
  m->pwl->count = mark->pwl;
  m->pwl->npoints = mark->pwl_points;
  names_truncate(m->pwl->names, mark->pwl_names);
  names_set_default_start(m->pwl->names, mark->pwl_default);
}

void lpread_prompt(lpread_ctx* ctx, const char* text) {
  if (ctx->prompt == nullptr) return;
  chan_puts(ctx->env, ctx->prompt, text);
  chan_flush(ctx->prompt);
}

int lpread_console_recover(lpread_ctx* ctx, const lpread_mark* mark, int status) {
  if (!ctx->console || status >= 0) return 0;  // memory and size failures end any read
  lpread_mark_restore(ctx->model, mark);
  lpread_prompt(ctx, "Please reenter last line:\n");
  return 1;
}

void lpread_name_warning(lpread_ctx* ctx, const char* name, int invalid) {
  if (++ctx->name_warnings > 20) return;
  if (invalid)
    lpread_warning(ctx->env, "Warning, line %lld: '%s' not valid identifier.\n",
                   static_cast<long long>(ctx->line), name);
  else
    lpread_warning(ctx->env, "Warning, line %lld: Name '%s' does not exist.\n",
                   static_cast<long long>(ctx->line), name);
}
