// Driver of the generated LP reader: checks the read limits, makes the
// model record and the working lists, runs the generated parser over the
// generated scanner, and finishes the model the way the hand-written reader
// does (bounds and types resolved per column, indicator columns made
// binary). The scanner, the parser stacks and every token value live in a
// frame allocator over the environment's allocator; one release at the end
// frees whatever a failed or abandoned parse left behind.
#include "formats/lpgen.h"

#include <errno.h>

#include "formats/assembly.h"
#include "formats/fieldparse.h"
#include "formats/lpcoll.h"
#include "formats/lpcoll_internal.h"
#include "formats/lpgen_ctx.h"
#include "formats/lpgen_state.h"
#include "formats/lpread.h"
#include "formats/lpread_model.h"
#include "params/params.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// Everything of one read besides the model, in one block.
struct Reader {
  vrnlpgenctx ctx;
  vrnallocframe frame;
  lpgen_state state;
  lpread_ctx shared;
};

// 1012 when the limits ask for more than the reader can ever index.
int check_limits(vrnenv* env) {
  int32_t cols = 0;
  int64_t nonzeros = 0;
  if (const int rc = param_get_int(env, VRN_PARAM_COLREADLIM, &cols)) return rc;
  if (const int rc = param_get_long(env, VRN_PARAM_NZREADLIM, &nonzeros)) return rc;
  if (cols >= 1073741824 || nonzeros > 1152921504599999999LL) return 1012;
  return 0;
}

int make_lists(vrnenv* env, lpgen_state* st) {
  int rc = lpread_model_create(env, &st->model);
  if (rc == 0) st->terms = lpterms_create(env, 100, &rc);
  if (rc == 0) st->qterms = lpqterms_create(env, 100, &rc);
  if (rc == 0) st->points = lppoints_create(env, 100, &rc);
  return rc;
}

void free_lists(vrnenv* env, lpgen_state* st) {
  lpterms_free(env, &st->terms);
  lpqterms_free(env, &st->qterms);
  lppoints_free(env, &st->points);
  lpread_model_free(env, &st->model);
}

// An objective whose coefficients all add up to zero, linear and quadratic,
// is minimised whatever keyword opened it. 0 or 1001.
int settle_sense(vrnenv* env, lpread_model* m) {
  for (int k = 0; k < m->qobj->count; ++k)
    if (m->qobj->coef[k] != 0.0) return 0;  // a NaN counts as nonzero too
  const vrnreadbuf* o = m->objectives;
  const int n = names_count(m->columns);
  double* sum = lpcoll_alloc<double>(env, n);
  if (sum == nullptr) return 1001;
  for (int64_t k = o->begin[0]; k < o->begin[o->rows]; ++k) sum[o->indices[k]] += o->values[k];
  bool zero = true;
  for (int j = 0; j < n && zero; ++j) zero = sum[j] == 0.0;
  mem_free(env->allocator, sum);
  if (zero) m->objsense = 1;
  return 0;
}

int finish_model(Reader* r) {
  vrnenv* env = r->ctx.env;
  lpread_model* m = r->state.model;
  if (const int rc = lpgen_end_objective(&r->ctx)) return rc;
  if (const int rc = settle_sense(env, m)) return rc;
  if (const int rc = lpread_resolve_columns(&r->shared)) return rc;
  const vrnreadbuf* ind = m->indicators;
  return reader_check_indicator_vars(env, names_array(m->columns), ind->indcols, ind->rows,
                                     m->ctype, m->lb, m->ub);
}

// The parse and its outcome as a status.
int run_parse(Reader* r) {
  vrnlpgenctx* ctx = &r->ctx;
  void* scanner = nullptr;
  errno = 0;
  if (lpgen_scan_init(ctx, &scanner) != 0) return errno == ENOMEM ? 1001 : 1813;
  const int result = lpgen_parse(scanner, ctx);
  lpgen_scan_destroy(scanner);
  if (ctx->fatal) {
    chan_printf(ctx->env, ctx->env->chan_error, "Fatal error in LP reader: '%s'\n",
                ctx->fatal_message);
    return 1001;
  }
  if (result == 2) return 1001;
  if (result != 0) return ctx->status != 0 ? ctx->status : -1427;
  return finish_model(r);
}

}  // namespace

int lpgen_read_problem(vrnenv* env, int unused, const char* filename, vrntextstream* stream,
                       lpread_model** out) {
  (void)unused;
  (void)filename;
  *out = nullptr;
  if (const int rc = check_limits(env)) return rc;
  auto* r = static_cast<Reader*>(mem_calloc(env->allocator, 1, sizeof(Reader)));
  if (r == nullptr) return 1001;
  mem_frame_init(&r->frame, env->allocator);
  r->ctx.section = -1;
  r->ctx.env = env;
  r->ctx.stream = stream;
  r->ctx.frame = &r->frame.rec.fns;
  r->ctx.state = &r->state;
  r->state.indicator_column = -1;
  r->state.shared = &r->shared;
  r->shared.env = env;
  lp_charclass_init(r->shared.classes);
  int rc = make_lists(env, &r->state);
  if (rc == 0) {
    r->shared.model = r->state.model;
    rc = run_parse(r);
  }
  if (rc == 0) {
    *out = r->state.model;
    r->state.model = nullptr;
  }
  free_lists(env, &r->state);
  mem_frame_release(&r->frame);
  mem_free(env->allocator, r);
  return rc;
}
