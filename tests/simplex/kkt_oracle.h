// The optimality conditions of a basic solution, judged by the dense
// oracle: from the problem's header and statuses alone it solves x_B and
// the duals of the working problem [A | range | logicals | artificials]
// (minimisation form) and measures the largest bound violation of any
// variable, the largest sign violation of a nonbasic reduced cost, the
// objective c'x in the user's sense and how far the solver's x_B is from
// its own.
#pragma once

#include <math.h>

#include <algorithm>
#include <vector>

#include "dense_oracle.h"
#include "problem/lp.h"

namespace oracle {

struct Kkt {
  bool singular = true;
  long double primal_violation = 0.0L;
  long double dual_violation = 0.0L;
  long double objective = 0.0L;  // user's sense
  long double xb_error = 0.0L;   // largest |x_B(solver) - x_B(oracle)|, relative to 1 + |x|
};

inline Kkt kkt_of(const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  std::vector<int> artificial_rows;
  for (int j = d->slack_end; j < d->nvars; ++j) artificial_rows.push_back(d->slack_row[j - d->icols]);
  const Working w = working_of(lp, artificial_rows);
  const int n = static_cast<int>(w.col.size());
  Vec value(n, 0.0L), cost(n, 0.0L);
  for (int j = 0; j < n; ++j) {
    cost[j] = d->objsen * w.cost[j];
    const int st = s->stat[j];
    if (st == 0) value[j] = w.lower[j] > -1e20L ? w.lower[j] : 0.0L;
    if (st == 2) value[j] = w.upper[j] < 1e20L ? w.upper[j] : 0.0L;
    if (st == 3) {
      const int32_t slot = mapvec_find(&s->psb, j);
      value[j] = slot >= 0 ? s->psb.values[slot] : 0.0L;
    }
  }
  const std::vector<int> head(s->head, s->head + w.m);
  const BasisValues b = basis_values(w, head, value, cost);
  Kkt k;
  if (b.singular) return k;
  k.singular = false;
  for (int p = 0; p < w.m; ++p) {
    value[head[p]] = b.xb[p];
    k.xb_error = std::max(k.xb_error, fabsl(s->xb[p] - b.xb[p]) / (1.0L + fabsl(b.xb[p])));
  }
  for (int j = 0; j < n; ++j) {
    const long double x = value[j];
    k.primal_violation = std::max({k.primal_violation, w.lower[j] - x, x - w.upper[j]});
    k.objective += w.cost[j] * x;
    const int st = s->stat[j];
    if (st == 1 || w.lower[j] == w.upper[j]) continue;
    const long double dj = b.d[j];
    const bool at_lower = st == 0 && w.lower[j] > -1e20L;
    const bool at_upper = st == 2 && w.upper[j] < 1e20L;
    const long double wrong = at_lower ? -dj : at_upper ? dj : fabsl(dj);
    k.dual_violation = std::max(k.dual_violation, wrong);
  }
  return k;
}

}  // namespace oracle
