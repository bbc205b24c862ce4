// Upkeep of the quadratic constraints when columns leave the problem: terms
// on a deleted column go, the others take the new column numbers. The map is
// increasing over the kept columns, so the normal form of every constraint
// is preserved and nothing needs sorting again.
#include "problem/lp.h"
#include "qp/qcset.h"

namespace {

template <class Map>
void renumber(vrnqconstrset* set, Map new_index) {
  if (set == nullptr) return;
  for (int32_t i = 0; i < set->count; ++i) {
    vrnqconstr& q = set->items[i];
    int32_t n = 0;
    for (int32_t k = 0; k < q.linnz; ++k) {
      const int32_t j = new_index(q.linind[k]);
      if (j < 0) continue;
      q.linind[n] = j;
      q.linval[n++] = q.linval[k];
    }
    q.linnz = n;
    n = 0;
    for (int32_t k = 0; k < q.quadnz; ++k) {
      const int32_t r = new_index(q.quadrow[k]);
      const int32_t c = new_index(q.quadcol[k]);
      if (r < 0 || c < 0) continue;
      q.quadrow[n] = r;
      q.quadcol[n] = c;
      q.quadval[n++] = q.quadval[k];
    }
    q.quadnz = n;
  }
}

}  // namespace

void qcp_columns_range_deleted(vrnlp* lp, int32_t first, int32_t last) {
  const int32_t k = last - first + 1;
  renumber(lp->qconstrs, [&](int32_t j) { return j < first ? j : (j <= last ? -1 : j - k); });
}

void qcp_columns_deleted(vrnlp* lp, const int32_t* map) {
  // Indices outside the problem's columns name nothing and go.
  const int32_t cols = lp->data->cols;
  renumber(lp->qconstrs, [&](int32_t j) { return j >= 0 && j < cols ? map[j] : -1; });
}
