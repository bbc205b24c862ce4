// QMATRIX and QCMATRIX: the quadratic objective and the quadratic parts of
// the quadratic constraints, each as a full symmetric matrix, one entry per
// line (column, other column, value).
//
// The objective's Q is the matrix of 1/2 x'Qx and is stored with both
// triangles, so it is written entry by entry as stored. A constraint holds
// its terms q x_a x_b once (a >= b); the reader takes QCMATRIX as a
// symmetric matrix whose mirrored entries add up, so a product term is
// split into q/2 at (a, b) and q/2 at (b, a) and a square term stays whole.
#include <algorithm>

#include "formats/mpswrite_parts.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "qp/qcset.h"
#include "qp/qobj.h"

namespace {

// Work arrays of the column-wise form of one constraint, sized once for
// the largest constraint and reused.
struct QuadColumns {
  int32_t* count;    // per column: entries of the constraint at hand, 0 between constraints
  int64_t* next;     // per column: where its next entry goes
  int32_t* touched;  // columns with entries, ascending once sorted
  int32_t* other;    // entry: the other column
  double* value;     // entry: its value
};

// The entries of constraint q grouped by column, columns ascending and
// within a column in the order of the terms; *ntouched columns listed.
void quad_columnwise(const vrnqconstr& q, QuadColumns* c, int32_t* ntouched) {
  int32_t n = 0;
  auto count = [&](int32_t col) {
    if (c->count[col]++ == 0) c->touched[n++] = col;
  };
  for (int32_t t = 0; t < q.quadnz; ++t) {
    count(q.quadrow[t]);
    if (q.quadcol[t] != q.quadrow[t]) count(q.quadcol[t]);
  }
  std::sort(c->touched, c->touched + n);
  int64_t at = 0;
  for (int32_t k = 0; k < n; ++k) {
    c->next[c->touched[k]] = at;
    at += c->count[c->touched[k]];
  }
  for (int32_t t = 0; t < q.quadnz; ++t) {
    const int32_t a = q.quadrow[t], b = q.quadcol[t];
    if (a == b) {
      c->other[c->next[a]] = a;
      c->value[c->next[a]++] = q.quadval[t];
      continue;
    }
    const double half = q.quadval[t] / 2;
    c->other[c->next[a]] = b;
    c->value[c->next[a]++] = half;
    c->other[c->next[b]] = a;
    c->value[c->next[b]++] = half;
  }
  *ntouched = n;
}

}  // namespace

void mpswrite_qmatrix(mpswriter* w, const vrnlp* lp, char* const* colnames) {
  const vrnqmatrix* m = lp->quad != nullptr ? lp->quad->qmat : nullptr;
  if (m == nullptr || m->nqcols == 0) return;
  mpswriter_printf(w, "QMATRIX\n");
  for (int32_t k = 0; k < m->nqcols && w->status == 0; ++k) {
    const int32_t j = m->qcols[k];
    if (m->qisdiag) {
      mpswriter_line(w, colnames[j], colnames[j], m->qdiag[j]);
      continue;
    }
    for (int64_t p = m->qmatbeg[j]; p < m->qmatbeg[j] + m->qmatcnt[j]; ++p) {
      mpswriter_line(w, colnames[j], colnames[m->qmatind[p]], m->qmatval[p]);
    }
  }
}

void mpswrite_qcmatrix(mpswriter* w, const vrnlp* lp, char* const* qcnames,
                       char* const* colnames, mpsblocks* own) {
  const vrnqconstrset* set = lp->qconstrs;
  if (set == nullptr || set->count == 0 || w->status != 0) return;
  int64_t most = 0;
  for (int32_t r = 0; r < set->count; ++r) most = std::max<int64_t>(most, set->items[r].quadnz);
  const int32_t cols = lp->data->cols;
  QuadColumns c{own->take<int32_t>(cols), own->take<int64_t>(cols), own->take<int32_t>(2 * most),
                own->take<int32_t>(2 * most), own->take<double>(2 * most)};
  if (c.count == nullptr || c.next == nullptr || c.touched == nullptr || c.other == nullptr ||
      c.value == nullptr) {
    w->status = 1001;
    return;
  }
  for (int32_t r = 0; r < set->count && w->status == 0; ++r) {
    mpswriter_printf(w, "QCMATRIX   %.255s\n", qcnames[r]);
    int32_t n = 0;
    quad_columnwise(set->items[r], &c, &n);
    for (int32_t k = 0; k < n; ++k) {
      const int32_t j = c.touched[k];
      const int64_t first = c.next[j] - c.count[j];
      for (int64_t p = first; p < c.next[j]; ++p) mpswriter_line(w, colnames[j], colnames[c.other[p]], c.value[p]);
      c.count[j] = 0;
    }
  }
}
