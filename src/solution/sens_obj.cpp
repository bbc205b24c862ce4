// Objective ranging: for each column, the coefficients for which the basis
// stays optimal. A nonbasic column only has to keep the sign of its own
// reduced cost. Changing the cost of the column basic at position p moves
// every nonbasic reduced cost d_j by -theta * (B^-1 a_j)(p), so its range is
// the ratio test of those reduced costs against row p of the tableau. The
// row-wise worker forms that row per basic column (one BTRAN each); the
// column-wise worker forms the tableau column of each candidate once (one
// FTRAN each) and serves all ranged basic columns from it.
#include <math.h>

#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "simplex/spx_dispatch.h"
#include "solution/sens_internal.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

namespace {

// The reduced costs and duals of the solution, in minimisation form, and
// the basis position of every working variable.
struct ObjData {
  SolArray<double> pi, dj;
  SolArray<int32_t> position;
  ObjData(vrnenv* env, const vrnlpdata* d)
      : pi(env, d->rows), dj(env, d->cols), position(env, d->nvars) {}
};

int load(vrnenv* env, vrnlp* lp, ObjData* o) {
  const vrnlpdata* d = lp->data;
  if (!o->pi.ok() || !o->dj.ok() || !o->position.ok()) return 1001;
  if (int rc =
          sol_solution(env, lp, nullptr, nullptr, nullptr, o->pi.data(), nullptr, o->dj.data())) {
    return rc;
  }
  for (int32_t v = 0; v < d->nvars; ++v) o->position[v] = -1;
  for (int32_t p = 0; p < d->rows; ++p) o->position[lp->sol->head[p]] = p;
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(d->nvars) + d->rows);
  return 0;
}

// A nonbasic candidate whose reduced cost limits the basic columns' costs:
// working variable v with reduced cost delta (internal, minimisation form);
// a logical column carries its one entry (row, coef).
struct CandidateSensObj {
  int32_t v;
  int32_t status;
  double delta;
  int32_t row;  // -1 for a structural column
  double coef;
};

template <class Visit>
uint64_t for_each_candidate(const vrnlp* lp, const ObjData& o, Visit visit) {
  const vrnlpdata* d = lp->data;
  const int32_t* stat = lp->sol->stat;
  const double s = d->objsen;
  uint64_t units = 0;
  for (int32_t v = 0; v < d->slack_end; ++v) {
    ++units;
    if (stat[v] == 1) continue;
    if (v < d->icols && fabs(d->ub[v] - d->lb[v]) < 1e-10) continue;
    if (v < d->cols) {
      visit(CandidateSensObj{v, stat[v], s * o.dj[v] / sol_col_factor(d, v), -1, 0.0});
      continue;
    }
    vrnworkcol col;
    lp_get_work_column(lp, v, &col);
    const int32_t r = col.rows[0];
    const double delta = -(s * o.pi[r] * sol_row_factor(d, r) * col.values[0]);
    visit(CandidateSensObj{v, stat[v], delta, r, col.values[0]});
  }
  return units;
}

// Tightens the largest decrease F and the largest increase G of the basic
// cost by a candidate whose tableau entry in the basic column's row is alpha.
void tighten(const CandidateSensObj& c, double alpha, double* F, double* G) {
  if (fabs(alpha) < 1e-10) return;
  const double q = c.delta / alpha;
  const bool at_upper = c.status != 0 && c.status != 3;
  if ((alpha > 0.0) == at_upper) {
    if (q > *F) *F = q;
  } else {
    if (q < *G) *G = q;
  }
}

// The range of a nonbasic column from its own reduced cost.
void nonbasic_range(const vrnlp* lp, const ObjData& o, int32_t j, double* low, double* high) {
  const vrnlpdata* d = lp->data;
  const double c = sol_user_obj(d, j);
  const double lb = d->lb[j];
  const double ub = d->ub[j];
  const bool has_lb = lb > -kSensNoLimit;
  const bool has_ub = ub < kSensNoLimit;
  if (has_lb && has_ub && fabs(ub - lb) < 1e-10) {
    *low = -kSensNoLimit;
    *high = kSensNoLimit;
  } else if (!has_lb && !has_ub) {
    *low = c;
    *high = c;
  } else {
    const int32_t st = lp->sol->stat[j];
    const int sigma = st == 0 || st == 3 ? 1 : -1;
    if (sigma * d->objsen == 1) {
      *low = c - o.dj[j];
      *high = kSensNoLimit;
    } else {
      *low = -kSensNoLimit;
      *high = c - o.dj[j];
    }
  }
}

// The range of basic column i from its cost's internal limits F and G.
void basic_range(const vrnlp* lp, int32_t i, double F, double G, double* low, double* high) {
  const vrnlpdata* d = lp->data;
  const bool unbounded = lp->status == 2;
  if (!unbounded) {
    if (G < 0.0) G = 0.0;
    if (F > 0.0) F = 0.0;
  }
  const double scale = sol_col_factor(d, i);
  if (F > -1e19) F *= scale;
  if (G < 1e19) G *= scale;
  if (unbounded && F > G + 1e-10) {
    *low = kSensNoLimit;
    *high = -kSensNoLimit;
    return;
  }
  const double c = sol_user_obj(d, i);
  if (d->objsen == 1) {
    *low = F < -1e19 ? -kSensNoLimit : c + F;
    *high = G > 1e19 ? kSensNoLimit : c + G;
  } else {
    *low = G > 1e19 ? -kSensNoLimit : c - G;
    *high = F < -1e19 ? kSensNoLimit : c - F;
  }
}

}  // namespace

int sens_obj_ranges_by_rows(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* low,
                            double* high) {
  const vrnlpdata* d = lp->data;
  ObjData o(env, d);
  if (int rc = load(env, lp, &o)) return rc;
  SolArray<double> row(env, d->rows);
  vrnsvec rho{};
  if (!row.ok() || svec_alloc(env, &rho, d->rows > 0 ? d->rows : 1) != 0) return 1001;
  detclock* ticks = lp_ticks(env);
  int status = 0;
  for (int32_t i = begin; i <= end && status == 0; ++i) {
    const int32_t p = o.position[i];
    if (lp->sol->stat[i] != 1 || p < 0) {
      nonbasic_range(lp, o, i, &low[i - begin], &high[i - begin]);
      continue;
    }
    svec_set_unit(&rho, p);
    status = spx_btran_sparse(lp, &rho, &rho, ticks);
    if (status != 0) break;
    for (int32_t r = 0; r < d->rows; ++r) row[r] = 0.0;
    svec_scatter_to_dense(row.data(), &rho, ticks);
    double F = -kSensNoLimit;
    double G = kSensNoLimit;
    uint64_t entries = 0;
    const uint64_t units = for_each_candidate(lp, o, [&](const CandidateSensObj& c) {
      double alpha = 0.0;
      if (c.row >= 0) {
        alpha = c.coef * row[c.row];
      } else {
        vrnworkcol col;
        lp_get_work_column(lp, c.v, &col);
        for (int32_t e = 0; e < col.count; ++e) alpha += row[col.rows[e]] * col.values[e];
        entries += static_cast<uint64_t>(col.count);
      }
      tighten(c, alpha, &F, &G);
    });
    basic_range(lp, i, F, G, &low[i - begin], &high[i - begin]);
    ticks_charge(ticks, static_cast<uint64_t>(d->rows) + 2 * units + 2 * entries);
  }
  svec_free(env, &rho);
  return status;
}

int sens_obj_ranges_by_columns(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* low,
                               double* high) {
  const vrnlpdata* d = lp->data;
  ObjData o(env, d);
  if (int rc = load(env, lp, &o)) return rc;
  const int32_t span = end - begin + 1;
  SolArray<int32_t> listed(env, span);
  SolArray<double> F(env, d->rows);
  SolArray<double> G(env, d->rows);
  if (!listed.ok() || !F.ok() || !G.ok()) return 1001;
  int32_t count = 0;
  for (int32_t i = begin; i <= end; ++i) {
    const int32_t p = o.position[i];
    if (lp->sol->stat[i] == 1 && p >= 0) {
      listed[count++] = p;
    } else {
      nonbasic_range(lp, o, i, &low[i - begin], &high[i - begin]);
    }
  }
  if (count == 0) return 0;
  for (int32_t p = 0; p < d->rows; ++p) {
    F[p] = -kSensNoLimit;
    G[p] = kSensNoLimit;
  }
  SensBasis b;
  if (int rc = sens_basis_open(env, lp, &b, d->rows)) return rc;
  int status = 0;
  b.work += for_each_candidate(lp, o, [&](const CandidateSensObj& c) {
    if (status != 0) return;
    status = c.row >= 0 ? sens_solve_row(&b, c.row) : sens_solve_column(&b, c.v);
    if (status != 0) return;
    const double factor = c.row >= 0 ? c.coef : 1.0;
    for (int32_t k = 0; k < count; ++k) {
      const int32_t p = listed[k];
      tighten(c, factor * b.y.values[p], &F[p], &G[p]);
    }
    b.work += 3 * static_cast<uint64_t>(count);
  });
  if (status != 0) return status;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t p = listed[k];
    const int32_t i = lp->sol->head[p];
    basic_range(lp, i, F[p], G[p], &low[i - begin], &high[i - begin]);
  }
  return 0;
}
