// Setting values: bounds, the exclusive combinations, string rules, side
// effects, set-if-default and the interface cores' int/long translation.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <string>

#include "param_fixture.h"
#include "params/params_internal.h"

namespace {

struct BoundCaseParamSet {
  const char* name;
  int id;
  double value;  // set through the setter of the parameter's type
  int status;
};
constexpr BoundCaseParamSet kBoundCases[] = {
    {"IntBelowMinimum", 1001, -1, 1014},
    {"IntAboveMaximum", 1001, 3, 1015},
    {"IntAtMaximum", 1001, 2, 0},
    {"LongBelowMinimum", 2015, 0, 1014},
    {"LongAtInfinity", 2015, 9223372036800000000.0, 0},
    {"DblBelowMinimum", 1014, 1e-10, 1014},
    {"DblAboveMaximum", 1014, 0.2, 1015},
    {"DblInside", 1014, 1e-7, 0},
    {"DblEqualBoundsTakeAnything", 1025, -5e30, 0},
    {"DblEqualBoundsTakeHuge", 2019, 1e300, 0},
    {"DblNaNRefused", 1039, NAN, 1003},
    {"DblNaNRefusedEvenWithoutBounds", 1025, NAN, 1003},
};

class ParamBounds : public ::testing::TestWithParam<BoundCaseParamSet> {};

TEST_P(ParamBounds, StatusAndOldValueKeptOnRefusal) {
  const BoundCaseParamSet& c = GetParam();
  ParamEnv pe;
  int type = 0;
  ASSERT_EQ(param_get_type(pe.env, c.id, &type), 0);
  const int before = param_is_default(pe.env, c.id);
  int rc;
  if (type == kParamTypeInt)
    rc = param_set_int(pe.env, c.id, static_cast<int32_t>(c.value));
  else if (type == kParamTypeLong)
    rc = param_set_long(pe.env, c.id, static_cast<int64_t>(c.value));
  else
    rc = param_set_dbl(pe.env, c.id, c.value);
  EXPECT_EQ(rc, c.status);
  if (rc != 0) EXPECT_EQ(param_is_default(pe.env, c.id), before) << "refused value stored";
}

INSTANTIATE_TEST_SUITE_P(Cases, ParamBounds, ::testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParamSet, PolishTimeExcludesPolishAfterCriteria) {
  ParamEnv pe;
  ASSERT_EQ(param_set_dbl(pe.env, 2066, 10), 0);
  EXPECT_EQ(param_set_dbl(pe.env, 2127, 0.01), 1807);
  EXPECT_EQ(param_set_dbl(pe.env, 2127, 0), 0);
  EXPECT_EQ(param_set_dbl(pe.env, 2126, 1), 1807);
  EXPECT_EQ(param_set_dbl(pe.env, 2130, 100), 1807);
  EXPECT_EQ(param_set_dbl(pe.env, 2151, 1e75), 0);
  ASSERT_EQ(param_set_dbl(pe.env, 2066, 0), 0);
  ASSERT_EQ(param_set_dbl(pe.env, 2151, 100), 0);
  EXPECT_EQ(param_set_dbl(pe.env, 2066, 10), 1807);
  ASSERT_EQ(param_set_dbl(pe.env, 2151, 1e75), 0);
  ASSERT_EQ(param_set_long(pe.env, 2128, 1000), 0);
  EXPECT_EQ(param_set_dbl(pe.env, 2066, 10), 1807) << "node criterion in force";
}

TEST(ParamSet, TuningLimitsExcludeEachOther) {
  ParamEnv pe;
  ASSERT_EQ(param_set_dbl(pe.env, 1139, 1000), 0);
  EXPECT_EQ(param_set_dbl(pe.env, 1112, 60), 1807);
  ASSERT_EQ(param_set_dbl(pe.env, 1139, 1e75), 0);
  ASSERT_EQ(param_set_dbl(pe.env, 1112, 60), 0);
  EXPECT_EQ(param_set_dbl(pe.env, 1139, 5), 1807);
}

TEST(ParamSet, StringRules) {
  ParamEnv pe;
  std::string text(512, 'a');
  char buf[kParamStrSize];
  EXPECT_EQ(param_set_str(pe.env, 1064, text.c_str()), 0);
  ASSERT_EQ(param_get_str(pe.env, 1064, buf), 0);
  EXPECT_EQ(std::string(buf), text);
  EXPECT_EQ(param_set_str(pe.env, 1064, (text + "b").c_str()), 1026);
  ASSERT_EQ(param_get_str(pe.env, 1064, buf), 0);
  EXPECT_EQ(std::string(buf), text) << "refused text stored";
  EXPECT_EQ(param_set_str(pe.env, 1064, nullptr), 0);
  ASSERT_EQ(param_get_str(pe.env, 1064, buf), 0);
  EXPECT_STREQ(buf, "");
  // The CPU mask: control characters first, then every mask is refused.
  EXPECT_EQ(param_set_str(pe.env, 1144, "ff\t"), 1236);
  EXPECT_EQ(param_set_str(pe.env, 1144, "ff"), 1811);
  ASSERT_EQ(param_get_str(pe.env, 1144, buf), 0);
  EXPECT_STREQ(buf, "auto");
  EXPECT_EQ(param_set_str(pe.env, 1064, "a\tb"), 0) << "other texts are not scanned here";
  char def[kParamStrSize];
  int32_t x;
  EXPECT_EQ(param_ops_str.info(param_find(1064), pe.env, def, &x, nullptr), 1003);
}

TEST(ParamSet, InterfaceEncodingSwitchesTheConverter) {
  ParamEnv pe;
  UConverter* before = pe.env->api_converter;
  EXPECT_EQ(param_set_str(pe.env, 1130, "no-such-encoding-xyz"), 1003);
  EXPECT_EQ(pe.env->api_converter, before);
  EXPECT_EQ(param_set_str(pe.env, 1130, "ISO-8859-1"), 0);
  EXPECT_EQ(pe.env->api_converter, before) << "same name reopened";
  EXPECT_EQ(param_set_str(pe.env, 1130, "UTF-16LE"), 0);
  EXPECT_NE(pe.env->api_converter, before);
  EXPECT_EQ(pe.env->api_ascii_compatible, 0);
  EXPECT_EQ(param_set_str(pe.env, 1129, "no-such-encoding-xyz"), 1003);
  EXPECT_EQ(param_set_str(pe.env, 1129, "UTF-8"), 0);
}

TEST(ParamSet, EncodingTooLongKeepsTheConverterAndTheName) {
  ParamEnv pe;
  UConverter* before = pe.env->api_converter;
  // The length is tested before any converter is opened or switched, so a
  // refused text never leaves the environment on another encoding.
  const std::string name = "UTF-16LE,locale=" + std::string(600, 'a');
  EXPECT_EQ(param_set_str(pe.env, 1130, name.c_str()), 1026);
  EXPECT_EQ(pe.env->api_converter, before);
  EXPECT_NE(pe.env->api_ascii_compatible, 0);
  char value[kParamStrSize];
  ASSERT_EQ(param_get_str(pe.env, 1130, value), 0);
  EXPECT_STREQ(value, "ISO-8859-1");
}

TEST(ParamSet, RandomSeedReseedsTheEnvironment) {
  ParamEnv pe;
  EXPECT_EQ(pe.env->random_seed, 201909284u);
  EXPECT_EQ(pe.env->random_state, 201909284u);
  ASSERT_EQ(param_set_int(pe.env, 1124, 7), 0);
  EXPECT_EQ(pe.env->random_seed, 7u);
  EXPECT_EQ(pe.env->random_state, 7u);
}

TEST(ParamSet, RecordingThatCannotStartIsNotClaimed) {
  ParamEnv pe;
  EXPECT_EQ(param_set_int(pe.env, 1162, 1), 1811);
  int32_t v = -1;
  ASSERT_EQ(param_get_int(pe.env, 1162, &v), 0);
  EXPECT_EQ(v, 0);
}

TEST(ParamSet, SetIfDefaultOnlyTouchesDefaults) {
  ParamEnv pe;
  int changed = -1;
  EXPECT_EQ(param_set_int_if_default(pe.env, 1067, nullptr, 4, &changed), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(param_set_int_if_default(pe.env, 1067, nullptr, 8, &changed), 0);
  EXPECT_EQ(changed, 0);
  int32_t v = 0;
  ASSERT_EQ(param_get_int(pe.env, 1067, &v), 0);
  EXPECT_EQ(v, 4);
  const double nan = NAN;
  EXPECT_EQ(param_set_dbl_if_default(pe.env, 1039, &nan, 5, &changed), 0);
  EXPECT_EQ(changed, 0) << "NaN counts as different";
  EXPECT_EQ(param_set_dbl_if_default(pe.env, 1014, nullptr, 5, &changed), 1015);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(param_set_long_if_default(pe.env, 9999, nullptr, 5, &changed), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(param_is_default_dbl(pe.env, 1039, 1e75), 1);
  EXPECT_EQ(param_is_default_dbl(pe.env, 1067, 0), 0);
  EXPECT_EQ(param_set_max(pe.env, 1067), 0);
  ASSERT_EQ(param_get_int(pe.env, 1067, &v), 0);
  EXPECT_EQ(v, 2100000000);
  EXPECT_EQ(param_set_max(pe.env, 1064), 1013);
}

TEST(ParamApi, IntAndLongTranslate) {
  ParamEnv pe;
  int64_t l = 0;
  int32_t i = 0;
  ASSERT_EQ(param_api_set_int(pe.env, 2017, 2100000000), 0);
  ASSERT_EQ(param_api_get_long(pe.env, 2017, &l), 0);
  EXPECT_EQ(l, 9223372036800000000LL);
  EXPECT_EQ(param_api_get_int(pe.env, 2017, &i), 0);
  EXPECT_EQ(i, 2147483647);
  ASSERT_EQ(param_api_set_int(pe.env, 2013, -2100000000), 0);
  ASSERT_EQ(param_api_get_long(pe.env, 2013, &l), 0);
  EXPECT_EQ(l, -9223372036800000000LL);
  ASSERT_EQ(param_api_set_int(pe.env, 2013, 2099999999), 0);
  ASSERT_EQ(param_api_get_long(pe.env, 2013, &l), 0);
  EXPECT_EQ(l, 2099999999);
  EXPECT_EQ(param_api_set_long(pe.env, 1067, 2147483648LL), 1015);
  EXPECT_EQ(param_api_set_long(pe.env, 1067, -2147483649LL), 1014);
  EXPECT_EQ(param_api_set_long(pe.env, 1067, 3), 0);
  ASSERT_EQ(param_api_get_long(pe.env, 1067, &l), 0);
  EXPECT_EQ(l, 3);
  int32_t d, mn, mx;
  ASSERT_EQ(param_api_info_int(pe.env, 2013, &d, &mn, &mx), 0);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(mn, INT32_MIN);
  EXPECT_EQ(mx, INT32_MAX);
  int64_t ld, lmx;
  ASSERT_EQ(param_api_info_long(pe.env, 1124, &ld, nullptr, &lmx), 0);
  EXPECT_EQ(ld, 201909284);
  EXPECT_EQ(lmx, 2100000000);
  double x;
  EXPECT_EQ(param_api_get_dbl(pe.env, 1000, &x), 1013);
  EXPECT_EQ(param_api_get_dbl(pe.env, 6000, &x), 1013);
  EXPECT_EQ(param_api_set_long(pe.env, 1064, 1), 1013);
  char name[kParamStrSize] = "x";
  EXPECT_EQ(param_api_get_name(pe.env, 999, name), 1013);
  EXPECT_STREQ(name, "");
}

}  // namespace
