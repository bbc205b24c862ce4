// The candidate-list factorisation's entry over the second procedure's own
// elimination core (factor_lu2_driver_impl.h), and the slack look-up that
// its completion with unit columns shares.
#pragma once

#include <math.h>
#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_cand.h"
#include "factor/factor_colist_impl.h"
#include "factor/factor_lu2.h"
#include "factor/factor_lu2_driver_impl.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/sort.h"
#include "simplex/pivot_row.h"
#include "simplex/simplex.h"
#include "simplex/spx_records.h"

namespace varno {

namespace factor_detail {

// unit[r] == -1 (an open row) receives the row's first one-entry slack: one
// stored as a matrix column first, in column order, then one stored by its
// row; rows without one keep -1, other entries are left alone.
inline void unit_columns(const vrnlpdata* d, int32_t* unit) {
  for (int32_t j = d->cols; j < d->icols; ++j) {
    if (d->matcnt[j] != 1) continue;
    const int32_t r = d->matind[d->matbeg[j]];
    if (unit[r] == -1) unit[r] = j;
  }
  for (int32_t j = d->icols; j < d->slack_end; ++j) {
    const int32_t r = d->slack_row[j - d->icols];
    if (unit[r] == -1) unit[r] = j;
  }
}

}  // namespace factor_detail

template <class C>
int CandEngine<C>::candidates(vrnenv* env, vrnlp* lp, const CandArgs* a) {
  return lu2_detail::factor_candidates<C>(env, lp, a, nullptr, nullptr, 0);
}

}  // namespace varno
