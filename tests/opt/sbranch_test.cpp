// Strong branching through VRNstrongbranch: child values against separate
// re-solves of copies with the bound changed, the markers of nonbasic and
// infeasible children, the objective-limit cutoff and the stop when both
// children are cut off, the refactoring rule, the split over threads and
// bit-equal values whatever the thread count, refusals before any solve,
// and the problem (bounds, basis, factor, norms, solution, parameters) as
// found after every way out.
#include "simplex/sbranch.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <ostream>
#include <string>
#include <vector>

#include "../runtime/test_allocator.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "varno.h"

namespace {

constexpr int kBasic = 1;

void capture(void* handle, const char* text) { *static_cast<std::string*>(handle) += text; }

// An environment (over the counting allocator unless it runs threads) with
// its error and warning channels captured, and one problem. A counted
// environment runs on one thread unless the test sets more.
struct SbEnv {
  TestAllocator alloc;
  bool counted;
  VRNENV env = nullptr;
  VRNLP lp = nullptr;
  std::string errors, warnings;

  explicit SbEnv(bool count_blocks = true) : counted(count_blocks) {
    int status = -1;
    env = counted ? VRNEopenVARNOallocator(alloc.get(), &status) : VRNopenVARNO(&status);
    EXPECT_EQ(status, 0);
    VRNCHNL res, warn, err, log;
    EXPECT_EQ(VRNgetchannels(env, &res, &warn, &err, &log), 0);
    EXPECT_EQ(VRNdisconnectchannel(env, err), 0);
    EXPECT_EQ(VRNaddfuncdest(env, err, &errors, capture), 0);
    EXPECT_EQ(VRNdisconnectchannel(env, warn), 0);
    EXPECT_EQ(VRNaddfuncdest(env, warn, &warnings, capture), 0);
    EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_PARAMDISPLAY, 0), 0);
    // The counting allocator is for one thread.
    if (counted) EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_THREADS, 1), 0);
    lp = VRNcreateprob(env, &status, "sb");
  }
  ~SbEnv() {
    EXPECT_EQ(VRNfreeprob(env, &lp), 0);
    EXPECT_EQ(VRNcloseVARNO(&env), 0);
    if (counted) EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  int cols() const { return VRNgetnumcols(env, lp); }
  int rows() const { return VRNgetnumrows(env, lp); }

  void load(int objsen, std::vector<double> obj, std::vector<double> rhs, std::string sense,
            std::vector<std::vector<double>> a, std::vector<double> lb, std::vector<double> ub) {
    const int n = static_cast<int>(obj.size()), m = static_cast<int>(rhs.size());
    std::vector<int> beg, cnt, ind;
    std::vector<double> val;
    for (int j = 0; j < n; ++j) {
      beg.push_back(static_cast<int>(ind.size()));
      for (int i = 0; i < m; ++i) {
        if (a[i][j] == 0.0) continue;
        ind.push_back(i);
        val.push_back(a[i][j]);
      }
      cnt.push_back(static_cast<int>(ind.size()) - beg.back());
    }
    ASSERT_EQ(VRNcopylp(env, lp, n, m, objsen, obj.data(), rhs.data(), sense.data(), beg.data(),
                        cnt.data(), ind.data(), val.data(), lb.data(), ub.data(), nullptr),
              0);
  }
  void read(const std::string& model) {
    const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + model + ".mps.gz";
    ASSERT_EQ(VRNreadcopyprob(env, lp, path.c_str(), nullptr), 0) << path;
  }
};

// Two independent blocks: min 2x0 + 3x1 + 2x2 + 3x3 with x0 + x1 >= 1.5 and
// x2 + x3 >= 2.5, all in [0, 10]. Root 8 at x0 = 1.5, x2 = 2.5; each basic
// column's children reach +0.5 (down) and +1 (up). cap_x0 1 adds x0 <= 1.8,
// which makes the up child of x0 infeasible; 2 adds x0 >= 1.2 as well, which
// makes both infeasible. sense -1 negates the costs.
void load_blocks(SbEnv& t, int sense, int cap_x0) {
  std::vector<double> obj = {2 * sense * 1.0, 3 * sense * 1.0, 2 * sense * 1.0, 3 * sense * 1.0};
  std::vector<std::vector<double>> a = {{1, 1, 0, 0}, {0, 0, 1, 1}};
  std::vector<double> rhs = {1.5, 2.5};
  std::string senses = "GG";
  if (cap_x0 >= 1) {
    a.push_back({1, 0, 0, 0});
    rhs.push_back(1.8);
    senses += "L";
  }
  if (cap_x0 == 2) {
    a.push_back({1, 0, 0, 0});
    rhs.push_back(1.2);
    senses += "G";
  }
  t.load(sense, obj, rhs, senses, a, {0, 0, 0, 0}, {10, 10, 10, 10});
}

struct HandCase {
  const char* name;
  int sense;
  int cap_x0;
  double objulim, objllim;
  std::vector<int> ind;
  std::vector<double> down, up;
};

constexpr double kCut87 = 8.7 + 8.7e-10;
constexpr double kCut82 = 8.2 + 8.2e-10;

const HandCase kHandCases[] = {
    {"minimise, no limit", 1, 0, 1e75, -1e75, {0, 2, 1}, {8.5, 8.5, -1e20}, {9, 9, -1e20}},
    {"maximise, no limit", -1, 0, 1e75, -1e75, {0, 2, 3}, {-8.5, -8.5, 1e20}, {-9, -9, 1e20}},
    {"infeasible up child, down still solved", 1, 1, 1e75, -1e75, {0, 2}, {8.5, 8.5}, {1e75, 9}},
    {"maximise, infeasible up child", -1, 1, 1e75, -1e75, {0, 2}, {-8.5, -8.5}, {-1e75, -9}},
    {"upper limit between the children", 1, 0, 8.7, -1e75, {0, 2}, {8.5, 8.5}, {kCut87, kCut87}},
    {"both children cut off end the run", 1, 0, 8.2, -1e75, {0, 2}, {kCut82, 8}, {kCut82, 8}},
    {"both children infeasible end the run", 1, 2, 1e75, -1e75, {0, 2}, {1e75, 8}, {1e75, 8}},
    {"maximise, both infeasible", -1, 2, 1e75, -1e75, {0, 2}, {-1e75, -8}, {-1e75, -8}},
    {"lower limit when maximising", -1, 0, 1e75, -8.7, {2, 0}, {-8.5, -8.5}, {-kCut87, -kCut87}},
};

TEST(StrongBranch, HandLpValuesMarkersAndCutoff) {
  for (const HandCase& c : kHandCases) {
    SbEnv t;
    load_blocks(t, c.sense, c.cap_x0);
    ASSERT_EQ(VRNdualopt(t.env, t.lp), 0) << c.name;
    ASSERT_EQ(VRNgetstat(t.env, t.lp), 1) << c.name;
    ASSERT_EQ(VRNsetdblparam(t.env, VRN_PARAM_OBJULIM, c.objulim), 0);
    ASSERT_EQ(VRNsetdblparam(t.env, VRN_PARAM_OBJLLIM, c.objllim), 0);
    const int n = static_cast<int>(c.ind.size());
    std::vector<double> down(n, 0.0), up(n, 0.0);
    ASSERT_EQ(VRNstrongbranch(t.env, t.lp, c.ind.data(), n, down.data(), up.data(), 50), 0)
        << c.name << " " << t.errors;
    for (int k = 0; k < n; ++k) {
      EXPECT_NEAR(down[k], c.down[k], 1e-9 * (1 + fabs(c.down[k]))) << c.name << " k=" << k;
      EXPECT_NEAR(up[k], c.up[k], 1e-9 * (1 + fabs(c.up[k]))) << c.name << " k=" << k;
    }
  }
}

// Lookahead mode through the internal entry on the two blocks with integer
// columns, candidates x0, x2 and the nonbasic x1. Counts are the children's
// fractional integer columns. Lookahead 1: x2 ties x0's score, so the run
// ends after x2 and x1's directions stay open with the root objective.
struct LookaheadCase {
  int sense;
  int32_t lookahead;
  std::vector<double> down, up;  // times the sense
  std::vector<int32_t> down_count, up_count;
};

constexpr int32_t kNotCounted = 2147483647;

// Lookahead-mode trials of the candidates on a fresh copy of t's problem,
// integer columns, the given lookahead; the copy is freed. fail_at arms the
// allocator for the trials only.
int lookahead_run(SbEnv& t, const int32_t* ind, int32_t n, double* down, double* up, int32_t* dc,
                  int32_t* uc, int32_t lookahead, int64_t fail_at = 0) {
  SbranchMipInputs mip;
  mip.ctype = "IIII";
  mip.down_count = dc;
  mip.up_count = uc;
  mip.lookahead = lookahead;
  vrnlp* work = nullptr;
  const int copied = sbranch_copy(t.env, t.lp, &work);
  EXPECT_EQ(copied, 0);
  if (copied != 0) return copied;
  if (fail_at > 0) t.alloc.arm(fail_at, false);
  const int rc = sbranch_trials_mip(t.env, t.lp, work, ind, n, down, up, 50, &mip, nullptr);
  lp_free(t.env, &work);
  return rc;
}

const LookaheadCase kLookaheadCases[] = {
    {1, 2100000000, {8.5, 8.5, -1e20}, {9, 9, -1e20}, {2, 2, kNotCounted}, {1, 1, kNotCounted}},
    {-1, 2100000000, {8.5, 8.5, -1e20}, {9, 9, -1e20}, {2, 2, kNotCounted}, {1, 1, kNotCounted}},
    {1, 1, {8.5, 8.5, 8}, {9, 9, 8}, {2, 2, -1}, {1, 1, -1}},
    {-1, 1, {8.5, 8.5, 8}, {9, 9, 8}, {2, 2, -1}, {1, 1, -1}},
};

TEST(StrongBranch, LookaheadModeValuesCountsAndStop) {
  for (const LookaheadCase& c : kLookaheadCases) {
    SbEnv t;
    load_blocks(t, c.sense, 0);
    ASSERT_EQ(VRNdualopt(t.env, t.lp), 0);
    const int32_t ind[] = {0, 2, 1};
    double down[3] = {0, 0, 0}, up[3] = {0, 0, 0};
    int32_t dc[3] = {7, 7, 7}, uc[3] = {7, 7, 7};
    EXPECT_EQ(lookahead_run(t, ind, 3, down, up, dc, uc, c.lookahead), 0);
    for (int k = 0; k < 3; ++k) {
      const double d = c.sense * c.down[k], u = c.sense * c.up[k];
      EXPECT_NEAR(down[k], d, 1e-9 * (1 + fabs(d))) << c.sense << " " << c.lookahead << " k=" << k;
      EXPECT_NEAR(up[k], u, 1e-9 * (1 + fabs(u))) << c.sense << " " << c.lookahead << " k=" << k;
      EXPECT_EQ(dc[k], c.down_count[k]) << c.sense << " " << c.lookahead << " k=" << k;
      EXPECT_EQ(uc[k], c.up_count[k]) << c.sense << " " << c.lookahead << " k=" << k;
    }
  }
}

// Every allocation failure of a lookahead run gives 1001 and leaks nothing;
// directions left open then end at the root objective.
TEST(StrongBranch, LookaheadModeEveryAllocationFailure) {
  SbEnv t;
  load_blocks(t, 1, 0);
  ASSERT_EQ(VRNdualopt(t.env, t.lp), 0);
  const int32_t ind[] = {0, 2, 1};
  const int64_t live = t.alloc.live;
  for (int64_t k = 1;; ++k) {
    double down[3] = {0, 0, 0}, up[3] = {0, 0, 0};
    int32_t dc[3] = {7, 7, 7}, uc[3] = {7, 7, 7};
    const int rc = lookahead_run(t, ind, 3, down, up, dc, uc, 2100000000, k);
    const bool injected = t.alloc.injected > 0;
    t.alloc.disarm();
    EXPECT_TRUE(rc == 0 || rc == 1001) << "request " << k << " gave " << rc;
    EXPECT_EQ(t.alloc.live, live) << "request " << k;
    for (int i = 0; i < 3; ++i) {
      if (rc == 0) EXPECT_EQ(dc[i], kLookaheadCases[0].down_count[i]) << k;
      if (dc[i] == -1 && down[i] != 0.0) EXPECT_EQ(down[i], 8.0) << "request " << k;
      if (uc[i] == -1 && up[i] != 0.0) EXPECT_EQ(up[i], 8.0) << "request " << k;
    }
    if (!injected) break;
    ASSERT_LT(k, 100000);
  }
  t.errors.clear();
}

TEST(StrongBranch, SliceTable) {
  struct Row {
    int32_t count;
    int threads, index;
    int32_t begin, end;
  };
  const Row rows[] = {{7, 3, 0, 0, 3}, {7, 3, 1, 3, 5}, {7, 3, 2, 5, 7}, {6, 3, 1, 2, 4},
                      {2, 3, 2, 2, 2}, {5, 2, 0, 0, 3}, {5, 2, 1, 3, 5}, {4, 1, 0, 0, 4},
                      {1, 1, 0, 0, 1}, {8, 3, 2, 6, 8}};
  for (const Row& r : rows) {
    int32_t b = -1, e = -1;
    sbranch_slice(r.count, r.threads, r.index, &b, &e);
    EXPECT_EQ(b, r.begin) << r.count << " on " << r.threads << ", thread " << r.index;
    EXPECT_EQ(e, r.end) << r.count << " on " << r.threads << ", thread " << r.index;
  }
}

TEST(StrongBranch, CutoffTable) {
  struct Row {
    double root;
    int sense;
    double objllim, objulim, want;
  };
  const Row rows[] = {
      {3, 1, -1e75, 1e75, 1e6},    {0, 1, -1e75, 1e75, 1e5},      {1, 1, -1e75, 1e75, 1e5},
      {10, 1, -1e75, 1e75, 1e6},   {150, 1, -1e75, 1e75, 1e8},    {-12, -1, -1e75, 1e75, -1e7},
      {3, 1, -1e75, 5, 5 + 5e-10}, {3, 1, -1e75, -4, -4 + 4e-10}, {-12, -1, -5, 1e75, -5 - 5e-10},
      {3, 1, 2, 1e75, 1e6},        {-12, -1, -1e75, -20, -1e7},
  };
  for (const Row& r : rows) {
    EXPECT_DOUBLE_EQ(sbranch_cutoff(r.root, r.sense, r.objllim, r.objulim), r.want)
        << r.root << " sense " << r.sense;
  }
  // An infinite root still gives an answer.
  EXPECT_TRUE(isfinite(sbranch_cutoff(INFINITY, 1, -1e75, 1e75)));
}

TEST(StrongBranch, RefactorTable) {
  struct Row {
    int32_t reinv, interval;
    int64_t itlim;
    int32_t want;
  };
  const Row rows[] = {{101, 100, 150, 151}, {101, 100, 250, 101}, {0, 10000, 150, 0},
                      {51, 50, 200, 201},   {202, 201, 200, 202}, {101, 100, 100, 101},
                      {2, 1, 2, 3}};
  for (const Row& r : rows) {
    EXPECT_EQ(sbranch_refactor_param(r.reinv, r.interval, r.itlim), r.want)
        << r.interval << " " << r.itlim;
  }
}

// ---- Against separate re-solves ----

double reference_child(SbEnv& t, int j, char lu, double bound) {
  int status = 0;
  VRNLP copy = VRNcloneprob(t.env, t.lp, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(VRNchgbds(t.env, copy, 1, &j, &lu, &bound), 0);
  EXPECT_EQ(VRNlpopt(t.env, copy), 0);
  const int stat = VRNgetstat(t.env, copy);
  double z = 0;
  if (stat == 3) {
    z = 1e75 * VRNgetobjsen(t.env, copy);
  } else {
    EXPECT_EQ(stat, 1) << "column " << j << " " << lu;
    EXPECT_EQ(VRNgetobjval(t.env, copy, &z), 0);
  }
  EXPECT_EQ(VRNfreeprob(t.env, &copy), 0);
  return z;
}

struct NetlibCase {
  const char* model;
  int scaind;
  friend void PrintTo(const NetlibCase& c, std::ostream* os) { *os << c.model << " " << c.scaind; }
};

class StrongBranchNetlib : public ::testing::TestWithParam<NetlibCase> {};

TEST_P(StrongBranchNetlib, ChildValuesEqualSeparateResolves) {
  const NetlibCase c = GetParam();
  SbEnv t;
  t.read(c.model);
  ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_SCAIND, c.scaind), 0);
  ASSERT_EQ(VRNlpopt(t.env, t.lp), 0);
  ASSERT_EQ(VRNgetstat(t.env, t.lp), 1);
  const int n = t.cols();
  std::vector<double> x(n, 0.0), lb(n, 0.0), ub(n, 0.0);
  std::vector<int> cstat(n, 0), rstat(t.rows(), 0);
  double root = 0;
  ASSERT_EQ(VRNsolution(t.env, t.lp, nullptr, &root, x.data(), nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(VRNgetbase(t.env, t.lp, cstat.data(), rstat.data()), 0);
  ASSERT_EQ(VRNgetlb(t.env, t.lp, lb.data(), 0, n - 1), 0);
  ASSERT_EQ(VRNgetub(t.env, t.lp, ub.data(), 0, n - 1), 0);
  // Every basic column off an integer (a value a rounding error away from
  // one has no definite rounding) and the first nonbasic ones.
  std::vector<int> ind;
  int nonbasic = 0;
  for (int j = 0; j < n; ++j) {
    const double frac = x[j] - floor(x[j]);
    if (cstat[j] == kBasic ? frac > 1e-6 && frac < 1 - 1e-6 : nonbasic++ < 3) ind.push_back(j);
  }
  ASSERT_GT(ind.size(), 4u) << c.model;
  const int cnt = static_cast<int>(ind.size());
  std::vector<double> down(cnt), up(cnt);
  ASSERT_EQ(VRNstrongbranch(t.env, t.lp, ind.data(), cnt, down.data(), up.data(), 100000), 0)
      << t.errors;
  const int sense = VRNgetobjsen(t.env, t.lp);
  double m = 1;
  while (fabs(root) > m) m *= 10;
  const double cutoff = sense * 1e5 * m;
  bool ended = false;
  for (int k = 0; k < cnt; ++k) {
    const int j = ind[k];
    double want_down = root, want_up = root;
    if (ended) {
    } else if (cstat[j] != kBasic) {
      want_down = want_up = -sense * 1e20;
    } else {
      want_down = reference_child(t, j, 'U', fmax(lb[j], floor(x[j])));
      want_up = reference_child(t, j, 'L', fmin(ub[j], floor(x[j]) + 1));
      ended = want_down * sense >= cutoff * sense && want_up * sense >= cutoff * sense;
    }
    const double tol = 1e-7 * (1 + fabs(root));
    EXPECT_NEAR(down[k], want_down, tol) << c.model << " column " << j;
    EXPECT_NEAR(up[k], want_up, tol) << c.model << " column " << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, StrongBranchNetlib,
                         ::testing::Values(NetlibCase{"afiro", -1}, NetlibCase{"afiro", 0},
                                           NetlibCase{"sc50a", -1}, NetlibCase{"sc50b", 0},
                                           NetlibCase{"adlittle", -1}),
                         [](const ::testing::TestParamInfo<NetlibCase>& i) {
                           return std::string(i.param.model) +
                                  (i.param.scaind == 0 ? "_scaled" : "_unscaled");
                         });

// ---- Threads ----

std::vector<double> branch_with_threads(const char* model, int threads, std::vector<int>* ind) {
  SbEnv t;
  t.read(model);
  EXPECT_EQ(VRNsetintparam(t.env, VRN_PARAM_THREADS, threads), 0);
  EXPECT_EQ(VRNlpopt(t.env, t.lp), 0);
  const int n = t.cols();
  std::vector<int> cstat(n, 0), rstat(t.rows(), 0);
  EXPECT_EQ(VRNgetbase(t.env, t.lp, cstat.data(), rstat.data()), 0);
  ind->clear();
  for (int j = 0; j < n; ++j) {
    if (cstat[j] == kBasic) ind->push_back(j);
  }
  const int cnt = static_cast<int>(ind->size());
  std::vector<double> v(2 * static_cast<size_t>(cnt), 0.0);
  // A limit small enough that children stop before their optimum.
  EXPECT_EQ(VRNstrongbranch(t.env, t.lp, ind->data(), cnt, v.data(), v.data() + cnt, 3), 0)
      << t.errors;
  return v;
}

TEST(StrongBranch, SameBitsWhateverTheThreadCount) {
  for (const char* model : {"afiro", "sc50a"}) {
    std::vector<int> ind1, ind;
    const std::vector<double> one = branch_with_threads(model, 1, &ind1);
    ASSERT_GT(ind1.size(), 6u) << model;
    for (int threads : {2, 3, 4}) {
      const std::vector<double> many = branch_with_threads(model, threads, &ind);
      ASSERT_EQ(ind, ind1) << model;
      EXPECT_EQ(memcmp(one.data(), many.data(), sizeof(double) * one.size()), 0)
          << model << " on " << threads << " threads";
    }
  }
}

// ---- Refusals ----

TEST(StrongBranch, RefusalsBeforeAnySolve) {
  struct Row {
    const char* name;
    void (*prepare)(SbEnv&);
    int count;
    bool null_ind, null_down, null_up;
    long long itlim;
    int want;
  };
  auto plain = [](SbEnv&) {};
  auto mip = [](SbEnv& t) {
    const int j = 0;
    const char type = 'I';
    ASSERT_EQ(VRNchgctype(t.env, t.lp, 1, &j, &type), 0);
  };
  auto qp = [](SbEnv& t) {
    const int beg[4] = {0, 1, 1, 1}, cnt[4] = {1, 0, 0, 0}, ind[1] = {0};
    const double val[1] = {1.0};
    ASSERT_EQ(VRNcopyquad(t.env, t.lp, beg, cnt, ind, val), 0);
  };
  auto qcp = [](SbEnv& t) {
    const int col[1] = {0};
    const double val[1] = {1.0};
    ASSERT_EQ(VRNaddqconstr(t.env, t.lp, 0, 1, 4.0, 'L', nullptr, nullptr, col, col, val, "q"), 0);
  };
  const Row rows[] = {
      {"iteration limit 0", plain, 2, false, false, false, 0, 1003},
      {"count -1", plain, -1, false, false, false, 10, 1003},
      {"no indices", plain, 2, true, false, false, 10, 1004},
      {"no down values", plain, 2, false, true, false, 10, 1004},
      {"no up values", plain, 2, false, false, true, 10, 1004},
      {"mixed-integer", mip, 2, false, false, false, 10, 1017},
      {"quadratic objective", qp, 2, false, false, false, 10, 1018},
      {"quadratic constraint", qcp, 2, false, false, false, 10, 1031},
      {"column out of range", plain, 2, false, false, false, 10, 1201},
  };
  for (const Row& r : rows) {
    SbEnv t;
    load_blocks(t, 1, 0);
    r.prepare(t);
    // Unsolved: any solve would leave an iteration count or a status.
    int ind[2] = {0, std::string(r.name) == "column out of range" ? 4 : 2};
    double down[2] = {-7, -7}, up[2] = {-7, -7};
    const int rc =
        VRNLstrongbranch(t.env, t.lp, r.null_ind ? nullptr : ind, r.count,
                         r.null_down ? nullptr : down, r.null_up ? nullptr : up, r.itlim);
    EXPECT_EQ(rc, r.want) << r.name;
    EXPECT_EQ(VRNgetstat(t.env, t.lp), 0) << r.name;
    EXPECT_EQ(t.lp->sol, nullptr) << r.name << ": a solve ran";
    EXPECT_EQ(down[0], -7) << r.name;
    EXPECT_EQ(up[1], -7) << r.name;
  }
}

TEST(StrongBranch, EmptyListWarnsAndTouchesNothing) {
  SbEnv t;
  load_blocks(t, 1, 0);
  ASSERT_EQ(VRNdualopt(t.env, t.lp), 0);
  EXPECT_EQ(VRNstrongbranch(t.env, t.lp, nullptr, 0, nullptr, nullptr, 10), 0);
  EXPECT_EQ(t.warnings, "Warning:  Variable list empty.\n");
}

// ---- The problem as found ----

// Everything a run must leave as it found it, read bit for bit.
struct Found {
  std::vector<double> lb, ub, x, pi, dnorm;
  std::vector<int> cstat, rstat, head;
  int stat = -1, itcnt = -1;
  const void *factor = nullptr, *sol = nullptr, *dual = nullptr, *start = nullptr;
  std::vector<int64_t> params;
  std::vector<double> dparams;
  bool operator==(const Found&) const = default;
};

Found found(SbEnv& t) {
  Found f;
  const int n = t.cols(), m = t.rows();
  f.lb.resize(n);
  f.ub.resize(n);
  f.x.resize(n);
  f.pi.resize(m);
  f.cstat.resize(n);
  f.rstat.resize(m);
  f.dnorm.resize(m);
  f.head.resize(m);
  EXPECT_EQ(VRNgetlb(t.env, t.lp, f.lb.data(), 0, n - 1), 0);
  EXPECT_EQ(VRNgetub(t.env, t.lp, f.ub.data(), 0, n - 1), 0);
  f.stat = VRNgetstat(t.env, t.lp);
  f.itcnt = VRNgetitcnt(t.env, t.lp);
  (void)VRNsolution(t.env, t.lp, nullptr, nullptr, f.x.data(), f.pi.data(), nullptr, nullptr);
  (void)VRNgetbase(t.env, t.lp, f.cstat.data(), f.rstat.data());
  int len = 0;
  (void)VRNgetdnorms(t.env, t.lp, f.dnorm.data(), f.head.data(), &len);
  f.factor = t.lp->factor;
  f.sol = t.lp->sol;
  f.dual = t.lp->dual;
  f.start = t.lp->start;
  const vrnparams* p = t.env->params;
  f.params = {p->advind, p->dpriind, p->itlim, p->p1017, p->reinv, p->p1093, p->threads};
  f.dparams = {p->objllim, p->objulim, p->epmrk};
  return f;
}

void solve_netlib(SbEnv& t, const char* model) {
  t.read(model);
  ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_DPRIIND, 2), 0);
  ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_REINV, 101), 0);
  ASSERT_EQ(VRNdualopt(t.env, t.lp), 0);
  ASSERT_EQ(VRNgetstat(t.env, t.lp), 1);
}

std::vector<int> first_columns(int count) {
  std::vector<int> ind(count);
  for (int k = 0; k < count; ++k) ind[k] = k;
  return ind;
}

TEST(StrongBranch, ProblemAsFoundAfterSuccessAndFaults) {
  SbEnv t;
  solve_netlib(t, "afiro");
  const Found before = found(t);
  std::vector<int> ind = first_columns(t.cols());
  std::vector<double> down(ind.size()), up(ind.size());
  const int cnt = static_cast<int>(ind.size());
  EXPECT_EQ(VRNstrongbranch(t.env, t.lp, ind.data(), cnt, down.data(), up.data(), 150), 0);
  EXPECT_TRUE(found(t) == before) << "after success";

  ind[3] = t.cols();
  EXPECT_EQ(VRNstrongbranch(t.env, t.lp, ind.data(), cnt, down.data(), up.data(), 150), 1201);
  EXPECT_NE(t.errors.find("Column index 32 out of range"), std::string::npos) << t.errors;
  EXPECT_TRUE(found(t) == before) << "after 1201";

  // An iteration limit leaves a solution that is not optimal.
  SbEnv u;
  u.read("afiro");
  ASSERT_EQ(VRNsetlongparam(u.env, VRN_PARAM_ITLIM, 2), 0);
  ASSERT_EQ(VRNdualopt(u.env, u.lp), 0);
  ASSERT_EQ(VRNgetstat(u.env, u.lp), 10);
  const Found stopped = found(u);
  ind[3] = 3;
  EXPECT_EQ(VRNstrongbranch(u.env, u.lp, ind.data(), cnt, down.data(), up.data(), 150), 1252);
  EXPECT_TRUE(found(u) == stopped) << "after 1252";
}

TEST(StrongBranch, ProblemAsFoundAfterEveryAllocationFailure) {
  SbEnv t;
  solve_netlib(t, "afiro");
  const Found before = found(t);
  const std::vector<int> ind = {0, 1, 2, 3, 4};
  std::vector<double> want_down(5), want_up(5), down(5), up(5);
  ASSERT_EQ(VRNstrongbranch(t.env, t.lp, ind.data(), 5, want_down.data(), want_up.data(), 150), 0);
  const int64_t live = t.alloc.live;
  for (bool persistent : {false, true}) {
    for (int64_t k = 1;; ++k) {
      t.alloc.arm(k, persistent);
      const int rc = VRNstrongbranch(t.env, t.lp, ind.data(), 5, down.data(), up.data(), 150);
      const bool injected = t.alloc.injected > 0;
      t.alloc.disarm();
      EXPECT_TRUE(rc == 0 || rc == 1001) << "request " << k << " gave " << rc;
      if (rc == 0) {
        // An absorbed failure may take another path: the last bits may move.
        for (int i = 0; i < 5; ++i) {
          EXPECT_NEAR(down[i], want_down[i], 1e-9 * (1 + fabs(want_down[i]))) << k;
          EXPECT_NEAR(up[i], want_up[i], 1e-9 * (1 + fabs(want_up[i]))) << k;
        }
      }
      EXPECT_EQ(t.alloc.live, live) << "request " << k;
      EXPECT_TRUE(found(t) == before) << "request " << k;
      if (!injected) break;
      ASSERT_LT(k, 100000);
    }
  }
  t.errors.clear();
}

// Observes the refactoring parameter inside the children and sets the
// terminate flag at the call the test chose.
struct Watch {
  volatile int terminate = 0;
  int calls = 0;
  int stop_at = 0;  // 0: never
  int reinv_seen = -1;
};

int watch_callback(CVRNENVptr env, void*, int, void* handle) {
  auto* w = static_cast<Watch*>(handle);
  ++w->calls;
  (void)VRNgetintparam(env, VRN_PARAM_REINV, &w->reinv_seen);
  if (w->calls == w->stop_at) w->terminate = 1;
  return 0;
}

TEST(StrongBranch, RefactoringParameterDuringTheRunOnly) {
  for (long long itlim : {150LL, 250LL}) {
    SbEnv t;
    solve_netlib(t, "afiro");
    Watch w;
    ASSERT_EQ(VRNsetlpcallbackfunc(t.env, watch_callback, &w), 0);
    std::vector<int> ind = first_columns(t.cols());
    std::vector<double> down(ind.size()), up(ind.size());
    ASSERT_EQ(VRNLstrongbranch(t.env, t.lp, ind.data(), t.cols(), down.data(), up.data(), itlim),
              0);
    ASSERT_GT(w.calls, 0);
    EXPECT_EQ(w.reinv_seen, itlim == 150 ? 151 : 101) << itlim;
    int reinv = 0;
    ASSERT_EQ(VRNgetintparam(t.env, VRN_PARAM_REINV, &reinv), 0);
    EXPECT_EQ(reinv, 101);
  }
}

TEST(StrongBranch, TerminateRequestAtEveryCallStopsWithTheProblemAsFound) {
  SbEnv t;
  solve_netlib(t, "afiro");
  Watch w;
  ASSERT_EQ(VRNsetlpcallbackfunc(t.env, watch_callback, &w), 0);
  ASSERT_EQ(VRNsetterminate(t.env, &w.terminate), 0);
  const std::vector<int> ind = first_columns(t.cols());
  const int cnt = t.cols();
  std::vector<double> down(cnt), up(cnt);
  ASSERT_EQ(VRNstrongbranch(t.env, t.lp, ind.data(), cnt, down.data(), up.data(), 150), 0);
  const int total = w.calls;
  ASSERT_GT(total, 2);
  const Found before = found(t);
  for (int stop = 1; stop <= total; stop += (stop < 8 ? 1 : 7)) {
    w = Watch{};
    w.stop_at = stop;
    EXPECT_EQ(VRNstrongbranch(t.env, t.lp, ind.data(), cnt, down.data(), up.data(), 150), 1263)
        << "stop at call " << stop;
    w.terminate = 0;
    EXPECT_TRUE(found(t) == before) << "stop at call " << stop;
  }
  t.errors.clear();
}

}  // namespace
