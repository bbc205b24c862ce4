// The rows of quadratic constraints, indicator constraints, user cuts and
// lazy constraints turned column-wise for COLUMNS, with their senses and
// right-hand sides for ROWS and RHS. The stores keep these rows row by row;
// the file lists every column once with all its entries.
#include <initializer_list>

#include "formats/mpswrite_parts.h"
#include "mip/cutsets.h"
#include "model/gc_store.h"
#include "problem/lp.h"
#include "qp/qcset.h"

namespace {

struct RowView {
  int64_t nz;
  const int32_t* ind;
  const double* val;
};

// Counting sort by column over the rows in ascending order, so every
// column's rows come ascending; a row met twice in one column is merged
// into its first entry. row(r) gives row r; sense(r) and rhs(r) its sense
// and right-hand side.
template <class Row, class Sense, class Rhs>
int transpose(int32_t count, int32_t cols, mpsblocks* own, Row row, Sense sense, Rhs rhs,
              mpsrowclass* out) {
  int64_t total = 0;
  for (int32_t r = 0; r < count; ++r) total += row(r).nz;
  int64_t* beg = own->take<int64_t>(static_cast<int64_t>(cols) + 1);
  int64_t* fill = own->take<int64_t>(cols);
  int32_t* crow = own->take<int32_t>(total);
  double* cval = own->take<double>(total);
  char* s = own->take<char>(count);
  double* b = own->take<double>(count);
  if (beg == nullptr || fill == nullptr || crow == nullptr || cval == nullptr || s == nullptr ||
      b == nullptr) {
    return 1001;
  }
  for (int32_t r = 0; r < count; ++r) {
    const RowView v = row(r);
    for (int64_t k = 0; k < v.nz; ++k) {
      if (v.ind[k] >= 0 && v.ind[k] < cols) ++beg[v.ind[k] + 1];
    }
    s[r] = sense(r);
    b[r] = rhs(r);
  }
  for (int32_t j = 0; j < cols; ++j) {
    beg[j + 1] += beg[j];
    fill[j] = beg[j];
  }
  for (int32_t r = 0; r < count; ++r) {
    const RowView v = row(r);
    for (int64_t k = 0; k < v.nz; ++k) {
      const int32_t j = v.ind[k];
      if (j < 0 || j >= cols) continue;
      if (fill[j] > beg[j] && crow[fill[j] - 1] == r) {
        cval[fill[j] - 1] += v.val[k];
        continue;
      }
      crow[fill[j]] = r;
      cval[fill[j]++] = v.val[k];
    }
  }
  // Close the gaps merging left behind.
  int64_t w = 0;
  for (int32_t j = 0; j < cols; ++j) {
    const int64_t first = beg[j];
    beg[j] = w;
    for (int64_t p = first; p < fill[j]; ++p, ++w) {
      crow[w] = crow[p];
      cval[w] = cval[p];
    }
  }
  beg[cols] = w;
  *out = mpsrowclass{};
  out->count = count;
  out->sense = s;
  out->rhs = b;
  out->cbeg = beg;
  out->crow = crow;
  out->cval = cval;
  return 0;
}

int gather_rowset(const vrnrowset* set, int32_t cols, mpsblocks* own, mpsrowclass* out) {
  if (set == nullptr || set->count == 0) return 0;
  return transpose(
      set->count, cols, own,
      [set](int32_t r) {
        return RowView{set->beg[r + 1] - set->beg[r], set->ind + set->beg[r],
                       set->val + set->beg[r]};
      },
      [set](int32_t r) { return set->sense[r]; }, [set](int32_t r) { return set->rhs[r]; }, out);
}

}  // namespace

int mpsparts_gather_rows(const vrnlp* lp, int32_t cols, mpsblocks* own, mpsrowclass* out) {
  for (int k = 0; k < kMpsRowKinds; ++k) out[k] = mpsrowclass{};
  const vrnqconstrset* qcs = lp->qconstrs;
  if (qcs != nullptr && qcs->count > 0) {
    const vrnqconstr* q = qcs->items;
    if (int rc = transpose(
            qcs->count, cols, own,
            [q](int32_t r) { return RowView{q[r].linnz, q[r].linind, q[r].linval}; },
            [q](int32_t r) { return q[r].sense; }, [q](int32_t r) { return q[r].rhs; },
            &out[kMpsQuadRows])) {
      return rc;
    }
  }
  const int32_t nind = gc_num_of_kind(lp, kGcIndicator);
  if (nind > 0) {
    auto ind = [lp](int32_t r) {
      return static_cast<const vrnindconstr*>(gc_object(lp, kGcIndicator, r));
    };
    if (int rc = transpose(
            nind, cols, own, [&](int32_t r) { return RowView{ind(r)->nz, ind(r)->ind, ind(r)->val}; },
            [&](int32_t r) { return ind(r)->sense; }, [&](int32_t r) { return ind(r)->rhs; },
            &out[kMpsIndicatorRows])) {
      return rc;
    }
  }
  if (int rc = gather_rowset(lp->data->usercuts, cols, own, &out[kMpsCutRows])) return rc;
  return gather_rowset(lp->data->lazycons, cols, own, &out[kMpsLazyRows]);
}

namespace {

// The senses a row of ROWS, USERCUTS or LAZYCONS can carry back.
}  // namespace

