// Parameter sets through the interface: entries added, replaced, read,
// listed, deleted, copied and applied; sets of another environment refused;
// the string pool keeping its texts as it grows.
#include <string.h>

#include <string>
#include <vector>

#include "paramfile_env.h"
#include "params/paramset.h"

namespace {

struct SetEnv : ParamFileEnv {
  VRNPARAMSET set = nullptr;
  SetEnv() {
    int status = -1;
    set = VRNparamsetcreate(env, &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(set, nullptr);
  }
  std::vector<int> ids() const {
    int count = 0, surplus = 0;
    std::vector<int> out(64);
    EXPECT_EQ(VRNparamsetgetids(env, set, &count, out.data(), 64, &surplus), 0);
    out.resize(static_cast<size_t>(count));
    return out;
  }
};

TEST(ParameterSet, EntriesAreReplacedAndTypedByTheirParameter) {
  SetEnv e;
  ASSERT_EQ(VRNparamsetaddint(e.env, e.set, VRN_PARAM_THREADS, 7), 0);
  ASSERT_EQ(VRNparamsetaddint(e.env, e.set, VRN_PARAM_THREADS, 3), 0);
  VRNINT i = 0;
  ASSERT_EQ(VRNparamsetgetint(e.env, e.set, VRN_PARAM_THREADS, &i), 0);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(VRNparamsetaddint(e.env, e.set, VRN_PARAM_NODELIM, 5), 1013);
  ASSERT_EQ(VRNparamsetaddlong(e.env, e.set, VRN_PARAM_NODELIM, 5), 0);
  ASSERT_EQ(VRNparamsetadddbl(e.env, e.set, VRN_PARAM_EPRHS, 1e-7), 0);
  ASSERT_EQ(VRNparamsetaddstr(e.env, e.set, VRN_PARAM_WORKDIR, "/tmp"), 0);
  ASSERT_EQ(VRNparamsetaddint(e.env, e.set, VRN_PARAM_SCRIND, 0), 0);
  // Listed int, long, double, string entries, each group in adding order.
  EXPECT_EQ(e.ids(), (std::vector<int>{VRN_PARAM_THREADS, VRN_PARAM_SCRIND, VRN_PARAM_NODELIM,
                                       VRN_PARAM_EPRHS, VRN_PARAM_WORKDIR}));
  double d = 0;
  EXPECT_EQ(VRNparamsetgetdbl(e.env, e.set, VRN_PARAM_THREADS, &d), 1013);
  EXPECT_EQ(VRNparamsetgetint(e.env, e.set, VRN_PARAM_MIPDISPLAY, &i), 1013);
  EXPECT_EQ(VRNparamsetgetint(e.env, e.set, VRN_PARAM_THREADS, nullptr), 1004);

  ASSERT_EQ(VRNparamsetdel(e.env, e.set, VRN_PARAM_THREADS), 0);
  ASSERT_EQ(VRNparamsetdel(e.env, e.set, VRN_PARAM_MIPDISPLAY), 0);
  ASSERT_EQ(VRNparamsetdel(e.env, e.set, 999999), 0);
  EXPECT_EQ(e.ids(), (std::vector<int>{VRN_PARAM_SCRIND, VRN_PARAM_NODELIM, VRN_PARAM_EPRHS,
                                       VRN_PARAM_WORKDIR}));

  // A fixed parameter is one the sets do not know either.
  ASSERT_EQ(VRNEfixparam(e.env, VRN_PARAM_EPRHS), 0);
  EXPECT_EQ(VRNparamsetgetdbl(e.env, e.set, VRN_PARAM_EPRHS, &d), 1013);
  EXPECT_EQ(VRNparamsetadddbl(e.env, e.set, VRN_PARAM_EPRHS, 1e-6), 1013);
}

TEST(ParameterSet, ListingNeedsRoomForEveryNumber) {
  SetEnv e;
  for (int id : {VRN_PARAM_THREADS, VRN_PARAM_MIPDISPLAY, VRN_PARAM_SCRIND})
    ASSERT_EQ(VRNparamsetaddint(e.env, e.set, id, 1), 0);
  int count = 99, surplus = 99;
  EXPECT_EQ(VRNparamsetgetids(e.env, e.set, &count, nullptr, 0, &surplus), 1207);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(surplus, -3);
  EXPECT_TRUE(e.errors.empty()) << "the size query is not reported";
  int ids[2] = {-1, -1};
  EXPECT_EQ(VRNparamsetgetids(e.env, e.set, &count, ids, 2, &surplus), 1207);
  EXPECT_EQ(ids[0], -1) << "a short array receives nothing";
  EXPECT_NE(e.errors.find("1207"), std::string::npos);
  EXPECT_EQ(VRNparamsetgetids(e.env, e.set, &count, nullptr, 2, &surplus), 1004);
}

TEST(ParameterSet, GrowingListsAndPoolKeepEveryEntry) {
  SetEnv e;
  // More int entries than the first room holds.
  std::vector<int> int_ids;
  for (int id = 1001; id < 1170 && int_ids.size() < 40; ++id) {
    int type = 0;
    if (VRNgetparamtype(e.env, id, &type) == 0 && type == 1) {
      ASSERT_EQ(VRNparamsetaddint(e.env, e.set, id, id), 0);
      int_ids.push_back(id);
    }
  }
  ASSERT_EQ(int_ids.size(), 40u);
  for (int id : int_ids) {
    VRNINT v = 0;
    ASSERT_EQ(VRNparamsetgetint(e.env, e.set, id, &v), 0);
    EXPECT_EQ(v, id);
  }
  // Texts through a growing pool; a shorter text reuses its place, a longer
  // one goes to the end, and a text no parameter can hold is refused.
  auto* set = static_cast<vrnparamset*>(e.set);
  const std::string a(500, 'a'), b(510, 'b'), c(512, 'c');
  ASSERT_EQ(VRNparamsetaddstr(e.env, e.set, VRN_PARAM_WORKDIR, a.c_str()), 0);
  ASSERT_EQ(VRNparamsetaddstr(e.env, e.set, VRN_PARAM_INTSOLFILEPREFIX, b.c_str()), 0);
  EXPECT_EQ(set->pool_size, 1024);
  ASSERT_EQ(VRNparamsetaddstr(e.env, e.set, 2208, c.c_str()), 0);
  EXPECT_EQ(set->pool_size, 513 + 2 * 1024) << "the third text did not fit the first pool";
  const int64_t used = set->pool_used;
  ASSERT_EQ(VRNparamsetaddstr(e.env, e.set, VRN_PARAM_WORKDIR, "short"), 0);
  EXPECT_EQ(set->pool_used, used);
  ASSERT_EQ(VRNparamsetaddstr(e.env, e.set, VRN_PARAM_WORKDIR, c.c_str()), 0);
  EXPECT_EQ(set->pool_used, used + 513);
  EXPECT_EQ(VRNparamsetaddstr(e.env, e.set, VRN_PARAM_WORKDIR, std::string(513, 'd').c_str()),
            1026);
  char text[520];
  ASSERT_EQ(VRNparamsetgetstr(e.env, e.set, VRN_PARAM_WORKDIR, text), 0);
  EXPECT_EQ(std::string(text), c);
  ASSERT_EQ(VRNparamsetgetstr(e.env, e.set, VRN_PARAM_INTSOLFILEPREFIX, text), 0);
  EXPECT_EQ(std::string(text), b);
  ASSERT_EQ(VRNparamsetgetstr(e.env, e.set, 2208, text), 0);
  EXPECT_EQ(std::string(text), c);
  EXPECT_EQ(VRNparamsetaddstr(e.env, e.set, VRN_PARAM_WORKDIR, "a\tb"), 1236);
}

TEST(ParameterSet, ApplyingStopsAtTheFirstRefusalAndKeepsWhatWentBefore) {
  SetEnv e;
  ASSERT_EQ(VRNparamsetaddint(e.env, e.set, VRN_PARAM_MIPDISPLAY, 4), 0);
  ASSERT_EQ(VRNparamsetaddint(e.env, e.set, VRN_PARAM_THREADS, 2100000001), 0);
  ASSERT_EQ(VRNparamsetaddint(e.env, e.set, 1053, 1), 0);
  ASSERT_EQ(VRNparamsetadddbl(e.env, e.set, VRN_PARAM_EPRHS, 1e-7), 0);
  EXPECT_EQ(VRNparamsetapply(e.env, e.set), 1015);
  VRNINT v = 0;
  double d = 0;
  ASSERT_EQ(VRNgetintparam(e.env, VRN_PARAM_MIPDISPLAY, &v), 0);
  EXPECT_EQ(v, 4);
  ASSERT_EQ(VRNgetdblparam(e.env, VRN_PARAM_EPRHS, &d), 0);
  EXPECT_EQ(d, 1e-6);

  ASSERT_EQ(VRNparamsetaddint(e.env, e.set, VRN_PARAM_THREADS, 2), 0);
  VRNINT before = 0;
  ASSERT_EQ(VRNgetintparam(e.env, 1053, &before), 0);
  ASSERT_EQ(VRNparamsetapply(e.env, e.set), 0);
  EXPECT_EQ(e.threads(), 2);
  ASSERT_EQ(VRNgetdblparam(e.env, VRN_PARAM_EPRHS, &d), 0);
  EXPECT_EQ(d, 1e-7);
  ASSERT_EQ(VRNgetintparam(e.env, 1053, &v), 0);
  EXPECT_EQ(v, before) << "1053 is never applied from a set";
  EXPECT_EQ(VRNparamsetapply(e.env, nullptr), 0);
}

TEST(ParameterSet, AnotherEnvironmentsSetIsRefusedAndKept) {
  SetEnv a;
  ParamFileEnv b;
  ASSERT_EQ(VRNparamsetaddint(a.env, a.set, VRN_PARAM_THREADS, 2), 0);
  VRNINT v = 0;
  int count = 0, surplus = 0;
  EXPECT_EQ(VRNparamsetaddint(b.env, a.set, VRN_PARAM_THREADS, 3), 1002);
  EXPECT_EQ(VRNparamsetgetint(b.env, a.set, VRN_PARAM_THREADS, &v), 1002);
  EXPECT_EQ(VRNparamsetgetids(b.env, a.set, &count, nullptr, 0, &surplus), 1002);
  EXPECT_EQ(VRNparamsetapply(b.env, a.set), 1002);
  EXPECT_EQ(VRNparamsetdel(b.env, a.set, VRN_PARAM_THREADS), 1002);
  EXPECT_EQ(VRNparamsetfree(b.env, &a.set), 1002);
  ASSERT_NE(a.set, nullptr);
  ASSERT_EQ(VRNparamsetgetint(a.env, a.set, VRN_PARAM_THREADS, &v), 0);
  EXPECT_EQ(v, 2);
  ASSERT_EQ(VRNparamsetfree(a.env, &a.set), 0);
  EXPECT_EQ(a.set, nullptr);
  EXPECT_EQ(VRNparamsetfree(a.env, &a.set), 0);
  int status = 0;
  EXPECT_EQ(VRNparamsetcreate(nullptr, &status), nullptr);
  EXPECT_EQ(status, 1002);
}

TEST(ParameterSet, CopyAddsEverySourceEntryWithTheCallersHandle) {
  SetEnv a;
  ParamFileEnv b;
  int status = 0;
  VRNPARAMSET dst = VRNparamsetcreate(a.env, &status);
  ASSERT_EQ(VRNparamsetaddint(a.env, a.set, VRN_PARAM_THREADS, 2), 0);
  ASSERT_EQ(VRNparamsetaddlong(a.env, a.set, VRN_PARAM_NODELIM, 9), 0);
  ASSERT_EQ(VRNparamsetadddbl(a.env, a.set, VRN_PARAM_EPRHS, 1e-7), 0);
  const std::string longest(512, 'w');
  ASSERT_EQ(VRNparamsetaddstr(a.env, a.set, VRN_PARAM_WORKDIR, longest.c_str()), 0);
  ASSERT_EQ(VRNparamsetaddint(a.env, dst, VRN_PARAM_MIPDISPLAY, 3), 0);
  ASSERT_EQ(VRNparamsetcopy(a.env, dst, a.set), 0);
  int count = 0, surplus = 0;
  int ids[8];
  ASSERT_EQ(VRNparamsetgetids(a.env, dst, &count, ids, 8, &surplus), 0);
  EXPECT_EQ(count, 5);
  char text[520];
  ASSERT_EQ(VRNparamsetgetstr(a.env, dst, VRN_PARAM_WORKDIR, text), 0);
  EXPECT_EQ(std::string(text), longest);
  EXPECT_EQ(VRNparamsetcopy(a.env, nullptr, a.set), 1004);
  EXPECT_EQ(VRNparamsetcopy(a.env, dst, nullptr), 1004);
  EXPECT_EQ(paramset_copy(a.env, static_cast<vrnparamset*>(dst), nullptr), 0);
  EXPECT_EQ(paramset_copy(a.env, nullptr, static_cast<vrnparamset*>(a.set)), 1003);
  // The destination belongs to a, the handle is b: the first add refuses.
  EXPECT_EQ(VRNparamsetcopy(b.env, dst, a.set), 1002);
}

TEST(ParameterSet, ClosingTheEnvironmentFreesItsSets) {
  ParamFileEnv e;
  int status = 0;
  for (int k = 0; k < 3; ++k) {
    VRNPARAMSET set = VRNparamsetcreate(e.env, &status);
    ASSERT_EQ(VRNparamsetaddstr(e.env, set, VRN_PARAM_WORKDIR, "x"), 0);
  }
  // The fixture's destructor checks that closing leaves no block behind.
}

}  // namespace
