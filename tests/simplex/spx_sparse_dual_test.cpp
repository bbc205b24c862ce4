// The dual sparse-mode passes on covering problems with thousands of short
// rows and few columns (min c'x, rows x_a + k x_b >= r, 0 <= x <= 4) from
// the slack basis: after a pass the basis is a basis, B x_B = b - N x_N,
// B' pi = c_B and d = c - A' pi hold (checked in long double on the
// problem's own matrix), and every eighth pivot counts as an iteration.
// Through VRNdualopt, with dynamic rows on and off and the passes forced,
// the optimum is the same and passes a KKT check; runs repeat.
#include <gtest/gtest.h>

#include <math.h>

#include <random>
#include <string>
#include <vector>

#include "params/params.h"
#include "problem/lp_solget.h"
#include "simplex/dual_loop.h"
#include "simplex/dual_price.h"
#include "simplex/dynrows.h"
#include "simplex/hidden_rows.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_sparse.h"
#include "spx_test_env.h"

namespace {

constexpr double kUpper = 4.0;

// Row i holds two entries; `infeasible` rows have right-hand side 1 (the
// slack basis violates them), the others 0.
struct Covering {
  int m = 0, n = 0;
  std::vector<int> beg, cnt, ind;
  std::vector<double> val, obj, rhs, lb, ub;
  std::vector<char> sense;
  std::vector<std::vector<std::pair<int, double>>> rows;

  // The first `unbounded` columns cost -1, have no upper bound and enter
  // their rows with negative coefficients: the slack basis is then dual
  // infeasible (dual phase 1).
  Covering(uint32_t seed, int rows_, int cols, int infeasible, int unbounded = 0)
      : m(rows_), n(cols) {
    std::mt19937 gen(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    std::vector<std::vector<std::pair<int, double>>> col(n);
    rows.resize(m);
    for (int i = 0; i < m; ++i) {
      const int a = pick(0, n - 1);
      int b = pick(0, n - 2);
      if (b >= a) ++b;
      // The unbounded columns enter their rows negated, so that the box
      // values of phase 1 leave those rows' slacks below their bound.
      const double va = a < unbounded ? -1.0 : 1.0;
      const double vb = (b < unbounded ? -1.0 : 1.0) * pick(1, 2);
      col[a].push_back({i, va});
      col[b].push_back({i, vb});
      rows[i] = {{a, va}, {b, vb}};
    }
    for (int j = 0; j < n; ++j) {
      beg.push_back(static_cast<int>(ind.size()));
      for (auto [i, v] : col[j]) {
        ind.push_back(i);
        val.push_back(v);
      }
      cnt.push_back(static_cast<int>(col[j].size()));
      obj.push_back(j < unbounded ? -1.0 : pick(1, 10));
      lb.push_back(0.0);
      ub.push_back(j < unbounded ? 1e30 : kUpper);
    }
    rhs.assign(m, 0.0);
    std::vector<int> order(m);
    for (int i = 0; i < m; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), gen);
    for (int k = 0; k < infeasible; ++k) rhs[order[k]] = 1.0;
    sense.assign(m, 'G');
    ind.push_back(0);
    val.push_back(0.0);
  }

  VRNLP load(SpxEnv& e) const {
    int status = 0;
    VRNLP lp = VRNcreateprob(e.handle, &status, "covering");
    EXPECT_EQ(VRNcopylp(e.handle, lp, n, m, 1, obj.data(), rhs.data(), sense.data(), beg.data(),
                        cnt.data(), ind.data(), val.data(), lb.data(), ub.data(), nullptr),
              0);
    EXPECT_EQ(lp_flush_pending(e.env, lp), 0);
    return lp;
  }

  // Entries of working column j (structural or a row's slack, -1 in a G row).
  std::vector<std::pair<int, double>> column(int j) const {
    if (j >= n) return {{j - n, -1.0}};
    std::vector<std::pair<int, double>> c;
    for (int k = beg[j]; k < beg[j] + cnt[j]; ++k) c.push_back({ind[k], val[k]});
    return c;
  }
};

// The harness of a driver's set-up: slack basis, dual state of a pricing
// kind, row-wise copy, pricing record, factor, phase and norms.
struct HarnessSparseDual {
  SpxEnv e;
  VRNLP lp = nullptr;
  ~HarnessSparseDual() {
    if (lp != nullptr) EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }

  int start(const Covering& c, int kind) {
    lp = c.load(e);
    vrnenv* env = e.env;
    vrnlpdata* d = lp->data;
    detclock* ticks = lp_ticks(env);
    if (int rc = lp_work_init(env, lp, d->slack_end, 0.01)) return rc;
    vrnspxwork* w = lp->work;
    w->flags_in_use = 1;
    w->repair_limit = 10;
    w->obj_limit = 1e75;
    w->itlim = 1000000000;
    w->sparse_marker = -1;
    if (int rc = lp_sol_alloc(env, lp, VRN_SOL_DUAL)) return rc;
    vrnspxsoln* s = lp->sol;
    for (int j = 0; j < d->nvars; ++j) s->stat[j] = 0;
    for (int i = 0; i < d->rows; ++i) {
      s->head[i] = spx_row_column_or_artificial(lp, i, ticks);
      s->stat[s->head[i]] = 1;
    }
    s->valid = 1;
    lp->status = 0;
    if (int rc = spx_init_dual_state(env, lp)) return rc;
    vrndualstate* ds = lp->dual;
    const vrnparams* p = env->params;
    ds->pricing = kind;
    ds->tol_feas = p->eprhs;
    ds->tol_opt = p->epopt;
    ds->tol_opt_sec1 = ds->tol_opt_sec2 = p->epopt;
    ds->p1_entry_tol = ds->p1_threshold = p->epopt;
    if (int rc = rowmat_build(env, lp)) return rc;
    if (int rc = dual_price_setup(env, lp)) return rc;
    if (int rc = ratio_ws_init_dual(env, ds->ratio, lp)) return rc;
    if (int rc = spx_dual_recompute(env, lp)) return rc;
    if (int rc = dual_compute_xb(lp, s->xb, ticks)) return rc;
    int status = 0;
    dual_norms_init(env, lp, &status, 0);
    progress_set_reference(&ds->progress, lp);
    return status;
  }

  int64_t iterations() const { return lp->sol->counters[VRN_SOLCNT_SIMPLEX]; }
  int basic_structurals(const Covering& c) const {
    int k = 0;
    for (int j = 0; j < c.n; ++j) k += lp->sol->stat[j] == 1;
    return k;
  }
};

// The largest residuals of the basis equations, of the basic reduced costs
// and of d = c - A' pi over the nonbasic columns, all on the problem's own
// entries in long double; and whether the header is a basis of the
// statuses.
struct Residuals {
  bool header_ok = true;
  long double primal = 0, dual = 0, reduced = 0;
};

Residuals residuals_of(const Covering& c, const vrnlp* lp) {
  const vrnspxsoln* s = lp->sol;
  const int m = c.m, nv = c.n + c.m;
  Residuals r;
  std::vector<int> seen(nv, 0);
  int basic = 0;
  for (int i = 0; i < m; ++i) {
    const int j = s->head[i];
    if (j < 0 || j >= nv || seen[j]++ != 0 || s->stat[j] != 1) r.header_ok = false;
  }
  for (int j = 0; j < nv; ++j) basic += s->stat[j] == 1;
  if (basic != m) r.header_ok = false;
  if (!r.header_ok) return r;
  // B x_B + N x_N = b.
  std::vector<long double> lhs(m, 0.0L);
  for (int i = 0; i < m; ++i) {
    for (auto [row, v] : c.column(s->head[i])) lhs[row] += v * static_cast<long double>(s->xb[i]);
  }
  // Dual phase 1 solves B x_B = -N v for the box values v.
  const bool box = lp->dual->phase == 1;
  for (int j = 0; j < nv; ++j) {
    if (s->stat[j] == 1) continue;
    const long double x = box ? lp->dual->values[j] : s->stat[j] == 2 ? kUpper : 0.0L;
    for (auto [row, v] : c.column(j)) lhs[row] += v * x;
  }
  for (int i = 0; i < m; ++i) {
    r.primal = fmaxl(r.primal, fabsl(lhs[i] - (box ? 0.0L : c.rhs[i])));
  }
  // c_j - a_j' pi: 0 at basic columns, the stored (oriented) d elsewhere.
  for (int j = 0; j < nv; ++j) {
    long double dj = j < c.n ? c.obj[j] : 0.0L;
    for (auto [row, v] : c.column(j)) dj -= v * static_cast<long double>(s->pi[row]);
    if (s->stat[j] == 1) {
      r.dual = fmaxl(r.dual, fabsl(dj));
    } else {
      const long double stored = s->stat[j] == 2 ? -s->dj[j] : s->dj[j];
      r.reduced = fmaxl(r.reduced, fabsl(dj - stored) / (1.0L + fabsl(dj)));
    }
  }
  return r;
}

struct PassCase {
  const char* name;
  int kind;  // dual pricing kind
  uint32_t seed;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class DualSparsePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(DualSparsePass, LeavesAnExactBasisAndCountsEveryEighthPivot) {
  const PassCase& pc = GetParam();
  const Covering c(pc.seed, 3000, 1000, 600);
  HarnessSparseDual h;
  ASSERT_EQ(h.start(c, pc.kind), 0);
  ASSERT_EQ(h.lp->dual->phase, 2);
  ASSERT_EQ(h.basic_structurals(c), 0);
  const int64_t before = h.iterations();
  int again = -1;
  ASSERT_EQ(spx_dual_sparse_pass(h.e.env, h.lp, nullptr, &again), 0);
  const int pivots = h.basic_structurals(c);
  EXPECT_GE(pivots, 200);
  EXPECT_EQ(h.iterations() - before, (pivots + 7) / 8);
  EXPECT_EQ(again, 0);  // fewer than 2000 pivots
  EXPECT_EQ(spx_factor_updates(h.lp), 0);
  const Residuals r = residuals_of(c, h.lp);
  ASSERT_TRUE(r.header_ok);
  EXPECT_LE(r.primal, 1e-9L);
  EXPECT_LE(r.dual, 1e-9L);
  EXPECT_LE(r.reduced, 1e-9L);
  // The pass kept dual feasibility: every nonbasic d at its bound's sign.
  for (int j = 0; j < c.n + c.m; ++j) {
    if (h.lp->sol->stat[j] != 1) EXPECT_GE(h.lp->sol->dj[j], -1e-9) << j;
  }
  // The dual loop finishes from there to an optimum.
  for (int k = 0; k < 100000 && h.lp->status == 0; ++k) {
    ASSERT_EQ(spx_dual_iterate(h.e.env, h.lp), 0);
  }
  EXPECT_EQ(h.lp->status, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DualSparsePass,
                         ::testing::Values(PassCase{"plain", 1, 3}, PassCase{"devex", 4, 5},
                                           PassCase{"steep5", 5, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// Phase 1 works on the box problem: its basic values follow the box values
// through the pass.
TEST(DualSparsePass, PhaseOneKeepsTheBoxProblemExact) {
  const Covering c(41, 3000, 1000, 600, 200);
  HarnessSparseDual h;
  ASSERT_EQ(h.start(c, 1), 0);
  ASSERT_EQ(h.lp->dual->phase, 1);
  const int64_t before = h.iterations();
  const int64_t phase1_before = h.lp->sol->counters[VRN_SOLCNT_PHASE1];
  int again = -1;
  ASSERT_EQ(spx_dual_sparse_pass(h.e.env, h.lp, nullptr, &again), 0);
  const int pivots = h.basic_structurals(c);
  EXPECT_GE(pivots, 200);
  EXPECT_EQ(h.iterations() - before, (pivots + 7) / 8);
  EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_PHASE1] - phase1_before, (pivots + 7) / 8);
  ASSERT_EQ(h.lp->dual->phase, 1);
  const Residuals r = residuals_of(c, h.lp);
  ASSERT_TRUE(r.header_ok);
  EXPECT_LE(r.primal, 1e-9L);
  EXPECT_LE(r.dual, 1e-9L);
  EXPECT_LE(r.reduced, 1e-9L);
}

TEST(DualSparsePass, FewerThan200CandidatesChangeNothing) {
  const Covering c(11, 3000, 1000, 199);
  HarnessSparseDual h;
  ASSERT_EQ(h.start(c, 1), 0);
  const std::vector<int> head(h.lp->sol->head, h.lp->sol->head + c.m);
  const int64_t before = h.iterations();
  int again = -1;
  ASSERT_EQ(spx_dual_sparse_pass(h.e.env, h.lp, nullptr, &again), 0);
  EXPECT_EQ(again, 0);
  EXPECT_EQ(h.iterations(), before);
  EXPECT_EQ(std::vector<int>(h.lp->sol->head, h.lp->sol->head + c.m), head);
}

struct ModeCase {
  const char* name;
  int rows, cols, infeasible;
  bool runs;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class DualSparseMode : public ::testing::TestWithParam<ModeCase> {};

// The passes run only where many short rows meet few columns: more columns
// than rows plus one, or too few columns per average row length, never.
TEST_P(DualSparseMode, RunsOnlyOnQualifyingProblems) {
  const ModeCase& mc = GetParam();
  const Covering c(21, mc.rows, mc.cols, mc.infeasible);
  HarnessSparseDual h;
  ASSERT_EQ(h.start(c, 1), 0);
  const int64_t before = h.iterations();
  ASSERT_EQ(spx_dual_sparse_mode(h.e.env, h.lp, nullptr), 0);
  EXPECT_EQ(h.iterations() > before, mc.runs);
  EXPECT_EQ(h.lp->work->sparse_marker, mc.runs ? 2 : -1);
  const Residuals r = residuals_of(c, h.lp);
  ASSERT_TRUE(r.header_ok);
  EXPECT_LE(r.primal, 1e-9L);
  EXPECT_LE(r.reduced, 1e-9L);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DualSparseMode,
    ::testing::Values(ModeCase{"qualifies", 3000, 1000, 600, true},
                      ModeCase{"more_columns_than_rows", 1200, 1202, 400, false},
                      ModeCase{"too_few_columns", 3000, 999, 600, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Through the interface ----

struct Outcome {
  int status = -1;
  double objective = 0.0;
  int iterations = -1;
  double ticks = -1.0;
};

// A KKT check of the returned solution on the model (min, G rows, boxes).
void expect_kkt(const Covering& c, const std::vector<double>& x, const std::vector<double>& pi,
                const std::vector<double>& dj, double objective) {
  const double tol = 1e-6;
  long double z = 0.0L, dual_obj = 0.0L;
  for (int i = 0; i < c.m; ++i) {
    long double ax = 0.0L;
    for (auto [j, v] : c.rows[i]) ax += v * static_cast<long double>(x[j]);
    EXPECT_GE(ax, c.rhs[i] - tol) << "row " << i;
    EXPECT_GE(pi[i], -tol) << "row " << i;
    EXPECT_LE(fabsl(pi[i] * (ax - c.rhs[i])), tol) << "row " << i;
    dual_obj += pi[i] * c.rhs[i];
  }
  for (int j = 0; j < c.n; ++j) {
    long double d = c.obj[j];
    for (auto [i, v] : c.column(j)) d -= v * static_cast<long double>(pi[i]);
    EXPECT_NEAR(static_cast<double>(d), dj[j], tol) << "column " << j;
    EXPECT_GE(x[j], -tol);
    EXPECT_LE(x[j], kUpper + tol);
    if (x[j] > tol) EXPECT_LE(d, tol) << "column " << j;
    if (x[j] < kUpper - tol) EXPECT_GE(d, -tol) << "column " << j;
    if (d < 0) dual_obj += d * kUpper;
    z += c.obj[j] * static_cast<long double>(x[j]);
  }
  EXPECT_NEAR(static_cast<double>(z), objective, tol * (1.0 + fabs(objective)));
  EXPECT_NEAR(static_cast<double>(dual_obj), objective, tol * (1.0 + fabs(objective)));
}

Outcome solve(const Covering& c, int dynamic_rows, int sparse_mode, int pricing) {
  SpxEnv e;
  EXPECT_EQ(VRNsetintparam(e.handle, VRN_PARAM_DYNAMICROWS, dynamic_rows), 0);
  EXPECT_EQ(VRNsetintparam(e.handle, 1054, sparse_mode), 0);
  EXPECT_EQ(VRNsetintparam(e.handle, VRN_PARAM_DPRIIND, pricing), 0);
  VRNLP lp = c.load(e);
  Outcome o;
  double t0 = 0.0, t1 = 0.0;
  EXPECT_EQ(VRNgetdettime(e.handle, &t0), 0);
  EXPECT_EQ(VRNdualopt(e.handle, lp), 0);
  EXPECT_EQ(VRNgetdettime(e.handle, &t1), 0);
  o.ticks = t1 - t0;
  o.status = VRNgetstat(e.handle, lp);
  o.iterations = VRNgetitcnt(e.handle, lp);
  std::vector<double> x(c.n), pi(c.m), dj(c.n);
  EXPECT_EQ(VRNgetobjval(e.handle, lp, &o.objective), 0);
  EXPECT_EQ(VRNgetx(e.handle, lp, x.data(), 0, c.n - 1), 0);
  EXPECT_EQ(VRNgetpi(e.handle, lp, pi.data(), 0, c.m - 1), 0);
  EXPECT_EQ(VRNgetdj(e.handle, lp, dj.data(), 0, c.n - 1), 0);
  EXPECT_EQ(lp_has_hidden_rows(lp), 0);
  expect_kkt(c, x, pi, dj, o.objective);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  return o;
}

// Dynamic rows (forced, or by their rule on this shape) bring the passes
// in at 1054 = 2; 1054 = 3 forces them with a pricing kind they serve.
TEST(DualSparseMode, DualOptimiserReachesOneOptimumWithAndWithoutDynamicRows) {
  const Covering c(31, 3000, 1000, 900);
  const Outcome base = solve(c, 0, 2, 0);
  ASSERT_EQ(base.status, 1);
  struct Setting {
    int dynamic_rows, sparse_mode, pricing;
    int fewer_iterations;  // 1 the passes ran, 0 they did not, -1 not judged
  };
  for (const Setting s : {Setting{1, 2, 0, 1}, Setting{-1, 2, 0, 1}, Setting{1, 3, 0, 1},
                          Setting{0, 3, 5, -1}, Setting{0, 3, 1, -1}, Setting{0, 3, 0, 0},
                          Setting{1, 0, 0, -1}}) {
    const std::string what = std::to_string(s.dynamic_rows) + " " +
                             std::to_string(s.sparse_mode) + " " + std::to_string(s.pricing);
    const Outcome o = solve(c, s.dynamic_rows, s.sparse_mode, s.pricing);
    EXPECT_EQ(o.status, 1) << what;
    EXPECT_NEAR(o.objective, base.objective, 1e-9 * (1.0 + fabs(base.objective))) << what;
    if (s.fewer_iterations >= 0) {
      EXPECT_EQ(o.iterations < base.iterations, s.fewer_iterations == 1) << what;
    }
    const Outcome again = solve(c, s.dynamic_rows, s.sparse_mode, s.pricing);
    EXPECT_EQ(again.iterations, o.iterations) << what;
    EXPECT_EQ(again.ticks, o.ticks) << what;
    EXPECT_EQ(again.objective, o.objective) << what;
  }
}

}  // namespace
