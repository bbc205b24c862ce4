// The modelling-assistance entries and value checks: switched off they do
// nothing, switched on they report values at the infinity and tiny-value
// bounds and below the tolerances with exact texts, and empty models are read
// without touching arrays past their ends.
#include <gtest/gtest.h>

#include <string>

#include "datacheck_test_env.h"
#include "runtime/env_child.h"

namespace {

DcModel one_row(double obj, double lb, double ub, double rhs, double coef) {
  DcModel m;
  m.cols = {{obj, lb, ub, 'C'}, {1, 0, 10, 'C'}};
  m.rows = {{'L', rhs, {{0, coef}, {1, 1}}}};
  m.colnames = {"x", "y"};
  m.rownames = {"c1"};
  return m;
}

TEST(DatacheckEntry, OffBelowLevelTwoAndInChildren) {
  for (int level : {0, 1}) {
    DcEnv e(one_row(1e-14, 0, 10, 5e-7, 1));
    e.env->params->datacheck = level;
    EXPECT_EQ(e.before(), 0);
    EXPECT_EQ(api_datacheck_after_solve(e.env, e.lp), 0);
    EXPECT_EQ(e.out, "") << "level " << level;
    EXPECT_FALSE(datacheck_is_active(e.env));
  }
  DcEnv e;
  EXPECT_TRUE(datacheck_is_active(e.env));
  e.env->params->datacheck = 2;
  for (int copy : {0, 1}) {
    int status = -1;
    // A parameter-copying child brings the parent's slot along, inert.
    vrnenv* child = copy != 0 ? env_create_child(e.env, 1, 1, 0, &status)
                              : env_create_child_plain(e.env, 1, &status);
    ASSERT_EQ(status, 0);
    child->params->datacheck = 2;
    EXPECT_FALSE(datacheck_is_active(child)) << copy;
    env_free_child(e.env, &child);
  }
}

TEST(DatacheckEntry, InvalidProblemIs1009) {
  DcEnv e;
  EXPECT_EQ(api_datacheck_before_solve(e.env, nullptr), 1009);
  EXPECT_EQ(api_datacheck_after_solve(e.env, nullptr), 1009);
}

struct ValueCase {
  const char* name;
  double obj, lb, ub, rhs, coef, eprhs;
  const char* expected;
};

constexpr ValueCase kValueCases[] = {
    {"clean model", 1, 0, 10, 1, 1, 1e-6, ""},
    {"tiny objective twice", 1e-14, 0, 10, 1, 1, 1e-6,
     "VARNO Warning  1002: Detected objective coefficient <= VRN_MINBOUND at variable 'x'.\n"
     "VARNO Warning  1044: Detected objective coefficient <= the value of VRN_PARAM_EPOPT at "
     "variable 'x'.\n"},
    {"small rhs only below tolerance", 1, 0, 10, 5e-7, 1, 1e-6,
     "VARNO Warning  1043: Detected righthand side <= the value of VRN_PARAM_EPRHS at "
     "constraint 'c1'.\n"},
    {"larger tolerance counts for nonzeros", 1, 0, 10, 1, 5e-7, 1e-9,
     "VARNO Warning  1045: Detected nonzero <= the maximum value of either VRN_PARAM_EPRHS or "
     "VRN_PARAM_EPOPT at constraint 'c1', variable 'x'.\n"},
    {"infinite bounds on their own side", 1, -1e20, 1e20, 1, 1, 1e-6, ""},
    {"lower bound at infinity", 1, 1e20, 1e20, 1, 1, 1e-6,
     "VARNO Warning  1003: Detected lower bound > VRN_INFBOUND at variable 'x'.\n"},
    {"huge objective and nonzero", 1e21, 0, 10, 1, 1e21, 1e-6,
     "VARNO Warning  1001: Detected objective coefficient >= VRN_INFBOUND at variable 'x'.\n"
     "VARNO Warning  1009: Detected nonzero >= VRN_INFBOUND at constraint 'c1', variable "
     "'x'.\n"},
};

class DatacheckValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DatacheckValues, ReportsExactly) {
  const ValueCase& c = GetParam();
  DcEnv e(one_row(c.obj, c.lb, c.ub, c.rhs, c.coef));
  e.env->params->eprhs = c.eprhs;
  EXPECT_EQ(e.scan(datacheck_values), 0);
  EXPECT_EQ(e.out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DatacheckValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) {
                           std::string s = info.param.name;
                           for (char& ch : s) if (ch == ' ') ch = '_';
                           return s;
                         });

// A model without rows, without columns, or without either is read safely
// by every check.
TEST(DatacheckEntry, EmptyModelsAreSafe) {
  DcModel no_rows;
  no_rows.cols = {{1, 0, 1, 'B'}, {2, 0, 1, 'B'}};
  DcModel no_cols;
  no_cols.rows = {{'L', 1, {}}, {'E', 1e-14, {}}};
  DcModel empty;
  for (const DcModel* m : {&no_rows, &no_cols, &empty}) {
    DcEnv e(*m);
    EXPECT_EQ(e.before(), 0);
    EXPECT_EQ(api_datacheck_after_solve(e.env, e.lp), 0);
  }
}

}  // namespace
