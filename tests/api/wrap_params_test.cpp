// The parameter functions of the interface, called through the exported
// functions of the three families.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "varno.h"

namespace {

struct Env {
  VRNENV env = nullptr;
  Env() {
    int status = -1;
    env = VRNopenVARNO(&status);
    EXPECT_EQ(status, 0);
  }
  ~Env() { EXPECT_EQ(VRNcloseVARNO(&env), 0); }
};

TEST(WrapParams, IntAndLongCrossTheirTypes) {
  Env e;
  VRNINT i = 0;
  VRNLONG l = 0;
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_NODELIM, 2100000000), 0);
  ASSERT_EQ(VRNgetlongparam(e.env, VRN_PARAM_NODELIM, &l), 0);
  EXPECT_EQ(l, 9223372036800000000LL);
  EXPECT_EQ(VRNgetintparam(e.env, VRN_PARAM_NODELIM, &i), 0);
  EXPECT_EQ(i, 2147483647);
  EXPECT_EQ(VRNSsetlongparam(e.env, VRN_PARAM_THREADS, 2147483648LL), 1015);
  EXPECT_EQ(VRNLsetlongparam(e.env, VRN_PARAM_THREADS, -2147483649LL), 1014);
  EXPECT_EQ(VRNsetintparam(e.env, VRNPARAM_Threads, 2100000001), 1015);
  ASSERT_EQ(VRNsetintparam(e.env, VRNPARAM_Threads, 2100000000), 0);
  VRNINT d, mn, mx;
  ASSERT_EQ(VRNinfointparam(e.env, VRN_PARAM_THREADS, &d, &mn, &mx), 0);
  EXPECT_EQ(mx, 2100000000);
  ASSERT_EQ(VRNinfointparam(e.env, VRN_PARAM_RANDOMSEED, &d, &mn, &mx), 0);
  EXPECT_EQ(d, 201909284);
  EXPECT_EQ(mn, 0);
  EXPECT_EQ(mx, 2100000000);
  VRNLONG ld, lmn, lmx;
  ASSERT_EQ(VRNLinfolongparam(e.env, VRN_PARAM_NODELIM, &ld, &lmn, &lmx), 0);
  EXPECT_EQ(lmx, 9223372036800000000LL);
  double x;
  EXPECT_EQ(VRNgetdblparam(e.env, 1000, &x), 1013);
  EXPECT_EQ(VRNgetdblparam(e.env, 6000, &x), 1013);
  EXPECT_EQ(VRNgetdblparam(e.env, VRN_PARAM_EPRHS, nullptr), 1004);
  EXPECT_EQ(VRNsetdblparam(e.env, VRN_PARAM_OBJLLIM, -5e30), 0);
  EXPECT_EQ(VRNsetdblparam(e.env, VRN_PARAM_EPRHS, 1.0), 1015);
  EXPECT_EQ(VRNgetintparam(nullptr, VRN_PARAM_THREADS, &i), 1002);
}

TEST(WrapParams, StringsAndNames) {
  Env e;
  char buf[520];
  ASSERT_EQ(VRNinfostrparam(e.env, VRN_PARAM_APIENCODING, buf), 0);
  EXPECT_STREQ(buf, "ISO-8859-1");
  ASSERT_EQ(VRNinfostrparam(e.env, VRN_PARAM_WORKDIR, buf), 0);
  EXPECT_STREQ(buf, ".");
  ASSERT_EQ(VRNgetstrparam(e.env, VRN_PARAM_CPUMASK, buf), 0);
  EXPECT_STREQ(buf, "auto");
  EXPECT_EQ(VRNsetstrparam(e.env, VRN_PARAM_WORKDIR, "a\tb"), 1236);
  EXPECT_EQ(VRNsetstrparam(e.env, VRN_PARAM_WORKDIR, "a\x7f"), 1236);
  EXPECT_EQ(VRNsetstrparam(e.env, VRN_PARAM_WORKDIR, std::string(513, 'a').c_str()), 1026);
  EXPECT_EQ(VRNsetstrparam(e.env, VRN_PARAM_WORKDIR, nullptr), 1004);
  EXPECT_EQ(VRNsetstrparam(e.env, VRN_PARAM_CPUMASK, "ff"), 1811);
  ASSERT_EQ(VRNgetparamname(e.env, VRN_PARAM_EPRHS, buf), 0);
  EXPECT_STREQ(buf, "VRN_PARAM_EPRHS");
  ASSERT_EQ(VRNgetparamhiername(e.env, 1016, buf), 0);
  EXPECT_STREQ(buf, "VRNPARAM_Simplex_Tolerances_Feasibility");
  strcpy(buf, "untouched");
  EXPECT_EQ(VRNgetparamname(e.env, 999, buf), 1013);
  EXPECT_STREQ(buf, "untouched");
  ASSERT_EQ(VRNgetparamname(e.env, 1017, buf), 0);
  EXPECT_STREQ(buf, "");
  int type = 0, num = 0;
  ASSERT_EQ(VRNgetparamtype(e.env, 1017, &type), 0);
  EXPECT_EQ(type, 1);
  ASSERT_EQ(VRNgetparamtype(e.env, VRN_PARAM_WORKDIR, &type), 0);
  EXPECT_EQ(type, 3);
  ASSERT_EQ(VRNgetparamnum(e.env, "VRN_PARAM_EPRHS", &num), 0);
  EXPECT_EQ(num, 1016);
  ASSERT_EQ(VRNgetparamnum(e.env, "VRNPARAM_Simplex_Tolerances_Feasibility", &num), 0);
  EXPECT_EQ(num, 1016);
  EXPECT_EQ(VRNgetparamnum(e.env, "VRNPARAM_threads", &num), 1028);
  EXPECT_EQ(VRNgetparamnum(e.env, "VRNPARAM_EPRHS", &num), 1028);
  EXPECT_EQ(VRNgetparamnum(e.env, "VRN_PARAM_EP\tRHS", &num), 1236);
}

TEST(WrapParams, FixedParameterIsInvisibleButNamed) {
  Env e;
  ASSERT_EQ(VRNEfixparam(e.env, VRN_PARAM_THREADS), 0);
  VRNINT i;
  VRNLONG l;
  int type, num = 0;
  char buf[520];
  EXPECT_EQ(VRNgetintparam(e.env, VRN_PARAM_THREADS, &i), 1013);
  EXPECT_EQ(VRNsetintparam(e.env, VRN_PARAM_THREADS, 1), 1013);
  EXPECT_EQ(VRNgetlongparam(e.env, VRN_PARAM_THREADS, &l), 1013);
  EXPECT_EQ(VRNinfointparam(e.env, VRN_PARAM_THREADS, &i, nullptr, nullptr), 1013);
  EXPECT_EQ(VRNgetparamtype(e.env, VRN_PARAM_THREADS, &type), 1013);
  ASSERT_EQ(VRNgetparamname(e.env, VRN_PARAM_THREADS, buf), 0);
  EXPECT_STREQ(buf, "VRN_PARAM_THREADS");
  EXPECT_EQ(VRNgetparamnum(e.env, "VRNPARAM_Threads", &num), 1013);
  EXPECT_EQ(num, VRN_PARAM_THREADS);
  int flag = -1;
  ASSERT_EQ(VRNEencodedstrparam(e.env, VRN_PARAM_CPUMASK, &flag), 0);
  EXPECT_EQ(flag, 1);
}

TEST(WrapParams, ChangedListAndDefaults) {
  Env e;
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_THREADS, 2), 0);
  ASSERT_EQ(VRNsetdblparam(e.env, VRN_PARAM_TILIM, 60), 0);
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_SCRIND, 1), 0);
  int count = -1, surplus = 0;
  EXPECT_EQ(VRNgetchgparam(e.env, &count, nullptr, 0, &surplus), 1207);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(surplus, -3);
  int ids[3] = {};
  EXPECT_EQ(VRNSgetchgparam(e.env, &count, ids, 2, &surplus), 1207);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ids[0], 0) << "a short array receives nothing";
  ASSERT_EQ(VRNLgetchgparam(e.env, &count, ids, 3, &surplus), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(surplus, 0);
  EXPECT_EQ(ids[0], VRN_PARAM_SCRIND);
  EXPECT_EQ(ids[1], VRN_PARAM_TILIM);
  EXPECT_EQ(ids[2], VRN_PARAM_THREADS);
  EXPECT_EQ(VRNgetchgparam(e.env, &count, nullptr, 1, &surplus), 1004);
  ASSERT_EQ(VRNsetdefaults(e.env), 0);
  ASSERT_EQ(VRNgetchgparam(e.env, &count, nullptr, 0, &surplus), 0);
  EXPECT_EQ(surplus, 0);
  EXPECT_EQ(VRNsetdefaults(nullptr), 1002);
}

}  // namespace
