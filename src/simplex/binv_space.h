// The user's view of a basis position. The factor works on the scaled
// working matrix; with row factors r and column factors c the user's basis
// inverse is B^-1 = D B'^-1 R^-1, where D holds per position 1/c_v for a
// structural or range column v and r_i for a logical column of row i. The
// helpers below give D, the row a basic variable stands for, and the
// variable's interface number (column j, or -i-1 for row i).
#pragma once

#include <stdint.h>

#include "problem/lp.h"

// Row of a range or logical (slack, artificial) working column; -1 for a
// structural column.
inline int32_t binv_var_row(const vrnlpdata* d, int32_t v) {
  if (v < d->cols) return -1;
  if (v < d->icols) return d->matind[d->matbeg[v]];
  return d->slack_row[v - d->icols];
}

inline int32_t binv_interface_index(const vrnlpdata* d, int32_t v) {
  return v < d->cols ? v : -binv_var_row(d, v) - 1;
}

// D of the variable basic at a position (1 when the problem is not scaled).
inline double binv_position_scale(const vrnlp* lp, int32_t v) {
  if (!lp_is_scaled(lp)) return 1.0;
  const vrnlpdata* d = lp->data;
  return v < d->icols ? 1.0 / d->colscale_act[v] : d->rowscale_act[binv_var_row(d, v)];
}

// 1/r_i (1 when not scaled): what a user row's unit vector becomes.
inline double binv_row_unit(const vrnlp* lp, int32_t i) {
  return lp_is_scaled(lp) ? 1.0 / lp->data->rowscale_act[i] : 1.0;
}
