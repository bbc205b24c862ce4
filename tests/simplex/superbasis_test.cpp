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
#include "simplex/crash.h"
#include "simplex/simplex.h"
#include "spx_test_env.h"

namespace {

struct SbProblem {
  SpxEnv e;
  VRNLP lp = nullptr;
  std::vector<double> cprim, rprim;
  SbProblem(const Model& m, const std::vector<double>& x, const std::vector<double>& s)
      : cprim(x), rprim(s) {
    lp = m.load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    lp->work->flags_in_use = 1;
    lp->work->repair_limit = 10;
    e.env->params->p1120 = -1;
    EXPECT_EQ(VRNcopystart(e.handle, lp, nullptr, nullptr, cprim.data(), rprim.data(), nullptr,
                           nullptr),
              0);
    EXPECT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_PRIMAL), 0);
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
  // The start's value of working column j (slacks: the row value).
  double start_value(int32_t j) const {
    const vrnlpdata* d = lp->data;
    if (j < d->cols) return cprim[j];
    return rprim[d->slack_row[j - d->icols]];
  }
};

constexpr double kInf = 1e20;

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
    {{-kInf, 0, -5}, {kInf, kInf, 5}, {3, 0.25, -2}},
    {{-kInf, -kInf, -kInf}, {kInf, kInf, kInf}, {0.5, -7, 2}},
};
INSTANTIATE_TEST_SUITE_P(Table, PrimalSuperbasisInterior, ::testing::ValuesIn(kInterior),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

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

TEST(DualSuperbasis, NotBuiltKeepsTheStart) {
  SbProblem p(vertex_model(), {2.5, 1.5, 0.0}, {0.0, 0.0, 0.5});
  EXPECT_EQ(spx_crash_dual_superbasis(p.e.env, p.lp, p.stat(), p.head()), 1811);
  EXPECT_TRUE(lp_has_primal_start(p.lp));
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
