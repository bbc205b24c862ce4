// Line access, number fields, failures and growth of the MPS reader's
// working arrays. Rows and columns grow by doubling while small and by
// fixed large steps later, so huge files do not over-allocate by half.
#include <string.h>

#include "formats/mpsread_internal.h"
#include "io/textstream.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/text.h"
#include "varno.h"

namespace varno {

bool mps_next(MpsReader* r) {
  r->have_line = reader_next_line(r->env, r->stream, r->line, r->cls, &r->lineno, &r->sstat) == 1;
  if (!r->have_line && r->sstat != 0 && r->status == 0) {
    r->status = r->sstat;
    return false;
  }
  return r->have_line;
}

bool mps_is_data(const MpsReader* r) {
  return r->have_line && reader_is_space(static_cast<unsigned char>(r->line[0]));
}

int mps_count_fields(const MpsReader* r) {
  int count = 0;
  bool in_field = false;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(r->line); *p != 0; ++p) {
    const bool field_byte = *p > 0x20 && *p != 0x7F;
    if (field_byte && !in_field) {
      if (*p == '$') break;
      ++count;
    }
    in_field = field_byte;
  }
  return count;
}

bool mps_header_is(const MpsReader* r, const char* keyword) {
  return r->have_line && !reader_is_space(static_cast<unsigned char>(r->line[0])) &&
         str_prefix_nocase(keyword, r->line) != 0;
}

int mps_number(MpsReader* r, const char* text, double* out) {
  if (text[0] == '\0') {
    r->empty_field = true;
    *out = 0.0;
    return 0;
  }
  const int rc = file_parse_number(r->env, text, r->cls, r->lineno, out);
  if (rc != 0 && r->status == 0) r->status = rc;
  return rc;
}

int mps_fail_line(MpsReader* r, int code) {
  return mps_fail(r, reader_error(r->env, code, static_cast<long long>(r->lineno)));
}

int mps_fail(MpsReader* r, int status) {
  if (r->status == 0) r->status = status;
  return status;
}

void mps_print_selected(MpsReader* r, const char* what, const char* name) {
  if (r->display) {
    chan_printf(r->env, r->env->chan_results, "Selected %-10s name:  %.255s\n", what, name);
  }
}

int mps_resize(vrnenv* env, void** p, int64_t count, size_t width) {
  uint64_t total = 0;
  if (count < 0 || !mem_size_add(&total, 1, width, count)) return VRNERR_NO_MEMORY;
  size_t bytes = static_cast<size_t>(count) * width;
  if (bytes == 0) bytes = 1;
  void* q = *p == nullptr ? mem_malloc(env->allocator, bytes) : mem_realloc(env->allocator, *p, bytes);
  if (q == nullptr) return VRNERR_NO_MEMORY;
  *p = q;
  return 0;
}

namespace {

// Next capacity: 2c + 1 while c <= small, then c + step, at most cap.
int64_t next_capacity(int64_t c, int64_t small, int64_t step, int64_t cap) {
  int64_t n = c <= small ? 2 * c + 1 : c + step;
  if (n > cap) n = cap;
  return n;
}

}  // namespace

int mps_grow_rows(MpsReader* r) {
  const int64_t n = next_capacity(r->rowcap, 29999, 30000, 2147483647);
  if (n <= r->rowcap) return mps_fail(r, VRNERR_LIMITS_TOO_BIG);
  if (mps_resize(r->env, &r->sense, n) != 0) return mps_fail(r, VRNERR_NO_MEMORY);
  r->rowcap = static_cast<int32_t>(n);
  return 0;
}

int mps_grow_cols(MpsReader* r) {
  const int64_t n = next_capacity(r->colcap, 59999, 60000, 2147483647);
  if (n <= r->colcap) return mps_fail(r, VRNERR_LIMITS_TOO_BIG);
  if (mps_resize(r->env, &r->obj, n) != 0 || mps_resize(r->env, &r->lb, n) != 0 ||
      mps_resize(r->env, &r->ub, n) != 0 || mps_resize(r->env, &r->beg, n + 1) != 0 ||
      mps_resize(r->env, &r->ctype, n) != 0) {
    return mps_fail(r, VRNERR_NO_MEMORY);
  }
  r->colcap = static_cast<int32_t>(n);
  return 0;
}

int mps_grow_nz(MpsReader* r) {
  const int64_t n = next_capacity(r->nzcap, 249999, 250000, INT64_MAX / 16);
  if (n <= r->nzcap) return mps_fail(r, VRNERR_LIMITS_TOO_BIG);
  if (mps_resize(r->env, &r->ind, n) != 0 || mps_resize(r->env, &r->val, n) != 0) {
    return mps_fail(r, VRNERR_NO_MEMORY);
  }
  r->nzcap = n;
  return 0;
}

int mps_grow_sos(MpsReader* r) {
  const int64_t n = next_capacity(r->soscap, 29999, 30000, 2147483647);
  if (n <= r->soscap) return mps_fail(r, VRNERR_LIMITS_TOO_BIG);
  if (mps_resize(r->env, &r->sostype, n) != 0 || mps_resize(r->env, &r->sosbeg, n + 1) != 0) {
    return mps_fail(r, VRNERR_NO_MEMORY);
  }
  r->soscap = static_cast<int32_t>(n);
  return 0;
}

int mps_grow_members(MpsReader* r) {
  const int64_t n = next_capacity(r->memcap, INT64_MAX / 32, 0, INT64_MAX / 16);
  if (n <= r->memcap) return mps_fail(r, VRNERR_LIMITS_TOO_BIG);
  if (mps_resize(r->env, &r->sosind, n) != 0 || mps_resize(r->env, &r->soswt, n) != 0) {
    return mps_fail(r, VRNERR_NO_MEMORY);
  }
  r->memcap = n;
  return 0;
}

int mps_find_objective(const MpsReader* r, const char* name) {
  return r->objnames != nullptr ? names_find(r->objnames, name) : -1;
}

int mps_objective_add(MpsReader* r, mpsread_objective* o, int32_t col, double value) {
  if (o->nnz == o->cap) {
    const int64_t n = o->cap == 0 ? 100 : static_cast<int64_t>(o->nnz * 1.2 + 100);
    if (n > 2147483647) return mps_fail(r, VRNERR_LIMITS_TOO_BIG);
    if (mps_resize(r->env, &o->cols, n) != 0 || mps_resize(r->env, &o->vals, n) != 0) {
      return mps_fail(r, VRNERR_NO_MEMORY);
    }
    o->cap = static_cast<int32_t>(n);
  }
  o->cols[o->nnz] = col;
  o->vals[o->nnz] = value;
  ++o->nnz;
  return 0;
}

void mpsread_state_free(MpsReader* r) {
  vrnenv* env = r->env;
  vrnallocator* a = env->allocator;
  mem_free_null(a, &r->line);
  mem_free_null(a, &r->sense);
  names_free(env, &r->rownames);
  mem_free_null(a, &r->rhs);
  mem_free_null(a, &r->range);
  for (int32_t k = 0; k < r->nobjs; ++k) {
    mem_free_null(a, &r->objs[k].cols);
    mem_free_null(a, &r->objs[k].vals);
  }
  mem_free_null(a, &r->objs);
  r->nobjs = 0;
  names_free(env, &r->objnames);
  mem_free_null(a, &r->obj);
  mem_free_null(a, &r->lb);
  mem_free_null(a, &r->ub);
  mem_free_null(a, &r->beg);
  mem_free_null(a, &r->ctype);
  names_free(env, &r->colnames);
  mem_free_null(a, &r->ind);
  mem_free_null(a, &r->val);
  mem_free_null(a, &r->sostype);
  mem_free_null(a, &r->sosbeg);
  mem_free_null(a, &r->sosind);
  mem_free_null(a, &r->soswt);
  names_free(env, &r->sosnames);
  mem_free_null(a, &r->indcol);
  mem_free_null(a, &r->indkind);
  mem_free_null(a, &r->qi);
  mem_free_null(a, &r->qj);
  mem_free_null(a, &r->qv);
  mem_free_null(a, &r->qcons);
  mem_free_null(a, &r->qci);
  mem_free_null(a, &r->qcj);
  mem_free_null(a, &r->qcv);
  qcp_set_free(env, &r->qcs);
  for (int32_t k = 0; k < r->npwl; ++k) {
    mem_free_null(a, &r->pwl[k].name);
    mem_free_null(a, &r->pwl[k].col1);
    mem_free_null(a, &r->pwl[k].col2);
    mem_free_null(a, &r->pwl[k].x);
    mem_free_null(a, &r->pwl[k].y);
  }
  mem_free_null(a, &r->pwl);
  r->npwl = 0;
}

}  // namespace varno
