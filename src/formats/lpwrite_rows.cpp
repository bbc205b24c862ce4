// Constraint lines of an LP file: the linear rows (a ranged row as an
// equality with its range variable "Rg<row>"), the rows of the user-cut and
// lazy-constraint sets (never scaled) and the quadratic constraints.
// Values are written unscaled: a stored entry a' = a / (r_i c_j) is written
// as a' r_i c_j, a right-hand side b' = b / r_i as b' r_i.
#include <string.h>

#include <memory_resource>
#include <vector>

#include "formats/lpwrite.h"
#include "formats/lpwrite_sections.h"
#include "mip/cutsets.h"
#include "problem/lp.h"
#include "qp/qcset.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// Row-wise copy of the matrix over every internal column, each row's
// entries in increasing column order.
struct RowMatrix {
  std::pmr::vector<int64_t> beg;
  std::pmr::vector<int32_t> ind;
  std::pmr::vector<double> val;
  explicit RowMatrix(std::pmr::memory_resource* r) : beg(r), ind(r), val(r) {}
};

void transpose(const vrnlpdata* d, int32_t tcols, RowMatrix* m) {
  m->beg.assign(static_cast<size_t>(d->rows) + 1, 0);
  int64_t nz = 0;
  for (int32_t j = 0; j < tcols; ++j) {
    for (int64_t k = d->matbeg[j]; k < d->matbeg[j] + d->matcnt[j]; ++k) {
      ++m->beg[static_cast<size_t>(d->matind[k]) + 1];
      ++nz;
    }
  }
  for (int32_t i = 0; i < d->rows; ++i) m->beg[i + 1] += m->beg[i];
  m->ind.resize(static_cast<size_t>(nz));
  m->val.resize(static_cast<size_t>(nz));
  std::pmr::vector<int64_t> fill(m->beg.begin(), m->beg.end() - 1, m->beg.get_allocator());
  const double* rs = d->rowscale_act;
  const double* cs = d->colscale_act;
  const bool scaled = rs != nullptr && cs != nullptr;
  for (int32_t j = 0; j < tcols; ++j) {
    for (int64_t k = d->matbeg[j]; k < d->matbeg[j] + d->matcnt[j]; ++k) {
      const int32_t i = d->matind[k];
      const int64_t p = fill[i]++;
      m->ind[p] = j;
      m->val[p] = scaled ? d->matval[k] * rs[i] * cs[j] : d->matval[k];
    }
  }
}

}  // namespace

int lpwrite_rows(const lpwrite_ctx& ctx, int32_t first, int32_t last, int comment) {
  vrnenv* env = ctx.env;
  const vrnlpdata* d = ctx.lp->data;
  if (first < 0 || first > last || last >= d->rows) return lpwrite_report(env, 1200);
  MemResource res(env->allocator);
  RowMatrix m(&res);
  transpose(d, ctx.tcols, &m);
  vrnlinebuf* lb = nullptr;
  const int64_t width = lpwrite_label_width(ctx.rownames, first, last);
  if (int rc = linebuf_create(env, ctx.chan, width, &lb)) return lpwrite_report(env, rc);
  linebuf_set_comment(lb, comment);
  const bool scaled = d->rowscale_act != nullptr && d->colscale_act != nullptr;
  int status = 0;
  for (int32_t i = first; i <= last && status == 0; ++i) {
    const double rhs = scaled ? d->rhs[i] * d->rowscale_act[i] : d->rhs[i];
    status = lpwrite_row_line(ctx, lb, width, ctx.rownames[i], m.ind.data() + m.beg[i],
                              m.val.data() + m.beg[i], m.beg[i + 1] - m.beg[i], d->sense[i], rhs);
  }
  linebuf_free(env, &lb);
  return lpwrite_report(env, status);
}

int lpwrite_row_line(const lpwrite_ctx& ctx, vrnlinebuf* lb, int64_t width, const char* name,
                     const int32_t* ind, const double* val, int64_t count, char sense,
                     double rhs) {
  vrnallocator* alloc = ctx.env->allocator;
  lb->length = lpwrite_label(lb->line, width, name);
  int first_term = 1;
  if (int rc = lpwrite_linear_terms(alloc, ctx.datacheck, lb, ctx.cols, ind, val, count,
                                    ctx.colnames, name, &first_term)) {
    return rc;
  }
  const int status = lpwrite_sense_rhs(alloc, ctx.datacheck, lb, sense, rhs);
  linebuf_flush(lb);
  return status;
}

int lpwrite_cut_rows(const lpwrite_ctx& ctx, const vrnrowset* set, const char* const* names) {
  vrnenv* env = ctx.env;
  if (set == nullptr || set->count <= 0) return 0;
  vrnlinebuf* lb = nullptr;
  const int64_t width = lpwrite_label_width(names, 0, set->count - 1);
  if (int rc = linebuf_create(env, ctx.chan, width, &lb)) return lpwrite_report(env, rc);
  int status = 0;
  for (int32_t i = 0; i < set->count && status == 0; ++i) {
    status = lpwrite_row_line(ctx, lb, width, names[i], set->ind + set->beg[i],
                              set->val + set->beg[i], set->beg[i + 1] - set->beg[i],
                              set->sense[i], set->rhs[i]);
  }
  linebuf_free(env, &lb);
  return lpwrite_report(env, status);
}

int lpwrite_qconstrs(const lpwrite_ctx& ctx) {
  vrnenv* env = ctx.env;
  const vrnqconstrset* set = ctx.lp->qconstrs;
  const int32_t n = qcp_num_qconstrs(set);
  if (n <= 0) return 0;
  vrnlinebuf* lb = nullptr;
  const int64_t width = lpwrite_label_width(ctx.qcnames, 0, n - 1);
  if (int rc = linebuf_create(env, ctx.chan, width, &lb)) return lpwrite_report(env, rc);
  int status = 0;
  char other[kLpNameMax + 1];
  for (int32_t q = 0; q < n && status == 0; ++q) {
    const vrnqconstr& c = set->items[q];
    lb->length = lpwrite_label(lb->line, width, ctx.qcnames[q]);
    int first_term = 1;
    status = lpwrite_linear_terms(env->allocator, ctx.datacheck, lb, ctx.cols, c.linind,
                                  c.linval, c.linnz, ctx.colnames, ctx.qcnames[q], &first_term);
    int in_bracket = 1;
    for (int32_t k = 0; k < c.quadnz && status == 0; ++k) {
      char* t = lb->scratch;
      int len = 0;
      if (k == 0) {
        if (c.linnz > 0) {
          t[len++] = ' ';
          t[len++] = '+';
        }
        t[len++] = ' ';
        t[len++] = '[';
      }
      // Normal form keeps row >= col; the lower index goes first, 'x * y'.
      const int32_t lo = c.quadrow[k] < c.quadcol[k] ? c.quadrow[k] : c.quadcol[k];
      const int32_t hi = c.quadrow[k] < c.quadcol[k] ? c.quadcol[k] : c.quadrow[k];
      len += lpwrite_term(env->allocator, t + len, ctx.datacheck, ctx.colnames[lo], &in_bracket,
                          &status, c.quadval[k]);
      if (status != 0) break;
      if (lo == hi) {
        memcpy(t + len, " ^2", 3);
        len += 3;
      } else {
        memcpy(t + len, " * ", 3);
        len += 3;
        const int m = lpwrite_copy_name(other, ctx.colnames[hi]);
        memcpy(t + len, other, static_cast<size_t>(m));
        len += m;
      }
      if (k + 1 == c.quadnz) {
        memcpy(t + len, " ]", 2);
        len += 2;
      }
      linebuf_add(lb, t, len);
    }
    if (status != 0) break;
    // Without its bracket a constraint that has no quadratic terms would
    // read back as a linear row; the empty bracket keeps it quadratic.
    if (c.quadnz == 0) linebuf_add(lb, c.linnz > 0 ? " + [ ]" : " [ ]", c.linnz > 0 ? 6 : 4);
    status = lpwrite_sense_rhs(env->allocator, ctx.datacheck, lb, c.sense, c.rhs);
    linebuf_flush(lb);
  }
  linebuf_free(env, &lb);
  return lpwrite_report(env, status);
}
