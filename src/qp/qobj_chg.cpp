// Changing one coefficient pair Q(i,j) = Q(j,i) of the quadratic objective.
// Diagonal form is kept while only diagonal values change; the first nonzero
// off-diagonal value moves Q to the column-wise form for good. A coefficient
// not stored yet is inserted at once at its row position, so every column
// stays sorted and no change waits for a later flush.
#include <string.h>

#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_util.h"
#include "qp/qobj.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

template <class T>
int regrow(vrnenv* env, T** p, int32_t n) {
  void* q = *p == nullptr ? mem_malloc(env->allocator, sizeof(T) * static_cast<size_t>(n))
                          : mem_realloc(env->allocator, *p, sizeof(T) * static_cast<size_t>(n));
  if (q == nullptr) return 1001;
  *p = static_cast<T*>(q);
  return 0;
}

int64_t col_end(const vrnqmatrix* m, int32_t j) { return m->qmatbeg[j] + m->qmatcnt[j]; }

// Makes the per-column arrays cover ncols columns; the new columns are
// empty and start where the last old column ends. Arrays already grown stay
// grown when a later one fails (1001), which leaves the record consistent.
int cover_columns(vrnenv* env, vrnqmatrix* m, int32_t ncols) {
  if (ncols <= m->qncols) return 0;
  int rc = regrow(env, &m->qdiag, ncols) | regrow(env, &m->qcols, ncols) |
           regrow(env, &m->qcolpos, ncols);
  if (!m->qisdiag) rc |= regrow(env, &m->qmatbeg, ncols) | regrow(env, &m->qmatcnt, ncols);
  if (rc != 0) return 1001;
  const int64_t tail = m->qisdiag || m->qncols == 0 ? 0 : col_end(m, m->qncols - 1);
  for (int32_t j = m->qncols; j < ncols; ++j) {
    m->qdiag[j] = 0.0;
    m->qcolpos[j] = -1;
    if (!m->qisdiag) {
      m->qmatbeg[j] = tail;
      m->qmatcnt[j] = 0;
    }
  }
  m->qncols = ncols;
  return 0;
}

// Diagonal form to column form: each listed column holds its diagonal value.
int to_general(vrnenv* env, vrnqmatrix* m) {
  const int64_t cap = static_cast<int64_t>(m->qncols) + 2;
  vrnallocator* a = env->allocator;
  int64_t* beg = static_cast<int64_t*>(mem_malloc(a, sizeof(int64_t) * static_cast<size_t>(cap)));
  int32_t* cnt = static_cast<int32_t*>(mem_malloc(a, sizeof(int32_t) * static_cast<size_t>(cap)));
  int32_t* ind = static_cast<int32_t*>(mem_malloc(a, sizeof(int32_t) * static_cast<size_t>(cap)));
  double* val = static_cast<double*>(mem_malloc(a, sizeof(double) * static_cast<size_t>(cap)));
  if (beg == nullptr || cnt == nullptr || ind == nullptr || val == nullptr) {
    mem_free_null(a, &beg);
    mem_free_null(a, &cnt);
    mem_free_null(a, &ind);
    mem_free_null(a, &val);
    return 1001;
  }
  int64_t pos = 0;
  for (int32_t j = 0; j < m->qncols; ++j) {
    beg[j] = pos;
    cnt[j] = 0;
    if (m->qcolpos[j] >= 0) {
      ind[pos] = j;
      val[pos] = m->qdiag[j];
      cnt[j] = 1;
      ++pos;
    }
  }
  m->qmatbeg = beg;
  m->qmatcnt = cnt;
  m->qmatind = ind;
  m->qmatval = val;
  m->nzcap = cap;
  m->qisdiag = 0;
  return 0;
}

int64_t slack(const vrnqmatrix* m, int32_t j) {
  const int64_t next = j + 1 < m->qncols ? m->qmatbeg[j + 1] : m->nzcap;
  return next - col_end(m, j);
}

// The capacity the entry arrays grow to when they must hold need entries:
// 1.2 x (need + 200) by default, need plus the growth parameter when set.
int64_t grown_capacity(vrnenv* env, int64_t need) {
  int64_t step = -1;
  param_get_long(env, 4002, &step);
  int64_t cap = need;
  if (step < 0) {
    const double g = 1.2 * static_cast<double>(need + 200);
    cap = g >= 9.2e18 ? INT64_MAX : static_cast<int64_t>(g);
  } else if (need <= INT64_MAX - step) {
    cap = need + step;
  }
  return cap < need ? need : cap;
}

// Lays the columns out again one after another in new arrays, leaving one
// free slot behind columns a and b, so that each can take one more entry.
int repack(vrnenv* env, vrnqmatrix* m, int32_t a, int32_t b) {
  int64_t used = 0;
  for (int32_t j = 0; j < m->qncols; ++j) used += m->qmatcnt[j];
  const int64_t cap = grown_capacity(env, used + 2);
  vrnallocator* al = env->allocator;
  int32_t* ind = static_cast<int32_t*>(mem_malloc(al, sizeof(int32_t) * static_cast<size_t>(cap)));
  double* val = static_cast<double*>(mem_malloc(al, sizeof(double) * static_cast<size_t>(cap)));
  if (ind == nullptr || val == nullptr) {
    mem_free_null(al, &ind);
    mem_free_null(al, &val);
    return 1001;
  }
  int64_t pos = 0;
  for (int32_t j = 0; j < m->qncols; ++j) {
    const int64_t b0 = m->qmatbeg[j];
    const size_t n = static_cast<size_t>(m->qmatcnt[j]);
    if (n > 0) {
      memcpy(ind + pos, m->qmatind + b0, n * sizeof(int32_t));
      memcpy(val + pos, m->qmatval + b0, n * sizeof(double));
    }
    m->qmatbeg[j] = pos;
    pos += static_cast<int64_t>(n) + (j == a || j == b ? 1 : 0);
  }
  mem_free_null(al, &m->qmatind);
  mem_free_null(al, &m->qmatval);
  m->qmatind = ind;
  m->qmatval = val;
  m->nzcap = cap;
  return 0;
}

// Inserts (row, value) into column col, which has room and no such row.
void insert_entry(vrnqmatrix* m, int32_t col, int32_t row, double value) {
  int64_t p = col_end(m, col);
  while (p > m->qmatbeg[col] && m->qmatind[p - 1] > row) {
    m->qmatind[p] = m->qmatind[p - 1];
    m->qmatval[p] = m->qmatval[p - 1];
    --p;
  }
  m->qmatind[p] = row;
  m->qmatval[p] = value;
  if (m->qmatcnt[col]++ == 0) qp_qcols_insert(m, col);
  ++m->qnnz;
}

// Sets or removes the stored entry at position p of column col.
void set_entry(vrnqmatrix* m, int32_t col, int64_t p, double value) {
  if (value != 0.0) {
    m->qmatval[p] = value;
    return;
  }
  qp_col_remove_entry(m, col, p);
  --m->qnnz;
  if (m->qmatcnt[col] == 0) qp_qcols_remove(m, col);
}

void change_diagonal_form(vrnqmatrix* m, int32_t j, double value) {
  const bool was = m->qdiag[j] != 0.0;
  m->qdiag[j] = value;
  if (!was && value != 0.0) {
    qp_qcols_insert(m, j);
    ++m->qnnz;
  } else if (was && value == 0.0) {
    qp_qcols_remove(m, j);
    --m->qnnz;
  }
}

int change_general_form(vrnenv* env, vrnqmatrix* m, int32_t i, int32_t j, double value) {
  const int64_t p = qp_find_entry(m, i, j);
  if (p >= 0) {
    const bool was = m->qmatval[p] != 0.0;
    set_entry(m, i, p, value);
    if (i == j) {
      m->qdiag[j] = value;
      return 0;
    }
    const int64_t q = qp_find_entry(m, j, i);
    if (q >= 0) set_entry(m, j, q, value);
    if (was && value == 0.0) m->qoffnnz -= 2;
    if (!was && value != 0.0) m->qoffnnz += 2;
    return 0;
  }
  if (value == 0.0) return 0;
  if (slack(m, i) < 1 || (i != j && slack(m, j) < 1)) {
    if (int rc = repack(env, m, i, j)) return rc;
  }
  insert_entry(m, i, j, value);
  if (i == j) {
    m->qdiag[j] = value;
  } else {
    insert_entry(m, j, i, value);
    m->qoffnnz += 2;
  }
  return 0;
}

}  // namespace

int qp_chg_coef(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, double value) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const int32_t n = lp->data->cols;
  if (i < 0 || j < 0 || i >= n || j >= n) return 1200;
  if (lp->quad == nullptr) {
    const int rc = qp_create_empty_q(env, lp);
    lp_set_probtype(lp);
    if (rc != 0) return rc;
  }
  vrnqmatrix* m = lp->quad->qmat;
  if (m->qisdiag && i != j && value == 0.0) return 0;
  const int32_t reach = (i > j ? i : j) + 1;
  if (int rc = cover_columns(env, m, reach)) return rc;
  int rc = 0;
  if (m->qisdiag && i == j) {
    change_diagonal_form(m, j, value);
  } else {
    if (m->qisdiag) rc = to_general(env, m);
    if (rc == 0) rc = change_general_form(env, m, i, j, value);
  }
  if (rc == 0) lp_invalidate(env, lp, 28);
  return rc;
}
