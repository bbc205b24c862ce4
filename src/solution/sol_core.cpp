// The one place where a stored simplex or barrier outcome becomes the values
// the interface hands out. The record holds internal values: scaled while
// the problem is scaled (with row factor r_i and column factor s_j a user
// value is x = x^/s, dj = d^ s, pi = pi^/r, slack = s^ r) and in
// minimisation form; duals carry the objective sense unless the basic
// solution is a phase-1 one. A record of a basic kind may keep only the
// basis: x and the slacks are then rebuilt from the statuses, the header,
// the basic values and the superbasic list.
#include "params/params.h"
#include "problem/lp_parts.h"
#include "runtime/env.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "solution/solution.h"

namespace {

struct RangeSolCore {
  int32_t begin;
  int32_t end;  // inclusive; below begin: empty
  bool holds(int32_t k) const { return k >= begin && k <= end; }
  uint64_t size() const { return end >= begin ? static_cast<uint64_t>(end - begin + 1) : 0; }
};

bool basis_kept(const vrnspxsoln* s) {
  return s->stat != nullptr && s->head != nullptr && s->xb != nullptr;
}

int columns_x(const vrnlp* lp, double* x, RangeSolCore c, uint64_t* units) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const double* scale = lp_is_scaled(lp) ? d->colscale_act : nullptr;
  if (s->x != nullptr) {
    for (int32_t j = c.begin; j <= c.end; ++j) {
      x[j - c.begin] = scale != nullptr ? s->x[j] / scale[j] : s->x[j];
    }
    *units += (scale != nullptr ? 3 : 2) * c.size();
    return 0;
  }
  if (!basis_kept(s)) return 1004;
  for (int32_t j = c.begin; j <= c.end; ++j) {
    const int32_t st = s->stat[j];
    x[j - c.begin] = st == 0 ? d->lb[j] : st == 2 ? d->ub[j] : 0.0;
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    if (c.holds(s->head[i])) x[s->head[i] - c.begin] = s->xb[i];
  }
  for (int32_t k = 0; k < s->psb.length; ++k) {
    if (c.holds(s->psb.indices[k])) x[s->psb.indices[k] - c.begin] = s->psb.values[k];
  }
  if (scale != nullptr) {
    for (int32_t j = c.begin; j <= c.end; ++j) x[j - c.begin] /= scale[j];
  }
  *units += (scale != nullptr ? 5 : 3) * c.size() + 2 * static_cast<uint64_t>(d->rows) +
            static_cast<uint64_t>(s->psb.length);
  return 0;
}

// Whether the duals are first refreshed through the factor: internal
// parameter 1017 at 3, or at 2 unless the objective limit stopped the run.
bool refresh_duals(vrnenv* env, const vrnlp* lp) {
  const int32_t level = env != nullptr ? env->params->p1017 : 0;
  const bool asked = level == 3 || (level == 2 && lp->status != 12);
  return asked && lp_has_factor(lp) && lp->sol->head != nullptr && lp->sol->cb != nullptr;
}

int row_duals(vrnenv* env, vrnlp* lp, double* pi, RangeSolCore r, double sense, uint64_t* units) {
  const vrnspxsoln* s = lp->sol;
  if (s->pi == nullptr) return 1004;
  if (refresh_duals(env, lp)) {
    if (int rc = spx_refresh_duals_after_updates(lp)) return rc;
  }
  const double* scale = lp_is_scaled(lp) ? lp->data->rowscale_act : nullptr;
  for (int32_t i = r.begin; i <= r.end; ++i) {
    pi[i - r.begin] = scale != nullptr ? sense * s->pi[i] / scale[i] : sense * s->pi[i];
  }
  *units += (scale != nullptr ? 3 : 2) * r.size();
  return 0;
}

// The row of working column j (a range or logical column), and whether its
// value must be negated to be the row's slack (the logical of a 'G' row).
int32_t row_of(const vrnlpdata* d, int32_t j, bool* negate) {
  if (j < d->icols) {
    *negate = false;
    return d->matind[d->matbeg[j]];
  }
  const int32_t row = d->slack_row[j - d->icols];
  *negate = d->sense[row] == 'G';
  return row;
}

int slacks_rebuilt(const vrnlp* lp, double* slack, RangeSolCore r, uint64_t* units) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  if (!basis_kept(s)) return 1004;
  const double* cscale = lp_is_scaled(lp) ? d->colscale_act : nullptr;
  for (int32_t i = r.begin; i <= r.end; ++i) slack[i - r.begin] = 0.0;
  // A range column's value is unscaled by its own factor here; a logical's
  // by its row's factor at the end.
  auto put = [&](int32_t j, double value) {
    if (j < d->cols) return;
    bool negate = false;
    const int32_t row = row_of(d, j, &negate);
    if (!r.holds(row)) return;
    if (j < d->icols) {
      slack[row - r.begin] = cscale != nullptr ? value / cscale[j] : value;
    } else {
      slack[row - r.begin] = negate ? -value : value;
    }
  };
  for (int32_t j = d->cols; j < d->icols; ++j) {
    if (s->stat[j] == 0) put(j, d->lb[j]);
    if (s->stat[j] == 2) put(j, d->ub[j]);
  }
  for (int32_t i = 0; i < d->rows; ++i) put(s->head[i], s->xb[i]);
  for (int32_t k = 0; k < s->psb.length; ++k) put(s->psb.indices[k], s->psb.values[k]);
  *units += r.size() + 4 * static_cast<uint64_t>(d->icols - d->cols) +
            2 * static_cast<uint64_t>(d->rows) + 4 * static_cast<uint64_t>(s->psb.length);
  if (lp_is_scaled(lp)) {
    for (int32_t i = r.begin; i <= r.end; ++i) {
      if (d->sense[i] != 'R') slack[i - r.begin] *= d->rowscale_act[i];
    }
    *units += 2 * r.size();
  }
  return 0;
}

int row_slacks(const vrnlp* lp, double* slack, RangeSolCore r, uint64_t* units) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  if (s->slack == nullptr) return slacks_rebuilt(lp, slack, r, units);
  for (int32_t i = r.begin; i <= r.end; ++i) {
    slack[i - r.begin] = d->sense[i] == 'G' ? -s->slack[i] : s->slack[i];
  }
  *units += 2 * r.size();
  if (d->icols > d->cols) {
    if (s->x == nullptr) return 1004;
    for (int32_t j = d->cols; j < d->icols; ++j) {
      const int32_t row = d->matind[d->matbeg[j]];
      if (r.holds(row)) slack[row - r.begin] = s->x[j];
    }
    *units += 3 * static_cast<uint64_t>(d->icols - d->cols);
  }
  if (lp_is_scaled(lp)) {
    for (int32_t i = r.begin; i <= r.end; ++i) slack[i - r.begin] *= d->rowscale_act[i];
    *units += 2 * r.size();
  }
  return 0;
}

int reduced_costs(const vrnlp* lp, double* dj, RangeSolCore c, double sense, uint64_t* units) {
  const vrnspxsoln* s = lp->sol;
  if (s->dj == nullptr) return 1004;
  const double* scale = lp_is_scaled(lp) ? lp->data->colscale_act : nullptr;
  for (int32_t j = c.begin; j <= c.end; ++j) {
    dj[j - c.begin] = scale != nullptr ? sense * scale[j] * s->dj[j] : sense * s->dj[j];
  }
  *units += (scale != nullptr ? 3 : 2) * c.size();
  if (s->stat != nullptr) {
    for (int32_t j = c.begin; j <= c.end; ++j) {
      if (s->stat[j] == 1) dj[j - c.begin] = 0.0;
      if (s->stat[j] == 2) dj[j - c.begin] = -dj[j - c.begin];
    }
    *units += c.size();
  }
  return 0;
}

}  // namespace

int sol_get_core(vrnenv* env, vrnlp* lp, int* lpstat, double* objval, double* x, double* pi,
                 double* slack, double* dj, int32_t rbegin, int32_t rend, int32_t cbegin,
                 int32_t cend) {
  detclock* ticks = lp_ticks(env);
  if (lpstat != nullptr) *lpstat = lp->status;
  if (lp_is_mip(lp)) return sol_from_incumbent(lp);
  const vrnspxsoln* s = lp->sol;
  if (objval != nullptr) *objval = s->objective;
  const RangeSolCore rows{rbegin, rend};
  const RangeSolCore cols{cbegin, cend};
  const double sense = lp_sol_is_phase1(lp) ? 1.0 : lp->data->objsen;
  uint64_t units = 0;
  int rc = 0;
  if (x != nullptr) rc = columns_x(lp, x, cols, &units);
  if (rc == 0 && pi != nullptr) rc = row_duals(env, lp, pi, rows, sense, &units);
  if (rc == 0 && slack != nullptr) rc = row_slacks(lp, slack, rows, &units);
  if (rc == 0 && dj != nullptr) rc = reduced_costs(lp, dj, cols, sense, &units);
  ticks_charge(ticks, units);
  return rc;
}
