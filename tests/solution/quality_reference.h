// An independent reckoning of the quality figures of a basic solution: from
// the model's dense data in the user's terms and the vectors the getters
// return, with the problem's scale factors for the scaled figures. The
// basis is given by the statuses the interface uses (column statuses, basic
// rows, ranged rows whose range column sits at its upper bound).
#pragma once

#include <gtest/gtest.h>
#include <math.h>

#include <map>
#include <string>
#include <vector>

#include "solution_test_env.h"

namespace qref {

inline bool infinite(double b) { return fabs(b) >= 1e20; }

// A sum and a maximum with the first index that reached it (from 0: only
// strictly positive entries name an index).
struct Fig {
  long double sum = 0.0L, max = 0.0L;
  int idx = -1;
  void add(long double v, int i) {
    sum += v;
    take(v, i);
  }
  void take(long double v, int i) {
    if (v > max) {
      max = v;
      idx = i;
    }
  }
};

// Column statuses (0 lower, 1 basic, 2 upper, 3 free or superbasic), and
// per row whether its logical is basic and whether its range column sits
// at its upper bound.
struct Marks {
  std::vector<int> col;
  std::vector<char> row_basic, range_upper;
};

// Marks of a solution record's working statuses.
inline Marks marks_of(const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  Marks k;
  k.col.assign(lp->sol->stat, lp->sol->stat + d->cols);
  k.row_basic.assign(d->rows, 0);
  k.range_upper.assign(d->rows, 0);
  for (int j = d->cols; j < d->nvars; ++j) {
    const int row = j < d->icols ? d->matind[d->matbeg[j]] : d->slack_row[j - d->icols];
    if (lp->sol->stat[j] == 1) k.row_basic[row] = 1;
    if (j < d->icols && lp->sol->stat[j] == 2) k.range_upper[row] = 1;
  }
  return k;
}

// The model through the interface's getters, columns dense over the rows.
inline Model model_of(VRNENV env, VRNLP lp) {
  Model m;
  const int rows = VRNgetnumrows(env, lp), cols = VRNgetnumcols(env, lp);
  m.objsen = VRNgetobjsen(env, lp);
  m.obj.resize(cols);
  m.rhs.resize(rows);
  m.sense.assign(rows, ' ');
  m.lb.resize(cols);
  m.ub.resize(cols);
  m.rng.assign(rows, 0.0);
  EXPECT_EQ(VRNgetobj(env, lp, m.obj.data(), 0, cols - 1), 0);
  EXPECT_EQ(VRNgetrhs(env, lp, m.rhs.data(), 0, rows - 1), 0);
  EXPECT_EQ(VRNgetsense(env, lp, m.sense.data(), 0, rows - 1), 0);
  EXPECT_EQ(VRNgetlb(env, lp, m.lb.data(), 0, cols - 1), 0);
  EXPECT_EQ(VRNgetub(env, lp, m.ub.data(), 0, cols - 1), 0);
  if (m.sense.find('R') != std::string::npos) {
    EXPECT_EQ(VRNgetrngval(env, lp, m.rng.data(), 0, rows - 1), 0);
  }
  const int nz = VRNgetnumnz(env, lp);
  std::vector<int> beg(cols + 1), ind(nz > 0 ? nz : 1);
  std::vector<double> val(nz > 0 ? nz : 1);
  int got = 0, surplus = 0;
  EXPECT_EQ(
      VRNgetcols(env, lp, &got, beg.data(), ind.data(), val.data(), nz, &surplus, 0, cols - 1), 0);
  beg[cols] = got;
  m.cols.assign(cols, std::vector<double>(rows, 0.0));
  for (int j = 0; j < cols; ++j) {
    for (int k = beg[j]; k < beg[j + 1]; ++k) m.cols[j][ind[k]] = val[k];
  }
  return m;
}

// Figures of a basic solution in the user's terms, from the model and the
// returned vectors; scaled ones with the problem's factors (1 unscaled).
struct Reference {
  std::map<int, double> dbl;  // quality code -> figure
  std::map<int, int> idx;     // quality code -> index of the maximum

  Reference(const Model& m, const vrnlp* lp, const Values& v, const Marks& basis, double sigma) {
    const vrnlpdata* d = lp->data;
    const int rows = static_cast<int>(m.rhs.size()), cols = static_cast<int>(m.obj.size());
    const bool scaled = lp_is_scaled(lp);
    auto r = [&](int i) { return scaled ? d->rowscale_act[i] : 1.0; };
    auto c = [&](int j) { return scaled ? d->colscale_act[j] : 1.0; };
    Fig cv, cvs, rv, rvs, ax, axs, as, ass, cd, cds, rd, rds, ad, ads, ap, aps, pr, prs, dr, drs;
    for (int j = 0; j < cols; ++j) {
      const double l = m.lb[j], u = m.ub[j], x = v.x[j];
      long double viol = 0.0L;
      if (!infinite(u) && x > u) viol = x - u;
      if (!infinite(l) && x < l) viol = l - x;
      cv.add(viol, j);
      cvs.add(viol * c(j), j);
      ax.add(fabsl(x), j);
      axs.add(fabsl(x * c(j)), j);
      const long double p = sigma * v.dj[j];
      const int st = basis.col[j];
      long double w = 0.0L;
      if (infinite(l)) w = infinite(u) ? fabsl(p) : p;
      if (!infinite(l) && infinite(u)) w = -p;
      if (!infinite(l) && !infinite(u) && u - l >= 1e-10) {
        w = st == 0 ? -p : st == 2 ? p : st == 3 ? fabsl(p) : 0.0L;
      }
      cd.add(w > 0 ? w : 0.0L, j);
      cds.add(w > 0 ? w / c(j) : 0.0L, j);
      ad.add(fabsl(v.dj[j]), j);
      ads.add(fabsl(v.dj[j] / c(j)), j);
      if (st == 1) {
        // Dual residual of a basic column: c_j - A_j'pi.
        long double res = m.obj[j];
        for (int i = 0; i < rows; ++i) res -= m.cols[j][i] * static_cast<long double>(v.pi[i]);
        dr.add(fabsl(res), j);
        drs.add(fabsl(res / c(j)), j);
      }
    }
    int range_col = cols;
    for (int i = 0; i < rows; ++i) {
      const long double s = v.slack[i];
      const char sense = m.sense[i];
      const double rg = m.rng.empty() ? 0.0 : m.rng[i];
      long double viol = 0.0L;
      if (sense == 'E') viol = fabsl(s);
      if (sense == 'L' && s < 0) viol = -s;
      if (sense == 'G' && s > 0) viol = s;
      if (sense == 'R') {
        const double lo = fmin(0.0, rg), hi = fmax(0.0, rg);
        viol = s < lo ? lo - s : s > hi ? s - hi : 0.0L;
      }
      rv.add(viol, i);
      rvs.add(viol / r(i), i);
      as.add(fabsl(s), i);
      ass.sum += fabsl(s / r(i));  // equality rows count in the sum only
      if (sense != 'E') ass.take(fabsl(s / r(i)), i);
      long double act = 0.0L;
      for (int j = 0; j < cols; ++j) act += m.cols[j][i] * static_cast<long double>(v.x[j]);
      const long double res = (sense == 'R' ? m.rhs[i] + s : m.rhs[i] - s) - act;
      pr.add(fabsl(res), i);
      prs.add(fabsl(res / r(i)), i);
      const long double p = sigma * v.pi[i];
      long double w = 0.0L;
      if (sense == 'L') w = p;
      if (sense == 'G') w = -p;
      if (sense == 'R') w = basis.range_upper[i] ? p : -p;
      rd.add(w > 0 ? w : 0.0L, i);
      rds.add(w > 0 ? w * r(i) : 0.0L, i);
      ap.add(fabsl(v.pi[i]), i);
      aps.add(fabsl(v.pi[i] * r(i)), i);
      if (basis.row_basic[i]) {
        // Dual residual of a basic logical or range column: the row's dual.
        const double to_scaled = sense == 'R' ? 1.0 / c(range_col) : r(i);
        dr.add(fabsl(v.pi[i]), -1 - i);
        drs.add(fabsl(v.pi[i] * to_scaled), -1 - i);
      }
      if (sense == 'R') ++range_col;
    }
    if (!scaled) ass = as;  // unscaled, every scaled figure is its unscaled one
    put(1, fmaxl(cv.max, rv.max), rv.max > cv.max ? -1 - rv.idx : cv.idx);
    put(2, fmaxl(cvs.max, rvs.max), rvs.max > cvs.max ? -1 - rvs.idx : cvs.idx);
    dbl[3] = static_cast<double>(cv.sum + rv.sum);
    dbl[4] = static_cast<double>(cvs.sum + rvs.sum);
    put(5, fmaxl(cd.max, rd.max), rd.max > cd.max ? -1 - rd.idx : cd.idx);
    put(6, fmaxl(cds.max, rds.max), rds.max > cds.max ? -1 - rds.idx : cds.idx);
    dbl[7] = static_cast<double>(cd.sum + rd.sum);
    dbl[8] = static_cast<double>(cds.sum + rds.sum);
    trio(11, 13, pr);
    trio(12, 14, prs);
    trio(15, 17, dr);
    trio(16, 18, drs);
    trio(23, 31, ax);
    trio(24, 32, axs);
    trio(25, 33, ap);
    trio(26, 34, aps);
    trio(27, 35, as);
    trio(28, 36, ass);
    trio(29, 37, ad);
    trio(30, 38, ads);
  }

  void put(int code, long double v, int i) {
    dbl[code] = static_cast<double>(v);
    idx[code] = i;
  }
  void trio(int max_code, int sum_code, const Fig& f) {
    put(max_code, f.max, f.idx);
    dbl[sum_code] = static_cast<double>(f.sum);
  }
};

inline Values read_solution(VRNENV env, VRNLP lp) {
  Values v;
  const size_t m = static_cast<size_t>(VRNgetnumrows(env, lp));
  const size_t n = static_cast<size_t>(VRNgetnumcols(env, lp));
  v.x.resize(n);
  v.dj.resize(n);
  v.pi.resize(m);
  v.slack.resize(m);
  EXPECT_EQ(
      VRNsolution(env, lp, nullptr, nullptr, v.x.data(), v.pi.data(), v.slack.data(), v.dj.data()),
      0);
  return v;
}

// Every double code of the reference, and the integer codes whose maximum
// is clearly positive (a signed maximum at or below 0 may name another item
// than the clamped figure), against the library; tol relative to
// max(1, |figure|).
inline void expect_codes(VRNENV env, VRNLP lp, const Reference& ref, double tol) {
  for (const auto& [code, want] : ref.dbl) {
    double got = -7.0;
    ASSERT_EQ(VRNgetdblquality(env, lp, &got, code), 0) << code;
    EXPECT_NEAR(got, want, tol * fmax(1.0, fabs(want))) << "code " << code;
    if (ref.idx.count(code) == 0 || want <= 1e-6) continue;
    int at = -7;
    ASSERT_EQ(VRNgetintquality(env, lp, &at, code), 0) << code;
    EXPECT_EQ(at, ref.idx.at(code)) << "index of code " << code;
  }
}

// |B| |B^-1| (infinity norms) of the basis head over the working matrix w,
// from the dense inverse; -1 for a singular basis.
inline long double dense_condition(const oracle::Working& w, const std::vector<int>& head) {
  const std::vector<oracle::Vec> binv = oracle::inverse(w, head);
  if (binv.empty()) return -1.0L;
  long double nb = 0.0L, ni = 0.0L;
  for (int i = 0; i < w.m; ++i) {
    long double sb = 0.0L, si = 0.0L;
    for (int k = 0; k < w.m; ++k) {
      sb += fabsl(w.col[head[k]][i]);
      si += fabsl(binv[i][k]);
    }
    nb = fmaxl(nb, sb);
    ni = fmaxl(ni, si);
  }
  return nb * ni;
}

}  // namespace qref
