// Rows of the basis inverse for the simplex loops, cheaper than a plain
// BTRAN: the pivot row through the kept row spike (which the update needs
// next), counted or not, and the row of the last pivot added into a dense
// vector, built from the newest update record when there is one.
#pragma once

#include "factor/factor_btran_impl.h"
#include "factor/factor_engine.h"
#include "factor/factor_eta_impl.h"

namespace varno {

template <class C>
void FactorEngine<C>::btran_pivot_row(Rec* f, vrnsvec* out, int32_t r, detclock* clock,
                                      int64_t* counted) {
  compute_row_spike(f, r, clock, counted);
  const FactorSpike<V>& sp = f->row_spike;
  for (int32_t t = 0; t < sp.length; ++t) f->work_pos[sp.ind[t]] = sp.val[t];
  ltsolve_sparse(f, out, sp.length, sp.ind, clock, counted);
  ticks_charge(clock, 3 * static_cast<uint64_t>(sp.length));
}

// y += x * (row r of the basis inverse), y by row. After an update the row
// belongs to its position: the newest record, scaled, through the other
// records and L transposed. Right after a factorisation it is the BTRAN of
// (r, x). The update file's record count is left as it was found.
template <class C>
void FactorEngine<C>::add_inverse_row(Rec* f, double* y, int32_t r, detclock* clock, double x) {
  V* wp = f->work_pos;
  if (f->updates > 0) {
    FactorSpike<V> last{};
    eta_last_view(&f->eta, &last);
    for (int32_t t = 0; t < last.length; ++t) wp[last.ind[t]] = last.val[t] * x;
    eta_hide_last(&f->eta);
    ltsolve_add(f, y, last.length, last.ind, clock);
    eta_restore_last(&f->eta);
    ticks_charge(clock, static_cast<uint64_t>(last.length));
    return;
  }
  // The positions of U transposed go to the row marks, which are cleared again.
  int32_t* list = f->row_marks;
  int32_t idx = r;
  double val = x;
  const vrnsvec in{1, &idx, &val};
  const int32_t k = utsolve_sparse(f, &in, list, clock);
  ltsolve_add(f, y, k, list, clock);
  for (int32_t t = 0; t < k; ++t) list[t] = 0;
  ticks_charge(clock, 3 * static_cast<uint64_t>(k));
}

}  // namespace varno
