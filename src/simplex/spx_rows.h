// The row a range, slack or artificial column stands for: its one entry's
// row in the working matrix.
#pragma once

#include "simplex/simplex.h"

inline int32_t spx_logical_row(const vrnlp* lp, int32_t j) {
  vrnworkcol col;
  lp_get_work_column(lp, j, &col);
  return col.rows[0];
}
