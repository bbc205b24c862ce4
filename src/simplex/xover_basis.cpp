// Basic-variable states that crossover and the starting-basis construction
// share: the phase-1 box of one basic variable and the singleton rows of the
// basis columns.
#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "simplex/xover.h"

void spx_set_basic_phase1_state(vrnlp* lp, int32_t p, const double* lower, const double* upper) {
  const vrnlpdata* d = lp->data;
  vrnspxsoln* s = lp->sol;
  const int32_t j = s->head[p];
  const double x = s->xb[p];
  double lo = -kLpInfBound;
  double up = kLpInfBound;
  double cost = 0.0;
  if (j < d->icols) {
    if (lower[j] > -kLpInfBound && x < lower[j]) {
      cost = -1.0;
      up = lower[j];
    } else if (upper[j] < kLpInfBound && x > upper[j]) {
      cost = 1.0;
      lo = upper[j];
    } else {
      lo = lower[j];
      up = upper[j];
    }
  } else if (j < d->slack_end) {
    // A slack is nonnegative in working terms.
    if (x < 0.0) {
      cost = -1.0;
      up = 0.0;
    } else {
      lo = 0.0;
    }
  } else if (x > 0.0) {
    cost = 1.0;
    lo = 0.0;
  } else if (x < 0.0) {
    // An artificial below its fixing value is boxed like a slack below 0.
    cost = -1.0;
    up = 0.0;
  } else {
    lo = up = 0.0;
  }
  s->p1cost[p] = cost;
  s->lbb[p] = lo;
  s->ubb[p] = up;
}

void spx_basis_singleton_rows(vrnlp* lp, int32_t* row_of_pos, double* coefficient, int32_t* count,
                              detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  const int32_t* head = lp->sol->head;
  uint64_t units = 3 * static_cast<uint64_t>(m > 0 ? m : 0);
  for (int32_t p = 0; p < m; ++p) {
    row_of_pos[p] = -1;
    coefficient[p] = 0.0;
    count[p] = 0;
  }
  vrnworkcol col;
  for (int32_t p = 0; p < m; ++p) {
    lp_get_work_column(lp, head[p], &col);
    for (int32_t e = 0; e < col.count; ++e) ++count[col.rows[e]];
    if (head[p] < d->icols) units += 2 * static_cast<uint64_t>(col.count);
  }
  for (int32_t p = 0; p < m; ++p) {
    units += 3;
    lp_get_work_column(lp, head[p], &col);
    for (int32_t e = 0; e < col.count; ++e) {
      units += 3;
      const int32_t i = col.rows[e];
      if (count[i] != 1) continue;
      row_of_pos[p] = i;
      coefficient[i] = col.values[e];
      break;
    }
  }
  ticks_charge(ticks, units);
}
