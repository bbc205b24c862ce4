// Sensitivity ranges on netlib models, scaled and unscaled, against brute
// force: each finite end of a range is probed by changing the datum to just
// inside and just outside it and solving again from the optimal basis. Inside,
// the basis stays optimal (no iteration); outside, the optimiser must move
// (or the status shows the change). Also: both objective workers agree, and
// the row-limit ranges of nonbasic inequality rows are the rhs ranges.
#include <gtest/gtest.h>
#include <math.h>

#include <functional>
#include <string>
#include <vector>

#include "solution/sens_internal.h"
#include "solution_test_env.h"

namespace {

constexpr double kInf = 1e20;

struct NetlibCase {
  const char* model;
  int scaind;
};

struct Ranges {
  std::vector<double> low, high;
  explicit Ranges(int n) : low(n), high(n) {}
};

// The optimal basis and the ranges of every datum.
struct Solved {
  std::vector<int> cstat, rstat;
  Ranges rhs, obj, lb, ub;
  Solved(int m, int n) : cstat(n), rstat(m), rhs(m), obj(n), lb(n), ub(n) {}
};

class NetlibRanges : public ::testing::TestWithParam<NetlibCase> {
 protected:
  SpxEnv e;
  VRNLP model = nullptr;  // never solved: the probes start from copies
  VRNLP lp = nullptr;
  int m = 0, n = 0;
  int inside_probes = 0;

  void SetUp() override {
    model = read_netlib(e, GetParam().model);
    lp = read_netlib(e, GetParam().model);
    ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_SCAIND, GetParam().scaind), 0);
    // The probes start from the basis itself, not from a presolved one.
    ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_PREIND, 0), 0);
    ASSERT_EQ(VRNlpopt(e.handle, lp), 0);
    ASSERT_EQ(VRNgetstat(e.handle, lp), 1);
    m = VRNgetnumrows(e.handle, lp);
    n = VRNgetnumcols(e.handle, lp);
  }
  void TearDown() override {
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
    EXPECT_EQ(VRNfreeprob(e.handle, &model), 0);
  }

  Solved solved() {
    Solved s(m, n);
    EXPECT_EQ(VRNgetbase(e.handle, lp, s.cstat.data(), s.rstat.data()), 0);
    EXPECT_EQ(VRNrhssa(e.handle, lp, 0, m - 1, s.rhs.low.data(), s.rhs.high.data()), 0);
    EXPECT_EQ(VRNobjsa(e.handle, lp, 0, n - 1, s.obj.low.data(), s.obj.high.data()), 0);
    EXPECT_EQ(VRNboundsa(e.handle, lp, 0, n - 1, s.lb.low.data(), s.lb.high.data(), s.ub.low.data(),
                         s.ub.high.data()),
              0);
    return s;
  }

  // Solves a fresh copy of the model from the basis with one datum set to
  // value: true when the basis stayed optimal without an iteration.
  bool stays_optimal(const Solved& s, const std::function<int(VRNLP, double)>& set, double value) {
    int status = 0;
    VRNLP copy = VRNcloneprob(e.handle, model, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(set(copy, value), 0);
    EXPECT_EQ(VRNcopybase(e.handle, copy, s.cstat.data(), s.rstat.data()), 0);
    const int rc = VRNlpopt(e.handle, copy);
    const bool kept =
        rc == 0 && VRNgetstat(e.handle, copy) == 1 && VRNgetitcnt(e.handle, copy) == 0;
    EXPECT_EQ(VRNfreeprob(e.handle, &copy), 0);
    SpxEnv::take(e.errors);
    return kept;
  }

  // Probes both finite ends of the range of a datum whose value is current.
  void probe(const Solved& s, const std::string& what, double current, double low, double high,
             const std::function<int(VRNLP, double)>& set) {
    const struct {
      double end;
      double outward;
    } ends[] = {{low, -1.0}, {high, 1.0}};
    for (const auto& end : ends) {
      if (fabs(end.end) >= kInf) continue;
      const double gap = fabs(end.end - current);
      const double scale = 1.0 + fabs(end.end);
      const double outside = end.end + end.outward * (0.1 * gap + 1e-2 * scale);
      EXPECT_FALSE(stays_optimal(s, set, outside))
          << what << " outside its range at " << outside << " (end " << end.end << ")";
      if (gap <= 1e-9 * scale) continue;
      const double inside = end.end - end.outward * 0.1 * fmin(gap, scale);
      ++inside_probes;
      EXPECT_TRUE(stays_optimal(s, set, inside))
          << what << " inside its range at " << inside << " (end " << end.end << ")";
    }
  }
};

TEST_P(NetlibRanges, EndsSeparateTheDataThatKeepTheBasisOptimal) {
  const Solved s = solved();
  std::vector<double> rhs(m), obj(n), lb(n), ub(n);
  ASSERT_EQ(VRNgetrhs(e.handle, lp, rhs.data(), 0, m - 1), 0);
  ASSERT_EQ(VRNgetobj(e.handle, lp, obj.data(), 0, n - 1), 0);
  ASSERT_EQ(VRNgetlb(e.handle, lp, lb.data(), 0, n - 1), 0);
  ASSERT_EQ(VRNgetub(e.handle, lp, ub.data(), 0, n - 1), 0);
  VRNENV env = e.handle;
  for (int i = 0; i < m; ++i) {
    EXPECT_LE(s.rhs.low[i], rhs[i]);  // always holds the value itself
    EXPECT_GE(s.rhs.high[i], rhs[i]);
    probe(s, "rhs " + std::to_string(i), rhs[i], s.rhs.low[i], s.rhs.high[i],
          [&](VRNLP copy, double v) { return VRNchgrhs(env, copy, 1, &i, &v); });
  }
  for (int j = 0; j < n; ++j) {
    // A nonbasic column's end c - d is the coefficient itself to rounding
    // when its reduced cost is zero within the tolerances.
    EXPECT_LE(s.obj.low[j], obj[j] + 1e-9 * (1.0 + fabs(obj[j])));
    EXPECT_GE(s.obj.high[j], obj[j] - 1e-9 * (1.0 + fabs(obj[j])));
    probe(s, "obj " + std::to_string(j), obj[j], s.obj.low[j], s.obj.high[j],
          [&](VRNLP copy, double v) { return VRNchgobj(env, copy, 1, &j, &v); });
    const auto bound = [&](char which) {
      return [&, which](VRNLP copy, double v) { return VRNchgbds(env, copy, 1, &j, &which, &v); };
    };
    probe(s, "lb " + std::to_string(j), lb[j], s.lb.low[j], s.lb.high[j], bound('L'));
    probe(s, "ub " + std::to_string(j), ub[j], s.ub.low[j], s.ub.high[j], bound('U'));
  }
  EXPECT_GT(inside_probes, m + n);
}

// The two objective workers (and the choice between them) give one answer;
// the limit ranges of nonbasic 'L' and 'G' rows are their rhs ranges.
TEST_P(NetlibRanges, WorkersAndRowLimitsAgree) {
  const Solved s = solved();
  Ranges rows(n), columns(n);
  ASSERT_EQ(sens_obj_ranges_by_rows(e.env, lp, 0, n - 1, rows.low.data(), rows.high.data()), 0);
  ASSERT_EQ(
      sens_obj_ranges_by_columns(e.env, lp, 0, n - 1, columns.low.data(), columns.high.data()), 0);
  for (int j = 0; j < n; ++j) {
    for (auto [a, b, c] : {std::tuple{rows.low[j], columns.low[j], s.obj.low[j]},
                           std::tuple{rows.high[j], columns.high[j], s.obj.high[j]}}) {
      const double tol = 1e-9 * (1.0 + fabs(a));
      EXPECT_NEAR(a, b, tol) << "column " << j;
      EXPECT_NEAR(a, c, tol) << "column " << j;
    }
  }
  std::vector<double> ll(m), lh(m), ul(m), uh(m);
  ASSERT_EQ(VRNErangesa(e.handle, lp, 0, m - 1, ll.data(), lh.data(), ul.data(), uh.data()), 0);
  std::vector<char> sense(m);
  ASSERT_EQ(VRNgetsense(e.handle, lp, sense.data(), 0, m - 1), 0);
  int compared = 0;
  for (int i = 0; i < m; ++i) {
    if (s.rstat[i] == 1 || (sense[i] != 'L' && sense[i] != 'G')) continue;
    const double low = sense[i] == 'L' ? ul[i] : ll[i];
    const double high = sense[i] == 'L' ? uh[i] : lh[i];
    EXPECT_NEAR(low, s.rhs.low[i], 1e-9 * (1.0 + fabs(low))) << "row " << i;
    EXPECT_NEAR(high, s.rhs.high[i], 1e-9 * (1.0 + fabs(high))) << "row " << i;
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

const NetlibCase kCases[] = {{"afiro", -1},   {"afiro", 0},  {"sc50a", -1}, {"sc50a", 0},
                             {"adlittle", 0}, {"blend", -1}, {"kb2", 0},    {"share2b", -1}};

INSTANTIATE_TEST_SUITE_P(Models, NetlibRanges, ::testing::ValuesIn(kCases), [](const auto& info) {
  return std::string(info.param.model) + (info.param.scaind == 0 ? "_scaled" : "_unscaled");
});

}  // namespace
