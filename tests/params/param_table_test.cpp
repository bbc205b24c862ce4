// The catalogue as data: counts per type, a sample of bounds and defaults,
// symbolic maxima and both name lookups.
#include <gtest/gtest.h>
#include <string.h>

#include "param_fixture.h"

namespace {

TEST(ParamTable, CountsPerTypeMatchTheCatalogue) {
  int pub[5] = {}, internal[5] = {};
  for (const vrnparamdesc& d : param_table) {
    ASSERT_GE(d.type & kParamTypeMask, 1);
    ASSERT_LE(d.type & kParamTypeMask, 4);
    if (d.type & kParamInternal) {
      ++internal[d.type & kParamTypeMask];
      EXPECT_EQ(d.old_name, nullptr);
      EXPECT_EQ(d.hier_name, nullptr);
    } else {
      ++pub[d.type & kParamTypeMask];
      EXPECT_EQ(strncmp(d.old_name, "VRN_PARAM_", 10), 0) << d.id;
      EXPECT_EQ(strncmp(d.hier_name, "VRNPARAM_", 9), 0) << d.id;
    }
  }
  EXPECT_EQ(pub[kParamTypeInt], 115);
  EXPECT_EQ(internal[kParamTypeInt], 170);
  EXPECT_EQ(pub[kParamTypeLong], 22);
  EXPECT_EQ(internal[kParamTypeLong], 27);
  EXPECT_EQ(pub[kParamTypeDbl], 46);
  EXPECT_EQ(internal[kParamTypeDbl], 39);
  EXPECT_EQ(pub[kParamTypeStr], 5);
  EXPECT_EQ(internal[kParamTypeStr], 5);
}

TEST(ParamTable, IdsAreInTheirBlocksRanges) {
  for (const vrnparamdesc& d : param_table) {
    const int id = d.id;
    int want;
    if (id == 1042 || id == 1138 || id / 1000 == 2)
      want = VRN_PB_MIP;
    else if (id == 1126 || id == 1140 || id / 1000 == 4)
      want = VRN_PB_QP;
    else if (id >= 1500 && id <= 1516)
      want = VRN_PB_BENDERS;
    else if (id / 1000 == 3)
      want = VRN_PB_BAR;
    else if (id / 1000 == 5)
      want = VRN_PB_NET;
    else
      want = VRN_PB_MAIN;
    EXPECT_EQ(d.block, want) << id;
  }
}

TEST(ParamTable, ThreadCountMaximaAreSymbolicAndResolve) {
  ParamEnv pe;
  int symbolic = 0;
  for (const vrnparamdesc& d : param_table) {
    if ((d.type & kParamSymMax) == 0) continue;
    ++symbolic;
    EXPECT_EQ(d.type & kParamTypeMask, kParamTypeInt) << d.id;
    int32_t max = 0;
    ASSERT_EQ(param_info_int(pe.env, d.id, nullptr, nullptr, &max), 0);
    EXPECT_EQ(max, 2100000000) << d.id;
  }
  EXPECT_EQ(symbolic, 7);
  EXPECT_EQ(param_set_int(pe.env, 1067, 2100000000), 0);
  EXPECT_EQ(param_set_int(pe.env, 1067, 2100000001), 1015);
  int32_t v = 0;
  EXPECT_EQ(param_get_int(pe.env, 1067, &v), 0);
  EXPECT_EQ(v, 2100000000);
  EXPECT_EQ(param_resolve_sym(pe.env, 12345), 0);
}

struct Sample {
  int id;
  int type;
  double min, max, def;  // exact for every sampled value
  const char* text;      // string default
};
constexpr Sample kSamples[] = {
    {1006, kParamTypeInt, 0, 2, 2, nullptr},
    {1043, kParamTypeInt, 0, 1, 1, nullptr},
    {1124, kParamTypeInt, 0, 2100000000, 201909284, nullptr},
    {1089, kParamTypeInt, -2100000000, 2100000000, 0, nullptr},
    {2201, kParamTypeInt, -1, 2147483647, 124, nullptr},
    {1056, kParamTypeInt, 0, 2, 0, nullptr},
    {1002, kParamTypeLong, 0, 9223372036800000000.0, 10, nullptr},
    {2013, kParamTypeLong, -9223372036800000000.0, 9223372036800000000.0, 0, nullptr},
    {2189, kParamTypeLong, -9223372036854775808.0, 9223372036854775807.0, 562949953421312.0,
     nullptr},
    {1039, kParamTypeDbl, 0, 1e75, 1e75, nullptr},
    {1127, kParamTypeDbl, 0, 1e75, 1e75, nullptr},
    {1014, kParamTypeDbl, 1e-9, 0.1, 1e-6, nullptr},
    {1025, kParamTypeDbl, 0, 0, -1e75, nullptr},
    {3003, kParamTypeDbl, 1, 1e75, 1e12, nullptr},
    {1064, kParamTypeStr, 0, 0, 0, "."},
    {1129, kParamTypeStr, 0, 0, 0, "ISO-8859-1"},
    {1130, kParamTypeStr, 0, 0, 0, "ISO-8859-1"},
    {1134, kParamTypeStr, 0, 0, 0, ""},
    {1144, kParamTypeStr, 0, 0, 0, "auto"},
    {1106, kParamTypeStr, 0, 0, 0, ".lp"},
};

class ParamSample : public ::testing::TestWithParam<Sample> {};

TEST_P(ParamSample, InfoAndStoredDefaultAgreeWithTheCatalogue) {
  const Sample& s = GetParam();
  ParamEnv pe;
  int type = 0;
  ASSERT_EQ(param_get_type(pe.env, s.id, &type), 0);
  ASSERT_EQ(type, s.type);
  if (s.type == kParamTypeInt) {
    int32_t def, min, max, now;
    ASSERT_EQ(param_info_int(pe.env, s.id, &def, &min, &max), 0);
    ASSERT_EQ(param_get_int(pe.env, s.id, &now), 0);
    EXPECT_EQ(def, static_cast<int32_t>(s.def));
    EXPECT_EQ(min, static_cast<int32_t>(s.min));
    EXPECT_EQ(max, static_cast<int32_t>(s.max));
    EXPECT_EQ(now, def);
  } else if (s.type == kParamTypeLong) {
    int64_t def, min, max, now;
    ASSERT_EQ(param_info_long(pe.env, s.id, &def, &min, &max), 0);
    ASSERT_EQ(param_get_long(pe.env, s.id, &now), 0);
    EXPECT_EQ(static_cast<double>(def), s.def);
    EXPECT_EQ(static_cast<double>(min), s.min);
    EXPECT_EQ(static_cast<double>(max), s.max);
    EXPECT_EQ(now, def);
  } else if (s.type == kParamTypeDbl) {
    double def, min, max, now;
    ASSERT_EQ(param_info_dbl(pe.env, s.id, &def, &min, &max), 0);
    ASSERT_EQ(param_get_dbl(pe.env, s.id, &now), 0);
    EXPECT_EQ(def, s.def);
    EXPECT_EQ(min, s.min);
    EXPECT_EQ(max, s.max);
    EXPECT_EQ(now, def);
  } else {
    char def[kParamStrSize], now[kParamStrSize];
    ASSERT_EQ(param_info_str(pe.env, s.id, def), 0);
    ASSERT_EQ(param_get_str(pe.env, s.id, now), 0);
    EXPECT_STREQ(def, s.text);
    EXPECT_STREQ(now, s.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ParamSample, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return "id" + std::to_string(info.param.id); });

TEST(ParamTable, UnknownNumbersAreRefused) {
  ParamEnv pe;
  for (int id : {1000, 1011, 1012, 1036, 1040, 3006, 5006, 6000}) {
    int type = 0;
    int32_t v = 0;
    EXPECT_EQ(param_find(id), nullptr) << id;
    EXPECT_EQ(param_get_type(pe.env, id, &type), 1013) << id;
    EXPECT_EQ(param_get_int(pe.env, id, &v), 1013) << id;
  }
  double x = 0;
  EXPECT_EQ(param_get_dbl(pe.env, 1067, &x), 1013) << "another type";
}

TEST(ParamTable, EveryPublicNameFindsItsNumberBothWays) {
  ParamEnv pe;
  for (const vrnparamdesc& d : param_table) {
    if (d.type & kParamInternal) continue;
    int id = 0;
    ASSERT_EQ(param_find_by_name(pe.env, d.old_name, &id), 0) << d.old_name;
    EXPECT_EQ(id, d.id);
    ASSERT_EQ(param_find_by_name(pe.env, d.hier_name, &id), 0) << d.hier_name;
    EXPECT_EQ(id, d.id);
  }
  int id = 0;
  EXPECT_EQ(param_find_by_name(pe.env, "VRNPARAM_threads", &id), 1028);
  EXPECT_EQ(param_find_by_name(pe.env, "VRNPARAM_EPRHS", &id), 1028);
  EXPECT_EQ(param_find_by_name(pe.env, "VRN_PARAM_EPRHSX", &id), 1028);
  EXPECT_EQ(param_find_by_name(pe.env, "", &id), 1028);
}

TEST(ParamTable, NamesOfParameters) {
  ParamEnv pe;
  char buf[kParamStrSize];
  ASSERT_EQ(param_get_name(pe.env, 1016, buf), 0);
  EXPECT_STREQ(buf, "VRN_PARAM_EPRHS");
  ASSERT_EQ(param_get_hiername(pe.env, 1016, buf), 0);
  EXPECT_STREQ(buf, "VRNPARAM_Simplex_Tolerances_Feasibility");
  ASSERT_EQ(param_get_name(pe.env, 1017, buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(param_get_name(pe.env, 1011, buf), 1013);
}

}  // namespace
