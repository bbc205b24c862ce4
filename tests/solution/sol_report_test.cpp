// The solution-quality report (results channel), its infeasibility lists
// (log channel) and its figures as numbers, on hand-built solutions: the
// lines are rebuilt in the test from the quality codes and the exported
// infeasibility queries.
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>

#include <sstream>
#include <string>
#include <vector>

#include "solution/solution.h"
#include "solution/solution_internal.h"
#include "solution_test_env.h"

namespace {

std::string format(const char* f, double a) {
  char buf[256];
  snprintf(buf, sizeof buf, f, a);
  return buf;
}
std::string format(const char* f, double a, double b) {
  char buf[256];
  snprintf(buf, sizeof buf, f, a, b);
  return buf;
}

std::string labeled(const char* f, const char* label, double a, double b = 0.0) {
  char buf[256];
  snprintf(buf, sizeof buf, f, label, a, b);
  return buf;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line + "\n");
  return out;
}

// The environment with its log channel captured too.
struct ReportEnv : SpxEnv {
  std::string log;
  ReportEnv() {
    VRNCHNL res, warn, err, lg;
    EXPECT_EQ(VRNgetchannels(handle, &res, &warn, &err, &lg), 0);
    route(lg, &log);
  }
  double code(VRNLP lp, int c) {
    double q = -99;
    EXPECT_EQ(VRNgetdblquality(handle, lp, &q, c), 0) << c;
    return q;
  }
};

// Three rows and two columns, x in [0, 10]: rows 'L' x0 + x1 <= 4, 'L'
// x0 - x1 <= 1, 'G' x1 >= 0.5. A feasibility-relaxation solution at
// x = (2.5, -0.5) with consistent slacks: the second row (c2) is violated by
// 2 and x1 lies 0.5 below its bound.
Model small_model() {
  Model m;
  m.obj = {1, 1};
  m.rhs = {4, 1, 0.5};
  m.sense = "LLG";
  m.cols = {{1, 1, 0}, {1, -1, 1}};
  m.lb = {0, 0};
  m.ub = {10, 10};
  return m;
}

VRNLP relaxed_solution(SpxEnv& e, const Model& m, const char* name = "model") {
  VRNLP lp = m.load(e, name);
  EXPECT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_FEASOPT), 0);
  vrnspxsoln* s = lp->sol;
  s->valid = 1;
  lp->status = 1;
  const double x[2] = {2.5, -0.5};
  for (int j = 0; j < 2; ++j) s->x[j] = x[j];
  for (int i = 0; i < 3; ++i) {
    const double slack = m.rhs[i] - (m.cols[0][i] * x[0] + m.cols[1][i] * x[1]);
    s->slack[i] = m.sense[i] == 'G' ? -slack : slack;
  }
  return lp;
}

TEST(QualityReport, PrimalOnlyShapeAndItsBoundList) {
  ReportEnv e;
  VRNLP lp = relaxed_solution(e, small_model());
  ASSERT_EQ(VRNEshowquality(e.handle, lp, -1), 0);
  EXPECT_EQ(e.log,
            "Bound infeasibilities:\n"
            "x2                    = 5.00000e-01\n"
            "slack c2                    = 2.00000e+00\n"
            "slack c3                    = 1.00000e+00\n");
  EXPECT_EQ(e.log.find("slack c2") + 28, e.log.find("= 2.0"));  // '=' the 29th character
  EXPECT_EQ(e.results,
            "Maximum bound infeasibility        = 2\n"
            "Maximum Ax-b residual              = 0\n"
            "Maximum |x|                        = 2.5\n"
            "Maximum |slack|                    = 2\n");
  EXPECT_EQ(e.errors, "");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// Long names: 30 characters take one blank before '='; 1500 characters are
// cut so that the line keeps its value and fits its buffer.
TEST(QualityReport, LongNamesInListLines) {
  ReportEnv e;
  VRNLP lp = relaxed_solution(e, small_model());
  const std::string thirty(30, 'n'), huge(1500, 'h');
  int row = 1, col = 1;
  char* name = const_cast<char*>(thirty.c_str());
  ASSERT_EQ(VRNchgcolname(e.handle, lp, 1, &col, &name), 0);
  name = const_cast<char*>(huge.c_str());
  ASSERT_EQ(VRNchgrowname(e.handle, lp, 1, &row, &name), 0);
  ASSERT_EQ(VRNEshowquality(e.handle, lp, -1), 0);
  const std::vector<std::string> lines = lines_of(e.log);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], thirty + " = 5.00000e-01\n");
  const std::string& cut = lines[2];
  EXPECT_LE(cut.size(), 1023u);
  EXPECT_EQ(cut.substr(0, 6), "slack ");
  EXPECT_EQ(cut.substr(6, 900), huge.substr(0, 900));
  EXPECT_EQ(cut.substr(cut.size() - 14), "= 2.00000e+00\n");
  char buffer[64];
  quality_list_line(buffer, sizeof buffer, 1, "abc", 4.0, 0.5);
  EXPECT_EQ(std::string(buffer), "abc                   = 5.00000e-01  ( 2.00000e+00)\n");
  quality_list_line(buffer, 24, 0, "abcdefghijklmnopqrstuvwxyz", 1.0, 0.5);
  EXPECT_EQ(std::string(buffer), "abcdefgh = 5.00000e-01\n");  // 23 characters
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// The simplex shape on a basis that is neither primal nor dual feasible:
// each line carries its quality codes; the lists name exactly the basic
// columns and rows that are violated, and the nonbasic columns and rows
// whose reduced cost or dual has the wrong sign.
class SimplexReport : public ::testing::TestWithParam<int> {};

TEST_P(SimplexReport, LinesFollowTheQualityCodes) {
  ReportEnv e;
  const Model m = getter_model(1);
  VRNLP lp = m.load(e);
  scale_as_set(e, lp, GetParam());
  const bool scaled = lp_is_scaled(lp);
  store_basis(e, lp, 2, false);
  ASSERT_EQ(VRNEshowquality(e.handle, lp, -1), 0);
  std::string want;
  auto pair = [&](const char* sc, const char* plain, int code) {
    want += scaled ? format(sc, e.code(lp, code), e.code(lp, code + 1))
                   : format(plain, e.code(lp, code));
  };
  ASSERT_GT(e.code(lp, 1), 0.0);
  ASSERT_GT(e.code(lp, 5), 0.0);
  pair("Max. unscaled (scaled) bound infeas.        = %g (%g)\n",
       "Maximum bound infeasibility        = %g\n", 1);
  pair("Max. unscaled (scaled) reduced-cost infeas. = %g (%g)\n",
       "Maximum reduced-cost infeasibility = %g\n", 5);
  pair("Max. unscaled (scaled) Ax-b resid.          = %g (%g)\n",
       "Maximum Ax-b residual              = %g\n", 11);
  pair("Max. unscaled (scaled) c-B'pi resid.        = %g (%g)\n",
       "Maximum c-B'pi residual            = %g\n", 15);
  pair("Max. unscaled (scaled) |x|                  = %g (%g)\n",
       "Maximum |x|                        = %g\n", 23);
  pair("Max. unscaled (scaled) |slack|              = %g (%g)\n",
       "Maximum |slack|                    = %g\n", 27);
  pair("Max. unscaled (scaled) |pi|                 = %g (%g)\n",
       "Maximum |pi|                       = %g\n", 25);
  pair("Max. unscaled (scaled) |red-cost|           = %g (%g)\n",
       "Maximum |red-cost|                 = %g\n", 29);
  EXPECT_EQ(e.results, want);
  // The lists: bound violations of the basic columns 0 and 1 and of every
  // row, as the infeasibility queries give them; then reduced costs.
  std::vector<double> colinf(4), rowinf(4), dj(4), pi(4);
  ASSERT_EQ(VRNgetcolinfeas(e.handle, lp, nullptr, colinf.data(), 0, 3), 0);
  ASSERT_EQ(VRNgetrowinfeas(e.handle, lp, nullptr, rowinf.data(), 0, 3), 0);
  ASSERT_EQ(VRNgetdj(e.handle, lp, dj.data(), 0, 3), 0);
  ASSERT_EQ(VRNgetpi(e.handle, lp, pi.data(), 0, 3), 0);
  std::vector<std::string> bound, rc;
  for (int j = 0; j < 2; ++j) {
    if (fabs(colinf[j]) > 1e-10) bound.push_back("x" + std::to_string(j + 1));
  }
  const char* label[4] = {"slack ", "slack ", "artif ", "range "};
  for (int i = 0; i < 4; ++i) {
    if (fabs(rowinf[i]) > 1e-10) bound.push_back(label[i] + ("c" + std::to_string(i + 1)));
  }
  // Column 2 at its upper bound wants dj <= 0, superbasic column 3 dj = 0;
  // row 0 ('L') wants pi <= 0, row 1 ('G') pi >= 0, row 3's range column
  // sits at its lower bound ('G' side).
  if (dj[2] > 1e-10) rc.push_back("x3");
  if (fabs(dj[3]) > 1e-10) rc.push_back("x4");
  if (pi[0] > 1e-10) rc.push_back("slack c1");
  if (pi[1] < -1e-10) rc.push_back("slack c2");
  if (pi[3] < -1e-10) rc.push_back("range c4");
  ASSERT_FALSE(bound.empty());
  ASSERT_FALSE(rc.empty());
  const std::vector<std::string> lines = lines_of(e.log);
  ASSERT_EQ(lines.size(), bound.size() + rc.size() + 2);
  EXPECT_EQ(lines[0],
            scaled ? "Bound infeasibilities--unscaled (scaled):\n" : "Bound infeasibilities:\n");
  for (size_t k = 0; k < bound.size(); ++k) {
    EXPECT_EQ(lines[1 + k].substr(0, bound[k].size()), bound[k]) << k;
  }
  EXPECT_EQ(lines[1 + bound.size()], scaled ? "Reduced-cost infeasibilities--unscaled (scaled):\n"
                                            : "Reduced-cost infeasibilities:\n");
  for (size_t k = 0; k < rc.size(); ++k) {
    EXPECT_EQ(lines[2 + bound.size() + k].substr(0, rc[k].size()), rc[k]) << k;
  }
  // A scaled line: the value, two blanks and the scaled value.
  const std::string& first = lines[1];
  EXPECT_EQ(first.find("  ("), scaled ? first.find('=') + 13 : std::string::npos);
  EXPECT_EQ(e.errors, "");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(ScaleOffAndOn, SimplexReport, ::testing::Values(-1, 0));

// A barrier solution prints its sixteen labelled lines; one of a problem
// with quadratic constraints its eight.
TEST(QualityReport, BarrierShapes) {
  ReportEnv e;
  const Model m = small_model();
  VRNLP lp = m.load(e);
  ASSERT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_INTERIOR), 0);
  vrnspxsoln* s = lp->sol;
  s->valid = 1;
  lp->status = 1;
  const double x[2] = {1.0, 2.0};
  for (int j = 0; j < 2; ++j) s->x[j] = x[j];
  for (int i = 0; i < 3; ++i) {
    const double slack = m.rhs[i] - (m.cols[0][i] * x[0] + m.cols[1][i] * x[1]);
    s->slack[i] = m.sense[i] == 'G' ? -slack : slack;
    s->pi[i] = -0.25 * (i + 1);
  }
  s->dj[0] = 0.5;
  s->dj[1] = -0.5;
  ASSERT_EQ(VRNEshowquality(e.handle, lp, -1), 0);
  const std::vector<std::string> lines = lines_of(e.results);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], labeled("%-40s%17.10e\n", "Primal objective", e.code(lp, 42)));
  EXPECT_EQ(lines[2], format("Duality gap                             %12.5e\n", e.code(lp, 40)));
  EXPECT_EQ(lines[3], format("Complementarity (Total)                 %12.5e\n", e.code(lp, 21)));
  EXPECT_EQ(lines[15].substr(0, 40), "Dual normalized error (A'pi+rc=c) (Max) ");
  EXPECT_EQ(e.log, "");
  // The metrics of the same solution: layout 3.
  double metrics[26];
  int flags[10];
  ASSERT_EQ(VRNEgetqualitymetrics(e.handle, lp, -1, metrics, flags), 0);
  EXPECT_EQ(flags[0], 3);
  EXPECT_EQ(metrics[0], e.code(lp, 42));
  EXPECT_EQ(metrics[1], e.code(lp, 41));
  EXPECT_EQ(metrics[2], e.code(lp, 40));
  EXPECT_EQ(metrics[3], e.code(lp, 21));
  EXPECT_EQ(metrics[9], e.code(lp, 23));
  EXPECT_EQ(metrics[8], e.code(lp, 31));
  EXPECT_EQ(metrics[13], e.code(lp, 11));
  EXPECT_EQ(metrics[15], e.code(lp, 15));
  // Quadratic constraints make it the eight-line shape.
  const int lind[1] = {0};
  const double lval[1] = {1};
  ASSERT_EQ(
      VRNaddqconstr(e.handle, lp, 1, 0, 4.0, 'L', lind, lval, nullptr, nullptr, nullptr, "q0"), 0);
  ASSERT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_INTERIOR), 0);
  lp->sol->valid = 1;
  lp->status = 1;
  for (int j = 0; j < 2; ++j) lp->sol->x[j] = x[j];
  e.results.clear();
  ASSERT_EQ(VRNEshowquality(e.handle, lp, -1), 0);
  const std::vector<std::string> qlines = lines_of(e.results);
  ASSERT_EQ(qlines.size(), 8u);
  EXPECT_EQ(qlines[0].substr(0, 46), std::string("Primal objective") + std::string(30, ' '));
  EXPECT_EQ(qlines[6].substr(0, 46), "Primal quad. slack bound error (Total, Max)   ");
  ASSERT_EQ(VRNEgetqualitymetrics(e.handle, lp, -1, metrics, flags), 0);
  EXPECT_EQ(flags[0], 2);
  EXPECT_EQ(metrics[0], 3.0);  // x0 + x1
  EXPECT_EQ(e.errors, "");
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

TEST(QualityReport, MipWithoutIncumbentAndRefusals) {
  ReportEnv e;
  VRNLP lp = small_model().load(e);
  EXPECT_EQ(VRNEshowquality(e.handle, lp, -1), 1217);  // an LP without solution
  EXPECT_EQ(e.errors, error_line(1217));
  e.errors.clear();
  ASSERT_EQ(VRNcopyctype(e.handle, lp, "IC"), 0);
  ASSERT_EQ(VRNEshowquality(e.handle, lp, -1), 0);
  EXPECT_EQ(e.results, "No incumbent solution exists.\n");
  EXPECT_EQ(VRNEshowquality(e.handle, lp, 2), 3024);  // no pool
  EXPECT_EQ(e.errors, error_line(3024));
  e.errors.clear();
  EXPECT_EQ(VRNEshowquality(e.handle, nullptr, -1), 1009);
  EXPECT_EQ(VRNEshowquality(nullptr, lp, -1), 1002);
  EXPECT_EQ(e.errors, error_line(1009));
  e.errors.clear();
  // The MIP report of given values.
  e.results.clear();
  const double x[2] = {2.25, 0.5};
  ASSERT_EQ(quality_report_mip_values(e.env, lp, x, "Incumbent solution:\n"), 0);
  const std::vector<std::string> lines = lines_of(e.results);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Incumbent solution:\n");
  EXPECT_EQ(lines[1], labeled("%-46s%17.10e\n", "MILP objective", 2.75));
  EXPECT_EQ(lines[5],
            labeled("%-46s%12.5e %12.5e\n", "MILP x integrality error (Total, Max)", 0.25, 0.25));
  double metrics[26] = {}, ms[26];
  int flags[10] = {}, fs[10];
  ASSERT_EQ(quality_metrics_mip_values(e.env, lp, x, metrics, flags), 0);
  EXPECT_EQ(metrics[1], 2.75);
  EXPECT_EQ(metrics[11], 0.25);
  EXPECT_EQ(flags[2], 0);
  // Metrics: a MIP without incumbent answers layout 4 with no figures.
  for (double& v : ms) v = 7;
  for (int& v : fs) v = 7;
  ASSERT_EQ(VRNEgetqualitymetrics(e.handle, lp, -1, ms, fs), 0);
  EXPECT_EQ(std::vector<int>(fs, fs + 10), (std::vector<int>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ms[0] + ms[25], 0.0);
  // Refusals: no environment (arrays untouched), missing arrays, no problem.
  for (double& v : ms) v = 7;
  EXPECT_EQ(VRNEgetqualitymetrics(nullptr, lp, -1, ms, fs), 1002);
  EXPECT_EQ(ms[0], 7.0);
  EXPECT_EQ(VRNEgetqualitymetrics(e.handle, lp, -1, nullptr, fs), 1004);
  EXPECT_EQ(VRNEgetqualitymetrics(e.handle, lp, -1, ms, nullptr), 1004);
  EXPECT_EQ(ms[0], 7.0);
  EXPECT_EQ(VRNEgetqualitymetrics(e.handle, nullptr, -1, ms, fs), 1009);
  EXPECT_EQ(ms[0] + fs[0], 0.0);  // cleared before the problem is looked at
  EXPECT_EQ(e.errors, "");        // the metrics print nothing
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// The metrics of basic and relaxation solutions follow the quality codes;
// a scaled slot of an unscaled problem holds -1.
TEST(QualityMetrics, BasicAndRelaxationLayouts) {
  for (int scaind : {-1, 0}) {
    ReportEnv e;
    VRNLP lp = getter_model(1).load(e);
    scale_as_set(e, lp, scaind);
    const bool scaled = lp_is_scaled(lp);
    store_basis(e, lp, 2, false);
    double m[26];
    int f[10];
    ASSERT_EQ(VRNEgetqualitymetrics(e.handle, lp, -1, m, f), 0);
    EXPECT_EQ(f[0], 1);
    EXPECT_EQ(f[1], scaled ? 1 : 0);
    EXPECT_EQ(f[2] + f[4], 1);
    EXPECT_EQ(f[2], e.code(lp, 1) != 0.0);
    EXPECT_EQ(f[3], e.code(lp, 5) != 0.0);
    EXPECT_EQ(f[6] + f[7] + f[8], 3);
    EXPECT_EQ(f[9], 0);  // no factor
    const int codes[16] = {1, 2, 5, 6, 11, 12, 15, 16, 23, 24, 27, 28, 25, 26, 29, 30};
    for (int k = 0; k < 16; ++k) {
      const double want = (k % 2 == 1 && !scaled) ? -1.0 : e.code(lp, codes[k]);
      EXPECT_EQ(m[k], want) << "metric " << k;
    }
    EXPECT_NE(e.log, "");  // the lists, as in the report
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }
  ReportEnv e;
  VRNLP lp = relaxed_solution(e, small_model());
  double m[26];
  int f[10];
  ASSERT_EQ(VRNEgetqualitymetrics(e.handle, lp, -1, m, f), 0);
  EXPECT_EQ(std::vector<int>(f, f + 5), (std::vector<int>{0, 0, 1, 1, 1}));
  EXPECT_EQ(std::vector<double>(m, m + 8),
            (std::vector<double>{2.0, -1.0, 0.0, -1.0, 2.5, -1.0, 2.0, -1.0}));
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
