// The MPS reader's entry: sets up the reading, calls the section readers in
// file order, finishes the model after ENDATA and hands it over whole, or
// frees everything and hands over nothing.
#include <string.h>

#include "formats/assembly.h"
#include "formats/mpsread_internal.h"
#include "params/params.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "varno.h"

using namespace varno;

namespace {

void setup(MpsReader* r) {
  vrnenv* env = r->env;
  r->line = static_cast<char*>(mem_malloc(env->allocator, kReaderLineSize));
  if (r->line == nullptr) return (void)mps_fail(r, VRNERR_NO_MEMORY);
  r->line[0] = '\0';
  reader_char_classes_init(r->cls);
  int32_t display = 1;
  param_get_int(env, 1117, &display);
  r->display = display != 0;
  r->objsen = 1;
  int32_t rowlim = 0;
  param_get_int(env, VRN_PARAM_ROWREADLIM, &rowlim);
  // The parameter gives a starting size; small files should not pay for it.
  int64_t cap = rowlim > r->rowres ? rowlim : r->rowres;
  if (cap > 30000) cap = 30000;
  if (cap < 1) cap = 1;
  if (mps_resize(env, &r->sense, cap) != 0) return (void)mps_fail(r, VRNERR_NO_MEMORY);
  r->rowcap = static_cast<int32_t>(cap);
  int st = 0;
  r->rownames = names_create(env, static_cast<int>(cap), 19 * cap, 'c', 1, &st);
  if (r->rownames != nullptr) r->objnames = names_create(env, 1, 19, 'o', 1, &st);
  if (st != 0) mps_fail(r, st);
}

}  // namespace

int mpsread_file(vrnenv* env, const char* filename, vrntextstream* stream, int rowres, int colres,
                 int64_t nzres, mpsread_result* out) {
  if (!env_is_valid(env)) return VRNERR_NO_ENVIRONMENT;
  if (out == nullptr) return VRNERR_NULL_POINTER;
  memset(out, 0, sizeof *out);
  if (filename == nullptr || stream == nullptr) return VRNERR_NULL_POINTER;
  MpsReader* r = static_cast<MpsReader*>(mem_calloc(env->allocator, 1, sizeof(MpsReader)));
  if (r == nullptr) return VRNERR_NO_MEMORY;
  r->env = env;
  r->stream = stream;
  r->rowres = rowres > 0 ? rowres : 0;
  r->colres = colres > 0 ? colres : 0;
  r->nzres = nzres > 0 ? nzres : 0;
  setup(r);
  if (r->status == 0) mpsread_header(r);
  if (r->status == 0) mpsread_rows(r);
  if (r->status == 0) {
    r->nordinary = r->nrows;
    mpsread_cut_section(r, "USERCUTS", &r->ucut_first, &r->ucut_end);
  }
  if (r->status == 0) mpsread_cut_section(r, "LAZYCONS", &r->lazy_first, &r->lazy_end);
  if (r->status == 0) mpsread_select_objective(r);
  if (r->status == 0) mpsread_alloc_columns(r);
  if (r->status == 0) mpsread_columns(r);
  if (r->status == 0) mpsread_rhs(r);
  if (r->status == 0) mpsread_ranges(r);
  if (r->status == 0) mpsread_bounds(r);
  if (r->status == 0) mpsread_sos(r);
  if (r->status == 0) mpsread_quadratic(r);
  if (r->status == 0) mpsread_indicators(r);
  if (r->status == 0) mpsread_pwl(r);
  if (r->status == 0) {
    if (mps_header_is(r, "ENDATA")) {
      // Lines after ENDATA are not read.
    } else if (r->have_line) {
      mps_fail_line(r, VRNERR_NO_QMATRIX_SECTION);
    } else {
      chan_printf(env, env->chan_warning, "Warning, line %lld:  'ENDATA' missing.\n",
                  static_cast<long long>(r->lineno));
    }
  }
  if (r->status == 0) mpsread_finish(r);
  if (r->truncations > kReaderWarnLimit) {
    chan_printf(env, env->chan_warning, "%lld truncation warning messages not printed.\n",
                static_cast<long long>(r->truncations - kReaderWarnLimit));
  }
  const int status = r->status;
  if (status == 0) {
    *out = r->res;
    memset(&r->res, 0, sizeof r->res);
  } else {
    mpsread_result_free(env, &r->res);
  }
  mpsread_state_free(r);
  mem_free_null(env->allocator, &r);
  return status;
}

void mpsread_result_free(vrnenv* env, mpsread_result* res) {
  if (res == nullptr) return;
  vrnallocator* a = env->allocator;
  mem_free_null(a, &res->probname);
  for (int32_t k = 0; k < res->nobjs; ++k) {
    mem_free_null(a, &res->objs[k].cols);
    mem_free_null(a, &res->objs[k].vals);
  }
  mem_free_null(a, &res->objs);
  names_free(env, &res->objnames);
  mem_free_null(a, &res->sense);
  mem_free_null(a, &res->rhs);
  mem_free_null(a, &res->range);
  mem_free_null(a, &res->rownames);
  mem_free_null(a, &res->rownamebuf);
  mem_free_null(a, &res->obj);
  mem_free_null(a, &res->lb);
  mem_free_null(a, &res->ub);
  mem_free_null(a, &res->ctype);
  mem_free_null(a, &res->colnames);
  mem_free_null(a, &res->colnamebuf);
  mem_free_null(a, &res->matbeg);
  mem_free_null(a, &res->matcnt);
  mem_free_null(a, &res->matind);
  mem_free_null(a, &res->matval);
  mem_free_null(a, &res->sostype);
  mem_free_null(a, &res->sosbeg);
  mem_free_null(a, &res->sosind);
  mem_free_null(a, &res->soswt);
  names_free(env, &res->sosnames);
  mem_free_null(a, &res->qbeg);
  mem_free_null(a, &res->qcnt);
  mem_free_null(a, &res->qind);
  mem_free_null(a, &res->qval);
  qcp_set_free(env, &res->qcs);
  readbuf_free(env, &res->usercuts);
  readbuf_free(env, &res->lazycons);
  readbuf_free(env, &res->indicators);
  for (int32_t k = 0; k < res->npwl; ++k) {
    mem_free_null(a, &res->pwl[k].name);
    mem_free_null(a, &res->pwl[k].col1);
    mem_free_null(a, &res->pwl[k].col2);
    mem_free_null(a, &res->pwl[k].x);
    mem_free_null(a, &res->pwl[k].y);
  }
  mem_free_null(a, &res->pwl);
  mem_free_null(a, &res->rhsname);
  mem_free_null(a, &res->rngname);
  mem_free_null(a, &res->bndname);
  memset(res, 0, sizeof *res);
}
