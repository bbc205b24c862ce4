// Problem statistics and nonzero histograms: on afiro and on a model with
// every kind of bound, row and special constraint family, against counts
// and extremes the test takes from the interface's own getters.
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "solution_test_env.h"

namespace {

// Outputs by position 1..85 (int positions in n, double ones in v).
struct Stats {
  int n[86] = {};
  double v[86] = {};
  int rc = -1;
};

Stats probstats(VRNENV env, VRNLP lp) {
  Stats s;
  int* n = s.n;
  double* v = s.v;
  s.rc = VRNEgetprobstats(
      env, lp, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 7, n + 8, n + 9, n + 10, n + 11,
      n + 12, n + 13, n + 14, n + 15, n + 16, n + 17, n + 18, n + 19, n + 20, n + 21, n + 22,
      n + 23, n + 24, n + 25, n + 26, n + 27, n + 28, n + 29, n + 30, n + 31, n + 32, n + 33,
      n + 34, v + 35, v + 36, v + 37, v + 38, v + 39, v + 40, v + 41, v + 42, v + 43, v + 44,
      v + 45, v + 46, v + 47, v + 48, v + 49, v + 50, v + 51, v + 52, v + 53, v + 54, v + 55,
      v + 56, v + 57, v + 58, v + 59, v + 60, v + 61, v + 62, v + 63, v + 64, n + 65, n + 66,
      n + 67, n + 68, n + 69, n + 70, n + 71, n + 72, n + 73, n + 74, n + 75, n + 76, n + 77,
      n + 78, n + 79, n + 80, n + 81, n + 82, n + 83, n + 84, n + 85);
  return s;
}

// Positions 2 to 19 and the extremes of the linear data (35 to 44), from
// the getters; the histograms from the column and row counts.
void expect_linear_part(VRNENV env, VRNLP lp, const Stats& s) {
  const int m = VRNgetnumrows(env, lp), n = VRNgetnumcols(env, lp);
  EXPECT_EQ(s.n[2], m);
  EXPECT_EQ(s.n[3], n);
  EXPECT_EQ(s.n[6], VRNgetnumnz(env, lp));
  std::vector<double> rhs(m), rng(m, 0.0), obj(n), lb(n), ub(n);
  std::string sense(m, ' ');
  std::vector<char> ctype(n, 'C');
  ASSERT_EQ(VRNgetrhs(env, lp, rhs.data(), 0, m - 1), 0);
  ASSERT_EQ(VRNgetsense(env, lp, sense.data(), 0, m - 1), 0);
  ASSERT_EQ(VRNgetobj(env, lp, obj.data(), 0, n - 1), 0);
  ASSERT_EQ(VRNgetlb(env, lp, lb.data(), 0, n - 1), 0);
  ASSERT_EQ(VRNgetub(env, lp, ub.data(), 0, n - 1), 0);
  if (sense.find('R') != std::string::npos) {
    ASSERT_EQ(VRNgetrngval(env, lp, rng.data(), 0, m - 1), 0);
  }
  if (VRNgetprobtype(env, lp) != 0 && VRNgetprobtype(env, lp) != 5 &&
      VRNgetprobtype(env, lp) != 10) {
    ASSERT_EQ(VRNgetctype(env, lp, ctype.data(), 0, n - 1), 0);
  }
  int want[20] = {};
  double rhs_min = 1e75, rhs_max = 0, rng_min = 1e75, rng_max = -1e75, lb_min = 1e75,
         ub_max = -1e75;
  for (int i = 0; i < m; ++i) {
    want[5] += rhs[i] != 0.0;
    want[7] += sense[i] == 'E';
    want[8] += sense[i] == 'G';
    want[9] += sense[i] == 'L';
    want[10] += sense[i] == 'R';
    if (rhs[i] != 0.0) rhs_min = fmin(rhs_min, fabs(rhs[i]));
    rhs_max = fmax(rhs_max, fabs(rhs[i]));
    if (sense[i] == 'R') {
      rng_min = fmin(rng_min, fabs(rng[i]));
      rng_max = fmax(rng_max, fabs(rng[i]));
    }
  }
  for (int j = 0; j < n; ++j) {
    const bool lfin = lb[j] > -1e20, ufin = ub[j] < 1e20;
    const char t = ctype[j];
    if (t == 'B') ++want[16];
    if (t == 'I') ++want[17];
    if (t == 'S') ++want[18];
    if (t == 'N') ++want[19];
    if (t == 'C') {
      if (lb[j] == 0.0 && !ufin) {
        ++want[11];
      } else if (!lfin && !ufin) {
        ++want[12];
      } else if (lfin && ufin) {
        ++want[ub[j] - lb[j] < 1e-10 ? 13 : 14];
      } else {
        ++want[15];
      }
    }
    const double l = (t == 'S' || t == 'N') ? 0.0 : lb[j];
    if (l > -1e20) lb_min = fmin(lb_min, l);
    if (ufin) ub_max = fmax(ub_max, ub[j]);
  }
  for (int p = 5; p <= 19; ++p) {
    if (p != 6) EXPECT_EQ(s.n[p], want[p]) << "position " << p;
  }
  // Matrix extremes and the histograms from the columns.
  int nz = 0, surplus = 0;
  const int total = VRNgetnumnz(env, lp);
  std::vector<int> beg(n + 1), ind(total > 0 ? total : 1);
  std::vector<double> val(total > 0 ? total : 1);
  ASSERT_EQ(VRNgetcols(env, lp, &nz, beg.data(), ind.data(), val.data(), total, &surplus, 0, n - 1),
            0);
  beg[n] = nz;
  double a_min = 1e75, a_max = 0;
  std::vector<int> hist_c(m + 1, 0), hist_r(n + 1, 0), per_row(m, 0);
  for (int j = 0; j < n; ++j) {
    const bool fixed = fabs(ub[j] - lb[j]) < 1e-10;
    if (!fixed) ++hist_c[beg[j + 1] - beg[j]];
    for (int k = beg[j]; k < beg[j + 1]; ++k) {
      a_min = fmin(a_min, fabs(val[k]));
      a_max = fmax(a_max, fabs(val[k]));
      if (!fixed) ++per_row[ind[k]];
    }
  }
  for (int i = 0; i < m; ++i) ++hist_r[per_row[i]];
  EXPECT_EQ(s.v[35], a_max);
  EXPECT_EQ(s.v[36], a_min);
  EXPECT_EQ(s.v[37], rhs_min < 1e75 ? rhs_min : -1e20);
  EXPECT_EQ(s.v[38], rhs_max > 0 ? rhs_max : 1e20);
  EXPECT_EQ(s.v[39], rng_min);
  EXPECT_EQ(s.v[40], rng_max);
  EXPECT_EQ(s.v[43], lb_min < 1e75 ? lb_min : -1e20);
  EXPECT_EQ(s.v[44], ub_max > -1e75 ? ub_max : 1e20);
  std::vector<int> got_c(m + 1, -1), got_r(n + 1, -1);
  ASSERT_EQ(VRNEgethist(env, lp, 'c', got_c.data()), 0);
  ASSERT_EQ(VRNEgethist(env, lp, 'r', got_r.data()), 0);
  EXPECT_EQ(got_c, hist_c);
  EXPECT_EQ(got_r, hist_r);
  if (VRNgetnumobjs(env, lp) == 1) {
    double o_min = 1e75, o_max = 0;
    int objnz = 0;
    for (int j = 0; j < n; ++j) {
      objnz += obj[j] != 0.0;
      if (obj[j] != 0.0) o_min = fmin(o_min, fabs(obj[j]));
      o_max = fmax(o_max, fabs(obj[j]));
    }
    EXPECT_EQ(s.n[4], objnz);
    EXPECT_EQ(s.v[41], o_min < 1e75 ? o_min : -1e20);
    EXPECT_EQ(s.v[42], o_max > 0 ? o_max : 1e20);
  }
}

TEST(ProblemStatistics, Afiro) {
  SpxEnv e;
  int status = 0;
  VRNLP lp = VRNcreateprob(e.handle, &status, "afiro");
  ASSERT_EQ(VRNreadcopyprob(e.handle, lp, VARNO_MODEL_DATA_DIR "/netlib/afiro.mps.gz", nullptr), 0);
  const Stats s = probstats(e.handle, lp);
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(s.n[1], 1);
  EXPECT_EQ(s.n[2], 27);
  EXPECT_EQ(s.n[3], 32);
  EXPECT_EQ(s.n[6], 83);
  expect_linear_part(e.handle, lp, s);
  // No special families: counts 0, extremes -1e20 and 1e20; no ranges.
  for (int p : {20, 21, 22, 23, 24, 25, 26, 27, 28, 65, 67, 68, 70, 71, 76, 82, 84, 85}) {
    EXPECT_EQ(s.n[p], 0) << "position " << p;
  }
  for (int p = 45; p <= 63; p += 2) {
    EXPECT_EQ(s.v[p], -1e20) << "position " << p;
    EXPECT_EQ(s.v[p + 1], 1e20) << "position " << p + 1;
  }
  EXPECT_EQ(s.v[39], 1e75);
  EXPECT_EQ(s.v[40], -1e75);
  EXPECT_EQ(e.errors, "");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// Ten columns, one of each bound kind and type; rows of every sense, two
// ranged; a second objective, a quadratic objective, two quadratic
// constraints, three indicators, a type-1 SOS, lazy rows, a user cut and a
// piecewise-linear constraint.
VRNLP every_kind(SpxEnv& e) {
  Model m;
  m.obj = {1, 0, 0, 0, -3, 0, 0, 0, 0, 0.125};
  m.rhs = {1, 0, -4, 2, 0};
  m.sense = "EGLRR";
  m.rng = {0, 0, 0, 5, -2};
  m.cols.assign(10, std::vector<double>(5, 0.0));
  auto a = [&](int i, int j, double v) { m.cols[j][i] = v; };
  a(0, 0, 1), a(0, 1, -2), a(0, 6, 0.5);
  a(1, 1, 3), a(1, 2, 4), a(1, 7, -0.25);
  a(2, 3, 10), a(2, 4, 1), a(2, 8, 2);
  a(3, 5, -6), a(3, 9, 1), a(3, 0, 8);
  a(4, 2, 1), a(4, 3, -1), a(4, 4, 100);
  m.lb = {0, -1e30, 2, 0, 5, -1e30, 0, -2, 3, 1};
  m.ub = {1e30, 1e30, 2, 1, 1e30, 3, 1, 7, 9, 4};
  VRNLP lp = m.load(e, "every");
  EXPECT_EQ(VRNcopyctype(e.handle, lp, "CCCCCCBISN"), 0);
  EXPECT_EQ(VRNsetnumobjs(e.handle, lp, 2), 0);
  const int oind[2] = {2, 5};
  const double oval[2] = {7, -0.01};
  EXPECT_EQ(VRNmultiobjsetobj(e.handle, lp, 1, 2, oind, oval, 0.0, 1.0, 0, 0.0, 0.0, "second"), 0);
  const int qbeg[10] = {0, 1, 2, 3, 3, 3, 3, 3, 3, 3}, qcnt[10] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
  const int qind[3] = {1, 0, 2};
  const double qval[3] = {3, 3, -0.5};
  EXPECT_EQ(VRNcopyquad(e.handle, lp, qbeg, qcnt, qind, qval), 0);
  const int l0[1] = {0}, r0[2] = {1, 1}, c0[2] = {1, 0}, l1[2] = {3, 4}, r1[1] = {2}, c1[1] = {2};
  const double lv0[1] = {2}, qv0[2] = {1.5, -4}, lv1[2] = {0.5, 1}, qv1[1] = {0.25};
  EXPECT_EQ(VRNaddqconstr(e.handle, lp, 1, 2, 10.0, 'L', l0, lv0, r0, c0, qv0, "q0"), 0);
  EXPECT_EQ(VRNaddqconstr(e.handle, lp, 2, 1, 0.0, 'G', l1, lv1, r1, c1, qv1, "q1"), 0);
  const int i0[2] = {0, 1}, i1[1] = {3}, i2[1] = {4};
  const double v0[2] = {1, -8}, v1[1] = {2}, v2[1] = {0.5};
  EXPECT_EQ(VRNaddindconstr(e.handle, lp, 6, 0, 2, 3.0, 'L', i0, v0, "i0"), 0);
  EXPECT_EQ(VRNaddindconstr(e.handle, lp, 6, 1, 1, 0.0, 'E', i1, v1, "i1"), 0);
  EXPECT_EQ(VRNaddindconstr(e.handle, lp, 6, 0, 1, -1.0, 'G', i2, v2, "i2"), 0);
  const int sbeg[1] = {0}, sind[2] = {3, 6};
  const double swt[2] = {1, 2};
  EXPECT_EQ(VRNaddsos(e.handle, lp, 1, 2, "1", sbeg, sind, swt, nullptr), 0);
  const double lrhs[2] = {5, 0};
  const int lbeg[2] = {0, 2}, lind[3] = {0, 1, 2};
  const double lval[3] = {1, 1, -3};
  EXPECT_EQ(VRNaddlazyconstraints(e.handle, lp, 2, 3, lrhs, "LG", lbeg, lind, lval, nullptr), 0);
  const double urhs[1] = {2};
  const int ubeg[1] = {0}, uind[2] = {4, 5};
  const double uval[2] = {0.2, 9};
  EXPECT_EQ(VRNaddusercuts(e.handle, lp, 1, 2, urhs, "E", ubeg, uind, uval, nullptr), 0);
  const double bx[3] = {0, 1, 2}, by[3] = {0, 1, 4};
  EXPECT_EQ(VRNaddpwl(e.handle, lp, 9, 8, 0.0, 1.0, 3, bx, by, "p0"), 0);
  return lp;
}

TEST(ProblemStatistics, EveryKindOfColumnRowAndFamily) {
  SpxEnv e;
  VRNLP lp = every_kind(e);
  const Stats s = probstats(e.handle, lp);
  ASSERT_EQ(s.rc, 0);
  expect_linear_part(e.handle, lp, s);
  const int counts[][2] = {{1, 2},  {4, 5},  {5, 3},  {7, 1},  {8, 1},  {9, 1},  {10, 2}, {11, 1},
                           {12, 1}, {13, 1}, {14, 1}, {15, 2}, {16, 1}, {17, 1}, {18, 1}, {19, 1},
                           {20, 3}, {21, 3}, {22, 2}, {23, 1}, {24, 1}, {25, 1}, {26, 3}, {27, 3},
                           {28, 3}, {29, 2}, {30, 4}, {31, 1}, {32, 1}, {33, 1}, {34, 1}, {65, 1},
                           {66, 1}, {67, 2}, {68, 5}, {69, 0}, {70, 0}, {71, 0}, {72, 1}, {73, 1},
                           {74, 1}, {75, 0}, {76, 2}, {77, 3}, {78, 1}, {79, 0}, {80, 0}, {81, 1},
                           {82, 1}, {83, 2}, {84, 1}, {85, 3}};
  for (const auto& c : counts) EXPECT_EQ(s.n[c[0]], c[1]) << "position " << c[0];
  const double extremes[][2] = {{35, 100},  {36, 0.25}, {37, 1},   {38, 4}, {39, 2},   {40, 5},
                                {41, 0.01}, {42, 7},    {43, -2},  {44, 9}, {45, 0.5}, {46, 3},
                                {47, 0.25}, {48, 4},    {49, 0.5}, {50, 2}, {51, 10},  {52, 10},
                                {53, 0.5},  {54, 8},    {55, 1},   {56, 3}, {57, 1},   {58, 3},
                                {59, 5},    {60, 5},    {61, 0.2}, {62, 9}, {63, 2},   {64, 2}};
  for (const auto& x : extremes) {
    EXPECT_EQ(s.v[static_cast<int>(x[0])], x[1]) << "position " << x[0];
  }
  EXPECT_EQ(e.errors, "");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// Scaling leaves the statistics in the user's terms.
TEST(ProblemStatistics, ScaledProblemReportsUserValues) {
  SpxEnv e;
  VRNLP lp = getter_model(1).load(e);
  const Stats plain = probstats(e.handle, lp);
  scale_as_set(e, lp, 0);
  ASSERT_TRUE(lp_is_scaled(lp));
  const Stats scaled = probstats(e.handle, lp);
  for (int p = 1; p <= 85; ++p) {
    EXPECT_EQ(scaled.n[p], plain.n[p]) << p;
    EXPECT_EQ(scaled.v[p], plain.v[p]) << p;
  }
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

TEST(ProblemStatistics, Refusals) {
  SpxEnv e;
  VRNLP lp = every_kind(e);
  int hist[16];
  for (int& h : hist) h = -5;
  EXPECT_EQ(VRNEgethist(e.handle, lp, 'x', hist), 1);
  EXPECT_EQ(hist[0], -5);  // untouched
  EXPECT_EQ(VRNEgethist(e.handle, lp, 'c', nullptr), 1004);
  EXPECT_EQ(VRNEgethist(e.handle, nullptr, 'c', hist), 1009);
  EXPECT_EQ(VRNEgethist(nullptr, lp, 'c', hist), 1);
  EXPECT_EQ(hist[0], -5);
  EXPECT_EQ(probstats(e.handle, nullptr).rc, 1009);
  Stats none = probstats(nullptr, lp);
  EXPECT_EQ(none.rc, 1002);
  int n[85];
  double v[85];
  for (int& k : n) k = 7;
  const int rc = VRNEgetprobstats(
      e.handle, lp, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n,
      n, n, n, n, n, n, nullptr, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v,
      v, v, v, v, v, v, v, v, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n);
  EXPECT_EQ(rc, 1004);  // position 34 missing
  EXPECT_EQ(n[0], 7);   // nothing written
  EXPECT_EQ(e.errors, "");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
