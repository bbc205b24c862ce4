// Problem statistics for tools: counts of rows, columns, nonzeros, senses,
// bound kinds, variable types and of every special constraint family, the
// extreme magnitudes of the problem's numbers in the user's units, and the
// histograms of nonzeros per row and per column. Nothing here changes the
// problem.
#include <math.h>

#include "mip/cutsets.h"
#include "mip/sos.h"
#include "model/gc_pwl.h"
#include "model/gc_store.h"
#include "model/multiobj.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "qp/qcset.h"
#include "qp/qobj.h"
#include "runtime/ticks.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

namespace {

constexpr double kSolStatsHuge = 1e75;
constexpr double kSolStatsFixedWidth = 1e-10;

// Smallest and largest value of a family with the position where each was
// first found; a family without a qualifying number reports -1e20 and 1e20.
struct Extremes {
  double min = kSolStatsHuge, max = 0.0;
  int64_t min_at = -1, max_at = -1;
  void low(double v, int64_t at) {
    if (v < min) {
      min = v;
      min_at = at;
    }
  }
  void high(double v, int64_t at) {
    if (v > max) {
      max = v;
      max_at = at;
    }
  }
  // Smallest nonzero and largest magnitude.
  void magnitude(double v, int64_t at) {
    const double a = fabs(v);
    if (a != 0.0) low(a, at);
    high(a, at);
  }
  void store(vrnprobstats* out, int pmin, int pmax) const {
    out->value[pmin] = min_at >= 0 ? min : -kLpInfBound;
    out->value[pmax] = max_at >= 0 ? max : kLpInfBound;
  }
};

// Senses of a set of rows: nonzero right-hand sides, 'G', 'L', 'E'.
struct SenseCounts {
  int64_t rhsnz = 0, ge = 0, le = 0, eq = 0;
  void add(char sense, double rhs) {
    rhsnz += rhs != 0.0;
    ge += sense == 'G';
    le += sense == 'L';
    eq += sense == 'E';
  }
};

void model_counts(vrnenv* env, vrnlp* lp, vrnprobstats* out) {
  const vrnlpdata* d = lp->data;
  out->count[1] = d->objlist != nullptr ? d->objlist->count : 1;
  out->count[2] = d->rows;
  out->count[3] = d->cols;
  int64_t objnz = 0;
  for (int32_t j = 0; j < d->cols; ++j) objnz += d->obj[j] != 0.0;
  if (d->objlist != nullptr) {
    for (int32_t k = 1; k < d->objlist->count; ++k) objnz += d->objlist->objs[k].nz;
  }
  out->count[4] = objnz;
  int64_t nz = 0;
  for (int32_t j = 0; j < d->cols; ++j) nz += d->matcnt[j];
  out->count[6] = nz;
  SenseCounts rows;
  int64_t ranged = 0;
  for (int32_t i = 0; i < d->rows; ++i) {
    rows.add(d->sense[i], d->rhs[i]);
    ranged += d->sense[i] == 'R';
  }
  out->count[5] = rows.rhsnz;
  out->count[7] = rows.eq;
  out->count[8] = rows.ge;
  out->count[9] = rows.le;
  out->count[10] = ranged;
  for (int32_t j = 0; j < d->cols; ++j) {
    const char type = d->ctype != nullptr ? d->ctype[j] : 'C';
    const int kind = type == 'B' ? 16 : type == 'I' ? 17 : type == 'S' ? 18 : type == 'N' ? 19 : 0;
    if (kind != 0) {
      ++out->count[kind];
      continue;
    }
    const double l = sol_user_lb(d, j), u = sol_user_ub(d, j);
    const bool lfin = l > -kLpInfBound, ufin = u < kLpInfBound;
    if (l == 0.0 && !ufin) {
      ++out->count[11];
    } else if (!lfin && !ufin) {
      ++out->count[12];
    } else if (lfin && ufin) {
      ++out->count[u - l < kSolStatsFixedWidth ? 13 : 14];
    } else {
      ++out->count[15];
    }
  }
  out->count[20] = qp_num_quad(env, lp, nullptr);
  out->count[21] = qp_num_qpnz(env, lp, nullptr);
  ticks_charge(lp_ticks(env),
               2 * static_cast<uint64_t>(d->rows) + 3 * static_cast<uint64_t>(d->cols));
}

void qconstr_stats(const vrnlp* lp, vrnprobstats* out) {
  const vrnqconstrset* set = lp->qconstrs;
  Extremes quad, lin, rhs;
  for (int32_t k = 0; set != nullptr && k < set->count; ++k) {
    const vrnqconstr& q = set->items[k];
    ++out->count[22];
    out->count[23] += q.rhs != 0.0;
    out->count[24] += q.sense == 'L';
    out->count[25] += q.sense == 'G';
    out->count[26] += q.quadnz;
    out->count[27] += q.linnz;
    for (int32_t e = 0; e < q.quadnz; ++e) quad.magnitude(q.quadval[e], k);
    for (int32_t e = 0; e < q.linnz; ++e) lin.magnitude(q.linval[e], k);
    rhs.magnitude(q.rhs, k);
  }
  quad.store(out, 47, 48);
  lin.store(out, 49, 50);
  rhs.store(out, 51, 52);
}

void indicator_stats(const vrnlp* lp, vrnprobstats* out) {
  Extremes lin, rhs;
  const int32_t count = gc_num_of_kind(lp, kGcIndicator);
  for (int32_t k = 0; k < count; ++k) {
    const auto* c = static_cast<const vrnindconstr*>(gc_object(lp, kGcIndicator, k));
    ++out->count[28];
    out->count[29] += c->rhs != 0.0;
    out->count[30] += c->nz;
    out->count[31] += c->complemented != 0;
    out->count[c->sense == 'L' ? 32 : c->sense == 'E' ? 33 : 34] += 1;
    for (int32_t e = 0; e < c->nz; ++e) lin.magnitude(c->val[e], k);
    rhs.magnitude(c->rhs, k);
  }
  lin.store(out, 53, 54);
  rhs.store(out, 55, 56);
}

// A row pool (lazy constraints or user cuts) from position first on: rhs
// nonzeros, senses G, L, E, rows, nonzeros; its extremes at pcoef, prhs.
void rowpool_stats(const vrnrowset* pool, int first, int pcoef, int prhs, vrnprobstats* out) {
  SenseCounts senses;
  Extremes coef, rhs;
  const int32_t rows = pool != nullptr ? pool->count : 0;
  for (int32_t r = 0; r < rows; ++r) {
    senses.add(pool->sense[r], pool->rhs[r]);
    rhs.magnitude(pool->rhs[r], r);
    for (int64_t e = pool->beg[r]; e < pool->beg[r + 1]; ++e) coef.magnitude(pool->val[e], e);
  }
  out->count[first] = senses.rhsnz;
  out->count[first + 1] = senses.ge;
  out->count[first + 2] = senses.le;
  out->count[first + 3] = senses.eq;
  out->count[first + 4] = rows;
  out->count[first + 5] = rows > 0 ? pool->beg[rows] : 0;
  coef.store(out, pcoef, pcoef + 1);
  rhs.store(out, prhs, prhs + 1);
}

// Which classes of column types the members of one SOS type hold: bit 0
// continuous, bit 1 binary, bit 2 integer, mapped to the composition code.
int sos_member_profile(const vrnlpdata* d, char type, int64_t* members) {
  static const int kCode[8] = {0, 1, 2, 5, 3, 6, 7, 4};
  const vrnsos* sos = d->sos;
  int classes = 0;
  *members = 0;
  for (int32_t s = 0; s < sos->count; ++s) {
    if (sos->types[s] != type) continue;
    for (int64_t e = sos->begins[s]; e < sos->begins[s + 1]; ++e) {
      const char t = d->ctype != nullptr ? d->ctype[sos->members[e]] : 'C';
      classes |= t == 'B' ? 2 : (t == 'I' || t == 'N') ? 4 : 1;
      ++*members;
    }
  }
  return kCode[classes];
}

void sos_stats(const vrnlp* lp, vrnprobstats* out) {
  const vrnlpdata* d = lp->data;
  if (!lp_is_mip(lp) || d->sos == nullptr || d->sos->count == 0) return;
  out->count[65] = d->sos->count;
  for (int32_t s = 0; s < d->sos->count; ++s) out->count[66] += d->sos->types[s] == '1';
  out->count[69] = out->count[65] - out->count[66];
  if (out->count[66] > 0) out->count[68] = sos_member_profile(d, '1', &out->count[67]);
  if (out->count[69] > 0) out->count[71] = sos_member_profile(d, '2', &out->count[70]);
}

void pwl_stats(vrnenv* env, vrnlp* lp, vrnprobstats* out) {
  if (!lp_is_mip(lp)) return;
  const int32_t count = gc_num_pwl(env, lp);
  out->count[84] = count;
  for (int32_t k = 0; k < count; ++k) {
    int32_t breaks = 0, surplus = 0;
    gc_get_pwl(env, lp, k, nullptr, nullptr, nullptr, nullptr, &breaks, nullptr, nullptr, 0,
               &surplus);
    out->count[85] += breaks;
  }
}

void model_extremes(const vrnlp* lp, vrnprobstats* out) {
  const vrnlpdata* d = lp->data;
  Extremes mat, rhs, obj, bounds;
  Extremes rng{kSolStatsHuge, -kSolStatsHuge};
  for (int32_t j = 0; j < d->cols; ++j) {
    for (int64_t e = d->matbeg[j]; e < d->matbeg[j] + d->matcnt[j]; ++e) {
      mat.magnitude(sol_user_coef(d, d->matind[e], j, d->matval[e]), e);
    }
    obj.magnitude(sol_user_obj(d, j), j);
    // A semi-continuous column may sit at 0 whatever its lower bound.
    const double l = sol_semi_column(d, j) ? 0.0 : sol_user_lb(d, j);
    if (l > -kLpInfBound) bounds.low(l, j);
    const double u = sol_user_ub(d, j);
    if (u < kLpInfBound) bounds.high(u, j);
  }
  if (d->objlist != nullptr) {
    for (int32_t k = 1; k < d->objlist->count; ++k) {
      const vrnobjective& o = d->objlist->objs[k];
      for (int32_t e = 0; e < o.nz; ++e) {
        const double a = fabs(o.val[e]);
        obj.low(a, o.ind[e]);
        obj.high(a, o.ind[e]);
      }
    }
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    rhs.magnitude(sol_user_rhs(d, i), i);
    if (d->sense[i] == 'R') {
      const double a = fabs(sol_range_value(d, i));
      rng.low(a, i);
      rng.high(a, i);
    }
  }
  out->value[35] = mat.max_at >= 0 ? mat.max : kLpInfBound;
  out->value[36] = mat.min_at >= 0 ? mat.min : -kLpInfBound;
  rhs.store(out, 37, 38);
  out->value[39] = rng.min;
  out->value[40] = rng.max;
  obj.store(out, 41, 42);
  bounds.store(out, 43, 44);
}

// Each symmetric pair of Q once: the diagonal and the entries below it.
void qobj_extremes(const vrnlp* lp, vrnprobstats* out) {
  Extremes q;
  const vrnqmatrix* m = qobj_matrix(lp);
  for (int32_t p = 0; m != nullptr && p < m->nqcols; ++p) {
    const int32_t k = m->qcols[p];
    if (m->qisdiag) {
      q.magnitude(m->qdiag[k], k);
      continue;
    }
    for (int64_t e = m->qmatbeg[k]; e < m->qmatbeg[k] + m->qmatcnt[k]; ++e) {
      if (m->qmatind[e] >= k) q.magnitude(m->qmatval[e], e);
    }
  }
  q.store(out, 45, 46);
}

}  // namespace

int stats_problem(vrnenv* env, vrnlp* lp, vrnprobstats* out) {
  *out = vrnprobstats{};
  if (lp_flush_pending(env, lp) != 0) return 1;
  model_counts(env, lp, out);
  qconstr_stats(lp, out);
  indicator_stats(lp, out);
  rowpool_stats(lp->data->lazycons, 72, 57, 59, out);
  rowpool_stats(lp->data->usercuts, 78, 61, 63, out);
  sos_stats(lp, out);
  pwl_stats(env, lp, out);
  model_extremes(lp, out);
  qobj_extremes(lp, out);
  return 0;
}

int stats_histogram(vrnenv* env, vrnlp* lp, int key, int* hist) {
  if (key != 'c' && key != 'r') return 1;
  const vrnlpdata* d = lp->data;
  auto loose = [d](int32_t j) { return fabs(d->ub[j] - d->lb[j]) >= kSolStatsFixedWidth; };
  if (key == 'c') {
    for (int32_t k = 0; k <= d->rows; ++k) hist[k] = 0;
    for (int32_t j = 0; j < d->cols; ++j) {
      if (loose(j)) ++hist[d->matcnt[j]];
    }
    ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->rows + d->cols));
    return 0;
  }
  SolArray<int32_t> per_row(env, d->rows);
  if (!per_row.ok()) return 1001;
  for (int32_t i = 0; i < d->rows; ++i) per_row[i] = 0;
  for (int32_t j = 0; j < d->cols; ++j) {
    if (!loose(j)) continue;
    for (int64_t e = d->matbeg[j]; e < d->matbeg[j] + d->matcnt[j]; ++e) ++per_row[d->matind[e]];
  }
  for (int32_t k = 0; k <= d->cols; ++k) hist[k] = 0;
  for (int32_t i = 0; i < d->rows; ++i) ++hist[per_row[i]];
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(d->rows + d->cols));
  return 0;
}
