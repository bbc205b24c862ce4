// Paired and counted solves against the single solves and the dense
// reference: alpha and the column spike of the paired FTRAN equal the single
// FTRAN's, tau equals B^-1 s on alpha's support, in the dense and the
// hypersparse routes and from dense, packed and in-place inputs; the paired
// BTRAN's row equals the unit BTRAN and z the BTRAN of x; counted twins give
// the same bits; every work vector is clean afterwards.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "factor_test_env.h"
#include "factor_update_env.h"

namespace {

using namespace varno;
using ftest::UpdateFix;

struct PairCase {
  const char* name;
  int32_t m;
  double nucleus;
  int updates;
  int heavy;  // force the dense routes through the heavy-fill flag
  uint32_t seed;
};

// A sparse triangular basis with four long columns above the diagonal (long
// U columns) and one long row below it (a long row of L): the heaps of the
// hypersparse routes hand over to their sweeps.
ftest::Matrix long_columns_and_row(int32_t m, uint32_t seed) {
  ftest::Matrix a = ftest::random_basis(m, seed, 0.0);
  std::mt19937 gen(seed);
  auto diag = [&](int32_t j) { return a.cols[j].rows[0]; };  // each column's pivot row
  auto add = [&](int32_t j, int32_t r) {
    for (int32_t x : a.cols[j].rows) {
      if (x == r) return;
    }
    a.cols[j].rows.push_back(r);
    a.cols[j].vals.push_back(0.1 + 0.01 * static_cast<double>(gen() % 50));
  };
  for (int32_t j = m - 4; j < m; ++j) {
    for (int t = 0; t < m / 8; ++t) add(j, diag(static_cast<int32_t>(gen() % (m - 10))));
  }
  for (int t = 0; t < m / 6; ++t) add(static_cast<int32_t>(gen() % (m - 10)), diag(m - 1));
  return a;
}

class PairSolves : public ::testing::TestWithParam<PairCase> {
 protected:
  std::unique_ptr<UpdateFix> fx;
  FactorRec<FactorCopyB>* f = nullptr;
  int32_t m = 0;

  void SetUp() override {
    const PairCase& c = GetParam();
    ftest::Matrix a = c.nucleus >= 0 ? ftest::random_basis(c.m, c.seed, c.nucleus)
                                     : long_columns_and_row(c.m, c.seed);
    fx = std::make_unique<UpdateFix>(ftest::with_extra_columns(a, c.m, c.seed + 3), 1, c.seed);
    for (int k = 0; k < c.updates; ++k) ASSERT_EQ(fx->pivot(), 0);
    f = reinterpret_cast<FactorRec<FactorCopyB>*>(fx->lp->factor);
    if (c.heavy) f->heavy_fill = 1;
    m = fx->m;
  }

  // A random vector by row (or by basis column) with nz entries in [-2, 2].
  std::vector<double> random_dense(int32_t nz) {
    std::vector<double> v(m, 0.0);
    std::uniform_real_distribution<double> val(0.5, 2.0);
    for (int32_t t = 0; t < nz; ++t) {
      const int32_t i = static_cast<int32_t>(fx->gen() % m);
      v[i] = (fx->gen() % 2 ? 1.0 : -1.0) * val(fx->gen);
    }
    return v;
  }
  static vrnsvec pack(const std::vector<double>& v, std::vector<int32_t>& ind,
                      std::vector<double>& val) {
    ind.clear();
    val.clear();
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i] != 0.0) {
        ind.push_back(static_cast<int32_t>(i));
        val.push_back(v[i]);
      }
    }
    return vrnsvec{static_cast<int32_t>(ind.size()), ind.data(), val.data()};
  }
  std::map<int32_t, double> spike() const {
    std::map<int32_t, double> s;
    for (int32_t t = 0; t < f->col_spike.length; ++t) s[f->col_spike.ind[t]] = f->col_spike.val[t];
    return s;
  }
};

// The values of two spikes agree where either has an entry.
void expect_same_spike(const std::map<int32_t, double>& a, const std::map<int32_t, double>& b,
                       const char* what) {
  double big = 1.0;
  for (auto& e : a) big = fmax(big, fabs(e.second));
  for (auto& e : a) {
    auto it = b.find(e.first);
    EXPECT_NEAR(it == b.end() ? 0.0 : it->second, e.second, 1e-13 * big) << what;
  }
  for (auto& e : b) {
    if (!a.count(e.first)) EXPECT_LE(fabs(e.second), 1e-12 * big) << what;
  }
}

TEST_P(PairSolves, FtranPairMatchesTheSingleSolveAndTheReference) {
  ftest::DenseRef ref(fx->lp, fx->head());
  detclock* clock = fx->clock();
  std::vector<int32_t> oi(m), oi2(m);
  for (int32_t nz : {0, 1, 4, m / 8 + 1, m}) {
    const int32_t v = fx->pick_entering();
    UpdateFix::Packed acol = fx->packed(v);
    vrnsvec a = acol.vec();
    const std::vector<double> sd = random_dense(nz);
    std::vector<long double> sl(sd.begin(), sd.end());
    const std::vector<long double> tref = ref.solve(sl);
    const double ttol = 1e-12 * fmax(1.0, ftest::max_abs(tref));
    // The single FTRAN of the entering column.
    std::vector<double> av(m, 0.0);
    vrnidxvec alpha1{m, -1, oi.data(), av.data()};
    factor_ftran_spike(fx->lp->factor, &alpha1, &a, clock);
    const std::map<int32_t, double> spike1 = spike();
    double abig = 1.0;
    for (double x : av) abig = fmax(abig, fabs(x));
    // The paired forms: packed s, dense s, dense s in place, packed from dense.
    for (int form = 0; form < 4; ++form) {
      std::vector<double> tau(m, 0.0), s = sd, av2(m, 0.0);
      std::vector<int32_t> si;
      std::vector<double> sv;
      vrnidxvec alpha2{m, -1, oi2.data(), av2.data()};
      if (form == 0) {
        const vrnsvec sp = pack(sd, si, sv);
        factor_ftran_spike_pair(fx->lp->factor, &alpha2, &a, tau.data(), &sp, clock);
      } else if (form == 1) {
        factor_ftran_spike_pair_dense(fx->lp->factor, tau.data(), s.data(), &alpha2, &a, clock);
      } else if (form == 2) {
        factor_ftran_spike_pair_dense(fx->lp->factor, s.data(), s.data(), &alpha2, &a, clock);
        tau = s;
      } else {
        factor_ftran_spike_pair_packed(fx->lp->factor, s.data(), s.data(), &alpha2, &a, clock);
        tau = s;
      }
      expect_same_spike(spike1, spike(), "column spike");
      std::vector<char> listed(m, 0);
      for (int32_t t = 0; t < alpha2.count; ++t) {
        const int32_t j = alpha2.indices[t];
        EXPECT_EQ(listed[j], 0) << "listed twice";
        listed[j] = 1;
        EXPECT_NEAR(tau[j], static_cast<double>(tref[j]), ttol) << "tau at " << j << " form " << form;
      }
      for (int32_t j = 0; j < m; ++j) {
        EXPECT_NEAR(av2[j], av[j], 1e-12 * abig) << "alpha at " << j << " form " << form;
        if (!listed[j]) EXPECT_EQ(av2[j], 0.0);
        if (av[j] != 0.0) EXPECT_TRUE(listed[j]) << j;
      }
      ASSERT_EQ(ftest::debug_check(fx->lp), "") << "form " << form;
    }
    // The counted twin: the same bits.
    std::vector<int32_t> si;
    std::vector<double> sv;
    const vrnsvec sp = pack(sd, si, sv);
    std::vector<double> t1(m, 0.0), t2(m, 0.0), a1(m, 0.0), a2(m, 0.0);
    vrnidxvec x1{m, -1, oi.data(), a1.data()}, x2{m, -1, oi2.data(), a2.data()};
    factor_ftran_spike_pair(fx->lp->factor, &x1, &a, t1.data(), &sp, clock);
    const std::map<int32_t, double> s1 = spike();
    int64_t c1 = 0, c2 = 0;
    factor_ftran_pair_counted(fx->lp->factor, &x2, &a, t2.data(), &sp, &c1, &c2, clock);
    EXPECT_EQ(spike(), s1);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(t1, t2);
    ASSERT_EQ(x1.count, x2.count);
    for (int32_t t = 0; t < x1.count; ++t) EXPECT_EQ(x1.indices[t], x2.indices[t]);
    EXPECT_GT(c1, 0);
    if (nz == 0) EXPECT_EQ(c2, 0) << "s empty: nothing for s alone";
    ASSERT_EQ(ftest::debug_check(fx->lp), "");
  }
}

TEST_P(PairSolves, BtranPairMatchesTheUnitSolveAndTheReference) {
  ftest::DenseRef ref(fx->lp, fx->head());
  detclock* clock = fx->clock();
  std::vector<int32_t> oi(m), xi(m), ui(m);
  std::vector<double> ov(m), uv(m);
  for (int32_t nz : {-1, 0, 1, 5, m / 6 + 1, m}) {
    const int32_t r = static_cast<int32_t>(fx->gen() % m);
    std::vector<double> xd = nz >= 0 ? random_dense(nz) : std::vector<double>(m, 0.0);
    if (nz < 0) xd[r] = 1.0;  // x = e_r: z is the same row, dense
    std::vector<double> xv = xd;
    int32_t cnt = 0;
    for (int32_t j = 0; j < m; ++j) {
      if (xd[j] != 0.0) xi[cnt++] = j;
    }
    const vrnidxvec x{m, cnt, xi.data(), xv.data()};
    std::vector<long double> er(m, 0.0L), xl(xd.begin(), xd.end());
    er[r] = 1.0L;
    const std::vector<long double> row = ref.solve_t(er), zref = ref.solve_t(xl);
    const double rtol = 1e-12 * fmax(1.0, ftest::max_abs(row));
    const double ztol = 1e-12 * fmax(1.0, ftest::max_abs(zref));
    std::vector<double> z(m, 7.0);
    vrnsvec out{0, oi.data(), ov.data()};
    factor_btran_unit_pair(fx->lp->factor, &out, r, z.data(), &x, clock);
    ASSERT_EQ(ftest::debug_check(fx->lp), "");
    vrnsvec unit{0, ui.data(), uv.data()};
    factor_btran_unit(fx->lp->factor, &unit, r, clock);
    std::vector<double> d1(m, 0.0), d2(m, 0.0);
    for (int32_t t = 0; t < out.length; ++t) d1[out.indices[t]] += out.values[t];
    for (int32_t t = 0; t < unit.length; ++t) d2[unit.indices[t]] += unit.values[t];
    for (int32_t i = 0; i < m; ++i) {
      EXPECT_NEAR(d1[i], d2[i], rtol) << "row at " << i;
      EXPECT_NEAR(d1[i], static_cast<double>(row[i]), rtol) << "row at " << i;
      if (nz == 0) {
        EXPECT_EQ(z[i], 0.0);
      } else if (nz < 0) {
        EXPECT_NEAR(z[i], static_cast<double>(row[i]), rtol) << "z = the row at " << i;
      } else {
        EXPECT_NEAR(z[i], static_cast<double>(zref[i]), ztol) << "z at " << i;
      }
    }
    // The counted twin: the same bits; the counters describe this call only.
    std::vector<double> z2(m, 7.0);
    std::vector<int32_t> oi2(m);
    std::vector<double> ov2(m);
    vrnsvec out2{0, oi2.data(), ov2.data()};
    int64_t c1 = 99, c2 = 99;
    factor_btran_unit_pair_counted(fx->lp->factor, &out2, r, z2.data(), &x, &c1, &c2, clock);
    EXPECT_EQ(z2, z);
    ASSERT_EQ(out2.length, out.length);
    for (int32_t t = 0; t < out.length; ++t) {
      EXPECT_EQ(out2.indices[t], out.indices[t]);
      EXPECT_EQ(out2.values[t], out.values[t]);
    }
    EXPECT_GT(c1, 0);
    if (nz == 0) EXPECT_EQ(c2, 0);
    ASSERT_EQ(ftest::debug_check(fx->lp), "");
  }
}

const PairCase kPairCases[] = {
    {"Hyper300", 300, 0.1, 0, 0, 61},
    {"Hyper300Updated", 300, 0.1, 15, 0, 62},
    {"Nucleus400Updated", 400, 0.3, 20, 0, 63},
    {"Dense40", 40, 0.3, 5, 0, 64},
    {"LongColumnsAndRow600Updated", 600, -1.0, 10, 0, 66},
    {"HeavyFill300Updated", 300, 0.1, 15, 1, 65},
};

INSTANTIATE_TEST_SUITE_P(Factor, PairSolves, ::testing::ValuesIn(kPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A second-vector value at most the copy's keep threshold (1e-7; 1e-12 in
// the extended copies) where the first vector has none is not carried on
// (a slack basis: the value reaches U unchanged); one above it is, and the
// paired BTRAN returns it.
struct ThresholdCase {
  const char* name;
  int copy;
  double small;
  bool carried;
};

class PairThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(PairThreshold, SmallSecondValuesStopWhereTheColumnHasNone) {
  const ThresholdCase& c = GetParam();
  ftest::FactorEnv e;
  e.set_int(1133, (c.copy & 1) != 0 ? 0 : 1);
  e.set_int(1093, c.copy >> 1);
  ftest::Matrix a;
  a.m = 200;
  a.cols = {{{0}, {1.0}}};
  vrnlp* lp = e.problem(a);
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
  for (int32_t r = 0; r < 200; ++r) lp->sol->head[r] = ftest::slack_of(lp, r);
  double thr = 0.01;
  ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  detclock* clock = factor_clock(e.env);
  int32_t ai = 5, si[2] = {5, 9};
  double av = 1.0, sv[2] = {2.0, c.small};
  const vrnsvec acol{1, &ai, &av}, s{2, si, sv};
  std::vector<int32_t> oi(200);
  std::vector<double> ov(200, 0.0), tau(200, 0.0);
  vrnidxvec alpha{200, -1, oi.data(), ov.data()};
  ASSERT_EQ(factor_ftran_spike_pair(lp->factor, &alpha, &acol, tau.data(), &s, clock), 1);
  EXPECT_EQ(alpha.indices[0], 5);
  EXPECT_EQ(tau[5], 2.0);
  EXPECT_EQ(tau[9], 0.0) << "no result where alpha has none";
  EXPECT_EQ(ftest::debug_check(lp), "");
  // The paired BTRAN: x's 1e-7 at a column where the row is zero is dropped.
  std::vector<int32_t> xi = {3, 7};
  std::vector<double> xv(200, 0.0);
  xv[3] = 4.0;
  xv[7] = c.small;
  const vrnidxvec x{200, 2, xi.data(), xv.data()};
  std::vector<double> z(200, 0.0);
  vrnsvec out{0, oi.data(), ov.data()};
  factor_btran_unit_pair(lp->factor, &out, 3, z.data(), &x, clock);
  EXPECT_EQ(out.length, 1);
  EXPECT_EQ(z[3], 4.0);
  EXPECT_EQ(z[7], c.carried ? c.small : 0.0);
  EXPECT_EQ(ftest::debug_check(lp), "");
}

const ThresholdCase kThresholds[] = {
    {"B1e7Dropped", 1, 1e-7, false},
    {"B2e7Carried", 1, 2e-7, true},
    {"D1e7Carried", 3, 1e-7, true},
    {"D1e12Dropped", 3, 1e-12, false},
    {"C2e12Carried", 2, 2e-12, true},
};

INSTANTIATE_TEST_SUITE_P(Factor, PairThreshold, ::testing::ValuesIn(kThresholds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
