// Upkeep of the quadratic objective when columns leave the problem: deleted
// columns and the entries in their rows go, the other columns and row
// indices take their new numbers. Every column keeps its start, so the row
// order within columns and the symmetry are preserved; freed positions
// become slack. Nothing is allocated, so nothing can fail.
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "qp/qobj.h"

namespace {

// Rebuilds qcols, qcolpos, qdiag, qnnz and qoffnnz from the stored entries
// without changing the form.
void recount(vrnqmatrix* m) {
  m->nqcols = 0;
  m->qnnz = 0;
  m->qoffnnz = 0;
  for (int32_t j = 0; j < m->qncols; ++j) {
    m->qcolpos[j] = -1;
    bool listed;
    if (m->qisdiag) {
      listed = !(m->qdiag[j] == 0.0);
      m->qnnz += listed ? 1 : 0;
    } else {
      m->qdiag[j] = 0.0;
      listed = m->qmatcnt[j] > 0;
      m->qnnz += m->qmatcnt[j];
      for (int64_t p = m->qmatbeg[j]; p < m->qmatbeg[j] + m->qmatcnt[j]; ++p) {
        if (m->qmatind[p] == j) {
          m->qdiag[j] = m->qmatval[p];
        } else if (!(m->qmatval[p] == 0.0)) {
          ++m->qoffnnz;
        }
      }
    }
    if (listed) {
      m->qcolpos[j] = m->nqcols;
      m->qcols[m->nqcols++] = j;
    }
  }
}

// new_index(j) is the new number of column j (increasing over the kept
// columns) or -1 for a deleted one; it is asked only for j < qncols.
template <class Map>
void renumber(vrnqmatrix* m, Map new_index) {
  int32_t kept = 0;
  for (int32_t j = 0; j < m->qncols; ++j) {
    const int32_t t = new_index(j);
    if (t < 0) continue;
    if (!m->qisdiag) {
      const int64_t b = m->qmatbeg[j];
      int32_t n = 0;
      for (int64_t p = b; p < b + m->qmatcnt[j]; ++p) {
        const int32_t r = m->qmatind[p];
        const int32_t nr = r >= 0 && r < m->qncols ? new_index(r) : -1;
        if (nr < 0) continue;
        m->qmatind[b + n] = nr;
        m->qmatval[b + n] = m->qmatval[p];
        ++n;
      }
      m->qmatbeg[t] = b;
      m->qmatcnt[t] = n;
    }
    m->qdiag[t] = m->qdiag[j];
    ++kept;
  }
  m->qncols = kept;
  recount(m);
}

vrnqmatrix* matrix_of(vrnlp* lp) { return lp->quad != nullptr ? lp->quad->qmat : nullptr; }

}  // namespace

void qp_del_col_range(vrnlp* lp, int32_t first, int32_t last) {
  vrnqmatrix* m = matrix_of(lp);
  if (m == nullptr || first >= m->qncols || last < first) return;
  const int32_t k = last - first + 1;
  renumber(m, [&](int32_t j) { return j < first ? j : (j <= last ? -1 : j - k); });
}

void qp_del_cols_set(vrnlp* lp, const int32_t* map) {
  vrnqmatrix* m = matrix_of(lp);
  if (m == nullptr) return;
  // Only the problem's columns have a map entry.
  const int32_t cols = lp->data->cols;
  renumber(m, [&](int32_t j) { return j < cols ? map[j] : -1; });
}
