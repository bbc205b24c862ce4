// Sparse mode of the primal simplex on constructed models with a few
// thousand rows and columns of one or two entries. After a pass the basis
// is checked from the model data alone (long double residuals of
// B x_B + N x_N = b, bounds, objective), the iteration count against the
// pivots read off the statuses, and the interface solve against the
// optimality conditions.
#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <utility>
#include <vector>

#include "factor/factor.h"
#include "problem/lp_solget.h"
#include "simplex/ratio_ws.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_sparse.h"
#include "simplex/spx_state.h"
#include "spx_test_env.h"

namespace {

constexpr double kSparsePrimalInf = 1e20;

struct SparseLp {
  int m = 0;
  std::vector<double> obj, lb, ub, rhs;
  std::string sense;
  std::vector<int> beg, cnt, ind;
  std::vector<double> val;

  void add_col(double cost, double lower, double upper,
               const std::vector<std::pair<int, double>>& entries) {
    obj.push_back(cost);
    lb.push_back(lower);
    ub.push_back(upper);
    beg.push_back(static_cast<int>(ind.size()));
    for (const auto& [row, v] : entries) {
      ind.push_back(row);
      val.push_back(v);
    }
    cnt.push_back(static_cast<int>(entries.size()));
  }
  int cols() const { return static_cast<int>(obj.size()); }
  // Loads into lp (created by the caller).
  int copy_into(VRNENV env, VRNLP lp) const {
    std::vector<int> i2 = ind;
    std::vector<double> v2 = val;
    i2.push_back(0);
    v2.push_back(0.0);
    return VRNcopylp(env, lp, cols(), m, 1, obj.data(), rhs.data(), sense.data(), beg.data(),
                     cnt.data(), i2.data(), v2.data(), lb.data(), ub.data(), nullptr);
  }
};

// m "L" rows (every fourth a "G" row of right-hand side 1 when infeasible
// starts are wanted) and 1.5 m columns of one or two entries; four in five
// columns have a negative cost.
SparseLp general_model(int m, bool infeasible_start) {
  SparseLp lp;
  lp.m = m;
  for (int i = 0; i < m; ++i) {
    const bool g = infeasible_start && i % 4 == 0;
    lp.sense.push_back(g ? 'G' : 'L');
    lp.rhs.push_back(g ? 1.0 : 4.0 + i % 5);
  }
  const int n = m + m / 2;
  for (int j = 0; j < n; ++j) {
    const int a = j % m;
    std::vector<std::pair<int, double>> e{{a, 1.0 + (j % 3) * 0.5}};
    if (j % 2 == 0) {
      int b = (7 * j + 3) % m;
      if (b == a) b = (a + 1) % m;
      e.push_back({b, 0.25 + (j % 4) * 0.25});
    }
    const double cost = j % 5 == 0 ? 0.5 : -(1.0 + (j % 7) * 0.125);
    // A column alone in a "G" row would run off to infinity.
    const double upper = lp.sense[a] == 'G' ? 2.0 : j % 6 == 0 ? 0.75 : kSparsePrimalInf;
    lp.add_col(cost, 0.0, upper, e);
  }
  return lp;
}

// count attractive columns, each alone in its own row, and 300 columns of
// positive cost; 1200 rows.
SparseLp filler_model(int count) {
  SparseLp lp;
  lp.m = 1200;
  lp.sense.assign(lp.m, 'L');
  lp.rhs.assign(lp.m, 10.0);
  for (int k = 0; k < count; ++k) lp.add_col(-1.0, 0.0, kSparsePrimalInf, {{k, 1.0}});
  for (int k = 0; k < 300; ++k) lp.add_col(1.0, 0.0, kSparsePrimalInf, {{count + k, 1.0}});
  return lp;
}

struct HarnessSparsePrimal {
  SpxEnv e;
  VRNLP lp = nullptr;

  // cstat/rstat, when given, are the starting basis (an advanced start).
  HarnessSparsePrimal(const SparseLp& model, int mode, int pricing,
                      const std::vector<int>& cstat = {}, const std::vector<int>& rstat = {}) {
    int status = 0;
    lp = VRNcreateprob(e.handle, &status, "sparse");
    EXPECT_EQ(model.copy_into(e.handle, lp), 0);
    EXPECT_EQ(param_set_int(e.env, 1054, mode), 0);
    int advind = 0;
    if (!cstat.empty()) {
      EXPECT_EQ(VRNcopybase(e.handle, lp, cstat.data(), rstat.data()), 0);
      advind = 1;
    }
    EXPECT_EQ(lp_flush_pending(e.env, lp), 0);
    give_primal_loop_set_up(e, lp, pricing, advind);
    lp->work->sparse_marker = -1;
  }
  ~HarnessSparsePrimal() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }

  int64_t iterations() const { return lp->sol->counters[VRN_SOLCNT_SIMPLEX]; }
  int64_t phase1_iterations() const { return lp->sol->counters[VRN_SOLCNT_PHASE1]; }
  std::vector<int> stat() const {
    return std::vector<int>(lp->sol->stat, lp->sol->stat + lp->data->slack_end);
  }
  std::vector<int> head() const {
    return std::vector<int>(lp->sol->head, lp->sol->head + lp->data->rows);
  }

  // Every working variable's value from the statuses and the basic values.
  std::vector<long double> values() const {
    const vrnlpdata* d = lp->data;
    const vrnspxsoln* s = lp->sol;
    const vrnprimalstate* ps = lp->primal;
    std::vector<long double> x(d->slack_end, 0.0L);
    for (int32_t j = 0; j < d->slack_end; ++j) {
      const double lo = j < d->icols ? ps->lb[j] : 0.0;
      const double up = j < d->icols ? ps->ub[j] : kSparsePrimalInf;
      if (s->stat[j] == 0) x[j] = lo;
      if (s->stat[j] == 2) x[j] = up;
    }
    for (int32_t i = 0; i < d->rows; ++i) x[s->head[i]] = s->xb[i];
    return x;
  }

  // The basis holds m distinct basic variables and its values solve the
  // rows of the model: the largest residual of A x + s = b.
  long double residual() const {
    const vrnlpdata* d = lp->data;
    const vrnspxsoln* s = lp->sol;
    std::vector<int> seen(d->slack_end, 0);
    for (int32_t i = 0; i < d->rows; ++i) {
      const int32_t v = s->head[i];
      EXPECT_TRUE(v >= 0 && v < d->slack_end) << "position " << i;
      if (v < 0 || v >= d->slack_end) return INFINITY;
      EXPECT_EQ(seen[v]++, 0) << "variable " << v << " basic twice";
      EXPECT_EQ(s->stat[v], 1) << "variable " << v;
    }
    int32_t basic = 0;
    for (int32_t j = 0; j < d->slack_end; ++j) basic += s->stat[j] == 1 ? 1 : 0;
    EXPECT_EQ(basic, d->rows);
    const std::vector<long double> x = values();
    std::vector<long double> act(d->rows, 0.0L);
    for (int32_t j = 0; j < d->icols; ++j) {
      for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
        act[d->matind[p]] += static_cast<long double>(d->matval[p]) * x[j];
      }
    }
    for (int32_t j = d->icols; j < d->slack_end; ++j) {
      const int32_t k = j - d->icols;
      act[d->slack_row[k]] += d->slack_sign[k] * x[j];
    }
    long double worst = 0.0L;
    for (int32_t i = 0; i < d->rows; ++i) {
      worst = fmaxl(worst, fabsl(act[i] - d->rhs[i]) / (1.0L + fabsl(d->rhs[i])));
    }
    return worst;
  }

  long double infeasibility() const {
    const vrnlpdata* d = lp->data;
    const std::vector<long double> x = values();
    long double sum = 0.0L;
    for (int32_t j = 0; j < d->slack_end; ++j) {
      const long double lo = j < d->icols ? lp->primal->lb[j] : 0.0;
      const long double up = j < d->icols ? lp->primal->ub[j] : kSparsePrimalInf;
      if (x[j] < lo) sum += lo - x[j];
      if (up < kSparsePrimalInf && x[j] > up) sum += x[j] - up;
    }
    return sum;
  }

  long double objective() const {
    const vrnlpdata* d = lp->data;
    const std::vector<long double> x = values();
    long double z = 0.0L;
    for (int32_t j = 0; j < d->cols; ++j) z += d->obj[j] * x[j];
    return z;
  }
};

// Pivots of a pass, read off the statuses: basis positions that changed
// their variable, and nonbasic variables that moved to their other bound.
int64_t pivots_between(const std::vector<int>& head0, const std::vector<int>& stat0,
                       const HarnessSparsePrimal& h) {
  const std::vector<int> head = h.head();
  const std::vector<int> stat = h.stat();
  int64_t pivots = 0;
  for (size_t i = 0; i < head.size(); ++i) pivots += head[i] != head0[i] ? 1 : 0;
  for (size_t j = 0; j < stat.size(); ++j) {
    if (stat0[j] != 1 && stat[j] != 1 && stat[j] != stat0[j]) ++pivots;
  }
  return pivots;
}

struct PassCaseSparsePrimal {
  const char* name;
  bool infeasible_start;
  int mode;
  int pricing;
};

class SparsePrimalPass : public ::testing::TestWithParam<PassCaseSparsePrimal> {};

TEST_P(SparsePrimalPass, LeavesAValidBasisThatSolvesTheRowsAndCountsEveryEighthPivot) {
  const PassCaseSparsePrimal& c = GetParam();
  HarnessSparsePrimal h(general_model(2400, c.infeasible_start), c.mode, c.pricing);
  vrnprimalstate* ps = h.lp->primal;
  ASSERT_EQ(ps->phase, c.infeasible_start ? 1 : 2);
  const std::vector<int> head0 = h.head();
  const std::vector<int> stat0 = h.stat();
  const int64_t it0 = h.iterations();
  const int64_t p10 = h.phase1_iterations();
  const long double infeas0 = h.infeasibility();
  const long double z0 = h.objective();
  const int64_t factors0 = h.lp->work->factor_count;
  int again = -1;
  ASSERT_EQ(spx_primal_sparse_pass(h.e.env, h.lp, nullptr, &again), 0);
  const int64_t pivots = pivots_between(head0, stat0, h);
  EXPECT_GE(pivots, 100);
  EXPECT_EQ(h.iterations() - it0, (pivots + 7) / 8);
  EXPECT_EQ(h.phase1_iterations() - p10, c.infeasible_start ? (pivots + 7) / 8 : 0);
  EXPECT_EQ(again, pivots >= 2000 ? 1 : 0);
  EXPECT_EQ(h.lp->work->factor_count, factors0 + 1) << "one refactorisation ends the pass";
  EXPECT_LE(h.residual(), 1e-11L);
  if (c.infeasible_start) {
    EXPECT_LE(h.infeasibility(), infeas0 + 1e-9L);
  } else {
    EXPECT_LE(h.infeasibility(), 1e-9L) << "phase 2 stays feasible";
    EXPECT_LT(h.objective(), z0);
    const double z = static_cast<double>(h.objective());
    EXPECT_NEAR(h.lp->sol->objective, z, 1e-9 * (1.0 + fabs(z)));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SparsePrimalPass,
                         ::testing::Values(PassCaseSparsePrimal{"Phase2Rows", false, 2, 1},
                                           PassCaseSparsePrimal{"Phase2Positions", false, 1, 0},
                                           PassCaseSparsePrimal{"Phase2ShortStepsRefused", false, 3,
                                                                4},
                                           PassCaseSparsePrimal{"Phase1Rows", true, 2, 1},
                                           PassCaseSparsePrimal{"Phase1Positions", true, 1, 3}),
                         [](const ::testing::TestParamInfo<PassCaseSparsePrimal>& info) {
                           return std::string(info.param.name);
                         });

TEST(SparsePrimalPass, NeedsTwoHundredCandidates) {
  for (const int count : {199, 200}) {
    HarnessSparsePrimal h(filler_model(count), 2, 1);
    const std::vector<int> stat0 = h.stat();
    const int64_t factors0 = h.lp->work->factor_count;
    int again = -1;
    ASSERT_EQ(spx_primal_sparse_pass(h.e.env, h.lp, nullptr, &again), 0);
    EXPECT_EQ(again, 0);
    if (count == 199) {
      EXPECT_EQ(h.iterations(), 0);
      EXPECT_EQ(h.stat(), stat0);
      EXPECT_EQ(h.lp->work->factor_count, factors0) << "no pass, no refactorisation";
    } else {
      EXPECT_EQ(h.iterations(), 25);
      for (int k = 0; k < count; ++k) EXPECT_EQ(h.lp->sol->stat[k], 1) << k;
      EXPECT_LE(h.residual(), 1e-12L);
    }
  }
}

// Rows 0 and 1 hold a link column L basic beside slack 1; P (row 1 only)
// replaces that slack first, whose row of the inverse reaches rows 0 and 1;
// Q, proportional to L, solves clear of the changed position. The row test
// keeps Q out, the position test alone lets it in.
TEST(SparsePrimalPass, RowTestSkipsACandidateInARowAnEarlierPivotReached) {
  SparseLp model;
  model.m = 1200;
  model.sense.assign(model.m, 'L');
  model.rhs.assign(model.m, 10.0);
  model.add_col(0.0, 0.0, kSparsePrimalInf, {{0, 1.0}, {1, 1.0}});   // L
  model.add_col(-10.0, 0.0, kSparsePrimalInf, {{1, 1.0}});           // P
  model.add_col(-5.0, 0.0, kSparsePrimalInf, {{0, 2.0}, {1, 2.0}});  // Q
  for (int k = 0; k < 300; ++k) model.add_col(-1.0, 0.0, kSparsePrimalInf, {{2 + k, 1.0}});
  std::vector<int> cstat(model.cols(), 0), rstat(model.m, 1);
  cstat[0] = 1;
  rstat[0] = 0;
  for (const int mode : {1, 2}) {
    HarnessSparsePrimal h(model, mode, 1, cstat, rstat);
    ASSERT_EQ(h.lp->primal->phase, 2);
    int again = -1;
    ASSERT_EQ(spx_primal_sparse_pass(h.e.env, h.lp, nullptr, &again), 0);
    const int* st = h.lp->sol->stat;
    EXPECT_EQ(st[1], 1) << "P entered, mode " << mode;
    EXPECT_EQ(st[2], mode == 1 ? 1 : 0) << "Q, mode " << mode;
    EXPECT_EQ(st[0], mode == 1 ? 0 : 1) << "L, mode " << mode;
    for (int k = 0; k < 300; ++k) EXPECT_EQ(st[3 + k], 1) << k;
    EXPECT_LE(h.residual(), 1e-12L);
  }
}

// Each allocation of the mode refused once in turn: the mode answers 1001
// and leaves the bound flips off, or gets over the refusal; either way the
// row-wise copy is whole again and nothing leaks.
TEST(SparsePrimalMode, LeavesTheBoundFlipsOffWhenAPassFails) {
  for (int64_t k = 1;; ++k) {
    HarnessSparsePrimal h(general_model(2400, false), 2, 1);
    vrnratiotest* ws = h.lp->primal->ratio;
    ASSERT_EQ(ws->flip_allowed, 1);
    const bool had_copy = h.lp->rowmat != nullptr;
    h.e.alloc.arm(k, false);
    const int rc = spx_primal_sparse_mode(h.e.env, h.lp, nullptr);
    const int64_t injected = h.e.alloc.injected;
    h.e.alloc.disarm();
    if (k == 1) EXPECT_EQ(rc, 1001) << "the pass's scratch";
    ASSERT_TRUE(rc == 0 || rc == 1001) << "request " << k << ": " << rc;
    EXPECT_EQ(ws->flip_allowed, rc == 0 ? 1 : 0) << "request " << k;
    if (had_copy) EXPECT_EQ(h.lp->rowmat->valid, 1) << "request " << k;
    if (injected == 0) {
      EXPECT_EQ(rc, 0);
      break;
    }
  }
}

TEST(SparsePrimalMode, RunsItsPassesAndHandsBackFreshData) {
  HarnessSparsePrimal h(general_model(2400, false), 2, 1);
  const int64_t factors0 = h.lp->work->factor_count;
  ASSERT_EQ(spx_primal_sparse_mode(h.e.env, h.lp, nullptr), 0);
  EXPECT_GT(h.lp->work->factor_count, factors0);
  EXPECT_EQ(h.lp->work->sparse_marker, 2);
  EXPECT_EQ(h.lp->primal->ratio->flip_allowed, 1);
  if (h.lp->rowmat != nullptr) EXPECT_EQ(h.lp->rowmat->valid, 1);
  EXPECT_LE(h.residual(), 1e-11L);
  // The reduced costs handed back are those of the new basis.
  const vrnlpdata* d = h.lp->data;
  const vrnspxsoln* s = h.lp->sol;
  std::vector<double> pi(d->rows, 0.0);
  factor_btran(h.lp->factor, pi.data(), s->cb, lp_ticks(h.e.env));
  for (int32_t j = 0; j < d->icols; ++j) {
    if (s->stat[j] == 1) continue;
    long double dj = d->obj[j];
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
      dj -= static_cast<long double>(d->matval[p]) * pi[d->matind[p]];
    }
    if (s->stat[j] == 2) dj = -dj;
    EXPECT_NEAR(s->dj[j], static_cast<double>(dj), 1e-9) << j;
  }
}

// ---- through the interface ----

struct Solved {
  int rc = -1, status = 0, iterations = 0;
  double objective = 0.0, ticks = 0.0;
  long double primal = 0.0L, dual = 0.0L, gap = 0.0L;
};

// Primal and dual feasibility, reduced costs and complementarity of the
// returned values, checked from the model alone (minimisation).
void kkt(const SparseLp& mo, const std::vector<double>& x, const std::vector<double>& pi,
         const std::vector<double>& slack, const std::vector<double>& dj, Solved* out) {
  const long double tol = 1e-9L;
  std::vector<long double> act(mo.m, 0.0L), atpi(mo.cols(), 0.0L);
  long double z = 0.0L;
  for (int j = 0; j < mo.cols(); ++j) {
    for (int p = mo.beg[j]; p < mo.beg[j] + mo.cnt[j]; ++p) {
      act[mo.ind[p]] += static_cast<long double>(mo.val[p]) * x[j];
      atpi[j] += static_cast<long double>(mo.val[p]) * pi[mo.ind[p]];
    }
    z += mo.obj[j] * static_cast<long double>(x[j]);
  }
  long double primal = 0.0L, dual = 0.0L, gap = 0.0L;
  for (int j = 0; j < mo.cols(); ++j) {
    primal =
        fmaxl(primal, fmaxl(mo.lb[j] - x[j], mo.ub[j] < kSparsePrimalInf ? x[j] - mo.ub[j] : 0.0L));
    const long double d = mo.obj[j] - atpi[j];
    dual = fmaxl(dual, fabsl(d - dj[j]));
    if (x[j] > mo.lb[j] + tol) dual = fmaxl(dual, d);
    if (mo.ub[j] >= kSparsePrimalInf || x[j] < mo.ub[j] - tol) dual = fmaxl(dual, -d);
    gap = fmaxl(gap, fabsl(d * fminl(x[j] - mo.lb[j], mo.ub[j] - x[j])));
  }
  for (int i = 0; i < mo.m; ++i) {
    const long double s = mo.rhs[i] - act[i];
    primal = fmaxl(primal, fabsl(s - slack[i]));
    primal = fmaxl(primal, mo.sense[i] == 'L' ? -s : s);
    dual = fmaxl(dual, mo.sense[i] == 'L' ? pi[i] : -pi[i]);
    gap = fmaxl(gap, fabsl(pi[i] * s));
  }
  out->primal = primal;
  out->dual = dual;
  out->gap = gap + fabsl(z - out->objective) / (1.0L + fabsl(z));
}

Solved primopt(const SparseLp& model, int mode, bool check) {
  Solved r;
  int status = 0;
  VRNENV env = VRNopenVARNO(&status);
  VRNLP lp = VRNcreateprob(env, &status, "sparse");
  EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_SIMDISPLAY, 0), 0);
  EXPECT_EQ(VRNsetintparam(env, 1054, mode), 0);
  EXPECT_EQ(model.copy_into(env, lp), 0);
  double t0 = 0.0, t1 = 0.0;
  EXPECT_EQ(VRNgetdettime(env, &t0), 0);
  r.rc = VRNprimopt(env, lp);
  EXPECT_EQ(VRNgetdettime(env, &t1), 0);
  r.ticks = t1 - t0;
  r.status = VRNgetstat(env, lp);
  r.iterations = VRNgetitcnt(env, lp);
  if (r.rc == 0 && r.status == 1) {
    std::vector<double> x(model.cols()), dj(model.cols()), pi(model.m), slack(model.m);
    int st = 0;
    EXPECT_EQ(VRNsolution(env, lp, &st, &r.objective, x.data(), pi.data(), slack.data(),
                          dj.data()),
              0);
    if (check) kkt(model, x, pi, slack, dj, &r);
  }
  EXPECT_EQ(VRNfreeprob(env, &lp), 0);
  EXPECT_EQ(VRNcloseVARNO(&env), 0);
  return r;
}

TEST(SparsePrimalOptimizer, ReachesTheOptimumWithAndWithoutSparseModeAndRepeats) {
  for (const bool infeasible_start : {false, true}) {
    const SparseLp model = general_model(3000, infeasible_start);
    const Solved with = primopt(model, 2, true);
    ASSERT_EQ(with.rc, 0);
    ASSERT_EQ(with.status, 1);
    EXPECT_LE(with.primal, 1e-7L);
    EXPECT_LE(with.dual, 1e-7L);
    EXPECT_LE(with.gap, 1e-7L);
    const Solved without = primopt(model, 0, false);
    ASSERT_EQ(without.status, 1);
    EXPECT_NEAR(with.objective, without.objective, 1e-8 * (1.0 + fabs(without.objective)));
    EXPECT_NE(with.iterations, without.iterations) << "sparse mode took part";
    const Solved again = primopt(model, 2, false);
    EXPECT_EQ(again.iterations, with.iterations);
    EXPECT_EQ(again.ticks, with.ticks);
  }
}

}  // namespace
