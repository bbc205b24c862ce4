// The structure scans run by the before-solve entry, one model per finding,
// each with the complete text printed; the single-precision fraction table;
// and allocation failures inside the scans.
#include <gtest/gtest.h>

#include <string>

#include "datacheck_test_env.h"

namespace {

const char* const kW = "VARNO Warning ";

struct ScanCase {
  const char* name;
  DcModel model;
  std::string expected;
};

DcRow row(char sense, double rhs, std::vector<std::pair<int, double>> entries) {
  return DcRow{sense, rhs, std::move(entries)};
}

std::vector<ScanCase> scan_cases() {
  const DcCol bin{0, 0, 1, 'B'};
  std::vector<ScanCase> cases;
  cases.push_back({"bigM_suggests_indicator",
                   {{{0, 0, 10, 'C'}, bin}, {row('L', 0, {{0, 1}, {1, -1e6}})}, {"x", "z"}, {"c1"}},
                   std::string(kW) + " 1041: In constraint 'c1', where variable 'z' has a "
                                     "coefficient of 1e+06, consider using an indicator.\n"});
  cases.push_back({"binary_linked_at_wide_ratio",
                   {{bin, {0, 0, 1e20, 'C'}}, {row('G', 0, {{0, 2000}, {1, -1}})}, {"z", "y"},
                    {"c1"}},
                   std::string(kW) + " 1042: In constraint 'c1', binary variable 'z' is linked "
                                     "with variable 'y' having ratio 2000.\n"});
  cases.push_back({"dominant_binary",
                   {{bin, bin, {0, 0, 1, 'C'}},
                    {row('L', 10000, {{0, 2}, {1, 5000}, {2, 3}})},
                    {"z1", "z2", "x"},
                    {"c1"}},
                   std::string(kW) + " 1040: In constraint 'c1', variable 'z2' has a coefficient "
                                     "1666.67 times larger than second largest.\n"});
  cases.push_back({"single_precision_third",
                   {{{0, 0, 10, 'C'}}, {row('L', 1, {{0, 0.333333343267}})}, {"x"}, {"c1"}},
                   std::string(kW) + " 1036: Decimal part of coefficient for variable 'x' in "
                                     "constraint 'c1' looks like 1/3 in single precision.\n"});
  cases.push_back({"single_precision_bound_and_rhs",
                   {{{0, 0, 10.333333343267, 'C'}}, {row('L', 0.333333343267, {{0, 1}})}, {"x"},
                    {"c1"}},
                   std::string(kW) + " 1036: Decimal part of coefficient for variable 'x' in upper "
                                     "bound looks like 1/3 in single precision.\n" +
                       kW + " 1036: Decimal part of coefficient for right-hand side in "
                            "constraint 'c1' looks like 1/3 in single precision.\n"});
  cases.push_back({"almost_equal_columns_rhs_objective",
                   {{{1, 0, 10, 'C'}, {1 + 1e-12, 0, 10, 'C'}},
                    {row('L', 1, {{0, 2}, {1, 3}}), row('L', 1 + 1e-12, {{0, 2 + 1e-12}, {1, 5}})},
                    {"x", "y"},
                    {"c1", "c2"}},
                   std::string(kW) + " 1050: variable 'x' has almost equal coefficients for rows "
                                     "constraint 'c1' and constraint 'c2'.\n" +
                       kW + " 1056: the righthand side vector has almost equal coefficients for "
                            "constraint 'c1' and constraint 'c2'.\n" +
                       kW + " 1057: the objective vector has almost equal coefficients for "
                            "variable 'x' and variable 'y'.\n"});
  cases.push_back({"half_is_exact", {{{0, 0, 10, 'C'}}, {row('L', 1, {{0, 0.5}})}, {"x"}, {"c1"}},
                   ""});
  cases.push_back({"near_third_is_a_fraction_not_a_float",
                   {{{0, 0, 10, 'C'}}, {row('L', 1, {{0, 0.333333333333}})}, {"x"}, {"c1"}},
                   std::string(kW) + " 1047: Decimal part of coefficients in constraint 'c1' are "
                                     "fractions and can be scaled with 3/1.\n"});
  cases.push_back({"thirds_scale_by_three",
                   {{{0, 0, 10, 'C'}, {0, 0, 10, 'C'}},
                    {row('L', 1, {{0, 1.0 / 3}, {1, 2.0 / 3}})},
                    {"x", "y"},
                    {"c1"}},
                   std::string(kW) + " 1047: Decimal part of coefficients in constraint 'c1' are "
                                     "fractions and can be scaled with 3/1.\n"});
  cases.push_back({"thirds_with_integral_scale_by_six",
                   {{{0, 0, 10, 'C'}, {0, 0, 10, 'C'}, {0, 0, 10, 'C'}},
                    {row('L', 1, {{0, 1.0 / 3}, {1, 2.0 / 3}, {2, 1}})},
                    {"x", "y", "w"},
                    {"c1"}},
                   std::string(kW) + " 1047: Decimal part of coefficients in constraint 'c1' are "
                                     "fractions and can be scaled with 6/1.\n"});
  cases.push_back(
      {"wide_row_range",
       {{{0, 0, 10, 'C'}, {0, 0, 10, 'C'}}, {row('L', 1, {{0, 1}, {1, 1e-9}})}, {"x", "y"}, {"c1"}},
       std::string(kW) + " 1045: Detected nonzero <= the maximum value of either VRN_PARAM_EPRHS "
                         "or VRN_PARAM_EPOPT at constraint 'c1', variable 'y'.\n" +
           kW + " 1048: Detected constraint with wide range of coefficients. In constraint 'c1' "
                "the ratio of largest and smallest (in absolute value) coefficients is 1e+09.\n"});
  cases.push_back(
      {"tiny_entry_ignored_by_range",
       {{{0, 0, 10, 'C'}, {0, 0, 10, 'C'}}, {row('L', 1, {{0, 1}, {1, 1e-11}})}, {"x", "y"}, {"c1"}},
       std::string(kW) + " 1045: Detected nonzero <= the maximum value of either VRN_PARAM_EPRHS "
                         "or VRN_PARAM_EPOPT at constraint 'c1', variable 'y'.\n"});
  cases.push_back({"almost_equal_in_a_row",
                   {{{0, 0, 10, 'C'}, {0, 0, 10, 'C'}},
                    {row('L', 1, {{0, 1}, {1, 1 + 1e-12}})},
                    {"x", "y"},
                    {"c1"}},
                   std::string(kW) + " 1049: constraint 'c1' has almost equal coefficients for "
                                     "variable 'x' and variable 'y'.\n"});
  DcModel chain{{bin, bin, bin, bin, bin}, {}, {"x1", "x2", "x3", "x4", "x5"}, {}};
  for (int i = 0; i < 4; ++i) chain.rows.push_back(row('G', 0, {{i, 1}, {i + 1, -1}}));
  chain.rownames = {"o1", "o2", "o3", "o4"};
  cases.push_back({"chain_of_four", chain,
                   std::string(kW) + " 1039: Chain of symmetry breaking inequalities of length 4: "
                                     "('x1', 'x2', ..., 'x5').\n"});
  chain.rows.pop_back();
  chain.rownames.pop_back();
  cases.push_back({"chain_of_three", chain, ""});
  auto objective = [](std::vector<double> c) {
    DcModel m;
    for (double v : c) m.cols.push_back({v, 0, 10, 'C'});
    return m;
  };
  const std::string multi =
      std::string(kW) +
      " 1062: Detected objective coefficients that may be suited for multiobjective "
      "optimization.\n";
  cases.push_back({"objective_decades_apart", objective({1, 1000}), multi});
  cases.push_back({"objective_repeated_decade", objective({1, 1, 10}), multi});
  cases.push_back({"objective_mixed_signs", objective({1, -2, 30}),
                   std::string(kW) +
                       " 1063: Detected a mix of positive and negative objective coefficients.\n"});
  return cases;
}

class DatacheckScans : public ::testing::TestWithParam<ScanCase> {};

TEST_P(DatacheckScans, BeforeSolvePrintsExactly) {
  DcEnv e(GetParam().model);
  EXPECT_EQ(e.before(), 0);
  EXPECT_EQ(e.out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DatacheckScans, ::testing::ValuesIn(scan_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SinglePrecisionFractions, TableHoldsTheReducedFractions) {
  const single_precision_record* t = single_precision_fractions;
  EXPECT_EQ(t[0].p, 1);
  EXPECT_EQ(t[0].q, 100);
  EXPECT_EQ(t[3].q, 96);
  EXPECT_EQ(t[kSinglePrecisionRecords - 1].p, 99);
  for (int k = 0; k < kSinglePrecisionRecords; ++k) {
    const auto& r = t[k];
    ASSERT_TRUE(k == 0 || t[k - 1].value < r.value) << k;
    EXPECT_EQ(r.value, static_cast<double>(r.p) / r.q) << k;
    EXPECT_EQ(r.fvalue, static_cast<float>(r.value)) << k;
    EXPECT_NE(r.q & (r.q - 1), 0) << "power of two " << r.q;
    EXPECT_FALSE(r.p == 1 && r.q == 99);
  }
}

TEST(SinglePrecisionFractions, Lookup) {
  struct Case {
    double v;
    int p, q;  // 0/0: none
  };
  const Case cases[] = {
      {0.333333343267, 1, 3}, {-2.333333343267, 1, 3}, {static_cast<float>(0.7), 7, 10},
      {1.0 / 3, 0, 0},        {0.5, 0, 0},             {0, 0, 0},
      {3, 0, 0},              {static_cast<float>(1.0 / 99), 0, 0},
  };
  for (const Case& c : cases) {
    const single_precision_record* r = single_precision_fraction(c.v);
    if (c.q == 0) {
      EXPECT_EQ(r, nullptr) << c.v;
    } else {
      ASSERT_NE(r, nullptr) << c.v;
      EXPECT_EQ(r->p, c.p);
      EXPECT_EQ(r->q, c.q);
    }
  }
}

// Every allocation of a run of all scans failing in turn: the entry answers
// 1001 or finishes, and nothing stays allocated (checked when the
// environment closes).
TEST(DatacheckScansMemory, FailuresAreReportedAndClean) {
  DcModel m = scan_cases()[2].model;
  for (int k = 1;; ++k) {
    DcEnv e(m);
    e.alloc.arm(k, false);
    const int rc = e.before();
    const int64_t injected = e.alloc.injected;
    e.alloc.disarm();
    EXPECT_TRUE(rc == 0 || rc == 1001) << "k=" << k << " rc=" << rc;
    if (injected == 0) break;
  }
}

}  // namespace
