// The proofs of infeasible and unbounded simplex answers through the public
// interface: Farkas certificates and improving rays on small models with
// ranged and equality rows, bounded columns and both senses, scaled and
// unscaled, each checked here against the model data (sign conditions,
// the proof recomputed, the ray's rows, bounds and objective), and the
// statuses of the calls that have nothing to prove.
#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <vector>

#include "opt_test_env.h"
#include "problem/lp.h"
#include "simplex/binv.h"
#include "simplex/spx_records.h"

namespace {

constexpr double kSpxCertificateInf = 1e20;
constexpr double kSpxCertificateTol = 1e-9;

struct ModelSpxCertificate {
  const char* name;
  int objsen;
  std::vector<double> obj, rhs;
  std::string sense;
  std::vector<double> rng;                // one per row (only 'R' rows read it)
  std::vector<std::vector<double>> cols;  // dense, one per column
  std::vector<double> lb, ub;
};

struct CertEnv : OptEnv {
  CertEnv(const ModelSpxCertificate& md, bool scaled) : OptEnv(false) {
    EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_PREIND, 0), 0);
    EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_SCAIND, scaled ? 0 : -1), 0);
    const int n = static_cast<int>(md.obj.size());
    const int m = static_cast<int>(md.rhs.size());
    std::vector<int> beg, cnt, ind;
    std::vector<double> val;
    for (int j = 0; j < n; ++j) {
      beg.push_back(static_cast<int>(ind.size()));
      for (int i = 0; i < m; ++i) {
        if (md.cols[j][i] == 0.0) continue;
        ind.push_back(i);
        val.push_back(md.cols[j][i]);
      }
      cnt.push_back(static_cast<int>(ind.size()) - beg.back());
    }
    EXPECT_EQ(VRNcopylp(env, lp, n, m, md.objsen, md.obj.data(), md.rhs.data(), md.sense.data(),
                        beg.data(), cnt.data(), ind.data(), val.data(), md.lb.data(),
                        md.ub.data(), md.rng.data()),
              0);
  }
};

// The Farkas bound: for y with the row signs, every x in the rows has
// y'Ax >= sum of the row terms, and every x in the box has y'Ax <= the box
// term; their difference > 0 proves that no x is in both. NaN when the box
// term leans on an infinite bound.
double farkas_gap(const ModelSpxCertificate& md, const std::vector<double>& y) {
  long double rows = 0.0L;
  for (size_t i = 0; i < md.rhs.size(); ++i) {
    const double hi = md.rhs[i] + md.rng[i];
    rows += md.sense[i] == 'R' && y[i] < 0.0 ? (long double)y[i] * hi : (long double)y[i] * md.rhs[i];
  }
  long double box = 0.0L;
  for (size_t j = 0; j < md.obj.size(); ++j) {
    long double t = 0.0L;
    for (size_t i = 0; i < md.rhs.size(); ++i) t += (long double)y[i] * md.cols[j][i];
    if (fabsl(t) <= 1e-11L) continue;
    const double bound = t > 0 ? md.ub[j] : md.lb[j];
    if (fabs(bound) >= kSpxCertificateInf) return NAN;
    box += t * bound;
  }
  return static_cast<double>(rows - box);
}

const ModelSpxCertificate kInfeasible[] = {
    {"contradicting L and G rows",
     1,
     {1, 1},
     {5, 3},
     "GL",
     {0, 0},
     {{1, 1}, {1, 1}},
     {0, 0},
     {kSpxCertificateInf, kSpxCertificateInf}},
    {"ranged row above the bounded columns", 1, {1, 2}, {6}, "R", {2}, {{1}, {1}}, {0, 0}, {2, 3}},
    {"upper side of a ranged row",
     1,
     {1, -1},
     {1, 10},
     "RG",
     {2, 0},
     {{2, 1}, {1, 1}},
     {0, 0},
     {4, 4}},
    {"equality rows against the bounds",
     1,
     {0, 1},
     {4, 10},
     "EE",
     {0, 0},
     {{1, 1}, {1, -1}},
     {0, 0},
     {5, 5}},
    {"maximising, L row with a negative side",
     -1,
     {1, 1},
     {-1},
     "L",
     {0},
     {{1}, {2}},
     {0, 0},
     {kSpxCertificateInf, kSpxCertificateInf}},
};

class FarkasCase : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(FarkasCase, TheCertificateProvesInfeasibility) {
  const ModelSpxCertificate& md = kInfeasible[std::get<0>(GetParam())];
  CertEnv t(md, std::get<1>(GetParam()));
  ASSERT_EQ(VRNdualopt(t.env, t.lp), 0) << md.name;
  ASSERT_EQ(VRNgetstat(t.env, t.lp), 3) << md.name;
  std::vector<double> y(md.rhs.size(), 0.0);
  double proof = 0.0;
  ASSERT_EQ(VRNdualfarkas(t.env, t.lp, y.data(), &proof), 0) << md.name;
  for (size_t i = 0; i < y.size(); ++i) {
    if (md.sense[i] == 'L') EXPECT_LE(y[i], 0.0) << md.name << " row " << i;
    if (md.sense[i] == 'G') EXPECT_GE(y[i], 0.0) << md.name << " row " << i;
  }
  const double gap = farkas_gap(md, y);
  EXPECT_GT(gap, kSpxCertificateTol) << md.name;
  EXPECT_NEAR(proof, gap, 1e-9 * (1.0 + fabs(gap))) << md.name;
  EXPECT_EQ(t.warnings.find("Dual Farkas"), std::string::npos) << md.name;
  // Both outputs are optional.
  EXPECT_EQ(VRNdualfarkas(t.env, t.lp, nullptr, nullptr), 0) << md.name;
}

INSTANTIATE_TEST_SUITE_P(Models, FarkasCase,
                         ::testing::Combine(::testing::Range(0, 5), ::testing::Bool()));

const ModelSpxCertificate kUnbounded[] = {
    {"L row, both columns free upward",
     1,
     {-1, -1},
     {1},
     "L",
     {0},
     {{1}, {-1}},
     {0, 0},
     {kSpxCertificateInf, kSpxCertificateInf}},
    {"maximising along an equality row",
     -1,
     {1, 1},
     {1},
     "E",
     {0},
     {{1}, {-1}},
     {-kSpxCertificateInf, 0},
     {kSpxCertificateInf, kSpxCertificateInf}},
    {"ranged row",
     1,
     {-1, 0},
     {0},
     "R",
     {2},
     {{1}, {-1}},
     {0, 0},
     {kSpxCertificateInf, kSpxCertificateInf}},
    {"a bounded column beside the ray",
     1,
     {0, 0, -1},
     {1},
     "L",
     {0},
     {{1}, {-1}, {1}},
     {0, 0, 0},
     {5, kSpxCertificateInf, kSpxCertificateInf}},
    {"maximising, G row",
     -1,
     {1, 0},
     {-4},
     "G",
     {0},
     {{-1}, {2}},
     {0, 0},
     {kSpxCertificateInf, kSpxCertificateInf}},
    {"two columns move together",
     1,
     {-1, -1},
     {1, 1},
     "LL",
     {0, 0},
     {{1, -1}, {-1, 1}},
     {0, 0},
     {kSpxCertificateInf, kSpxCertificateInf}},
};

void expect_improving_ray(const ModelSpxCertificate& md, const std::vector<double>& z,
                          const char* method) {
  for (size_t i = 0; i < md.rhs.size(); ++i) {
    long double s = 0.0L;
    for (size_t j = 0; j < z.size(); ++j) s += (long double)md.cols[j][i] * z[j];
    const char sense = md.sense[i];
    if (sense == 'L')
      EXPECT_LE((double)s, kSpxCertificateTol) << md.name << ' ' << method << " row " << i;
    if (sense == 'G')
      EXPECT_GE((double)s, -kSpxCertificateTol) << md.name << ' ' << method << " row " << i;
    if (sense == 'E' || sense == 'R')
      EXPECT_NEAR((double)s, 0.0, kSpxCertificateTol) << md.name << ' ' << method;
  }
  long double c = 0.0L;
  for (size_t j = 0; j < z.size(); ++j) {
    if (md.lb[j] > -kSpxCertificateInf)
      EXPECT_GE(z[j], -kSpxCertificateTol) << md.name << ' ' << method << " column " << j;
    if (md.ub[j] < kSpxCertificateInf)
      EXPECT_LE(z[j], kSpxCertificateTol) << md.name << ' ' << method << " column " << j;
    c += (long double)md.obj[j] * z[j];
  }
  EXPECT_LT(md.objsen * (double)c, -kSpxCertificateTol) << md.name << ' ' << method;
}

class RayCase : public ::testing::TestWithParam<std::tuple<int, bool>> {};

// Every method answers a valid improving ray, the dual ones also where the
// final basis holds no single column that moves without limit (the
// bounded-column case: the slack basic): the dual loop keeps the direction
// it proved dual infeasibility with.
TEST_P(RayCase, TheRayImprovesWithinRowsAndBounds) {
  const int index = std::get<0>(GetParam());
  const ModelSpxCertificate& md = kUnbounded[index];
  const struct {
    const char* name;
    int (*solve)(CVRNENVptr, VRNLP);
  } methods[] = {{"primal", VRNprimopt}, {"dual", VRNdualopt}, {"lp", VRNlpopt}};
  for (const auto& m : methods) {
    CertEnv t(md, std::get<1>(GetParam()));
    ASSERT_EQ(m.solve(t.env, t.lp), 0) << md.name << ' ' << m.name;
    ASSERT_EQ(VRNgetstat(t.env, t.lp), 2) << md.name << ' ' << m.name;
    std::vector<double> z(md.obj.size(), 0.0);
    ASSERT_EQ(VRNgetray(t.env, t.lp, z.data()), 0) << md.name << ' ' << m.name;
    expect_improving_ray(md, z, m.name);
    if (std::string(m.name) == "dual") {
      ASSERT_NE(t.lp->dual, nullptr) << md.name;
      EXPECT_EQ(t.lp->dual->ray_valid, 1) << md.name << ": the answer is the kept direction";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, RayCase,
                         ::testing::Combine(::testing::Range(0, 6), ::testing::Bool()));

TEST(SpxCertificate, CallsWithNothingToProveAreRefused) {
  // No solution yet.
  CertEnv fresh(kInfeasible[0], true);
  double y[2] = {0, 0}, z[2] = {0, 0}, proof = 0;
  EXPECT_EQ(VRNdualfarkas(fresh.env, fresh.lp, y, &proof), 1265);
  EXPECT_EQ(VRNgetray(fresh.env, fresh.lp, z), 1217);
  // Infeasible, but by the primal simplex: no dual certificate, no ray.
  CertEnv primal(kInfeasible[0], true);
  ASSERT_EQ(VRNprimopt(primal.env, primal.lp), 0);
  ASSERT_EQ(VRNgetstat(primal.env, primal.lp), 3);
  EXPECT_EQ(VRNdualfarkas(primal.env, primal.lp, y, &proof), 1265);
  EXPECT_EQ(VRNgetray(primal.env, primal.lp, z), 1254);
  // Unbounded: no certificate; a NULL ray output is refused.
  CertEnv unbounded(kUnbounded[0], true);
  ASSERT_EQ(VRNprimopt(unbounded.env, unbounded.lp), 0);
  ASSERT_EQ(VRNgetstat(unbounded.env, unbounded.lp), 2);
  EXPECT_EQ(VRNdualfarkas(unbounded.env, unbounded.lp, y, &proof), 1265);
  EXPECT_EQ(VRNgetray(unbounded.env, unbounded.lp, nullptr), 1004);
}

// The conflict analysis's twin names the basic variable itself: the
// deciding one gives the interface's certificate, a nonbasic one is refused.
TEST(SpxCertificate, TheCertificateOfANamedBasicVariable) {
  CertEnv t(kInfeasible[2], true);
  ASSERT_EQ(VRNdualopt(t.env, t.lp), 0);
  ASSERT_EQ(VRNgetstat(t.env, t.lp), 3);
  double y[2] = {0, 0}, y_var[2] = {0, 0}, proof = 0, proof_var = 0;
  ASSERT_EQ(VRNdualfarkas(t.env, t.lp, y, &proof), 0);
  const int32_t v = t.lp->sol->deciding_var;
  ASSERT_EQ(sol_dual_farkas_var(t.env, t.lp, y_var, &proof_var, v), 0);
  EXPECT_EQ(y_var[0], y[0]);
  EXPECT_EQ(y_var[1], y[1]);
  EXPECT_EQ(proof_var, proof);
  int32_t nonbasic = -1;
  for (int32_t j = 0; j < t.lp->data->nvars && nonbasic < 0; ++j) {
    if (t.lp->sol->stat[j] != 1) nonbasic = j;
  }
  ASSERT_GE(nonbasic, 0);
  EXPECT_EQ(sol_dual_farkas_var(t.env, t.lp, y_var, &proof_var, nonbasic), 1265);
}

TEST(SpxCertificate, AfterThePrimalSimplexTheEnteringColumnIsAUnitStep) {
  CertEnv t(kUnbounded[3], false);
  ASSERT_EQ(VRNprimopt(t.env, t.lp), 0);
  ASSERT_EQ(VRNgetstat(t.env, t.lp), 2);
  int idiv = -1, jdiv = -1;
  ASSERT_EQ(VRNgetijdiv(t.env, t.lp, &idiv, &jdiv), 0);
  double z[3] = {7, 7, 7};
  ASSERT_EQ(VRNgetray(t.env, t.lp, z), 0);
  if (jdiv >= 0) EXPECT_EQ(fabs(z[jdiv]), 1.0);
  EXPECT_EQ(z[0], 0.0) << "the bounded column stays where it is";
}

}  // namespace
