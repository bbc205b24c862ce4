// The primal superbasis crash and its basis choice: a start at a vertex
// gives a basis whose basic solution reproduces the start; a start with
// more variables off their bounds than rows keeps the surplus superbasic at
// their start values; every failure frees the start, empties the
// superbasic list and says so once, and the installation still ends with a
// basis; the choice under a condition limit drops columns until the basis
// is conditioned within the limit. Values are checked against the dense
// oracle, never against the crash's own records.
#include <gtest/gtest.h>
#include <math.h>

#include "dense_oracle.h"
#include "factor/factor.h"
#include "problem/lp_scale.h"
#include "simplex/crash.h"
#include "simplex/simplex.h"
#include "spx_test_env.h"

namespace {

struct SbProblem {
  SpxEnv e;
  VRNLP lp = nullptr;
  std::vector<double> cprim, rprim, cdual, rdual;
  // Empty vectors leave that start out.
  SbProblem(const Model& m, const std::vector<double>& x, const std::vector<double>& s,
            int kind = VRN_SOL_PRIMAL, const std::vector<double>& dj = {},
            const std::vector<double>& y = {}, bool scaled = false)
      : cprim(x), rprim(s), cdual(dj), rdual(y) {
    lp = m.load(e);
    if (scaled) {
      lp_scale(e.env, lp, 0);
      EXPECT_TRUE(lp_is_scaled(lp));
    }
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    lp->work->flags_in_use = 1;
    lp->work->repair_limit = 10;
    e.env->params->p1120 = -1;
    auto data = [](std::vector<double>& v) { return v.empty() ? nullptr : v.data(); };
    EXPECT_EQ(VRNcopystart(e.handle, lp, nullptr, nullptr, data(cprim), data(rprim), data(cdual),
                           data(rdual)),
              0);
    EXPECT_EQ(lp_sol_alloc(e.env, lp, kind), 0);
  }
  ~SbProblem() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  int32_t* stat() { return lp->sol->stat; }
  int32_t* head() { return lp->sol->head; }
  int run() { return spx_crash_primal_superbasis(e.env, lp, stat(), head()); }

  std::vector<int> artificial_rows() const {
    const vrnlpdata* d = lp->data;
    std::vector<int> arts;
    for (int32_t j = d->slack_end; j < d->nvars; ++j) arts.push_back(d->slack_row[j - d->icols]);
    return arts;
  }
  // Every working column's value under the installed basis: nonbasic ones
  // at the bound their status names or at their recorded superbasic value,
  // basic ones from the oracle's B^-1.
  std::vector<long double> values() const {
    const vrnlpdata* d = lp->data;
    const oracle::Working w = oracle::working_of(lp, artificial_rows());
    const std::vector<int> h(lp->sol->head, lp->sol->head + d->rows);
    oracle::Vec v(w.col.size(), 0.0L);
    for (size_t j = 0; j < v.size(); ++j) {
      const int st = lp->sol->stat[j];
      if (st == 0) v[j] = w.lower[j];
      if (st == 2) v[j] = w.upper[j];
      if (st == 3) {
        const int32_t slot = mapvec_find(&lp->sol->psb, static_cast<int32_t>(j));
        v[j] = slot >= 0 ? lp->sol->psb.values[slot] : 0.0L;
      }
    }
    const oracle::BasisValues b = oracle::basis_values(w, h, v, w.cost);
    EXPECT_FALSE(b.singular);
    if (b.singular) return {};
    for (size_t p = 0; p < h.size(); ++p) {
      EXPECT_EQ(lp->sol->stat[h[p]], 1) << h[p];
      v[h[p]] = b.xb[p];
    }
    return v;
  }
  // The start's value of working column j (slacks: the row value), in the
  // problem's working terms: x' = c x and s' = s / r when scaled.
  double start_value(int32_t j) const {
    const vrnlpdata* d = lp->data;
    const bool scaled = lp_is_scaled(lp);
    if (j < d->cols) return cprim[j] * (scaled ? d->colscale_act[j] : 1.0);
    const int32_t r = d->slack_row[j - d->icols];
    return rprim[r] / (scaled ? d->rowscale_act[r] : 1.0);
  }
};

constexpr double kSuperbasisInf = 1e20;

// x0 + x1 + x2 <= 4, x0 - x1 = 1, x1 + x2 >= 1, all in [0, 10].
Model vertex_model() {
  Model m;
  m.obj = {-1, -1, 0};
  m.rhs = {4, 1, 1};
  m.sense = "LEG";
  m.cols = {{1, 1, 0}, {1, -1, 1}, {1, 0, 1}};
  m.lb = {0, 0, 0};
  m.ub = {10, 10, 10};
  return m;
}

// At (2.5, 1.5, 0) the first row is tight and the third has surplus 0.5:
// exactly three variables lie off their bounds.
TEST(PrimalSuperbasis, AStartAtAVertexIsReproducedByTheBasis) {
  SbProblem p(vertex_model(), {2.5, 1.5, 0.0}, {0.0, 0.0, 0.5});
  ASSERT_EQ(p.run(), 0);
  EXPECT_EQ(p.e.warnings, "");
  EXPECT_TRUE(lp_has_primal_start(p.lp));
  const std::vector<long double> v = p.values();
  ASSERT_FALSE(v.empty());
  for (int32_t j = 0; j < p.lp->data->slack_end; ++j) {
    EXPECT_NEAR(static_cast<double>(v[j]), p.start_value(j), 1e-9) << j;
  }
  EXPECT_EQ(p.lp->sol->psb.length, 0);
  for (int j : {0, 1}) EXPECT_EQ(p.stat()[j], 1) << j;
}

// The vertex model with its first row and third column a thousand times
// larger: scaling changes every stored value, not the basis the start asks
// for nor the values it reproduces.
Model badly_scaled_vertex_model() {
  Model m = vertex_model();
  for (auto& c : m.cols) c[0] *= 1000.0;
  m.rhs[0] *= 1000.0;
  for (double& a : m.cols[2]) a *= 1000.0;
  m.ub[2] /= 1000.0;
  return m;
}

TEST(PrimalSuperbasis, AScaledProblemGetsTheBasisOfTheUnscaledOne) {
  const std::vector<double> x = {2.5, 1.5, 0.0}, rows = {0.0, 0.0, 0.5};
  SbProblem plain(badly_scaled_vertex_model(), x, rows);
  SbProblem scaled(badly_scaled_vertex_model(), x, rows, VRN_SOL_PRIMAL, {}, {}, true);
  ASSERT_EQ(plain.run(), 0);
  ASSERT_EQ(scaled.run(), 0);
  EXPECT_EQ(scaled.e.warnings, "");
  const int32_t n = scaled.lp->data->slack_end;
  for (int32_t j = 0; j < n; ++j) EXPECT_EQ(scaled.stat()[j], plain.stat()[j]) << j;
  const std::vector<long double> v = scaled.values();
  ASSERT_FALSE(v.empty());
  for (int32_t j = 0; j < n; ++j) {
    const double want = scaled.start_value(j);
    EXPECT_NEAR(static_cast<double>(v[j]), want, 1e-9 * fmax(1.0, fabs(want))) << j;
  }
}

// A start that satisfies every row but lies far outside the column bounds
// leaves every basis it asks for infeasible by far more than its residual
// (zero): the crash falls back to the slack basis, where the columns below
// their bounds sit at them.
TEST(PrimalSuperbasis, AStartFarOutsideItsBoundsFallsBackToTheSlackBasis) {
  // x = (-5, -6, 0): row 0 at -11 (slack 15), row 1 at 1, row 2 at -6
  // (surplus -7).
  SbProblem p(vertex_model(), {-5.0, -6.0, 0.0}, {15.0, 0.0, -7.0});
  ASSERT_EQ(p.run(), 0);
  const vrnlpdata* d = p.lp->data;
  for (int32_t i = 0; i < d->rows; ++i) EXPECT_GE(p.head()[i], d->icols) << i;
  for (int32_t j = 0; j < 2; ++j) EXPECT_EQ(p.stat()[j], 0) << j;
  EXPECT_FALSE(p.values().empty());
}

// One equality row and three columns inside their bounds: one column is
// basic, the other two stay superbasic at their start values, and the
// basic value closes the row.
struct InteriorCase {
  std::vector<double> lb, ub;
  std::vector<double> x;
};
class PrimalSuperbasisInterior : public ::testing::TestWithParam<InteriorCase> {};

TEST_P(PrimalSuperbasisInterior, SurplusVariablesStaySuperbasicAtTheirValues) {
  const InteriorCase& c = GetParam();
  Model m;
  m.obj = {1, 2, 3};
  m.rhs = {c.x[0] + 2 * c.x[1] - c.x[2]};
  m.sense = "E";
  m.cols = {{1}, {2}, {-1}};
  m.lb = c.lb;
  m.ub = c.ub;
  SbProblem p(m, c.x, {0.0});
  ASSERT_EQ(p.run(), 0);
  int basic = 0;
  for (int j = 0; j < 3; ++j) {
    if (p.stat()[j] == 1) {
      ++basic;
      continue;
    }
    EXPECT_EQ(p.stat()[j], 3) << j;
    const int32_t slot = mapvec_find(&p.lp->sol->psb, j);
    ASSERT_GE(slot, 0) << j;
    EXPECT_EQ(p.lp->sol->psb.values[slot], c.x[j]);
  }
  EXPECT_EQ(basic, 1);
  const std::vector<long double> v = p.values();
  ASSERT_FALSE(v.empty());
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(static_cast<double>(v[j]), c.x[j], 1e-9) << j;
}

const InteriorCase kInterior[] = {
    {{0, 0, 0}, {10, 10, 10}, {1, 1, 1}},
    {{-kSuperbasisInf, 0, -5}, {kSuperbasisInf, kSuperbasisInf, 5}, {3, 0.25, -2}},
    {{-kSuperbasisInf, -kSuperbasisInf, -kSuperbasisInf},
     {kSuperbasisInf, kSuperbasisInf, kSuperbasisInf},
     {0.5, -7, 2}},
};
INSTANTIATE_TEST_SUITE_P(Table, PrimalSuperbasisInterior, ::testing::ValuesIn(kInterior),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// With a dual start, column 0 (distance 4 from its bounds, reduced cost
// 5) is on neither list; its key 4 / 5 = 0.8 makes it superbasic only at
// the threshold 0.1 of the search, the first at which the basic column 1
// (start value 2, upper bound 3) comes back within its bounds.
TEST(PrimalSuperbasis, ADualStartKeepsAColumnWithALargeReducedCostSuperbasic) {
  Model m;
  m.obj = {5, 0};
  m.rhs = {6};
  m.sense = "E";
  m.cols = {{1}, {1}};
  m.lb = {0, 0};
  m.ub = {10, 3};
  SbProblem p(m, {4, 2}, {0});
  const std::vector<double> cdual = {5, 0}, rdual = {0};
  ASSERT_EQ(VRNcopystart(p.e.handle, p.lp, nullptr, nullptr, p.cprim.data(), p.rprim.data(),
                         cdual.data(), rdual.data()),
            0);
  ASSERT_TRUE(lp_has_dual_start(p.lp));
  ASSERT_EQ(p.run(), 0);
  EXPECT_EQ(p.stat()[1], 1);
  EXPECT_EQ(p.stat()[0], 3);
  const int32_t slot = mapvec_find(&p.lp->sol->psb, 0);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(p.lp->sol->psb.values[slot], 4.0);
  const std::vector<long double> v = p.values();
  ASSERT_FALSE(v.empty());
  EXPECT_NEAR(static_cast<double>(v[1]), 2.0, 1e-12);
}

std::string without_compress_note(std::string out) {
  const std::string note = "Compressing row and column files.\n";
  for (size_t at; (at = out.find(note)) != std::string::npos;) out.erase(at, note.size());
  return out;
}

// Every single allocation failure: either the crash still installs a
// basis that reproduces the start, or it frees the start, empties the
// superbasic list and says so once; through the installation a basis is
// always in place.
TEST(PrimalSuperbasis, AFailureFreesTheStartAndTheInstallationGoesOn) {
  int failures = 0;
  for (int64_t k = 1;; ++k) {
    SCOPED_TRACE(k);
    SbProblem p(vertex_model(), {2.5, 1.5, 0.0}, {0.0, 0.0, 0.5});
    ASSERT_EQ(factor_select_create(p.e.env, p.lp), 0);
    factor_set_triangular_mode(p.lp->factor, 1);
    p.e.alloc.arm(k, false);
    const int rc = p.run();
    const int64_t injected = p.e.alloc.injected;
    p.e.alloc.disarm();
    const std::string said = without_compress_note(p.e.warnings);
    if (rc == 0) {
      EXPECT_TRUE(lp_has_primal_start(p.lp));
      EXPECT_EQ(said.find("superbasis"), std::string::npos) << said;
      const std::vector<long double> v = p.values();
      for (int32_t j = 0; j < p.lp->data->slack_end && !v.empty(); ++j) {
        EXPECT_NEAR(static_cast<double>(v[j]), p.start_value(j), 1e-9) << j;
      }
    } else {
      ++failures;
      EXPECT_FALSE(lp_has_primal_start(p.lp));
      EXPECT_EQ(p.lp->sol->psb.length, 0);
      // The crash factors with its own singleton order; a failure puts
      // the caller's back.
      EXPECT_EQ(factor_get_triangular_mode(p.lp->factor), 1);
      const std::string msg = "Primal superbasis not built.\n";
      EXPECT_EQ(said.substr(said.size() - std::min(said.size(), msg.size())), msg) << said;
      EXPECT_EQ(said.find("superbasis"), said.rfind("superbasis")) << said;
      spx_install_start_basis(p.e.env, p.lp, p.stat(), p.head(), 1);
      const std::vector<long double> v = p.values();
      EXPECT_FALSE(v.empty());
    }
    if (injected == 0) {
      EXPECT_EQ(rc, 0);
      break;
    }
    ASSERT_LT(k, 300);
  }
  EXPECT_GT(failures, 0);
}

// The duals of the installed basis solve B' pi = c_B - w, w the kept start
// reduced costs by basis position; the reduced costs follow from pi (basic
// ones 0, those at an upper bound negated), and every nonbasic column sits
// at the bound its reduced cost's sign asks for.
void expect_dual_consistent(SbProblem& p) {
  const vrnlpdata* d = p.lp->data;
  const oracle::Working w = oracle::working_of(p.lp, p.artificial_rows());
  const std::vector<int> h(p.head(), p.head() + d->rows);
  const std::vector<oracle::Vec> binv = oracle::inverse(w, h);
  ASSERT_FALSE(binv.empty());
  oracle::Vec cb(h.size(), 0.0L);
  for (size_t q = 0; q < h.size(); ++q) {
    cb[q] = d->objsen * w.cost[h[q]];
    const int32_t slot = mapvec_find(&p.lp->sol->dsb, static_cast<int32_t>(q));
    if (slot >= 0) cb[q] -= p.lp->sol->dsb.values[slot];
  }
  const oracle::Vec pi = oracle::solve_transposed(binv, cb);
  for (int32_t i = 0; i < d->rows; ++i) {
    EXPECT_NEAR(p.lp->sol->pi[i], static_cast<double>(pi[i]), 1e-9) << i;
  }
  for (int32_t j = 0; j < d->slack_end; ++j) {
    long double dj = d->objsen * w.cost[j];
    for (int32_t i = 0; i < d->rows; ++i) dj -= w.col[j][i] * pi[i];
    const int st = p.stat()[j];
    if (st == 1) dj = 0.0L;
    if (st == 2) dj = -dj;
    EXPECT_NEAR(p.lp->sol->dj[j], static_cast<double>(dj), 1e-9) << j;
    if (j < d->icols && st != 1) {
      const bool lo = d->lb[j] > -kSuperbasisInf, up = d->ub[j] < kSuperbasisInf;
      if (lo && up) EXPECT_GE(p.lp->sol->dj[j], 0.0) << j;
    }
  }
}

// A dual start alone: start duals y and reduced costs d that agree
// (d = c - A'y); whatever the basis, the kept values and the duals agree
// with the oracle, and the dual superbasics hold start values only.
TEST(DualSuperbasis, TheDualsKeepTheStartReducedCostsOfTheSuperbasics) {
  const std::vector<double> y = {-0.5, 0.25, 0.75};
  Model m = vertex_model();
  std::vector<double> dj(3);
  for (int j = 0; j < 3; ++j) {
    dj[j] = m.obj[j];
    for (int i = 0; i < 3; ++i) dj[j] -= m.cols[j][i] * y[i];
  }
  SbProblem p(m, {}, {}, VRN_SOL_DUAL, dj, y);
  ASSERT_EQ(spx_crash_dual_superbasis(p.e.env, p.lp, p.stat(), p.head()), 0);
  EXPECT_EQ(p.e.warnings, "");
  EXPECT_TRUE(lp_has_dual_start(p.lp));
  expect_dual_consistent(p);
  EXPECT_GT(p.lp->sol->dsb.length, 0);
  for (int32_t k = 0; k < p.lp->sol->dsb.length; ++k) {
    const int32_t j = p.head()[p.lp->sol->dsb.indices[k]];
    const double v = p.lp->sol->dsb.values[k];
    EXPECT_GT(fabs(v), 1e-8);
    if (j < 3) EXPECT_EQ(v, dj[j]) << j;
  }
}

// Every single allocation failure: a basis whose duals agree with the
// oracle, or the start freed, the dual list empty and one message; the
// installation still ends with a basis.
TEST(DualSuperbasis, AFailureFreesTheStartAndTheInstallationGoesOn) {
  int failures = 0;
  for (int64_t k = 1;; ++k) {
    SCOPED_TRACE(k);
    SbProblem p(vertex_model(), {}, {}, VRN_SOL_DUAL, {1, -2, 0.5}, {0.5, -1, 0.25});
    ASSERT_EQ(factor_select_create(p.e.env, p.lp), 0);
    factor_set_triangular_mode(p.lp->factor, 1);
    p.e.alloc.arm(k, false);
    const int rc = spx_crash_dual_superbasis(p.e.env, p.lp, p.stat(), p.head());
    const int64_t injected = p.e.alloc.injected;
    p.e.alloc.disarm();
    const std::string said = without_compress_note(p.e.warnings);
    if (rc == 0) {
      EXPECT_TRUE(lp_has_dual_start(p.lp));
      EXPECT_EQ(said.find("superbasis"), std::string::npos) << said;
      expect_dual_consistent(p);
    } else {
      ++failures;
      EXPECT_FALSE(lp_has_dual_start(p.lp));
      EXPECT_EQ(p.lp->sol->dsb.length, 0);
      EXPECT_EQ(factor_get_triangular_mode(p.lp->factor), 1);
      const std::string msg = "Dual superbasis not built.\n";
      EXPECT_EQ(said.substr(said.size() - std::min(said.size(), msg.size())), msg) << said;
      EXPECT_EQ(said.find("superbasis"), said.rfind("superbasis")) << said;
      spx_install_start_basis(p.e.env, p.lp, p.stat(), p.head(), 1);
      EXPECT_FALSE(p.values().empty());
    }
    if (injected == 0) {
      EXPECT_EQ(rc, 0);
      break;
    }
    ASSERT_LT(k, 300);
  }
  EXPECT_GT(failures, 0);
}

// 120 rows and columns, each column in its own row and half in the next,
// and a dual start y = -1 whose column reduced costs spread over six orders
// of magnitude (the slacks' are 1): every basic position carries a start
// value, more than the 100 the list keeps unthinned, so the bisection
// runs. What it keeps are the positions whose start value lies above a
// threshold: no dropped basic variable has a larger start value than a kept
// one; the duals agree with the oracle and every kept value is its
// variable's start reduced cost.
TEST(DualSuperbasis, ALongListIsThinnedByMagnitude) {
  constexpr int kSize = 120;
  Model m;
  m.rhs.assign(kSize, 10.0);
  m.sense.assign(kSize, 'L');
  m.lb.assign(kSize, 0.0);
  m.ub.assign(kSize, 10.0);
  std::vector<double> dj;
  for (int j = 0; j < kSize; ++j) {
    dj.push_back(pow(10.0, -6.0 * j / (kSize - 1)));
    m.obj.push_back(dj.back() - 1.5);
    std::vector<double> col(kSize, 0.0);
    col[j] = 1.0;
    col[(j + 1) % kSize] = 0.5;
    m.cols.push_back(col);
  }
  SbProblem p(m, {}, {}, VRN_SOL_DUAL, dj, std::vector<double>(kSize, -1.0));
  ASSERT_EQ(spx_crash_dual_superbasis(p.e.env, p.lp, p.stat(), p.head()), 0);
  EXPECT_EQ(p.e.warnings, "");
  expect_dual_consistent(p);
  // Start values: d_j for a column, -e_k y_r = 1 for a slack.
  const int32_t n = p.lp->data->slack_end;
  auto start = [&](int32_t j) { return j < kSize ? dj[j] : 1.0; };
  const vrnmapvec& list = p.lp->sol->dsb;
  std::vector<bool> kept(n, false);
  int basic = 0;
  for (int32_t j = 0; j < n; ++j) basic += p.stat()[j] == 1 ? 1 : 0;
  EXPECT_EQ(basic, kSize);
  double smallest_kept = INFINITY;
  for (int32_t k = 0; k < list.length; ++k) {
    const int32_t j = p.head()[list.indices[k]];
    ASSERT_LT(j, n);
    kept[j] = true;
    EXPECT_EQ(list.values[k], start(j)) << j;
    smallest_kept = fmin(smallest_kept, fabs(start(j)));
  }
  for (int32_t j = 0; j < n; ++j) {
    if (p.stat()[j] == 1 && !kept[j]) EXPECT_LE(fabs(start(j)), smallest_kept) << j;
  }
}

// 1-norm condition number of the header's basis.
long double condition(const oracle::Working& w, const std::vector<int>& h) {
  const std::vector<oracle::Vec> binv = oracle::inverse(w, h);
  if (binv.empty()) return INFINITY;
  auto norm1 = [&](auto col) {
    long double best = 0;
    for (size_t q = 0; q < h.size(); ++q) {
      long double s = 0;
      for (size_t r = 0; r < h.size(); ++r) s += fabsl(col(q, r));
      best = std::max(best, s);
    }
    return best;
  };
  const long double nb = norm1([&](size_t q, size_t r) { return w.col[h[q]][r]; });
  const long double ni = norm1([&](size_t q, size_t r) { return binv[r][q]; });
  return nb * ni;
}

// Two nearly parallel columns both asked into the basis: the accepted
// basis keeps one of them and is conditioned within the limit the start's
// quality sets (1e8 for a quality of 100).
TEST(CrashSelect, AnIllConditionedBasisLosesColumnsUntilWithinTheLimit) {
  Model m;
  m.obj = {1, 1};
  m.rhs = {4, 4};
  m.sense = "LL";
  m.cols = {{1, 1}, {1, 1 + 1e-9}};
  m.lb = {0, 0};
  m.ub = {10, 10};
  SbProblem p(m, {1, 1}, {2, 2});
  std::vector<int32_t> req(8, 0), opt(8, 0);
  req[0] = 0;
  req[1] = 1;
  int32_t nreq = 2;
  std::vector<double> row_keys = {1, 1}, col_keys(8, 1.0);
  ASSERT_EQ(crash_select_basis(p.e.env, p.lp, &nreq, req.data(), 0, opt.data(), 100.0,
                               row_keys.data(), col_keys.data()),
            0);
  const std::vector<int> h(p.head(), p.head() + 2);
  const oracle::Working w = oracle::working_of(p.lp, p.artificial_rows());
  EXPECT_LE(condition(w, h), 1e8L);
  int cols = 0;
  for (int j : h) cols += j < 2 ? 1 : 0;
  EXPECT_EQ(cols, 1);
  EXPECT_GE(p.lp->work->markowitz, 0.01);
}

// Both lists empty: one factorisation of the slack basis, accepted.
TEST(CrashSelect, EmptyListsGiveTheSlackBasis) {
  SbProblem p(vertex_model(), {0, 0, 0}, {4, 0, 0});
  std::vector<int32_t> req(16, 0), opt(16, 0);
  int32_t nreq = 0;
  std::vector<double> row_keys(3, 0.0), col_keys(16, 0.0);
  ASSERT_EQ(crash_select_basis(p.e.env, p.lp, &nreq, req.data(), 0, opt.data(), 1.0,
                               row_keys.data(), col_keys.data()),
            0);
  const std::vector<int> h(p.head(), p.head() + 3);
  const oracle::Working w = oracle::working_of(p.lp, p.artificial_rows());
  EXPECT_FALSE(oracle::inverse(w, h).empty());
  for (int j : h) EXPECT_GE(j, 3);
}

}  // namespace
