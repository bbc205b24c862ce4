// The checks after an operation, fed with condition numbers, kappa
// statistics, objective values and bounds injected through the sources record.
#include <gtest/gtest.h>

#include <string>

#include "datacheck_test_env.h"

namespace {

struct Injected {
  double kappa = -1;  // < 0: no factor
  datacheck_kappa_stats stats{};
  double z = 0, bound = 0;
};
Injected g_in;

int basis_kappa(vrnenv*, vrnlp*, double* k) {
  if (g_in.kappa < 0) return 1258;
  *k = g_in.kappa;
  return 0;
}
int mip_kappa(vrnenv*, vrnlp*, datacheck_kappa_stats* s) {
  *s = g_in.stats;
  return 0;
}
int objval(vrnenv*, vrnlp*, double* v) { *v = g_in.z; return 0; }
int best_bound(vrnenv*, vrnlp*, double* v) { *v = g_in.bound; return 0; }
constexpr datacheck_sources kInjected = {basis_kappa, mip_kappa, objval, best_bound};

DcModel tiny(char type) {
  DcModel m;
  m.cols = {{1, 0, 1, type}};
  m.rows = {{'L', 1, {{0, 1}}}};
  return m;
}

TEST(DatacheckAfter, BasisConditionGivesAtMostOneWarning) {
  struct Case {
    double kappa;
    const char* expected;
  };
  const Case cases[] = {
      {-1, ""},
      {5e6, ""},
      {5e10,
       "VARNO Warning  1034: Detected 100.00% (1) unstable condition number(s) >= 1e+10.\n"},
      {2e14,
       "VARNO Warning  1035: Detected 100.00% (1) ill-posed condition number(s) >= 1e+14.\n"},
      {1e8,
       "VARNO Warning  1033: Detected 100.00% (1) suspicious condition number(s) >= 1e+07.\n"},
  };
  for (const Case& c : cases) {
    DcEnv e(tiny('C'));
    g_in = Injected{};
    g_in.kappa = c.kappa;
    EXPECT_EQ(datacheck_after_solve_with(e.env, e.lp, &kInjected), 0);
    EXPECT_EQ(e.out, c.expected) << c.kappa;
  }
}

TEST(DatacheckAfter, MipKappaStatisticsPerClass) {
  DcEnv e(tiny('B'));
  g_in = Injected{};
  g_in.stats = {8, 2, 0, 1};
  EXPECT_EQ(datacheck_after_solve_with(e.env, e.lp, &kInjected), 0);
  EXPECT_EQ(e.out,
            "VARNO Warning  1033: Detected  25.00% (2) suspicious condition number(s) >= 1e+07.\n"
            "VARNO Warning  1035: Detected  12.50% (1) ill-posed condition number(s) >= 1e+14.\n");
  e.out.clear();
  g_in.stats = {0, 2, 2, 2};  // no samples: nothing
  EXPECT_EQ(datacheck_after_solve_with(e.env, e.lp, &kInjected), 0);
  EXPECT_EQ(e.out, "");
}

TEST(DatacheckAfter, GapHeldOnlyThroughTheOffset) {
  struct Case {
    double z, bound, offset;
    int status;
    double epgap;
    const char* expected;
  };
  const Case cases[] = {
      {100000.5, 100000, 100000, 102, 1e-4,
       "VARNO Warning  1037: Solution optimal within relative optimality tolerance of 0.0001, "
       "but non optimal if objective offset of value 100000 is removed.\n"},
      {100005, 100000, 0, 102, 1e-4,
       "VARNO Warning  1038: Solution optimal within relative optimality tolerance of 0.0001, "
       "but non optimal within absolute optimality tolerance of value 1e-06.\n"},
      {100000.5, 100000, 100000, 101, 1e-4, ""},    // not optimal within the tolerances
      {100000.5, 100000, 100000, 102, 1e-3, ""},    // relative tolerance changed
      {100000.0000001, 100000, 100000, 102, 1e-4, ""},  // absolute criterion holds
  };
  for (const Case& c : cases) {
    DcEnv e(tiny('B'));
    g_in = Injected{};
    g_in.z = c.z;
    g_in.bound = c.bound;
    e.lp->data->objoffset = c.offset;
    e.lp->status = c.status;
    e.env->mipparams->epgap = c.epgap;
    EXPECT_EQ(datacheck_after_solve_with(e.env, e.lp, &kInjected), 0);
    EXPECT_EQ(e.out, c.expected) << c.z << " " << c.offset;
  }
}

TEST(DatacheckAfter, DefaultSourcesReportNothing) {
  DcEnv e(tiny('C'));
  EXPECT_EQ(api_datacheck_after_solve(e.env, e.lp), 0);
  EXPECT_EQ(e.out, "");
}

}  // namespace
