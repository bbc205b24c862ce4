// The objective's name through the exported functions: VRNcopyobjname and
// VRNgetobjname in the three families, the text-getter conventions, and the
// name staying in step with the objective list, clones and name deletion.
#include <gtest/gtest.h>
#include <math.h>

#include <string>

#include "problem_test_env.h"
#include "varno.h"

namespace {

struct Objname : ProblemEnv {
  VRNLP lp = nullptr;
  SmallModel m;
  Objname() {
    int status = -1;
    lp = VRNcreateprob(env, &status, "small");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(m.load(env, lp), 0);
  }
  ~Objname() { EXPECT_EQ(VRNfreeprob(env, &lp), 0); }
  // The name, or "<status>" when the getter refuses.
  std::string get(VRNLP of) {
    char buf[64];
    int surplus = 0;
    const int rc = VRNgetobjname(env, of, buf, sizeof buf, &surplus);
    return rc == 0 ? std::string(buf) : "<" + std::to_string(rc) + ">";
  }
  std::string get() { return get(lp); }
  std::string list_name(int k) {
    char buf[64];
    int surplus = 0;
    const int rc = VRNmultiobjgetname(env, lp, k, buf, sizeof buf, &surplus);
    return rc == 0 ? std::string(buf) : "<" + std::to_string(rc) + ">";
  }
};

TEST(WrapObjname, GetterFollowsTheTextGetterRules) {
  Objname p;
  char buf[16];
  int surplus = 7;
  EXPECT_EQ(VRNgetobjname(p.env, p.lp, buf, sizeof buf, &surplus), 1219);
  EXPECT_EQ(surplus, 0);
  EXPECT_EQ(p.take_errors(), "VARNO Error  1219: No names exist.\n");

  ASSERT_EQ(VRNcopyobjname(p.env, p.lp, "cost"), 0);
  EXPECT_EQ(VRNgetobjname(p.env, p.lp, buf, 0, &surplus), 1207);
  EXPECT_LE(surplus, -5);
  EXPECT_EQ(p.take_errors(), "") << "a size query is not reported";
  EXPECT_EQ(VRNgetobjname(p.env, p.lp, buf, sizeof buf, &surplus), 0);
  EXPECT_STREQ(buf, "cost");
  EXPECT_EQ(surplus, 11);
  EXPECT_EQ(VRNgetobjname(p.env, p.lp, buf, 3, &surplus), 1207);
  EXPECT_EQ(surplus, -2);
  EXPECT_NE(p.take_errors().find("1207"), std::string::npos);
  EXPECT_EQ(VRNgetobjname(p.env, p.lp, nullptr, 5, &surplus), 1004);
  EXPECT_EQ(VRNgetobjname(p.env, p.lp, buf, -1, &surplus), 1003);
  EXPECT_EQ(VRNgetobjname(p.env, p.lp, buf, sizeof buf, nullptr), 0);

  long long wide = 0;
  EXPECT_EQ(VRNSgetobjname(p.env, p.lp, buf, sizeof buf, &wide), 0);
  EXPECT_EQ(wide, 11);
  ASSERT_EQ(VRNLcopyobjname(p.env, p.lp, "profit"), 0);
  EXPECT_EQ(VRNLgetobjname(p.env, p.lp, buf, sizeof buf, &wide), 0);
  EXPECT_STREQ(buf, "profit");
  EXPECT_EQ(wide, 9);
  ASSERT_EQ(VRNScopyobjname(p.env, p.lp, "total"), 0);
  EXPECT_EQ(p.get(), "total");
  p.take_errors();
}

TEST(WrapObjname, CopyReplacesChecksAndRemovesTheName) {
  Objname p;
  ASSERT_EQ(VRNcopyobjname(p.env, p.lp, "cost"), 0);
  EXPECT_EQ(VRNcopyobjname(p.env, p.lp, "bad\nname"), 1236);
  EXPECT_EQ(p.get(), "cost") << "a refused name changes nothing";
  ASSERT_EQ(VRNcopyobjname(p.env, p.lp, ""), 0);
  EXPECT_EQ(p.get(), "");
  ASSERT_EQ(VRNcopyobjname(p.env, p.lp, nullptr), 0);
  EXPECT_EQ(p.get(), "<1219>") << "NULL takes the name away";
  EXPECT_EQ(p.list_name(0), "<1219>");
  ASSERT_EQ(VRNcopyobjname(p.env, p.lp, nullptr), 0) << "nothing to take away";
  EXPECT_EQ(VRNcopyobjname(nullptr, p.lp, "x"), 1002);
  p.take_errors();
}

// Interface text in ISO-8859-1 is kept in UTF-8 and handed back as given.
TEST(WrapObjname, NameTravelsInTheInterfaceEncoding) {
  Objname p;
  ASSERT_EQ(VRNsetstrparam(p.env, VRN_PARAM_APIENCODING, "ISO-8859-1"), 0);
  ASSERT_EQ(VRNcopyobjname(p.env, p.lp, "co\xfbt"), 0);
  char buf[16];
  int surplus = 0;
  ASSERT_EQ(VRNgetobjname(p.env, p.lp, buf, sizeof buf, &surplus), 0);
  EXPECT_STREQ(buf, "co\xfbt");
  EXPECT_EQ(surplus, 11);
  ASSERT_EQ(VRNsetstrparam(p.env, VRN_PARAM_APIENCODING, "UTF-8"), 0);
  ASSERT_EQ(VRNgetobjname(p.env, p.lp, buf, sizeof buf, &surplus), 0);
  EXPECT_STREQ(buf, "co\xc3\xbbt");
}

// The name is objective 0's name in the objective list: both sides see one
// name, a name alone makes no further objective, and clones, name deletion
// and list changes keep or drop it as they do the other objective names.
TEST(WrapObjname, NameIsTheFirstNameOfTheObjectiveList) {
  Objname p;
  ASSERT_EQ(VRNcopyobjname(p.env, p.lp, "cost"), 0);
  EXPECT_EQ(VRNgetnumobjs(p.env, p.lp), 1);
  EXPECT_EQ(p.list_name(0), "cost");
  EXPECT_EQ(VRNmultiobjchgattribs(p.env, p.lp, 0, NAN, NAN, -1, NAN, NAN, "price"), 0);
  EXPECT_EQ(p.get(), "price");

  ASSERT_EQ(VRNsetnumobjs(p.env, p.lp, 2), 0);
  ASSERT_EQ(VRNcopyobjname(p.env, p.lp, "cost"), 0);
  EXPECT_EQ(p.list_name(0), "cost");
  EXPECT_EQ(p.list_name(1), "");
  ASSERT_EQ(VRNsetnumobjs(p.env, p.lp, 1), 0);
  EXPECT_EQ(p.get(), "cost");
  // Only a name: columns can still be deleted.
  EXPECT_EQ(VRNdelcols(p.env, p.lp, 0, 0), 0);

  int status = -1;
  VRNLP clone = VRNcloneprob(p.env, p.lp, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(p.get(clone), "cost");
  ASSERT_EQ(VRNdelnames(p.env, p.lp), 0);
  EXPECT_EQ(p.get(), "<1219>");
  EXPECT_EQ(p.get(clone), "cost") << "the clone keeps its own copy";
  EXPECT_EQ(VRNfreeprob(p.env, &clone), 0);
  p.take_errors();
}

}  // namespace
