// Building quadratic-objective records apart from any problem, deriving
// their bookkeeping, and handing a finished record to a problem. Building
// apart lets a caller (a file reader, a copy) find every fault before the
// problem is touched.
#include <math.h>
#include <string.h>

#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_scale.h"
#include "problem/lp_util.h"
#include "qp/qobj.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/sort.h"
#include "runtime/ticks.h"

namespace {

template <class T>
T* alloc_array_qobj_build(vrnenv* env, int64_t n) {
  return static_cast<T*>(
      mem_malloc(env->allocator, sizeof(T) * static_cast<size_t>(n > 0 ? n : 1)));
}

void free_columns(vrnenv* env, vrnqmatrix* m) {
  mem_free_null(env->allocator, &m->qmatbeg);
  mem_free_null(env->allocator, &m->qmatcnt);
  mem_free_null(env->allocator, &m->qmatind);
  mem_free_null(env->allocator, &m->qmatval);
  m->nzcap = 0;
}

void free_matrix(vrnenv* env, vrnqmatrix** pm) {
  vrnqmatrix* m = *pm;
  if (m == nullptr) return;
  free_columns(env, m);
  mem_free_null(env->allocator, &m->qdiag);
  mem_free_null(env->allocator, &m->qcols);
  mem_free_null(env->allocator, &m->qcolpos);
  mem_free_null(env->allocator, pm);
}

// A record with its per-column arrays (qdiag zeroed, qcols, qcolpos) for
// ncols columns; the column arrays are left to the caller.
vrnqdata* new_record(vrnenv* env, int32_t ncols) {
  vrnqdata* q = static_cast<vrnqdata*>(mem_calloc(env->allocator, 1, sizeof(vrnqdata)));
  if (q == nullptr) return nullptr;
  vrnqmatrix* m = static_cast<vrnqmatrix*>(mem_calloc(env->allocator, 1, sizeof(vrnqmatrix)));
  q->qmat = m;
  if (m != nullptr) {
    m->qncols = ncols;
    m->qdiag = static_cast<double*>(
        mem_calloc(env->allocator, static_cast<size_t>(ncols > 0 ? ncols : 1), sizeof(double)));
    m->qcols = alloc_array_qobj_build<int32_t>(env, ncols);
    m->qcolpos = alloc_array_qobj_build<int32_t>(env, ncols);
  }
  if (m == nullptr || m->qdiag == nullptr || m->qcols == nullptr || m->qcolpos == nullptr) {
    qp_record_free(env, &q);
  }
  return q;
}

bool nonzero(double v) { return !(v == 0.0); }  // a NaN counts as nonzero

// Every off-diagonal entry must meet its mirror with exactly the same value;
// columns are sorted, so the mirror is found by bisection.
bool symmetric(const vrnqmatrix* m, detclock* ticks) {
  for (int32_t j = 0; j < m->qncols; ++j) {
    const int64_t b = m->qmatbeg[j];
    for (int64_t p = b; p < b + m->qmatcnt[j]; ++p) {
      const int32_t i = m->qmatind[p];
      if (i == j) continue;
      if (i < 0 || i >= m->qncols) return false;
      const int64_t q = qp_find_entry(m, i, j);
      if (q < 0) return false;
      const double a = m->qmatval[p], c = m->qmatval[q];
      if (isnan(a) || isnan(c) || a != c) return false;
    }
    ticks_charge(ticks, static_cast<uint64_t>(m->qmatcnt[j]) + 1);
  }
  return true;
}

}  // namespace

int64_t qp_find_entry(const vrnqmatrix* m, int32_t col, int32_t row) {
  int64_t lo = m->qmatbeg[col], hi = lo + m->qmatcnt[col];
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (m->qmatind[mid] < row) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < m->qmatbeg[col] + m->qmatcnt[col] && m->qmatind[lo] == row ? lo : -1;
}

void qp_qcols_insert(vrnqmatrix* m, int32_t col) {
  int32_t k = m->nqcols;
  while (k > 0 && m->qcols[k - 1] > col) {
    m->qcols[k] = m->qcols[k - 1];
    m->qcolpos[m->qcols[k]] = k;
    --k;
  }
  m->qcols[k] = col;
  m->qcolpos[col] = k;
  ++m->nqcols;
}

void qp_qcols_remove(vrnqmatrix* m, int32_t col) {
  for (int32_t k = m->qcolpos[col]; k + 1 < m->nqcols; ++k) {
    m->qcols[k] = m->qcols[k + 1];
    m->qcolpos[m->qcols[k]] = k;
  }
  m->qcolpos[col] = -1;
  --m->nqcols;
}

void qp_col_remove_entry(vrnqmatrix* m, int32_t col, int64_t pos) {
  const int64_t end = m->qmatbeg[col] + m->qmatcnt[col];
  for (int64_t p = pos; p + 1 < end; ++p) {
    m->qmatind[p] = m->qmatind[p + 1];
    m->qmatval[p] = m->qmatval[p + 1];
  }
  --m->qmatcnt[col];
}

void qp_derive_q(vrnenv* env, vrnqmatrix* m) {
  m->nqcols = 0;
  m->qnnz = 0;
  m->qoffnnz = 0;
  if (m->qisdiag) {
    for (int32_t j = 0; j < m->qncols; ++j) {
      m->qcolpos[j] = -1;
      if (nonzero(m->qdiag[j])) {
        m->qcolpos[j] = m->nqcols;
        m->qcols[m->nqcols++] = j;
      }
    }
    m->qnnz = m->nqcols;
    return;
  }
  bool diagonal = true;
  for (int32_t j = 0; j < m->qncols; ++j) {
    m->qdiag[j] = 0.0;
    m->qcolpos[j] = -1;
    const int32_t n = m->qmatcnt[j];
    if (n <= 0) continue;
    m->qcolpos[j] = m->nqcols;
    m->qcols[m->nqcols++] = j;
    m->qnnz += n;
    const int64_t b = m->qmatbeg[j];
    if (n > 1 || m->qmatind[b] != j) diagonal = false;
    for (int64_t p = b; p < b + n; ++p) {
      if (m->qmatind[p] == j) {
        m->qdiag[j] = m->qmatval[p];
      } else if (nonzero(m->qmatval[p])) {
        ++m->qoffnnz;
      }
    }
  }
  if (diagonal) {
    // The listed columns keep their single value, zero included.
    free_columns(env, m);
    m->qisdiag = 1;
  }
}

int qp_build_general(vrnenv* env, int32_t ncols, const int64_t* beg, const int32_t* cnt,
                     const int32_t* ind, const double* val, vrnqdata** out) {
  *out = nullptr;
  int64_t cap = 0;
  if (int rc = param_get_long(env, VRN_PARAM_QPNZREADLIM, &cap)) return rc;
  for (int32_t j = 0; j < ncols; ++j) {
    if (cnt[j] > 0 && beg[j] + cnt[j] > cap) cap = beg[j] + cnt[j];
  }
  if (cap <= 0) return 9021;
  vrnqdata* q = new_record(env, ncols);
  if (q == nullptr) return 1001;
  vrnqmatrix* m = q->qmat;
  m->qmatbeg = alloc_array_qobj_build<int64_t>(env, ncols);
  m->qmatcnt = alloc_array_qobj_build<int32_t>(env, ncols);
  m->qmatind = alloc_array_qobj_build<int32_t>(env, cap);
  m->qmatval = alloc_array_qobj_build<double>(env, cap);
  m->nzcap = cap;
  if (m->qmatbeg == nullptr || m->qmatcnt == nullptr || m->qmatind == nullptr ||
      m->qmatval == nullptr) {
    qp_record_free(env, &q);
    return 1001;
  }
  detclock* ticks = lp_ticks(env);
  // Every column keeps the start it was given; its zero values are left out.
  // Starts are made non-decreasing so that an empty column given an early
  // start cannot reach into another column.
  int64_t low = 0;
  for (int32_t j = 0; j < ncols; ++j) {
    const int64_t b = cnt[j] > 0 ? beg[j] : low;
    const int64_t start = b > low ? b : low;
    int32_t n = 0;
    for (int64_t p = b; cnt[j] > 0 && p < b + cnt[j]; ++p) {
      if (val[p] == 0.0) continue;
      m->qmatind[start + n] = ind[p];
      m->qmatval[start + n] = val[p];
      ++n;
    }
    m->qmatbeg[j] = start;
    m->qmatcnt[j] = n;
    sort_int_asc_with_dbl(n, m->qmatind + start, m->qmatval + start, ticks);
    low = start + n;
  }
  if (!symmetric(m, ticks)) {
    qp_record_free(env, &q);
    err_print_status_line(env, 5012);
    return -5012;
  }
  qp_derive_q(env, m);
  *out = q;
  return 0;
}

int qp_build_diag(vrnenv* env, int32_t ncols, const double* diag, vrnqdata** out) {
  *out = nullptr;
  vrnqdata* q = new_record(env, ncols);
  if (q == nullptr) return 1001;
  if (ncols > 0) memcpy(q->qmat->qdiag, diag, sizeof(double) * static_cast<size_t>(ncols));
  q->qmat->qisdiag = 1;
  qp_derive_q(env, q->qmat);
  *out = q;
  return 0;
}

int qp_clone_record(vrnenv* env, const vrnqdata* source, vrnqdata** out) {
  *out = nullptr;
  if (source == nullptr || source->qmat == nullptr) return 0;
  const vrnqmatrix* s = source->qmat;
  vrnqdata* q = new_record(env, s->qncols);
  if (q == nullptr) return 1001;
  vrnqmatrix* m = q->qmat;
  const size_t n = static_cast<size_t>(s->qncols);
  memcpy(m->qdiag, s->qdiag, n * sizeof(double));
  memcpy(m->qcols, s->qcols, n * sizeof(int32_t));
  memcpy(m->qcolpos, s->qcolpos, n * sizeof(int32_t));
  m->nqcols = s->nqcols;
  m->qnnz = s->qnnz;
  m->qoffnnz = s->qoffnnz;
  m->qisdiag = s->qisdiag;
  if (!s->qisdiag) {
    m->qmatbeg = alloc_array_qobj_build<int64_t>(env, s->qncols);
    m->qmatcnt = alloc_array_qobj_build<int32_t>(env, s->qncols);
    m->qmatind = alloc_array_qobj_build<int32_t>(env, s->nzcap);
    m->qmatval = alloc_array_qobj_build<double>(env, s->nzcap);
    m->nzcap = s->nzcap;
    if (m->qmatbeg == nullptr || m->qmatcnt == nullptr || m->qmatind == nullptr ||
        m->qmatval == nullptr) {
      qp_record_free(env, &q);
      return 1001;
    }
    memcpy(m->qmatbeg, s->qmatbeg, n * sizeof(int64_t));
    memcpy(m->qmatcnt, s->qmatcnt, n * sizeof(int32_t));
    memcpy(m->qmatind, s->qmatind, static_cast<size_t>(s->nzcap) * sizeof(int32_t));
    memcpy(m->qmatval, s->qmatval, static_cast<size_t>(s->nzcap) * sizeof(double));
  }
  *out = q;
  return 0;
}

void qp_record_free(vrnenv* env, vrnqdata** q) {
  if (q == nullptr || *q == nullptr) return;
  free_matrix(env, &(*q)->qmat);
  lp_free(env, &(*q)->sub);
  mem_free_null(env->allocator, &(*q)->workspaces);
  mem_free_null(env->allocator, q);
}

void qp_free_q(vrnenv* env, vrnlp* lp) {
  if (lp == nullptr || lp->quad == nullptr) return;
  qp_record_free(env, &lp->quad);
}

void qp_attach(vrnenv* env, vrnlp* lp, vrnqdata** q) {
  qp_free_q(env, lp);
  lp_invalidate(env, lp, 26);
  if (q != nullptr && *q != nullptr) {
    // Q is kept unscaled: the problem gives up its scaling first.
    if (lp_is_scaled(lp)) lp_unscale(env, lp);
    lp->quad = *q;
    *q = nullptr;
  }
  lp_set_probtype(lp);
}
