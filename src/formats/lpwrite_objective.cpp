// The objective section of an LP file: the sense as stored (a maximisation
// stays "Maximize" with its own coefficients and constant), then every
// objective with its attributes when the list is more than one plain
// objective. A column that appears nowhere else is written with coefficient
// 0 so that reading the file back keeps every column. The first objective
// carries the quadratic part in a bracket halved by "/ 2".
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <memory_resource>
#include <vector>

#include "formats/lpwrite.h"
#include "formats/lpwrite_sections.h"
#include "model/multiobj.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "qp/qobj.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// Hidden parameter: 1 writes only the columns an objective names.
constexpr int kParamAllColsUsed = 1086;

const vrnobjective& objective_at(const vrnlp* lp, int index) {
  static const vrnobjective kDefault = {0, nullptr, nullptr, 0.0, 1.0, 0, 0.0, 0.0, nullptr};
  const vrnmultiobj* list = lp->data->objlist;
  return list == nullptr ? kDefault : list->objs[index];
}

// " Priority=p Weight=w AbsTol=a RelTol=r"; 0 or the formatter's status.
int attributes(const lpwrite_ctx& ctx, const vrnobjective& o, char* out, int* len) {
  vrnallocator* alloc = ctx.env->allocator;
  int n = snprintf(out, 64, " Priority=%d Weight=", o.priority);
  const double values[3] = {o.weight, o.abstol, o.reltol};
  const char* const words[3] = {" AbsTol=", " RelTol=", ""};
  for (int k = 0; k < 3; ++k) {
    int status = 0;
    n += num_format_writer(alloc, out + n, ctx.datacheck, &status, values[k]);
    if (status != 0) return status;
    n += snprintf(out + n, 16, "%s", words[k]);
  }
  *len = n;
  return 0;
}

int write_objective(const lpwrite_ctx& ctx, vrnlinebuf* lb, int64_t width, const char* used,
                    int index, bool nontrivial) {
  vrnallocator* alloc = ctx.env->allocator;
  const vrnlpdata* d = ctx.lp->data;
  const vrnobjective& o = objective_at(ctx.lp, index);
  lb->length = 0;
  char* t = lb->scratch;
  const char* name = ctx.objnames[index];
  int n = lpwrite_label(t, 0, name != nullptr && name[0] != '\0' ? name : "obj1");
  linebuf_add(lb, t, n);
  if (nontrivial) {
    if (int rc = attributes(ctx, o, t, &n)) return rc;
    // The reader takes the attributes from the label's own line only, so
    // they stay there however long the name (label and attributes are far
    // below the line buffer's size).
    memcpy(lb->line + lb->length, t, static_cast<size_t>(n));
    lb->length += n;
    linebuf_flush(lb);
    memset(lb->line, ' ', static_cast<size_t>(width));
    lb->length = width;
  }
  int first = 1;
  int status = 0;
  if (index == 0) {
    const double* cs = d->colscale_act != nullptr && d->rowscale_act != nullptr ? d->colscale_act
                                                                                : nullptr;
    for (int32_t j = 0; j < ctx.cols && status == 0; ++j) {
      const double c = cs != nullptr ? d->obj[j] * cs[j] : d->obj[j];
      if (c == 0.0 && used[j]) continue;
      n = lpwrite_term(alloc, t, ctx.datacheck, ctx.colnames[j], &first, &status, c);
      if (status == 0) linebuf_add(lb, t, n);
    }
  } else {
    for (int32_t k = 0; k < o.nz && status == 0; ++k) {
      const int32_t j = o.ind[k];
      if (j < 0 || j >= ctx.cols || (o.val[k] == 0.0 && used[j])) continue;
      n = lpwrite_term(alloc, t, ctx.datacheck, ctx.colnames[j], &first, &status, o.val[k]);
      if (status == 0) linebuf_add(lb, t, n);
    }
  }
  if (status != 0) return status;
  if (index == 0) {
    if (int rc = lpwrite_quad_objective(ctx, lb, &first)) return rc;
  }
  const double constant = index == 0 ? d->objoffset : o.offset;
  if (constant != 0.0) {
    n = 0;
    if (constant < 0) {
      n = 2;
      memcpy(t, " -", 2);
    } else if (!first) {
      n = 2;
      memcpy(t, " +", 2);
    }
    t[n++] = ' ';
    n += num_format_writer(alloc, t + n, ctx.datacheck, &status, fabs(constant));
    if (status != 0) return status;
    linebuf_add(lb, t, n);
  }
  linebuf_flush(lb);
  return 0;
}

}  // namespace

// The bracket holds x'Qx for the stored Q of 1/2 x'Qx, so that the file's
// "/ 2" gives back the stored matrix: a square carries Q_jj, a product over
// the upper triangle Q_jk + Q_kj = 2 Q_jk. Q is never held scaled (a scaled
// problem is unscaled before Q is installed), so no factor applies here.
int lpwrite_quad_objective(const lpwrite_ctx& ctx, vrnlinebuf* lb, int* first) {
  const vrnqdata* q = ctx.lp->quad;
  if (q == nullptr || q->qmat == nullptr || q->qmat->qnnz <= 0) return 0;
  const vrnqmatrix& m = *q->qmat;
  vrnallocator* alloc = ctx.env->allocator;
  char* t = lb->scratch;
  int in_bracket = 1;
  int opened = 0;
  // One token per entry; the first also opens the bracket.
  auto entry = [&](int32_t j, int32_t k, double coef) {
    int n = 0;
    if (!opened) {
      if (!*first) {
        memcpy(t, " +", 2);
        n = 2;
      }
      memcpy(t + n, " [", 2);
      n += 2;
      opened = 1;
    }
    int status = 0;
    n += lpwrite_term(alloc, t + n, ctx.datacheck, ctx.colnames[j], &in_bracket, &status, coef);
    if (status != 0) return status;
    if (j == k) {
      memcpy(t + n, " ^2", 3);
      n += 3;
    } else {
      memcpy(t + n, " * ", 3);
      n += 3;
      n += lpwrite_copy_name(t + n, ctx.colnames[k]);
    }
    linebuf_add(lb, t, n);
    return 0;
  };
  const int32_t ncols = m.qncols < ctx.cols ? m.qncols : ctx.cols;
  if (m.qisdiag) {
    for (int32_t p = 0; p < m.nqcols; ++p) {
      const int32_t j = m.qcols[p];
      if (j >= ncols) continue;
      if (int rc = entry(j, j, m.qdiag[j])) return rc;
    }
  } else {
    for (int32_t j = 0; j < ncols; ++j) {
      for (int64_t p = m.qmatbeg[j]; p < m.qmatbeg[j] + m.qmatcnt[j]; ++p) {
        const int32_t k = m.qmatind[p];
        if (k < j || k >= ncols) continue;
        if (int rc = entry(j, k, k == j ? m.qmatval[p] : 2.0 * m.qmatval[p])) return rc;
      }
    }
  }
  if (!opened) return 0;
  linebuf_add(lb, " ] / 2", 6);
  *first = 0;
  return 0;
}

int lpwrite_objectives(const lpwrite_ctx& ctx) {
  vrnenv* env = ctx.env;
  const vrnlp* lp = ctx.lp;
  const vrnlpdata* d = lp->data;
  const bool nontrivial = multiobj_is_nontrivial(lp);
  chan_printf(env, ctx.chan, "%s%s\n", d->objsen == 1 ? "Minimize" : "Maximize",
              nontrivial ? " multi-objectives" : "");
  const int count = multiobj_count(lp);
  const int64_t width = lpwrite_label_width(ctx.objnames, 0, count - 1);

  MemResource res(env->allocator);
  std::pmr::vector<char> used(static_cast<size_t>(ctx.cols) + 1, 0, &res);
  int32_t all_used = 0;
  param_get_int(env, kParamAllColsUsed, &all_used);
  for (int32_t j = 0; j < ctx.cols; ++j) {
    used[j] = all_used == 1 || d->matcnt[j] > 0 || d->obj[j] != 0.0;
  }
  for (int i = 1; i < count; ++i) {
    const vrnobjective& o = objective_at(lp, i);
    for (int32_t k = 0; k < o.nz; ++k) {
      if (o.ind[k] >= 0 && o.ind[k] < ctx.cols && o.val[k] != 0.0) used[o.ind[k]] = 1;
    }
  }

  vrnlinebuf* lb = nullptr;
  if (int rc = linebuf_create(env, ctx.chan, width, &lb)) return lpwrite_report(env, rc);
  int status = 0;
  for (int i = 0; i < count && status == 0; ++i) {
    status = write_objective(ctx, lb, width, used.data(), i, nontrivial);
  }
  linebuf_free(env, &lb);
  return lpwrite_report(env, status);
}
