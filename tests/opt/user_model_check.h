// Independent checks of a simplex answer on the user's model as the problem
// holds it (read back through the public interface, unscaled): the
// optimality conditions of x, pi, slack and dj with objective = c'x, the
// improving ray of an unbounded answer and the Farkas proof of an
// infeasible one, all in long double and without the solver's help.
#pragma once

#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <vector>

#include "varno.h"

namespace usercheck {

constexpr double kInfBound = 1e20;

struct UserModel {
  int m = 0, n = 0, objsen = 1;
  std::vector<double> obj, lb, ub, rhs, rng;
  std::vector<char> sense;
  std::vector<int> beg, ind;
  std::vector<double> val;
  double objconst = 0.0;

  UserModel(VRNENV env, VRNLP lp) {
    m = VRNgetnumrows(env, lp);
    n = VRNgetnumcols(env, lp);
    objsen = VRNgetobjsen(env, lp);
    obj.resize(n);
    lb.resize(n);
    ub.resize(n);
    rhs.resize(m);
    rng.resize(m);
    sense.resize(m);
    beg.resize(n + 1);
    EXPECT_EQ(VRNgetobj(env, lp, obj.data(), 0, n - 1), 0);
    EXPECT_EQ(VRNgetlb(env, lp, lb.data(), 0, n - 1), 0);
    EXPECT_EQ(VRNgetub(env, lp, ub.data(), 0, n - 1), 0);
    EXPECT_EQ(VRNgetrhs(env, lp, rhs.data(), 0, m - 1), 0);
    EXPECT_EQ(VRNgetsense(env, lp, sense.data(), 0, m - 1), 0);
    EXPECT_EQ(VRNgetrngval(env, lp, rng.data(), 0, m - 1), 0);
    EXPECT_EQ(VRNgetobjoffset(env, lp, &objconst), 0);
    const int nz = VRNgetnumnz(env, lp);
    ind.resize(nz);
    val.resize(nz);
    int got = 0, surplus = 0;
    EXPECT_EQ(VRNgetcols(env, lp, &got, beg.data(), ind.data(), val.data(), nz, &surplus, 0,
                         n - 1),
              0);
    beg[n] = got;
  }

  // The row's interval [lo, hi].
  void row_bounds(int i, long double* lo, long double* hi) const {
    const long double r = rhs[i];
    *lo = -INFINITY;
    *hi = INFINITY;
    switch (sense[i]) {
      case 'L': *hi = r; break;
      case 'G': *lo = r; break;
      case 'E': *lo = *hi = r; break;
      default:
        *lo = rng[i] >= 0 ? r : r + rng[i];
        *hi = rng[i] >= 0 ? r + rng[i] : r;
    }
  }

  std::vector<long double> times(const std::vector<double>& x) const {
    std::vector<long double> ax(m, 0.0L);
    for (int j = 0; j < n; ++j) {
      for (int p = beg[j]; p < beg[j + 1]; ++p) ax[ind[p]] += (long double)val[p] * x[j];
    }
    return ax;
  }
};

struct Optimality {
  long double primal = 0, dual = 0, gap = 0, dj_error = 0, slack_error = 0;
  long double objective = 0;  // c'x + constant, user's sense
};

// Violations in minimisation form, relative to the size of the data they
// compare: bounds and rows of x, c - A'pi against the reported dj, dual
// signs by the active side, and the gap between c'x and the dual objective.
inline Optimality optimality_of(const UserModel& mo, const std::vector<double>& x,
                                const std::vector<double>& pi, const std::vector<double>& slack,
                                const std::vector<double>& dj) {
  Optimality k;
  const long double s = mo.objsen;
  const std::vector<long double> act = mo.times(x);
  std::vector<long double> atpi(mo.n, 0.0L);
  long double primal_obj = 0, dual_obj = 0;
  for (int j = 0; j < mo.n; ++j) {
    for (int p = mo.beg[j]; p < mo.beg[j + 1]; ++p) {
      atpi[j] += (long double)mo.val[p] * pi[mo.ind[p]];
    }
    primal_obj += s * mo.obj[j] * (long double)x[j];
  }
  auto worse = [](long double* into, long double v) {
    if (v > *into) *into = v;
  };
  for (int j = 0; j < mo.n; ++j) {
    const long double l = mo.lb[j], u = mo.ub[j];
    if (mo.lb[j] > -kInfBound) worse(&k.primal, (l - x[j]) / (1.0L + fabsl(l)));
    if (mo.ub[j] < kInfBound) worse(&k.primal, (x[j] - u) / (1.0L + fabsl(u)));
    const long double d = mo.obj[j] - atpi[j];
    worse(&k.dj_error, fabsl(d - dj[j]) / (1.0L + fabsl(mo.obj[j])));
    const long double dm = s * d;
    const long double rel = dm / (1.0L + fabsl(mo.obj[j]));
    if (dm > 0) {
      if (mo.lb[j] <= -kInfBound) worse(&k.dual, rel);
      else dual_obj += dm * l;
    } else if (dm < 0) {
      if (mo.ub[j] >= kInfBound) worse(&k.dual, -rel);
      else dual_obj += dm * u;
    }
  }
  for (int i = 0; i < mo.m; ++i) {
    long double lo, hi;
    mo.row_bounds(i, &lo, &hi);
    if (lo > -INFINITY) worse(&k.primal, (lo - act[i]) / (1.0L + fabsl(lo)));
    if (hi < INFINITY) worse(&k.primal, (act[i] - hi) / (1.0L + fabsl(hi)));
    if (mo.sense[i] != 'R') {
      worse(&k.slack_error, fabsl(mo.rhs[i] - act[i] - slack[i]) / (1.0L + fabsl(mo.rhs[i])));
    }
    const long double y = s * pi[i];
    if (y > 0) {
      if (lo <= -INFINITY) worse(&k.dual, y);
      else dual_obj += y * lo;
    } else if (y < 0) {
      if (hi >= INFINITY) worse(&k.dual, -y);
      else dual_obj += y * hi;
    }
  }
  k.gap = fabsl(primal_obj - dual_obj) / (1.0L + fabsl(primal_obj));
  k.objective = s * primal_obj + mo.objconst;
  return k;
}

// How far r is from an improving ray of the model, relative to max |r_j|:
// rows in their senses (A r <= 0 on L rows, >= 0 on G rows, = 0 on E and
// ranged rows), bounds (r_j >= 0 with a finite lower bound, <= 0 with a
// finite upper one); improvement is c'r / max|r| in minimisation form,
// negative for a ray.
struct RayCheck {
  long double violation = 0, improvement = 0;
};

inline RayCheck ray_check(const UserModel& mo, const std::vector<double>& r) {
  RayCheck c;
  long double size = 0;
  for (double v : r) size = fmaxl(size, fabsl(v));
  if (size == 0) {
    c.violation = INFINITY;
    return c;
  }
  const std::vector<long double> ar = mo.times(r);
  for (int i = 0; i < mo.m; ++i) {
    long double lo, hi;
    mo.row_bounds(i, &lo, &hi);
    if (lo > -INFINITY) c.violation = fmaxl(c.violation, -ar[i] / size);
    if (hi < INFINITY) c.violation = fmaxl(c.violation, ar[i] / size);
  }
  long double cr = 0;
  for (int j = 0; j < mo.n; ++j) {
    if (mo.lb[j] > -kInfBound) c.violation = fmaxl(c.violation, -r[j] / size);
    if (mo.ub[j] < kInfBound) c.violation = fmaxl(c.violation, r[j] / size);
    cr += (long double)mo.objsen * mo.obj[j] * r[j];
  }
  c.improvement = cr / size;
  return c;
}

// The Farkas bound of y: y_i > 0 needs a finite lower row side, y_i < 0 a
// finite upper one; then every x in the rows has y'Ax >= sum of the row
// terms, every x in the box has y'Ax <= the box term, and a positive
// difference, relative to the sizes summed, proves that no x is in both.
// -inf when y leans on an infinite side or bound.
inline long double farkas_margin(const UserModel& mo, const std::vector<double>& y) {
  long double rows = 0, size = 0;
  for (int i = 0; i < mo.m; ++i) {
    if (y[i] == 0) continue;
    long double lo, hi;
    mo.row_bounds(i, &lo, &hi);
    const long double side = y[i] > 0 ? lo : hi;
    if (!isfinite(side)) return -INFINITY;
    rows += y[i] * side;
    size += fabsl(y[i] * side);
  }
  long double box = 0, ymax = 0;
  for (double v : y) ymax = fmaxl(ymax, fabsl(v));
  for (int j = 0; j < mo.n; ++j) {
    long double t = 0, tsize = 0, amax = 0;
    for (int p = mo.beg[j]; p < mo.beg[j + 1]; ++p) {
      t += (long double)y[mo.ind[p]] * mo.val[p];
      tsize += fabsl((long double)y[mo.ind[p]] * mo.val[p]);
      amax = fmaxl(amax, fabsl(mo.val[p]));
    }
    // Zero up to rounding, against the terms and the multipliers' size.
    if (fabsl(t) <= 1e-9L * fmaxl(tsize, ymax * amax)) continue;
    const double bound = t > 0 ? mo.ub[j] : mo.lb[j];
    if (fabs(bound) >= kInfBound) return -INFINITY;
    box += t * bound;
    size += fabsl(t * bound);
  }
  return (rows - box) / (1.0L + size);
}

}  // namespace usercheck
