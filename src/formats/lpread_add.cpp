// Constraints, bounds, types, SOS and piecewise-linear definitions read for
// an existing problem, from an LP file or typed at a console. The problem's
// columns seed the column names so that existing columns keep their indices
// and new names become new columns after them; the caller adds what comes
// back.
#include "formats/assembly.h"
#include "formats/lpcoll_internal.h"
#include "formats/lpread_model.h"
#include "io/textstream.h"
#include "params/params.h"
#include "problem/defnames.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"

namespace {

// The problem's column names (defaults where it has none) as columns 0 .. n-1.
int seed_columns(vrnenv* env, const vrnlp* lp, lpread_model* m) {
  const int n = lp->data->cols;
  m->old_cols = n;
  const vrnnames* names = lp->data->colnames;
  const char* const* list =
      names != nullptr && names_count(names) >= n ? names_array(names) : nullptr;
  if (n == 0) return 0;
  return names_add(env, m->columns, n, list);
}

// Default names of new rows are numbered above the numbers that names of the
// same form already use in the problem's rows. 0, or 1209.
int seed_row_defaults(vrnenv* env, const vrnlp* lp, lpread_model* m) {
  const vrnnames* rows = lp->data->rownames;
  const int n = lp->data->rows;
  if (rows == nullptr || n == 0 || names_count(rows) < n) return 0;
  int32_t start = -1;
  if (names_default_start(n, int64_t{n} + 1, 'c', names_array(rows), &start, nullptr, nullptr) !=
          0 ||
      start < 0)
    return 1209;
  names_set_default_start(m->rows->names, start);
  return 0;
}

// A binary declared for a new column without any bound gets the upper bound 1.
int binary_bounds(lpread_ctx* ctx) {
  lpread_model* m = ctx->model;
  const int n = names_count(m->columns);
  char* bounded = lpcoll_alloc<char>(ctx->env, n);
  if (bounded == nullptr) return 1001;
  for (int64_t k = 0; k < m->bounds.count; ++k) bounded[m->bounds.col[k]] = 1;
  int rc = 0;
  const int64_t ntypes = m->types.count;
  for (int64_t k = 0; k < ntypes && rc == 0; ++k) {
    const int j = m->types.col[k];
    if (m->types.kind[k] != 'B' || j < m->old_cols || bounded[j]) continue;
    bounded[j] = 1;
    rc = lpread_add_bound(ctx, j, 'U', 1.0);
  }
  mem_free(ctx->env->allocator, bounded);
  return rc;
}

int read_added(lpread_ctx* ctx, const vrnlp* lp) {
  int status = 0;
  int code = lpread_next_line(ctx->env, kLpConstraints, ctx->stream, ctx->buf, &ctx->line,
                              ctx->classes, 0, &status);
  if (status != 0) return status;
  // Rows may come without a section keyword; an objective keyword is a row.
  if (code == kLpContent) code = kLpConstraints;
  code = lpread_section_loop(ctx, code, &status);
  if (status != 0) return status;
  if (const int rc = lpread_check_lists(ctx, lp->data->rownames)) return rc;
  if (const int rc = binary_bounds(ctx)) return rc;
  if (ctx->name_warnings > 20)
    lpread_warning(ctx->env, "%d name warnings not printed.\n",
                   static_cast<int>(ctx->name_warnings - 20));
  return 0;
}

}  // namespace

int lpread_add_constraints(vrnenv* env, vrnchannel* prompt, vrnlp* lp, const char* filename,
                           vrntextstream* stream, lpread_model** out) {
  *out = nullptr;
  int rc = 0;
  vrntextstream* own = nullptr;
  lpread_ctx* ctx = nullptr;
  if (!lp_resolve_orig(lp, &lp)) rc = 1009;
  if (rc == 0) rc = lp_flush_pending(env, lp);
  if (rc == 0 && stream == nullptr) {
    char encoding[kParamStrSize];
    rc = param_get_str(env, VRN_PARAM_FILEENCODING, encoding);
    if (rc == 0)
      rc = textstream_open(nullptr, env, filename, nullptr, nullptr, nullptr, nullptr, "rb", ".lp",
                           0, nullptr, encoding, VRN_TEXT_AUTO_COMPRESSION, &own);
    if (rc == 0)
      chan_printf(env, env->chan_results, "Input file '%s' successfully opened.\n", filename);
  }
  if (rc == 0) {
    ctx = static_cast<lpread_ctx*>(mem_calloc(env->allocator, 1, sizeof(lpread_ctx)));
    if (ctx == nullptr) rc = 1001;
  }
  if (rc == 0) {
    ctx->env = env;
    ctx->stream = stream != nullptr ? stream : own;
    ctx->console = stream != nullptr;
    ctx->prompt = prompt;
    lp_charclass_init(ctx->classes);
    rc = lpread_linebuf_create(env, &ctx->buf);
    if (rc == 0) rc = lpread_model_create(env, &ctx->model);
    if (rc == 0) rc = seed_columns(env, lp, ctx->model);
    if (rc == 0) rc = seed_row_defaults(env, lp, ctx->model);
    if (rc == 0 && ctx->console)
      lpread_prompt(ctx, "Enter new constraints and bounds ['end' terminates]:\n");
    if (rc == 0) rc = read_added(ctx, lp);
    if (rc == 0) {
      *out = ctx->model;
      ctx->model = nullptr;
    }
    lpread_model_free(env, &ctx->model);
    lpread_linebuf_free(env, &ctx->buf);
    mem_free(env->allocator, ctx);
  }
  if (own != nullptr) rc = textstream_close(env->allocator, rc, &own);
  if (rc != 0) {
    lpread_model_free(env, out);
    err_report_status(env, &rc);
  }
  return rc;
}
